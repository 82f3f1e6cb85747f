"""An inspection procedure of type 2005 ("Avalúo de Oficio", "Relevamiento
Presunto"): added in the procedure list, its chain gone through (the
inspectors window with its notice and one responsible inspector, a built
parcel of origin and its identification), and in its navigator the two
sections only this type offers: the observations (one text) and form 918
(one dated row). After a restart both show again."""
import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import TEXTO
from kvxrecorrido.ventanas import ventana_con
from kvxrecorrido.inspeccion import al_navegador, hasta_el_navegador, id_tramite
from kvxrecorrido.secciones import salir

DESCRIPCION = "Inspeccion Obra 2005"
OBSERVACION = "Ampliación sin declarar en el fondo del lote"
FILA_918 = ("15082019", "15/08/2019", "85", "B", "903")


def _clave(r):
    return (float(r.entorno.CUIT), id_tramite(r, DESCRIPCION))


def tramite(r):
    hasta_el_navegador(r, DESCRIPCION)
    r.ui.nodo("Observaciones")
    r.ui.nodo("Accesiones")


def observacion(r):
    ui = r.ui
    ui.abrir_nodo("Observaciones", r.navegador())
    v = ventana_con(ui, "Observaciones", (TEXTO,))
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Observaciones", OBSERVACION, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select not_Texto From NotasProfes Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(OBSERVACION,)])
    salir(r, v)


def formulario_918(r):
    ui = r.ui
    ui.abrir_nodo("Accesiones", r.navegador())
    v = ventana_con(ui, "Superficie Total", (TEXTO,))
    data, _, superficie, tipo, destino = FILA_918
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Data", data, dentro=v)
    ui.escribir("Superficie Total", superficie, dentro=v)
    ui.elegir("Tipo de Edificio", tipo, dentro=v)
    ui.elegir("Destino del Edificio", destino, dentro=v)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select for_Ordinal, date(for_Data), for_Superficie, for_Tipo, for_Formu, for_Empadro "
                    "From Formulario918 Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(1, "2019-08-15", 85, tipo, destino, "N")])
    salir(r, v)


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    al_navegador(r, DESCRIPCION)
    ui.abrir_nodo("Observaciones", r.navegador())
    v = ventana_con(ui, "Observaciones", (TEXTO,))
    campo = ui.buscar("Observaciones", (TEXTO,), dentro=v)
    esperar(lambda: ui.texto(campo).strip() == OBSERVACION, 30, "la observación")
    salir(r, v)
    ui.abrir_nodo("Accesiones", r.navegador())
    v = ventana_con(ui, "Superficie Total", (TEXTO,))
    _, fecha, superficie, tipo, destino = FILA_918
    for texto in (fecha, destino):
        ui.buscar(texto, (pyatspi.ROLE_TABLE_CELL,), dentro=v, exacto=False)
    salir(r, v)
    r.a_la_lista()


PASOS = [
    paso("inspección: un trámite de clase 20 tipo 2005 hasta su navegador", tramite),
    paso("inspección: una observación", observacion),
    paso("inspección: una fila del formulario 918", formulario_918),
    paso("inspección: tras reiniciar se ven la observación y el 918", tras_reiniciar),
]
