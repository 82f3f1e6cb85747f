#!/usr/bin/env python3
"""Fails when one message of the program is written as a literal in two files.

A message-like text is a string literal of the program's code (src/, outside
tests/, prueba/ and fuzz/) that begins with a capital letter (or ¿ ¡) and has
three words or more; a statement (Select, Delete, Insert, Update, ...) and a
style sheet are not messages. Each such text stands in one file only: the
texts that several files show are named in a catalog and used by their name:

  src/platform/db/Textos.h      the database layer's messages (kvx::db::textos)
  src/platform/forms/Textos.h   the form runtime's and the reports' (kvx::forms::textos)
  src/common/Textos.h           everything above them (kvx::textos)

Run from anywhere: python3 scripts/textos-repetidos.py (exit 1 names each
text written twice, with every place it stands). The test suite runs it as
textos.CadaTextoUnaVez.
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


def main():
    repetidos = {t: l for t, l in lugares(RAIZ).items() if len({f for f, _ in l}) > 1}
    for texto, donde in sorted(repetidos.items()):
        print(f'texto escrito en {len({f for f, _ in donde})} archivos: "{texto}"')
        for archivo, linea in donde:
            print(f"    {archivo}:{linea}")
            if archivo in CATALOGOS:
                nombre = re.search(r"char\s+(\w+)\[\]", (RAIZ / archivo).read_text(encoding="utf-8").splitlines()[linea - 1])
                if nombre:
                    print(f"    (tiene nombre en {archivo}: use {ESPACIOS[archivo]}::{nombre.group(1)})")
    if repetidos:
        print(f"\n{len(repetidos)} textos están escritos en más de un archivo. Dé a cada uno un nombre en "
              "su catálogo y use el nombre en cada lugar:")
        for c in CATALOGOS:
            print(f"    {c}")
        return 1
    print("cada texto del programa está escrito en un solo archivo")
    return 0


if __name__ == "__main__":
    sys.exit(main())
