// Qt's own dialogs and buttons speak Spanish once the program's start has
// loaded the translations; the help window closes with Escape.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/Aspecto.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/ServicioDialogos.h"

namespace kvx::forms {
namespace {

QStringList TextosBotones(QWidget* w) {
  QStringList t;
  for (auto* caja : w->findChildren<QDialogButtonBox*>())
    for (QAbstractButton* b : caja->buttons())
      if (b->isVisibleTo(w)) t << b->text().remove(u'&');
  t.sort();
  return t;
}

TEST(Aspecto, DialogosDeQtEnCastellano) {
  ASSERT_TRUE(CargarTraduccionesQt()) << "qt6-translations-l10n is not installed";
  std::unique_ptr<QFileDialog> selector(
      ServicioDialogos::CrearSelectorCarpeta(nullptr, "Seleccione la Carpeta", QDir::tempPath()));
  selector->show();
  EXPECT_EQ(TextosBotones(selector.get()), (QStringList{"Aceptar", "Cancelar"}));
  QStringList etiquetas;  // the chooser's own texts, translated
  for (QLabel* l : selector->findChildren<QLabel*>())
    if (l->isVisibleTo(selector.get())) etiquetas << l->text();
  EXPECT_FALSE(etiquetas.filter("Look in").size()) << etiquetas.join("|").toStdString();
  EXPECT_TRUE(etiquetas.contains("Ver en:")) << etiquetas.join("|").toStdString();
  selector->reject();

  // Qt's standard buttons, wherever a Qt dialog offers them.
  QDialogButtonBox estandar(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                            QDialogButtonBox::No);
  QStringList t;
  for (QAbstractButton* b : estandar.buttons()) t << b->text().remove(u'&');
  t.sort();
  EXPECT_EQ(t, (QStringList{"Aceptar", "Cancelar", "No", "Sí"}));
}

TEST(Aspecto, FuenteDelDisenio) {
  EstablecerFuente();
  const QFont f = QApplication::font();
  EXPECT_EQ(f.pixelSize(), kPixelesFuente);
  EXPECT_TRUE(QFontInfo(f).family().startsWith(FamiliaFuente())) << "fonts-urw-base35 is not installed";
}

TEST(Aspecto, LaAyudaSeCierraConEscape) {
  Ayuda::AlAbrir({});
  ASSERT_TRUE(Ayuda::Abrir(Ayuda::Archivo(), 0));
  QWidget* ayuda = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmAyuda" && w->isVisible()) ayuda = w;
  ASSERT_NE(ayuda, nullptr);
  EXPECT_TRUE(ayuda->windowFlags() & Qt::WindowCloseButtonHint);
  ayuda->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ayuda));
  QTest::keyClick(ayuda, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->objectName() == "frmAyuda" && w->isVisible());
}

}  // namespace
}  // namespace kvx::forms
