# -*- coding: utf-8 -*-
"""Accepting a name: every branch of OnAceptar in both modes, with the exact calls it makes; the
host's comparisons and truth tests as the host language does them; what stays done when a host
call fails; the one place where failures are swallowed."""
import sys
import traceback
import unittest

import wx

import dialog_log as dl
from dialog_case import ACCEPT_BRANCHES, DialogCase, Marker, closing, marked as T

PROMPT_ALT = u'Indique un nombre para la alternativa'
PROMPT_SET = u'Indique un nombre para el conjunto de medidas de mejora'
TAKEN_SET = (u'Revise el nombre del conjunto de mejoras definido ya que ya existe un conjunto de '
             u'medidas de mejora con el mismo nombre')
TAKEN_ALT = (u'Revise el nombre de la alternativa definida ya que ya existe una alternativa con '
             u'el mismo nombre')


class Salida(BaseException):
    """An exception that is not an Exception."""


class Nombrado(Marker):
    """A set or alternative that bears a name."""

    def __init__(self, nombre):
        Marker.__init__(self, nombre)
        self.nombre = nombre


class AcceptCase(DialogCase):
    def setUp(self):
        DialogCase.setUp(self)
        self.proyecto = dl.Recorder('proyecto', ())
        self.copia = dl.Recorder('alternativaCopia', ['aplicarACasoBase'])
        self.conjunto = dl.Conjunto(u'Medidas')
        # what the host's own check looks at (not logged: the check is the host's business)
        self.listado = [Nombrado(u'Ocupado'), Nombrado(u'Otro conjunto')]

    def open(self, alternativa, texto, esProyecto=False, aplicandoProyecto=False,
             conjunto='default', opener=None):
        """Opens the dialog as the host does, the user types `texto`; the log is then empty."""
        if opener is not None:
            self.opener = opener
        dl.set_translation(T)
        dl.set_vg(obraNueva=alternativa, proyecto=self.proyecto, alternativaCopia=self.copia)
        conjunto = self.conjunto if conjunto == 'default' else conjunto
        self.dialog = dl.open_dialog(self.Dialog, self.opener, self.listado, conjunto, u'',
                                     esProyecto, aplicandoProyecto)
        if texto is not None:
            dl.type_text(self.dialog.nombreCuadro, texto)
        return self.dialog

    def accept(self):
        event = wx.click(self.dialog.buttonAceptar)
        self.assertFalse(event.GetSkipped())

    def head(self, alternativa, nombre):
        prompt = PROMPT_ALT if alternativa else PROMPT_SET
        return [('MiTextCtrl.GetValue', (), {}),
                ('vg.obraNueva',),
                ('_C', prompt),
                ('MiTextCtrl.GetValue', (), {'mensajeError': T(prompt)}),
                ('OnComprobarNombresConjuntosOAlternativas', (self.listado, nombre), {}),
                ('vg.obraNueva',)]

    def message(self, texto):
        return [('_C', texto), ('_C', u'Aviso'), ('wx.MessageBox', (T(texto), T(u'Aviso')), {})]

    def created(self, nombre):
        """The new alternative that an accepted name makes, and what making it logs."""
        nueva = [e.obj for e in dl.LOG.entries if e[0] == 'Alternativa'][:1] or [None]
        return nueva[0], [('Alternativa', (), {}),
                          ('vg.alternativa=', nueva[0]),
                          ('vg.proyecto',),
                          ('Alternativa.proyecto=', self.proyecto),
                          ('Alternativa.nombre=', nombre)]

    def assertAlternativeLog(self, expected):
        """Compares the log, leaving out reads of vg.alternativa while the new alternative is
        being set up: whether "its proyecto" is set through vg.alternativa or through the new
        object itself is not the host's concern."""
        actual, setting_up = [], False
        for entry in dl.LOG.entries:
            if entry[0] == 'Alternativa':
                setting_up = True
            elif entry[0] == 'MiFrame.MakeModal':
                setting_up = False
            if not (setting_up and entry == ('vg.alternativa',)):
                actual.append(entry)
        self.assertLog(expected, actual)

    def assertOpen(self):
        self.assertFalse(self.dialog.IsBeingDeleted())
        self.assertTrue(self.dialog.IsEnabled())

    def assertClosed(self):
        self.assertTrue(self.dialog.IsBeingDeleted())
        self.assertTrue(self.opener.IsEnabled())


class RejectedEntryTest(AcceptCase):
    def test_the_control_rejects_an_empty_or_blank_entry(self):
        for alternativa in (False, True):
            for texto in (u'', u'   '):
                self.open(alternativa, texto)
                before = dl.vg_values()
                self.accept()
                prompt = PROMPT_ALT if alternativa else PROMPT_SET
                self.assertLog(self.head(alternativa, texto)[:4] + [
                    ('_C', u'Aviso'), ('wx.MessageBox', (T(prompt), T(u'Aviso')), {})])
                self.assertOpen()
                self.assertEqual(dl.vg_values(), before)
                self.assertEqual(self.conjunto.__dict__['nombre'], u'Medidas')
                self.assertEqual(self.dialog.nombreCuadro.GetValue(), texto)

    def test_the_text_the_control_returns_is_shown(self):
        self.open(False, u'Cualquiera')

        def reject(entry):
            entry.obj.mensajeError = u'no'
            return dl.Return(u'Texto del control')
        dl.LOG.on('MiTextCtrl.GetValue', reject, nth=2)
        self.accept()
        self.assertEqual(dl.LOG.entries[-1], ('wx.MessageBox', (u'Texto del control',
                                                                T(u'Aviso')), {}))
        self.assertNotIn('OnComprobarNombresConjuntosOAlternativas', dl.LOG.names())

    def test_mensajeError_is_tested_with_the_unequal_operator(self):
        for ne, rejected in ((False, False), (True, True), (0, False), (u'x', True)):
            self.open(False, u'Medidas')
            mensaje = dl.Touchy('mensajeError', ne=ne, eq=True)

            def answer(entry):
                entry.obj.mensajeError = mensaje
                return dl.Return(u'Texto devuelto')
            dl.LOG.on('MiTextCtrl.GetValue', answer, nth=2)
            self.accept()
            names = dl.LOG.names()
            self.assertEqual(names[4], 'mensajeError.__ne__')
            self.assertEqual(dl.LOG.entries[4][1], (None,))
            self.assertNotIn('mensajeError.__eq__', names)
            self.assertNotIn('mensajeError.__nonzero__', names[:5])
            self.assertEqual('wx.MessageBox' in names, rejected, ne)
            self.assertEqual('OnComprobarNombresConjuntosOAlternativas' in names, not rejected)

    def test_the_user_can_correct_the_name_and_accept_again(self):
        self.open(False, u'')
        self.accept()
        self.assertOpen()
        dl.type_text(self.dialog.nombreCuadro, u'Nuevo')
        dl.LOG.clear()
        self.accept()
        self.assertEqual(self.conjunto.__dict__['nombre'], u'Nuevo')
        self.assertClosed()


class MeasureSetTest(AcceptCase):
    def test_branches(self):
        ocupado = self.listado[0]
        cases = [
            # (typed, uniqueness result or None for the host's own check, outcome)
            (u'Medidas', None, 'unchanged'),
            (u'Medidas', ocupado, 'unchanged'),      # the check is not consulted
            (u'Ocupado', None, 'taken'),
            (u'Otro', 0, 'taken'),                   # taken: 0 != None
            (u'Otro', False, 'taken'),
            (u'Otro', None, 'renamed'),
            (u'medidas', None, 'renamed'),           # case and blanks make it another name
            (u' Medidas ', None, 'renamed'),
        ]
        for texto, resultado, outcome in cases:
            self.setUp()
            self.open(False, texto)
            if resultado is not None:
                dl.LOG.on('OnComprobarNombresConjuntosOAlternativas',
                          lambda entry, r=resultado: dl.Return(r))
            before = dl.vg_values()
            self.accept()
            expected = self.head(False, texto) + [('Conjunto.nombre',)]
            if outcome == 'unchanged':
                expected += closing()
            elif outcome == 'taken':
                expected += self.message(TAKEN_SET)
            else:
                expected += [('Conjunto.nombre=', texto)] + closing() + [
                    ('Opener.cargarWizardConjuntoOAlternativa', (), {})]
            self.assertLog(expected, msg=repr((texto, resultado)))
            nombre = self.conjunto.__dict__['nombre']
            if outcome == 'renamed':
                self.assertIs(nombre, texto)
            else:
                self.assertEqual(nombre, u'Medidas')
            if outcome == 'taken':
                self.assertOpen()
            else:
                self.assertClosed()
            self.assertEqual(dl.vg_values(), before)

    def test_the_entered_name_is_compared_with_the_unequal_operator(self):
        for ne, renamed in ((False, False), (True, True), ([], False), ([0], True)):
            self.open(False, u'Lo que sea')
            nombre = dl.Touchy('nombre', ne=ne, eq=not renamed)
            dl.LOG.on('MiTextCtrl.GetValue', lambda entry: dl.Return(nombre), nth=1)
            dl.LOG.on('OnComprobarNombresConjuntosOAlternativas', lambda entry: dl.Return(None))
            self.accept()
            self.assertIn('nombre.__ne__', dl.LOG.names())
            self.assertNotIn('nombre.__eq__', dl.LOG.names())
            self.assertEqual('Conjunto.nombre=' in dl.LOG.names(), renamed, ne)
            self.assertClosed()
            if renamed:
                self.assertIs(self.conjunto.__dict__['nombre'], nombre)


class AlternativeTest(AcceptCase):
    def tails(self):
        crear = [('vg.alternativa',), ('Alternativa.crearAlternativaDesdeCasoBase', (), {}),
                 ('vg.alternativa',), ('Alternativa.calculoCalificacion', (), {})]
        return {
            'wizard': [('Opener.cargarWizardConjuntoOAlternativa', (), {})],
            'applied': crear + [('vg.alternativaCopia',),
                                ('alternativaCopia.aplicarACasoBase', (), {}),
                                ('actualizarPanelesAlternativas', (), {}),
                                ('cargarAlternativasZULM', (), {}),
                                ('Opener.funcionCerrarPantalla', (), {}),
                                ('vg.alternativaCopia=', None)],
            'listed': crear + [('Opener.panelCuerpo',),
                               ('Opener.panelCuerpo.OnCargarListadoAlternativas', (), {})],
            'nothing': [],
        }

    def test_the_four_cases(self):
        cases = [
            (False, False, 'wizard'),
            (0, True, 'wizard'),
            (u'', None, 'wizard'),
            (True, True, 'applied'),
            (1, 1, 'applied'),
            (1.0, True, 'applied'),
            (True, False, 'listed'),
            (1, 0, 'listed'),
            (True, None, 'nothing'),
            (2, True, 'nothing'),
            (True, u'1', 'nothing'),
        ]
        for esProyecto, aplicandoProyecto, outcome in cases:
            self.setUp()
            texto = u'  Alternativa B '
            self.open(True, texto, esProyecto, aplicandoProyecto)
            self.accept()
            nueva, creation = self.created(texto)
            self.assertAlternativeLog(
                self.head(True, texto) + creation + closing() + self.tails()[outcome])
            self.assertIsInstance(nueva, dl.host_class('Alternativa'))
            self.assertIs(dl.vg_values()['alternativa'], nueva)
            self.assertIs(nueva.proyecto, self.proyecto)
            self.assertIs(nueva.nombre, texto)
            self.assertEqual(dl.vg_values()['alternativaCopia'],
                             None if outcome == 'applied' else self.copia)
            self.assertEqual(self.conjunto.__dict__['nombre'], u'Medidas')
            self.assertClosed()

    def test_no_unchanged_name_shortcut(self):
        for conjunto in (None, dl.Conjunto(u'Medidas')):
            self.setUp()
            self.open(True, u'Medidas', conjunto=conjunto)
            self.accept()
            nueva, creation = self.created(u'Medidas')
            self.assertAlternativeLog(self.head(True, u'Medidas') + creation + closing() +
                                      self.tails()['wizard'])

    def test_taken_name(self):
        for resultado in (self.listado[0], 0, u''):
            self.setUp()
            self.open(True, u'Ocupado')
            dl.LOG.on('OnComprobarNombresConjuntosOAlternativas',
                      lambda entry, r=resultado: dl.Return(r))
            before = dl.vg_values()
            self.accept()
            self.assertLog(self.head(True, u'Ocupado') + self.message(TAKEN_ALT))
            self.assertOpen()
            self.assertEqual(dl.vg_values(), before)

    def test_failures_of_funcionCerrarPantalla_are_discarded(self):
        class SinLectura(dl.Opener):
            @property
            def funcionCerrarPantalla(self):
                raise KeyError('funcionCerrarPantalla')

        def drop_parent(entry):
            del self.dialog.parent

        cases = [
            ('missing', lambda: dl.Opener(missing=('funcionCerrarPantalla',)), None, False),
            ('read fails', SinLectura, None, False),
            ('raises', dl.Opener, lambda: dl.LOG.fail('Opener.funcionCerrarPantalla',
                                                      ValueError('x')), True),
            ('raises BaseException', dl.Opener,
             lambda: dl.LOG.fail('Opener.funcionCerrarPantalla', Salida()), True),
            ('parent unreadable', dl.Opener,
             lambda: dl.LOG.on('Opener.MakeModal', drop_parent), False),
        ]
        for label, opener, rule, called in cases:
            self.setUp()
            self.open(True, u'Nueva', True, True, opener=opener())
            if rule:
                rule()
            self.assertIsNone(self.dialog.OnAceptar(None))
            ending = ['cargarAlternativasZULM', 'vg.alternativaCopia=']
            if called:
                ending.insert(1, 'Opener.funcionCerrarPantalla')
            self.assertEqual(dl.LOG.names()[-len(ending):], ending, label)
            self.assertIsNone(dl.vg_values()['alternativaCopia'])


class HostFaultTest(AcceptCase):
    def test_a_failure_at_any_step_propagates_and_what_was_done_stays_done(self):
        for label, alternativa, texto, es, aplicando in ACCEPT_BRANCHES:
            self.setUp()
            self.open(alternativa, texto, es, aplicando)
            self.accept()
            clean = dl.LOG.names()
            for index, name in enumerate(clean):
                self.setUp()
                self.open(alternativa, texto, es, aplicando)
                boom = dl.Boom('%s: step %d' % (label, index))
                dl.LOG.fail_at(index, boom)
                where = (label, index, name)
                if name == 'Opener.funcionCerrarPantalla':
                    self.assertIsNone(self.dialog.OnAceptar(None))
                    self.assertEqual(dl.LOG.names(), clean, where)
                    continue
                with self.assertRaises(dl.Boom) as raised:
                    self.dialog.OnAceptar(None)
                self.assertIs(raised.exception, boom, where)
                done = dl.LOG.names()
                self.assertEqual(done, clean[:index + 1], where)
                before = done[:-1]
                self.assertEqual(self.dialog.IsBeingDeleted(), 'MiFrame.Destroy' in before, where)
                self.assertEqual(self.conjunto.__dict__['nombre'],
                                 texto if 'Conjunto.nombre=' in before else u'Medidas', where)
                alternativa_ = dl.vg_values()['alternativa']
                if 'vg.alternativa=' in before:
                    self.assertIsInstance(alternativa_, dl.host_class('Alternativa'), where)
                    if 'Alternativa.nombre=' in before:
                        self.assertIs(alternativa_.nombre, texto, where)
                else:
                    self.assertIsNone(alternativa_, where)

    def test_the_traceback_names_the_handler(self):
        self.open(False, u'Nuevo')
        dl.LOG.fail_at(0, dl.Boom())
        try:
            self.dialog.OnAceptar(None)
        except dl.Boom:
            entries = traceback.extract_tb(sys.exc_info()[2])
        handler = self.Dialog.__dict__['OnAceptar']
        filename, _, name, _ = entries[1]
        self.assertEqual((filename, name), (handler.func_code.co_filename,
                                            getattr(handler, '__qualname__', 'OnAceptar')))
        self.assertGreater(len(entries), 2)  # and the frames of the host step that failed

    def test_comparisons_and_truth_tests_of_host_values_can_raise(self):
        boom = dl.Boom()

        def value_of(name, value, nth=1):
            return lambda: dl.LOG.on(name, lambda entry: dl.Return(value), nth)

        cases = [
            # (label, mode, esProyecto, aplicandoProyecto, rule, closed afterwards)
            ('obraNueva truth', False, False, False,
             value_of('vg.obraNueva', dl.Touchy('obraNueva', nonzero=boom)), False),
            ('entered name !=', False, False, False,
             value_of('MiTextCtrl.GetValue', dl.Touchy('nombre', ne=boom)), False),
            ('uniqueness result !=', False, False, False,
             value_of('OnComprobarNombresConjuntosOAlternativas', dl.Touchy('r', ne=boom)),
             False),
            ('uniqueness result != (alternative)', True, False, False,
             value_of('OnComprobarNombresConjuntosOAlternativas', dl.Touchy('r', ne=boom)),
             False),
            ('esProyecto truth', True, dl.Touchy('esProyecto', nonzero=boom), False, None, True),
            ('esProyecto ==', True, dl.Touchy('esProyecto', eq=boom), True, None, True),
            ('aplicandoProyecto ==', True, True, dl.Touchy('aplicandoProyecto', eq=boom), None,
             True),
        ]
        for label, alternativa, es, aplicando, rule, closed in cases:
            self.setUp()
            self.open(alternativa, u'Nuevo', es, aplicando)
            if rule:
                rule()
            with self.assertRaises(dl.Boom) as raised:
                self.dialog.OnAceptar(None)
            self.assertIs(raised.exception, boom, label)
            self.assertEqual(self.dialog.IsBeingDeleted(), closed, label)
            self.assertEqual(self.conjunto.__dict__['nombre'], u'Medidas', label)
            if alternativa and closed:
                self.assertEqual(dl.vg_values()['alternativa'].nombre, u'Nuevo', label)
            self.assertNotIn('Opener.cargarWizardConjuntoOAlternativa', dl.LOG.names(), label)


class HandlerTest(AcceptCase):
    def test_called_directly_by_position_or_keyword(self):
        for call in (lambda d: d.OnAceptar(None), lambda d: d.OnAceptar(event=None),
                     lambda d: d.OnAceptar(dl.Recorder('evento', ()))):
            self.setUp()
            self.open(False, u'Nuevo')
            self.assertIsNone(call(self.dialog))
            self.assertEqual(self.conjunto.__dict__['nombre'], u'Nuevo')
            self.assertClosed()


if __name__ == '__main__':
    unittest.main()
