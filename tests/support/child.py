# -*- coding: utf-8 -*-
"""Snippets run in a child interpreter.

A native module can be initialised only once per process when it succeeds, so a test that
needs another host configuration (no `_`, another `fabricante`, a recording library) runs it
in a child:

    rc, out, err = child.run_python('import catalogoEquipos', env={'NORVANE_FABRICANTE': 'abc'})

    result = child.run_for_result('''
        import recording_host
        log = recording_host.install(omit_builtin_underscore=True)
        try:
            import catalogoEquipos
        except Exception as e:
            result = (type(e).__name__, str(e))
    ''')

The child is the interpreter of $PYTHON2 (else this one), run with -B in the folder
$NORVANE_TEST_WORK (else the current one), with this process's environment (PYTHONPATH
included) updated by `env`; a value of None in `env` removes that setting.
"""
import ast
import os
import subprocess
import sys
import textwrap

RESULT_MARK = '\n@@child result@@'

_TAIL = '''
import sys as _sys
_sys.stdout.write(%r + repr(result))
'''


def environment(env):
    environment = dict(os.environ)
    if 'PYTHONPATH' not in environment:
        environment['PYTHONPATH'] = os.pathsep.join(p for p in sys.path if p)
    for name, value in (env or {}).items():
        if value is None:
            environment.pop(name, None)
        else:
            environment[name] = value
    return environment


def limit_main_stack(size):
    """In a child: the main thread's stack held to `size` bytes, where the platform lets a
    process set it (on Windows the stack is the launcher's, fixed when it was linked)."""
    try:
        import resource
    except ImportError:
        return
    soft, hard = resource.getrlimit(resource.RLIMIT_STACK)
    if hard == resource.RLIM_INFINITY or hard >= size:
        resource.setrlimit(resource.RLIMIT_STACK, (size, hard))


def interpreter():
    """The interpreter the suites' children run in: $PYTHON2, which CTest sets to the one the
    build found (never the `python2.7` on PATH), else this one."""
    return os.environ.get('PYTHON2') or sys.executable


def run_python(code, env=None, cwd=None):
    """Runs `code` (dedented) in a child interpreter; returns (returncode, stdout, stderr)."""
    python = interpreter()
    folder = cwd or os.environ.get('NORVANE_TEST_WORK') or os.getcwd()
    process = subprocess.Popen([python, '-B', '-c', textwrap.dedent(code)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=environment(env), cwd=folder)
    out, err = process.communicate()
    return process.returncode, out, err


def run_for_result(code, env=None, cwd=None):
    """Runs `code`, which must bind `result` to a value made of literals (numbers, texts,
    None, bools, tuples, lists, dicts), and returns an equal value. A child that fails
    raises AssertionError with its error output."""
    returncode, out, err = run_python(textwrap.dedent(code) + _TAIL % RESULT_MARK, env, cwd)
    if returncode != 0 or RESULT_MARK not in out:
        raise AssertionError('child interpreter failed (exit status %s):\n%s%s'
                             % (returncode, out, err))
    return ast.literal_eval(out.rsplit(RESULT_MARK, 1)[1])
