# -*- coding: utf-8 -*-
"""Every host call of the naming dialog made to fail in turn: the import (each import and each
name read from the imported modules), the construction in both modes, every branch of
OnAceptar and the closings. The very exception comes out (except from the opener's
funcionCerrarPantalla, the one step that is swallowed), the steps before it were the clean
run's, none follows it, nothing keeps it, and a second round leaves no object and no reference
behind."""
import gc
import sys
import unittest

import wx

import counting_host as ch
from counting_host import figures
import dialog_log as dl
from dialog_case import ACCEPT_BRANCHES, Named

FIGURES = {}
STEPS = ch.LogFaults(dl.LOG)
SWALLOWED = ('Opener.funcionCerrarPantalla',)
_imported = []


def dialog_module():
    """The dialog module, imported once with a fault at each of its import's host calls first."""
    if not _imported:
        dl.install()
        dl.select_module()
        ch.count_imports(dl.DIALOG_MODULE)
        report = ch.exhaust(lambda: __import__(dl.DIALOG_MODULE))
        FIGURES['import'] = (report.points, report.injections)
        _imported.append(report)
    return sys.modules[dl.DIALOG_MODULE]


def settle():
    dl.reset()
    gc.collect()


class ImportTest(unittest.TestCase):
    def test_import(self):
        dialog_module()
        clean = _imported[0].clean
        self.assertEqual(clean.count('import Norvane.variablesGlobales'), 1)
        self.assertEqual(len([c for c in clean if c.startswith('import ')]), 13)
        self.assertIn('Norvane.idiomaComplemento._C', clean)


class PathCase(unittest.TestCase):
    def setUp(self):
        self.Dialog = dialog_module().DialogCambioNombreProducto
        self.conjunto = dl.Conjunto(u'Medidas')
        self.listado = [Named(u'Ocupado')]
        self.proyecto = dl.Recorder('proyecto', ())
        self.copia = dl.Recorder('alternativaCopia', ['aplicarACasoBase'])
        self.addCleanup(dl.reset)

    def fresh(self, mode, texto=None, flags=(False, False)):
        """A clean toolkit, vg and set of measures, an opener and (with `texto`) an open dialog
        with `texto` typed in."""
        dl.reset()
        self.conjunto.__dict__['nombre'] = u'Medidas'
        dl.set_vg(obraNueva=mode, proyecto=self.proyecto, alternativaCopia=self.copia)
        self.opener = dl.Opener()
        if texto is not None:
            self.dialog = dl.open_dialog(self.Dialog, self.opener, self.listado, self.conjunto,
                                         u'', *flags)
            dl.type_text(self.dialog.nombreCuadro, texto)

    def assertExhausted(self, label, path, prepare):
        watched = [self.conjunto, self.listado, self.proyecto, self.copia, self.Dialog]
        report, growth = ch.exhaust_twice(path, watched, settle, swallowed=SWALLOWED,
                                          faults=STEPS, prepare=prepare)
        self.assertEqual((growth.references, growth.objects), ({}, 0), label)
        FIGURES[label] = (report.points, 2 * report.injections)
        return report


class ConstructionTest(PathCase):
    def test_both_modes(self):
        for mode in (False, True):
            self.assertExhausted(
                'construction, obraNueva=%r' % mode,
                lambda: self.Dialog(self.opener, self.listado, self.conjunto),
                lambda: self.fresh(mode))


class AcceptTest(PathCase):
    def test_every_branch(self):
        for label, mode, texto, es, aplicando in ACCEPT_BRANCHES:
            report = self.assertExhausted(
                'OnAceptar, ' + label, lambda: self.dialog.OnAceptar(None),
                lambda: self.fresh(mode, texto, (es, aplicando)))
            self.assertEqual('Opener.funcionCerrarPantalla' in report.clean,
                             label == 'applied', label)


class CloseTest(PathCase):
    def test_closings(self):
        for label, close in (('OnCloseWindow', lambda: self.dialog.OnCloseWindow(None)),
                             ('OnCancelar', lambda: self.dialog.OnCancelar(None)),
                             ('close box', lambda: wx.close_box(self.dialog))):
            report = self.assertExhausted(label, close, lambda: self.fresh(False, u''))
            self.assertEqual(report.points, 3, label)


def tearDownModule():
    sys.stderr.write('dialog: %d paths, %d host calls, %d faults injected\n' % figures(FIGURES))


if __name__ == '__main__':
    unittest.main()
