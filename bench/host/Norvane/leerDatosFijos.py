"""Fixed values of the zero-cost host."""
rutaBD = 'catalogo.sqlite'
fabricante = 'catalogo'
DirectorioImagenes = 'imagenes'
