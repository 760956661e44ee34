# -*- coding: utf-8 -*-
"""The script a maintainer runs in the host's interpreter to see both modules loaded
(docs/check_modules.py), run here against the stand-in host."""
import os
import subprocess
import unittest

import child

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, os.pardir, 'docs', 'check_modules.py')
PYTHON = child.interpreter()


class CheckModulesScriptTest(unittest.TestCase):

    def test_lists_where_each_module_was_loaded_from_and_its_classes(self):
        process = subprocess.Popen([PYTHON, '-B', SCRIPT], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        out, err = process.communicate()
        self.assertEqual(process.returncode, 0, err)
        lines = out.decode('utf-8').splitlines()
        self.assertTrue(lines[1].startswith('catalogoEquipos ('), lines)
        catalogue = [line.split()[0] for line in lines[2:16]]
        self.assertEqual(catalogue, sorted([
            'VersionActual', 'Fabricante', 'Equipo', 'Caldera', 'CalderaGasNatural',
            'CalderaGasoil', 'CalderaBiomasa', 'Bdc', 'BombaDeCalor', 'Aerotermia',
            'AerotermiaACS', 'Ventilacion', 'SistemaHibrido', 'SolarTermica']))
        self.assertTrue(lines[16].startswith('Norvane.panelesComunes.rotuladorMedidas ('), lines)
        self.assertEqual(lines[17].split(), ['DialogCambioNombreProducto', 'MiFrame'])
        self.assertEqual(len(lines), 18, lines)


if __name__ == '__main__':
    unittest.main()
