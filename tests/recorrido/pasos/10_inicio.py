"""Start-up: the host starts the program, which shows its main window and the
procedure list."""
from kvxrecorrido import paso


def principal(r):
    r.iniciar()
    principal = r.ui.ventana("K.V.X. - Kvantor")
    assert r.entorno.NOMBRE in principal.name, principal.name
    # Qt's own buttons speak Spanish: the standard texts come from the
    # translations loaded at start-up.
    r.ui.buscar("Agre", r.ui_roles().BOTON)


PASOS = [paso("la ventana principal y la lista de trámites", principal)]
