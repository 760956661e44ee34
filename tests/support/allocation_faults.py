# -*- coding: utf-8 -*-
"""A module's start with one allocation failing, at each allocation in turn.

    clean, outcomes = allocation_faults.sweep(prepare, start, check, retry)

`prepare` runs first in each child interpreter (the host's imports that are not the step under
test); then the allocator is armed, `start` runs (the module's start: `imp.load_dynamic`, so
that the import statement's search for the file, which is the interpreter's, is not part of it),
the allocator is disarmed and `check` (an expression over `sys.modules`) tells what the attempt
left behind; `retry` runs, unarmed (the host's next import statement), and `check` tells what it
gave. A clean run counts the allocations of `start` (`clean`: its outcome); then one child a
failing allocation, several at a time. Each outcome is (allocation, exception of the attempt or
'ok', what it left, what the retry gave), or (allocation, 'crashed', exit status, error output).

The allocator (tests/native/failing_allocator.cpp) fails allocations of the C library and of
the interpreter's small-object allocator, but for weak references (see there). It is built on
Linux outside the sanitizer build; `available()` says whether it is there.
"""
import ast
import os
import subprocess
import sys
import textwrap

import child

ALLOCATOR = os.path.join(os.environ.get('NORVANE_BUILD_DIR', ''), 'probe', 'failing_allocator.so')

_CHILD = '''
import ctypes as _ctypes
import sys
_library = _ctypes.CDLL(None)
_arm, _counted = _library.failing_allocator_arm, _library.failing_allocator_counted
_arm.argtypes, _counted.restype = [_ctypes.c_long], _ctypes.c_long
%(prepare)s
# Every name bound before the arming: binding a new one may grow the namespace.
_attempt, _error, _allocations = 'ok', None, 0
# What arming and disarming allocate themselves, counted as the step below counts it.
_arm(1 << 40)
_arm(-1)
_overhead = _counted()
_arm(%(allocation)d)
try:
    %(start)s
except BaseException as _error:
    _attempt = type(_error).__name__
try:
    _arm(-1)
except _ctypes.ArgumentError:  # the step made fewer allocations: the disarming's own one failed
    _arm(-1)
_allocations = _counted() - _overhead
_left = %(check)s
try:
    %(retry)s
    _again = %(check)s
except BaseException as _error:
    _again = (type(_error).__name__, str(_error))
sys.stdout.write(repr((_attempt, _allocations, _left, _again)))
'''


def available():
    return sys.platform.startswith('linux') and os.path.exists(ALLOCATOR)


def _start(prepare, start, check, retry, allocation):
    code = _CHILD % {'prepare': textwrap.dedent(prepare), 'start': start, 'check': check,
                     'retry': retry, 'allocation': allocation}
    environment = child.environment({'LD_PRELOAD': ALLOCATOR})
    return subprocess.Popen([child.interpreter(), '-B', '-c', code],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment,
                            cwd=os.environ.get('NORVANE_TEST_WORK') or os.getcwd())


def _finish(process):
    out, err = process.communicate()
    if process.returncode != 0:
        return 'crashed', process.returncode, err[-2000:]
    return ast.literal_eval(out)


def _parallel():
    # As many children at a time as there are processors (Linux: the only platform it runs on).
    return max(2, os.sysconf('SC_NPROCESSORS_ONLN'))


def sweep(prepare, start, check, retry):
    clean = _finish(_start(prepare, start, check, retry, 1 << 40))
    if clean[0] == 'crashed':
        raise AssertionError('the clean run failed: %r' % (clean,))
    total = clean[1]
    outcomes, running, parallel = [], [], _parallel()
    for allocation in range(total):
        running.append((allocation, _start(prepare, start, check, retry, allocation)))
        if len(running) == parallel or allocation == total - 1:
            for number, process in running:
                result = _finish(process)
                outcomes.append((number,) + (result if result[0] == 'crashed' else
                                             (result[0], result[2], result[3])))
            running = []
    return clean, outcomes
