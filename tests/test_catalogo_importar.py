# -*- coding: utf-8 -*-
"""The catalogue tool as a user runs it: import, export, listing, bad input."""
import csv
import errno
import io
import os
import pty
import shutil
import subprocess
import sys
import unittest

from catalogue_case import SAMPLE, scratch_folder

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, os.pardir, 'host', 'catalogo.py')
PYTHON = os.environ.get('PYTHON2') or sys.executable


def run_tool(database, *arguments):
    """(exit status, standard output, standard error) of one run of the tool."""
    environment = dict(os.environ)
    environment.pop('NORVANE_RUTA_BD', None)
    child = subprocess.Popen([PYTHON, '-B', TOOL, '--bd', database] + list(arguments),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             cwd=os.path.dirname(database), env=environment)
    out, err = child.communicate()
    return child.returncode, out.decode('utf-8'), err.decode('utf-8')


def read_csv(text):
    """The rows of a CSV text as dicts of unicode cells."""
    rows = list(csv.reader(io.BytesIO(text.encode('utf-8') if isinstance(text, unicode) else text)))
    header = rows[0]
    return [dict(zip(header, [cell.decode('utf-8') for cell in row])) for row in rows[1:]]


def write_file(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, 'wb') as stream:
        stream.write(text.encode('utf-8'))
    return path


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

    def test_listing_shows_id_and_display_text(self):
        self.import_ok(SAMPLE)
        status, out, err = self.tool('listar', 'Fabricante')
        self.assertEqual((status, err), (0, u''))
        lines = out.splitlines()
        self.assertEqual(lines[0], u'Fabricante (4)')
        self.assertEqual([line.split(None, 1) for line in lines[2:]],
                         [[u'1', u'Termotécnica Alba'], [u'2', u'Climas del Cierzo'],
                          [u'3', u'Calor Àrtic i Fills'], [u'4', u'Solaria Peñíscola']])
        status, out, _ = self.tool('listar')
        self.assertEqual(status, 0)
        self.assertIn(u'SolarTermica (2)', out)
        self.assertIn([u'2', u'Solaria Termosifón 200'], [l.split(None, 1) for l in out.splitlines()])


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
        ]) + u'\n')
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        reported = [line.split(u': ', 1) for line in err.splitlines()]
        self.assertEqual([where for where, _ in reported],
                         [u'%s:%d' % (path, line) for line in (3, 6, 8, 9, 10, 11, 12)])
        for (_, reason), words in zip(reported, [
                u'99', u"'potenciaCal'", u"'listadoCOP'", u'cells', u"'fabricante'",
                u'abc', u"'id'"]):
            self.assertIn(words, reason)
        self.assertIn(u'10 rows read, 3 written, 7 rejected', out)
        rows = read_csv(self.exported('BombaDeCalor'))
        self.assertEqual([(r['id'], r['nombreEquipo']) for r in rows],
                         [(u'1', u'Buena uno'), (u'3', u'Buena de dos\nlíneas'),
                          (u'12', u'Buena tres')])
        self.assertEqual([r['listadoCOP'] for r in rows][0], u'[1, 2, 3, 4, 5, 6]')
        self.assertEqual([(r['esBdCDomestica'], r['esBdCTerciario'], r['depositoIntegrado'])
                          for r in rows], [(u'1', u'0', u'0'), (u'0', u'1', u'1'),
                                           (u'0', u'0', u'0')])

    def test_header_faults_reject_every_row(self):
        cases = [
            ('Ventilacion.csv', u'id,fabricante,nombreEquipo\n1,2,Sin bypass\n2,2,Tampoco\n',
             u"missing column 'controlByPass'"),
            ('AerotermiaACS.csv',
             u'id,fabricante,nombreEquipo,esBdCDomestica,esBdCTerciario\n1,2,A,1,0\n2,2,B,0,0\n',
             u"missing column 'depositoIntegrado'"),
            ('Fabricante.csv', u'id,nombre,pais\n7,Nuevo,España\n8,Otro,Francia\n',
             u"unknown column 'pais'"),
        ]
        for name, text, reason in cases:
            path = write_file(self.folder, name, text)
            status, out, err = self.tool('importar', path)
            self.assertEqual(status, 1, name)
            reported = [line.split(u': ', 1) for line in err.splitlines()]
            self.assertEqual([where for where, _ in reported], [path + u':2', path + u':3'])
            for _, why in reported:
                self.assertIn(reason, why)
            self.assertIn(u'2 rows read, 0 written, 2 rejected', out)
        self.assertEqual(len(read_csv(self.exported('Fabricante'))), 4)
        self.assertEqual(read_csv(self.exported('Ventilacion')), [])

    def test_a_command_that_cannot_start_writes_nothing(self):
        good = os.path.join(SAMPLE, 'SolarTermica.csv')
        stray = write_file(self.folder, 'Caldera.csv', u'id,potencia\n1,24\n')
        for arguments in ([good, stray], [good, os.path.join(self.folder, 'falta.csv')]):
            status, out, err = self.tool('importar', *arguments)
            self.assertEqual((status, out), (2, u''))
            self.assertTrue(err.startswith(u'catalogo.py: error: '), err)
        self.assertEqual(read_csv(self.exported('SolarTermica')), [])

    def test_a_database_that_cannot_be_written_stops_the_import(self):
        blocked = os.path.join(self.folder, 'carpeta.sqlite')
        os.mkdir(blocked)
        status, out, err = run_tool(blocked, 'importar', os.path.join(SAMPLE, 'Fabricante.csv'))
        self.assertEqual(status, 1)
        self.assertIn(u'Fabricante.csv: import stopped, nothing of this file written', err)
        self.assertNotIn(u'Traceback', err)


class OnATerminal(ToolCase):
    def test_a_long_import_shows_its_progress_on_the_terminal(self):
        many = write_file(self.folder, 'Fabricante.csv', u'nombre\n' + u''.join(
            u'Fabricante nº %d\n' % n for n in range(600)))
        master, slave = pty.openpty()
        environment = dict(os.environ)
        child = subprocess.Popen([PYTHON, '-B', TOOL, '--bd', self.database, 'importar', many],
                                 stdout=subprocess.PIPE, stderr=slave, cwd=self.folder,
                                 env=environment)
        os.close(slave)
        out = child.stdout.read()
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
        self.assertEqual(child.wait(), 0)
        self.assertIn(u'600 rows read, 600 written, 0 rejected', out.decode('utf-8'))
        shown = shown.decode('utf-8')
        self.assertIn(u'Fabricante.csv: 250 rows', shown)
        self.assertIn(u'Fabricante.csv: 500 rows', shown)
        self.assertTrue(shown.endswith(u'\r\x1b[K'), repr(shown[-40:]))


if __name__ == '__main__':
    unittest.main()
