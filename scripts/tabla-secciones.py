#!/usr/bin/env python3
"""The window table of docs/sections.md, made from the sources.

Every window the section folders register (or define without registering),
its base, its own file and the hooks it overrides: the windows' shape, not
their length, so an edit inside a window's code leaves the table as it is
and only a window added, renamed, moved or given other hooks makes it stale
(a stale page must never be the first failure a wrong edit meets). Without
arguments the table in docs/sections.md is rewritten; with --comprobar the
script only compares and exits 1 when the document is stale, naming the rows
that differ (the test suite runs it that way).
"""

import pathlib
import re
import sys

RAIZ = pathlib.Path(__file__).resolve().parent.parent
SECCIONES = RAIZ / "src" / "sections"
DOCUMENTO = RAIZ / "docs" / "sections.md"
ENCABEZADO = "| Folder | Window | Opened as | Base | Its own file | Overrides |"

CLASE = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*public\s+([\w:]+)(?:<[^{;]*>)?\s*\{")
OVERRIDE = re.compile(r"\b(\w+)\s*\((?:[^()]|\([^()]*\))*\)\s*(?:const\s*)?(?:noexcept\s*)?override\b")
REGISTRO = re.compile(r"\bRegistrar(SeccionPH|Seccion|PasoCadena|Paso)\s*<\s*(\w+)[^(]*\(\s*\"(\w+)\"")
COMO = {"Seccion": "section", "SeccionPH": "section", "Paso": "graphic step", "PasoCadena": "chain step"}


def sin_comentarios(texto):
    """The text with comments and string contents blanked, line breaks kept."""
    fuera = []
    i, n = 0, len(texto)
    while i < n:
        c = texto[i]
        if texto.startswith("//", i):
            fin = texto.find("\n", i)
            i = n if fin < 0 else fin
        elif texto.startswith("/*", i):
            fin = texto.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            fuera.append("\n" * texto.count("\n", i, fin))
            i = fin
        elif c == '"':
            j = i + 1
            while j < n and texto[j] != '"':
                j += 2 if texto[j] == "\\" else 1
            fuera.append(texto[i:j + 1])  # registrations name windows in strings
            i = j + 1
        else:
            fuera.append(c)
            i += 1
    return "".join(fuera)


def cuerpo(texto, apertura):
    """The class body that opens at `apertura` (the index of its brace)."""
    nivel = 0
    for j in range(apertura, len(texto)):
        if texto[j] == "{":
            nivel += 1
        elif texto[j] == "}":
            nivel -= 1
            if nivel == 0:
                return texto[apertura:j]
    return texto[apertura:]


def fuentes():
    for carpeta in sorted(p for p in SECCIONES.iterdir() if p.is_dir()):
        if carpeta.name in ("tests", "prueba"):
            continue
        for archivo in sorted(carpeta.iterdir()):
            if archivo.suffix in (".h", ".cpp"):
                yield carpeta.name, archivo


def ventanas():
    clases = {}    # name -> (folder, file, base, overrides)
    registros = []  # (folder, window, class, kind, file)
    for carpeta, archivo in fuentes():
        texto = sin_comentarios(archivo.read_text(encoding="utf-8"))
        for m in CLASE.finditer(texto):
            nombre, base = m.group(1), m.group(2).split("::")[-1]
            hooks = sorted(set(OVERRIDE.findall(cuerpo(texto, m.end() - 1))))
            clases[nombre] = (carpeta, archivo, base, hooks)
        for m in REGISTRO.finditer(texto):
            registros.append((carpeta, m.group(3), m.group(2), COMO[m.group(1)], archivo))
    filas = []
    registradas = set()
    for carpeta, ventana, clase, como, archivo in registros:
        registradas.add(clase)
        filas.append((carpeta, ventana, clase, como, archivo))
    for clase, (carpeta, archivo, _, _) in clases.items():
        if clase.startswith("frm") and clase not in registradas:
            filas.append((carpeta, clase, clase, "opened by no window", archivo))
    tabla = []
    for carpeta, ventana, clase, como, archivo in sorted(filas, key=lambda f: (f[0], f[1].lower())):
        _, definida, base, hooks = clases[clase]
        propio = archivo.parent / (clase + ".cpp")
        if not propio.exists():
            propio = archivo if archivo.suffix == ".cpp" else definida
        nombres = ", ".join("`%s`" % h for h in hooks) if hooks else "none"
        tabla.append("| %s | `%s` | %s | `%s` | `%s` | %d: %s |"
                     % (carpeta, ventana, como, base, propio.name, len(hooks), nombres))
    return tabla


def main():
    comprobar = "--comprobar" in sys.argv[1:]
    lineas = DOCUMENTO.read_text(encoding="utf-8").splitlines()
    inicio = lineas.index(ENCABEZADO) + 2
    fin = inicio
    while fin < len(lineas) and lineas[fin].startswith("|"):
        fin += 1
    nueva = ventanas()
    if comprobar:
        if lineas[inicio:fin] == nueva:
            return 0
        viejas, nuevas = set(lineas[inicio:fin]), set(nueva)
        print("docs/sections.md is stale: run scripts/tabla-secciones.py")
        for fila in nueva:
            if fila not in viejas:
                print("  now:    " + fila)
        for fila in lineas[inicio:fin]:
            if fila not in nuevas:
                print("  stored: " + fila)
        return 1
    lineas[inicio:fin] = nueva
    DOCUMENTO.write_text("\n".join(lineas) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
