// Qt's own dialogs and buttons speak Spanish once the program's start has
// loaded the translations; the help window closes with Escape.

#include <QApplication>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>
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

#include <cstdlib>
#include <memory>

#include "platform/format/Formato.h"
#include "platform/forms/Aspecto.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/BarraTitulo.h"
#include "platform/forms/BotonComando.h"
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

// How many pixels of two pictures of one control differ plainly (by more
// than a quarter of the scale in some colour).
int PixelesDistintos(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      if (std::abs(p.red() - q.red()) > 64 || std::abs(p.green() - q.green()) > 64 || std::abs(p.blue() - q.blue()) > 64) ++n;
    }
  return n;
}

// The focus is plain to see on the control that holds it, also when no key
// has moved it yet in that window (a window opens with its first control
// focused): a check box, an option and a closed combo show a frame; the
// menu bar's item the keys stand on, after Escape closed its menu, is
// highlighted.
TEST(Aspecto, ElFocoSeVe) {
  EstablecerEstilo();
  QMainWindow ventana;
  auto* centro = new QWidget(&ventana);
  auto* l = new QVBoxLayout(centro);
  auto* casilla = new QCheckBox(QStringLiteral("Tiene plano aprobado"), centro);
  auto* opcion = new QRadioButton(QStringLiteral("Propiedad Horizontal"), centro);
  auto* combo = new QComboBox(centro);
  combo->addItems({QStringLiteral("Clase 1"), QStringLiteral("Clase 4")});
  auto* otro = new QLineEdit(centro);
  // Push buttons too: a plain one, one with the picture of a maintenance
  // button above its caption, and one of the look the message boxes use.
  auto* boton = new BotonComando(QStringLiteral("Siguiente"), centro);
  auto* conImagen = new BotonComando(QStringLiteral("Acep"), centro);
  QPixmap imagen(16, 16);
  imagen.fill(Qt::darkGreen);
  conImagen->setIcon(QIcon(imagen));
  conImagen->setMinimumHeight(40);
  auto* deQt = new QPushButton(QStringLiteral("Aceptar"), centro);
  for (QWidget* w : std::initializer_list<QWidget*>{casilla, opcion, combo, boton, conImagen, deQt, otro}) l->addWidget(w);
  ventana.setCentralWidget(centro);
  QMenu* archivo = ventana.menuBar()->addMenu(QStringLiteral("&Archivo"));
  archivo->addAction(QStringLiteral("&Salir"));
  ventana.menuBar()->addMenu(QStringLiteral("&Herramientas"));
  ventana.show();
  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  for (QWidget* w : std::initializer_list<QWidget*>{casilla, opcion, combo, boton, conImagen, deQt}) {
    SCOPED_TRACE(w->metaObject()->className());
    otro->setFocus(Qt::OtherFocusReason);
    const QImage sin = w->grab().toImage();
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w->hasFocus());
    const QImage con = w->grab().toImage();
    EXPECT_GE(PixelesDistintos(sin, con), w->height()) << "the focus does not show";
  }
  otro->setFocus(Qt::OtherFocusReason);
  QMenuBar* barra = ventana.menuBar();
  const QImage antes = barra->grab().toImage();
  QTest::keyClick(&ventana, Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget() && barra->hasFocus(); }));
  EXPECT_EQ(barra->activeAction(), archivo->menuAction());
  EXPECT_GE(PixelesDistintos(antes, barra->grab().toImage()), barra->height()) << "the menu bar's item does not show";
  QTest::keyClick(barra, Qt::Key_Escape);
}

// With no window manager to draw it, the help shows its title in a bar of
// its own.
TEST(Aspecto, SinGestorLaAyudaMuestraSuTitulo) {
  SimularTitulosPropios(true);
  Ayuda::AlAbrir({});
  const bool abierta = Ayuda::Abrir(Ayuda::Archivo(), 0);
  SimularTitulosPropios(std::nullopt);
  ASSERT_TRUE(abierta);
  QWidget* ayuda = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmAyuda" && w->isVisible()) ayuda = w;
  ASSERT_NE(ayuda, nullptr);
  auto* barra = ayuda->findChild<BarraTitulo*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(barra, nullptr);
  EXPECT_EQ(barra->Texto(), QStringLiteral("Ayuda - KVX"));
  EXPECT_TRUE(barra->isVisible());
  ayuda->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
