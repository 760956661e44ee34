# -*- coding: utf-8 -*-
"""Fixed values of the host's installation, read once when the module is first imported.

    rutaBD              the catalogue's SQLite database    (NORVANE_RUTA_BD;
                        default catalogo.sqlite in the working folder)
    fabricante          first component of every catalogue table name, a byte string
                        (NORVANE_FABRICANTE; default "catalogo")
    DirectorioImagenes  the host's image folder             (NORVANE_DIRECTORIO_IMAGENES;
                        default the folder imagenes beside this module)

A setting that is present is taken as it is, even when empty.
"""
import os


def _ajuste(nombre, porDefecto):
    valor = os.environ.get(nombre)
    return porDefecto if valor is None else valor


rutaBD = _ajuste('NORVANE_RUTA_BD', os.path.join(os.getcwd(), 'catalogo.sqlite'))
fabricante = _ajuste('NORVANE_FABRICANTE', 'catalogo')
DirectorioImagenes = _ajuste('NORVANE_DIRECTORIO_IMAGENES',
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), 'imagenes'))
