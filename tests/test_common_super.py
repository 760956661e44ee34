# -*- coding: utf-8 -*-
"""`super(cls, obj).name` of the glue against the interpreter's own, for every kind of attribute
the classes after `cls` may hold, for objects that are and are not instances of `cls`, and with
`super` standing for something else."""
import unittest

import common_probe


class Base(object):
    plain = 'base plain'

    def method(self):
        return 'base method'

    @property
    def prop(self):
        return ('base prop', self)

    @classmethod
    def cm(cls):
        return cls

    @staticmethod
    def sm():
        return 'static'


class Classic:
    classic = 'from a classic class'

    def method(self):
        return 'classic method'


class Middle(Base, Classic):
    plain = 'middle plain'

    def method(self):
        return 'middle method'


class Leaf(Middle):
    pass


class SuperSub(super):
    pass


# A class that is also an instance of its own base: super starts from the class, not its type.
class Meta(type, Base):
    pass


class Ruled(Base):
    __metaclass__ = Meta


NAMES = ['method', 'plain', 'prop', 'cm', 'sm', 'classic', 'missing', '__init__', '__class__',
         '__thisclass__', '__self__', '__self_class__', '__repr__']
OBJECTS = [Leaf(), Middle(), Base(), Leaf, Ruled, object(), 5, None]
CLASSES = [Leaf, Middle, Base, Classic, object, type(None), 5]


def outcome(read):
    try:
        value = read()
    except Exception as error:
        return type(error).__name__, str(error)
    # The super object's own methods are bound to a super object made for that one lookup.
    owner = getattr(value, '__self__', None)
    if isinstance(owner, super) and not isinstance(value, (type, type(Base.method))):
        return 'of the super object', type(owner), value.__name__
    return 'ok', value


class SuperAttributeTest(unittest.TestCase):

    def test_every_lookup_as_the_interpreters_super(self):
        for builtin in (super, SuperSub):
            for cls in CLASSES:
                for obj in OBJECTS:
                    for name in NAMES:
                        expected = outcome(lambda: getattr(builtin(cls, obj), name))
                        got = outcome(lambda: common_probe.super_attr(builtin, cls, obj, name))
                        self.assertEqual(got, expected, (builtin, cls, obj, name))

    def test_a_super_of_another_kind_is_called_and_its_result_read(self):
        calls = []

        class Answer(object):
            method = 'answered'

        def fake(cls, obj):
            calls.append((cls, obj))
            return Answer()

        leaf = Leaf()
        self.assertEqual(common_probe.super_attr(fake, Leaf, leaf, 'method'), 'answered')
        self.assertEqual(calls, [(Leaf, leaf)])

    def test_a_failing_descriptor_raises_its_own_error(self):
        class Failing(object):
            @property
            def broken(self):
                raise KeyError('inside')

        class Child(Failing):
            pass

        with self.assertRaises(KeyError):
            common_probe.super_attr(super, Child, Child(), 'broken')


if __name__ == '__main__':
    unittest.main()
