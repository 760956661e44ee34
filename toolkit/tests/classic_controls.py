# -*- coding: utf-8 -*-
"""Test controls for the classic wxPython 2.8 (msw) that the host runs, under Windows or wine:
what our binding's test controls (toolkit/testing.cpp) do, through the system's own calls
(ctypes), since 2.8 has no UIActionSimulator.

    click(button)          the pointer moved onto the button and clicked there (SetCursorPos,
                           mouse_event): the native button's BN_CLICKED, then the toolkit's
                           EVT_BUTTON; returns once the handlers have run, before idle time
    close_box(frame)       the close box's WM_SYSCOMMAND SC_CLOSE, delivered from the loop;
                           then idle time
    message_box()          (title, text, (x, y, width, height)) of the message box shown, or None
    answer_message_box()   presses its OK button; returns what message_box() gave
    live_objects()         {'windows', 'window objects', 'sizers', 'sizer objects'}: the
                           toolkit's windows of this thread (the system's count), the live Python
                           window objects, and the live Python sizer objects for both sizer
                           counts (2.8 keeps a sizer's Python object as long as the sizer)
    settle()               pending events, then idle time, in which destroyed windows go: 2.8's
                           Yield leaves idle time out

click and close_box raise RuntimeError where a user could not reach the window: dead,
disabled, hidden (2.8 hides a top-level window it is to destroy) or covered by another.
"""
import ctypes
import gc
import time
from ctypes import wintypes

import wx

_user32 = ctypes.windll.user32
_kernel32 = ctypes.windll.kernel32
_EnumProc = ctypes.WINFUNCTYPE(wintypes.BOOL, wintypes.HWND, wintypes.LPARAM)
_user32.WindowFromPoint.argtypes = [wintypes.POINT]
_user32.WindowFromPoint.restype = wintypes.HWND
_user32.GetAncestor.restype = wintypes.HWND

MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP = 0x0002, 0x0004
WM_SYSCOMMAND, SC_CLOSE, BM_CLICK = 0x0112, 0xF060, 0x00F5
GA_ROOT = 2
IDOK = 1
MESSAGE_TEXT_ID = 0xFFFF        # the static text of a message box
MESSAGE_BOX_CLASS = u'#32770'
# The classes of the toolkit's own windows; its hidden helpers (wxTimerHiddenWindow...) are not
# counted.
TOOLKIT_CLASSES = (u'wxWindowClass', u'wxWindowClassNR')
TIMEOUT = 5.0


def _class_name(handle):
    name = ctypes.create_unicode_buffer(256)
    _user32.GetClassNameW(handle, name, 256)
    return name.value


def _text(handle):
    text = ctypes.create_unicode_buffer(1024)
    _user32.GetWindowTextW(handle, text, 1024)
    return text.value


def _enumerated(enumerate_with, *arguments):
    found = []

    def keep(handle, _):
        found.append(handle)
        return True
    enumerate_with(*(arguments + (_EnumProc(keep), 0)))
    return found


def _reachable(window):
    """The point the user would click, at the window's centre."""
    if not window:
        raise RuntimeError('the window is dead: the user cannot reach it')
    handle = window.GetHandle()
    x, y, width, height = window.GetScreenRect()
    point = wintypes.POINT(x + width // 2, y + height // 2)
    root = _user32.GetAncestor(handle, GA_ROOT)
    if not (_user32.IsWindowEnabled(handle) and _user32.IsWindowEnabled(root)):
        why = 'is disabled'
    elif not _user32.IsWindowVisible(handle):
        why = 'is not shown'
    elif handle != root and _user32.WindowFromPoint(point) != handle:
        why = 'is covered'
    else:
        return point
    raise RuntimeError('the %s %s: the user cannot reach it' % (type(window).__name__, why))


def click(button):
    point = _reachable(button)
    clicks = []

    def count(event):
        clicks.append(True)
        event.Skip()
    # Bound last, it runs first, and skips: the button's own handlers then run in the same
    # dispatch, so they are done when it has been seen.
    button.Bind(wx.EVT_BUTTON, count)
    _user32.SetCursorPos(point.x, point.y)
    _user32.mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0)
    _user32.mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0)
    deadline = time.time() + TIMEOUT
    while not clicks and time.time() < deadline:
        wx.Yield()
        time.sleep(0.001)
    if button:
        button.Unbind(wx.EVT_BUTTON, handler=count)
    if not clicks:
        raise RuntimeError('the click did not reach the button')


def settle():
    for _ in range(3):
        wx.Yield()
        wx.GetApp().ProcessIdle()


def close_box(frame):
    _reachable(frame)
    _user32.PostMessageW(frame.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0)
    wx.Yield()
    wx.GetApp().ProcessIdle()


def _shown_message_box():
    process = _kernel32.GetCurrentProcessId()
    for handle in _enumerated(_user32.EnumWindows):
        owner = wintypes.DWORD()
        _user32.GetWindowThreadProcessId(handle, ctypes.byref(owner))
        if (owner.value == process and _class_name(handle) == MESSAGE_BOX_CLASS
                and _user32.IsWindowVisible(handle)):
            return handle
    return None


def _describe(box):
    text = ctypes.create_unicode_buffer(4096)
    _user32.GetDlgItemTextW(box, MESSAGE_TEXT_ID, text, 4096)
    rect = wintypes.RECT()
    _user32.GetWindowRect(box, ctypes.byref(rect))
    return (_text(box), text.value,
            (rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top))


def message_box():
    box = _shown_message_box()
    return None if box is None else _describe(box)


def answer_message_box():
    box = _shown_message_box()
    if box is None:
        raise RuntimeError('no message box is shown')
    seen = _describe(box)
    _user32.PostMessageW(_user32.GetDlgItem(box, IDOK), BM_CLICK, 0, 0)
    return seen


def _toolkit_windows():
    thread = _kernel32.GetCurrentThreadId()
    windows = [handle for handle in _enumerated(_user32.EnumThreadWindows, thread)
               if _class_name(handle) in TOOLKIT_CLASSES]
    return len(windows) + sum(len(_enumerated(_user32.EnumChildWindows, handle))
                              for handle in windows)


def live_objects():
    objects = gc.get_objects()
    sizers = sum(1 for o in objects if isinstance(o, wx.Sizer))
    return {'windows': _toolkit_windows(),
            'window objects': sum(1 for o in objects if isinstance(o, wx.Window)),
            'sizers': sizers, 'sizer objects': sizers}
