# -*- coding: utf-8 -*-
"""One implementation of both modules, loaded into the zero-cost host, timed on request.

Run by driver.py with the zero-cost host and one implementation's folder on PYTHONPATH. It
imports both modules, prints the names of its cases with a witness of each (a text that every
implementation must give alike), then answers requests on standard input, one a line:

    CASE N      runs CASE N times; answers the seconds taken
    quit        ends
"""
import __builtin__
import gc
import sys
import time

# The host's start-up: the translation function among the builtins, then the modules.
__builtin__._ = unicode

import Norvane.variablesGlobales as vg
from Norvane.librerias.miDjangoModel_v124 import models
import catalogoEquipos as ce
from Norvane.panelesComunes import rotuladorMedidas as rm

MANUFACTURER = ce.Fabricante(id=2, nombre=u'Cierzo Climatización', imagen=u'cierzo.png')
models.fabricantes[2] = MANUFACTURER

# A boiler's row as the catalogue tool gives it: the manufacturer's number as text.
BOILER_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Alba Condens 24', 'modelo': u'AC-24',
    'codigoAS400': u'GN0024', 'descripcion': u'Caldera mural de condensación, 24 kW',
    'descripcionCatalan': u'Caldera mural de condensació de 24 kW', 'precio': 1450.0,
    'orden': 1.0, 'potencia': 24.0, 'rendimientoCalefaccionPCS': 93.0,
    'rendimiento30_5030CalefaccionPCI': 108.2, 'rendimiento100_5030CalefaccionPCI': 97.5,
    'rendimientoACS': 85.0, 'tipoCaldera': u'mixtaInstantanea', 'servicioCubierto': u'mixto3',
    'imagen': u'alba_condens.png',
}
BOILER_ROW_NUMBER = dict(BOILER_ROW, fabricante=2)
HEAT_PUMP_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Cierzo Split 3.5', 'modelo': u'CS-35',
    'codigoAS400': u'BC0035', 'descripcion': u'Bomba de calor aire-aire mural', 'precio': 890.0,
    'orden': 1.0, 'potenciaCal': 3.8, 'potenciaRef': 3.5, 'eer_357': 3.4, 'cop_35': 4.1,
    'esBdCDomestica': '1', 'esBdCTerciario': '0', 'depositoIntegrado': '0',
    'esTrifasica': u'mono', 'unidadExterior': u'aire', 'unidadInterior': u'aire',
    'servicioCubierto': u'clima', 'ratedCapacity': 3.8,
    'listadoCapacidadCalor': [4.2, 3.9, 3.6, 3.2, 2.9, 2.5], 'ratedCOP': 4.1,
    'listadoCOP': [4.6, 4.3, 4.1, 3.7, 3.2, 2.8],
}
VENTILATION_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Cierzo Recupera 250', 'modelo': u'CR-250',
    'precio': 2100.0, 'orden': 1.0, 'tipoServicio': u'Residencial', 'caudalNominal': 180.0,
    'caudalMaximo': 250.0, 'rendNominal': 89.0, 'potencia': 68.0, 'potenciaSFI': 0.38,
    'controlByPass': '1',
}
HOT_WATER_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Cierzo Termo 200', 'modelo': u'CT-200', 'precio': 1690.0,
    'orden': 1.0, 'volumen': 200.0, 'uA': 1.45, 'scopDhw': 3.1, 'copACS_55': 2.9,
    'esBdCDomestica': '1', 'esBdCTerciario': '0', 'depositoIntegrado': '1', 'esTrifasica': u'mono',
    'servicioCubierto': u'soloACS',
}
HYBRID_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Alba Híbrida 24+5', 'modelo': u'AH-245', 'precio': 6400.0,
    'orden': 1.0, 'caldera_potencia': 24.0, 'caldera_rendimientoEstacionalCalefaccionPCS': 93.0,
    'caldera_rendimientoEstacionalACSPCS': 85.0, 'bdc_potencia': 5.0, 'bdc_cop': 4.3,
    'bdc_copACS': 2.7, 'rendimientoTotalCalefaccion': 128.0, 'porcentajeACS_BDC': 40.0,
    'servicioCubierto': u'mixto3', 'ratedCapacity': 5.0,
    'listadoCapacidadCalor': [5.3, 5.0, 4.7, 4.3, 3.9, 3.4], 'ratedCOP': 4.3,
    'listadoCOP': [4.8, 4.5, 4.3, 3.8, 3.4, 2.9],
}
SOLAR_ROW = {
    'fabricante': '2', 'nombreEquipo': u'Solaria Plano 2.3', 'modelo': u'SP-23', 'precio': 620.0,
    'orden': 1.0, 'areaUtilSolar': 2.3, 'coeficienteA1': 3.65, 'coeficienteA2': 0.015,
    'rendimientoOptico': 78.5, 'iam': 0.94, 'volumenAcumulacion': 0.0, 'perdidas24h': 0.0,
    'clase': 1.0, 'imagen': u'solaria_plano.png',
}
MANUFACTURER_ROW = {'nombre': u'Termotécnica Alba', 'imagen': u'/imagenes/fabricantes/alba.png'}
VERSION_ROW = {'version': 1.2, 'descripcion': u'Catálogo de muestra'}
BOILER = ce.CalderaGasNatural(**BOILER_ROW)


class Opener(object):
    """The window that opens the dialog."""

    def MakeModal(self, modal):
        pass

    def cargarWizardConjuntoOAlternativa(self):
        pass


class MeasureSet(object):
    def __init__(self, nombre):
        self.nombre = nombre


OPENER = Opener()
MEASURE_SET = MeasureSet(u'Conjunto 1')


def dialog(obraNueva):
    vg.obraNueva = obraNueva
    return rm.DialogCambioNombreProducto(OPENER, [], MEASURE_SET)


def renaming_dialog():
    made = dialog(False)
    made.nombreCuadro.SetValue(u'Conjunto 2')
    return made


RENAMING = renaming_dialog()
NAMING = dialog(True)


def witness_record(record):
    return repr(sorted((k, v) for k, v in vars(record).items() if k != 'fabricante')) + \
        repr(getattr(record, 'fabricante', None) is MANUFACTURER)


# name, expression, setup (run before each timed batch), exception the expression raises.
CASES = [
    ('Fabricante(**row)', 'ce.Fabricante(**MANUFACTURER_ROW)', '', None),
    ('VersionActual(**row)', 'ce.VersionActual(**VERSION_ROW)', '', None),
    ('VersionActual(row)', 'ce.VersionActual(VERSION_ROW)', '', None),
    ('CalderaGasNatural, manufacturer as text', 'ce.CalderaGasNatural(**BOILER_ROW)', '', None),
    ('CalderaGasNatural, manufacturer as number', 'ce.CalderaGasNatural(**BOILER_ROW_NUMBER)', '',
     None),
    ('CalderaBiomasa', 'ce.CalderaBiomasa(**BOILER_ROW)', '', None),
    ('CalderaGasoil', 'ce.CalderaGasoil(**BOILER_ROW)', '', None),
    ('BombaDeCalor, with flags', 'ce.BombaDeCalor(**HEAT_PUMP_ROW)', '', None),
    ('Aerotermia, with flags', 'ce.Aerotermia(**HEAT_PUMP_ROW)', '', None),
    ('AerotermiaACS, with flags', 'ce.AerotermiaACS(**HOT_WATER_ROW)', '', None),
    ('Ventilacion, with flag', 'ce.Ventilacion(**VENTILATION_ROW)', '', None),
    ('SistemaHibrido', 'ce.SistemaHibrido(**HYBRID_ROW)', '', None),
    ('SolarTermica', 'ce.SolarTermica(**SOLAR_ROW)', '', None),
    ('SolarTermica()', 'ce.SolarTermica()', '', None),
    ('diccionarioTablaSqlite', 'BOILER.diccionarioTablaSqlite', '', None),
    ('Fabricante.diccionarioTablaSqlite', 'MANUFACTURER.diccionarioTablaSqlite', '', None),
    ('unicode(record)', 'unicode(BOILER)', '', None),
    ('bound method read', 'BOILER.__unicode__', '', None),
    ('wrong arguments (TypeError)', 'ce.CalderaGasNatural(BOILER_ROW)', '', 'TypeError'),
    ("unknown manufacturer", "ce.CalderaGasNatural(fabricante='99')", '',
     'models.ObjectDoesNotExist'),
    ('dialog, measure-set mode', 'rm.DialogCambioNombreProducto(OPENER, [], MEASURE_SET)',
     'vg.obraNueva = False', None),
    ('dialog, alternative mode', 'rm.DialogCambioNombreProducto(OPENER, [], MEASURE_SET)',
     'vg.obraNueva = True', None),
    # The set gets its old name back first, so that every call renames it.
    ('OnAceptar, renaming the set',
     "setattr(MEASURE_SET, 'nombre', u'Conjunto 1') or RENAMING.OnAceptar(None)",
     'vg.obraNueva = False', None),
    ('OnAceptar, new alternative', 'NAMING.OnAceptar(None)', 'vg.obraNueva = True', None),
    ('OnCancelar', 'RENAMING.OnCancelar(None)', '', None),
]

LOOP = '''
def batch(n):
    %s
    for _ in xrange(n):
        %s
'''

GUARDED = '''try:
            %s
        except %s:
            pass'''


def compile_case(expression, setup, raises):
    namespace = dict(globals())
    statement = GUARDED % (expression, raises) if raises else expression
    exec compile(LOOP % (setup or 'pass', statement), '<case>', 'exec') in namespace
    return namespace['batch']


def describe(value):
    if isinstance(value, models.Model):
        return witness_record(value)
    if isinstance(value, dict):
        return repr(sorted(value.items()))
    if isinstance(value, rm.DialogCambioNombreProducto):
        return repr(sorted(vars(value)))
    if hasattr(value, 'im_func'):
        return '%s %s' % (value.im_func.__name__, value.im_self is BOILER)
    return repr(value)


def witness(expression, setup):
    """What one run of the case gives, and what it leaves in the host's state."""
    namespace = dict(globals())
    exec setup in namespace
    try:
        outcome = describe(eval(expression, namespace))
    except Exception as e:
        outcome = '%s: %s' % (type(e).__name__, e)
    alternativa = vg.alternativa
    return '%s | set %r | alternative %s' % (
        outcome, MEASURE_SET.nombre,
        None if alternativa is None else (type(alternativa).__name__, alternativa.nombre[:12]))


def main():
    batches = {}
    for name, expression, setup, raises in CASES:
        batches[name] = compile_case(expression, setup, raises)
        sys.stdout.write('%s\t%s\n' % (name, witness(expression, setup)))
    sys.stdout.write('\n')
    sys.stdout.flush()
    gc.disable()
    for line in iter(sys.stdin.readline, ''):
        request = line.rstrip('\n')
        if request == 'quit':
            break
        name, n = request.rsplit(' ', 1)
        batch = batches[name]
        start = time.time()
        batch(int(n))
        elapsed = time.time() - start
        gc.collect()
        sys.stdout.write('%r\n' % elapsed)
        sys.stdout.flush()


if __name__ == '__main__':
    main()
