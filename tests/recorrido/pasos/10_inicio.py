"""Start-up: the host starts the program, which shows its main window and the
procedure list."""
from kvxrecorrido import paso


def principal(r):
    r.iniciar()
    principal = r.ui.ventana("K.V.X. - Kvantor")
    assert r.entorno.NOMBRE in principal.name, principal.name
    # It covers the screen (on the bare server it maximises itself; a window
    # manager leaves its title bar above it), so the windows that centre
    # themselves on the screen fall within it.
    x, y, ancho, alto = r.ui.extension(principal)
    barra = 40 if r.entorno.gestor else 0
    assert x <= 0 and y <= barra and ancho >= r.entorno.ancho and alto >= r.entorno.alto - 40 - barra, \
        (x, y, ancho, alto)
    # Qt's own buttons speak Spanish: the standard texts come from the
    # translations loaded at start-up.
    r.ui.buscar("Agre", r.ui_roles().BOTON)


def segunda_instancia(r):
    """A second start beside the running program is refused; the splash's
    hidden Aceptar is not offered through the tree meanwhile. The box is in
    sight, with or without a window manager: stacked above the splash (which
    stays on top), clear of it, whole, holding the keys; Enter answers it.
    Under a window manager the box came up below the splash when the manager
    had not activated the splash yet, a matter of timing: five starts."""
    import signal
    from kvxrecorrido import esperar, ventanas
    from kvxrecorrido.accesible import BOTON, recorrer, rol, nombre
    ui = r.ui
    vistas = {ui.aplicacion().get_process_id()}
    for ronda in range(5 if r.entorno.gestor else 2):
        segundo = r.entorno.lanzar_host("segunda instancia", ["iniciar", r.entorno.CUIT])
        otra = esperar(lambda: next((a for a in ui.aplicaciones() if a.get_process_id() not in vistas), None), 30,
                       "la segunda instancia en el árbol")
        vistas.add(otra.get_process_id())
        cuadro = ui.cuadro("La aplicación ya está abierta.", limite=30)
        assert cuadro.getApplication().get_process_id() == otra.get_process_id()
        splash = next((v for v in recorrer(otra, solo_visibles=False) if "Acerca de" in nombre(v)), None)
        assert splash is not None, "la ventana de inicio de la segunda instancia"
        # Its Aceptar is hidden during the start-up, so it is not offered at all.
        ocultos = [a for a in recorrer(splash, solo_visibles=False) if rol(a) == BOTON and nombre(a) == "Aceptar"]
        assert not ocultos, "la ventana de inicio ofrece su Aceptar oculto"
        caja = ventanas.ventana_x(r, "Atención !!!")
        inicio = ventanas.ventana_x(r, "Acerca de K.V.X. - Kvantor")
        pila = esperar(lambda: (lambda p: p if int(caja) in p and int(inicio) in p else None)(ventanas.apiladas(r)),
                       10, "el cuadro y la ventana de inicio en la pila de ventanas")
        assert pila.index(int(caja)) > pila.index(int(inicio)), \
            f"vez {ronda + 1}: el cuadro queda debajo de la ventana de inicio: {pila}"
        cx, cy, cw, ch = ventanas.marco_x(r, caja)
        ix, iy, iw, ih = ventanas.marco_x(r, inicio)
        assert cy >= iy + ih or cy + ch <= iy, ("el cuadro tapa la ventana de inicio", (cx, cy, cw, ch),
                                                (ix, iy, iw, ih))
        assert 0 <= cx and cx + cw <= r.entorno.ancho and 0 <= cy and cy + ch <= r.entorno.alto, (cx, cy, cw, ch)
        if ronda == 0:
            ventanas.entera(r, cuadro, "segunda-instancia")
        esperar(lambda: ventanas.foco_x(r) == int(caja), 10, f"vez {ronda + 1}: las teclas en el cuadro")
        ui.tecla("Return")
        esperar(lambda: segundo.poll() is not None, 30, "el fin de la segunda instancia")
        assert segundo.returncode not in (-signal.SIGABRT, -signal.SIGSEGV, 134, 139), segundo.returncode
        assert r.entorno.kvx.poll() is None, "la primera instancia terminó"
        ui.ventana("K.V.X. - Kvantor")


PASOS = [paso("la ventana principal y la lista de trámites", principal),
         paso("una segunda instancia se rechaza sin caerse", segunda_instancia)]
