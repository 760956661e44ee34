"""Links a module against python27.dll, which is not on this machine.

Run as the linker launcher of each module (python27.cmake):

    python link_module.py --nm NM --dlltool DLLTOOL --work DIR [--exports TABLES] -- LINK COMMAND...

Reads the interpreter names that the objects and static libraries of the link command leave
undefined, refuses any that the reviewed list (python_api.py) does not hold or, with --exports,
that any export table of a real python27.dll in the folder TABLES lacks (naming the releases),
writes DIR/<module>.def with exactly those names (data marked DATA), makes its import library
with dlltool, and runs the link command with that library added. Runs under Python 2.7 and 3.
"""
from __future__ import print_function

import argparse
import os
import subprocess
import sys

import python_api


def expanded(arguments):
    """The link command with its response files (@file) read in."""
    result = []
    for argument in arguments:
        if argument.startswith('@') and os.path.isfile(argument[1:]):
            with open(argument[1:]) as response:
                result.extend(response.read().split())
        else:
            result.append(argument)
    return result


def symbols(nm, files):
    """(undefined, defined) symbol names of the object files and archives."""
    undefined, defined = set(), set()
    if not files:
        return undefined, defined
    out = subprocess.check_output([nm, '-P', '-A'] + files, universal_newlines=True)
    for line in out.splitlines():
        words = line.split()
        if len(words) >= 3:
            (undefined if words[2] == 'U' else defined).add(words[1])
    return undefined, defined - undefined


def interpreter_names(undefined, defined):
    """The C names the objects need from the interpreter: i386 C names carry one leading
    underscore, and a dllimport reference two more words (__imp_)."""
    names = set()
    for symbol in undefined:
        imported = symbol.startswith('__imp_')
        name = symbol[len('__imp_'):] if imported else symbol
        if not name.startswith('_') or name in defined or '__imp_' + name in defined:
            continue
        name = name[1:]
        if python_api.INTERPRETER_NAME.match(name):
            names.add(name)
    return names


def definition(names, api):
    lines = ['LIBRARY python27.dll', 'EXPORTS']
    lines += ['    %s DATA' % n if api[n] == 'DATA' else '    ' + n for n in sorted(names)]
    return '\n'.join(lines) + '\n'


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument('--nm', required=True)
    parser.add_argument('--dlltool', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--api', default=python_api.API_LIST)
    parser.add_argument('--exports')
    parser.add_argument('command', nargs=argparse.REMAINDER)
    options = parser.parse_args(argv)
    command = options.command[1:] if options.command[:1] == ['--'] else options.command
    arguments = expanded(command)
    output = arguments[arguments.index('-o') + 1]
    inputs = [a for a in arguments
              if a.endswith(('.obj', '.o', '.a')) and not a.startswith('-') and os.path.isfile(a)]

    api = python_api.load(options.api)
    names = interpreter_names(*symbols(options.nm, inputs))
    refused = [r for r in (python_api.refusal(n, api) for n in sorted(names)) if r]
    if options.exports and not refused:
        tables = python_api.load_exports(options.exports)
        if not tables:
            print('%s: no export table (python27-2.7.N.txt) in %s' % (output, options.exports),
                  file=sys.stderr)
            return 1
        refused = [r for r in (python_api.unexported(n, tables) for n in sorted(names)) if r]
    if refused:
        for reason in refused:
            print('%s: %s' % (output, reason), file=sys.stderr)
        return 1

    if not os.path.isdir(options.work):
        os.makedirs(options.work)
    stem = os.path.join(options.work, os.path.splitext(os.path.basename(output))[0])
    with open(stem + '.def', 'w') as out:
        out.write(definition(names, api))
    subprocess.check_call([options.dlltool, '--dllname', 'python27.dll',
                           '--input-def', stem + '.def', '--output-lib', stem + '.python27.a'])
    return subprocess.call(command + [stem + '.python27.a'])


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
