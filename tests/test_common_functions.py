# -*- coding: utf-8 -*-
"""The native function type against the interpreter's own functions.

Each signature is made twice: as a real `def` and as a native function of the glue whose body
echoes what it was bound to. Every call of the table must bind the same values or raise the same
TypeError message, both called directly and through an instance.
"""
import copy
import cPickle
import gc
import inspect
import pickle
import sys
import traceback
import types
import unittest
import weakref

import common_probe
import hostile
from hostile import Boom, key

MODULE = 'pyx.Probe'

# (source of the def, parameters, takes **kwargs)
SIGNATURES = [
    ('def f(): pass', (), False),
    ('def f(**kwargs): pass', (), True),
    ('def f(self): pass', ('self',), False),
    ('def f(self, **kwargs): pass', ('self',), True),
    ('def f(self, event): pass', ('self', 'event'), False),
    ('def f(self, args={}, **kwargs): pass', ('self', 'args'), True),
    ("def f(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'', "
     "esProyecto=False, aplicandoProyecto=False): pass",
     ('self', 'parent', 'listadoObjetos', 'conjuntoOAlternativa', 'nombre', 'esProyecto',
      'aplicandoProyecto'), False),
    ('def f(a, b=1, c=2, **kwargs): pass', ('a', 'b', 'c'), True),
]

# (positional arguments, keyword arguments)
CALLS = [
    ((), {}),
    ((1,), {}),
    ((1, 2), {}),
    ((1, 2, 3), {}),
    ((1, 2, 3, 4, 5, 6, 7), {}),
    ((1, 2, 3, 4, 5, 6, 7, 8), {}),
    ((1, 2, 3, 4, 5, 6, 7), {'nombre': 3}),
    ((), {'self': 1}),
    ((1,), {'self': 2}),
    ((1,), {'parent': 2}),
    ((1, 2), {'parent': 3}),
    ((1,), {'nombre': u'x'}),
    ((1, 2), {'bogus': 3}),
    ((1, 2, 3), {'bogus': 4}),
    ((), {'a': 1}),
    ((1,), {'c': 3}),
    ((1, 2, 3), {'a': 0}),
    ((), {'args': 5, 'self': 1}),
    ((1, 2), {'event': 3}),
    ((1,), {'event': 3}),
    ((1,), {u'event': 3}),
    ((1,), {u'b\xf1': 3}),
    ((1,), {'b': 2, 'zzz': 1}),
    ((1, 2, 3, 4), {'aplicandoProyecto': True, 'listadoObjetos': []}),
    ((), {'self': 1, 'parent': 2, 'listadoObjetos': 3}),
    ((1,), {'b': 2, u'zzz': 1, 'c': 3}),
    # Wider than any record row: bound from a copy of the pairs, as other than plain str keys are.
    ((1,), dict(('k%d' % i, i) for i in range(70))),
    ((), dict([('self', 1), ('b', 2)] + [('k%d' % i, i) for i in range(70)])),
]


def real_function(source, name='f'):
    namespace = {'__name__': MODULE}
    exec source.replace('def f(', 'def %s(' % name) in namespace
    return namespace[name]


def native_function(parameters, keywords, defaults, name='f', qualname='Probe.f'):
    return common_probe.make_function(name, parameters, keywords, defaults, MODULE, qualname)


def outcome(function, args, kwargs):
    try:
        return 'ok', function(*args, **kwargs)
    except TypeError as error:
        return 'TypeError', str(error)


def bound_values(function, args, kwargs):
    """What a real def binds, in the form the probe echoes: the parameters' values, then
    the **kwargs dictionary or None."""
    import inspect
    spec = inspect.getargspec(function)
    call = inspect.getcallargs(function, *args, **kwargs)
    values = tuple(call[name] for name in spec.args)
    return values, (call[spec.keywords] if spec.keywords else None)


class BindingTest(unittest.TestCase):

    def test_every_call_binds_or_fails_as_a_def_does(self):
        for source, parameters, keywords in SIGNATURES:
            real = real_function(source)
            native = native_function(parameters, keywords, real.__defaults__)
            for args, kwargs in CALLS:
                expected = outcome(real, args, kwargs)
                if expected[0] == 'ok':
                    expected = ('ok', bound_values(real, args, kwargs))
                self.assertEqual(outcome(native, args, kwargs), expected,
                                 '%s called with %r %r' % (source, args, kwargs))

    def test_through_a_bound_method_counts_include_self(self):
        for source, parameters, keywords in SIGNATURES:
            if not parameters or parameters[0] != 'self':
                continue
            real = real_function(source, 'm')
            native = native_function(parameters, keywords, real.__defaults__, 'm')
            real_instance = type('Real', (object,), {'m': real})()
            native_instance = type('Native', (object,), {'m': native})()
            for args, kwargs in CALLS:
                expected = outcome(real_instance.m, args, kwargs)
                got = outcome(native_instance.m, args, kwargs)
                self.assertEqual(got[0], expected[0], '%s: %r %r' % (source, args, kwargs))
                if expected[0] == 'TypeError':
                    self.assertEqual(got, expected)

    def test_renamed_functions_keep_their_code_name_in_messages(self):
        for source, parameters, keywords in SIGNATURES:
            real = real_function(source)
            native = native_function(parameters, keywords, real.__defaults__)
            real.__name__ = native.__name__ = 'renamed'
            for args, kwargs in CALLS:
                expected = outcome(real, args, kwargs)
                if expected[0] == 'TypeError':
                    self.assertEqual(outcome(native, args, kwargs), expected,
                                     '%s called with %r %r' % (source, args, kwargs))
            self.assertIn('<function renamed at ', repr(native))

    def test_keywords_must_be_strings(self):
        native = native_function(('self',), True, None)
        real = real_function('def f(self, **kwargs): pass')
        self.assertEqual(outcome(native, (1,), {1: 2}), outcome(real, (1,), {1: 2}))

    def test_keyword_dictionary_is_fresh_and_holds_only_the_extra_keywords(self):
        native = native_function(('self',), True, None)
        given = {'self': 1, 'x': 2}
        values, kwargs = native(**given)
        self.assertEqual((values, kwargs), ((1,), {'x': 2}))
        kwargs['y'] = 3
        self.assertEqual(given, {'self': 1, 'x': 2})

    def test_keyword_dictionary_iterates_as_a_defs(self):
        # A dictionary's order depends on how it was filled, not only on its keys: a copy of the
        # caller's dictionary (sized at once) can iterate otherwise than one filled key by key.
        def filled(count):
            given = {}
            for name in sorted(('k%d' % i for i in range(count)), reverse=True):
                given[name] = len(given)
            return given
        real = real_function('def f(self, **kwargs): return kwargs')
        native = native_function(('self',), True, None)
        for count in (6, 30, 45):
            given = filled(count)
            self.assertEqual(native(1, **given)[1].keys(), real(1, **given).keys(), count)
        self.assertNotEqual(dict(filled(30)).keys(), real(1, **filled(30)).keys())

    def test_default_objects_are_shared_not_copied(self):
        shared = {}
        native = native_function(('self', 'args'), True, (shared,))
        self.assertIs(native(1)[0][1], shared)
        self.assertIs(native(2)[0][1], shared)


# Hostile keys: values larger than 512 bytes, so that a freed one goes back to the system
# allocator where a sanitizer sees it.
BIG = tuple(range(100))


def echoing_def(parameters, keywords):
    """A def that returns what it was bound to, in the form the probe echoes."""
    source = 'def f(%s): return (%s), %s' % (
        ', '.join(parameters + (('**kw',) if keywords else ())),
        ''.join(p + ', ' for p in parameters), 'kw' if keywords else 'None')
    namespace = {}
    exec source in namespace
    return namespace['f']


def caught(function, kwargs):
    try:
        return 'ok', function(**kwargs)
    except (TypeError, Boom) as error:
        return type(error).__name__, str(error)


class HostileKeysTest(unittest.TestCase):
    longMessage = True
    """Keys whose comparison with a parameter name runs code in the middle of the binding: it
    empties the caller's dictionary, raises, or replaces the function's defaults. A native
    function binds or fails exactly as a def does, and never touches freed memory."""

    def cases(self, parameters):
        """(label, make(function) -> keyword dict for a call of that function): each a fresh
        dict, its key compared with the first parameter before it matches a later one or none."""
        first = parameters[0]
        names = parameters[1:] + ('zzz',)

        def emptying(base, name, function):
            return hostile.emptying(base(name), first, BIG)

        def raising(base, name, function):
            def boom():
                raise Boom('comparison of %s' % name)
            return {key(name, first, boom, base): BIG}

        def dropping_defaults(base, name, function):
            def drop():
                function.__defaults__ = None
            return {key(name, first, drop, base): BIG}

        for base in (str, unicode):
            for name in names:
                for action in (emptying, raising, dropping_defaults):
                    yield ('%s %s(%r)' % (action.__name__, base.__name__, name),
                           lambda f, a=action, b=base, n=name: a(b, n, f))

    def test_binding_under_hostile_keys_matches_a_def(self):
        for source, parameters, keywords in SIGNATURES:
            if not parameters:
                continue
            real = echoing_def(parameters, keywords)
            defaults = real_function(source).__defaults__
            native = native_function(parameters, keywords, defaults)
            for label, make in self.cases(parameters):
                # The def's old defaults are kept alive here: the interpreter itself reads them
                # through a borrowed pointer.
                real.__defaults__ = native.__defaults__ = defaults
                expected = caught(real, make(real))
                got = caught(native, make(native))
                self.assertEqual(got, expected, '%s: %s' % (source, label))

    def test_more_defaults_than_parameters_binds_the_last_ones(self):
        real = echoing_def(('a', 'b'), False)
        native = native_function(('a', 'b'), False, None)
        for defaults in ((1, 2, 3), (1, 2, 3, 4), (1,)):
            real.__defaults__ = native.__defaults__ = defaults
            for args, kwargs in [((), {}), ((9,), {}), ((), {'b': 8}), ((), {'a': 7}),
                                 ((1, 2, 3), {})]:
                self.assertEqual(outcome(native, args, kwargs), outcome(real, args, kwargs),
                                 '%r %r %r' % (defaults, args, kwargs))


class AttributesTest(unittest.TestCase):

    def setUp(self):
        self.native = native_function(('self', 'args'), True, ({},), '__init__',
                                      'VersionActual.__init__')

    def test_names_doc_and_defaults(self):
        f = self.native
        self.assertEqual((f.__name__, f.__qualname__, f.__module__),
                         ('__init__', 'VersionActual.__init__', MODULE))
        self.assertIsNone(f.__doc__)
        self.assertEqual(f.__defaults__, ({},))
        self.assertIsNone(native_function(('self',), False, None).__defaults__)
        self.assertIs(f.__globals__, globals())

    def test_binding_as_a_method(self):
        C = type('C', (object,), {'m': self.native})
        instance = C()
        bound = instance.m
        self.assertIsInstance(bound, types.MethodType)
        self.assertIs(bound.im_self, instance)
        self.assertIs(bound.im_func, self.native)
        unbound = C.m
        self.assertIsInstance(unbound, types.MethodType)
        self.assertIsNone(unbound.im_self)
        self.assertIs(unbound.im_class, C)
        self.assertEqual(bound.__qualname__, 'VersionActual.__init__')
        self.assertIsNone(bound.__doc__)
        self.assertEqual(bound(), ((instance, {}), {}))
        self.assertRaises(TypeError, unbound, 1)   # the interpreter's instance check
        self.assertEqual(unbound(instance, args=2), ((instance, 2), {}))
        self.assertIs(C.__dict__['m'], self.native)

    def test_closure_as_a_defs_without_free_variables(self):
        real = real_function('def f(self, args={}, **kwargs): pass')
        for name in ('__closure__', 'func_closure'):
            self.assertIsNone(getattr(self.native, name))
            for change in (lambda f: setattr(f, name, ()), lambda f: delattr(f, name)):
                with self.assertRaises(TypeError) as native_error:
                    change(self.native)
                with self.assertRaises(TypeError) as real_error:
                    change(real)
                self.assertEqual(str(native_error.exception), str(real_error.exception))

    def test_property_getter(self):
        getter = native_function(('self',), False, None, 'valor', 'C.valor')
        C = type('C', (object,), {'valor': property(getter)})
        instance = C()
        self.assertEqual(instance.valor, ((instance,), None))
        with self.assertRaises(AttributeError) as raised:
            instance.valor = 1
        self.assertEqual(str(raised.exception), "can't set attribute")

    def test_attributes_writable_as_a_functions(self):
        f = self.native
        f.__doc__ = 'x'
        f.extra = 1
        self.assertEqual((f.__doc__, f.__dict__['extra']), ('x', 1))
        self.assertRaises(TypeError, setattr, f, '__name__', 1)
        f.__defaults__ = None
        self.assertEqual(outcome(f, (), {})[1], '__init__() takes exactly 2 arguments (0 given)')

    def test_collected_in_a_cycle_through_its_globals(self):
        namespace = {'common_probe': common_probe, 'MODULE': MODULE}
        exec "f = common_probe.make_function('f', ('self',), False, None, MODULE, 'f')" in namespace
        ref = weakref.ref(namespace['f'])
        self.assertIs(namespace['f'].__globals__, namespace)
        del namespace
        gc.collect()
        self.assertIsNone(ref())

    def test_collected_in_a_cycle_and_weakly_referenced(self):
        f = native_function(('self',), False, None)
        f.me = f
        ref = weakref.ref(f)
        del f
        gc.collect()
        self.assertIsNone(ref())



class CodeObjectTest(unittest.TestCase):

    # Those a tool reads a signature or a name from. The byte code, its constants and its stack
    # are the stub's own (below).
    FIELDS = ('co_argcount', 'co_nlocals', 'co_varnames', 'co_flags', 'co_name', 'co_names',
              'co_freevars', 'co_cellvars')

    def test_every_signature_reads_as_a_defs(self):
        for source, parameters, keywords in SIGNATURES:
            real = real_function(source)
            native = native_function(parameters, keywords, real.__defaults__)
            code = native.func_code
            self.assertIs(native.__code__, code)
            for field in self.FIELDS:
                self.assertEqual(getattr(code, field), getattr(real.func_code, field),
                                 '%s: %s' % (source, field))
            self.assertEqual(inspect.getargs(code), inspect.getargs(real.func_code))
            self.assertEqual((code.co_filename, code.co_firstlineno), ('<pyx.Probe>', 1))
            self.assertIsNone(code.co_consts[0])   # where a def keeps its docstring

    def test_run_over_another_function_it_raises_naming_the_method(self):
        # The body is native: a function rebuilt from the code object must not seem to run it.
        message = 'Probe.f() is a native method of pyx.Probe: its code object cannot be run'
        for source, parameters, keywords in SIGNATURES:
            code = native_function(parameters, keywords, None).func_code
            rebuilt = types.FunctionType(code, {})
            with self.assertRaises(TypeError) as raised:
                rebuilt(*range(len(parameters)))
            self.assertEqual(str(raised.exception), message, source)
            with self.assertRaises(TypeError):
                exec code in {}

    def test_made_at_the_first_request_as_the_function_was_made(self):
        native = native_function(('self', 'a'), True, None)
        native.__module__ = 'elsewhere'
        native.__name__ = 'renamed'
        code = native.__code__
        self.assertEqual((code.co_filename, code.co_name), ('<pyx.Probe>', 'f'))
        self.assertIs(native.func_code, code)


def picklable():
    pass


native_picklable = common_probe.make_function('native_picklable', (), False, None, __name__,
                                              'native_picklable')


class CopyTest(unittest.TestCase):

    def pairs(self):
        real = real_function('def f(self, args={}, **kwargs): pass')
        return real, native_function(('self', 'args'), True, real.__defaults__)

    def test_copies_are_the_function_itself(self):
        for function in self.pairs():
            self.assertIs(copy.copy(function), function)
            self.assertIs(copy.deepcopy(function), function)

    def test_deep_copy_of_a_class_dictionary_keeps_its_functions(self):
        class Classic:
            pass

        def copied(function):
            C = common_probe.build_class('C', (Classic,), MODULE, 'C', None,
                                         [('m', function), ('p', property(function))])
            original = dict(vars(C))
            result = copy.deepcopy(original)
            return sorted((name, type(value) is type(original[name]), value is original[name])
                          for name, value in result.items())
        real, native = self.pairs()
        self.assertEqual(copied(native), copied(real))

    def test_pickled_by_reference_to_the_module_global(self):
        for module in (pickle, cPickle):
            for protocol in range(3):
                for function in (picklable, native_picklable):
                    dumped = module.dumps(function, protocol)
                    self.assertIs(module.loads(dumped), function)
                # Methods are not module globals: neither kind pickles (the error's type and
                # words depend on the function's type).
                for function in self.pairs():
                    self.assertRaises((module.PicklingError, TypeError), module.dumps, function,
                                      protocol)


class TracebackTest(unittest.TestCase):

    def entries(self, function, args):
        try:
            function(*args)
        except Exception as error:
            entries = traceback.extract_tb(sys.exc_info()[2])[1:]
            return error, [entry[:3] for entry in entries]
        self.fail('no exception')

    def test_an_exception_that_leaves_the_body_gets_the_functions_entry(self):
        real = real_function('def caller(callback): return callback()', 'caller')
        native = common_probe.make_caller(MODULE, 'Probe.caller')
        raised = KeyError('x')

        def callback():
            raise raised
        # (arguments, whether the exception left the body)
        for args, from_body in (((callback,), True), ((1,), True), ((), False), ((1, 2), False)):
            real_error, real_entries = self.entries(real, args)
            native_error, native_entries = self.entries(native, args)
            self.assertEqual((type(native_error), str(native_error)),
                             (type(real_error), str(real_error)))
            self.assertEqual([entry[2] for entry in native_entries],
                             [entry[2].replace('caller', 'Probe.caller') for entry in real_entries])
            self.assertEqual(('<pyx.Probe>', 1, 'Probe.caller') in native_entries, from_body, args)
        self.assertIs(self.entries(native, (callback,))[0], raised)


class AttributeWritesTest(unittest.TestCase):
    """Setting and deleting the writable attributes, step by step on one function, must give
    what the same steps give on a def: the same values read back under every alias, or the same
    exception."""

    # Each row: steps on one fresh function, (attribute, value) to set or (attribute,) to delete.
    STEPS = [
        [('__name__', 'g'), ('__name__', u'g'), ('__name__', 1), ('__name__',)],
        [('func_name', 'h'), ('func_name',)],
        [('__defaults__', (1,)), ('__defaults__', [1]), ('__defaults__', None),
         ('__defaults__',), ('__defaults__',), ('func_defaults', (2,)), ('func_defaults',)],
        [('__dict__', {'a': 1}), ('__dict__', 1), ('__dict__',), ('func_dict', {'b': 2}),
         ('func_dict',), ('c', 3), ('c',), ('c',)],
        [('__doc__', 'x'), ('__doc__', 1), ('__doc__',), ('__doc__',), ('func_doc', u'y'),
         ('func_doc',)],
        [('__module__', 'm'), ('__module__', 2), ('__module__',), ('__module__',)],
        [('__globals__', {}), ('func_globals', {}), ('func_globals',)],
    ]

    @staticmethod
    def state(function):
        return [(alias, repr(getattr(function, alias))) for alias in (
            '__name__', 'func_name', '__defaults__', 'func_defaults', '__doc__', 'func_doc',
            '__module__', '__dict__', 'func_dict')]

    @staticmethod
    def step(function, change):
        try:
            if len(change) == 2:  # each function gets a dictionary of its own
                setattr(function, change[0], copy.copy(change[1]))
            else:
                delattr(function, change[0])
        except Exception as error:
            return type(error), str(error)
        return 'ok'

    def test_every_step_as_on_a_def(self):
        for steps in self.STEPS:
            real = real_function('def f(self, args={}, **kwargs): pass')
            native = native_function(('self', 'args'), True, real.__defaults__)
            for change in steps:
                self.assertEqual(self.step(native, change), self.step(real, change),
                                 (steps, change))
                self.assertEqual(self.state(native), self.state(real), change)


if __name__ == '__main__':
    unittest.main()
