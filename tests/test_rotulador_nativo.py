# -*- coding: utf-8 -*-
"""The native dialog module's own housekeeping: whatever path a construction or a handler
takes, success or failure, it gives back every reference it took, to the host's objects and to
its own temporaries (argument tuples, keyword dictionaries, bound methods, sizes and flags)."""
import gc
import sys
import unittest

import wx

import dialog_log as dl
from dialog_case import DialogCase, Marker

ROUNDS = 10

# Objects the interpreter shares, which the dialog's own constants and flags hold while in use:
# None, the booleans and the small ints. A lost temporary made of them shows in their counts.
SHARED = [None, True, False, -1, 0, 1, 10, 20, 41, 50]


def settle():
    """Lets the toolkit take destroyed windows down and collects the cycles they leave."""
    dl.LOG.clear()
    wx.SafeYield()
    gc.collect()


class ReferencesCase(DialogCase):
    def setUp(self):
        DialogCase.setUp(self)
        self.texts = []
        self.patch_global('datetime', dl.FixedClock)
        # Every text the dialog translates is kept, to watch its count too.
        dl.set_translation(self.remember)

    def remember(self, texto):
        if all(texto is not seen for seen in self.texts):
            self.texts.append(texto)
        return texto

    def assertNoLeak(self, round_, watched, label):
        """Runs round_ once to warm up, then ROUNDS times: the counts of `watched`, of the texts
        translated on the way and of the shared objects come back, and the collector tracks no
        more objects than before."""
        round_()
        settle()
        watched = list(watched) + list(self.texts) + SHARED
        # The measuring must not show in what it measures: both lists exist at both
        # measurements, and the counts are kept as texts, which hold none of the shared ints.
        before, after = [''] * len(watched), [''] * len(watched)
        before[:] = [str(sys.getrefcount(obj)) for obj in watched]
        tracked = len(gc.get_objects())
        for _ in xrange(ROUNDS):
            round_()
            settle()
        after[:] = [str(sys.getrefcount(obj)) for obj in watched]
        tracked = len(gc.get_objects()) - tracked
        self.assertEqual(after, before, '%s: %r' % (label, watched))
        self.assertLessEqual(tracked, 0, label)


class ConstructionReferencesTest(ReferencesCase):
    def test_construction_and_closing(self):
        listado, conjunto, nombre = [], dl.Conjunto(u'A'), u'Nombre dado'
        flags = Marker('esProyecto'), Marker('aplicandoProyecto')
        close = [lambda d: d.OnCloseWindow(None), lambda d: d.OnCancelar(None),
                 lambda d: wx.close_box(d), lambda d: wx.click(d.buttonCancelar)]
        for mode in (False, True):
            for i, closer in enumerate(close):
                dl.set_vg(obraNueva=mode)

                def round_():
                    closer(self.Dialog(self.opener, listado, conjunto, nombre, *flags))
                self.assertNoLeak(round_, [self.opener, listado, conjunto, nombre] + list(flags),
                                  'mode %r, closing %d' % (mode, i))

    def test_wrong_calls(self):
        listado = []
        calls = [((self.opener,), {}), ((self.opener, listado, 1, 2, 3, 4, 5), {}),
                 ((self.opener, listado), {'bogus': listado}),
                 ((self.opener, listado), {'parent': self.opener})]
        for args, kwargs in calls:
            def round_():
                with self.assertRaises(TypeError):
                    self.Dialog(*args, **kwargs)
            self.assertNoLeak(round_, [self.opener, listado], repr((args, kwargs)))

    def test_failure_at_every_step(self):
        listado, conjunto = [], dl.Conjunto(u'A')
        for mode in (False, True):
            dl.set_vg(obraNueva=mode)
            dl.LOG.clear()
            self.Dialog(self.opener, listado, conjunto).OnCloseWindow(None)
            steps = len(dl.LOG.entries) - 3     # the closing's own calls
            for index in range(steps):
                def round_():
                    dl.LOG.clear()
                    dl.LOG.fail_at(index, dl.Boom())
                    with self.assertRaises(dl.Boom):
                        self.Dialog(self.opener, listado, conjunto)
                    dl.LOG.reset()
                    for window in wx.GetTopLevelWindows():
                        if window is not self.opener:
                            window.Destroy()
                self.assertNoLeak(round_, [self.opener, listado, conjunto],
                                  'mode %r, step %d' % (mode, index))


class HandlerReferencesTest(ReferencesCase):
    def accept(self, mode, typed, flags=(False, False), taken=False, fail=None, caught=False):
        """One round: a dialog opened in `mode`, `typed` entered, accepted; `taken` makes the
        uniqueness check answer with an object; `fail` (entry name, nth) makes a call raise,
        which the handler lets out unless `caught`."""
        conjunto = self.conjunto

        def round_():
            conjunto.nombre = self.original
            dl.set_vg(obraNueva=mode, proyecto=self.proyecto, alternativa=None,
                      alternativaCopia=self.copia)
            dialog = self.Dialog(self.opener, self.listado, conjunto, u'', *flags)
            dl.type_text(dialog.nombreCuadro, typed)
            # The host's request counters would move the counts of small ints: not run.
            for funcion in ('cargarAlternativasZULM', 'actualizarPanelesAlternativas'):
                dl.LOG.on(funcion, lambda entry: dl.Return(None))
            if taken:
                dl.LOG.on('OnComprobarNombresConjuntosOAlternativas',
                          lambda entry: dl.Return(self.existente))
            if fail:
                dl.LOG.fail(fail[0], dl.Boom(), nth=fail[1])
            if fail and not caught:
                with self.assertRaises(dl.Boom):
                    dialog.OnAceptar(None)
            else:
                self.assertIsNone(dialog.OnAceptar(None))
            dl.LOG.reset()
            if dialog and not dialog.IsBeingDeleted():
                dialog.OnCloseWindow(None)
        return round_

    def setUp(self):
        ReferencesCase.setUp(self)
        self.original = u'Medidas'
        self.conjunto = dl.Conjunto(self.original)
        self.listado = [self.conjunto]
        self.proyecto = Marker('proyecto')
        self.copia = dl.host_class('Alternativa')()
        self.existente = Marker('existente')
        self.typed = u'Nombre nuevo'

    def watched(self):
        return [self.opener, self.conjunto, self.listado, self.proyecto, self.copia,
                self.existente, self.typed, self.original]

    def test_every_outcome_of_accepting(self):
        t = self.typed
        cases = [
            ('rejected entry', (False, u'   '), {}),
            ('set, unchanged name', (False, self.original), {}),
            ('set, name taken', (False, t), {'taken': True}),
            ('set renamed', (False, t), {}),
            ('alternative, name taken', (True, t), {'taken': True}),
            ('alternative, wizard', (True, t), {}),
            ('alternative, project applied', (True, t), {'flags': (True, True)}),
            ('alternative, project', (True, t), {'flags': (True, False)}),
            ('alternative, other flags', (True, t), {'flags': (True, None)}),
            ('screen closing fails', (True, t),
             {'flags': (True, True), 'fail': ('Opener.funcionCerrarPantalla', 1),
              'caught': True}),
        ]
        for label, args, kwargs in cases:
            self.assertNoLeak(self.accept(*args, **kwargs), self.watched(), label)

    def test_failures_while_accepting(self):
        t = self.typed
        cases = [
            ('first read of the entry', (False, t), ('MiTextCtrl.GetValue', 1)),
            ('validation', (False, t), ('MiTextCtrl.GetValue', 2)),
            ('uniqueness check', (True, t), ('OnComprobarNombresConjuntosOAlternativas', 1)),
            ('message box', (False, t, (False, False), True), ('wx.MessageBox', 1)),
            ('closing after renaming', (False, t), ('MiFrame.MakeModal', 1)),
            ('wizard reload', (False, t), ('Opener.cargarWizardConjuntoOAlternativa', 1)),
            ('new alternative', (True, t), ('Alternativa', 1)),
            ('rating', (True, t, (True, True)), ('Alternativa.calculoCalificacion', 1)),
            ('panels', (True, t, (True, True)), ('actualizarPanelesAlternativas', 1)),
            ('opener list', (True, t, (True, False)),
             ('Opener.panelCuerpo.OnCargarListadoAlternativas', 1)),
        ]
        for label, args, fail in cases:
            self.assertNoLeak(self.accept(*args, fail=fail), self.watched(), label)


if __name__ == '__main__':
    unittest.main()
