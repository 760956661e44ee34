# -*- coding: utf-8 -*-
"""What the catalogue tool reads back from the database, as a listing shows it: control
characters escaped."""
import unittest

from catalogue_tool import ToolCase, read_csv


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


if __name__ == '__main__':
    unittest.main()
