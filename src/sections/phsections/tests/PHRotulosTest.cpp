// Every caption of these windows fits its control, whatever the caption the
// window gives it at run time (the sheet buttons' "(Cargado)"/"(Vacío)").

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "AyudaPH.h"
#include "sections/phsections/frmListaPlanillaUF.h"

namespace kvx::sections::phsections {
namespace {

// Gathers one entry for each caption that doesn't fit, so an empty list means they all fit and a
// failed comparison prints the culprits with their sizes.
QStringList NoCaben(Ventana& v) {
  QStringList malos;
  for (QWidget* w : v.Controles()) {
    QString texto;
    int necesita = 0;
    // Wrapping breaks only between words, so each word must fit the width by itself before the
    // wrapped height means anything; one label can add several entries.
    if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty()) {
      // A wrapped caption must fit the label's height.
      for (const QString& palabra : l->text().split(u' ', Qt::SkipEmptyParts))
        if (l->fontMetrics().horizontalAdvance(palabra) > l->width())
          malos << w->objectName() + " \"" + palabra + "\" ancho";
      if (l->heightForWidth(l->width()) > l->height())
        malos << w->objectName() + " \"" + l->text() + "\" alto " + QString::number(l->heightForWidth(l->width()));
      continue;
    } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
      texto = l->text();
      necesita = l->sizeHint().width();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
      texto = b->text();
      necesita = b->sizeHint().width();
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
      texto = g->title();
      // A group box's title is measured as bare text plus 16 pixels: a title 100 wide needs 116.
      necesita = g->fontMetrics().horizontalAdvance(texto) + 16;
    }
    // Controls without a caption keep necesita at 0 and pass. A need of 120 in a width of 100 ends
    // the entry with "120>100".
    if (necesita > w->width()) malos << w->objectName() + " \"" + texto + "\" " + QString::number(necesita) + ">" +
                                        QString::number(w->width());
  }
  return malos;
}

class RotulosPH : public PruebaPH {};

TEST_F(RotulosPH, CabenEnSusControles) {
  Procedimiento(3, 302);
  ASSERT_TRUE(Abrir("dinm", [&](Ventana& v) {
    Clic(Control(v, "cmdMant(0)"));
    Clic(Control(v, "OpUnidad(1)"));
    EXPECT_EQ(NoCaben(v), QStringList{});
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
}

TEST_F(RotulosPH, CabenEnLasVentanasDeClase13) {
  Procedimiento(13, 1301);
  for (const char* nodo : {"desbienPH", "inscdomPH", "planoantPH", "notasPH"}) {
    ASSERT_TRUE(Abrir(nodo, [&](Ventana& v) {
      // A misfit doesn't stop the test, so the window still unloads and the remaining nodes are
      // checked.
      EXPECT_EQ(NoCaben(v), QStringList{}) << nodo;
      v.Unload();
    }));
  }
  // Set before the modal Show, during which it runs and unloads the window.
  Ventana::AlMostrarModal([&](Ventana& v) {
    EXPECT_EQ(NoCaben(v), QStringList{});
    v.Unload();
  });
  Instancia<frmListaPlanillaUF>().Show(vbModal);
  // Cleared so that no later modal window runs this check.
  Ventana::AlMostrarModal({});
}

}  // namespace
}  // namespace kvx::sections::phsections
