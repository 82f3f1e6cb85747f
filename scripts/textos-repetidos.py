#!/usr/bin/env python3
"""Fails when one message of the program is written as a literal twice, in one file or in two.

A message-like text is a string literal of the program's code (src/, outside
tests/, prueba/ and fuzz/) that begins with a capital letter (or ¿ ¡) and has
three words or more; a statement (Select, Delete, Insert, Update, ...) and a
style sheet are not messages. Each such text is written once: the texts that
several files show are named in a catalog and used by their name:

  src/platform/db/Textos.h      the database layer's messages (kvx::db::textos)
  src/platform/forms/Textos.h   the form runtime's and the reports' (kvx::forms::textos)
  src/common/Textos.h           everything above them (kvx::textos)

and a text that one file shows in more than one place is named once in that
file (a constant in an anonymous namespace at its top) or, in the database
layer, in its catalog, which also holds the engine's messages that several
places of one file raise.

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


def es_mensaje(texto):
    return (MAYUSCULA.match(texto) is not None and len(texto.split()) >= 3
            and not SENTENCIA.match(texto) and "{" not in texto)


def lugares(raiz):
    """Each message-like literal with the places (file, line) it stands in."""
    donde = collections.defaultdict(list)
    for p in sorted((raiz / "src").rglob("*")):
        if p.suffix not in (".cpp", ".h") or {"tests", "prueba", "fuzz"} & set(p.relative_to(raiz).parts):
            continue
        for n, linea in enumerate(p.read_text(encoding="utf-8").splitlines(), 1):
            limpia = linea.strip()
            if limpia.startswith("//") or limpia.startswith("#include"):
                continue
            for texto in CADENA.findall(linea):
                if es_mensaje(texto):
                    donde[texto].append((p.relative_to(raiz).as_posix(), n))
    return donde


def nombre_en_catalogo(archivo, linea):
    """The name a catalog gives the text written at that line, if it is a catalog's."""
    if archivo not in CATALOGOS:
        return None
    nombre = re.search(r"char\s+(\w+)\[\]", (RAIZ / archivo).read_text(encoding="utf-8").splitlines()[linea - 1])
    return f"{ESPACIOS[archivo]}::{nombre.group(1)}" if nombre else None


def main():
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
    if repetidos:
        return 1
    print("cada texto del programa está escrito una sola vez")
    return 0


if __name__ == "__main__":
    sys.exit(main())
