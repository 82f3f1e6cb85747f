"""A class-4 procedure accepted without "Destino" (shown, not required in that
class) is finished through its navigator; its XML button then names the
missing destination before any folder is asked for, writes nothing and keeps
the procedure final; once the destination is entered in the header, the same
button makes its package."""
from kvxrecorrido import paso
from kvxrecorrido.paquete import paquete as armar_paquete, paquete_rechazado
from kvxrecorrido.secciones import nuevo_tramite

DESCRIPCION = "Escritura Sin Destino"
PARTIDA = "681"


def _clave(r):
    return (float(r.entorno.CUIT), r.datos["sin_destino"])


def tramite(r):
    nuevo_tramite(r, "Clase 4", "Tipo 401", DESCRIPCION, PARTIDA, con_destino=False)
    filas = r.esperar_filas("Select Id_Tramite, Id_Destino, Id_NDD From Tramites Where Cuit=? And tra_Aclara=?",
                            (float(r.entorno.CUIT), DESCRIPCION), lambda f: len(f) == 1)
    assert filas[0][1:] == (0, 0), filas
    r.datos["sin_destino"] = filas[0][0]


def secciones(r):
    """The sections the closing of a class-4 procedure asks for (their windows
    are walked by their own step files), written while the program is stopped."""
    import os
    import sqlite3
    r.salir()
    cuit, tramite = _clave(r)
    ordinal = r.consulta("Select Id_Ordinal From TramitesDetalle Where Cuit=? And Id_Tramite=?", (cuit, tramite))[0][0]
    base = sqlite3.connect(os.path.join(r.entorno.programa, "KVX.mdb"))
    try:
        for sql, valores in (
                ("Update Titulares Set tit_Nomb='Ana', tit_EsTitu='Si' Where Cuit=? And Id_Tramite=?", (cuit, tramite)),
                ("Insert Into InscripDominio (Cuit, Id_Tramite, Id_Ordinal, ide_Ordinal, Id_TipoDom) Values (?, ?, ?, 1, 1)",
                 (cuit, tramite, ordinal)),
                ("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, ?, ?, 'Sin novedad')",
                 (cuit, tramite, ordinal)),
                ("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado) Values (?, ?, ?, 1)",
                 (cuit, tramite, ordinal)),
                ("Insert Into DesigTitulo (Cuit, Id_Tramite, Id_Ordinal, ide_Cuartel) Values (?, ?, ?, '1')",
                 (cuit, tramite, ordinal))):
            base.execute(sql, valores)
        base.commit()
    finally:
        base.close()
    r.iniciar()


def finalizado(r):
    ui = r.ui
    r.ir_al_navegador(DESCRIPCION)
    ui.pulsar("Siguiente")
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar(DESCRIPCION, None)


def rechazado(r):
    paquete_rechazado(r, DESCRIPCION, "Debe Ingresar el Destino del Trámite.")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)], limite=0)


def con_destino(r):
    ui = r.ui
    r.elegir_tramite(DESCRIPCION)
    ui.pulsar("Mod")
    ui.elegir("Destino", "INMUEBLE URBANO")
    ui.elegir("Nombre de NDD", "")
    ui.pulsar("Acep")
    r.esperar_filas("Select Id_Destino, tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: len(f) == 1 and f[0][0] != 0 and f[0][1] == "Si")
    # After the block survey's steps the taxpayer has one: its results go
    # along, the survey chosen by keys in "Selección de Trámite".
    armar_paquete(r, DESCRIPCION, ["Aplicativo.xml", "KVX.xml", "KVX-12-" + PARTIDA + ".txt"], relevamiento=True)


PASOS = [
    paso("paquete sin destino: un trámite de clase 4 aceptado sin destino", tramite),
    paso("paquete sin destino: las secciones que pide el cierre", secciones),
    paso("paquete sin destino: el navegador lo finaliza", finalizado),
    paso("paquete sin destino: XML nombra el destino que falta y no escribe nada", rechazado),
    paso("paquete sin destino: con el destino en la cabecera, XML hace el paquete", con_destino),
]
