# -*- coding: utf-8 -*-
"""importar: CSV files into the catalogue, each file in one transaction."""
import io
import os

import catalogo_csv
from catalogo_cells import Columns, FileFault, RowError
from catalogo_common import CLASSES, EXIT_CLOSED, EXIT_FAILED, EXIT_OK, Lines, UsageError, stopped
from catalogo_database import use_write_ahead_log
from catalogo_output import as_text
from catalogo_progress import progress_on
from catalogo_records import StoredValues, describe, has_table, why
from catalogo_stops import STOPS, exit_status


class Result(object):
    """What became of one file: rows read, written and rejected, rows of empty cells skipped;
    `refused` (a word) when nothing of the file was written; `committed` once its rows are; `stop`
    a stop that came while they were being committed, which ends the run after this file."""

    def __init__(self, path):
        self.path = path
        self.read = self.written = self.rejected = self.empty = 0
        self.refused = None
        self.committed = self.reported = False
        self.stop = None
        self.files_refused = 0      # of a total

    def refuse(self, short):
        self.refused = short
        self.read = self.written = self.rejected = self.empty = 0

    def add(self, result):
        self.read += result.read
        self.written += result.written
        self.rejected += result.rejected
        self.empty += result.empty
        self.files_refused += 1 if result.refused else 0

    def summary(self):
        if self.refused:
            return u"%s: nothing written (%s)" % (as_text(self.path), self.refused)
        text = u"%s: %d row%s read, %d written, %d rejected" % (
            as_text(self.path), self.read, u'' if self.read == 1 else u's', self.written,
            self.rejected)
        if self.empty:
            text += u", %d empty row%s skipped" % (self.empty, u'' if self.empty == 1 else u's')
        if self.files_refused:
            text += u", %d file%s not written" % (self.files_refused,
                                                  u'' if self.files_refused == 1 else u's')
        return text


# How a file that is not UTF-8 text is told to be saved again.
_SAVE_AS = (u"save it as UTF-8 (in a spreadsheet: 'CSV UTF-8' or CSV with the character set "
            u"Unicode (UTF-8); in a text editor: the encoding UTF-8) and import it again")
_LOOKS = {
    'utf-16': u"the file is UTF-16 text (what a spreadsheet's 'Unicode text' writes), not UTF-8",
    'workbook': u"the file is a spreadsheet workbook (xlsx, ods or xls), not CSV text",
    'binary': u"the file is not text",
}


def not_text(fault):
    if fault.looks == 'cp1252':
        what = (u"this line is not UTF-8 text: it looks like Windows-1252 (Latin-1) text, which "
                u"reads '%s'" % fault.sample)
    else:
        what = _LOOKS[fault.looks]
    save = (u"save it as CSV UTF-8, comma-separated" if fault.looks == 'workbook' else _SAVE_AS)
    return FileFault(fault.line, u"%s; %s; nothing of this file is written" % (what, save),
                     u'not UTF-8' if fault.looks != 'workbook' else u'not CSV')


def build_record(cls, keywords, catalogue, header):
    """Calls the class with the row's values and reads its column dictionary, as the library
    will when it writes the row. Whatever the class refuses becomes a RowError; a flag column
    that the class needs and the file lacks is a fault of the file when the file gives no ids
    (every row would be refused), and of the row of a new record when it does."""
    try:
        record = cls(**keywords)
        record.diccionarioTablaSqlite
    except catalogue.library.ObjectDoesNotExist:
        raise RowError(u"no manufacturer has the number %s" % keywords.get('fabricante'))
    except KeyError as e:
        if e.args and e.args[0] not in keywords:
            if 'id' in header:
                raise RowError(u"column '%s' is missing: a new %s record needs it (a yes/no "
                               u"flag)" % (e.args[0], cls.__name__))
            raise FileFault(None, u"missing column '%s' (a yes/no flag that %s needs); nothing of "
                               u"this file is written" % (e.args[0], cls.__name__), u'header fault')
        raise RowError(u"%s rejects the row: %s" % (cls.__name__, describe(e)))
    except (TypeError, ValueError, AttributeError, OverflowError) as e:
        raise RowError(u"%s rejects the row: %s" % (cls.__name__, describe(e)))
    return record


def import_file(path, cls, catalogue, errors, progress=None, result=None):
    """Imports one CSV file into the table of `cls`, in one transaction: every row that becomes
    a record is written, every other row is reported to `errors` as 'FILE:LINE: reason'. A fault
    of the whole file writes nothing of it and is reported once. An exception that is not the
    file's fault rolls the whole file back and propagates; `result.committed` says whether the
    file's rows were committed before it came."""
    result = result or Result(path)
    columns = Columns(cls, catalogue.library)
    shown_path = as_text(path)

    def reject(line, reason):
        result.rejected += 1
        errors(u"%s:%d: %s" % (shown_path, line, reason))

    header_line = 1
    try:
        with io.open(path, 'rb') as stream:
            rows = catalogo_csv.rows(stream)
            first = next(rows, None)
            if first is None:
                raise FileFault(1, u"empty file, no header row", u'empty file')
            if isinstance(first[1], catalogo_csv.BadRow):
                raise FileFault(first[0], u"header: %s; nothing of this file is written"
                                % first[1].reason, u'header fault')
            header_line = first[0]
            header = columns.header(*first)
            hold = STOPS.held()
            try:
                with catalogue.transaction(cls.rutaBaseDatos) as transaction:
                    import_rows(rows, header, columns, cls, catalogue, transaction.conexion,
                                result, reject, progress)
                    hold.__enter__()        # the commit, when the block ends, is not cut short
                result.committed = True
            finally:
                hold.__exit__(None, None, None)
            result.stop = hold.pending
    except catalogo_csv.OpenQuote as e:
        result.refuse(u'unclosed quote')
        errors(u"%s:%d: the quoted cell that begins on this line is not closed by the end of the "
               u"file; nothing of this file is written" % (shown_path, e.line))
    except catalogo_csv.NotText as e:
        fault = not_text(e)
        result.refuse(fault.short)
        errors(u"%s:%d: %s" % (shown_path, fault.line, fault.reason))
    except FileFault as e:
        result.refuse(e.short)
        errors(u"%s:%d: %s" % (shown_path, e.line or header_line, e.reason))
    return result


def keep_stored(keywords, stored, number):
    """The stored values of the record `number` for the columns the file lacks: a file of some
    columns changes only those."""
    try:
        values = stored.of(number)
    except ValueError as e:         # a stored list the library cannot read back
        raise RowError(u"the stored record cannot be read to keep the columns this file lacks "
                       u"(%s); give every column to replace it whole" % why(e))
    if values is not None:
        keywords.update(values)


def import_rows(rows, header, columns, cls, catalogue, connection, result, reject, progress):
    first_line = {}        # id -> line where the file first gave it
    missing = [name for name in columns.names[1:] if name not in header]
    stored = None
    if missing and 'id' in header and has_table(connection, cls):
        stored = StoredValues(connection, cls, missing)
    for line, cells in rows:
        if not isinstance(cells, catalogo_csv.BadRow) and catalogo_csv.is_empty(cells):
            result.empty += 1
            continue
        result.read += 1
        try:
            if isinstance(cells, catalogo_csv.BadRow):
                raise RowError(cells.reason)
            keywords = columns.keywords(header, cells)
            number = keywords.get('id')
            if number is not None and number in first_line:
                raise RowError(u"id %d is given twice in this file (first on line %d); only the "
                               u"first is written" % (number, first_line[number]))
            if stored is not None and number is not None:
                keep_stored(keywords, stored, number)
            columns.check_manufacturer(keywords)
            record = build_record(cls, keywords, catalogue, header)
        except RowError as e:
            reject(line, e.args[0])
        else:
            try:
                record.save()
            except (TypeError, ValueError, OverflowError) as e:
                # The library refuses a value before it writes anything.
                reject(line, u"not written: %s" % describe(e))
            else:
                result.written += 1
                if number is not None:
                    first_line[number] = line
        if progress:
            progress(result)


def csv_files(arguments):
    """The CSV files named, a folder standing for every *.csv in it."""
    files = []
    for argument in arguments:
        if os.path.isdir(argument):
            found = sorted(os.path.join(argument, name) for name in os.listdir(argument)
                           if name.lower().endswith('.csv'))
            if not found:
                raise UsageError(u"the folder '%s' holds no .csv file" % as_text(argument))
            files.extend(found)
        elif os.path.isfile(argument):
            files.append(argument)
        else:
            raise UsageError(u"no such file: '%s'" % as_text(argument))
    return files


def class_name_of(path):
    return os.path.splitext(os.path.basename(path))[0]


def files_in_order(catalogue, arguments):
    """(path, class) of each file named, in the order of the classes."""
    files = []
    for path in csv_files(arguments):
        try:
            files.append((path, catalogue.cls(class_name_of(path))))
        except UsageError as e:
            raise UsageError(u"'%s': %s; a file is named after its class (rename it, or move it "
                             u"out of the folder)" % (as_text(path), e.args[0]))
    files.sort(key=lambda item: CLASSES.index(item[1].__name__))
    return files


def command_import(catalogue, arguments, out, err):
    files = files_in_order(catalogue, arguments.files)
    use_write_ahead_log(os.environ['NORVANE_RUTA_BD'])
    progress = progress_on(err.stream, out)
    report = Lines(out, u'standard output')

    def errors(text):
        if progress:
            progress.clear()
        err.line(text)

    def counting(result):
        if progress:
            progress.show(result.path, result.read)

    total, complete = Result('total'), True
    for index, (path, cls) in enumerate(files):
        result = Result(path)
        try:
            import_file(path, cls, catalogue, errors, counting, result)
            if progress:
                progress.clear()
            report.line(result.summary())
            result.reported = True
            total.add(result)
            complete = complete and not result.refused and result.read == result.written
            if result.stop is not None:
                raise result.stop
        except BaseException as e:
            if progress:
                progress.clear()
            return stopped_import(e, files, index, result, report, err, total)
    if len(files) > 1:
        report.line(total.summary())
    return report_end(report, err, total, EXIT_OK if complete else EXIT_FAILED)


def stopped_import(stop, files, index, result, report, err, total):
    """The end of a run that `stop` ended in the file `index` (an error of the database, a stop):
    a file whose rows were committed before it came is in; the files after it are not tried."""
    path = files[index][0]
    interrupted = isinstance(stop, KeyboardInterrupt)
    if not result.committed:
        if not interrupted:
            err.line(u"%s: import stopped, nothing of this file written: %s"
                     % (as_text(path), why(stop)))
        stopped_file = Result(path)
        stopped_file.refused = u'interrupted' if interrupted else u'stopped'
        report.line(stopped_file.summary())
    elif not result.reported:           # in, before the stop could be told
        report.line(result.summary())
        total.add(result)
    for later, _ in files[index + 1:]:
        report.line(u"%s: not tried (an earlier file stopped the import)" % as_text(later))
    if not interrupted:
        if not isinstance(stop, Exception):
            raise stop
        return report_end(report, err, total, EXIT_FAILED)
    if result.committed:
        what = u"%s was written whole before the stop" % as_text(path)
    else:
        what = u"nothing of %s was written" % as_text(path)
    if index + 1 < len(files):
        what += u"; the files after it were not tried"
    err.line(u"catalogo.py: %s; %s" % (stopped(stop), what))
    return report_end(report, err, total, exit_status(stop))


def report_end(report, err, total, status):
    """The status of an import whose summary may not have reached standard output: the import
    has gone on to its end all the same, and standard error says what it did."""
    failed = report.failed
    if failed is None:
        return status
    how = (u"was closed" if failed.closed else u"could not be written (%s)" % failed.reason())
    err.line(u"catalogo.py: error: standard output %s, so the summary is incomplete; the import "
             u"went on: %s" % (how, total.summary().split(u': ', 1)[1]))
    return EXIT_CLOSED if failed.closed else max(status, EXIT_FAILED)
