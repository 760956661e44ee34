# -*- coding: utf-8 -*-
"""Host values that run code in the middle of the catalogue's own steps: keys whose comparison
empties the caller's dictionary or raises, values whose `__nonzero__`, `__eq__`, `__int__` or
`__unicode__` raise, builtins replaced by module globals, a `_` that gives no text. Each case
runs against the native module and against the plain Python reference, each in an interpreter
of its own; both must give the same result or the same exception, and neither may crash.
Values are larger than 512 bytes where freed memory matters, so that a sanitizer sees it.
"""
import unittest

import child
from signatures import REFERENCE_DIR


# Run in each child after the module is imported as `cat`; binds `result` to one outcome per
# case, in order.
CASES = r'''
import __builtin__

from catalogue_case import ManufacturerLookups
from hostile import Boom, Failing, emptying, key

BIG = tuple(range(100))


def raising(text, trigger, base=str):
    def boom():
        raise Boom('%s compared with %s' % (text, trigger))
    return key(text, trigger, boom, base)


class OnlyIndex(object):
    def __index__(self):
        return 2


FLAGS = {'esBdCDomestica': '1', 'esBdCTerciario': '1', 'depositoIntegrado': '1'}


def with_flags(**kwargs):
    values = dict(FLAGS)
    values.update(kwargs)
    return values


def built(cls, kwargs):
    record = cls(**kwargs)
    manufacturer = getattr(record, 'fabricante', None)
    return (type(record).__name__, getattr(manufacturer, 'id', manufacturer),
            [getattr(record, name, None) for name in sorted(FLAGS) + ['controlByPass']])


def shown(cls, kwargs):
    return unicode(cls(**kwargs))


def with_global(name, value, action):
    setattr(cat, name, value)
    try:
        return action()
    finally:
        delattr(cat, name)


CASES = [
    ('emptied while binding args', lambda: built(cat.VersionActual,
                                                 emptying('args', 'self', BIG))),
    ('emptied while binding a field', lambda: built(cat.Fabricante,
                                                    emptying('nombre', 'self', 'n' * 600))),
    ('unicode key emptied', lambda: built(cat.CalderaGasoil,
                                          emptying(u'nombreEquipo', 'self', u'n' * 600))),
    ('args truth raises', lambda: built(cat.VersionActual, {'args': Failing('__nonzero__')})),
    ('imagen key raises', lambda: built(cat.Fabricante,
                                        {raising('imagen', 'imagen'): '/a/b.png'})),
    ('fabricante key raises', lambda: built(cat.CalderaGasoil,
                                            {raising('fabricante', 'fabricante'): 1})),
    ('unicode fabricante key raises', lambda: built(cat.CalderaBiomasa, {
        raising(u'fabricante', 'fabricante', unicode): 1})),
    ('flag key raises', lambda: built(cat.BombaDeCalor, dict(
        {raising('esBdCDomestica', 'esBdCDomestica'): '1'}, fabricante=0,
        esBdCTerciario='1', depositoIntegrado='1'))),
    ('by-pass key raises', lambda: built(cat.Ventilacion, {
        raising('controlByPass', 'controlByPass'): '1', 'fabricante': 0})),
    ('fabricante truth raises', lambda: built(cat.CalderaGasoil,
                                              {'fabricante': Failing('__nonzero__')})),
    ('fabricante int raises', lambda: built(cat.CalderaGasoil, {'fabricante': Failing('__int__')})),
    ('fabricante only an index', lambda: built(cat.CalderaGasoil, {'fabricante': OnlyIndex()})),
    ('fabricante as text', lambda: built(cat.Aerotermia, with_flags(fabricante='7'))),
    ('flag equality raises', lambda: built(cat.AerotermiaACS,
                                           with_flags(esBdCTerciario=Failing('__eq__')))),
    ('by-pass equality raises', lambda: built(cat.Ventilacion,
                                              {'controlByPass': Failing('__eq__')})),
    ('flag missing', lambda: built(cat.BombaDeCalor, {'fabricante': 0})),
    ('display text raises', lambda: shown(cat.CalderaGasNatural,
                                          {'nombreEquipo': Failing('__unicode__')})),
    ('display text', lambda: shown(cat.Fabricante, {'nombre': Failing()})),
    ('int is a module global', lambda: with_global(
        'int', lambda value: 41, lambda: built(cat.CalderaGasoil, {'fabricante': 'x'}))),
    ('dict is a module global', lambda: with_global(
        'dict', lambda value: {'version': 9.0}, lambda: cat.VersionActual(args=1).version)),
    ('super is a module global', lambda: with_global(
        'super', lambda cls, obj: Boom('no super'), lambda: built(cat.Fabricante, {}))),
]



# Code that runs under builtins of its own (an `exec` in a bare namespace, a sandbox, a plug-in
# that patches `int`) calls each method that reads a builtin; the methods read the module's.
def under_builtins(builtins, source):
    namespace = {'__builtins__': builtins, 'cat': cat}
    exec source in namespace
    return namespace['result']


CALLER_BUILTINS = [
    ('bare', {}),
    ('own int', {'int': lambda value: 424242}),
    ('own dict', {'dict': lambda value: {'version': 9.0}}),
    ('own super', {'super': lambda cls, obj: Boom('the caller\'s super')}),
]
CALLS_READING_BUILTINS = [
    ('VersionActual()', 'result = cat.VersionActual(descripcion=u"d").descripcion'),
    ('VersionActual(pairs)', 'result = cat.VersionActual([("descripcion", u"d")]).descripcion'),
    ('Fabricante()', 'result = cat.Fabricante(nombre=u"f", imagen="/a/b.png").imagen'),
    ('Fabricante columns', 'f = cat.Fabricante(nombre=u"f")\nf.id = 4\n'
                           'result = sorted(f.diccionarioTablaSqlite.items())'),
    ('equipment', 'result = cat.CalderaGasoil(fabricante="3", nombreEquipo=u"e").fabricante.id'),
    ('equipment columns', 'e = cat.BombaDeCalor(fabricante=5, **%r)\ne.id = 6\n'
                          'result = sorted(e.diccionarioTablaSqlite.items())' % FLAGS),
]
CASES += [('%s under %s builtins' % (call, label),
           lambda builtins=builtins, source=source: under_builtins(builtins, source))
          for label, builtins in CALLER_BUILTINS for call, source in CALLS_READING_BUILTINS]


def builtins_dropped_during_the_lookup():
    # A dictionary as the module's builtins, its only holder the module: a key's comparison in
    # the lookup of `super` takes it away. The lookup must hold it, as a frame holds its own.
    armed = [True]

    def drop():
        if armed.pop():
            del cat.__builtins__
    own = dict(('filler%d' % i, i) for i in range(20))   # a table of its own, past 512 bytes
    own[key('super', 'super', drop)] = super
    cat.__builtins__ = own
    del own
    try:
        return built(cat.Fabricante, {})
    finally:
        cat.__builtins__ = __builtin__


CASES.append(('builtins dropped during the lookup', builtins_dropped_during_the_lookup))

lookups = ManufacturerLookups(cat)
result = []
for label, case in CASES:
    try:
        outcome = ('ok', case())
    except Exception as error:
        outcome = (type(error).__name__, str(error))
    result.append((label, outcome))
lookups.restore()
'''

IMPORT = '''
import sys
if %(reference)r:
    sys.path.insert(0, %(folder)r)
import Norvane.arranque
Norvane.arranque.instalarTraduccion(%(translation)s)
try:
    import catalogoEquipos as cat
except Exception as error:
    cat = None
    imported = (type(error).__name__, str(error))
else:
    imported = ('ok', sorted(name for name in vars(cat) if name[0].isupper()),
                repr(cat.Equipo.nombreEquipo.verbose_name))
'''


def run(reference, translation='None', body=CASES):
    code = IMPORT % {'reference': reference, 'folder': REFERENCE_DIR,
                     'translation': translation}
    return child.run_for_result(code + body)


class HostileValuesTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_each_case_as_the_reference(self):
        native, reference = run(False), run(True)
        for (label, got), (_, expected) in zip(native, reference):
            self.assertEqual(got, expected, label)
        self.assertEqual(len(native), len(reference))

    def test_translation_that_gives_no_text(self):
        for translation in ('lambda text: 42', 'lambda text: None', 'lambda text: [text]'):
            body = '\nresult = imported\n'
            self.assertEqual(run(False, translation, body), run(True, translation, body),
                             translation)


if __name__ == '__main__':
    unittest.main()
