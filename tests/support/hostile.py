# -*- coding: utf-8 -*-
"""Keyword keys that fight back: equal to a name, but running code of their own when compared
with another, as a caller's dictionary may hold them."""


class Boom(Exception):
    """What a hostile key or value raises."""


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
