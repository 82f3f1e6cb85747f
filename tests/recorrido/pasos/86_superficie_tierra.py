"""The land surface, a section the tree offers only to class-20 inspections
of types 2005 and 2011: an inspection of type 2005 is added in the list and
taken through its chain to the navigator, where the land surface is entered
(the decimal comma typed), found on the parcel's "-" row of Superficie and
shown again after a restart, then changed and deleted. The node's mark
follows the row. Before the first row, by keys alone: "600.57" (a point that
cannot be a thousands point) is refused as the box is left and at "Acep",
naming the box and its decimal comma, and "Salir", reached with Tab from
"Canc" while adding, is refused with the notice to accept or cancel first;
nothing is stored and the window stays."""
import os

import pyatspi

from kvxrecorrido import esperar, paso, teclado
from kvxrecorrido.accesible import BOTON, TEXTO, estado
from kvxrecorrido.inspeccion import al_navegador, hasta_el_navegador, id_tramite
from kvxrecorrido.secciones import salir
from kvxrecorrido.marcas import esperar_marca
from kvxrecorrido.ventanas import ventana_con

DESCRIPCION = "Tierra Obra 2005"
NODO = "Superficie Tierra"
CAMPO = "Superficie (m2)"
# (typed, as the box shows it, as stored)
ALTA = ("1234,56", "1.234,56", 1234.56)
CAMBIO = ("987,5", "987,50", 987.5)


def _filas(r):
    """The parcel's Superficie rows, by kind: the window touches the "-" row only."""
    return r.consulta("Select sup_DomCat, sup_Metros From Superficie Where Cuit=? And Id_Tramite=? And Id_Ordinal=1 "
                      "Order By sup_DomCat", (float(r.entorno.CUIT), id_tramite(r, DESCRIPCION)))


def _esperar_tierra(r, metros):
    esperado = [] if metros is None else [("-", metros)]
    return r.esperar_filas("Select sup_DomCat, sup_Metros From Superficie Where Cuit=? And Id_Tramite=? "
                           "And Id_Ordinal=1", (float(r.entorno.CUIT), id_tramite(r, DESCRIPCION)),
                           lambda f: f == esperado)


def _abrir(r):
    ui = r.ui
    ui.abrir_nodo(NODO, r.navegador())
    v = ventana_con(ui, CAMPO, (TEXTO,))
    return v, ui.buscar(CAMPO, (TEXTO,), dentro=v)


def _mostrado(r, campo, texto):
    esperar(lambda: r.ui.texto(campo).strip() == texto, 30, f"«{texto}» en «{CAMPO}»")


def _editar(r, v, campo, boton, valor):
    """Alt or Mod, the value typed where the focus lands, Acep."""
    ui = r.ui
    ui.pulsar(boton, dentro=v)
    esperar(lambda: estado(campo, pyatspi.STATE_FOCUSED), 30, f"el foco en «{CAMPO}» tras «{boton}»")
    ui.escribir(CAMPO, valor, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    ui.buscar("Mod", (BOTON,), dentro=v)  # back to browsing


def tramite(r):
    hasta_el_navegador(r, DESCRIPCION, partida="762")
    r.ui.nodo(NODO)
    esperar_marca(r, NODO, "vacio")


PUNTO = "separa los decimales con la coma decimal"
SIN_GUARDAR = "Hay datos ingresados sin guardar"


def _foto(r, nombre):
    if os.environ.get("KVX_RECORRIDO_CAPTURAS"):
        r.entorno.captura(nombre)


def punto_y_salir(r):
    ui = r.ui
    v, campo = _abrir(r)
    teclado.boton(r, "Alt")
    esperar(lambda: estado(campo, pyatspi.STATE_FOCUSED), 30, f"el foco en «{CAMPO}» tras «Alt»")
    teclado.escribir(r, "600.57")
    ui.tecla("Tab")  # leaving the box tells the point, and the keys stay in it
    ui.cuadro(PUNTO)
    _foto(r, "superficie-tierra-punto")
    teclado.responder(r, PUNTO)
    esperar(lambda: estado(campo, pyatspi.STATE_FOCUSED), 30, f"el foco en «{CAMPO}» tras el aviso")
    _mostrado(r, campo, "600.57")  # as typed, not 60.057
    if not ui.solo_teclas:
        # Tab no longer leaves the box: a screen reader's press of "Acep" is
        # refused too, and the keys go back to the box.
        ui.pulsar("Acep", dentro=v)
        teclado.responder(r, PUNTO)
        esperar(lambda: estado(campo, pyatspi.STATE_FOCUSED), 30, f"el foco en «{CAMPO}» tras el aviso")
        _mostrado(r, campo, "600.57")
    assert _filas(r) == [], _filas(r)
    teclado.escribir(r, "600,57")
    teclado.tab_hasta(r, "Canc", (BOTON,))
    ui.tecla("Tab")
    teclado.esperar_foco(r, "Salir", (BOTON,))
    ui.tecla("Return")  # Salir while adding: refused, the row kept
    ui.cuadro(SIN_GUARDAR)
    _foto(r, "superficie-tierra-salir-al-agregar")
    teclado.responder(r, SIN_GUARDAR)
    assert estado(v, pyatspi.STATE_SHOWING), "«Salir» cerró la ventana mientras se agregaba"
    _mostrado(r, campo, "600,57")
    assert _filas(r) == [], _filas(r)
    teclado.boton(r, "Canc", atras=True)
    ui.buscar("Alt", (BOTON,), dentro=v)  # back to browsing, still empty
    salir(r, v)
    esperar_marca(r, NODO, "vacio")


def alta(r):
    v, campo = _abrir(r)
    assert r.ui.existe("Mod", (BOTON,), dentro=v) is None, "sin fila se ofrece «Mod»"
    tipeado, mostrado, metros = ALTA
    _editar(r, v, campo, "Alt", tipeado)
    _esperar_tierra(r, metros)
    _mostrado(r, campo, mostrado)
    salir(r, v, "superficie-tierra-alta")
    esperar_marca(r, NODO, "lleno")


def tras_reiniciar(r):
    r.reiniciar()
    al_navegador(r, DESCRIPCION)
    esperar_marca(r, NODO, "lleno")
    v, campo = _abrir(r)
    _mostrado(r, campo, ALTA[1])
    salir(r, v)


def cambio(r):
    v, campo = _abrir(r)
    tipeado, mostrado, metros = CAMBIO
    _editar(r, v, campo, "Mod", tipeado)
    _esperar_tierra(r, metros)
    _mostrado(r, campo, mostrado)
    salir(r, v)


def baja(r):
    ui = r.ui
    v, campo = _abrir(r)
    ui.pulsar("Baja", dentro=v)
    ui.responder("No", "Confirma Eliminar la Superficie Tierra ?")
    _esperar_tierra(r, CAMBIO[2])
    ui.pulsar("Baja", dentro=v)
    ui.responder("Sí", "Confirma Eliminar la Superficie Tierra ?")
    _esperar_tierra(r, None)
    _mostrado(r, campo, "")
    alta = ui.buscar("Alt", (BOTON,), dentro=v)
    # Baja hid itself: the focus on Alt, not on Salir.
    esperar(lambda: estado(alta, pyatspi.STATE_FOCUSED), 30, "el foco en «Alt» tras eliminar")
    salir(r, v)
    esperar_marca(r, NODO, "vacio")
    assert _filas(r) == [], _filas(r)
    r.a_la_lista()


PASOS = [
    paso("superficie tierra: una inspección de tipo 2005 hasta su navegador", tramite),
    paso("superficie tierra: un punto que no separa miles y «Salir» al agregar, rechazados", punto_y_salir),
    paso("superficie tierra: alta con la coma decimal", alta),
    paso("superficie tierra: tras reiniciar se ve el valor", tras_reiniciar),
    paso("superficie tierra: modificada", cambio),
    paso("superficie tierra: eliminada tras la pregunta", baja),
]
