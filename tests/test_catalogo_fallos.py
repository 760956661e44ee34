# -*- coding: utf-8 -*-
"""Every host call of the catalogue made to fail in turn: the import, each constructor on its
branches, the display texts and the column dictionaries. The very exception comes out, the
calls before it were made in the clean run's order, none follows it, nothing keeps it, and a
second round of all the faults leaves no object and no reference behind."""
import gc
import sys
import unittest

import counting_host as ch
from catalogue_case import EQUIPMENT, FLAGS, MISSING
from counting_host import Value, figures
from Norvane.librerias.miDjangoModel_v124 import models

ch.install_catalogue()

BIG = u'ñ' * 600         # texts beyond the small-object allocator
IMAGE = '/' + 'd' * 600 + '/imagen.png'
FIGURES = {}


_imported = []


def catalogue():
    """The catalogue, imported once with a fault at each of its import's host calls first."""
    if not _imported:
        report = ch.exhaust(lambda: __import__(ch.CATALOGUE))
        FIGURES['import'] = (report.points, report.injections)
        _imported.append(report)
    return sys.modules[ch.CATALOGUE]


class ImportTest(unittest.TestCase):
    def test_import(self):
        catalogue()
        report = _imported[0]
        self.assertEqual(report.clean[:3], ['import os', 'import ' + ch.LIBRARY,
                                            ch.LIBRARY + '.Model'])
        # Each record class is made by one call of its metaclass.
        self.assertEqual(report.clean.count('ModelBase'), 11)
        self.assertGreater(report.clean.count('_'), 100)


class Manufacturers(object):
    """In place of Fabricante.objects: get(id=...) is counted and gives `record`, or raises the
    library's ObjectDoesNotExist for MISSING."""

    def __init__(self, record):
        def get(id):
            if id == MISSING:
                raise models.ObjectDoesNotExist('no manufacturer ' + BIG)
            return record
        self.get = ch.counted('Fabricante.objects.get', get)


class PathCase(unittest.TestCase):
    def setUp(self):
        self.cat = catalogue()
        ch.count_builtins(self.cat)
        self.maker = self.cat.Fabricante(nombre=Value(BIG))
        self.maker.id = 3
        real = self.cat.Fabricante.objects
        self.cat.Fabricante.objects = Manufacturers(self.maker)

        def restore():
            self.cat.Fabricante.objects = real
            for name in ch.BUILTINS:
                delattr(self.cat, name)
        self.addCleanup(restore)

    def assertExhausted(self, label, path, watched=(), raises=None):
        """All faults of `path`, twice: the second round leaves the number of live objects
        and the reference counts of `watched` as they were. Without faults the path raises
        the exception named `raises`, or nothing."""
        report, growth = ch.exhaust_twice(path, watched)
        self.assertEqual(report.outcome and report.outcome[0], raises, (label, report.outcome))
        self.assertEqual((growth.references, growth.objects), ({}, 0), label)
        FIGURES[label] = (report.points, 2 * report.injections)
        return report


class ConstructorTest(PathCase):
    def test_version_record(self):
        V = self.cat.VersionActual
        pairs, version = [('version', 2.5), ('descripcion', BIG)], Value(2.5)
        for label, path in (('VersionActual()', lambda: V()),
                            ('VersionActual(args)', lambda: V(pairs)),
                            ('VersionActual(**kwargs)', lambda: V(version=version))):
            self.assertExhausted(label, path, [pairs, version, V])

    def test_manufacturer(self):
        F, nombre = self.cat.Fabricante, Value(BIG)
        report = self.assertExhausted('Fabricante(imagen)',
                                      lambda: F(nombre=nombre, imagen=IMAGE), [nombre, IMAGE, F])
        self.assertIn('os.path.basename', report.clean)
        report = self.assertExhausted('Fabricante(nombre)', lambda: F(nombre=nombre), [nombre, F])
        self.assertNotIn('os.path.basename', report.clean)
        self.assertExhausted('Fabricante()', F, [F])

    def test_equipment(self):
        for name in EQUIPMENT:
            cls = getattr(self.cat, name)
            flags = FLAGS.get(name, ())
            given = dict((flag, Value(value)) for flag, value in zip(flags, ('1', True, 0)))
            cases = [  # (label, keyword arguments, exception of the clean run)
                ('no manufacturer', dict(given, fabricante=Value(0)), None),
                ('manufacturer', dict(given, fabricante=Value(3), nombreEquipo=Value(BIG)), None),
                ('no manufacturer key', dict(given, nombreEquipo=Value(BIG)), None),
                ('unknown manufacturer', dict(given, fabricante=Value(MISSING)),
                 'ObjectDoesNotExist'),
                ('unknown column', dict(given, fabricante=Value(3), bogus=Value(BIG)),
                 'TypeError'),
                ('no arguments', {}, None),
            ]
            if flags:
                cases.append(('a flag missing', dict(
                    [(f, v) for f, v in given.items() if f != flags[-1]], fabricante=Value(3)),
                    'KeyError'))
            for label, kwargs, raises in cases:
                report = self.assertExhausted(
                    '%s(%s)' % (name, label), lambda: cls(**kwargs),
                    [cls, self.maker] + kwargs.values(), raises)
                self.assertEqual('Fabricante.objects.get' in report.clean,
                                 'fabricante' in kwargs and label != 'no manufacturer',
                                 (name, label))
                if label == 'manufacturer':
                    # "1" equals "1"; True is compared with "1", then True; so is 0.
                    self.assertEqual(report.clean.count('Value.__eq__'),
                                     {3: 5, 1: 1}.get(len(flags), 0), name)


class ShownAndStoredTest(PathCase):
    def test_display_texts_and_column_dictionaries(self):
        records = [('Fabricante', self.maker)]
        for name in EQUIPMENT:
            record = getattr(self.cat, name)(**dict((flag, '1') for flag in FLAGS.get(name, ())))
            record.nombreEquipo = Value(BIG)
            record.fabricante = self.maker
            record.id = 9
            records.append((name, record))
        for name, record in records:
            cls = type(record)
            self.assertExhausted(name + '.__unicode__', lambda: unicode(record), [record, cls])
            self.assertExhausted(name + '.diccionarioTablaSqlite',
                                 lambda: cls.diccionarioTablaSqlite.__get__(record),
                                 [record, self.maker, cls])


def tearDownModule():
    sys.stderr.write('catalogue: %d paths, %d host calls, %d faults injected\n' % figures(FIGURES))


if __name__ == '__main__':
    unittest.main()
