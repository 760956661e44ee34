# -*- coding: utf-8 -*-
"""Random arguments for the naming dialog's constructor, with a fixed seed, against the plain
Python reference (in a child interpreter): each call makes the same calls, in order, and gives
a dialog with the same attributes, or raises the same exception, type and message."""
import random
import unittest

import dialog_log as dl
from dialog_case import dialog_module, reference_outcomes

SEED = 20261218
CALLS = 3000
PARAMETERS = ['parent', 'listadoObjetos', 'conjuntoOAlternativa', 'nombre', 'esProyecto',
              'aplicandoProyecto']
KEYS = PARAMETERS * 3 + ['self', 'bogus', u'nombre', u'parent']
ATTRIBUTES = ['parent', 'listadoObjetos', 'conjuntoOAlternativa', 'nombre', 'esProyecto',
              'aplicandoProyecto']


def plain(value, known):
    """A literal for `value`: texts, numbers and the like with their types, the test's own
    objects by name, anything else by its type."""
    for name, obj in known:
        if value is obj:
            return name
    if isinstance(value, (tuple, list)):
        return (type(value).__name__,) + tuple(plain(item, known) for item in value)
    if isinstance(value, dict):
        return ('dict',) + tuple(sorted((plain(k, known), plain(v, known))
                                        for k, v in value.items()))
    if value is None or isinstance(value, (basestring, bool, int, long, float)):
        return (type(value).__name__, value[:40] if isinstance(value, basestring) else value)
    return type(value).__name__


def outcomes(seed=SEED, calls=CALLS):
    module = dialog_module()
    Dialog = module.DialogCambioNombreProducto
    module.datetime = dl.FixedClock     # the proposed name must not depend on the time
    generator = random.Random(seed)
    result = []
    for _ in xrange(calls):
        dl.reset()
        opener, listado, conjunto = dl.Opener(), [], dl.Conjunto(u'Medidas')
        dl.set_vg(obraNueva=generator.random() < 0.5)
        known = [('opener', opener), ('listado', listado), ('conjunto', conjunto)]
        values = [opener, opener, listado, conjunto, u'Nombre', u'ñ' * 600, 'x' * 600, None,
                  True, False, 0, 1, 2.5, (), {}]
        # Mostly what the host passes, in its place; now and then anything.
        usual = [opener, listado, conjunto, u'Nombre', True, True, False]
        count = generator.choice([0, 1, 2, 2, 2, 2, 3, 3, 4, 5, 6, 7])
        args = [generator.choice(values) if generator.random() < 0.25 else usual[i]
                for i in xrange(count)]
        kwargs = {}
        for _ in xrange(generator.choice([0, 0, 1, 1, 2, 3])):
            kwargs[generator.choice(KEYS)] = generator.choice(values)
        call = (plain(args, known), plain(kwargs, known))
        try:
            dialog = Dialog(*args, **kwargs)
        except Exception as error:
            got = (type(error).__name__, str(error)[:200])
        else:
            known.append(('dialog', dialog))
            got = ('ok', [plain(getattr(dialog, name), known) for name in ATTRIBUTES])
        log = [plain(tuple(entry), known) for entry in dl.LOG.entries]
        result.append((call, got, log))
    dl.reset()
    return result


class RandomArgumentsTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    @unittest.skipIf(dl.reference_selected(), 'compares the module under test with the reference')
    def test_same_outcomes_as_the_reference(self):
        here = outcomes()
        there = reference_outcomes('test_rotulador_aleatorio')
        self.assertEqual(len(here), len(there))
        differences = [(h, t) for h, t in zip(here, there) if h != t]
        self.assertEqual(differences[:3], [], '%d of %d calls differ'
                         % (len(differences), len(here)))
        kinds = set(got[0] for _, got, _ in here)
        self.assertTrue(set(['ok', 'TypeError']) <= kinds, kinds)


if __name__ == '__main__':
    unittest.main()
