#pragma once
// The rows of one statement read once for the whole procedure, each parent's
// rows found by its key. A per-parent statement
//   SELECT <columns> FROM <table> WHERE <shared filters> And k1=v1 And k2=v2 [Order by o]
// becomes one statement with the key columns appended to its columns and its
// rows ordered by the key first and then by o: every parent's rows come in the
// order the per-parent statement gave them wherever (key, o) names one row,
// which is what the writers rely on (the key plus o holds the table's primary
// key, or the key alone does and a parent has one row at most).

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

#include "platform/db/CBaseDatos.h"

namespace kvx::transfer {

class Lote {
 public:
  // Reads every row of rs; its last `claves` columns are the parent key.
  Lote(CRecordset& rs, int claves);

  int Columnas() const { return static_cast<int>(campos_.size()); }
  const db::CField& Campo(int i) const { return campos_[i]; }
  // -1 when no written column carries the name (letter case ignored)
  int Indice(const QString& nombre) const;
  const QVariant& Valor(size_t fila, int columna) const { return valores_[fila * ancho_ + columna]; }
  // The rows of one parent in the statement's order (none: empty). A row whose
  // key is Null or not a whole number belongs to no parent, as `k=v` would
  // never select it.
  const std::vector<size_t>& Filas(const std::vector<qlonglong>& clave) const;

 private:
  std::vector<db::CField> campos_;
  size_t ancho_ = 0;
  std::vector<QVariant> valores_;
  std::map<std::vector<qlonglong>, std::vector<size_t>> grupos_;
};

// One row of a procedure-wide read, as the writers read a recordset's row.
struct FilaLote {
  const Lote* lote;
  size_t fila;
};

}  // namespace kvx::transfer
