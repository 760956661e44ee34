# -*- coding: utf-8 -*-
"""Whether repeating an action leaves anything behind.

    growth = flat.measure(action, watched, repeat=2000)
    growth.references   # {index in watched: change of sys.getrefcount}, only the changed ones
    growth.objects      # change of the number of objects the collector tracks
    growth.memory       # change of the resident set, in bytes (0 where not measured)

The action runs `warm_up` times (caches, interned names, the heap's working size), then
`repeat` times; `settle` runs after each series. A reference kept per call shows as `repeat`
in `references`; an object kept per call as `repeat` in `objects`; a lost block of more than
512 bytes (outside the small-object allocator) as `repeat` times its size in `memory`.
Under AddressSanitizer, whose quarantine keeps freed memory, memory is not measured (0).
"""
import gc
import os
import sys

_STATM = '/proc/self/statm'


if os.name == 'nt':
    # Under wine /proc/self is the wineserver's, and os.sysconf does not exist: the working
    # set, from the system. Made here, so that a measurement makes no objects of its own.
    import ctypes
    from ctypes import wintypes

    class _Counters(ctypes.Structure):
        _fields_ = ([('cb', wintypes.DWORD), ('PageFaultCount', wintypes.DWORD)]
                    + [(name, ctypes.c_size_t) for name in (
                        'PeakWorkingSetSize', 'WorkingSetSize', 'QuotaPeakPagedPoolUsage',
                        'QuotaPagedPoolUsage', 'QuotaPeakNonPagedPoolUsage',
                        'QuotaNonPagedPoolUsage', 'PagefileUsage', 'PeakPagefileUsage')])

    _counters = _Counters()
    _counters.cb = ctypes.sizeof(_counters)
    _process = ctypes.windll.kernel32.GetCurrentProcess()
    _memory_info = ctypes.windll.psapi.GetProcessMemoryInfo
    _counters_pointer = ctypes.byref(_counters)


def _working_set():
    if not _memory_info(_process, _counters_pointer, _counters.cb):
        return None
    return _counters.WorkingSetSize


def resident():
    """The resident set (the working set on Windows) of this process in bytes, or None where it
    cannot be read or means nothing."""
    if 'ASAN_OPTIONS' in os.environ:
        return None
    if os.name == 'nt':
        return _working_set()
    try:
        with open(_STATM) as statm:
            return int(statm.read().split()[1]) * os.sysconf('SC_PAGE_SIZE')
    except (IOError, OSError, ValueError):
        return None


class Growth(object):
    def __init__(self, references, objects, memory):
        self.references = references
        self.objects = objects
        self.memory = memory

    def __repr__(self):
        return 'references %r, objects %+d, memory %+d bytes' % (
            self.references, self.objects, self.memory)


def _run(action, times):
    # A function of its own: its loop counter (a small int) is gone when it returns.
    for _ in xrange(times):
        action()


def measure(action, watched, repeat, settle=gc.collect, warm_up=1):
    _run(action, warm_up)
    settle()
    # Counted as texts, and with the same locals at both counts: the measurement itself holds
    # no extra reference to the small ints and None it watches.
    before, after = [''] * len(watched), [''] * len(watched)
    objects = len(gc.get_objects())
    memory = resident()
    before[:] = [str(sys.getrefcount(obj)) for obj in watched]
    _run(action, repeat)
    settle()
    after[:] = [str(sys.getrefcount(obj)) for obj in watched]
    memory = 0 if memory is None else resident() - memory
    objects = len(gc.get_objects()) - objects
    references = dict((i, int(a) - int(b)) for i, (b, a) in enumerate(zip(before, after))
                      if a != b)
    return Growth(references, objects, memory)
