# -*- coding: utf-8 -*-
import wx


class MiFrame(wx.Frame):
    """The add-on's top-level window."""

    def __init__(self, parent, title=u'', size=wx.DefaultSize, style=wx.DEFAULT_FRAME_STYLE):
        wx.Frame.__init__(self, parent, id=-1, title=title, size=size, style=style)
