# -*- coding: utf-8 -*-
"""listar: the records class by class, in tables fitted to the terminal."""
from catalogo_cells import Columns, RowError, fields_of, shown_value
from catalogo_common import EXIT_FAILED, EXIT_OK, UsageError
from catalogo_export import counted
from catalogo_output import as_text
from catalogo_progress import progress_on
from catalogo_records import Unreadable, column_values, rebuild_errors, records, why
from catalogo_table import Table, terminal_width

# What a maintainer reviewing the catalogue looks at first, class by class: the display text,
# the manufacturer and the main rated values of each family.
_BOILER = ('potencia', 'rendimientoCalefaccionPCS', 'rendimientoACS', 'tipoCaldera')
LISTED = {
    'VersionActual': ('version', 'descripcion'),
    'Fabricante': ('texto',),
    'CalderaGasNatural': ('texto', 'fabricante') + _BOILER,
    'CalderaBiomasa': ('texto', 'fabricante') + _BOILER,
    'CalderaGasoil': ('texto', 'fabricante') + _BOILER,
    'BombaDeCalor': ('texto', 'fabricante', 'potenciaCal', 'potenciaRef', 'cop_35', 'eer_357'),
    'Aerotermia': ('texto', 'fabricante', 'potenciaCal', 'cop_35', 'copACS_55'),
    'AerotermiaACS': ('texto', 'fabricante', 'volumen', 'scopDhw', 'copACS_55'),
    'Ventilacion': ('texto', 'fabricante', 'caudalNominal', 'rendNominal', 'potenciaSFI'),
    'SistemaHibrido': ('texto', 'fabricante', 'caldera_potencia', 'bdc_potencia', 'bdc_cop',
                       'rendimientoTotalCalefaccion'),
    'SolarTermica': ('texto', 'fabricante', 'areaUtilSolar', 'rendimientoOptico',
                     'coeficienteA1', 'volumenAcumulacion'),
}


def display_text(record):
    """The record's own display text; for a class without one (the version record), its
    values."""
    if getattr(type(record), '__unicode__', None) is None:
        values = record.diccionarioTablaSqlite
        return u' '.join(shown_value(values.get(name)) for name, _ in fields_of(type(record)))
    return unicode(record)


def listed_columns(columns, chosen):
    """The columns listed for one class: id first, then the chosen ones that the class has
    ('texto' is the display text), else the class's usual ones."""
    known = ['texto'] + columns.names[1:]
    names = [name for name in (chosen or LISTED.get(columns.cls.__name__, ('texto',)))
             if name in known]
    return ['id'] + [name for name in names if name != 'id']


def listed_value(record, values, name, columns):
    if name == 'texto':
        return display_text(record)
    if name == 'id':
        return unicode(record.id)
    related = getattr(record, name, None)
    if columns.kinds[name] == 'record' and isinstance(related, columns.library.Model):
        return display_text(related)        # the manufacturer by name
    return shown_value(values.get(name))


def chosen_columns(catalogue, classes, option):
    if not option:
        return None
    chosen = [name.strip() for name in option.split(',') if name.strip()]
    known = set(['id', 'texto'])
    for _, cls in classes:
        known.update(Columns(cls, catalogue.library).names)
    unknown = [name for name in chosen if name not in known]
    if unknown:
        raise UsageError(u"--columnas: no listed class has the column '%s' (columns: %s)"
                         % (as_text(unknown[0]), u', '.join(sorted(known))))
    return chosen


def listed_cells(record, names, columns, faults):
    """The cells of a record's row; Unreadable when it cannot be shown."""
    if isinstance(record, Unreadable):
        raise record
    values = column_values(record, columns.library)
    try:
        return [listed_value(record, values, name, columns) for name in names]
    except RowError as e:
        raise Unreadable(type(record), record.id, e.args[0])
    except faults as e:
        raise Unreadable(type(record), record.id, why(e))


def list_class(cls, count, catalogue, connection, chosen, out, err, progress, width):
    """The table of one class; False when some record could not be shown (each is named on
    standard error)."""
    columns = Columns(cls, catalogue.library)
    names = listed_columns(columns, chosen)
    right = [name == 'id' or columns.kinds.get(name) == 'number' for name in names]
    # Ids grow down the table: the widest is at least as wide as the count.
    table = Table(names, right, out, width, {0: len(str(count))})
    faults = rebuild_errors(catalogue.library)
    whole = True
    for record in counted(records(cls, connection, catalogue.library), cls.__name__, progress,
                          count):
        try:
            table.add(listed_cells(record, names, columns, faults))
        except Unreadable as e:
            if progress:
                progress.clear()
            err.line(u"catalogo.py: %s" % e.message())
            whole = False
    table.flush()
    return whole


def command_list(catalogue, arguments, out, err):
    if arguments.clase:
        classes = [(arguments.clase, catalogue.cls(arguments.clase))]
    else:
        classes = catalogue.classes
    chosen = chosen_columns(catalogue, classes, arguments.columnas)
    progress = progress_on(err.stream, out, streaming=True)
    width = terminal_width(out)
    first, status = True, EXIT_OK
    path = catalogue.classes[0][1].rutaBaseDatos
    with catalogue.transaction(path) as transaction:
        catalogue.check_tables(transaction.conexion, path)
        for _, cls in classes:
            count = cls.objects.count()
            if not count and not arguments.clase:
                continue
            out.write(('' if first else '\n') + '%s (%d)\n' % (cls.__name__, count))
            first = False
            if not list_class(cls, count, catalogue, transaction.conexion, chosen, out, err,
                              progress, width):
                status = EXIT_FAILED
    return status
