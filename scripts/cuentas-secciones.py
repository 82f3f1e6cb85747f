#!/usr/bin/env python3
"""Counts over the section windows' sources, printed as they stand.

  - registrations whose navigator mark is written out instead of read from the
    window's declared rows (RegistrarSeccion with a second argument);
  - per file of src/sections, each table of the user database named more than
    once: a string literal that is the table's name, or a statement's From,
    Join, Into or Update naming it (a caption or a message that spells the
    word is not a name of the table; lines that declare a control or set a
    caption are left out);
  - the names nothing reads any more, wherever they still appear.

Run from the root of the tree: python3 scripts/cuentas-secciones.py
"""
import pathlib
import re
import sys

raiz = pathlib.Path(__file__).resolve().parent.parent
definiciones = (raiz / "src/schema/Definiciones.cpp").read_text(encoding="utf-8")
tablas = re.findall(r't\.push_back\(\{"([A-Za-z0-9_]+)"', definiciones)

secciones = sorted(p for p in (raiz / "src/sections").rglob("*")
                   if p.suffix in (".cpp", ".h") and "tests" not in p.parts and "prueba" not in p.parts)

registro = re.compile(r'RegistrarSeccion<[^;]*?>\(\s*"[^"]*"\s*,', re.S)
literales = 0
for p in secciones:
    for m in registro.finditer(p.read_text(encoding="utf-8")):
        literales += 1
        print(f"marca escrita a mano: {p.relative_to(raiz)}: {m.group(0)[:60]}")
print(f"registros con la marca escrita a mano: {literales}")

cadena = re.compile(r'"((?:[^"\\]|\\.)*)"')
control = re.compile(r'^\s*\{"[A-Za-z0-9_()]+",\s*T::|SetCaption|setText|SetText|setAccessibleName|SetTitulo')
repetidas = 0
for p in secciones:
    cuenta = {}
    for linea in p.read_text(encoding="utf-8").splitlines():
        if control.search(linea) or linea.strip().startswith("//"):
            continue
        for texto in cadena.findall(linea):
            for t in tablas:
                # The literal is the table's name, or a statement names it
                # (From, Join, Into, Update): a message that spells the word is not.
                n = 1 if texto == t else len(re.findall(
                    r"(?i:\b(?:from|join|into|update)\s+)" + t + r"(?![A-Za-z0-9_])", texto))
                if n:
                    cuenta[t] = cuenta.get(t, 0) + n
    for t, n in sorted(cuenta.items()):
        if n > 1:
            repetidas += n - 1
            print(f"tabla nombrada {n} veces: {p.relative_to(raiz)}: {t}")
print(f"nombres de tabla repetidos en un mismo archivo: {repetidas}")

nombres = ["vgs_WhereParcela", "vgs_NroContribuyente", "vgs_TipoPersona", "vgv_Areas", "vgb_Demolicion",
           "RegistroEnlace"]
quedan = 0
for p in sorted((raiz / "src").rglob("*")) + sorted((raiz / "tests").rglob("*")):
    if p.suffix not in (".cpp", ".h"):
        continue
    texto = p.read_text(encoding="utf-8")
    for n in nombres:
        k = len(re.findall(r"\b" + n + r"\b", texto))
        if k:
            quedan += k
            print(f"nombre sin uso: {p.relative_to(raiz)}: {n} ({k})")
print(f"usos de nombres que nada lee: {quedan}")
sys.exit(0)
