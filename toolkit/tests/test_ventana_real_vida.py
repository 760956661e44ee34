# -*- coding: utf-8 -*-
"""Lifetime both ways: a window's Python object after the toolkit destroyed the window, its release
when the window goes, nothing left after the main loop or over hundreds of dialogs, and the
teardown at exit."""
import gc
import os
import subprocess
import sys
import weakref

import ventana_real as vr
from ventana_real import vg, wx

NOTHING_LIVE = {'windows': 0, 'sizers': 0}


def live_windows_and_sizers():
    counts = wx.live_objects()
    return {'windows': counts['windows'], 'sizers': counts['sizers']}


class DeadObjects(vr.RealWindowCase):
    def closed_dialog(self):
        dialog = self.open_dialog(False, [u'uno'], vr.Conjunto(u'Envolvente'))
        wx.click(dialog.buttonCancelar)
        vr.settle()
        return dialog

    def test_using_a_destroyed_window_raises(self):
        dialog = self.closed_dialog()
        uses = [
            lambda: dialog.GetSize(),
            lambda: dialog.Show(),
            lambda: dialog.MakeModal(True),
            lambda: dialog.Destroy(),
            lambda: dialog.nombreCuadro.GetValue(),
            lambda: dialog.nombreText.SetLabel(u'x'),
            lambda: dialog.buttonAceptar.Bind(wx.EVT_BUTTON, dialog.OnAceptar),
            lambda: dialog.vbox.Add((1, 1)),
            lambda: wx.BoxSizer(wx.VERTICAL).Add(dialog.nombreCuadro),
            lambda: wx.StaticText(dialog, -1, u'hijo'),
            lambda: dialog.OnCancelar(None),
        ]
        for use in uses:
            self.assertRaises(wx.PyDeadObjectError, use)
        self.assertFalse(dialog)
        self.assertFalse(dialog.nombreCuadro)
        # Its own fields are the Python object's and stay readable.
        self.assertEqual([u'uno'], dialog.listadoObjetos)

    def test_a_window_whose_init_never_ran_raises(self):
        class Unmade(wx.Frame):
            def __init__(self):
                pass
        self.assertRaises(RuntimeError, Unmade().Show)

    def test_a_tooltip_whose_init_never_ran_raises(self):
        class Unmade(wx.ToolTip):
            def __init__(self):
                pass
        frame = vr.MiFrame(None, title=u'Marco')
        self.assertRaises(RuntimeError, frame.SetToolTip, Unmade())
        self.assertEqual(u'', frame.GetToolTipText())

    def test_python_objects_released_with_their_windows(self):
        sizers = wx.live_objects()['sizer objects']
        dialog = self.open_dialog(True, [])
        refs = map(weakref.ref, (dialog, dialog.nombreText, dialog.nombreCuadro,
                                 dialog.buttonAceptar, dialog.buttonCancelar))
        wx.click(dialog.buttonAceptar)
        del dialog
        self.assertTrue(refs[0]() is not None, 'alive until the toolkit is idle')
        vr.settle()
        # No collection needed: nothing of the dialog is left in a cycle.
        self.assertEqual([None] * len(refs), [ref() for ref in refs])
        self.assertEqual(sizers, wx.live_objects()['sizer objects'])


class Misuse(vr.RealWindowCase):
    """Calls the toolkit refuses raise, and leave nothing half made."""

    def test_refused_calls_raise(self):
        frame = vr.MiFrame(None, title=u'Marco')
        label = wx.StaticText(frame, -1, u'etiqueta')
        taken = wx.BoxSizer(wx.VERTICAL)
        taken.Add(label)
        frame.SetSizer(taken)
        before = wx.live_objects()['windows']
        cases = [
            (wx.PyAssertionError, lambda: wx.StaticText(None, -1, u'sin padre')),
            (wx.PyAssertionError, lambda: wx.BoxSizer(wx.VERTICAL).Add(label)),
            (wx.PyAssertionError, lambda: wx.BoxSizer(wx.VERTICAL).Add(taken)),
            (wx.PyAssertionError, lambda: frame.SetSizer(taken)),
            (wx.PyAssertionError, lambda: wx.BoxSizer(wx.ALL)),
            (TypeError, lambda: wx.BoxSizer().Add(u'no es nada')),
            (TypeError, lambda: frame.Bind(wx.EVT_BUTTON, None)),
            (TypeError, lambda: frame.SetTitle(u'Marco', otro=1)),
            (TypeError, lambda: wx.Frame(u'no es una ventana')),
            (RuntimeError, lambda: wx.Frame.__init__(frame, None)),
        ]
        for error, call in cases:
            self.assertRaises(error, call)
        self.assertEqual(before, wx.live_objects()['windows'])
        self.assertFalse(wx.Bitmap(u'/no/existe.png').IsOk())

    def test_keyword_arguments_emptied_during_the_call(self):
        frame = vr.MiFrame(None, title=u'Marco')

        class DeleteOld(object):
            def __nonzero__(self):
                keywords.clear()
                return True
        keywords = {'sizer': wx.BoxSizer(wx.VERTICAL), 'deleteOld': DeleteOld()}
        sizers = wx.live_objects()['sizers']
        frame.SetSizer(**keywords)
        # The sizer was set, not freed on the way: the frame has it.
        self.assertEqual({}, keywords)
        self.assertEqual(sizers, wx.live_objects()['sizers'])

    def test_a_pair_emptied_while_it_is_read(self):
        pair = []

        class Width(object):
            def __int__(self):
                del pair[:]
                return 100
        pair.extend([Width(), 50])
        sizer = wx.BoxSizer(wx.VERTICAL)
        sizer.Add(pair)
        self.assertEqual((100, 50), sizer.GetMinSize().Get())


class NothingLeft(vr.RealWindowCase):
    def cycle(self, alternative):
        dialog = self.open_dialog(alternative, [], vr.Conjunto(u'Envolvente'))
        dialog.nombreCuadro.ChangeValue(u'Nombre nuevo')
        wx.click(dialog.buttonAceptar)
        self.opener.MakeModal(False)
        self.opener.Destroy()
        vr.settle()

    def test_nothing_alive_after_the_main_loop(self):
        before = wx.live_objects()['window objects']
        done = []

        def user():
            dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
            wx.click(dialog.buttonCancelar)
            self.opener.MakeModal(False)
            self.opener.Close()
            done.append(True)
        wx.CallAfter(user)
        vr.APP.MainLoop()
        self.assertEqual([True], done)
        del self.opener
        self.assertEqual([], wx.GetTopLevelWindows())
        self.assertEqual(NOTHING_LIVE, live_windows_and_sizers())
        self.assertEqual(before, wx.live_objects()['window objects'])

    def test_hundreds_of_dialogs_leave_nothing(self):
        for i in range(30):
            self.cycle(i % 2 == 0)
        gc.collect()
        objects = len(gc.get_objects())
        for i in range(300):
            self.cycle(i % 2 == 0)
        gc.collect()
        self.assertEqual(NOTHING_LIVE, live_windows_and_sizers())
        self.assertLess(len(gc.get_objects()) - objects, 100)


CHILD = r'''
import ventana_real as vr
from ventana_real import wx

class Tracked(object):
    def __del__(self):
        print 'released'

dialog = vr.Dialog(vr.Opener(), [])
dialog.Show()
dialog.tracked = Tracked()
dialog.buttonAceptar.Bind(wx.EVT_BUTTON, lambda event: None)
vr.settle()
print 'leaving'
'''


class Exit(vr.RealWindowCase):
    def test_windows_left_open_are_torn_down_before_the_interpreter_ends(self):
        child = subprocess.Popen([sys.executable, '-B', '-c', CHILD], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, env=os.environ.copy())
        out, err = child.communicate()
        self.assertEqual((0, ['leaving', 'released']), (child.returncode, out.split()), err)


if __name__ == '__main__':
    vr.main()
