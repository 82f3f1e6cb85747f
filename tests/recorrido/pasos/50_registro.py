"""The registry, professional and notes sections of the navigator: each one
opened from the tree, one row or value entered as a user does, the database
checked, and after a restart the value shown again. Every step starts and
ends with the navigator showing."""
import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido.secciones import abrir as _abrir, cuit as _cuit
from kvxrecorrido.secciones import nuevo_tramite as _nuevo_tramite, salir as _salir
from kvxrecorrido.accesible import BOTON, CASILLA, OPCION, TEXTO, estado

PLANO = ("12", "3456", "1998")
DESIGNACION = "Lote 5 de la manzana 7 del plano de mensura"
NOTA_PROFESIONAL = ("12", "05/03/2021", "1500,50", "Litigio por la medianera del fondo")

# A class-3 procedure of type 302 offers the notes, the restrictions and the
# technical report with its question.
MENSURA = "Mensura Este"
NOTA = ("Nota", "Organismo 1", "Nota clase 54", "Nota marginal de la escritura")
RESTRICCION = ("Restricción", "Organismo 2", "Restricción / afectación clase 1", "Línea de edificación")
NO_FIGURA = "Ensanche de la avenida"
INFORME = "Doy fé que la parcela se encuentra bien emplazada."

# A class-13 procedure of type 1301 offers the survey date, the building plan
# and the professional's data.
HORIZONTAL = "Propiedad Horizontal Sur"
FECHA_MENSURA = "17/08/2022"
PLANO_OBRA = "Expte. 4059-1234/2019"
PROFESIONAL = (("Nombre y Apellido", "Maria Lopez"), ("Nro. Matrícula", "4455"), ("Profesión", "Agrimensora"),
               ("Domicilio", "Calle 12 Nro 345"))


def _valor(r, nombre, ventana, roles=(TEXTO,)):
    return r.ui.texto(r.ui.buscar(nombre, roles, dentro=ventana))


def _esperar_valor(r, nombre, ventana, esperado, roles=(TEXTO,)):
    esperar(lambda: _valor(r, nombre, ventana, roles).strip() == esperado, 30,
            f"«{esperado}» en «{nombre}»")


# ---- the road's class-4 procedure -----------------------------------------------

def designacion(r):
    """The designation by plan: the option, the plan references and the text."""
    ui = r.ui
    r.al_navegador_del_camino()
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


# ---- a class-3 procedure ----------------------------------------------------------

def _id_tramite(r, descripcion):
    return r.consulta("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?", (_cuit(r), descripcion))[0][0]


def mensura(r):
    _nuevo_tramite(r, "Clase 3", "Tipo 302", MENSURA, "678", notas=True)


def _nota(r, nodo, valores):
    """One row of the notes window: its three lists and its text."""
    ui = r.ui
    _abrir(r, *nodo)
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    tipo, organismo, clase, texto = valores
    ui.elegir("Tipo", tipo, dentro=v)
    ui.elegir("Organismo", organismo, dentro=v)
    ui.elegir("Clase", clase, dentro=v)
    ui.escribir("Nota", texto, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    ui.buscar(clase, None, dentro=v)  # the grid shows it
    _salir(r, v)


def notas(r):
    _nota(r, ("Notas",), NOTA)
    _nota(r, ("Restricciones y Afectaciones", "Opciones de Restricciones"), RESTRICCION)
    r.esperar_filas("Select res_EsNota<>0, Id_Tipo, Id_Orga, Id_Clase, res_Numero, res_Nota From Restricciones "
                    "Where Cuit=? And Id_Tramite=? Order By res_Numero", (_cuit(r), _id_tramite(r, MENSURA)),
                    lambda f: f == [(1, 3, 1, 54, 1, NOTA[3]), (0, 1, 2, 1, 2, RESTRICCION[3])])


def no_figura(r):
    """The statement that the antecedent shows no restriction, with its motive."""
    ui = r.ui
    _abrir(r, "Restricciones y Afectaciones", "No Figura la Restricción")
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    casilla = ui.buscar("En el Antecedente de Cédula No Figura", (CASILLA,), dentro=v, exacto=False)
    if not estado(casilla, pyatspi.STATE_CHECKED):
        ui.pulsar(casilla.name, dentro=v, roles=(CASILLA,))
    ui.escribir("Motivo", NO_FIGURA, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select res_EsNota, Id_Tipo, Id_Orga, Id_Clase, res_Parcelas, res_Numero, res_Nota "
                    "From Restricciones Where Cuit=? And Id_Tramite=? And Id_Clase=99",
                    (_cuit(r), _id_tramite(r, MENSURA)), lambda f: f == [(0, 99, 99, 99, 0, 3, NO_FIGURA)])
    _salir(r, v)


def informe(r):
    """The technical report: "Si" to the question proposes the statement."""
    ui = r.ui
    _abrir(r, "Informe Técnico Profesional")
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    ui.pulsar("La Parcela se encuentra bien emplazada: Si", dentro=v, roles=(OPCION,))
    _esperar_valor(r, "Texto", v, INFORME)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select inf_BienEmpl<>0, inf_Obser From InformeTecnico Where Cuit=? And Id_Tramite=?",
                    (_cuit(r), _id_tramite(r, MENSURA)), lambda f: f == [(1, INFORME)])
    _salir(r, v)


# ---- a class-13 procedure ------------------------------------------------------------

def horizontal(r):
    _nuevo_tramite(r, "Propiedad Horizontal", "Tipo 1301", HORIZONTAL, "679")


def _un_valor(r, nodo, campo, valor, sql, esperado):
    ui = r.ui
    _abrir(r, nodo)
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    ui.escribir(campo, valor, dentro=v)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas(sql, (_cuit(r), _id_tramite(r, HORIZONTAL)), lambda f: f == esperado)
    esperar(lambda: ui.existe("Alt", (BOTON,), dentro=v) is None, 30, "el alta oculta tras guardar")
    _salir(r, v)


def fecha_y_plano(r):
    _un_valor(r, "Fecha de Mensura", "Fecha", FECHA_MENSURA,
              "Select date(men_Fecha) From FechaMensura Where Cuit=? And Id_Tramite=?", [("2022-08-17",)])
    _un_valor(r, "Plano Municipal de Obra Aprobado", "Plano Municipal de Obra Aprobado", PLANO_OBRA,
              "Select pla_Texto From PlanoObra Where Cuit=? And Id_Tramite=?", [(PLANO_OBRA,)])


def profesional(r):
    ui = r.ui
    _abrir(r, "Datos del Profesional")
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    for campo, valor in PROFESIONAL:
        ui.escribir(campo, valor, dentro=v)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select pro_Nombre, pro_Matricula, pro_Profesion, pro_Domicilio, pro_Cuit From DatosProfesional "
                    "Where Cuit=? And Id_Tramite=?", (_cuit(r), _id_tramite(r, HORIZONTAL)),
                    lambda f: f == [tuple(v for _, v in PROFESIONAL) + (0.0,)])  # no CUIT: the column's 0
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

    ui.pulsar("Cancelar")
    r.ir_al_navegador(MENSURA)
    for nodo, valores in ((("Notas",), NOTA), (("Restricciones y Afectaciones", "Opciones de Restricciones"), RESTRICCION)):
        _abrir(r, *nodo)
        v = ui.ventana("Trámites - ")
        ui.buscar(valores[2], None, dentro=v)
        _esperar_valor(r, "Nota", v, valores[3])
        _salir(r, v)
    _abrir(r, "Restricciones y Afectaciones", "No Figura la Restricción")
    v = ui.ventana("Trámites - ")
    _esperar_valor(r, "Motivo", v, NO_FIGURA)
    assert estado(ui.buscar("En el Antecedente de Cédula No Figura", (CASILLA,), dentro=v, exacto=False),
                  pyatspi.STATE_CHECKED)
    _salir(r, v)
    _abrir(r, "Informe Técnico Profesional")
    v = ui.ventana("Trámites - ")
    _esperar_valor(r, "Texto", v, INFORME)
    assert estado(ui.buscar("La Parcela se encuentra bien emplazada: Si", (OPCION,), dentro=v), pyatspi.STATE_CHECKED)
    _salir(r, v)

    ui.pulsar("Cancelar")
    r.ir_al_navegador(HORIZONTAL)
    for nodo, campo, valor in (("Fecha de Mensura", "Fecha", FECHA_MENSURA),
                               ("Plano Municipal de Obra Aprobado", "Plano Municipal de Obra Aprobado", PLANO_OBRA)):
        _abrir(r, nodo)
        v = ui.ventana("Trámites - ")
        _esperar_valor(r, campo, v, valor)
        _salir(r, v)
    _abrir(r, "Datos del Profesional")
    v = ui.ventana("Trámites - ")
    for campo, valor in PROFESIONAL:
        _esperar_valor(r, campo, v, valor)
    _salir(r, v)


PASOS = [
    paso("designación del bien según plano", designacion),
    paso("nota del profesional", nota_profesional),
    paso("un trámite de clase 3 tipo 302 hasta su navegador", mensura),
    paso("una nota y una restricción", notas),
    paso("no figura la restricción en el antecedente", no_figura),
    paso("informe técnico: bien emplazada", informe),
    paso("un trámite de propiedad horizontal tipo 1301 hasta su navegador", horizontal),
    paso("fecha de mensura y plano municipal de obra", fecha_y_plano),
    paso("datos del profesional", profesional),
    paso("registro: tras reiniciar se ve lo cargado", tras_reiniciar),
]
