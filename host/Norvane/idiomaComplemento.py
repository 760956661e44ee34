# -*- coding: utf-8 -*-
"""Texts of the add-on in the user's language."""

# Translated texts, by the unicode text written in the code. Empty: texts are shown as
# written. A translation keeps every "%s" of its text.
traducciones = {}


def _C(texto):
    """The text to show for one unicode text of the add-on."""
    return traducciones.get(texto, texto)
