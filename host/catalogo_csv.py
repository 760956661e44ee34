# -*- coding: utf-8 -*-
"""CSV text of the catalogue tool, read and written row by row.

The tool reads text files written by people and spreadsheets, so its reader says where a row goes
wrong instead of guessing:

- cells are separated by commas, rows by line feeds (a CR LF ending counts as one); a UTF-8
  byte-order mark at the start of the file is not part of the first cell;
- a cell that begins with a double quote (blanks before it aside) runs to the matching closing
  quote, and may hold commas, line breaks and doubled quotes ("") in between; a quote anywhere
  else in a cell is an ordinary character;
- blanks (spaces, tabs) around a cell are not data and are dropped; inside quotes they are kept;
- a row with a carriage return outside quotes, text after a closing quote, or a cell longer than
  LIMIT characters is a bad row (`BadRow`); the rows after it are read as usual;
- a quoted cell still open at the end of the file is a fault of the whole file (`OpenQuote`).

Rows are yielded as they are read: a file of any length holds one row in memory at a time.
"""
import codecs
import csv
import re

# The longest cell, as the csv module allows by default.
LIMIT = csv.field_size_limit()

_BLANKS = ' \t'
_CLOSING = re.compile(r'((?:[^"]|"")*)"(?!")')   # the rest of a quoted cell, up to its end
_AFTER_QUOTE = re.compile(r'[ \t]*(,|$)')           # what may follow a closing quote
_LEADING = re.compile(r'[ \t]*')


class BadRow(object):
    """A row that cannot be split into cells; `reason` says why."""

    def __init__(self, reason):
        self.reason = reason


class OpenQuote(Exception):
    """A quoted cell begun at `line` is not closed when the file ends."""

    def __init__(self, line):
        Exception.__init__(self, line)
        self.line = line


class _TooLong(object):
    """What stays of a quoted cell past LIMIT: only its length, never its text."""


def _body(line):
    """The line without its line feed (and the carriage return before it), and that ending."""
    if line.endswith('\r\n'):
        return line[:-2], line[-2:]
    if line.endswith('\n'):
        return line[:-1], line[-1:]
    return line, ''


def _cell_too_long(count):
    return u"cell %d is longer than %d characters" % (count, LIMIT)


class _Row(object):
    """The cells of one row while its lines come in."""

    def __init__(self, start):
        self.start = start
        self.cells = []
        self.open = None        # the parts of a quoted cell that goes on to the next line
        self.size = 0
        self.fault = None

    def feed(self, body, ending):
        """Reads one more line of the row; True when the row ends with it."""
        position = 0 if self.open is None else self.close(body, ending, 0)
        while position is not None and position >= 0:
            position = _LEADING.match(body, position).end()
            if body.startswith('"', position):
                self.open, self.size = [], 0
                position = self.close(body, ending, position + 1)
            else:
                position = self.plain(body, position)
        return position is not None

    # Each reader of a cell gives the position of the next cell, -1 at the end of the row, or
    # None when the row goes on to the next line.

    def plain(self, body, position):
        comma = body.find(',', position)
        cell = body[position:] if comma < 0 else body[position:comma]
        if '\r' in cell:
            self.bad(u"cell %d holds a carriage return outside quotes (lines must end with "
                     u"LF or CR LF)" % (len(self.cells) + 1))
        elif len(cell) > LIMIT:
            self.bad(_cell_too_long(len(self.cells) + 1))
        self.cells.append(cell.strip(_BLANKS))
        return -1 if comma < 0 else comma + 1

    def close(self, body, ending, position):
        found = _CLOSING.match(body, position)
        if found is None:
            self.keep(body[position:] + ending)
            return None
        self.keep(found.group(1))
        parts, self.open = self.open, None
        if parts is _TooLong:
            self.bad(_cell_too_long(len(self.cells) + 1))
            self.cells.append('')
        else:
            self.cells.append(''.join(parts).replace('""', '"'))
        after = _AFTER_QUOTE.match(body, found.end())
        if after is None:
            self.bad(u"cell %d has text after its closing quote" % len(self.cells))
            return -1
        return after.end() if after.group(1) == ',' else -1

    def keep(self, text):
        if self.open is _TooLong:
            return
        self.size += len(text)
        if self.size > LIMIT:
            self.open = _TooLong
        else:
            self.open.append(text)

    def bad(self, reason):
        if self.fault is None:
            self.fault = reason


def rows(stream):
    """(line where the row starts, cells or BadRow) of each row that is not blank, the header
    first; OpenQuote at the end of a file that leaves a quoted cell open."""
    row = None
    number = 0
    for line in stream:
        number += 1
        if number == 1 and line.startswith(codecs.BOM_UTF8):
            line = line[len(codecs.BOM_UTF8):]
        body, ending = _body(line)
        if row is None:
            if not body.strip(_BLANKS):
                continue
            if '"' not in body and '\r' not in body and len(body) <= LIMIT:
                yield number, [cell.strip(_BLANKS) for cell in body.split(',')]
                continue
            row = _Row(number)
        if row.feed(body, ending):
            yield row.start, BadRow(row.fault) if row.fault else row.cells
            row = None
    if row is not None:
        raise OpenQuote(row.start)


# --- writing ------------------------------------------------------------------------------------

_NEEDS_QUOTES = re.compile(u'[,"\r\n]|^[ \t]|[ \t]$', re.UNICODE)


def cell_text(text):
    """A cell as the reader takes it back unchanged: quoted when it holds a separator, a quote,
    a line break or blanks at either end (which would otherwise be dropped)."""
    if _NEEDS_QUOTES.search(text):
        return u'"' + text.replace(u'"', u'""') + u'"'
    return text


def row_text(cells):
    return u','.join(cell_text(cell) for cell in cells) + u'\n'
