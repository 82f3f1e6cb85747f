"""A class-3 procedure of type 302 whose subparcel "1A" is a joined
complementary unit ("Con Unidad Complementaria (UC) reunida."), without an
enlargement: made in the list and taken through its chain, its sections
written while the program is stopped (their windows are walked by their own
step files), then Siguiente in its navigator offers the scheme drawing step
"Plano", where the drawing is chosen in the file dialog; "Trámite
Finalizado", and XML makes its package with the drawing and its companion;
Impr then shows its two sheets of work papers.
Such a procedure used to be marked final without any drawing step and then
refused by XML ("Debe Ingresar la Ubicación del Esquema Gráfico a
Presentar.")."""
import os
import re
import sqlite3
import subprocess

from kvxrecorrido import paso, secciones, ventanas
from kvxrecorrido import tramites_ph as ph
from kvxrecorrido.accesible import BOTON, CASILLA, COMBO, OPCION, TEXTO, habilitado, nombre
from kvxrecorrido.entorno import esperar
from kvxrecorrido.paquete import paquete as armar_paquete

DESCRIPCION = "Unidad Norte 302"
PARTIDA = "682"
DIBUJO = "esquema302.dwg"


def _clave(r):
    return (float(r.entorno.CUIT), r.datos["tramite_302"])


def tramite(r):
    ui = r.ui
    secciones.hasta_la_identificacion(r, "Clase 3", "Tipo 302", DESCRIPCION, PARTIDA)
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "8"), ("Letras de Manzana", "c"), ("Parcela", "5"), ("Letras de Parcela", "a"),
                         ("Sub", "1A")):
        caja = ui.existe(campo, (TEXTO,))
        if caja is not None and habilitado(caja):
            ui.escribir(campo, valor)
            if not ui.texto(caja).strip():
                ui.escribir(campo, "a")
    ui.tildar("Con Unidad Complementaria (UC) reunida.")
    if ui.existe("Estado", (COMBO,)) is not None:
        ui.elegir("Estado", "Construida")
    if ui.existe("Notas", (COMBO,)) is not None:
        ui.elegir("Notas", "No", salir=False)
    if ui.existe("Número de Trámite / Oblea Registral", (OPCION,)):
        ui.pulsar("Número de Trámite / Oblea Registral", roles=(OPCION,))
        ui.escribir("Número de trámite u oblea registral", "654321")
    ui.pulsar("Aceptar" if ui.existe("Aceptar", (BOTON,)) else "Acep")
    r.esperar_filas("Select d.det_SubP, d.det_UCReunida, d.Id_EstadoC From TramitesDetalle d, Tramites t"
                    " Where d.Cuit=t.Cuit And d.Id_Tramite=t.Id_Tramite And t.tra_Aclara=?", (DESCRIPCION,),
                    lambda f: len(f) == 1 and f[0][0] == "1A" and bool(f[0][1]) and f[0][2] == 0)
    r.datos["tramite_302"] = r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?",
                                        (float(r.entorno.CUIT), DESCRIPCION))[0][0]
    ui.pulsar("Siguiente")
    ui.nodo("Descripción del Inmueble", r.navegador())


def marco_del_informe(r):
    """A section window's frame as its design gives it, a fixed dialog without
    control box: "Informe Técnico Profesional" shows its caption in a title bar
    of its own above its controls, with no close, minimise or maximise button.
    Under a window manager the manager draws only its border (its own title
    bar would bring the close and minimise buttons openbox keeps whatever a
    window asks), and a minimise the manager still offers is undone at once;
    the bar moves the window as a title bar does."""
    ui = r.ui
    secciones.abrir(r, "Informe Técnico Profesional")
    v = ui.ventana("Trámites - ")
    esperar(lambda: ui.existe("Alt", (BOTON,), dentro=v) is not None, 30, "los botones del informe")
    x, y, ancho, alto = ui.extension(v)
    # The window's one child is its client area, below the caption bar: the
    # bar itself is nothing a screen reader meets.
    hijos = [v.getChildAtIndex(i) for i in range(v.childCount)]
    assert len(hijos) == 1, [(nombre(h), h.getRoleName()) for h in hijos]
    cx, cy, cancho, calto = ui.extension(hijos[0])
    barra = cy - y
    assert cx == x and cancho == ancho and 15 <= barra <= 40 and cy + calto == y + alto, \
        ((x, y, ancho, alto), (cx, cy, cancho, calto))
    ventana = ventanas.ventana_x(r, v.name)
    bordes = ventanas.bordes_del_gestor(r, ventana)
    if r.entorno.gestor:
        izquierdo, derecho, arriba, abajo = bordes
        assert arriba == abajo == izquierdo == derecho and arriba <= 4, bordes
        acciones = ventanas.propiedad_x(r, ventana, "_NET_WM_ALLOWED_ACTIONS")
        for accion in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            assert accion not in acciones, acciones
        # openbox still minimises a dialog by its keys or its window menu: the
        # window comes back at once, as its title bar offers no minimising.
        # xprop prints the property as it reads it once told of a change, not
        # as the change left it: on a loaded machine both changes (to Iconic
        # and back) may be read after the second, and print Normal twice.
        # openbox writes WM_STATE only when the state changes, so two writes
        # after the first print, the last one Normal, are the window
        # minimised and back, whatever each print shows.
        estados = ventanas.espiar_x(r, ventana, "WM_STATE")
        try:
            subprocess.run(["xdotool", "windowminimize", ventana], env=r.entorno.env, check=True, timeout=30)

            def minimizada_y_de_vuelta():
                leidos = re.findall(r"window state: (\w+)", estados.leido())
                return len(leidos) >= 3 and leidos[-1] == "Normal"
            esperar(minimizada_y_de_vuelta, 30, "la ventana minimizada por el gestor y de vuelta")
        finally:
            estados.terminar()
    else:
        assert bordes is None, bordes
    r.entorno.captura("informe-marco-" + ("gestor" if r.entorno.gestor else "sin-gestor"))
    # Dragged by its caption bar, the window follows the pointer.
    ui._xdotool(["mousemove", "--sync", str(x + 80), str(y + barra // 2), "mousedown", "1"])
    ui._xdotool(["mousemove", "--sync", str(x + 140), str(y + barra // 2 + 40)])
    ui._xdotool(["mouseup", "1"])
    ui._puntero = None
    esperar(lambda: ui.extension(v)[:2] == (x + 60, y + 40), 30, "la ventana movida por su barra de título")
    secciones.salir(r, v)


def secciones_cargadas(r):
    """The owner, the domain inscription, the unit's description with its two
    sheets, the location, the restrictions and the technical report, as their
    windows store them, written while the program is stopped; and the scheme
    drawing with the digest companion the drawing template writes."""
    r.salir()
    cuit, tramite = _clave(r)
    ordinal = r.consulta("Select Id_Ordinal From TramitesDetalle Where Cuit=? And Id_Tramite=?", (cuit, tramite))[0][0]
    hoja = ("pla_Planta, pla_Poligono, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, pla_ep_Int, pla_es_Int,"
            " pla_ra_Int, pla_SuperP, pla_TotPol, Id_Estado")
    valores_hoja = ("PB", "1", 40.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 40.5, 1)
    filas = [
        ("Update Titulares Set tit_Nomb='ANA', tit_Calle='MITRE', tit_EsTitu='Si' Where Cuit=? And Id_Tramite=?",
         (cuit, tramite)),
        ("Insert Into InscripDominio (Cuit, Id_Tramite, Id_Ordinal, ide_Ordinal, Id_TipoDom) Values (?, ?, ?, 1, 1)",
         (cuit, tramite, ordinal)),
        ("Insert Into DescripcionPH (Cuit, Id_Tramite, Id_Ordinal, des_Pdo, des_Numero, des_Anio, des_UnFun,"
         " des_NroUnidad, Id_Estado, des_Poligonos, des_SupCub, des_SupTot) Values (?, ?, ?, 12, 4521, 2015, 1, '1', 1,"
         " '00-01', 40.5, 40.5)", (cuit, tramite, ordinal)),
        (f"Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_TotUF, Id_DestinoUF, {hoja})"
         f" Values (?, ?, 1, '1', 40.5, 1, {', '.join('?' * len(valores_hoja))})", (cuit, tramite) + valores_hoja),
        (f"Insert Into PlanillaUC (Cuit, Id_Tramite, Id_Ordinal, pla_NroUC, pla_TotUC, Id_DestinoUC, {hoja})"
         f" Values (?, ?, 1, 'A', 40.5, 1, {', '.join('?' * len(valores_hoja))})", (cuit, tramite) + valores_hoja),
        ("Insert Into Domicilios (Cuit, Id_Tramite, Id_Ordinal, dom_CalleU, dom_NumeroU, dom_LocaU)"
         " Values (?, ?, ?, 'CALLE 50', 1200, 'LA PLATA')", (cuit, tramite, ordinal)),
        ("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, Id_Tipo, Id_Clase, res_Parcelas,"
         " res_EsNota) Values (?, ?, ?, 1, 1, 1, 0, 0)", (cuit, tramite, ordinal)),
        ("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, Id_Tipo, Id_Clase, res_Parcelas,"
         " res_EsNota) Values (?, ?, ?, 2, 1, 99, 0, 0)", (cuit, tramite, ordinal)),
        ("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, ?, ?, 'Sin novedad')",
         (cuit, tramite, ordinal)),
    ]
    base = sqlite3.connect(os.path.join(r.entorno.programa, "KVX.mdb"))
    try:
        for sql, valores in filas:
            base.execute(sql, valores)
        base.commit()
    finally:
        base.close()
    r.datos["esquema302"] = r.entorno.dibujo(DIBUJO, b"AC1015 esquema de la unidad")
    r.iniciar()
    r.ir_al_navegador(DESCRIPCION)


def plano(r):
    """Siguiente offers the scheme drawing step, walked by keys alone:
    Enter on "Ubicar Plano", the drawing chosen in the file dialog, and the
    keys are back on "Ubicar Plano" beside the new row; Tab goes to
    "Finalizar" and Enter presses it; the procedure is final."""
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.enfocar(ui.buscar("Ubicar Plano", (BOTON,)))
    ui.tecla("Return")
    ph.elegir_archivo(r, r.datos["esquema302"])
    r.esperar_filas("Select det_Tipo, det_Archivo From TramitesDocumentacion Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Esquema", DIBUJO)])
    ui.buscar(DIBUJO, None)
    esperar(lambda: nombre(ui.foco()) == "Ubicar Plano", 30, "las teclas de nuevo en «Ubicar Plano»")
    ui.tecla("Tab")
    esperar(lambda: nombre(ui.foco()) == "Finalizar", 30, "el foco en «Finalizar» tras Tab")
    ui.tecla("Return")
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar(DESCRIPCION, None)


def paquete(r):
    """XML makes the package: the drawing and its companion travel with it,
    and the procedure stays final."""
    armar_paquete(r, DESCRIPCION, ["Aplicativo.xml", "KVX.xml", "KVX-12-" + PARTIDA + ".txt", DIBUJO,
                                   DIBUJO[:-4] + ".sys"])
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)], limite=0)


def papeles(r):
    """Impr in the list prints the final procedure's work papers: both sheets
    open, each in a preview of its own showing its first page, and Escape
    closes each one it is pressed in."""
    r.elegir_tramite(DESCRIPCION)
    r.ui.pulsar("Impr")
    for hoja in ("Papel de Trabajo (Hoja 2)", "Papel de Trabajo (Hoja 1)"):
        vista = r.ui.ventana(hoja)
        indicador = r.ui.buscar("Página 1 de", None, dentro=vista, exacto=False)
        r.ui.clic(indicador)  # the keys to this preview
        r.ui.tecla("Escape")
        r.ui.esperar_que_no(hoja, None, exacto=False)
    r.ui.buscar(DESCRIPCION, None)


PASOS = [
    paso("tipo 302: subparcela 1A con UC reunida hasta su navegador", tramite),
    paso("tipo 302: el Informe Técnico Profesional con su título y sin botones en la barra", marco_del_informe),
    paso("tipo 302: sus secciones cargadas y el plano de esquema preparado", secciones_cargadas),
    paso("tipo 302: Siguiente ofrece el plano de esquema y el trámite queda final", plano),
    paso("tipo 302: XML arma el paquete con el plano", paquete),
    paso("tipo 302: Impr muestra los dos papeles de trabajo", papeles),
]
