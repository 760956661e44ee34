# -*- coding: utf-8 -*-
"""The tables of the catalogue tool's listing, written row by row and fitted to a terminal."""
import os
import re

# Rows read before the widths of the columns are fixed; the rows after them are cut to fit.
WIDTH_SAMPLE = 200
NARROWEST = 6

# Characters that move the cursor, break or reorder a line, or begin a terminal's escape sequence:
# the C0 and C1 controls, DEL, the line and paragraph separators and the bidirectional controls.
_CONTROLS = re.compile(u'[\x00-\x1f\x7f-\x9f\u2028\u2029\u202a-\u202e\u2066-\u2069]')
_NAMED = {u'\n': u'\\n', u'\r': u'\\r', u'\t': u'\\t'}


def _escaped(found):
    character = found.group()
    named = _NAMED.get(character)
    if named:
        return named
    code = ord(character)
    return (u'\\x%02x' if code < 0x100 else u'\\u%04x') % code


def printable(text):
    """`text` with its control characters written as escapes (\\n, \\t, \\x1b, \\u2028): one line
    of a table or a message, which shows the text and cannot act on the terminal."""
    if _CONTROLS.search(text) is None:
        return text
    return _CONTROLS.sub(_escaped, text)


class Table(object):
    """Rows of a listing written as they come; the first WIDTH_SAMPLE rows set the widths of
    the columns, which fit in `width` characters when a width is given (a terminal)."""

    def __init__(self, names, right, stream, width, floors=None):
        self.names, self.right, self.stream, self.width = names, right, stream, width
        self.floors = floors or {}          # column -> width it takes at least
        self.waiting = []
        self.widths = None

    def add(self, cells):
        cells = [printable(cell) for cell in cells]
        if self.widths is not None:
            self.write(cells)
            return
        self.waiting.append(cells)
        if len(self.waiting) >= WIDTH_SAMPLE:
            self.flush()

    def flush(self):
        if self.widths is None:
            self.widths = self.fit([max([len(name), self.floors.get(i, 0)] +
                                        [len(row[i]) for row in self.waiting])
                                    for i, name in enumerate(self.names)])
            self.write(self.names)
            for cells in self.waiting:
                self.write(cells)
            self.waiting = []

    def fit(self, widths):
        """Narrows the line until it fits: first the headers of number columns down to their
        values, then the widest text columns (never below NARROWEST)."""
        if not self.width:
            return widths
        widths = list(widths)
        values = [max([1] + [len(row[i]) for row in self.waiting]) for i in range(len(widths))]
        floors = [max(values[i], NARROWEST) if self.right[i] else NARROWEST
                  for i in range(len(widths))]
        for numbers in (True, False):
            while 2 + sum(widths) + 2 * (len(widths) - 1) > self.width:
                narrower = [i for i, w in enumerate(widths)
                            if self.right[i] == numbers and w > floors[i]]
                if not narrower:
                    break
                widths[max(narrower, key=lambda i: widths[i])] -= 1
        return widths

    def write(self, cells):
        shown = []
        last = len(cells) - 1
        for i, (cell, width) in enumerate(zip(cells, self.widths)):
            if self.width and len(cell) > width:
                cell = cell[:width - 1] + u'\u2026'
            if self.right[i]:
                cell = cell.rjust(width)
            elif i < last:
                cell = cell.ljust(width)
            shown.append(cell)
        self.stream.write((u'  ' + u'  '.join(shown)).encode('utf-8') + '\n')


def terminal_width(stream):
    """The width of the terminal `stream` writes to; None for a file or pipe (nothing is cut)."""
    isatty = getattr(stream, 'isatty', None)
    if isatty is None or not isatty():
        return None
    try:
        import fcntl
        import struct
        import termios
        rows_columns = struct.unpack('hh', fcntl.ioctl(stream.fileno(), termios.TIOCGWINSZ,
                                                       '\0' * 4))
        if rows_columns[1] > 0:
            return rows_columns[1]
    except (ImportError, IOError, OSError):
        pass
    try:
        return int(os.environ.get('COLUMNS', '')) or 80
    except ValueError:
        return 80
