class MiBitmapButton(object):
    def __init__(self, parent, id=-1, bitmap=None, bitmapOver=None, size=None):
        pass

    def SetToolTip(self, tip):
        pass

    def Bind(self, event, handler):
        pass
