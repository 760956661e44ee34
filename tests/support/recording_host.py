# -*- coding: utf-8 -*-
"""A recording variant of the host for tests that need the exact calls the catalogue makes.

    import recording_host
    log = recording_host.install()          # before catalogoEquipos is imported
    import catalogoEquipos

`install` puts in place of the record-mapping library (in sys.modules and as the attribute
of its package) a variant whose classes subclass the real ones, so records still save and
load, and which logs into one ordered list:

    ('CharField', args, kwargs)     a field made (also FloatField, BooleanField, ForeignKey)
    ('Manager', args, kwargs)       a manager made
    ('ModelBase', (name, bases, namespace), kwargs)
                                    the metaclass itself called, ModelBase(name, bases, ns):
                                    what __call__ of its own metaclass saw. A class statement
                                    or type(name, bases, ns) on bases whose first one is a
                                    plain class never makes this entry.
    ('ModelBase.__new__', (name, bases, namespace), {})
                                    ModelBase.__new__ reached, however it was called
    ('Model.__init__', (), kwargs)  the library's constructor reached for a record
    ('Model.diccionarioTablaSqlite', (), {})
                                    the library's column dictionary read (obj: the dict)
    ('Manager.get', args, kwargs)   a manager's get called
    ('_', text)                     the translation function called

Each namespace and kwargs in the log is a copy taken at the moment of the call. Every entry
is a `Call`: it compares equal to the plain tuple, and its `obj` is the object made (field,
manager, class), the record (Model.__init__), the dict read, the manager (Manager.get) or what
`_` returned.

The recording `_` returns u'T[' + text + u']' unless `translate` gives another function, so
that translated labels differ from plain ones. `omit_builtin_underscore=True` leaves no `_`
among the builtins. `leer_datos_fijos={...}` or `fake_leer_datos_fijos(...)` puts a
`Norvane.leerDatosFijos` with chosen names in place of the host's.
"""
import __builtin__
import sys
import types

import Norvane
import Norvane.leerDatosFijos as _datosReales
import Norvane.librerias.miDjangoModel_v124 as _paquete
from Norvane.librerias.miDjangoModel_v124 import models as _real

LIBRARY = 'Norvane.librerias.miDjangoModel_v124.models'
FIXED_VALUES = 'Norvane.leerDatosFijos'
FIXED_VALUE_NAMES = ('rutaBD', 'fabricante', 'DirectorioImagenes')
FIELD_KINDS = ('CharField', 'FloatField', 'BooleanField', 'ForeignKey')


class Call(tuple):
    """One entry of the log: equal to the plain tuple; `obj` is the object concerned."""

    def __new__(cls, items, obj=None):
        entry = tuple.__new__(cls, items)
        entry.obj = obj
        return entry


class Log(list):
    """The ordered list of calls of one installation."""

    def names(self):
        return [entry[0] for entry in self]

    def of(self, *names):
        return [entry for entry in self if entry[0] in names]

    def declarations(self):
        """The fields and managers made, in order."""
        return self.of('Manager', *FIELD_KINDS)

    def clear(self):
        del self[:]


_log = [None]  # the log of the current installation, None before the first one


def _record(items, obj=None):
    if _log[0] is not None:
        _log[0].append(Call(items, obj))


def _copy(args):
    # Namespaces are copied, so that later changes of the class do not show in the log.
    return tuple(dict(a) if isinstance(a, dict) else a for a in args)


def _recorded(real):
    """A subclass of the real field class or manager whose construction is logged."""
    def __init__(self, *args, **kwargs):
        _record((real.__name__, args, dict(kwargs)), self)
        real.__init__(self, *args, **kwargs)
    return type(real.__name__, (real,), {'__init__': __init__, '__module__': __name__})


CharField = _recorded(_real.CharField)
FloatField = _recorded(_real.FloatField)
BooleanField = _recorded(_real.BooleanField)
ForeignKey = _recorded(_real.ForeignKey)


class Manager(_real.Manager):
    def __init__(self, *args, **kwargs):
        _record(('Manager', args, dict(kwargs)), self)
        _real.Manager.__init__(self, *args, **kwargs)

    def get(self, *args, **kwargs):
        _record(('Manager.get', args, dict(kwargs)), self)
        return _real.Manager.get(self, *args, **kwargs)


class RecordingMeta(type):
    """Metaclass of the recording ModelBase: sees the calls of ModelBase itself."""

    def __call__(cls, *args, **kwargs):
        entry = Call(('ModelBase', _copy(args), dict(kwargs)))
        if _log[0] is not None:
            _log[0].append(entry)
        made = type.__call__(cls, *args, **kwargs)
        entry.obj = made
        return made


class ModelBase(_real.ModelBase):
    __metaclass__ = RecordingMeta

    def __new__(mcs, name, bases, attrs):
        entry = Call(('ModelBase.__new__', (name, bases, dict(attrs)), {}))
        if _log[0] is not None:
            _log[0].append(entry)
        made = _real.ModelBase.__new__(mcs, name, bases, attrs)
        entry.obj = made
        return made


class Model(_real.Model):
    __metaclass__ = ModelBase

    def __init__(self, *args, **kwargs):
        _record(('Model.__init__', args, dict(kwargs)), self)
        _real.Model.__init__(self, *args, **kwargs)

    @property
    def diccionarioTablaSqlite(self):
        fila = _real.Model.diccionarioTablaSqlite.fget(self)
        _record(('Model.diccionarioTablaSqlite', (), {}), fila)
        return fila


def _library_module():
    module = types.ModuleType(LIBRARY, _real.__doc__)
    for name, value in vars(_real).items():
        if not name.startswith('__'):
            setattr(module, name, value)
    for value in (CharField, FloatField, BooleanField, ForeignKey, Manager, ModelBase, Model):
        setattr(module, value.__name__, value)
    module.__file__ = __file__
    return module


library = _library_module()


def mark(text):
    """The default recording translation: u'T[' + text + u']'."""
    return u'T[' + text + u']'


def _translation(translate):
    def _(text):
        result = translate(text)
        _record(('_', text), result)
        return result
    return _


def fake_leer_datos_fijos(omit=(), **names):
    """Puts a Norvane.leerDatosFijos in place of the host's: the host's values, less the
    names in `omit`, with `names` added or replaced. Returns the module."""
    module = types.ModuleType(FIXED_VALUES, 'Fixed values chosen by a test.')
    for name in FIXED_VALUE_NAMES:
        if name not in omit:
            setattr(module, name, getattr(_datosReales, name))
    for name, value in names.items():
        setattr(module, name, value)
    sys.modules[FIXED_VALUES] = module
    Norvane.leerDatosFijos = module
    return module


def install(translate=mark, omit_builtin_underscore=False, leer_datos_fijos=None):
    """Installs the recording library and the recording `_`; returns the new, empty log.

    translate: the function behind the recording `_` (its result is what `_` returns).
    omit_builtin_underscore: True removes `_` from the builtins instead.
    leer_datos_fijos: a dict of names for a fake Norvane.leerDatosFijos (see
    fake_leer_datos_fijos); None keeps the host's."""
    log = Log()
    _log[0] = log
    sys.modules[LIBRARY] = library
    _paquete.models = library
    if omit_builtin_underscore:
        if hasattr(__builtin__, '_'):
            del __builtin__._
    else:
        __builtin__._ = _translation(translate)
    if leer_datos_fijos is not None:
        fake_leer_datos_fijos(**leer_datos_fijos)
    return log


def uninstall():
    """Puts the host's library and fixed values back and removes `_`; logging stops."""
    _log[0] = None
    sys.modules[LIBRARY] = _real
    _paquete.models = _real
    sys.modules[FIXED_VALUES] = _datosReales
    Norvane.leerDatosFijos = _datosReales
    if hasattr(__builtin__, '_'):
        del __builtin__._
