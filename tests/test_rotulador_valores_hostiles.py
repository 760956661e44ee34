# -*- coding: utf-8 -*-
"""Host values that run code in the middle of the dialog's own steps: keyword keys whose
comparison empties the caller's dictionary or raises, in every method; a `_C` that gives no
text. The same cases run here against the module under test and, in a child interpreter,
against the plain Python reference: both give the same outcome and the same calls, and neither
crashes. Keys and values are larger than 512 bytes, so that a sanitizer sees freed memory."""
import unittest

import wx

import dialog_log as dl
from dialog_case import dialog_module, reference_outcomes
from hostile import Boom, emptying, key

LONG = 'z' * 1000


def raising(text, trigger, value):
    def boom():
        raise Boom('%s compared with %s' % (text[:20], trigger))
    return {key(text, trigger, boom): value}


def summary(entries):
    """The calls of a log, with the types of their arguments (objects differ between runs)."""
    return [(e[0],) + tuple(type(part).__name__ for part in e[1:]) for e in entries]


def run_case(make_call):
    Dialog = dialog_module().DialogCambioNombreProducto
    dl.reset()
    opener = dl.Opener()
    dl.set_vg(obraNueva=True, proyecto=dl.Recorder('proyecto', ()),
              alternativaCopia=dl.Recorder('alternativaCopia', ['aplicarACasoBase']))
    try:
        outcome = ('ok', repr(make_call(Dialog, opener)))
    except Exception as error:
        outcome = (type(error).__name__, str(error))
    return outcome, summary(dl.LOG.entries)


def opened(Dialog, opener):
    dialog = dl.open_dialog(Dialog, opener, [], None)
    dl.type_text(dialog.nombreCuadro, u'Nueva')
    return dialog


def translated_by(function, when_built=False):
    """OnAceptar with `_C` giving what `function` gives, from construction on or only after."""
    def make(Dialog, opener):
        if when_built:
            dl.set_translation(function)
        dialog = opened(Dialog, opener)
        dl.set_translation(function)
        return dialog.OnAceptar(wx.CommandEvent())
    return make


class Colliding(str):
    """A key of the module's globals with the text, and so the hash, of a global name, whose
    comparison raises once armed: a lookup of that name that meets it first raises, as the
    interpreter's LOAD_GLOBAL lets it."""
    armed = False
    __hash__ = str.__hash__

    def __eq__(self, other):
        if Colliding.armed:
            raise Boom('a global key compared with %r' % (other,))
        return False


def global_lookup_raises(name, make_call):
    def make(Dialog, opener):
        namespace = dialog_module().__dict__
        value = namespace.pop(name)
        hostile = Colliding(name)
        namespace[hostile] = None  # where the name's lookup looks first
        namespace[name] = value
        Colliding.armed = True
        try:
            return make_call(Dialog, opener)
        finally:
            Colliding.armed = False
            del namespace[hostile]
    return make


CASES = [
    ('constructor: emptied at parent', lambda D, o: D(**dict(
        emptying('parent', 'self', o), listadoObjetos=[])).GetTitle()),
    ('constructor: unicode key emptied', lambda D, o: D(o, [], **emptying(
        u'nombre', 'self', u'n' * 600)).GetTitle()),
    ('constructor: unknown key emptied', lambda D, o: D(o, [], **emptying(LONG, 'self', 1))),
    ('constructor: key raises', lambda D, o: D(o, [], **raising('esProyecto', 'self', True))),
    ('OnCancelar: unknown key emptied', lambda D, o: opened(D, o).OnCancelar(
        **emptying(LONG, 'self', 1))),
    ('OnCancelar: event key emptied', lambda D, o: opened(D, o).OnCancelar(
        **emptying('event', 'self', wx.CommandEvent()))),
    ('OnCloseWindow: key raises', lambda D, o: opened(D, o).OnCloseWindow(
        **raising('event', 'self', None))),
    ('OnAceptar: event key emptied', lambda D, o: opened(D, o).OnAceptar(
        **emptying('event', 'self', wx.CommandEvent()))),
    ('_init_ctrls: parent key raises', lambda D, o: opened(D, o)._init_ctrls(
        **raising('parent', 'self', o))),
    ('_C gives a number', translated_by(lambda text: 42)),
    ('_C gives None', translated_by(lambda text: None)),
    ('_C gives a list', translated_by(lambda text: [text])),
    ('_C gives bytes', translated_by(lambda text: text.encode('utf-8'))),
    ('_C gives a number when built', translated_by(lambda text: 42, when_built=True)),
    ('_C gives bytes when built', translated_by(lambda text: text.encode('utf-8'), True)),
    ('constructor: the lookup of vg raises', global_lookup_raises(
        'vg', lambda D, o: D(o, []).GetTitle())),
    ('OnAceptar: the lookup of _C raises', global_lookup_raises(
        '_C', lambda D, o: opened(D, o).OnAceptar(wx.CommandEvent()))),
]


def outcomes():
    return [(label, run_case(make_call)) for label, make_call in CASES]


class HostileValuesTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    @unittest.skipIf(dl.reference_selected(), 'compares the module under test with the reference')
    def test_each_case_as_the_reference(self):
        here = outcomes()
        there = reference_outcomes('test_rotulador_valores_hostiles')
        for (label, got), (_, expected) in zip(here, there):
            self.assertEqual(got, expected, label)
        self.assertEqual(len(here), len(there))


if __name__ == '__main__':
    unittest.main()
