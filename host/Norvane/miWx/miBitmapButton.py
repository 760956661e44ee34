# -*- coding: utf-8 -*-
import wx


class MiBitmapButton(wx.BitmapButton):
    """An image button that shows a second image while the pointer is over it."""

    def __init__(self, parent, id=-1, bitmap=wx.NullBitmap, bitmapOver=wx.NullBitmap,
                 size=wx.DefaultSize):
        wx.BitmapButton.__init__(self, parent, id=id, bitmap=bitmap, size=size,
                                 style=wx.NO_BORDER)
        self.SetBitmapHover(bitmapOver)
