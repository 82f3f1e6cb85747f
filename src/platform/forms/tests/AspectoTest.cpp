// Qt's own dialogs and buttons speak Spanish once the program's start has
// loaded the translations; the help window closes with Escape.

#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <utime.h>

#include <memory>

#include "platform/format/Formato.h"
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

// Every text a file dialog or folder chooser shows, in its widgets, its
// lists (a folder's type) and its menus and tips.
QStringList TextosDe(QFileDialog* d) {
  QStringList t{d->windowTitle()};
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) t << l->text();
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) t << b->text() << b->toolTip() << b->accessibleName();
  for (QComboBox* c : d->findChildren<QComboBox*>())
    if (c->isVisibleTo(d))
      for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
  for (QAction* a : d->findChildren<QAction*>()) t << a->text() << a->toolTip();
  for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>()) {
    if (!v->isVisibleTo(d) || !v->model()) continue;
    auto* m = v->model();
    for (int c = 0; c < m->columnCount(v->rootIndex()); ++c) t << m->headerData(c, Qt::Horizontal).toString();
    for (int f = 0; f < m->rowCount(v->rootIndex()); ++f)
      for (int c = 1; c < m->columnCount(v->rootIndex()); ++c) t << m->index(f, c, v->rootIndex()).data().toString();
  }
  return t;
}

// The words of Qt's file dialogs that are left in English where no
// translation is found.
QStringList EnIngles(const QStringList& textos) {
  static const QRegularExpression ingles(
      QStringLiteral("\\b(Folder|File|Files|Directory|Drive|Look in|Name|Size|Type|Date Modified|Back|Forward|"
                     "Parent|New Folder|List View|Detail View|Open|Save|Cancel|Choose|Computer|Recent|Places|"
                     "Show hidden|Rename|Delete|Shortcut|Alias|Unknown|document|plain|text|"
                     "Jan|Feb|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"));
  QStringList out;
  for (QString t : textos) {
    t.remove(u'&');
    if (ingles.match(t).hasMatch()) out << t;
  }
  out.removeDuplicates();
  return out;
}

TEST(Aspecto, LosDialogosDeArchivosDicenTodoEnCastellano) {
  ASSERT_TRUE(CargarTraduccionesQt()) << "qt6-translations-l10n is not installed";
  QTemporaryDir carpeta;
  ASSERT_TRUE(QDir(carpeta.path()).mkdir("Planos"));
  QFile archivo(carpeta.filePath("KVX-1-2.txt"));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write("x");
  archivo.close();
  // The dates of the list read as every date of the program does.
  const QDateTime cuando(QDate(2026, 12, 16), QTime(10, 30));
  for (const QString& n : {QStringLiteral("KVX-1-2.txt"), QStringLiteral("Planos")}) {
    const utimbuf tiempos{cuando.toSecsSinceEpoch(), cuando.toSecsSinceEpoch()};
    ASSERT_EQ(utime(QFile::encodeName(carpeta.filePath(n)).constData(), &tiempos), 0) << n.toStdString();
  }
  OpcionesArchivo o;
  o.titulo = QStringLiteral("Seleccione el Archivo");
  o.filtro = QStringLiteral("Archivos KVX|KVX-*.txt|Todos|*.*");
  o.carpetaInicial = carpeta.path();
  std::unique_ptr<QFileDialog> dialogos[] = {
      std::unique_ptr<QFileDialog>(ServicioDialogos::CrearDialogoArchivo(nullptr, o, true)),
      std::unique_ptr<QFileDialog>(ServicioDialogos::CrearDialogoArchivo(nullptr, o, false)),
      std::unique_ptr<QFileDialog>(ServicioDialogos::CrearSelectorCarpeta(nullptr, "Seleccione la Carpeta", carpeta.path())),
  };
  for (auto& d : dialogos) {
    SCOPED_TRACE(d->windowTitle().toStdString() + (d->acceptMode() == QFileDialog::AcceptSave ? " (save)" : ""));
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    d->show();
    // The folder's entries are read in the background.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(d.get()) && v->model() && v->model()->rowCount(v->rootIndex()) > 0) return true;
      return false;
    }, 5000));
    // The details, where the type of each entry is shown.
    if (auto* detalle = d->findChild<QToolButton*>(QStringLiteral("detailModeButton"))) {
      detalle->click();
      EXPECT_TRUE(QTest::qWaitFor([&] {
        auto* arbol = d->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        return arbol && arbol->isVisibleTo(d.get()) && arbol->model()->rowCount(arbol->rootIndex()) > 0;
      }, 60000));
    }
    const QStringList textos = TextosDe(d.get());
    EXPECT_TRUE(textos.contains("Carpeta")) << textos.join("|").toStdString();  // the type of "Planos"
    EXPECT_TRUE(textos.contains(format::FechaHoraPantalla(cuando))) << textos.join("|").toStdString();
    EXPECT_EQ(EnIngles(textos), QStringList{}) << textos.join("|").toStdString();
    d->reject();
  }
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
