"""The procedure chain: a class-4 procedure added in the list, its parcel of
origin, the parcel identification, on to the navigator."""
import pyatspi

from kvxrecorrido import esperar, paso, ventanas
from kvxrecorrido.accesible import estado
from kvxrecorrido.accesible import BOTON, COMBO, OPCION, TEXTO

DESCRIPCION = "Escritura Centro"


def tramite(r):
    ui = r.ui
    ui.pulsar("Agre")
    ui.elegir("Clase", "Clase 4")
    ui.elegir("Tipo", "Tipo 401")
    ui.elegir("Destino", "INMUEBLE URBANO")
    # Tab goes down the header as it stands: from the destination group to the
    # destination, then the profession, the motive and the description.
    detalle = ui.buscar("Nombre de NDD", (COMBO,))
    esperar(lambda: estado(detalle, pyatspi.STATE_FOCUSED), 10, "el foco en el destino tras el grupo")
    ui.elegir("Nombre de NDD", "")  # the destination within the group, told apart by its name
    esperar(lambda: (ui.foco() is not None and ui.foco().name in ("Escribano", "Abogado")), 10,
            "el foco en la profesión tras el destino")
    ui.pulsar("Abogado", roles=(OPCION,))
    ui.elegir("Motivo", "")
    ui.escribir("Descripción del Trámite", DESCRIPCION)
    ui.pulsar("Acep")
    ui.buscar(DESCRIPCION, None)  # the list shows it
    r.datos["descripcion"] = DESCRIPCION
    r.esperar_filas("Select Id_Tipo, Id_Subtra, tra_Aclara From Tramites Where Cuit=?", (float(r.entorno.CUIT),),
                    lambda f: f == [(4, 401, DESCRIPCION)])


def teclas_del_encabezado(r):
    """Alt and a letter in the description type nothing (Alt+D, Alt+T typed
    "dt" there), and Enter on the focused "Acep" accepts the header."""
    ui = r.ui
    ui.pulsar("Mod")
    caja = ui.buscar("Descripción del Trámite", TEXTO, habil=True)
    ui.enfocar(caja)
    ui.tecla("End", "alt+d", "alt+t")
    esperar(lambda: ui.texto(caja) == DESCRIPCION, 10, f"«{DESCRIPCION}» en la descripción tras Alt+D y Alt+T")
    acep = ui.buscar("Acep", (BOTON,), habil=True)
    # The focus given as Tab gives it, never by a click, which would press it.
    acep.queryComponent().grabFocus()
    esperar(lambda: estado(acep, pyatspi.STATE_FOCUSED), 10, "el foco en «Acep»")
    ui.tecla("Return")
    esperar(lambda: not estado(acep, pyatspi.STATE_SHOWING), 10, "el encabezado aceptado con Enter en «Acep»")
    ui.buscar("Mod", (BOTON,), habil=True)
    r.esperar_filas("Select tra_Aclara From Tramites Where Cuit=?", (float(r.entorno.CUIT),),
                    lambda f: f == [(DESCRIPCION,)])


def parcela_origen(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.buscar("Partido", TEXTO)
    ui.pulsar("Agre")
    ui.escribir("Partido", "999")
    ui.escribir("Partida", "1")
    ui.escribir("Apellido Titular", "Perez Juan")
    ui.pulsar("Acep")
    # The partido is not in the catalog: after the box the focus is back in
    # the partido box with its text selected, and Tab into the partida
    # selects it too, so what is typed replaces what was there.
    ui.responder("Aceptar", "Número de Partido Inválido")
    partido = ui.buscar("Partido", TEXTO)
    esperar(lambda: estado(partido, pyatspi.STATE_FOCUSED), 10, "el foco en el partido tras el cuadro")
    ui.escribir_teclas("12")
    ui.tecla("Tab")
    partida = ui.buscar("Partida", TEXTO)
    esperar(lambda: estado(partida, pyatspi.STATE_FOCUSED), 10, "el foco en la partida")
    ui.escribir_teclas("345")
    ui.tecla("Tab")
    ui.pulsar("Acep")
    # Typed over the selected texts: 12 and 345, not 99912 or 1345; no stamp yet.
    r.esperar_filas("Select det_Pdo, det_Pda, det_ObleaReg From TramitesDetalle Where Cuit=? And Id_TipoParc=1",
                    (float(r.entorno.CUIT),), lambda f: f == [(12, 345, None)])


def identificacion(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "2"), ("Secc.", "a"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "7"), ("Letras de Manzana", "b"), ("Parcela", "12"), ("Letras de Parcela", "a"),
                         ("Sub", "0")):
        ui.escribir(campo, valor)
    ui.pulsar("Número de Trámite / Oblea Registral", roles=(OPCION,))
    ui.escribir("Número de trámite u oblea registral", "123456")
    ui.pulsar("Aceptar")
    r.esperar_filas("Select det_Nomen, det_ObleaReg From TramitesDetalle Where Cuit=? And Id_TipoParc=1",
                    (float(r.entorno.CUIT),), lambda f: len(f) == 1 and f[0][0] and f[0][1] == 123456)


def navegador(r):
    r.ui.pulsar("Siguiente")
    r.navegador()
    r.ui.nodo("Titulares")


def grillas_nombradas(*esperadas):
    """A step: a screen reader announces every grid shown by its window's
    label or caption."""
    return lambda r: ventanas.grillas_nombradas(r, esperadas)


PASOS = [
    paso("un trámite de clase 4 agregado y aceptado", tramite),
    paso("Alt y una letra no escriben en la descripción, Enter en «Acep» acepta", teclas_del_encabezado),
    paso("la lista de trámites se anuncia por su nombre", grillas_nombradas("Trámites")),
    paso("su parcela de origen", parcela_origen),
    paso("la lista de parcelas de origen se anuncia por su nombre", grillas_nombradas()),
    paso("la identificación de la parcela", identificacion),
    paso("la grilla de la identificación se anuncia por su nombre", grillas_nombradas("Parcelas del trámite")),
    paso("el navegador muestra su árbol", navegador),
]
