"""The toolkit of the zero-cost host: what the naming dialog calls, doing nothing."""
DEFAULT_FRAME_STYLE = 0x20400e40
FRAME_FLOAT_ON_PARENT = 0x0008
VERTICAL, HORIZONTAL = 8, 4
EXPAND, LEFT, RIGHT, TOP, BOTTOM, ALIGN_RIGHT = 0x2000, 0x10, 0x20, 0x40, 0x80, 0x200
TE_MULTILINE, TE_WORDWRAP = 0x20, 0x1000
EVT_CLOSE, EVT_BUTTON = object(), object()
_SIZE = (32, 32)


class Frame(object):
    def __init__(self, parent, title=u'', size=None, style=0):
        pass

    def Centre(self):
        pass

    def Bind(self, event, handler):
        pass

    def SetSizer(self, sizer):
        pass

    def MakeModal(self, modal):
        pass

    def Destroy(self):
        pass


class Bitmap(object):
    def __init__(self, path):
        pass

    def GetSize(self):
        return _SIZE


class BoxSizer(object):
    def __init__(self, orient):
        pass

    def Add(self, *args):
        pass


class Size(object):
    def __init__(self, width, height):
        pass


class ToolTip(object):
    def __init__(self, text):
        pass


def MessageBox(message, caption):
    pass
