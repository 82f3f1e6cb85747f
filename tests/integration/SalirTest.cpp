// Archivo → Salir ends the program whatever else is open: a work-paper
// preview and the help window close with it, the event loop ends, and the
// one-instance lock is still held until the run is over. While the
// compaction holds the program the closing window shows its caption and text.
// A procedure header being typed is not dropped without a word.

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

#include "Instalacion.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/report/VistaReporte.h"
#include "procedure/frmPpal.h"
#include "shell/frm_cerrando.h"

namespace kvx::integracion {
namespace {

class Salir : public Instalacion {};

// Ends the event loop with 99 if the program has not ended it within 20 s (a
// loop that would never end). A timer of the test's own: it goes with the
// test, since a pending exit would end whatever loop a later test of the same
// process runs then (QCoreApplication::exit ends every running loop, a modal
// window's too).
class TopeDelBucle {
 public:
  TopeDelBucle() {
    tope_.setSingleShot(true);
    QObject::connect(&tope_, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    tope_.start(20000);
  }

 private:
  QTimer tope_;
};

report::VistaReporte* AbrirVista(const QString& titulo) {
  report::Documento doc;
  doc.titulo = titulo;
  doc.paginas.append(QList<report::Trazo>{});
  auto* v = new report::VistaReporte(std::move(doc), true);
  v->setAttribute(Qt::WA_DeleteOnClose);
  v->show();
  return v;
}

TEST_F(Salir, ConUnaVistaPreviaYLaAyudaAbiertasTerminaElPrograma) {
  ASSERT_TRUE(Arrancar());
  // A preview closes with Escape as with its close box.
  QPointer<report::VistaReporte> primera = AbrirVista("Formulario 901");
  primera->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(primera.data()));
  QTest::keyClick(primera.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(primera.isNull());

  QPointer<report::VistaReporte> vista = AbrirVista("Formulario 918");
  forms::Ayuda::AlAbrir({});
  ASSERT_TRUE(forms::Ayuda::Abrir(forms::Ayuda::Archivo(), 0));
  // What the closing window shows while the compaction holds the program:
  // its caption and its whole text, painted.
  QString titulo, texto;
  bool visible = false, entero = false, pintado = false;
  shell::frm_cerrando::AlCompactar = [&](const shell::frm_cerrando& c) {
    visible = c.isVisible();
    titulo = c.windowTitle();
    auto* lbl = c.findChild<QLabel*>();
    if (!lbl) return;
    texto = lbl->isVisible() ? lbl->text() : QString();
    entero = lbl->fontMetrics().horizontalAdvance(lbl->text()) <= lbl->contentsRect().width() &&
             c.rect().contains(lbl->geometry());
    const QImage imagen = lbl->grab().toImage();
    int oscuros = 0;
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x) oscuros += qGray(imagen.pixel(x, y)) < 96;
    pintado = oscuros > 50;
  };
  bool seguiaBloqueada = false;
  QTimer::singleShot(0, mdi.get(), [&] {
    mdi->Menu("mnuSalir")->trigger();
    shell::CerrojoInstancia otra;
    seguiaBloqueada = otra.Tomar(programa + "/KVX.lck") == shell::CerrojoInstancia::kOcupado;
  });
  {
    TopeDelBucle tope;
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_TRUE(seguiaBloqueada);  // no second instance while this one winds down
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vista.isNull() || !vista->isVisible());
  QStringList abiertas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) abiertas << w->objectName() + " " + w->windowTitle();
  EXPECT_EQ(abiertas, QStringList{});
  EXPECT_TRUE(mdi->CompactoAlCerrar());
  shell::frm_cerrando::AlCompactar = nullptr;
  EXPECT_TRUE(visible);
  EXPECT_EQ(titulo, "K.V.X. - Kvantor");
  EXPECT_EQ(texto, QString::fromUtf8("Cerrando la aplicación y compactando la base de datos..."));
  EXPECT_TRUE(entero);
  EXPECT_TRUE(pintado);
}

// Closing the main window (its close button, Archivo → Salir) while a new
// procedure's header is being typed asks before the typing is dropped: No
// keeps the program open with the header as typed, Yes ends it with nothing
// stored.
TEST_F(Salir, ConUnEncabezadoAMedioEscribirPregunta) {
  ASSERT_TRUE(Arrancar());
  Cuadros();
  auto& lista = forms::Instancia<procedure::frmPpal>();
  Mostrar(lista);
  const long tramites = Valor("Select Count(*) From Tramites").toLongLong();
  Pulsar(lista.Buscar("cmdMant(0)"));
  ASSERT_EQ(lista.vml_Modo, forms::Alta);
  Escribir(lista.Buscar("txtAclara"), "A MEDIO ESCRIBIR");
  const QString pregunta =
      QString::fromUtf8("Confirma Salir de la Aplicación sin Guardar los Datos Ingresados en \"Trámites\" ?");
  const std::function<void()> cierres[] = {[&] { mdi->close(); }, [&] { mdi->Menu("mnuSalir")->trigger(); }};
  for (const auto& cerrar : cierres) {
    guion->Responder(forms::vbNo);
    cerrar();
    QCoreApplication::processEvents();
    EXPECT_EQ(Cuadros(), QStringList{pregunta});
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(lista.vml_Modo, forms::Alta);
    EXPECT_EQ(lista.Ctl<QLineEdit>("txtAclara")->text(), "A MEDIO ESCRIBIR");
  }
  guion->Responder(forms::vbYes);
  QTimer::singleShot(0, mdi.get(), [&] { mdi->Menu("mnuSalir")->trigger(); });
  {
    TopeDelBucle tope;
    EXPECT_EQ(QApplication::exec(), 0);
  }
  EXPECT_EQ(Cuadros(), QStringList{pregunta});
  // The database is whole and holds no part of the header.
  sqlite3* base = nullptr;
  ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(programa + "/KVX.mdb").constData(), &base, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  auto uno = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString r;
    if (sqlite3_prepare_v2(base, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
  };
  EXPECT_EQ(uno("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(uno("Select Count(*) From Tramites").toLong(), tramites);
  sqlite3_close(base);
}

}  // namespace
}  // namespace kvx::integracion
