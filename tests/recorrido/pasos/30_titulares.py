"""Owners and registry sections of the road's class-4 procedure: an owner with
CUIT and address (and a second one pasted from it), a domain inscription and
an antecedent plan entered through their windows from the navigator, found in
KVX.mdb, marked filled in the tree and shown again after a restart."""
import pyatspi

from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import BOTON, OPCION, TEXTO, estado
from kvxrecorrido.marcas import esperar_marca

TITULARES = "Identificación y Domicilios de los Titulares"
INSCRIPCION = "Inscripción de Dominio"
PLANO = "Plano Antecedente"

CUIT_TITULAR = "27281234566"
DOMICILIO = (("Calle", "SAN MARTIN"), ("Número", "1234"), ("Localidad", "LA PLATA"), ("Cod. Postal", "1900"))


def _cuit(r):
    return (float(r.entorno.CUIT),)


def _salir(r):
    r.ui.pulsar("Salir")
    r.navegador()


def _texto_de(r, campo, dentro=None):
    return r.ui.texto(r.ui.buscar(campo, (TEXTO,), dentro))


def titular(r):
    ui = r.ui
    esperar_marca(r, TITULARES, "vacio")  # the parcel's registered owner has no address yet
    ui.abrir_nodo(TITULARES)
    ui.ventana("Trámites - Clase 4")
    ui.pulsar("Alt")
    ui.pulsar("Persona física", roles=(OPCION,))
    ui.escribir("Apellido", "GOMEZ")
    ui.escribir("Nombre/s", "ANA MARIA")
    ui.escribir("Nacionalidad", "ARGENTINA")
    ui.elegir("Documento", "DNI")
    ui.escribir("Nº Documento", "28123456")
    ui.elegir("CUIT", "CUIT")
    ui.escribir("Nº CUIT", CUIT_TITULAR)
    for campo, valor in DOMICILIO[:2]:
        ui.escribir(campo, valor)
    ui.pulsar("Ninguna", roles=(OPCION,))
    ui.escribir("Localidad", "LA PLATA")
    ui.elegir("Provincia", "Provincia 02")
    ui.escribir("Cod. Postal", "1900")
    ui.pulsar("Acep")
    ui.buscar("Alt", (BOTON,), habil=True)  # back to browsing
    filas = r.esperar_filas(
        "Select tit_Ordinal, tit_TipoId, tit_Apell, tit_Nomb, tit_Naci, Id_TipoDoc, tit_NroDoc, Id_TipoCuit, CuitT,"
        " tit_Calle, tit_Numero, tit_S_N, tit_Entre, tit_Loca, Id_Provincia, tit_CodP, tit_EsTitu"
        " From Titulares Where Cuit=? And tit_Apell='GOMEZ'", _cuit(r), lambda f: len(f) == 1)
    assert filas == [(2, 1, "GOMEZ", "ANA MARIA", "ARGENTINA", 1, 28123456, 1, float(CUIT_TITULAR),
                      "SAN MARTIN", 1234, 0, 0, "LA PLATA", 2, 1900, "No")], filas
    ui.buscar("GOMEZ", None)  # the grid shows the new owner
    _salir(r)
    # An owner with a street fills the node.
    esperar_marca(r, TITULARES, "lleno")


def copiar_pegar(r):
    """The new owner copied and pasted into another one: only the first name
    is typed, identity and address come from the copy."""
    ui = r.ui
    ui.abrir_nodo(TITULARES)
    ui.clic(ui.buscar("GOMEZ", None))
    esperar(lambda: _texto_de(r, "Calle") == "SAN MARTIN", 20, "el titular elegido en la grilla")
    ui.pulsar("Copiar")
    ui.pulsar("Alt")
    ui.pulsar("Pegar")
    ui.responder("Sí", "Confirma Pegar los Datos Copiados del Titular")
    esperar(lambda: _texto_de(r, "Apellido") == "GOMEZ", 20, "el apellido pegado")
    ui.escribir("Nombre/s", "LUIS")
    ui.pulsar("Acep")
    ui.buscar("Alt", (BOTON,), habil=True)
    filas = r.esperar_filas(
        "Select tit_Ordinal, tit_Nomb, CuitT, tit_Calle, tit_Numero, tit_Loca, Id_Provincia, tit_CodP"
        " From Titulares Where Cuit=? And tit_Apell='GOMEZ' Order By tit_Ordinal", _cuit(r),
        lambda f: len(f) == 2)
    assert filas[1] == (3, "LUIS", float(CUIT_TITULAR), "SAN MARTIN", 1234, "LA PLATA", 2, 1900), filas
    _salir(r)


def inscripcion(r):
    ui = r.ui
    esperar_marca(r, INSCRIPCION, "vacio")
    ui.abrir_nodo(INSCRIPCION)
    ui.pulsar("Alt")
    ui.elegir("Tipo", "Matrícula")
    ui.escribir("Partido", "12")
    ui.escribir("Número", "4567")
    ui.escribir("Año", "2001")
    ui.pulsar("Acep")
    ui.buscar("Alt", (BOTON,), habil=True)
    r.esperar_filas("Select ide_Ordinal, Id_TipoDom, ide_PdoD, ide_NroDom, ide_AnioD, ide_InscDom From InscripDominio"
                    " Where Cuit=?", _cuit(r), lambda f: f == [(1, 5, 12, "4567", 2001, None)])
    ui.buscar("Matrícula", None)
    _salir(r)
    esperar_marca(r, INSCRIPCION, "lleno")


def plano(r):
    ui = r.ui
    esperar_marca(r, PLANO, "vacio")
    ui.abrir_nodo(PLANO)
    ui.pulsar("Alt")
    ui.elegir("Tipo de Registración", "Registración tipo 1")
    ui.elegir("Campos a Ingresar", "Característica")
    ui.escribir("Partido", "12")
    ui.escribir("Número", "789")
    ui.escribir("Año", "1985")
    ui.pulsar("Acep")
    ui.buscar("Alt", (BOTON,), habil=True)
    r.esperar_filas("Select ide_Ordinal, Id_TipoReg, Id_Campos, ide_PdoA, ide_NroA, ide_AnioA From PlanoAntecedente"
                    " Where Cuit=?", _cuit(r), lambda f: f == [(1, 1, 1, 12, 789, 1985)])
    ui.buscar("Registración tipo 1", None)
    _salir(r)
    esperar_marca(r, PLANO, "lleno")


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador()
    for nodo in (TITULARES, INSCRIPCION, PLANO):
        esperar_marca(r, nodo, "lleno")

    ui.abrir_nodo(TITULARES)
    ui.clic(ui.buscar("LUIS", None))
    esperar(lambda: _texto_de(r, "Nombre/s") == "LUIS", 20, "el titular pegado elegido en la grilla")
    assert _texto_de(r, "Apellido") == "GOMEZ"
    assert _texto_de(r, "Nº CUIT").replace("-", "") == CUIT_TITULAR, _texto_de(r, "Nº CUIT")
    for campo, valor in DOMICILIO:
        assert _texto_de(r, campo) == valor, (campo, _texto_de(r, campo))
    _salir(r)

    ui.abrir_nodo(INSCRIPCION)
    ui.clic(ui.buscar("Matrícula", None))
    esperar(lambda: _texto_de(r, "Número") == "4567", 20, "la inscripción mostrada")
    assert _texto_de(r, "Año") == "2001", _texto_de(r, "Año")
    _salir(r)

    ui.abrir_nodo(PLANO)
    ui.clic(ui.buscar("Registración tipo 1", None))
    esperar(lambda: _texto_de(r, "Número") == "789", 20, "el plano mostrado")
    assert _texto_de(r, "Año") == "1985", _texto_de(r, "Año")
    _salir(r)


PASOS = [
    paso("titulares: un titular con CUIT y domicilio", titular),
    paso("titulares: copiar y pegar un titular", copiar_pegar),
    paso("inscripción de dominio: una fila", inscripcion),
    paso("plano antecedente: una fila", plano),
    paso("titulares y registro: tras reiniciar", tras_reiniciar),
]
