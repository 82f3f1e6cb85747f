// The sheet's grid: its header rows, the fill from the stored rows with the
// "TOT." row, the bold mark kept by the row's key, and the current row
// moved to a row by its ordinal.

#include "sections/phsheets/Planilla.h"

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QPalette>

#include <cstring>
#include <vector>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;

void Planilla::DefinoGrilla() {
  auto* g = Grilla();
  const int n = int(d_.grilla.columnas.size());
  g->SetFixedCols(0);
  g->SetCols(n);
  g->SetRows(4);
  g->SetFixedRows(3);
  g->SetFormatString(QString::fromUtf8(d_.formato));
  for (int col = 0; col < n; ++col) {
    g->SetTextMatrix(1, col, QString::fromUtf8(d_.grilla.fila1[col]));
    g->SetTextMatrix(2, col, QString::fromUtf8(d_.grilla.fila2[col]));
  }
  g->SetFixedCols(1);
  g->SetMergeCells(flexMergeRestrictColumns);
  g->SetMergeRow(0, true);
  for (int col = 0; col < d_.columnasClave; ++col) g->SetMergeCol(col, true);
  for (int col = 0; col < n; ++col) g->SetColWidth(col, col < d_.columnasClave ? 600 : 970);
  // The three columns fit the narrow grid beside its row selector, so no
  // header is cut and no sideways scrolling is needed.
  static const std::vector<Columna> kColumnasSub{{"Pta.", "pla_Planta", 420, dbgLeft},
                                                 {"Pol.", "pla_Poligono", 420, dbgLeft},
                                                 {"m2", "pla_Metros", 660, dbgLeft, "#####0.00"}};
  for (const SubLista& s : kSubListas) DefinirColumnas(Ctl<GrillaDatos>(s.grilla), kColumnasSub);
}

void Planilla::LlenarGrilla() {
  auto* g = Grilla();
  const int n = int(d_.grilla.columnas.size());
  ordinales_.clear();
  db::RecordsetPtr rs;
  if (!Proteger([&] {
        rs = vgo_Base->AbrirRecordset(FilasDeclaradas().Select(), db::dbOpenSnapshot, FilasDeclaradas().Clave());
      }))
    return;
  // Merging is worked out once, after the cells are written.
  g->SetMergeCells(flexMergeNever);
  g->SetRows(3);  // no text or look of an earlier filling stays
  g->SetRows(4);
  struct Remezcla {
    GrillaFlexible* g;
    ~Remezcla() { g->SetMergeCells(flexMergeRestrictColumns); }
  } remezcla{g};
  if (rs->EOF_()) return;
  // Sums in hundredths of the stored values; the unit-total column repeats
  // each unit's total on its rows, so its sum is the polygon totals' sum.
  std::vector<long long> sumas(n, 0);
  const int plano = d_.columnasPlanas;
  // The cells' texts first, so that the grid's rows are set once.
  std::vector<QString> celdas;
  // Each column's field found once, not by its name at every cell; a name
  // the table lacks still raises the recordset's error at its first read.
  std::vector<int> campos;
  for (int col = 0; col < n; ++col) {
    const QString nombre = QString::fromLatin1(d_.grilla.columnas[col]);
    const int i = rs->FieldIndex(nombre);
    if (i < 0) (void)rs->Value(nombre);
    campos.push_back(i);
  }
  const int campoOrdinal = rs->FieldIndexLiteral("Id_Ordinal");
  // A sheet repeats its values (zeros most of all): each is formatted once.
  // Keyed by the value's bits, so that -0 and 0 stay apart.
  QHash<quint64, QString> pantalla, mascara;
  auto texto = [&](QHash<quint64, QString>& hechos, double x, bool plana) -> const QString& {
    quint64 bits;
    std::memcpy(&bits, &x, sizeof bits);
    auto it = hechos.constFind(bits);
    if (it == hechos.constEnd())
      it = hechos.insert(bits, plana ? format::NumeroPantalla(x) : format::AplicarMascara(x, "#####0.00"));
    return *it;
  };
  for (; !rs->EOF_(); rs->MoveNext()) {
    ordinales_.push_back(long(rs->Value(campoOrdinal).toLongLong()));
    for (int col = 0; col < n; ++col) {
      const QVariant v = rs->Value(campos[col]);
      if (col < d_.columnasClave) {
        celdas.push_back(v.toString());
        continue;
      }
      const double x = v.isNull() ? 0.0 : v.toDouble();
      sumas[col] += Centesimos(x);
      celdas.push_back(col <= plano ? texto(pantalla, x, true) : texto(mascara, x, false));
    }
  }
  const int fila = 3 + int(ordinales_.size());
  g->SetRows(fila + 1);
  for (int r = 3; r < fila; ++r)
    for (int col = 0; col < n; ++col) g->SetTextMatrix(r, col, celdas[size_t(r - 3) * size_t(n) + size_t(col)]);
  if (*d_.colTotUnidad) sumas[n - 1] = sumas[n - 2];
  const QColor cara = QApplication::palette().color(QPalette::Button);
  g->SetRow(fila);
  for (int col = 0; col < n; ++col) {
    g->SetTextMatrix(fila, col, col == 0 ? QString("TOT.") : col < d_.columnasClave ? QString()
                                                                                 : format::AplicarMascara(DeCentesimos(sumas[col]), "#####0.00"));
    g->SetCol(col);
    g->SetCellBackColor(cara);
  }
}

void Planilla::MarcarFila(long fila, bool marcar) {
  auto* g = Grilla();
  if (fila < 3 || fila >= g->Rows() - 1) return;
  g->SetRow(int(fila));
  for (int col = 1; col < g->Cols(); ++col) {
    g->SetCol(col);
    g->SetCellFontBold(marcar);
  }
}

void Planilla::MSFlexGrid_Click() {
  auto* g = Grilla();
  const int r = g->Row(), c = g->Col();
  if (c < 1 || r >= g->Rows() - 1 || r < 3 || r - 3 >= int(ordinales_.size())) return;
  if (vml_FilaMarcada > 0) MarcarFila(vml_FilaMarcada, false);
  vml_FilaMarcada = r;
  ordinalMarcado_ = ordinales_[r - 3];
  MarcarFila(r, true);
  // The row is found by its key, which tells apart rows that share texts.
  const long pos = PosicionDeOrdinal(ordinalMarcado_);
  if (pos >= 0) Datos()->SetAbsolutePosition(pos);
}

void Planilla::RestaurarMarca() {
  // The mark follows its row, wherever refills have moved it.
  if (ordinalMarcado_ <= 0) return;
  for (size_t k = 0; k < ordinales_.size(); ++k) {
    if (ordinales_[k] != ordinalMarcado_) continue;
    auto* g = Grilla();
    vml_FilaMarcada = 0;
    g->SetRow(int(k) + 3);
    g->SetCol(1);
    MSFlexGrid_Click();
    return;
  }
  vml_FilaMarcada = 0;
  ordinalMarcado_ = 0;
}

void Planilla::IrA(long ordinal) {
  if (!Datos() || !Datos()->Recordset() || ordinal <= 0) return;
  const long pos = PosicionDeOrdinal(ordinal);
  if (pos >= 0) Datos()->SetAbsolutePosition(pos);
  else Datos()->MoveFirst();
}

void Planilla::Refrescar() {
  const long actual = OrdinalActual();
  RefrescarDatos();
  Rellenar(actual);
}

void Planilla::Rellenar(long actual) {
  LlenarGrilla();
  if (ordinalMarcado_ > 0) RestaurarMarca();
  else IrA(actual);
}

}  // namespace kvx::sections::phsheets
