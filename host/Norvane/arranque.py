# -*- coding: utf-8 -*-
"""Start-up of the host: what must be in place before the native modules are imported.

    from Norvane import arranque
    arranque.instalarTraduccion()          # _ among the builtins
    import catalogoEquipos

The catalogue's class bodies call `_` for their labels, looking it up among the builtins, so
the translation function is installed before the catalogue is imported.
"""
import __builtin__

# Labels of the active language: Spanish text -> text to show. Empty: Spanish is shown.
catalogo = {}


def traducir(texto):
    """The host's translation function: the text of the active language for a Spanish label,
    or the label itself when the catalogue has none."""
    return catalogo.get(texto, texto)


def instalarTraduccion(funcion=None, textos=None):
    """Installs `funcion` (default: `traducir`) as the builtin `_`; `textos`, if given,
    replaces the labels of the active language. Installing again replaces the previous one."""
    if textos is not None:
        catalogo.clear()
        catalogo.update(textos)
    if funcion is None:
        funcion = traducir
    __builtin__._ = funcion
    return funcion


def quitarTraduccion():
    """Removes the builtin `_` if there is one."""
    if hasattr(__builtin__, '_'):
        del __builtin__._
