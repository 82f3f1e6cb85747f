"""Moves of the registry and notes sections' road steps: a section opened
from the navigator's tree, Salir back to it, and a new procedure of any class
taken from the list through its chain to its navigator."""
import os

import pyatspi

from .accesible import BOTON, COMBO, OPCION, TEXTO, estado, habilitado
from .entorno import esperar


def cuit(r):
    return float(r.entorno.CUIT)


def abrir(r, *camino):
    """Opens a section from the navigator's tree: the groups of the path are
    expanded with the Right arrow, the last node opened with Enter."""
    ui = r.ui
    arbol = r.navegador()
    for grupo in camino[:-1]:
        n = ui.nodo(grupo, arbol)
        ui.clic(n)
        esperar(lambda: estado(n, pyatspi.STATE_SELECTED) or estado(n, pyatspi.STATE_FOCUSED), 30,
                f"el nodo «{grupo}» elegido")
        if not estado(n, pyatspi.STATE_EXPANDED):
            ui.tecla("Right")
            esperar(lambda: estado(n, pyatspi.STATE_EXPANDED), 30, f"el grupo «{grupo}» abierto")
    ui.abrir_nodo(camino[-1], arbol)


def salir(r, ventana, foto=None):
    """Salir closes the section window: the navigator shows again. With
    KVX_RECORRIDO_CAPTURAS the window is pictured first (named foto, or after
    its title)."""
    if os.environ.get("KVX_RECORRIDO_CAPTURAS"):  # the window as it stands, to look at
        r.entorno.captura(foto or "seccion-" + "".join(c if c.isalnum() else "_" for c in ventana.name)[:40])
    r.ui.pulsar("Salir", dentro=ventana)
    esperar(lambda: not estado(ventana, pyatspi.STATE_SHOWING), 30, "que se cierre la sección")
    r.navegador()


def hasta_la_identificacion(r, clase, tipo, descripcion, partida, titular="Gomez Ana", con_destino=True):
    """From the navigator (or the list) back to the list, a new procedure as a
    user adds one (the destination, profession and motive where the class asks
    them; con_destino False leaves the destination unchosen where the class
    does not require it), its parcel of origin in partido 12 with one owner,
    on to the parcel identification."""
    ui = r.ui
    r.a_la_lista()
    ui.pulsar("Agre")
    ui.elegir("Clase", clase)
    ui.elegir("Tipo", tipo)
    destino = ui.existe("Destino", (COMBO,))
    if con_destino and destino is not None and habilitado(destino):  # where the class asks it
        ui.elegir("Destino", "INMUEBLE URBANO")
        ui.elegir("Nombre de NDD", "")
    if ui.existe("Abogado", (OPCION,)):  # the profession and motive, where the class asks them
        ui.pulsar("Abogado", roles=(OPCION,))
        ui.elegir("Motivo", "")
    ui.escribir("Descripción del Trámite", descripcion)
    ui.pulsar("Acep")
    ui.buscar(descripcion, None)
    r.esperar_filas("Select Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?", (cuit(r), descripcion),
                    lambda f: len(f) == 1)
    r.elegir_tramite(descripcion)
    ui.pulsar("Siguiente")
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Agre")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", partida)
    ui.escribir("Apellido Titular", titular)
    ui.pulsar("Acep")
    ui.buscar(partida, None)
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)


def nuevo_tramite(r, clase, tipo, descripcion, partida, notas=False, con_destino=True):
    """From the navigator (or the list) back to the list, a new procedure
    through the chain as a user adds one, on to its navigator."""
    hasta_la_identificacion(r, clase, tipo, descripcion, partida, con_destino=con_destino)
    identificar(r, descripcion, notas)


def identificar(r, descripcion, notas=False):
    """In the parcel identification, its parcel of origin completed as a user
    completes it (nomenclature, state, notes, registry stamp where asked),
    then Siguiente on to the navigator."""
    ui = r.ui
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "8"), ("Letras de Manzana", "c"), ("Parcela", "4"), ("Letras de Parcela", "a"),
                         ("Sub", "0")):
        caja = ui.existe(campo, (TEXTO,))
        if caja is not None and habilitado(caja):  # the boxes the window offers
            ui.escribir(campo, valor)
            if not ui.texto(caja).strip():  # a letter box that takes no digit
                ui.escribir(campo, "a")
    estado_c = ui.existe("Estado", (COMBO,))
    if estado_c is not None and ui.texto(estado_c).strip() == "" and estado_c.name.strip() in ("", "Estado"):
        ui.elegir("Estado", "")
    combo = ui.existe("Notas", (COMBO,))
    if combo is not None:
        # Chosen with the mouse: the narrow box opens its list as wide as its entries.
        quiero = "Si" if notas else "No"
        ui.elegir("Notas", quiero, salir=False)
        esperar(lambda: ui.texto(combo).strip() == quiero or combo.name.strip() == quiero, 30, f"«{quiero}» en «Notas»")
    oblea = ui.existe("Número de Trámite / Oblea Registral", (OPCION,))
    if oblea:
        ui.pulsar("Número de Trámite / Oblea Registral", roles=(OPCION,))
        ui.escribir("Número de trámite u oblea registral", "654321")
    ui.pulsar("Aceptar" if ui.existe("Aceptar", (BOTON,)) else "Acep")
    r.esperar_filas("Select d.det_Nomen, d.det_Notas From TramitesDetalle d, Tramites t Where d.Cuit=t.Cuit And "
                    "d.Id_Tramite=t.Id_Tramite And t.tra_Aclara=? And d.Id_TipoParc=1", (descripcion,),
                    lambda f: len(f) == 1 and f[0][0] and bool(f[0][1]) == notas)
    ui.pulsar("Siguiente")
    r.navegador()
