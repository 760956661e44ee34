# -*- coding: utf-8 -*-
"""Draws the dialog buttons' images of this folder (standard library only).

    python dibujar.py [folder]

writes botonAceptar.png (a tick) and botonCerrar.png (a cross), each a white sign on a rounded
square, and their _Over variants in a lighter colour, for the pointer-over state.
"""
import os
import struct
import sys
import zlib

LADO = 32          # the images are LADO x LADO pixels
RADIO = 7.0        # corner radius of the square
GROSOR = 3.2       # stroke width of the sign
MUESTRAS = 4       # samples per pixel and axis, for smooth edges

VERDE = (46, 139, 87)
VERDE_CLARO = (88, 184, 128)
ROJO = (178, 44, 44)
ROJO_CLARO = (222, 92, 92)
BLANCO = (255, 255, 255)

TICK = [(8.5, 16.5), (13.5, 21.5), (23.5, 10.5)]
CRUZ = [[(10.5, 10.5), (21.5, 21.5)], [(21.5, 10.5), (10.5, 21.5)]]


def escribirPng(ruta, ancho, alto, filas):
    """Writes an 8-bit RGBA PNG; filas is a list of alto rows of ancho (r, g, b, a) tuples."""
    def bloque(tipo, datos):
        return (struct.pack('>I', len(datos)) + tipo + datos +
                struct.pack('>I', zlib.crc32(tipo + datos) & 0xffffffff))

    crudo = b''.join(b'\x00' + b''.join(struct.pack('BBBB', *pixel) for pixel in fila)
                     for fila in filas)
    with open(ruta, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(bloque(b'IHDR', struct.pack('>IIBBBBB', ancho, alto, 8, 6, 0, 0, 0)))
        f.write(bloque(b'IDAT', zlib.compress(crudo, 9)))
        f.write(bloque(b'IEND', b''))


def _dentroCuadrado(x, y):
    """Whether the point lies in the rounded square that fills the image."""
    cx = min(max(x, RADIO), LADO - RADIO)
    cy = min(max(y, RADIO), LADO - RADIO)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIO ** 2


def _distanciaSegmento(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return ((x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2) ** 0.5


def _enTrazo(x, y, trazos):
    for trazo in trazos:
        for a, b in zip(trazo, trazo[1:]):
            if _distanciaSegmento(x, y, a, b) <= GROSOR / 2:
                return True
    return False


def dibujarBoton(fondo, trazos):
    """Rows of RGBA pixels: the white strokes on the rounded square of colour fondo."""
    filas = []
    total = MUESTRAS * MUESTRAS
    for fila in range(LADO):
        pixeles = []
        for columna in range(LADO):
            cuadrado = signo = 0
            for i in range(MUESTRAS):
                for j in range(MUESTRAS):
                    x = columna + (j + 0.5) / MUESTRAS
                    y = fila + (i + 0.5) / MUESTRAS
                    if _dentroCuadrado(x, y):
                        cuadrado += 1
                        if _enTrazo(x, y, trazos):
                            signo += 1
            if not cuadrado:
                pixeles.append((0, 0, 0, 0))
                continue
            mezcla = float(signo) / cuadrado
            color = tuple(int(round(f + (b - f) * mezcla)) for f, b in zip(fondo, BLANCO))
            pixeles.append(color + (int(round(255.0 * cuadrado / total)),))
        filas.append(pixeles)
    return filas


BOTONES = [
    ('botonAceptar.png', VERDE, [TICK]),
    ('botonAceptar_Over.png', VERDE_CLARO, [TICK]),
    ('botonCerrar.png', ROJO, CRUZ),
    ('botonCerrar_Over.png', ROJO_CLARO, CRUZ),
]


def main(carpeta):
    for nombre, fondo, trazos in BOTONES:
        escribirPng(os.path.join(carpeta, nombre), LADO, LADO, dibujarBoton(fondo, trazos))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
