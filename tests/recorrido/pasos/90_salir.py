"""The end of the road: Archivo → Salir ends the process; the database keeps
the procedure."""
from kvxrecorrido import paso


def ayuda(r):
    """The help window closes with Escape."""
    r.ui.menu("Ayuda", "Contenido")
    ventana = r.ui.ventana("Ayuda - KVX")
    r.ui.enfocar(ventana.getChildAtIndex(0) if ventana.childCount else ventana)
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
