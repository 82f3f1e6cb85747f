"""The rural forms on the installed program: a procedure of its own whose
parcel declares forms 911, 912 and 915; from the navigator's accession list
one step through each form's chain; the rows in KVX.mdb, and again after a
restart. It ends with the navigator of that procedure showing."""
from kvxrecorrido import paso
from kvxrecorrido.accesible import BOTON, COMBO, OPCION, TEXTO
from kvxrecorrido.entorno import esperar
from kvxrecorrido.tramites_rurales import (DESCRIPCION, al_navegador, celda_junto_a, elegir_formulario, elegir_parcela, lista,
                                           lista_de_formularios, parcela_rural, tildar_valor, tramite_rural, ventana)

FORMU = ("Select f.frm_Formu, f.frm_Estado From Formularios f, Tramites t Where f.Cuit=? And t.Cuit=f.Cuit And "
         "t.Id_Tramite=f.Id_Tramite And t.tra_Aclara=? And f.frm_Formu In ('911', '912', '915') Order By f.frm_Formu")


def _clave(r):
    return (float(r.entorno.CUIT), DESCRIPCION)


def _filas(r, tabla, campos, mas=""):
    return (f"Select {campos} From {tabla} x, Tramites t Where x.Cuit=? And t.Cuit=x.Cuit And "
            f"t.Id_Tramite=x.Id_Tramite And t.tra_Aclara=?{mas}")


def tramite(r):
    r.reiniciar()
    tramite_rural(r)
    parcela_rural(r)


def formulario_912(r):
    ui = r.ui
    lista_de_formularios(r)
    elegir_formulario(r, "912")
    datas = ventana(r, "Formulario 912", "Alta")
    ui.pulsar("Alta", dentro=datas)
    ui.escribir("Data", "01032020", dentro=datas)
    ui.pulsar("Acep", dentro=datas)
    r.esperar_filas(_filas(r, "FormuDatas", "x.frm_Data", " And x.frm_Formu='912'"), _clave(r),
                    lambda f: len(f) == 1)
    ui.pulsar("Siguiente", dentro=datas)
    inst = ventana(r, "Instalaciones y Obras Accesorias", "Alambrados")
    ui.pulsar("Mod", dentro=inst)
    ui.escribir("Medianeros Bueno", "120", dentro=inst)
    ui.pulsar("Acep", dentro=inst)
    r.esperar_filas(_filas(r, "FormuValores912", "x.Id_Caracter, x.frm_Med"), _clave(r), lambda f: f == [(35, 120)])
    ui.pulsar("Siguiente", dentro=inst)
    plant = ventana(r, "Plantaciones Frutales y Forestales")
    ui.pulsar("Alt", dentro=plant)
    ui.elegir("Tipo de Plantación", "Frutales", dentro=plant)
    ui.elegir("Variedad", "Frutales - variedad 1", dentro=plant)
    ui.pulsar("Producción", dentro=plant, roles=(OPCION,))
    ui.pulsar("Bueno", dentro=plant, roles=(OPCION,))
    ui.escribir("Ha.", "2", dentro=plant)
    ui.pulsar("Acep", dentro=plant)
    r.esperar_filas(_filas(r, "FormuPlantaciones912", "x.frm_Ha"), _clave(r), lambda f: f == [(2,)])
    ui.pulsar("Finalizar", dentro=plant)
    r.esperar_filas(FORMU, _clave(r), lambda f: ("912", "Cargada") in f)
    lista(r)


def formulario_915(r):
    ui = r.ui
    elegir_formulario(r, "915")
    datas = ventana(r, "Formulario 915", "Alta")
    ui.pulsar("Alta", dentro=datas)
    ui.pulsar("Acep", dentro=datas)
    r.esperar_filas(_filas(r, "FormuDatas", "x.Id_Ordinal", " And x.frm_Formu='915'"), _clave(r),
                    lambda f: f == [(1,)])
    ui.pulsar("Siguiente", dentro=datas)
    carac = ventana(r, "Accesiones Legales - Características", "Ingrese los Porcentajes de Ejecución")
    ui.pulsar("Mod", dentro=carac)
    # The percentage is typed into its cell of the grid, closed with Enter.
    ui.clic(celda_junto_a(r, "Pisos", 1, carac))
    ui.escribir_teclas("30")
    ui.tecla("Return")
    ui.elegir("Destino", "Vivienda", dentro=carac)
    ui.escribir("Superficie a Justipreciar", "15", dentro=carac)
    ui.pulsar("Acep", dentro=carac)
    r.esperar_filas(_filas(r, "FormuCarac915", "x.frm_Rubro, x.frm_Porcen"), _clave(r),
                    lambda f: [(str(a).lower(), b) for a, b in f] == [("a", 30)])
    r.esperar_filas(_filas(r, "FormuDest915", "x.frm_SupJusti"), _clave(r), lambda f: f == [(15,)])
    ui.pulsar("Finalizar", dentro=carac)
    r.esperar_filas(FORMU, _clave(r), lambda f: ("915", "Cargada") in f)
    lista(r)


def formulario_911(r):
    ui = r.ui
    elegir_formulario(r, "911")
    areas = ventana(r, "", "Definición de Areas")
    ui.pulsar("Mod", dentro=areas)
    ui.escribir("Número total de Areas:", "1", dentro=areas)
    ui.pulsar("Acep", dentro=areas)
    r.esperar_filas(_filas(r, "Areas", "x.are_Total"), _clave(r), lambda f: f == [(1,)])
    ui.pulsar("Siguiente", dentro=areas)
    carac = ventana(r, "Tierra Rural o Subrural Libre de Mejoras")
    ui.buscar("Aptitud del suelo - grado 1", None, dentro=carac)
    ui.pulsar("Mod", dentro=carac)
    tildar_valor(r, "Aptitud del suelo - grado 2", carac)
    ui.pulsar("Acep", dentro=carac)
    r.esperar_filas(_filas(r, "FormuValores", "x.frm_Area, x.Id_Caracter, x.Id_Valor, x.frm_Rubro",
                           " And x.frm_Formu='911'"), _clave(r), lambda f: f == [(1, 20, 602, 2)])
    ui.pulsar("Siguiente", dentro=carac)
    otros = ventana(r, "Accesiones Legales - Características", "Rubros")
    ui.pulsar("Siguiente", dentro=otros)
    val = ventana(r, "", "Tipo de Tierra")
    r.esperar_filas(_filas(r, "FormuValores911", "x.frm_Area, x.Id_TipoTierra", " Order By x.frm_Area"), _clave(r),
                    lambda f: f == [(1, 2), (99, 99)])
    ui.clic(celda_junto_a(r, "1", 1, val))
    ui.pulsar("Mod", dentro=val)
    ui.escribir("Ha.", "40", dentro=val)
    ui.pulsar("Acep", dentro=val)
    r.esperar_filas(_filas(r, "FormuValores911", "x.frm_Ha", " And x.frm_Area=1"), _clave(r), lambda f: f == [(40,)])
    ui.pulsar("Finalizar", dentro=val)
    r.esperar_filas(FORMU, _clave(r), lambda f: f == [("911", "Cargada"), ("912", "Cargada"), ("915", "Cargada")])
    v = lista(r)
    ui.pulsar("Anterior", dentro=v)
    r.navegador()


def tras_reiniciar(r):
    ui = r.ui
    r.reiniciar()
    al_navegador(r)
    lista_de_formularios(r)
    v = lista(r)
    ui.buscar("Cargada", None, dentro=v, n=2)  # the three forms show loaded
    elegir_formulario(r, "911")
    areas = ventana(r, "", "Definición de Areas")
    esperar(lambda: ui.texto(ui.buscar("Número total de Areas:", TEXTO, dentro=areas)).strip() == "1", 10,
            "el número de áreas guardado")
    ui.pulsar("Anterior", dentro=areas)
    v = lista(r)
    ui.pulsar("Anterior", dentro=v)
    r.navegador()
    r.esperar_filas(_filas(r, "FormuValores911", "x.frm_Area, x.frm_Ha", " Order By x.frm_Area"), _clave(r),
                    lambda f: f == [(1, 40), (99, 0)], limite=0)
    r.esperar_filas(_filas(r, "FormuValores912", "x.frm_Med"), _clave(r), lambda f: f == [(120,)], limite=0)
    r.esperar_filas(_filas(r, "FormuCarac915", "x.frm_Porcen"), _clave(r), lambda f: f == [(30,)], limite=0)


PASOS = [
    paso("formularios rurales: un trámite de clase 3 bajo la ley 10.472", tramite),
    paso("formularios rurales: el 912, una data, un alambrado y una plantación", formulario_912),
    paso("formularios rurales: el 915, una data y su rubro a", formulario_915),
    paso("formularios rurales: el 911, un área", formulario_911),
    paso("formularios rurales: todo sigue tras reiniciar", tras_reiniciar),
]
