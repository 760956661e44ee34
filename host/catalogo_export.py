# -*- coding: utf-8 -*-
"""exportar: one class's records as CSV, to standard output or put in place of a file whole."""
import os

import catalogo_csv
from catalogo_cells import Columns, RowError
from catalogo_common import EXIT_FAILED, EXIT_OK, UsageError, stopped
from catalogo_database import database_files
from catalogo_output import CannotWrite, WriteFailed, as_text, replacing
from catalogo_progress import progress_on
from catalogo_records import Unreadable, column_values, records
from catalogo_stops import STOPS, exit_status


def counted(items, label, progress, total):
    """`items`, the progress line counting them."""
    count = 0
    for item in items:
        yield item
        count += 1
        if progress:
            progress.show(label, count, total)
    if progress:
        progress.clear()


def export_class(cls, catalogue, connection, stream, progress=None):
    """Writes every record of `cls` as CSV: a header of its columns, a row per record in id order,
    each value taken from the record's column dictionary in the form that reads back as it is.
    Unreadable for the first row that cannot be written so."""
    columns = Columns(cls, catalogue.library)
    total = cls.objects.count() if progress else None
    stream.write(catalogo_csv.row_text(columns.names).encode('utf-8'))
    for record in counted(records(cls, connection, catalogue.library), cls.__name__, progress,
                          total):
        if isinstance(record, Unreadable):
            raise record
        try:
            cells = columns.cells(column_values(record, catalogue.library))
        except RowError as e:
            raise Unreadable(cls, record.id, e.args[0])
        stream.write(catalogo_csv.row_text(cells).encode('utf-8'))


def command_export(catalogue, arguments, out, err):
    cls = catalogue.cls(arguments.clase)
    database = os.environ['NORVANE_RUTA_BD']
    output = None
    try:
        with catalogue.transaction(cls.rutaBaseDatos) as transaction:  # one snapshot
            catalogue.check_tables(transaction.conexion, database)
            if not arguments.salida:
                export_class(cls, catalogue, transaction.conexion, out,
                             progress_on(err.stream, out, streaming=True))
                return EXIT_OK
            try:
                output = replacing(arguments.salida, database_files(database), STOPS.held)
            except CannotWrite as e:
                raise UsageError(e.args[0])
            with output as stream:
                export_class(cls, catalogue, transaction.conexion, stream,
                             progress_on(err.stream))
        return EXIT_OK
    except Unreadable as e:
        err.line(u"catalogo.py: error: %s; %s" % (e.message(u'exported'), left(output)))
        return EXIT_FAILED
    except WriteFailed as e:
        if output is None:
            raise                       # standard output's: the tool's own ending
        err.line(u"catalogo.py: error: cannot write '%s': %s; %s"
                 % (as_text(arguments.salida), e.reason(), left(output)))
        return EXIT_FAILED
    except KeyboardInterrupt as e:
        if output is None or not output.replaced:
            raise
        err.line(u"catalogo.py: %s after '%s' was written whole" % (stopped(e),
                                                                    as_text(arguments.salida)))
        return exit_status(e)


def left(output):
    """What an export that stopped leaves behind."""
    if output is None:
        return u"the export on standard output is incomplete"
    if output.through:
        return u"what went to '%s' is incomplete" % output.shown
    return u"'%s' is left as it was" % output.shown
