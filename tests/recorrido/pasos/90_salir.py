"""The end of the road: Archivo → Salir ends the process; the database keeps
the procedure."""
from kvxrecorrido import paso


def salir(r):
    r.salir()
    r.esperar_filas("Select Id_Tipo, tra_Aclara From Tramites Where Cuit=?", (float(r.entorno.CUIT),),
                    lambda f: f == [(4, r.datos["descripcion"])], limite=0)


PASOS = [paso("Archivo → Salir termina el programa y la base guarda el trámite", salir)]
