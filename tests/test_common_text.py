# -*- coding: utf-8 -*-
"""The glue's unicode texts against the interpreter's decoder.

A text of the code (a label, a literal) is made from its UTF-8 bytes; a text joined from unicode
texts and ASCII byte strings (a table name, a display text) is written straight into its object.
Each must be what `.decode('utf-8')` makes of the same bytes, or raise what it raises. Valid
where unicode is narrow too (the 32-bit Windows interpreter): every text is made from its bytes,
never with `unichr`, so that characters past U+FFFF are the decoder's surrogate pairs there.
"""
import random
import struct
import unittest

import common_probe as probe


def utf8(code_point):
    """The UTF-8 bytes of one code point, surrogates included, as a str."""
    if code_point < 0x80:
        return chr(code_point)
    if code_point < 0x800:
        return struct.pack('BB', 0xC0 | code_point >> 6, 0x80 | code_point & 0x3F)
    if code_point < 0x10000:
        return struct.pack('BBB', 0xE0 | code_point >> 12, 0x80 | code_point >> 6 & 0x3F,
                           0x80 | code_point & 0x3F)
    return struct.pack('BBBB', 0xF0 | code_point >> 18, 0x80 | code_point >> 12 & 0x3F,
                       0x80 | code_point >> 6 & 0x3F, 0x80 | code_point & 0x3F)


def outcome(thunk):
    try:
        made = thunk()
    except Exception as e:
        return ('raised', type(e), str(e))
    return ('made', type(made), made)


# One character of each length of UTF-8, the ends of each range and a surrogate (which the
# decoder of Python 2 takes).
ONE_EACH = [utf8(c) for c in (0x41, 0x7F, 0x80, 0xE9, 0x3A9, 0x7FF, 0x800, 0x20AC, 0xD800,
                              0xFFFF, 0x10000, 0x1F600, 0x10FFFF)]

# Sequences the decoder refuses: a lone continuation byte, a lead byte cut short or followed by
# another letter, overlong forms, bytes that never start a sequence, a code point past U+10FFFF.
INVALID = ['\x80', '\xbf', '\xc3', '\xc3a', '\xc0\x80', '\xc1\xbf', '\xe0\x80\x80', '\xe2\x82',
           '\xf0\x9f\x98', '\xf8\x88\x80\x80\x80', '\xff', '\xf4\x90\x80\x80']

# Code points to draw from, weighted towards the catalogue's own: ASCII and Latin letters.
RANGES = [(0x01, 0x7F)] * 6 + [(0x80, 0x7FF)] * 3 + [(0x800, 0xFFFF), (0x10000, 0x10FFFF)]


def random_bytes(rng, length):
    return ''.join(utf8(rng.randint(*rng.choice(RANGES))) for _ in range(length))


def random_ascii(rng, length):
    return ''.join(chr(rng.randint(1, 0x7F)) for _ in range(length))


class DecodedTextTest(unittest.TestCase):

    def assertDecodes(self, data):
        self.assertEqual(outcome(lambda: probe.unicode(data)),
                         outcome(lambda: data.decode('utf-8')), repr(data))

    def test_short_texts_and_each_length_of_sequence(self):
        for data in ['', 'a', 'ab'] + ONE_EACH + [a + b for a in ONE_EACH for b in ONE_EACH]:
            self.assertDecodes(data)

    def test_faulty_sequences_raise_as_the_decoder_does(self):
        for data in INVALID:
            for around in ('', 'a', 'abcdefgh', utf8(0xE9)):
                self.assertDecodes(data + around)
                self.assertDecodes(around + data)

    def test_random_texts_and_bytes(self):
        rng = random.Random(20240229)
        for _ in range(2000):
            self.assertDecodes(random_bytes(rng, rng.randint(0, 40)))
            self.assertDecodes(''.join(chr(rng.randint(1, 0xFF))
                                       for _ in range(rng.randint(1, 20))))


class Text(unicode):
    pass


class JoinedTextTest(unittest.TestCase):
    """`joinedText` takes unicode texts, exactly, and byte strings of ASCII, as objects or as
    C strings of the code; it gives what decoding each and joining them gives, in a new object.
    Anything else it leaves to the interpreter."""

    def assertJoins(self, parts):
        expected = u''.join(p.decode('utf-8') if isinstance(p, str) else p for p in parts)
        for c_strings in (False, True):
            made = probe.joined_text(tuple(parts), c_strings)
            if not probe.FAST_PATHS:
                self.assertIsNone(made)
                continue
            self.assertEqual((type(made), made), (unicode, expected), (parts, c_strings))
            # A text of its own, but the empty one, which the interpreter shares.
            for part in parts:
                if expected:
                    self.assertIsNot(made, part)

    def test_unicode_and_ascii_parts(self):
        texts = [u'', u'x', u'\x00', u'catálogo'] + [data.decode('utf-8') for data in ONE_EACH]
        for text in texts:
            for parts in ([text], [text, '_', 'Fabricante'], ['abc', text], [text, text, '']):
                self.assertJoins(parts)

    def test_random_parts(self):
        rng = random.Random(7)
        for _ in range(2000):
            parts = []
            for _ in range(rng.randint(1, 4)):
                if rng.random() < 0.6:
                    parts.append(random_bytes(rng, rng.randint(0, 30)).decode('utf-8'))
                else:
                    parts.append(random_ascii(rng, rng.randint(0, 30)))
            self.assertJoins(parts)

    def test_other_parts_are_left_to_the_interpreter(self):
        for other in ['caf\xc3\xa9', '\x80', '\xff', Text(u'sub'), 7, None]:
            for parts in ((other,), (u'abc', other), ('abc', other, u'd')):
                for c_strings in (False, True):
                    self.assertIsNone(probe.joined_text(parts, c_strings), (parts, c_strings))



class ConstantTest(unittest.TestCase):

    def test_a_constant_that_ended_leaves_the_list_of_those_made_at_start(self):
        # One made by mistake with automatic storage; the list outlives it.
        for text in ('ended', 'x' * 600):
            self.assertIs(probe.constants_after_one_ended(text), True)

if __name__ == '__main__':
    unittest.main()
