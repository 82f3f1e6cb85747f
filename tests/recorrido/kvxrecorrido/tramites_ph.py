"""Moves of a horizontal-property procedure (class 13) along the chain: the
procedure added in the list, its parcel of origin, the identification of the
building's parcel, on to the navigator; and the CAD stand-in configured in the
road's home."""
import os
import struct

import pyatspi

from .accesible import TEXTO, habilitado, recorrer, rol, visible
from .entorno import esperar
from . import ventanas

DESCRIPCION_PH = "Edificio Torre Sur"


def a_la_lista(r):
    """From the navigator (or the list itself) back to the procedure list."""
    r.a_la_lista()


def tramite_ph(r, descripcion=DESCRIPCION_PH, tipo="Tipo 1301"):
    """A class-13 procedure added and accepted in the procedure list."""
    ui = r.ui
    ui.pulsar("Agre")
    ui.elegir("Clase", "Propiedad Horizontal")
    ui.elegir("Tipo", tipo)
    ui.escribir("Descripción del Trámite", descripcion)
    ui.pulsar("Acep")
    ui.buscar(descripcion, None)
    r.esperar_filas("Select Id_Tipo, Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?",
                    (float(r.entorno.CUIT), descripcion), lambda f: f == [(13, int(tipo.split()[-1]))])
    r.datos["tramite_ph"] = r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?",
                                       (float(r.entorno.CUIT), descripcion))[0][0]


def parcela_origen_ph(r, partido="12", partida="777", titular="Gomez Ana"):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.buscar("Partido", TEXTO)
    ui.pulsar("Agre")
    ui.escribir("Partido", partido)
    ui.escribir("Partida", partida)
    ui.escribir("Apellido Titular", titular)
    ui.pulsar("Acep")
    r.esperar_filas("Select det_Pdo, det_Pda From TramitesDetalle Where Cuit=? And Id_Tramite=?",
                    (float(r.entorno.CUIT), r.datos["tramite_ph"]), lambda f: f == [(int(partido), int(partida))])


def identificacion_ph(r, subparcela=None, plano=None):
    """The building's parcel: its nomenclature, state and notes; the
    subparcel (types that show it) and the approved plan (types 2 to 5)."""
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "1"), ("Letras de Chacra", "a"),
                         ("Quinta", "2"), ("Letras de Quinta", "b"), ("Fracción", "3"), ("Letras de Fracción", "c"),
                         ("Manzana", "9"), ("Letras de Manzana", "c"), ("Parcela", "4"), ("Letras de Parcela", "d")):
        ui.escribir(campo, valor)
    if subparcela is not None:
        ui.escribir("Sub", subparcela)
    if plano is not None:
        for campo, valor in zip(("Partido", "Orden", "Año"), plano):
            ui.escribir(campo, valor)
    ui.elegir("Estado", "")
    ui.elegir("Notas", "No")
    ui.pulsar("Aceptar")
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=?",
                    (float(r.entorno.CUIT), r.datos["tramite_ph"]), lambda f: len(f) == 1 and f[0][0])


def al_navegador_ph(r):
    """From the procedure list on through the chain to the navigator of the
    horizontal-property procedure (made before)."""
    ui = r.ui
    r.elegir_tramite(DESCRIPCION_PH)
    ui.pulsar("Siguiente")
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Siguiente")
    ui.buscar("Orden", TEXTO)  # the approved plan of the building's identification
    ui.pulsar("Siguiente")
    r.navegador()


def ajustar_cad(r):
    """Names the stand-in CAD program in the road's settings and gives the
    program the stand-in's environment; takes effect at the next start."""
    entorno = r.entorno
    suplente = _buscar_suplente(entorno.construccion)
    carpeta = os.path.join(entorno.env["XDG_CONFIG_HOME"], "KVX")
    os.makedirs(carpeta, exist_ok=True)
    ini = os.path.join(carpeta, "KVX.ini")
    lineas = open(ini).read().splitlines() if os.path.exists(ini) else []
    lineas = [l for l in lineas if not l.startswith("dwg=")]
    if "[Programas]" not in lineas:
        lineas += ["[Programas]"]
    lineas.insert(lineas.index("[Programas]") + 1, "dwg=" + suplente)
    with open(ini, "w") as f:
        f.write("\n".join(lineas) + "\n")
    informe = os.path.join(entorno.salida, "cad-informe.txt")
    if os.path.exists(informe):
        os.remove(informe)  # what the stand-in reports is this run's
    entorno.env.update(CAD_MODO="confirmar", CAD_CARPETA=os.path.join(entorno.programa, "Cad"),
                       CAD_INFORME=informe)
    return informe


def secciones_de_otros(r, salvo=()):
    """The rows of the sections the closing of the procedure asks for besides
    the horizontal-property ones (their windows are walked by their own step
    files), written into the user database while the program is stopped;
    salvo: the tables a step typed into their windows itself."""
    import sqlite3
    if r.entorno.kvx and r.entorno.kvx.poll() is None:
        raise AssertionError("el programa sigue en marcha")
    cuit, tramite = float(r.entorno.CUIT), r.datos["tramite_ph"]
    ordinal = r.consulta("Select Id_Ordinal From TramitesDetalle Where Cuit=? And Id_Tramite=?", (cuit, tramite))[0][0]
    base = sqlite3.connect(os.path.join(r.entorno.programa, "KVX.mdb"))
    try:
        filas = [
            ("Insert Into PlanoObra (Cuit, Id_Tramite, pla_Texto) Values (?, ?, ?)", (cuit, tramite, "Expte 4-123/2001")),
            ("Insert Into FechaMensura (Cuit, Id_Tramite, men_Fecha) Values (?, ?, ?)", (cuit, tramite, "2026-03-15")),
            ("Insert Into DatosProfesional (Cuit, Id_Tramite, pro_Nombre, pro_Matricula, pro_Cuit, pro_Profesion,"
             " pro_Domicilio) Values (?, ?, ?, ?, ?, ?, ?)",
             (cuit, tramite, "Lopez Marta", "1234", 27111111119.0, "Agrimensora", "Calle 8 Nro 456")),
            ("Insert Into Domicilios (Cuit, Id_Tramite, Id_Ordinal, dom_CalleU, dom_NumeroU, dom_LocaU)"
             " Values (?, ?, ?, ?, ?, ?)", (cuit, tramite, ordinal, "Calle 50", 1200, "La Plata")),
            ("Insert Into Superficie (Cuit, Id_Tramite, Id_Ordinal, sup_DomCat, sup_Metros) Values (?, ?, ?, 'C', ?)",
             (cuit, tramite, ordinal, 300.0)),
            ("Insert Into Superficie (Cuit, Id_Tramite, Id_Ordinal, sup_DomCat, sup_Metros) Values (?, ?, ?, 'D', ?)",
             (cuit, tramite, ordinal, 300.0)),
        ]
        for i, (rumbo, largo) in enumerate(((1, 10.0), (3, 30.0)), start=1):
            for tabla in ("LadosParcela", "LadosDominial"):
                filas.append((f"Insert Into {tabla} (Cuit, Id_Tramite, Id_Ordinal, lad_Ordinal, Id_Rumbo, lad_Long,"
                              " Id_CaraParc, lad_Descr) Values (?, ?, ?, ?, ?, ?, 1, ?)",
                              (cuit, tramite, ordinal, i, rumbo, largo, f"Lindero {i}")))
        for sql, valores in filas:
            if sql.split()[2] not in salvo:
                base.execute(sql, valores)
        base.commit()
    finally:
        base.close()


def elegir_archivo(r, ruta):
    """Answers the open-file dialog as a user does: the full path typed into
    the file name box, then Enter."""
    ui = r.ui
    dialogo = ui.ventana("Seleccione el Archivo a Adjuntar")
    ventanas.entera(r, dialogo, "seleccione-el-archivo")
    campo = next((a for a in recorrer(dialogo) if rol(a) == TEXTO and habilitado(a)), None)
    assert campo is not None, ui.volcar(dialogo)
    ui.enfocar(campo)
    ui.tecla("ctrl+a", "BackSpace")
    ui.escribir_teclas(ruta)
    ui.tecla("Return")
    esperar(lambda: not visible(dialogo), 30, "que se cierre el diálogo de archivo")


def _buscar_suplente(construccion):
    conocido = os.path.join(construccion, "src", "sections", "drawing", "kvx_cad_suplente")
    if os.path.exists(conocido):
        return conocido
    for raiz, _, archivos in os.walk(construccion):
        if "kvx_cad_suplente" in archivos:
            return os.path.join(raiz, "kvx_cad_suplente")
    raise AssertionError("la construcción no tiene kvx_cad_suplente")


def leer_dbf(ruta):
    """The live records of a dBase III file: a list of {field: text}."""
    with open(ruta, "rb") as f:
        datos = f.read()
    n, cabecera, largo = struct.unpack("<IHH", datos[4:12])
    campos = []
    p = 32
    while datos[p] != 0x0D:
        nombre = datos[p:p + 11].split(b"\0")[0].decode("latin-1")
        campos.append((nombre, datos[p + 16]))
        p += 32
    filas = []
    for i in range(n):
        reg = datos[cabecera + i * largo: cabecera + (i + 1) * largo]
        if not reg or reg[0:1] == b"*":
            continue
        fila, q = {}, 1
        for nombre, ancho in campos:
            fila[nombre] = reg[q:q + ancho].decode("latin-1").strip()
            q += ancho
        filas.append(fila)
    return filas
