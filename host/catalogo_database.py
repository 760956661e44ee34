# -*- coding: utf-8 -*-
"""The catalogue database of a run of the tool: where it is, whether it may be used, and its
journal."""
import os
import sqlite3

from catalogo_common import UsageError
from catalogo_output import as_text

# The files SQLite keeps beside a database: the write-ahead log and its index, or the rollback
# journal.
JOURNALS = ('-wal', '-shm', '-journal')

# The first SQLite with a write-ahead log.
WAL_SINCE = (3, 7, 0)


def database_path(option=None):
    """The database of this run: --bd, else the host's setting NORVANE_RUTA_BD, else
    catalogo.sqlite in the working folder. An empty option or setting counts as not given (an
    empty path would be SQLite's temporary database, gone when the run ends)."""
    path = option or os.environ.get('NORVANE_RUTA_BD') or 'catalogo.sqlite'
    return os.path.abspath(path)


def database_files(path):
    """The database and the journal files beside it, as SQLite names them (beside the file a
    symbolic link names, too): no output may be written over any of them."""
    files = [path] + [path + suffix for suffix in JOURNALS]
    real = os.path.realpath(path)
    if real != path:
        files += [real] + [real + suffix for suffix in JOURNALS]
    return files


def check_table_prefix():
    """The catalogue module builds its table names by formatting the prefix, a byte string,
    into a unicode text: only ASCII can be decoded there."""
    prefix = os.environ.get('NORVANE_FABRICANTE')
    if prefix is None:
        return
    try:
        prefix.decode('ascii')
    except UnicodeDecodeError:
        raise UsageError(u"the table prefix NORVANE_FABRICANTE='%s' is not ASCII: the catalogue "
                         u"module makes its table names from it as a byte string; choose one "
                         u"of ASCII letters, digits and '_'" % as_text(prefix))


def check_database(path, writing):
    """A command that writes needs the database's folder; one that reads needs the database
    itself, and never makes one."""
    folder = os.path.dirname(path)
    if writing:
        if not os.path.isdir(folder):
            raise UsageError(u"the database '%s' cannot be made: there is no folder '%s'"
                             % (as_text(path), as_text(folder)))
    elif not os.path.isfile(path):
        raise UsageError(u"there is no catalogue database '%s' ('importar' makes one; --bd or "
                         u"NORVANE_RUTA_BD names another)" % as_text(path))


def use_write_ahead_log(path):
    """Puts the database in write-ahead-log mode (kept in the file), in which readers are not
    blocked by the one writer nor the writer by them, where this interpreter's SQLite has one;
    else the database keeps SQLite's rollback journal. The journal mode the database has; None
    when it cannot be opened, which is left to the import to report."""
    try:
        connection = sqlite3.connect(path)
        try:
            if sqlite3.sqlite_version_info >= WAL_SINCE:
                return connection.execute('PRAGMA journal_mode=WAL').fetchone()[0]
            return connection.execute('PRAGMA journal_mode').fetchone()[0]
        finally:
            connection.close()
    except sqlite3.Error:
        return None
