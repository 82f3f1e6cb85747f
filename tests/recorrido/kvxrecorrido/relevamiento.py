"""Moves of the block-survey audit: a survey file of the shipped layout, the
class-11 procedure whose Siguiente opens the survey list, the import window's
file dialog and the buttons the survey list names alike."""

import os

import pyatspi

from .accesible import BOTON, DIALOGO, TEXTO, estado, habilitado, nombre, recorrer, rol
from .entorno import esperar


def linea(pdo=45, pda=1001, circ=1, secc="A", mza=12, mzal="b", par=3, parl="a", sup="250,50", carac="5",
          baldio="B", dom=" "):
    """One parcel line of the shipped fixed-width layout (60 characters):
    partido, partida, circunscripción, sección, chacra, quinta, fracción,
    manzana and parcela (number and letters), land surface (decimal comma),
    characteristic, "B" for a vacancy to survey, "I" for an address to survey."""
    def num(v, w):
        return str(v).rjust(w, "0")

    def txt(t, w):
        return t.ljust(w)[:w]
    texto = (num(pdo, 3) + num(pda, 6) + num(circ, 2) + txt(secc, 2) + num(0, 3) + txt("", 3) + num(0, 3) +
             txt("", 4) + num(0, 3) + txt("", 4) + num(mza, 3) + txt(mzal, 4) + num(par, 3) + txt(parl, 4) +
             sup.rjust(10) + txt(carac, 1) + txt(baldio, 1) + txt(dom, 1))
    assert len(texto) == 60, texto
    return texto


def archivo(r, nombre_archivo, lineas):
    """Writes the survey file into the road's temporary folder (Windows-1252,
    CR LF) and answers its path."""
    carpeta = os.path.join(r.entorno.raiz, "relevamientos")
    os.makedirs(carpeta, exist_ok=True)
    ruta = os.path.join(carpeta, nombre_archivo)
    with open(ruta, "wb") as f:
        for l in lineas:
            f.write((l + "\r\n").encode("cp1252"))
    return ruta


def tramite_clase11(r, descripcion):
    """Adds a class-11 procedure in the procedure list and accepts it."""
    ui = r.ui
    ui.pulsar("Agre")
    ui.elegir("Clase", "Fiscalización - Convenio CPA")
    ui.elegir("Tipo", "Tipo 1101")
    ui.elegir("Destino", "INMUEBLE URBANO")
    ui.elegir("Nombre de NDD", "")
    ui.escribir("Descripción del Trámite", descripcion)
    ui.pulsar("Acep")
    ui.buscar(descripcion, None)


def boton(r, caption, descripcion, dentro=None):
    """The enabled button with that caption whose accessible description holds
    descripcion: the survey list has two "Imp" buttons, told apart by it (their
    names are the caption followed by the tip: "Imp - Importar ...")."""
    def una_vez():
        raices = [dentro] if dentro is not None else r.ui.ventanas()
        for raiz in raices:
            for a in recorrer(raiz):
                n = nombre(a).replace("&", "").strip()
                if rol(a) == BOTON and (n == caption or n.startswith(caption + " ")) and habilitado(a):
                    try:
                        d = a.description or ""
                    except Exception:
                        d = ""
                    if descripcion.lower() in d.lower():
                        return a
        return None
    return esperar(una_vez, 30, f"el botón «{caption}» ({descripcion})")


def pulsar_boton(r, caption, descripcion, dentro=None):
    b = boton(r, caption, descripcion, dentro)
    r.ui.sin_raton(f"pulsar «{caption}» por su acción accesible")
    acciones = b.queryAction()
    acciones.doAction(0)
    return b


def elegir_archivo(r, ruta, titulo_duenio):
    """In the file dialog the program shows (Qt's own, in Spanish), types the
    path into its file-name entry, which has the focus, and presses Enter."""
    ui = r.ui

    def dialogo():
        for v in ui.ventanas():
            if rol(v) == DIALOGO and titulo_duenio not in nombre(v):
                for a in recorrer(v):
                    if rol(a) == TEXTO and estado(a, pyatspi.STATE_FOCUSED) and estado(a, pyatspi.STATE_EDITABLE):
                        return v, a
        return None
    v, campo = esperar(dialogo, 30, "el cuadro de elegir archivo con el foco en el nombre")
    ui.tecla("ctrl+a", "BackSpace")
    ui.escribir_teclas(ruta)
    esperar(lambda: ui.texto(campo) == ruta, 10, "la ruta escrita en el cuadro de archivo")
    ui.tecla("Return")
    esperar(lambda: not estado(v, pyatspi.STATE_SHOWING), 30, "que se cierre el cuadro de archivo")
