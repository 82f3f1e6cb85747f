/*
 * Keeps the fields and the rows in two vectors and a single index, pos_, as the cursor. Moving
 * changes that index alone, the end tests compare it with the row count, and the value calls read
 * or write the row it points at. Edits land in the rows at once, while the edit mode is merely a
 * flag that callers can query. Searches by criteria throw.
 */
#pragma once
// A recordset over rows held in memory, for tests of the controls that show a
// data control's rows without a database file.

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db/CBaseDatos.h"

namespace kvx::forms::prueba {

class RecordsetMemoria : public kvx::db::CRecordset {
 public:
  RecordsetMemoria(std::vector<kvx::db::CField> campos, std::vector<std::vector<QVariant>> filas)
      : campos_(std::move(campos)), filas_(std::move(filas)) {
    pos_ = filas_.empty() ? 0 : 0;
  }
  // Builds the fields from names alone, the rest of each CField staying at its default; each row
  // must give its values in the order of the names.
  static std::shared_ptr<RecordsetMemoria> Crear(const QStringList& nombres, std::vector<std::vector<QVariant>> filas) {
    std::vector<kvx::db::CField> campos;
    for (const QString& n : nombres) {
      kvx::db::CField f;
      f.Name = n;
      campos.push_back(f);
    }
    return std::make_shared<RecordsetMemoria>(std::move(campos), std::move(filas));
  }

  // With 3 rows pos_ runs from -1 (BOF) to 3 (EOF); an empty set answers true to both.
  bool EOF_() const override { return filas_.empty() || pos_ >= static_cast<long>(filas_.size()); }
  bool BOF() const override { return filas_.empty() || pos_ < 0; }
  void MoveFirst() override { pos_ = 0; }
  void MoveLast() override { pos_ = static_cast<long>(filas_.size()) - 1; }
  void MoveNext() override {
    if (pos_ < static_cast<long>(filas_.size())) ++pos_;
  }
  void MovePrevious() override {
    if (pos_ >= 0) --pos_;
  }
  void Move(long n) override { pos_ += n; }
  long RecordCount() const override { return static_cast<long>(filas_.size()); }
  // Zero-based, and -1 when there is no current row.
  long AbsolutePosition() const override { return EOF_() || BOF() ? -1 : pos_; }
  void SetAbsolutePosition(long p) override { pos_ = p; }
  // The bookmark is the position as decimal text, "2" for the third row, so it marks a place and
  // not a row: deleting an earlier row makes it name the next one.
  QByteArray Bookmark() const override { return QByteArray::number(static_cast<qlonglong>(pos_)); }
  void SetBookmark(const QByteArray& b) override { pos_ = b.toLong(); }
  void FindFirst(const QString&) override { throw std::logic_error("sin criterios"); }
  void FindNext(const QString&) override { throw std::logic_error("sin criterios"); }
  void FindLast(const QString&) override { throw std::logic_error("sin criterios"); }
  void FindPrevious(const QString&) override { throw std::logic_error("sin criterios"); }
  bool NoMatch() const override { return true; }
  int FieldCount() const override { return static_cast<int>(campos_.size()); }
  const kvx::db::CField& Field(int i) const override { return campos_.at(i); }
  // Ignores case; of two fields with the same name the first wins.
  int FieldIndex(const QString& n) const override {
    for (size_t i = 0; i < campos_.size(); ++i)
      if (campos_[i].Name.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
  }
  // Off the rows, at() throws std::out_of_range: a pos_ of -1 becomes a huge unsigned index.
  QVariant Value(int i) const override { return filas_.at(pos_).at(i); }
  QVariant Value(const QString& n) const override {
    const int i = FieldIndex(n);
    if (i < 0) throw std::out_of_range("campo inexistente");
    return Value(i);
  }
  void SetValue(int i, const QVariant& v) override { filas_.at(pos_).at(i) = v; }
  void SetValue(const QString& n, const QVariant& v) override { SetValue(FieldIndex(n), v); }
  void AddNew() override {
    // Appends a row of invalid QVariants, one per field, so RecordCount grows before Update is
    // called.
    filas_.emplace_back(campos_.size());
    pos_ = static_cast<long>(filas_.size()) - 1;
    modo_ = kvx::db::dbEditAdd;
  }
  void Edit() override { modo_ = kvx::db::dbEditInProgress; }
  void Update() override { modo_ = kvx::db::dbEditNone; }
  void CancelUpdate() override { modo_ = kvx::db::dbEditNone; }
  // Needs a current row. pos_ stays, so the following row becomes current, or EOF if the last was
  // erased.
  void Delete() override { filas_.erase(filas_.begin() + pos_); }
  int EditMode() const override { return modo_; }
  bool Updatable() const override { return true; }
  void Requery() override { pos_ = 0; }
  void Close() override {}
  QString Sql() const override { return {}; }

 private:
  std::vector<kvx::db::CField> campos_;
  std::vector<std::vector<QVariant>> filas_;
  long pos_ = 0;
  int modo_ = kvx::db::dbEditNone;
};

}  // namespace kvx::forms::prueba
