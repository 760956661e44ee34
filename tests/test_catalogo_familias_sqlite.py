# -*- coding: utf-8 -*-
"""Every one of the nine concrete equipment classes through the SQLite database of the host's
library: a record with every column set comes back by `get` column by column (manufacturer,
yes/no values, lists of figures, numbers, accented texts), and a record made with no arguments
holds the declared defaults, also after it went through the database."""
import os
import sqlite3
import unittest

DATABASE = os.path.join(os.environ.get('NORVANE_TEST_WORK', '.'), 'familias.sqlite')
os.environ['NORVANE_RUTA_BD'] = DATABASE

from Norvane import arranque  # noqa: E402

# The language active at import: the translated defaults are these.
TRANSLATED = {
    u'calefaccion': u'calefacción', u'soloCalefaccion': u'sólo calefacción',
    u'mono': u'monofásica', u'aire': u'aire exterior', u'clima': u'climatización',
    u'mixto3': u'mixto (3 servicios)', u'soloACS': u'sólo ACS',
    u'Residencial': u'Residencial/Vivienda',
}
arranque.instalarTraduccion(textos=TRANSLATED)
import catalogoEquipos as cat  # noqa: E402
from catalogue_case import FLAGS  # noqa: E402

EQUIPO = {
    'nombreEquipo': u'Equipo «Ñandú» 24', 'modelo': u'Mod-24 Ü', 'codigoAS400': u'AS400-0001',
    'descripcion': u'Descripción con acentos: áéíóú', 'descripcionBreve': u'Breve ç',
    'descripcionUsuarioFinal': u'Para el usuario final', 'descripcionGamaProducto': u'Gama ß',
    'descripcionCatalan': u'Descripció en català', 'descripcionBreveCatalan': u'Breu l·l',
    'descripcionUsuarioFinalCatalan': u'Per a l’usuari final',
    'descripcionGamaProductoCatalan': u'Gamma de producte', 'fichaTecnica': u'http://a/ficha',
    'fichaHomologacion': u'http://a/homologación', 'precio': 1234.56, 'orden': 3.0,
    'imagen': u'C:\\Fotos\\equipo ñ.png',
}
CALDERA = {
    'potencia': 24.5, 'rendimientoCalefaccionPCS': 92.1,
    'rendimiento30_5030CalefaccionPCI': 108.2, 'rendimiento100_5030CalefaccionPCI': 97.3,
    'rendimiento30_8060CalefaccionPCI': 98.4, 'rendimiento100_8060CalefaccionPCI': 88.5,
    'rendimientoACS': 85.6, 'tipoCaldera': u'mixtaInstantanea',
    'servicioCubierto': u'calefacción + ACS',
}
RATED = {
    'ratedCapacity': 8.25, 'listadoCapacidadCalor': [1.5, 2.25, 3.0, 4.75, 5.5, 6.125],
    'ratedCOP': 4.5, 'listadoCOP': [3.1, 3.2, 3.3, 3.4, 3.5, 3.6],
    'potenciaFrio': 7.75, 'listadoCapacidadFrio': [0.5, 1.0, 1.5, 2.0, 2.5, 3.0],
    'ratedEER': 3.9, 'listadoEER': [2.9, 3.0, 3.1, 3.2, 3.3, 3.4],
    'listadoCargaParcialCalor': [0.1, 0.2, 0.3, 0.4, 0.5, 0.6],
    'listadoCargaParcialFrio': [-1.0, 0.0, 1e-3, 2.5e3, 7.0, 8.0],
}
BDC = dict(RATED, **{
    'potenciaCal': 9.1, 'potenciaRef': 8.2, 'eer_3518': 4.3, 'eer_357': 3.4, 'cop_35': 5.5,
    'cop_45': 4.6, 'copACS_55': 3.7, 'esTrifasica': u'trifásica',
    'unidadExterior': u'agua glicolada',
    # given as the host gives them; each is stored as True
    'esBdCDomestica': '1', 'esBdCTerciario': u'1', 'depositoIntegrado': True,
})

# Every column but the manufacturer, by class; flags as given.
GIVEN = {
    'CalderaGasNatural': CALDERA, 'CalderaBiomasa': CALDERA, 'CalderaGasoil': CALDERA,
    'BombaDeCalor': dict(BDC, unidadInterior=u'agua', servicioCubierto=u'climatización'),
    'Aerotermia': dict(BDC, servicioCubierto=u'mixto'),
    'AerotermiaACS': dict(BDC, volumen=190.0, uA=1.35, scopDhw=2.85,
                          servicioCubierto=u'sólo ACS'),
    'Ventilacion': {
        'tipoServicio': u'Terciario', 'caudalNominal': 250.0, 'caudalMaximo': 350.5,
        'rendNominal': 91.5, 'potencia': 85.0, 'potenciaSFI': 0.34,
        'controlByPass': True,   # as it comes back from the database, too
    },
    'SistemaHibrido': dict(RATED, **{
        'caldera_potencia': 25.0, 'caldera_rendimientoEstacionalCalefaccionPCS': 93.0,
        'caldera_rendimientoEstacionalACSPCS': 84.0,
        'caldera_rendimiento_30_5030CalefaccionPCI': 108.5,
        'caldera_rendimiento_100_5030CalefaccionPCI': 97.5,
        'caldera_rendimiento_30_8060CalefaccionPCI': 98.5,
        'caldera_rendimiento_100_8060CalefaccionPCI': 88.5, 'bdc_potencia': 5.0,
        'bdc_eer': 3.1, 'bdc_cop': 4.2, 'bdc_copACS': 3.3, 'rendimientoTotalCalefaccion': 121.0,
        'porcentajeACS_BDC': 60.0, 'servicioCubierto': u'mixto2',
    }),
    'SolarTermica': {
        'areaUtilSolar': 2.32, 'coeficienteA1': 3.681, 'coeficienteA2': 0.0173,
        'rendimientoOptico': 78.4, 'iam': 0.94, 'volumenAcumulacion': 200.0,
        'perdidas24h': 1.45, 'clase': 2.0,
    },
}
CLASSES = sorted(GIVEN)

SIX_ZEROS = [0.0] * 6
RATED_DEFAULTS = dict(
    (name, SIX_ZEROS if name.startswith('listado') else 0.0) for name in RATED)
HEAT_PUMP_DEFAULTS = dict(RATED_DEFAULTS, esBdCDomestica=False, esBdCTerciario=False,
                          depositoIntegrado=False, esTrifasica=u'monofásica',
                          unidadExterior=u'aire exterior')
CALDERA_DEFAULTS = {'tipoCaldera': u'calefacción', 'servicioCubierto': u'sólo calefacción'}
# The columns that have a default, by class; every other column starts as None.
DEFAULTS = {
    'CalderaGasNatural': CALDERA_DEFAULTS, 'CalderaBiomasa': CALDERA_DEFAULTS,
    'CalderaGasoil': CALDERA_DEFAULTS,
    'BombaDeCalor': dict(HEAT_PUMP_DEFAULTS, unidadInterior=u'aire exterior',
                         servicioCubierto=u'climatización'),
    'Aerotermia': dict(HEAT_PUMP_DEFAULTS, servicioCubierto=u'mixto (3 servicios)'),
    'AerotermiaACS': dict(HEAT_PUMP_DEFAULTS, servicioCubierto=u'sólo ACS'),
    'Ventilacion': {'tipoServicio': u'Residencial/Vivienda', 'controlByPass': False},
    'SistemaHibrido': dict(RATED_DEFAULTS, servicioCubierto=u'mixto (3 servicios)'),
    'SolarTermica': {},
}


def stored_value(name, column, given):
    return True if column in FLAGS.get(name, ()) else given


class RoundTripCase(unittest.TestCase):

    def setUp(self):
        if os.path.exists(DATABASE):
            os.remove(DATABASE)
        self.maker = cat.Fabricante(nombre=u'Climas del Cierzo, S.L.', imagen=u'cierzo.png')
        self.maker.save()

    def check_record(self, name, record, expected):
        """`record` holds `expected` in every column and the manufacturer made in setUp."""
        cls = getattr(cat, name)
        self.assertEqual(set(expected) | set(['fabricante']), set(cls._meta.campos), name)
        self.assertIsInstance(record.fabricante, cat.Fabricante)
        self.assertEqual((record.fabricante.id, record.fabricante.nombre),
                         (self.maker.id, u'Climas del Cierzo, S.L.'), name)
        for column, value in sorted(expected.items()):
            got = getattr(record, column)
            self.assertEqual(got, value, (name, column))
            if value is not None:
                self.assertIs(type(got), type(value), (name, column))
            if isinstance(value, list):
                self.assertEqual([type(v) for v in got], [float] * 6, (name, column))

    def stored_manufacturer(self, cls, record):
        connection = sqlite3.connect(DATABASE)
        try:
            return connection.execute(u'SELECT fabricante FROM "%s" WHERE id = ?'
                                      % cls.nombreTabla, [record.id]).fetchone()[0]
        finally:
            connection.close()


class EveryColumnTest(RoundTripCase):

    def test_every_column_comes_back_as_it_was_given(self):
        for name in CLASSES:
            cls = getattr(cat, name)
            given = dict(EQUIPO, **GIVEN[name])
            record = cls(fabricante=str(self.maker.id), **given)
            record.save()
            expected = dict((column, stored_value(name, column, value))
                            for column, value in given.items())
            fetched = cls.objects.get(id=record.id)
            self.check_record(name, fetched, expected)
            self.assertEqual(fetched.diccionarioTablaSqlite, record.diccionarioTablaSqlite, name)
            self.assertEqual(self.stored_manufacturer(cls, record), self.maker.id, name)
            self.assertEqual(unicode(fetched), u'Equipo «Ñandú» 24')
            # A record read back and written again keeps every value, its flags included.
            fetched.save()
            self.check_record(name, cls.objects.get(id=record.id), expected)
            self.assertEqual(cls.objects.count(), 1, name)


class DefaultsTest(RoundTripCase):

    def test_a_record_made_with_no_arguments_holds_the_defaults(self):
        for name in CLASSES:
            cls = getattr(cat, name)
            record = cls()
            self.assertIsNone(record.fabricante)
            expected = dict((column, None) for column in EQUIPO)
            expected.update(imagen='')
            expected.update(dict((column, None) for column in GIVEN[name]))
            expected.update(DEFAULTS[name])
            record.fabricante = self.maker
            self.check_record(name, record, expected)
            record.save()
            expected['imagen'] = u''   # a text of the database comes back as unicode
            self.check_record(name, cls.objects.get(id=record.id), expected)


if __name__ == '__main__':
    unittest.main()
