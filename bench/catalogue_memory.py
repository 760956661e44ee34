# -*- coding: utf-8 -*-
"""Peak memory and time per row of the catalogue tool as the catalogue grows.

    $(pyenv prefix 2.7.18)/bin/python2.7 bench/catalogue_memory.py              # 10,000 and 100,000
    $(pyenv prefix 2.7.18)/bin/python2.7 bench/catalogue_memory.py --rows 1000,10000 --build build

For each size, a CSV file of that many heat pumps (the sample's first one, numbered) is imported
into a fresh database with `importar`, then read back with `exportar` and `listar`. Each command
runs in an interpreter of its own, which reports its peak resident memory (ru_maxrss) and its
time; the output goes to /dev/null, so only the tool's own work is measured. Reading commands
stream their records: their peak memory should not grow with the catalogue, nor their time per
row.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLE = os.path.join(ROOT, 'host', 'muestras')

# Runs one command of the tool in this child interpreter and prints what it cost.
CHILD = r'''
import json, os, resource, sys, time
import catalogo
quiet = open(os.devnull, 'wb')
started = time.time()
status = catalogo.main(sys.argv[1:], quiet, sys.stderr)
print(json.dumps([status, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss,
                  time.time() - started]))
'''


def heat_pumps(path, count):
    with open(os.path.join(SAMPLE, 'BombaDeCalor.csv'), 'rb') as stream:
        header, first = stream.readline(), stream.readline()
    row = first.split(',', 1)[1]
    with open(path, 'wb') as stream:
        stream.write(header)
        for number in xrange(1, count + 1):
            stream.write('%d,%s' % (number, row))


def run(build, arguments):
    environment = dict(os.environ)
    environment['PYTHONPATH'] = os.pathsep.join(
        [os.path.join(ROOT, 'host'), os.path.join(build, 'python')])
    environment.pop('NORVANE_RUTA_BD', None)
    out = subprocess.check_output([sys.executable, '-B', '-c', CHILD] + arguments,
                                  env=environment)
    status, peak_kb, seconds = json.loads(out.splitlines()[-1])
    if status != 0:
        raise SystemExit('catalogo.py %s: exit status %d' % (' '.join(arguments), status))
    return peak_kb / 1024.0, seconds


def main():
    options = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    options.add_argument('--rows', default='10000,100000',
                         help="catalogue sizes, comma-separated (default 10000,100000)")
    options.add_argument('--build', default=os.path.join(ROOT, 'build'),
                         help="build folder holding python/catalogoEquipos (default build)")
    arguments = options.parse_args()
    build = os.path.abspath(arguments.build)
    folder = tempfile.mkdtemp(prefix='catalogue_memory.')
    try:
        print('%8s  %-9s  %12s  %12s' % ('rows', 'command', 'peak RSS MB', 'us per row'))
        for count in [int(n) for n in arguments.rows.split(',')]:
            database = os.path.join(folder, 'catalogo%d.sqlite' % count)
            source = os.path.join(folder, 'BombaDeCalor.csv')
            heat_pumps(source, count)
            run(build, ['--bd', database, 'importar', os.path.join(SAMPLE, 'Fabricante.csv')])
            for name, command in (('importar', ['importar', source]),
                                  ('exportar', ['exportar', 'BombaDeCalor']),
                                  ('listar', ['listar', 'BombaDeCalor'])):
                peak, seconds = run(build, ['--bd', database] + command)
                print('%8d  %-9s  %12.1f  %12.1f' % (count, name, peak, seconds * 1e6 / count))
                sys.stdout.flush()
            os.remove(source)
    finally:
        shutil.rmtree(folder)


if __name__ == '__main__':
    main()
