"""The professional's note belongs to the procedure, not to the parcel that
was shown when it was first saved: a class-4 procedure gets its note, the
user goes back to the parcels of origin and deletes the parcel (Elim, Sí);
the note is still stored, the parcel entered next carries it, and the notes
window shows it again on that parcel."""
from kvxrecorrido import esperar, paso
from kvxrecorrido.accesible import TEXTO
from kvxrecorrido.secciones import abrir, cuit, identificar, nuevo_tramite, salir
from kvxrecorrido.ventanas import mirar

DESCRIPCION = "Nota sin su parcela"
NOTA = ("7", "02/06/2022", "800,00", "Litigio sobre el paso de servidumbre")


def _nota(r):
    return r.consulta("Select n.Id_Ordinal, n.not_Juzgado, n.not_Texto From NotasProfes n, Tramites t "
                      "Where n.Cuit=t.Cuit And n.Id_Tramite=t.Id_Tramite And t.Cuit=? And t.tra_Aclara=?",
                      (cuit(r), DESCRIPCION))


def nota_y_baja(r):
    ui = r.ui
    nuevo_tramite(r, "Clase 4", "Tipo 401", DESCRIPCION, "912")
    abrir(r, "Notas del Profesional")
    v = ui.ventana("Trámites - ")
    ui.pulsar("Alt", dentro=v)
    juzgado, fecha, monto, texto = NOTA
    ui.escribir("Juzgado Número", juzgado, dentro=v)
    ui.escribir("Fecha Inicio del Litigio", fecha, dentro=v)
    ui.escribir("Monto", monto, dentro=v)
    ui.escribir("Texto", texto, dentro=v, salir=False)
    ui.pulsar("Acep", dentro=v)
    r.esperar_filas("Select n.not_Texto From NotasProfes n, Tramites t Where n.Cuit=t.Cuit And "
                    "n.Id_Tramite=t.Id_Tramite And t.Cuit=? And t.tra_Aclara=?", (cuit(r), DESCRIPCION),
                    lambda f: f == [(texto,)])
    salir(r, v)

    # Back to the parcels of origin; the only parcel goes with its owner.
    ui.pulsar("Anterior")
    ui.buscar("Circ.", TEXTO)
    ui.pulsar("Anterior")
    ui.buscar("Apellido Titular", TEXTO)
    ui.pulsar("Elim")
    ui.responder("Sí", "Confirma Eliminar el Partido-Partida Seleccionado ?")
    r.esperar_filas("Select d.Id_Ordinal From TramitesDetalle d, Tramites t Where d.Cuit=t.Cuit And "
                    "d.Id_Tramite=t.Id_Tramite And t.Cuit=? And t.tra_Aclara=?", (cuit(r), DESCRIPCION),
                    lambda f: f == [])
    assert _nota(r) == [(1, 7, texto)], _nota(r)

    # The parcel entered next takes ordinal 1 and, with it, the note.
    ui.pulsar("Agre")
    ui.escribir("Partido", "12")
    ui.escribir("Partida", "913")
    ui.escribir("Apellido Titular", "Gomez Ana")
    ui.pulsar("Acep")
    ui.buscar("913", None)
    r.esperar_filas("Select d.Id_Ordinal, d.det_Pda From TramitesDetalle d, Tramites t Where d.Cuit=t.Cuit And "
                    "d.Id_Tramite=t.Id_Tramite And t.Cuit=? And t.tra_Aclara=?", (cuit(r), DESCRIPCION),
                    lambda f: f == [(1, 913)])
    ui.pulsar("Siguiente")
    ui.buscar("Circ.", TEXTO)
    identificar(r, DESCRIPCION)
    abrir(r, "Notas del Profesional")
    v = ui.ventana("Trámites - ")
    caja = ui.buscar("Texto", (TEXTO,), dentro=v)
    esperar(lambda: ui.texto(caja).strip() == texto, 30, f"«{texto}» en «Texto»")
    mirar(r, "nota_tras_la_baja_de_su_parcela")
    salir(r, v)
    assert _nota(r) == [(1, 7, texto)], _nota(r)


PASOS = [
    paso("la nota del profesional queda al borrar la parcela en que se guardó", nota_y_baja),
]
