# -*- coding: utf-8 -*-
"""The record-mapping library reduced to what the catalogue calls: fields that keep nothing, a
metaclass that adds nothing, records that keep their keyword arguments, a column dictionary that
starts empty and a manager that finds manufacturers in `fabricantes` (id -> record)."""


class ObjectDoesNotExist(Exception):
    pass


class Field(object):
    def __init__(self, *args, **kwargs):
        pass


class CharField(Field):
    pass


class FloatField(Field):
    pass


class BooleanField(Field):
    pass


class ForeignKey(Field):
    pass


class ModelBase(type):
    pass


class Model(object):
    __metaclass__ = ModelBase
    id = None

    def __init__(self, **kwargs):
        self.__dict__.update(kwargs)

    @property
    def diccionarioTablaSqlite(self):
        return {}


fabricantes = {}


class Manager(object):
    def get(self, id):
        try:
            return fabricantes[id]
        except KeyError:
            raise ObjectDoesNotExist(id)
