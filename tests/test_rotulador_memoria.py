# -*- coding: utf-8 -*-
"""Every public path of the naming dialog repeated: construction in both modes and each way of
closing, each branch of OnAceptar, wrong calls and hostile keys. The host's objects and the
values passed in keep their reference counts, the collector tracks no more objects and the
process grows no larger. The typed names are larger than 512 bytes, so that a lost one shows
in memory too."""
import gc
import unittest

import wx

import dialog_log as dl
import flat
from hostile import emptying
from dialog_case import DialogCase, Named

REPEAT = 200
MEMORY_SLACK = 128 * 1024    # a block of 1200 bytes lost per round would be 240 KB
TYPED = u'Nombre ñ' * 150
TAKEN = u'Ocupado ' * 150
# A keyword that no method takes, shown in the refusal encoded with "replace": a text of its own,
# long enough that one lost per call shows in memory.
UNICODE_KEYWORD = u'ñ' * 6000


def settle():
    """Lets the toolkit take destroyed windows down and collects the cycles they leave."""
    dl.LOG.clear()
    wx.SafeYield()
    gc.collect()


class MemoryTest(DialogCase):
    def setUp(self):
        DialogCase.setUp(self)
        self.conjunto = dl.Conjunto(u'Medidas')
        self.listado = [Named(TAKEN)]
        self.proyecto = dl.Recorder('proyecto', ())
        self.copia = dl.Recorder('alternativaCopia', ['aplicarACasoBase'])
        # The host's request counters would move the counts of small ints: not run.
        for name in ('cargarAlternativasZULM', 'actualizarPanelesAlternativas'):
            self.patch_global(name, lambda: None)

    def assertFlat(self, label, action, *watched):
        watched = [self.opener, self.conjunto, self.listado, self.proyecto, self.copia,
                   TYPED, TAKEN] + list(watched)
        def round_():
            action()
            dl.LOG.clear()      # the log would hold what each round made
            wx.SafeYield()
        # Cycles wait for the collector: the heap reaches its working size in the first series.
        growth = flat.measure(round_, watched, REPEAT, settle, warm_up=REPEAT)
        self.assertEqual(growth.references, {}, '%s: %r' % (label, growth))
        self.assertLessEqual(growth.objects, 0, '%s: %r' % (label, growth))
        self.assertLess(growth.memory, MEMORY_SLACK, '%s: %r' % (label, growth))

    def open(self, mode, texto, flags=(False, False)):
        self.conjunto.__dict__['nombre'] = u'Medidas'
        dl.set_vg(obraNueva=mode, proyecto=self.proyecto, alternativa=None,
                  alternativaCopia=self.copia)
        dialog = self.Dialog(self.opener, self.listado, self.conjunto, u'', *flags)
        dl.type_text(dialog.nombreCuadro, texto)
        return dialog

    def test_construction_and_closing(self):
        closings = [('OnCloseWindow', lambda d: d.OnCloseWindow(None)),
                    ('OnCancelar', lambda d: d.OnCancelar(None)),
                    ('close box', wx.close_box),
                    ('cancel button', lambda d: wx.click(d.buttonCancelar))]
        for mode in (False, True):
            for label, close in closings:
                self.assertFlat('%s, obraNueva=%r' % (label, mode),
                                lambda: close(self.open(mode, TYPED)))

    def test_accepting(self):
        branches = [
            ('rejected', False, u'', ()),
            ('unchanged', False, u'Medidas', ()),
            ('set name taken', False, TAKEN, ()),
            ('renamed', False, TYPED, ()),
            ('alternative name taken', True, TAKEN, ()),
            ('wizard', True, TYPED, ()),
            ('project applied', True, TYPED, (True, True)),
            ('project listed', True, TYPED, (True, False)),
        ]
        for label, mode, texto, flags in branches:
            def action():
                dialog = self.open(mode, texto, flags or (False, False))
                dialog.OnAceptar(None)
                if not dialog.IsBeingDeleted():
                    dialog.OnCloseWindow(None)
            self.assertFlat(label, action)

    def test_wrong_calls_and_hostile_keys(self):
        dialog = self.open(False, TYPED)
        calls = [lambda: self.Dialog(self.opener),
                 lambda: self.Dialog(self.opener, self.listado, bogus=TYPED),
                 lambda: self.Dialog(self.opener, self.listado, parent=self.opener),
                 lambda: self.Dialog(self.opener, self.listado, **{UNICODE_KEYWORD: TYPED}),
                 lambda: dialog.OnCancelar(None, **{UNICODE_KEYWORD: TYPED}),
                 lambda: dialog.OnAceptar(),
                 lambda: dialog.OnCancelar(**emptying('z' * 1000, 'self', TYPED)),
                 lambda: dialog.OnAceptar(**emptying('z' * 1000, 'self', TYPED))]

        def action():
            for call in calls:
                with self.assertRaises(TypeError):
                    call()
        self.assertFlat('wrong calls', action, dialog, UNICODE_KEYWORD)


if __name__ == '__main__':
    unittest.main()
