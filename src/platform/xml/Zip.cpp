/*
 * Builds a zip archive in memory and writes it to disk in one go, and reads member names or one
 * member's bytes from an existing archive. Crear opens the archive, AgregarArchivo adds files to
 * it and Cerrar compresses them, takes the finished bytes back and hands them to ArchivoEntero.
 * The source buffers stay in the object until the archive is closed, because libzip reads them
 * only then. Descartar releases whatever is held and also serves as the reset before a new
 * archive. The two reading functions share no state with the class.
 */
#include "platform/xml/Zip.h"

#include <QFile>

#include <zip.h>

#include "platform/xml/Escritura.h"

namespace kvx::xml {

namespace {
QString ErrorZip(zip_t* z) { return QString::fromLocal8Bit(zip_strerror(z)); }
// zip_open reports a bare code, so a zip_error_t is built around it to get the text; the text
// belongs to e and is copied before e is released.
QString ErrorCodigo(int codigo) {
  zip_error_t e;
  zip_error_init_with_code(&e, codigo);
  QString s = QString::fromLocal8Bit(zip_error_strerror(&e));
  zip_error_fini(&e);
  return s;
}
}  // namespace

ArchivoZip::~ArchivoZip() { Descartar(); }

bool ArchivoZip::Crear(const QString& ruta, QString* error) {
  Descartar();
  // The archive is made in memory and written by ArchivoEntero: every write
  // and the flush checked, the file under its name only when whole.
  zip_error_t e;
  zip_error_init(&e);
  fuente_ = zip_source_buffer_create(nullptr, 0, 0, &e);
  if (fuente_) z_ = zip_open_from_source(fuente_, ZIP_CREATE | ZIP_TRUNCATE, &e);
  if (!z_) {
    if (error) *error = QStringLiteral("No se puede crear el archivo %1: %2").arg(ruta, QString::fromLocal8Bit(zip_error_strerror(&e)));
    zip_error_fini(&e);
    // A failed open does not take the source over, so it is released here.
    if (fuente_) zip_source_free(fuente_);
    fuente_ = nullptr;
    return false;
  }
  zip_error_fini(&e);
  // zip_close drops the archive's own reference; this second one keeps the buffer alive until
  // Descartar.
  zip_source_keep(fuente_);  // its bytes are read after the archive is closed
  ruta_ = ruta;
  return true;
}

bool ArchivoZip::AgregarArchivo(const QString& origen, const QString& nombre, QString* error) {
  if (!z_) {
    if (error) *error = QStringLiteral("El archivo comprimido no está abierto");
    return false;
  }
  QFile f(origen);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Error: El Archivo %1 No se Encuentra.").arg(origen);
    return false;
  }
  datos_.push_back(f.readAll());
  const QByteArray& d = datos_.back();
  // The last argument, 0, leaves the bytes owned by datos_: libzip keeps only the pointer.
  zip_source_t* src = zip_source_buffer(z_, d.constData(), static_cast<zip_uint64_t>(d.size()), 0);
  if (!src) {
    if (error) *error = ErrorZip(z_);
    return false;
  }
  const QByteArray n = nombre.toUtf8();
  if (zip_file_add(z_, n.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
    // Only a successful add passes src to the archive.
    zip_source_free(src);
    if (error) *error = ErrorZip(z_);
    return false;
  }
  ++miembros_;
  return true;
}

bool ArchivoZip::Cerrar(QString* error) {
  if (!z_) return false;
  if (zip_close(z_) < 0) {
    if (error) *error = ErrorZip(z_);
    // After a failed zip_close the archive is still open and has to be discarded.
    Descartar();
    return false;
  }
  // The archive is already freed; the null keeps Descartar from discarding it again.
  z_ = nullptr;
  datos_.clear();
  QByteArray bytes;
  bool leido = zip_source_open(fuente_) == 0;
  if (leido) {
    leido = zip_source_seek(fuente_, 0, SEEK_END) == 0;
    const zip_int64_t largo = leido ? zip_source_tell(fuente_) : -1;
    leido = largo >= 0 && zip_source_seek(fuente_, 0, SEEK_SET) == 0;
    if (leido) {
      bytes.resize(static_cast<qsizetype>(largo));
      leido = zip_source_read(fuente_, bytes.data(), static_cast<zip_uint64_t>(largo)) == largo;
    }
    zip_source_close(fuente_);
  }
  if (!leido) {
    if (error) *error = QStringLiteral("No se puede armar el archivo %1").arg(ruta_);
    Descartar();
    return false;
  }
  // bytes is a separate copy by now, and ruta_ outlives the reset.
  Descartar();
  ArchivoEntero archivo(ruta_);
  if (!archivo.Escribir(bytes) || !archivo.Terminar()) {
    if (error) *error = archivo.Error();
    return false;
  }
  return true;
}

void ArchivoZip::Descartar() {
  if (z_) zip_discard(z_);
  z_ = nullptr;
  if (fuente_) zip_source_free(fuente_);
  fuente_ = nullptr;
  datos_.clear();
  miembros_ = 0;
}

QStringList MiembrosZip(const QString& ruta, QString* error) {
  int codigo = 0;
  zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
  if (!z) {
    if (error) *error = ErrorCodigo(codigo);
    return {};
  }
  QStringList nombres;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) nombres << QString::fromUtf8(zip_get_name(z, i, 0));
  zip_discard(z);
  return nombres;
}

// *ok tells an empty member (0 bytes read of 0, true) from a missing one. A short read, say 7 of
// 10, still returns 10 bytes, with *ok false.
QByteArray LeerMiembroZip(const QString& ruta, const QString& nombre, bool* ok) {
  if (ok) *ok = false;
  int codigo = 0;
  zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
  if (!z) return {};
  QByteArray out;
  zip_stat_t st;
  const QByteArray n = nombre.toUtf8();
  if (zip_stat(z, n.constData(), 0, &st) == 0) {
    if (zip_file_t* f = zip_fopen(z, n.constData(), 0)) {
      out.resize(static_cast<qsizetype>(st.size));
      const zip_int64_t leidos = zip_fread(f, out.data(), st.size);
      zip_fclose(f);
      if (leidos == static_cast<zip_int64_t>(st.size) && ok) *ok = true;
    }
  }
  zip_discard(z);
  return out;
}

}  // namespace kvx::xml
