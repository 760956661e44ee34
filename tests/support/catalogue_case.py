# -*- coding: utf-8 -*-
"""Fixtures shared by the catalogue's suites."""
import os
import tempfile
import unittest

from Norvane.librerias.miDjangoModel_v124 import models

# The sample catalogue of the stand-in host.
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, 'host',
                      'muestras')

# The nine concrete equipment classes, in the order the module makes them.
EQUIPMENT = ('CalderaGasNatural', 'CalderaBiomasa', 'CalderaGasoil', 'BombaDeCalor',
             'Aerotermia', 'AerotermiaACS', 'Ventilacion', 'SistemaHibrido', 'SolarTermica')
# The yes/no keyword values that an equipment constructor turns into booleans, by class; the
# classes not listed have none.
HEAT_PUMP_FLAGS = ('esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado')
FLAGS = {'BombaDeCalor': HEAT_PUMP_FLAGS, 'Aerotermia': HEAT_PUMP_FLAGS,
         'AerotermiaACS': HEAT_PUMP_FLAGS, 'Ventilacion': ('controlByPass',)}
# The manufacturer number that no manufacturer has.
MISSING = 404


def scratch_folder():
    """A new, empty folder inside the suite's scratch folder; the caller removes it."""
    return tempfile.mkdtemp(dir=os.environ.get('NORVANE_TEST_WORK') or tempfile.gettempdir())


def write_file(folder, name, text):
    """`text` written as UTF-8 into the file `name` of `folder`; its path."""
    path = os.path.join(folder, name)
    with open(path, 'wb') as stream:
        stream.write(text.encode('utf-8'))
    return path


class Manufacturer(object):
    """Stands for a stored manufacturer: what a lookup returns."""

    def __init__(self, id):
        self.id = id


class ManufacturerLookups(object):
    """Takes the place of `Fabricante.objects` of a catalogue module until `restore`: each
    `get` is kept in `lookups` (its keyword arguments) and gives a `Manufacturer` of that id,
    except `MISSING`, which raises the library's ObjectDoesNotExist."""

    MISSING = MISSING

    def __init__(self, catalogue):
        self.catalogue = catalogue
        self.lookups = []
        self.real = catalogue.Fabricante.objects
        catalogue.Fabricante.objects = self

    def get(self, **kwargs):
        self.lookups.append(kwargs)
        if kwargs['id'] == self.MISSING:
            raise models.ObjectDoesNotExist('no manufacturer %d' % self.MISSING)
        return Manufacturer(kwargs['id'])

    def restore(self):
        self.catalogue.Fabricante.objects = self.real


class ManufacturerCase(unittest.TestCase):
    """Manufacturers of the module `catalogue` (set by the suite) are looked up in a
    `ManufacturerLookups` for each test; `self.lookups` holds the lookups made."""

    catalogue = None

    def setUp(self):
        manufacturers = ManufacturerLookups(self.catalogue)
        self.addCleanup(manufacturers.restore)
        self.lookups = manufacturers.lookups


def base_calls(log, action):
    """The keyword arguments that reached the library's constructor while `action` ran, from a
    recording host's log."""
    log.clear()
    action()
    return [entry[2] for entry in log.of('Model.__init__')]
