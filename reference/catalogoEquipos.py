# -*- coding: utf-8 -*-
'''
Created on 24 mar 2026
'''
import os
from Norvane.librerias.miDjangoModel_v124.models import Model, Manager, ForeignKey, CharField, FloatField, BooleanField
from Norvane.leerDatosFijos import rutaBD, fabricante


class VersionActual(Model):
    objects = Manager()
    version = FloatField()
    descripcion = CharField(max_length=500, default='', verbose_name=u'Descripcion')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="VersionActual")

    def __init__(self, args={}, **kwargs):
        if args:
            kwargs = dict(args)
        super(VersionActual, self).__init__(**kwargs)


class Fabricante(Model):
    """
    Fabricante
    """
    objects = Manager()
    nombre = CharField(max_length=500, default='', verbose_name=u'Nombre')
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del fabricante')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="Fabricante")

    def __unicode__(self):
        return u"%s" % self.nombre

    def __init__(self, **kwargs):
        if kwargs and 'imagen' in kwargs:
            kwargs['imagen'] = os.path.basename(kwargs['imagen'])
        super(Fabricante, self).__init__(**kwargs)

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(Fabricante, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        return diccionario


class Equipo(object):
    fabricante = ForeignKey(Fabricante, verbose_name=_(u'Fabricante'), related_name="%(class)s")
    nombreEquipo = CharField(max_length=500, verbose_name=_(u'Nombre del equipo'))
    modelo = CharField(max_length=500, verbose_name=_(u'Modelo del equipo'))
    codigoAS400 = CharField(max_length=500, verbose_name=_(u'Codigo AS400 del equipo'))
    descripcion = CharField(max_length=1000, verbose_name=_(u'Descripción del equipo'))
    descripcionBreve = CharField(max_length=1000, verbose_name=_(u'Descripción breve del equipo'))
    descripcionUsuarioFinal = CharField(max_length=1000, verbose_name=_(u'Descripción usuario final del equipo'))
    descripcionGamaProducto = CharField(max_length=1000, verbose_name=_(u'Descripción gama producto del equipo'))
    descripcionCatalan = CharField(max_length=1000, verbose_name=_(u'Descripción del equipo en catalán'))
    descripcionBreveCatalan = CharField(max_length=1000, verbose_name=_(u'Descripción breve del equipo en catalán'))
    descripcionUsuarioFinalCatalan = CharField(max_length=1000, verbose_name=_(u'Descripción usuario final del equipo en catalán'))
    descripcionGamaProductoCatalan = CharField(max_length=1000, verbose_name=_(u'Descripción gama producto del equipo en catalán'))
    fichaTecnica = CharField(max_length=1000, verbose_name=_(u'Enlace ficha técnica'))
    fichaHomologacion = CharField(max_length=1000, verbose_name=_(u'Enlace ficha homologación'))
    precio = FloatField(verbose_name=_(u'Precio (€)'))
    orden = FloatField(verbose_name=_(u'Orden'))


# ---------------------------------------------------------------------------------- Calderas

class Caldera(Equipo):
    """
    Caldera
    """
    potencia = FloatField(verbose_name=_(u'Potencia kW'))
    rendimientoCalefaccionPCS = FloatField(verbose_name=_(u'Efi.Est. Cale (PCS) Î·s (%)'))
    rendimiento30_5030CalefaccionPCI = FloatField(verbose_name=_(u'Efi. Cale 30% 50-30º (PCI) Î· (%)'))
    rendimiento100_5030CalefaccionPCI = FloatField(verbose_name=_(u'Efi. Cale 100% 50-30º  (PCI) Î· (%)'))
    rendimiento30_8060CalefaccionPCI = FloatField(verbose_name=_(u'Efi. Cale 30% 80-60º  (PCI)Î· (%)'))
    rendimiento100_8060CalefaccionPCI = FloatField(verbose_name=_(u'Efi. Cale 100% 80-60º  (PCI) (%)'))
    rendimientoACS = FloatField(verbose_name=_(u'Efi.Est. ACS (PCS) (%)'))
    tipoCaldera = CharField(max_length=50, verbose_name=_(u'Tipo caldera: calefaccion, acumulacion, mixtaInstantanea'), default=_(u'calefaccion'))
    servicioCubierto = CharField(max_length=50, verbose_name=_(u'Servicio cubierto'), default=_(u'soloCalefaccion'))


class CalderaGasNatural(Caldera, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="CalderaGasNatural")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
        super(CalderaGasNatural, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(CalderaGasNatural, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


class CalderaBiomasa(Caldera, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="CalderaBiomasa")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
        super(CalderaBiomasa, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(CalderaBiomasa, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


class CalderaGasoil(Caldera, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="CalderaGasoil")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
        super(CalderaGasoil, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(CalderaGasoil, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


# ---------------------------------------------------------------------------- Bombas de calor

class Bdc(Equipo):
    """
    Bdc
    """
    potenciaCal = FloatField(verbose_name=_(u'Potencia calefacción  (kW) (Taire=7°C, Tagua=45°C)'))
    potenciaRef = FloatField(verbose_name=_(u'Potencia refrigeración (kW)   (Taire=7°C, Tagua=35°C)'))
    eer_3518 = FloatField(verbose_name=_(u'EER (35/18º)'))
    eer_357 = FloatField(verbose_name=_(u'EER (35/7º)'))
    cop_35 = FloatField(verbose_name=_(u'COP (35º)'))
    cop_45 = FloatField(verbose_name=_(u'COP (45º)'))
    copACS_55 = FloatField(verbose_name=_(u'COP (55º)'))
    depositoIntegrado = BooleanField(verbose_name=_(u'Deposito integrado'), default=False)
    esBdCDomestica = BooleanField(verbose_name=_(u'BDC domestica'), default=False)
    esBdCTerciario = BooleanField(verbose_name=_(u'BDC terciario'), default=False)
    esTrifasica = CharField(verbose_name=_(u'Tension: monofasico, trifasico'), max_length=50, default=_(u'mono'))
    unidadExterior = CharField(verbose_name=_(u'Condensada por'), max_length=50, default=_(u'aire'))
    ratedCapacity = FloatField(default=0.0, verbose_name=_(u'ratedCapacity'))
    listadoCapacidadCalor = CharField(verbose_name=_(u'listadoCapacidadCalor'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    ratedCOP = FloatField(default=0.0, verbose_name=_(u'ratedCOP'))
    listadoCOP = CharField(verbose_name=_(u'listadoCOP'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    potenciaFrio = FloatField(default=0.0, verbose_name=_(u'potenciaFrio'))
    listadoCapacidadFrio = CharField(verbose_name=_(u'listadoCapacidadFrio'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    ratedEER = FloatField(default=0.0, verbose_name=_(u'ratedEER'))
    listadoEER = CharField(verbose_name=_(u'listadoEER'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    listadoCargaParcialCalor = CharField(verbose_name=_(u'listadoCargaParcialCalor'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    listadoCargaParcialFrio = CharField(verbose_name=_(u'listadoCargaParcialFrio'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])


class BombaDeCalor(Bdc, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    unidadInterior = CharField(verbose_name=_(u'Evaporada por '), max_length=50, default=_(u'aire'))
    servicioCubierto = CharField(max_length=50, verbose_name=_(u'Servicio cubierto'), default=_(u'clima'))
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="BombaDeCalor")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
            for clave in ('esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado'):
                if kwargs[clave] == "1" or kwargs[clave] == True:
                    kwargs[clave] = True
                else:
                    kwargs[clave] = False
        super(BombaDeCalor, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(BombaDeCalor, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


class Aerotermia(Bdc, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    servicioCubierto = CharField(max_length=50, verbose_name=_(u'Servicio cubierto'), default=_(u'mixto3'))
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="Aerotermia")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
            for clave in ('esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado'):
                if kwargs[clave] == "1" or kwargs[clave] == True:
                    kwargs[clave] = True
                else:
                    kwargs[clave] = False
        super(Aerotermia, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(Aerotermia, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


class AerotermiaACS(Bdc, Model):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    volumen = FloatField(verbose_name=_(u'Volumen'))
    uA = FloatField(verbose_name=_(u'uA'))
    scopDhw = FloatField(verbose_name=_(u'scopDhw'))
    servicioCubierto = CharField(max_length=50, verbose_name=_(u'Servicio cubierto'), default=_(u'soloACS'))
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="AerotermiaACS")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
            for clave in ('esBdCDomestica', 'esBdCTerciario', 'depositoIntegrado'):
                if kwargs[clave] == "1" or kwargs[clave] == True:
                    kwargs[clave] = True
                else:
                    kwargs[clave] = False
        super(AerotermiaACS, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(AerotermiaACS, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


# -------------------------------------------------------------------------------- Ventilación

class Ventilacion(Model, Equipo):
    objects = Manager()
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    tipoServicio = CharField(max_length=50, verbose_name=_(u'Subcategoria'), default=_(u'Residencial'))
    caudalNominal = FloatField(verbose_name=_(u'Caudal nominal (m3/h)'))
    caudalMaximo = FloatField(verbose_name=_(u'Caudal máximo (m3/h)'))
    rendNominal = FloatField(verbose_name=_(u'Rendimiento nominal (%)'))
    potencia = FloatField(verbose_name=_(u'potencia ventilador (W)'))
    potenciaSFI = FloatField(verbose_name=_(u'Potencia especifica(SFI)W/m3h'))
    controlByPass = BooleanField(verbose_name=_(u'Control de by-Pass (kWh/24h)'), default=False)
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="Ventilacion")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
            # Same rule as the heat-pump flags: the text "1" or True.
            if kwargs['controlByPass'] == "1" or kwargs['controlByPass'] == True:
                kwargs['controlByPass'] = True
            else:
                kwargs['controlByPass'] = False
        super(Ventilacion, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(Ventilacion, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


# --------------------------------------------------------------------------- Sistema híbrido

class SistemaHibrido(Model, Equipo):
    objects = Manager()
    caldera_potencia = FloatField(verbose_name=_(u'Caldera potencia Prated Pnom (kW)'))
    caldera_rendimientoEstacionalCalefaccionPCS = FloatField(verbose_name=_(u'Caldera Efi.Est. Cale (%)'))
    caldera_rendimientoEstacionalACSPCS = FloatField(verbose_name=_(u'Caldera Efi.Est. ACS (%)'))
    caldera_rendimiento_30_5030CalefaccionPCI = FloatField(verbose_name=_(u'Caldera Efi. Cale 30% 50-30º (%)'))
    caldera_rendimiento_100_5030CalefaccionPCI = FloatField(verbose_name=_(u'Caldera Efi. Cale 100% 50-30º (%)'))
    caldera_rendimiento_30_8060CalefaccionPCI = FloatField(verbose_name=_(u'Caldera Efi. Cale 30% 80-60º (%)'))
    caldera_rendimiento_100_8060CalefaccionPCI = FloatField(verbose_name=_(u'Caldera Efi. Cale 100% 80-60º (%)'))
    bdc_potencia = FloatField(verbose_name=_(u'BDC Potencia nominal (kW)'))
    bdc_eer = FloatField(verbose_name=_(u'BDC EER'))
    bdc_cop = FloatField(verbose_name=_(u'BDC COP'))
    bdc_copACS = FloatField(verbose_name=_(u'BDC COP ACS'))
    rendimientoTotalCalefaccion = FloatField(verbose_name=_(u'Conjunto Efi.Est. Cale (%)'))
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    porcentajeACS_BDC = FloatField(verbose_name=_(u'porcentajeACS_BDC'))
    servicioCubierto = CharField(max_length=50, verbose_name=_(u'Servicio cubierto'), default=_(u'mixto3'))
    ratedCapacity = FloatField(default=0.0, verbose_name=_(u'ratedCapacity'))
    listadoCapacidadCalor = CharField(verbose_name=_(u'listadoCapacidadCalor'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    ratedCOP = FloatField(default=0.0, verbose_name=_(u'ratedCOP'))
    listadoCOP = CharField(verbose_name=_(u'listadoCOP'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    potenciaFrio = FloatField(default=0.0, verbose_name=_(u'potenciaFrio'))
    listadoCapacidadFrio = CharField(verbose_name=_(u'listadoCapacidadFrio'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    ratedEER = FloatField(default=0.0, verbose_name=_(u'ratedEER'))
    listadoEER = CharField(verbose_name=_(u'listadoEER'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    listadoCargaParcialCalor = CharField(verbose_name=_(u'listadoCargaParcialCalor'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    listadoCargaParcialFrio = CharField(verbose_name=_(u'listadoCargaParcialFrio'), max_length=500, default=[0.0, 0.0, 0.0, 0.0, 0.0, 0.0])
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="SistemaHibrido")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
        super(SistemaHibrido, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(SistemaHibrido, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario


# ------------------------------------------------------------------------------ Solar térmica

class SolarTermica(Model, Equipo):
    objects = Manager()
    areaUtilSolar = FloatField(verbose_name=_(u'Superficie captador (m2)'))
    coeficienteA1 = FloatField(verbose_name=_(u'Coeficiente a1'))
    coeficienteA2 = FloatField(verbose_name=_(u'Coeficiente a2'))
    rendimientoOptico = FloatField(verbose_name=_(u'Rendmiento (%)'))
    iam = FloatField(verbose_name=_(u'IAM (50°)'))
    volumenAcumulacion = FloatField(verbose_name=_(u'Volumen nominal Vnom (litros)'))
    perdidas24h = FloatField(verbose_name=_(u'Pérdidas 24h (kWh/24h)'))
    clase = FloatField(verbose_name=_(u'Clase - Rating'))
    imagen = CharField(max_length=5000, default='', verbose_name=u'Imagen del equipo')
    rutaBaseDatos = rutaBD
    nombreTabla = u"{nombreModulo}_{nombreClase}".format(nombreModulo=fabricante, nombreClase="SolarTermica")

    def __init__(self, **kwargs):
        if kwargs:
            if 'fabricante' in kwargs and kwargs['fabricante']:
                kwargs['fabricante'] = Fabricante.objects.get(id=int(kwargs['fabricante']))
        super(SolarTermica, self).__init__(**kwargs)

    def __unicode__(self):
        return u"%s" % self.nombreEquipo

    @property
    def diccionarioTablaSqlite(self):
        diccionario = super(SolarTermica, self).diccionarioTablaSqlite
        diccionario['id'] = self.id
        diccionario['fabricante'] = self.fabricante.id
        return diccionario
