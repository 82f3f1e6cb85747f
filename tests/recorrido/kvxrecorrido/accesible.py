"""Driving the program as a screen-reader user does: every control is found in
the accessibility tree by its accessible name and role, buttons are pressed
through their accessible action, text is typed as keystrokes into the control
that has the focus. Every wait has a time limit.

Import this module only after the display and the session bus are set in the
environment (Entorno.abrir does it): the accessibility library connects when
it is loaded."""

import os
import select
import subprocess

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
VUELTAS = 20  # round trips at most while the windows still change after a gesture
PULSADO = 5  # seconds: the limit on a button pressed through its action to come up again
DISTANCIA = 12  # pixels: more than the program's double-click distance (Qt's is 5 for a mouse)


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
    try:
        estados = a.getState()  # one question for both states
        return estados.contains(pyatspi.STATE_SHOWING) and estados.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def habilitado(a):
    return estado(a, pyatspi.STATE_ENABLED)


def _correr(argumentos, env, limite):
    """Runs a command and waits for its end, at most limite seconds (Fallo
    naming it otherwise): woken by the end itself, not by looking now and
    then."""
    p = subprocess.Popen(argumentos, env=env)
    try:
        fd = os.pidfd_open(p.pid)
    except (AttributeError, OSError):  # no process descriptors here: Popen's own wait
        fd = None
    try:
        if fd is not None:
            terminado = bool(select.select([fd], [], [], limite)[0])
        else:
            try:
                p.wait(limite)
                terminado = True
            except subprocess.TimeoutExpired:
                terminado = False
    finally:
        if fd is not None:
            os.close(fd)
    if not terminado:
        p.kill()
        p.wait()
        raise Fallo(f"tiempo agotado ({limite} s) esperando el fin de: {' '.join(argumentos)}")
    codigo = p.wait()
    if codigo != 0:
        raise Fallo(f"{' '.join(argumentos)} terminó con el código {codigo}")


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
    r = rol(a) if roles is not None or nombre_buscado is not None else None
    if roles is not None and r not in roles:
        return False
    if nombre_buscado is None:
        return True
    b = _limpio(nombre_buscado)
    nombres = [nombre(a)]
    if r == pyatspi.ROLE_COMBO_BOX:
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
    if n > 400 and rol(a) in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE):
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
        self._puntero = None  # where the pointer stands, as (X, Y) texts, once known
        # Keys only (KVX_RECORRIDO_TECLAS=1, set per step by the road): a
        # press through an accessible action, a focus given through the tree
        # or a mouse click is refused, naming the step, so a keyboard walk
        # cannot finish what only a pointer or a script could. Reading the
        # tree stays allowed: a screen reader gives it to its user.
        self.solo_teclas = False
        self.paso = None  # the step running, as "<file>: <name>"

    def sin_raton(self, que):
        """Refuses a gesture no keyboard user has, in a keys-only step."""
        if self.solo_teclas:
            raise Fallo(f"solo teclado: el paso «{self.paso}» quiso {que}")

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

    # ---- waiting for the program to have taken a gesture -------------------
    def _vuelta(self):
        """One round trip to every running instance: a question its main thread
        answers only between two events it handles, so the answer comes after
        the thread has gone back to its event loop since the question came.
        Answers what the windows look like (which ones, their titles, which
        show and which is active): what a gesture changes beyond the control
        it went to."""
        cuadro = []
        for app in self.aplicaciones():
            for v in _hijos(app):
                try:
                    estados = tuple(sorted(int(e) for e in v.getState().getStates()))
                except Exception:
                    estados = None
                cuadro.append((nombre(v), estados))
        return cuadro

    def sincronizar(self):
        """Waits until the program has handled the gestures sent before: round
        trips to it until two in a row find the windows alike. The input an X
        client sent has reached the program's queue by the time the client
        has ended (xdotool closes its display with a synchronous round trip of
        its own); the first round trip after that finds it handled, or the
        next one does. What a handler sets off for later (a posted call, a
        box shown from the event loop, a window opened) is handled by the
        following ones; the windows alike on two trips means none of it is
        pending any more. A program that keeps changing for VUELTAS trips is
        left to the next step's own wait, which names what it awaits."""
        anterior = None
        for _ in range(VUELTAS):
            try:
                actual = self._vuelta()
            except Exception:  # a window went away under the question: ask again
                actual = None
            if actual is not None and actual == anterior:
                return
            anterior = actual

    def _xdotool(self, argumentos, limite=30):
        """Runs xdotool and waits until the program has taken what it sent."""
        _correr(["xdotool"] + argumentos, self.entorno.env, limite)
        self.sincronizar()

    # ---- gestures -------------------------------------------------------
    def tecla(self, *teclas):
        """Keys as xdotool names them: "Tab", "Return", "Escape", "alt+a"."""
        self._xdotool(["key", "--delay", "30"] + list(teclas))

    def escribir_teclas(self, texto):
        self._xdotool(["type", "--delay", "30", "--", texto], limite=60)

    def clic(self, a, doble=False):
        self.sin_raton(f"un clic del ratón en «{nombre(a)}»")
        x, y, w, h = self.extension(a)
        cx, cy = x + w // 2, y + h // 2
        # Only this driver moves the pointer, so where it left it is where it is.
        if self._puntero is None:
            donde = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.entorno.env,
                                   capture_output=True, text=True, timeout=30).stdout
            pos = dict(l.split("=", 1) for l in donde.split() if "=" in l)
            self._puntero = (pos.get("X"), pos.get("Y"))
        if self._puntero == (str(cx), str(cy)):
            # A second click where the pointer stands is a double click for
            # the program when it comes within the double-click interval of
            # the first (by the server's clock: on a loaded machine the two
            # can come close): a tree opens its node by it, a list takes its
            # row. Only a move of the pointer beyond the double-click distance
            # between the presses makes it a click of its own, so it goes to
            # another point of the control. (xdotool's --sync would also wait
            # out its own time limit for a move to where the pointer stands.)
            otro = next((p for p in (cx + DISTANCIA, cx - DISTANCIA) if x <= p < x + w), None)
            if otro is not None:
                cx = otro
            else:
                cy = next((p for p in (cy + DISTANCIA, cy - DISTANCIA) if y <= p < y + h), cy)
        mover = [] if self._puntero == (str(cx), str(cy)) else ["mousemove", "--sync", str(cx), str(cy)]
        self._puntero = None  # unknown should the move fail
        self._xdotool([*mover, "click", "--repeat", "2" if doble else "1", "1"])
        self._puntero = (str(cx), str(cy))

    def extension(self, a):
        e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def enfocar(self, a, limite=LIMITE):
        """Gives the control the keyboard focus (as a click or Tab would) and
        waits until it has it."""
        if estado(a, pyatspi.STATE_FOCUSED):
            return a
        self.sin_raton(f"dar el foco a «{nombre(a)}» por el árbol de accesibilidad")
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
        fuera_del_mapa = any(ord(c) > 127 for c in valor)
        if not fuera_del_mapa:
            # One xdotool run for the whole entry, at xdotool's own pace: the
            # program reads the keys in the order they were sent, whatever
            # their pace (a pause matters only where a character must be
            # mapped first, below). A tab typed is the Tab key.
            ordenes = ((["key", "--delay", "12", "ctrl+a", "BackSpace"] if borrar else [])
                       + (["type", "--delay", "12", "--", valor + ("\t" if salir else "")]
                          if valor or salir else []))
            if ordenes:
                self._xdotool(ordenes, limite=60)
            return a
        if borrar:
            self.tecla("ctrl+a", "BackSpace")
        self.escribir_teclas(valor)
        if borrar:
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
        self.sin_raton(f"pulsar «{nombre_boton}» por su acción accesible")
        acciones = b.queryAction()
        elegida = 0
        for i in range(acciones.nActions):
            if acciones.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                elegida = i
                break
        acciones.doAction(elegida)
        # A press through the action is animated: the button goes down and
        # comes up (the click) a moment later, from the program's event loop.
        # The click has been handled once it is seen up again.
        self.sincronizar()
        esperar(lambda: not estado(b, pyatspi.STATE_PRESSED), PULSADO, f"que «{nombre_boton}» se suelte")
        self.sincronizar()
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
