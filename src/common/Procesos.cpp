// External programs: started with argument vectors (never through a shell),
// waited for, and looked up on this desktop.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>

#include "common/Ajustes.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kNoSeEncuentraElPrograma[] = "No se encuentra el programa %1";

}  // namespace

namespace kvx {

namespace {

// The busy pointer for the life of a wait; the normal one comes back even
// when the wait ends with an error.
class PunteroOcupado {
 public:
  // Without a QGuiApplication there is no pointer to change, so activo_ records whether the
  // destructor has one to restore. Override cursors stack, so nested waits pair up correctly.
  PunteroOcupado() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      activo_ = true;
    }
  }
  ~PunteroOcupado() {
    if (activo_) QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool activo_ = false;
};

// Double quotes keep a path with spaces together: "/opt/mi app/x" -a 5, with the path quoted,
// gives that path as the program and {-a, 5} as arguments. A blank line gives an empty program.
QStringList Partir(const QString& linea, QString& programa) {
  QStringList partes = QProcess::splitCommand(linea);
  programa = partes.isEmpty() ? QString() : partes.takeFirst();
  return partes;
}

}  // namespace

// Returns the program's exit code, or -1 after a message when it was found but did not start; a
// program that cannot be found throws instead. The wait has no time limit and handles no events,
// so the windows are not repainted until the program ends.
QVariant fgv_Arrancar(const QString& programa, const QStringList& argumentos, int estilo) {
  Q_UNUSED(estilo);
  const QString exe = ResolverPrograma(programa);
  if (exe.isEmpty()) throw db::ErrorJet(53, QString::fromUtf8(kNoSeEncuentraElPrograma).arg(programa));
  QProcess proceso;
  proceso.setProgram(exe);
  proceso.setArguments(argumentos);
  proceso.start();
  if (!proceso.waitForStarted(-1)) {
    forms::MsgBox(QString(kvx::textos::NoSePudoArrancar).arg(programa + u' '));
    return -1;
  }
  proceso.waitForFinished(-1);
  return proceso.exitCode();
}

QVariant fgv_Arrancar(const QString& lineaComando, int estilo) {
  QString programa;
  const QStringList argumentos = Partir(lineaComando, programa);
  return fgv_Arrancar(programa, argumentos, estilo);
}

// Unlike fgv_Arrancar, this handles events between one-second waits, so window handlers can run
// before it returns. Both failures to find and to start the program throw, and the result reaches
// the caller only through vgb_Cancelo.
void EjecutarEsperando(const QString& programa, const QStringList& argumentos, double estilo) {
  Q_UNUSED(estilo);
  // Created before anything that can throw, so its destructor restores the pointer on each way
  // out.
  PunteroOcupado puntero;
  const QString exe = ResolverPrograma(programa);
  if (exe.isEmpty()) throw db::ErrorJet(53, QString::fromUtf8(kNoSeEncuentraElPrograma).arg(programa));
  QProcess proceso;
  proceso.setProgram(exe);
  proceso.setArguments(argumentos);
  // The program's output goes straight to this process's own output instead of piling up in unread
  // buffers.
  proceso.setProcessChannelMode(QProcess::ForwardedChannels);
  proceso.start();
  if (!proceso.waitForStarted(-1))
    throw db::ErrorJet(53, QString(kvx::textos::NoSePudoArrancar).arg(programa));
  // Poll once a second, keeping the windows painted meanwhile.
  while (proceso.state() != QProcess::NotRunning && !proceso.waitForFinished(1000))
    QCoreApplication::processEvents();
  // The exit code means something only after a normal exit. Code 12 sets the flag when vgl_IdTipo
  // is 3, for example, but not when it is 20. Other results leave the flag untouched, so a caller
  // that tests it must clear it beforehand.
  if (proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 12 && vgl_IdTipo != 20)
    vgb_Cancelo = true;
}

void EjecutarEsperando(const QString& comando, double estilo) {
  QString programa;
  const QStringList argumentos = Partir(comando, programa);
  EjecutarEsperando(programa, argumentos, estilo);
}

namespace {

// The desktop entries named for a MIME type in the mimeapps.list files, in
// the order of precedence that freedesktop.org sets for them.
QStringList EntradasPara(const QStringList& tipos) {
  // The order of this list is the precedence: the configuration folders first, then the
  // application folders, with defaults.list last. Files that do not exist are skipped when opening
  // fails.
  QStringList listas;
  for (const QString& c : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
    listas << c + QStringLiteral("/mimeapps.list");
  for (const QString& a : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
    listas << a + QStringLiteral("/mimeapps.list");
  for (const QString& a : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
    listas << a + QStringLiteral("/defaults.list");

  QStringList entradas;
  // The section is the outer loop, so a default named in the last file still comes before an added
  // association in the first.
  for (const QString& seccionBuscada : {QStringLiteral("[Default Applications]"), QStringLiteral("[Added Associations]")}) {
    for (const QString& lista : listas) {
      QFile f(lista);
      if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      QTextStream in(&f);
      QString seccion;
      while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.startsWith(u'[')) {
          seccion = linea;
          continue;
        }
        if (seccion != seccionBuscada) continue;
        const int igual = linea.indexOf(u'=');
        // Skips lines with no "=" as well as those with nothing before it.
        if (igual <= 0) continue;
        if (!tipos.contains(linea.left(igual).trimmed())) continue;
        // "application/pdf=a.desktop;b.desktop;" adds a.desktop and then b.desktop. An entry
        // already found keeps its earlier, stronger place.
        for (const QString& e : linea.mid(igual + 1).split(u';', Qt::SkipEmptyParts))
          if (!entradas.contains(e.trimmed())) entradas << e.trimmed();
      }
    }
  }
  return entradas;
}

// The program of a desktop entry's Exec line; "" when it cannot be found.
QString ProgramaDeEntrada(const QString& entrada) {
  QStringList candidatos{entrada};
  if (entrada.contains(u'-')) {  // "vendor-app.desktop" may live in "vendor/app.desktop"
    QString sub = entrada;
    // Only the first hyphen becomes a folder: "a-b-c.desktop" is also looked for as
    // "a/b-c.desktop".
    sub.replace(sub.indexOf(u'-'), 1, u'/');
    candidatos << sub;
  }
  for (const QString& carpeta : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    for (const QString& c : candidatos) {
      QFile f(carpeta + u'/' + c);
      if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      QTextStream in(&f);
      bool enEntrada = false;
      while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.startsWith(u'[')) {
          // Other groups, such as those of desktop actions, can have an Exec line of their own,
          // which must not be taken for the main one.
          enEntrada = linea == QLatin1String("[Desktop Entry]");
          continue;
        }
        if (!enEntrada || !linea.startsWith(QLatin1String("Exec="))) continue;
        // Five characters drop "Exec=". From "Exec=visor %U" only "visor" is used, so the
        // placeholder and other arguments are left out.
        const QStringList partes = QProcess::splitCommand(linea.mid(5));
        if (partes.isEmpty()) return QString();
        // The first Exec line found decides, even when its program cannot be resolved; later
        // folders are not tried for this entry.
        return ResolverPrograma(partes.first());
      }
    }
  }
  return QString();
}

}  // namespace

// A program set for the extension wins over the desktop's associations: "plano.DWG" looks up
// "Programas/dwg" first. An empty result means neither source gave a program.
QString fgs_BuscarEjecutable(const QString& tipo, const QString& documento) {
  Q_UNUSED(tipo);
  const QString extension = QFileInfo(documento).suffix().toLower();
  if (!extension.isEmpty()) {
    const QString exe = ProgramaAjustado(QStringLiteral("Programas/") + extension);
    if (!exe.isEmpty()) return exe;
  }
  const QMimeDatabase mimes;
  // Matching goes by name alone, so the document's content is not read.
  const QMimeType mt = mimes.mimeTypeForFile(documento, QMimeDatabase::MatchExtension);
  // The default type is what Qt gives for an unknown extension; its associations would say nothing
  // about this document.
  if (!mt.isValid() || mt.isDefault()) return QString();
  QStringList tipos{mt.name()};
  // The association files may name the type by one of its aliases, so these are searched as well.
  tipos << mt.aliases();
  for (const QString& entrada : EntradasPara(tipos)) {
    const QString exe = ProgramaDeEntrada(entrada);
    // An entry whose program cannot be found is passed over in favour of the next one.
    if (!exe.isEmpty()) return exe;
  }
  return QString();
}

QString fgs_ArchivoAjustes() { return QDir::toNativeSeparators(Ajustes().fileName()); }

// The setting comes first, then the first of these names found on the PATH, so their order is the
// preference. The result is empty when there is none.
QString fgs_BuscarCalculadora() {
  const QString ajustado = ProgramaAjustado(QStringLiteral("Programas/calculadora"));
  if (!ajustado.isEmpty()) return ajustado;
  for (const char* nombre : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk",
                             "qalculate-qt", "speedcrunch", "xcalc"}) {
    const QString exe = QStandardPaths::findExecutable(QLatin1String(nombre));
    if (!exe.isEmpty()) return exe;
  }
  return QString();
}

}  // namespace kvx
