# -*- coding: utf-8 -*-
"""The columns of a record class as CSV cells: how a cell becomes the keyword value of a class, and
how a stored value becomes the cell that reads back as the same value.

An empty cell is no value: the field's default (for a column without one, NULL). The quoted empty
cell "" is the empty text, and the cell \\N is NULL. An export writes an empty cell where that reads
back as the value (NULL in a column without a default, the empty text where that is the default),
and "" or \\N where it would not, so that what it writes reads back as it was stored.
"""
import math
import re

from catalogo_csv import EMPTY_TEXT, NULL_CELL, cell_text

# SQLite keeps integers in 64 bits: ids and manufacturer numbers outside this range cannot be
# stored or looked up.
SQLITE_INTEGERS = (-2 ** 63, 2 ** 63 - 1)

_DIGITS = re.compile(u'[0-9]+\\Z')
_EXAMPLE_LIST = u', '.join([u'0'] * 6)


class RowError(Exception):
    """A row that cannot become a record (or a record that cannot become a row); the message says
    why."""


class FileFault(Exception):
    """A fault of a whole file (its header, an unclosed quote, its encoding): nothing of the file is
    written. `line` is where the fault is, `reason` what it is, `short` the word for its summary
    line."""

    def __init__(self, line, reason, short):
        Exception.__init__(self, reason)
        self.line, self.reason, self.short = line, reason, short


def fields_of(cls):
    """(column name, field object) of a record class, in the library's column order."""
    return list(cls._meta.campos.items())


def column_kind(field, library):
    """'number', 'list', 'flag', 'record' or 'text': how a column travels as CSV text."""
    if isinstance(field, library.FloatField):
        return 'number'
    if isinstance(field, library.BooleanField):
        return 'flag'
    if isinstance(field, library.ForeignKey):
        return 'record'
    if isinstance(getattr(field, 'default', None), list):
        return 'list'
    return 'text'


def format_number(value):
    """The shortest text that reads back as the same float ('24' for 24.0)."""
    text = repr(float(value))
    return text[:-2] if text.endswith('.0') else text


def format_list(values):
    return u'[' + u', '.join(format_number(v) for v in values) + u']'


def parse_number(text):
    """A finite float: nan and infinity read as floats but no column can mean them."""
    try:
        value = float(text)
    except ValueError:
        raise RowError(u"'%s' is not a number (a point for decimals: 92.5)" % text)
    if math.isnan(value) or math.isinf(value):
        raise RowError(u"'%s' is not a finite number" % text)
    return value


def parse_list(text, length):
    inner = text.strip()
    if not (inner.startswith(u'[') and inner.endswith(u']')):
        raise RowError(u"'%s' is not a list of %d numbers such as [%s]"
                       % (text, length, u', '.join([u'0'] * length)))
    inner = inner[1:-1].strip()
    values = [parse_number(item.strip()) for item in inner.split(u',')] if inner else []
    if len(values) != length:
        raise RowError(u"'%s' has %d values, the column holds %d" % (text, len(values), length))
    return values


def parse_integer(text, what):
    """A whole number written in ASCII digits (int() would also take other scripts' digits,
    signs and blanks)."""
    if not _DIGITS.match(text):
        raise RowError(u"'%s' is not %s (digits 0-9 only)" % (text, what))
    value = int(text)
    if value > SQLITE_INTEGERS[1]:
        raise RowError(u"'%s' is too large for %s: SQLite keeps at most %d"
                       % (text, what, SQLITE_INTEGERS[1]))
    return value


def _is_number(value):
    """A finite number (a float, or a whole number that is not a bool)."""
    if value.__class__ is float:
        return value - value == 0.0         # false for infinity and nan
    return isinstance(value, (int, long, float)) and not isinstance(value, bool) and (
        not isinstance(value, float) or value - value == 0.0)


def shown_value(value):
    """A stored value as the listing shows it: as the export writes it where it can, else as
    text."""
    if value is None:
        return u''
    if isinstance(value, bool):
        return u'1' if value else u'0'
    if isinstance(value, float):
        return format_number(value)
    if isinstance(value, list) and all(_is_number(v) for v in value):
        return format_list(value)
    if isinstance(value, str):
        try:
            return value.decode('utf-8')
        except UnicodeDecodeError:
            raise RowError(u"a text is not UTF-8: %r" % value[:40])
    return unicode(value)


class Columns(object):
    """The columns of one record class, how each of them is read from a cell and written to one."""

    def __init__(self, cls, library):
        self.cls, self.library = cls, library
        fields = fields_of(cls)
        self.names = ['id'] + [name for name, _ in fields]
        self.kinds = dict((name, column_kind(field, library)) for name, field in fields)
        self.kinds['id'] = 'id'
        self.order = [(name, self.kinds[name]) for name in self.names]
        self.lengths = dict((name, len(field.default)) for name, field in fields
                            if self.kinds[name] == 'list')
        self.defaults = dict((name, field.default) for name, field in fields
                             if field.has_default())
        # What an export may write as an empty cell: NULL where a column has no default, the
        # empty text where that is its default.
        self.empty_is_null = set(name for name, _ in fields
                                 if name not in self.defaults and self.kinds[name] != 'flag')
        self.empty_is_empty_text = set(name for name, default in self.defaults.items()
                                       if isinstance(default, basestring) and default == '')

    # --- reading ---------------------------------------------------------------------------------

    def header(self, line, cells):
        """The column names of a header row; FileFault for a header no row can be read by."""
        def fault(reason):
            return FileFault(line, reason + u"; nothing of this file is written", u'header fault')

        if len(cells) == 1 and cells[0] and u';' in cells[0]:
            raise fault(u"the columns are separated by semicolons; write the file with commas "
                        u"(in a spreadsheet: CSV, comma-separated, UTF-8), decimals with a point")
        for name in cells:
            if name not in self.kinds:
                raise fault(u"unknown column '%s' (%s has: %s)"
                            % (NULL_CELL if name is None else name, self.cls.__name__,
                               u', '.join(self.names)))
            if cells.count(name) > 1:
                raise fault(u"column '%s' appears twice" % name)
        return [name.encode('utf-8') for name in cells]

    def keywords(self, header, cells):
        """The keyword arguments of the class for one row."""
        if len(cells) != len(header):
            raise RowError(u"the row has %d cells, the header %d columns" % (len(cells), len(header)))
        keywords = {}
        for name, cell in zip(header, cells):
            kind = self.kinds[name]
            if cell is None:
                if kind in ('id', 'flag'):
                    raise RowError(u"column '%s': %s cannot be NULL (\\N)"
                                   % (name, u'an id' if kind == 'id' else u'a yes/no flag'))
                keywords[name] = None
            elif cell is EMPTY_TEXT and kind == 'text':
                keywords[name] = u''
            elif cell == u'':
                if kind == 'flag':
                    keywords[name] = self.defaults.get(name, False)
                # else: the field's default
            else:
                try:
                    keywords[name] = self.value(name, kind, cell)
                except RowError as e:
                    raise RowError(u"column '%s': %s" % (name, e.args[0]))
        return keywords

    def check_manufacturer(self, keywords):
        """Equipment needs a manufacturer: a row without one would make a record whose column
        dictionary cannot be read."""
        if self.kinds.get('fabricante') == 'record' and not keywords.get('fabricante'):
            raise RowError(u"column 'fabricante' is empty: equipment needs a manufacturer number")

    def value(self, name, kind, text):
        """The keyword value of a cell that holds something. Flags and manufacturer numbers stay
        text, which the class converts; the tool only makes sure of what they say."""
        if kind == 'id':
            return parse_integer(text, u'a record number')
        if kind == 'record':
            parse_integer(text, u"a manufacturer number (a Fabricante id)")
            return text
        if kind == 'flag':
            if text not in (u'1', u'0'):
                raise RowError(u"'%s' is not a yes/no flag: 1 for yes, 0 for no" % text)
            return text
        if kind == 'number':
            return parse_number(text)
        if kind == 'list':
            return parse_list(text, self.lengths[name])
        return text

    # --- writing ---------------------------------------------------------------------------------

    def cells(self, values):
        """The CSV cells of one record's column dictionary, in column order; RowError naming the
        column whose value would not read back as it is."""
        cells = []
        append = cells.append
        for name, kind in self.order:
            value = values.get(name)
            # The common values first, as `cell` would write them.
            if kind == 'number' and value.__class__ is float and value - value == 0.0:
                text = repr(value)
                append(text[:-2] if text.endswith('.0') else text)
            elif kind == 'text' and value.__class__ is unicode and value:
                append(cell_text(value))
            else:
                try:
                    append(self.cell(name, value))
                except RowError as e:
                    raise RowError(u"column '%s' %s" % (name, e.args[0]))
        return cells

    def cell(self, name, value):
        kind = self.kinds[name]
        if value is None:
            return u'' if name in self.empty_is_null else NULL_CELL
        if kind == 'text':
            if isinstance(value, str):
                try:
                    value = value.decode('utf-8')
                except UnicodeDecodeError:
                    raise RowError(u"holds a text that is not UTF-8: %r" % value[:40])
            elif not isinstance(value, unicode):
                raise RowError(u"holds %r, which is not a text" % (value,))
            if not value:
                return u'' if name in self.empty_is_empty_text else u'""'
            return cell_text(value)
        if kind == 'number':
            if not _is_number(value):
                raise RowError(u"holds %r, which is not a finite number" % (value,))
            return format_number(value)
        if kind == 'list':
            length = self.lengths[name]
            if not (isinstance(value, list) and len(value) == length
                    and all(_is_number(v) for v in value)):
                raise RowError(u"holds %r, which is not a list of %d numbers" % (value, length))
            return u'"' + format_list(value) + u'"'
        if kind == 'flag':
            if value not in (True, False):
                raise RowError(u"holds %r, which is not a yes/no value" % (value,))
            return u'1' if value else u'0'
        if isinstance(value, bool) or not isinstance(value, (int, long)) or value < 0:
            raise RowError(u"holds %r, which is not %s" % (
                value, u'a record number' if kind == 'id' else u'a manufacturer number'))
        return unicode(value)
