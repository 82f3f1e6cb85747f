// Archivo → Salir ends the program whatever else is open: a work-paper
// preview and the help window close with it, the event loop ends, and the
// one-instance lock is still held until the run is over.

#include <QApplication>
#include <QLockFile>
#include <QTest>
#include <QTimer>

#include "Instalacion.h"
#include "platform/forms/Ayuda.h"
#include "platform/report/VistaReporte.h"

namespace kvx::integracion {
namespace {

class Salir : public Instalacion {};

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
  bool seguiaBloqueada = false;
  QTimer::singleShot(0, mdi.get(), [&] {
    mdi->Menu("mnuSalir")->trigger();
    QLockFile otra(programa + "/KVX.lck");
    seguiaBloqueada = !otra.tryLock(0);
  });
  QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(99); });  // the loop would never end
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(seguiaBloqueada);  // no second instance while this one winds down
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vista.isNull() || !vista->isVisible());
  QStringList abiertas;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) abiertas << w->objectName() + " " + w->windowTitle();
  EXPECT_EQ(abiertas, QStringList{});
  EXPECT_TRUE(mdi->CompactoAlCerrar());
}

}  // namespace
}  // namespace kvx::integracion
