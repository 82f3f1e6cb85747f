"""The navigator's marks as a user sees them: a node's picture is a green
disc when its section holds data and a white one when it does not. The
marks are pictures only, so they are read off the screen: the node's cell is
captured and its pixels counted."""

import subprocess

from .entorno import esperar

# The discs' colours; a selected node shows its picture tinted by the
# selection, so the colours are told apart by their hue, not matched exactly.
def _relleno(p):   # the filled disc's green inside (60, 170, 60)
    r, g, b = p
    return g >= 130 and g - r >= 50 and g - b >= 30


def _borde(p):     # the dark green outline of both discs (30, 80, 30), smoothed
    r, g, b = p
    return g < 200 and g - r >= 20 and g > b and not _relleno(p)


def _pixeles(entorno, x, y, ancho, alto):
    """The screen rectangle as a list of (r, g, b), read from ImageMagick's PPM."""
    r = subprocess.run(["import", "-display", entorno.env["DISPLAY"], "-window", "root",
                        "-crop", f"{ancho}x{alto}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
                       capture_output=True, timeout=30, check=True)
    datos = r.stdout
    campos, pos = [], 0
    while len(campos) < 4:  # magic, width, height, maximum; comments skipped
        while datos[pos:pos + 1].isspace():
            pos += 1
        if datos[pos:pos + 1] == b"#":
            pos = datos.index(b"\n", pos) + 1
            continue
        fin = pos
        while not datos[fin:fin + 1].isspace():
            fin += 1
        campos.append(datos[pos:fin])
        pos = fin
    pos += 1
    w, h, maximo = int(campos[1]), int(campos[2]), int(campos[3])
    ancho_muestra = 1 if maximo < 256 else 2
    cuerpo = datos[pos:pos + 3 * ancho_muestra * w * h]
    muestras = cuerpo if ancho_muestra == 1 else cuerpo[::2]  # big-endian: the high byte
    return [tuple(muestras[i:i + 3]) for i in range(0, len(muestras), 3)]


def marca(r, texto_nodo):
    """"lleno" or "vacio" as the node's picture shows, None without a disc."""
    celda = r.ui.nodo(texto_nodo)
    x, y, w, h = r.ui.extension(celda)
    # The picture lies at the left of the cell, before the text.
    pixeles = _pixeles(r.entorno, max(x, 0), max(y, 0), min(w, 40), h)
    verdes = sum(1 for p in pixeles if _relleno(p))
    bordes = sum(1 for p in pixeles if _borde(p))
    if verdes >= 12:
        return "lleno"
    if bordes >= 6:
        return "vacio"
    return None


def esperar_marca(r, texto_nodo, esperada, limite=20):
    """Waits until the node shows the mark (the navigator marks a node when
    its window closes)."""
    visto = []

    def una_vez():
        visto[:] = [marca(r, texto_nodo)]
        return visto[0] == esperada
    try:
        esperar(una_vez, limite, f"la marca «{esperada}» en «{texto_nodo}»")
    except Exception as e:
        raise type(e)(f"{e} (se ve {visto[0] if visto else None!r})")
