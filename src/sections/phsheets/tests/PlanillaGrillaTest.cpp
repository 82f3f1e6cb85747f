// The sheet grid: headers, merged units, the "TOT." row, masks, the click and
// its bold mark, which follows its row's key through refills; the row line's
// headers and the sub-lists' boxes in their places.

#include <QCryptographicHash>
#include <QLabel>

#include <algorithm>
#include <climits>

#include "AyudaPlanillas.h"

namespace kvx::sections::phsheets {
namespace {

using GrillaHoja = PruebaPlanilla;

TEST_F(GrillaHoja, UnidadesTotalesYClic) {
  Procedimiento("1");
  FilaHoja("UF", 1, "1", "00", "01", 10.5);
  FilaHoja("UF", 2, "1", "01", "01", 2.25);
  FilaHoja("UF", 3, "2", "00", "01", 4);
  Ejecutar("Update PlanillaUF Set pla_TotUF=12.75 Where pla_NroUF='1'");
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    GrillaFlexible* g = PruebaPlanilla::Grilla(v);
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->TextMatrix(0, 0), "  UF   ");
    EXPECT_EQ(g->TextMatrix(0, 3), "Superficies");
    EXPECT_EQ(g->SpanColumnas(0, 3), 10);
    EXPECT_EQ(g->TextMatrix(1, 7), "Superp.Int.");
    EXPECT_EQ(g->TextMatrix(2, 12), "Tot.UF");
    EXPECT_EQ(g->Rows(), 7);
    EXPECT_EQ(g->SpanFilas(3, 0), 2);  // unit 1 once over its two rows
    EXPECT_EQ(g->TextMatrix(3, 3), "10,50");
    EXPECT_EQ(g->TextMatrix(6, 0), "TOT.");
    EXPECT_EQ(g->TextMatrix(6, 3), "16,75");
    EXPECT_EQ(g->TextMatrix(6, 12), g->TextMatrix(6, 11));
    ClicCelda(v, 4, 3);  // the second row of unit 1
    EXPECT_EQ(Texto(v, "txtPlanta"), "01");
    EXPECT_EQ(Texto(v, "txtNroUF"), "1");
    g->SetRow(4);
    g->SetCol(5);
    EXPECT_TRUE(g->CellFontBold());
    ClicCelda(v, 6, 3);  // "TOT." does nothing
    EXPECT_EQ(Texto(v, "txtPlanta"), "01");
    // Unit 2's row marked, then a row of unit 1 added before it.
    ClicCelda(v, 5, 3);
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "02", "txtPoligonos", "01", "txtSupCub", "1", "txtSupSemi", "0", "txtSupDescu", "0",
              "txtBalcon", "0", "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0"});
    Combos(v);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Texto(v, "txtNroUF"), "2");
    NuevaSubFila(v, 2, "0", "1", "1");
    EXPECT_EQ(Texto(v, "txtNroUF"), "2");  // the same row, now one grid row lower
    EXPECT_EQ(Hoja(v).vml_FilaMarcada, 6);
    g->SetRow(6);
    g->SetCol(4);
    EXPECT_TRUE(g->CellFontBold());
    g->SetRow(5);
    EXPECT_FALSE(g->CellFontBold());
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select Id_Ordinal From PlanillaSpRa").toLongLong(), 3);
  EXPECT_EQ(Valor("Select pla_TotUF From PlanillaUF Where Id_Ordinal=3").toDouble(), 5.0);
}

// Every sheet's grid headers, rows 1 and 2, as the sheet is opened: the
// surfaces stand between each sheet's own columns, "Superp.Int." over the
// internal superposed ones.
TEST_F(GrillaHoja, EncabezadosDeCadaHoja) {
  const QString b7 = "       ", b8 = "        ", b10 = "          ";
  const QString sup = "Cubierta|SemiCub.|DesCub.|Balcón|Entrepisos|Escaleras|Rampas";
  const struct {
    const char* hoja;
    QString fila1, fila2;
  } casos[] = {
      {"UF", QStringList{"UF", "Planta", "Polig.", b7, b7, b7, b7, "Superp.Int.", "Superp.Int.", "Superp.Int.", b10, b10, b10}
                 .join('|'),
       "UF|Planta|Polig.|" + sup + "|Tot.Super.|Tot.Pol.|Tot.UF"},
      {"UC", QStringList{"UC", "Planta", "Polig.", b7, b7, b7, b7, "Superp.Int.", "Superp.Int.", "Superp.Int.", b10, b10, b10}
                 .join('|'),
       "UC|Planta|Polig.|" + sup + "|Tot.Super.|Tot.Pol.|Tot.UC"},
      {"SC", QStringList{"Planta", b8, b8, b8, b8, "Superp.Int.", "Superp.Int.", "Superp.Int.", b8, b8, b8, b8}.join('|'),
       "Planta|" + sup + "|Tot.Super.|Esp.Libre|Mur.y Tub.|    Total"},
  };
  Procedimiento();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.hoja);
    ASSERT_TRUE(Abrir(c.hoja, [&](Ventana& v) {
      GrillaFlexible* g = PruebaPlanilla::Grilla(v);
      QStringList f1, f2;
      for (int col = 0; col < g->Cols(); ++col) {
        f1 << g->TextMatrix(1, col);
        f2 << g->TextMatrix(2, col);
      }
      EXPECT_EQ(f1.join('|'), c.fila1);
      EXPECT_EQ(f2.join('|'), c.fila2);
      Boton(v, "cmdMant(3)");
    }));
  }
}

TEST_F(GrillaHoja, SuperficiesComunes) {
  Procedimiento();
  FilaHoja("SC", 1, "", "00", "", 12.5, 25);
  FilaHoja("SC", 2, "", "0'", "", 1, 1);
  Ejecutar("Update PlanillaSC Set pla_ep_Int=12.5, pla_SuperP=12.5 Where Id_Ordinal=1");
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    GrillaFlexible* g = PruebaPlanilla::Grilla(v);
    EXPECT_EQ(g->Cols(), 12);
    EXPECT_EQ(g->TextMatrix(2, 11), "    Total");
    EXPECT_EQ(g->TextMatrix(0, 11), "");
    EXPECT_EQ(g->TextMatrix(3, 0), "0'");
    EXPECT_EQ(g->TextMatrix(4, 1), "12,5");
    EXPECT_EQ(g->TextMatrix(4, 5), "12,50");
    EXPECT_EQ(g->TextMatrix(5, 1), "13,50");
    EXPECT_EQ(g->TextMatrix(5, 11), "26,00");
    ClicCelda(v, 4, 2);
    EXPECT_EQ(Texto(v, "txtPlanta"), "00");
    ClicCelda(v, 3, 2);
    EXPECT_EQ(Texto(v, "txtPlanta"), "0'");
    Boton(v, "cmdMant(3)");
  }));
}

// A large sheet: 1,200 units of two polygons. Every cell's text, its look
// (fixed cells in the button colour, the "TOT." row) and the merged spans are
// those the grid showed when it was filled row by row, pinned as one digest.
TEST_F(GrillaHoja, DosMilCuatrocientasFilasMuestranLasMismasCeldas) {
  Procedimiento("1");
  vgo_Base->BeginTrans();
  for (int o = 1; o <= 2400; ++o)
    FilaHoja("UF", o, QString::number((o + 1) / 2), QString("%1").arg(o % 2, 2, 10, QChar('0')), "01", 10 + o % 7 * 0.25);
  vgo_Base->CommitTrans();
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    GrillaFlexible* g = PruebaPlanilla::Grilla(v);
    QTableWidget* t = g->Tabla();
    ASSERT_EQ(g->Rows(), 2404);
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QColor cara = t->palette().color(QPalette::Button);
    for (int r = 0; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) {
        const QTableWidgetItem* it = t->item(r, c);
        const bool fija = it && it->background().style() != Qt::NoBrush && it->background().color() == cara;
        h.addData(QStringLiteral("%1|%2|%3|%4x%5\n")
                      .arg(g->TextMatrix(r, c))
                      .arg(fija)
                      .arg(it ? int(it->textAlignment()) : -1)
                      .arg(g->SpanFilas(r, c))
                      .arg(g->SpanColumnas(r, c))
                      .toUtf8());
      }
    EXPECT_EQ(g->TextMatrix(2403, 0), "TOT.");
    EXPECT_EQ(g->SpanFilas(3, 0), 2);
    EXPECT_EQ(h.result().toHex().toStdString(), "b3120958fe4d70cfbbefcaf728e7c6c1eca0c55a");
    Boton(v, "cmdMant(3)");
  }));
}

// Each header of the row line keeps its words inside its own column (a word
// wider than the column would run into the next header), and each sub-list's
// boxes lie whole inside their frame.
TEST_F(GrillaHoja, RotulosYCajasDentroDeSuLugar) {
  Procedimiento("1");
  for (const char* hoja : {"UF", "UC", "SC"}) {
    SCOPED_TRACE(hoja);
    ASSERT_TRUE(Abrir(hoja, [&](Ventana& v) {
      for (QLabel* l : v.Buscar("fraDescr")->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&v)) continue;
        for (const QString& palabra : l->text().split(u' ', Qt::SkipEmptyParts))
          EXPECT_LE(l->fontMetrics().horizontalAdvance(palabra), l->contentsRect().width())
              << l->objectName().toStdString() << ": " << palabra.toStdString();
      }
      for (int i = 0; i < 3; ++i) {
        QWidget* marco = v.Buscar(NombreElemento("fraDatos", i));
        for (const char* caja : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) {
          QWidget* c = v.Buscar(NombreElemento(caja, i));
          EXPECT_TRUE(marco->rect().contains(c->geometry())) << caja << "(" << i << ")";
          EXPECT_TRUE(QRect(QPoint(0, 0), marco->parentWidget()->size()).contains(marco->geometry()));
        }
      }
      Boton(v, "cmdMant(3)");
    }));
  }
}

// The row line heads its surfaces in two groups: "Superficies" over the
// row's own surfaces, "Superpuestas Internas" over the internal superposed
// ones, each centred over exactly its boxes and above their headers, which
// still show every line of their words.
TEST_F(GrillaHoja, SuperficiesBajoSusEncabezadosDeGrupo) {
  struct Grupo {
    const char* titulo;
    QStringList cajas;
  } grupos[] = {
      {"Superficies", {"txtSupCub", "txtSupSemi", "txtSupDescu", "txtBalcon"}},
      {"Superpuestas Internas", {"txtSupEpInt", "txtSupEsInt", "txtSupRaInt"}},
  };
  Procedimiento("1");
  for (const char* hoja : {"UF", "UC", "SC"}) {
    SCOPED_TRACE(hoja);
    ASSERT_TRUE(Abrir(hoja, [&](Ventana& v) {
      QWidget* fila = v.Buscar("fraDescr");
      const QList<QLabel*> rotulos = fila->findChildren<QLabel*>();
      for (const Grupo& g : grupos) {
        SCOPED_TRACE(g.titulo);
        QLabel* titulo = nullptr;
        for (QLabel* l : rotulos)
          if (l->text() == g.titulo) titulo = l;
        ASSERT_NE(titulo, nullptr);
        EXPECT_TRUE(titulo->isVisibleTo(&v));
        EXPECT_EQ(titulo->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_LE(titulo->fontMetrics().horizontalAdvance(titulo->text()), titulo->contentsRect().width());
        int izquierda = INT_MAX, derecha = INT_MIN;
        for (const QString& n : g.cajas) {
          const QRect caja = v.Buscar(n)->geometry();
          auto* rotulo = v.Ctl<QLabel>("lbl" + n.mid(3));
          izquierda = std::min(izquierda, caja.left());
          derecha = std::max(derecha, caja.right());
          EXPECT_LE(titulo->geometry().bottom(), rotulo->geometry().top()) << n.toStdString();
          // The header under the group still shows every line of its words.
          const QRect r = rotulo->fontMetrics().boundingRect(rotulo->contentsRect(), Qt::TextWordWrap, rotulo->text());
          EXPECT_LE(r.height(), rotulo->contentsRect().height()) << n.toStdString();
        }
        // Over its boxes and no others: it begins at its first box and ends
        // at its last (within the pixel the twips round to).
        EXPECT_NEAR(titulo->geometry().left(), izquierda, 1);
        EXPECT_NEAR(titulo->geometry().right(), derecha, 1);
      }
      Boton(v, "cmdMant(3)");
    }));
  }
}

}  // namespace
}  // namespace kvx::sections::phsheets
