# -*- coding: utf-8 -*-
"""The equipment families' class statements: each field's class, arguments, label and whether it
went through `_`, checked against the tables below; the order in which the module body makes
managers, calls `_`, makes fields and calls the library's metaclass; bases, method resolution
orders, the namespaces the metaclass receives, and the plain field-holder bases.

Odd characters are written as escapes: \\xce\\xb7 is the pair shown as "Î·", \\xba the ordinal
sign, \\xb0 the degree sign."""
import unittest

import recording_host

LOG = recording_host.install()
import catalogoEquipos as cat  # noqa: E402  (after the recording host)


def T(text):
    """A text the class body passes through `_`."""
    return ('T', text)


def U(text):
    """A plain unicode text."""
    return ('U', text)


SIX_ZEROS = ('six zeros',)  # a new list of six floats 0.0 for that one field

# (attribute, field class, keyword arguments in the order they are written)
IMAGEN = ('imagen', 'CharField',
          [('max_length', 5000), ('default', ''), ('verbose_name', U(u'Imagen del equipo'))])


def service(default):
    return ('servicioCubierto', 'CharField',
            [('max_length', 50), ('verbose_name', T(u'Servicio cubierto')),
             ('default', T(default))])


def floats(*rows):
    """FloatFields with a translated label only."""
    return [(name, 'FloatField', [('verbose_name', T(label))]) for name, label in rows]


def rated(name):
    return (name, 'FloatField', [('default', 0.0), ('verbose_name', T(name.decode('ascii')))])


def listed(name):
    return (name, 'CharField', [('verbose_name', T(name.decode('ascii'))), ('max_length', 500),
                                ('default', SIX_ZEROS)])


RATED_VALUES = [
    rated('ratedCapacity'), listed('listadoCapacidadCalor'),
    rated('ratedCOP'), listed('listadoCOP'),
    rated('potenciaFrio'), listed('listadoCapacidadFrio'),
    rated('ratedEER'), listed('listadoEER'),
    listed('listadoCargaParcialCalor'), listed('listadoCargaParcialFrio'),
]

CALDERA = floats(
    ('potencia', u'Potencia kW'),
    ('rendimientoCalefaccionPCS', u'Efi.Est. Cale (PCS) \xce\xb7s (%)'),
    ('rendimiento30_5030CalefaccionPCI', u'Efi. Cale 30% 50-30\xba (PCI) \xce\xb7 (%)'),
    ('rendimiento100_5030CalefaccionPCI', u'Efi. Cale 100% 50-30\xba  (PCI) \xce\xb7 (%)'),
    ('rendimiento30_8060CalefaccionPCI', u'Efi. Cale 30% 80-60\xba  (PCI)\xce\xb7 (%)'),
    ('rendimiento100_8060CalefaccionPCI', u'Efi. Cale 100% 80-60\xba  (PCI) (%)'),
    ('rendimientoACS', u'Efi.Est. ACS (PCS) (%)'),
) + [
    ('tipoCaldera', 'CharField',
     [('max_length', 50),
      ('verbose_name', T(u'Tipo caldera: calefaccion, acumulacion, mixtaInstantanea')),
      ('default', T(u'calefaccion'))]),
    ('servicioCubierto', 'CharField',
     [('max_length', 50), ('verbose_name', T(u'Servicio cubierto')),
      ('default', T(u'soloCalefaccion'))]),
]

BDC = floats(
    ('potenciaCal', u'Potencia calefacci\xf3n  (kW) (Taire=7\xb0C, Tagua=45\xb0C)'),
    ('potenciaRef', u'Potencia refrigeraci\xf3n (kW)   (Taire=7\xb0C, Tagua=35\xb0C)'),
    ('eer_3518', u'EER (35/18\xba)'),
    ('eer_357', u'EER (35/7\xba)'),
    ('cop_35', u'COP (35\xba)'),
    ('cop_45', u'COP (45\xba)'),
    ('copACS_55', u'COP (55\xba)'),
) + [
    ('depositoIntegrado', 'BooleanField',
     [('verbose_name', T(u'Deposito integrado')), ('default', False)]),
    ('esBdCDomestica', 'BooleanField',
     [('verbose_name', T(u'BDC domestica')), ('default', False)]),
    ('esBdCTerciario', 'BooleanField',
     [('verbose_name', T(u'BDC terciario')), ('default', False)]),
    ('esTrifasica', 'CharField',
     [('verbose_name', T(u'Tension: monofasico, trifasico')), ('max_length', 50),
      ('default', T(u'mono'))]),
    ('unidadExterior', 'CharField',
     [('verbose_name', T(u'Condensada por')), ('max_length', 50), ('default', T(u'aire'))]),
] + RATED_VALUES

BOMBA_DE_CALOR = [
    IMAGEN,
    ('unidadInterior', 'CharField',
     [('verbose_name', T(u'Evaporada por ')), ('max_length', 50), ('default', T(u'aire'))]),
    service(u'clima'),
]
AEROTERMIA = [IMAGEN, service(u'mixto3')]
AEROTERMIA_ACS = [IMAGEN] + floats(
    ('volumen', u'Volumen'), ('uA', u'uA'), ('scopDhw', u'scopDhw'),
) + [service(u'soloACS')]

VENTILACION = [
    IMAGEN,
    ('tipoServicio', 'CharField',
     [('max_length', 50), ('verbose_name', T(u'Subcategoria')), ('default', T(u'Residencial'))]),
] + floats(
    ('caudalNominal', u'Caudal nominal (m3/h)'),
    ('caudalMaximo', u'Caudal m\xe1ximo (m3/h)'),
    ('rendNominal', u'Rendimiento nominal (%)'),
    ('potencia', u'potencia ventilador (W)'),
    ('potenciaSFI', u'Potencia especifica(SFI)W/m3h'),
) + [
    ('controlByPass', 'BooleanField',
     [('verbose_name', T(u'Control de by-Pass (kWh/24h)')), ('default', False)]),
]

SISTEMA_HIBRIDO = floats(
    ('caldera_potencia', u'Caldera potencia Prated Pnom (kW)'),
    ('caldera_rendimientoEstacionalCalefaccionPCS', u'Caldera Efi.Est. Cale (%)'),
    ('caldera_rendimientoEstacionalACSPCS', u'Caldera Efi.Est. ACS (%)'),
    ('caldera_rendimiento_30_5030CalefaccionPCI', u'Caldera Efi. Cale 30% 50-30\xba (%)'),
    ('caldera_rendimiento_100_5030CalefaccionPCI', u'Caldera Efi. Cale 100% 50-30\xba (%)'),
    ('caldera_rendimiento_30_8060CalefaccionPCI', u'Caldera Efi. Cale 30% 80-60\xba (%)'),
    ('caldera_rendimiento_100_8060CalefaccionPCI', u'Caldera Efi. Cale 100% 80-60\xba (%)'),
    ('bdc_potencia', u'BDC Potencia nominal (kW)'),
    ('bdc_eer', u'BDC EER'),
    ('bdc_cop', u'BDC COP'),
    ('bdc_copACS', u'BDC COP ACS'),
    ('rendimientoTotalCalefaccion', u'Conjunto Efi.Est. Cale (%)'),
) + [IMAGEN] + floats(
    ('porcentajeACS_BDC', u'porcentajeACS_BDC'),
) + [service(u'mixto3')] + RATED_VALUES

SOLAR_TERMICA = floats(
    ('areaUtilSolar', u'Superficie captador (m2)'),
    ('coeficienteA1', u'Coeficiente a1'),
    ('coeficienteA2', u'Coeficiente a2'),
    ('rendimientoOptico', u'Rendmiento (%)'),
    ('iam', u'IAM (50\xb0)'),
    ('volumenAcumulacion', u'Volumen nominal Vnom (litros)'),
    ('perdidas24h', u'P\xe9rdidas 24h (kWh/24h)'),
    ('clase', u'Clase - Rating'),
) + [IMAGEN]

# (name, bases, docstring, own fields), in the order the module makes them after Equipo.
FAMILIES = [
    ('Caldera', ('Equipo',), '\n    Caldera\n    ', CALDERA),
    ('CalderaGasNatural', ('Caldera', 'Model'), None, [IMAGEN]),
    ('CalderaBiomasa', ('Caldera', 'Model'), None, [IMAGEN]),
    ('CalderaGasoil', ('Caldera', 'Model'), None, [IMAGEN]),
    ('Bdc', ('Equipo',), '\n    Bdc\n    ', BDC),
    ('BombaDeCalor', ('Bdc', 'Model'), None, BOMBA_DE_CALOR),
    ('Aerotermia', ('Bdc', 'Model'), None, AEROTERMIA),
    ('AerotermiaACS', ('Bdc', 'Model'), None, AEROTERMIA_ACS),
    ('Ventilacion', ('Model', 'Equipo'), None, VENTILACION),
    ('SistemaHibrido', ('Model', 'Equipo'), None, SISTEMA_HIBRIDO),
    ('SolarTermica', ('Model', 'Equipo'), None, SOLAR_TERMICA),
]
HOLDERS = ('Caldera', 'Bdc')
FAMILY = dict((name, (bases, doc, fields)) for name, bases, doc, fields in FAMILIES)
EQUIPO_COLUMNS = [
    'fabricante', 'nombreEquipo', 'modelo', 'codigoAS400', 'descripcion', 'descripcionBreve',
    'descripcionUsuarioFinal', 'descripcionGamaProducto', 'descripcionCatalan',
    'descripcionBreveCatalan', 'descripcionUsuarioFinalCatalan',
    'descripcionGamaProductoCatalan', 'fichaTecnica', 'fichaHomologacion', 'precio', 'orden']


def expected_value(value):
    if value is SIX_ZEROS:
        return [0.0] * 6
    if isinstance(value, tuple):
        kind, text = value
        return recording_host.mark(text) if kind == 'T' else text
    return value


def made_by(field):
    """The log entry of the field constructor call that made `field`."""
    entries = [entry for entry in LOG.declarations() if entry.obj is field]
    return entries[0] if len(entries) == 1 else entries


class DeclarationsTest(unittest.TestCase):

    def check_family(self, *names):
        for name in names:
            fields = FAMILY[name][2]
            own = vars(getattr(cat, name))
            for attribute, kind, keywords in fields:
                where = '%s.%s' % (name, attribute)
                entry = made_by(own[attribute])
                expected = dict((k, expected_value(v)) for k, v in keywords)
                self.assertEqual(entry, (kind, (), expected), where)
                for keyword, value in expected.items():
                    got = entry[2][keyword]
                    # '' and u'', 0.0 and False compare equal: the kinds must match too.
                    self.assertIs(type(got), type(value), (where, keyword))
                    if isinstance(value, list):
                        self.assertEqual([type(v) for v in got], [float] * 6, where)

    def test_boilers(self):
        self.check_family('Caldera', 'CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil')

    def test_heat_pumps(self):
        self.check_family('Bdc', 'BombaDeCalor', 'Aerotermia', 'AerotermiaACS')

    def test_ventilation_units(self):
        self.check_family('Ventilacion')

    def test_hybrid_systems(self):
        self.check_family('SistemaHibrido')

    def test_solar_collectors(self):
        self.check_family('SolarTermica')

    def test_every_list_default_is_a_list_of_its_own(self):
        lists = [entry[2]['default'] for entry in LOG.of('CharField')
                 if isinstance(entry[2].get('default'), list)]
        self.assertEqual(len(lists), 12)   # six in Bdc, six in SistemaHibrido
        self.assertEqual(len(set(map(id, lists))), 12)
        self.assertEqual(lists, [[0.0] * 6] * 12)   # and none of them changed since

    def test_columns_of_each_table(self):
        for name, bases, _, fields in FAMILIES:
            if name in HOLDERS:
                continue
            inherited = FAMILY[bases[0]][2] if bases[0] in HOLDERS else []
            columns = EQUIPO_COLUMNS + [row[0] for row in inherited + fields]
            self.assertEqual(list(getattr(cat, name)._meta.campos), columns, name)


def events_after_equipo():
    """What the module body did after Equipo, in order: ('Manager', class) for a manager,
    ('_', text), (field class, class, attribute) for a field, ('ModelBase', class)."""
    owner = {}
    for name, _, _, _ in FAMILIES:
        for attribute, value in vars(getattr(cat, name)).items():
            owner[id(value)] = (name, attribute)
    last_equipo = vars(cat.Equipo)['orden']
    start = [i for i, entry in enumerate(LOG) if entry.obj is last_equipo][0] + 1
    events = []
    for entry in LOG[start:]:
        if entry[0] == '_':
            events.append(('_', entry[1]))
        elif entry[0] == 'ModelBase':
            events.append(('ModelBase', entry[1][0]))
        elif entry[0] == 'Manager':
            events.append(('Manager', owner[id(entry.obj)][0]))
        elif entry[0] in recording_host.FIELD_KINDS:
            events.append((entry[0],) + owner[id(entry.obj)])
    return events


def expected_events():
    """The same, as the tables above say."""
    expected = []
    for name, _, _, fields in FAMILIES:
        record = name not in HOLDERS
        if record:
            expected.append(('Manager', name))
        for attribute, kind, keywords in fields:
            expected += [('_', value[1]) for _, value in keywords
                         if isinstance(value, tuple) and value[0] == 'T']
            expected.append((kind, name, attribute))
        if record:
            expected.append(('ModelBase', name))
    return expected


class ModuleBodyOrderTest(unittest.TestCase):

    def test_managers_translations_fields_and_metaclass_calls_in_order(self):
        self.assertEqual(events_after_equipo(), expected_events())

    def test_translation_calls_of_the_whole_module(self):
        # Before the families only Equipo translates, one label just before each of its 16
        # fields; the families' calls then follow their tables.
        equipo = set(id(value) for value in vars(cat.Equipo).values())
        end = [i for i, entry in enumerate(LOG) if entry.obj is vars(cat.Equipo)['orden']][0]
        steps = [entry[0] if entry[0] == '_' else 'Equipo' if id(entry.obj) in equipo else 'other'
                 for entry in LOG[:end + 1] if entry[0] in ('_',) + recording_host.FIELD_KINDS]
        self.assertEqual(steps, ['other'] * 4 + ['_', 'Equipo'] * 16)
        texts = [entry[1] for entry in LOG.of('_')]
        self.assertEqual(texts[16:], [e[1] for e in expected_events() if e[0] == '_'])
        self.assertTrue(all(type(text) is unicode for text in texts))


class ClassesTest(unittest.TestCase):

    def test_bases_and_method_resolution_orders(self):
        model = cat.Model.__mro__[:-1]   # the library's Model and its own bases, less object
        heat_pump = (cat.Bdc, cat.Equipo) + model + (object,)
        boiler = (cat.Caldera, cat.Equipo) + model + (object,)
        model_first = model + (cat.Equipo, object)
        orders = {
            'Caldera': (cat.Equipo, object), 'Bdc': (cat.Equipo, object),
            'CalderaGasNatural': boiler, 'CalderaBiomasa': boiler, 'CalderaGasoil': boiler,
            'BombaDeCalor': heat_pump, 'Aerotermia': heat_pump, 'AerotermiaACS': heat_pump,
            'Ventilacion': model_first, 'SistemaHibrido': model_first,
            'SolarTermica': model_first,
        }
        for name, bases, _, _ in FAMILIES:
            cls = getattr(cat, name)
            self.assertEqual(cls.__bases__, tuple(getattr(cat, b) for b in bases), name)
            self.assertEqual(cls.__mro__, (cls,) + orders[name], name)

    def test_field_holder_bases_are_plain_classes(self):
        for name in HOLDERS:
            cls = getattr(cat, name)
            self.assertIs(type(cls), type)
            self.assertEqual(cls.__doc__, FAMILY[name][1])
            own = sorted(n for n in vars(cls) if not n.startswith('__'))
            self.assertEqual(own, sorted(row[0] for row in FAMILY[name][2]), name)
            for attribute in ('objects', 'rutaBaseDatos', 'nombreTabla', 'diccionarioTablaSqlite',
                              '_meta'):
                self.assertFalse(hasattr(cls, attribute), (name, attribute))
        made = set(entry[1][0] for entry in LOG.of('ModelBase', 'ModelBase.__new__'))
        self.assertFalse(made & set(HOLDERS))

    def test_namespaces_the_metaclass_receives(self):
        namespaces = dict((entry[1][0], entry[1][2]) for entry in LOG.of('ModelBase'))
        for name, _, _, fields in FAMILIES:
            if name in HOLDERS:
                continue
            expected = ['__module__', '__qualname__', 'objects'] + [row[0] for row in fields] + [
                'rutaBaseDatos', 'nombreTabla', '__init__', '__unicode__',
                'diccionarioTablaSqlite']
            self.assertEqual(sorted(namespaces[name]), sorted(expected), name)
            self.assertIsInstance(namespaces[name]['diccionarioTablaSqlite'], property)
            self.assertIsNone(getattr(cat, name).__doc__, name)



if __name__ == '__main__':
    unittest.main()
