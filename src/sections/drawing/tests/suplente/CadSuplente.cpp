// A stand-in for the CAD program, started by the CAD step's tests with the
// drawing's full path as its only argument. It reads the exchange files of
// the Cad folder as a CAD program would, looks for its control row (the one
// whose archivo is the drawing's file name), writes down what it found and,
// by the mode in its environment, completes that row or not:
//   CAD_MODO=confirmar   "X" / "CERRADO"
//   CAD_MODO=minusculas  "x" / "cerrado"
//   CAD_MODO=pendiente   leaves marcaok "_", estado "CERRADO"
//   CAD_MODO=salir       exits at once without writing
//   CAD_MODO=esperar     keeps running without writing until the file
//                        <CAD_INFORME>.fin appears
// CAD_CARPETA names the Cad folder, CAD_INFORME the file it reports to, and
// CAD_SEGUIR a file it waits for before it writes (the test makes it once the
// caller's windows have had their turns).

#include <shapefil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <algorithm>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

std::string Entorno(const char* n) {
  const char* v = std::getenv(n);
  return v ? v : "";
}

std::string Recortado(const char* s) {
  std::string t = s ? s : "";
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

int Registros(const std::string& archivo) {
  DBFHandle h = DBFOpen(archivo.c_str(), "rb");
  if (!h) return -1;
  int n = 0;
  for (int i = 0; i < DBFGetRecordCount(h); ++i)
    if (!DBFIsRecordDeleted(h, i)) ++n;
  DBFClose(h);
  return n;
}

bool Existe(const std::string& f) { return std::ifstream(f).good(); }
// Until the test makes the file: woken by the folder's own notice of a file
// made, moved in or closed after writing, never by a clock. The limit is far
// beyond any test's run on a busy machine; it only lets a stand-in whose test
// died end by itself. Without the notices it cannot wait, and says so.
bool EsperarA(const std::string& f) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  const size_t barra = f.find_last_of('/');
  const std::string carpeta = barra == std::string::npos ? "." : barra == 0 ? "/" : f.substr(0, barra);
  const int fd = inotify_init1(IN_CLOEXEC);
  if (fd < 0) return false;
  // Watched before the first look, so a file made in between is not missed.
  if (inotify_add_watch(fd, carpeta.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
    close(fd);
    return false;
  }
  bool hecho = Existe(f);
  while (!hecho) {
    const auto resto =
        std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
    if (resto <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(resto, 60000))) > 0) {
      alignas(inotify_event) char avisos[4096];
      if (read(fd, avisos, sizeof avisos) < 0) break;
    }
    hecho = Existe(f);
  }
  close(fd);
  return hecho;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string modo = Entorno("CAD_MODO"), carpeta = Entorno("CAD_CARPETA"), informe = Entorno("CAD_INFORME");
  std::ofstream out(informe.empty() ? "/dev/null" : informe);
  out << "argumentos=" << argc - 1 << "\n";
  if (argc != 2) return 2;
  const std::string dibujo = argv[1];
  out << "dibujo=" << dibujo << "\n";
  if (modo == "salir") return 0;
  const size_t barra = dibujo.find_last_of("/\\");
  const std::string nombre = barra == std::string::npos ? dibujo : dibujo.substr(barra + 1);

  out << "car_mens=" << Registros(carpeta + "/car_mens.dbf") << "\n";
  out << "ladosCat=" << Registros(carpeta + "/ladosCat.dbf") << "\n";
  out << "Poligono=" << Registros(carpeta + "/Poligono.dbf") << "\n";
  DBFHandle h = DBFOpen((carpeta + "/control.dbf").c_str(), "rb+");
  if (!h) {
    out << "control=sin archivo\n";
    return 3;
  }
  const int cArchivo = DBFGetFieldIndex(h, "archivo"), cMarca = DBFGetFieldIndex(h, "marcaok"),
            cEstado = DBFGetFieldIndex(h, "estado");
  int fila = -1;
  for (int i = 0; i < DBFGetRecordCount(h) && fila < 0; ++i)
    if (!DBFIsRecordDeleted(h, i) && Recortado(DBFReadStringAttribute(h, i, cArchivo)) == nombre) fila = i;
  if (fila < 0) {
    out << "control=sin fila\n";
    DBFClose(h);
    return 4;
  }
  out << "control=" << Recortado(DBFReadStringAttribute(h, fila, cMarca)) << "|"
      << Recortado(DBFReadStringAttribute(h, fila, cEstado)) << "\n";
  out.flush();
  DBFClose(h);

  if (modo == "esperar") {
    if (!EsperarA(informe + ".fin")) return 6;
    return 0;
  }
  // a program that takes its time: it answers when the test says so
  if (const std::string seguir = Entorno("CAD_SEGUIR"); !seguir.empty() && !EsperarA(seguir)) {
    out << "seguir=sin aviso\n";
    return 6;
  }
  const char* marca = modo == "confirmar" ? "X" : modo == "minusculas" ? "x" : "_";
  const char* estado = modo == "minusculas" ? "cerrado" : "CERRADO";
  h = DBFOpen((carpeta + "/control.dbf").c_str(), "rb+");
  if (!h) return 3;
  DBFWriteStringAttribute(h, fila, cMarca, marca);
  DBFWriteStringAttribute(h, fila, cEstado, estado);
  DBFClose(h);
  return 0;
}
