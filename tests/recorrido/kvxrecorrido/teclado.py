"""Moves of a keyboard user: the focus read from the tree (what a screen
reader announces), moved with Tab and Shift+Tab, the arrows, Enter, Space,
Escape and the windows' Alt+letter mnemonics; text typed into the control
holding the focus. Nothing here presses through an accessible action, gives
the focus through the tree or moves the pointer."""
import pyatspi

from .accesible import BOTON, CASILLA, COMBO, OPCION, TEXTO, _coincide, _limpio, estado, nombre, rol
from .entorno import Fallo, esperar

VUELTA = 80  # Tab presses at most to find a control before the cycle counts as lost


def foco(r):
    return r.ui.foco()


def _describir(a):
    if a is None:
        return "(nadie)"
    try:
        return f"«{_limpio(nombre(a))}» [{a.getRoleName()}]"
    except Exception:
        return "(?)"


def es(a, nombre_buscado, roles=None):
    if a is None:
        return False
    if roles is not None and not isinstance(roles, (list, tuple, set)):
        roles = (roles,)
    return _coincide(a, nombre_buscado, roles, True)


def esperar_foco(r, nombre_buscado, roles=None, limite=30):
    """Waits until the focus is on the control named so (the focus moves after
    the gesture, from the program's event loop)."""
    ultimo = []

    def una_vez():
        f = foco(r)
        ultimo[:] = [f]
        return f if es(f, nombre_buscado, roles) else None
    try:
        return esperar(una_vez, limite, f"el foco en «{nombre_buscado}»")
    except Fallo:
        raise Fallo(f"el foco no llega a «{nombre_buscado}»: está en {_describir(ultimo[0] if ultimo else None)}")


def esperar_foco_en(r, condicion, que, limite=30):
    ultimo = []

    def una_vez():
        f = foco(r)
        ultimo[:] = [f]
        return f if f is not None and condicion(f) else None
    try:
        return esperar(una_vez, limite, que)
    except Fallo:
        raise Fallo(f"{que}: el foco está en {_describir(ultimo[0] if ultimo else None)}")


def tab_hasta(r, nombre_buscado, roles=None, atras=False, maximo=VUELTA):
    """Tab (Shift+Tab: atras) until the focus is on the control named so;
    a control the cycle never reaches is a fault, named with the controls
    the keys went through."""
    tecla = "shift+Tab" if atras else "Tab"
    vistos = []
    f = foco(r)
    for _ in range(maximo):
        if es(f, nombre_buscado, roles):
            return f
        vistos.append(_describir(f))
        r.ui.tecla(tecla)
        f = foco(r)
    raise Fallo(f"{tecla} no llega a «{nombre_buscado}» en {maximo} pulsaciones; pasó por: "
                + ", ".join(dict.fromkeys(vistos)))


def escribir(r, texto, borrar=True):
    """Types into the control holding the focus (what it held selected and
    replaced when borrar)."""
    if borrar:
        r.ui.tecla("ctrl+a", "BackSpace")
    if texto:
        if any(ord(c) > 127 for c in texto):
            r.ui.escribir_teclas(texto)
        else:
            r.ui._xdotool(["type", "--delay", "12", "--", texto], limite=60)


def campo(r, nombre_campo, valor, atras=False):
    """Tab to the entry named so and type valor over what it holds."""
    a = tab_hasta(r, nombre_campo, (TEXTO, COMBO), atras=atras)
    escribir(r, valor)
    if valor and not any(ord(c) > 127 for c in valor):
        esperar(lambda: valor.upper() in r.ui.texto(a).upper() or valor.upper() in _limpio(nombre(a)).upper(),
                10, f"«{valor}» en «{nombre_campo}»")
    return a


def lista(r, nombre_combo, elemento, atras=False, maximo=60):
    """Tab to the list box named so and move its entry with the Down arrow
    (Home first: from its first entry) until the entry begins with elemento
    ("" for the first entry that is not blank)."""
    combo = tab_hasta(r, nombre_combo, (COMBO,), atras=atras)

    def actual():
        textos = [nombre(combo), r.ui.texto(combo)]
        return [_limpio(t) for t in textos if _limpio(t) and _limpio(t) != _limpio(nombre_combo)]

    def vale():
        ts = actual()
        return any(t.lower().startswith(elemento.lower()) for t in ts) if elemento else bool(ts)
    r.ui.tecla("Home")
    vistos = []
    for _ in range(maximo):
        if vale():
            return combo
        vistos.append("/".join(actual()))
        r.ui.tecla("Down")
    raise Fallo(f"«{elemento}» no está en «{nombre_combo}»; las flechas pasaron por: " + ", ".join(dict.fromkeys(vistos)))


def boton(r, nombre_boton, tecla="Return", atras=False, roles=(BOTON,)):
    """Tab to the button named so and press it with Enter (or Space)."""
    b = tab_hasta(r, nombre_boton, roles, atras=atras)
    r.ui.tecla(tecla)
    return b


def casilla(r, nombre_casilla, atras=False):
    """Tab to the check box (or option) and tick it with Space."""
    c = tab_hasta(r, nombre_casilla, (CASILLA, OPCION), atras=atras)
    if not estado(c, pyatspi.STATE_CHECKED):
        r.ui.tecla("space")
    esperar(lambda: estado(c, pyatspi.STATE_CHECKED), 10, f"«{nombre_casilla}» tildado")
    return c


def responder(r, texto, tecla="Return", boton_esperado=None):
    """The message box holding texto answered by keys: the focused button
    (its default) with Enter, or another reached with Tab."""
    c = r.ui.cuadro(texto)
    # The box is in the tree once shown, the keys go to it only once it is
    # the active window: under a window manager that comes later, when the
    # manager gives it the input focus, and a key sent before goes to the
    # window below, which the box blocks.
    esperar(lambda: estado(c, pyatspi.STATE_ACTIVE), 30, f"el cuadro «{texto}» activo")
    esperar_foco_en(r, lambda f: _dentro(f, c), f"el foco en el cuadro «{texto}»")
    if boton_esperado is not None:
        tab_hasta(r, boton_esperado, (BOTON,))
    r.ui.tecla(tecla)
    esperar(lambda: not estado(c, pyatspi.STATE_SHOWING), 30, f"que se cierre el cuadro «{texto}»")
    return c


def _dentro(a, raiz):
    while a is not None:
        if a == raiz:
            return True
        try:
            a = a.parent
        except Exception:
            return False
    return False


def dentro(a, raiz):
    return _dentro(a, raiz)


def ventana_activa(r):
    """The window marked active (the one the keys go to), or None."""
    for v in r.ui.ventanas():
        if estado(v, pyatspi.STATE_ACTIVE):
            return v
    return None


def nodo(r, texto, arbol, maximo=200):
    """Moves the current node of the tree holding the focus with Down (Right
    opens a closed group on the way) until it is the node whose text begins
    with texto."""
    for _ in range(maximo):
        f = foco(r)
        if f is not None and _limpio(nombre(f)).lower().startswith(texto.lower()) and _dentro(f, arbol):
            return f
        r.ui.tecla("Down")
    raise Fallo(f"el nodo «{texto}» no se alcanza con la flecha abajo")


__all__ = ["foco", "esperar_foco", "tab_hasta", "escribir", "campo", "lista", "boton", "casilla", "responder",
           "dentro", "ventana_activa", "nodo", "rol", "TEXTO", "COMBO", "BOTON", "CASILLA", "OPCION"]
