"""Moves of the survey sections' road steps: the entries' texts and marks as
the tree gives them, a grid as a screen reader reads it, a node under a
collapsed group, Salir back to the navigator (a section window is found by a
control it holds with ventanas.ventana_con)."""
import pyatspi

from .accesible import BOTON, CASILLA, TEXTO, estado, recorrer, rol
from .entorno import esperar


def texto_de(r, nombre_campo, dentro=None):
    """What an entry (text box) named nombre_campo shows now."""
    return r.ui.texto(r.ui.buscar(nombre_campo, (TEXTO,), dentro))


def tildada(r, nombre, dentro=None, roles=(CASILLA,)):
    """Whether the check box (or list item) named nombre is ticked."""
    return estado(r.ui.buscar(nombre, roles, dentro), pyatspi.STATE_CHECKED)


def foco_en(r, nombre, roles, limite=10):
    """Waits until the control named nombre (with one of the roles) holds the
    keyboard focus."""
    control = r.ui.buscar(nombre, roles)
    return esperar(lambda: estado(control, pyatspi.STATE_FOCUSED), limite, f"el foco en «{nombre}»")


def abrir_en_grupo(r, grupo, nodo):
    """Opens a node that sits under a collapsed group node of the navigator:
    the group is chosen and opened with the Right key first."""
    g = r.ui.nodo(grupo)
    r.ui.clic(g)
    esperar(lambda: estado(g, pyatspi.STATE_SELECTED) or estado(g, pyatspi.STATE_FOCUSED), 10,
            f"el grupo «{grupo}» elegido")
    if not r.ui.existe(nodo, None, exacto=False):
        r.ui.tecla("Right")
    r.ui.abrir_nodo(nodo)


def salir_al_navegador(r):
    """Salir of the open section window; the navigator's tree shows again."""
    r.ui.pulsar("Salir")
    r.ui.esperar_que_no("Salir", (BOTON,))
    return r.navegador()


def celdas(r, dentro):
    """The texts of a window's grid cells, in order."""
    return [a.name for a in recorrer(dentro) if rol(a) == pyatspi.ROLE_TABLE_CELL]


def leer_tabla(tabla):
    """A grid as a screen reader reads it through its table: the headings of
    its columns and the texts of its rows."""
    t = tabla.queryTable()
    titulos = [t.getColumnDescription(c) for c in range(t.nColumns)]
    filas = [[t.getAccessibleAt(f, c).name for c in range(t.nColumns)] for f in range(t.nRows)]
    return titulos, filas


def tabla_de(celda):
    """The table a cell belongs to."""
    tabla = celda.parent
    while tabla is not None and rol(tabla) not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        tabla = tabla.parent
    return tabla
