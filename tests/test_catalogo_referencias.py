# -*- coding: utf-8 -*-
"""No reference is kept or lost by the catalogue's methods, on their main paths and on their
error paths: the values passed in, the classes and the shared objects have the same reference
counts after many calls as before."""
import gc
import sys
import unittest

import Norvane.arranque

Norvane.arranque.instalarTraduccion()
import catalogoEquipos as cat  # noqa: E402

REPEAT = 200


class Token(object):
    """A value whose references can be counted; `int()` of it fails."""


class NotANumber(object):
    def __int__(self):
        raise ValueError('not a number')


class Manufacturer(object):
    def __init__(self, id):
        self.id = id


class Objects(object):
    def get(self, id):
        return Manufacturer(id)


def swallow(function, *args, **kwargs):
    try:
        function(*args, **kwargs)
    except (TypeError, ValueError, KeyError, AttributeError):
        pass


class ReferenceCountTest(unittest.TestCase):

    def setUp(self):
        self.real_objects = cat.Fabricante.objects
        cat.Fabricante.objects = Objects()

    def tearDown(self):
        cat.Fabricante.objects = self.real_objects

    def assertBalanced(self, action, *watched):
        action()  # first call: caches and interned names settle
        gc.collect()
        before = [sys.getrefcount(obj) for obj in watched]
        objects = len(gc.get_objects())
        for _ in range(REPEAT):
            action()
        gc.collect()
        self.assertEqual([sys.getrefcount(obj) for obj in watched], before)
        self.assertLess(len(gc.get_objects()) - objects, REPEAT // 2)

    def test_constructors_display_and_columns(self):
        token = Token()
        number = 7.5

        def action():
            record = cat.CalderaGasoil(fabricante=3, nombreEquipo=token, potencia=number)
            record.id = 1
            record.diccionarioTablaSqlite
            swallow(unicode, record)
            maker = cat.Fabricante(nombre=token, imagen='/a/b.png')
            maker.diccionarioTablaSqlite
            cat.VersionActual({'descripcion': token})
            cat.VersionActual(descripcion=token)
            cat.VersionActual([('descripcion', token)])
        self.assertBalanced(action, token, number, cat.CalderaGasoil, cat.Fabricante,
                            cat.VersionActual, cat.VersionActual.__init__.__defaults__[0])

    def test_error_paths(self):
        token = Token()
        bad = NotANumber()

        def action():
            swallow(cat.CalderaGasoil, token)                      # positional argument
            swallow(cat.CalderaGasoil, fabricante=token)           # int() refuses
            swallow(cat.CalderaGasoil, fabricante=bad, modelo=token)
            swallow(cat.CalderaGasoil, bogus=token)                # the library refuses
            swallow(cat.Fabricante, imagen=token)                  # basename refuses
            swallow(cat.VersionActual, [token])                    # dict() refuses
            swallow(cat.VersionActual, {}, token)
            swallow(lambda: cat.CalderaGasoil(nombreEquipo=token).diccionarioTablaSqlite)
            for name in ('BombaDeCalor', 'Ventilacion'):
                if hasattr(cat, name):
                    swallow(getattr(cat, name), nombreEquipo=token)  # a flag missing
        self.assertBalanced(action, token, bad, cat.CalderaGasoil, cat.Fabricante)


if __name__ == '__main__':
    unittest.main()
