# -*- coding: utf-8 -*-
"""Common ground of the suites that run the naming dialog in a real window: through our binding
`wx` over wxWidgets (build/toolkit) under a virtual display, or through the classic wxPython 2.8
that the host runs, under Windows or wine (classic_controls.py).

Without a display the suite says so and ends with status 77, which CTest counts as skipped, not
passed. The application is made once per process; every test opens its dialog from an opener
window of its own, as the host does (shown, then made modal), and leaves no window behind.
The suites drive and inspect the windows through the test controls below (the user's clicks,
the close box, the message box, what is alive) and use only what both toolkits offer.

NORVANE_DIALOG_REFERENCE=1 runs the suites over the plain Python dialog of reference/ instead
of the native module, to check the suites themselves.
"""
import os
import sys
import unittest

SKIPPED = 77

if os.name != 'nt' and not os.environ.get('DISPLAY'):
    sys.stdout.write('no X display (DISPLAY is not set; the suites run under xvfb-run): '
                     'skipped\n')
    sys.exit(SKIPPED)

import wx

# The test controls: our binding's own, or those written for the classic binding, which has
# none. Destroyed windows go when the toolkit is next idle: our binding's Yield includes idle
# time, the classic one's does not.
if hasattr(wx, 'live_objects'):
    controls = wx

    def settle():
        """Lets the toolkit handle what is pending and go idle (windows destroyed are deleted)."""
        for _ in range(3):
            wx.Yield()

    def is_modal(frame):
        return frame.IsModal()

    def scheduled_for_destruction(window):
        return APP.IsScheduledForDestruction(window)
else:
    import classic_controls as controls
    settle = controls.settle

    def is_modal(frame):
        """2.8 keeps no modal state: MakeModal(True) disables every other top-level window."""
        others = [w for w in wx.GetTopLevelWindows() if w is not frame]
        return frame.IsEnabled() and not any(w.IsEnabled() for w in others)

    def scheduled_for_destruction(window):
        """2.8 keeps no such state either: its Destroy hides a top-level window that is not
        the last, which is then deleted when the toolkit is next idle."""
        return bool(window) and window.IsTopLevel() and not window.IsShown()

CLASSIC = controls is not wx
click = controls.click
close_box = controls.close_box
message_box = controls.message_box
live_objects = controls.live_objects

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
# The suites' switch between the module and its reference, which every dialog suite shares.
# Last on the path: the test support's toolkit stand-in must not hide the real toolkit (which is
# imported already in any case).
sys.path.append(os.path.join(REPO_DIR, 'tests', 'support'))
import dialog_module  # noqa: E402

DIALOG_MODULE = dialog_module.import_dialog()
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


def answer_message_box_later(seen):
    """Answers the next message box from inside its modal loop, as the user does; `seen` gets
    its (title, text, rect)."""
    def answer():
        if controls.message_box() is None:
            wx.CallLater(20, answer)
        else:
            seen.append(controls.answer_message_box())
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
        for window in list(wx.GetTopLevelWindows()):
            window.MakeModal(False)
            window.Destroy()
        settle()
        self.assertEqual([], list(wx.GetTopLevelWindows()))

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
