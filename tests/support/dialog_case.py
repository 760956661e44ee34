# -*- coding: utf-8 -*-
"""Common ground of the naming dialog's suites: the module imported once per process, a clean
log, toolkit and vg for every test, and log comparisons that tell 0 from False and 'x' from u'x'.
"""
import os
import unittest

import child
import dialog_log as dl

_module = []
_SUITES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def dialog_module():
    if not _module:
        _module.append(dl.import_dialog())
    return _module[0]


def reference_outcomes(suite):
    """What `outcomes()` of the suite module `suite` gives against the plain Python reference,
    run in a child interpreter that finds the suites."""
    return child.run_for_result(
        'import %s as t\nresult = t.outcomes()\n' % suite,
        env={'NORVANE_DIALOG_REFERENCE': '1',
             'PYTHONPATH': os.pathsep.join([_SUITES, os.environ['PYTHONPATH']])})


def marked(text):
    """The stand-in translation of the suites: the text between guillemets, so that a log shows
    which texts went through `_C`."""
    return u'«' + text + u'»'


class Marker(object):
    """A host value of its own, shown by its label; its reference count shows who holds it."""

    def __init__(self, label):
        self.label = label

    def __repr__(self):
        return '<%s>' % self.label


class Named(object):
    """A set or alternative of the list the dialog checks a new name against."""

    def __init__(self, nombre):
        self.nombre = nombre


# Every branch of OnAceptar, for a set named u'Medidas' in a list that holds u'Ocupado':
# (label, obraNueva, typed text, esProyecto, aplicandoProyecto)
ACCEPT_BRANCHES = [
    ('rejected', False, u'', False, False),
    ('unchanged', False, u'Medidas', False, False),
    ('taken set', False, u'Ocupado', False, False),
    ('renamed', False, u'Nuevo', False, False),
    ('taken alternative', True, u'Ocupado', False, False),
    ('wizard', True, u'Nueva', False, False),
    ('applied', True, u'Nueva', True, True),
    ('listed', True, u'Nueva', True, False),
]


def closing():
    """What closing the dialog logs."""
    return [('MiFrame.MakeModal', (False,), {}),
            ('MiFrame.Destroy', (), {}),
            ('Opener.MakeModal', (True,), {})]


def _listing(entries):
    return '\n'.join('  %3d %r' % (i, entry) for i, entry in enumerate(entries))


class DialogCase(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.mod = dialog_module()
        self.Dialog = self.mod.DialogCambioNombreProducto
        dl.reset()
        self.opener = dl.Opener()

    def tearDown(self):
        dl.reset()

    def assertLog(self, expected, actual=None, msg=None):
        actual = list(dl.LOG.entries if actual is None else actual)
        expected = list(expected)
        if dl.typed(actual) == dl.typed(expected):
            return
        first = next((i for i, (a, e) in enumerate(zip(actual, expected))
                      if dl.typed(a) != dl.typed(e)), min(len(actual), len(expected)))
        self.fail('%slogs differ at entry %d\nexpected:\n%s\nactual:\n%s'
                  % (msg + ': ' if msg else '', first, _listing(expected), _listing(actual)))

    def patch_global(self, name, value):
        """Replaces a global of the dialog module for this test."""
        missing = object()
        old = self.mod.__dict__.get(name, missing)
        setattr(self.mod, name, value)

        def restore():
            if old is missing:
                delattr(self.mod, name)
            else:
                setattr(self.mod, name, old)
        self.addCleanup(restore)
