"""The keyboard walk: a user with no pointer (Tab, Shift+Tab, the arrows,
Enter, Space, Escape, the windows' Alt+letter, typed text), on the screen the
group gives (1024 x 768 in its groups). Under KVX_RECORRIDO_TECLAS every
press through an accessible action, focus given through the tree or click
fails the step; the tree is only read, as a screen reader reads it.

A horizontal-property procedure (class 13, type 1301: no subparcel and no
approved plan to type) made in the procedure list, its parcel of origin, the
building's identification ("Control de captura"), on its navigator the
surface sheets, the horizontal-property sections, the owner, the location,
the surveyed and the title's sides and surfaces (every section its closing
asks for typed in its own window),
then Siguiente through the scheme drawing (the drawing and its digest
companion chosen in the file dialog by their path) and "Interface CAD" with
the stand-in CAD program to "Trámite Finalizado"; XML makes its package in a
folder typed into the folder chooser, and the package is read back. Then a
block survey (class 11): the procedure, the survey, its block file imported,
a parcel surveyed and the survey's own package. Screenshots of the key
moments are left in the output folder."""
import datetime
import hashlib
import os
import re
import zipfile

import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido import relevamiento as rel
from kvxrecorrido import teclado as k
from kvxrecorrido import tramites_ph as ph
from kvxrecorrido import ventanas
from kvxrecorrido.accesible import BOTON, TEXTO, estado, nombre, recorrer, rol, visible
from kvxrecorrido.paquete import DOCTYPE, PROLOGO, SELECTOR

DESCRIPCION = "Torre Teclado"
PARTIDA = "778"
DIBUJO = "esquema_teclado.dwg"
DESCRIPCION_11 = "Manzana Teclado"
NUMERO = 41
LISTA_REL = "Relevamiento de Manzana"
DOMINIAL = "Al Norte 10 m con Lindero 1, al Sur 30 m con Lindero 2"


def _cuit(r):
    return float(r.entorno.CUIT)


def _clave(r):
    return (_cuit(r), r.datos["tramite_teclado"])


def _foto(r, nombre_foto):
    r.datos.setdefault("fotos", []).append(r.entorno.captura("teclado-" + nombre_foto))


# ---- moves of the keyboard user ------------------------------------------

def salir_por_teclas(r):
    """Archivo → Salir by keys: Alt+A opens the menu, S its Salir."""
    r.ui.tecla("alt+a")
    esperar(lambda: any(rol(a) == pyatspi.ROLE_MENU_ITEM and nombre(a).replace("&", "") == "Salir" and visible(a)
                        for a in recorrer(r.ui.aplicacion(), solo_visibles=False)), 30, "el menú Archivo abierto")
    r.ui.tecla("s")
    codigo = r.entorno.esperar_fin_programa(60)
    assert codigo == 0, codigo


def a_la_lista(r):
    """From a navigator or a window of the chain back to the procedure list:
    its Cancelar by keys (Alt+C)."""
    ui = r.ui
    for _ in range(5):  # a window of the chain, the navigator: each one's Cancelar
        if not (ui.existe("Cancelar y volver a la lista de trámites", (BOTON,))
                or ui.existe(None, (pyatspi.ROLE_TREE,))):
            break
        ui.tecla("alt+c")
    ui.buscar("Agre", BOTON)
    en_la_lista(r)


def en_la_lista(r):
    """Back at the procedure list the keys are on one of its controls (they
    used to stay on the area's frame of the list, where no key moved
    anything)."""
    def en_un_control(f):
        if rol(f) in (pyatspi.ROLE_FRAME, pyatspi.ROLE_INTERNAL_FRAME):
            return False
        a = f
        while a is not None:
            if rol(a) in (pyatspi.ROLE_FRAME, pyatspi.ROLE_INTERNAL_FRAME) and nombre(a) == "Trámites":
                return True
            a = a.parent
        return False
    k.esperar_foco_en(r, en_un_control, "las teclas en un control de la lista de trámites")


def _grilla_de_tramites(r):
    return r.ui.buscar("Trámites", (pyatspi.ROLE_TABLE,), exacto=False)


def elegir_tramite(r, descripcion):
    """The procedure's row made current in the list's grid by keys: Tab into
    the grid, Home, then Down until the focused row is the procedure's."""
    ui = r.ui
    grilla = _grilla_de_tramites(r)
    k.esperar_foco_en(r, lambda f: True, "el foco en la lista de trámites")
    if not k.dentro(k.foco(r), grilla):
        for _ in range(k.VUELTA):
            ui.tecla("Tab")
            if k.dentro(k.foco(r), grilla):
                break
        assert k.dentro(k.foco(r), grilla), "Tab no llega a la grilla de trámites"
    ui.tecla("ctrl+Home")
    for _ in range(200):
        if _fila_actual(r, grilla, descripcion):
            return
        ui.tecla("Down")
    raise AssertionError(f"«{descripcion}» no se alcanza con la flecha abajo en la lista de trámites")


def _fila_actual(r, grilla, descripcion):
    f = k.foco(r)
    if f is None or not k.dentro(f, grilla):
        return False
    try:
        fila = f.parent
        if rol(f) == pyatspi.ROLE_TABLE_CELL:
            t = grilla.queryTable()
            i = f.getIndexInParent()
            n = t.getRowAtIndex(i)
            return any(nombre(t.getAccessibleAt(n, c)) == descripcion for c in range(t.nColumns))
        return descripcion in nombre(f) or descripcion in nombre(fila)
    except Exception:
        return False


def elegir_archivo(r, ruta):
    """The file dialog answered by keys: its name box holds the keys as it
    opens; the path typed, Enter."""
    ui = r.ui
    campo = k.esperar_foco_en(r, lambda f: rol(f) == TEXTO and estado(f, pyatspi.STATE_EDITABLE),
                              "las teclas en el nombre del cuadro de archivo")
    dialogo = next(v for v in ui.ventanas() if k.dentro(campo, v))
    k.escribir(r, ruta)
    esperar(lambda: ui.texto(campo) == ruta, 10, "la ruta escrita en el cuadro de archivo")
    ui.tecla("Return")
    esperar(lambda: not visible(dialogo), 30, "que se cierre el cuadro de archivo")


def elegir_carpeta(r, carpeta, foto=None):
    """The folder chooser by keys: the keys are in its name box; the folder's
    path typed, Enter accepts."""
    ui = r.ui
    dialogo = ui.ventana(SELECTOR)
    campo = k.esperar_foco_en(r, lambda f: rol(f) == TEXTO and k.dentro(f, dialogo),
                              "las teclas en el cuadro de nombre del selector de carpeta")
    k.escribir(r, carpeta)
    esperar(lambda: ui.texto(campo) == carpeta, 10, "la carpeta escrita en el selector")
    if foto:
        _foto(r, foto)
    ui.tecla("Return")
    esperar(lambda: not visible(dialogo), 30, "que se cierre el selector de carpeta")


# ---- class 13 --------------------------------------------------------------

def preparar(r):
    """The stand-in CAD program named in the settings and the scheme drawing
    with its digest companion on disk; the program ended by keys and started
    again (the setting is read at the start)."""
    a_la_lista(r)
    salir_por_teclas(r)
    ph.ajustar_cad(r)
    r.datos["dibujo_teclado"] = r.entorno.dibujo(DIBUJO, b"AC1015 esquema por teclado")
    r.iniciar()


def tramite(r):
    """Agre, the class and type chosen with the arrows, the description typed,
    Acep with Enter."""
    ui = r.ui
    k.esperar_foco_en(r, lambda f: True, "el foco en la lista de trámites")
    k.boton(r, "Agre")
    k.lista(r, "Clase", "Propiedad Horizontal")
    k.lista(r, "Tipo", "Tipo 1301")
    k.campo(r, "Descripción del Trámite", DESCRIPCION)
    k.boton(r, "Acep")
    filas = r.esperar_filas("Select Id_Tramite, Id_Tipo, Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?",
                            (_cuit(r), DESCRIPCION), lambda f: len(f) == 1)
    assert filas[0][1:] == (13, 1301), filas
    r.datos["tramite_teclado"] = filas[0][0]
    r.datos["tramite_ph"] = filas[0][0]
    ui.buscar(DESCRIPCION, None)


def origen(r):
    ui = r.ui
    elegir_tramite(r, DESCRIPCION)
    k.boton(r, "Siguiente")
    ui.buscar("Apellido Titular", TEXTO)
    k.boton(r, "Agre")
    k.campo(r, "Partido", "12")
    k.campo(r, "Partida", PARTIDA)
    k.campo(r, "Apellido Titular", "Gomez Ana")
    k.boton(r, "Acep")
    r.esperar_filas("Select det_Pdo, det_Pda From TramitesDetalle Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(12, int(PARTIDA))])


def identificacion(r):
    """"Control de captura": Modificar la parcela, the nomenclature typed box
    by box, the state and notes chosen with the arrows, Aceptar."""
    ui = r.ui
    k.boton(r, "Siguiente")
    ui.buscar("Circ.", TEXTO)
    k.boton(r, "Modificar la parcela")
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "1"), ("Letras de Chacra", "a"),
                         ("Quinta", "2"), ("Letras de Quinta", "b"), ("Fracción", "3"), ("Letras de Fracción", "c"),
                         ("Manzana", "9"), ("Letras de Manzana", "c"), ("Parcela", "4"), ("Letras de Parcela", "d")):
        k.campo(r, campo, valor)
    k.lista(r, "Estado", "Construida")
    k.lista(r, "Notas", "No")
    _foto(r, "identificacion-ph")
    k.boton(r, "Aceptar")
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: len(f) == 1 and f[0][0])
    k.boton(r, "Siguiente")
    r.navegador()


def _abrir_nodo(r, texto, grupo=None):
    """The navigator's tree by keys: Tab to the tree, Down to the node, Enter.
    A node inside a group: Down to the group, Right opens it (on an open group
    it steps onto its first child), then Down to the node."""
    arbol = r.navegador()
    if not k.dentro(k.foco(r), arbol):
        for _ in range(k.VUELTA):
            r.ui.tecla("Tab")
            if k.dentro(k.foco(r), arbol):
                break
    r.ui.tecla("Home")
    if grupo:
        k.nodo(r, grupo, arbol)
        r.ui.tecla("Right")
    k.nodo(r, texto, arbol)
    r.ui.tecla("Return")
    return r.ui.buscar("Salir", BOTON, habil=True)


def planilla(r):
    """The functional-unit sheet: Alt (add) by keys, the unit's boxes typed,
    destination and state chosen with the arrows, Acep; the row is stored;
    Tab leaves the grid; Salir with Enter."""
    _seccion(r, "Planilla de Unidades Funcionales",
             [("campo", "U.F.", "1"), ("campo", "Planta Orig.", "1"), ("campo", "Polígonos que la Integran", "1"),
              ("campo", "Cubierta", "40,5"), ("lista", "Destino", ""), ("lista", "Estado", "")],
             "Select pla_NroUF, pla_SupCub From PlanillaUF Where Cuit=? And Id_Tramite=?", [("1", 40.5)],
             foto="planilla-uf", antes_de_salir=_pagina_arriba_en_la_grilla)


def _pagina_arriba_en_la_grilla(r):
    """In the sheet's grid (Tab until the keys are on one of its cells) the
    last row, Page Up: the current cell stops on the first unit, not on the
    rows that head the columns."""
    def en_una_celda():
        f = k.foco(r)
        return f is not None and rol(f) == pyatspi.ROLE_TABLE_CELL
    for _ in range(k.VUELTA):
        if en_una_celda():
            break
        r.ui.tecla("Tab")
    assert en_una_celda(), "Tab no llega a la grilla de la planilla"
    r.ui.tecla("ctrl+End", "Page_Up")

    def fila_actual():
        f = k.foco(r)
        if f is None or rol(f) != pyatspi.ROLE_TABLE_CELL:
            return None
        return f.parent.queryTable().getRowAtIndex(f.getIndexInParent())
    esperar(lambda: fila_actual() == 0, 10, "la celda actual en la primera unidad tras Re Pág")


def _seccion(r, nodo, pasos, sql, esperado, foto=None, antes_de_salir=None):
    """A section of the tree by keys: Enter on its node, Alt (add), its boxes
    typed and its lists chosen in the order given, Acep with Enter; the row
    is stored; Salir with Enter."""
    ui = r.ui
    _abrir_nodo(r, nodo)
    k.boton(r, "Alt")
    for que, nombre_campo, valor in pasos:
        if que == "campo":
            k.campo(r, nombre_campo, valor)
        else:
            k.lista(r, nombre_campo, valor)
    k.boton(r, "Acep")
    r.esperar_filas(sql, _clave(r), esperado if callable(esperado) else (lambda f: f == esperado))
    if foto:
        _foto(r, foto)
    if antes_de_salir:
        antes_de_salir(r)
    k.boton(r, "Salir")
    ui.esperar_que_no("Salir", BOTON)
    r.navegador()


def otras_hojas(r):
    """The complementary units, the common surfaces, the designation, the
    domain inscription and the antecedent plan, each by keys."""
    _seccion(r, "Planilla de Unidades Complementarias",
             [("campo", "U.C.", "a"), ("campo", "Planta Orig.", "1"), ("campo", "Polígonos que la Integran", "2"),
              ("campo", "Cubierta", "12,25"), ("lista", "Destino", ""), ("lista", "Estado", "")],
             "Select pla_NroUC, pla_Poligono, pla_SupCub From PlanillaUC Where Cuit=? And Id_Tramite=?",
             [("A", "02", 12.25)])
    _seccion(r, "Superficies Comunes",
             [("campo", "Planta", "2"), ("campo", "Cubierta", "30"), ("campo", "Muros y Tubos", "1,5")],
             "Select pla_Planta, pla_SupCub, pla_TotMT From PlanillaSC Where Cuit=? And Id_Tramite=?",
             [("2", 30.0, 1.5)])
    _seccion(r, "Designación del Bien",
             [("campo", "Cuartel", "IV"), ("campo", "Manzana Número", "7"), ("campo", "Manzana Letra", "b")],
             "Select ide_Cuartel, ide_ManzanaN, ide_ManzanaL From DesigBienPH Where Cuit=? And Id_Tramite=?",
             [("IV", 7, "b")])
    _seccion(r, "Inscripción de Dominio",
             [("lista", "Tipo", "Matr"), ("campo", "Número", "4567"), ("campo", "Año", "1999")],
             "Select ide_TipoDom, ide_NroDom, ide_AnioDom From InscripDominioPH Where Cuit=? And Id_Tramite=?",
             [(5, "4567", 1999)])
    _seccion(r, "Plano Antecedente",
             [("campo", "Nro. Orden", "88"), ("campo", "Año", "1990")],
             "Select ant_Orden, ant_Ano From PlanoAntecedentePH Where Cuit=? And Id_Tramite=?",
             lambda f: len(f) == 1 and str(f[0][0]) == "88" and f[0][1] == 1990)


def registro(r):
    """The survey date, the building plan and the professional, by keys."""
    _seccion(r, "Fecha de Mensura", [("campo", "Fecha", "17/08/2022")],
             "Select date(men_Fecha) From FechaMensura Where Cuit=? And Id_Tramite=?", [("2022-08-17",)])
    _seccion(r, "Plano Municipal de Obra Aprobado",
             [("campo", "Plano Municipal de Obra Aprobado", "Expte 4-123/2001")],
             "Select pla_Texto From PlanoObra Where Cuit=? And Id_Tramite=?", [("Expte 4-123/2001",)])
    _seccion(r, "Datos del Profesional",
             [("campo", "Nombre y Apellido", "Lopez Marta"), ("campo", "Nro. Matrícula", "1234"),
              ("campo", "Profesión", "Agrimensora"), ("campo", "Domicilio", "Calle 8 Nro 456")],
             "Select pro_Nombre, pro_Matricula, pro_Profesion, pro_Domicilio From DatosProfesional"
             " Where Cuit=? And Id_Tramite=?", [("Lopez Marta", "1234", "Agrimensora", "Calle 8 Nro 456")])


def titulares(r):
    """The owner the closing asks for completed in "Identificación y
    Domicilios de los Titulares": Mod, the name, nationality, CUIT and
    document, the street, locality and province, Acep; each box met
    answered with Enter."""
    ui = r.ui
    _abrir_nodo(r, "Identificación y Domicilios de los Titulares")
    k.boton(r, "Mod")
    k.campo(r, "Nombre/s", "ANA")
    k.campo(r, "Nacionalidad", "ARGENTINA")
    k.lista(r, "Documento", "")
    k.campo(r, "Nº Documento", "12345678")
    k.lista(r, "CUIT", "")
    k.campo(r, "Nº CUIT", r.entorno.CUIT)
    k.campo(r, "Calle", "MITRE")
    k.campo(r, "Localidad", "LA PLATA")
    k.lista(r, "Provincia", "Provincia 01")
    k.boton(r, "Acep")
    r.esperar_filas("Select tit_Nomb, tit_Calle, tit_EsTitu From Titulares Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("ANA", "MITRE", "Si")])
    k.boton(r, "Salir")
    ui.esperar_que_no("Salir", BOTON)
    r.navegador()




def _salir_de_la_seccion(r):
    k.boton(r, "Salir")
    r.ui.esperar_que_no("Salir", BOTON)
    r.navegador()


def _opcion(r, elegida, opciones, maximo=k.VUELTA):
    """Tab onto the block's group of options, the arrows to the one named so,
    Space ticks it."""
    f = k.foco(r)
    for _ in range(maximo):
        if f is not None and rol(f) == k.OPCION and any(k.es(f, o, (k.OPCION,)) for o in opciones):
            break
        r.ui.tecla("Tab")
        f = k.foco(r)
    else:
        raise AssertionError(f"Tab no llega a las opciones {opciones}")
    for _ in range(len(opciones) + 1):
        if k.es(f, elegida, (k.OPCION,)):
            break
        r.ui.tecla("Down")
        f = k.foco(r)
    assert k.es(f, elegida, (k.OPCION,)), f"las flechas no llegan a «{elegida}»"
    if not estado(f, pyatspi.STATE_CHECKED):
        r.ui.tecla("space")
    esperar(lambda: estado(f, pyatspi.STATE_CHECKED), 10, f"«{elegida}» elegida")


def ubicacion_y_medidas(r):
    """The location (its street, number, no cross streets, locality, province
    and postcode), the surveyed sides and surface, and the title's sides and
    surface, each in its own window by keys: Alt, the boxes typed, the lists
    by the arrows, Acep with Enter; the rows are stored; Salir."""
    ui = r.ui
    _abrir_nodo(r, "Ubicación / Domicilio Postal")
    k.boton(r, "Alt")
    k.campo(r, "Calle", "CALLE 50")
    k.campo(r, "Número", "1200")
    _opcion(r, "Ninguna", ("Entre Calles", "Esquina Calle", "Ninguna"))
    k.campo(r, "Localidad", "LA PLATA")
    k.lista(r, "Provincia", "Provincia 02")
    k.campo(r, "Cod. Postal", "1900")
    k.boton(r, "Acep")
    r.esperar_filas("Select dom_CalleU, dom_NumeroU, dom_LocaU, Id_ProvinciaU, dom_CodPU From Domicilios"
                    " Where Cuit=? And Id_Tramite=?", _clave(r), lambda f: f == [("CALLE 50", 1200, "LA PLATA", 2, 1900)])
    ui.buscar("Mod", (BOTON,), habil=True)
    _salir_de_la_seccion(r)

    _abrir_nodo(r, "Datos de Mensura")
    k.boton(r, "Alt")
    k.esperar_foco(r, "Rumbo", (k.COMBO,))
    k.lista(r, "Rumbo", "NE")
    k.campo(r, "Longitud", "12,5")
    k.lista(r, "Tipo", "Costado")
    k.campo(r, "Lindero", "Calle 5")
    k.campo(r, "Superficie (m2)", "300")
    k.boton(r, "Acep")
    r.esperar_filas("Select lad_Ordinal, Id_Rumbo, lad_Long, Id_CaraParc, lad_Descr From LadosParcela"
                    " Where Cuit=? And Id_Tramite=?", _clave(r), lambda f: f == [(1, 2, 12.5, 3, "Calle 5")])
    r.esperar_filas("Select sup_Metros From Superficie Where Cuit=? And Id_Tramite=? And sup_DomCat='C'", _clave(r),
                    lambda f: f == [(300.0,)])
    ui.buscar("Mod", (BOTON,), habil=True)
    _salir_de_la_seccion(r)

    _abrir_nodo(r, "Rumbos, Medidas, Linderos y Superficie", grupo="Parcela Dominial")
    k.boton(r, "Alt")
    # The many-line box holds the focus in its viewport, which the tree shows
    # as an unnamed child of the box.
    texto = ui.buscar("Rumbos, Medidas, Linderos y Superficie", (k.TEXTO,))
    k.esperar_foco_en(r, lambda f: k.dentro(f, texto), "el foco en «Rumbos, Medidas, Linderos y Superficie»")
    k.escribir(r, DOMINIAL)
    esperar(lambda: ui.texto(texto) == DOMINIAL, 10, "la descripción escrita")
    k.campo(r, "Superficie (m2)", "300")
    k.boton(r, "Acep")
    r.esperar_filas("Select lad_Ordinal, lad_Descr From LadosDominial Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(1, DOMINIAL)])
    r.esperar_filas("Select sup_Metros, sup_NoCita From Superficie Where Cuit=? And Id_Tramite=? And sup_DomCat='D'",
                    _clave(r), lambda f: f == [(300.0, 0)])
    ui.buscar("Mod", (BOTON,), habil=True)
    _salir_de_la_seccion(r)


def plano(r):
    """Siguiente on the navigator opens the scheme step; Enter on "Ubicar
    Plano", the drawing's path typed in the file dialog; the keys are back in
    the step; Tab to Finalizar, Enter; "Interface CAD": Enter on Aceptar; the
    stand-in confirms; "Trámite Finalizado" answered Sí by Enter."""
    ui = r.ui
    k.boton(r, "Siguiente")
    k.boton(r, "Ubicar Plano")
    elegir_archivo(r, r.datos["dibujo_teclado"])
    r.esperar_filas("Select det_Tipo, det_Archivo From TramitesDocumentacion Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Esquema", DIBUJO)])
    ui.buscar(DIBUJO, None)
    k.esperar_foco(r, "Ubicar Plano", (BOTON,))
    _foto(r, "plano-elegido")
    k.boton(r, "Finalizar")
    cad = ui.ventana("Interface CAD")
    k.esperar_foco_en(r, lambda f: k.dentro(f, cad), "las teclas en «Interface CAD»")
    # Whole at 1024 × 768, on the bare server with its own caption bar too:
    # both buttons and every instruction line in sight.
    ventanas.entera(r, cad, "teclado-interface-cad")
    k.boton(r, "Aceptar")
    r.esperar_filas("Select det_MarcaCAD From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And"
                    " det_Tipo='Esquema'", _clave(r), lambda f: f == [("Si",)], limite=60)
    k.responder(r, "Trámite Finalizado - Vuelve a la Pantalla Inicial ?", boton_esperado="Sí")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar(DESCRIPCION, None)
    en_la_lista(r)


def _carpeta(r, nombre_carpeta):
    carpeta = os.path.join(r.entorno.raiz, "paquetes", nombre_carpeta)
    os.makedirs(carpeta, exist_ok=True)
    return carpeta


def _leer_paquete(ruta, miembros, clase13):
    """The package read back as the office reads it: its members in their
    order, each XML document's prologue, the digest in its name."""
    nombre_zip = os.path.basename(ruta)
    with zipfile.ZipFile(ruta) as z:
        assert z.testzip() is None
        assert z.namelist() == miembros, z.namelist()
        if "KVX.xml" in miembros:
            m = re.search(r"_([0-9A-F]{32})\.zip$", nombre_zip)
            assert m and hashlib.md5(z.read("KVX.xml")).hexdigest().upper() == m.group(1), nombre_zip
        for n in miembros:
            if not n.endswith(".xml") or n == "Fiscalizacion.xml":
                continue
            lineas = z.read(n).split(b"\r\n")
            assert lineas[0] == PROLOGO, (n, lineas[0])
            assert lineas[1] == (b"" if (clase13 and n == "KVX.xml") else DOCTYPE[n]), (n, lineas[1])
            assert lineas[2].startswith(b"<tramite>"), (n, lineas[2][:40])


def paquete(r):
    """XML by keys on the final procedure: the folder typed in the chooser,
    "Se ha Generado el Documento XML" answered with Enter; the package holds
    the scheme drawing and its companion."""
    ui = r.ui
    carpeta = _carpeta(r, "teclado13")
    elegir_tramite(r, DESCRIPCION)
    k.boton(r, "XML")
    elegir_carpeta(r, carpeta, foto="selector-de-carpeta")
    caja = ui.cuadro("Se ha Generado el Documento XML", limite=120)
    texto = " ".join(ui.textos_cuadro(caja))
    nuevos = os.listdir(carpeta)
    assert len(nuevos) == 1, nuevos
    hoy = datetime.date.today().strftime("%Y%m%d")
    assert re.fullmatch(r"KVX-" + hoy + r"#\d\d-\[" + re.escape(DESCRIPCION) + r"\]_[0-9A-F]{32}\.zip", nuevos[0]), nuevos
    assert texto.endswith("Nombre del Archivo a Transmitir: " + nuevos[0]), texto
    k.responder(r, "Se ha Generado el Documento XML")
    _leer_paquete(os.path.join(carpeta, nuevos[0]),
                  ["Aplicativo.xml", "KVX.xml", f"KVX-12-{PARTIDA}.txt", DIBUJO, DIBUJO[:-4] + ".sys"], clase13=True)
    ui.buscar(DESCRIPCION, None)


def papeles(r):
    """Impr by keys on the final procedure: both sheets of the work papers
    open and the one shown last, sheet 2, holds the keys on its page; Escape
    closes it and the keys go to sheet 1, Escape again and they are back on
    Impr in the list. Under a window manager each sheet's frame, its title
    bar included, lies on the screen."""
    ui = r.ui
    elegir_tramite(r, DESCRIPCION)
    k.boton(r, "Impr")
    hojas = ["Papel de Trabajo (Hoja 2)", "Papel de Trabajo (Hoja 1)"]
    vistas = [ui.ventana(h) for h in hojas]
    for hoja, vista in zip(hojas, vistas):
        k.esperar_foco_en(r, lambda f: k.dentro(f, vista), f"las teclas en «{hoja}»")
        assert k.ventana_activa(r) == vista, nombre(k.ventana_activa(r))
        if r.entorno.gestor:
            x, y, ancho, alto = ventanas.marco_x(r, ventanas.ventana_x(r, nombre(vista)))
            assert x >= 0 and y >= 0 and x + ancho <= r.entorno.ancho and y + alto <= r.entorno.alto, \
                (hoja, (x, y, ancho, alto), (r.entorno.ancho, r.entorno.alto))
        _foto(r, "papeles-hoja-" + hoja[-2])
        ui.tecla("Escape")
        ui.esperar_que_no(hoja, None, exacto=False)
    k.esperar_foco(r, "Impr", (BOTON,))
    _foto(r, "papeles-cerrados")


# ---- class 11 --------------------------------------------------------------

def relevamiento(r):
    """A class-11 procedure by keys; its Siguiente opens the survey list;
    Alta, the number and description typed, Acep."""
    ui = r.ui
    k.boton(r, "Agre")
    k.lista(r, "Clase", "Fiscalización - Convenio CPA")
    k.lista(r, "Tipo", "Tipo 1101")
    k.lista(r, "Destino", "INMUEBLE URBANO")
    k.lista(r, "Nombre de NDD", "")
    k.campo(r, "Descripción del Trámite", DESCRIPCION_11)
    k.boton(r, "Acep")
    r.esperar_filas("Select Id_Tipo, Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?", (_cuit(r), DESCRIPCION_11),
                    lambda f: f == [(11, 1101)])
    elegir_tramite(r, DESCRIPCION_11)
    k.boton(r, "Siguiente")
    lista = ui.ventana(LISTA_REL, exacto=True)
    k.boton(r, "Alta")
    k.campo(r, "Número de trámite", str(NUMERO))
    k.campo(r, "Descripción", "Manzana por teclado")
    k.boton(r, "Acep")
    r.esperar_filas("Select aud_Nro, aud_Descrip From Auditoria Where Cuit=? And aud_Nro=?", (_cuit(r), NUMERO),
                    lambda f: f == [(NUMERO, "Manzana por teclado")])
    ui.buscar("Manzana por teclado", None, dentro=lista)


def importar(r):
    """Imp (the block to survey) by keys, the block file's path typed in the
    file dialog, "Importación Correcta" answered with Enter, Escape closes the
    import window."""
    ui = r.ui
    k.boton(r, "Imp - Importar Manzana a relevar")
    ventana = ui.ventana("Importación")
    titulo = ventana.name
    ruta = rel.archivo(r, f"M{NUMERO}_teclado.txt", [rel.linea(pda=3001, par=5, sup="100,25", baldio="B")])
    k.boton(r, "Seleccionar archivo de origen para la importación .........")
    elegir_archivo(r, ruta)
    k.responder(r, "Importación Correcta")
    r.esperar_filas("Select det_Pda From AuditoriaDetalle Where Cuit=? And det_Nro=?", (_cuit(r), NUMERO),
                    lambda f: f == [(3001,)])
    ui.tecla("Escape")  # the result view back to the layout
    ui.tecla("Escape")  # and the window closed
    ui.esperar_que_no(titulo, None, exacto=True)
    ui.ventana(LISTA_REL, exacto=True)


def parcela(r):
    """Siguiente opens the per-parcel window; Mod, the vacancy ticked with
    Space, the survey date typed, Acep: stored and loaded; Cerrar."""
    ui = r.ui
    k.boton(r, "Siguiente")
    detalle = ui.ventana(f"Relevamiento de Manzana - Trámite Nro. {NUMERO}", exacto=True)
    k.boton(r, "Mod")
    k.casilla(r, "Estado Baldío")
    fecha = k.tab_hasta(r, "Fecha Relev.", (TEXTO,))
    k.escribir(r, "01122026")  # only digits: the field puts in the separators
    esperar(lambda: ui.texto(fecha) == "01/12/2026", 10, "la fecha escrita")
    k.boton(r, "Acep")
    r.esperar_filas("Select det_EsBaldio, substr(det_FRelev, 1, 10), det_Cargado From AuditoriaDetalle "
                    "Where Cuit=? And det_Nro=?", (_cuit(r), NUMERO), lambda f: f == [(-1, "2026-12-01", -1)])
    k.boton(r, "Cerrar")
    esperar(lambda: not visible(detalle), 30, "que se cierre el relevamiento de la parcela")
    ui.ventana(LISTA_REL, exacto=True)


def paquete_relevamiento(r):
    """The survey list's Xml by keys: the folder typed, the box answered; an
    archive of the descriptor and the survey document; Anterior back to the
    procedure list."""
    ui = r.ui
    lista = ui.ventana(LISTA_REL, exacto=True)
    _foto(r, "lista-de-relevamientos")
    carpeta = _carpeta(r, "teclado11")
    k.boton(r, "Xml")
    elegir_carpeta(r, carpeta, foto="selector-de-carpeta-relevamiento")
    ui.cuadro("Se ha Generado", limite=120)
    k.responder(r, "Se ha Generado")
    nuevos = os.listdir(carpeta)
    zips = [n for n in nuevos if n.endswith(".zip")]
    assert len(zips) == 1, nuevos
    _leer_paquete(os.path.join(carpeta, zips[0]), ["Aplicativo.xml", "Fiscalizacion.xml"], clase13=False)
    r.esperar_filas("Select aud_generado From Auditoria Where Cuit=? And aud_Nro=?", (_cuit(r), NUMERO),
                    lambda f: len(f) == 1 and f[0][0])
    k.boton(r, "Anterior")
    ui.esperar_que_no(LISTA_REL, None, exacto=True)
    ui.buscar(DESCRIPCION_11, None)
    assert not visible(lista)


PASOS = [
    paso("solo teclado: el programa CAD suplente y el plano preparados", preparar),
    paso("solo teclado: un trámite de clase 13 tipo 1301 en la lista", tramite),
    paso("solo teclado: su parcela de origen", origen),
    paso("solo teclado: la identificación del edificio hasta el navegador", identificacion),
    paso("solo teclado: la planilla de unidades funcionales", planilla),
    paso("solo teclado: el titular completo", titulares),
    paso("solo teclado: las otras hojas y secciones de propiedad horizontal", otras_hojas),
    paso("solo teclado: fecha de mensura, plano de obra y profesional", registro),
    paso("solo teclado: ubicación, datos de mensura y parcela dominial", ubicacion_y_medidas),
    paso("solo teclado: el plano de esquema, Interface CAD y Trámite Finalizado", plano),
    paso("solo teclado: el paquete XML del trámite de clase 13", paquete),
    paso("solo teclado: Impr muestra los papeles de trabajo y Escape los cierra", papeles),
    paso("solo teclado: un relevamiento de manzana de clase 11", relevamiento),
    paso("solo teclado: el archivo de la manzana importado", importar),
    paso("solo teclado: una parcela relevada", parcela),
    paso("solo teclado: el paquete del relevamiento", paquete_relevamiento),
]
