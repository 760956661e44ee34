# -*- coding: utf-8 -*-
"""One ordered log of what the naming dialog does to the toolkit, the host and its opener.

    import dialog_log as dl
    mod = dl.import_dialog()          # installs the recording host first (once per process)
    dl.reset()                        # between tests
    opener = dl.Opener()
    dlg = mod.DialogCambioNombreProducto(opener, [])
    dl.LOG.entries                    # [('vg.obraNueva',), ('_C', u'...'), ...]

Entries (tuples; each is an Entry whose attribute `obj` is the receiver, when there is one):

    ('vg.NAME',)                      a read of vg.NAME            (obj: the vg module)
    ('vg.NAME=', value)               an assignment to vg.NAME ('vg.NAME del',) a deletion
    ('_C', text)                      a translation
    ('CLASS', args, kwargs)           a host class called: MiStaticText, MiTextCtrl,
                                      MiBitmapButton, Alternativa (obj: the new object)
    ('CLASS.METHOD', args, kwargs)    a method of a host object (args without self), e.g.
                                      MiFrame.__init__, MiFrame.Centre, MiTextCtrl.GetValue,
                                      Alternativa.calculoCalificacion, Opener.MakeModal,
                                      Opener.panelCuerpo.OnCargarListadoAlternativas,
                                      alternativaCopia.aplicarACasoBase
    ('MiFrame.NAME=', value)          an attribute of the dialog set (public names only)
    ('Alternativa.NAME=', value)      an attribute of a new Alternativa set
    ('Conjunto.nombre',), ('Conjunto.nombre=', value)
                                      a test's set of measures: its name read and set
    ('Opener.panelCuerpo',)           the opener's panelCuerpo read
    ('FUNCTION', args, kwargs)        OnComprobarNombresConjuntosOAlternativas,
                                      cargarAlternativasZULM, actualizarPanelesAlternativas
    ('wx.Bitmap', (path,), {}), ('wx.Bitmap.GetSize', (), {}), ('wx.BoxSizer', (orient,), {}),
    ('wx.BoxSizer.Add', (item, proportion, flag, border), {}), ('wx.Size', (w, h), {}),
    ('wx.ToolTip', (text,), {}), ('wx.MessageBox', args, kwargs)
                                      the toolkit; Add is logged with its defaults filled in
    ('datetime.now', args, kwargs), ('datetime.strftime', (pattern,), {})
                                      the fixed clock FixedClock, when a test puts it in place
    ('NAME.__eq__', (other,), {}) ... the comparisons and truth tests of a Touchy object

Fault injection and steering (rules live until reset):

    LOG.fail('Opener.MakeModal', KeyError('x'))        raise at the first such entry (nth=2: 2nd)
    LOG.fail_at(7, exc)                                raise at the entry of index 7
    LOG.on('vg.obraNueva', lambda e: Return(0), nth=2) run a function at an entry; a Return
                                                       replaces the call's (or read's) result

An entry is logged before its rules run, so a call that is made to raise is in the log.

Other helpers: set_vg / del_vg / vg_values (vg without logging), set_translation (what _C gives),
type_text (the user types into a text control), open_dialog (create, show and make modal as the
opener does), host_class, metaclass_calls (the calls of the recording frame metaclass),
ImportRecorder (the dialog module's calls of __import__), typed (for type-strict comparisons).
The user's clicks, the close box and idle time are the toolkit stand-in's: wx.click(button),
wx.close_box(frame), wx.SafeYield().

NORVANE_DIALOG_REFERENCE=1 makes import_dialog load the plain Python reference of
reference/ instead of the native module (a folder instead of 1: that folder's version).
"""
from __future__ import absolute_import

import __builtin__
import datetime as _datetime
import os
import sys
import types

import wx

import dialog_module
from dialog_module import (DIALOG_MODULE, REFERENCE_DIR, reference_dir,  # noqa: F401
                           reference_selected)

REPO_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                         os.pardir, os.pardir))
QUALIFIED_MODULE = 'pyx.Norvane.panelesComunes.rotuladorMedidas'


# ---------------------------------------------------------------------------------------------
# The log

class Entry(tuple):
    obj = None


class Return(object):
    """What a rule gives back to replace the result of the logged call or read."""

    def __init__(self, value):
        self.value = value


class _Rule(object):
    def __init__(self, match, action):
        self.match = match
        self.action = action


class CallLog(object):
    def __init__(self):
        self.entries = []
        self._rules = []

    def clear(self):
        del self.entries[:]

    def reset(self):
        self.clear()
        del self._rules[:]

    def names(self):
        return [entry[0] for entry in self.entries]

    def record(self, entry, obj=None):
        entry = Entry(entry)
        entry.obj = obj
        self.entries.append(entry)
        position = len(self.entries) - 1
        result = None
        for rule in list(self._rules):
            if rule.match(entry, position):
                outcome = rule.action(entry)
                if isinstance(outcome, Return):
                    result = outcome
        return result

    def on(self, name, action, nth=None):
        """Runs action(entry) at each entry named `name`, or only at the nth (1 = first) logged
        after this call."""
        seen = [0]

        def match(entry, position):
            if entry[0] != name:
                return False
            seen[0] += 1
            return nth is None or seen[0] == nth
        self._rules.append(_Rule(match, action))

    def fail(self, name, exception, nth=1):
        def action(entry):
            raise exception
        self.on(name, action, nth)

    def fail_at(self, index, exception):
        def action(entry):
            raise exception
        self._rules.append(_Rule(lambda entry, position: position == index, action))


LOG = CallLog()


def _record_toolkit(name, args, kwargs, obj):
    replaced = LOG.record((name, args, kwargs), obj)
    return None if replaced is None else (replaced.value,)


def typed(value):
    """`value` with every number, text, bool and None paired with its type, so that a comparison
    also tells 0 from False, 'x' from u'x' and a tuple from a list."""
    if isinstance(value, tuple):
        return (tuple,) + tuple(typed(item) for item in value)
    if isinstance(value, list):
        return [list] + [typed(item) for item in value]
    if isinstance(value, dict):
        return (dict, sorted((typed(k), typed(v)) for k, v in value.items()))
    if value is None or isinstance(value, (basestring, bool, int, long, float)):
        return (type(value).__name__, value)
    return value


# ---------------------------------------------------------------------------------------------
# Recording host classes

class _MetaclassCalls(type):
    """Records each call of a metaclass it makes (not a hand-over from type())."""
    calls = []

    def __call__(cls, *args, **kwargs):
        if len(args) == 3 and not kwargs:
            name, bases, namespace = args
            _MetaclassCalls.calls.append((cls, name, bases, dict(namespace)))
        return type.__call__(cls, *args, **kwargs)


FrameMeta = _MetaclassCalls('FrameMeta', (type,), {'__module__': __name__})


def metaclass_calls(name):
    """(metaclass, name, bases, namespace copy) of each call of FrameMeta for class `name`."""
    return [call for call in _MetaclassCalls.calls if call[1] == name]


def _method(base, label, name):
    def method(self, *args, **kwargs):
        replaced = LOG.record((label + '.' + name, args, kwargs), self)
        if replaced is not None:
            return replaced.value
        return getattr(base, name)(self, *args, **kwargs)
    method.__name__ = name
    return method


def _recording_class(base, label, methods, constructor_label, metaclass=type,
                     log_attributes=False):
    namespace = {'__module__': __name__}
    if log_attributes:
        def __setattr__(self, name, value):
            if not name.startswith('_'):
                LOG.record((label + '.' + name + '=', value), self)
            base.__setattr__(self, name, value)
        namespace['__setattr__'] = __setattr__

    def __init__(self, *args, **kwargs):
        LOG.record((constructor_label, args, kwargs), self)
        base.__init__(self, *args, **kwargs)
    namespace['__init__'] = __init__
    for name in methods:
        namespace[name] = _method(base, label, name)
    return metaclass(base.__name__, (base,), namespace)


# Window methods the dialog has no business calling: logged too, so that a stray call shows.
# (The host's widget classes call only methods that are not logged, such as SetFont.)
_WINDOW_EXTRAS = ['Show', 'Hide', 'Raise', 'Fit', 'Layout', 'SetSize', 'SetClientSize',
                  'SetSizerAndFit', 'Close', 'Enable', 'Disable', 'SetFocus', 'Center',
                  'SetTitle', 'SetToolTipString', 'Unbind']


class _RecordingVg(types.ModuleType):
    """The host's global state module, with every read and assignment of a public name logged.
    A name that is not there raises AttributeError after its read has been logged."""

    def __getattribute__(self, name):
        if name.startswith('_'):
            return types.ModuleType.__getattribute__(self, name)
        replaced = LOG.record(('vg.' + name,), self)
        if replaced is not None:
            return replaced.value
        return types.ModuleType.__getattribute__(self, name)

    def __setattr__(self, name, value):
        LOG.record(('vg.' + name + '=', value), self)
        types.ModuleType.__setattr__(self, name, value)

    def __delattr__(self, name):
        LOG.record(('vg.' + name + ' del',), self)
        types.ModuleType.__delattr__(self, name)


def _identity(text):
    return text


_translation = [_identity]


def set_translation(function):
    """What the recording _C gives for a text (after logging it); identity after reset."""
    _translation[0] = function


def _C(texto):
    replaced = LOG.record(('_C', texto))
    if replaced is not None:
        return replaced.value
    return _translation[0](texto)


def _recording_function(label, function):
    def recorded(*args, **kwargs):
        replaced = LOG.record((label, args, kwargs))
        if replaced is not None:
            return replaced.value
        return function(*args, **kwargs)
    recorded.__name__ = label
    return recorded


class _Modules(object):
    installed = False
    vg = None
    vg_defaults = {}
    classes = {}
    host_modules = []


def _module(name, **attributes):
    module = types.ModuleType(name)
    module.__dict__.update(attributes)
    return module


def _put_module(fullname, module):
    sys.modules[fullname] = module
    package, _, last = fullname.rpartition('.')
    if package and sys.modules.get(package) is not None:
        if module is None:
            sys.modules[package].__dict__.pop(last, None)
        else:
            setattr(sys.modules[package], last, module)


class _RaisingLoader(object):
    """Makes the import of chosen modules raise a chosen exception, as a module body would."""

    def __init__(self, failures):
        self.failures = failures

    def find_module(self, fullname, path=None):
        return self if fullname in self.failures else None

    def load_module(self, fullname):
        raise self.failures[fullname]


def install(omit=None, raising=None):
    """Puts the recording host into sys.modules (before the dialog module is imported):

        omit     {module name: None}      the module is missing
                 {module name: [names]}   the module lacks these names (wx and the
                                          Norvane modules the dialog imports)
        raising  {module name: exception} importing the module raises the exception

    Returns LOG."""
    if _Modules.installed:
        return LOG
    _Modules.installed = True
    wx.recorder = _record_toolkit

    import Norvane.miWx.miFrame
    import Norvane.miWx.miStaticText
    import Norvane.miWx.miTextCtrl
    import Norvane.miWx.miBitmapButton
    import Norvane.otrasFunciones
    import Norvane.leerDatosFijos
    import Norvane.variablesGlobales
    import Norvane.modelsNuevos
    import Norvane.funcionesRelacionRQ7V
    host = Norvane
    # The host's own modules stay referenced: a module that is dropped has its globals cleared.
    _Modules.host_modules = [sys.modules[name] for name in list(sys.modules)
                             if name.startswith('Norvane.') and sys.modules[name] is not None]

    frame = _recording_class(
        host.miWx.miFrame.MiFrame, 'MiFrame',
        ['Centre', 'Bind', 'SetSizer', 'MakeModal', 'Destroy'] + _WINDOW_EXTRAS,
        'MiFrame.__init__', FrameMeta, log_attributes=True)
    static = _recording_class(
        host.miWx.miStaticText.MiStaticText, 'MiStaticText',
        ['SetLabel', 'SetFormatoTextoGrande', 'Wrap', 'SetToolTip', 'Bind'] + _WINDOW_EXTRAS,
        'MiStaticText')
    text = _recording_class(
        host.miWx.miTextCtrl.MiTextCtrl, 'MiTextCtrl',
        ['SetValue', 'GetValue', 'ChangeValue', 'SetInsertionPointEnd', 'SetInsertionPoint',
         'SetFormatoTextoTitulo', 'SelectAll', 'SetToolTip', 'Bind'] + _WINDOW_EXTRAS,
        'MiTextCtrl')
    button = _recording_class(
        host.miWx.miBitmapButton.MiBitmapButton, 'MiBitmapButton',
        ['SetToolTip', 'Bind'] + _WINDOW_EXTRAS, 'MiBitmapButton')
    alternativa = _recording_alternativa(host.modelsNuevos.Alternativa)
    _Modules.classes = dict(MiFrame=frame, MiStaticText=static, MiTextCtrl=text,
                            MiBitmapButton=button, Alternativa=alternativa)

    real_vg = host.variablesGlobales
    _Modules.vg_defaults = dict((k, v) for k, v in vars(real_vg).items()
                                if not k.startswith('_'))
    vg = _RecordingVg('Norvane.variablesGlobales', real_vg.__doc__)
    vg.__dict__.update(_Modules.vg_defaults)
    _Modules.vg = vg

    relacion = host.funcionesRelacionRQ7V
    modules = {
        'Norvane.miWx.miFrame': _module('Norvane.miWx.miFrame', MiFrame=frame, wx=wx),
        'Norvane.miWx.miStaticText': _module('Norvane.miWx.miStaticText', MiStaticText=static,
                                             wx=wx),
        'Norvane.miWx.miTextCtrl': _module('Norvane.miWx.miTextCtrl', MiTextCtrl=text, wx=wx),
        'Norvane.miWx.miBitmapButton': _module('Norvane.miWx.miBitmapButton',
                                               MiBitmapButton=button, wx=wx),
        'Norvane.otrasFunciones': _module(
            'Norvane.otrasFunciones',
            OnComprobarNombresConjuntosOAlternativas=_recording_function(
                'OnComprobarNombresConjuntosOAlternativas',
                host.otrasFunciones.OnComprobarNombresConjuntosOAlternativas)),
        'Norvane.variablesGlobales': vg,
        'Norvane.idiomaComplemento': _module('Norvane.idiomaComplemento', _C=_C),
        'Norvane.modelsNuevos': _module('Norvane.modelsNuevos', Alternativa=alternativa),
        'Norvane.funcionesRelacionRQ7V': _module(
            'Norvane.funcionesRelacionRQ7V',
            cargarAlternativasZULM=_recording_function('cargarAlternativasZULM',
                                                       relacion.cargarAlternativasZULM),
            actualizarPanelesAlternativas=_recording_function(
                'actualizarPanelesAlternativas', relacion.actualizarPanelesAlternativas)),
    }
    for fullname, module in modules.items():
        _put_module(fullname, module)

    for fullname, names in (omit or {}).items():
        if names is None:
            _put_module(fullname, None)
            continue
        module = sys.modules[fullname]
        copy = _module(fullname, **dict((k, v) for k, v in vars(module).items()
                                        if k not in names and k != '__name__'))
        _put_module(fullname, copy)
    if raising:
        for fullname in raising:
            sys.modules.pop(fullname, None)
            package, _, last = fullname.rpartition('.')
            if package in sys.modules:
                sys.modules[package].__dict__.pop(last, None)
        sys.meta_path.insert(0, _RaisingLoader(dict(raising)))
    return LOG


def _recording_alternativa(base):
    class Alternativa(base):
        __module__ = __name__

        def __init__(self, *args, **kwargs):
            LOG.record(('Alternativa', args, kwargs), self)
            base.__init__(self, *args, **kwargs)
            self.__dict__['_listo'] = True

        def __setattr__(self, name, value):
            # what the host's own methods set is theirs: only assignments from outside count
            if self.__dict__.get('_listo') and not self.__dict__.get('_ocupada'):
                LOG.record(('Alternativa.' + name + '=', value), self)
            base.__setattr__(self, name, value)

    def inner(name):
        recorded = _method(base, 'Alternativa', name)

        def method(self, *args, **kwargs):
            self.__dict__['_ocupada'] = self.__dict__.get('_ocupada', 0) + 1
            try:
                return recorded(self, *args, **kwargs)
            finally:
                self.__dict__['_ocupada'] -= 1
        method.__name__ = name
        return method

    for name in ('crearAlternativaDesdeCasoBase', 'calculoCalificacion', 'aplicarACasoBase'):
        setattr(Alternativa, name, inner(name))
    return Alternativa


def host_class(name):
    """The recording class the dialog module imports under `name` (MiFrame, MiStaticText,
    MiTextCtrl, MiBitmapButton, Alternativa)."""
    return _Modules.classes[name]


def vg():
    """The recording vg module."""
    return _Modules.vg


def set_vg(**values):
    """Sets names of vg without logging them."""
    _Modules.vg.__dict__.update(values)


def vg_values():
    """The public names of vg and their values, read without logging."""
    return dict((k, v) for k, v in vars(_Modules.vg).items() if not k.startswith('_'))


def vg_defaults():
    """The values vg has after reset (those of the host's module)."""
    return dict(_Modules.vg_defaults)


def del_vg(*names):
    """Removes names from vg without logging it."""
    for name in names:
        _Modules.vg.__dict__.pop(name, None)


# ---------------------------------------------------------------------------------------------
# Host objects of the tests

class Recorder(object):
    """A host object whose methods `methods` log ('LABEL.METHOD', args, kwargs) and return None
    (or a rule's Return)."""

    def __init__(self, label, methods):
        self._label = label
        self._methods = frozenset(methods)

    def __getattr__(self, name):
        if name.startswith('_') or name not in self._methods:
            raise AttributeError("'%s' object has no attribute '%s'" % (self._label, name))

        def method(*args, **kwargs):
            replaced = LOG.record((self._label + '.' + name, args, kwargs), self)
            return None if replaced is None else replaced.value
        return method

    def __repr__(self):
        return '<%s>' % self._label


class Opener(wx.Frame):
    """The host window that opens the dialog: a top-level frame whose MakeModal,
    cargarWizardConjuntoOAlternativa and funcionCerrarPantalla are logged as Opener.NAME, with a
    panelCuerpo (its read logged) whose OnCargarListadoAlternativas is logged. The names in
    `missing` are not there (AttributeError)."""

    def __init__(self, missing=(), title=u'Ventana principal'):
        wx.Frame.__init__(self, None, title=title)
        self.__dict__['_missing'] = frozenset(missing)
        self.__dict__['_panel'] = Recorder('Opener.panelCuerpo', ['OnCargarListadoAlternativas'])

    def __getattribute__(self, name):
        if not name.startswith('_') and name in object.__getattribute__(
                self, '__dict__').get('_missing', ()):
            raise AttributeError("'Opener' object has no attribute '%s'" % name)
        return wx.Frame.__getattribute__(self, name)

    def MakeModal(self, *args, **kwargs):
        replaced = LOG.record(('Opener.MakeModal', args, kwargs), self)
        if replaced is not None:
            return replaced.value
        return wx.Frame.MakeModal(self, *args, **kwargs)

    def cargarWizardConjuntoOAlternativa(self, *args, **kwargs):
        replaced = LOG.record(('Opener.cargarWizardConjuntoOAlternativa', args, kwargs), self)
        return None if replaced is None else replaced.value

    def funcionCerrarPantalla(self, *args, **kwargs):
        replaced = LOG.record(('Opener.funcionCerrarPantalla', args, kwargs), self)
        return None if replaced is None else replaced.value

    @property
    def panelCuerpo(self):
        replaced = LOG.record(('Opener.panelCuerpo',), self)
        return self._panel if replaced is None else replaced.value


class Conjunto(object):
    """A set of improvement measures: a readable, writable nombre, its reads logged as
    ('Conjunto.nombre',) and its assignments as ('Conjunto.nombre=', value)."""

    def __init__(self, nombre):
        self.__dict__['nombre'] = nombre

    def __getattribute__(self, name):
        if name == 'nombre':
            replaced = LOG.record(('Conjunto.nombre',), self)
            if replaced is not None:
                return replaced.value
        return object.__getattribute__(self, name)

    def __setattr__(self, name, value):
        LOG.record(('Conjunto.' + name + '=', value), self)
        object.__setattr__(self, name, value)

    def __repr__(self):
        return '<Conjunto %r>' % (self.__dict__['nombre'],)


class Boom(Exception):
    """The exception the tests make host calls raise."""


class Touchy(object):
    """A host value whose ==, != and truth test are logged as ('LABEL.__eq__', (other,), {}),
    ('LABEL.__ne__', ...), ('LABEL.__nonzero__', (), {}) and answer as configured: a value to
    return, or an exception instance to raise. Unconfigured: identity comparison, true."""

    def __init__(self, label, eq=None, ne=None, nonzero=True):
        self._label = label
        self._answers = {'__eq__': eq, '__ne__': ne, '__nonzero__': nonzero}

    def _answer(self, name, args, default):
        LOG.record((self._label + '.' + name, args, {}), self)
        answer = self._answers[name]
        if isinstance(answer, BaseException):
            raise answer
        return default if answer is None else answer

    def __eq__(self, other):
        return self._answer('__eq__', (other,), self is other)

    def __ne__(self, other):
        return self._answer('__ne__', (other,), self is not other)

    def __nonzero__(self):
        return self._answer('__nonzero__', (), True)

    __hash__ = object.__hash__

    def __repr__(self):
        return '<%s>' % self._label


class FixedClock(_datetime.datetime):
    """A datetime class whose now() is always 5 March 2024, 09:07:02; now and strftime are
    logged."""

    @classmethod
    def now(cls, *args, **kwargs):
        LOG.record(('datetime.now', args, kwargs))
        return cls(2024, 3, 5, 9, 7, 2)

    def strftime(self, pattern):
        LOG.record(('datetime.strftime', (pattern,), {}), self)
        return _datetime.datetime.strftime(self, pattern)


FIXED_NAME = u'Alternativa 05/03/24 - 09:07:02 h'


# ---------------------------------------------------------------------------------------------
# The dialog module

class ImportRecorder(object):
    """While active, records each call of the builtins' __import__ made with the globals of
    `module_name` as (name, fromlist as a tuple or None, level), and keeps those globals."""

    def __init__(self, module_name=DIALOG_MODULE):
        self.module_name = module_name
        self.calls = []
        self.globals = None

    def __enter__(self):
        self._original = __builtin__.__import__
        __builtin__.__import__ = self._import
        return self

    def __exit__(self, *exc_info):
        __builtin__.__import__ = self._original
        return False

    def _import(self, name, globals=None, locals=None, fromlist=None, level=-1):
        if isinstance(globals, dict) and globals.get('__name__') == self.module_name:
            self.globals = globals
            self.calls.append((name, None if fromlist is None else tuple(fromlist), level))
        return self._original(name, globals, locals, fromlist, level)


select_module = dialog_module.select


def import_dialog():
    """Installs the recording host (if not yet done) and imports the dialog module."""
    install()
    return dialog_module.import_dialog()


def reset():
    """Between tests: empties the log, drops the rules, gives vg its host values again, makes
    _C the identity and takes every window down."""
    LOG.reset()
    _translation[0] = _identity
    if _Modules.vg is not None:
        for name in [k for k in vars(_Modules.vg) if not k.startswith('_')]:
            del _Modules.vg.__dict__[name]
        _Modules.vg.__dict__.update(_Modules.vg_defaults)
    wx.reset()


def type_text(control, text):
    """The user types `text` into a text control (replacing its text; nothing logged)."""
    wx.TextCtrl.ChangeValue(control, text)


def open_dialog(dialog_class, opener, *args, **kwargs):
    """Does what the host's opener does: creates the dialog, shows it and makes it modal; then
    empties the log."""
    dialog = dialog_class(opener, *args, **kwargs)
    dialog.Show()
    dialog.MakeModal(True)
    LOG.clear()
    return dialog
