# -*- coding: utf-8 -*-
"""The catalogue tool as a user runs it: import, export, listing, bad input."""
import csv
import errno
import io
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import unittest

from catalogue_case import SAMPLE, scratch_folder, write_file

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, os.pardir, 'host', 'catalogo.py')
PYTHON = os.environ.get('PYTHON2') or sys.executable


def run_tool(database, *arguments, **settings):
    """(exit status, standard output, standard error) of one run of the tool, with --bd
    `database` unless it is None. `settings` are host settings for the run; `cwd` the working
    folder (else the database's)."""
    environment = dict(os.environ)
    environment.pop('NORVANE_RUTA_BD', None)
    cwd = settings.pop('cwd', None) or os.path.dirname(database)
    environment.update(settings)
    command = [PYTHON, '-B', TOOL] + (['--bd', database] if database else []) + list(arguments)
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             cwd=cwd, env=environment)
    out, err = child.communicate()
    return child.returncode, out.decode('utf-8'), err.decode('utf-8')


def read_csv(text):
    """The rows of a CSV text as dicts of unicode cells."""
    rows = list(csv.reader(io.BytesIO(text.encode('utf-8') if isinstance(text, unicode) else text)))
    header = rows[0]
    return [dict(zip(header, [cell.decode('utf-8') for cell in row])) for row in rows[1:]]


def cells_of(listing):
    """The cells of each line of a listing (columns are two or more blanks apart)."""
    return [re.split(u' {2,}', line.strip()) for line in listing.splitlines()]


class ToolCase(unittest.TestCase):
    def setUp(self):
        self.folder = scratch_folder()
        self.addCleanup(shutil.rmtree, self.folder)
        self.database = os.path.join(self.folder, 'catalogo.sqlite')

    def tool(self, *arguments):
        return run_tool(self.database, *arguments)

    def exported(self, name, database=None):
        status, out, err = run_tool(database or self.database, 'exportar', name)
        self.assertEqual((status, err), (0, u''))
        return out

    def import_ok(self, *paths):
        status, out, err = self.tool('importar', *paths)
        self.assertEqual((status, err), (0, u''), out + err)
        return out


class RoundTrip(ToolCase):
    def test_sample_catalogue_exports_back_equal(self):
        out = self.import_ok(SAMPLE)
        samples = sorted(name for name in os.listdir(SAMPLE) if name.endswith('.csv'))
        self.assertEqual(len(samples), 11)
        read = 0
        for name in samples:
            with open(os.path.join(SAMPLE, name), 'rb') as stream:
                given = read_csv(stream.read())
            read += len(given)
            exported = read_csv(self.exported(name[:-4]))
            self.assertEqual(len(exported), len(given), name)
            for want, got in zip(given, exported):
                self.assertEqual(dict((k, got[k]) for k in want), want, name)
        self.assertIn(u'total: %d rows read, %d written, 0 rejected' % (read, read), out)

    def test_export_imports_into_a_fresh_database_unchanged(self):
        # Every column, also those the sample leaves to their defaults, survives the trip.
        self.import_ok(SAMPLE)
        first = os.path.join(self.folder, 'primera')
        os.mkdir(first)
        for name in os.listdir(SAMPLE):
            status, _, err = self.tool('exportar', name[:-4], '-o', os.path.join(first, name))
            self.assertEqual((status, err), (0, u''))
        other = os.path.join(self.folder, 'otra.sqlite')
        status, _, err = run_tool(other, 'importar', first)
        self.assertEqual((status, err), (0, u''))
        for name in os.listdir(SAMPLE):
            with open(os.path.join(first, name), 'rb') as stream:
                self.assertEqual(self.exported(name[:-4], other), stream.read().decode('utf-8'))

    def test_listing_shows_display_text_manufacturer_and_rated_values(self):
        self.import_ok(SAMPLE)
        status, out, err = self.tool('listar', 'Fabricante')
        self.assertEqual((status, err), (0, u''))
        lines = out.splitlines()
        self.assertEqual(lines[0], u'Fabricante (4)')
        self.assertEqual([line.split(None, 1) for line in lines[1:]],
                         [[u'id', u'texto'], [u'1', u'Termotécnica Alba'],
                          [u'2', u'Climas del Cierzo'], [u'3', u'Calor Àrtic i Fills'],
                          [u'4', u'Solaria Peñíscola']])
        status, out, _ = self.tool('listar')
        self.assertEqual(status, 0)
        table = cells_of(out[out.index(u'SolarTermica (2)'):])
        self.assertEqual(table[1:4], [
            [u'id', u'texto', u'fabricante', u'areaUtilSolar', u'rendimientoOptico',
             u'coeficienteA1', u'volumenAcumulacion'],
            [u'1', u'Solaria Plano 2.3', u'Solaria Peñíscola', u'2.3', u'78.5', u'3.65', u'0'],
            [u'2', u'Solaria Termosifón 200', u'Solaria Peñíscola', u'4.1', u'76', u'3.9',
             u'200']])
        status, out, _ = self.tool('listar', 'BombaDeCalor', '--columnas', 'fabricante,cop_35')
        self.assertEqual(cells_of(out)[1:3], [[u'id', u'fabricante', u'cop_35'],
                                              [u'1', u'Climas del Cierzo', u'4.1']])


class SecondImport(ToolCase):
    def test_rows_with_an_id_replace_rows_without_are_added(self):
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))
        changed = write_file(self.folder, 'Fabricante.csv',
                             u'id,nombre,imagen\n2,Climas del Cierzo S.L.,cierzo2.png\n')
        self.import_ok(changed)
        names = [(row['id'], row['nombre']) for row in read_csv(self.exported('Fabricante'))]
        self.assertEqual(names, [(u'1', u'Termotécnica Alba'), (u'2', u'Climas del Cierzo S.L.'),
                                 (u'3', u'Calor Àrtic i Fills'), (u'4', u'Solaria Peñíscola')])

        without_id = write_file(self.folder, 'SolarTermica.csv',
                                u'fabricante,nombreEquipo,clase\n4,Captador Ñ,1\n1,Captador Ü,3\n')
        self.import_ok(without_id)
        self.import_ok(without_id)
        rows = read_csv(self.exported('SolarTermica'))
        self.assertEqual([(r['id'], r['nombreEquipo']) for r in rows],
                         [(u'1', u'Captador Ñ'), (u'2', u'Captador Ü'),
                          (u'3', u'Captador Ñ'), (u'4', u'Captador Ü')])


class Cells(ToolCase):
    def test_blanks_around_a_cell_are_dropped_and_quotes_keep_them(self):
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))
        path = write_file(self.folder, 'Ventilacion.csv', u'\n'.join([
            u'\ufeff"id" , fabricante ,nombreEquipo,controlByPass,potencia',
            u'1, 2 ,Delante, 1, 68 ',
            u'2,2\t,Detrás,1 ,',
            u'3,2, "  con blancos  " , 0 ,',
            u'4,2,"coma, ""comillas"" y\r\nsalto",\t1\t,',
        ]) + u'\r\n')
        self.import_ok(path)
        exported = self.exported('Ventilacion')
        rows = read_csv(exported)
        self.assertEqual([(r['fabricante'], r['nombreEquipo'], r['controlByPass'], r['potencia'])
                          for r in rows],
                         [(u'2', u'Delante', u'1', u'68'), (u'2', u'Detrás', u'1', u''),
                          (u'2', u'  con blancos  ', u'0', u''),
                          (u'2', u'coma, "comillas" y\r\nsalto', u'1', u'')])
        # What the export quotes comes back whole.
        first = os.path.join(self.folder, 'primera')
        os.mkdir(first)
        for name in ('Fabricante', 'Ventilacion'):
            with open(os.path.join(first, name + '.csv'), 'wb') as stream:
                stream.write(self.exported(name).encode('utf-8'))
        other = os.path.join(self.folder, 'otra.sqlite')
        self.assertEqual(run_tool(other, 'importar', first)[0], 0)
        self.assertEqual(self.exported('Ventilacion', other), exported)


class BadInput(ToolCase):
    def setUp(self):
        super(BadInput, self).setUp()
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))

    def test_each_bad_row_is_reported_by_line_and_the_rest_written(self):
        path = write_file(self.folder, 'BombaDeCalor.csv', u'\n'.join([
            u'id,fabricante,nombreEquipo,potenciaCal,listadoCOP,esBdCDomestica,esBdCTerciario,depositoIntegrado',
            u'1,2,Buena uno,3.5,"[1, 2, 3, 4, 5, 6]",1,0,0',
            u'2,99,Sin fabricante,3.5,,1,0,0',
            u'3,2,"Buena de dos',
            u'líneas",4,,0,1,1',
            u'4,2,Potencia mala,mucha,,0,0,0',
            u'',
            u'5,2,Lista mala,1,"1, 2, 3",0,0,0',
            u'6,2,Celda de más,1,,0,0,0,sobra',
            u'7,,Fabricante vacío,1,,0,0,0',
            u'8,abc,Fabricante no numérico,1,,0,0,0',
            u'x,2,Id malo,1,,0,0,0',
            u'12,2,Buena tres,,,,,',
            u'99999999999999999999,2,Id enorme,1,,0,0,0',
            u'14,99999999999999999999,Fabricante enorme,1,,0,0,0',
            u'15,2,Retorno\rsuelto,1,,0,0,0',
            u'16,2,' + u'x' * 140000 + u',1,,0,0,0',
            u'17,2,Sin número,nan,,0,0,0',
            u'18,2,Infinita,-inf,,0,0,0',
            u'19,2,Tres valores,1,"[1, 2, 3]",0,0,0',
            u'20,2,Lista vacía,1,[],0,0,0',
            u'21,2,Siete valores,1,"[1, 2, 3, 4, 5, 6, 7]",0,0,0',
            u'22,2,Lista con nan,1,"[1, 2, 3, 4, 5, nan]",0,0,0',
            u'1,2,Repetida,1,,0,0,0',
            u'23,2,"Cerrada" tarde,1,,0,0,0',
            u'24,2,Buena cuatro,1,,0,0,0',
        ]) + u'\n')
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        reported = [line.split(u': ', 1) for line in err.splitlines()]
        expected = [
            (3, u'99'), (6, u"'potenciaCal'"), (8, u"'listadoCOP'"), (9, u'cells'),
            (10, u"'fabricante'"), (11, u"'abc' is not a manufacturer number"), (12, u"'id'"),
            (14, u"'id': '99999999999999999999' is too large"),
            (15, u"'fabricante': '99999999999999999999' is too large"),
            (16, u'carriage return'), (17, u'longer than 131072'),
            (18, u"'potenciaCal': 'nan' is not a finite number"), (19, u"'-inf'"),
            (20, u'3 values, the column holds 6'), (21, u'0 values'), (22, u'7 values'),
            (23, u"'nan' is not a finite number"), (24, u'id 1 is given twice'),
            (25, u'after its closing quote'),
        ]
        self.assertEqual([where for where, _ in reported],
                         [u'%s:%d' % (path, line) for line, _ in expected])
        for (_, reason), (line, words) in zip(reported, expected):
            self.assertIn(words, reason, line)
        self.assertIn(u'23 rows read, 4 written, 19 rejected', out)
        rows = read_csv(self.exported('BombaDeCalor'))
        self.assertEqual([(r['id'], r['nombreEquipo']) for r in rows],
                         [(u'1', u'Buena uno'), (u'3', u'Buena de dos\nlíneas'),
                          (u'12', u'Buena tres'), (u'24', u'Buena cuatro')])
        self.assertEqual([r['listadoCOP'] for r in rows][0], u'[1, 2, 3, 4, 5, 6]')
        self.assertEqual([(r['esBdCDomestica'], r['esBdCTerciario'], r['depositoIntegrado'])
                          for r in rows], [(u'1', u'0', u'0'), (u'0', u'1', u'1'),
                                           (u'0', u'0', u'0'), (u'0', u'0', u'0')])

    def test_a_fault_of_the_file_is_reported_once_and_writes_nothing(self):
        rows = u''.join(u'%d,2,Equipo %d,1\n' % (n, n) for n in range(1, 51))
        cases = [
            ('Ventilacion.csv', u'id,fabricante,nombreEquipo,potencia\n' + rows, 1,
             u"missing column 'controlByPass'", u'nothing written (header fault)'),
            ('Ventilacion.csv', u'\n\nid,fabricante,nombreEquipo,pais\n' + rows, 3,
             u"unknown column 'pais'", u'nothing written (header fault)'),
            ('Fabricante.csv', u'id;nombre;imagen\n7;Nuevo;n.png\n', 1, u'semicolons',
             u'nothing written (header fault)'),
            ('Fabricante.csv', u'id,nombre\n7,Nuevo\n8,"Sin cerrar\n9,Otro\n10,Más\n', 3,
             u'not closed by the end of the file',
             u'nothing written (unclosed quote)'),
            ('Fabricante.csv', u'', 1, u'empty file', u'nothing written (empty file)'),
        ]
        for name, text, line, reason, summary in cases:
            path = write_file(self.folder, name, text)
            status, out, err = self.tool('importar', path)
            self.assertEqual((status, out), (1, u'%s: %s\n' % (path, summary)), name)
            self.assertEqual(err.splitlines(), [err.strip()], err)
            self.assertTrue(err.startswith(u'%s:%d: ' % (path, line)), err)
            self.assertIn(reason, err)
        self.assertEqual(len(read_csv(self.exported('Fabricante'))), 4)
        self.assertEqual(read_csv(self.exported('Ventilacion')), [])

    def test_a_command_that_cannot_start_writes_nothing(self):
        good = os.path.join(SAMPLE, 'SolarTermica.csv')
        stray = write_file(self.folder, 'Caldera.csv', u'id,potencia\n1,24\n')
        mistyped = os.path.join(self.folder, 'catalgo.sqlite')
        cases = [
            (self.database, ['importar', good, stray], {}, u"'Caldera'"),
            (self.database, ['importar', good, os.path.join(self.folder, 'falta.csv')], {},
             u'falta.csv'),
            (os.path.join(self.folder, 'falta', 'c.sqlite'), ['importar', good], {},
             os.path.join(self.folder, 'falta')),
            (mistyped, ['listar'], {}, mistyped),
            (mistyped, ['exportar', 'Fabricante'], {}, mistyped),
            (self.database, ['exportar', 'Fabricante', '-o', os.path.join('falta', 'x.csv')], {},
             os.path.join(self.folder, 'falta')),
            (self.database, ['listar', '--columnas', 'texto,color'], {}, u"'color'"),
            (self.database, ['importar', good], {'NORVANE_FABRICANTE': u'Ñoño'.encode('utf-8')},
             u'NORVANE_FABRICANTE'),
            (self.database, ['listar'], {'NORVANE_FABRICANTE': u'Ñoño'.encode('utf-8')},
             u'not ASCII'),
        ]
        for database, arguments, settings, words in cases:
            status, out, err = run_tool(database, *arguments, cwd=self.folder, **settings)
            self.assertEqual((status, out), (2, u''), arguments)
            self.assertTrue(err.startswith(u'catalogo.py: error: '), err)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn(words, err)
        self.assertEqual(read_csv(self.exported('SolarTermica')), [])
        self.assertEqual(sorted(os.listdir(self.folder)), ['Caldera.csv', 'catalogo.sqlite'])

    def test_an_empty_database_setting_means_the_default(self):
        folder = os.path.join(self.folder, 'trabajo')
        os.mkdir(folder)
        fabricantes = os.path.join(SAMPLE, 'Fabricante.csv')
        status, out, _ = run_tool(None, 'importar', fabricantes, NORVANE_RUTA_BD='', cwd=folder)
        self.assertEqual(status, 0)
        self.assertEqual(os.listdir(folder), ['catalogo.sqlite'])
        status, out, _ = run_tool(os.path.join(folder, 'catalogo.sqlite'), 'listar')
        self.assertIn(u'Fabricante (4)', out)

    def test_a_database_that_cannot_be_written_stops_the_import(self):
        blocked = os.path.join(self.folder, 'carpeta.sqlite')
        os.mkdir(blocked)
        files = [os.path.join(SAMPLE, name) for name in ('Fabricante.csv', 'SolarTermica.csv')]
        status, out, err = run_tool(blocked, 'importar', *files)
        self.assertEqual(status, 1)
        self.assertIn(u'Fabricante.csv: import stopped, nothing of this file written', err)
        self.assertNotIn(u'Traceback', err)
        self.assertEqual(out.splitlines(), [
            files[0] + u': nothing written (stopped)',
            files[1] + u': not tried (an earlier file stopped the import)'])


class Output(ToolCase):
    def test_export_to_a_file_replaces_it_whole_and_keeps_its_permissions(self):
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))
        target = write_file(self.folder, 'Fabricante.csv', u'lo que había\n')
        os.chmod(target, 0o640)
        mode = os.stat(target).st_mode    # Windows keeps only the read-only bit: 0o666
        status, out, err = self.tool('exportar', 'Fabricante', '-o', target)
        self.assertEqual((status, out, err), (0, u'', u''))
        with open(target, 'rb') as stream:
            self.assertEqual(stream.read().decode('utf-8'), self.exported('Fabricante'))
        self.assertEqual(os.stat(target).st_mode, mode)
        self.assertEqual(sorted(os.listdir(self.folder)), ['Fabricante.csv', 'catalogo.sqlite'])

    def test_a_closed_pipe_ends_the_listing_quietly(self):
        many = write_file(self.folder, 'Fabricante.csv', u'nombre\n' + u''.join(
            u'Fabricante con un nombre largo nº %d\n' % n for n in range(5000)))
        self.import_ok(many)
        for command in ('listar', 'exportar'):
            child = subprocess.Popen([PYTHON, '-B', TOOL, '--bd', self.database, command,
                                      'Fabricante'], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=self.folder)
            child.stdout.readline()
            child.stdout.close()          # as `| head -1` does
            err = child.stderr.read()
            self.assertEqual((child.wait(), err), (141, b''), command)

    if os.name == 'nt':
        # There a write to a closed pipe fails with EINVAL (no SIGPIPE), which the tool does
        # not take for a closed pipe yet: it stops with a traceback.
        test_a_closed_pipe_ends_the_listing_quietly = unittest.expectedFailure(
            test_a_closed_pipe_ends_the_listing_quietly)

    def test_reading_goes_on_while_an_import_holds_the_database(self):
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))
        writer = sqlite3.connect(self.database, isolation_level=None)
        self.addCleanup(writer.close)
        self.assertEqual(writer.execute('PRAGMA journal_mode').fetchone()[0], u'wal')
        # An exclusive writer, as an import is while it commits: in SQLite's default mode no
        # one could read until it ends.
        writer.execute('BEGIN EXCLUSIVE')
        writer.execute(u'INSERT INTO "catalogo_Fabricante" ("nombre", "imagen") VALUES (?, ?)',
                       [u'A medias', u''])
        status, out, err = self.tool('listar', 'Fabricante')
        self.assertEqual((status, err), (0, u''))
        self.assertIn(u'Fabricante (4)', out)      # what is committed, not the open import
        self.assertEqual(len(read_csv(self.exported('Fabricante'))), 4)
        writer.execute('COMMIT')
        self.assertEqual(len(read_csv(self.exported('Fabricante'))), 5)


def on_terminal(arguments, cwd, columns=None):
    """(exit status, what went to the pipe, what went to the terminal) of a run with standard
    error on a terminal, or standard output on one `columns` wide."""
    import fcntl
    import pty
    import termios
    master, slave = pty.openpty()
    if columns:
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, columns, 0, 0))
        streams = dict(stdout=slave, stderr=subprocess.PIPE)
    else:
        streams = dict(stdout=subprocess.PIPE, stderr=slave)
    child = subprocess.Popen([PYTHON, '-B', TOOL] + arguments, cwd=cwd, **streams)
    os.close(slave)
    shown = b''
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            break
        if not chunk:
            break
        shown += chunk
    os.close(master)
    piped = (child.stderr if columns else child.stdout).read()
    return child.wait(), piped.decode('utf-8'), shown.decode('utf-8')


@unittest.skipIf(os.name == 'nt', 'Windows has no pseudo-terminals')
class OnATerminal(ToolCase):
    def test_long_runs_show_their_progress_on_the_terminal(self):
        many = write_file(self.folder, 'Fabricante.csv', u'nombre\n' + u''.join(
            u'Fabricante nº %d\n' % n for n in range(600)))
        status, out, shown = on_terminal(['--bd', self.database, 'importar', many], self.folder)
        self.assertEqual(status, 0)
        self.assertIn(u'600 rows read, 600 written, 0 rejected', out)
        self.assertIn(u'Fabricante.csv: 250 rows', shown)
        self.assertIn(u'Fabricante.csv: 500 rows', shown)
        self.assertTrue(shown.endswith(u'\r\x1b[K'), repr(shown[-40:]))
        for command in ('listar', 'exportar'):
            status, out, shown = on_terminal(['--bd', self.database, command, 'Fabricante'],
                                             self.folder)
            self.assertEqual(status, 0)
            self.assertIn(u'Fabricante: 500 of 600 rows', shown)
            self.assertTrue(shown.endswith(u'\r\x1b[K'), repr(shown[-40:]))
            self.assertIn(u'Fabricante nº 599', out)

    def test_the_listing_fits_the_terminal(self):
        self.import_ok(SAMPLE)
        status, err, shown = on_terminal(['--bd', self.database, 'listar', 'CalderaGasNatural'],
                                         self.folder, columns=70)
        self.assertEqual((status, err), (0, u''))
        lines = shown.splitlines()
        self.assertTrue(all(len(line) <= 70 for line in lines), lines)
        self.assertIn(u'\u2026', shown)
        self.assertEqual(cells_of(shown)[2][0], u'1')
        self.assertIn(u'24', cells_of(shown)[2])


if __name__ == '__main__':
    unittest.main()
