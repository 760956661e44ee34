# -*- coding: utf-8 -*-
"""Random keyword sets for every constructor of the catalogue, with a fixed seed, against the
plain Python reference: each call gives the same record (every attribute, and the manufacturer
lookups made) or the same exception, type and message. Native and reference each run in an
interpreter of their own with the same generator."""
import ast
import os
import unittest

import child
from signatures import REFERENCE_DIR

SEED = 20261218
CALLS = 2000    # per constructor

BODY = r'''
import random
import sys
if %(reference)r:
    sys.path.insert(0, %(folder)r)
import Norvane.arranque
Norvane.arranque.instalarTraduccion()
import catalogoEquipos as cat
from catalogue_case import Manufacturer, ManufacturerLookups
from hostile import Failing

CONSTRUCTORS = ('VersionActual', 'Fabricante', 'CalderaGasNatural', 'CalderaBiomasa',
                'CalderaGasoil', 'BombaDeCalor', 'Aerotermia', 'AerotermiaACS', 'Ventilacion',
                'SistemaHibrido', 'SolarTermica')
FLAGS = ['esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado', 'controlByPass']


VALUES = ['1', u'1', '0', '', u'', True, False, 0, 1, 1L, 1.0, 2, -1, None, 3, '7', u'12', 'x',
          ManufacturerLookups.MISSING, 2.5, [1], (u'1',), {}, [('version', 1.5)],
          [('bogus', 1)], u'\xf1' * 600, 'x' * 600, '/a/b/' + 'c' * 600 + '.png',
          Failing('__eq__', '__unicode__'), Failing('__nonzero__', '__unicode__'),
          Failing('__int__', '__unicode__'), Failing('__unicode__')]
EXTRA_KEYS = ['fabricante', 'imagen', 'args', 'self', 'id', 'bogus', 'kwargs',
              u'nombreEquipo', u'fabricante'] + FLAGS


def plain(value):
    """A literal that tells values apart as their types do."""
    if isinstance(value, Manufacturer):
        return ('Manufacturer', value.id)
    if isinstance(value, Failing):
        return repr(value)
    if isinstance(value, list):
        return [plain(item) for item in value]
    if isinstance(value, basestring) and len(value) > 40:
        return (type(value).__name__, len(value), hash(value))
    return (type(value).__name__, repr(value))


def outcome(cls, args, kwargs):
    try:
        record = cls(*args, **kwargs)
        return ('ok', sorted((k, plain(v)) for k, v in vars(record).items()))
    except Exception as error:
        return (type(error).__name__, str(error)[:200], len(str(error)))


generator = random.Random(%(seed)d)
lookups = ManufacturerLookups(cat)
out = open(%(out)r, 'w')
for name in CONSTRUCTORS:
    cls = getattr(cat, name)
    keys = sorted(cls._meta.campos) + EXTRA_KEYS
    for _ in range(%(calls)d):
        args = [generator.choice(VALUES) for _ in range(generator.choice([0] * 8 + [1, 2]))]
        kwargs = {}
        for _ in range(generator.randint(0, 6)):
            key = generator.choice(keys)
            if generator.random() < 0.02:
                key = 7
            kwargs[key] = generator.choice(VALUES)
        del lookups.lookups[:]
        call = (name, plain(args), sorted((plain(k), plain(v)) for k, v in kwargs.items()))
        got = outcome(cls, args, kwargs)
        out.write(repr((call, got, [sorted(l.items()) for l in lookups.lookups])) + '\n')
lookups.restore()
out.close()
result = None
'''


def run(reference):
    """The outcomes of every call, one line each (a literal: the call, what came out, the
    manufacturer lookups made)."""
    out = os.path.join(os.environ.get('NORVANE_TEST_WORK') or os.getcwd(),
                       'reference.txt' if reference else 'native.txt')
    child.run_for_result(BODY % {'reference': reference, 'seed': SEED, 'calls': CALLS,
                                 'folder': REFERENCE_DIR, 'out': out})
    with open(out) as lines:
        outcomes = lines.read().splitlines()
    os.remove(out)
    return outcomes


class RandomKeywordsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_same_outcomes_as_the_reference(self):
        native, reference = run(False), run(True)
        self.assertEqual(len(native), len(reference))
        differences = [(n, r) for n, r in zip(native, reference) if n != r]
        self.assertEqual(differences[:5], [], '%d of %d calls differ'
                         % (len(differences), len(native)))
        # The sets reach records and errors in every class.
        outcomes = {}
        for line in native:
            call, got, _ = ast.literal_eval(line)
            outcomes.setdefault(call[0], set()).add(got[0])
        self.assertEqual(len(outcomes), 11)
        for name, kinds in outcomes.items():
            self.assertTrue(set(['ok', 'TypeError']) <= kinds, (name, kinds))


if __name__ == '__main__':
    unittest.main()
