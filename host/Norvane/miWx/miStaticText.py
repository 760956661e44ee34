# -*- coding: utf-8 -*-
import wx


class MiStaticText(wx.StaticText):
    """A label in the add-on's text formats."""

    def __init__(self, parent, id=-1, label=u''):
        wx.StaticText.__init__(self, parent, id, label)

    def SetFormatoTextoGrande(self):
        """The large text format: labels that introduce a field."""
        self.SetFont(wx.Font(11, wx.FONTFAMILY_SWISS, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_BOLD))
