#!/usr/bin/env python3
"""Fails when one message of the program is written as a literal twice, in one file or in two.

A message-like text is a string literal of the program's code (src/, outside
tests/, prueba/ and fuzz/) that begins with a capital letter (or ¿ ¡) and has
three words or more; a statement (Select, Delete, Insert, Update, ...) and a
style sheet are not messages. Shorter texts are messages too where they are
one: a box title ("Atención !!!", "ERROR !!!") wherever it stands, and a text
of two words or more written in the call that shows a box or raises a refusal
(MsgBox, Mensaje, MostrarError, Avisar, Caja, SetMensajeErr, ErrorJet, ...),
such as "Cuit Erroneo". A caption of two words in a window's control table is
that window's own. Each such text is written once: the texts that
several files show are named in a catalog and used by their name:

  src/platform/db/Textos.h      the database layer's messages (kvx::db::textos)
  src/platform/forms/Textos.h   the form runtime's and the reports' (kvx::forms::textos)
  src/common/Textos.h           everything above them (kvx::textos)

and a text that one file shows in more than one place is named once in that
file (a constant in an anonymous namespace at its top) or, in the database
layer, in its catalog, which also holds the engine's messages that several
places of one file raise.

A catalog holds each text whole: one that the program completes with a name
or a number holds %1 where that goes (filled with .arg()), never a head or a
tail that some place joins to the rest, so that every text a box shows is
read in one place. A catalog entry that begins or ends with a blank, or ends
opening a bracket ("El Valor de <"), is such a piece, and fails.

Run from anywhere: python3 scripts/textos-repetidos.py (exit 1 names each
text written twice, with every place it stands and where to name it). The
test suite runs it as textos.CadaTextoUnaVez.
"""
import collections
import pathlib
import re
import sys

RAIZ = pathlib.Path(__file__).resolve().parent.parent
ESPACIOS = {"src/platform/db/Textos.h": "kvx::db::textos", "src/platform/forms/Textos.h": "kvx::forms::textos",
            "src/common/Textos.h": "kvx::textos"}
CATALOGOS = list(ESPACIOS)

CADENA = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
SENTENCIA = re.compile(r"^(?i:select|delete|insert|update|drop|create|alter|where|and|or|order|from)\b")
MAYUSCULA = re.compile(r"[A-ZÁÉÍÓÚÑ¿¡]")


# The calls that show a box or raise a refusal: a text written in one is a message.
LLAMADAS_DE_MENSAJE = {
    "MsgBox", "Mensaje", "MostrarError", "MostrarAviso", "MostrarMensaje", "Confirmar", "Avisar", "Aviso",
    "Critico", "Caja", "Pregunta", "Preguntar", "Mostrar", "SetMensajeErr", "ErrorJet", "Rechazo", "Fallar",
}
# The wrappers that only make a text of a literal; the call around them counts.
ENVOLTURAS = {"QStringLiteral", "fromUtf8", "QString", "U", "u", "QLatin1String", "QStringView", "arg"}
TITULO = re.compile(r"!!")
# A comment, a string, a character (u'(' opens no call), a name or any other sign.
FICHA = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)+\'|[A-Za-z_]\w*|\S', re.S)


def es_mensaje(texto, en_llamada=False):
    if MAYUSCULA.match(texto) is None or SENTENCIA.match(texto) or "{" in texto:
        return False
    palabras = len(texto.split())
    return palabras >= 3 or (palabras >= 2 and (en_llamada or TITULO.search(texto) is not None))


def literales(fuente):
    """Each string literal of a source with its line and the call it is written in (None: none)."""
    llamadas, anterior = [], None
    for m in FICHA.finditer(fuente):
        ficha = m.group(0)
        if ficha.startswith("//") or ficha.startswith("/*"):
            continue
        if ficha.startswith('"'):
            dentro = next((c for c in reversed(llamadas) if c not in ENVOLTURAS), None)
            yield ficha[1:-1], fuente.count("\n", 0, m.start()) + 1, dentro
        elif ficha == "(":
            llamadas.append(anterior)
        elif ficha == ")" and llamadas:
            llamadas.pop()
        elif ficha in ";{}":
            llamadas.clear()
        anterior = ficha


def lugares(raiz):
    """Each message-like literal with the places (file, line) it stands in."""
    donde = collections.defaultdict(list)
    for p in sorted((raiz / "src").rglob("*")):
        if p.suffix not in (".cpp", ".h") or {"tests", "prueba", "fuzz"} & set(p.relative_to(raiz).parts):
            continue
        fuente = "\n".join("" if l.strip().startswith("#include") else l
                           for l in p.read_text(encoding="utf-8").splitlines())
        for texto, n, llamada in literales(fuente):
            if es_mensaje(texto, llamada in LLAMADAS_DE_MENSAJE):
                donde[texto].append((p.relative_to(raiz).as_posix(), n))
    return donde


def trozos():
    """The catalog entries that hold a piece of a text: a head or a tail joined to the rest elsewhere."""
    malos = []
    for archivo in CATALOGOS:
        for n, linea in enumerate((RAIZ / archivo).read_text(encoding="utf-8").splitlines(), 1):
            trozo = trozo_de_linea(linea)
            if trozo:
                malos.append((archivo, n) + trozo)
    return malos


def trozo_de_linea(linea):
    """(name, text) when a catalog line names a piece of a text, else None."""
    m = re.search(r'char\s+(\w+)\[\]\s*=\s*"((?:[^"\\\n]|\\.)*)"', linea)
    if m and (m.group(2) != m.group(2).strip() or m.group(2).endswith(("<", "(", "["))):
        return m.group(1), m.group(2)
    return None


def nombre_en_catalogo(archivo, linea):
    """The name a catalog gives the text written at that line, if it is a catalog's."""
    if archivo not in CATALOGOS:
        return None
    nombre = re.search(r"char\s+(\w+)\[\]", (RAIZ / archivo).read_text(encoding="utf-8").splitlines()[linea - 1])
    return f"{ESPACIOS[archivo]}::{nombre.group(1)}" if nombre else None


def main():
    partidos = trozos()
    for archivo, linea, nombre, texto in partidos:
        print(f'{archivo}:{linea}: {nombre} es un trozo de texto: "{texto}"')
        print("    (escriba el texto entero en el catálogo, con %1 donde va el nombre o el número, y"
              " complételo con .arg() en cada lugar)")
    repetidos = {t: l for t, l in lugares(RAIZ).items() if len(l) > 1}
    en_archivos = {t: l for t, l in repetidos.items() if len({f for f, _ in l}) > 1}
    en_uno = {t: l for t, l in repetidos.items() if t not in en_archivos}
    for texto, donde in sorted(en_archivos.items()):
        print(f'texto escrito en {len({f for f, _ in donde})} archivos: "{texto}"')
        for archivo, linea in donde:
            print(f"    {archivo}:{linea}")
            nombre = nombre_en_catalogo(archivo, linea)
            if nombre:
                print(f"    (tiene nombre en {archivo}: use {nombre})")
    for texto, donde in sorted(en_uno.items()):
        archivo = donde[0][0]
        print(f'texto escrito {len(donde)} veces en {archivo}: "{texto}"')
        for _, linea in donde:
            print(f"    {archivo}:{linea}")
        if archivo in CATALOGOS:
            print(f"    (está dos veces en el catálogo {archivo}: deje una)")
        elif archivo.startswith("src/platform/db/"):
            print(f"    (dele un nombre en {CATALOGOS[0]} y úselo en cada lugar, o, si no es un mensaje del motor,"
                  " una constante en un espacio de nombres anónimo al principio del archivo)")
        else:
            print("    (dele un nombre una vez, en una constante en un espacio de nombres anónimo al principio"
                  " del archivo, y úselo en cada lugar)")
    if en_archivos:
        print(f"\n{len(en_archivos)} textos están escritos en más de un archivo. Dé a cada uno un nombre en "
              "su catálogo y use el nombre en cada lugar:")
        for c in CATALOGOS:
            print(f"    {c}")
    if en_uno:
        print(f"\n{len(en_uno)} textos están escritos más de una vez en un mismo archivo. Dé a cada uno un nombre "
              "una vez en ese archivo (o en el catálogo de la capa de datos) y use el nombre en cada lugar.")
    if repetidos or partidos:
        return 1
    print("cada texto del programa está escrito una sola vez")
    return 0


# The rules themselves, on small sources: (source, the message-like texts it holds).
CASOS = [
    ('MsgBox("Cuit Erroneo");', ["Cuit Erroneo"]),
    ('Avisar(texto,\n       kInformacion, QStringLiteral("Archivo Generado"));', ["Archivo Generado"]),
    ('v.Mensaje().MostrarError(QString::fromUtf8("Partido-Partida Duplicado"), nullptr, 0);', ["Partido-Partida Duplicado"]),
    ('const QString kAtencion = QStringLiteral("Atención !!!");', ["Atención !!!"]),
    ('{"lblCP", T::Label, "Cod. Postal", 5280, 1700, 1220, 255, "", marco},', []),
    ('SetCaption("Datos Generales"); MsgBox(x); f("Otro Caption");', []),
    ('// MsgBox("Cuit Erroneo")\nint a;', []),
    ('Mostrar(QStringLiteral("Select a From b"));', []),
    ('Error(QStringLiteral("Una frase de tres"));', ["Una frase de tres"]),
    ("MsgBox(t + u'(' + QStringLiteral(\"Cuit Erroneo\"));", ["Cuit Erroneo"]),
]
# Catalog lines: (line, whether it holds a piece of a text).
CASOS_CATALOGO = [
    ('inline constexpr char A[] = "No se pudo arrancar ";', True),
    ('inline constexpr char A[] = " - Seleccione otro";', True),
    ('inline constexpr char A[] = "El Valor de <";', True),
    ('inline constexpr char A[] = "No se pudo arrancar %1";', False),
    ("inline constexpr char A[] = \"No se puede abrir '%1'\";", False),
]


def probar():
    fallos = 0
    for fuente, esperados in CASOS:
        hallados = [t for t, _, llamada in literales(fuente) if es_mensaje(t, llamada in LLAMADAS_DE_MENSAJE)]
        if hallados != esperados:
            fallos += 1
            print(f"regla: {fuente!r}: da {hallados}, se esperaba {esperados}")
    for linea, trozo in CASOS_CATALOGO:
        if (trozo_de_linea(linea) is not None) != trozo:
            fallos += 1
            print(f"catálogo: {linea!r}: {'no ' if trozo else ''}se toma por un trozo")
    print("las reglas del control dan lo esperado" if not fallos else f"{fallos} casos fallan")
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(probar() if sys.argv[1:] == ["--probar"] else main())
