# -*- coding: utf-8 -*-
"""The naming dialog built in a real frame, in both modes, and the geometry of its real layout."""
import re

import ventana_real as vr
from ventana_real import vg, wx

MODES = [
    # alternative mode, title, label
    (True, u'Nombre de la alternativa', u'Nombre de la alternativa'),
    (False, u'Nombre del conjunto de medidas de mejora',
     u'Nombre del conjunto de\nmedidas de mejora'),
]
DEFAULT_NAME = re.compile(u'^Alternativa \\d\\d/\\d\\d/\\d\\d - \\d\\d:\\d\\d:\\d\\d h$')


def right(rect):
    return rect[0] + rect[2]


def bottom(rect):
    return rect[1] + rect[3]


class Construction(vr.RealWindowCase):
    def test_both_modes_build_the_frame_and_its_controls(self):
        for alternative, title, label in MODES:
            dialog = self.open_dialog(alternative, [], vr.Conjunto(u'Envolvente'),
                                      u'no mostrado')
            self.assertTrue(dialog.IsTopLevel())
            self.assertIs(self.opener, dialog.GetParent())
            self.assertEqual(title, dialog.GetTitle())
            self.assertEqual(wx.Size(700, 200), dialog.GetSize())
            self.assertTrue(dialog.GetWindowStyleFlag() & wx.FRAME_FLOAT_ON_PARENT)
            self.assertEqual(label, dialog.nombreText.GetLabel())
            field = dialog.nombreCuadro
            if alternative:
                self.assertRegexpMatches(field.GetValue(), DEFAULT_NAME)
                # The classic toolkit selects a field's whole text when it takes the focus as
                # its frame is shown: test_insertion_point_after_the_proposed_name checks what
                # the dialog did.
                if vr.CLASSIC:
                    self.assertEqual((0, field.GetLastPosition()), field.GetSelection())
                else:
                    self.assertEqual(field.GetLastPosition(), field.GetInsertionPoint())
            else:
                self.assertEqual(u'', field.GetValue())
            self.assertEqual(0, field.GetId())
            # The host's text formats reached the real controls.
            self.assertEqual((11, wx.FONTWEIGHT_BOLD),
                             (dialog.nombreText.GetFont().GetPointSize(),
                              dialog.nombreText.GetFont().GetWeight()))
            self.assertEqual(12, field.GetFont().GetPointSize())
            for button, tip in ((dialog.buttonAceptar, u'Aceptar'),
                                (dialog.buttonCancelar, u'Cancelar')):
                self.assertEqual(tip, button.GetToolTip().GetTip())
                self.assertEqual(wx.Size(32, 32), button.GetBitmapLabel().GetSize())
                self.assertTrue(button.GetBitmapHover().IsOk())
            # Made modal, the dialog disables its opener.
            self.assertFalse(self.opener.IsEnabled())
            self.assertTrue(dialog.IsEnabled())
            self.close_all()

    def test_insertion_point_after_the_proposed_name(self):
        vg.obraNueva = True
        self.opener = vr.Opener()
        self.opener.Show()
        field = vr.Dialog(self.opener, []).nombreCuadro
        self.assertEqual(field.GetLastPosition(), field.GetInsertionPoint())
        self.assertGreater(field.GetLastPosition(), 0)

    def test_centred_on_its_opener(self):
        dialog = self.open_dialog(True, [])
        x, y, width, height = dialog.GetScreenRect()
        ox, oy, owidth, oheight = self.opener.GetScreenRect()
        self.assertEqual((ox + owidth // 2, oy + oheight // 2), (x + width // 2, y + height // 2))


class Geometry(vr.RealWindowCase):
    """Read back from the toolkit's layout, at the frame's own size and after resizes."""

    def check_layout(self, dialog):
        client_width, client_height = dialog.GetClientSize()
        label = dialog.nombreText.GetRect()
        field = dialog.nombreCuadro.GetRect()
        accept = dialog.buttonAceptar.GetRect()
        cancel = dialog.buttonCancelar.GetRect()
        # Name row: 20 pixels down, 10 of margin either side, 10 between label and field; the
        # field takes the rest of the width and the full height of the row.
        self.assertEqual((10, 20), label[:2])
        self.assertEqual(right(label) + 10, field[0])
        self.assertEqual(client_width - 10, right(field))
        self.assertEqual((20, label[3]), (field[1], field[3]))
        self.assertGreaterEqual(field[3], 41)
        # Button row: 50 below the name row and 10 more of border; at the right edge with 10 to
        # spare; the two buttons 10 apart, at their images' size.
        self.assertEqual(bottom(field) + 50 + 10, accept[1])
        self.assertEqual(accept[1], cancel[1])
        self.assertEqual(right(accept) + 10, cancel[0])
        self.assertEqual(client_width - 10, right(cancel))
        self.assertEqual([(32, 32)] * 2, [accept[2:], cancel[2:]])
        self.assertLessEqual(bottom(cancel) + 10, client_height)

    def test_layout_in_both_modes_and_after_resizing(self):
        for alternative, _, _ in MODES:
            dialog = self.open_dialog(alternative, [], vr.Conjunto(u'Envolvente'))
            self.check_layout(dialog)
            for size in ((900, 260), (520, 230), (700, 200)):
                dialog.SetSize(size)
                vr.settle()
                self.assertEqual(wx.Size(*size), dialog.GetSize())
                self.check_layout(dialog)
            self.close_all()


if __name__ == '__main__':
    vr.main()
