"""The world the road runs in: a private X server, a private D-Bus session with
the accessibility bus, the program installed into a temporary folder, and the
program started through its host command.

Every process started here is recorded and ended by Entorno.cerrar(), in the
reverse order of its start, whatever happened before."""

import hashlib
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time


class Fallo(Exception):
    """A step of the road did not hold."""


def esperar(condicion, limite, que, intervalo=0.01, tope=0.1):
    """Polls condicion() until it answers something true (and returns it) or
    the limit in seconds passes (Fallo naming what was awaited). The first
    looks come soon after each other (most awaited states come within a few
    tens of milliseconds), the later ones farther apart, up to tope."""
    fin = time.monotonic() + limite
    ultimo_error = None
    while True:
        try:
            r = condicion()
            if r:
                return r
        except Fallo:
            raise
        except Exception as e:  # the tree changes under our feet: retry
            ultimo_error = e
        if time.monotonic() >= fin:
            extra = f" (último error: {ultimo_error!r})" if ultimo_error else ""
            raise Fallo(f"tiempo agotado ({limite} s) esperando: {que}{extra}")
        time.sleep(min(intervalo, max(0.0, fin - time.monotonic())))
        intervalo = min(intervalo * 1.5, tope)


class Entorno:
    """Display, buses, installation. Use as a context manager."""

    CUIT = "20123456786"
    NOMBRE = "PEREZ JUAN"

    def __init__(self, construccion, salida, ancho=None, alto=None):
        self.construccion = os.path.abspath(construccion)
        self.salida = os.path.abspath(salida)
        self.ancho, self.alto = _pantalla(ancho, alto)
        self._procesos = []  # (nombre, Popen), in start order
        self.raiz = None
        self.programa = None  # the installed program folder
        self.env = None
        self.kvx = None  # the running host process (which waits on KVX)
        self._registro_kvx = None
        self._capturas = 0
        self.gestor = os.environ.get("KVX_RECORRIDO_GESTOR") or None

    # ---- set-up ---------------------------------------------------------
    def __enter__(self):
        try:
            self.abrir()
        except BaseException:
            self.cerrar()
            raise
        return self

    def __exit__(self, *exc):
        self.cerrar()
        return False

    def abrir(self):
        os.makedirs(self.salida, exist_ok=True)
        self.raiz = tempfile.mkdtemp(prefix="kvx-recorrido-")
        hogar = os.path.join(self.raiz, "hogar")
        os.makedirs(os.path.join(hogar, ".config"))
        runtime = os.path.join(self.raiz, "run")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                            "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "SESSION_MANAGER")}
        # The program's users run it under an Argentine desktop: its locale
        # (decimal comma) for everything, as the toolkit takes it from there.
        if not _hay_locale("es_AR.utf8"):
            raise Fallo("el equipo no tiene el idioma es_AR.UTF-8, bajo el que corre el recorrido: "
                        "scripts/setup.sh lo genera")
        env.update(HOME=hogar, XDG_CONFIG_HOME=os.path.join(hogar, ".config"), XDG_RUNTIME_DIR=runtime,
                   LANG="es_AR.UTF-8", LC_ALL="es_AR.UTF-8", NO_AT_BRIDGE="0",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", GTK_MODULES="")
        self.env = env
        self._instalar()
        self._iniciar_pantalla()
        self._iniciar_gestor()
        self._iniciar_buses()
        # The driver's own connection to the accessibility bus reads these.
        os.environ["DISPLAY"] = env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["XDG_RUNTIME_DIR"] = runtime

    def _instalar(self):
        destino = os.path.join(self.raiz, "dist")
        r = subprocess.run(["cmake", "--install", self.construccion, "--prefix", destino],
                           capture_output=True, text=True, timeout=300)
        if r.returncode != 0:
            raise Fallo("cmake --install falló:\n" + r.stdout + r.stderr)
        self.programa = os.path.join(destino, "programa")
        for f in ("KVX", "kvx-host", "Sistema.mdb"):
            if not os.path.exists(os.path.join(self.programa, f)):
                raise Fallo(f"la instalación no tiene {f}")
        self.host(["alta", self.CUIT, self.NOMBRE, "F", "Calle 7", "1234"])

    def host(self, argumentos, timeout=60):
        r = subprocess.run([os.path.join(self.programa, "kvx-host")] + argumentos, env=self.env,
                           capture_output=True, text=True, timeout=timeout)
        if r.returncode != 0:
            raise Fallo(f"kvx-host {' '.join(argumentos)} falló ({r.returncode}):\n{r.stdout}{r.stderr}")
        return r.stdout

    def _lanzar(self, nombre, argumentos, **kw):
        p = subprocess.Popen(argumentos, env=self.env, start_new_session=True, **kw)
        self._procesos.append((nombre, p))
        return p

    def _iniciar_pantalla(self):
        leer, escribir = os.pipe()
        # -r: no auto-repeat. A key xdotool presses is down until it sends the
        # release 30 ms later by its clock; on a loaded machine the release
        # may come after the server's repeat delay, and the server then
        # repeats the key as if held: a second Enter reaches the window the
        # first one opened (and presses its Mod). One key sent is one key.
        self._lanzar("Xvfb", ["Xvfb", "-displayfd", str(escribir), "-screen", "0",
                              f"{self.ancho}x{self.alto}x24", "-nolisten", "tcp", "-noreset", "-r"],
                     pass_fds=(escribir,), stdout=subprocess.DEVNULL,
                     stderr=open(os.path.join(self.salida, "xvfb.log"), "w"))
        os.close(escribir)
        numero = b""
        fin = time.monotonic() + 30
        os.set_blocking(leer, False)
        while not numero.endswith(b"\n"):
            if time.monotonic() > fin:
                raise Fallo("Xvfb no dio su número de pantalla")
            try:
                trozo = os.read(leer, 16)
                if not trozo:
                    raise Fallo("Xvfb terminó sin dar su número de pantalla")
                numero += trozo
            except BlockingIOError:
                time.sleep(0.05)
        os.close(leer)
        self.env["DISPLAY"] = ":" + numero.decode().strip()

    def _iniciar_gestor(self):
        """With KVX_RECORRIDO_GESTOR (e.g. "openbox") the road is walked under
        that window manager, as a desktop user has one; without it, on the bare
        server. The walk starts once the manager has named its check window on
        the root window, as every EWMH manager does when it is ready."""
        gestor = self.gestor
        if not gestor:
            return
        if not shutil.which(gestor):
            raise Fallo(f"KVX_RECORRIDO_GESTOR nombra {gestor}, que no está instalado")
        self._lanzar(gestor, [gestor], stdout=subprocess.DEVNULL,
                     stderr=open(os.path.join(self.salida, "gestor.log"), "w"))
        esperar(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            text=True).stdout, 30, f"el gestor de ventanas {gestor}")

    def _iniciar_buses(self):
        p = self._lanzar("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        direccion = p.stdout.readline().decode().strip()
        if not direccion:
            raise Fallo("dbus-daemon no dio su dirección")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = direccion
        lanzador = shutil.which("at-spi-bus-launcher") or "/usr/libexec/at-spi-bus-launcher"
        self._lanzar("at-spi-bus-launcher", [lanzador, "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.salida, "atspi.log"), "w"))
        esperar(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            20, "el bus de accesibilidad")

    # ---- the program ----------------------------------------------------
    def iniciar_programa(self):
        """kvx-host iniciar <cuit>: the host waits on KVX, so the host process
        ending is the program ending."""
        if self.kvx and self.kvx.poll() is None:
            raise Fallo("el programa ya está en marcha")
        self._registro_kvx = open(os.path.join(self.salida, "kvx.log"), "a")
        self.kvx = self._lanzar("kvx-host iniciar",
                                [os.path.join(self.programa, "kvx-host"), "iniciar", self.CUIT],
                                stdout=self._registro_kvx, stderr=subprocess.STDOUT)
        return self.kvx

    def lanzar_host(self, nombre, argumentos):
        """Another host command, e.g. a second start beside the running one;
        it is ended with the others if it is still running at the end."""
        return self._lanzar(nombre, [os.path.join(self.programa, "kvx-host")] + argumentos,
                            stdout=self._registro_kvx, stderr=subprocess.STDOUT)

    def esperar_fin_programa(self, limite=60):
        esperar(lambda: self.kvx.poll() is not None, limite, "el fin del programa")
        return self.kvx.returncode

    def base(self):
        """The user database of the installation, read-only."""
        ruta = os.path.join(self.programa, "KVX.mdb")
        return sqlite3.connect(f"file:{ruta}?mode=ro", uri=True)

    def dibujo(self, nombre, contenido):
        """A drawing in the test's folder planos/ with the companion that carries
        its digest (<name>.sys, as the drawing template writes it); its path."""
        carpeta = os.path.join(self.raiz, "planos")
        os.makedirs(carpeta, exist_ok=True)
        ruta = os.path.join(carpeta, nombre)
        with open(ruta, "wb") as f:
            f.write(contenido)
        with open(ruta[:-4] + ".sys", "w") as f:
            f.write(hashlib.md5(contenido).hexdigest().upper() + "\r\n")
        return ruta

    def captura(self, nombre):
        """A picture of the whole screen into the output folder (PNG)."""
        self._capturas += 1
        archivo = os.path.join(self.salida, f"{self._capturas:02d}-{nombre}.png")
        subprocess.run(["import", "-display", self.env["DISPLAY"], "-window", "root", archivo],
                       capture_output=True, timeout=30)
        return archivo

    # ---- tear-down ------------------------------------------------------
    def cerrar(self):
        for nombre, p in reversed(self._procesos):
            _terminar(p)
        self._procesos.clear()
        if self._registro_kvx:
            self._registro_kvx.close()
        if self.raiz and not os.environ.get("KVX_RECORRIDO_CONSERVAR"):
            shutil.rmtree(self.raiz, ignore_errors=True)


def _terminar(p, limite=5):
    """Ends a process started here and the session it leads (its children)."""
    if p.poll() is not None:
        return
    for senal in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(p.pid, senal)
        except ProcessLookupError:
            return
        try:
            p.wait(limite)
            return
        except subprocess.TimeoutExpired:
            continue


def _pantalla(ancho, alto):
    """The screen's size: given, else KVX_RECORRIDO_PANTALLA ("1024x768"),
    else 1280 × 1024."""
    if ancho and alto:
        return ancho, alto
    texto = os.environ.get("KVX_RECORRIDO_PANTALLA") or "1280x1024"
    try:
        a, b = (int(v) for v in texto.lower().split("x"))
    except ValueError:
        raise Fallo(f"KVX_RECORRIDO_PANTALLA es «{texto}»: se escribe ANCHOxALTO, p. ej. 1024x768")
    return a, b


def _hay_locale(nombre):
    try:
        r = subprocess.run(["locale", "-a"], capture_output=True, text=True, timeout=10)
        normal = lambda n: n.lower().replace("utf-8", "utf8")
        return any(normal(l) == normal(nombre) for l in r.stdout.split())
    except Exception:
        return False
