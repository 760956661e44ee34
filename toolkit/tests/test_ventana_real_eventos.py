# -*- coding: utf-8 -*-
"""The naming dialog driven through the toolkit's own event path: the accept and cancel buttons'
clicks, the close box, the message box of a refused name, and the fields the accept handler
reads after it has closed the dialog; the event a handler gets, and calls made later from the
toolkit's loop."""
import time

import ventana_real as vr
from ventana_real import vg, wx


class Bystander(vr.MiFrame):
    """Another top-level window of the host, which modality disables and enables."""

    def __init__(self):
        vr.MiFrame.__init__(self, None, title=u'Otra ventana', size=(200, 100))
        self.Show()


class Closing(vr.RealWindowCase):
    """Cancel, close box and an accepted name all end the same way: the dialog gone when the
    toolkit is next idle, the opener modal again."""

    def open_with_bystander(self):
        bystander = Bystander()
        dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
        self.assertFalse(bystander.IsEnabled())
        return dialog, bystander

    def check_closed(self, dialog, bystander):
        vr.settle()
        self.assertFalse(dialog)
        self.assertFalse(any(window is dialog for window in wx.GetTopLevelWindows()))
        self.assertTrue(self.opener.IsEnabled())
        self.assertFalse(bystander.IsEnabled())
        self.assertTrue(vr.is_modal(self.opener))
        self.assertEqual([], self.handler_errors)

    def test_cancel_button_and_close_box_change_nothing(self):
        for close in (lambda d: vr.click(d.buttonCancelar), lambda d: vr.close_box(d)):
            dialog, bystander = self.open_with_bystander()
            conjunto = dialog.conjuntoOAlternativa
            dialog.nombreCuadro.ChangeValue(u'Otro nombre')
            close(dialog)
            self.check_closed(dialog, bystander)
            self.assertEqual(u'Envolvente', conjunto.nombre)
            self.assertEqual([], self.opener.calls)
            self.assertIsNone(vg.alternativa)
            self.close_all()

    def test_accepted_new_name_renames_the_set_and_reloads_the_wizard(self):
        dialog, bystander = self.open_with_bystander()
        dialog.nombreCuadro.ChangeValue(u'Envolvente mejorada')
        vr.click(dialog.buttonAceptar)
        self.assertEqual(u'Envolvente mejorada', dialog.conjuntoOAlternativa.nombre)
        self.assertEqual(['cargarWizardConjuntoOAlternativa'], self.opener.calls)
        self.check_closed(dialog, bystander)

    def test_accepted_alternative_is_stored(self):
        dialog = self.open_dialog(True, [])
        propuesto = dialog.nombreCuadro.GetValue()
        vr.click(dialog.buttonAceptar)
        self.assertEqual(propuesto, vg.alternativa.nombre)
        self.assertEqual(['cargarWizardConjuntoOAlternativa'], self.opener.calls)
        vr.settle()
        self.assertFalse(dialog)

    def test_a_disabled_dialog_cannot_be_reached(self):
        dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
        self.opener.MakeModal(True)
        for reach in (lambda: vr.click(dialog.buttonAceptar), lambda: vr.close_box(dialog)):
            self.assertRaises(RuntimeError, reach)
        self.assertTrue(dialog)


class Refused(vr.RealWindowCase):
    """A refused name shows the toolkit's message box; the dialog stays open and modal."""

    CASES = [
        # mode, names taken, typed, message
        (False, [], u'  ', u'Indique un nombre para el conjunto de medidas de mejora'),
        (True, [], u'', u'Indique un nombre para la alternativa'),
        (False, [vr.Conjunto(u'Cubierta')], u'Cubierta',
         u'Revise el nombre del conjunto de mejoras definido ya que ya existe un conjunto de '
         u'medidas de mejora con el mismo nombre'),
        (True, [vr.Conjunto(u'Cubierta')], u'Cubierta',
         u'Revise el nombre de la alternativa definida ya que ya existe una alternativa con el '
         u'mismo nombre'),
    ]

    def test_message_box_answered_and_dialog_still_open(self):
        for alternative, taken, typed, message in self.CASES:
            dialog = self.open_dialog(alternative, taken, vr.Conjunto(u'Envolvente'))
            dialog.nombreCuadro.ChangeValue(typed)
            seen = []
            vr.answer_message_box_later(seen)
            vr.click(dialog.buttonAceptar)
            self.assertEqual([u'Aviso'], [title for title, _, _ in seen])
            self.assertEqual([message], [text for _, text, _ in seen])
            self.assertIsNone(vr.message_box())
            vr.settle()
            self.assertTrue(dialog and dialog.IsShown() and dialog.IsEnabled())
            self.assertFalse(self.opener.IsEnabled())
            self.assertEqual(typed, dialog.nombreCuadro.GetValue())
            self.assertEqual([], self.opener.calls)
            self.assertEqual(u'Envolvente', dialog.conjuntoOAlternativa.nombre)
            self.close_all()


class EventObject(vr.RealWindowCase):
    def test_a_handler_reads_its_event(self):
        dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
        button = dialog.buttonAceptar
        seen = []

        def handler(event):
            seen.append((event.GetEventObject() is button, event.GetId() == button.GetId(),
                         event.GetEventType() == wx.wxEVT_COMMAND_BUTTON_CLICKED,
                         event.IsCommandEvent(), event.GetSkipped()))
            self.assertRaises(TypeError, event.GetId, 1)
            # a button's event has no veto: our binding refuses it, the classic one lacks it
            self.assertRaises((TypeError, AttributeError), lambda: event.CanVeto())
            seen.append(event)
        # Bound last, it runs first; not skipped, the dialog's own handler does not run.
        button.Bind(wx.EVT_BUTTON, handler)
        vr.click(button)
        self.assertEqual([], self.handler_errors)
        self.assertEqual((True, True, True, True, False), seen[0])
        # Kept past its handler, it raises nothing (the classic binding then reads freed memory).
        self.assertIsInstance(seen[1].GetId(), int)
        self.assertEqual([], self.opener.calls)


class LaterCalls(vr.RealWindowCase):
    def test_called_later_with_their_positional_and_keyword_arguments(self):
        calls = []

        def later(*args, **kwargs):
            calls.append((args, kwargs))
        keywords = {'b': 2}
        wx.CallAfter(later, 1, **keywords)
        wx.CallLater(1, later, 3, c=4)
        keywords.clear()
        for _ in range(500):
            if len(calls) == 2:
                break
            time.sleep(0.002)
            wx.Yield()
        self.assertEqual([((1,), {'b': 2}), ((3,), {'c': 4})], sorted(calls))
        self.assertEqual([], self.handler_errors)


class AfterClosing(vr.RealWindowCase):
    def test_fields_readable_in_the_accept_handler_after_closing(self):
        dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
        dialog.nombreCuadro.ChangeValue(u'Ventanas')
        seen = []

        def wizard():
            # Called by the accept handler after it has closed the dialog.
            seen.append((vr.scheduled_for_destruction(dialog), dialog.nombreCuadro.GetValue(),
                         dialog.parent is self.opener, dialog.esProyecto))
        self.opener.onWizard = wizard
        vr.click(dialog.buttonAceptar)
        self.assertEqual([(True, u'Ventanas', True, False)], seen)
        vr.settle()
        self.assertFalse(dialog)

    def test_project_alternative_reads_its_flags_after_closing(self):
        dialog = self.open_dialog(True, [], None, u'', True, False)
        vr.click(dialog.buttonAceptar)
        self.assertEqual(['OnCargarListadoAlternativas'], self.opener.calls)
        self.assertEqual(0, vg.alternativa.calificacion)

    def test_exception_in_a_handler_is_reported_and_the_dialog_closed(self):
        dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
        dialog.nombreCuadro.ChangeValue(u'Ventanas')

        def wizard():
            raise KeyError('wizard')
        self.opener.onWizard = wizard
        vr.click(dialog.buttonAceptar)
        self.assertEqual([KeyError], [type(e) for e in self.handler_errors])
        self.assertEqual(u'Ventanas', dialog.conjuntoOAlternativa.nombre)
        vr.settle()
        self.assertFalse(dialog)


if __name__ == '__main__':
    vr.main()
