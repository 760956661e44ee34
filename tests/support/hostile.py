# -*- coding: utf-8 -*-
"""Keys and values that fight back: keys equal to a name, but running code of their own when
compared with another, as a caller's dictionary may hold them; values whose special methods
raise."""


class Boom(Exception):
    """What a hostile key or value raises."""


class Failing(object):
    """A value whose special methods named in `failing` raise Boom, with a message beyond the
    small-object allocator; the others answer: true, equal to nothing, 3 as a number and a long
    text as unicode."""

    def __init__(self, *failing):
        self.failing = failing

    def _answer(self, method, answer):
        if method in self.failing:
            raise Boom('%s of %r %s' % (method, self, 'x' * 600))
        return answer

    def __nonzero__(self):
        return self._answer('__nonzero__', True)

    def __eq__(self, other):
        return self._answer('__eq__', False)

    def __int__(self):
        return self._answer('__int__', 3)

    def __unicode__(self):
        return self._answer('__unicode__', u'v' * 600)

    __hash__ = object.__hash__

    def __repr__(self):
        return 'Failing(%s)' % ', '.join(self.failing)


def key(text, trigger, action, base=str):
    """A key of type `base` (str or unicode) equal to `text`, whose comparison with `trigger`
    first runs `action()`."""
    class Key(base):
        def __eq__(self, other):
            if other == trigger:
                action()
                return False
            return base.__eq__(self, other)
        __hash__ = base.__hash__
    return Key(text)


def _emptying_key(base):
    class Key(base):
        def __eq__(self, other):
            if other == self.trigger:
                self.target.clear()
                return False
            return base.__eq__(self, other)
        __hash__ = base.__hash__
    Key.__name__ = 'Emptying' + base.__name__.capitalize()
    return Key


# One key class per text type serves every call, so that repeating a call makes no new class.
_EMPTYING = {str: _emptying_key(str), unicode: _emptying_key(unicode)}


def emptying(text, trigger, value):
    """A dictionary of `value` under a key equal to `text` (of its type, str or unicode) that
    empties the dictionary when compared with `trigger`: called with ** straight away, the key
    and the value are freed under the binding's feet unless it holds references of its own."""
    d = {}
    key = _EMPTYING[type(text)](text)
    key.trigger, key.target = trigger, d
    d[key] = value
    return d
