# -*- coding: utf-8 -*-
"""Every public path of the catalogue repeated, on its main branches and its errors: the values
passed in, the classes and the host's objects keep their reference counts, the collector tracks
no more objects and the process grows no larger. Values are larger than 512 bytes, so that a
lost one shows in memory too."""
import sys
import unittest

import Norvane.arranque

Norvane.arranque.instalarTraduccion()
import catalogoEquipos as cat  # noqa: E402
from Norvane.librerias.miDjangoModel_v124 import models  # noqa: E402

import flat  # noqa: E402
from catalogue_case import EQUIPMENT, FLAGS, MISSING  # noqa: E402
from hostile import Boom, Failing, emptying  # noqa: E402

REPEAT = 2000
MEMORY_SLACK = 256 * 1024    # a block of 600 bytes lost per call would be 1.2 MB
BIG = u'ñ' * 600
IMAGE = '/' + 'd' * 600 + '/imagen.png'
# A keyword that no method takes, shown in the refusal encoded with "replace": a text of its own.
UNICODE_KEYWORD = u'ñ' * 600
SHARED = [None, True, False, 0, 1, 3, MISSING]


class Manufacturers(object):
    """In place of Fabricante.objects: every number but MISSING is the same record."""

    def __init__(self, record):
        self.record = record

    def get(self, id):
        if id == MISSING:
            raise models.ObjectDoesNotExist('no manufacturer')
        return self.record


def attempt(function, *args, **kwargs):
    try:
        function(*args, **kwargs)
    except (TypeError, KeyError, ValueError, AttributeError, Boom, models.ObjectDoesNotExist):
        pass


class MemoryCase(unittest.TestCase):
    def setUp(self):
        real = cat.Fabricante.objects
        self.maker = cat.Fabricante(nombre=BIG)
        self.maker.id = 3
        self.objects = cat.Fabricante.objects = Manufacturers(self.maker)
        self.addCleanup(setattr, cat.Fabricante, 'objects', real)

    def assertFlat(self, label, action, watched):
        watched = list(watched) + [self.maker, self.objects] + SHARED
        growth = flat.measure(action, watched, REPEAT)
        self.assertEqual(growth.references, {}, '%s: %r' % (label, growth))
        self.assertLessEqual(growth.objects, 0, '%s: %r' % (label, growth))
        self.assertLess(growth.memory, MEMORY_SLACK, '%s: %r' % (label, growth))


class ConstructorsTest(MemoryCase):
    def test_version_record(self):
        V, pairs, text = cat.VersionActual, [('descripcion', BIG)], BIG + u'v'

        def action():
            V()
            V(pairs)
            V({'descripcion': text})
            V(descripcion=text)
            attempt(V, [text])                                  # dict() refuses
            attempt(V, pairs, text)                             # too many arguments
            attempt(lambda: V(**emptying('args', 'self', tuple(range(100)))))   # the key empties it
        self.assertFlat('VersionActual', action, [V, pairs, text])

    def test_manufacturer(self):
        F, name, hostile = cat.Fabricante, BIG + u'f', Failing('__eq__', '__int__')

        def action():
            F(nombre=name, imagen=IMAGE).diccionarioTablaSqlite
            unicode(F(nombre=name))
            attempt(F, imagen=hostile)                          # basename refuses
            attempt(F, bogus=name)                              # the library refuses
            attempt(F.__unicode__, self.maker, **{UNICODE_KEYWORD: name})  # binding refuses
            attempt(lambda: F(**emptying('z' * 1000, 'self', name)))
        self.assertFlat('Fabricante', action, [F, name, hostile, IMAGE, UNICODE_KEYWORD])

    def test_equipment(self):
        hostile, name = Failing('__eq__', '__int__'), BIG + u'e'
        for class_name in EQUIPMENT:
            cls = getattr(cat, class_name)
            flags = dict((flag, value) for flag, value in zip(FLAGS.get(class_name, ()),
                                                              ('1', True, 0)))

            def action():
                record = cls(fabricante=3, nombreEquipo=name, **flags)
                record.id = 9
                record.diccionarioTablaSqlite
                unicode(record)
                cls(fabricante=0, **flags)
                attempt(cls, name)                              # a positional argument
                attempt(cls, fabricante=MISSING, **flags)       # no such manufacturer
                attempt(cls, fabricante=hostile, **flags)       # int() raises
                attempt(cls, fabricante='x', **flags)           # int() refuses
                attempt(cls, nombreEquipo=name, bogus=name, **flags)
                attempt(lambda: cls(**emptying('nombreEquipo', 'self', name)))
                if flags:
                    attempt(cls, **dict(flags, **{sorted(flags)[0]: hostile}))
                    attempt(cls, nombreEquipo=name)             # a flag missing
                attempt(lambda: cls(nombreEquipo=name).diccionarioTablaSqlite)  # no maker
            self.assertFlat(class_name, action, [cls, hostile, name] + flags.values())


if __name__ == '__main__':
    unittest.main()
