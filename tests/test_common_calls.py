# -*- coding: utf-8 -*-
"""The glue's calls against the interpreter's own.

`call` and `call_method` take shortcuts (a Python function's frame filled directly, one of our
functions called without an argument tuple, a method called without its bound method). Each
must give what the plain statement gives: the same result, or the same exception with the same
message, for every kind of callee and attribute the host may hand over.
"""
import sys
import traceback
import unittest

import common_probe as probe


def outcome(thunk):
    try:
        value = thunk()
    except Exception as e:
        return ('raised', type(e), str(e))
    if hasattr(value, 'im_func'):
        return ('method', value.im_func, value.im_self, value.im_class)
    if isinstance(value, Plain):
        return ('instance', type(value))
    return ('value', value)


def written(callee, args, pairs):
    """The call as a statement writes it, every argument spelt out: with `*` or `**` the
    interpreter would gather the keywords in a dictionary, and check them in its order."""
    names = ['_p%d' % i for i in range(len(args))]
    names += ['%s=_v%d' % (name, i) for i, (name, _) in enumerate(pairs)]
    values = dict(('_p%d' % i, value) for i, value in enumerate(args))
    values.update(('_v%d' % i, value) for i, (_, value) in enumerate(pairs))
    values['_f'] = callee
    return lambda: eval('_f(%s)' % ', '.join(names), values)


# ----------------------------------------------------------------------------------- callees

def none():
    return 'none'


def one(a):
    return ('one', a)


def with_default(a, b=2):
    return ('with_default', a, b)


def with_keywords(a, **kw):
    return ('with_keywords', a, sorted(kw.items()))


def with_star(*args, **kw):
    return ('with_star', args, sorted(kw.items()))


def closure():
    seen = ['closed']

    def inner(a):
        return (seen[0], a)
    return inner


def generator(a):
    yield a


class Plain(object):
    def method(self, a, b=5):
        return ('method', self.__class__.__name__, a, b)

    @staticmethod
    def static(a):
        return ('static', a)

    @classmethod
    def klass(cls, a):
        return ('klass', cls.__name__, a)

    def __call__(self, a):
        return ('called', a)


class Old:
    def method(self, a, b=5):
        return ('old', a, b)


class Derived(Plain):
    pass


class Counting(type):
    """A metaclass whose instance check is code of the host's: it must run once a call."""
    checks = 0

    def __instancecheck__(cls, instance):
        Counting.checks += 1
        return type.__instancecheck__(cls, instance)


class Checked(object):
    __metaclass__ = Counting

    def method(self, a, b=5):
        return ('checked', a, b)


class Gathering(object):
    def method(self, a, **kw):
        return ('gathering', a, list(kw))


PLAIN = Plain()
NATIVE = probe.make_function('native', ('a', 'b'), False, (2,), 'pyx.Probe', 'native')
NATIVE_KEYWORDS = probe.make_function('native', ('a',), True, None, 'pyx.Probe', 'native')
CALLEES = [
    NATIVE, NATIVE_KEYWORDS,
    none, one, with_default, with_keywords, with_star, closure(), PLAIN.method, Plain.method,
    Plain.static, Plain.klass, PLAIN, Old().method, Old.method, len, dict, Plain, Derived().method,
    3,
]

# (positional arguments, keyword pairs)
CALLS = [
    ((), ()),
    ((1,), ()),
    ((1, 2), ()),
    ((1, 2, 3), ()),
    ((PLAIN,), ()),
    ((PLAIN, 1), ()),
    ((1,), (('b', 3),)),
    ((), (('a', 1),)),
    ((1,), (('a', 2),)),
    ((1,), (('z', 9),)),
    ((1, 2), (('b', 3), ('c', 4))),
    ((PLAIN,), (('a', 1), ('b', 2))),
]


class CallTest(unittest.TestCase):

    def test_every_callee_and_call_as_the_interpreter_calls(self):
        for callee in CALLEES:
            for args, pairs in CALLS:
                expected = outcome(written(callee, args, pairs))
                got = outcome(lambda: probe.call(callee, args, pairs))
                self.assertEqual(got, expected, (callee, args, pairs))

    def test_unbound_methods_as_the_interpreter_calls_them(self):
        """Called with an instance of the class, or of a subclass, or with anything else; with
        keywords that name parameters, repeat one, or go to `**kw` in the statement's order."""
        checked, derived = Checked(), Derived()
        cases = [
            (Plain.method, (derived, 1), ()), (Plain.method, (derived,), (('b', 2), ('a', 1))),
            (Plain.method, (derived, 1), (('a', 2),)), (Plain.method, (Old(), 1), ()),
            (Plain.method, (), (('a', 1),)), (Checked.method, (checked, 1), (('b', 2),)),
            (Checked.method, (PLAIN, 1), ()), (Gathering.method, (Gathering(), 1), (('z', 1),)),
            (Gathering.method, (Gathering(), 1), (('y', 1), ('x', 3))),
        ]
        for callee, args, pairs in cases:
            before = Counting.checks
            expected = outcome(written(callee, args, pairs))
            checks = Counting.checks - before
            got = outcome(lambda: probe.call(callee, args, pairs))
            self.assertEqual((got, Counting.checks - before - checks), (expected, checks),
                             (callee, args, pairs))

    def test_classes_made_and_initialised_as_the_interpreter_makes_them(self):
        """Instances of classes with an `__init__` in Python, theirs or inherited, with
        defaults, keywords and `**kw`; an `__init__` that returns a value or raises; classes
        with their own `__new__`, metaclass or abstract methods, and old-style ones."""
        class Initialised(object):
            def __init__(self, a, b=5, **kw):
                self.seen = (a, b, list(kw))

        class Inherited(Initialised):
            pass

        class Returning(object):
            def __init__(self, a):
                return a

        class Raising(object):
            def __init__(self, a):
                raise KeyError(a)

        class Made(Initialised):
            def __new__(cls, *args, **kw):
                made = object.__new__(cls)
                made.new = args
                return made

        class Counted(Initialised):
            __metaclass__ = Counting

        class Abstract(Initialised):
            pass
        Abstract.__abstractmethods__ = frozenset(['f'])

        class Classic:
            def __init__(self, a, b=5):
                self.seen = (a, b)

        def state(thunk):
            try:
                made = thunk()
            except Exception as e:
                return ('raised', type(e), str(e))
            return (type(made), sorted(vars(made).items()))
        for cls in (Initialised, Inherited, Returning, Raising, Made, Counted, Abstract, Classic):
            for args, pairs in CALLS + [((1,), (('b', 2), ('c', 3))), ((1,), (('c', 3),))]:
                expected = state(written(cls, args, pairs))
                got = state(lambda: probe.call(cls, args, pairs))
                self.assertEqual(got, expected, (cls, args, pairs))

    def test_an_instance_whose_init_fails_is_released(self):
        import weakref
        made = []

        class Raising(object):
            def __init__(self, a):
                made.append(weakref.ref(self))
                raise KeyError(a)
        self.assertRaises(KeyError, probe.call, Raising, (1,), ())
        self.assertIsNone(made[0]())

    def test_calls_reach_the_recursion_limit_at_the_interpreters_depth(self):
        """A class, and a closure called without arguments, each calling itself again through
        `make`: the glue's call stops at the depth the statement stops at."""
        def depth(make, closure):
            levels = []

            class Deeper(object):
                def __init__(self):
                    levels.append(1)
                    make(Deeper)

            def deeper():
                levels.append(1)
                make(deeper)
            try:
                make(deeper if closure else Deeper)
            except RuntimeError:
                pass
            return len(levels)
        for closure in (False, True):
            self.assertEqual(depth(lambda callee: probe.call(callee, (), ()), closure),
                             depth(lambda callee: callee(), closure), closure)

    def test_a_generator_function_gives_its_generator(self):
        made = probe.call(generator, (7,), ())
        self.assertEqual(list(made), [7])

    def test_an_exception_keeps_the_callees_frame_in_its_traceback(self):
        def fails(a):
            raise KeyError(a)
        try:
            probe.call(fails, (3,), ())
        except KeyError:
            names = [entry[2] for entry in traceback.extract_tb(sys.exc_info()[2])]
        self.assertEqual(names[-1], 'fails')

    def test_deep_recursion_through_the_glue_raises_instead_of_crashing(self):
        def again(n):
            return probe.call(again, (n + 1,), ())
        self.assertRaises(RuntimeError, again, 0)

    def test_keyword_dictionary_calls(self):
        for callee in (with_keywords, with_star, with_default, PLAIN.method, Plain):
            for kwargs in ({}, {'a': 1}, {'a': 1, 'b': 2}, {'a': 1, 'zz': 3}):
                expected = outcome(lambda: callee(**kwargs))
                got = outcome(lambda: probe.call_with_keywords(callee, dict(kwargs)))
                self.assertEqual(got, expected, (callee, kwargs))


# ------------------------------------------------------------------------------- attributes

class Shadowed(Plain):
    pass


class ByProperty(object):
    @property
    def method(self):
        return lambda a, b=5: ('property', a, b)


class ByGetattr(object):
    def __getattr__(self, name):
        return lambda a, b=5: ('getattr', name, a, b)


class ByGetattribute(Plain):
    def __getattribute__(self, name):
        if name == 'method':
            return lambda a, b=5: ('getattribute', a, b)
        return object.__getattribute__(self, name)


class Slotted(Plain):
    __slots__ = ()


def native_method_class():
    native = probe.make_function('method', ('self', 'a', 'b'), False, (5,), 'pyx.Probe',
                                 'Native.method')

    class Native(object):
        method = native
    return Native


def targets():
    shadowed = Shadowed()
    shadowed.method = lambda a, b=5: ('instance', a, b)
    return [PLAIN, Derived(), shadowed, ByProperty(), ByGetattr(), ByGetattribute(), Slotted(),
            Old(), native_method_class()(), Plain, Old]


class CallMethodTest(unittest.TestCase):

    def test_every_kind_of_attribute_as_the_statement_finds_it(self):
        for target in targets():
            for name in ('method', 'static', 'klass', 'missing'):
                for args, pairs in (((1,), ()), ((1,), (('b', 2),)), ((), ()), ((PLAIN, 1), ())):
                    expected = outcome(lambda: written(getattr(target, name), args, pairs)())
                    got = outcome(lambda: probe.call_method(target, name, args, pairs))
                    self.assertEqual(got, expected, (target, name, args, pairs))

    def test_a_method_read_before_its_arguments_calls_as_the_statement_calls(self):
        for target in targets():
            for name in ('method', 'static', 'klass', 'missing'):
                for args, pairs in (((1,), ()), ((1,), (('b', 2),)), ((), ())):
                    expected = outcome(lambda: written(getattr(target, name), args, pairs)())
                    got = outcome(
                        lambda: probe.call_read_method(target, name, none, args, pairs))
                    self.assertEqual(got, expected, (target, name, args, pairs))

    def test_a_method_read_before_its_arguments_is_the_one_called(self):
        """`obj.method(change())` calls the method read before `change()` ran, whatever
        `change()` did to the instance or its class."""
        class Changing(object):
            def method(self, a):
                return ('first', a)

        def change():
            Changing.method = lambda self, a: ('second', a)
            target.method = lambda a: ('own', a)
        for call in (lambda: target.method(change() or 1),
                     lambda: probe.call_read_method(target, 'method', change, (1,), ())):
            target = Changing()
            Changing.method = lambda self, a: ('first', a)
            self.assertEqual(call(), ('first', 1))
        self.assertEqual(sys.getrefcount(target), 2)

    def test_the_method_is_read_at_each_call(self):
        class Changing(object):
            def method(self, a):
                return 'first'
        target = Changing()
        self.assertEqual(probe.call_method(target, 'method', (1,), ()), 'first')
        Changing.method = lambda self, a: 'second'
        self.assertEqual(probe.call_method(target, 'method', (1,), ()), 'second')
        target.method = lambda a: 'own'
        self.assertEqual(probe.call_method(target, 'method', (1,), ()), 'own')


if __name__ == '__main__':
    unittest.main()
