# -*- coding: utf-8 -*-
"""What the add-on asks of the certification application it runs in."""

# How many times each request was made; the application itself does the work.
peticiones = {'cargarAlternativasZULM': 0, 'actualizarPanelesAlternativas': 0}


def cargarAlternativasZULM():
    """Loads the alternatives into the application's list of alternatives."""
    peticiones['cargarAlternativasZULM'] += 1


def actualizarPanelesAlternativas():
    """Refreshes the application's panels that show the alternatives."""
    peticiones['actualizarPanelesAlternativas'] += 1
