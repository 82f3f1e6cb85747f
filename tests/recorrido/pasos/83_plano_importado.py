"""A procedure script from elsewhere names its plan by a folder and a file of
the machine that wrote it. Reconstructed through Archivo → "Reconstrucción de
Trámites KVX", a script whose plan's name leads to another folder is refused
naming the row, and nothing is loaded; one whose plan names a folder of this
machine loads without that folder, and its XML button names the plan to
locate again before any folder is asked: no file of that folder travels.
Starts and ends on the procedure list."""
import base64
import os

from kvxrecorrido import paso
from kvxrecorrido.accesible import BOTON
from kvxrecorrido import relevamiento as rel
from kvxrecorrido.paquete import NO_SE_PUEDE, SELECTOR

DESCRIPCION = "Plano Importado"
CONFIRMA = "Este Proceso Importa trámites Generados por esta Aplicación."
NO_ES_NOMBRE = "La fila del documento Croquis de la tabla TramitesDocumentacion (det_Ordinal 0) nombra el plano"
NO_UBICADO = "El plano passwd.dwg del documento Croquis no está ubicado aquí"


def _script(r, nombre, carpeta, archivo):
    """A procedure script as the program writes one: a final class-13
    procedure of type 1303 with a parcel of origin and a sketch's plan row."""
    lineas = [
        "[Version]=V1R24",
        "INSERT INTO Tramites (Cuit,Id_Tramite,Id_Tipo,Id_Subtra,Id_Destino,Id_NDD,tra_Aclara,tra_Final,tra_Origen) "
        f"Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,13,1303,0,0,'{DESCRIPCION}','Si','KVX');",
        "INSERT INTO TramitesDetalle (Cuit,Id_Tramite,Id_Ordinal,det_pdo,det_pda,det_Intere,Id_TipoParc,Id_EstadoP,"
        "Id_EstadoC) Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,1,12,777,'Perez',1,3,1);",
        "INSERT INTO TramitesDocumentacion (Cuit,Id_Tramite,det_Tipo,det_Ordinal,det_Path,det_Archivo,det_MarcaCAD) "
        f"Values (<#>CUIT<#>,<#>ID_TRAMITE<#>,'Croquis',0,'{carpeta}','{archivo}','Si');",
    ]
    ruta = os.path.join(r.entorno.raiz, "reconstruccion", nombre)
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, "wb") as f:
        for l in lineas:
            f.write(base64.b64encode(l.encode("cp1252")) + b"\r\n")
    return ruta


def _reconstruir(r, ruta):
    ui = r.ui
    r.a_la_lista()
    ui.menu("Archivo", "Reconstrucción de Trámites KVX")
    ui.responder("Sí", CONFIRMA)
    rel.elegir_archivo(r, ruta, "Kvantor")


def _tramites(r):
    return r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?",
                      (float(r.entorno.CUIT), DESCRIPCION))


def nombre_que_lleva_a_otra_carpeta(r):
    _reconstruir(r, _script(r, "KVX-12-776.txt", "/etc/", "../etc/passwd"))
    cuadro = r.ui.cuadro(NO_ES_NOMBRE)
    texto = " ".join(t for t in r.ui.textos_cuadro(cuadro) if t)
    assert ('nombra el plano "../etc/passwd", que no es un nombre de archivo de plano: lleva el carácter "/"'
            in texto), texto
    assert "no se importó ningún dato." in texto, texto
    r.ui.responder("Aceptar", NO_ES_NOMBRE)
    assert _tramites(r) == [], _tramites(r)
    r.ui.buscar("Agre", None)


def carpeta_de_otro_equipo(r):
    _reconstruir(r, _script(r, "KVX-12-777.txt", "/etc/", "passwd.dwg"))
    filas = r.esperar_filas("Select d.det_Path, d.det_Archivo From TramitesDocumentacion d, Tramites t "
                            "Where t.Cuit=? And t.tra_Aclara=? And d.Cuit=t.Cuit And d.Id_Tramite=t.Id_Tramite",
                            (float(r.entorno.CUIT), DESCRIPCION), lambda f: len(f) == 1)
    assert filas == [(None, "passwd.dwg")], filas  # the folder was another machine's
    ui = r.ui
    ui.buscar(DESCRIPCION, None)
    r.elegir_tramite(DESCRIPCION)
    ui.pulsar("XML", roles=(BOTON,))
    cuadro = ui.cuadro(NO_UBICADO)
    texto = " ".join(t for t in ui.textos_cuadro(cuadro) if t)
    assert "el paquete sólo lleva los planos ubicados en este equipo." in texto, texto
    assert "ubíquelo con el botón Ubicar Plano de la ventana Datos del Plano." in texto, texto
    assert not ui.existe(SELECTOR, None, exacto=False), "se ofreció el selector de carpeta"
    r.entorno.captura("plano_importado_sin_ubicar")
    ui.responder("Aceptar", NO_UBICADO)
    ui.responder("Aceptar", NO_SE_PUEDE)
    assert not ui.existe(SELECTOR, None, exacto=False), "se ofreció el selector de carpeta"
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And tra_Aclara=?",
                    (float(r.entorno.CUIT), DESCRIPCION), lambda f: f == [("No",)])
    ui.buscar(DESCRIPCION, None)


PASOS = [
    paso("plano importado: un nombre que lleva a otra carpeta se rechaza nombrando la fila", nombre_que_lleva_a_otra_carpeta),
    paso("plano importado: la carpeta de otro equipo no se guarda y XML pide ubicar el plano", carpeta_de_otro_equipo),
]
