#pragma once
// The start-up and shut-down steps of a KVX run, in their order. The splash
// (frm_acercade) runs CorrerArranque; the closing window (frm_cerrando) runs
// CerrarConexiones and CompactarBaseUsuario. Every message goes through the
// dialog service.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kvx::shell {

// Files of a run, all relative to the program's folder.
struct Rutas {
  QString programa;    // the program's folder
  QString usuario;     // KVX.mdb
  QString compactada;  // KVXcomp.mdb, the compaction's work file
  QString anterior;    // KVXanterior.mdb, the user database as the last exit's
                       // compaction found it, kept until a start accepts the
                       // compacted one
  QString sistema;     // Sistema.mdb
  QString cad;         // Cad folder
  QString afip;        // ../afip.mdb, the host's database
  QString bloqueo;     // the lock file that keeps a second instance out
};
Rutas RutasDelPrograma();

// The whole command-line text: the arguments joined by one blank, trimmed.
QString fms_ObLiCo(const QStringList& argumentos);
// The digits of a text as a number (the CUIT without separators).
double fgd_Digitos(const QString& texto);

// The lock a running instance holds on a file: the system's record lock on
// the whole file, which the system drops when the process ends, however it
// ends, also on a shared folder (NFS, SMB honour record locks). A file left
// behind (by a killed run, a run on another PC, or empty, or garbled) keeps
// nobody out; what the file holds (who took it last) is for a person only.
// The holder removes the file as it lets go.
// The lock belongs to the open file, so a second lock of the same file in
// the same process is refused as another process's is.
class CerrojoInstancia {
 public:
  CerrojoInstancia() = default;
  ~CerrojoInstancia() { Soltar(); }
  CerrojoInstancia(const CerrojoInstancia&) = delete;
  CerrojoInstancia& operator=(const CerrojoInstancia&) = delete;
  // 0 when taken; kOcupado when another holds it; else the system's error
  // (errno) of opening or writing the file.
  int Tomar(const QString& archivo);
  void Soltar();
  bool Tomado() const { return fd_ >= 0; }
  static constexpr int kOcupado = -1;

 private:
  int fd_ = -1;
  QByteArray ruta_;
};

// The one-instance lock on the lock file, held until LiberarInstancia (or the
// process ends). False when it is not taken; then *causa (when given) is
// CerrojoInstancia::kOcupado for another running instance, else the
// system's error.
bool TomarInstancia(int* causa = nullptr);
void LiberarInstancia();

// Every start-up step from the separators to the links. False when the run
// must end (its message has been shown); the connections opened so far are
// closed then.
bool CorrerArranque(const QStringList& argumentos);

// Whether the mode of a file or folder lets this run write there (and the
// system agrees): a file made read-only counts as such also for root.
bool Escribible(const QString& ruta);

// True from the moment the start-up of this run opened the user database for
// writing until CerrarConexiones; the exit compaction runs only then.
bool BaseUsuarioAbiertaParaEscribir();

// Closes the connections and the shared recordset.
void CerrarConexiones();

// Compacts the closed user database into KVXcomp.mdb and puts the result, with
// the original's mode and owner, in place of KVX.mdb; the replaced original
// stays beside it as KVXanterior.mdb until the next start has looked at the
// compacted file (and puts it back when the look refuses it). The original is
// kept in place whenever a step fails (reported).
bool CompactarBaseUsuario();

namespace interno {
// Test hook: called with the name of each step of placing the compacted file
// and of putting the kept original back ("copia", "conservada", "colocada",
// "reponiendo"), before the step's next change on the disk.
void FijarParada(std::function<void(const QString& paso)> f);
// Test hook: while not 0, the folder's lock is refused with this system error
// (errno) as a file system without locks refuses it (ENOLCK, EOPNOTSUPP).
void FijarFallaDeBloqueo(int numero);
}  // namespace interno

}  // namespace kvx::shell
