# -*- coding: utf-8 -*-
"""An import interrupted in the middle of a file leaves nothing of that file; an interrupted
export leaves its output file as it was."""
import io
import os
import shutil
import unittest

import catalogo
from catalogue_case import SAMPLE, scratch_folder, write_file


class Fault(Exception):
    pass


def heat_pumps(count):
    lines = [u'id,fabricante,nombreEquipo,esBdCDomestica,esBdCTerciario,depositoIntegrado']
    lines += [u'%d,1,Bomba nº %d,1,0,0' % (n, n) for n in range(1, count + 1)]
    return u'\n'.join(lines) + u'\n'


class Interrupted(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = scratch_folder()
        cls.catalogue = catalogo.load_catalogue(os.path.join(cls.folder, 'catalogo.sqlite'))
        cls.module = cls.catalogue.module
        errors = []
        catalogo.import_file(os.path.join(SAMPLE, 'Fabricante.csv'), cls.module.Fabricante,
                             cls.catalogue, errors.append)
        assert errors == [], errors

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def count(self, cls):
        return len(cls.objects.all())

    def test_fault_in_the_middle_of_a_file_rolls_the_file_back(self):
        BombaDeCalor = self.module.BombaDeCalor
        path = write_file(self.folder, 'BombaDeCalor.csv', heat_pumps(6))

        def progress(result):
            if result.written == 4:
                raise Fault()

        with self.assertRaises(Fault):
            catalogo.import_file(path, BombaDeCalor, self.catalogue, [].append, progress)
        self.assertEqual(self.count(BombaDeCalor), 0)
        self.assertEqual(self.count(self.module.Fabricante), 4)
        # The database is left usable: the same file goes in whole afterwards.
        result = catalogo.import_file(path, BombaDeCalor, self.catalogue, [].append)
        self.assertEqual((result.read, result.written), (6, 6))
        self.assertEqual(self.count(BombaDeCalor), 6)

    def test_interrupted_run_keeps_the_files_before_and_stops(self):
        # The files go in class order: Ventilacion, then SistemaHibrido (which fails on its
        # third save), then SolarTermica, which is not tried.
        module = self.module
        hybrids = u'id,fabricante,nombreEquipo\n' + u''.join(u'%d,1,Híbrido %d\n' % (n, n)
                                                           for n in range(1, 6))
        files = [os.path.join(SAMPLE, 'SolarTermica.csv'), os.path.join(SAMPLE, 'Ventilacion.csv'),
                 write_file(self.folder, 'SistemaHibrido.csv', hybrids)]
        for fault, status in ((Fault(u'disco lleno'), 1), (KeyboardInterrupt(), 130)):
            saved = []

            def save(record):
                if len(saved) == 2:
                    raise fault
                saved.append(record)
                module.Model.save(record)

            module.SistemaHibrido.save = save
            try:
                out, err = io.BytesIO(), io.BytesIO()
                self.assertEqual(catalogo.main(['importar'] + files, out, err), status)
            finally:
                del module.SistemaHibrido.save
            self.assertEqual(self.count(module.Ventilacion), 2)
            self.assertEqual(self.count(module.SistemaHibrido), 0)
            self.assertEqual(self.count(module.SolarTermica), 0)
            self.assertIn(u'Ventilacion.csv: 2 rows read, 2 written, 0 rejected',
                          out.getvalue().decode('utf-8'))
            if status == 1:
                self.assertIn(u'SistemaHibrido.csv: import stopped, nothing of this file '
                              u'written: Fault: disco lleno', err.getvalue().decode('utf-8'))

    def test_an_export_that_fails_leaves_its_file_as_it_was(self):
        Fabricante = self.module.Fabricante
        target = write_file(self.folder, 'anterior.csv', u'id,nombre\n1,lo que había\n')
        before = sorted(os.listdir(self.folder))
        for fault, status in ((KeyboardInterrupt(), 130), (Fault(u'disco lleno'), None)):
            def records():
                for record in Fabricante.objects.all()[:2]:
                    yield record
                raise fault

            Fabricante.objects.iterator = records
            try:
                out, err = io.BytesIO(), io.BytesIO()
                arguments = ['exportar', 'Fabricante', '-o', target]
                if status is None:
                    self.assertRaises(Fault, catalogo.main, arguments, out, err)
                else:
                    self.assertEqual(catalogo.main(arguments, out, err), status)
            finally:
                del Fabricante.objects.iterator
            with open(target, 'rb') as stream:
                self.assertEqual(stream.read(), u'id,nombre\n1,lo que había\n'.encode('utf-8'))
            self.assertEqual(sorted(os.listdir(self.folder)), before)


if __name__ == '__main__':
    unittest.main()
