def OnComprobarNombresConjuntosOAlternativas(listado, nombre):
    for objeto in listado:
        if objeto.nombre == nombre:
            return objeto
    return None
