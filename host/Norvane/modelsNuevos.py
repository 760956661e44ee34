# -*- coding: utf-8 -*-
"""Model objects of the add-on that are not stored in the catalogue."""


class Alternativa(object):
    """An alternative of the building: the base case of its project with a set of improvement
    measures applied, and the energy rating that results."""

    def __init__(self):
        self.proyecto = None
        self.nombre = u''
        self.medidas = []
        self.calificacion = None

    def crearAlternativaDesdeCasoBase(self):
        """Starts the alternative from the measures of the project's base case."""
        casoBase = getattr(self.proyecto, 'casoBase', None)
        self.medidas = list(getattr(casoBase, 'medidas', ()))

    def calculoCalificacion(self):
        """Rates the alternative: here, the number of measures it applies."""
        self.calificacion = len(self.medidas)

    def aplicarACasoBase(self):
        """Makes the alternative's measures those of the project's base case."""
        casoBase = getattr(self.proyecto, 'casoBase', None)
        if casoBase is not None:
            casoBase.medidas = list(self.medidas)
