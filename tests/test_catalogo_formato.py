# -*- coding: utf-8 -*-
"""No value of a CSV file changes or disappears without a word: rows of empty cells, yes/no
flags, encodings, empty texts and NULLs, files of some columns, ids, overlong lines."""
import codecs
import io
import os
import sqlite3
import unittest

import catalogo_csv
from catalogue_tool import SAMPLE, ToolCase, database_rows, read_csv, run_tool

# The longest row the reader keeps, in bytes (host/CATALOGO.md).
ROW_LIMIT = 1 << 20
HEAT_PUMP = u'id,fabricante,nombreEquipo,esBdCDomestica,esBdCTerciario,depositoIntegrado\n'


class EmptyRows(ToolCase):
    def test_rows_of_empty_cells_are_skipped_and_counted(self):
        path = self.write('Fabricante.csv', u'id,nombre,imagen\n1,Alba,a.png\n,,\n , , \n'
                                            u'\n2,Cierzo,c.png\n,\n')
        status, out, err = self.tool('importar', path)
        self.assertEqual((status, err), (0, u''))
        self.assertEqual(out, u'%s: 2 rows read, 2 written, 0 rejected, 3 empty rows skipped\n'
                         % path)
        self.assertEqual(database_rows(self.database, 'catalogo_Fabricante', 'id, nombre'),
                         [(1, u'Alba'), (2, u'Cierzo')])


class Flags(ToolCase):
    def test_a_flag_is_1_or_0_or_empty_for_its_default(self):
        self.manufacturers()
        given = [u'1', u'0', u'', u'TRUE', u'true', u'yes', u'sí', u'X', u'2', u'1.0', u'no']
        path = self.write('BombaDeCalor.csv', HEAT_PUMP + u''.join(
            u'%d,2,Bomba %d,%s,0,0\n' % (n, n, flag) for n, flag in enumerate(given, 1)))
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        self.assertIn(u'11 rows read, 3 written, 8 rejected', out)
        reported = err.splitlines()
        self.assertEqual(len(reported), 8)
        for line, flag in zip(reported, given[3:]):
            self.assertEqual(line, u"%s:%d: column 'esBdCDomestica': '%s' is not a yes/no flag: "
                             u"1 for yes, 0 for no" % (path, given.index(flag) + 2, flag))
        self.assertEqual(database_rows(self.database, 'catalogo_BombaDeCalor',
                                       'id, esBdCDomestica'), [(1, 1), (2, 0), (3, 0)])


class Encodings(ToolCase):
    def test_a_file_that_is_not_utf8_writes_nothing_and_says_what_it_looks_like(self):
        self.manufacturers()
        lines = u'id,nombre,imagen\n5,Nuevo,n.png\n6,Climatización Ñandú,c.png\n7,Otro,o.png\n'
        cases = [
            (lines.encode('cp1252'), 3, u'not UTF-8',
             u"looks like Windows-1252 (Latin-1) text, which reads 'Climatización Ñandú'"),
            (codecs.BOM_UTF16_LE + lines.encode('utf-16-le'), 1, u'not UTF-8', u'UTF-16'),
            (lines.encode('utf-16-le'), 1, u'not UTF-8', u'UTF-16'),
            (b'PK\x03\x04\x14\x00\x06\x00' + b'\x00' * 30, 1, u'not CSV', u'workbook'),
        ]
        for data, line, short, words in cases:
            path = os.path.join(self.folder, 'Fabricante.csv')
            with open(path, 'wb') as stream:
                stream.write(data)
            status, out, err = self.tool('importar', path)
            self.assertEqual((status, out), (1, u'%s: nothing written (%s)\n' % (path, short)))
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertTrue(err.startswith(u'%s:%d: ' % (path, line)), err)
            self.assertIn(words, err)
            self.assertIn(u'UTF-8', err)
            self.assertEqual(len(database_rows(self.database, 'catalogo_Fabricante')), 4)


class EmptyTextsAndNulls(ToolCase):
    def test_empty_texts_and_nulls_come_back_as_they_were_stored(self):
        self.import_ok(SAMPLE)
        # As the host may store them: empty texts where a column has a default (or none), NULL
        # where it has one.
        connection = sqlite3.connect(self.database)
        connection.execute(u'UPDATE catalogo_BombaDeCalor SET esTrifasica = \'\', modelo = \'\', '
                           u'precio = NULL, ratedCapacity = NULL, listadoCOP = NULL, '
                           u'unidadExterior = NULL, nombreEquipo = \'\\N\' WHERE id = 1')
        connection.execute(u'UPDATE catalogo_CalderaGasNatural SET tipoCaldera = \'\', '
                           u'imagen = NULL WHERE id = 2')
        connection.commit()
        connection.close()
        stored = dict((table, database_rows(self.database, 'catalogo_' + table))
                      for table in ('BombaDeCalor', 'CalderaGasNatural'))
        self.assertEqual(database_rows(self.database, 'catalogo_BombaDeCalor',
                                       'nombreEquipo, modelo, esTrifasica, precio, '
                                       'ratedCapacity, listadoCOP, unidadExterior')[0],
                         (u'\\N', u'', u'', None, None, None, None))

        first = os.path.join(self.folder, 'primera')
        os.mkdir(first)
        for table in stored:
            status, _, err = self.tool('exportar', table, '-o', os.path.join(first, table + '.csv'))
            self.assertEqual((status, err), (0, u''))
        other = os.path.join(self.folder, 'otra.sqlite')
        self.assertEqual(run_tool(other, 'importar', os.path.join(SAMPLE, 'Fabricante.csv'),
                                  first)[0], 0)
        for table, rows in stored.items():
            self.assertEqual(database_rows(other, 'catalogo_' + table), rows, table)
            with open(os.path.join(first, table + '.csv'), 'rb') as stream:
                self.assertEqual(self.exported(table, other), stream.read().decode('utf-8'))

        # Today's files read as before: an empty cell is the column's default.
        path = self.write('CalderaGasNatural.csv', u'id,fabricante,nombreEquipo,tipoCaldera,'
                                                   u'modelo,imagen\n9,1,Nueva,,,\n'
                                                   u'10,1,Otra,"",\\N,"\\N"\n')
        self.import_ok(path)
        self.assertEqual(database_rows(self.database, 'catalogo_CalderaGasNatural',
                                       'tipoCaldera, modelo, imagen')[-2:],
                         [(u'calefaccion', None, u''), (u'', None, u'\\N')])


class SomeColumns(ToolCase):
    def test_a_file_of_some_columns_changes_only_those(self):
        self.import_ok(SAMPLE)
        before = dict((name, read_csv(self.exported(name)))
                      for name in ('Fabricante', 'BombaDeCalor'))
        changes = [('Fabricante', u'id,imagen\n2,nuevo.png\n', 1, {'imagen': u'nuevo.png'}),
                   ('BombaDeCalor', u'precio,id\n999,1\n', 0, {'precio': u'999'})]
        for table, text, index, changed in changes:
            self.import_ok(self.write(table + '.csv', text))
            expected = [dict(row) for row in before[table]]
            expected[index].update(changed)
            self.assertEqual(read_csv(self.exported(table)), expected, table)
        # A new record takes the defaults of what the file lacks; heat pumps need their flags.
        path = self.write('BombaDeCalor.csv', u'id,fabricante,nombreEquipo\n1,1,Renombrada\n'
                                              u'50,1,Nueva sin banderas\n')
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        self.assertEqual(err, u"%s:3: column 'esBdCDomestica' is missing: a new BombaDeCalor "
                         u"record needs it (a yes/no flag)\n" % path)
        rows = read_csv(self.exported('BombaDeCalor'))
        self.assertEqual((rows[0]['nombreEquipo'], rows[0]['listadoCOP'], rows[0]['precio']),
                         (u'Renombrada', before['BombaDeCalor'][0]['listadoCOP'], u'999'))


class Ids(ToolCase):
    def test_ids_and_manufacturer_numbers_are_ascii_digits(self):
        self.manufacturers()
        given = [u'\u0663', u'+3', u'-3', u'3.0', u'0x3', u'\uff13']
        path = self.write('Fabricante.csv', u'id,nombre\n' + u''.join(
            u'%s,Impostor %d\n' % (number, n) for n, number in enumerate(given)))
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        self.assertEqual(len(err.splitlines()), len(given), err)
        for line, number in zip(err.splitlines(), given):
            self.assertIn(u"column 'id': '%s' is not a record number (digits 0-9 only)" % number,
                          line)
        path = self.write('SolarTermica.csv', u'fabricante,nombreEquipo\n\u0663,Captador\n')
        status, out, err = self.tool('importar', path)
        self.assertEqual(status, 1)
        self.assertIn(u"column 'fabricante': '\u0663' is not a manufacturer number", err)
        self.assertEqual(database_rows(self.database, 'catalogo_Fabricante', 'nombre')[2],
                         (u'Calor Àrtic i Fills',))


class CountingStream(object):
    """A file of short lines and one of `size` bytes, made as it is read; `largest` is the most
    that the reader took of it at once."""

    def __init__(self, lines):
        self.lines = list(lines)        # texts, and the size of the long one
        self.largest = 0

    def readline(self, limit=-1):
        if not self.lines:
            return ''
        line = self.lines[0]
        if not isinstance(line, int):
            return self.lines.pop(0)
        if not line:
            self.lines[0] = '\n'
            return self.readline(limit)
        taken = line if limit is None or limit < 0 else min(line, limit)
        self.lines[0] = line - taken
        self.largest = max(self.largest, taken)
        return 'x' * taken

    def __iter__(self):
        while self.lines:
            line = ''
            while not line.endswith('\n') and self.lines:
                line += self.readline()
            yield line


class LongLines(unittest.TestCase):
    def test_an_overlong_line_is_read_in_pieces_and_reported(self):
        size = 64 * ROW_LIMIT
        stream = CountingStream(['id,nombre\n', '1,uno\n', size, '3,tres\n'])
        rows = list(catalogo_csv.rows(stream))
        self.assertLessEqual(stream.largest, ROW_LIMIT + 1)
        self.assertEqual(rows[:2], [(1, [u'id', u'nombre']), (2, [u'1', u'uno'])])
        self.assertEqual(rows[2][0], 3)
        self.assertEqual(rows[2][1].reason, u'the row is longer than %d bytes'
                         % ROW_LIMIT)
        self.assertEqual(rows[3], (4, [u'3', u'tres']))

    def test_a_row_of_many_quoted_lines_is_bounded_too(self):
        many = u'"%s\n",' % (u'y' * 1000)
        text = u'id,nombre\n1,' + many * (ROW_LIMIT // 1000 + 10) + u'x\n2,dos\n'
        rows = list(catalogo_csv.rows(io.BytesIO(text.encode('utf-8'))))
        self.assertEqual(rows[1][1].reason, u'the row is longer than %d bytes'
                         % ROW_LIMIT)
        self.assertEqual(rows[2][1], [u'2', u'dos'])


if __name__ == '__main__':
    unittest.main()
