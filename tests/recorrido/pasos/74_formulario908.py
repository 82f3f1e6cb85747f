"""Form 908: a horizontal-property procedure of type 1303 (the type that
offers the form) is made in the list, its parcel of origin and the building's
identification; on its navigator a form 903 is declared through the accession
wizard (one dated row to Finalizar, "Cargada"), then "Formulario 908" lists
that row as accession "903-1" and one unit is entered against it as a user
does (type UF from the narrow type list, its subparcel typed, the accession,
"Cubierta", a surface) and accepted: the row lands in Formulario908 under
the parcel. After a restart the node, the loaded form and the unit's row in
the window are there again."""
import pyatspi

from kvxrecorrido import paso
from kvxrecorrido.accesible import estado
from kvxrecorrido.mensura import foco_en
from kvxrecorrido import tramites_ph as ph
from kvxrecorrido.secciones import salir
from kvxrecorrido.ventanas import mirar, tildar_elemento, ventana_con

DESCRIPCION = "Edificio Plaza 908"
# The unit: type, subparcel, accession, surface type, surface (typed, shown).
UNIDAD = ("UF", "7", "903-1", "Cubierta", "60", "60")


def _clave(r):
    return (float(r.entorno.CUIT), r.datos["tramite_908"])


def tramite(r):
    r.a_la_lista()
    ph.tramite_ph(r, descripcion=DESCRIPCION, tipo="Tipo 1303")
    r.datos["tramite_908"] = r.datos["tramite_ph"]
    ph.parcela_origen_ph(r, partida="908")
    ph.identificacion_ph(r, subparcela="12", plano=("12", "908", "2005"))
    # The form is offered while the parcel's state is not 2.
    estado = r.consulta("Select Id_EstadoC From TramitesDetalle Where Cuit=? And Id_Tramite=?", _clave(r))
    assert estado and estado[0][0] != 2, estado
    r.ui.pulsar("Siguiente")
    r.navegador()
    r.ui.nodo("Accesiones")
    r.ui.nodo("Formulario 908")


def accesion(r):
    """One 903 row through the wizard, as the class-7 road does."""
    ui = r.ui
    ui.abrir_nodo("Accesiones")
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.clic(ui.buscar("903", None, dentro=lista))
    ui.pulsar("Siguiente", dentro=lista)

    filas = ui.ventana("Generación de Accesión Legal - Formulario 903")
    ui.pulsar("Alta", dentro=filas)
    ui.escribir("Data", "01032021", dentro=filas)
    ui.escribir("Superficie Cubierta", "120", dentro=filas)
    ui.elegir("Destino", "Vivienda", dentro=filas)
    ui.pulsar("Acep", dentro=filas)
    r.esperar_filas("Select frm_Formu, Id_Ordinal, frm_SupCub From FormuDatas Where Cuit=? And Id_Tramite=?",
                    _clave(r), lambda f: f == [("903", 1, 120)])
    ui.pulsar("Siguiente", dentro=filas)

    carac = ui.ventana("Características - ", exacto=False)
    ui.clic(ui.buscar("Baños", None, dentro=carac))
    ui.pulsar("Mod", dentro=carac)
    tildar_elemento(ui, "Baños - categoría B", dentro=carac)
    ui.pulsar("Acep", dentro=carac)
    r.esperar_filas("Select Id_Caracter From FormuValores Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: (10,) in f)
    ui.pulsar("Siguiente", dentro=carac)

    rec = ui.ventana("Accesiones Legales - Reciclado", exacto=False)
    ui.pulsar("Siguiente", dentro=rec)

    inst = ui.ventana("Accesiones Legales - Instalaciones Complementarias", exacto=False)
    ui.clic(ui.buscar("Baño principal", None, dentro=inst))
    ui.pulsar("Mod", dentro=inst)
    ui.escribir("Cantidad U.", "1", dentro=inst)
    ui.pulsar("Acep", dentro=inst)
    r.esperar_filas("Select Id_Valor From FormuValoresIC Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: (292,) in f)
    ui.pulsar("Finalizar", dentro=inst)

    # The class stores its forms for the procedure as a whole (ordinal 0).
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.buscar("Cargada", None, dentro=lista)
    r.esperar_filas("Select Id_Ordinal, frm_Estado From Formularios Where Cuit=? And Id_Tramite=? And frm_Formu='903'",
                    _clave(r), lambda f: f == [(0, "Cargada")])
    ui.pulsar("Anterior", dentro=lista)
    r.navegador()


def formulario908(r):
    """The window offers the loaded row as accession "903-1"; one unit is
    entered against 60 of its 120 covered square metres."""
    ui = r.ui
    tipo, subparcela, accesion, tipo_sup, superficie, _ = UNIDAD
    ui.abrir_nodo("Formulario 908")
    v = ventana_con(ui, "Superficie Aplicable")
    ui.pulsar("Alt", dentro=v)
    ui.elegir("Tipo", tipo, dentro=v)
    ui.escribir("SubParcela", subparcela, dentro=v)
    ui.elegir("Accesión", accesion, dentro=v)
    ui.elegir("Tipo de Superficie", tipo_sup, dentro=v)
    ui.escribir("Superficie Aplicable", superficie, dentro=v)
    mirar(r, "formulario908")
    ui.pulsar("Acep", dentro=v)
    parcela = r.consulta("Select Id_Ordinal From TramitesDetalle Where Cuit=? And Id_Tramite=?", _clave(r))
    assert len(parcela) == 1, parcela
    r.esperar_filas("Select Id_Ordinal, for_Ordinal, for_Tipo, for_SubParc, for_Formu, for_TipoSup, for_SupApl "
                    "From Formulario908 Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(parcela[0][0], 1, tipo, subparcela, accesion, tipo_sup, float(superficie))])
    # Back to browsing, the focus on "Alt", where the next unit starts.
    foco_en(r, "Alt", (pyatspi.ROLE_PUSH_BUTTON,))
    mirar(r, "formulario908_aceptado")
    salir(r, v)
    ui.nodo("Formulario 908")


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador(DESCRIPCION)
    ui.nodo("Formulario 908")
    r.esperar_filas("Select frm_Estado From Formularios Where Cuit=? And Id_Tramite=? And frm_Formu='903'",
                    _clave(r), lambda f: f == [("Cargada",)])
    ui.abrir_nodo("Formulario 908")
    v = ventana_con(ui, "Superficie Aplicable")
    tipo, subparcela, accesion, tipo_sup, _, mostrada = UNIDAD
    for texto in (tipo, subparcela, accesion, tipo_sup, mostrada):
        ui.buscar(texto, (pyatspi.ROLE_TABLE_CELL,), dentro=v)
    salir(r, v)
    r.a_la_lista()


PASOS = [
    paso("formulario 908: trámite de clase 13 tipo 1303 hasta el navegador", tramite),
    paso("formulario 908: un 903 declarado por el asistente", accesion),
    paso("formulario 908: una unidad sobre la accesión 903-1", formulario908),
    paso("formulario 908: el nodo, el 903 cargado y la unidad tras reiniciar", tras_reiniciar),
]
