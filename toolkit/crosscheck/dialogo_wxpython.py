# -*- coding: utf-8 -*-
"""The naming dialog's layout calls made through the toolkit's own Python binding (Debian's
wxPython 4.2, for /usr/bin/python3 only), to compare with our binding under Python 2.7.

    /usr/bin/python3 toolkit/crosscheck/dialogo_wxpython.py MODE PNG JSON

Same opener, same frame, same controls with the host's text formats and images, same sizers
and the same sample values as toolkit/preview.py; same screenshot (ImageMagick's `import`).
"""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

folder = tempfile.mkdtemp(prefix='crosscheck-gtk-')
atexit.register(shutil.rmtree, folder, True)
os.makedirs(os.path.join(folder, 'gtk-3.0'))
with open(os.path.join(folder, 'gtk-3.0', 'settings.ini'), 'w') as f:
    f.write('[Settings]\ngtk-cursor-blink=false\n')
os.environ['XDG_CONFIG_HOME'] = folder

import wx  # noqa: E402

IMAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, 'host',
                      'Norvane', 'imagenes')
TEXTS = {
    'alternativa': (u'Nombre de la alternativa', u'Nombre de la alternativa',
                    u'Alternativa 05/03/24 - 09:07:02 h'),
    'conjunto': (u'Nombre del conjunto de medidas de mejora',
                 u'Nombre del conjunto de\nmedidas de mejora', u'Mejora de la envolvente térmica'),
}


def button(parent, name, tip):
    bitmap = wx.Bitmap(os.path.join(IMAGES, name + '.png'))
    over = wx.Bitmap(os.path.join(IMAGES, name + '_Over.png'))
    result = wx.BitmapButton(parent, id=-1, bitmap=bitmap, size=bitmap.GetSize(),
                             style=wx.NO_BORDER)
    result.SetBitmapCurrent(over)
    result.SetToolTip(wx.ToolTip(tip))
    return result


def build(mode):
    title, label, value = TEXTS[mode]
    opener = wx.Frame(None, title=u'Norvane', size=(900, 600))
    opener.Show()
    frame = wx.Frame(opener, id=-1, title=title, size=(700, 200),
                     style=wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT)
    frame.Centre()
    vbox = wx.BoxSizer(wx.VERTICAL)
    vbox.Add((-1, 20))
    hbox1 = wx.BoxSizer(wx.HORIZONTAL)
    text = wx.StaticText(frame, -1, u'')
    text.SetLabel(label)
    text.SetFont(wx.Font(11, wx.FONTFAMILY_SWISS, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_BOLD))
    hbox1.Add(text, 0, wx.EXPAND | wx.RIGHT, 10)
    field = wx.TextCtrl(frame, id=0, value=u'', size=wx.Size(50, 41),
                        style=wx.TE_MULTILINE | wx.TE_WORDWRAP)
    field.SetValue(value)
    field.SetInsertionPointEnd()
    field.SetFont(wx.Font(12, wx.FONTFAMILY_SWISS, wx.FONTSTYLE_NORMAL, wx.FONTWEIGHT_NORMAL))
    hbox1.Add(field, 1, wx.EXPAND)
    vbox.Add(hbox1, 0, wx.LEFT | wx.RIGHT | wx.EXPAND, 10)
    vbox.Add((-1, 50))
    hbox2 = wx.BoxSizer(wx.HORIZONTAL)
    accept = button(frame, 'botonAceptar', u'Aceptar')
    hbox2.Add(accept)
    cancel = button(frame, 'botonCerrar', u'Cancelar')
    hbox2.Add(cancel, 0, wx.LEFT, 10)
    vbox.Add(hbox2, 0, wx.RIGHT | wx.TOP | wx.BOTTOM | wx.ALIGN_RIGHT, 10)
    frame.SetSizer(vbox)
    frame.Show()
    frame.modal = wx.WindowDisabler(frame)
    return frame, {'nombreText': text, 'nombreCuadro': field, 'buttonAceptar': accept,
                   'buttonCancelar': cancel}


def main(mode, png, geometry_path):
    app = wx.App(False)
    frame, controls = build(mode)
    # GTK paints on its frame clock, not at once.
    end = time.time() + 0.6
    while time.time() < end:
        wx.Yield()
        time.sleep(0.01)
    rects = {'frame': list(frame.GetScreenRect()), 'client': list(frame.GetClientSize())}
    for name, control in controls.items():
        rects[name] = list(control.GetRect())
    x, y, width, height = rects['frame']
    subprocess.check_call(['import', '-window', 'root', '-crop',
                           '%dx%d+%d+%d' % (width, height, x, y), '+repage', png])
    with open(geometry_path, 'w') as f:
        json.dump(rects, f, indent=1, sort_keys=True, separators=(',', ': '))
    del frame.modal
    for window in wx.GetTopLevelWindows():
        window.Destroy()
    del app


if __name__ == '__main__':
    main(*sys.argv[1:4])
