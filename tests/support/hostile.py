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


def emptying(text, trigger, value, base=str):
    """A dictionary of `value` under a key that empties the dictionary when compared with
    `trigger`."""
    d = {}
    d[key(text, trigger, d.clear, base)] = value
    return d
