# -*- coding: utf-8 -*-
"""Keyword dicts whose one key, compared with a parameter name while a call binds its
arguments, empties the dict: the key and the value are freed under the binding's feet unless
it holds its own references.

    f(**emptying('z' * 1000, value))       # called with ** straight away: f binds from it

One key class per text type serves every call, so that repeating a call makes no new class.
"""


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


_KEYS = {str: _emptying_key(str), unicode: _emptying_key(unicode)}


def emptying(text, value, trigger='self'):
    """{text: value}, whose key empties the dict when compared with `trigger`."""
    d = {}
    key = _KEYS[type(text)](text)
    key.trigger, key.target = trigger, d
    d[key] = value
    return d
