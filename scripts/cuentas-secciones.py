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
  - the statements written by hand in every folder that holds a window (a
    Delete, Insert or Update in any literal form, a recordset's AddNew, Edit
    or Delete, a row primitive given a condition of its own) outside the
    declared rows, against the reviewed list PERMITIDAS below.

Run from anywhere: python3 scripts/cuentas-secciones.py. With --comprobar it
exits 1 when a window's file has a hand statement beyond PERMITIDAS, naming the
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
# Statements written by hand in a window's file. Every folder that holds a
# window is read (each src/sections/<folder>, and every folder of src/ where a
# class derived from the form runtime's Ventana is declared: the procedure,
# the parcels, the navigator, the surveys, the shell, and any folder that
# gets one later); the skeleton's own files (src/sections/*.cpp), which hold
# the row primitives, and the runtime below every window (src/platform) are
# not. A statement counts in any form it can take there:
#   - a string literal (plain, raw R"(...)", with a u8/u/L prefix), the
#     adjacent literals the compiler joins and the literals a + joins, read
#     as one text, that begins a Delete, Insert or Update, or holds a
#     "Delete From", an "Insert Into" or an "Update ... Set";
#   - a recordset's AddNew, Edit or Delete;
#   - the row primitives of common/Filas.h given a condition: BorrarFilasDe
#     and EscribirFila(table, condition, ...). In a section folder every such
#     call is by hand, since a window there deletes and writes its rows through
#     the rows it declares (BorrarFilas, BorrarDeclarado, DondeFilas::Escribir,
#     EscribirFilaDeclarada), whose key and ordinal are the table's; in the
#     other folders a call on a key condition alone (DondeTramite(),
#     DondeParcela(), DondeClave(columns)) is the key's delete or write, and
#     any other condition (a literal, a + that adds to the key, a variable)
#     is written by hand.
# What stays by hand is listed in PERMITIDAS with its reason and its count by
# kind; one more, in any file, fails with --comprobar, naming the file, the
# line and the statement.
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
    # The CAD program's nomenclature table (a dBase file of the drawing
    # program, not a table of the user database): its capture mark cleared.
    "src/sections/measurements/Medidas.cpp": {"EscribirFila": 1},
    "src/parcels/ControlGuardar.cpp": {"Update": 1},
    # Law 10.472: the owner's propagated columns written to the same owner of
    # every other parcel of the procedure (Id_Ordinal<>?), not to a row of the window.
    "src/sections/owners/frmListaTitulares.cpp": {"EscribirFila": 1},
    # The rows that hang from a dated row (by the row's whole key, a part of
    # their own) follow its new date.
    "src/sections/accessions/frmDDJJ.cpp": {"EscribirFila": 1},
    # The accession's sketch rows (polygons or placements) whose one column
    # holds a value: a key of the sketch, not the window's rows.
    "src/sections/accessions/frmInstComplem.cpp": {"BorrarFilasDe": 1},
    # The installations follow the polygon to its new number: every row of
    # its old accession and number, whatever accession ordinal they carry.
    "src/sections/drawing/frmCroquis.cpp": {"BorrarFilasDe": 1},
    # A characteristic left with no value ticked keeps no row of its own.
    "src/sections/forms911/CaracteristicasArea911.cpp": {"BorrarFilasDe": 1},
    # An installation line emptied of its figures is no longer stored.
    "src/sections/forms911/frmInstObrAcce912.cpp": {"BorrarFilasDe": 1},
    # A sheet row's sub-rows (every sub-list of the row, and one external
    # surface of it), under the row's key and the sheet's mark.
    "src/sections/phsheets/PlanillaSubListas.cpp": {"BorrarFilasDe": 2},
    # The procedure's notes, when the parcels stop carrying them: the rows
    # their kind marks (res_EsNota), which no key says.
    "src/parcels/Declaracion.cpp": {"BorrarFilasDe": 1},
    # The survey import's scratch table, emptied and filled line by line, the
    # survey's rows copied from it in one statement, and the rows one load
    # added, by the load's stamp.
    "src/audit/frmImporta.cpp": {"Delete": 1, "Insert": 2, "BorrarFilasDe": 1},
    # The interested party's name goes to the parcel's owner row of the
    # parcel's kind (tit_EsTitu), and the chain's writes of one row or of the
    # rows of one kind, each in a transaction of its own.
    "src/procedure/frmVIL.cpp": {"EscribirFila": 2},
}

fuentes_ventanas = [p for p in sorted((raiz / "src").rglob("*"))
                    if p.suffix in (".cpp", ".h") and not {"tests", "prueba", "fuzz"} & set(p.parts)]


_pieza = re.compile(r"""//[^\n]*                                  # a line comment
                     | /\*.*?(?:\*/|\Z)                          # a block comment
                     | (?<![\w])(?:u8|u|U|L)?R"([^(\s"]*)\((.*?)\)\1"   # a raw string
                     | (?:(?<![\w])(?:u8|u|U|L))?"((?:[^"\\\n]|\\.)*)"?  # a string (a quote always opens one)
                     | (?<![\w])'(?:[^'\\\n]|\\.)*'             # a character (not a digit separator)
                  """, re.S | re.X)
_lexicos = {}


def lexico(texto):
    """The code with comments blanked and each string literal's contents
    replaced by a mark (line breaks kept), and the literals in order, each as
    (start, end, text, line) in the code's offsets."""
    if texto in _lexicos:
        return _lexicos[texto]
    codigo, literales = [], []
    largo, linea, desde = 0, 1, 0
    for m in _pieza.finditer(texto):
        antes = texto[desde:m.start()]
        codigo.append(antes)
        largo += len(antes)
        linea += antes.count("\n")
        pieza = m.group(0)
        saltos = pieza.count("\n")
        if pieza.startswith("//"):
            pass
        elif pieza.startswith("/*"):
            codigo.append("\n" * saltos)
            largo += saltos
        elif pieza.startswith("'"):
            codigo.append("' '")
            largo += 3
        else:
            contenido = m.group(2) if m.group(2) is not None else (m.group(3) or "")
            literales.append((largo, largo + 3, contenido, linea))
            codigo.append('"S"' + "\n" * saltos)
            largo += 3 + saltos
        linea += saltos
        desde = m.end()
    codigo.append(texto[desde:])
    _lexicos[texto] = ("".join(codigo), literales)
    return _lexicos[texto]


# What may stand between two literals that read as one text: nothing (the
# compiler joins them), or a + with the literal wrappers and at most a name
# or a call between (the code standing for a name: "Delete From " + t + " Where").
envoltura = re.compile(r"\s*(?:\)\s*)*\+?\s*(?:(?:QString|QStringLiteral|QLatin1String|QStringView|u8?)\s*\(\s*)*")
enmedio = re.compile(r"^[^;{},]{0,120}$")
sentencia = re.compile(r"^\s*(?i:(delete|insert|update))\b")
dentro = re.compile(r"(?i)\b(delete)\s+from\b|\b(insert)\s+into\b|\b(update)\s+\S+\s+set\b")


def textos(codigo, literales):
    """The texts the literals make, joined as they read: (text, line)."""
    grupos = []
    for ini, fin, contenido, linea in literales:
        if grupos:
            entre = codigo[grupos[-1][1]:ini]
            if entre.strip() == "":
                grupos[-1][1], grupos[-1][2] = fin, grupos[-1][2] + contenido
                continue
            if "+" in entre and enmedio.match(entre):
                solo = envoltura.fullmatch(entre) is not None
                grupos[-1][1], grupos[-1][2] = fin, grupos[-1][2] + ("" if solo else " X ") + contenido
                continue
        grupos.append([ini, fin, contenido, linea])
    return [(g[2], g[3]) for g in grupos]


def argumentos(codigo, abre):
    """The arguments of the call whose parenthesis opens at `abre`, split at
    its top level, and the offset after its closing parenthesis."""
    nivel, partes, desde = 0, [], abre + 1
    for j in range(abre, len(codigo)):
        ch = codigo[j]
        if ch in "([{":
            nivel += 1
        elif ch in ")]}":
            nivel -= 1
            if nivel == 0:
                partes.append(codigo[desde:j].strip())
                return partes, j + 1
        elif ch == "," and nivel == 1:
            partes.append(codigo[desde:j].strip())
            desde = j + 1
    return partes, len(codigo)


def valores(codigo, nombre):
    """What a name passed as a condition is set to in the file (a local
    `const QString donde = DondeClave(...)`), when it is a plain name."""
    if not re.fullmatch(r"\w+", nombre):
        return []
    return [m.group(1).strip() for m in re.finditer(r"\b" + nombre + r"\s*=\s*([^;]+);", codigo)]


primitiva = re.compile(r"\b(BorrarFilasDe|EscribirFila)\s*\(")
de_clave = re.compile(r"^(?:(?:kvx::)?(?:DondeTramite|DondeParcela)\(\)|(?:kvx::)?DondeClave\(.*\))$", re.S)


def carpetas_con_ventanas():
    """Every folder of src/ (outside the runtime) where a window is declared:
    a class whose bases lead to the form runtime's Ventana."""
    clase = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]+?)\s*\{")
    bases, donde = {}, {}
    for p in fuentes_ventanas:
        codigo, _ = lexico(p.read_text(encoding="utf-8"))
        for m in clase.finditer(codigo):
            nombres = {re.sub(r"<.*", "", b).split("::")[-1].split()[-1]
                       for b in m.group(2).split(",") if b.strip()}
            bases.setdefault(m.group(1), set()).update(nombres)
            donde.setdefault(m.group(1), set()).add(p.parent)
    ventanas, crece = {"Ventana"}, True
    while crece:
        crece = False
        for c, bs in bases.items():
            if c not in ventanas and bs & ventanas:
                ventanas.add(c)
                crece = True
    carpetas = {d for c in ventanas for d in donde.get(c, ())}
    return {d for d in carpetas if "platform" not in d.relative_to(raiz).parts}


secc = raiz / "src/sections"
carpetas = carpetas_con_ventanas() | {d for d in secc.iterdir() if d.is_dir() and d.name not in ("tests", "prueba")}
carpetas.discard(secc)
registro_rs = re.compile(r"(?:\.|->)\s*(AddNew|Edit|Delete)\s*\(\s*\)")
fuera = []
for p in fuentes_ventanas:
    if p.parent not in carpetas:
        continue
    nombre = p.relative_to(raiz).as_posix()
    en_secciones = secc in p.parents
    codigo, literales = lexico(p.read_text(encoding="utf-8"))
    linea_de = lambda k: codigo.count("\n", 0, k) + 1
    cuentas, lugares = {}, []

    def contar(clase, linea, texto):
        cuentas[clase] = cuentas.get(clase, 0) + 1
        lugares.append((clase, f"{nombre} (línea {linea}): {clase}: {' '.join(texto.split())[:90]}"))

    for texto, linea in textos(codigo, literales):
        m = sentencia.match(texto) or dentro.search(texto)
        if m:
            contar(next(g for g in m.groups() if g).capitalize(), linea, texto)
    for m in registro_rs.finditer(codigo):
        clase = "Delete" if m.group(1) == "Delete" else "Insert" if m.group(1) == "AddNew" else "Update"
        contar(clase, linea_de(m.start()), m.group(0))
    for m in primitiva.finditer(codigo):
        args, fin = argumentos(codigo, m.end() - 1)
        antes = re.search(r"(\w+)\s*$", codigo[max(0, m.start() - 40):m.start()])
        if antes and antes.group(1) not in ("return", "else", "do"):
            continue  # a declaration or definition ("void BorrarFilasDe("), not a call
        if m.group(1) == "EscribirFila" and (len(args) < 5 or "Escritura::" in args[0] or args[0] == "modo"):
            continue  # the key's write: no condition given
        if len(args) < 3:
            continue
        if not en_secciones and (de_clave.match(args[1]) or any(de_clave.match(v) for v in valores(codigo, args[1]))):
            continue  # the key's delete or write
        # The call as written, its literals read back in place.
        llamada = codigo[m.start():fin]
        for _, _, contenido, _ in (l for l in literales if m.start() <= l[0] < fin):
            llamada = llamada.replace('"S"', '"' + contenido + '"', 1)
        contar(m.group(1), linea_de(m.start()), llamada)
    permitidas = PERMITIDAS.get(nombre, {})
    for clase, k in sorted(cuentas.items()):
        print(f"sentencias a mano: {nombre}: {clase} {k}")
        if k > permitidas.get(clase, 0):
            fuera.append((nombre, clase, k, permitidas.get(clase, 0), [l for c, l in lugares if c == clase]))
    for clase, k in sorted(permitidas.items()):
        if cuentas.get(clase, 0) < k:
            print(f"permitidas de más: {nombre}: {clase} {k}, el archivo tiene {cuentas.get(clase, 0)}")
print(f"archivos con sentencias fuera de las filas declaradas: {len(fuera)}")
if "--comprobar" in sys.argv and fuera:
    for nombre, clase, k, permitidas, donde in fuera:
        print(f"\n{nombre}: {k} sentencias {clase} escritas a mano (se permiten {permitidas}):")
        for l in donde:
            print(f"    {l}")
    print("\nUna ventana borra, escribe y numera sus filas por las filas que declara (BorrarFilas,"
          " BorrarDeclarado, DondeFilas::Escribir, EscribirFilaDeclarada en src/sections/Seccion.h), y"
          " fuera de las secciones por la clave (DondeTramite, DondeParcela, DondeClave en"
          " src/common/Filas.h): la clave es la de la tabla. Si una sentencia a mano es necesaria,"
          " agréguela con su razón a PERMITIDAS en scripts/cuentas-secciones.py.")
    sys.exit(1)
sys.exit(0)
