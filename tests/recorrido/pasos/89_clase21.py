"""A class-21 procedure (type 2101) finished through its windows and packaged:
its parcel of origin is listed in the identification beside the parcel the
procedure creates, both are completed there; the navigator's closing names
the owners' node and the parcel whose owner lacks data, the owner (entered
with the parcel of origin, surname only) is completed in that window, then
the technical report; "Trámite Finalizado", and XML makes its package."""
from kvxrecorrido import paso
from kvxrecorrido.accesible import BOTON, OPCION, TEXTO, habilitado
from kvxrecorrido.paquete import paquete as armar_paquete
from kvxrecorrido.secciones import abrir, cuit, hasta_la_identificacion, salir
from kvxrecorrido.ventanas import mirar

DESCRIPCION = "Clase Veintiuno"
PARTIDA = "682"
TITULARES = "Identificación y Domicilios de los Titulares"
INFORME = "Informe Técnico Profesional"


def _clave(r):
    return (cuit(r), r.datos["clase21"])


def _nomenclatura(r, parcela):
    ui = r.ui
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "9"), ("Letras de Manzana", "c"), ("Parcela", parcela), ("Letras de Parcela", "a")):
        caja = ui.existe(campo, (TEXTO,))
        if caja is not None and habilitado(caja):
            ui.escribir(campo, valor)


def identificacion(r):
    ui = r.ui
    hasta_la_identificacion(r, "Clase 21", "Tipo 2101", DESCRIPCION, PARTIDA)
    filas = r.esperar_filas("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?", (cuit(r), DESCRIPCION),
                            lambda f: len(f) == 1)
    r.datos["clase21"] = filas[0][0]
    # The parcel of origin keeps a state the lists know, so it is listed
    # beside the resulting parcel.
    r.esperar_filas("Select Id_Ordinal, Id_TipoParc, Id_EstadoP, Id_EstadoC From TramitesDetalle "
                    "Where Cuit=? And Id_Tramite=? Order by 1", _clave(r),
                    lambda f: f == [(1, 1, 3, 1), (2, 3, 2, 1)])
    for tipo, parcela, ordinal in (("Parcela de origen", "5", 1), ("Parcela resultante (3)", "6", 2)):
        ui.clic(ui.buscar(tipo, None))
        ui.pulsar("Modificar la parcela")
        _nomenclatura(r, parcela)
        ui.pulsar("Aceptar" if ui.existe("Aceptar", (BOTON,)) else "Acep")
        r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_Ordinal=?",
                        _clave(r) + (ordinal,), lambda f: f and f[0][0] and f[0][0].endswith(f"-000{parcela}-00A-000000"))
    mirar(r, "clase21-identificacion")
    ui.pulsar("Siguiente")
    r.navegador()


def titular(r):
    """Siguiente names the node and the parcel; the owner is completed there."""
    ui = r.ui
    ui.pulsar("Siguiente")
    cuadro = ui.cuadro("Debe Cargar Datos Completos de los Titulares")
    texto = " ".join(t for t in ui.textos_cuadro(cuadro) if t)
    assert f"Ingrese en la Opción <{TITULARES}> de la Parcela 012-03-0B-" in texto, texto
    mirar(r, "clase21-cierre")
    ui.responder("Aceptar", "Debe Cargar Datos Completos de los Titulares")
    ui.abrir_nodo(TITULARES)
    v = ui.ventana("Trámites - Clase 21")
    ui.clic(ui.buscar("Gomez Ana", None, dentro=v))
    ui.pulsar("Mod", dentro=v)
    ui.pulsar("Persona física", dentro=v, roles=(OPCION,))
    ui.escribir("Nombre/s", "ANA MARIA", dentro=v)
    ui.escribir("Nacionalidad", "ARGENTINA", dentro=v)
    ui.elegir("Documento", "DNI", dentro=v)
    ui.escribir("Nº Documento", "28123456", dentro=v)
    ui.elegir("CUIT", "CUIT", dentro=v)
    ui.escribir("Nº CUIT", "27281234566", dentro=v)
    ui.escribir("Calle", "SAN MARTIN", dentro=v)
    ui.escribir("Número", "1234", dentro=v)
    ui.pulsar("Ninguna", dentro=v, roles=(OPCION,))
    ui.escribir("Localidad", "LA PLATA", dentro=v)
    ui.elegir("Provincia", "Provincia 02", dentro=v)
    ui.escribir("Cod. Postal", "1900", dentro=v)
    mirar(r, "clase21-titular")
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select tit_Nomb, tit_EsTitu From Titulares Where Cuit=? And Id_Tramite=? And Id_Ordinal=1",
                    _clave(r), lambda f: f == [("ANA MARIA", "Si")])
    ui.buscar("Mod", (BOTON,), dentro=v, habil=True)  # back to browsing
    salir(r, v)


def informe(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.responder("Aceptar", "Debe Cargar el Informe Técnico Profesional")
    abrir(r, INFORME)
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Texto", "Sin novedad en la parcela.", dentro=v, salir=False)  # class 21 asks no question
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select count(*) From InformeTecnico Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [(1,)])
    salir(r, v)


def finalizado(r):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", _clave(r),
                    lambda f: f == [("Si",)])
    ui.buscar(DESCRIPCION, None)


def xml(r):
    ruta = armar_paquete(r, DESCRIPCION, ["Aplicativo.xml", "KVX.xml", "KVX-12-" + PARTIDA + ".txt"])
    import zipfile
    with zipfile.ZipFile(ruta) as z:
        documento = z.read("KVX.xml")
    # Both parcels reach the office: the parcel of origin and the one created.
    assert documento.count(b"<parcelaOrigen>") == 1 and documento.count(b"<parcelaHija>") == 1, documento[:2000]
    assert b"ANA MARIA" in documento, documento[:2000]  # the owner completed in the navigator


PASOS = [
    paso("clase 21: sus dos parcelas en la identificación", identificacion),
    paso("clase 21: el titular que pide el cierre", titular),
    paso("clase 21: el informe técnico", informe),
    paso("clase 21: trámite finalizado", finalizado),
    paso("clase 21: su paquete", xml),
]
