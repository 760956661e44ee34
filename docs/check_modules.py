# -*- coding: utf-8 -*-
"""Imports both native modules in the host's interpreter and prints where each was loaded from
and the classes it made. Run from the host's folder (the one that holds Norvane):

    python check_modules.py

Every import error propagates with its traceback: nothing is caught.
"""
import __builtin__
import sys
import types

if not hasattr(__builtin__, '_'):
    # the host installs its translation function at start-up; outside it, texts pass unchanged
    __builtin__._ = lambda texto: texto

import catalogoEquipos
from Norvane.panelesComunes import rotuladorMedidas

print 'Python %s on %s' % (sys.version.split()[0], sys.platform)
for module in (catalogoEquipos, rotuladorMedidas):
    print '%s (%s)' % (module.__name__, module.__file__)
    for name, value in sorted(vars(module).items()):
        if isinstance(value, (type, types.ClassType)) and getattr(value, '__module__', '').startswith('pyx.'):
            print '    %s  %s' % (name, ', '.join(b.__name__ for b in value.__bases__))
