# -*- coding: utf-8 -*-
"""Every stand-in offers what the plain-Python references use: the toolkits the suites and the
benchmark run the dialog over (the recording `wx` of tests/support, the zero-cost `wx` of
bench/host and, where it is built, our binding over wxWidgets) and the two stand-in hosts
(host/ and bench/host). What the references use is read from their source, so that a name the
references come to use is asked of every stand-in at once."""
import ast
import os
import unittest

import child
from signatures import REFERENCE_DIR

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, os.pardir))
BUILD = os.environ.get('NORVANE_BUILD_DIR', '')
TOOLKITS = [
    ('tests/support/wx', os.path.join(HERE, 'support')),
    ('bench/host/wx.py', os.path.join(REPO, 'bench', 'host')),
    ('our wxWidgets binding', os.path.join(BUILD, 'toolkit')),
]
HOSTS = [('host', os.path.join(REPO, 'host')), ('bench/host', os.path.join(REPO, 'bench', 'host'))]

# The classes of the dialog's receivers: what each `self.<field>` (or local) of the reference is
# made from.
DIALOG_RECEIVERS = {
    'self': 'Norvane.miWx.miFrame.MiFrame',
    'self.nombreText': 'Norvane.miWx.miStaticText.MiStaticText',
    'self.nombreCuadro': 'Norvane.miWx.miTextCtrl.MiTextCtrl',
    'self.buttonAceptar': 'Norvane.miWx.miBitmapButton.MiBitmapButton',
    'self.buttonCancelar': 'Norvane.miWx.miBitmapButton.MiBitmapButton',
    'self.imagenButtonAceptar': 'wx.Bitmap',
    'self.imagenButtonCancelar': 'wx.Bitmap',
    'self.vbox': 'wx.BoxSizer',
    'hbox1': 'wx.BoxSizer',
    'hbox2': 'wx.BoxSizer',
}


def parsed(file_name):
    with open(os.path.join(REFERENCE_DIR, file_name)) as source:
        return ast.parse(source.read())


def dotted(node):
    """`a.b.c` of a Name/Attribute chain, or None."""
    if isinstance(node, ast.Name):
        return node.id
    if isinstance(node, ast.Attribute):
        inner = dotted(node.value)
        return inner and inner + '.' + node.attr
    return None


def imported_names(tree):
    """{module: names} of the reference's imports from the host (a plain import: no names)."""
    imports = {}
    for node in ast.walk(tree):
        if isinstance(node, ast.ImportFrom) and node.module.startswith('Norvane'):
            imports.setdefault(node.module, set()).update(alias.name for alias in node.names)
        elif isinstance(node, ast.Import):
            for alias in node.names:
                if alias.name.startswith('Norvane'):
                    imports.setdefault(alias.name, set())
    return imports


def dialog_uses():
    """{'wx': toolkit names, 'wx.BoxSizer': its methods, 'Norvane...MiFrame': its methods, ...}
    as the reference dialog reads them."""
    uses = {}
    for node in ast.walk(parsed('rotuladorMedidas.py')):
        if not isinstance(node, ast.Attribute):
            continue
        receiver = dotted(node.value)
        if receiver == 'wx':
            uses.setdefault('wx', set()).add(node.attr)
        elif receiver in DIALOG_RECEIVERS and not node.attr[0].islower():
            # Methods (the toolkit's and the host's are capitalised), not the dialog's fields.
            uses.setdefault(DIALOG_RECEIVERS[receiver], set()).add(node.attr)
    # The dialog's own methods are its class's, not the base's.
    own = set(node.name for node in ast.walk(parsed('rotuladorMedidas.py'))
              if isinstance(node, ast.FunctionDef))
    uses[DIALOG_RECEIVERS['self']] -= own
    return uses


MISSING = '''
import sys
sys.path[:0] = %(folders)r
import importlib


def owner_of(target):
    # A module, or a class of one.
    try:
        return importlib.import_module(target)
    except ImportError:
        module_name, _, attribute = target.rpartition('.')
        return getattr(importlib.import_module(module_name), attribute)


result = {}
for target, names in sorted(%(uses)r.items()):
    try:
        owner = owner_of(target)
    except (ImportError, AttributeError) as error:
        result[target] = str(error)
        continue
    lacking = sorted(name for name in names if not hasattr(owner, name))
    if lacking:
        result[target] = lacking
if %(toolkit)r:
    result['wx file'] = sys.modules['wx'].__file__
'''


def missing(folders, uses, toolkit=None):
    """What the stand-ins found first in `folders` lack of `uses`, in a child."""
    return child.run_for_result(MISSING % {'folders': folders, 'uses': uses, 'toolkit': toolkit})


class StandInTest(unittest.TestCase):
    maxDiff = None
    longMessage = True

    def test_every_toolkit_offers_what_the_dialog_uses(self):
        uses = dict((target, names) for target, names in dialog_uses().items()
                    if target.startswith('wx'))
        self.assertGreater(len(uses['wx']), 10)
        for label, folder in TOOLKITS:
            if not os.path.exists(folder):
                continue    # the binding is built only where wxWidgets is found
            found = missing([folder], uses, toolkit=True)
            self.assertTrue(found.pop('wx file').startswith(folder), label)
            self.assertEqual(found, {}, label)

    def test_every_host_offers_what_the_references_import(self):
        uses = {}
        for file_name in ('rotuladorMedidas.py', 'catalogoEquipos.py'):
            for module, names in imported_names(parsed(file_name)).items():
                uses.setdefault(module, set()).update(names)
        uses.update((target, names) for target, names in dialog_uses().items()
                    if target.startswith('Norvane'))
        self.assertIn('Norvane.librerias.miDjangoModel_v124.models', uses)
        for label, folder in HOSTS:
            # Beside the recording toolkit, which every host's widgets are made over here.
            self.assertEqual(missing([folder, os.path.join(HERE, 'support')], uses), {}, label)


if __name__ == '__main__':
    unittest.main()
