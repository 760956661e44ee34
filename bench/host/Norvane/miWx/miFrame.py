import wx


class MiFrame(wx.Frame):
    pass
