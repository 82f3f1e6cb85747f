"""The road: a list of steps read from the files of the pasos/ folder, in the
order of their file names, run one after the other on one installation.

A step file defines PASOS, a list of paso(nombre, funcion); each function
takes the Recorrido and either returns or raises (Fallo, AssertionError, any
error). The first failing step ends the road: the screen, the accessibility
tree and the program's output are left in the output folder."""

import importlib.util
import os
import sys
import time
import traceback

from .entorno import Entorno, Fallo, esperar


class Paso:
    def __init__(self, nombre, funcion):
        self.nombre = nombre
        self.funcion = funcion


def paso(nombre, funcion=None):
    """paso("nombre", f), or as a decorator: @paso("nombre")."""
    if funcion is not None:
        return Paso(nombre, funcion)
    return lambda f: Paso(nombre, f)


class Recorrido:
    """What every step gets: the installation (entorno), the program's tree
    (ui), a dictionary the steps share (datos) and the common moves."""

    def __init__(self, entorno):
        from .accesible import Programa  # after the buses are set
        self.entorno = entorno
        self.ui = Programa(entorno)
        self.datos = {}

    # ---- common moves -----------------------------------------------------
    def iniciar(self, limite=60):
        """Starts the program through the host and waits for the procedure list."""
        self.entorno.iniciar_programa()
        self.ui.ventana("K.V.X. - Kvantor", limite)
        self.ui.buscar("Trámites", None, limite=limite, exacto=False)

    def salir(self, limite=60):
        """Archivo → Salir; waits until the process has ended."""
        self.ui.menu("Archivo", "Salir")
        codigo = self.entorno.esperar_fin_programa(limite)
        if codigo != 0:
            raise Fallo(f"el programa terminó con el código {codigo}")

    def reiniciar(self):
        """Ends the program with Archivo → Salir and starts it again on the same
        installation (same KVX.mdb): the procedure list shows again."""
        self.salir()
        self.iniciar()

    def elegir_tramite(self, descripcion):
        """Picks the procedure by its description in the list's grid."""
        celda = self.ui.buscar(descripcion, None, exacto=True)
        self.ui.clic(celda)

    def ir_al_navegador(self, descripcion=None):
        """From the procedure list, the chain on to the declaration navigator:
        Siguiente in the list, the parcels of origin and the parcel
        identification, for the procedure with that description (default:
        the one the road made)."""
        self.elegir_tramite(descripcion or self.datos["descripcion"])
        self.ui.pulsar("Siguiente")
        # Each window of the chain is known by one of its own entries: no
        # caption of theirs names them.
        self.ui.buscar("Apellido Titular", self.ui_roles().TEXTO)
        self.ui.pulsar("Siguiente")
        self.ui.buscar("Circ.", self.ui_roles().TEXTO)
        self.ui.pulsar("Siguiente")
        self.navegador()

    def a_la_lista(self):
        """From a navigator (or the list itself) back to the procedure list."""
        import pyatspi
        if self.ui.existe("Cancelar y volver a la lista de trámites") or self.ui.existe(None, (pyatspi.ROLE_TREE,)):
            self.ui.pulsar("Cancelar")
        self.ui.buscar("Agre", self.ui_roles().BOTON)
        self.ui.buscar("Trámites", None, exacto=False)

    def al_navegador_del_camino(self):
        """Whatever navigator or list shows, on to the navigator of the road's
        own procedure (a step file that starts there does not depend on where
        the file before it ended)."""
        self.a_la_lista()
        self.ir_al_navegador()

    def navegador(self):
        """The declaration navigator's tree, once it shows."""
        return self.ui.buscar(None, (self.ui_roles().ARBOL,))

    def ui_roles(self):
        from . import accesible
        return accesible

    def consulta(self, sql, parametros=()):
        """Rows of the user database (read-only, also while the program runs)."""
        b = self.entorno.base()
        try:
            return b.execute(sql, parametros).fetchall()
        finally:
            b.close()

    def esperar_filas(self, sql, parametros=(), condicion=bool, limite=20):
        """Polls the query until condicion(rows) holds (a save runs after the
        press that asks for it); answers the rows."""
        ultimo = []

        def una_vez():
            ultimo[:] = [self.consulta(sql, parametros)]
            return condicion(ultimo[0])
        try:
            esperar(una_vez, limite, f"filas de «{sql}»")
        except Fallo:
            raise Fallo(f"la base no muestra lo esperado: {sql} {parametros} → {ultimo[0] if ultimo else None}")
        return ultimo[0]


ESCENARIO = ("10_", "20_", "90_")  # the files every group walks: the start, the road's procedure, the end


def cargar_pasos(carpeta):
    pasos = []
    for archivo in sorted(f for f in os.listdir(carpeta) if f.endswith(".py") and not f.startswith("_")):
        nombre = "pasos_" + os.path.splitext(archivo)[0]
        spec = importlib.util.spec_from_file_location(nombre, os.path.join(carpeta, archivo))
        modulo = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(modulo)
        for p in getattr(modulo, "PASOS", []):
            pasos.append((archivo, p))
    return pasos


def correr(construccion, salida, carpeta_pasos, filtro=None):
    """Runs the road; answers the process exit code (0 when every step held)."""
    pasos = cargar_pasos(carpeta_pasos)
    if filtro:
        pasos = [(a, p) for a, p in pasos if filtro(a, p)]
    inicio = time.monotonic()
    teclas = os.environ.get("KVX_RECORRIDO_TECLAS") == "1"
    with Entorno(construccion, salida) as entorno:
        r = Recorrido(entorno)
        for archivo, p in pasos:
            t0 = time.monotonic()
            print(f"--- {archivo}: {p.nombre}", flush=True)
            # Keys only: every step of the group's own files; the start, the
            # road's procedure and the end set the stage as always.
            r.ui.solo_teclas = teclas and not archivo.startswith(ESCENARIO)
            r.ui.paso = f"{archivo}: {p.nombre}"
            try:
                p.funcion(r)
            except Exception as e:
                r.ui.solo_teclas = False  # the report reads the tree freely
                print(f"FALLÓ {archivo}: {p.nombre}: {e}", flush=True)
                traceback.print_exc()
                _informe(r, p.nombre)
                return 1
            print(f"    bien ({time.monotonic() - t0:.1f} s)", flush=True)
            if os.environ.get("KVX_RECORRIDO_CAPTURAS") and entorno.kvx and entorno.kvx.poll() is None:
                entorno.captura("".join(c if c.isalnum() else "_" for c in p.nombre))
        if entorno.kvx and entorno.kvx.poll() is None:
            print("FALLÓ: el programa sigue en marcha al final del recorrido", flush=True)
            _informe(r, "fin")
            return 1
    print(f"recorrido completo: {len(pasos)} pasos en {time.monotonic() - inicio:.1f} s", flush=True)
    return 0


def _informe(r, nombre):
    salida = r.entorno.salida
    try:
        print("captura: " + r.entorno.captura("fallo-" + "".join(c if c.isalnum() else "_" for c in nombre)))
    except Exception as e:
        print(f"(sin captura: {e!r})")
    try:
        arbol = os.path.join(salida, "arbol.txt")
        r.ui.volcar(archivo=arbol)
        print("árbol de accesibilidad: " + arbol)
    except Exception as e:
        print(f"(sin árbol: {e!r})")
    registro = os.path.join(salida, "kvx.log")
    if os.path.exists(registro):
        with open(registro, errors="replace") as f:
            texto = f.read()[-4000:]
        if texto.strip():
            print("salida del programa (final):\n" + texto)
    sys.stdout.flush()
