# -*- coding: utf-8 -*-
"""Which naming dialog the suites run, by one switch, NORVANE_DIALOG_REFERENCE: unset or 0, the
native module; 1, the plain-Python reference of reference/; a folder, the rotuladorMedidas.py of
that folder. The reference is put first on the host package's path, so that it is imported under
the module's own name, as the host imports the module.

It imports no toolkit: the real-window suites use it beside the real one, the other dialog suites
through dialog_log, over the recording one.
"""
import os
import sys

DIALOG_MODULE = 'Norvane.panelesComunes.rotuladorMedidas'
REFERENCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              os.pardir, os.pardir, 'reference'))


def reference_selected():
    """True when the suites run a plain Python version of the dialog module."""
    return os.environ.get('NORVANE_DIALOG_REFERENCE', '0') not in ('', '0')


def reference_dir():
    setting = os.environ.get('NORVANE_DIALOG_REFERENCE', '')
    return REFERENCE_DIR if setting == '1' else os.path.abspath(setting)


def select():
    """Puts the reference in front of the package path when the switch asks for it."""
    import Norvane.panelesComunes
    path = Norvane.panelesComunes.__path__
    if reference_selected() and reference_dir() not in path:
        path.insert(0, reference_dir())


def import_dialog():
    """The dialog module the switch selects, imported."""
    select()
    __import__(DIALOG_MODULE)
    return sys.modules[DIALOG_MODULE]
