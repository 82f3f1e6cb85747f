"""Owners, location and registry sections. On the road's class-4 procedure an
owner with CUIT and address (and a second one pasted from it), a domain
inscription and an antecedent plan; the class-4 parcel of origin offers no
location nor partidas of origin, so a class-3 procedure is added for the
location and postal addresses and a partida of origin. Each row is entered
through its window opened from the navigator, found in KVX.mdb, marked filled
in the tree and shown again after a restart."""
import os

from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import ARBOL, BOTON, OPCION, TEXTO, rol
from kvxrecorrido.marcas import esperar_marca

TITULARES = "Identificación y Domicilios de los Titulares"
INSCRIPCION = "Inscripción de Dominio"
PLANO = "Plano Antecedente"
UBICACION = "Ubicación / Domicilio Postal"
ORIGENES = "Antecedentes de Empadronamiento"
MENSURA = "Mensura Norte"  # the class-3 procedure

CUIT_TITULAR = "27281234566"
DOMICILIO = (("Calle", "SAN MARTIN"), ("Número", "1234"), ("Localidad", "LA PLATA"), ("Cod. Postal", "1900"))


def _cuit(r):
    return (float(r.entorno.CUIT),)


def _salir(r):
    # With pictures asked for, the window too, as it stands before Salir.
    if os.environ.get("KVX_RECORRIDO_CAPTURAS"):
        r.entorno.captura("ventana")
    r.ui.pulsar("Salir")
    r.navegador()


def _nodo_con_foco(r):
    """The navigator's node a screen reader hears focused, or None."""
    f = r.ui.foco()
    return f if f is not None and f.parent is not None and rol(f.parent) == ARBOL else None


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
    # Closed, the section gives the keys back to the node it was opened from:
    # a screen reader hears it focused, and Down moves from it, Up back.
    nodo = esperar(lambda: _nodo_con_foco(r), 30, "el foco en el nodo de los titulares")
    assert nodo.name == TITULARES, nodo.name
    ui.tecla("Down")
    esperar(lambda: (_nodo_con_foco(r) or nodo).name != TITULARES, 30, "el foco en el nodo siguiente")
    ui.tecla("Up")
    esperar(lambda: (_nodo_con_foco(r) or nodo).name == TITULARES and _nodo_con_foco(r), 30,
            "el foco de vuelta en el nodo de los titulares")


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


def tramite_clase3(r):
    """From the navigator back to the list, a class-3 procedure with its
    parcel of origin and identification, on to its navigator."""
    ui = r.ui
    ui.pulsar("Cancelar")
    ui.buscar("Trámites", None, exacto=False)
    ui.pulsar("Agre")
    ui.elegir("Clase", "Clase 3")
    ui.elegir("Tipo", "Tipo 301")
    ui.elegir("Destino", "INMUEBLE URBANO")
    ui.elegir("Nombre de NDD", "")
    ui.escribir("Descripción del Trámite", MENSURA)
    ui.pulsar("Acep")
    ui.buscar(MENSURA, None)
    r.elegir_tramite(MENSURA)
    ui.pulsar("Siguiente")
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Agre")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", "346")
    ui.escribir("Apellido Titular", "Diaz Rosa")
    ui.pulsar("Acep")
    ui.buscar("Diaz Rosa", None)
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)
    ui.pulsar("Modificar la parcela")
    for campo, valor in (("Circ.", "2"), ("Secc.", "a"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "8"), ("Letras de Manzana", "b"), ("Parcela", "3"), ("Letras de Parcela", "a")):
        ui.escribir(campo, valor)
    ui.pulsar("Aceptar")
    r.esperar_filas("Select d.det_Pda, d.det_Nomen From TramitesDetalle d, Tramites t Where d.Cuit=t.Cuit And"
                    " d.Id_Tramite=t.Id_Tramite And t.Cuit=? And t.tra_Aclara=?", _cuit(r) + (MENSURA,),
                    lambda f: len(f) == 1 and f[0][0] == 346 and f[0][1])
    ui.pulsar("Siguiente")
    r.navegador()
    ui.nodo(UBICACION)


def _bloque(r, marco):
    return r.ui.buscar(marco, None)


UBIC = (("Calle", "CALLE 50"), ("Número", "742"), ("Localidad", "LA PLATA"), ("Cod. Postal", "1900"))
POSTAL = (("Calle", "DIAGONAL 74"), ("Número", "15"), ("Localidad", "CITY BELL"), ("Cod. Postal", "1896"))


def ubicacion(r):
    ui = r.ui
    esperar_marca(r, UBICACION, "vacio")
    ui.abrir_nodo(UBICACION)
    ui.pulsar("Alt")
    for marco, datos in (("Ubicación del inmueble", UBIC), ("Domicilio postal", POSTAL)):
        b = _bloque(r, marco)
        for campo, valor in datos[:2]:
            ui.escribir(campo, valor, dentro=b)
        ui.pulsar("Ninguna", dentro=b, roles=(OPCION,))
        ui.escribir("Localidad", datos[2][1], dentro=b)
        ui.elegir("Provincia", "Provincia 02", dentro=b)
        ui.escribir("Cod. Postal", datos[3][1], dentro=b)
    ui.escribir("Destinatario", "DIAZ ROSA")
    ui.pulsar("Acep")
    ui.buscar("Mod", (BOTON,), habil=True)  # one row: Mod and Baja, no Alt
    r.esperar_filas("Select dom_CalleU, dom_NumeroU, dom_LocaU, Id_ProvinciaU, dom_CodPU, dom_CalleP, dom_NumeroP,"
                    " dom_LocaP, Id_ProvinciaP, dom_CodPP, dom_DestiP From Domicilios Where Cuit=?", _cuit(r),
                    lambda f: f == [("CALLE 50", 742, "LA PLATA", 2, 1900, "DIAGONAL 74", 15, "CITY BELL", 2, 1896,
                                     "DIAZ ROSA")])
    _salir(r)
    esperar_marca(r, UBICACION, "lleno")


def origen(r):
    ui = r.ui
    esperar_marca(r, ORIGENES, "vacio")
    ui.abrir_nodo(ORIGENES)
    ui.pulsar("Alt")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", "999")
    ui.pulsar("Acep")
    ui.buscar("Alt", (BOTON,), habil=True)
    r.esperar_filas("Select ori_Ordinal, ori_Pdo, ori_Pda From Origenes Where Cuit=?", _cuit(r),
                    lambda f: f == [(1, 12, 999)])
    ui.buscar("999", None)
    _salir(r)
    esperar_marca(r, ORIGENES, "lleno")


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

    ui.pulsar("Cancelar")
    r.ir_al_navegador(MENSURA)
    for nodo in (UBICACION, ORIGENES):
        esperar_marca(r, nodo, "lleno")
    ui.abrir_nodo(UBICACION)
    for marco, datos in (("Ubicación del inmueble", UBIC), ("Domicilio postal", POSTAL)):
        b = _bloque(r, marco)
        esperar(lambda: _texto_de(r, "Calle", b) == datos[0][1], 20, f"la calle en «{marco}»")
        for campo, valor in datos:
            assert _texto_de(r, campo, b) == valor, (marco, campo, _texto_de(r, campo, b))
    assert _texto_de(r, "Destinatario") == "DIAZ ROSA"
    _salir(r)

    ui.abrir_nodo(ORIGENES)
    ui.clic(ui.buscar("999", None))
    esperar(lambda: _texto_de(r, "Partida") == "999", 20, "la partida de origen mostrada")
    assert _texto_de(r, "Partido") == "12", _texto_de(r, "Partido")
    _salir(r)


PASOS = [
    paso("titulares: un titular con CUIT y domicilio", titular),
    paso("titulares: copiar y pegar un titular", copiar_pegar),
    paso("inscripción de dominio: una fila", inscripcion),
    paso("plano antecedente: una fila", plano),
    paso("un trámite de clase 3 hasta su navegador", tramite_clase3),
    paso("ubicación y domicilio postal: una fila", ubicacion),
    paso("antecedentes de empadronamiento: una partida de origen", origen),
    paso("titulares, ubicación y registro: tras reiniciar", tras_reiniciar),
]
