// The sheet's frame: a sizable border, a close box and a maximise box (the
// unit and common-surface sheets a minimise button too). Resized as a user
// drags its border or maximises it, only the grid stretches; the close box
// unloads the sheet as its exit does, but never drops a row or sub-row being
// typed.

#include <QCloseEvent>
#include <QPointer>
#include <QScreen>

#include "AyudaPlanillas.h"
#include "platform/forms/BarraTitulo.h"

namespace kvx::sections::phsheets {
namespace {

class Marco : public PruebaPlanilla {
 protected:
  // The layout after a resize: the grid 480 twips plus the bottom frame's
  // height shorter than the window, the bottom frame 495 twips plus its height
  // above the window's bottom, the buttons 405 twips right of the grid's width,
  // the picture strip 15 twips right of it and as tall as the window. Pixels
  // of 15 twips: a pixel either way is the rounding.
  static void Ordenada(Ventana& v, const QString& donde) {
    SCOPED_TRACE(donde.toStdString());
    QWidget* g = Control(v, "MSFlexGrid");
    QWidget* descr = Control(v, "fraDescr");
    QWidget* ext = Control(v, "fraSupExt");
    const int abajo = descr->height() + ext->height();
    const QSize cliente = v.TamanioCliente();
    EXPECT_NEAR(g->height(), cliente.height() - abajo - Px(480), 1);
    EXPECT_NEAR(g->width(), cliente.width() - Px(1470), 1);
    EXPECT_NEAR(descr->y(), cliente.height() - abajo - Px(495), 1);
    EXPECT_EQ(ext->y(), descr->y() + descr->height());
    for (QWidget* b : v.Arreglo("cmdMant")) EXPECT_NEAR(b->x(), g->width() + Px(405), 1) << Nombre(b);
    QWidget* pic = Control(v, "picMant");
    EXPECT_NEAR(pic->x(), g->width() + Px(15), 1);
    EXPECT_EQ(pic->height(), cliente.height());
  }
  static std::string Nombre(QWidget* w) { return w->objectName().toStdString(); }
};

TEST_F(Marco, LaHojaCambiaDeTamanioYSoloSeEstiraLaGrilla) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  struct Caso {
    const char* hoja;
    bool minimizar;
  } casos[] = {{"UF", false}, {"UC", true}, {"SC", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hoja);
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) {
      const Qt::WindowFlags f = v.windowFlags();
      EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
      EXPECT_TRUE(f & Qt::WindowMaximizeButtonHint);
      EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minimizar);
      EXPECT_TRUE(v.BordeAjustable);
      EXPECT_NE(v.minimumSize(), v.maximumSize());
      // The window system's title bar, not one of its own.
      EXPECT_EQ(v.findChild<BarraTitulo*>(), nullptr);
      const int altoDescr = Control(v, "fraDescr")->height();
      Ordenada(v, "as designed");
      v.resize(v.width() + 150, v.height() + 120);
      Ordenada(v, "larger");
      v.resize(v.width() - 300, v.height() - 200);
      Ordenada(v, "smaller");
      EXPECT_EQ(Control(v, "fraDescr")->height(), altoDescr);
      v.showMaximized();
      QTRY_VERIFY(v.isMaximized());
      Ordenada(v, "maximised");
      v.showNormal();
      QTRY_VERIFY(!v.isMaximized());
      // Dragged smaller than its bottom frame: the grid keeps a strip of its
      // own above the frame, the buttons stay right of it.
      v.resize(200, 150);
      QWidget* g = Control(v, "MSFlexGrid");
      EXPECT_GT(g->height(), 0);
      EXPECT_GT(g->width(), 0);
      EXPECT_GT(Control(v, "fraDescr")->y(), g->y());
      EXPECT_GT(Control(v, "cmdMant(0)")->x(), g->x() + g->width());
      Boton(v, "cmdMant(3)");
    }));
  }
}

// With no window manager to draw its title bar, the sheet shows its caption
// in a bar of its own; resized, it lays out its client area below the bar as
// it lays out the whole window under a window manager.
TEST_F(Marco, SinGestorLaHojaMuestraSuTituloYSeOrdenaDebajo) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  SimularTitulosPropios(true);
  const bool abierta = Abrir("UF", [&](Ventana& v) {
    auto* barra = v.findChild<BarraTitulo*>();
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_FALSE(barra->Texto().isEmpty());
    EXPECT_EQ(barra->Texto(), v.windowTitle());
    Ordenada(v, "as designed");
    v.resize(v.width() + 150, v.height() + 120);
    EXPECT_EQ(barra->width(), v.width());
    Ordenada(v, "larger");
    Boton(v, "cmdMant(3)");
  });
  SimularTitulosPropios(std::nullopt);
  EXPECT_TRUE(abierta);
}

// The close box while a row is being modified: refused with its notice and
// the typing kept; cancelled, the close unloads the sheet as "Salir" does.
TEST_F(Marco, ElCierreNoPierdeLaFilaTecleadaYSinEdicionDescarga) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  QPointer<Ventana> hoja;
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    hoja = &v;
    Boton(v, "cmdMant(1)");
    ASSERT_EQ(Modo(v), Modificacion);
    Escribir(Control(v, "txtSupCub"), "77");
    Guion().Responder(vbOK);
    EXPECT_FALSE(v.close());
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8(
                             "Hay datos ingresados sin guardar. Para cerrar la ventana, primero acéptelos o cancele su ingreso.")});
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(Modo(v), Modificacion);
    EXPECT_TRUE(Texto(v, "txtSupCub").startsWith("77")) << Texto(v, "txtSupCub").toStdString();
    Boton(v, "cmdMant(5)");
    ASSERT_EQ(Modo(v), Consulta);
    EXPECT_TRUE(v.close());
    EXPECT_FALSE(v.isVisible());
  }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hoja.isNull());  // unloaded: the next showing loads it anew
  EXPECT_EQ(Valor("Select pla_SupCub From PlanillaUF").toDouble(), 10.0);
}

}  // namespace
}  // namespace kvx::sections::phsheets
