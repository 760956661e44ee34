def cargarAlternativasZULM():
    pass


def actualizarPanelesAlternativas():
    pass
