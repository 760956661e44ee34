class MiTextCtrl(object):
    """A text entry that always accepts its entry."""
    mensajeError = None

    def __init__(self, parent, id=-1, size=None, value=u'', style=0):
        self.valor = value

    def GetValue(self, mensajeError=None):
        return self.valor

    def SetValue(self, valor):
        self.valor = valor

    def SetInsertionPointEnd(self):
        pass

    def SetFormatoTextoTitulo(self):
        pass
