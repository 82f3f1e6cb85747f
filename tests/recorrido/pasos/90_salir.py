"""The end of the road: Archivo → Salir ends the process; the database keeps
the procedure."""
import pyatspi

from kvxrecorrido import paso
from kvxrecorrido.accesible import TEXTO, estado
from kvxrecorrido.entorno import Fallo, esperar


def ayuda(r):
    """The help page is a text a screen reader reads (not a label), holding the
    keys as it opens; the help window closes with Escape."""
    r.ui.menu("Ayuda", "Contenido")
    ventana = r.ui.ventana("Ayuda - KVX")
    pagina = r.ui.buscar("Ayuda de KVX", roles=(TEXTO,), dentro=ventana)
    esperar(lambda: estado(pagina, pyatspi.STATE_FOCUSED), 10, "el foco en la página de la ayuda")
    if "Botones de mantenimiento" not in r.ui.texto(pagina):
        raise Fallo("la página de la ayuda no se lee como texto: " + r.ui.texto(pagina)[:200])
    r.ui.tecla("Escape")
    r.ui.esperar_que_no("Ayuda - KVX", None, exacto=False)


def salir(r):
    # Salir with the help window open: every window closes and the process ends.
    r.ui.menu("Ayuda", "Contenido")
    r.ui.ventana("Ayuda - KVX")
    r.salir()
    r.esperar_filas("Select Id_Tipo, tra_Aclara From Tramites Where Cuit=?", (float(r.entorno.CUIT),),
                    lambda f: (4, r.datos["descripcion"]) in f, limite=0)


PASOS = [paso("la ayuda se cierra con Escape", ayuda),
         paso("Archivo → Salir termina el programa y la base guarda el trámite", salir)]
