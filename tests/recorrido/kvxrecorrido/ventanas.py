"""Finding a window by what it shows: several windows of one chain can carry
similar titles (the navigator, the list over it, a step over the list), but a
control's accessible name tells them apart."""
import re
import subprocess

from .accesible import recorrer
from .entorno import esperar


def ventana_con(ui, nombre_control, roles=None, limite=30):
    """The visible top-level window holding a control named nombre_control
    (the last one opened, when several do)."""
    def una_vez():
        halladas = [v for v in ui.ventanas() if ui.existe(nombre_control, roles, dentro=v) is not None]
        return halladas[-1] if halladas else None
    return esperar(una_vez, limite, f"la ventana con «{nombre_control}»")


def textos(ui, ventana):
    """Every visible accessible name below ventana (grid cells included)."""
    return [a.name for a in recorrer(ventana) if a.name]


def tildar_elemento(ui, texto, dentro=None):
    """Ticks an entry of a check list as a user does: a click makes it the
    current entry, the space bar ticks it."""
    import pyatspi
    from .accesible import estado
    item = ui.buscar(texto, (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_CHECK_BOX), dentro=dentro)
    ui.clic(item)
    esperar(lambda: estado(item, pyatspi.STATE_FOCUSED) or estado(item, pyatspi.STATE_SELECTED), 10,
            f"«{texto}» elegido")
    if not estado(item, pyatspi.STATE_CHECKED):
        ui.tecla("space")
    esperar(lambda: estado(item, pyatspi.STATE_CHECKED), 10, f"«{texto}» tildado")
    return item


def mirar(r, nombre):
    """A picture of a window in the middle of a step, with
    KVX_RECORRIDO_CAPTURAS=1 (as after every step), to look at it."""
    import os
    if os.environ.get("KVX_RECORRIDO_CAPTURAS"):
        r.entorno.captura(nombre)


def grillas(ui):
    """The grids the program's windows show, as (name, grid): what a screen
    reader announces when the focus enters each one. A grid's rows are not
    walked."""
    import pyatspi
    from .accesible import nombre, rol, visible, _hijos
    out = []
    cola = list(ui.ventanas())
    while cola:
        a = cola.pop(0)
        if rol(a) == pyatspi.ROLE_TABLE:
            out.append((nombre(a).strip(), a))
            continue
        if rol(a) in (pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX):
            continue  # their items hold no grid
        cola.extend(h for h in _hijos(a) if visible(h))
    return out


def grillas_nombradas(r, esperadas):
    """Every grid shown has a name, and the names esperadas are among them."""
    nombres = [n for n, _ in grillas(r.ui)]
    assert nombres and all(nombres), f"grillas sin nombre: {nombres}"
    faltan = [n for n in esperadas if n not in nombres]
    assert not faltan, f"grillas {faltan} no están entre {nombres}"


# ---- the window as the X server and its window manager hold it --------------

def ventana_x(r, titulo):
    """The X window of the program's shown top-level window of that title."""
    def correr(*argumentos):
        return subprocess.run(["xdotool", *argumentos], env=r.entorno.env, capture_output=True, text=True,
                              timeout=30).stdout
    halladas = [w for w in correr("search", "--onlyvisible", "--name", ".").split()
                if correr("getwindowname", w).strip() == titulo]
    assert len(halladas) == 1, (titulo, halladas)
    return halladas[0]


def propiedad_x(r, ventana, nombre):
    """A property of an X window as xprop prints it after "=" (None when unset)."""
    salida = subprocess.run(["xprop", "-id", ventana, nombre], env=r.entorno.env, capture_output=True, text=True,
                            timeout=30).stdout
    return salida.split("=", 1)[1].strip() if "=" in salida else None


def bordes_del_gestor(r, ventana):
    """The window manager's frame around the window: left, right, top, bottom
    (None on the bare server, where none is drawn)."""
    extension = propiedad_x(r, ventana, "_NET_FRAME_EXTENTS")
    return None if extension is None else tuple(int(n) for n in extension.split(","))


def marco_x(r, ventana):
    """The window's rectangle on the screen with the window manager's frame
    around it (its title bar included): x, y, width, height."""
    salida = subprocess.run(["xwininfo", "-id", ventana], env=r.entorno.env, capture_output=True, text=True,
                            timeout=30).stdout
    def valor(clave):
        return int(re.search(clave + r":\s+(-?\d+)", salida).group(1))
    x, y = valor("Absolute upper-left X"), valor("Absolute upper-left Y")
    ancho, alto = valor("Width"), valor("Height")
    izquierdo, derecho, arriba, abajo = bordes_del_gestor(r, ventana) or (0, 0, 0, 0)
    return x - izquierdo, y - arriba, ancho + izquierdo + derecho, alto + arriba + abajo


class espiar_x:
    """What xprop -spy prints of a window's property as it changes, from now
    on: leido() is all of it so far; terminar() ends the spy."""
    def __init__(self, r, ventana, nombre):
        import os
        import tempfile
        self._archivo = tempfile.NamedTemporaryFile("w+", prefix="espia-", suffix=".txt", dir=r.entorno.salida,
                                                    delete=False)
        self._p = subprocess.Popen(["xprop", "-spy", "-id", ventana, nombre], env=r.entorno.env,
                                   stdout=self._archivo, stderr=subprocess.STDOUT, start_new_session=True)
        self._ruta = self._archivo.name
        esperar(lambda: os.path.getsize(self._ruta) > 0, 30, f"xprop vigilando {nombre}")

    def leido(self):
        with open(self._ruta) as f:
            return f.read()

    def terminar(self):
        if self._p.poll() is None:
            self._p.terminate()
            self._p.wait(timeout=10)
        self._archivo.close()


ROCE = 3  # pixels of a control's edge that may lie past the window's


def entera(r, ventana, nombre):
    """The window shows all it holds: every shown button, box, list and
    option of it lies within the window (on a display without window manager
    the window draws its caption bar itself, which must not push its last
    rows out of it). A picture of the screen goes to the output folder as
    <n>-<nombre>.png, to look at."""
    from .accesible import BOTON, CASILLA, COMBO, OPCION, TEXTO, nombre as nombre_de, rol
    x, y, ancho, alto = r.ui.extension(ventana)
    fuera = []
    for a in recorrer(ventana):
        if a is ventana or rol(a) not in (BOTON, TEXTO, COMBO, CASILLA, OPCION):
            continue
        ax, ay, aw, ah = r.ui.extension(a)
        if aw <= 0 or ah <= 0:
            continue
        # A design may let a button's frame run a pixel or two past the edge
        # ("Impresión" draws its two buttons so); its caption stays in sight.
        if ax < x - ROCE or ay < y - ROCE or ax + aw > x + ancho + ROCE or ay + ah > y + alto + ROCE:
            fuera.append(f"«{nombre_de(a)}» en {ax},{ay} {aw}x{ah}")
    r.entorno.captura(nombre)
    assert not fuera, f"«{nombre_de(ventana)}» ({x},{y} {ancho}x{alto}) no muestra entero: {', '.join(fuera)}"


def apiladas(r):
    """The program's top-level X windows from the bottom of the stack to its
    top: the window manager's stacking list, or on the bare server the root's
    children (xwininfo names them from the top down)."""
    def correr(*argumentos):
        return subprocess.run(list(argumentos), env=r.entorno.env, capture_output=True, text=True,
                              timeout=30).stdout
    if r.entorno.gestor:
        lista = correr("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        return [int(v.strip(), 16) for v in lista.split("#", 1)[1].split(",")] if "#" in lista else []
    hijos = [linea.split()[0] for linea in correr("xwininfo", "-root", "-children").splitlines()
             if linea.strip().startswith("0x")]
    return [int(v, 16) for v in reversed(hijos)]


def foco_x(r):
    """The X window holding the keyboard focus (as xdotool reads it)."""
    salida = subprocess.run(["xdotool", "getwindowfocus"], env=r.entorno.env, capture_output=True, text=True,
                            timeout=30).stdout.strip()
    return int(salida) if salida.isdigit() else None
