// Two programs writing one Cad file at once, each a process of its own with
// its own user database: whatever each commits stays in the file, or its
// commit is refused saying that the other program changed it.

#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <map>

#include "BaseTest.h"
#include "platform/db/Funciones.h"

namespace kvx::db::pruebas {
namespace {

enum class Tipo {
  Cambio,     // changes its own record (a count kept in it), one transaction each
  Agregado,   // appends a record, one transaction each
  Reemplazo,  // another dBase program: takes the file's lock, writes a new file with one more record, renames it over
};

constexpr int kRondas = 80;

struct Resultado {
  int confirmados = 0, rechazados = 0;
  QStringList otros;       // any other failure, by its text
  QList<int> agregados;    // the ordinals it committed
};

class DbfDosProgramas : public BaseTemporal {
 protected:
  void SetUp() override {
    BaseTemporal::SetUp();
    QDir(dir_.path()).mkdir("Cad");
    carpeta_ = dir_.filePath("Cad");
    archivo_ = QFile::encodeName(carpeta_ + "/Lados.dbf");
  }
  // Two records, the changers' own (ordinals 1 and 2, count 0).
  void Crear() {
    QFile::remove(QFile::decodeName(archivo_));
    DBFHandle h = DBFCreate(archivo_.constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "ORDINAL", FTInteger, 9, 0);
    DBFAddField(h, "CUENTA", FTInteger, 9, 0);
    DBFAddField(h, "QUIEN", FTString, 4, 0);
    for (int i = 0; i < 2; ++i) {
      DBFWriteIntegerAttribute(h, i, 0, i + 1);
      DBFWriteIntegerAttribute(h, i, 1, 0);
      DBFWriteStringAttribute(h, i, 2, "x");
    }
    DBFClose(h);
  }

  // The other dBase program's write: under the file's lock (a plain fcntl
  // lock over the whole file), a new file with every record and one more,
  // renamed over it. It keeps to what such a lock asks of a program: the lock
  // is the process's and goes with the first descriptor of the file it closes,
  // so the file is read through the locked descriptor alone; and a file may
  // be replaced while the lock is awaited, so once it is held the name must
  // still be the file locked (as KVX checks too), or the new one is locked.
  bool Reemplazar(int ordinal) {
    int fd = -1;
    bool ok = false;
    for (int intento = 0; intento < 1000 && !ok; ++intento) {
      fd = ::open(archivo_.constData(), O_RDWR);
      if (fd < 0) return false;
      struct flock fl{};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      if (::fcntl(fd, F_SETLKW, &fl) != 0) break;
      struct stat a{}, b{};
      ok = ::fstat(fd, &a) == 0 && ::stat(archivo_.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
      if (!ok) ::close(fd);
      fd = ok ? fd : -1;
    }
    const QByteArray nuevo = archivo_ + ".nuevo.dbf";
    if (ok) {
      QByteArray bytes;
      char bloque[8192];
      for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd, bloque, sizeof bloque, pos);
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(bloque, n);
        pos += n;
      }
      QFile f(QFile::decodeName(nuevo));
      ok = ok && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
      f.close();
    }
    DBFHandle h = ok ? DBFOpen(nuevo.constData(), "rb+") : nullptr;
    ok = h != nullptr;
    if (h) {
      const int r = DBFGetRecordCount(h);
      ok = DBFWriteIntegerAttribute(h, r, 0, ordinal) && DBFWriteIntegerAttribute(h, r, 1, 0) &&
           DBFWriteStringAttribute(h, r, 2, "R");
      DBFClose(h);
    }
    ok = ok && std::rename(nuevo.constData(), archivo_.constData()) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
  }

  // One program's rounds, in a child process; what it saw goes to `informe`.
  [[noreturn]] void Hijo(Tipo tipo, int id, int listo) {
    Resultado r;
    {
      CBaseDatos base;
      base.Abrir(dir_.filePath(QStringLiteral("hijo%1.mdb").arg(id)), QStringLiteral("x"), false, true);
      base.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados");
      char c;
      if (::read(listo, &c, 1) != 1) ::_exit(3);
      for (int i = 0; i < kRondas; ++i) {
        const int ordinal = id * 1000 + i;
        try {
          if (tipo == Tipo::Cambio) {
            base.Ejecutar("Update Lados Set Cuenta = Cuenta + 1 Where Ordinal = ?", {id});
          } else if (tipo == Tipo::Agregado) {
            base.Ejecutar("Insert Into Lados (Ordinal, Cuenta, Quien) Values (?, 0, 'A')", {ordinal});
          } else if (!Reemplazar(ordinal)) {
            r.otros << "el reemplazo falló";
            continue;
          }
          ++r.confirmados;
          if (tipo != Tipo::Cambio) r.agregados << ordinal;
        } catch (const ErrorJet& e) {
          if (e.Description().startsWith(QString::fromUtf8("Otro programa cambió el archivo "))) ++r.rechazados;
          else r.otros << e.Description();
        }
      }
    }
    QFile f(dir_.filePath(QStringLiteral("informe%1.txt").arg(id)));
    if (!f.open(QIODevice::WriteOnly)) ::_exit(4);
    QTextStream s(&f);
    s << r.confirmados << '\n' << r.rechazados << '\n';
    for (int o : r.agregados) s << o << ' ';
    s << '\n';
    for (const QString& o : r.otros) s << o << '\n';
    s.flush();
    f.close();
    ::_exit(0);
  }
  Resultado Leer(int id) {
    Resultado r;
    QFile f(dir_.filePath(QStringLiteral("informe%1.txt").arg(id)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split('\n');
    if (lineas.size() < 3) return r;
    r.confirmados = lineas[0].toInt();
    r.rechazados = lineas[1].toInt();
    for (const QString& o : lineas[2].split(' ', Qt::SkipEmptyParts)) r.agregados << o.toInt();
    for (int i = 3; i < lineas.size(); ++i)
      if (!lineas[i].isEmpty()) r.otros << lineas[i];
    return r;
  }
  // The file as plain shapelib reads it: each shown record's ordinal and count.
  std::map<int, std::pair<int, int>> Registros() {
    std::map<int, std::pair<int, int>> m;  // ordinal -> (times, count)
    DBFHandle h = DBFOpen(archivo_.constData(), "rb");
    EXPECT_NE(h, nullptr);
    if (!h) return m;
    for (int i = 0; i < DBFGetRecordCount(h); ++i) {
      if (DBFIsRecordDeleted(h, i)) continue;
      auto& e = m[DBFReadIntegerAttribute(h, i, 0)];
      ++e.first;
      e.second = DBFReadIntegerAttribute(h, i, 1);
    }
    DBFClose(h);
    return m;
  }

  QString carpeta_;
  QByteArray archivo_;
};

TEST_F(DbfDosProgramas, CadaParDeEscritoresConservaLoConfirmado) {
  const struct {
    const char* nombre;
    Tipo a, b;
  } pares[] = {
      {"cambio y cambio", Tipo::Cambio, Tipo::Cambio},
      {"cambio y agregado", Tipo::Cambio, Tipo::Agregado},
      {"agregado y agregado", Tipo::Agregado, Tipo::Agregado},
      {"reemplazo bajo un agregado", Tipo::Reemplazo, Tipo::Agregado},
  };
  for (const auto& par : pares) {
    SCOPED_TRACE(par.nombre);
    Crear();
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    pid_t hijos[2];
    const Tipo tipos[2] = {par.a, par.b};
    for (int k = 0; k < 2; ++k) {
      hijos[k] = ::fork();
      ASSERT_GE(hijos[k], 0);
      if (hijos[k] == 0) {
        ::close(tubo[1]);
        Hijo(tipos[k], k + 1, tubo[0]);
      }
    }
    ::close(tubo[0]);
    ASSERT_EQ(::write(tubo[1], "xx", 2), 2);  // both start at once
    ::close(tubo[1]);
    for (pid_t h : hijos) {
      int estado = 0;
      ASSERT_EQ(::waitpid(h, &estado, 0), h);
      ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }
    EXPECT_EQ(CBaseDatos::RevisarArchivoDbf(QFile::decodeName(archivo_)), QString());
    const auto registros = Registros();
    for (int k = 0; k < 2; ++k) {
      const Resultado r = Leer(k + 1);
      EXPECT_TRUE(r.otros.isEmpty()) << r.otros.join(" | ").toStdString();
      EXPECT_EQ(r.confirmados + r.rechazados + r.otros.size(), kRondas);
      EXPECT_GT(r.confirmados, 0);
      if (tipos[k] == Tipo::Cambio) {
        const auto it = registros.find(k + 1);
        ASSERT_NE(it, registros.end());
        EXPECT_EQ(it->second.second, r.confirmados) << "cambios confirmados de " << k + 1 << " que el archivo no guarda";
      }
      int faltan = 0, repetidos = 0;
      for (int o : r.agregados) {
        const auto it = registros.find(o);
        if (it == registros.end()) ++faltan;
        else if (it->second.first != 1) ++repetidos;
      }
      EXPECT_EQ(faltan, 0) << "registros confirmados de " << k + 1 << " que el archivo no guarda";
      EXPECT_EQ(repetidos, 0);
    }
    EXPECT_TRUE(QDir(carpeta_).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

// A program that does not take the lock puts a new file in place while an
// append-only transaction is open: the record would be in neither file, so
// the commit is refused, and the new file stays as that program wrote it.
TEST_F(DbfDosProgramas, UnReemplazoSinCerrojoBajoUnAgregadoRechazaElCommit) {
  Crear();
  base_.VincularTabla("Lados", "dBase III;DATABASE=" + carpeta_, "Lados");
  base_.BeginTrans();
  base_.Ejecutar("Insert Into Lados (Ordinal, Cuenta, Quien) Values (7, 0, 'A')");
  const QByteArray nuevo = archivo_ + ".otro";
  ASSERT_TRUE(QFile::copy(QFile::decodeName(archivo_), QFile::decodeName(nuevo)));
  ASSERT_EQ(std::rename(nuevo.constData(), archivo_.constData()), 0);
  QFile f(QFile::decodeName(archivo_));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray puesto = f.readAll();
  f.close();
  QString texto;
  try {
    base_.CommitTrans();
  } catch (const ErrorJet& e) {
    texto = e.Description();
  }
  EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Otro programa cambió el archivo ") + QFile::decodeName(archivo_)))
      << texto.toStdString();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), puesto);
  f.close();
  base_.Rollback();
  base_.Ejecutar("Insert Into Lados (Ordinal, Cuenta, Quien) Values (7, 0, 'A')");
  EXPECT_EQ(Registros().count(7), 1u);
  EXPECT_EQ(Registros().size(), 3u);
}

}  // namespace
}  // namespace kvx::db::pruebas
