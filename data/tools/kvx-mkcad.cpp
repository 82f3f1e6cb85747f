// Writes the empty dBase III exchange files of the Cad folder from their
// layout file (one line per column: table column type width decimals).
//
//   kvx-mkcad <layout file> <output folder>
//
// Every table of the layout becomes <output folder>/<table>.dbf with no
// records. An existing file of the same name is replaced.

#include <shapefil.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a text layout into empty dBase tables in two phases: LeerDiseno parses and checks the
// whole layout into Tabla objects, then EscribirTabla makes one file from each. Nothing is written
// until the full layout is accepted, so a bad line leaves the output folder untouched. A failure
// while writing ends the run, and the tables finished before it stay.
struct Columna {
  std::string nombre;
  char tipo = 'C';
  int ancho = 0;
  int decimales = 0;
};

// The order of the columns here becomes the field order in the file.
struct Tabla {
  std::string nombre;
  std::vector<Columna> columnas;
};

bool LeerDiseno(const std::string& archivo, std::vector<Tabla>& tablas) {
  std::ifstream in(archivo);
  if (!in) {
    std::cerr << "kvx-mkcad: cannot read " << archivo << "\n";
    return false;
  }
  // Holds positions rather than pointers, which would dangle when the vector grows.
  std::map<std::string, size_t> indice;
  std::string linea;
  int nro = 0;
  while (std::getline(in, linea)) {
    ++nro;
    if (const auto p = linea.find('#'); p != std::string::npos) linea.erase(p);
    std::istringstream campos(linea);
    std::string tabla;
    Columna c;
    std::string tipo;
    if (!(campos >> tabla)) continue;  // blank or comment line
    // The type is read as a word so that one such as "CN" is refused; words after the decimals are
    // ignored.
    if (!(campos >> c.nombre >> tipo >> c.ancho >> c.decimales) || tipo.size() != 1) {
      std::cerr << archivo << ":" << nro << ": expected 'table column type width decimals'\n";
      return false;
    }
    c.tipo = tipo[0];
    const bool tipoValido = c.tipo == 'C' || c.tipo == 'N' || c.tipo == 'L';
    // A numeric column of width 8 with 2 decimals passes, while width 2 with 2 decimals does not.
    if (!tipoValido || c.nombre.size() > 10 || c.ancho < 1 || c.ancho > 254 || c.decimales < 0 ||
        (c.tipo == 'L' && c.ancho != 1) || (c.tipo != 'N' && c.decimales != 0) ||
        (c.tipo == 'N' && c.decimales >= c.ancho)) {
      std::cerr << archivo << ":" << nro << ": invalid column " << c.nombre << "\n";
      return false;
    }
    // For a known name emplace keeps the old position, so the lines of a table need not be
    // adjacent: tables A, B, A give 0, 1, 0.
    auto [it, nueva] = indice.emplace(tabla, tablas.size());
    if (nueva) tablas.push_back({tabla, {}});
    tablas[it->second].columnas.push_back(c);
  }
  return true;
}

bool EscribirTabla(const std::filesystem::path& carpeta, const Tabla& t) {
  const std::filesystem::path archivo = carpeta / (t.nombre + ".dbf");
  std::error_code ec;
  std::filesystem::remove(archivo, ec);
  DBFHandle dbf = DBFCreate(archivo.string().c_str());
  if (!dbf) {
    std::cerr << "kvx-mkcad: cannot create " << archivo << "\n";
    return false;
  }
  bool ok = true;
  for (const Columna& c : t.columnas) {
    // Starts as a failure, so a type without a case below is reported instead of skipped.
    int r = -1;
    switch (c.tipo) {
      case 'C':
        r = DBFAddField(dbf, c.nombre.c_str(), FTString, c.ancho, 0);
        break;
      case 'N':
        r = DBFAddField(dbf, c.nombre.c_str(), c.decimales > 0 ? FTDouble : FTInteger, c.ancho,
                        c.decimales);
        break;
      case 'L':
        r = DBFAddNativeFieldType(dbf, c.nombre.c_str(), 'L', 1, 0);
        break;
    }
    if (r < 0) {
      std::cerr << "kvx-mkcad: cannot add " << t.nombre << "." << c.nombre << "\n";
      ok = false;
      // Outside the switch, so this leaves the column loop.
      break;
    }
  }
  // The handle is closed before any removal, since closing may still write the header.
  DBFClose(dbf);
  if (!ok) std::filesystem::remove(archivo, ec);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kvx-mkcad <layout file> <output folder>\n";
    return 2;
  }
  std::vector<Tabla> tablas;
  if (!LeerDiseno(argv[1], tablas)) return 1;
  // A layout of only blank or comment lines parses without error but ends here.
  if (tablas.empty()) {
    std::cerr << "kvx-mkcad: the layout defines no table\n";
    return 1;
  }
  const std::filesystem::path carpeta(argv[2]);
  std::error_code ec;
  // A folder that already exists is not an error.
  std::filesystem::create_directories(carpeta, ec);
  if (ec) {
    std::cerr << "kvx-mkcad: cannot create " << carpeta << ": " << ec.message() << "\n";
    return 1;
  }
  for (const Tabla& t : tablas)
    if (!EscribirTabla(carpeta, t)) return 1;
  return 0;
}
