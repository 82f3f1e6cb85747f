"""The transfer package as a user makes it: in the procedure list, the
procedure chosen, "XML" pressed, a folder of its own chosen in the Spanish
folder chooser, the box read; then the zip opened and checked as the office
reads it: its members and their order, the prologue (XML declaration and
DOCTYPE line) of each XML document, and the MD5 digest in the package's name,
which is the digest of the procedure document's bytes as packed ("KVX.xml")."""
import datetime
import hashlib
import os
import re
import zipfile

from .accesible import BOTON, TEXTO, habilitado, nombre as nombre_de, recorrer, rol, visible
from .entorno import esperar

PROLOGO = b'<?xml version="1.0" encoding="iso-8859-1"?>'
DOCTYPE = {
    "KVX.xml": b'<!DOCTYPE tramite PUBLIC "kvxDTD.dtd" "C:\\DESARROLLO\\KVX\\kvxDTD.dtd">',
    "Aplicativo.xml": b'<!DOCTYPE tramite PUBLIC "kvxDTDAplicativo.dtd" "C:\\DESARROLLO\\KVX\\kvxDTDAplicativo.dtd">',
}
SELECTOR = "Seleccione destino"
NO_SE_PUEDE = "No se puede Generar el Archivo XML - Verifique los Datos Ingresados"


def _carpeta(r, nombre):
    carpeta = os.path.join(r.entorno.raiz, "paquetes", nombre)
    os.makedirs(carpeta, exist_ok=True)
    return carpeta


def _elegir_carpeta(r, carpeta):
    """The folder chooser: the folder's path typed into its name box, then
    its "Aceptar"."""
    ui = r.ui
    dialogo = ui.ventana(SELECTOR)
    campo = esperar(lambda: next((a for a in recorrer(dialogo) if rol(a) == TEXTO and habilitado(a)), None), 30,
                    "el cuadro de nombre del selector de carpeta")
    ui.enfocar(campo)
    ui.tecla("ctrl+a", "BackSpace")
    ui.escribir_teclas(carpeta)
    ui.pulsar("Aceptar", dentro=dialogo, roles=(BOTON,))
    esperar(lambda: not visible(dialogo), 30, "que se cierre el selector de carpeta")


def _elegir_relevamiento_por_teclado(r):
    """"Selección de Trámite" by keys alone: the window opens with the keys in
    its list of surveys; Home selects the first row, Tab goes to "Aceptar" and
    Enter presses it. The survey is taken (no "Seleccione un Trámite")."""
    ui = r.ui
    ventana = ui.ventana("Selección de Trámite", exacto=True)
    esperar(lambda: ui.foco() is not None and rol(ui.foco()) != BOTON, 30, "las teclas en la lista de relevamientos")
    ui.tecla("Home")
    ui.tecla("Tab")
    esperar(lambda: nombre_de(ui.foco()) == "Aceptar", 30, "el foco en «Aceptar» tras Tab")
    ui.tecla("Return")
    assert not ui.existe("Seleccione un Trámite", None, exacto=False), "el relevamiento elegido por teclado no contó"
    esperar(lambda: not visible(ventana), 30, "que se cierre «Selección de Trámite»")


def _texto_cuadro(r, texto):
    return " ".join(t for t in r.ui.textos_cuadro(r.ui.cuadro(texto)) if t)


def paquete(r, descripcion, miembros, clase13=False, nombre=None, relevamiento=False):
    """Makes the package of the procedure listed with that description into a
    new folder and checks it; miembros: the member names in their order.
    relevamiento: when the taxpayer has block surveys, their results go along,
    the survey chosen by keys (the audit document joins the members).
    Leaves the program at the procedure list; answers the package's path."""
    ui = r.ui
    carpeta = _carpeta(r, nombre or "".join(c for c in descripcion if c.isalnum()))
    antes = set(os.listdir(carpeta))
    r.elegir_tramite(descripcion)
    ui.pulsar("XML", roles=(BOTON,))
    _elegir_carpeta(r, carpeta)
    # A taxpayer with block surveys is asked whether their results go along.
    cuadro = esperar(lambda: ui.existe("Se ha Generado el Documento XML", None, exacto=False)
                     or ui.existe("Incluye Resultados de Fiscalización ?", None, exacto=False)
                     or ui.existe("No se ha Generado el Documento XML.", None, exacto=False), 120,
                     "el cuadro del paquete")
    con_relevamiento = False
    if "Fiscalización" in (cuadro.name or ""):
        if relevamiento:
            ui.responder("Sí", "Incluye Resultados de Fiscalización ?")
            _elegir_relevamiento_por_teclado(r)
            con_relevamiento = True
        else:
            ui.responder("No", "Incluye Resultados de Fiscalización ?")
        esperar(lambda: ui.existe("Documento XML", None, exacto=False), 120, "el cuadro del paquete")
    texto = _texto_cuadro(r, "Documento XML")
    assert "Se ha Generado el Documento XML en la Carpeta: " + carpeta in texto, texto
    nuevos = sorted(set(os.listdir(carpeta)) - antes)
    hoy = datetime.date.today().strftime("%Y%m%d")
    assert len(nuevos) == 1, nuevos  # the package alone is left in the folder
    zip_nombre = nuevos[0]
    m = re.fullmatch(r"KVX-" + hoy + r"#(\d\d)-\[" + re.escape(descripcion) + r"\]_([0-9A-F]{32})\.zip", zip_nombre)
    assert m, zip_nombre
    assert texto.endswith("Nombre del Archivo a Transmitir: " + zip_nombre), texto
    ui.responder("Aceptar", "Se ha Generado el Documento XML")
    ruta = os.path.join(carpeta, zip_nombre)
    with zipfile.ZipFile(ruta) as z:
        assert z.testzip() is None
        if con_relevamiento:
            assert "Fiscalizacion.xml" in z.namelist(), z.namelist()
        assert [n for n in z.namelist() if not (con_relevamiento and n == "Fiscalizacion.xml")] == miembros, z.namelist()
        documento = z.read("KVX.xml")
        assert hashlib.md5(documento).hexdigest().upper() == m.group(2), (m.group(2), zip_nombre)
        for n in miembros:
            if not n.endswith(".xml"):
                continue
            lineas = z.read(n).split(b"\r\n")
            doctype = b"" if (clase13 and n == "KVX.xml") else DOCTYPE[n]
            assert lineas[0] == PROLOGO, (n, lineas[0])
            assert lineas[1] == doctype, (n, lineas[1])
            assert lineas[2].startswith(b"<tramite>"), (n, lineas[2][:40])
    ui.buscar(descripcion, None)  # the list shows the procedure again
    ui.buscar("Agre", BOTON)
    return ruta


def paquete_rechazado(r, descripcion, falta):
    """XML pressed on a procedure the package's pre-check refuses: its box
    names the missing datum (read back) and the list adds that no package can
    be made; no folder is asked for and nothing is written in the folder the
    chooser proposes. The procedure stays final (its header is mended in the
    list)."""
    ui = r.ui
    propuesta = os.path.join(r.entorno.env["HOME"], "Aplicativos_Temp")
    antes = set(os.listdir(propuesta)) if os.path.isdir(propuesta) else set()
    r.elegir_tramite(descripcion)
    ui.pulsar("XML", roles=(BOTON,))
    cuadro = ui.cuadro(falta)
    assert "Atención !!!" in (cuadro.name or ""), cuadro.name
    assert not ui.existe(SELECTOR, None, exacto=False), "se ofreció el selector de carpeta"
    ui.responder("Aceptar", falta)
    ui.responder("Aceptar", NO_SE_PUEDE)
    assert not ui.existe(SELECTOR, None, exacto=False), "se ofreció el selector de carpeta"
    despues = set(os.listdir(propuesta)) if os.path.isdir(propuesta) else set()
    assert despues == antes, sorted(despues - antes)
    ui.buscar(descripcion, None)
    ui.buscar("XML", BOTON, habil=True)  # still final: the package is offered once the header is mended
