# -*- coding: utf-8 -*-
"""The constructors of the nine concrete equipment classes: the yes/no values of the heat pumps
and the by-pass value of the ventilation units, the keys they require, the manufacturer number
turned into the manufacturer record in every class, and calls without keyword arguments."""
import unittest

import catalogue_case
import recording_host

LOG = recording_host.install(translate=lambda text: text)
import catalogoEquipos as cat  # noqa: E402  (after the recording host)
from Norvane.librerias.miDjangoModel_v124 import models  # noqa: E402

FLAGS = dict((name, catalogue_case.FLAGS.get(name, ())) for name in catalogue_case.EQUIPMENT)
CONCRETE = sorted(FLAGS)


class Equal(object):
    """Equal to whatever its function says, and keeps what it was compared with."""

    def __init__(self, answer):
        self.answer = answer
        self.compared = []

    def __eq__(self, other):
        self.compared.append(other)
        return self.answer(other)


class Broken(object):
    def __eq__(self, other):
        raise ArithmeticError('no comparison')


# A value given for a yes/no key, and what reaches the library. True: it equals "1" or True.
FLAG_CASES = [
    ('1', True), (u'1', True), (True, True), (1, True), (1L, True), (1.0, True),
    ('0', False), ('', False), (u'', False), (None, False), (False, False), (0, False),
    (0.0, False), ('True', False), ('true', False), (' 1', False), ('1.0', False), (2, False),
    (-1, False), ([1], False), ((u'1',), False), (object(), False),
]


def base_calls(action):
    return catalogue_case.base_calls(LOG, action)


def flags_of(name, value):
    return dict((flag, value) for flag in FLAGS[name])


class ConstructorCase(catalogue_case.ManufacturerCase):
    """Manufacturers are looked up in a stand-in for `Fabricante.objects` that keeps the calls."""

    catalogue = cat


class FlagsTest(ConstructorCase):

    def test_each_flag_takes_the_rule_whatever_the_others(self):
        # The by-pass value of the ventilation units follows the same rule as the heat pumps'
        # flags, so that True (as it comes back from the database) stays True.
        for name in ('BombaDeCalor', 'Aerotermia', 'AerotermiaACS', 'Ventilacion'):
            cls = getattr(cat, name)
            for flag in FLAGS[name]:
                for given, stored in FLAG_CASES:
                    for others in ('1', '0'):
                        kwargs = flags_of(name, others)
                        kwargs[flag] = given
                        kwargs['nombreEquipo'] = u'Equipo ñ'
                        passed = base_calls(lambda: cls(**kwargs))
                        expected = dict(flags_of(name, others == '1'), nombreEquipo=u'Equipo ñ')
                        expected[flag] = stored
                        where = (name, flag, given, others)
                        self.assertEqual(passed, [expected], where)
                        for key in FLAGS[name]:
                            self.assertIs(passed[0][key], expected[key], where)
        self.assertEqual(self.lookups, [])

    def test_the_interpreters_equality_decides(self):
        # `value == "1" or value == True`: compared with the text first, then with True.
        for answer, compared, stored in (
                (lambda other: other == '1', ['1'], True),
                (lambda other: other is True, ['1', True], True),
                (lambda other: False, ['1', True], False)):
            value = Equal(answer)
            kwargs = dict(flags_of('Aerotermia', '0'), esBdCTerciario=value)
            self.assertIs(base_calls(lambda: cat.Aerotermia(**kwargs))[0]['esBdCTerciario'],
                          stored)
            self.assertEqual(value.compared, compared)
            value = Equal(answer)
            passed = base_calls(lambda: cat.Ventilacion(controlByPass=value))
            self.assertIs(passed[0]['controlByPass'], stored)
            self.assertEqual(value.compared, compared)

    def test_a_failing_comparison_propagates(self):
        for name, kwargs in (('BombaDeCalor', dict(flags_of('BombaDeCalor', '1'),
                                                   esBdCTerciario=Broken())),
                             ('Ventilacion', {'controlByPass': Broken()})):
            cls = getattr(cat, name)
            self.assertEqual(base_calls(lambda: self.assertRaises(
                ArithmeticError, cls, **kwargs)), [], name)

    def test_a_missing_flag_raises_key_error_before_the_base_constructor(self):
        for name in ('BombaDeCalor', 'Aerotermia', 'AerotermiaACS', 'Ventilacion'):
            cls = getattr(cat, name)
            for missing in FLAGS[name]:
                kwargs = dict(flags_of(name, '1'), fabricante=3)
                del kwargs[missing]
                LOG.clear()
                with self.assertRaises(KeyError) as raised:
                    cls(**kwargs)
                self.assertEqual(raised.exception.args, (missing,), name)
                self.assertEqual(LOG.of('Model.__init__'), [], name)
            # Only the name given: the first flag in order is the one reported.
            with self.assertRaises(KeyError) as raised:
                cls(nombreEquipo=u'x')
            self.assertEqual(raised.exception.args, (FLAGS[name][0],), name)
        # The manufacturer was converted first, every time.
        self.assertEqual(self.lookups, [{'id': 3}] * 10)

    def test_keys_in_the_order_of_conversion(self):
        with self.assertRaises(KeyError) as raised:
            cat.BombaDeCalor(depositoIntegrado='1')
        self.assertEqual(raised.exception.args, ('esBdCDomestica',))
        with self.assertRaises(KeyError) as raised:
            cat.BombaDeCalor(esBdCDomestica='1', depositoIntegrado='1')
        self.assertEqual(raised.exception.args, ('esBdCTerciario',))

    def test_a_failing_manufacturer_comes_before_the_flags(self):
        for name in ('BombaDeCalor', 'Ventilacion'):
            cls = getattr(cat, name)
            for given, error in (('abc', ValueError), (object(), TypeError),
                                 (404, models.ObjectDoesNotExist)):
                LOG.clear()
                self.assertRaises(error, cls, fabricante=given)
                self.assertEqual(LOG.of('Model.__init__'), [])

    def test_the_other_classes_require_and_convert_no_flag(self):
        for name in CONCRETE:
            if not FLAGS[name]:
                cls = getattr(cat, name)
                self.assertEqual(base_calls(lambda: cls(nombreEquipo='1')),
                                 [{'nombreEquipo': '1'}], name)


class ManufacturerTest(ConstructorCase):

    def test_every_class_turns_a_number_into_the_record_and_back(self):
        for name in CONCRETE:
            cls = getattr(cat, name)
            for given in ('7', u' 7 ', 7, 7.8):
                del self.lookups[:]
                kwargs = dict(flags_of(name, True), fabricante=given, imagen='C:\\fotos\\a.png',
                              nombreEquipo=u'Unidad ñ')
                LOG.clear()
                record = cls(**kwargs)
                passed = [entry[2] for entry in LOG.of('Model.__init__')]
                self.assertEqual(self.lookups, [{'id': 7}], (name, given))
                self.assertIs(type(self.lookups[0]['id']), int)
                manufacturer = passed[0].pop('fabricante')
                self.assertIsInstance(manufacturer, catalogue_case.Manufacturer)
                self.assertEqual(manufacturer.id, 7)
                self.assertEqual(passed, [dict(flags_of(name, True), imagen='C:\\fotos\\a.png',
                                               nombreEquipo=u'Unidad ñ')], name)
                self.assertIs(record.fabricante, manufacturer)
                record.id = 12
                columns = record.diccionarioTablaSqlite
                self.assertEqual((columns['id'], columns['fabricante'], columns['imagen']),
                                 (12, 7, 'C:\\fotos\\a.png'), name)
                self.assertEqual(unicode(record), u'Unidad ñ')

    def test_false_manufacturers_pass_unchanged_and_flags_are_still_converted(self):
        for name in CONCRETE:
            cls = getattr(cat, name)
            for given in (0, '', u'', None, 0.0, False):
                passed = base_calls(lambda: cls(fabricante=given, **flags_of(name, u'1')))
                self.assertEqual(passed, [dict(flags_of(name, True), fabricante=given)],
                                 (name, given))
                self.assertIs(passed[0]['fabricante'], given)
        self.assertEqual(self.lookups, [])

    def test_without_keyword_arguments_nothing_is_converted_or_required(self):
        for name in CONCRETE:
            cls = getattr(cat, name)
            self.assertEqual(base_calls(lambda: cls()), [{}], name)
            self.assertEqual(base_calls(lambda: cls(**{})), [{}], name)
        self.assertEqual(self.lookups, [])


if __name__ == '__main__':
    unittest.main()
