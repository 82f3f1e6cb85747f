#pragma once
// A message file the import leaves beside the program (ResultadoImport.txt,
// InconImport.txt): it holds the first messages only, never more than a
// fixed size, and never takes the folder's free space below a reserve, so a
// file of hundreds of thousands of bad lines cannot fill the disk under the
// user's database. Every write is checked: after a failure the file is cut
// back to its last whole message and writes nothing more, and the caller can
// say how many messages it holds, and why not all of them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

namespace kvx::audit {

// The free space of one folder as the message files written into it share
// it: one budget above the reserve for all of them, read from the disk as
// they grow (at least every kLote bytes), so that two files, or a file and
// whatever else writes there meanwhile (the database's journal), never take
// the folder below the reserve between them.
class EspacioCarpeta {
 public:
  static constexpr qint64 kLote = 64 * 1024;

  explicit EspacioCarpeta(const QString& carpeta);
  // A file that will write here: its closing line and its last, partly
  // used, block of the disk are kept apart from the budget.
  void Registrar(qint64 lugarCierre);
  // Whether `bytes` more fit above the reserve; they are taken when they do.
  bool Tomar(qint64 bytes);

 private:
  QByteArray carpeta_;
  qint64 concedido_ = 0;  // bytes known to fit since the disk was last read
  qint64 apartado_ = 0;   // the closing lines of the files registered
  int archivos_ = 0;
};

class ArchivoLateral {
 public:
  // The most a file holds, its closing line included, and the free space it
  // leaves in its folder.
  static constexpr qint64 kTope = 1024 * 1024;
  static constexpr qint64 kReserva = 16 * 1024 * 1024;

  // The closing line, given how many messages it holds and how many were
  // left out; it is written only when some were, and takes no more than this.
  using Cierre = std::function<QByteArray(qint64 guardados, qint64 omitidos)>;
  static constexpr qint64 kLugarCierre = 512;

  // Creates the file, or empties it. Files that share `espacio` share the
  // folder's free space above the reserve; without one the file has a budget
  // of its own.
  ArchivoLateral(const QString& ruta, Cierre cierre, std::shared_ptr<EspacioCarpeta> espacio = {});
  ~ArchivoLateral();
  ArchivoLateral(const ArchivoLateral&) = delete;
  ArchivoLateral& operator=(const ArchivoLateral&) = delete;

  // `cuantos` messages in one text, whole or not at all: once one finds no
  // room, it and every later one are only counted.
  void Agregar(QByteArrayView mensajes, qint64 cuantos = 1);
  // Ends the file with its closing line, when messages were left out, and
  // closes it; the destructor does too. Once closed, messages are only counted.
  void Cerrar();
  bool Abierto() const { return fd_ >= 0; }

  const QString& Ruta() const { return ruta_; }
  qint64 Guardados() const { return guardados_; }
  qint64 Omitidos() const { return omitidos_; }
  // The errno of the first failing write (0: none) and its cause in Spanish.
  int Numero() const { return numero_; }
  QString Causa() const;

 private:
  bool Escribir(QByteArrayView bytes);
  void Fallar(int numero);

  QString ruta_;
  Cierre cierre_;
  std::shared_ptr<EspacioCarpeta> espacio_;
  int fd_ = -1;
  qint64 lugar_ = 0;  // bytes its cap still lets it write, its closing line's room kept apart
  qint64 escritos_ = 0;
  qint64 guardados_ = 0, omitidos_ = 0;
  int numero_ = 0;
};

}  // namespace kvx::audit
