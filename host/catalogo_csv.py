# -*- coding: utf-8 -*-
"""CSV text of the catalogue tool, read and written row by row.

The tool reads text files written by people and spreadsheets, so its reader says where a row goes
wrong instead of guessing:

- the file is UTF-8 text; a UTF-8 byte-order mark at its start is not part of the first cell. A
  file in another encoding (a line that is not UTF-8, a UTF-16 file, a workbook) is a fault of the
  whole file (`NotText`), which says what the file looks like;
- cells are separated by commas, rows by line feeds (a CR LF ending counts as one);
- a cell that begins with a double quote (blanks before it aside) runs to the matching closing
  quote, and may hold commas, line breaks and doubled quotes ("") in between; a quote anywhere
  else in a cell is an ordinary character;
- blanks (spaces, tabs) around a cell are not data and are dropped; inside quotes they are kept;
- an empty cell is no value; the quoted empty cell "" is the empty text (`EMPTY_TEXT`), and the
  unquoted cell \\N is a missing value, NULL (None);
- a row with a carriage return outside quotes, text after a closing quote, a cell longer than
  LIMIT characters or more than ROW_LIMIT bytes in all is a bad row (`BadRow`); the rows after it
  are read as usual;
- a quoted cell still open at the end of the file is a fault of the whole file (`OpenQuote`).

Rows are yielded as they are read, their cells as unicode: a file of any length holds one row in
memory at a time, and a row at most ROW_LIMIT bytes of it.
"""
import codecs
import csv
import re

# The longest cell, in characters, as the csv module allows by default.
LIMIT = csv.field_size_limit()
# The longest row (a line, or the lines of a row whose quoted cells hold line breaks), in bytes;
# the reader keeps no more of a longer one.
ROW_LIMIT = 8 * LIMIT

NULL_CELL = u'\\N'

_BLANKS = u' \t'
_CLOSING = re.compile(u'((?:[^"]|"")*)"(?!")')   # the rest of a quoted cell, up to its end
_AFTER_QUOTE = re.compile(u'[ \t]*(,|$)')          # what may follow a closing quote
_LEADING = re.compile(u'[ \t]*')
# Pieces in which the rest of an overlong line is read and dropped.
_CHUNK = 1 << 16


class _EmptyText(unicode):
    """The quoted empty cell, told from the unquoted one by identity."""


EMPTY_TEXT = _EmptyText(u'')


class BadRow(object):
    """A row that cannot be split into cells; `reason` says why."""

    def __init__(self, reason):
        self.reason = reason


class OpenQuote(Exception):
    """A quoted cell begun at `line` is not closed when the file ends."""

    def __init__(self, line):
        Exception.__init__(self, line)
        self.line = line


class NotText(Exception):
    """The file is not UTF-8 text from `line` on. `looks` says what it seems to be: 'utf-16',
    'workbook', 'binary' or 'cp1252' (the Windows code page of western Europe, of which Latin-1
    is a part); `sample` is the text around the first byte that is not UTF-8, read as cp1252."""

    def __init__(self, line, looks, sample=u''):
        Exception.__init__(self, line, looks)
        self.line, self.looks, self.sample = line, looks, sample


def is_empty(cells):
    """A row of empty cells (what a spreadsheet writes for a formatted empty row)."""
    for cell in cells:
        if cell is None or cell or cell is EMPTY_TEXT:
            return False
    return True


class _TooLong(object):
    """What stays of a quoted cell past LIMIT: only its length, never its text."""


def _body(line):
    """The line without its line feed (and the carriage return before it), and that ending."""
    if line.endswith(u'\r\n'):
        return line[:-2], line[-2:]
    if line.endswith(u'\n'):
        return line[:-1], line[-1:]
    return line, u''


def _cell_too_long(count):
    return u"cell %d is longer than %d characters" % (count, LIMIT)


def _row_too_long():
    return u"the row is longer than %d bytes" % ROW_LIMIT


def _plain(cell):
    cell = cell.strip(_BLANKS)
    return None if cell == NULL_CELL else cell


class _Row(object):
    """The cells of one row while its lines come in."""

    def __init__(self, start):
        self.start = start
        self.cells = []
        self.open = None        # the parts of a quoted cell that goes on to the next line
        self.size = 0
        self.fault = None
        self.bytes = 0          # of the lines after the first
        self.dropping = False   # past ROW_LIMIT: the row is only read to its end, not kept

    def take(self, size):
        """Counts a further line of the row; True when the row has just become too long."""
        self.bytes += size
        if self.dropping or self.bytes <= ROW_LIMIT:
            return False
        self.dropping = True
        return True

    def feed(self, body, ending):
        """Reads one more line of the row; True when the row ends with it."""
        position = 0 if self.open is None else self.close(body, ending, 0)
        while position is not None and position >= 0:
            position = _LEADING.match(body, position).end()
            if body.startswith(u'"', position):
                self.open, self.size = [], 0
                position = self.close(body, ending, position + 1)
            else:
                position = self.plain(body, position)
        return position is not None

    def overlong(self):
        """A line too long to be read ends the row, which is bad."""
        self.bad(_row_too_long())
        self.open = None

    # Each reader of a cell gives the position of the next cell, -1 at the end of the row, or
    # None when the row goes on to the next line.

    def plain(self, body, position):
        comma = body.find(u',', position)
        cell = body[position:] if comma < 0 else body[position:comma]
        if u'\r' in cell:
            self.bad(u"cell %d holds a carriage return outside quotes (lines must end with "
                     u"LF or CR LF)" % (len(self.cells) + 1))
        elif len(cell) > LIMIT:
            self.bad(_cell_too_long(len(self.cells) + 1))
        if not self.dropping:
            self.cells.append(_plain(cell))
        return -1 if comma < 0 else comma + 1

    def close(self, body, ending, position):
        found = _CLOSING.match(body, position)
        if found is None:
            self.keep(body[position:] + ending)
            return None
        self.keep(found.group(1))
        parts, self.open = self.open, None
        if self.dropping:
            pass
        elif parts is _TooLong:
            self.bad(_cell_too_long(len(self.cells) + 1))
            self.cells.append(u'')
        else:
            self.cells.append(u''.join(parts).replace(u'""', u'"') or EMPTY_TEXT)
        after = _AFTER_QUOTE.match(body, found.end())
        if after is None:
            self.bad(u"cell %d has text after its closing quote" % len(self.cells))
            return -1
        return after.end() if after.group(1) == u',' else -1

    def keep(self, text):
        if self.open is _TooLong or self.dropping:
            return
        self.size += len(text)
        if self.size > LIMIT:
            self.open = _TooLong
        else:
            self.open.append(text)

    def bad(self, reason):
        if self.fault is None:
            self.fault = reason


def _lines(stream):
    """(bytes of each line, or None for a line longer than ROW_LIMIT, none of which is kept)."""
    readline = stream.readline
    while True:
        line = readline(ROW_LIMIT + 1)
        if not line:
            return
        if len(line) <= ROW_LIMIT:
            yield line
            continue
        while not line.endswith('\n'):
            line = readline(_CHUNK)
            if not line:
                break
        yield None


def _looks(first):
    """What a first line that is not UTF-8 text looks like."""
    if first.startswith((codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE)):
        return 'utf-16'
    if first.startswith(('PK\x03\x04', '\xd0\xcf\x11\xe0')):
        return 'workbook'               # a zipped spreadsheet (xlsx, ods) or an old xls
    if '\x00' in first:
        # UTF-16 text without its mark: mostly ASCII, so one byte of each two is zero.
        halves = first[1::2], first[0::2]
        if any(half.count('\x00') * 4 >= len(half) * 3 for half in halves):
            return 'utf-16'
        return 'binary'
    return None


def _text(line, number):
    try:
        return line.decode('utf-8')
    except UnicodeDecodeError as e:
        start = line.rfind(',', 0, e.start) + 1
        end = line.find(',', e.start)
        cell = line[start:end if end >= 0 else len(line)].strip(' \t\r\n"')
        raise NotText(number, 'cp1252', cell[:60].decode('cp1252', 'replace'))


def rows(stream):
    """(line where the row starts, cells or BadRow) of each row that is not blank, the header
    first; OpenQuote at the end of a file that leaves a quoted cell open; NotText at the first
    line that is not UTF-8. `stream` is a binary stream with readline(limit) (io.open)."""
    row = None
    number = 0
    for line in _lines(stream):
        number += 1
        if line is None:
            if row is None:
                row = _Row(number)
            row.overlong()
            yield row.start, BadRow(row.fault)
            row = None
            continue
        if number == 1:
            if line.startswith(codecs.BOM_UTF8):
                line = line[len(codecs.BOM_UTF8):]
            looks = _looks(line)
            if looks:
                raise NotText(1, looks)
        body, ending = _body(_text(line, number))
        if row is None:
            if not body.strip(_BLANKS):
                continue
            if u'"' not in body and u'\r' not in body and len(body) <= LIMIT:
                cells = [cell.strip(_BLANKS) for cell in body.split(u',')]
                if NULL_CELL in body:
                    cells = [None if cell == NULL_CELL else cell for cell in cells]
                yield number, cells
                continue
            row = _Row(number)
        elif row.take(len(line)):
            row.bad(_row_too_long())
        if row.feed(body, ending):
            yield row.start, BadRow(row.fault) if row.fault else row.cells
            row = None
    if row is not None:
        raise OpenQuote(row.start)


# --- writing ------------------------------------------------------------------------------------

_NEEDS_QUOTES = re.compile(u'[,"\r\n]|^[ \t]|[ \t]$', re.UNICODE)


def cell_text(text):
    """A text as a cell that the reader takes back unchanged: quoted when it holds a separator, a
    quote, a line break or blanks at either end (which would otherwise be dropped), and when it is
    empty or \\N (which unquoted mean no value and NULL)."""
    if _NEEDS_QUOTES.search(text) or not text or text == NULL_CELL:
        return u'"' + text.replace(u'"', u'""') + u'"'
    return text


def row_text(cells):
    """A row of cells that are already in their CSV form."""
    return u','.join(cells) + u'\n'
