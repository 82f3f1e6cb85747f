"""The sketch, on the class-7 procedure 60_accesiones.py declared its form 903
on (class 4 never reaches the sketch: its Siguiente finishes the procedure).
The navigator's Siguiente asks for complete owners first: the owner the
parcel of origin stored gets the rest of its identification and address.
Then "Datos del Plano": polygon 1 on floor 0 holds the 120 m² covered of
accession 903-1; "Ubicar Plano" attaches a small drawing with its digest
companion through the file dialog; Finalizar checks the sketch against the
drawing and the form, the procedure is final and the program goes back to the
procedure list, whose XML button makes its package."""
import os

import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import ETIQUETA, OPCION, TEXTO, estado, recorrer, rol
from kvxrecorrido.paquete import paquete as armar_paquete
from kvxrecorrido.ventanas import mirar, ventana_con

PLANO = "PLANO1.dwg"


def clave(r):
    return (float(r.entorno.CUIT), r.datos["accesiones_tramite"])


def titular(r):
    ui = r.ui
    ui.abrir_nodo("Titulares")
    v = ventana_con(ui, "Persona física")
    ui.clic(ui.buscar("Gomez Ana", None, dentro=v, exacto=False))
    ui.pulsar("Mod", dentro=v)
    ui.pulsar("Persona física", dentro=v, roles=(OPCION,))
    for campo, valor in (("Nombre/s", "Ana"), ("Nacionalidad", "Argentina")):
        ui.escribir(campo, valor, dentro=v)
    ui.elegir("Documento", "DNI", dentro=v)
    ui.escribir("Nº Documento", "20123456", dentro=v)
    ui.elegir("CUIT", "", dentro=v)
    ui.escribir("Nº CUIT", "27201234560", dentro=v)
    for campo, valor in (("Calle", "Calle 9"), ("Número", "455"), ("Localidad", "La Plata")):
        ui.escribir(campo, valor, dentro=v)
    ui.elegir("Provincia", "Provincia 01", dentro=v)
    ui.escribir("Cod. Postal", "1900", dentro=v)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select tit_Nomb, tit_EsTitu From Titulares Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: f == [("Ana", "Si")])
    ui.pulsar("Salir", dentro=v)
    r.navegador()


def dibujo(r):
    """A drawing and the companion that carries its digest, in the test's folder."""
    ruta = r.entorno.dibujo(PLANO, b"AC1027 plano de la obra nueva norte\r\n")
    return os.path.dirname(ruta), ruta


def silos(r, v):
    """Two "Silos A" polygons: the amount is labelled "Volúmen" on both rows,
    also when the grid goes from one to the other and after Mod then Canc
    (the type list stays on the same type); then both are deleted."""
    ui = r.ui
    for nro, volumen in (("2", "10"), ("3", "20")):
        ui.pulsar("Alt", dentro=v)
        ui.escribir("Número polígono", nro, dentro=v)
        ui.escribir("Planta", "0", dentro=v)
        ui.elegir("Accesión", "903-1", dentro=v)
        ui.elegir("Tipo de Superficie", "Silos A", dentro=v)
        ui.escribir("Volúmen", volumen, dentro=v)
        ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select cro_NroPoligono, cro_Superficie From Croquis Where Cuit=? And Id_Tramite=? "
                    "And cro_TipoSuperf='Silos A' Order by cro_NroPoligono", clave(r),
                    lambda f: f == [(2, 10), (3, 20)])
    # The saved polygon 3 is shown; a click on polygon 2's type shows the other silo.
    ui.clic(ui.buscar("Silos A", None, dentro=v, n=0))
    esperar(lambda: ui.texto(ui.buscar("Número polígono", TEXTO, dentro=v)) == "2", 30, "polygon 2 shown")
    ui.buscar("Volúmen", ETIQUETA, dentro=v)
    mirar(r, "croquis_silos")
    ui.pulsar("Mod", dentro=v)
    ui.pulsar("Canc", dentro=v)
    ui.buscar("Volúmen", ETIQUETA, dentro=v)
    for _ in range(2):
        ui.clic(ui.buscar("Silos A", None, dentro=v, n=0))
        ui.pulsar("Eli", dentro=v)
        ui.responder("Sí", "Confirma Eliminar el Polígono Seleccionado ?")
    r.esperar_filas("Select cro_NroPoligono From Croquis Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: f == [(1,)])
    ui.buscar("Superficie", ETIQUETA, dentro=v)


def croquis(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    v = ui.ventana("Datos del Plano")
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Número polígono", "1", dentro=v)
    ui.escribir("Planta", "0", dentro=v)
    ui.elegir("Accesión", "903-1", dentro=v)
    ui.elegir("Tipo de Superficie", "Cubierta", dentro=v)
    ui.escribir("Superficie", "120", dentro=v)
    mirar(r, "poligono")
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select cro_NroPoligono, cro_Planta, cro_Formu, cro_TipoSuperf, cro_Superficie From Croquis "
                    "Where Cuit=? And Id_Tramite=?", clave(r), lambda f: f == [(1, 0, "903-1", "Cubierta", 120)])
    silos(r, v)

    carpeta, ruta = dibujo(r)
    ui.pulsar("Ubicar Plano", dentro=v)
    dialogo = ui.ventana("Seleccione el Archivo a Adjuntar.")
    # The file name box has the focus when the dialog opens: the whole path
    # typed there and Enter choose the file. The dialog is in the tree once
    # shown, the keys reach it once it is the active window: the focus reads
    # in its name box only then.
    campo = esperar(lambda: next((a for a in recorrer(dialogo) if rol(a) == TEXTO
                                  and estado(a, pyatspi.STATE_FOCUSED) and estado(a, pyatspi.STATE_EDITABLE)), None),
                    30, "las teclas en el nombre del cuadro de archivo")
    ui.escribir_teclas(ruta)
    esperar(lambda: ui.texto(campo) == ruta, 10, "la ruta escrita en el cuadro de archivo")
    mirar(r, "dialogo_de_archivo")
    ui.tecla("Return")
    ui.esperar_que_no("Seleccione el Archivo a Adjuntar.", None)
    r.esperar_filas("Select det_Tipo, det_Path, det_Archivo, det_MarcaCAD, det_Hash From TramitesDocumentacion "
                    "Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: len(f) == 1 and f[0][:4] == ("Croquis", carpeta + "/", PLANO, "Si") and f[0][4])
    ui.buscar(PLANO, None, dentro=v)  # the grid shows the drawing

    mirar(r, "plano_adjunto")
    ui.pulsar("Finalizar", dentro=v)
    ui.cuadro("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    mirar(r, "tramite_finalizado")
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: f == [("Si",)])
    # Back in the procedure list.
    ui.buscar(r.datos["accesiones_descripcion"], None)
    ui.buscar("Agre", None)


def tras_reiniciar(r):
    """After a restart the sketch shows the polygon and the drawing again, and
    Finalizar passes on what was stored."""
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador(r.datos["accesiones_descripcion"])
    ui.pulsar("Siguiente")
    v = ui.ventana("Datos del Plano")
    ui.buscar("903-1", None, dentro=v)
    ui.buscar(PLANO, None, dentro=v)
    ui.pulsar("Finalizar", dentro=v)
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar(r.datos["accesiones_descripcion"], None)


def paquete(r):
    """The final procedure's package: the descriptor, the procedure document,
    its script and the drawing with its digest companion."""
    armar_paquete(r, r.datos["accesiones_descripcion"],
                  ["Aplicativo.xml", "KVX.xml", "KVX-12-346.txt", PLANO, PLANO[:-4] + ".sys"])


PASOS = [
    paso("croquis: los titulares completos", titular),
    paso("croquis: un polígono, el plano adjunto y Finalizar", croquis),
    paso("croquis: tras reiniciar, el mismo croquis y Finalizar", tras_reiniciar),
    paso("croquis: el paquete XML del trámite final", paquete),
]
