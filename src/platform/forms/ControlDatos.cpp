/*
 * Moves a recordset's current row for the controls bound to it and announces each step by signal.
 * Changed rows are announced before the position, so a listener that reloads on FilasCambiadas has
 * its rows when Reposition arrives.
 */
#include "platform/forms/ControlDatos.h"

namespace kvx::forms {

ControlDatos::ControlDatos(QWidget* parent) : QWidget(parent) {}

void ControlDatos::SetRecordset(kvx::db::RecordsetPtr rs) {
  rs_ = std::move(rs);
  if (alAbrir_) {
    // The callback is moved out and cleared before it runs, so one that registers another from
    // inside keeps that for the next assignment. It is used up even when rs is null.
    const auto colocar = std::move(alAbrir_);
    alAbrir_ = nullptr;
    if (rs_) colocar(*rs_);
  }
  Q_EMIT RecordsetCambiado();
  Q_EMIT FilasCambiadas();
  Q_EMIT Reposition();
}

void ControlDatos::MoveFirst() {
  if (!rs_) return;
  if (rs_->RecordCount() > 0) rs_->MoveFirst();
  Q_EMIT Reposition();
}
void ControlDatos::MoveLast() {
  if (!rs_) return;
  if (rs_->RecordCount() > 0) rs_->MoveLast();
  Q_EMIT Reposition();
}
void ControlDatos::MoveNext() {
  if (!rs_) return;
  if (!rs_->EOF_()) rs_->MoveNext();
  // Stepping on from the last of 5 rows reaches EOF, and this goes back to row 4 (0-based).
  if (rs_->EOF_() && rs_->RecordCount() > 0) rs_->MoveLast();
  Q_EMIT Reposition();
}
void ControlDatos::MovePrevious() {
  if (!rs_) return;
  if (!rs_->BOF()) rs_->MovePrevious();
  if (rs_->BOF() && rs_->RecordCount() > 0) rs_->MoveFirst();
  Q_EMIT Reposition();
}
void ControlDatos::SetAbsolutePosition(long pos) {
  if (!rs_) return;
  if (pos >= 0 && pos < rs_->RecordCount()) rs_->SetAbsolutePosition(pos);
  Q_EMIT Reposition();
}
void ControlDatos::Refresh() {
  if (rs_) rs_->Requery();  // as the original's Refresh, the rows are read again
  Q_EMIT FilasCambiadas();
  Q_EMIT Reposition();
}

long ControlDatos::RecordCount() const { return rs_ ? rs_->RecordCount() : 0; }
long ControlDatos::AbsolutePosition() const { return rs_ ? rs_->AbsolutePosition() : -1; }
bool ControlDatos::HayFilaActual() const { return rs_ && !rs_->EOF_() && !rs_->BOF() && rs_->AbsolutePosition() >= 0; }

kvx::db::RecordsetPtr ControlDatos::FilaParaMostrar() const {
  return HayFilaActual() && rs_->EditMode() == kvx::db::dbEditNone ? rs_ : nullptr;
}

}  // namespace kvx::forms
