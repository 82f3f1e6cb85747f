"""Driving the program as a screen-reader user does: every control is found in
the accessibility tree by its accessible name and role, buttons are pressed
through their accessible action, text is typed as keystrokes into the control
that has the focus. Every wait has a time limit.

Import this module only after the display and the session bus are set in the
environment (Entorno.abrir does it): the accessibility library connects when
it is loaded."""

import subprocess
import time

import pyatspi

from .entorno import Fallo, esperar

# Role names as the tree gives them, for the callers' convenience.
BOTON = pyatspi.ROLE_PUSH_BUTTON
TEXTO = pyatspi.ROLE_TEXT
COMBO = pyatspi.ROLE_COMBO_BOX
CASILLA = pyatspi.ROLE_CHECK_BOX
OPCION = pyatspi.ROLE_RADIO_BUTTON
ETIQUETA = pyatspi.ROLE_LABEL
ARBOL = pyatspi.ROLE_TREE
MENU = pyatspi.ROLE_MENU
ELEMENTO_MENU = pyatspi.ROLE_MENU_ITEM
VENTANA = pyatspi.ROLE_FRAME
DIALOGO = pyatspi.ROLE_DIALOG
ALERTA = pyatspi.ROLE_ALERT

LIMITE = 30  # seconds: the default limit of every wait (the suite runs in parallel)


def nombre(a):
    try:
        return a.name or ""
    except Exception:
        return ""


def rol(a):
    try:
        return a.getRole()
    except Exception:
        return None


def estado(a, s):
    try:
        return a.getState().contains(s)
    except Exception:
        return False


def visible(a):
    return estado(a, pyatspi.STATE_SHOWING) and estado(a, pyatspi.STATE_VISIBLE)


def habilitado(a):
    return estado(a, pyatspi.STATE_ENABLED)


def _limpio(t):
    return (t or "").replace("&", "").strip()


def etiquetas(a):
    """The names of the labels that name a control (its labelled-by relation):
    on this platform a list box's own name is its current entry."""
    out = []
    try:
        for rel in a.getRelationSet():
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(rel.getNTargets()):
                    out.append(nombre(rel.getTarget(i)))
    except Exception:
        pass
    return out


def _coincide(a, nombre_buscado, roles, exacto):
    if roles is not None and rol(a) not in roles:
        return False
    if nombre_buscado is None:
        return True
    b = _limpio(nombre_buscado)
    nombres = [nombre(a)]
    if rol(a) == pyatspi.ROLE_COMBO_BOX:
        nombres += etiquetas(a)
    for n in nombres:
        n = _limpio(n)
        if (n == b) if exacto else (b.lower() in n.lower()):
            return True
    return False


def _hijos(a):
    try:
        n = a.childCount
    except Exception:
        return []
    if rol(a) in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE) and n > 400:
        n = 400  # a long grid: its first rows are enough for a search
    out = []
    for i in range(n):
        try:
            h = a.getChildAtIndex(i)
        except Exception:
            h = None
        if h is not None:
            out.append(h)
    return out


def recorrer(raiz, solo_visibles=True):
    """Every node below raiz, breadth first (hidden subtrees skipped)."""
    cola = [raiz]
    while cola:
        a = cola.pop(0)
        yield a
        for h in _hijos(a):
            if solo_visibles and not visible(h) and rol(h) not in (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM):
                continue
            cola.append(h)


class Programa:
    """The running program's accessibility tree."""

    def __init__(self, entorno):
        self.entorno = entorno

    # ---- the application and its windows ---------------------------------
    def aplicacion(self, limite=LIMITE):
        def buscar():
            escritorio = pyatspi.Registry.getDesktop(0)
            for i in range(escritorio.childCount):
                app = escritorio.getChildAtIndex(i)
                if app is not None and nombre(app) == "KVX":
                    return app
            return None
        return esperar(buscar, limite, "la aplicación KVX en el árbol de accesibilidad")

    def aplicaciones(self):
        """Every application named KVX on the accessibility bus."""
        escritorio = pyatspi.Registry.getDesktop(0)
        out = []
        for i in range(escritorio.childCount):
            app = escritorio.getChildAtIndex(i)
            if app is not None and nombre(app) == "KVX":
                out.append(app)
        return out

    def ventanas(self):
        """The visible windows of the program (of every running instance)."""
        self.aplicacion()
        return [v for app in self.aplicaciones() for v in _hijos(app) if visible(v)]

    def ventana(self, titulo, limite=LIMITE, exacto=False):
        """A visible top-level window (frame or dialog) whose title holds titulo."""
        return esperar(lambda: next((v for v in self.ventanas() if _coincide(v, titulo, None, exacto)), None),
                       limite, f"la ventana «{titulo}»")

    def buscar(self, nombre_buscado, roles=None, dentro=None, limite=LIMITE, exacto=True, habil=False, n=0):
        """The first (or n-th, from 0) visible control named nombre_buscado
        (exactly, mnemonic marks aside) with one of the roles, below dentro
        (default: every window of the program). habil: only an enabled one."""
        if roles is not None and not isinstance(roles, (list, tuple, set)):
            roles = (roles,)

        def una_vez():
            raices = [dentro] if dentro is not None else self.ventanas()
            vistos = 0
            for r in raices:
                for a in recorrer(r):
                    if _coincide(a, nombre_buscado, roles, exacto) and (not habil or habilitado(a)):
                        if vistos == n:
                            return a
                        vistos += 1
            return None
        que = f"«{nombre_buscado}»" + (f" ({', '.join(str(r) for r in roles)})" if roles else "")
        return esperar(una_vez, limite, que)

    def existe(self, nombre_buscado, roles=None, dentro=None, exacto=True):
        try:
            return self.buscar(nombre_buscado, roles, dentro, limite=0, exacto=exacto)
        except Fallo:
            return None

    def esperar_que_no(self, nombre_buscado, roles=None, limite=LIMITE, exacto=True):
        esperar(lambda: self.existe(nombre_buscado, roles, exacto=exacto) is None, limite,
                f"que desaparezca «{nombre_buscado}»")

    # ---- gestures -------------------------------------------------------
    def tecla(self, *teclas):
        """Keys as xdotool names them: "Tab", "Return", "Escape", "alt+a"."""
        subprocess.run(["xdotool", "key", "--delay", "30"] + list(teclas), env=self.entorno.env,
                       check=True, timeout=30)
        time.sleep(0.1)

    def escribir_teclas(self, texto):
        subprocess.run(["xdotool", "type", "--delay", "30", "--", texto], env=self.entorno.env,
                       check=True, timeout=60)
        time.sleep(0.1)

    def clic(self, a, doble=False):
        x, y, w, h = self.extension(a)
        cx, cy = x + w // 2, y + h // 2
        # xdotool's --sync waits for the pointer to move, which it never does
        # when it already stands there (a second click on the same node): it
        # then waits out its own time limit. Move only when it must.
        donde = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.entorno.env,
                               capture_output=True, text=True, timeout=30).stdout
        pos = dict(l.split("=", 1) for l in donde.split() if "=" in l)
        mover = [] if (pos.get("X"), pos.get("Y")) == (str(cx), str(cy)) else ["mousemove", "--sync", str(cx), str(cy)]
        subprocess.run(["xdotool", *mover, "click", "--repeat", "2" if doble else "1", "1"],
                       env=self.entorno.env, check=True, timeout=30)
        time.sleep(0.1)

    def extension(self, a):
        e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def enfocar(self, a, limite=LIMITE):
        """Gives the control the keyboard focus (as a click or Tab would) and
        waits until it has it."""
        if estado(a, pyatspi.STATE_FOCUSED):
            return a
        try:
            a.queryComponent().grabFocus()
        except Exception:
            pass
        try:
            esperar(lambda: estado(a, pyatspi.STATE_FOCUSED), 2, "el foco")
        except Fallo:
            self.clic(a)
            esperar(lambda: estado(a, pyatspi.STATE_FOCUSED), limite, f"el foco en «{nombre(a)}»")
        return a

    def texto(self, a):
        try:
            t = a.queryText()
            return t.getText(0, t.characterCount)
        except NotImplementedError:
            return nombre(a)

    def escribir(self, nombre_campo, valor, dentro=None, roles=(TEXTO,), borrar=True, salir=True):
        """Types valor into the entry named nombre_campo as a user does: focus,
        select what it holds, type, and (salir) Tab out of it."""
        a = self.buscar(nombre_campo, roles, dentro, habil=True)
        self.enfocar(a)
        if borrar:
            self.tecla("ctrl+a", "BackSpace")
        self.escribir_teclas(valor)
        if borrar and any(ord(c) > 127 for c in valor):
            # xdotool types a character the keyboard map lacks by mapping a
            # spare key for a moment; on a loaded machine the program may read
            # the map after it was put back, and the character is lost. What
            # the box shows is waited for, and typed once more if it lost one.
            try:
                esperar(lambda: valor.upper() in self.texto(a).upper(), 5, f"«{valor}» en «{nombre_campo}»")
            except Fallo:
                self.tecla("ctrl+a", "BackSpace")
                self.escribir_teclas(valor)
                esperar(lambda: valor.upper() in self.texto(a).upper(), LIMITE, f"«{valor}» en «{nombre_campo}»")
        if salir:
            self.tecla("Tab")
        return a

    def elegir(self, nombre_combo, elemento, dentro=None, salir=True, n=0):
        """Chooses the entry of a list box whose text begins with elemento (""
        for the first one) as with the mouse: a click opens the list, a click
        on the entry chooses it; then (salir) Tab leaves the box."""
        combo = self.buscar(nombre_combo, (COMBO,), dentro, habil=True, n=n)

        def actual():
            # A box whose entry is blank takes its label's name: that name is
            # not a chosen entry.
            textos = [] if nombre(combo) in etiquetas(combo) else [nombre(combo), self.texto(combo)]
            return elemento and any(_limpio(t).lower().startswith(elemento.lower()) for t in textos)
        if not actual():
            self.clic(combo)
            lista = esperar(lambda: next((a for a in recorrer(combo, solo_visibles=False)
                                          if rol(a) == pyatspi.ROLE_LIST and visible(a)), None),
                            LIMITE, f"la lista de «{nombre_combo}» abierta")
            if elemento:
                item = self.buscar(elemento, (pyatspi.ROLE_LIST_ITEM,), dentro=lista, exacto=False)
            else:
                item = esperar(lambda: next((a for a in recorrer(lista) if rol(a) == pyatspi.ROLE_LIST_ITEM
                                             and _limpio(nombre(a))), None), LIMITE, "una entrada de la lista")
            elegido = _limpio(nombre(item))
            self.clic(item)
            esperar(lambda: not visible(lista), LIMITE, f"la lista de «{nombre_combo}» cerrada")
            esperar(lambda: _limpio(nombre(combo)) == elegido or _limpio(self.texto(combo)) == elegido,
                    LIMITE, f"«{elegido}» elegido en «{nombre_combo}»")
        if salir:
            esperar(lambda: estado(combo, pyatspi.STATE_FOCUSED), LIMITE, f"el foco en «{nombre_combo}»")
            self.tecla("Tab")
        return combo

    def pulsar(self, nombre_boton, dentro=None, roles=(BOTON,), limite=LIMITE):
        """Presses an enabled button (or check box, option) through its action."""
        b = self.buscar(nombre_boton, roles, dentro, limite=limite, habil=True)
        acciones = b.queryAction()
        for i in range(acciones.nActions):
            if acciones.getName(i) in ("Press", "press", "click", "Toggle", "toggle", "SetFocus"):
                if acciones.getName(i) != "SetFocus":
                    acciones.doAction(i)
                    time.sleep(0.1)
                    return b
        acciones.doAction(0)
        time.sleep(0.1)
        return b

    def tildar(self, nombre_casilla, dentro=None):
        return self.pulsar(nombre_casilla, dentro, roles=(CASILLA, OPCION))

    def menu(self, *camino):
        """Opens a menu path from the main window's menu bar, e.g.
        menu("Archivo", "Salir"), clicking each entry as a user does."""
        raiz = None
        for i, paso in enumerate(camino):
            roles = (MENU, ELEMENTO_MENU)
            a = esperar(lambda: next((m for m in recorrer(raiz or self.aplicacion(), solo_visibles=False)
                                      if _coincide(m, paso, roles, True) and (i == 0 or visible(m))), None),
                        LIMITE, f"el menú «{paso}»")
            if i < len(camino) - 1:
                self.clic(a)
                esperar(lambda: visible(a.getChildAtIndex(0)) if a.childCount else True, LIMITE,
                        f"el menú «{paso}» abierto")
                raiz = a
            else:
                self.clic(a)

    def cuadro(self, texto=None, limite=LIMITE):
        """The message box (a dialog or alert) showing, with texto in it when given."""
        def una_vez():
            for v in self.ventanas():
                if rol(v) not in (DIALOGO, ALERTA):
                    continue
                if texto is None:
                    return v
                for a in recorrer(v):
                    if rol(a) == ETIQUETA and texto.lower() in _limpio(nombre(a) or self.texto(a)).lower():
                        return v
            return None
        return esperar(una_vez, limite, "un cuadro de mensaje" + (f" con «{texto}»" if texto else ""))

    def textos_cuadro(self, cuadro):
        return [_limpio(nombre(a) or self.texto(a)) for a in recorrer(cuadro) if rol(a) == ETIQUETA]

    def responder(self, boton, texto=None, limite=LIMITE):
        """Answers the message box (holding texto when given) with its button."""
        c = self.cuadro(texto, limite)
        self.pulsar(boton, dentro=c)
        esperar(lambda: not visible(c), limite, f"que se cierre el cuadro tras «{boton}»")
        return c

    def nodo(self, texto_nodo, arbol=None, dentro=None):
        """The tree item whose text is texto_nodo (in the tree arbol, or the
        first visible tree)."""
        if arbol is None:
            arbol = self.buscar(None, (ARBOL, pyatspi.ROLE_TREE_TABLE), dentro)
        return self.buscar(texto_nodo, (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM),
                           dentro=arbol, exacto=False)

    def abrir_nodo(self, texto_nodo, arbol=None, dentro=None):
        """Opens a node of a tree as a user does: selects it and presses Enter."""
        n = self.nodo(texto_nodo, arbol, dentro)
        self.clic(n)
        esperar(lambda: estado(n, pyatspi.STATE_SELECTED) or estado(n, pyatspi.STATE_FOCUSED), LIMITE,
                f"el nodo «{texto_nodo}» elegido")
        self.tecla("Return")
        return n

    def foco(self):
        """The control holding the keyboard focus now (the innermost focused
        node: a window frame reports the focus too), or None."""
        ultimo = None
        for v in self.ventanas():
            for a in recorrer(v):
                if estado(a, pyatspi.STATE_FOCUSED):
                    ultimo = a
        return ultimo

    def volcar(self, dentro=None, archivo=None):
        """A text picture of the visible tree (roles, names, states), for a failure report."""
        lineas = []

        def bajar(a, nivel):
            if nivel > 40:
                return
            marcas = "".join(m for m, s in (("F", pyatspi.STATE_FOCUSED), ("E", pyatspi.STATE_ENABLED))
                             if estado(a, s))
            lineas.append("  " * nivel + f"[{a.getRoleName() if rol(a) is not None else '?'}] "
                          f"«{nombre(a)}» {marcas}")
            for h in _hijos(a):
                if visible(h):
                    bajar(h, nivel + 1)
        try:
            for v in ([dentro] if dentro is not None else self.ventanas()):
                bajar(v, 0)
        except Exception as e:
            lineas.append(f"(árbol incompleto: {e!r})")
        texto = "\n".join(lineas)
        if archivo:
            with open(archivo, "w") as f:
                f.write(texto + "\n")
        return texto
