"""Moves of an inspection procedure (class 20, "Avalúo de Oficio"): its chain
goes through the inspectors window (the detection notice and at least one
responsible inspector) before the parcels of origin and the identification."""
import pyatspi

from .accesible import BOTON, COMBO, OPCION, TEXTO, estado, recorrer, rol, visible
from .entorno import Fallo, esperar

CLASE = "Avalúo de Oficio"
TIPO = "Relevamiento Presunto"
ORIGEN = "7340021"
AVISO = "4521"
FECHA = "10032024"
INSPECTOR = ("1234", "Perez", "Juan")


def _cuit(r):
    return float(r.entorno.CUIT)


def id_tramite(r, descripcion):
    return r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?", (_cuit(r), descripcion))[0][0]


def elegir_exacto(r, nombre_combo, elemento):
    """Chooses the list entry reading exactly elemento with the mouse (the
    road's chooser takes the first entry holding the text), then Tab."""
    ui = r.ui
    combo = ui.buscar(nombre_combo, (COMBO,), habil=True)
    ui.clic(combo)
    lista = esperar(lambda: next((a for a in recorrer(combo, solo_visibles=False)
                                  if rol(a) == pyatspi.ROLE_LIST and visible(a)), None), 30,
                    f"la lista de «{nombre_combo}» abierta")
    ui.clic(ui.buscar(elemento, (pyatspi.ROLE_LIST_ITEM,), dentro=lista, exacto=True))
    esperar(lambda: not visible(lista), 30, f"la lista de «{nombre_combo}» cerrada")
    esperar(lambda: ui.texto(combo).strip() == elemento or (combo.name or "").strip() == elemento, 30,
            f"«{elemento}» elegido en «{nombre_combo}»")
    esperar(lambda: estado(combo, pyatspi.STATE_FOCUSED), 30, f"el foco en «{nombre_combo}»")
    ui.tecla("Tab")


def nuevo_tramite(r, descripcion, tipo=TIPO):
    """In the procedure list: a class-20 procedure of that type, added and
    accepted; answers its Id_Tramite."""
    ui = r.ui
    ui.pulsar("Agre")
    ui.elegir("Clase", CLASE)
    ui.elegir("Origen", "WDR")
    elegir_exacto(r, "Tipo", tipo)  # "QZN-Relevamiento Presunto" also holds the text
    # The destination, its detail ("Nombre de NDD") and, where
    # the class asks for one, the motive: their first entries.
    for combo, n in (("Destino", 0), ("Nombre de NDD", 0), ("Motivo", 0)):
        try:
            c = ui.buscar(combo, (COMBO,), limite=0, n=n)
        except Fallo:
            continue
        if estado(c, pyatspi.STATE_ENABLED):
            ui.elegir(combo, "", n=n)
    ui.escribir("Descripción del Trámite", descripcion)
    ui.escribir("Número de Trámite Origen:", ORIGEN)  # the origin (WDR) procedure's number
    ui.pulsar("Acep")
    ui.buscar(descripcion, None)
    filas = r.esperar_filas("Select Id_Tramite, Id_Tipo, Id_Subtra, tra_NroWdr From Tramites Where Cuit=? And tra_Aclara=?",
                            (_cuit(r), descripcion), lambda f: len(f) == 1)
    assert filas[0][3] == float(ORIGEN), filas
    return filas[0][:3]


def inspectores(r):
    """The inspectors window, once it shows."""
    return r.ui.ventana("Carga para Inspectores")


def cargar_inspeccion(r, descripcion):
    """The inspection record (notice number, signed, survey date) and one
    responsible inspector, then Siguiente on to the parcels of origin."""
    ui = r.ui
    v = inspectores(r)
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Número de aviso de detección de diferencias", AVISO, dentro=v)
    ui.pulsar("Con firma", dentro=v, roles=(OPCION,))
    ui.escribir("Fecha de Relevamiento", FECHA, dentro=v)
    ui.pulsar("Acep", dentro=v)
    clave = (_cuit(r), id_tramite(r, descripcion))
    r.esperar_filas("Select ins_Aviso, date(ins_Fecha) From Inspectores Where Cuit=? And Id_Tramite=?", clave,
                    lambda f: len(f) == 1 and str(f[0][0]).rstrip("0").rstrip(".") == AVISO and f[0][1] == "2024-03-10")
    # The inspectors' list and the photos' list each have a "Nuevo": while both
    # show, a screen reader hears them by their place, the inspectors' first
    # (the photos' is hidden while an inspector is edited).
    ui.pulsar("Nuevo 1", dentro=v)
    for campo, valor in zip(("Legajo del Inspector", "Apellido", "Nombres"), INSPECTOR):
        ui.escribir(campo, valor, dentro=v)
    ui.pulsar("Aceptar", dentro=v)
    r.esperar_filas("Select res_Legajo, res_Apellido, res_Nombre From Responsables Where Cuit=? And Id_Tramite=?",
                    clave, lambda f: len(f) == 1 and f[0][1:] == INSPECTOR[1:])
    ui.pulsar("Siguiente", dentro=v)
    ui.buscar("Apellido Titular", TEXTO)


def parcela(r, descripcion, partida="761"):
    """The parcel of origin and its identification (built, with its
    nomenclature), on to the navigator."""
    ui = r.ui
    clave = (_cuit(r), id_tramite(r, descripcion))
    ui.pulsar("Agre")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", partida)
    ui.escribir("Apellido Titular", "Gomez Ana")
    ui.pulsar("Acep")
    r.esperar_filas("Select det_Pdo, det_Pda From TramitesDetalle Where Cuit=? And Id_Tramite=?", clave,
                    lambda f: f == [(12, int(partida))])
    ui.pulsar("Siguiente")
    ui.buscar("Identificación", None, exacto=False)
    ui.pulsar("Modificar la parcela")
    estado_parcela = ui.buscar("Estado", (COMBO,))
    if estado(estado_parcela, pyatspi.STATE_ENABLED):  # class 20 keeps it from the origin: built
        ui.elegir("Estado", "Construida", salir=False)
    for campo, valor in (("Circ.", "4"), ("Secc.", "c"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "9"), ("Letras de Manzana", "d"), ("Parcela", "6"), ("Letras de Parcela", "b"),
                         ("Sub", "0")):
        ui.escribir(campo, valor)
    ui.pulsar("Aceptar" if ui.existe("Aceptar", (BOTON,)) else "Acep")
    r.esperar_filas("Select Id_EstadoC, det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=?", clave,
                    lambda f: len(f) == 1 and f[0][0] == 1 and f[0][1])
    ui.pulsar("Siguiente")
    return r.navegador()


def al_navegador(r, descripcion):
    """From the procedure list through the inspectors window (already loaded),
    the parcels of origin and the identification, to the navigator."""
    ui = r.ui
    r.elegir_tramite(descripcion)
    ui.pulsar("Siguiente")
    v = inspectores(r)
    ui.buscar(INSPECTOR[1], None, dentro=v)  # the responsible inspector, in its grid
    ui.pulsar("Siguiente", dentro=v)
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Siguiente")
    ui.buscar("Identificación", None, exacto=False)
    ui.pulsar("Siguiente")
    return r.navegador()


def hasta_el_navegador(r, descripcion, partida="761"):
    """From wherever the road stands, a new inspection of type 2005 made in the
    list, its inspectors, its parcel and identification, on to its navigator."""
    r.a_la_lista()
    fila = nuevo_tramite(r, descripcion)
    assert fila[1:] == (20, 2005), fila
    r.elegir_tramite(descripcion)
    r.ui.pulsar("Siguiente")
    cargar_inspeccion(r, descripcion)
    return parcela(r, descripcion, partida=partida)
