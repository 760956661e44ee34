# -*- coding: utf-8 -*-
"""The naming dialog's constructor and layout: every call it makes, in order, with its exact
arguments, in both modes; the arguments it keeps; what a failure at any step leaves behind."""
import datetime
import imp
import os
import re
import unittest

import wx

import child
import dialog_log as dl
from dialog_case import DialogCase, Marker, marked

SKIP = object()   # receiver not checked

TITULO_ALTERNATIVA = u'Nombre de la alternativa'
TITULO_CONJUNTO = u'Nombre del conjunto de medidas de mejora'
ETIQUETA_CONJUNTO = u'Nombre del conjunto de\nmedidas de mejora'
FECHA = u'05/03/24 - 09:07:02 h'


class ConstructionCase(DialogCase):
    def setUp(self):
        DialogCase.setUp(self)
        self.patch_global('datetime', dl.FixedClock)
        self.sizes = {}

    def build(self, alternativa, *args, **kwargs):
        dl.set_vg(obraNueva=alternativa)
        dl.set_translation(marked)
        dl.LOG.clear()
        dialog = self.Dialog(self.opener, *args, **kwargs)
        return dialog, list(dl.LOG.entries)

    def expected(self, dialog, log, alternativa, listado, conjunto=None, nombre=u'',
                 esProyecto=False, aplicandoProyecto=False, directorio=None):
        """(entry, receiver) pairs of a construction; the objects made along the way are taken
        from the log (they are checked by identity against the dialog's attributes)."""
        def made(name):
            return [entry.obj for entry in log if entry[0] == name] + [None] * 3

        d = dialog
        carpeta = directorio or self.mod.DirectorioImagenes
        vbox, hbox1, hbox2 = made('wx.BoxSizer')[:3]
        size = made('wx.Size')[0]
        tip_aceptar, tip_cancelar = made('wx.ToolTip')[:2]
        ruta = lambda nombre_: os.path.join(carpeta, nombre_)
        titulo = TITULO_ALTERNATIVA if alternativa else TITULO_CONJUNTO
        etiqueta = TITULO_ALTERNATIVA if alternativa else ETIQUETA_CONJUNTO
        T = marked
        pairs = [
            (('MiFrame.listadoObjetos=', listado), d),
            (('MiFrame.conjuntoOAlternativa=', conjunto), d),
            (('MiFrame.parent=', self.opener), d),
            (('MiFrame.nombre=', nombre), d),
            (('MiFrame.esProyecto=', esProyecto), d),
            (('MiFrame.aplicandoProyecto=', aplicandoProyecto), d),
            (('vg.obraNueva',), SKIP),
            (('_C', titulo), SKIP),
            (('MiFrame.__init__', (self.opener,),
              {'title': T(titulo), 'size': (700, 200),
               'style': wx.DEFAULT_FRAME_STYLE | wx.FRAME_FLOAT_ON_PARENT}), d),
            (('MiFrame.Centre', (), {}), d),
        ]
        for atributo, archivo in [('imagenButtonAceptar', 'botonAceptar.png'),
                                  ('imagenButtonAceptarOver', 'botonAceptar_Over.png'),
                                  ('imagenButtonCancelar', 'botonCerrar.png'),
                                  ('imagenButtonCancelarOver', 'botonCerrar_Over.png')]:
            bitmap = getattr(d, atributo, None)
            pairs += [(('wx.Bitmap', (ruta(archivo),), {}), bitmap),
                      (('MiFrame.' + atributo + '=', bitmap), d)]
        pairs += [
            (('wx.BoxSizer', (wx.VERTICAL,), {}), vbox),
            (('MiFrame.vbox=', vbox), d),
            (('wx.BoxSizer.Add', ((-1, 20), 0, 0, 0), {}), vbox),
            (('wx.BoxSizer', (wx.HORIZONTAL,), {}), hbox1),
            (('MiStaticText', (d, -1, u''), {}), d.nombreText),
            (('MiFrame.nombreText=', d.nombreText), d),
            (('vg.obraNueva',), SKIP),
            (('_C', etiqueta), SKIP),
            (('MiStaticText.SetLabel', (T(etiqueta),), {}), d.nombreText),
            (('MiStaticText.SetFormatoTextoGrande', (), {}), d.nombreText),
            (('wx.BoxSizer.Add', (d.nombreText, 0, wx.EXPAND | wx.RIGHT, 10), {}), hbox1),
            (('wx.Size', (50, 41), {}), size),
            (('MiTextCtrl', (d,), {'id': 0, 'size': size, 'value': u'',
                                   'style': wx.TE_MULTILINE | wx.TE_WORDWRAP}), d.nombreCuadro),
            (('MiFrame.nombreCuadro=', d.nombreCuadro), d),
            (('vg.obraNueva',), SKIP),
        ]
        if alternativa:
            pairs += [
                (('datetime.now', (), {}), SKIP),
                (('datetime.strftime', ('%d/%m/%y - %H:%M:%S h',), {}), SKIP),
                (('_C', u'Alternativa %s'), SKIP),
                (('MiTextCtrl.SetValue', (T(u'Alternativa %s') % FECHA,), {}), d.nombreCuadro),
                (('MiTextCtrl.SetInsertionPointEnd', (), {}), d.nombreCuadro),
            ]
        pairs += [
            (('MiTextCtrl.SetFormatoTextoTitulo', (), {}), d.nombreCuadro),
            (('wx.BoxSizer.Add', (d.nombreCuadro, 1, wx.EXPAND, 0), {}), hbox1),
            (('wx.BoxSizer.Add', (hbox1, 0, wx.LEFT | wx.RIGHT | wx.EXPAND, 10), {}), vbox),
            (('wx.BoxSizer.Add', ((-1, 50), 0, 0, 0), {}), vbox),
            (('wx.BoxSizer', (wx.HORIZONTAL,), {}), hbox2),
        ]
        for boton, imagen, texto, manejador, tip, flag, borde in [
                ('buttonAceptar', 'imagenButtonAceptar', u'Aceptar', d.OnAceptar, tip_aceptar,
                 0, 0),
                ('buttonCancelar', 'imagenButtonCancelar', u'Cancelar', d.OnCancelar,
                 tip_cancelar, wx.LEFT, 10)]:
            control = getattr(d, boton)
            pairs += [
                (('wx.Bitmap.GetSize', (), {}), getattr(d, imagen)),
                (('MiBitmapButton', (d,), {'id': -1, 'bitmap': getattr(d, imagen),
                                           'bitmapOver': getattr(d, imagen + 'Over'),
                                           'size': self.sizes.get(imagen)}), control),
                (('MiFrame.' + boton + '=', control), d),
                (('_C', texto), SKIP),
                (('wx.ToolTip', (T(texto),), {}), tip),
                (('MiBitmapButton.SetToolTip', (tip,), {}), control),
                (('MiBitmapButton.Bind', (wx.EVT_BUTTON, manejador), {}), control),
                (('wx.BoxSizer.Add', (control, 0, flag, borde), {}), hbox2),
            ]
        pairs += [
            (('wx.BoxSizer.Add', (hbox2, 0, wx.RIGHT | wx.TOP | wx.BOTTOM | wx.ALIGN_RIGHT, 10),
              {}), vbox),
            (('MiFrame.SetSizer', (vbox,), {}), d),
            (('MiFrame.Bind', (wx.EVT_CLOSE, d.OnCloseWindow), {}), d),
        ]
        return pairs

    def assertConstruction(self, pairs, log):
        self.assertLog([entry for entry, _ in pairs], log)
        for i, ((entry, receiver), actual) in enumerate(zip(pairs, log)):
            if receiver is not SKIP:
                self.assertIs(actual.obj, receiver, 'receiver of entry %d %r' % (i, entry))

    def mark_sizes(self):
        """Makes GetSize of each bitmap give a marker, to see where its result goes."""
        self.sizes = {}

        def size_of(entry):
            for name in ('imagenButtonAceptar', 'imagenButtonCancelar',
                         'imagenButtonAceptarOver', 'imagenButtonCancelarOver'):
                if getattr(self.dialog_being_built(), name, None) is entry.obj:
                    self.sizes[name] = Marker('size of ' + name)
                    return dl.Return(self.sizes[name])
        dl.LOG.on('wx.Bitmap.GetSize', size_of)

    def dialog_being_built(self):
        return [w for w in wx.GetTopLevelWindows() if w is not self.opener][-1]


class LayoutTest(ConstructionCase):
    def test_measure_set_mode(self):
        listado, conjunto = [dl.Conjunto(u'A')], dl.Conjunto(u'A')
        self.mark_sizes()
        dialog, log = self.build(False, listado, conjunto, u'Viejo')
        self.assertConstruction(self.expected(dialog, log, False, listado, conjunto, u'Viejo'),
                                log)
        self.assertEqual(dialog.nombreCuadro.GetValue(), u'')

    def test_alternative_mode(self):
        listado = []
        self.mark_sizes()
        dialog, log = self.build(True, listado, None, u'Viejo', True, True)
        self.assertConstruction(
            self.expected(dialog, log, True, listado, None, u'Viejo', True, True), log)
        cuadro = dialog.nombreCuadro
        self.assertEqual(cuadro.GetValue(), marked(u'Alternativa %s') % FECHA)
        self.assertEqual(cuadro.GetInsertionPoint(), cuadro.GetLastPosition())

    def test_proposed_name_uses_the_clock_of_construction(self):
        self.patch_global('datetime', datetime.datetime)
        dl.set_vg(obraNueva=True)
        before = datetime.datetime.now().replace(microsecond=0)
        dialog = self.Dialog(self.opener, [])
        after = datetime.datetime.now()
        value = dialog.nombreCuadro.GetValue()
        self.assertIsInstance(value, unicode)
        match = re.match(ur'^Alternativa (\d\d/\d\d/\d\d - \d\d:\d\d:\d\d) h$', value)
        self.assertTrue(match, value)
        moment = datetime.datetime.strptime(match.group(1), '%d/%m/%y - %H:%M:%S')
        self.assertTrue(before <= moment <= after, (before, moment, after))

    def test_images_come_from_the_host_image_folder_at_construction(self):
        dibujar = imp.load_source('dibujar', os.path.join(
            dl.REPO_DIR, 'host', 'Norvane', 'imagenes', 'dibujar.py'))
        carpeta = os.path.join(os.environ.get('NORVANE_TEST_WORK', os.getcwd()), 'imagenes')
        if not os.path.isdir(carpeta):
            os.makedirs(carpeta)
        sizes = {'botonAceptar.png': (21, 17), 'botonAceptar_Over.png': (22, 18),
                 'botonCerrar.png': (15, 19), 'botonCerrar_Over.png': (16, 20)}
        for name, (w, h) in sizes.items():
            dibujar.escribirPng(os.path.join(carpeta, name), w, h, [[(0, 0, 0, 255)] * w] * h)
        self.patch_global('DirectorioImagenes', carpeta)
        dl.set_vg(obraNueva=False)
        dialog = self.Dialog(self.opener, [])
        for attribute, name in [('imagenButtonAceptar', 'botonAceptar.png'),
                                ('imagenButtonAceptarOver', 'botonAceptar_Over.png'),
                                ('imagenButtonCancelar', 'botonCerrar.png'),
                                ('imagenButtonCancelarOver', 'botonCerrar_Over.png')]:
            self.assertEqual(getattr(dialog, attribute).GetPath(), os.path.join(carpeta, name))
        self.assertEqual(dialog.buttonAceptar.GetSize(), (21, 17))
        self.assertEqual(dialog.buttonCancelar.GetSize(), (15, 19))

    def test_host_images_are_there(self):
        dialog = self.Dialog(self.opener, [])
        for attribute in ('imagenButtonAceptar', 'imagenButtonAceptarOver',
                          'imagenButtonCancelar', 'imagenButtonCancelarOver'):
            bitmap = getattr(dialog, attribute)
            self.assertTrue(bitmap.IsOk(), bitmap)
            self.assertEqual(bitmap.GetSize(), dialog.imagenButtonAceptar.GetSize())


    def test_sizer_items_get_the_arguments_the_layout_writes(self):
        # The log fills in Add's defaults; what the layout passes shows in the count.
        counts = []
        add = wx.BoxSizer.Add

        def counting(sizer, *args):
            counts.append(len(args))
            return add(sizer, *args)
        wx.BoxSizer.Add = counting
        self.addCleanup(setattr, wx.BoxSizer, 'Add', add)
        self.Dialog(self.opener, [])
        # strip, label, name field, row, strip, accept, cancel, button row
        self.assertEqual(counts, [1, 4, 3, 4, 1, 1, 4, 4])

    def test_each_sizer_call_reads_its_method_before_its_arguments(self):
        # As `sizer.Add(self.field, ...)` and `self.SetSizer(self.vbox)` evaluate: the method
        # first, then the attribute passed to it, then the call.
        reads = []
        fields = ('nombreText', 'nombreCuadro', 'buttonAceptar', 'buttonCancelar', 'vbox')

        def watched(name, method):
            reads.append(name)

            def call(*args):
                reads.append(name + '()')
                return method(*args)
            return call
        Base = self.Dialog

        class Watched(Base):
            def __getattribute__(self, name):
                value = Base.__getattribute__(self, name)
                if name == 'SetSizer':
                    return watched(name, value)
                if name in fields:
                    reads.append(name)
                return value

        def sizer_read(sizer, name):
            value = object.__getattribute__(sizer, name)
            return watched(name, value) if name == 'Add' else value
        wx.BoxSizer.__getattribute__ = sizer_read
        self.addCleanup(delattr, wx.BoxSizer, '__getattribute__')
        Watched(self.opener, [])
        before_each_call = [tuple(reads[i - 2:i]) for i, r in enumerate(reads) if r.endswith('()')]
        self.assertEqual(before_each_call, [
            ('vbox', 'Add'),                 # self.vbox.Add((-1, 20))
            ('Add', 'nombreText'),           # hbox1.Add(self.nombreText, ...)
            ('Add', 'nombreCuadro'),         # hbox1.Add(self.nombreCuadro, ...)
            ('vbox', 'Add'),                 # self.vbox.Add(hbox1, ...)
            ('vbox', 'Add'),                 # self.vbox.Add((-1, 50))
            ('Add', 'buttonAceptar'),        # hbox2.Add(self.buttonAceptar)
            ('Add', 'buttonCancelar'),       # hbox2.Add(self.buttonCancelar, ...)
            ('vbox', 'Add'),                 # self.vbox.Add(hbox2, ...)
            ('SetSizer', 'vbox')])           # self.SetSizer(self.vbox)


class ModeTest(ConstructionCase):
    def test_mode_is_read_afresh_each_time_by_its_truth_value(self):
        # The three reads: title, label, proposed name.
        cases = [
            ((1, 0, u'x'), (TITULO_ALTERNATIVA, ETIQUETA_CONJUNTO, True)),
            ((u'', [1], None), (TITULO_CONJUNTO, TITULO_ALTERNATIVA, False)),
            ((0.0, u'', [0]), (TITULO_CONJUNTO, ETIQUETA_CONJUNTO, True)),
        ]
        for reads, (titulo, etiqueta, propuesto) in cases:
            dl.reset()
            self.opener = dl.Opener()
            values = iter(reads)
            dl.LOG.on('vg.obraNueva', lambda entry: dl.Return(next(values)))
            dialog = self.Dialog(self.opener, [])
            self.assertEqual(dl.LOG.names().count('vg.obraNueva'), 3, reads)
            self.assertEqual(dialog.GetTitle(), titulo, reads)
            self.assertEqual(dialog.nombreText.GetLabel(), etiqueta, reads)
            self.assertEqual(dialog.nombreCuadro.GetValue(),
                             u'Alternativa ' + FECHA if propuesto else u'', reads)

    def test_construction_neither_shows_the_frame_nor_makes_it_modal(self):
        other = wx.Frame(None)
        for mode in (False, True):
            dialog, log = self.build(mode, [])
            self.assertFalse(dialog.IsShown())
            self.assertTrue(self.opener.IsEnabled() and other.IsEnabled())
            self.assertEqual(dialog.GetSize(), (700, 200))
            self.assertTrue(dialog.IsCentred())


class ArgumentsTest(ConstructionCase):
    def test_arguments_are_kept_unchanged_by_position_or_keyword(self):
        o = self.opener
        listado, conjunto, nombre = [dl.Conjunto(u'A')], dl.Conjunto(u'B'), u'Nombre'
        e, a = dl.Touchy('esProyecto'), dl.Touchy('aplicandoProyecto')
        cases = [
            ((o, listado), {}, (listado, None, o, u'', False, False)),
            ((o, listado, conjunto, nombre, e, a), {}, (listado, conjunto, o, nombre, e, a)),
            ((), dict(aplicandoProyecto=a, esProyecto=e, nombre=nombre,
                      conjuntoOAlternativa=conjunto, listadoObjetos=listado, parent=o),
             (listado, conjunto, o, nombre, e, a)),
            ((o, listado), dict(nombre=nombre, aplicandoProyecto=a),
             (listado, None, o, nombre, False, a)),
        ]
        names = ('listadoObjetos', 'conjuntoOAlternativa', 'parent', 'nombre', 'esProyecto',
                 'aplicandoProyecto')
        for args, kwargs, expected in cases:
            dl.LOG.clear()
            dialog = self.Dialog(*args, **kwargs)
            for name, value in zip(names, expected):
                kept = getattr(dialog, name)
                if isinstance(value, (unicode, bool)):
                    self.assertEqual(dl.typed(kept), dl.typed(value), name)
                else:
                    self.assertIs(kept, value, name)
            # stored before anything else happens, and the flags are not even looked at
            self.assertEqual(dl.LOG.names()[:6], ['MiFrame.%s=' % n for n in names])
            self.assertNotIn('esProyecto.__nonzero__', dl.LOG.names())
            self.assertNotIn('esProyecto.__eq__', dl.LOG.names())

    def test_wrong_calls_create_no_window(self):
        o = self.opener
        calls = [((), {}), ((o,), {}), ((o, [], None, u'', False, False, 7), {}),
                 ((o,), {'nombre': u'x'}), ((o, []), {'bogus': 1}), ((o, []), {'parent': o})]
        for args, kwargs in calls:
            dl.LOG.clear()
            with self.assertRaises(TypeError):
                self.Dialog(*args, **kwargs)
            self.assertEqual(dl.LOG.entries, [], (args, kwargs))
            self.assertEqual(wx.GetTopLevelWindows(), [o])


class FailureTest(ConstructionCase):
    def test_a_failure_at_any_step_propagates_and_keeps_what_was_built(self):
        controls = ('MiStaticText', 'MiTextCtrl', 'MiBitmapButton')
        for mode in (False, True):
            dl.reset()
            self.opener = dl.Opener()
            _, clean = self.build(mode, [])
            names = [entry[0] for entry in clean]
            frame_made = names.index('MiFrame.__init__')
            for index in range(len(names)):
                dl.reset()
                self.opener = dl.Opener()
                boom = dl.Boom('step %d' % index)
                dl.LOG.fail_at(index, boom)
                with self.assertRaises(dl.Boom) as raised:
                    self.build(mode, [])
                self.assertIs(raised.exception, boom)
                self.assertEqual(dl.LOG.names(), names[:index + 1], (mode, index))
                windows = [w for w in wx.GetTopLevelWindows() if w is not self.opener]
                if index <= frame_made:
                    self.assertEqual(windows, [], (mode, index))
                    continue
                self.assertEqual(len(windows), 1, (mode, index))
                self.assertFalse(windows[0].IsBeingDeleted())
                made = [n for n in names[:index] if n in controls]
                self.assertEqual(len(windows[0].GetChildren()), len(made), (mode, index))

    def test_host_faults_pass_through_unchanged(self):
        dl.del_vg('obraNueva')
        with self.assertRaises(AttributeError):
            self.Dialog(self.opener, [])
        self.assertEqual(wx.GetTopLevelWindows(), [self.opener])

        dl.reset()
        self.opener = dl.Opener()
        dl.set_vg(obraNueva=True)
        dl.set_translation(lambda texto: u'Alternativa' if texto == u'Alternativa %s' else texto)
        with self.assertRaises(TypeError):
            self.Dialog(self.opener, [])
        self.assertEqual(dl.LOG.names()[-1], '_C')
        self.assertEqual(len(wx.GetTopLevelWindows()), 2)



# A recursion through the constructor, run in a child against the module or the reference: the
# host's frame constructor opens another dialog. Gives how it ended and the levels reached.
RECURSION = '''
import sys
import dialog_log as dl
dl.install()
module = dl.import_dialog()
import Norvane.miWx.miFrame as miFrame
depth = [0]
opener = dl.Opener()
dl.set_vg(obraNueva=False)


def nested(self, *args, **kwargs):
    depth[0] += 1
    module.DialogCambioNombreProducto(opener, [])


miFrame.MiFrame.__init__ = nested
import child
child.limit_main_stack(8 << 20)
sys.setrecursionlimit(%d)
try:
    module.DialogCambioNombreProducto(opener, [])
    outcome = 'returned'
except RuntimeError as error:
    outcome = str(error)
result = (outcome, depth[0])
'''


def recursion(reference, limit):
    return child.run_for_result(RECURSION % limit,
                                env={'NORVANE_DIALOG_REFERENCE': '1' if reference else None})


class RecursionTest(unittest.TestCase):
    """A recursion through the constructor is counted where the interpreter counts it through
    the reference's def, and each level takes no more stack than the def's: the limit, not the
    stack, ends a deep recursion."""

    def test_the_same_depth_at_each_limit(self):
        for limit in (100, 400, 1000):
            expected = recursion(True, limit)
            self.assertTrue(expected[0].startswith('maximum recursion depth'), expected)
            self.assertEqual(recursion(False, limit), expected, limit)

    @unittest.skipIf('ASAN_OPTIONS' in os.environ, 'needs the frames of an uninstrumented build')
    def test_a_deep_recursion_ends_at_the_limit(self):
        # Where the reference's frames still fit in the main stack: 19,000 levels of the
        # interpreter's count in 8 MB (Linux, set by the child), 4,750 in the 2 MB that
        # Windows interpreters take (the official python.exe's, and our launcher's).
        limit = 4750 if os.name == 'nt' else 19000
        expected = recursion(True, limit)
        self.assertTrue(expected[0].startswith('maximum recursion depth'), expected)
        self.assertEqual(recursion(False, limit), expected)

if __name__ == '__main__':
    unittest.main()
