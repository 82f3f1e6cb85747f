"""The block-survey audit: a class-11 procedure's Siguiente opens the survey
list; a survey is added, its block file imported through the import window
(a file with a bad line refused first), then one parcel's survey is entered
in the per-parcel window and found again after a restart. Starts with the
navigator showing and ends on the procedure list."""
import os

import pyatspi

from kvxrecorrido import esperar, paso, ventanas
from kvxrecorrido.accesible import BOTON, CASILLA, TEXTO, estado
from kvxrecorrido import relevamiento as rel

DESCRIPCION = "Relevamiento Manzana 12"
NUMERO = 37
LISTA = "Relevamiento de Manzana"
IMPORTA = "Importación"
DETALLE = f"Relevamiento de Manzana - Trámite Nro. {NUMERO}"
ELEGIR = "Seleccionar archivo de origen para la importación ........."


def _cuit(r):
    return float(r.entorno.CUIT)


def _a_la_lista_de_relevamientos(r):
    r.elegir_tramite(DESCRIPCION)
    r.ui.pulsar("Siguiente")
    return r.ui.ventana(LISTA, exacto=True)


def _a_la_lista_de_tramites(r, detalle):
    """Cerrar shows the survey list again, its Anterior the procedure list."""
    r.ui.pulsar("Cerrar", dentro=detalle)
    lista = r.ui.ventana(LISTA, exacto=True)
    r.ui.pulsar("Anterior", dentro=lista)
    r.ui.esperar_que_no(LISTA, None, exacto=True)
    r.ui.buscar("Trámites", None, exacto=False)
    r.ui.buscar(DESCRIPCION, None)


def tramite(r):
    """From the navigator back to the procedure list, a class-11 procedure
    added there, its Siguiente opens the survey list; a survey added."""
    r.a_la_lista()
    rel.tramite_clase11(r, DESCRIPCION)
    r.esperar_filas("Select Id_Tipo, Id_Subtra From Tramites Where Cuit=? And tra_Aclara=?",
                    (_cuit(r), DESCRIPCION), lambda f: f == [(11, 1101)])
    lista = _a_la_lista_de_relevamientos(r)
    r.ui.pulsar("Alta", dentro=lista)
    r.ui.escribir("Número de trámite", str(NUMERO), dentro=lista)
    r.ui.escribir("Descripción", "Manzana doce", dentro=lista)
    r.ui.pulsar("Acep", dentro=lista)
    r.esperar_filas("Select aud_Nro, aud_Descrip, aud_generado From Auditoria Where Cuit=?", (_cuit(r),),
                    lambda f: f == [(NUMERO, "Manzana doce", 0)])
    r.ui.buscar("Manzana doce", None, dentro=lista)


def _importar(r, ventana, ruta):
    r.ui.pulsar(ELEGIR, dentro=ventana)
    rel.elegir_archivo(r, ruta, IMPORTA)


def _resultado(r, ventana):
    """The log once its result block is written (it ends with the FIN line)."""
    campo = r.ui.buscar("Resultado de la importación", (TEXTO,), dentro=ventana)
    return esperar(lambda: "FIN" in r.ui.texto(campo) and r.ui.texto(campo), 30,
                   "el bloque de resultado de la importación")


def importar(r):
    """Imp opens the import window on the survey; a file with a bad line is
    refused with its Spanish message and nothing is loaded; a sound file of
    two parcels is loaded."""
    lista = r.ui.ventana(LISTA, exacto=True)
    rel.pulsar_boton(r, "Imp", "Manzana a relevar", dentro=lista)
    ventana = r.ui.ventana(IMPORTA)
    titulo = ventana.name
    assert f"C.U.I.T. {r.entorno.CUIT} - Trámite Nro. {NUMERO}" in titulo, titulo

    malo = rel.archivo(r, f"M{NUMERO}_malo.txt", [rel.linea(pda=2001), rel.linea(pda=2002, secc="A.")])
    _importar(r, ventana, malo)
    texto = _resultado(r, ventana)
    assert ("Error en reg. 2 - El separador decimal debe ser la coma, o hay algun punto en el archivo de "
            "importación") in texto, texto
    assert "ha fracasado, ningun registro se ha importado." in texto, texto
    assert r.consulta("Select count(*) From AuditoriaDetalle Where Cuit=?", (_cuit(r),)) == [(0,)]
    with open(os.path.join(r.entorno.programa, "InconImport.txt"), "rb") as f:
        assert f.read().decode("cp1252").startswith('"Error en reg. 2 - El separador decimal'), "InconImport.txt"
    r.ui.pulsar("Salir", dentro=ventana)  # back to the layout

    bueno = rel.archivo(r, f"M{NUMERO}_manzana.txt",
                        [rel.linea(pda=1001, par=3, sup="250,50", baldio="B"),
                         rel.linea(pda=1002, par=4, sup="12.5", baldio=" ")])
    _importar(r, ventana, bueno)
    r.ui.responder("Aceptar", "Importación Correcta")
    texto = _resultado(r, ventana)
    assert "ha sido exitosa." in texto and "Se han importado 2 de 2 registro(s)." in texto, texto
    # the box shows the block first and the end last, from its first line
    assert texto.startswith("- Día: ") and texto.rstrip().endswith("FIN   - - - - - - - - - - - - -"), texto
    r.entorno.captura("resultado-de-la-importacion")
    r.esperar_filas("Select det_Pdo, det_Pda, det_ParN, det_SupTerr, det_RelBaldio, det_Cargado "
                    "From AuditoriaDetalle Where Cuit=? And det_Nro=? Order By det_Pda", (_cuit(r), NUMERO),
                    lambda f: f == [(45, 1001, 3, 250.5, "S", 0), (45, 1002, 4, 12.5, "N", 0)])
    # The staging table is emptied; both rows carry one import stamp.
    assert r.consulta("Select count(*) From Importacion") == [(0,)]
    assert r.consulta("Select count(Distinct FechaImportacion) From AuditoriaDetalle Where Cuit=?",
                      (_cuit(r),)) == [(1,)]
    r.ui.pulsar("Salir", dentro=ventana)  # the result view closes: the layout again
    r.ui.buscar(ELEGIR, None, dentro=ventana)
    r.ui.tecla("Escape")  # and ESC closes the window, as Salir does
    r.ui.esperar_que_no(titulo, None, exacto=True)
    r.ui.ventana(LISTA, exacto=True)


def parcela(r):
    """Siguiente opens the per-parcel window on the new rows; Mod, the vacancy
    ticked, Acep asks for the survey date with the focus back in it; the date
    typed, Acep: stored and marked loaded. Back to the procedure list."""
    lista = r.ui.ventana(LISTA, exacto=True)
    r.ui.pulsar("Siguiente", dentro=lista)
    detalle = r.ui.ventana(DETALLE, exacto=True)
    r.ui.buscar("1001", None, dentro=detalle, exacto=True)
    # What the survey asks of the current parcel, as the file said.
    for campo, texto in (("Releva Estado Baldía", "Releva Estado Baldía: SI"),
                         ("Releva Domicilio", "Releva Domicilio: NO")):
        esperar(lambda: r.ui.texto(r.ui.buscar(campo, (TEXTO,), dentro=detalle)).strip() == texto, 10, texto)
    r.ui.pulsar("Mod", dentro=detalle)
    r.ui.tildar("Estado Baldío", dentro=detalle)
    r.ui.pulsar("Acep", dentro=detalle)
    r.ui.responder("Aceptar", 'Debe completar el dato "Fecha Relev.".')
    fecha = r.ui.buscar("Fecha Relev.", (TEXTO,), dentro=detalle)
    esperar(lambda: estado(fecha, pyatspi.STATE_FOCUSED), 10, "el foco en la fecha tras el cuadro")
    r.ui.escribir_teclas("01122026")  # only digits: the field puts in the separators
    esperar(lambda: r.ui.texto(fecha) == "01/12/2026", 10, "la fecha escrita")
    r.ui.pulsar("Acep", dentro=detalle)
    r.esperar_filas("Select det_Pda, det_EsBaldio, substr(det_FRelev, 1, 10), det_Cargado From AuditoriaDetalle "
                    "Where Cuit=? And det_Nro=? Order By det_Pda", (_cuit(r), NUMERO),
                    lambda f: f == [(1001, -1, "2026-12-01", -1), (1002, 0, None, 0)])  # True is -1
    r.ui.buscar("Mod", (BOTON,), dentro=detalle, habil=True)  # back to browsing
    _a_la_lista_de_tramites(r, detalle)


def de_nuevo(r):
    """After a restart the survey list and the parcel show what was entered,
    and the survey's report prints into its window."""
    r.reiniciar()
    lista = _a_la_lista_de_relevamientos(r)
    r.ui.buscar("Manzana doce", None, dentro=lista)
    r.ui.pulsar("Siguiente", dentro=lista)
    detalle = r.ui.ventana(DETALLE, exacto=True)
    r.ui.clic(r.ui.buscar("1001", None, dentro=detalle, exacto=True))
    r.ui.buscar("Sí", None, dentro=detalle)  # the grid's "Cargado"
    casilla = r.ui.buscar("Estado Baldío", (CASILLA,), dentro=detalle)
    esperar(lambda: estado(casilla, pyatspi.STATE_CHECKED), 10, "la casilla Estado Baldío tildada")
    fecha = r.ui.buscar("Fecha Relev.", (TEXTO,), dentro=detalle)
    assert r.ui.texto(fecha) == "01/12/2026", r.ui.texto(fecha)
    # The first Impr ("Impr 1": the three share a caption) prints the survey's
    # report into the printing window: its one page shown, and Salir closes it
    # back to the survey.
    r.ui.pulsar("Impr 1", dentro=detalle)
    impresion = r.ui.ventana("Impresión", exacto=True)
    r.ui.buscar("Página 1 de 1", None, dentro=impresion)
    ventanas.entera(r, impresion, "impresion")
    # Shown maximised, on the bare server too, where no window manager acts
    # on the state: it came up at its designed size in a corner.
    _, _, ancho, alto = r.ui.extension(impresion)
    assert ancho >= r.entorno.ancho - 10 and alto >= r.entorno.alto - 80, \
        ("«Impresión» no ocupa la pantalla", ancho, alto)
    r.ui.pulsar("Salir", dentro=impresion)
    r.ui.esperar_que_no("Impresión", None, exacto=True)
    r.ui.ventana(DETALLE, exacto=True)
    _a_la_lista_de_tramites(r, detalle)


PASOS = [
    paso("relevamiento: un trámite de clase 11 y su relevamiento", tramite),
    paso("relevamiento: importar el archivo de la manzana", importar),
    paso("relevamiento: una parcela relevada", parcela),
    paso("relevamiento: tras reiniciar", de_nuevo),
]
