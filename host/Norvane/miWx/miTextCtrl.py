# -*- coding: utf-8 -*-
import wx


class MiTextCtrl(wx.TextCtrl):
    """A text entry field that can check its own entry.

    GetValue() gives the text. GetValue(mensajeError=msg) checks it as a required entry: an empty
    or blank text is rejected; then the attribute mensajeError holds msg and the call gives the
    text to show to the user (msg). Otherwise mensajeError is None and the call gives the text.
    """

    def __init__(self, parent, id=-1, size=wx.DefaultSize, value=u'', style=0):
        wx.TextCtrl.__init__(self, parent, id=id, value=value, size=size, style=style)
        self.mensajeError = None

    def GetValue(self, mensajeError=None):
        valor = wx.TextCtrl.GetValue(self)
        if mensajeError is None:
            return valor
        if not valor.strip():
            self.mensajeError = mensajeError
            return mensajeError
        self.mensajeError = None
        return valor

    def SetFormatoTextoTitulo(self):
        """The title text format: fields whose entry names something."""
        self.SetFont(wx.Font(12, wx.FONTFAMILY_SWISS, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL))
