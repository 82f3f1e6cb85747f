/*
 * Builds the SQL that numbers, writes and deletes rows by key, and lays out grids from declared
 * columns. Conditions carry "?" marks bound by position, so the values must come in the order of
 * the columns that made the condition. Table and column names are joined in as text and must come
 * from the program, not from typed input. Except for ProximoOrdinal, which is given its database,
 * the statements run on vgo_Base, which must be set first.
 */
#include "common/Filas.h"

#include <algorithm>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/db/Tipos.h"
#include "platform/forms/GrillaDatos.h"

namespace kvx {

QString DondeClave(const QStringList& columnas) {
  QStringList partes;
  for (const QString& c : columnas) partes << c + "=?";
  return partes.join(QStringLiteral(" And "));
}

const QString& DondeTramite() {
  static const QString donde = DondeClave(kColumnasTramite);
  return donde;
}

const QString& DondeParcela() {
  static const QString donde = DondeClave(kColumnasParcela);
  return donde;
}

// QVariant has no constructor for long, hence the qlonglong casts. The order matches
// kColumnasTramite.
QVariantList ClaveDelTramite() { return {vgd_Cuit, qlonglong(vgl_IdTramite)}; }

QVariantList ClaveDeLaParcela(long ordinal) { return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(ordinal)}; }

void BorrarFilasDe(const QStringList& tablas, const QString& donde, const QVariantList& valores) {
  for (const QString& t : tablas) vgo_Base->Ejecutar("Delete From " + t + " Where " + donde, valores);
}

// Max over no rows still returns one row holding Null, which gives 1; a stored maximum of 7 gives
// 8. The number is not reserved, so a second call before the insert returns the same one.
long ProximoOrdinal(db::CBaseDatos& base, const QString& tabla, const QString& campo, const QString& condicion,
                    const QVariantList& parametros) {
  QString sql = "Select Max(" + campo + ") From " + tabla;
  if (!condicion.isEmpty()) sql += " Where " + condicion;
  auto rs = base.AbrirRecordset(sql, db::dbOpenSnapshot, parametros);
  const QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v.isNull() ? 1 : static_cast<long>(v.toLongLong()) + 1;
}

// A replaced value keeps its place and the spelling of the name already in the list, so the column
// isn't written twice.
void Poner(Columnas& columnas, const QString& columna, const QVariant& valor) {
  for (auto& [col, val] : columnas)
    if (col.compare(columna, Qt::CaseInsensitive) == 0) {
      val = valor;
      return;
    }
  columnas.emplace_back(columna, valor);
}

void Quitar(Columnas& columnas, const QString& columna) {
  std::erase_if(columnas, [&](const auto& c) { return c.first.compare(columna, Qt::CaseInsensitive) == 0; });
}

void EscribirFila(const QString& tabla, const QString& donde, const QStringList& claveCols, const QVariantList& clave,
                  const Columnas& columnas, const Columnas& alInsertar, Escritura modo) {
  // The count and the write are separate statements; only a transaction of the caller can join
  // them.
  if (modo == Escritura::SegunExista) {
    auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + tabla + " Where " + donde, db::dbOpenSnapshot, clave);
    const bool existe = !rs->EOF_() && rs->Value(0).toLongLong() > 0;
    rs->Close();
    modo = existe ? Escritura::Actualizar : Escritura::Insertar;
  }
  QVariantList valores;
  if (modo == Escritura::Actualizar) {
    QStringList asignaciones;
    for (const auto& [col, val] : columnas) {
      asignaciones << col + "=?";
      valores << val;
    }
    // With no columns the Set list would be empty and the SQL invalid, so the stored row stays as
    // it is.
    if (asignaciones.isEmpty()) return;
    // The Set marks come before the Where marks, so the key goes last: two columns and a two-part
    // key bind as column, column, Cuit, Id_Tramite.
    vgo_Base->Ejecutar("Update " + tabla + " Set " + asignaciones.join(", ") + " Where " + donde, valores + clave);
    return;
  }
  // An insert ignores `donde`. Names are not checked for repeats, so a column may stand in only
  // one of the three lists.
  QStringList cols = claveCols, marcas;
  valores = clave;
  for (const Columnas* lista : {&alInsertar, &columnas})
    for (const auto& [col, val] : *lista) {
      cols << col;
      valores << val;
    }
  for (int i = 0; i < cols.size(); ++i) marcas << "?";
  vgo_Base->Ejecutar("Insert Into " + tabla + " (" + cols.join(", ") + ") Values (" + marcas.join(", ") + ")", valores);
}

void EscribirFila(Escritura modo, const QString& tabla, const QStringList& claveCols, const QVariantList& clave,
                  const Columnas& columnas, const Columnas& alInsertar) {
  EscribirFila(tabla, DondeClave(claveCols), claveCols, clave, columnas, alInsertar, modo);
}

Columnas ComoLosCampos(const QString& tabla, const Columnas& columnas) {
  const db::CTableDef def = vgo_Base->TableDefs().Item(tabla);
  Columnas c;
  for (const auto& [col, val] : columnas) {
    // A column the table lacks passes through unconverted.
    const db::CField* f = def.Campo(col);
    c.emplace_back(col, f ? db::ConvertirParaCampo(f->Type, val) : val);
  }
  return c;
}

void DefinirColumnas(forms::GrillaDatos* g, const std::vector<Columna>& columnas) {
  if (!g) return;
  g->OcultarColumnas();
  for (int k = 0; k < static_cast<int>(columnas.size()); ++k) {
    // Existing columns are reused by position: with two in the grid and three declared, 0 and 1
    // are overwritten and 2 is added.
    forms::ColumnaGrilla& c = k < g->ColumnCount() ? g->Columns(k) : g->AddColumn(k);
    c.Caption = columnas[k].caption;
    c.DataField = columnas[k].campo;
    c.NumberFormat = columnas[k].formato;
    c.Alignment = columnas[k].alineacion;
    c.Width = columnas[k].ancho;
    c.Visible = columnas[k].visible;
  }
  // the query's other fields are not columns of the grid
  g->ConservarColumnas(static_cast<int>(columnas.size()));
  g->ReBind();
}

}  // namespace kvx
