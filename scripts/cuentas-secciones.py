#!/usr/bin/env python3
"""Counts over the section windows' sources, printed as they stand.

  - registrations whose navigator mark is written out instead of read from the
    window's declared rows (RegistrarSeccion with a second argument);
  - per file of src/sections, each table of the user database named more than
    once: a string literal that is the table's name, or a statement's From,
    Join, Into or Update naming it (a caption or a message that spells the
    word is not a name of the table; lines that declare a control or set a
    caption are left out);
  - the names nothing reads any more, wherever they still appear;
  - the statements written by hand in the section folders (a Delete, Insert or
    Update literal, a recordset's AddNew, Edit or Delete) outside the row
    primitives, against the reviewed list PERMITIDAS below.

Run from anywhere: python3 scripts/cuentas-secciones.py. With --comprobar it
exits 1 when a section file has a hand statement beyond PERMITIDAS, naming the
file, the line and the statement (the test secciones.SentenciasFueraDeLasFilas).
"""
import pathlib
import re
import sys

raiz = pathlib.Path(__file__).resolve().parent.parent
definiciones = (raiz / "src/schema/Definiciones.cpp").read_text(encoding="utf-8")
# Every table of Tablas(): those declared in place and those built by a helper
# (the work papers' A901 and A901b, ConGrupos).
tablas = re.findall(r't\.push_back\((?:\{|ConGrupos\()"([A-Za-z0-9_]+)"', definiciones)
print(f"tablas de la base del usuario: {len(tablas)}")

secciones = sorted(p for p in (raiz / "src/sections").rglob("*")
                   if p.suffix in (".cpp", ".h") and "tests" not in p.parts and "prueba" not in p.parts)

registro = re.compile(r'RegistrarSeccion<[^;]*?>\(\s*"[^"]*"\s*,', re.S)
literales = 0
for p in secciones:
    for m in registro.finditer(p.read_text(encoding="utf-8")):
        literales += 1
        print(f"marca escrita a mano: {p.relative_to(raiz)}: {m.group(0)[:60]}")
print(f"registros con la marca escrita a mano: {literales}")

# A statement names a table after From, Join, Into or Update, and after each
# comma of a From list ("From Tramites t, TramitesDetalle d Where ...").
lista = re.compile(r"(?i:\b(from|join|into|update)\s+)([A-Za-z0-9_]+(?:\s+(?:as\s+)?[A-Za-z0-9_]+)?"
                   r"(?:\s*,\s*[A-Za-z0-9_]+(?:\s+(?:as\s+)?[A-Za-z0-9_]+)?)*)")
palabras = {"where", "order", "group", "inner", "left", "right", "join", "on", "set", "values", "having", "union"}


def nombradas(texto):
    for m in lista.finditer(texto):
        partes = [m.group(2)] if m.group(1).lower() != "from" else m.group(2).split(",")
        for parte in partes:
            nombre = parte.split()[0]
            if nombre.lower() not in palabras:
                yield nombre


cadena = re.compile(r'"((?:[^"\\]|\\.)*)"')
control = re.compile(r'^\s*\{"[A-Za-z0-9_()]+",\s*T::|SetCaption|setText|SetText|setAccessibleName|SetTitulo')
repetidas = 0
for p in secciones:
    cuenta = {}
    # Adjacent literals on following lines are one literal, as the compiler reads them.
    fuente = re.sub(r'"\s*\n\s*"', "", p.read_text(encoding="utf-8"))
    for linea in fuente.splitlines():
        if control.search(linea) or linea.strip().startswith("//"):
            continue
        literales = cadena.findall(linea)
        # The line's statement as it reads: its literals joined, any code between
        # two of them standing for one name ("From " + Parcelas().tabla + " t, FechaMensura m").
        partes = cadena.split(linea)
        sentencia = "".join(x if i % 2 else (" X " if i and i < len(partes) - 1 else " ")
                            for i, x in enumerate(partes))
        nombres = list(nombradas(sentencia))
        for t in tablas:
            # A literal that is the table's name, or a statement that names it
            # (From, Join, Into, Update, a From list): a message that spells the word is not.
            n = sum(1 for texto in literales if texto == t) + nombres.count(t)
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
# Statements written by hand in the section folders: a literal that begins a
# Delete, Insert or Update, or a recordset's AddNew, Edit or Delete. A window
# deletes, writes and numbers its rows through its declared rows (BorrarFilas,
# DondeFilas::Escribir, EscribirFila), whose key is the table's; the skeleton's
# own files (src/sections/*.cpp), which hold those primitives, are not counted.
# What stays by hand is listed here with its reason and its count by kind; one
# more, in any file, fails with --comprobar.
PERMITIDAS = {
    # The CAD side's exchange tables: scratch tables with columns of their own
    # and no key, emptied whole and filled for the drawing program.
    "src/sections/drawing/TablasCad.cpp": {"Delete": 1, "Insert": 9, "Update": 7},
    # The land rows of a form beyond a count just typed (ordinals above it).
    "src/sections/forms911/Tierra911.cpp": {"Delete": 1},
    # The area rows beyond the number of areas just typed.
    "src/sections/forms911/frmListaDefAreas.cpp": {"Delete": 1},
    # The window's own temporary table, emptied before it is filled.
    "src/sections/forms911/frmCaracteristicas915.cpp": {"Delete": 1},
}
sentencia = re.compile(r"^\s*(?i:(delete|insert|update))\b")
registro_rs = re.compile(r"(?:\.|->)(AddNew|Edit|Delete)\(\)")
fuera = []
for p in secciones:
    if p.parent == raiz / "src/sections":
        continue
    nombre = p.relative_to(raiz).as_posix()
    cuentas = {}
    lugares = []
    for n, linea in enumerate(p.read_text(encoding="utf-8").splitlines(), 1):
        if linea.strip().startswith("//"):
            continue
        for texto in cadena.findall(linea):
            m = sentencia.match(texto)
            if m:
                clase = m.group(1).capitalize()
                cuentas[clase] = cuentas.get(clase, 0) + 1
                lugares.append(f"{nombre} (línea {n}): {clase}: {texto[:60]}")
        for m in registro_rs.finditer(linea):
            clase = "Delete" if m.group(1) == "Delete" else "Insert" if m.group(1) == "AddNew" else "Update"
            cuentas[clase] = cuentas.get(clase, 0) + 1
            lugares.append(f"{nombre} (línea {n}): {clase}: {m.group(0)}")
    permitidas = PERMITIDAS.get(nombre, {})
    for clase, k in sorted(cuentas.items()):
        print(f"sentencias a mano: {nombre}: {clase} {k}")
        if k > permitidas.get(clase, 0):
            fuera.append((nombre, clase, k, permitidas.get(clase, 0), [l for l in lugares if f": {clase}: " in l]))
print(f"archivos con sentencias fuera de las filas declaradas: {len(fuera)}")
if "--comprobar" in sys.argv and fuera:
    for nombre, clase, k, permitidas, donde in fuera:
        print(f"\n{nombre}: {k} sentencias {clase} escritas a mano (se permiten {permitidas}):")
        for l in donde:
            print(f"    {l}")
    print("\nUna ventana borra, escribe y numera sus filas por las filas que declara (BorrarFilas,"
          " DondeFilas::Escribir, EscribirFila en src/sections/Seccion.h): la clave es la de la tabla."
          " Si una sentencia a mano es necesaria, agréguela con su razón a PERMITIDAS en"
          " scripts/cuentas-secciones.py.")
    sys.exit(1)
sys.exit(0)
