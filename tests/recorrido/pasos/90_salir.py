"""The end of the road: Archivo → Salir ends the process; the database keeps
the procedure."""
import pyatspi

from kvxrecorrido import paso, ventanas
from kvxrecorrido.accesible import TEXTO, estado
from kvxrecorrido.entorno import Fallo, esperar


def ayuda(r):
    """The help page is a text a screen reader reads (not a label), holding the
    keys as it opens; the help window closes with Escape."""
    r.ui.menu("Ayuda", "Contenido")
    ventana = r.ui.ventana("Ayuda - KVX")
    pagina = r.ui.buscar("Ayuda de KVX", roles=(TEXTO,), dentro=ventana)
    ventanas.entera(r, ventana, "ayuda")
    esperar(lambda: estado(pagina, pyatspi.STATE_FOCUSED), 10, "el foco en la página de la ayuda")
    if "Botones de mantenimiento" not in r.ui.texto(pagina):
        raise Fallo("la página de la ayuda no se lee como texto: " + r.ui.texto(pagina)[:200])
    r.ui.tecla("Escape")
    r.ui.esperar_que_no("Ayuda - KVX", None, exacto=False)


def salir(r):
    # Salir with the help window open: every window closes and the process ends.
    r.ui.menu("Ayuda", "Contenido")
    r.ui.ventana("Ayuda - KVX")
    r.salir()
    r.esperar_filas("Select Id_Tipo, tra_Aclara From Tramites Where Cuit=?", (float(r.entorno.CUIT),),
                    lambda f: (4, r.datos["descripcion"]) in f, limite=0)


def base_ajena(r):
    """A KVX.mdb of another program that happens to hold tables named Version
    and Tramites is refused at start with one box that names it and says what
    to do, and the file keeps its bytes: the start writes nothing into it."""
    import hashlib
    import os
    import sqlite3
    carpeta = r.entorno.programa
    propias = ["KVX.mdb", "KVXanterior.mdb"]
    for n in propias:  # the user's own database (and the original the exit kept) aside
        if os.path.exists(os.path.join(carpeta, n)):
            os.rename(os.path.join(carpeta, n), os.path.join(carpeta, n + ".aparte"))
    try:
        ajena = os.path.join(carpeta, "KVX.mdb")
        con = sqlite3.connect(ajena)
        con.executescript("CREATE TABLE Version (numero TEXT); CREATE TABLE Tramites (id INTEGER, nombre TEXT);"
                          "INSERT INTO Version VALUES ('3'); INSERT INTO Tramites VALUES (1, 'otro programa');")
        con.close()
        antes = hashlib.sha256(open(ajena, "rb").read()).hexdigest()
        archivos = sorted(os.listdir(carpeta))
        r.entorno.iniciar_programa()
        cuadro = r.ui.cuadro("no es una base de datos de este programa")
        texto = " ".join(r.ui.textos_cuadro(cuadro))
        for parte in ("No se puede usar la base de datos del usuario", "KVX.mdb",
                      "Restáurela desde una copia de seguridad"):
            if parte not in texto:
                raise Fallo(f"el cuadro no dice «{parte}»: {texto}")
        r.entorno.captura("base-ajena")
        r.ui.responder("Aceptar", "no es una base de datos de este programa")
        codigo = r.entorno.esperar_fin_programa()
        if codigo == 0:
            raise Fallo("el programa terminó bien con una base ajena")
        if hashlib.sha256(open(ajena, "rb").read()).hexdigest() != antes:
            raise Fallo("la base ajena cambió")
        if sorted(os.listdir(carpeta)) != archivos:
            raise Fallo(f"la carpeta cambió: {sorted(os.listdir(carpeta))} en vez de {archivos}")
    finally:
        if os.path.exists(os.path.join(carpeta, "KVX.mdb.aparte")):
            os.replace(os.path.join(carpeta, "KVX.mdb.aparte"), os.path.join(carpeta, "KVX.mdb"))
        if os.path.exists(os.path.join(carpeta, "KVXanterior.mdb.aparte")):
            os.replace(os.path.join(carpeta, "KVXanterior.mdb.aparte"), os.path.join(carpeta, "KVXanterior.mdb"))


def base_mas_nueva(r):
    """A copy of the user's own database whose version row says a later release
    wrote it is refused at start with one box that names both versions and
    says to use the newer release; the file keeps its bytes (its row is not
    taken back to this release, no procedure loses its final mark), and the
    user's database comes back untouched."""
    import hashlib
    import os
    import shutil
    import sqlite3
    carpeta = r.entorno.programa
    propia = os.path.join(carpeta, "KVX.mdb")
    aparte = propia + ".aparte"
    os.rename(propia, aparte)
    try:
        shutil.copyfile(aparte, propia)
        con = sqlite3.connect(propia)
        con.executescript("UPDATE Version SET Release='25'; UPDATE Tramites SET tra_Final='Si';")
        con.close()
        antes = hashlib.sha256(open(propia, "rb").read()).hexdigest()
        archivos = sorted(os.listdir(carpeta))
        r.entorno.iniciar_programa()
        frase = "la escribió una versión más nueva de la aplicación"
        cuadro = r.ui.cuadro(frase)
        texto = " ".join(r.ui.textos_cuadro(cuadro))
        for parte in ("KVX.mdb", "(versión 1, revisión 25)", "esta es la 1.0.24",
                      "Abra esta base de datos con la versión más nueva de la aplicación."):
            if parte not in texto:
                raise Fallo(f"el cuadro no dice «{parte}»: {texto}")
        r.entorno.captura("base-mas-nueva")
        r.ui.responder("Aceptar", frase)
        if r.entorno.esperar_fin_programa() == 0:
            raise Fallo("el programa terminó bien con una base de una versión más nueva")
        if hashlib.sha256(open(propia, "rb").read()).hexdigest() != antes:
            raise Fallo("la base de una versión más nueva cambió")
        if sorted(os.listdir(carpeta)) != archivos:
            raise Fallo(f"la carpeta cambió: {sorted(os.listdir(carpeta))} en vez de {archivos}")
    finally:
        os.replace(aparte, propia)


PASOS = [paso("la ayuda se cierra con Escape", ayuda),
         paso("Archivo → Salir termina el programa y la base guarda el trámite", salir),
         paso("una base ajena se rechaza con un cuadro y queda intacta", base_ajena),
         paso("una base de una versión más nueva se rechaza con un cuadro y queda intacta", base_mas_nueva)]
