// The frame of a top-level window as its design gives it. A window without
// control box shows its caption in a bar of its own, with nothing to press
// (a window manager would add a close box and a minimise button of its own);
// the bar takes no focus, stands in no Tab order and is nothing a screen reader
// meets; the client area keeps its designed size below it; dragging the bar
// moves the window; a minimised or maximised state it does not offer is
// undone. A window with a control box keeps the window system's title bar.
#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

#include "Ayudas.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/BarraTitulo.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

const QString kCaption = QString::fromUtf8("Informe Técnico de prueba");

class frmMarco : public Ventana {
 public:
  explicit frmMarco(bool cuadroDeControl) {
    ControlBox = cuadroDeControl;
    Declarar({
        {.nombre = "lblNombre", .tipo = TipoControl::Label, .caption = "&Nombre", .left = 120, .top = 120, .width = 1200, .height = 255},
        {.nombre = "txtNombre", .tipo = TipoControl::TextBox, .left = 1400, .top = 120, .width = 3000, .height = 315},
        {.nombre = "cmdAceptar", .tipo = TipoControl::CommandButton, .caption = "Aceptar", .left = 4500, .top = 120, .width = 1200, .height = 400},
        {.nombre = "cmdSalir", .tipo = TipoControl::CommandButton, .caption = "Salir", .left = 4500, .top = 600, .width = 1200, .height = 400},
    });
    Buscar("cmdSalir")->hide();  // hidden by the window's rules: it stays hidden
    SetTamanioTwips(6000, 1500);
    SetCaption(kCaption);
  }
};

// Every accessible object under `i`, depth first.
void Recorrer(QAccessibleInterface* i, QList<QObject*>& out) {
  for (int k = 0; i && k < i->childCount(); ++k)
    if (QAccessibleInterface* h = i->child(k)) {
      out << h->object();
      Recorrer(h, out);
    }
}

// Runs `mirar` on the window shown modally, as the program shows a section
// window, then unloads it.
void MostrarModal(bool cuadroDeControl, const std::function<void(Ventana&)>& mirar) {
  bool visto = false;
  Ventana::AlMostrarModal([&](Ventana& v) {
    visto = true;
    QApplication::setActiveWindow(&v);  // the keys to it, as the window system gives them
    mirar(v);
    v.Unload();
  });
  (new frmMarco(cuadroDeControl))->Show(vbModal);
  Ventana::AlMostrarModal({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(visto);
}

TEST(Marco, SinCuadroDeControlSuTituloEnUnaBarraPropiaSinBotones) {
  InstalarAccesibilidad();
  MostrarModal(false, [](Ventana& v) {
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->Texto(), kCaption);
    EXPECT_EQ(barra->geometry(), QRect(0, 0, v.width(), barra->height()));
    EXPECT_GE(barra->height(), barra->fontMetrics().height());
    // Nothing to press: neither the window system nor the bar offers a button.
    EXPECT_FALSE(v.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(barra->findChildren<QWidget*>().size(), 0);
    // The window is still named by its caption.
    EXPECT_EQ(v.windowTitle(), kCaption);
    QAccessibleInterface* ventana = QAccessible::queryAccessibleInterface(&v);
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->text(QAccessible::Name), kCaption);
    QList<QObject*> accesibles;
    Recorrer(ventana, accesibles);
    EXPECT_FALSE(accesibles.contains(barra));
    EXPECT_TRUE(accesibles.contains(v.Buscar("txtNombre")));
    EXPECT_FALSE(accesibles.contains(v.Buscar("cmdSalir")));
    // The client area keeps its designed size and the controls their places
    // in it, below the bar; the size is fixed.
    EXPECT_EQ(v.TamanioCliente(), QSize(Px(6000), Px(1500)));
    EXPECT_EQ(v.size(), QSize(Px(6000), Px(1500) + barra->height()));
    EXPECT_EQ(v.Buscar("txtNombre")->mapTo(&v, QPoint(0, 0)), QPoint(Px(1400), Px(120) + barra->height()));
    EXPECT_EQ(v.Buscar("txtNombre")->pos(), QPoint(Px(1400), Px(120)));
    EXPECT_TRUE(v.Buscar("txtNombre")->isVisible());
    EXPECT_TRUE(v.Buscar("cmdSalir")->isHidden());
    EXPECT_EQ(v.minimumSize(), v.size());
    EXPECT_EQ(v.maximumSize(), v.size());
  });
}

TEST(Marco, LaBarraNoTomaElFocoNiEstaEnElOrdenDeTab) {
  MostrarModal(false, [](Ventana& v) {
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->focusPolicy(), Qt::NoFocus);
    const std::vector<QWidget*> tab = ControlesTabulables(&v);
    EXPECT_EQ(tab, (std::vector<QWidget*>{v.Buscar("txtNombre"), v.Buscar("cmdAceptar")}));
    // Clicked, the bar leaves the keys where they were.
    v.Buscar("cmdAceptar")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), v.Buscar("cmdAceptar"));
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(40, barra->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), v.Buscar("cmdAceptar"));
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), barra);
      EXPECT_TRUE(v.isAncestorOf(QApplication::focusWidget()));
    }
  });
}

TEST(Marco, ArrastrarLaBarraMueveLaVentana) {
  MostrarModal(false, [](Ventana& v) {
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    const QPoint antes = v.pos();
    QTest::mousePress(barra, Qt::LeftButton, {}, QPoint(40, 5));
    QTest::mouseMove(barra, QPoint(70, 25));
    QTest::mouseRelease(barra, Qt::LeftButton, {}, QPoint(70, 25));
    EXPECT_EQ(v.pos(), antes + QPoint(30, 20));
  });
}

TEST(Marco, NoQuedaMinimizadaNiMaximizada) {
  MostrarModal(false, [](Ventana& v) {
    v.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!v.isMinimized());
    EXPECT_TRUE(v.isVisible());
    v.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!v.isMaximized());
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(v.TamanioCliente(), QSize(Px(6000), Px(1500)));
  });
}

// Minimised by the window system and back, a modal window is still being
// shown modally: the program does not go on past its showing until the
// window is closed.
TEST(Marco, MinimizadaSigueSiendoModal) {
  bool descargada = false;
  Ventana::AlMostrarModal([&](Ventana& v) {
    v.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!v.isMinimized());
    QTimer::singleShot(0, &v, [&v, &descargada] {
      descargada = true;
      v.Unload();
    });
  });
  (new frmMarco(false))->Show(vbModal);
  Ventana::AlMostrarModal({});
  EXPECT_TRUE(descargada);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bar looks active while its window is the active one, as a title bar
// does, and inactive once another window takes the keys.
TEST(Marco, LaBarraSeVeActivaOInactivaComoSuVentana) {
  QPointer<Ventana> v = new frmMarco(false);
  v->Show();
  QApplication::setActiveWindow(v);
  QTRY_VERIFY(v->isActiveWindow());
  auto* barra = v->findChild<BarraTitulo*>();
  ASSERT_NE(barra, nullptr);
  const QImage activa = barra->grab().toImage();
  QWidget otra;
  otra.resize(200, 100);
  otra.show();
  QApplication::setActiveWindow(&otra);
  QTRY_VERIFY(!v->isActiveWindow());
  const QImage inactiva = barra->grab().toImage();
  // An active title bar is drawn in the selection's colour (the frames in
  // the main window's area are, in this style), an inactive one is not.
  const QColor resalte = barra->palette().color(QPalette::Active, QPalette::Highlight);
  const auto comoResalte = [&resalte](const QColor& c) {
    return c.hsvSaturation() > 60 && std::abs(c.hsvHue() - resalte.hsvHue()) < 25;
  };
  const QPoint fondo(4, barra->height() / 2);  // off the caption's text
  EXPECT_TRUE(comoResalte(activa.pixelColor(fondo))) << activa.pixelColor(fondo).name().toStdString();
  EXPECT_FALSE(comoResalte(inactiva.pixelColor(fondo))) << inactiva.pixelColor(fondo).name().toStdString();
  v->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
}

// A control the window makes once shown stands in the client area, where
// the design places it: below the bar, not under it.
TEST(Marco, UnControlHechoDespuesVaAlAreaCliente) {
  MostrarModal(false, [](Ventana& v) {
    QPointer<QLabel> l = new QLabel(QStringLiteral("Aviso"), &v);
    l->move(Px(120), Px(600));
    l->show();
    QTRY_COMPARE(l->parentWidget(), v.Cliente());
    EXPECT_EQ(l->pos(), QPoint(Px(120), Px(600)));
    EXPECT_TRUE(l->isVisible());
  });
}

// A window whose design has a control box keeps the window system's title
// bar and its close box; it has no bar of its own.
TEST(Marco, ConCuadroDeControlElTituloEsDelSistema) {
  MostrarModal(true, [](Ventana& v) {
    EXPECT_EQ(v.findChild<BarraTitulo*>(), nullptr);
    EXPECT_TRUE(v.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(v.TamanioCliente(), QSize(Px(6000), Px(1500)));
    EXPECT_EQ(v.size(), QSize(Px(6000), Px(1500)));
    EXPECT_EQ(v.Buscar("txtNombre")->parentWidget(), &v);
  });
}

// With no window manager nothing draws a title bar around any window: one
// whose design has a control box shows its caption in a bar of its own too,
// its client area keeping its designed size below it; a window laid out by
// a layout (a preview, the help, a file chooser, a box) shows it above what
// it holds, across its width as it is resized.
class SinGestor : public ::testing::Test {
 protected:
  void SetUp() override { SimularTitulosPropios(true); }
  void TearDown() override { SimularTitulosPropios(std::nullopt); }
};

TEST_F(SinGestor, LaVentanaConCuadroDeControlMuestraSuTitulo) {
  MostrarModal(true, [](Ventana& v) {
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->Texto(), kCaption);
    EXPECT_EQ(barra->geometry(), QRect(0, 0, v.width(), barra->height()));
    EXPECT_EQ(v.TamanioCliente(), QSize(Px(6000), Px(1500)));
    EXPECT_EQ(v.Buscar("txtNombre")->mapTo(&v, QPoint(0, 0)), QPoint(Px(1400), Px(120) + barra->height()));
    // The close box it still asks for stays, for a window manager started later.
    EXPECT_TRUE(v.windowFlags() & Qt::WindowCloseButtonHint);
  });
}

TEST_F(SinGestor, UnaVentanaConDisposicionMuestraSuTituloEncima) {
  QWidget w;
  auto* l = new QVBoxLayout(&w);
  l->setContentsMargins(0, 0, 0, 0);
  auto* boton = new QPushButton(QStringLiteral("Imprimir"), &w);
  l->addWidget(boton);
  l->addWidget(new QPlainTextEdit(&w), 1);
  w.setWindowTitle(QStringLiteral("Papel de Trabajo"));
  TituloSinGestor(&w);
  TituloSinGestor(&w);  // once per window
  ASSERT_EQ(w.findChildren<BarraTitulo*>().size(), 1);
  auto* barra = w.findChild<BarraTitulo*>();
  w.resize(400, 300);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(barra->geometry(), QRect(0, 0, 400, barra->height()));
  EXPECT_EQ(boton->y(), barra->height());
  w.resize(520, 300);
  EXPECT_EQ(barra->width(), 520);
  w.setWindowTitle(QStringLiteral("Otra"));
  EXPECT_EQ(barra->Texto(), QStringLiteral("Otra"));
  EXPECT_EQ(barra->focusPolicy(), Qt::NoFocus);
  // The file choosers and the boxes are such windows too.
  OpcionesArchivo o;
  o.titulo = QStringLiteral("Ubicar Plano");
  const std::unique_ptr<QWidget> dialogos[] = {
      std::unique_ptr<QWidget>(ServicioDialogos::CrearDialogoArchivo(nullptr, o, true)),
      std::unique_ptr<QWidget>(ServicioDialogos::CrearSelectorCarpeta(nullptr, QStringLiteral("Carpeta"), QString())),
      std::unique_ptr<QWidget>(ServicioDialogos::CrearCaja(nullptr, QStringLiteral("Texto"), vbOKOnly, QStringLiteral("Atención !!!"))),
  };
  for (const auto& d : dialogos) {
    auto* suya = d->findChild<BarraTitulo*>();
    ASSERT_NE(suya, nullptr) << d->windowTitle().toStdString();
    EXPECT_EQ(suya->Texto(), d->windowTitle());
    EXPECT_EQ(d->contentsMargins().top(), suya->height());
  }
  // Under a window manager the window's title bar is the manager's.
  SimularTitulosPropios(false);
  QWidget conGestor;
  new QVBoxLayout(&conGestor);
  TituloSinGestor(&conGestor);
  EXPECT_EQ(conGestor.findChild<BarraTitulo*>(), nullptr);
  EXPECT_EQ(conGestor.contentsMargins().top(), 0);
}

// Every window that draws its own caption bar shows all it holds below it:
// a window that fixed its size before the bar came ("Interface CAD") grows by
// the bar as any other, and the windows laid out by a layout (a box, the file
// choosers, the folder chooser) keep their buttons inside, below the bar.
TEST_F(SinGestor, CadaVentanaConBarraPropiaSeVeEntera) {
  auto dentro = [](QWidget& v, QWidget* w) {
    const auto* barra = v.findChild<BarraTitulo*>(QString(), Qt::FindDirectChildrenOnly);
    if (!barra) return ::testing::AssertionFailure() << v.windowTitle().toStdString() << ": no caption bar";
    const QRect debajo(0, barra->height(), v.width(), v.height() - barra->height());
    const QRect r(w->mapTo(&v, QPoint(0, 0)), w->size());
    if (debajo.contains(r)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << v.windowTitle().toStdString() << ": " << w->objectName().toStdString()
                                         << " " << w->metaObject()->className() << " at " << r.y() << "+"
                                         << r.height() << ", the window shows " << debajo.y() << "+" << debajo.height();
  };
  bool visto = false;
  Ventana::AlMostrarModal([&](Ventana& v) {
    visto = true;
    EXPECT_EQ(v.TamanioCliente(), QSize(Px(6000), Px(1500)));
    for (const char* c : {"txtNombre", "cmdAceptar"}) EXPECT_TRUE(dentro(v, v.Buscar(c)));
    EXPECT_EQ(v.minimumSize(), v.size());
    EXPECT_EQ(v.maximumSize(), v.size());
    v.Unload();
  });
  auto* fija = new frmMarco(true);
  fija->setFixedSize(fija->size());  // as "Interface CAD" holds its designed size
  fija->Show(vbModal);
  Ventana::AlMostrarModal({});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(visto);

  OpcionesArchivo o;
  o.titulo = QStringLiteral("Ubicar Plano");
  const std::unique_ptr<QWidget> dialogos[] = {
      std::unique_ptr<QWidget>(ServicioDialogos::CrearDialogoArchivo(nullptr, o, true)),
      std::unique_ptr<QWidget>(ServicioDialogos::CrearSelectorCarpeta(nullptr, QStringLiteral("Carpeta"), QString())),
      std::unique_ptr<QWidget>(ServicioDialogos::CrearCaja(nullptr, QStringLiteral("Texto\nen dos líneas"), vbYesNo,
                                                           QStringLiteral("Atención !!!"))),
  };
  for (const auto& d : dialogos) {
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    int botones = 0;
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(d.get()) && !qobject_cast<QToolButton*>(b)) {
        ++botones;
        EXPECT_TRUE(dentro(*d, b));
      }
    EXPECT_GE(botones, 2) << d->windowTitle().toStdString();
    d->hide();
  }
}

}  // namespace
}  // namespace kvx::forms
