"""Moves of the rural forms: a procedure whose parcel declares forms 911, 912
and 915 (class 3, type 303, parcel under law 10.472), and one step through
each form's chain from the accession form list."""
import pyatspi

from .accesible import BOTON, CASILLA, COMBO, OPCION, TEXTO, estado, nombre, recorrer, rol
from .entorno import esperar

DESCRIPCION = "Campo Rural"


def tramite_rural(r, descripcion=DESCRIPCION):
    """In the procedure list: a class-3 procedure of type 303 whose parcel is
    under law 10.472, added and accepted."""
    ui = r.ui
    ui.pulsar("Agre")
    ui.elegir("Clase", "Clase 3")
    ui.elegir("Tipo", "Tipo 303")
    ui.tildar("Parcela Afectada por la ley 10.472")
    # The destination, its detail ("Nombre de NDD") and, where
    # the class asks for one, the motive: their first entries.
    for combo, n in (("Destino", 0), ("Nombre de NDD", 0), ("Motivo", 0)):
        c = _otro(ui, combo, n)
        if c is not None and estado(c, pyatspi.STATE_ENABLED):
            ui.elegir(combo, "", n=n)
    ui.escribir("Descripción del Trámite", descripcion)
    ui.pulsar("Acep")
    ui.buscar(descripcion, None)
    r.esperar_filas("Select Id_Tipo, tra_Ley10472 From Tramites Where Cuit=? And tra_Aclara=?",
                    (float(r.entorno.CUIT), descripcion), lambda f: len(f) == 1 and f[0][0] == 3 and f[0][1])


def _otro(ui, nombre_combo, n):
    try:
        return ui.buscar(nombre_combo, (COMBO,), limite=0, n=n)
    except Exception:
        return None


def parcela_rural(r, descripcion=DESCRIPCION):
    """Its parcels of origin (a receiving one and one joined to it, 679, the
    one the declaration is for) and the parcel identification, on to the
    navigator with parcel 679 chosen."""
    ui = r.ui
    r.elegir_tramite(descripcion)
    ui.pulsar("Siguiente")
    ui.buscar("Partido", TEXTO)
    for partida, receptora in (("678", True), ("679", False)):
        ui.pulsar("Agre")
        ui.escribir("Partido", "12")
        ui.escribir("Partida", partida)
        if receptora:  # a joined parcel takes the receiving one's owner
            ui.escribir("Apellido Titular", "Gomez Ana")
            ui.tildar("Partida Receptora")
        ui.pulsar("Acep")
        r.esperar_filas("Select d.det_Pda From TramitesDetalle d, Tramites t Where d.Cuit=? And t.Cuit=d.Cuit And "
                        "t.Id_Tramite=d.Id_Tramite And t.tra_Aclara=? And d.det_Pda=?",
                        (float(r.entorno.CUIT), descripcion, int(partida)), lambda f: len(f) == 1)
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)
    # Law 10.472: the forms are declared for the joined parcel marked to be processed.
    for partida, parcela in (("678", "4"), ("679", "5")):
        r.ui.clic(r.ui.buscar(partida, (pyatspi.ROLE_TABLE_CELL,), exacto=True))
        ui.pulsar("Modificar la parcela")
        for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                             ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"),
                             ("Letras de Fracción", "0"), ("Manzana", "8"), ("Letras de Manzana", "c"),
                             ("Parcela", parcela), ("Letras de Parcela", "a")):
            ui.escribir(campo, valor)
        ui.elegir("Estado", "Construida", salir=False)
        if partida == "679":
            ui.tildar("Parcela a Tramitar")
        ui.pulsar("Aceptar")
        r.esperar_filas("Select d.det_Nomen From TramitesDetalle d, Tramites t Where d.Cuit=? And t.Cuit=d.Cuit And "
                        "t.Id_Tramite=d.Id_Tramite And t.tra_Aclara=? And d.det_Pda=?",
                        (float(r.entorno.CUIT), descripcion, int(partida)), lambda f: len(f) == 1 and f[0][0])
    ui.pulsar("Siguiente")
    r.navegador()
    r.esperar_filas("Select f.frm_Formu From Formularios f, Tramites t Where f.Cuit=? And t.Cuit=f.Cuit And "
                    "t.Id_Tramite=f.Id_Tramite And t.tra_Aclara=? Order By f.frm_Formu",
                    (float(r.entorno.CUIT), descripcion),
                    lambda f: {("911",), ("912",), ("915",)} <= set(f))
    elegir_parcela(r)


def elegir_parcela(r, partida="679"):
    """The navigator's parcel row of that partida."""
    r.ui.clic(r.ui.buscar(partida, (pyatspi.ROLE_TABLE_CELL,), exacto=True))


def lista_de_formularios(r):
    """From the navigator, the accession form list."""
    r.ui.abrir_nodo("Accesiones")
    return lista(r)


def lista(r):
    """The accession form list, once it shows (again)."""
    return ventana(r, "", "Formularios de la parcela")


def elegir_formulario(r, codigo):
    """The form's row in the list, then its Siguiente opens the chain."""
    v = lista(r)
    r.ui.clic(r.ui.buscar(codigo, (pyatspi.ROLE_TABLE_CELL,), dentro=v, exacto=True))
    r.ui.pulsar("Siguiente", dentro=v)


def ventana(r, titulo, contiene=None, limite=30):
    """The visible window whose title holds titulo and, when given, that holds
    a control named contiene: the chain's windows stand over the form list,
    and some share its title."""
    def una_vez():
        for v in r.ui.ventanas():
            if titulo.lower() in (nombre(v) or "").lower():
                if contiene is None or r.ui.existe(contiene, None, dentro=v) is not None:
                    return v
        return None
    return esperar(una_vez, limite, f"la ventana «{titulo}» con «{contiene}»")


def tildar_valor(r, valor, dentro):
    """Ticks an entry of a check-box list as a user does: a click chooses it,
    Space ticks it when the click did not."""
    item = r.ui.buscar(valor, None, dentro=dentro, exacto=True)
    r.ui.clic(item)
    if not estado(item, pyatspi.STATE_CHECKED):
        r.ui.tecla("space")
    esperar(lambda: estado(item, pyatspi.STATE_CHECKED), 10, f"«{valor}» tildado")


def celda_junto_a(r, texto, columna, dentro):
    """The cell of a grid in the row whose cell reads texto, at columna."""
    celda = r.ui.buscar(texto, (pyatspi.ROLE_TABLE_CELL,), dentro=dentro, exacto=True)
    tabla = celda.parent
    while tabla is not None and rol(tabla) not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
        tabla = tabla.parent
    t = tabla.queryTable()
    fila = t.getRowAtIndex(celda.getIndexInParent())
    return t.getAccessibleAt(fila, columna)


def al_navegador(r, descripcion=DESCRIPCION):
    """From the procedure list, through its parcels of origin and the parcel
    identification (class 3 names them its own way), on to the navigator."""
    r.elegir_tramite(descripcion)
    r.ui.pulsar("Siguiente")
    r.ui.buscar("Partida Receptora", (CASILLA,))
    r.ui.pulsar("Siguiente")
    r.ui.buscar("Circ.", TEXTO)
    r.ui.pulsar("Siguiente")
    r.navegador()
    elegir_parcela(r)
