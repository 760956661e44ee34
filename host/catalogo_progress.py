# -*- coding: utf-8 -*-
"""The progress line of a long run, on a terminal, where it cannot mix with the run's output."""
import os
import stat

from catalogo_output import as_text
from catalogo_table import printable

# Rows between two progress lines.
PROGRESS_EVERY = 250

# What takes the line back: the terminal's erase-line sequence, which a Windows console before
# Windows 10 does not know (there the line is overwritten with blanks).
_ERASE = '\r\033[K'


class Progress(object):
    """A line on the terminal that counts the rows of a long run, rewritten in place."""

    def __init__(self, stream):
        self.stream = stream
        self.shown = 0          # characters on the line, 0 when there is none

    def show(self, label, count, total=None):
        if count % PROGRESS_EVERY or self.stream is None:
            return
        of = u'' if total is None else u' of %d' % total
        text = u"%s: %d%s rows..." % (printable(as_text(label)), count, of)
        self.put('\r' + text.encode('utf-8'))
        self.shown = len(text)

    def clear(self):
        if self.shown:
            self.put(_ERASE if os.name != 'nt' else '\r' + ' ' * self.shown + '\r')
            self.shown = 0

    def put(self, data):
        try:
            self.stream.write(data)
            self.stream.flush()
        except EnvironmentError:
            self.stream = None      # the terminal has gone: the run goes on without progress


def _isatty(stream):
    isatty = getattr(stream, 'isatty', None)
    try:
        return isatty is not None and isatty()
    except (EnvironmentError, ValueError):
        return False


def _is_pipe(stream):
    try:
        mode = os.fstat(stream.fileno()).st_mode
    except (AttributeError, EnvironmentError, ValueError):
        return False                        # not a file of the system
    return stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode)


def progress_on(err, out=None, streaming=False):
    """A Progress on `err` where it cannot mix with the output: `err` is a terminal, and `out`
    (the standard output, None when the command writes none) is not a pipe, which may lead to a
    pager on that terminal, nor, when the command writes to it as it goes (`streaming`: a
    listing, an export), a terminal. Else None: no progress line."""
    if not _isatty(err):
        return None
    if out is not None and (_is_pipe(out) or (streaming and _isatty(out))):
        return None
    return Progress(err)
