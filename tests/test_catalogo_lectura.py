# -*- coding: utf-8 -*-
"""What the catalogue tool reads back from the database: a stored row that its class cannot
rebuild is named and the others go on; control characters are shown escaped; the progress line
only where it cannot mix with the output; a database without the catalogue's tables says so."""
import os
import sqlite3
import unittest

from catalogue_tool import SAMPLE, ToolCase, on_terminal, read_csv, run_tool

POSIX = os.name == 'posix'


def change(database, *statements):
    connection = sqlite3.connect(database)
    try:
        for statement in statements:
            connection.execute(statement)
        connection.commit()
    finally:
        connection.close()


def drop_column(database, table, column):
    """The table without one of its columns (an older catalogue), on any SQLite."""
    connection = sqlite3.connect(database)
    names = [row[1] for row in connection.execute('PRAGMA table_info("%s")' % table)
             if row[1] != column]
    connection.close()
    listed = ', '.join('"%s"' % name for name in names)
    change(database, 'CREATE TABLE viejo AS SELECT %s FROM "%s"' % (listed, table),
           'DROP TABLE "%s"' % table, 'ALTER TABLE viejo RENAME TO "%s"' % table)


class Unreadable(ToolCase):
    def test_a_row_its_class_cannot_rebuild_is_named_by_class_and_id(self):
        self.import_ok(SAMPLE)
        change(self.database,
               'UPDATE catalogo_BombaDeCalor SET fabricante = NULL WHERE id = 1',
               'UPDATE catalogo_BombaDeCalor SET fabricante = 99 WHERE id = 2',
               'UPDATE catalogo_Fabricante SET imagen = NULL WHERE id = 3',
               "UPDATE catalogo_CalderaGasoil SET nombreEquipo = CAST(x'4dff' AS TEXT) WHERE id = 1",
               "UPDATE catalogo_Aerotermia SET listadoCOP = 'abc' WHERE id = 1",
               'UPDATE catalogo_Aerotermia SET fabricante = 0 WHERE id = 2')
        drop_column(self.database, 'catalogo_Ventilacion', 'controlByPass')
        status, out, err = self.tool('listar')
        self.assertEqual(status, 1)
        self.assertNotIn(u'Traceback', err)
        named = [line.split(u' cannot be read: ')[0] for line in err.splitlines()]
        for which in (u'BombaDeCalor id 1', u'BombaDeCalor id 2', u'Fabricante id 3',
                      u'CalderaGasoil id 1', u'Ventilacion id 1', u'Ventilacion id 2',
                      u'CalderaBiomasa id 1'):
            self.assertIn(u'catalogo.py: ' + which, named)
        self.assertIn(u'catalogo.py: BombaDeCalor id 1 cannot be read: it has no manufacturer '
                      u'(fabricante is NULL)', err)
        self.assertIn(u'catalogo.py: Aerotermia id 2 cannot be read: it has no manufacturer '
                      u'(fabricante is 0)', err)
        self.assertIn(u'Solaria Geo 12', out)                   # BombaDeCalor id 3
        self.assertIn(u'Cierzo Ñu 40', out)                     # CalderaGasoil id 2
        self.assertIn(u'Fabricante (4)', out)

        target = self.write('salida.csv', u'lo que había\n')
        cases = [
            (['BombaDeCalor'], u'BombaDeCalor id 1 cannot be exported: it has no manufacturer '
                               u'(fabricante is NULL); the export on standard output is '
                               u'incomplete'),
            (['Aerotermia', '-o', target],
             u"Aerotermia id 1 cannot be exported: column 'listadoCOP' holds u'abc', which is not "
             u"a list of 6 numbers; '%s' is left as it was" % target),
            (['Ventilacion'], u"Ventilacion id 1 cannot be exported: KeyError: 'controlByPass'"),
            (['CalderaGasoil'], u"CalderaGasoil id 1 cannot be exported: column 'nombreEquipo' "
                                u"holds a text that is not UTF-8: 'M\\xff'"),
        ]
        for arguments, words in cases:
            status, out, err = self.tool('exportar', *arguments)
            self.assertEqual(status, 1, arguments)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertTrue(err.startswith(u'catalogo.py: error: ' + words), err)
        with open(target, 'rb') as stream:
            self.assertEqual(stream.read(), u'lo que había\n'.encode('utf-8'))


class ControlCharacters(ToolCase):
    def test_a_listing_shows_control_characters_escaped_and_an_export_keeps_them(self):
        names = [u'Salto\nde línea', u'Tabu\tlador', u'\x1b]0;título\x07Marca', u'\x1b[2J\u2028']
        path = self.write('Fabricante.csv', u'nombre\n' + u''.join(
            u'"%s"\n' % name for name in names))
        self.import_ok(path)
        status, out, err = self.tool('listar', 'Fabricante')
        self.assertEqual((status, err), (0, u''))
        lines = out.splitlines()
        self.assertEqual(len(lines), 2 + len(names))
        for line in lines:
            self.assertFalse(any(ord(c) < 32 or c == u'\u2028' for c in line), repr(line))
        self.assertEqual([line.split(None, 1)[1] for line in lines[2:]],
                         [u'Salto\\nde línea', u'Tabu\\tlador', u'\\x1b]0;título\\x07Marca',
                          u'\\x1b[2J\\u2028'])
        self.assertEqual([row['nombre'] for row in read_csv(self.exported('Fabricante'))], names)


@unittest.skipUnless(POSIX, "a pseudo-terminal")
class Progress(ToolCase):
    def test_the_progress_line_goes_only_where_it_cannot_mix_with_the_output(self):
        many = self.write('Fabricante.csv', u'nombre\n' + u''.join(
            u'Fabricante nº %d\n' % n for n in range(600)))
        status, out, shown = on_terminal(['--bd', self.database, 'importar', many], self.folder,
                                         stdout='terminal')
        self.assertEqual(status, 0)
        self.assertIn(u'Fabricante.csv: 500 rows...', shown)
        # Taken back before the summary is written on the same terminal.
        self.assertIn(u'\r\x1b[K%s: 600 rows read, 600 written, 0 rejected' % many, shown)
        for command in (['listar', 'Fabricante'], ['exportar', 'Fabricante']):
            for stdout in ('terminal', 'pipe'):     # the same screen, or a pager's
                status, out, shown = on_terminal(['--bd', self.database] + command, self.folder,
                                                 stdout=stdout)
                self.assertEqual(status, 0)
                self.assertNotIn(u'rows...', shown, (command, stdout))
                self.assertIn(u'Fabricante nº 599', out + shown)
            status, out, shown = on_terminal(['--bd', self.database] + command, self.folder,
                                             stdout='file')
            self.assertIn(u'Fabricante: 500 of 600 rows...', shown)
            self.assertTrue(shown.endswith(u'\r\x1b[K'), repr(shown[-40:]))
            self.assertIn(u'Fabricante nº 599', out)
        status, out, shown = on_terminal(['--bd', self.database, 'importar', many], self.folder)
        self.assertEqual((status, shown), (0, u''))


class NoCatalogue(ToolCase):
    def test_a_database_without_the_catalogues_tables_says_so(self):
        empty = os.path.join(self.folder, 'vacia.sqlite')
        open(empty, 'wb').close()
        foreign = os.path.join(self.folder, 'ajena.sqlite')
        change(foreign, 'CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)')
        other = os.path.join(self.folder, 'otro_prefijo.sqlite')
        self.assertEqual(run_tool(other, 'importar', os.path.join(SAMPLE, 'Fabricante.csv'),
                                  NORVANE_FABRICANTE='otro')[0], 0)
        cases = [(empty, u'it holds no tables at all'), (foreign, u'it holds no catalogue tables'),
                 (other, u"it holds the catalogue tables of the prefix 'otro'")]
        for database, words in cases:
            for command in (['listar'], ['exportar', 'Fabricante']):
                status, out, err = run_tool(database, *command)
                self.assertEqual((status, out), (2, u''), (database, command))
                self.assertEqual(err, u"catalogo.py: error: the database '%s' has no catalogue "
                                 u"tables of the prefix 'catalogo' (%s); NORVANE_FABRICANTE sets "
                                 u"the prefix, --bd or NORVANE_RUTA_BD the database\n"
                                 % (database, words))


if __name__ == '__main__':
    unittest.main()
