"""What the user declares reaches the package on the parcel it was typed on.
A class-1 procedure of type 118 with a parcel added by "Alt" in the
identification (stored as a parcel the procedure creates) is finished and
packaged, the added parcel in it with its provisional letter; a class-2
procedure of type 213 with the technical report typed on its parcel of origin
(the parcel the procedure creates is written last) sends that report in
`informeTecnico`."""
import zipfile

import pyatspi

from kvxrecorrido import paso
from kvxrecorrido.accesible import BOTON, COMBO, OPCION, TEXTO, habilitado
from kvxrecorrido.entorno import esperar
from kvxrecorrido.paquete import paquete as armar_paquete
from kvxrecorrido.secciones import abrir, cuit, hasta_la_identificacion, salir
from kvxrecorrido.ventanas import mirar

AGREGADA = "Parcela Agregada"
PARTIDA_AGREGADA = "683"
ORIGEN = "Informe en el Origen"
PARTIDA_ORIGEN = "684"
TITULARES = "Identificación y Domicilios de los Titulares"
INFORME = "Informe Técnico Profesional"
TEXTO_AGREGADA = "Informe de la parcela de origen del 118."
TEXTO_ORIGEN = "Informe de la parcela de origen del 213."
CELDA = (pyatspi.ROLE_TABLE_CELL,)


def _tramite(r, descripcion):
    filas = r.esperar_filas("Select Id_Tramite From Tramites Where Cuit=? And tra_Aclara=?", (cuit(r), descripcion),
                            lambda f: len(f) == 1)
    return filas[0][0]


def _nomenclatura(r, parcela):
    ui = r.ui
    for campo, valor in (("Circ.", "3"), ("Secc.", "b"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "9"), ("Letras de Manzana", "c"), ("Parcela", parcela), ("Letras de Parcela", "a")):
        caja = ui.existe(campo, (TEXTO,))
        if caja is not None and habilitado(caja):
            ui.escribir(campo, valor)


def _notas_no(r):
    ui = r.ui
    combo = ui.existe("Notas", (COMBO,))
    if combo is not None and ui.texto(combo).strip() != "No":
        ui.elegir("Notas", "No", salir=False)
        esperar(lambda: ui.texto(combo).strip() == "No" or combo.name.strip() == "No", 30, "«No» en «Notas»")


def _identificar(r, descripcion, t, parcela, letra):
    """The parcel of origin takes its nomenclature, the parcel the procedure
    created its provisional letter."""
    ui = r.ui
    ui.clic(ui.buscar("Parcela de origen", CELDA))
    ui.pulsar("Modificar la parcela")
    _nomenclatura(r, parcela)
    _notas_no(r)
    ui.pulsar("Aceptar")
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_Ordinal=1",
                    (cuit(r), t), lambda f: f and f[0][0] and f[0][0].endswith(f"-000{parcela}-00A-000000"))
    ui.clic(ui.buscar("Parcela resultante (3)", CELDA))
    ui.pulsar("Modificar la parcela")
    ui.escribir("Provisoria", letra)
    _notas_no(r)
    ui.pulsar("Aceptar")
    r.esperar_filas("Select det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_Ordinal=2",
                    (cuit(r), t), lambda f: f == [(letra,)])


def _al_navegador(r):
    """Siguiente: with a provisional parcel shown, the step names the parcel
    of origin to show; then on to the navigator."""
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.responder("Aceptar", "Lleva Letra Provisoria; Muestre la Parcela")
    ui.clic(ui.buscar("Parcela de origen", CELDA))
    ui.pulsar("Siguiente")
    r.navegador()


def _titular(r, clase, t):
    """The closing names the owners' node and the parcel of origin; the owner
    is completed there."""
    ui = r.ui
    ui.pulsar("Siguiente")
    cuadro = ui.cuadro("Debe Cargar Datos Completos de los Titulares")
    texto = " ".join(x for x in ui.textos_cuadro(cuadro) if x)
    assert f"Ingrese en la Opción <{TITULARES}> de la Parcela 012-03-0B-" in texto, texto
    ui.responder("Aceptar", "Debe Cargar Datos Completos de los Titulares")
    ui.abrir_nodo(TITULARES)
    v = ui.ventana(f"Trámites - {clase}")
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
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select tit_Nomb, tit_EsTitu From Titulares Where Cuit=? And Id_Tramite=? And Id_Ordinal=1",
                    (cuit(r), t), lambda f: f == [("ANA MARIA", "Si")])
    ui.buscar("Mod", (BOTON,), dentro=v, habil=True)  # back to browsing
    salir(r, v)


def _informe_en_el_origen(r, t, texto):
    """The closing asks for the report; it is typed on the parcel of origin,
    the grid's current parcel since the owner was completed on it."""
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.responder("Aceptar", "Debe Cargar el Informe Técnico Profesional")
    abrir(r, INFORME)
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    ui.escribir("Texto", texto, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select Id_OrdPpal, inf_Obser From InformeTecnico Where Cuit=? And Id_Tramite=?", (cuit(r), t),
                    lambda f: f == [(1, texto)])
    salir(r, v)


def _finalizado(r, descripcion, t):
    ui = r.ui
    ui.pulsar("Siguiente")
    ui.responder("Sí", "Trámite Finalizado - Vuelve a la Pantalla Inicial ?")
    r.esperar_filas("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", (cuit(r), t),
                    lambda f: f == [("Si",)])
    ui.buscar(descripcion, None)


def _documento(r, descripcion, partida):
    ruta = armar_paquete(r, descripcion, ["Aplicativo.xml", "KVX.xml", "KVX-12-" + partida + ".txt"])
    with zipfile.ZipFile(ruta) as z:
        return z.read("KVX.xml")


def agregada_identificacion(r):
    ui = r.ui
    hasta_la_identificacion(r, "Clase 1", "Tipo 118", AGREGADA, PARTIDA_AGREGADA)
    t = r.datos["agregada"] = _tramite(r, AGREGADA)
    r.esperar_filas("Select Id_Ordinal, Id_TipoParc From TramitesDetalle Where Cuit=? And Id_Tramite=? Order by 1",
                    (cuit(r), t), lambda f: f == [(1, 1), (2, 3)])
    _identificar(r, AGREGADA, t, "7", "A")
    # "Alt": a parcel the user adds, with its provisional letter.
    ui.pulsar("Agregar una parcela")
    ui.escribir("Provisoria", "Z")
    ui.elegir("Estado", "Sin construir")
    _notas_no(r)
    ui.pulsar("Aceptar")
    # Stored as a parcel the procedure creates, a kind the package carries.
    r.esperar_filas("Select Id_Ordinal, Id_TipoParc, Id_EstadoP From TramitesDetalle Where Cuit=? And Id_Tramite=? "
                    "And det_LetraPr='Z'", (cuit(r), t), lambda f: f == [(3, 3, 2)])
    ui.buscar("Z", CELDA)
    mirar(r, "agregada-identificacion")
    _al_navegador(r)


def agregada_cierre(r):
    t = r.datos["agregada"]
    _titular(r, "Clase 1", t)
    _informe_en_el_origen(r, t, TEXTO_AGREGADA)
    _finalizado(r, AGREGADA, t)


def agregada_paquete(r):
    documento = _documento(r, AGREGADA, PARTIDA_AGREGADA)
    # The parcel of origin and both parcels the procedure creates, the added one with its letter.
    assert documento.count(b"<parcelaOrigen>") == 1 and documento.count(b"<parcelaHija>") == 2, documento[:3000]
    assert b"<letraProvisoria>Z</letraProvisoria>" in documento, documento[:3000]
    assert b"parcelaDesconocida" not in documento, documento[:3000]
    assert documento.count(b"<informeTecnico>") == 1, documento[-2000:]
    assert b"<observacion>" + TEXTO_AGREGADA.encode("latin-1") + b"</observacion>" in documento, documento[-2000:]


def origen_identificacion(r):
    hasta_la_identificacion(r, "Clase 2", "Tipo 213", ORIGEN, PARTIDA_ORIGEN)
    t = r.datos["origen"] = _tramite(r, ORIGEN)
    r.esperar_filas("Select Id_Ordinal, Id_TipoParc From TramitesDetalle Where Cuit=? And Id_Tramite=? Order by 1",
                    (cuit(r), t), lambda f: f == [(1, 1), (2, 3)])
    _identificar(r, ORIGEN, t, "8", "A")
    _al_navegador(r)


def origen_cierre(r):
    t = r.datos["origen"]
    _titular(r, "Clase 2", t)
    _informe_en_el_origen(r, t, TEXTO_ORIGEN)
    _finalizado(r, ORIGEN, t)


def origen_paquete(r):
    documento = _documento(r, ORIGEN, PARTIDA_ORIGEN)
    # One report, the one typed on the parcel of origin, in the last subtramite.
    assert documento.count(b"<informeTecnico>") == 1, documento[-2000:]
    assert b"<observacion>" + TEXTO_ORIGEN.encode("latin-1") + b"</observacion>" in documento, documento[-2000:]
    assert documento.index(b"<informeTecnico>") > documento.rindex(b"<parcelaHija>"), documento[-2000:]


PASOS = [
    paso("parcela agregada: el «Alt» de la identificación", agregada_identificacion),
    paso("parcela agregada: el cierre", agregada_cierre),
    paso("parcela agregada: su paquete", agregada_paquete),
    paso("informe en el origen: la identificación de la clase 2", origen_identificacion),
    paso("informe en el origen: el cierre", origen_cierre),
    paso("informe en el origen: su paquete y su informeTecnico", origen_paquete),
]
