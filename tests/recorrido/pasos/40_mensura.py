"""The survey sections. The road's class-4 parcel of origin is offered only
the title's sides and surface; the surveyed sides and surface, the
discrepancy and the services are entered on the parcel of origin of a class-1
procedure, the land attribute on the parcel it creates (the package carries
attributes only there), the complementary data on the parcel of a class-3
one (the tree offers a section by class and parcel type; the land surface
belongs to class-20 inspections only). Each value is typed as a user does,
found in KVX.mdb, and found shown again after a restart."""
import pyatspi

from kvxrecorrido import paso, secciones
from kvxrecorrido.accesible import CASILLA, COMBO, TEXTO, estado
from kvxrecorrido.entorno import esperar
from kvxrecorrido.mensura import abrir_en_grupo, celdas, foco_en, salir_al_navegador, leer_tabla, tabla_de, texto_de, tildada
from kvxrecorrido.ventanas import ventana_con

CLASE1 = "Mensura Oeste"
CLASE3 = "Esquina Sur"
DOMINIAL = "Al NE 10 m lindando con calle 7"
DISCREPANCIA = "El muro norte no coincide con la plancheta"
ITEM = pyatspi.ROLE_LIST_ITEM

# The sections of this file that the class-4 tree does not offer for its
# parcel of origin (the tree is built from the class and the parcel type).
NO_EN_CLASE_4 = ("Datos de Mensura", "Infraestructura", "Discrepancia con Antecedente Catastral", "Atributos",
                 "Datos Complementarios", "Superficie Tierra")


def cuit():
    from kvxrecorrido import Entorno
    return float(Entorno.CUIT)


def tramite(r, descripcion):
    """Id_Tramite of the procedure with that description."""
    return r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?", (cuit(), descripcion))[0][0]


def tramite_clase1(r):
    return tramite(r, CLASE1)


def tramite_road(r):
    return tramite(r, r.datos["descripcion"])


# ---- the road's class-4 procedure --------------------------------------------------

def dominial(r):
    ui = r.ui
    r.al_navegador_del_camino()
    arbol = r.navegador()
    for texto in NO_EN_CLASE_4:
        assert ui.existe(texto, None, dentro=arbol, exacto=False) is None, f"el árbol de clase 4 ofrece «{texto}»"
    abrir_en_grupo(r, "Parcela Dominial (+)", "Rumbos, Medidas, Linderos y Superficie")
    ventana_con(r.ui, "No Cita Superficie")
    ui.pulsar("Alt")
    foco_en(r, "Rumbos, Medidas, Linderos y Superficie", (TEXTO,))
    ui.escribir("Rumbos, Medidas, Linderos y Superficie", DOMINIAL, salir=False)
    ui.escribir("Superficie (m2)", "250,5")
    ui.pulsar("Acep")
    t = tramite_road(r)
    r.esperar_filas("Select lad_Ordinal, lad_Descr From LadosDominial Where Cuit=? And Id_Tramite=? And Id_Ordinal=1",
                    (cuit(), t), lambda f: f == [(1, DOMINIAL)])
    r.esperar_filas("Select sup_Metros, sup_NoCita From Superficie Where Cuit=? And Id_Tramite=? And sup_DomCat='D'",
                    (cuit(), t), lambda f: f == [(250.5, 0)])
    ui.buscar("Mod", None)  # back to browsing
    salir_al_navegador(r)


# ---- a class-1 procedure, whose parcel of origin takes the survey ------------------

def nomenclatura(r, parcela):
    ui = r.ui
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "2"), ("Secc.", "a"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "8"), ("Letras de Manzana", "c"), ("Parcela", parcela), ("Letras de Parcela", "b")):
        ui.escribir(campo, valor)
    ui.pulsar("Aceptar")


def nuevo_tramite(r, clase, tipo, descripcion, partida, titular):
    """From the navigator: back to the list, a new procedure, its parcel of
    origin, on to the parcel identification."""
    secciones.hasta_la_identificacion(r, f"Clase {clase}", f"Tipo {tipo}", descripcion, partida, titular)
    r.esperar_filas("Select Id_Tipo, Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?", (cuit(), descripcion),
                    lambda f: f == [(clase, tipo)])
    t = tramite(r, descripcion)
    consulta = "Select Id_Ordinal, Id_TipoParc From TramitesDetalle Where Cuit=? And Id_Tramite=? Order By 1"
    r.esperar_filas(consulta, (cuit(), t), lambda f: f and f[0] == (1, 1))  # the class may add resulting parcels
    nomenclatura(r, partida[-1])
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_Ordinal=1",
                    (cuit(), t), lambda f: f and f[0][0])
    return t


def clase1(r):
    ui = r.ui
    t = nuevo_tramite(r, 1, 101, CLASE1, "346", "Gomez Ana")
    # On to the identification the class adds a resulting parcel, which takes a provisional letter.
    r.esperar_filas("Select Id_Ordinal, Id_TipoParc From TramitesDetalle Where Cuit=? And Id_Tramite=? Order By 1",
                    (cuit(), t), lambda f: f == [(1, 1), (2, 2)])
    # The parcels read to a screen reader as to the eye: the columns class 1
    # shows, not those the window keeps hidden for it.
    titulos, filas = leer_tabla(tabla_de(ui.buscar("Parcela resultante (2)", (pyatspi.ROLE_TABLE_CELL,))))
    assert titulos == ["Partido", "Partida", "Nomenclatura Catastral", "Tipo Parcela", "Estado Parcela", "Estado"], \
        titulos
    assert [f[3] for f in filas] == ["Parcela de origen", "Parcela resultante (2)"], filas
    ui.clic(ui.buscar("Parcela resultante (2)", None))
    ui.pulsar("Modificar la parcela")
    ui.escribir("Provisoria", "A")
    ui.pulsar("Aceptar")
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_Ordinal=2",
                    (cuit(), t), lambda f: f == [("A",)])
    # The provisional parcel shown has no circunscripción: Siguiente names the
    # parcel of origin to show, which takes the declaration forms.
    ui.pulsar("Siguiente")
    ui.responder("Aceptar", "Lleva Letra Provisoria; Muestre la Parcela")
    ui.clic(ui.buscar("Parcela de origen", (pyatspi.ROLE_TABLE_CELL,)))
    ui.pulsar("Siguiente")
    arbol = r.navegador()
    for texto in ("Datos de Mensura", "Infraestructura", "Discrepancia con Antecedente Catastral"):
        ui.nodo(texto, arbol)
    assert ui.existe("Atributos", None, dentro=arbol, exacto=False) is None, "atributos en la parcela de origen"


def _parcela(r, tipo, nodo):
    """Chooses a parcel in the navigator's grid by its type; its tree shows nodo."""
    ui = r.ui
    ui.clic(ui.buscar(tipo, None))
    ui.nodo(nodo)


def mensura(r):
    ui = r.ui
    ui.abrir_nodo("Datos de Mensura")
    ventana_con(r.ui, "Rumbo, Longitud, Tipo y Descripción de Linderos")
    ui.pulsar("Alt")
    foco_en(r, "Rumbo", (COMBO,))
    ui.elegir("Rumbo", "NE")
    ui.escribir("Longitud", "12,5")
    ui.elegir("Tipo", "Costado")
    ui.escribir("Lindero", "Calle 5")
    ui.escribir("Superficie (m2)", "300,25")
    ui.pulsar("Acep")
    t = tramite_clase1(r)
    r.esperar_filas("Select lad_Ordinal, Id_Rumbo, lad_Long, Id_CaraParc, lad_Descr From LadosParcela "
                    "Where Cuit=? And Id_Tramite=? And Id_Ordinal=1", (cuit(), t),
                    lambda f: f == [(1, 2, 12.5, 3, "Calle 5")])
    r.esperar_filas("Select sup_Metros From Superficie Where Cuit=? And Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='C'",
                    (cuit(), t), lambda f: f == [(300.25,)])
    ui.buscar("Mod", None)
    salir_al_navegador(r)


def discrepancia(r):
    ui = r.ui
    ui.abrir_nodo("Discrepancia con Antecedente Catastral")
    ventana_con(r.ui, "Texto Justificando la Discrepancia", (TEXTO,))
    ui.pulsar("Alt")
    # After Alt the focus is on the first reason, not on a button that closes the window.
    foco_en(r, "Linderos de la Plancheta Desactualizada.", (CASILLA,))
    ui.tildar("Otros.")
    ui.escribir("Texto Justificando la Discrepancia", DISCREPANCIA, salir=False)
    ui.pulsar("Acep")
    t = tramite_clase1(r)
    # The reasons go on the surveyed surface's row, which keeps its surface.
    r.esperar_filas("Select sup_Metros, sup_Discrepa, sup_Discrep1, sup_Discrep2, sup_Discrep3, sup_TextoDis "
                    "From Superficie Where Cuit=? And Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='C'",
                    (cuit(), t), lambda f: f == [(300.25, -1, 0, 0, -1, DISCREPANCIA)])
    ui.buscar("Mod", None)
    salir_al_navegador(r)


def atributos(r):
    ui = r.ui
    _parcela(r, "Parcela resultante (2)", "Atributos")
    ui.abrir_nodo("Atributos")
    ventana_con(r.ui, "Fondo", (TEXTO,))
    ui.pulsar("Mod")  # a parcel without attribute: Mod creates its row
    item = ui.buscar("Parcela en esquina", (ITEM,))
    ui.clic(item)
    ui.tecla("space")
    ui.escribir("Fondo", "25,5")
    ui.elegir("Tipo", "Medido")
    ui.pulsar("Acep")
    r.esperar_filas("Select Id_Atributo, atr_Fondo, Id_TipoFondo From Atributos Where Cuit=? And Id_Tramite=? "
                    "And Id_Ordinal=2", (cuit(), tramite_clase1(r)), lambda f: f == [(1, 25.5, 1)])
    ui.buscar("Baja", None)
    salir_al_navegador(r)
    _parcela(r, "Parcela de origen", "Infraestructura")


def mensura_resultante(r):
    """The parcel the procedure creates keeps its survey too: its child-parcel
    element in the package carries that surface."""
    ui = r.ui
    _parcela(r, "Parcela resultante (2)", "Datos de Mensura")
    ui.abrir_nodo("Datos de Mensura")
    ventana_con(r.ui, "Rumbo, Longitud, Tipo y Descripción de Linderos")
    ui.pulsar("Alt")
    foco_en(r, "Rumbo", (COMBO,))
    ui.elegir("Rumbo", "NE")
    ui.escribir("Longitud", "20")
    ui.elegir("Tipo", "Frente")
    ui.escribir("Lindero", "Calle 9")
    ui.escribir("Superficie (m2)", "150,5")
    ui.pulsar("Acep")
    t = tramite_clase1(r)
    r.esperar_filas("Select lad_Ordinal, Id_Rumbo, lad_Long, lad_Descr From LadosParcela "
                    "Where Cuit=? And Id_Tramite=? And Id_Ordinal=2", (cuit(), t),
                    lambda f: f == [(1, 2, 20.0, "Calle 9")])
    r.esperar_filas("Select sup_Metros From Superficie Where Cuit=? And Id_Tramite=? And Id_Ordinal=2 And sup_DomCat='C'",
                    (cuit(), t), lambda f: f == [(150.5,)])
    ui.buscar("Mod", None)  # back to browsing: nothing refused
    salir_al_navegador(r)
    _parcela(r, "Parcela de origen", "Infraestructura")


SERVICIOS = ("Pavimento", "Alumbrado", "Energía eléctrica", "Agua corriente", "Cloacas", "Gas")


def infraestructura(r):
    ui = r.ui
    ui.abrir_nodo("Infraestructura")
    ventana_con(r.ui, "Pavimento")
    ui.pulsar("Alt")
    foco_en(r, "Pavimento", (CASILLA,))
    ui.tildar("Agua corriente")
    ui.tildar("Gas")
    ui.pulsar("Acep")
    r.esperar_filas("Select inf_Pavim, inf_Alumb, inf_Electr, inf_Agua, inf_Cloaca, inf_Gas From Infraestructura "
                    "Where Cuit=? And Id_Tramite=? And Id_Ordinal=1", (cuit(), tramite_clase1(r)),
                    lambda f: f == [(0, 0, 0, -1, 0, -1)])
    ui.buscar("Mod", None)
    salir_al_navegador(r)


def complementarios(r):
    """The complementary data: a class-3 procedure's parcel of origin."""
    ui = r.ui
    t = nuevo_tramite(r, 3, 301, CLASE3, "347", "Ruiz Eva")
    ui.pulsar("Siguiente")
    arbol = r.navegador()
    ui.abrir_nodo("Datos Complementarios", arbol)
    v = ventana_con(r.ui, "Parcela en Esquina")
    ui.buscar("Distancia a Esquina", (pyatspi.ROLE_TABLE,), dentro=v)  # the list of streets is announced
    ui.pulsar("Alta")
    foco_en(r, "Parcela en Esquina", (CASILLA,))
    # A corner parcel takes no street: ticked, the street frame goes; unticked, it is back.
    ui.tildar("Parcela en Esquina")
    ui.esperar_que_no("A la Calle", (TEXTO,))
    ui.tildar("Parcela en Esquina")
    ui.escribir("A la Calle", "Mitre")
    ui.escribir("Dist. a Calle", "15,5")
    ui.escribir("Ancho de Calle", "12")
    ui.pulsar("Acep")
    r.esperar_filas("Select dat_Ordinal, dat_EnEsquina, dat_Rodeada, dat_Interna, dat_CalleRumbo, dat_DistCalle, "
                    "dat_CalleAncho From DatosComplem Where Cuit=? And Id_Tramite=? And Id_Ordinal=1", (cuit(), t),
                    lambda f: f == [(1, 0, 0, 0, "Mitre", 15.5, 12.0)])
    ui.buscar("Elim", None, dentro=v)
    salir_al_navegador(r)


# ---- after a restart, each value is shown again ---------------------------------

def de_nuevo(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador(CLASE1)

    ui.abrir_nodo("Datos de Mensura")
    v = ventana_con(r.ui, "Rumbo, Longitud, Tipo y Descripción de Linderos")
    assert celdas(r, v)[:4] == ["NE", "12,50", "Costado", "Calle 5"], celdas(r, v)
    # A screen reader reads the sides as the eye sees them: four headed
    # columns, no blank one the query keeps; a cell clicked is the focused one
    # at its column.
    tabla = ui.buscar("Rumbo, Longitud, Tipo y Descripción de Linderos", (pyatspi.ROLE_TABLE,), v)
    titulos, filas = leer_tabla(tabla)
    assert titulos == ["Rumbo", "Longitud", "Tipo", "Descripción"], titulos
    assert filas == [["NE", "12,50", "Costado", "Calle 5"]], filas
    assert celdas(r, v) == ["NE", "12,50", "Costado", "Calle 5"], celdas(r, v)
    tipo = ui.buscar("Costado", (pyatspi.ROLE_TABLE_CELL,), dentro=tabla)
    ui.clic(tipo)
    esperar(lambda: estado(tipo, pyatspi.STATE_FOCUSED), 10, "el foco en la celda «Costado»")
    assert tabla.queryTable().getColumnAtIndex(tipo.getIndexInParent()) == 2
    assert texto_de(r, "Lindero", v) == "Calle 5"
    assert texto_de(r, "Superficie (m2)", v) == "300,25", texto_de(r, "Superficie (m2)", v)
    salir_al_navegador(r)

    ui.abrir_nodo("Discrepancia con Antecedente Catastral")
    v = ventana_con(r.ui, "Texto Justificando la Discrepancia", (TEXTO,))
    assert tildada(r, "Otros.", v) and not tildada(r, "Linderos de la Plancheta Desactualizada.", v)
    assert texto_de(r, "Texto Justificando la Discrepancia", v) == DISCREPANCIA
    salir_al_navegador(r)

    _parcela(r, "Parcela resultante (2)", "Atributos")
    ui.abrir_nodo("Atributos")
    v = ventana_con(r.ui, "Fondo", (TEXTO,))
    assert tildada(r, "Parcela en esquina", v, (ITEM,)) and not tildada(r, "Parcela interna", v, (ITEM,))
    assert texto_de(r, "Fondo", v) == "25,5000", texto_de(r, "Fondo", v)
    assert ui.texto(ui.buscar("Tipo", (COMBO,), v)).strip() == "Medido"  # named by its label, holding its entry
    salir_al_navegador(r)
    _parcela(r, "Parcela de origen", "Infraestructura")

    ui.abrir_nodo("Infraestructura")
    v = ventana_con(r.ui, "Pavimento")
    assert [s for s in SERVICIOS if tildada(r, s, v)] == ["Agua corriente", "Gas"]
    salir_al_navegador(r)

    ui.pulsar("Cancelar")
    ui.buscar("Trámites", None, exacto=False)
    r.ir_al_navegador(CLASE3)
    ui.abrir_nodo("Datos Complementarios")
    v = ventana_con(r.ui, "Parcela en Esquina")
    assert celdas(r, v)[:3] == ["Mitre", "15,5", "12"], celdas(r, v)
    assert (texto_de(r, "A la Calle", v), texto_de(r, "Dist. a Calle", v), texto_de(r, "Ancho de Calle", v)) == \
        ("Mitre", "15,50", "12,00")
    assert not tildada(r, "Parcela en Esquina", v)
    salir_al_navegador(r)

    # The road's procedure, on to its navigator: the title's sides and surface.
    ui.pulsar("Cancelar")
    ui.buscar("Trámites", None, exacto=False)
    r.ir_al_navegador()
    abrir_en_grupo(r, "Parcela Dominial (+)", "Rumbos, Medidas, Linderos y Superficie")
    v = ventana_con(r.ui, "No Cita Superficie")
    assert texto_de(r, "Rumbos, Medidas, Linderos y Superficie", v) == DOMINIAL
    assert texto_de(r, "Superficie (m2)", v) == "250,5000", texto_de(r, "Superficie (m2)", v)
    assert not tildada(r, "No Cita Superficie", v)
    salir_al_navegador(r)


PASOS = [
    paso("mensura: parcela dominial del trámite de clase 4", dominial),
    paso("mensura: un trámite de clase 1 hasta su navegador", clase1),
    paso("mensura: datos de mensura (lado y superficie)", mensura),
    paso("mensura: discrepancia con el antecedente", discrepancia),
    paso("mensura: atributo de la tierra", atributos),
    paso("mensura: datos de mensura de la parcela resultante", mensura_resultante),
    paso("mensura: infraestructura", infraestructura),
    paso("mensura: datos complementarios en un trámite de clase 3", complementarios),
    paso("mensura: todo se muestra tras reiniciar", de_nuevo),
]
