class Alternativa(object):
    def crearAlternativaDesdeCasoBase(self):
        pass

    def calculoCalificacion(self):
        pass

    def aplicarACasoBase(self):
        pass
