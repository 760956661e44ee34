# -*- coding: utf-8 -*-
"""Fixtures shared by the catalogue's suites."""
from Norvane.librerias.miDjangoModel_v124 import models


class Manufacturer(object):
    """Stands for a stored manufacturer: what a lookup returns."""

    def __init__(self, id):
        self.id = id


class ManufacturerLookups(object):
    """Takes the place of `Fabricante.objects` of a catalogue module until `restore`: each
    `get` is kept in `lookups` (its keyword arguments) and gives a `Manufacturer` of that id,
    except `MISSING`, which raises the library's ObjectDoesNotExist."""

    MISSING = 404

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


def base_calls(log, action):
    """The keyword arguments that reached the library's constructor while `action` ran, from a
    recording host's log."""
    log.clear()
    action()
    return [entry[2] for entry in log.of('Model.__init__')]
