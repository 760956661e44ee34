# -*- coding: utf-8 -*-
"""Benchmark of memory over many dialogs in a real window: opens the naming dialog from an
opener, accepts a name, lets the toolkit go idle, and prints the process's resident memory and
the live windows, sizers and interpreter objects every `--cada` dialogs.

    PYTHONPATH=host:build/python:build/toolkit xvfb-run -a -s "-screen 0 1280x1024x24" \\
        python2.7 toolkit/memoria.py [--dialogos 1000] [--cada 100]
"""
import argparse
import gc
import os
import resource

import wx


def resident_kb():
    with open('/proc/self/statm') as f:
        return int(f.read().split()[1]) * resource.getpagesize() // 1024


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--dialogos', type=int, default=1000)
    parser.add_argument('--cada', type=int, default=100)
    args = parser.parse_args()
    wx.App(False)
    import Norvane.variablesGlobales as vg
    from Norvane.miWx.miFrame import MiFrame
    from Norvane.panelesComunes import rotuladorMedidas

    class Opener(MiFrame):
        def cargarWizardConjuntoOAlternativa(self):
            pass

    class Conjunto(object):
        nombre = u'Conjunto'

    print('%8s %10s %8s %7s %9s' % ('dialogs', 'RSS KB', 'windows', 'sizers', 'objects'))
    for i in range(1, args.dialogos + 1):
        vg.obraNueva = i % 2 == 0
        opener = Opener(None, title=u'Norvane', size=(900, 600))
        opener.Show()
        dialog = rotuladorMedidas.DialogCambioNombreProducto(opener, [], Conjunto())
        dialog.Show()
        dialog.MakeModal(True)
        dialog.nombreCuadro.ChangeValue(u'Nombre %d' % i)
        wx.click(dialog.buttonAceptar)
        opener.MakeModal(False)
        opener.Destroy()
        del dialog, opener
        wx.Yield()
        if i % args.cada == 0:
            gc.collect()
            counts = wx.live_objects()
            print('%8d %10d %8d %7d %9d' % (i, resident_kb(), counts['windows'], counts['sizers'],
                                            len(gc.get_objects())))


if __name__ == '__main__':
    main()
