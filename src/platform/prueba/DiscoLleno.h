#pragma once
// A disk that fills up, for the tests of what the program does when a save
// or a copy meets a full disk: a file system over SQLite's default one whose
// writes fail as a full disk's do (SQLITE_FULL). While a DiscoLleno is in
// place it is the default file system; Quitar() (or its end) puts the real
// one back. Which files are full: every file while Llenar(true), and, when
// it is made with a part of a name, the files whose name holds it from their
// opening on (the compacted copy "KVXcomp...", the database left writable).
// One at a time.

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <utility>

namespace kvx::prueba {

class DiscoLleno {
 public:
  explicit DiscoLleno(std::string parteDelNombre = std::string()) {
    Estado() = {sqlite3_vfs_find(nullptr), std::move(parteDelNombre), false};
    vfs_ = *Estado().real;
    vfs_.zName = "kvx_disco_lleno";
    vfs_.szOsFile = int(sizeof(Archivo)) + Estado().real->szOsFile;
    vfs_.xOpen = Abrir;
    registrado_ = sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
  }
  ~DiscoLleno() { Quitar(); }
  DiscoLleno(const DiscoLleno&) = delete;
  DiscoLleno& operator=(const DiscoLleno&) = delete;

  // Whether it became the default file system.
  bool Registrado() const { return registrado_; }
  // Every write fails (true) or goes through again (false).
  void Llenar(bool lleno) { Estado().lleno = lleno; }
  // The real file system back as the default.
  void Quitar() {
    if (!registrado_) return;
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(Estado().real, 1);
    registrado_ = false;
  }

 private:
  struct Comun {
    sqlite3_vfs* real = nullptr;
    std::string parte;
    bool lleno = false;
  };
  static Comun& Estado() {
    static Comun c;
    return c;
  }
  // Our file, followed by the real file system's own.
  struct Archivo {
    sqlite3_file base;
    bool lleno;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static Archivo* A(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f); }
  static sqlite3_file* R(sqlite3_file* f) { return A(f)->real(); }

  static int Cerrar(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
  static int Leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
  static int Escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (A(f)->lleno || Estado().lleno) return SQLITE_FULL;
    return R(f)->pMethods->xWrite(R(f), b, n, o);
  }
  static int Truncar(sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); }
  static int Sincronizar(sqlite3_file* f, int fl) { return R(f)->pMethods->xSync(R(f), fl); }
  static int Tamano(sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); }
  static int Bloquear(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
  static int Desbloquear(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
  static int Reservado(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
  static int Control(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
  static int Sector(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
  static int Caracteristicas(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }

  static int Abrir(sqlite3_vfs*, sqlite3_filename n, sqlite3_file* f, int flags, int* salida) {
    // Version 1 of the methods: no shared memory, so no WAL under this file system.
    static const sqlite3_io_methods kMetodos = {1,      Cerrar,      Leer,      Escribir, Truncar, Sincronizar,
                                                Tamano, Bloquear,    Desbloquear, Reservado, Control, Sector,
                                                Caracteristicas, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    Archivo* a = A(f);
    a->base.pMethods = nullptr;
    const std::string& parte = Estado().parte;
    a->lleno = !parte.empty() && n && std::strstr(n, parte.c_str()) != nullptr;
    sqlite3_vfs* real = Estado().real;
    const int rc = real->xOpen(real, n, a->real(), flags, salida);
    if (rc == SQLITE_OK) a->base.pMethods = &kMetodos;
    return rc;
  }

  sqlite3_vfs vfs_{};
  bool registrado_ = false;
};

}  // namespace kvx::prueba
