# -*- coding: utf-8 -*-
"""Test stand-in for the toolkit: the part of wxPython that the naming dialog and the host's
widget classes use, with the behaviour they rely on.

- A top-level window's Destroy only schedules it; it is taken down when the toolkit is next idle
  (SafeYield). Until then the object and its fields stay usable; afterwards the object is dead:
  its fields can still be read, its methods raise PyDeadObjectError and it is false.
- MakeModal(True) disables every other top-level window, MakeModal(False) enables them again.
- Events are delivered to the handlers bound with Bind, most recently bound first; a handler
  that calls Skip lets the next one run; unhandled command events go up to the parent; an
  unhandled close event destroys the window.
- Bitmap reads the width and height of a PNG file from its header.

Style, text-control and sizer constants all get a bit of their own, so a wrong constant shows.

Under "Test controls" at the bottom are the few things a test does that a user would do with the
mouse (click, close_box), plus reset and the recorder hook used by tests/support/dialog_log.py.
Nothing here records window methods (the host's widget classes are recorded one level up), and
no method here calls another public method of its window, so that what a log shows is only what
the caller did.
"""

import struct

# ---------------------------------------------------------------------------------------------
# Constants

_bits = iter(1 << n for n in range(40))

HORIZONTAL = next(_bits)
VERTICAL = next(_bits)

LEFT = next(_bits)
RIGHT = next(_bits)
TOP = next(_bits)
BOTTOM = next(_bits)
ALL = LEFT | RIGHT | TOP | BOTTOM
EXPAND = next(_bits)
ALIGN_RIGHT = next(_bits)
ALIGN_CENTER_VERTICAL = next(_bits)
ALIGN_CENTRE_VERTICAL = ALIGN_CENTER_VERTICAL

CAPTION = next(_bits)
SYSTEM_MENU = next(_bits)
CLOSE_BOX = next(_bits)
MINIMIZE_BOX = next(_bits)
MAXIMIZE_BOX = next(_bits)
RESIZE_BORDER = next(_bits)
CLIP_CHILDREN = next(_bits)
DEFAULT_FRAME_STYLE = (CAPTION | SYSTEM_MENU | CLOSE_BOX | MINIMIZE_BOX | MAXIMIZE_BOX |
                       RESIZE_BORDER | CLIP_CHILDREN)
FRAME_FLOAT_ON_PARENT = next(_bits)
STAY_ON_TOP = next(_bits)

TE_MULTILINE = next(_bits)
TE_WORDWRAP = next(_bits)
TE_READONLY = next(_bits)
NO_BORDER = next(_bits)

OK = next(_bits)
CANCEL = next(_bits)
YES = next(_bits)
NO = next(_bits)
CENTRE = next(_bits)
ICON_INFORMATION = next(_bits)
ICON_EXCLAMATION = next(_bits)

del _bits

ID_ANY = -1
ID_OK = 5100
ID_CANCEL = 5101

FONTFAMILY_DEFAULT = 70
FONTFAMILY_SWISS = 74
FONTSTYLE_NORMAL = 90
FONTWEIGHT_NORMAL = 90
FONTWEIGHT_BOLD = 92

BITMAP_TYPE_ANY = 50
BITMAP_TYPE_PNG = 15


class PyDeadObjectError(AttributeError):
    pass


class PyAssertionError(AssertionError):
    pass


# ---------------------------------------------------------------------------------------------
# The recorder hook (see Test controls)

recorder = None


def _record(name, args, kwargs, obj=None):
    """Hands one call to the recorder; returns (True, value) when the recorder replaces its
    result, else (False, None)."""
    if recorder is None:
        return False, None
    replaced = recorder(name, args, kwargs, obj)
    if replaced is None:
        return False, None
    return True, replaced[0]


# ---------------------------------------------------------------------------------------------
# Geometry, bitmaps, fonts, tooltips

class Size(object):
    def __init__(self, width=0, height=0):
        _record('wx.Size', (width, height), {}, self)
        self.width = width
        self.height = height

    def GetWidth(self):
        return self.width

    def GetHeight(self):
        return self.height

    def Get(self):
        return (self.width, self.height)

    def __iter__(self):
        return iter(self.Get())

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return self.Get()[index]

    def __eq__(self, other):
        try:
            return tuple(other) == self.Get()
        except TypeError:
            return False

    def __ne__(self, other):
        return not self == other

    __hash__ = None

    def __repr__(self):
        return 'wx.Size(%d, %d)' % self.Get()


def _new_size(width, height):
    """A size made by the toolkit itself (not recorded)."""
    size = Size.__new__(Size)
    size.width, size.height = width, height
    return size


DefaultSize = _new_size(-1, -1)
DefaultPosition = (-1, -1)


def _png_size(path):
    """Width and height from the IHDR chunk of a PNG file, or None."""
    try:
        with open(path, 'rb') as f:
            head = f.read(24)
    except (IOError, OSError, TypeError):
        return None
    if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


class Bitmap(object):
    def __init__(self, name, type=BITMAP_TYPE_ANY):
        self._path = name
        _record('wx.Bitmap', (name,) if type == BITMAP_TYPE_ANY else (name, type), {}, self)
        self._size = _png_size(name)

    def IsOk(self):
        return self._size is not None

    Ok = IsOk

    def GetWidth(self):
        return self._size[0] if self._size else -1

    def GetHeight(self):
        return self._size[1] if self._size else -1

    def GetSize(self):
        replaced, value = _record('wx.Bitmap.GetSize', (), {}, self)
        if replaced:
            return value
        return _new_size(self.GetWidth(), self.GetHeight())

    def GetPath(self):
        """Not toolkit API: the file the bitmap was loaded from."""
        return self._path

    def __repr__(self):
        return '<wx.Bitmap %r>' % (self._path,)


NullBitmap = Bitmap.__new__(Bitmap)
NullBitmap._path, NullBitmap._size = None, None


class Font(object):
    def __init__(self, pointSize, family, style, weight, underline=False, face=u''):
        self.pointSize, self.family, self.style, self.weight = pointSize, family, style, weight
        self.underline, self.face = underline, face

    def GetPointSize(self):
        return self.pointSize

    def GetWeight(self):
        return self.weight


class ToolTip(object):
    def __init__(self, tip):
        _record('wx.ToolTip', (tip,), {}, self)
        self._tip = tip

    def GetTip(self):
        return self._tip

    def SetTip(self, tip):
        self._tip = tip


# ---------------------------------------------------------------------------------------------
# Events

class PyEventBinder(object):
    def __init__(self, name, typeId):
        self.name = name
        self.typeId = typeId

    def __repr__(self):
        return 'wx.%s' % self.name


wxEVT_COMMAND_BUTTON_CLICKED = 10001
wxEVT_CLOSE_WINDOW = 10002
EVT_BUTTON = PyEventBinder('EVT_BUTTON', wxEVT_COMMAND_BUTTON_CLICKED)
EVT_CLOSE = PyEventBinder('EVT_CLOSE', wxEVT_CLOSE_WINDOW)


class Event(object):
    def __init__(self, eventType=0, id=0):
        self._type = eventType
        self._id = id
        self._skipped = False
        self._object = None

    def GetEventType(self):
        return self._type

    def GetId(self):
        return self._id

    def GetEventObject(self):
        return self._object

    def SetEventObject(self, obj):
        self._object = obj

    def Skip(self, skip=True):
        self._skipped = skip

    def GetSkipped(self):
        return self._skipped

    def IsCommandEvent(self):
        return False


class CommandEvent(Event):
    def IsCommandEvent(self):
        return True


class CloseEvent(Event):
    def __init__(self, eventType=wxEVT_CLOSE_WINDOW, id=0):
        Event.__init__(self, eventType, id)
        self._veto = False
        self._canVeto = True

    def CanVeto(self):
        return self._canVeto

    def SetCanVeto(self, canVeto):
        self._canVeto = canVeto

    def Veto(self, veto=True):
        if not self._canVeto:
            raise PyAssertionError('this close event cannot be vetoed')
        self._veto = veto

    def GetVeto(self):
        return self._veto


# ---------------------------------------------------------------------------------------------
# Windows

_top_level = []       # live top-level windows, in creation order
_pending_delete = []  # top-level windows destroyed but not yet taken down
_next_id = [-200]


def _new_id():
    _next_id[0] -= 1
    return _next_id[0]


class _wxPyDeadObject(object):
    """What a window becomes once the toolkit has taken it down."""

    def __getattr__(self, name):
        raise PyDeadObjectError('The C++ part of the %s object has been deleted, attribute '
                                'access no longer allowed.' % self.__dict__.get('_klass', 'wx'))

    def __nonzero__(self):
        return False

    def __repr__(self):
        return 'wxPython wrapper for DELETED %s object! (The C++ object no longer exists.)' % (
            self.__dict__.get('_klass', 'window'))


def _kill(window):
    for child in list(window.__dict__.get('_children', ())):
        _kill(child)
    window.__dict__['_klass'] = type(window).__name__
    window.__class__ = _wxPyDeadObject


class Window(object):
    def __init__(self, parent=None, id=-1, pos=DefaultPosition, size=DefaultSize, style=0,
                 name=u'panel'):
        if parent is not None and not isinstance(parent, Window):
            raise TypeError("in method 'new_%s', expected argument 1 of type 'wxWindow *'"
                            % type(self).__name__)
        if parent is not None and parent.IsBeingDeleted():
            raise PyAssertionError('the parent window is being deleted')
        self._parent = parent
        self._id = _new_id() if id == -1 else id
        self._size = size
        self._style = style
        self._children = []
        self._enabled = True
        self._shown = not self._is_top_level()
        self._deleting = False
        self._handlers = []
        self._sizer = None
        self._containingSizer = None
        self._tooltip = None
        self._font = None
        self._centred = False
        if parent is not None:
            parent._children.append(self)

    def _is_top_level(self):
        return False

    # identity and hierarchy
    def GetId(self):
        return self._id

    def GetParent(self):
        return self._parent

    def GetChildren(self):
        return list(self._children)

    def IsTopLevel(self):
        return self._is_top_level()

    def GetTopLevelParent(self):
        window = self
        while not window.IsTopLevel() and window._parent is not None:
            window = window._parent
        return window

    # state
    def Enable(self, enable=True):
        changed = self._enabled != bool(enable)
        self._enabled = bool(enable)
        return changed

    def Disable(self):
        return Window.Enable(self, False)

    def IsThisEnabled(self):
        return self._enabled

    def IsEnabled(self):
        if not self._enabled:
            return False
        if self._parent is not None and not self.IsTopLevel():
            return self._parent.IsEnabled()
        return True

    def Show(self, show=True):
        changed = self._shown != bool(show)
        self._shown = bool(show)
        return changed

    def Hide(self):
        return Window.Show(self, False)

    def IsShown(self):
        return self._shown

    def IsBeingDeleted(self):
        window = self
        while window is not None:
            if window._deleting:
                return True
            window = window._parent
        return False

    # geometry
    def GetSize(self):
        return _new_size(*tuple(self._size))

    def SetSize(self, size):
        self._size = size

    def Centre(self, direction=HORIZONTAL | VERTICAL):
        self._centred = True

    Center = Centre

    def IsCentred(self):
        """Not toolkit API: whether Centre was called."""
        return self._centred

    def Layout(self):
        return True

    def Fit(self):
        pass

    # sizers
    def SetSizer(self, sizer, deleteOld=True):
        if sizer is not None:
            if sizer._containingWindow is not None and sizer._containingWindow is not self:
                raise PyAssertionError('adding a sizer to two windows')
            sizer._containingWindow = self
        self._sizer = sizer

    def GetSizer(self):
        return self._sizer

    def GetContainingSizer(self):
        return self._containingSizer

    # looks
    def SetToolTip(self, tip):
        if not isinstance(tip, ToolTip):
            raise TypeError("in method 'Window_SetToolTip', expected argument 2 of type "
                            "'wxToolTip *'")
        self._tooltip = tip

    def SetToolTipString(self, tip):
        self._tooltip = ToolTip.__new__(ToolTip)
        self._tooltip._tip = tip

    def GetToolTip(self):
        return self._tooltip

    def SetFont(self, font):
        self._font = font
        return True

    def GetFont(self):
        return self._font

    # events
    def Bind(self, event, handler, source=None, id=-1, id2=-1):
        if not isinstance(event, PyEventBinder):
            raise TypeError('Bind expects an event binder, got %r' % (event,))
        if not callable(handler):
            raise TypeError('the handler is not callable: %r' % (handler,))
        self._handlers.append((event, handler, source, id))

    def Unbind(self, event, source=None, id=-1, id2=-1):
        for entry in reversed(self._handlers):
            if entry[0] is event:
                self._handlers.remove(entry)
                return True
        return False

    def GetBoundHandlers(self, event):
        """Not toolkit API: the handlers bound for one event on this window, oldest first."""
        return [entry[1] for entry in self._handlers if entry[0] is event]

    def ProcessEvent(self, event):
        window = self
        while window is not None:
            for binder, handler, source, wanted in reversed(window._handlers):
                if binder.typeId != event.GetEventType():
                    continue
                if source is not None and source is not event.GetEventObject():
                    continue
                if wanted != -1 and wanted != event.GetId():
                    continue
                event.Skip(False)
                handler(event)
                if not event.GetSkipped():
                    return True
            if not event.IsCommandEvent() or window.IsTopLevel():
                return False
            window = window._parent
        return False

    # lifetime
    def Destroy(self):
        if self._parent is not None and self in self._parent._children:
            self._parent._children.remove(self)
        _kill(self)
        return True

    def __nonzero__(self):
        return True

    def __repr__(self):
        return '<%s id=%s>' % (type(self).__name__, self.__dict__.get('_id'))


class TopLevelWindow(Window):
    def __init__(self, parent=None, id=-1, title=u'', pos=DefaultPosition, size=DefaultSize,
                 style=DEFAULT_FRAME_STYLE, name=u'frame'):
        Window.__init__(self, parent, id, pos, size, style, name)
        self._title = title
        _top_level.append(self)

    def _is_top_level(self):
        return True

    def GetTitle(self):
        return self._title

    def SetTitle(self, title):
        self._title = title

    def GetWindowStyle(self):
        return self._style

    GetWindowStyleFlag = GetWindowStyle

    def MakeModal(self, modal=True):
        for window in _top_level:
            if window is not self:
                window._enabled = not modal

    def Close(self, force=False):
        event = CloseEvent()
        event.SetEventObject(self)
        event.SetCanVeto(not force)
        if not self.ProcessEvent(event):
            self.Destroy()
            return True
        return not event.GetVeto()

    def Destroy(self):
        if not self._deleting:
            self._deleting = True
            self._shown = False
            _pending_delete.append(self)
        return True


class Frame(TopLevelWindow):
    pass


class Control(Window):
    def __init__(self, parent, id=-1, pos=DefaultPosition, size=DefaultSize, style=0,
                 name=u'control'):
        if parent is None:
            raise PyAssertionError('a control needs a parent window')
        Window.__init__(self, parent, id, pos, size, style, name)


class StaticText(Control):
    def __init__(self, parent, id=-1, label=u'', pos=DefaultPosition, size=DefaultSize,
                 style=0, name=u'staticText'):
        Control.__init__(self, parent, id, pos, size, style, name)
        self._label = label

    def SetLabel(self, label):
        self._label = label

    def GetLabel(self):
        return self._label


class TextCtrl(Control):
    def __init__(self, parent, id=-1, value=u'', pos=DefaultPosition, size=DefaultSize, style=0,
                 validator=None, name=u'text'):
        Control.__init__(self, parent, id, pos, size, style, name)
        self._value = value
        self._insertion = 0

    def GetValue(self):
        return self._value

    def SetValue(self, value):
        self._value = value
        self._insertion = 0

    def ChangeValue(self, value):
        """Sets the text without an event: what the user's typing amounts to in tests."""
        self._value = value
        self._insertion = len(value)

    def GetLastPosition(self):
        return len(self._value)

    def GetInsertionPoint(self):
        return self._insertion

    def SetInsertionPoint(self, pos):
        self._insertion = pos

    def SetInsertionPointEnd(self):
        self._insertion = len(self._value)


class Button(Control):
    def __init__(self, parent, id=-1, label=u'', pos=DefaultPosition, size=DefaultSize, style=0,
                 validator=None, name=u'button'):
        Control.__init__(self, parent, id, pos, size, style, name)
        self._label = label


class BitmapButton(Button):
    def __init__(self, parent, id=-1, bitmap=NullBitmap, pos=DefaultPosition, size=DefaultSize,
                 style=0, validator=None, name=u'button'):
        Button.__init__(self, parent, id, u'', pos, size, style, validator, name)
        self._bitmap = bitmap
        self._bitmapHover = NullBitmap

    def GetBitmapLabel(self):
        return self._bitmap

    def SetBitmapHover(self, bitmap):
        self._bitmapHover = bitmap

    def GetBitmapHover(self):
        return self._bitmapHover


def GetTopLevelWindows():
    return list(_top_level)


# ---------------------------------------------------------------------------------------------
# Sizers

class SizerItem(object):
    def __init__(self, window=None, sizer=None, spacer=None, proportion=0, flag=0, border=0,
                 userData=None):
        self._window, self._sizer, self._spacer = window, sizer, spacer
        self._proportion, self._flag, self._border = proportion, flag, border
        self._userData = userData

    def IsWindow(self):
        return self._window is not None

    def IsSizer(self):
        return self._sizer is not None

    def IsSpacer(self):
        return self._spacer is not None

    def GetWindow(self):
        return self._window

    def GetSizer(self):
        return self._sizer

    def GetSpacer(self):
        return self._spacer

    def GetProportion(self):
        return self._proportion

    def GetFlag(self):
        return self._flag

    def GetBorder(self):
        return self._border


class Sizer(object):
    def __init__(self):
        self._children = []
        self._containingWindow = None
        self._inSizer = None

    def Add(self, item, proportion=0, flag=0, border=0, userData=None):
        # The log holds the item and the three numbers however they were passed.
        replaced, value = _record('wx.BoxSizer.Add', (item, proportion, flag, border), {}, self)
        if replaced:
            return value
        if isinstance(item, Window):
            if item._containingSizer is not None:
                raise PyAssertionError('the window is already in a sizer')
            entry = SizerItem(window=item, proportion=proportion, flag=flag, border=border,
                              userData=userData)
            item._containingSizer = self
        elif isinstance(item, Sizer):
            if item._inSizer is not None or item is self:
                raise PyAssertionError('the sizer is already in a sizer')
            entry = SizerItem(sizer=item, proportion=proportion, flag=flag, border=border,
                              userData=userData)
            item._inSizer = self
        elif isinstance(item, (tuple, Size)) and len(item) == 2:
            entry = SizerItem(spacer=_new_size(*tuple(item)), proportion=proportion, flag=flag,
                              border=border, userData=userData)
        else:
            raise TypeError('wx.Sizer.Add: a window, a sizer or a (width, height) pair expected, '
                            'got %r' % (item,))
        self._children.append(entry)
        return entry

    def GetChildren(self):
        return list(self._children)

    def GetContainingWindow(self):
        return self._containingWindow


class BoxSizer(Sizer):
    def __init__(self, orient=HORIZONTAL):
        _record('wx.BoxSizer', (orient,), {}, self)
        if orient not in (HORIZONTAL, VERTICAL):
            raise PyAssertionError('a box sizer is horizontal or vertical')
        Sizer.__init__(self)
        self._orient = orient

    def GetOrientation(self):
        return self._orient


# ---------------------------------------------------------------------------------------------
# Dialog functions and idle processing

def MessageBox(*args, **kwargs):
    """MessageBox(message, caption="Message", style=OK|CENTRE, parent=None, x=-1, y=-1): the
    user reads the message and presses OK. Recorded with the arguments exactly as passed."""
    replaced, value = _record('wx.MessageBox', args, kwargs)
    if replaced:
        return value
    _message_box_arguments(*args, **kwargs)
    return OK


def _message_box_arguments(message, caption=u'Message', style=OK | CENTRE, parent=None, x=-1,
                           y=-1):
    pass


def SafeYield(win=None, onlyIfNeeded=False):
    """Lets the toolkit go idle once: windows destroyed since the last idle time are taken
    down."""
    while _pending_delete:
        window = _pending_delete.pop(0)
        if window in _top_level:
            _top_level.remove(window)
        if window._parent is not None and window in window._parent._children:
            window._parent._children.remove(window)
        _kill(window)
    return True


# ---------------------------------------------------------------------------------------------
# Test controls (not toolkit API)

def _user_can_reach(window):
    if window.IsBeingDeleted():
        raise RuntimeError('%r is being destroyed: the user cannot reach it' % (window,))
    if not window.IsEnabled():
        raise RuntimeError('%r is disabled: the user cannot reach it' % (window,))


def click(button):
    """The user clicks a button: its EVT_BUTTON goes to the bound handlers."""
    _user_can_reach(button)
    event = CommandEvent(wxEVT_COMMAND_BUTTON_CLICKED, button.GetId())
    event.SetEventObject(button)
    button.ProcessEvent(event)
    return event


def close_box(frame):
    """The user presses the close box of a top-level window: its EVT_CLOSE goes to the bound
    handlers; when none handles it, the window is destroyed."""
    _user_can_reach(frame)
    return TopLevelWindow.Close(frame)


def reset():
    """Takes every window down at once (between tests)."""
    for window in list(_top_level):
        window._deleting = True
        if window not in _pending_delete:
            _pending_delete.append(window)
    SafeYield()
