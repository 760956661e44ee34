class MiStaticText(object):
    def __init__(self, parent, id, label):
        pass

    def SetLabel(self, label):
        pass

    def SetFormatoTextoGrande(self):
        pass
