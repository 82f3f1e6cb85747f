"""Accessions: the road's class-4 procedure has no "Accesiones" node (the
accession rule leaves it out for class 4), so the navigator's Cancelar goes
back to the list and a class-7 procedure of type 701 in the professional's
name is added, the procedure that also reaches the sketch by the navigator's
rules (70_croquis.py goes on with it). On its parcel a building form 903 is
declared through the wizard's chain step by step: a dated row, one
characteristic, the recycling step, one complementary installation,
Finalizar; the form is "Cargada" and stays so after a restart. Forms 908 and
918 belong to classes 13 and 20: this procedure does not offer them."""
from kvxrecorrido import paso
from kvxrecorrido.accesible import OPCION, TEXTO
from kvxrecorrido.ventanas import mirar, tildar_elemento, ventana_con

DESCRIPCION = "Obra Nueva Norte"


def clave(r):
    return (float(r.entorno.CUIT), r.datos["accesiones_tramite"])


def tramite(r):
    ui = r.ui
    r.a_la_lista()
    ui.pulsar("Agre")
    ui.elegir("Clase", "Clase 7")
    ui.elegir("Tipo", "Tipo 701")
    ui.elegir("Destino", "INMUEBLE URBANO")
    ui.elegir("Nombre de NDD", "")
    ui.escribir("Descripción del Trámite", DESCRIPCION)
    ui.pulsar("Profesional", roles=(OPCION,))
    ui.elegir("La Presentación se Realiza en Caracter de:", "")  # the professional
    ui.pulsar("Acep")
    ui.buscar(DESCRIPCION, None)
    filas = r.esperar_filas("Select Id_Tramite, Id_Tipo, Id_Subtra, tra_EnCarac From Tramites Where Cuit=? And tra_Aclara=?",
                            (float(r.entorno.CUIT), DESCRIPCION), lambda f: len(f) == 1)
    assert filas[0][1:] == (7, 701, "P"), filas
    r.datos["accesiones_tramite"] = filas[0][0]
    r.datos["accesiones_descripcion"] = DESCRIPCION

    ui.pulsar("Siguiente")
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Agre")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", "346")
    ui.escribir("Apellido Titular", "Gomez Ana")
    ui.pulsar("Acep")
    r.esperar_filas("Select det_Pdo, det_Pda From TramitesDetalle Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: f == [(12, 346)])

    ui.pulsar("Siguiente")
    ui.buscar("Identificación", None, exacto=False)
    ui.pulsar("Modificar la parcela")
    ui.elegir("Estado", "Construida", salir=False)  # the state the accession rule asks for
    for campo, valor in (("Circ.", "2"), ("Secc.", "a"), ("Chacra", "0"), ("Letras de Chacra", "0"),
                         ("Quinta", "0"), ("Letras de Quinta", "0"), ("Fracción", "0"), ("Letras de Fracción", "0"),
                         ("Manzana", "8"), ("Letras de Manzana", "b"), ("Parcela", "3"), ("Letras de Parcela", "a"),
                         ("Sub", "0")):
        ui.escribir(campo, valor)
    ui.pulsar("Aceptar")
    r.esperar_filas("Select Id_EstadoC, det_Nomen From TramitesDetalle Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: len(f) == 1 and f[0][0] == 1 and f[0][1])
    ui.pulsar("Siguiente")
    r.navegador()
    ui.nodo("Accesiones")


def accesion(r):
    ui = r.ui
    ui.abrir_nodo("Accesiones")
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.clic(ui.buscar("903", None, dentro=lista))
    mirar(r, "lista_de_formularios")
    ui.pulsar("Siguiente", dentro=lista)

    # The dated rows of the form: one row, 120 m² covered, a dwelling, new.
    filas = ui.ventana("Generación de Accesión Legal - Formulario 903")
    ui.pulsar("Alta", dentro=filas)
    ui.escribir("Data", "01022020", dentro=filas)
    ui.escribir("Superficie Cubierta", "120", dentro=filas)
    ui.elegir("Destino", "Vivienda", dentro=filas)
    mirar(r, "fila_del_903")
    ui.pulsar("Acep", dentro=filas)
    r.esperar_filas("Select frm_Formu, Id_Ordinal, frm_Data, frm_SupCub From FormuDatas Where Cuit=? And Id_Tramite=?",
                    clave(r), lambda f: len(f) == 1 and f[0][:2] == ("903", 1) and f[0][3] == 120)
    ui.pulsar("Siguiente", dentro=filas)

    # Characteristics: the bathrooms, category B.
    carac = ui.ventana("Características - ", exacto=False)
    ui.clic(ui.buscar("Baños", None, dentro=carac))
    ui.pulsar("Mod", dentro=carac)
    tildar_elemento(ui, "Baños - categoría B", dentro=carac)
    mirar(r, "caracteristicas")
    ui.pulsar("Acep", dentro=carac)
    r.esperar_filas("Select Id_Caracter From FormuValores Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: (10,) in f)
    ui.pulsar("Siguiente", dentro=carac)

    # Recycling: nothing marked.
    rec = ui.ventana("Accesiones Legales - Reciclado", exacto=False)
    mirar(r, "reciclado")
    ui.pulsar("Siguiente", dentro=rec)

    # Complementary installations: one main bathroom; Finalizar closes the row.
    inst = ui.ventana("Accesiones Legales - Instalaciones Complementarias", exacto=False)
    ui.clic(ui.buscar("Baño principal", None, dentro=inst))
    ui.pulsar("Mod", dentro=inst)
    ui.escribir("Cantidad U.", "1", dentro=inst)
    mirar(r, "instalaciones")
    ui.pulsar("Acep", dentro=inst)
    r.esperar_filas("Select Id_Valor, frm_Cantidad From FormuValoresIC Where Cuit=? And Id_Tramite=?", clave(r),
                    lambda f: (292, 1) in f)
    ui.pulsar("Finalizar", dentro=inst)

    # Back in the list: the form is loaded.
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.buscar("Cargada", None, dentro=lista)
    r.esperar_filas("Select frm_Estado From Formularios Where Cuit=? And Id_Tramite=? And frm_Formu='903'", clave(r),
                    lambda f: f == [("Cargada",)])
    ui.pulsar("Anterior", dentro=lista)
    r.navegador()


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    r.ir_al_navegador(r.datos["accesiones_descripcion"])
    ui.abrir_nodo("Accesiones")
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.buscar("Cargada", None, dentro=lista)
    ui.clic(ui.buscar("903", None, dentro=lista))
    ui.pulsar("Siguiente", dentro=lista)
    filas = ui.ventana("Generación de Accesión Legal - Formulario 903")
    ui.buscar("01/02/2020", None, dentro=filas, exacto=False)
    ui.buscar("120", None, dentro=filas, exacto=False)
    ui.pulsar("Anterior", dentro=filas)
    lista = ventana_con(ui, "Formularios de la parcela")
    ui.pulsar("Anterior", dentro=lista)
    r.navegador()
    ui.nodo("Accesiones")


PASOS = [
    paso("accesiones: un trámite de clase 7 que las pide", tramite),
    paso("accesiones: un 903 declarado por el asistente", accesion),
    paso("accesiones: el 903 sigue cargado tras reiniciar", tras_reiniciar),
]
