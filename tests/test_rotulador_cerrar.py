# -*- coding: utf-8 -*-
"""Closing the naming dialog: the three calls in order and what each failure leaves; the cancel
button and the close box, which only close."""
import unittest

import wx

import dialog_log as dl
from dialog_case import DialogCase, closing


class CloseCase(DialogCase):
    def setUp(self):
        DialogCase.setUp(self)
        self.other = wx.Frame(None)       # another window of the host
        self.conjunto = dl.Conjunto(u'Medidas')
        dl.set_vg(obraNueva=False)
        self.dialog = dl.open_dialog(self.Dialog, self.opener, [self.conjunto], self.conjunto,
                                     u'Medidas', True, True)
        dl.type_text(self.dialog.nombreCuadro, u'Otro nombre')

    def assertClosed(self):
        """Closed as the host expects: destroyed only at the next idle time, the opener modal."""
        dialog = self.dialog
        self.assertTrue(dialog.IsBeingDeleted())
        self.assertIs(dialog.parent, self.opener)     # fields usable until idle
        self.assertTrue(self.opener.IsEnabled())
        self.assertFalse(self.other.IsEnabled())
        wx.SafeYield()
        self.assertFalse(dialog)
        self.assertEqual(wx.GetTopLevelWindows(), [self.opener, self.other])
        self.assertTrue(self.opener.IsEnabled())
        self.assertFalse(self.other.IsEnabled())

    def assertNothingElse(self, vg_before):
        self.assertEqual(self.conjunto.__dict__['nombre'], u'Medidas')
        self.assertEqual(dl.vg_values(), vg_before)


class OnCloseWindowTest(CloseCase):
    def test_three_calls_in_order(self):
        for call in (lambda d: d.OnCloseWindow(None), lambda d: d.OnCloseWindow(event=None),
                     lambda d: d.OnCloseWindow(dl.Recorder('evento', ()))):
            self.setUp()
            self.assertIsNone(call(self.dialog))
            self.assertLog(closing())
            for entry, receiver in zip(dl.LOG.entries, [self.dialog, self.dialog, self.opener]):
                self.assertIs(entry.obj, receiver)
            self.assertClosed()

    def test_failures_stop_at_the_failing_call(self):
        cases = [
            # (what fails, calls made, destroyed)
            (lambda: dl.LOG.fail('MiFrame.MakeModal', dl.Boom()), 1, False),
            (lambda: dl.LOG.fail('MiFrame.Destroy', dl.Boom()), 2, False),
            (lambda: dl.LOG.fail('Opener.MakeModal', dl.Boom()), 3, True),
        ]
        for inject, calls, destroyed in cases:
            self.setUp()
            inject()
            with self.assertRaises(dl.Boom):
                self.dialog.OnCloseWindow(None)
            self.assertLog(closing()[:calls])
            self.assertEqual(self.dialog.IsBeingDeleted(), destroyed)

    def test_opener_without_MakeModal(self):
        self.opener = dl.Opener(missing=('MakeModal',))
        dialog = dl.open_dialog(self.Dialog, self.opener, [])
        with self.assertRaises(AttributeError):
            dialog.OnCloseWindow(None)
        self.assertLog(closing()[:2])
        self.assertTrue(dialog.IsBeingDeleted())


class CancelTest(CloseCase):
    def test_cancel_button_and_close_box_only_close(self):
        for user in ('cancel', 'close box'):
            for mode in (False, True):
                self.setUp()
                dl.set_vg(obraNueva=mode, alternativa=dl.Conjunto(u'Alternativa'))
                vg_before = dl.vg_values()
                if user == 'cancel':
                    event = wx.click(self.dialog.buttonCancelar)
                    self.assertFalse(event.GetSkipped())
                else:
                    # handled and not vetoed, so no default processing follows
                    self.assertTrue(wx.close_box(self.dialog))
                self.assertLog(closing(), msg=user)
                self.assertNothingElse(vg_before)
                self.assertClosed()

    def test_OnCancelar_called_directly(self):
        for call in (lambda d: d.OnCancelar(None), lambda d: d.OnCancelar(event=None),
                     lambda d: d.OnCancelar(dl.Recorder('evento', ()))):
            self.setUp()
            self.assertIsNone(call(self.dialog))
            self.assertLog(closing())
            self.assertClosed()

    def test_cancel_passes_closing_failures_on(self):
        for name, calls in (('MiFrame.MakeModal', 1), ('MiFrame.Destroy', 2),
                            ('Opener.MakeModal', 3)):
            self.setUp()
            boom = dl.Boom(name)
            dl.LOG.fail(name, boom)
            with self.assertRaises(dl.Boom) as raised:
                self.dialog.OnCancelar(None)
            self.assertIs(raised.exception, boom)
            self.assertLog(closing()[:calls])

    def test_a_closing_that_cancels_again_stops_at_the_recursion_limit(self):
        # The handlers call each other by name through the instance: a host that makes the
        # closing the cancelling gets the interpreter's RuntimeError, not a crash.
        self.dialog.OnCloseWindow = self.dialog.OnCancelar
        dl.LOG.clear()
        with self.assertRaises(RuntimeError) as raised:
            self.dialog.OnCancelar(None)
        self.assertIn('maximum recursion depth', str(raised.exception))
        self.assertLog([])

    def test_the_closing_handler_is_read_at_each_cancel(self):
        seen = []
        self.dialog.OnCloseWindow = lambda event: seen.append(event)
        dl.LOG.clear()
        self.assertIsNone(self.dialog.OnCancelar(None))
        self.assertEqual(seen, [None])
        del self.dialog.OnCloseWindow
        self.dialog.OnCancelar(None)
        self.assertLog(closing())


if __name__ == '__main__':
    unittest.main()
