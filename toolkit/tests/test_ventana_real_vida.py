# -*- coding: utf-8 -*-
"""Lifetime both ways: a window's Python object after the toolkit destroyed the window, its release
when the window goes, nothing left after the main loop or over hundreds of dialogs, and the
teardown at exit."""
import gc
import os
import subprocess
import sys
import unittest
import weakref

import ventana_real as vr
from ventana_real import vg, wx

# What a window made without its __init__ raises when used: RuntimeError in our binding, as in
# wxPython 4; TypeError in the classic one.
UNMADE = (RuntimeError, TypeError)


def live_windows_and_sizers():
    counts = vr.live_objects()
    return {'windows': counts['windows'], 'sizers': counts['sizers']}


class DeadObjects(vr.RealWindowCase):
    """As the classic binding has it: a destroyed window is false, and any use of it raises,
    PyDeadObjectError where it is used itself (its methods, its own fields too, which are gone
    with it) and TypeError where it is passed to the toolkit."""

    def test_using_a_destroyed_window_raises(self):
        dialog = self.open_dialog(False, [u'uno'], vr.Conjunto(u'Envolvente'))
        field, label, button = dialog.nombreCuadro, dialog.nombreText, dialog.buttonAceptar
        handler = dialog.OnAceptar
        vr.click(dialog.buttonCancelar)
        vr.settle()
        used = [
            lambda: dialog.GetSize(),
            lambda: dialog.Show(),
            lambda: dialog.MakeModal(True),
            lambda: dialog.Destroy(),
            lambda: dialog.OnCancelar(None),
            lambda: dialog.nombreCuadro,
            lambda: dialog.listadoObjetos,
            lambda: field.GetValue(),
            lambda: label.SetLabel(u'x'),
            lambda: button.Bind(wx.EVT_BUTTON, handler),
            lambda: handler(None),
        ]
        for use in used:
            self.assertRaises(wx.PyDeadObjectError, use)
        passed = [
            lambda: wx.BoxSizer(wx.VERTICAL).Add(field),
            lambda: wx.StaticText(dialog, -1, u'hijo'),
            lambda: dialog in wx.GetTopLevelWindows(),
        ]
        for use in passed:
            self.assertRaises(TypeError, use)
        self.assertEqual([False] * 4, map(bool, (dialog, field, label, button)))

    def test_a_window_whose_init_never_ran_raises(self):
        class Unmade(wx.Frame):
            def __init__(self):
                pass
        self.assertRaises(UNMADE, Unmade().Show)

    def test_a_tooltip_whose_init_never_ran_raises(self):
        class Unmade(wx.ToolTip):
            def __init__(self):
                pass
        frame = vr.MiFrame(None, title=u'Marco')
        self.assertRaises(UNMADE, frame.SetToolTip, Unmade())
        self.assertIsNone(frame.GetToolTip())

    def test_python_objects_released_with_their_windows(self):
        sizers = vr.live_objects()['sizer objects']
        dialog = self.open_dialog(True, [])
        refs = map(weakref.ref, (dialog, dialog.nombreText, dialog.nombreCuadro,
                                 dialog.buttonAceptar, dialog.buttonCancelar))
        vr.click(dialog.buttonAceptar)
        del dialog
        self.assertTrue(refs[0]() is not None, 'alive until the toolkit is idle')
        vr.settle()
        # No collection needed: nothing of the dialog is left in a cycle.
        self.assertEqual([None] * len(refs), [ref() for ref in refs])
        self.assertEqual(sizers, vr.live_objects()['sizer objects'])


class WrongWindowClass(vr.RealWindowCase):
    """A window that one class's __init__ made refuses the methods of another class with a
    TypeError naming the class they want, by the toolkit's own name, as the classic binding
    names it."""

    def test_a_method_of_another_window_class_names_the_class(self):
        class FrameAndText(wx.Frame, wx.TextCtrl):
            pass
        window = FrameAndText(None, -1, u'Marco')
        with self.assertRaises(TypeError) as raised:
            window.GetValue()
        # The name itself, not a compiler's mangled form of it (10wxTextCtrl).
        self.assertRegexpMatches(str(raised.exception), r'\bwxTextCtrl\b')


@unittest.skipIf(vr.CLASSIC, 'the refusals of our binding: the classic one takes several of '
                 'these calls, and only a bool for deleteOld')
class Misuse(vr.RealWindowCase):
    """Calls the toolkit refuses raise, and leave nothing half made."""

    def test_refused_calls_raise(self):
        frame = vr.MiFrame(None, title=u'Marco')
        label = wx.StaticText(frame, -1, u'etiqueta')
        taken = wx.BoxSizer(wx.VERTICAL)
        taken.Add(label)
        frame.SetSizer(taken)
        before = vr.live_objects()['windows']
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
        self.assertEqual(before, vr.live_objects()['windows'])
        self.assertFalse(wx.Bitmap(u'/no/existe.png').IsOk())

    def test_keyword_arguments_emptied_during_the_call(self):
        frame = vr.MiFrame(None, title=u'Marco')

        class DeleteOld(object):
            def __nonzero__(self):
                keywords.clear()
                return True
        keywords = {'sizer': wx.BoxSizer(wx.VERTICAL), 'deleteOld': DeleteOld()}
        sizers = vr.live_objects()['sizers']
        frame.SetSizer(**keywords)
        # The sizer was set, not freed on the way: the frame has it.
        self.assertEqual({}, keywords)
        self.assertEqual(sizers, vr.live_objects()['sizers'])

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
        vr.click(dialog.buttonAceptar)
        self.opener.MakeModal(False)
        self.opener.Destroy()
        vr.settle()

    # The classic binding keeps a sizer that no window took (one an earlier test made) for as
    # long as the process: the sizers are counted from what was there before.
    def test_nothing_alive_after_the_main_loop(self):
        before = vr.live_objects()
        done = []
        # The classic binding's loop returns at once where there is no top-level window.
        waiting = [wx.Frame(None)]

        def user():
            dialog = self.open_dialog(False, [], vr.Conjunto(u'Envolvente'))
            vr.click(dialog.buttonCancelar)
            self.opener.MakeModal(False)
            self.opener.Close()
            waiting.pop().Destroy()
            done.append(True)
        wx.CallAfter(user)
        vr.APP.MainLoop()
        self.assertEqual([True], done)
        del self.opener
        self.assertEqual([], list(wx.GetTopLevelWindows()))
        self.assertEqual({'windows': 0, 'sizers': before['sizers']}, live_windows_and_sizers())
        self.assertEqual(before['window objects'], vr.live_objects()['window objects'])

    def test_hundreds_of_dialogs_leave_nothing(self):
        for i in range(30):
            self.cycle(i % 2 == 0)
        gc.collect()
        objects = len(gc.get_objects())
        sizers = vr.live_objects()['sizers']
        for i in range(300):
            self.cycle(i % 2 == 0)
        gc.collect()
        self.assertEqual({'windows': 0, 'sizers': sizers}, live_windows_and_sizers())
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


@unittest.skipIf(vr.CLASSIC, "our binding's teardown: the classic one leaves the windows still "
                 "open to the interpreter's end")
class Exit(vr.RealWindowCase):
    def test_windows_left_open_are_torn_down_before_the_interpreter_ends(self):
        child = subprocess.Popen([sys.executable, '-B', '-c', CHILD], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, env=os.environ.copy())
        out, err = child.communicate()
        self.assertEqual((0, ['leaving', 'released']), (child.returncode, out.split()), err)


if __name__ == '__main__':
    vr.main()
