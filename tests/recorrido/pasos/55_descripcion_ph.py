"""The description of a horizontal-property unit by its approved plan (node
"Descripción del Inmueble"), which only a class-3 procedure of type 302 offers:
such a procedure of its own made in the list and taken through its chain to the
navigator, one description typed as a user does (plan, unit, construction
state, polygons, surfaces with their total), the row in KVX.mdb, and after a
restart the same values shown again. Every step starts and ends with the
navigator showing."""
import pyatspi

from kvxrecorrido import esperar, paso, secciones
from kvxrecorrido.accesible import BOTON, OPCION, TEXTO, estado
from kvxrecorrido.ventanas import mirar, ventana_con

DESCRIPCION = "Unidad Este 302"
NODO = "Descripción del Inmueble"
PLANO = (("Número", "4521"), ("Año", "2015"), ("Aprobado el", "21/06/2016"))
UNIDAD = "12"  # the parcel's subparcel is a number: a functional unit
POLIGONOS = "00-01;00-02"
# Each surface as typed and the total the window shows on leaving the box; an
# empty box shows "0,00".
SUPERFICIES = (("Cubierta", "85,5", "85,50"), ("Semicubierta", "10,25", "95,75"), ("Descubierta", "", "95,75"),
               ("Balcón", "4", "99,75"), ("Superpuestas", ",5", "100,25"))
MOSTRADAS = (("Cubierta", "85,50"), ("Semicubierta", "10,25"), ("Descubierta", "0,00"), ("Balcón", "4,00"),
             ("Superpuestas", "0,50"), ("Superficie Total", "100,25"))
FILA = (12, 4521, 2015, "2016-06-21", 1, UNIDAD, 2, POLIGONOS, 85.5, 10.25, 0.0, 4.0, 0.5, 100.25)


def _valor(r, nombre, ventana):
    return r.ui.texto(r.ui.buscar(nombre, (TEXTO,), dentro=ventana)).strip()


def _esperar_valor(r, nombre, ventana, esperado):
    visto = []

    def una_vez():
        visto[:] = [_valor(r, nombre, ventana)]
        return visto[0] == esperado
    try:
        esperar(una_vez, 30, f"«{esperado}» en «{nombre}»")
    except Exception as e:
        raise AssertionError(f"{e} (se ve {visto[0] if visto else None!r})")


def _abrir(r):
    r.ui.abrir_nodo(NODO, r.navegador())
    return ventana_con(r.ui, "Polígonos que la Integran", (TEXTO,))


def _planillas(r, v, carga):
    """The sheet buttons name whether the procedure's sheets hold rows."""
    for planilla in ("Planilla de Unidades Funcionales", "Planilla de Unidades Complementarias"):
        r.ui.buscar(f"{planilla} ({carga})", (BOTON,), dentro=v)


def tramite(r):
    secciones.nuevo_tramite(r, "Clase 3", "Tipo 302", DESCRIPCION, "680")
    r.ui.nodo(NODO, r.navegador())


def descripcion(r):
    ui = r.ui
    v = _abrir(r)
    # Nothing yet: only Alt and Salir, the partido the parcel's.
    ui.buscar("Alt", (BOTON,), dentro=v, habil=True)
    assert ui.existe("Mod", (BOTON,), dentro=v) is None
    _esperar_valor(r, "Partido", v, "12")
    _planillas(r, v, "Vacío")
    ui.pulsar("Alt", dentro=v)
    for campo, valor in PLANO:
        ui.escribir(campo, valor, dentro=v)
    # The parcel identification made the unit a functional one: it comes
    # chosen, and the box asks for its number.
    assert estado(ui.buscar("Unidad Funcional", (OPCION,), dentro=v), pyatspi.STATE_CHECKED)
    ui.escribir("Número de Unidad:", UNIDAD, dentro=v)
    ui.pulsar("En Construcción", dentro=v, roles=(OPCION,))
    ui.escribir("Polígonos que la Integran", POLIGONOS, dentro=v)
    for campo, valor, total in SUPERFICIES:
        ui.escribir(campo, valor, dentro=v)
        _esperar_valor(r, "Superficie Total", v, total)
    mirar(r, "descripcion-ph-tipeada")
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select d.des_Pdo, d.des_Numero, d.des_Anio, date(d.des_Aprob), d.des_UnFun<>0, d.des_NroUnidad,"
                    " d.Id_Estado, d.des_Poligonos, d.des_SupCub, d.des_SupSem, d.des_SupDes, d.des_Balcon,"
                    " d.des_SuperP, d.des_SupTot From DescripcionPH d, Tramites t Where t.Cuit=? And t.tra_Aclara=?"
                    " And d.Cuit=t.Cuit And d.Id_Tramite=t.Id_Tramite", (float(r.entorno.CUIT), DESCRIPCION),
                    lambda f: f == [FILA])
    esperar(lambda: ui.existe("Mod", (BOTON,), dentro=v) is not None and ui.existe("Alt", (BOTON,), dentro=v) is None,
            30, "Mod en lugar de Alt tras guardar")
    _planillas(r, v, "Vacío")
    secciones.salir(r, v)


def de_nuevo(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador(DESCRIPCION)
    v = _abrir(r)
    for campo, valor in (("Partido", "12"),) + PLANO + (("Número de Unidad:", UNIDAD),
                                                       ("Polígonos que la Integran", POLIGONOS)) + MOSTRADAS:
        _esperar_valor(r, campo, v, valor)
    assert estado(ui.buscar("Unidad Funcional", (OPCION,), dentro=v), pyatspi.STATE_CHECKED)
    assert estado(ui.buscar("En Construcción", (OPCION,), dentro=v), pyatspi.STATE_CHECKED)
    _planillas(r, v, "Vacío")
    secciones.salir(r, v)


PASOS = [
    paso("descripción del inmueble: un trámite de clase 3 tipo 302 hasta su navegador", tramite),
    paso("descripción del inmueble: plano, unidad, estado, polígonos y superficies", descripcion),
    paso("descripción del inmueble: tras reiniciar se ve lo cargado", de_nuevo),
]
