# -*- coding: utf-8 -*-
"""A host whose every call and attribute read made by a native module is counted, and any one
of which can be made to raise.

    import counting_host as ch
    ch.install_catalogue()                 # before catalogoEquipos is imported
    report = ch.exhaust(lambda: cat.Fabricante(nombre=u'x'))

A host call is counted when it is made from outside the host: a call of a counted function
or class, a read of a public name of a counted module, a read of a record's public attribute,
a comparison, truth test or conversion of a counted `Value`. What the host does inside such a
call (the library's own reads and calls) is the host's business and is not counted.

`exhaust(path)` runs `path` (after `prepare()`, if given, which is not counted) with the 1st
counted call raising a fresh `Injected`, then the 2nd, and so on until a run makes fewer calls
than the one that was to raise: that run is the clean one, which may end in an exception of
its own. At each injection the very exception comes out of the path, the calls before it are
those of the clean run in the same order, none is made after it, and nothing keeps the
exception once the path is over; a call whose label is in `swallowed` instead lets the path go
on to the clean run's calls and outcome. A path must start afresh each time (a new record, new
arguments). `LogFaults` makes exhaust() inject at the steps of a dialog_log CallLog instead.
"""
from __future__ import absolute_import

import __builtin__
import gc
import operator
import sys
import types
import weakref

import flat

# Large enough that the exception's text lives in the system allocator, where AddressSanitizer
# and valgrind see it freed.
_PADDING = '.' * 600


class Injected(Exception):
    """The fresh exception raised at the injected call."""


class Faults(object):
    """The counter. Counting happens only between start() and stop()."""

    def __init__(self):
        self.calls = []
        self.at = 0
        self.raised = None
        self.active = False
        self.depth = 0

    def start(self, at=0):
        self.calls = []
        self.at = at
        self.raised = None
        self.depth = 0
        self.active = True

    def stop(self):
        """Ends counting; returns (labels of the calls made, the exception raised or None)."""
        self.active = False
        calls, raised = self.calls, self.raised
        self.calls, self.raised = [], None
        return calls, raised

    def tick(self, label):
        if not self.active or self.depth:
            return
        self.calls.append(label)
        if len(self.calls) == self.at:
            self.raised = Injected('call %d, %s %s' % (self.at, label, _PADDING))
            raise self.raised

    def inside(self, function, *args, **kwargs):
        """Runs host code: what it calls is not counted."""
        self.depth += 1
        try:
            return function(*args, **kwargs)
        finally:
            self.depth -= 1


FAULTS = Faults()


def counted(label, function):
    """`function` with each call counted as `label`."""
    def call(*args, **kwargs):
        FAULTS.tick(label)
        return FAULTS.inside(function, *args, **kwargs)
    call.__name__ = getattr(function, '__name__', label)
    return call


class CountingModule(types.ModuleType):
    """A module whose public names are counted when read, as 'LABEL.NAME'."""

    def __init__(self, label, **names):
        types.ModuleType.__init__(self, label)
        self.__dict__.update(names)

    def __getattribute__(self, name):
        if not name.startswith('__'):
            FAULTS.tick(types.ModuleType.__getattribute__(self, '__name__') + '.' + name)
        return types.ModuleType.__getattribute__(self, name)


def counting_module(label, real, names, wrap=()):
    """A CountingModule with `names` of module `real`; the names in `wrap` are also counted
    when called."""
    values = {}
    for name in names:
        value = getattr(real, name)
        values[name] = counted(label + '.' + name, value) if name in wrap else value
    return CountingModule(label, **values)


class CountingMeta(type):
    """Metaclass of counted classes: calling the class is counted as its name."""

    def __call__(cls, *args, **kwargs):
        FAULTS.tick(cls.__name__)
        return FAULTS.inside(type.__call__, cls, *args, **kwargs)


def counting_class(base, metaclass=CountingMeta, **namespace):
    """A subclass of `base`, of the same name, whose calls are counted."""
    namespace.setdefault('__module__', __name__)
    return metaclass(base.__name__, (base,), namespace)


class Value(object):
    """A host value standing for `real`: its comparisons, truth test and conversions are counted
    as 'Value.__eq__' and so on, and answer as `real` does."""

    def __init__(self, real):
        self.real = real

    def __eq__(self, other):
        FAULTS.tick('Value.__eq__')
        return FAULTS.inside(operator.eq, self.real, other)

    def __ne__(self, other):
        FAULTS.tick('Value.__ne__')
        return FAULTS.inside(operator.ne, self.real, other)

    def __nonzero__(self):
        FAULTS.tick('Value.__nonzero__')
        return bool(self.real)

    def __int__(self):
        FAULTS.tick('Value.__int__')
        return int(self.real)

    def __index__(self):
        FAULTS.tick('Value.__index__')
        return self.real.__index__()

    def __unicode__(self):
        FAULTS.tick('Value.__unicode__')
        return unicode(self.real)

    __hash__ = object.__hash__

    def __repr__(self):
        return 'Value(%r)' % (self.real,)


# ---------------------------------------------------------------------------------------------
# Running a path with a fault at each call in turn

class Report(object):
    """What exhaust did: `points` host calls in the clean run, `injections` runs with a fault,
    `clean` the labels of the clean run, `outcome` what came out of it (None, or the type
    name and text of its exception)."""

    def __init__(self, clean, injections, outcome):
        self.clean = clean
        self.points = len(clean)
        self.injections = injections
        self.outcome = outcome


def figures(paths):
    """(paths, host calls, faults injected) of a {label: (points, injections)}."""
    return (len(paths), sum(p for p, _ in paths.values()), sum(i for _, i in paths.values()))


def _outcome(path):
    """What came out of path(): the exception, or None; nothing of the traceback is kept."""
    try:
        path()
    except BaseException:
        exception = sys.exc_info()[1]
        sys.exc_clear()
        return exception
    return None


def _described(outcome):
    return None if outcome is None else (type(outcome).__name__, repr(outcome.args))


def _check(condition, message):
    if not condition:
        raise AssertionError(message)


def exhaust(path, swallowed=(), faults=FAULTS, prepare=None, limit=100000):
    runs = []
    for at in xrange(1, limit):
        if prepare is not None:
            prepare()
        faults.start(at)
        outcome = _outcome(path)
        calls, raised = faults.stop()
        if raised is None:
            break
        label = calls[at - 1]
        if label in swallowed:
            _check(outcome is not raised, 'call %d (%s) was to be swallowed' % (at, label))
        else:
            _check(outcome is raised, 'call %d (%s): %r came out instead of the injected one'
                   % (at, label, outcome))
            _check(len(calls) == at, 'call %d (%s) failed, yet %s followed'
                   % (at, label, calls[at:]))
        # Only this frame holds the exception now.
        kept = weakref.ref(raised)
        runs.append((at, calls, _described(outcome)))
        del raised, outcome
        _check(kept() is None, 'call %d (%s): the exception is kept' % (at, label))
    else:
        raise AssertionError('no clean run within %d calls' % limit)
    clean, result = calls, _described(outcome)
    for at, calls, got in runs:
        label = calls[at - 1]
        expected = clean if label in swallowed else clean[:at]
        _check(calls == expected, 'call %d (%s): the calls made were\n  %s\nnot\n  %s'
               % (at, label, calls, expected))
        _check(label not in swallowed or got == result, 'call %d (%s) swallowed, then %r, not %r'
               % (at, label, got, result))
    return Report(clean, len(runs), result)


def exhaust_twice(path, watched=(), settle=gc.collect, **options):
    """exhaust() of `path`, then all its faults again: returns the first round's Report and
    what the second round left behind (a flat.Growth: references of `watched`, objects)."""
    report = exhaust(path, **options)
    growth = flat.measure(lambda: exhaust(path, **options), watched, 1, settle, warm_up=0)
    return report, growth


# ---------------------------------------------------------------------------------------------
# The catalogue's host

CATALOGUE = 'catalogoEquipos'
LIBRARY = 'Norvane.librerias.miDjangoModel_v124.models'
FIXED_VALUES = 'Norvane.leerDatosFijos'
# Builtins that the catalogue's code reads as globals, module first.
BUILTINS = ('super', 'dict', 'int')


def _counting_library():
    from Norvane.librerias.miDjangoModel_v124 import models as real

    ModelBase = counting_class(real.ModelBase)

    class Model(real.Model):
        __metaclass__ = ModelBase
        __module__ = __name__

        def __init__(self, *args, **kwargs):
            FAULTS.tick('Model.__init__')
            FAULTS.inside(real.Model.__init__, self, *args, **kwargs)

        @property
        def diccionarioTablaSqlite(self):
            FAULTS.tick('Model.diccionarioTablaSqlite')
            return FAULTS.inside(real.Model.diccionarioTablaSqlite.fget, self)

        def __getattribute__(self, name):
            if not name.startswith('_'):
                FAULTS.tick('record.' + name)
            return real.Model.__getattribute__(self, name)

    def get(self, **kwargs):
        return FAULTS.inside(real.Manager.get, self, **kwargs)
    Manager = counting_class(real.Manager, get=counted('Manager.get', get))
    names = dict((name, counting_class(getattr(real, name)))
                 for name in ('CharField', 'FloatField', 'BooleanField', 'ForeignKey'))
    return CountingModule(LIBRARY, Model=Model, ModelBase=ModelBase, Manager=Manager,
                          ObjectDoesNotExist=real.ObjectDoesNotExist, **names)


def _counting_os():
    import os
    return CountingModule('os', path=counting_module('os.path', os.path, ['basename'],
                                                     wrap=['basename']))


class _Importer(object):
    """`__import__` as the module `owner` sees it: each call counted, the modules given are
    those of `modules` (by name); other callers get the interpreter's own."""

    def __init__(self, owner, modules):
        self.owner = owner
        self.modules = modules
        self.real = __builtin__.__import__

    def __call__(self, name, globals=None, locals=None, fromlist=None, level=-1):
        if not (isinstance(globals, dict) and globals.get('__name__') == self.owner):
            return self.real(name, globals, locals, fromlist, level)
        FAULTS.tick('import ' + name)
        if fromlist:
            return self.modules[name]
        return self.modules[name.partition('.')[0]]


def install_catalogue():
    """Before catalogoEquipos is imported: its imports give the counting library, fixed values
    and os, and `_` is counted. Returns the counting library."""
    from Norvane import leerDatosFijos
    library = _counting_library()
    modules = {
        LIBRARY: library,
        FIXED_VALUES: counting_module(FIXED_VALUES, leerDatosFijos, ['rutaBD', 'fabricante']),
        'os': _counting_os(),
    }
    __builtin__.__import__ = _Importer(CATALOGUE, modules)
    __builtin__._ = counted('_', lambda text: text)
    return library


def count_builtins(module):
    """Puts counted versions of the builtins the module's code reads among its globals."""
    for name in BUILTINS:
        setattr(module, name, counted(name, getattr(__builtin__, name)))


# ---------------------------------------------------------------------------------------------
# Any module's imports

class ModuleView(types.ModuleType):
    """Stands for a module in the importing module's globals: each read of a public name is
    counted as 'MODULE.NAME' and answered by the module itself (submodules as views too);
    assignments go to the module."""

    def __init__(self, real):
        types.ModuleType.__init__(self, real.__name__)
        self.__dict__['__view_of__'] = real

    def __getattribute__(self, name):
        if name.startswith('__'):
            return types.ModuleType.__getattribute__(self, name)
        real = types.ModuleType.__getattribute__(self, '__dict__')['__view_of__']
        FAULTS.tick(real.__name__ + '.' + name)
        value = FAULTS.inside(getattr, real, name)
        return ModuleView(value) if isinstance(value, types.ModuleType) else value

    def __setattr__(self, name, value):
        setattr(self.__dict__['__view_of__'], name, value)


def count_imports(owner):
    """From now on each `__import__` made by the module `owner` is counted, and gives a view of
    the module it imported."""
    real = __builtin__.__import__

    def importer(name, globals=None, locals=None, fromlist=None, level=-1):
        if not (isinstance(globals, dict) and globals.get('__name__') == owner):
            return real(name, globals, locals, fromlist, level)
        FAULTS.tick('import ' + name)
        return ModuleView(FAULTS.inside(real, name, globals, locals, fromlist, level))
    __builtin__.__import__ = importer


class LogFaults(object):
    """exhaust() over the steps of a dialog_log CallLog instead of counted calls: the k-th
    logged entry raises."""

    def __init__(self, log):
        self.log = log
        self.raised = None

    def start(self, at=0):
        self.log.reset()
        self.at = at
        self.raised = Injected('step %d %s' % (at, _PADDING))
        self.log.fail_at(at - 1, self.raised)

    def stop(self):
        names = self.log.names()
        raised = self.raised if len(names) >= self.at else None
        self.log.reset()
        self.raised = None
        return names, raised
