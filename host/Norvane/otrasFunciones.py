# -*- coding: utf-8 -*-
"""Small helpers shared by the add-on's windows."""


def OnComprobarNombresConjuntosOAlternativas(listado, nombre):
    """The set of measures or alternative of listado whose nombre is nombre, or None when the
    name is free."""
    for objeto in listado:
        if objeto.nombre == nombre:
            return objeto
    return None
