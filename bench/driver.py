# -*- coding: utf-8 -*-
"""Times the three implementations side by side and reports their ratios.

Run by bench/run, which prepares the folders. Every figure comes from rounds: in each round every
case is run once by each implementation, in turns (the order rotates from round to round), and
the ratios are taken within the round, so that a machine that slows down for a while slows all
three alike. Figures are medians over the rounds, with the quartiles as their spread.
"""
import argparse
import csv
import json
import math
import os
import re
import shutil
import subprocess
import sys
import time

IMPLEMENTATIONS = ('ours', 'python', 'cython')
PEERS = ('python', 'cython')

# What each fresh process imports before the timed import: the host's modules, so that only the
# module's own import is timed.
HOST_IMPORTS = {
    'catalogoEquipos': (
        'catalogoEquipos',
        'import __builtin__, os\n'
        '__builtin__._ = unicode\n'
        'import Norvane.librerias.miDjangoModel_v124.models, Norvane.leerDatosFijos\n'),
    'rotuladorMedidas': (
        'Norvane.panelesComunes.rotuladorMedidas',
        'import os, datetime, wx, Norvane.panelesComunes\n'
        'import Norvane.miWx.miFrame, Norvane.miWx.miStaticText, Norvane.miWx.miTextCtrl\n'
        'import Norvane.miWx.miBitmapButton, Norvane.otrasFunciones, Norvane.leerDatosFijos\n'
        'import Norvane.variablesGlobales, Norvane.idiomaComplemento, Norvane.modelsNuevos\n'
        'import Norvane.funcionesRelacionRQ7V\n'),
}

# The memory an import adds: the process's resident pages, and its private ones (resident less
# those shared with files: the heap and every page the process has written). The resident figure
# also counts the clean pages of the module's file and of the interpreter's library that the
# import touches first, which the kernel maps around each fault and every process shares.
IMPORT_PROBE = '''%s
import gc, os, time
gc.collect()
def pages():
    with open('/proc/self/statm') as f:
        resident, shared = [int(n) * os.sysconf('SC_PAGE_SIZE') for n in f.read().split()[1:3]]
    return resident, resident - shared
before = pages()
start = time.time()
import %s
elapsed = time.time() - start
after = pages()
print elapsed, after[0] - before[0], after[1] - before[1]
'''

# The same import's host calls made directly: the reference's module code, unmarshalled before
# the clock starts, run in a fresh module set up as the import statement sets it up (in
# sys.modules, on its package, with its file name). Its imports, class statements and
# definitions are what any build of the module must do at import. The file's bytes stay alive:
# freed, their 20 KiB would be the warm memory that the class objects are then made in, which
# an extension module's import has no such file to leave behind.
BODY_PROBE = '''%s
import gc, imp, marshal, sys, time
dotted, path = %r, %r
with open(path, 'rb') as f:
    data = f.read()
code = marshal.loads(buffer(data, 8))
module = imp.new_module(dotted)
module.__file__ = path
sys.modules[dotted] = module
if '.' in dotted:
    package, _, leaf = dotted.rpartition('.')
    setattr(sys.modules[package], leaf, module)
gc.collect()
start = time.time()
exec code in module.__dict__
print time.time() - start
'''

MODES = {
    # rounds of call cases, seconds per timed batch, rounds of imports, rows and rounds of the
    # catalogue tool
    'full': dict(rounds=15, batch=0.02, import_rounds=30, tool_rows=10000, tool_rounds=5),
    'smoke': dict(rounds=1, batch=0.0005, import_rounds=1, tool_rows=50, tool_rounds=1),
}


def quartiles(values):
    ordered = sorted(values)

    def at(q):
        position = q * (len(ordered) - 1)
        low = int(math.floor(position))
        high = min(low + 1, len(ordered) - 1)
        return ordered[low] + (ordered[high] - ordered[low]) * (position - low)

    return at(0.25), at(0.5), at(0.75)


def summary(values):
    low, median, high = quartiles(values)
    return {'median': median, 'q1': low, 'q3': high, 'samples': values}


class Worker(object):
    """One implementation loaded into the zero-cost host, in a process of its own."""

    def __init__(self, name, path, environment):
        env = dict(environment, PYTHONPATH=path)
        self.name = name
        self.process = subprocess.Popen(
            [sys.executable, '-B', os.path.join(os.path.dirname(__file__), 'worker.py')],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self.witnesses = []
        for line in iter(self.process.stdout.readline, '\n'):
            if not line:
                raise SystemExit('bench: the %s worker failed to start' % name)
            case, witness = line.rstrip('\n').split('\t', 1)
            self.witnesses.append((case, witness))

    def time(self, case, n):
        self.process.stdin.write('%s %d\n' % (case, n))
        self.process.stdin.flush()
        return float(self.process.stdout.readline()) / n

    def close(self):
        self.process.stdin.write('quit\n')
        self.process.stdin.flush()
        self.process.wait()


def rotated(items, turn):
    turn %= len(items)
    return items[turn:] + items[:turn]


def check_witnesses(workers):
    """Every case must give the same outcome in ours and in plain Python; the Cython build may
    word some messages its own way, which is reported."""
    ours = workers['ours'].witnesses
    if ours != workers['python'].witnesses:
        for (case, mine), (_, theirs) in zip(ours, workers['python'].witnesses):
            if mine != theirs:
                print >> sys.stderr, 'bench: %s differs:\n  ours:   %s\n  python: %s' % (
                    case, mine, theirs)
        raise SystemExit('bench: our modules do not behave as the references do')
    notes = []
    for (case, mine), (_, theirs) in zip(ours, workers['cython'].witnesses):
        if mine != theirs:
            notes.append('%s: the Cython build gives %s' % (case, theirs.split(' | ')[0]))
    return [case for case, _ in ours], notes


def time_calls(workers, settings):
    cases, notes = check_witnesses(workers)
    # Batch sizes from the slowest implementation, the same for all three.
    sizes = {}
    for case in cases:
        per_call = max(workers[name].time(case, 50) for name in IMPLEMENTATIONS)
        sizes[case] = max(1, int(settings['batch'] / per_call))
    samples = dict((case, dict((name, []) for name in IMPLEMENTATIONS)) for case in cases)
    for turn in range(settings['rounds']):
        for case in cases:
            for name in rotated(list(IMPLEMENTATIONS), turn):
                samples[case][name].append(workers[name].time(case, sizes[case]))
    return cases, samples, sizes, notes


# Our modules' own code, as perf names it.
OUR_LIBRARIES = ('catalogoEquipos.so', 'rotuladorMedidas.so')


def own_share(worker, case, n, work):
    """The share of the time of `case` that is spent in our modules' own code (their bodies, the
    glue, the binding), from perf's samples of the worker while it runs the case; the rest is the
    host's and the interpreter's. None when perf cannot sample."""
    record = os.path.join(work, 'floor.perf')
    try:
        perf = subprocess.Popen(['perf', 'record', '-q', '-F', '10000', '-o', record,
                                 '-p', str(worker.process.pid)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except OSError:
        return None
    time.sleep(0.2)  # perf attaches
    worker.time(case, n)
    perf.send_signal(2)
    perf.communicate()
    if perf.returncode not in (0, -2, 130):
        return None
    report = subprocess.Popen(['perf', 'report', '-i', record, '--no-children', '--sort', 'dso',
                               '-q', '--stdio'], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, _ = report.communicate()
    shares = re.findall(r'([\d.]+)%\s+(\S+)', out)
    if not shares:
        return None
    return sum(float(p) for p, dso in shares if dso in OUR_LIBRARIES) / 100.0


def measure_floor(workers, cases, sizes, work):
    """Per case, the time left when our own share is taken away: the host calls that the
    behaviour makes, and the interpreter's work for them, as our build makes them."""
    shares = {}
    for case in cases:
        share = own_share(workers['ours'], case, sizes[case] * 20, work)
        if share is None:
            return {}
        shares[case] = share
    return shares


def time_imports(paths, environment, work, settings):
    """Each module's import by each implementation, and the same import's host calls made
    directly (the reference's body, timed in the same rounds)."""
    samples = {}
    for module, (dotted, prelude) in sorted(HOST_IMPORTS.items()):
        times = dict((name, []) for name in IMPLEMENTATIONS)
        memory = dict((name, []) for name in IMPLEMENTATIONS)
        private = dict((name, []) for name in IMPLEMENTATIONS)
        body = []
        compiled = os.path.join(work, 'python', *dotted.split('.')) + '.pyc'
        for turn in range(settings['import_rounds']):
            for name in rotated(list(IMPLEMENTATIONS) + ['body'], turn):
                if name == 'body':
                    out = subprocess.check_output(
                        [sys.executable, '-B', '-c', BODY_PROBE % (prelude, dotted, compiled)],
                        env=dict(environment, PYTHONPATH=paths['python']))
                    body.append(float(out))
                    continue
                out = subprocess.check_output(
                    [sys.executable, '-B', '-c', IMPORT_PROBE % (prelude, dotted)],
                    env=dict(environment, PYTHONPATH=paths[name]))
                elapsed, added, added_private = out.split()
                times[name].append(float(elapsed))
                memory[name].append(int(added))
                private[name].append(int(added_private))
        samples['import ' + module] = (times, memory, private, body)
    return samples


def time_import_floor(work, environment, settings):
    """The import of an empty module, as an extension module and as a .pyc, and of each
    module's floor module (bench/floor_module.py: it binds the interpreter symbols that our
    build of the module binds and makes the reference's names and texts): what an import costs
    before a module body makes its first host call."""
    times = dict((kind, []) for kind in ['extension', 'python'] + sorted(HOST_IMPORTS))
    for turn in range(settings['import_rounds']):
        for kind in rotated(sorted(times), turn):
            out = subprocess.check_output(
                [sys.executable, '-B', '-c', IMPORT_PROBE % ('', 'emptymod')],
                env=dict(environment, PYTHONPATH=os.path.join(work, 'floor', kind)))
            times[kind].append(float(out.split()[0]) * 1e6)
    return dict((kind, summary(values)['median']) for kind, values in times.items())


def tool_catalogue(source, folder, rows):
    """A catalogue of `rows` equipment rows made from the sample's rows, with the sample's
    manufacturers, for the catalogue tool to import."""
    samples = os.path.join(source, 'host', 'muestras')
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name in ('Fabricante.csv', 'VersionActual.csv'):
        shutil.copy(os.path.join(samples, name), folder)
    equipment = sorted(f for f in os.listdir(samples)
                       if f.endswith('.csv') and f not in ('Fabricante.csv', 'VersionActual.csv'))
    tables = []
    for name in equipment:
        with open(os.path.join(samples, name), 'rb') as f:
            reader = csv.reader(f)
            header = next(reader)
            tables.append((name, header, [row for row in reader if row]))
    # New records only: the id column is dropped, so every row is added.
    for index, (name, header, body) in enumerate(tables):
        count = rows // len(tables) + (1 if index < rows % len(tables) else 0)
        keep = [i for i, column in enumerate(header) if column != 'id']
        with open(os.path.join(folder, name), 'wb') as f:
            writer = csv.writer(f)
            writer.writerow([header[i] for i in keep])
            for n in range(count):
                writer.writerow([body[n % len(body)][i] for i in keep])
    return folder


def time_tool(source, paths, environment, work, settings):
    folder = tool_catalogue(source, os.path.join(work, 'tool'), settings['tool_rows'])
    database = os.path.join(work, 'tool.sqlite')
    tool = os.path.join(source, 'host', 'catalogo.py')
    times = dict((name, []) for name in IMPLEMENTATIONS)
    for turn in range(settings['tool_rounds']):
        for name in rotated(list(IMPLEMENTATIONS), turn):
            if os.path.exists(database):
                os.remove(database)
            env = dict(environment,
                       PYTHONPATH=os.pathsep.join([os.path.join(source, 'host'), paths[name]]))
            start = time.time()
            process = subprocess.Popen([sys.executable, '-B', tool, '--bd', database,
                                        'importar', folder],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
            out, err = process.communicate()
            elapsed = time.time() - start
            written = sum(int(n) for n in re.findall(r'rows read, (\d+) written', out))
            if process.returncode != 0 or written < settings['tool_rows']:
                raise SystemExit('bench: the catalogue tool failed with %s (exit status %s):\n%s%s'
                                 % (name, process.returncode, out, err))
            times[name].append(elapsed)
    return 'catalogue tool, import of %d rows (SQLite host)' % settings['tool_rows'], times


def ratios(times, peer):
    return summary([mine / theirs for mine, theirs in zip(times['ours'], times[peer])])


def entry(kind, times, unit_scale):
    return {
        'kind': kind,
        'time': dict((name, summary([t * unit_scale for t in times[name]]))
                     for name in IMPLEMENTATIONS),
        'ratio': dict((peer, ratios(times, peer)) for peer in PEERS),
    }


def geometric_mean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def spread(s):
    return '%.2f-%.2f' % (s['q1'], s['q3'])


def print_table(results):
    print
    print '%-44s %9s %9s %9s   %-17s %-17s' % (
        'case', 'ours', 'python', 'cython', 'ours/python', 'ours/cython')
    for kind, title, unit in (('call', 'calls, zero-cost host (us per call)', 'us'),
                              ('import', 'imports, fresh process (us)', 'us'),
                              ('tool', 'end to end, stand-in host (s)', 's')):
        rows = [r for r in results['cases'] if r['kind'] == kind]
        if not rows:
            continue
        print '-- ' + title
        for r in rows:
            t, q = r['time'], r['ratio']
            print '%-44s %9.3f %9.3f %9.3f   %5.2f (%s)  %5.2f (%s)' % (
                r['name'][:44], t['ours']['median'], t['python']['median'],
                t['cython']['median'], q['python']['median'], spread(q['python']),
                q['cython']['median'], spread(q['cython']))
            if 'floor' in r and kind == 'call':
                f = r['floor']
                print '%-44s %9.3f %9s %9s   own share %2.0f%%, floor/cython %.2f' % (
                    '  floor (host calls as we make them)', f['time'], '', '',
                    100 * f['own_share'], f['over_cython'])
            if 'floor' in r and kind == 'import':
                f = r['floor']
                print '%-44s %9.3f %9s %9s   ours/floor %.2f, floor/python %.2f' % (
                    '  floor (floor module + host calls)', f['time'], '', '',
                    f['ours_over_floor'], f['over_python'])
            if 'memory' in r:
                for key, label in (('private_memory', 'private'), ('memory', 'resident')):
                    m = r[key]
                    print '%-44s %9d %9d %9d   (KiB %s added)' % (
                        '  memory added, ' + label, m['ours'] // 1024, m['python'] // 1024,
                        m['cython'] // 1024, label)
        floor = results.get('import_floor')
        if kind == 'import' and floor:
            print '%-44s %9.3f %9.3f %9s   (an empty module: extension, .pyc)' % (
                '  floor: loading alone', floor['extension'], floor['python'], '')
            for module in sorted(HOST_IMPORTS):
                if module in floor:
                    print '%-44s %9.3f %9s %9s   (binding what %s binds, its constants)' % (
                        '  floor module', floor[module], '', '', module)
    print
    for peer in PEERS:
        if results['geometric_mean'][peer] is None:
            continue
        print 'geometric mean of ours/%s over the call cases: %.2f' % (
            peer, results['geometric_mean'][peer])
    floors = [r['floor']['over_cython'] for r in results['cases'] if r['kind'] == 'call' and 'floor' in r]
    if floors:
        print 'geometric mean of floor/cython over the call cases: %.2f' % geometric_mean(floors)
    for note in results['notes']:
        print 'note: ' + note


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--mode', choices=sorted(MODES), default='full')
    parser.add_argument('--work', required=True)
    parser.add_argument('--source', required=True)
    parser.add_argument('--built', required=True)
    parser.add_argument('--cpu', default=None)
    parser.add_argument('--only', choices=('calls', 'imports', 'tool'), default=None,
                        help='run one group of cases only')
    parser.add_argument('--floor', action='store_true',
                        help="also measure each call case's floor (needs perf)")
    args = parser.parse_args()
    settings = MODES[args.mode]
    host = os.path.join(args.work, 'host')
    paths = {
        'ours': os.pathsep.join([host, args.built]),
        'python': os.pathsep.join([host, os.path.join(args.work, 'python')]),
        'cython': os.pathsep.join([host, os.path.join(args.work, 'cython')]),
    }
    environment = dict(os.environ)
    environment.pop('PYTHONDONTWRITEBYTECODE', None)

    results = {'mode': args.mode, 'settings': settings, 'cases': [], 'notes': [],
               'cpu': args.cpu}
    if args.only in (None, 'calls'):
        workers = dict((name, Worker(name, paths[name], environment))
                       for name in IMPLEMENTATIONS)
        try:
            cases, samples, sizes, results['notes'] = time_calls(workers, settings)
            shares = measure_floor(workers, cases, sizes, args.work) if args.floor else {}
            if args.floor and not shares:
                results['notes'].append('floor not measured: perf cannot sample here')
        finally:
            for worker in workers.values():
                worker.close()
        for case in cases:
            r = entry('call', samples[case], 1e6)
            r.update(name=case, batch=sizes[case])
            if case in shares:
                ours = r['time']['ours']['median']
                floor = ours * (1 - shares[case])
                r['floor'] = {'own_share': shares[case], 'time': floor,
                              'over_cython': floor / r['time']['cython']['median']}
            results['cases'].append(r)
    if args.only in (None, 'imports'):
        loading = results['import_floor'] = time_import_floor(args.work, environment, settings)
        imports = time_imports(paths, environment, args.work, settings)
        for name, (times, memory, private, body) in sorted(imports.items()):
            r = entry('import', times, 1e6)
            r.update(name=name, memory=dict((k, quartiles(v)[1]) for k, v in memory.items()),
                     private_memory=dict((k, quartiles(v)[1]) for k, v in private.items()))
            # What an extension module doing this import's host calls, and nothing else, would
            # take: the import of its floor module (loading, binding the same interpreter
            # functions, making the reference's constants), and the body's host calls made
            # directly.
            binding = loading[name.split()[1]]
            floor = binding + quartiles(body)[1] * 1e6
            r['floor'] = {'body': quartiles(body)[1] * 1e6, 'loading': binding, 'time': floor,
                          'over_python': floor / r['time']['python']['median'],
                          'ours_over_floor': r['time']['ours']['median'] / floor}
            results['cases'].append(r)
    if args.only in (None, 'tool'):
        name, times = time_tool(args.source, paths, environment, args.work, settings)
        r = entry('tool', times, 1.0)
        r['name'] = name
        results['cases'].append(r)
    calls = [r for r in results['cases'] if r['kind'] == 'call']
    results['geometric_mean'] = dict(
        (peer, geometric_mean([r['ratio'][peer]['median'] for r in calls]) if calls else None)
        for peer in PEERS)
    with open(os.path.join(args.work, 'results.json'), 'w') as f:
        json.dump(results, f, indent=1, sort_keys=True)
    print_table(results)
    print '\nfigures: %s' % os.path.join(args.work, 'results.json')


if __name__ == '__main__':
    main()
