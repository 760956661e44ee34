# -*- coding: utf-8 -*-
"""Common ground of the suites that run the naming dialog in a real window, through our binding
`wx` over wxWidgets (build/toolkit), under a virtual display.

Without a display the suite says so and ends with status 77, which CTest counts as skipped, not
passed. The application is made once per process; every test opens its dialog from an opener
window of its own, as the host does (shown, then made modal), and leaves no window behind.

NORVANE_DIALOG_REFERENCE=1 runs the suites over the plain Python dialog of reference/ instead
of the native module, to check the suites themselves.
"""
import imp
import os
import sys
import unittest

SKIPPED = 77

if not os.environ.get('DISPLAY'):
    sys.stdout.write('no X display (DISPLAY is not set; the suites run under xvfb-run): '
                     'skipped\n')
    sys.exit(SKIPPED)

import wx

try:
    APP = wx.App(False)
except SystemExit as e:
    sys.stdout.write('the X display %s cannot be opened (%s): skipped\n'
                     % (os.environ.get('DISPLAY'), e))
    sys.exit(SKIPPED)

import Norvane.variablesGlobales as vg
from Norvane.miWx.miFrame import MiFrame

REPO_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         os.pardir, os.pardir))


def _dialog_module():
    if os.environ.get('NORVANE_DIALOG_REFERENCE', '0') not in ('', '0'):
        return imp.load_source('rotuladorMedidas_referencia',
                               os.path.join(REPO_DIR, 'reference', 'rotuladorMedidas.py'))
    from Norvane.panelesComunes import rotuladorMedidas
    return rotuladorMedidas


DIALOG_MODULE = _dialog_module()
Dialog = DIALOG_MODULE.DialogCambioNombreProducto


class PanelCuerpo(object):
    def __init__(self, calls):
        self.calls = calls

    def OnCargarListadoAlternativas(self):
        self.calls.append('OnCargarListadoAlternativas')


class Opener(MiFrame):
    """The host window that opens the dialog; `calls` lists the dialog's calls back into it.
    `onWizard`, when set, runs inside cargarWizardConjuntoOAlternativa."""

    def __init__(self):
        MiFrame.__init__(self, None, title=u'Opener', size=(900, 600))
        self.calls = []
        self.onWizard = None
        self.panelCuerpo = PanelCuerpo(self.calls)

    def cargarWizardConjuntoOAlternativa(self):
        self.calls.append('cargarWizardConjuntoOAlternativa')
        if self.onWizard is not None:
            self.onWizard()

    def funcionCerrarPantalla(self):
        self.calls.append('funcionCerrarPantalla')


class Conjunto(object):
    """A set of improvement measures."""

    def __init__(self, nombre):
        self.nombre = nombre


def settle():
    """Lets the toolkit handle what is pending and go idle (windows destroyed are deleted)."""
    for _ in range(3):
        wx.Yield()


def answer_message_box_later(seen):
    """Answers the next message box from inside its modal loop, as the user does; `seen` gets
    its (title, text, rect)."""
    def answer():
        if wx.message_box() is None:
            wx.CallLater(20, answer)
        else:
            seen.append(wx.answer_message_box())
    wx.CallLater(20, answer)


class RealWindowCase(unittest.TestCase):
    """Opens dialogs as the host does and takes every window down after each test."""

    def setUp(self):
        self.handler_errors = []
        hook = sys.excepthook
        sys.excepthook = lambda kind, value, tb: self.handler_errors.append(value)
        self.addCleanup(setattr, sys, 'excepthook', hook)
        self.vg_before = dict((n, getattr(vg, n)) for n in
                              ('obraNueva', 'proyecto', 'alternativa', 'alternativaCopia'))
        self.addCleanup(self.restore_vg)
        self.addCleanup(self.close_all)

    def restore_vg(self):
        for name, value in self.vg_before.items():
            setattr(vg, name, value)

    def close_all(self):
        for window in wx.GetTopLevelWindows():
            if window.IsModal():
                window.MakeModal(False)
            window.Destroy()
        settle()
        self.assertEqual([], wx.GetTopLevelWindows())

    def open_dialog(self, alternative, *args, **kwargs):
        """An opener shown, and the dialog on it shown and made modal, laid out."""
        vg.obraNueva = alternative
        self.opener = Opener()
        self.opener.Show()
        dialog = Dialog(self.opener, *args, **kwargs)
        dialog.Show()
        dialog.MakeModal(True)
        settle()
        return dialog


def main():
    unittest.main(verbosity=2)
