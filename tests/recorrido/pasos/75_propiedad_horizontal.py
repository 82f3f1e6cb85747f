"""A horizontal-property procedure (class 13, type 1305): made in the list, its
parcel and the building's identification, then on the navigator the surface
sheets and the horizontal-property sections, one row in each; after a restart
every row shows again."""
import subprocess

import pyatspi

from kvxrecorrido import esperar, paso, teclado, ventanas
from kvxrecorrido.accesible import BOTON, CASILLA, LIMITE, TEXTO, rol
from kvxrecorrido import tramites_ph as ph

def _clave(r):
    return (float(r.entorno.CUIT), r.datos["tramite_ph"])


def tramite(r):
    ph.a_la_lista(r)
    ph.tramite_ph(r, tipo="Tipo 1305")
    ph.parcela_origen_ph(r)
    ph.identificacion_ph(r, subparcela="5ab", plano=("12", "345", "2001"))
    r.ui.pulsar("Siguiente")
    r.navegador()
    r.ui.nodo("Planilla de Unidades Funcionales")


def _abrir(r, nodo, titulo_grilla=None):
    r.ui.abrir_nodo(nodo)
    return r.ui.buscar("Salir", r.ui_roles().BOTON, habil=True)


def _salir(r, nodo):
    r.ui.pulsar("Salir")
    r.ui.esperar_que_no("Salir", r.ui_roles().BOTON)
    r.ui.nodo(nodo)


def grillas_de_la_planilla(r):
    """The sheet's grid and its sub-lists are announced by their names."""
    _abrir(r, "Planilla de Unidades Funcionales")
    ventanas.grillas_nombradas(r, ())
    _salir(r, "Planilla de Unidades Funcionales")


def marco_de_la_planilla(r):
    """The functional-unit sheet's frame: a sizable window with a close box and
    a maximise box. Under a window manager its title bar is the manager's
    (taller than the border) and closing, maximising and resizing are allowed;
    made larger through the window system only its grid stretches, the
    buttons following the grid's right edge; browsing, the close the manager
    asks for (Alt+F4) unloads it as "Salir" does."""
    ui = r.ui
    salir = _abrir(r, "Planilla de Unidades Funcionales")
    v = ui.ventana("Planilla de Unidades Funcionales")
    ventanas.entera(r, v, "planilla-uf")
    ventana = ventanas.ventana_x(r, v.name)
    if r.entorno.gestor:
        izquierdo, derecho, arriba, abajo = ventanas.bordes_del_gestor(r, ventana)
        assert arriba > abajo, (izquierdo, derecho, arriba, abajo)
        acciones = ventanas.propiedad_x(r, ventana, "_NET_WM_ALLOWED_ACTIONS")
        for accion in ("_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"):
            assert accion in acciones, acciones
    x, y, ancho, alto = ui.extension(v)
    grilla = max((g for _, g in ventanas.grillas(ui) if ui.extension(g)[1] < y + alto // 2
                  and x <= ui.extension(g)[0] < x + ancho), key=lambda g: ui.extension(g)[2])
    _, _, ancho_grilla, alto_grilla = ui.extension(grilla)
    boton = ui.extension(salir)[0]
    subprocess.run(["xdotool", "windowsize", ventana, str(ancho + 150), str(alto + 90)], env=r.entorno.env,
                   check=True, timeout=30)
    esperar(lambda: ui.extension(v)[2:] == (ancho + 150, alto + 90), 30, "la planilla agrandada")
    esperar(lambda: ui.extension(grilla)[2:] == (ancho_grilla + 150, alto_grilla + 90)
            and ui.extension(salir)[0] == boton + 150, 30, "la grilla estirada y los botones tras ella")
    ventanas.mirar(r, "planilla-agrandada")
    if r.entorno.gestor:
        ui.tecla("alt+F4")
        ui.esperar_que_no("Salir", r.ui_roles().BOTON)
        r.ui.nodo("Planilla de Unidades Funcionales")
    else:
        _salir(r, "Planilla de Unidades Funcionales")


def planilla_uf(r):
    _abrir(r, "Planilla de Unidades Funcionales")
    r.ui.pulsar("Alt")
    # The unit comes from the parcel's subparcel "5ab": the digits.
    assert r.ui.texto(r.ui.buscar("U.F.", TEXTO)) == "5", r.ui.texto(r.ui.buscar("U.F.", TEXTO))
    r.ui.escribir("Planta Orig.", "1")
    r.ui.escribir("Polígonos que la Integran", "1")
    r.ui.escribir("Cubierta", "40,5")
    r.ui.elegir("Destino", "")
    r.ui.elegir("Estado", "")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select pla_NroUF, pla_Planta, pla_Poligono, pla_SupCub, pla_TotUF From PlanillaUF"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("5", "1", "01", 40.5, 40.5)])
    _salir(r, "Planilla de Unidades Funcionales")


def _dentro_de(a, tabla):
    while a is not None:
        if a == tabla:
            return True
        a = a.parent
    return False


def tab_fuera_de_la_planilla(r):
    """The user clicks the row just listed in the sheet, then goes on by
    keyboard: Tab, Shift+Tab and Ctrl+Tab each leave the grid for another
    control of the window."""
    ui = r.ui
    _abrir(r, "Planilla de Unidades Funcionales")
    for teclas in ("Tab", "shift+Tab", "ctrl+Tab"):
        celda = ui.buscar("40,50", (pyatspi.ROLE_TABLE_CELL,), exacto=True)
        tabla = celda.parent
        while tabla is not None and rol(tabla) not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
            tabla = tabla.parent
        ui.clic(celda)
        esperar(lambda: _dentro_de(ui.foco(), tabla), LIMITE, "el foco en la grilla de la planilla")
        ui.tecla(teclas)
        esperar(lambda: ui.foco() is not None and not _dentro_de(ui.foco(), tabla), LIMITE,
                f"{teclas} fuera de la grilla de la planilla")
    _salir(r, "Planilla de Unidades Funcionales")


def sublistas_de_la_planilla(r):
    """A sub-list's "Cancelar" and "Aceptar" hide themselves and hand the keys
    on: to its "Nuevo" while it holds no row, to its grid once it does (they
    used to leave them on no control at all). The ramp typed is deleted again."""
    ui = r.ui
    _abrir(r, "Planilla de Unidades Funcionales")
    ui.pulsar("Mod")
    ui.pulsar("Escaleras: Nuevo")
    teclado.esperar_foco(r, "Escaleras: Planta", TEXTO)
    ui.pulsar("Escaleras: Cancelar")
    teclado.esperar_foco(r, "Escaleras: Nuevo", (BOTON,))
    ui.pulsar("Rampas: Nuevo")
    ui.escribir("Rampas: Planta", "1")
    ui.escribir("Rampas: Polígono", "2")
    ui.escribir("Rampas: m2", "3")
    ui.pulsar("Rampas: Aceptar")
    tabla = ui.buscar("Rampas", (pyatspi.ROLE_TABLE,), exacto=False)
    teclado.esperar_foco_en(r, lambda f: _dentro_de(f, tabla), "el foco en la grilla de «Rampas» tras «Aceptar»")
    ui.pulsar("Rampas: Eliminar")
    ui.responder("Sí", "Confirma Eliminar la Superficie Externa ?")
    ui.pulsar("Canc")
    r.esperar_filas("Select count(*) From PlanillaSpRa Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(0,)])
    _salir(r, "Planilla de Unidades Funcionales")


def planilla_uc(r):
    _abrir(r, "Planilla de Unidades Complementarias")
    r.ui.pulsar("Alt")
    r.ui.escribir("U.C.", "a")
    r.ui.escribir("Planta Orig.", "1")
    r.ui.escribir("Polígonos que la Integran", "2")
    r.ui.escribir("Cubierta", "12,25")
    r.ui.elegir("Destino", "")
    r.ui.elegir("Estado", "")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select pla_NroUC, pla_Poligono, pla_SupCub, pla_TotUC From PlanillaUC"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("A", "02", 12.25, 12.25)])
    _salir(r, "Planilla de Unidades Complementarias")


def superficies_comunes(r):
    _abrir(r, "Superficies Comunes")
    r.ui.pulsar("Alt")
    r.ui.escribir("Planta", "2")
    r.ui.escribir("Cubierta", "30")
    r.ui.escribir("Muros y Tubos", "1,5")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select pla_Planta, pla_SupCub, pla_TotMT, pla_Total From PlanillaSC"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("2", 30.0, 1.5, 31.5)])
    _salir(r, "Superficies Comunes")


def designacion(r):
    _abrir(r, "Designación del Bien")
    r.ui.pulsar("Alt")
    r.ui.escribir("Cuartel", "IV")
    r.ui.escribir("Manzana Número", "7")
    r.ui.escribir("Manzana Letra", "b")
    r.ui.tildar("Parte Manz")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select ide_Cuartel, ide_ManzanaN, ide_ManzanaL, ide_PteManz From DesigBienPH"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: len(f) == 1 and f[0][:3] == ("IV", 7, "b") and f[0][3])
    _salir(r, "Designación del Bien")


def inscripcion(r):
    _abrir(r, "Inscripción de Dominio")
    r.ui.pulsar("Alt")
    r.ui.elegir("Tipo", "Matr")
    r.ui.escribir("Número", "4567")
    r.ui.escribir("Año", "1999")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select ide_TipoDom, ide_Descr, ide_NroDom, ide_AnioDom From InscripDominioPH"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(5, "Matrícula", "4567", 1999)])
    _salir(r, "Inscripción de Dominio")


def plano_antecedente(r):
    _abrir(r, "Plano Antecedente")
    r.ui.pulsar("Alt")
    r.ui.escribir("Nro. Orden", "88")
    r.ui.escribir("Año", "1990")
    r.ui.pulsar("Acep")
    r.esperar_filas("Select ant_Pdo, ant_Orden, ant_Ano From PlanoAntecedentePH Where Cuit=? And Id_Tramite=?",
                    _clave(r), lambda f: len(f) == 1 and str(f[0][1]) == "88" and f[0][2] == 1990)
    _salir(r, "Plano Antecedente")


def notas(r):
    _abrir(r, "Notas PH")
    r.ui.pulsar("Alt")
    r.ui.elegir("Tipo de Nota", "")
    r.ui.tildar("Debe Constar en Reglamento de Copropiedad")
    r.ui.escribir("Texto de la Nota", "Cochera comun al fondo", salir=False)
    r.ui.pulsar("Acep")
    r.esperar_filas("Select Id_Ordinal, not_Texto, not_Consta From NotasPH Where Cuit=? And Id_Tramite=?",
                    _clave(r), lambda f: len(f) == 1 and f[0][:2] == (1, "Cochera comun al fondo") and f[0][2])
    _salir(r, "Notas PH")


def de_nuevo(r):
    ui = r.ui
    r.reiniciar()
    ph.al_navegador_ph(r)
    _abrir(r, "Planilla de Unidades Funcionales")
    ui.buscar("40,50", None, exacto=False)
    _salir(r, "Planilla de Unidades Funcionales")
    _abrir(r, "Planilla de Unidades Complementarias")
    ui.buscar("12,25", None, exacto=False)
    _salir(r, "Planilla de Unidades Complementarias")
    _abrir(r, "Superficies Comunes")
    ui.buscar("31,50", None, exacto=False)
    _salir(r, "Superficies Comunes")
    for nodo, campo, valor in (("Designación del Bien", "Cuartel", "IV"),
                               ("Inscripción de Dominio", "Número", "4567"),
                               ("Plano Antecedente", "Nro. Orden", "88")):
        _abrir(r, nodo)
        caja = ui.buscar(campo, TEXTO)
        assert ui.texto(caja) == valor, (nodo, ui.texto(caja))
        _salir(r, nodo)
    _abrir(r, "Notas PH")
    assert ui.texto(ui.buscar("Texto de la Nota", TEXTO)) == "Cochera comun al fondo"
    _salir(r, "Notas PH")


PASOS = [
    paso("propiedad horizontal: trámite de clase 13 tipo 1305 hasta el navegador", tramite),
    paso("propiedad horizontal: las grillas de la planilla tienen nombre", grillas_de_la_planilla),
    paso("propiedad horizontal: la planilla se agranda y se cierra como su marco lo ofrece", marco_de_la_planilla),
    paso("propiedad horizontal: planilla de unidades funcionales", planilla_uf),
    paso("propiedad horizontal: Tab sale de la grilla de la planilla", tab_fuera_de_la_planilla),
    paso("propiedad horizontal: Aceptar y Cancelar de una sub-lista dejan las teclas en ella", sublistas_de_la_planilla),
    paso("propiedad horizontal: planilla de unidades complementarias", planilla_uc),
    paso("propiedad horizontal: superficies comunes", superficies_comunes),
    paso("propiedad horizontal: designación del bien", designacion),
    paso("propiedad horizontal: inscripción de dominio", inscripcion),
    paso("propiedad horizontal: plano antecedente", plano_antecedente),
    paso("propiedad horizontal: notas", notas),
    paso("propiedad horizontal: todo se ve tras reiniciar", de_nuevo),
]
