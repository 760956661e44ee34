# -*- coding: utf-8 -*-
"""Preview of the naming dialog in a real window: opens it in either mode over our toolkit
binding, or over the classic wxPython 2.8 that the host runs (under Windows or wine), fills it
from the sample values and writes PNG screenshots.

    xvfb-run -a -s "-screen 0 1280x1024x24" python2.7 toolkit/preview.py --docs docs/dialogo
    ... toolkit/preview.py --modo conjunto --salida conjunto.png [--geometria conjunto.json]

(`cmake --build build --target preview` runs the first; in the Windows build, the same target
runs it in the classic toolkit under wine.) Modes: `alternativa` (the proposed name at the sample
time 05/03/2024 09:07:02), `conjunto` (a set of measures, the sample name typed in) and `aviso`
(the message box of an empty name); --docs names the classic toolkit's screenshots
<mode>-wx28.png. --geometria writes the rectangles of the frame and its controls as JSON, for
the cross-check with the toolkit's own Python binding (toolkit/crosscheck). Over our binding
screenshots are taken with ImageMagick's `import` from the X display, and without a window
manager the frame has no title bar; in the classic toolkit the toolkit copies the screen itself,
and wine draws the title bars.

Needs on PYTHONPATH: host/, build/python and build/toolkit; for the classic toolkit, host/,
build-win/python, the classic wx and toolkit/tests.
"""
import argparse
import atexit
import datetime as _datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def _quiet_caret():
    """No caret blinking, so that two screenshots of the same window are the same."""
    folder = tempfile.mkdtemp(prefix='preview-gtk-')
    atexit.register(shutil.rmtree, folder, True)
    os.makedirs(os.path.join(folder, 'gtk-3.0'))
    with open(os.path.join(folder, 'gtk-3.0', 'settings.ini'), 'w') as f:
        f.write('[Settings]\ngtk-cursor-blink=false\n')
    os.environ['XDG_CONFIG_HOME'] = folder


_quiet_caret()

import wx  # noqa: E402 (after the GTK settings)

CLASSIC = not hasattr(wx, 'live_objects')
if CLASSIC:
    import classic_controls as controls  # noqa: E402
else:
    controls = wx

SAMPLE_TIME = _datetime.datetime(2024, 3, 5, 9, 7, 2)
SAMPLE_SET = u'Mejora de la envolvente térmica'
MODES = ('alternativa', 'conjunto', 'aviso')


class SampleClock(_datetime.datetime):
    """The dialog's `datetime`, stopped at the sample time."""

    @classmethod
    def now(cls, tz=None):
        return SAMPLE_TIME


def screenshot(rect, path):
    x, y, width, height = rect
    if CLASSIC:
        picture = wx.EmptyBitmap(width, height)
        copy = wx.MemoryDC(picture)
        copy.Blit(0, 0, width, height, wx.ScreenDC(), x, y)
        copy.SelectObject(wx.NullBitmap)
        if not picture.SaveFile(path, wx.BITMAP_TYPE_PNG):
            raise SystemExit('could not write ' + path)
        return
    subprocess.check_call(['import', '-window', 'root', '-crop',
                           '%dx%d+%d+%d' % (width, height, x, y), '+repage', path])


def settle(seconds=0.3):
    """Lets the toolkit lay out and paint: GTK paints on its frame clock, not at once."""
    end = time.time() + seconds
    while time.time() < end:
        wx.Yield()
        time.sleep(0.01)


def geometry(dialog):
    rects = {'frame': dialog.GetScreenRect(), 'client': tuple(dialog.GetClientSize())}
    for name in ('nombreText', 'nombreCuadro', 'buttonAceptar', 'buttonCancelar'):
        rects[name] = getattr(dialog, name).GetRect()
    return dict((name, list(rect)) for name, rect in rects.items())


def open_dialog(mode):
    import Norvane.variablesGlobales as vg
    from Norvane.miWx.miFrame import MiFrame
    from Norvane.panelesComunes import rotuladorMedidas

    class Opener(MiFrame):
        def cargarWizardConjuntoOAlternativa(self):
            pass

    rotuladorMedidas.datetime = SampleClock
    vg.obraNueva = mode == 'alternativa'
    opener = Opener(None, title=u'Norvane', size=(900, 600))
    opener.Show()

    class Conjunto(object):
        nombre = u'Conjunto 1'

    dialog = rotuladorMedidas.DialogCambioNombreProducto(opener, [], Conjunto())
    if mode == 'conjunto':
        dialog.nombreCuadro.ChangeValue(SAMPLE_SET)
        dialog.nombreCuadro.SetInsertionPointEnd()
    dialog.Show()
    dialog.MakeModal(True)
    if CLASSIC:
        # Wine's text field keeps the scroll offset of a value set while it was small: the
        # text shows only once the field is scrolled back (or clicked).
        dialog.nombreCuadro.ShowPosition(0)
    settle()
    return opener, dialog


def preview(mode, path, geometry_path=None):
    """Writes the screenshot of one mode to `path`; returns the dialog's geometry."""
    opener, dialog = open_dialog(mode)
    rects = geometry(dialog)
    if mode == 'aviso':
        shown = []

        def take():
            box = controls.message_box()
            if box is None:
                wx.CallLater(20, take)
                return
            wx.CallLater(300, lambda: (screenshot(box[2], path), shown.append(box),
                                       controls.answer_message_box()))
        wx.CallLater(20, take)
        controls.click(dialog.buttonAceptar)
        if not shown:
            raise SystemExit('the message box did not show')
    else:
        settle()
        screenshot(rects['frame'], path)
    if geometry_path:
        with open(geometry_path, 'w') as f:
            json.dump(rects, f, indent=1, sort_keys=True, separators=(',', ': '))
    dialog.MakeModal(False)
    dialog.Destroy()
    opener.Destroy()
    settle()
    return rects


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--modo', choices=MODES)
    parser.add_argument('--salida', help='PNG file of the screenshot of --modo')
    parser.add_argument('--geometria', help='JSON file of the geometry of --modo')
    parser.add_argument('--docs', help='folder for the screenshots of every mode')
    args = parser.parse_args(argv)
    if os.name != 'nt' and not os.environ.get('DISPLAY'):
        parser.error('no X display: run under xvfb-run -a -s "-screen 0 1280x1024x24"')
    app = wx.App(False)  # noqa: F841 (the classic binding's goes when nobody holds it)
    if args.docs:
        for mode in MODES:
            path = os.path.join(args.docs, mode + ('-wx28' if CLASSIC else '') + '.png')
            preview(mode, path)
            print(path)
    elif args.modo and args.salida:
        preview(args.modo, args.salida, args.geometria)
        print(args.salida)
    else:
        parser.error('give --docs FOLDER, or --modo and --salida')


if __name__ == '__main__':
    main(sys.argv[1:])
