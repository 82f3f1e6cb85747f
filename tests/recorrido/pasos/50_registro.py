"""The registry, professional and notes sections of the navigator: each one
opened from the tree, one row or value entered as a user does, the database
checked, and after a restart the value shown again. Every step starts and
ends with the navigator showing."""
import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import ARBOL, BOTON, OPCION, TEXTO, estado

PLANO = ("12", "3456", "1998")
DESIGNACION = "Lote 5 de la manzana 7 del plano de mensura"
NOTA_PROFESIONAL = ("12", "05/03/2021", "1500,50", "Litigio por la medianera del fondo")


def _cuit(r):
    return float(r.entorno.CUIT)


def _abrir(r, *camino):
    """Opens a section from the navigator's tree: the groups of the path are
    expanded with the Right arrow, the last node opened with Enter."""
    ui = r.ui
    arbol = r.navegador()
    for grupo in camino[:-1]:
        n = ui.nodo(grupo, arbol)
        ui.clic(n)
        esperar(lambda: estado(n, pyatspi.STATE_SELECTED) or estado(n, pyatspi.STATE_FOCUSED), 30,
                f"el nodo «{grupo}» elegido")
        if not estado(n, pyatspi.STATE_EXPANDED):
            ui.tecla("Right")
            esperar(lambda: estado(n, pyatspi.STATE_EXPANDED), 30, f"el grupo «{grupo}» abierto")
    ui.abrir_nodo(camino[-1], arbol)


def _salir(r, ventana):
    """Salir closes the section window: the navigator shows again."""
    r.ui.pulsar("Salir", dentro=ventana)
    esperar(lambda: not estado(ventana, pyatspi.STATE_SHOWING), 30, "que se cierre la sección")
    r.navegador()


def _valor(r, nombre, ventana, roles=(TEXTO,)):
    return r.ui.texto(r.ui.buscar(nombre, roles, dentro=ventana))


def _esperar_valor(r, nombre, ventana, esperado, roles=(TEXTO,)):
    esperar(lambda: _valor(r, nombre, ventana, roles).strip() == esperado, 30,
            f"«{esperado}» en «{nombre}»")


# ---- the road's class-4 procedure -----------------------------------------------

def designacion(r):
    """The designation by plan: the option, the plan references and the text."""
    ui = r.ui
    _abrir(r, "Parcela Dominial", "Descripción")
    v = ui.ventana("Descripción")
    ui.pulsar("Según Plano", dentro=v, roles=(OPCION,))
    ui.pulsar("Alt", dentro=v)
    for campo, valor in zip(("Partido (1)", "Número (1)", "Año (1)"), PLANO):
        ui.escribir(campo, valor, dentro=v)
    ui.escribir("Designación del Bien", DESIGNACION, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select des_Partido, des_Numero, des_Anio, des_Partido2, des_Texto From DesigPlano Where Cuit=?",
                    (_cuit(r),), lambda f: f == [(12, 3456, 1998, 0, DESIGNACION)])
    assert r.consulta("Select Count(*) From DesigTitulo Where Cuit=?", (_cuit(r),)) == [(0,)]
    _salir(r, v)


def nota_profesional(r):
    ui = r.ui
    _abrir(r, "Notas del Profesional")
    v = ui.ventana("Trámites - ")
    ui.buscar("Juzgado Número", TEXTO, dentro=v)
    ui.pulsar("Alt", dentro=v)
    juzgado, fecha, monto, texto = NOTA_PROFESIONAL
    ui.escribir("Juzgado Número", juzgado, dentro=v)
    ui.escribir("Fecha Inicio del Litigio", fecha, dentro=v)
    ui.escribir("Monto", monto, dentro=v)
    ui.escribir("Texto", texto, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select not_Juzgado, date(not_Fecha), not_Monto, not_Texto From NotasProfes Where Cuit=?",
                    (_cuit(r),), lambda f: f == [(12, "2021-03-05", 1500.5, texto)])
    _salir(r, v)


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador()

    _abrir(r, "Parcela Dominial", "Descripción")
    v = ui.ventana("Descripción")
    for campo, valor in zip(("Partido (1)", "Número (1)", "Año (1)"), PLANO):
        _esperar_valor(r, campo, v, valor)
    _esperar_valor(r, "Designación del Bien", v, DESIGNACION)
    _salir(r, v)

    _abrir(r, "Notas del Profesional")
    v = ui.ventana("Trámites - ")
    juzgado, fecha, monto, texto = NOTA_PROFESIONAL
    _esperar_valor(r, "Juzgado Número", v, juzgado)
    _esperar_valor(r, "Fecha Inicio del Litigio", v, fecha)
    _esperar_valor(r, "Texto", v, texto)
    _salir(r, v)


PASOS = [
    paso("designación del bien según plano", designacion),
    paso("nota del profesional", nota_profesional),
    paso("registro: tras reiniciar se ve lo cargado", tras_reiniciar),
]
