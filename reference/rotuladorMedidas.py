# -*- coding: utf-8 -*-
# The naming dialog written in plain Python: the baseline that the native module is measured
# against. Same imports, same calls, in the same order.
import wx
from Norvane.miWx.miFrame import MiFrame
from Norvane.miWx.miStaticText import MiStaticText
from Norvane.miWx.miTextCtrl import MiTextCtrl
from Norvane.miWx.miBitmapButton import MiBitmapButton
from Norvane.otrasFunciones import OnComprobarNombresConjuntosOAlternativas
from Norvane.leerDatosFijos import DirectorioImagenes
import os
import Norvane.variablesGlobales as vg
from Norvane.idiomaComplemento import _C
from Norvane.modelsNuevos import Alternativa
from datetime import datetime
from Norvane.funcionesRelacionRQ7V import cargarAlternativasZULM, actualizarPanelesAlternativas


class DialogCambioNombreProducto(MiFrame):
    __module__ = 'pyx.Norvane.panelesComunes.rotuladorMedidas'
    __qualname__ = 'DialogCambioNombreProducto'

    def __init__(self, parent, listadoObjetos, conjuntoOAlternativa=None, nombre=u'',
                 esProyecto=False, aplicandoProyecto=False):
        self.listadoObjetos = listadoObjetos
        self.conjuntoOAlternativa = conjuntoOAlternativa
        self.parent = parent
        self.nombre = nombre
        self.esProyecto = esProyecto
        self.aplicandoProyecto = aplicandoProyecto
        if vg.obraNueva:
            titulo = _C(u'Nombre de la alternativa')
        else:
            titulo = _C(u'Nombre del conjunto de medidas de mejora')
        MiFrame.__init__(self, parent, title=titulo, size=(700, 200),
                         style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
        self.Centre()
        self._init_ctrls(parent)
        self.Bind(wx.EVT_CLOSE, self.OnCloseWindow)

    def _init_ctrls(self, parent):
        self.imagenButtonAceptar = wx.Bitmap(os.path.join(DirectorioImagenes, 'botonAceptar.png'))
        self.imagenButtonAceptarOver = wx.Bitmap(
            os.path.join(DirectorioImagenes, 'botonAceptar_Over.png'))
        self.imagenButtonCancelar = wx.Bitmap(os.path.join(DirectorioImagenes, 'botonCerrar.png'))
        self.imagenButtonCancelarOver = wx.Bitmap(
            os.path.join(DirectorioImagenes, 'botonCerrar_Over.png'))

        self.vbox = wx.BoxSizer(wx.VERTICAL)
        self.vbox.Add((-1, 20))

        hbox1 = wx.BoxSizer(wx.HORIZONTAL)
        self.nombreText = MiStaticText(self, -1, u'')
        if vg.obraNueva:
            self.nombreText.SetLabel(_C(u'Nombre de la alternativa'))
        else:
            self.nombreText.SetLabel(_C(u'Nombre del conjunto de\nmedidas de mejora'))
        self.nombreText.SetFormatoTextoGrande()
        hbox1.Add(self.nombreText, 0, wx.EXPAND | wx.RIGHT, 10)

        self.nombreCuadro = MiTextCtrl(self, id=0, size=wx.Size(50, 41), value=u'',
                                       style=wx.TE_MULTILINE | wx.TE_WORDWRAP)
        if vg.obraNueva:
            fecha = datetime.now().strftime('%d/%m/%y - %H:%M:%S h')
            self.nombreCuadro.SetValue(_C(u'Alternativa %s') % fecha)
            self.nombreCuadro.SetInsertionPointEnd()
        self.nombreCuadro.SetFormatoTextoTitulo()
        hbox1.Add(self.nombreCuadro, 1, wx.EXPAND)
        self.vbox.Add(hbox1, 0, wx.LEFT | wx.RIGHT | wx.EXPAND, 10)
        self.vbox.Add((-1, 50))

        hbox2 = wx.BoxSizer(wx.HORIZONTAL)
        self.buttonAceptar = MiBitmapButton(self, id=-1, bitmap=self.imagenButtonAceptar,
                                            bitmapOver=self.imagenButtonAceptarOver,
                                            size=self.imagenButtonAceptar.GetSize())
        self.buttonAceptar.SetToolTip(wx.ToolTip(_C(u'Aceptar')))
        self.buttonAceptar.Bind(wx.EVT_BUTTON, self.OnAceptar)
        hbox2.Add(self.buttonAceptar)

        self.buttonCancelar = MiBitmapButton(self, id=-1, bitmap=self.imagenButtonCancelar,
                                             bitmapOver=self.imagenButtonCancelarOver,
                                             size=self.imagenButtonCancelar.GetSize())
        self.buttonCancelar.SetToolTip(wx.ToolTip(_C(u'Cancelar')))
        self.buttonCancelar.Bind(wx.EVT_BUTTON, self.OnCancelar)
        hbox2.Add(self.buttonCancelar, 0, wx.LEFT, 10)
        self.vbox.Add(hbox2, 0, wx.RIGHT | wx.TOP | wx.BOTTOM | wx.ALIGN_RIGHT, 10)

        self.SetSizer(self.vbox)

    def OnCloseWindow(self, event):
        self.MakeModal(False)
        self.Destroy()
        self.parent.MakeModal(True)

    def OnAceptar(self, event):
        nombre = self.nombreCuadro.GetValue()
        if vg.obraNueva:
            mensaje = _C(u'Indique un nombre para la alternativa')
        else:
            mensaje = _C(u'Indique un nombre para el conjunto de medidas de mejora')
        texto = self.nombreCuadro.GetValue(mensajeError=mensaje)
        if self.nombreCuadro.mensajeError != None:
            wx.MessageBox(texto, _C(u'Aviso'))
            return

        existente = OnComprobarNombresConjuntosOAlternativas(self.listadoObjetos, nombre)
        if not vg.obraNueva:
            if not (nombre != self.conjuntoOAlternativa.nombre):
                self.OnCloseWindow(None)
                return
            if existente != None:
                wx.MessageBox(_C(u'Revise el nombre del conjunto de mejoras definido ya que ya '
                                 u'existe un conjunto de medidas de mejora con el mismo nombre'),
                              _C(u'Aviso'))
                return
            self.conjuntoOAlternativa.nombre = nombre
            self.OnCloseWindow(None)
            self.parent.cargarWizardConjuntoOAlternativa()
            return

        if existente != None:
            wx.MessageBox(_C(u'Revise el nombre de la alternativa definida ya que ya existe una '
                             u'alternativa con el mismo nombre'), _C(u'Aviso'))
            return
        alternativa = Alternativa()
        vg.alternativa = alternativa
        alternativa.proyecto = vg.proyecto
        alternativa.nombre = nombre
        self.OnCloseWindow(None)

        if not self.esProyecto:
            self.parent.cargarWizardConjuntoOAlternativa()
        elif self.esProyecto == True and self.aplicandoProyecto == True:
            vg.alternativa.crearAlternativaDesdeCasoBase()
            vg.alternativa.calculoCalificacion()
            vg.alternativaCopia.aplicarACasoBase()
            actualizarPanelesAlternativas()
            cargarAlternativasZULM()
            try:
                self.parent.funcionCerrarPantalla()
            except:
                pass
            vg.alternativaCopia = None
        elif self.esProyecto == True and self.aplicandoProyecto == False:
            vg.alternativa.crearAlternativaDesdeCasoBase()
            vg.alternativa.calculoCalificacion()
            self.parent.panelCuerpo.OnCargarListadoAlternativas()

    def OnCancelar(self, event):
        self.OnCloseWindow(None)
