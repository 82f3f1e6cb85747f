#pragma once
// The data control (dta...): holds a recordset of the database layer and tells
// its bound controls and grids when its current row changes. Assigning a
// recordset fires Reposition, also when it is empty; every move made through
// the data control fires it again.

#include <QWidget>

#include <functional>

#include "platform/db/CBaseDatos.h"

namespace kvx::forms {

class ControlDatos : public QWidget {
  Q_OBJECT
 public:
  explicit ControlDatos(QWidget* parent = nullptr);

  kvx::db::RecordsetPtr Recordset() const { return rs_; }
  // Replaces the recordset (the old one is released); fires RecordsetCambiado
  // and then Reposition.
  void SetRecordset(kvx::db::RecordsetPtr rs);
  // The row the next recordset assigned stands on before any bound control
  // hears of it, chosen by colocar (once; nullptr withdraws it). A window that
  // reads its rows again to show one of them shows that one only, not first
  // the first row.
  void AlAbrirColocar(std::function<void(kvx::db::CRecordset&)> colocar) { alAbrir_ = std::move(colocar); }
  // Opens sql on the connection and takes it (the original's RecordSource + Refresh).
  void Abrir(kvx::db::CBaseDatos& base, const QString& sql, int tipo = kvx::db::dbOpenDefault,
             const QVariantList& parametros = {}) {
    SetRecordset(base.AbrirRecordset(sql, tipo, parametros));
  }

  // Moves; each fires Reposition. They do nothing without a recordset.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void SetAbsolutePosition(long pos);  // 0-based row
  // Reads the rows again (Requery), tells the bound controls and fires Reposition.
  void Refresh();

  long RecordCount() const;        // 0 without a recordset
  long AbsolutePosition() const;   // -1 without a current row
  bool HayFilaActual() const;
  // The row a window shows: the recordset while it stands on a row that is
  // not being edited, nullptr otherwise (the window then clears its entries).
  kvx::db::RecordsetPtr FilaParaMostrar() const;

 Q_SIGNALS:
  void Reposition();
  void RecordsetCambiado();  // a new recordset was assigned, or Refresh
  void FilasCambiadas();     // rows may have changed (grids reload)

 private:
  kvx::db::RecordsetPtr rs_;
  std::function<void(kvx::db::CRecordset&)> alAbrir_;
};

}  // namespace kvx::forms
