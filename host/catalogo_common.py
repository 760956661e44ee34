# -*- coding: utf-8 -*-
"""What the commands of the catalogue tool share: the record classes, the exit statuses, the
catalogue of a run and the lines the tool writes."""
from catalogo_output import WriteFailed, as_text
from catalogo_stops import Stopped, signal_name
from catalogo_table import printable

# Record classes in the order the catalogue module creates them; files are imported in this
# order too, so that the manufacturers exist before the equipment that names them.
CLASSES = (
    'VersionActual', 'Fabricante',
    'CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil',
    'BombaDeCalor', 'Aerotermia', 'AerotermiaACS',
    'Ventilacion', 'SistemaHibrido', 'SolarTermica',
)

# Exit statuses; a stop by a signal ends with 128 and its number (catalogo_stops.exit_status).
EXIT_OK, EXIT_FAILED, EXIT_USAGE, EXIT_CLOSED = 0, 1, 2, 141


class UsageError(Exception):
    """A command that cannot start: nothing has been read or written."""


class Catalogue(object):
    """The catalogue module and the library it stands on, loaded for one run."""

    def __init__(self, module, library, prefix='catalogo'):
        self.module = module
        self.library = library
        self.prefix = prefix
        self.classes = [(name, getattr(module, name)) for name in CLASSES
                        if hasattr(module, name)]

    def cls(self, name):
        for known, cls in self.classes:
            if known == name:
                return cls
        for known, cls in self.classes:
            if known.lower() == name.lower():
                return cls
        raise UsageError(u"no catalogue class is named '%s' (known: %s)"
                         % (as_text(name), u', '.join(n for n, _ in self.classes)))

    def transaction(self, path):
        return self.library.transaccion(path)

    def check_tables(self, connection, database):
        """A database that holds no table of this run's prefix (another file, another prefix, an
        empty file) is named, rather than listed as an empty catalogue."""
        names = set(row[0] for row in connection.execute(
            u"SELECT name FROM sqlite_master WHERE type = 'table'"))
        ours = set(unicode(cls.nombreTabla) for _, cls in self.classes)
        if names & ours:
            return
        others = sorted(set(name.rsplit(u'_', 1)[0] for name in names
                            if u'_' in name and name.rsplit(u'_', 1)[1] in CLASSES))
        held = (u"it holds the catalogue tables of the prefix %s"
                % u', '.join(u"'%s'" % p for p in others)) if others else (
                u"it holds no catalogue tables" if names else u"it holds no tables at all")
        raise UsageError(u"the database '%s' has no catalogue tables of the prefix '%s' (%s); "
                         u"NORVANE_FABRICANTE sets the prefix, --bd or NORVANE_RUTA_BD the "
                         u"database" % (as_text(database), as_text(self.prefix), held))


class Lines(object):
    """A stream of the tool's lines (its messages, an import's summary): each line one line of
    printable text, flushed at once. A write that fails is kept in `failed` (a WriteFailed), and
    the lines after it are dropped: the run goes on, and says so at its end where it can."""

    def __init__(self, stream, name=u'standard error'):
        self.stream, self.name = stream, name
        self.failed = None

    def line(self, text):
        if self.failed is not None:
            return
        try:
            self.stream.write(printable(text).encode('utf-8') + '\n')
            self.stream.flush()
        except WriteFailed as e:
            self.failed = e
        except EnvironmentError as e:
            self.failed = WriteFailed(self.name, e)


def stopped(stop):
    """How a stop is named in the tool's last line."""
    if isinstance(stop, Stopped):
        return u"stopped by %s" % signal_name(stop)
    return u"interrupted"
