"""The horizontal-property procedure of 75_ goes on from the navigator through
the scheme drawing step to "Interface CAD", with the stand-in CAD program
named in the road's settings: the exchange files carry the sheets and notes
typed before, the stand-in confirms, and the scheme document's CAD mark reads
"Si": the procedure is final and the list offers its package, also after a
restart, and its XML button makes it. The program is left at the procedure
list."""
import importlib.util
import os

from kvxrecorrido import paso
from kvxrecorrido import tramites_ph as ph
from kvxrecorrido import ventanas
from kvxrecorrido.accesible import BOTON
from kvxrecorrido.paquete import paquete as armar_paquete


def _clave(r):
    return (float(r.entorno.CUIT), r.datos["tramite_ph"])


def _sin_75(r):
    """Run alone, the file first walks the steps of 75_ that make the procedure."""
    if "tramite_ph" in r.datos:
        return
    aqui = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location("pasos_75", os.path.join(aqui, "75_propiedad_horizontal.py"))
    m = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(m)
    for p in m.PASOS[:-1]:
        p.funcion(r)


def preparar(r):
    _sin_75(r)
    r.salir()
    ph.ajustar_cad(r)
    ph.secciones_de_otros(r)
    r.datos["esquema"] = r.entorno.dibujo("esquema.dwg", b"AC1015 esquema del edificio")
    r.iniciar()
    ph.al_navegador_ph(r)


def esquema(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.pulsar("Ubicar Plano")
    ph.elegir_archivo(r, r.datos["esquema"])
    r.esperar_filas("Select det_Tipo, det_Path, det_Archivo, det_MarcaCAD From TramitesDocumentacion"
                    " Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Esquema", os.path.dirname(r.datos["esquema"]) + "/", "esquema.dwg", "No")])
    ui.buscar("esquema.dwg", None)  # the grid shows the drawing
    ui.pulsar("Finalizar")


def cad(r):
    ui = r.ui
    # Whole, its caption bar its own on the bare server: both buttons and
    # every instruction line in sight.
    ventanas.entera(r, ui.ventana("Interface CAD"), "interface-cad")
    ui.pulsar("Aceptar", dentro=ui.ventana("Interface CAD"))
    r.esperar_filas("Select det_MarcaCAD From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And det_Tipo='Esquema'",
                    _clave(r), lambda f: f == [("Si",)], limite=60)
    # What the stand-in saw when it opened the drawing: the cover row, the
    # two measured sides, the two sheet rows and its control row still open.
    informe = open(r.entorno.env["CAD_INFORME"]).read().splitlines()
    for linea in ("dibujo=" + r.datos["esquema"], "car_mens=1", "ladosCat=2", "Poligono=2", "control=_|_"):
        assert linea in informe, (linea, informe)
    carpeta = r.entorno.env["CAD_CARPETA"]

    def dbf(nombre, *campos):
        return sorted(tuple(f[c] for c in campos) for f in ph.leer_dbf(os.path.join(carpeta, nombre)))
    assert dbf("control.dbf", "archivo", "marcaok", "estado") == [("esquema.dwg", "X", "CERRADO")]
    # The rows typed in the sheets and notes of 75_, with a decimal point.
    for archivo, campos, esperado in (
            ("Poligono.dbf", ("tipo", "uf_uc_nro", "planta", "poligono", "cubierta", "tot_UF"),
             [("UC", "A", "1", "02", "12.25", "12.25"), ("UF", "5", "1", "01", "40.50", "40.50")]),
            ("sup_comu.dbf", ("planta", "cubierta", "muros_y_tu"), [("2", "30.00", "1.50")]),
            ("UF.dbf", ("Numero",), [("5",)]),
            ("UC.dbf", ("Numero",), [("A",)]),
            ("nota_ph.dbf", ("numero", "Descrip", "reglamen"), [("1", "Cochera comun al fondo", "S")])):
        filas = dbf(archivo, *campos)
        assert filas == esperado, (archivo, filas)
    # Confirmed: the procedure is final and the list offers its package.
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar("Trámites", None, exacto=False)
    r.elegir_tramite(ph.DESCRIPCION_PH)
    ui.buscar("XML", BOTON, habil=True)


def de_nuevo(r):
    r.reiniciar()
    r.esperar_filas("Select det_MarcaCAD From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And det_Tipo='Esquema'",
                    _clave(r), lambda f: f == [("Si",)], limite=0)
    r.elegir_tramite(ph.DESCRIPCION_PH)
    r.ui.buscar("XML", BOTON, habil=True)  # the package is offered again


def paquete(r):
    """The package: the procedure document of a horizontal-property procedure
    goes without DOCTYPE line; the scheme drawing and its companion travel
    with it."""
    armar_paquete(r, ph.DESCRIPCION_PH, ["Aplicativo.xml", "KVX.xml", "KVX-12-777.txt", "esquema.dwg", "esquema.sys"],
                  clase13=True)


PASOS = [
    paso("cad: el programa CAD suplente configurado y las secciones de otros cargadas", preparar),
    paso("cad: el plano de esquema ubicado", esquema),
    paso("cad: Interface CAD escribe las tablas y lee la marca del programa CAD", cad),
    paso("cad: la marca sigue tras reiniciar", de_nuevo),
    paso("cad: el paquete XML del trámite final", paquete),
]
