# -*- coding: utf-8 -*-
"""The catalogue tool as its suites run it: in an interpreter of its own, by its command line, or
through its `main` in a child interpreter after a change that stands for another system."""
import csv
import io
import os
import re
import shutil
import subprocess
import textwrap
import unittest

import child
from catalogue_case import SAMPLE, scratch_folder, write_file

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, os.pardir, os.pardir, 'host', 'catalogo.py')
PYTHON = child.interpreter()


def tool_command(database, *arguments):
    return [PYTHON, '-B', TOOL] + (['--bd', database] if database else []) + list(arguments)


def tool_environment(settings):
    environment = dict(os.environ)
    environment.pop('NORVANE_RUTA_BD', None)
    environment.update(settings)
    return environment


def run_tool(database, *arguments, **settings):
    """(exit status, standard output, standard error) of one run of the tool, with --bd
    `database` unless it is None. `settings` are host settings for the run; `cwd` the working
    folder (else the database's); `stdout` a file to write standard output to instead of a pipe
    (its text is then not returned)."""
    cwd = settings.pop('cwd', None) or os.path.dirname(database)
    stdout = settings.pop('stdout', subprocess.PIPE)
    child_process = subprocess.Popen(tool_command(database, *arguments), stdout=stdout,
                                     stderr=subprocess.PIPE, cwd=cwd,
                                     env=tool_environment(settings))
    out, err = child_process.communicate()
    return child_process.returncode, (out or b'').decode('utf-8'), messages(err)


def messages(err):
    """The tool's messages as text, their lines ended as on POSIX: Windows writes a text-mode
    stream's line ends as CR LF."""
    text = err.decode('utf-8')
    return text.replace(u'\r\n', u'\n') if os.linesep != '\n' else text


def run_main(database, arguments, before='', out='io.BytesIO()', err='io.BytesIO()'):
    """(status, standard output, standard error) of catalogo.main(['--bd', `database`] +
    `arguments`) in a child interpreter, with the code `before` run first (it may change what the
    tool stands on) and `out`, `err` the expressions of the streams main is given (their texts are
    given back when they are BytesIO). An exception that leaves main is given back as its type and
    message, in place of the status."""
    code = textwrap.dedent(before) + textwrap.dedent('''
        import io
        import catalogo
        _out, _err = %s, %s
        try:
            _status = catalogo.main(%r, _out, _err)
        except BaseException as e:
            _status = '%%s: %%s' %% (type(e).__name__, e)
        def _text(stream):
            return stream.getvalue().decode('utf-8') if isinstance(stream, io.BytesIO) else u''
        result = (_status, _text(_out), _text(_err))
        ''') % (out, err, ['--bd', database] + list(arguments))
    return child.run_for_result(code, cwd=os.path.dirname(database))


def read_csv(text):
    """The rows of a CSV text as dicts of unicode cells."""
    rows = list(csv.reader(io.BytesIO(text.encode('utf-8') if isinstance(text, unicode) else text)))
    header = rows[0]
    return [dict(zip(header, [cell.decode('utf-8') for cell in row])) for row in rows[1:]]


def cells_of(listing):
    """The cells of each line of a listing (columns are two or more blanks apart)."""
    return [re.split(u' {2,}', line.strip()) for line in listing.splitlines()]


def database_rows(database, table, columns='*'):
    """The stored rows of a table, read without the tool."""
    import sqlite3
    connection = sqlite3.connect(database)
    try:
        return connection.execute('SELECT %s FROM "%s" ORDER BY id' % (columns, table)).fetchall()
    finally:
        connection.close()


class ToolCase(unittest.TestCase):
    """A scratch folder and a database in it for each test."""

    def setUp(self):
        self.folder = scratch_folder()
        self.addCleanup(shutil.rmtree, self.folder)
        self.database = os.path.join(self.folder, 'catalogo.sqlite')

    def tool(self, *arguments, **settings):
        return run_tool(self.database, *arguments, **settings)

    def exported(self, name, database=None):
        status, out, err = run_tool(database or self.database, 'exportar', name)
        self.assertEqual((status, err), (0, u''))
        return out

    def import_ok(self, *paths):
        status, out, err = self.tool('importar', *paths)
        self.assertEqual((status, err), (0, u''), out + err)
        return out

    def write(self, name, text):
        return write_file(self.folder, name, text)

    def manufacturers(self):
        self.import_ok(os.path.join(SAMPLE, 'Fabricante.csv'))


def on_terminal(arguments, cwd, stdout='pipe', columns=None):
    """(exit status, what went to the pipe or file, what went to the terminal) of a run with
    standard error on a terminal and standard output on a pipe, in a file (`stdout` 'file') or on
    the same terminal ('terminal', `columns` wide when given). POSIX only (a pseudo-terminal)."""
    import errno
    import fcntl
    import pty
    import struct
    import termios
    import tempfile
    master, slave = pty.openpty()
    if columns:
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 24, columns, 0, 0))
    kept = None
    if stdout == 'terminal':
        out = slave
    elif stdout == 'file':
        kept = tempfile.TemporaryFile(dir=cwd)
        out = kept
    else:
        out = subprocess.PIPE
    child_process = subprocess.Popen(tool_command(None, *arguments), cwd=cwd, stdout=out,
                                     stderr=slave, env=tool_environment({}))
    os.close(slave)
    shown = b''
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            break
        if not chunk:
            break
        shown += chunk
    os.close(master)
    if kept is not None:
        child_process.wait()
        kept.seek(0)
        written = kept.read()
        kept.close()
    elif stdout == 'pipe':
        written = child_process.stdout.read()
    else:
        written = b''
    return child_process.wait(), written.decode('utf-8'), shown.decode('utf-8')


__all__ = ['PYTHON', 'SAMPLE', 'TOOL', 'ToolCase', 'cells_of', 'database_rows', 'on_terminal',
           'read_csv', 'run_main', 'run_tool', 'tool_command', 'tool_environment', 'write_file']
