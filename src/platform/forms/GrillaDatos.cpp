/*
 * A data grid that shows the rows of a ControlDatos's recordset and keeps the grid's current row
 * and the recordset's current record in step. CargarFilas binds columns to fields and fills the
 * model, either by reading the recordset in place or by copying the bound fields; the model's
 * orden then maps shown rows to record positions, so sorting never touches the recordset. Movement
 * runs both ways: a row the user picks goes out through FilaAlDatos, and a reposition of the data
 * control comes in through DesdeDatos, with moviendo_ marking the grid's own moves so that the
 * selection handlers ignore them. Text typed in cells stays in the model's editados until a reload
 * or a sort drops it. Key presses pass through eventFilter, which lets handlers change or drop a
 * key before the view or the cell's editor gets it.
 */
#include "platform/forms/GrillaDatos.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TablaAccesible.h"
#include "platform/forms/Teclado.h"

namespace kvx::forms {

// Rows of the recordset as the grid shows them.
class ModeloGrillaDatos : public QAbstractTableModel {
 public:
  explicit ModeloGrillaDatos(GrillaDatos* g) : QAbstractTableModel(g), g_(g) {}

  // A row's index is its position in the data control's recordset (its
  // AbsolutePosition when the rows were loaded). A recordset that reads its
  // rows in place is read there: the grid keeps only each row's place in it;
  // any other has its bound fields copied.
  struct Fila {
    std::vector<QVariant> valores;  // the bound fields only, by slot (ranuraDeCampo)
  };
  std::vector<QString> campos;      // recordset field names
  std::vector<Fila> filas;          // the copied rows
  bool enLugar = false;             // or read in `fuente`:
  std::vector<qint32> lugares;      // at these places (none: row k at place k)
  std::weak_ptr<kvx::db::CRecordset> fuente;
  std::vector<int> orden;           // shown row -> row index
  std::vector<int> campoDeColumna;  // column -> field index (-1 unbound)
  std::vector<int> ranuraDeCampo;   // field index -> its slot in a row's valores (-1 not kept)
  // These texts win over the recordset's values in Texto. The key is the shown row, not the
  // record, so the entries mean nothing once the order changes; Ordenar and CargarFilas empty the
  // map for that reason.
  std::map<std::pair<int, int>, QString> editados;  // (shown row, column) -> text

  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : static_cast<int>(orden.size()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : g_->ColumnCount(); }

  // The value under a cell, leaving out any text pending in editados. The shown row goes through
  // orden first: with orden {2, 0, 1}, shown row 0 reads row 2.
  QVariant Valor(int fila, int col) const {
    if (fila < 0 || fila >= static_cast<int>(orden.size()) || col < 0 || col >= static_cast<int>(campoDeColumna.size()))
      return QVariant();
    const int campo = campoDeColumna[col];
    if (campo < 0) return QVariant();
    const int k = orden[fila];
    // The data control's current row is read live, so that an edit the window
    // made through the recordset shows without a reload.
    if (k == posicionActual && g_->datos_) {
      // At EOF or BOF there is no current record to read, so the cell falls back to the stored
      // value.
      if (auto rs = g_->datos_->Recordset(); rs && !rs->EOF_() && !rs->BOF() && campo < rs->FieldCount()) {
        try {
          return rs->Value(campo);
        } catch (const std::exception&) {
          // Passes: a cell being painted cannot show a box; it shows the row
          // as it was loaded, and the window's own read tells the failure.
        }
      }
    }
    return Guardado(k, campo);
  }
  // Row k's value of a field: as the recordset keeps it, or as copied at the load.
  QVariant Guardado(int k, int campo) const {
    // A field that no column was bound to at the last load has slot -1 and gives an empty value.
    if (size_t(campo) >= ranuraDeCampo.size() || ranuraDeCampo[size_t(campo)] < 0) return QVariant();
    if (enLugar) {
      // The grid holds the recordset weakly, so once its owners let it go the cells turn empty
      // instead of keeping it alive.
      const auto rs = fuente.lock();
      return rs ? rs->ValorEnLugar(lugares.empty() ? k : lugares[size_t(k)], campo) : QVariant();
    }
    return filas[size_t(k)].valores[size_t(ranuraDeCampo[size_t(campo)])];
  }
  // Index of the data control's current row, in the same terms as the entries of orden, or -1 for
  // none. DesdeDatos sets it, and Valor uses it to pick the row that is read live.
  long posicionActual = -1;

  // What a cell shows: the pending text if there is one, as typed and without the mask, otherwise
  // the value formatted by the column's NumberFormat, or by TextoPantalla when it has none.
  QString Texto(int fila, int col) const {
    auto it = editados.find({fila, col});
    if (it != editados.end()) return it->second;
    if (col < 0 || col >= g_->ColumnCount()) return QString();
    const QVariant v = Valor(fila, col);
    const QString& mascara = g_->columnas_[col]->NumberFormat;
    return mascara.isEmpty() ? format::TextoPantalla(v) : format::AplicarMascara(v, mascara);
  }

  QVariant data(const QModelIndex& i, int rol) const override {
    if (!i.isValid()) return QVariant();
    if (rol == Qt::DisplayRole || rol == Qt::EditRole || rol == Qt::AccessibleTextRole) return Texto(i.row(), i.column());
    if (rol == Qt::TextAlignmentRole) {
      const int a = g_->columnas_[i.column()]->Alignment;
      if (a == dbgRight) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      if (a == dbgCenter) return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
      // General alignment follows the type of the cell's own value, so one column can mix both
      // sides: an integer or a double goes right, while text, dates and empty values go left.
      if (a == dbgGeneral) {
        const QVariant v = Valor(i.row(), i.column());
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                            v.typeId() == QMetaType::LongLong;
        return QVariant::fromValue((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return QVariant();
  }

  QVariant headerData(int s, Qt::Orientation o, int rol) const override {
    if (rol != Qt::DisplayRole) return QVariant();
    if (o == Qt::Horizontal) return s < g_->ColumnCount() ? g_->columnas_[s]->Caption : QString();
    return QVariant();
  }

  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The view's edit triggers are off, so this flag alone opens no editor; the double-click
    // handler and eventFilter test it before they start one.
    if (g_->AllowUpdate && i.column() < g_->ColumnCount() && !g_->columnas_[i.column()]->Locked) f |= Qt::ItemIsEditable;
    return f;
  }

  // Called when an editor commits. A handler of BeforeColUpdate that sets cancelar to nonzero
  // leaves the old text in place; otherwise the new text goes to editados only, and writing it to
  // the recordset is left to whoever handles the After signals.
  bool setData(const QModelIndex& i, const QVariant& v, int rol) override {
    if (rol != Qt::EditRole || !i.isValid()) return false;
    const int col = i.column();
    QVariant anterior = Texto(i.row(), col);
    int cancelar = 0;
    Q_EMIT g_->BeforeColUpdate(col, anterior, cancelar);
    if (cancelar) return false;
    editados[{i.row(), col}] = v.toString();
    Q_EMIT dataChanged(i, i);
    Q_EMIT g_->AfterColUpdate(col);
    Q_EMIT g_->AfterColEdit(col);
    return true;
  }

  // Opens the model's protected reset to the grid. Changes to columnas_, campoDeColumna or orden
  // belong between Empezar and Terminar, because rowCount and columnCount read them directly and
  // the view must not see them half changed.
  void Empezar() { beginResetModel(); }
  void Terminar() { endResetModel(); }

 private:
  GrillaDatos* g_;
};

// ---- columns ----
QString ColumnaGrilla::Text() const { return grilla_ ? grilla_->modelo_->Texto(grilla_->Row(), indice_) : QString(); }
// Puts text in the current row's cell without the BeforeColUpdate and AfterColUpdate signals that
// setData raises, so a handler of those can call it without setting them off again. With no
// current row it does nothing.
void ColumnaGrilla::SetText(const QString& t) {
  if (!grilla_ || grilla_->Row() < 0) return;
  grilla_->modelo_->editados[{grilla_->Row(), indice_}] = t;
  const QModelIndex i = grilla_->modelo_->index(grilla_->Row(), indice_);
  Q_EMIT grilla_->modelo_->dataChanged(i, i);
}
// Text gives the pending edit when there is one; Value gives what lies underneath, so the two
// differ while a typed text has not been stored.
QVariant ColumnaGrilla::Value() const { return grilla_ ? grilla_->modelo_->Valor(grilla_->Row(), indice_) : QVariant(); }
QString ColumnaGrilla::CellText(int fila) const { return grilla_ ? grilla_->modelo_->Texto(fila, indice_) : QString(); }

// ---- grid ----
GrillaDatos::GrillaDatos(QWidget* parent) : QWidget(parent) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  titulo_ = new QLabel(this);
  titulo_->setAlignment(Qt::AlignCenter);
  titulo_->setVisible(false);
  vista_ = new VistaTabla(this);
  modelo_ = new ModeloGrillaDatos(this);
  vista_->setModel(modelo_);
  vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vista_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The view never opens an editor by itself, so that BeforeColEdit is raised first and can
  // refuse.
  vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista_->verticalHeader()->setDefaultSectionSize(18);
  vista_->verticalHeader()->setFixedWidth(14);
  // Tab moves on to the next control of the window instead of the next cell.
  vista_->setTabKeyNavigation(false);
  l->addWidget(titulo_);
  l->addWidget(vista_);
  setFocusProxy(vista_);
  titulo_->setBuddy(vista_);
  // a header click is a HeadClick, not a column selection
  disconnect(vista_->horizontalHeader(), &QHeaderView::sectionPressed, vista_, nullptr);
  disconnect(vista_->horizontalHeader(), &QHeaderView::sectionEntered, vista_, nullptr);
  connect(vista_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Q_EMIT HeadClick(c); });
  connect(vista_, &QTableView::clicked, this, [this](const QModelIndex&) { Q_EMIT Click(); });
  // The order matters: BeforeColEdit may refuse, edit creates the editor, VigilarEditor can only
  // then find it, and ColEdit tells that it is open. DblClick follows in any case, even when the
  // cell is not editable or the edit was refused.
  connect(vista_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (AllowUpdate && i.isValid() && (modelo_->flags(i) & Qt::ItemIsEditable)) {
      int cancelar = 0;
      Q_EMIT BeforeColEdit(i.column(), 0, cancelar);
      if (!cancelar) {
        vista_->edit(i);
        VigilarEditor();
        Q_EMIT ColEdit(i.column());
      }
    }
    Q_EMIT DblClick();
  });
  // Connected after setModel, which gives the view a new selection model; a connection made
  // earlier would be to the wrong object.
  connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& actual, const QModelIndex& previo) {
            if (moviendo_) return;
            const int filaAntes = previo.isValid() ? previo.row() : -1;
            const int colAntes = previo.isValid() ? previo.column() : -1;
            // Only a change of row moves the recordset; going across the columns of one row does
            // not. It happens before RowColChange, so a handler of that signal already reads the
            // new record.
            if (actual.isValid() && actual.row() != filaAntes) FilaAlDatos();
            ultimaFila_ = actual.row();
            ultimaCol_ = actual.column();
            Q_EMIT RowColChange(filaAntes, colAntes);
          });
  connect(vista_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection&, const QItemSelection&) {
            if (moviendo_) return;
            const auto filas = vista_->selectionModel()->selectedRows();
            // SelChange is for selections of several rows; a single selected row is plain movement
            // and has been told by RowColChange.
            if (filas.size() <= 1) return;
            int cancelar = 0;
            Q_EMIT SelChange(cancelar);
            if (cancelar) {
              moviendo_ = true;
              const QModelIndex cur = vista_->currentIndex();
              // A refused selection shrinks back to the current row. The guard keeps this change
              // from entering the handler again.
              vista_->selectionModel()->select(cur, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
              moviendo_ = false;
            }
          });
  vista_->installEventFilter(this);
}

GrillaDatos::~GrillaDatos() = default;

// Accepts null, which empties the grid. The old control's signals are cut first so that it cannot
// reload a grid that now shows another.
void GrillaDatos::SetDataSource(ControlDatos* datos) {
  if (datos_) disconnect(datos_, nullptr, this, nullptr);
  datos_ = datos;
  if (datos_) {
    connect(datos_, &ControlDatos::RecordsetCambiado, this, [this] {
      // Columns are made from the fields only when none exist; columns declared by the window are
      // left as they are.
      if (columnas_.empty() && datos_->Recordset()) {
        auto rs = datos_->Recordset();
        // every field's column under one reset of the model: a reset a
        // column lays the view's header out again
        modelo_->Empezar();
        for (int i = 0; i < rs->FieldCount(); ++i) {
          ColumnaGrilla& c = InsertarColumna(i);
          c.Caption = rs->Field(i).Name;
          c.DataField = rs->Field(i).Name;
        }
        modelo_->Terminar();
      }
    });
    connect(datos_, &ControlDatos::FilasCambiadas, this, [this] { CargarFilas(); });
    connect(datos_, &ControlDatos::Reposition, this, [this] { DesdeDatos(); });
    // The grid does not own the data control, so the pointer is cleared when the control goes away
    // first.
    connect(datos_, &QObject::destroyed, this, [this] { datos_ = nullptr; });
  }
  CargarFilas();
}

// Asking for a column that does not exist creates it: on a grid with two columns, Columns(4) adds
// 2, 3 and 4. A negative index means column 0. The reference stays good while other columns are
// added, since the vector holds pointers, but not after its own column is removed.
ColumnaGrilla& GrillaDatos::Columns(int i) {
  if (i < 0) i = 0;
  while (i >= ColumnCount()) AddColumn(ColumnCount());
  return *columnas_[i];
}

// Blanks the columns without removing them, so their indexes and widths stay. The view follows at
// the next AplicarColumnas and the bindings at the next CargarFilas.
void GrillaDatos::OcultarColumnas() {
  for (int i = 0; i < ColumnCount(); ++i) {
    ColumnaGrilla& c = Columns(i);
    c.Caption.clear();
    c.DataField.clear();
    c.NumberFormat.clear();
    c.Alignment = dbgLeft;
    c.Visible = false;
  }
}

ColumnaGrilla& GrillaDatos::AddColumn(int indice) {
  modelo_->Empezar();
  ColumnaGrilla& c = InsertarColumna(indice);
  modelo_->Terminar();
  return c;
}

// The caller must have the model under reset, as AddColumn and the handler of RecordsetCambiado
// do. An index out of range appends. Columns to the right shift by one, hence the renumbering:
// inserting at 1 among three turns the old 1 and 2 into 2 and 3.
ColumnaGrilla& GrillaDatos::InsertarColumna(int indice) {
  if (indice < 0 || indice > ColumnCount()) indice = ColumnCount();
  auto c = std::make_unique<ColumnaGrilla>();
  c->grilla_ = this;
  columnas_.insert(columnas_.begin() + indice, std::move(c));
  for (int k = 0; k < ColumnCount(); ++k) columnas_[k]->indice_ = k;
  // The binding shifts along with the columns, and the new one stays unbound at -1 until
  // CargarFilas looks up its DataField.
  modelo_->campoDeColumna.insert(modelo_->campoDeColumna.begin() + std::min<size_t>(indice, modelo_->campoDeColumna.size()), -1);
  return *columnas_[indice];
}

// Destroys the column, so references to it must not be used afterwards. The remaining ones are
// renumbered because they read their cells by indice_.
void GrillaDatos::RemoveColumn(int indice) {
  if (indice < 0 || indice >= ColumnCount()) return;
  modelo_->Empezar();
  columnas_.erase(columnas_.begin() + indice);
  for (int k = 0; k < ColumnCount(); ++k) columnas_[k]->indice_ = k;
  if (indice < static_cast<int>(modelo_->campoDeColumna.size()))
    modelo_->campoDeColumna.erase(modelo_->campoDeColumna.begin() + indice);
  modelo_->Terminar();
}

// Keeps the first n columns. They hold their places, so no renumbering is needed.
void GrillaDatos::ConservarColumnas(int n) {
  n = std::max(0, n);
  if (ColumnCount() <= n) return;
  modelo_->Empezar();
  columnas_.resize(size_t(n));
  if (modelo_->campoDeColumna.size() > size_t(n)) modelo_->campoDeColumna.resize(size_t(n));
  modelo_->Terminar();
}

// With no columns left, the next RecordsetCambiado builds them from the recordset's fields.
void GrillaDatos::ClearColumns() {
  modelo_->Empezar();
  columnas_.clear();
  modelo_->campoDeColumna.clear();
  modelo_->Terminar();
}

// ReBind and Refresh are the same full reload: pending texts are dropped and the rows return to
// the recordset's own order, undoing a sort.
void GrillaDatos::ReBind() { CargarFilas(); }
void GrillaDatos::Refresh() { CargarFilas(); }

QString GrillaDatos::Caption() const { return titulo_->text(); }
void GrillaDatos::SetCaption(const QString& c) {
  titulo_->setText(c);
  titulo_->setVisible(!c.isEmpty());
  // No caption: the grid is named as its window names it (TablaAccesible).
  vista_->setAccessibleName(c);
}

int GrillaDatos::FilasVisibles() const { return modelo_->rowCount(); }
int GrillaDatos::Row() const { return vista_->currentIndex().isValid() ? vista_->currentIndex().row() : -1; }
// Acts like a move by the user: it is not guarded by moviendo_, so the recordset follows and
// RowColChange is raised.
void GrillaDatos::SetRow(int fila) {
  if (fila < 0 || fila >= FilasVisibles()) return;
  vista_->setCurrentIndex(modelo_->index(fila, std::max(0, Col())));
}
int GrillaDatos::Col() const { return vista_->currentIndex().isValid() ? vista_->currentIndex().column() : -1; }
// Unlike SetRow, this is a silent move: under moviendo_ neither the recordset nor RowColChange
// reacts.
void GrillaDatos::SetCol(int col) {
  if (col < 0 || col >= ColumnCount()) return;
  const int f = std::max(0, Row());
  moviendo_ = true;
  vista_->setCurrentIndex(modelo_->index(f, col));
  moviendo_ = false;
}
QString GrillaDatos::Texto(int fila, int col) const { return modelo_->Texto(fila, col); }
QVariant GrillaDatos::ValorCelda(int fila, int col) const { return modelo_->Valor(fila, col); }

// Sorts only orden; the recordset and the stored rows stay put. The column must have been bound to
// a field at the last load, otherwise nothing happens.
void GrillaDatos::Ordenar(int col, bool asc) {
  if (col < 0 || col >= ColumnCount()) return;
  const int campo = col < static_cast<int>(modelo_->campoDeColumna.size()) ? modelo_->campoDeColumna[col] : -1;
  if (campo < 0 || size_t(campo) >= modelo_->ranuraDeCampo.size() || modelo_->ranuraDeCampo[size_t(campo)] < 0) return;
  // Taken before the reset, which loses the view's current cell; it serves below to find the same
  // record at its new row.
  const long pos = datos_ ? datos_->AbsolutePosition() : -1;
  modelo_->Empezar();
  modelo_->editados.clear();
  // The keys are read once, ahead of the sort, and indexed by row index, the same numbers orden
  // holds. Reading them in the comparison would fetch the same values over and over.
  std::vector<QVariant> claves(modelo_->orden.size());
  for (size_t k = 0; k < claves.size(); ++k) claves[k] = modelo_->Guardado(int(k), campo);
  // A stable sort leaves equal keys in the order they had, so sorting by one column and then by
  // another keeps the first order within ties.
  std::stable_sort(modelo_->orden.begin(), modelo_->orden.end(), [&](int a, int b) {
    const QVariant& x = claves[size_t(a)];
    const QVariant& y = claves[size_t(b)];
    const bool nx = !x.isValid() || x.isNull(), ny = !y.isValid() || y.isNull();
    // Nulls count as the lowest value: first when ascending, last when descending. Two nulls are
    // equal.
    if (nx || ny) return asc ? (nx && !ny) : (!nx && ny);
    bool ok1 = false, ok2 = false;
    const double dx = x.toDouble(&ok1), dy = y.toDouble(&ok2);
    int r;
    // Numeric comparison needs both values to be numbers by type. Thus 9 comes before 10 in a
    // numeric field, but the texts "10" and "9" compare as text and "10" comes first.
    if (ok1 && ok2 && x.typeId() != QMetaType::QString && y.typeId() != QMetaType::QString) r = dx < dy ? -1 : dx > dy ? 1 : 0;
    else r = QString::compare(x.toString(), y.toString(), Qt::CaseInsensitive);
    return asc ? r < 0 : r > 0;
  });
  modelo_->Terminar();
  AplicarColumnas();
  const int f = FilaDeRegistro(pos);
  if (f >= 0) {
    moviendo_ = true;
    vista_->setCurrentIndex(modelo_->index(f, 0));
    moviendo_ = false;
  }
}

// Rebuilds the model from the data control's recordset. Without a recordset, or with one in the
// middle of an edit, the grid is left with no rows.
void GrillaDatos::CargarFilas() {
  modelo_->Empezar();
  modelo_->filas.clear();
  modelo_->enLugar = false;
  modelo_->lugares.clear();
  modelo_->fuente.reset();
  modelo_->orden.clear();
  modelo_->campos.clear();
  modelo_->editados.clear();
  modelo_->campoDeColumna.assign(columnas_.size(), -1);
  auto rs = datos_ ? datos_->Recordset() : nullptr;
  if (rs) {
    for (int i = 0; i < rs->FieldCount(); ++i) modelo_->campos.push_back(rs->Field(i).Name);
    for (size_t c = 0; c < columnas_.size(); ++c) {
      const QString& df = columnas_[c]->DataField;
      if (df.isEmpty()) continue;
      int idx = rs->FieldIndex(df);
      if (idx < 0) {
        // When the exact name is not found, the first field that matches without regard to case,
        // or by the part after the last dot, is taken: a DataField "p.Nombre" finds a field
        // "nombre". With no match the column stays unbound.
        const QString corto = df.section(u'.', -1);
        for (int i = 0; i < rs->FieldCount() && idx < 0; ++i)
          if (rs->Field(i).Name.compare(df, Qt::CaseInsensitive) == 0 ||
              rs->Field(i).Name.section(u'.', -1).compare(corto, Qt::CaseInsensitive) == 0)
            idx = i;
      }
      modelo_->campoDeColumna[c] = idx;
    }
    // A row holds only the fields the columns show.
    std::vector<int> leidos;
    // Gives each bound field one slot, however many columns show it. Columns on fields 4, 1 and 4
    // leave leidos as {4, 1}, with field 4 in slot 0 and field 1 in slot 1.
    modelo_->ranuraDeCampo.assign(size_t(rs->FieldCount()), -1);
    for (int idx : modelo_->campoDeColumna)
      if (idx >= 0 && modelo_->ranuraDeCampo[size_t(idx)] < 0) {
        modelo_->ranuraDeCampo[size_t(idx)] = int(leidos.size());
        leidos.push_back(idx);
      }
    // The copy below walks the recordset and would leave the record being edited, so no rows are
    // read during an edit.
    const bool editando = rs->EditMode() != kvx::db::dbEditNone;
    // A negative count means that the rows cannot be read in place and must be copied.
    const long lugares = !editando && rs->RecordCount() > 0 ? rs->LugaresCargados() : -1;
    if (lugares >= 0) {
      // read in place: the live rows' places, in the recordset's order
      long vivas = 0;
      for (long l = 0; l < lugares; ++l) vivas += !rs->LugarBorrado(l);
      // The list of places is needed only when some are deleted. With four places and place 1
      // deleted, lugares becomes {0, 2, 3} and row 1 reads place 2; with none deleted it stays
      // empty and row k is place k.
      if (vivas < lugares)
        for (long l = 0; l < lugares; ++l)
          if (!rs->LugarBorrado(l)) modelo_->lugares.push_back(qint32(l));
      modelo_->enLugar = true;
      modelo_->orden.resize(size_t(vivas));
      for (size_t k = 0; k < modelo_->orden.size(); ++k) modelo_->orden[k] = int(k);
      modelo_->fuente = rs;
    } else if (!editando && rs->RecordCount() > 0) {
      // The walk moves the recordset that the window also uses, so its position is noted here and
      // put back afterwards, including a stand before the first record or past the last.
      const long pos = rs->AbsolutePosition();
      const bool alFinal = rs->EOF_(), alInicio = rs->BOF();
      rs->MoveFirst();
      while (!rs->EOF_()) {
        ModeloGrillaDatos::Fila f;
        f.valores.reserve(leidos.size());
        for (int i : leidos) f.valores.push_back(rs->Value(i));
        modelo_->orden.push_back(static_cast<int>(modelo_->filas.size()));
        modelo_->filas.push_back(std::move(f));
        rs->MoveNext();
      }
      if (pos >= 0) rs->SetAbsolutePosition(pos);
      else if (alInicio) {
        // One step back from the first record is what brings BOF back; the EOF case mirrors it
        // from the last record.
        rs->MoveFirst();
        rs->MovePrevious();
      } else if (alFinal) {
        rs->MoveLast();
        rs->MoveNext();
      }
    }
  }
  modelo_->Terminar();
  // Both calls come after the reset has ended, since it discards the view's current cell: first
  // widths and visibility, then the data control's current row.
  AplicarColumnas();
  DesdeDatos();
}


// Column widths are kept in twips, 15 to the pixel: a Width of 1500 opens at 100 pixels. The
// widening for the caption applies to the view alone and leaves Width as declared.
void GrillaDatos::AplicarColumnas() {
  for (int c = 0; c < ColumnCount(); ++c) {
    vista_->setColumnHidden(c, !columnas_[c]->Visible);
    // a header is never cut: a column declared narrower than its caption
    // opens as wide as the caption needs (a width of 0 still hides it)
    int ancho = std::max(0, columnas_[c]->Width / 15);
    if (ancho > 0 && columnas_[c]->Visible) ancho = std::max(ancho, AnchoCaption(c));
    vista_->setColumnWidth(c, ancho);
  }
}

// The caption's width in pixels, remembered per column because AplicarColumnas asks for it on each
// pass. A change of caption, font, style or resolution fails the comparison and measures again,
// which also covers an entry left by a column that has since been removed.
int GrillaDatos::AnchoCaption(int columna) const {
  const QHeaderView* h = vista_->horizontalHeader();
  const QString& caption = columnas_[columna]->Caption;
  const QFont& fuente = h->font();
  const QStyle* estilo = h->style();
  const int dpi = h->logicalDpiX();
  if (anchosMedidos_.size() < columnas_.size()) anchosMedidos_.resize(columnas_.size());
  AnchoMedido& m = anchosMedidos_[size_t(columna)];
  if (m.estilo == estilo && m.dpi == dpi && m.caption == caption && m.fuente == fuente) return m.ancho;
  const int margen = estilo->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  m = {caption, fuente, estilo, dpi, h->fontMetrics().horizontalAdvance(caption) + 2 * margen};
  return m.ancho;
}

// The pixels left for columns. The scroll bar is discounted whether or not it shows: 300 wide with
// a 14 selector, a 16 bar and a frame of 1 leaves 268.
int GrillaDatos::AnchoUtil() const {
  // the view fills the grid's width
  const QHeaderView* selector = vista_->verticalHeader();
  return width() - (selector && !selector->isHidden() ? selector->width() : 0) -
         vista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista_) - 2 * vista_->frameWidth();
}

// Narrows one column by what the columns exceed the useful width, but never below its caption.
// With 320 used of 268, a column of 120 goes to 68. The result is stored in Width, so later passes
// keep it.
void GrillaDatos::AjustarColumna(int columna) {
  if (columna < 0 || columna >= ColumnCount() || vista_->isColumnHidden(columna)) return;
  const int sobra = vista_->horizontalHeader()->length() - AnchoUtil();
  if (sobra <= 0) return;
  const int ancho = std::max(AnchoCaption(columna), vista_->columnWidth(columna) - sobra);
  columnas_[columna]->Width = Twips(ancho);
  AplicarColumnas();
}

// Widens the listed columns to fit their longest shown text, taking room first from the unused
// width and then from cedente. Columns earlier in the list are served first. The texts of all the
// rows are measured, so the cost grows with the rows.
void GrillaDatos::AmpliarColumnas(const std::vector<int>& columnas, int cedente) {
  const QFontMetrics fm(vista_->font());
  const int margen = 2 * (vista_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista_) + 1) + 4;
  auto necesario = [&](int col) {
    int w = 0;
    for (int f = 0; f < FilasVisibles(); ++f) w = std::max(w, fm.horizontalAdvance(Texto(f, col)));
    return Twips(w + margen);
  };
  auto visible = [&](int c) { return c >= 0 && c < ColumnCount() && columnas_[c]->Visible && columnas_[c]->Width > 0; };
  int ocupado = 0;
  for (int c = 0; c < ColumnCount(); ++c)
    if (visible(c)) ocupado += columnas_[c]->Width;
  int libre = std::max(0, Twips(AnchoUtil()) - ocupado);
  // The yielding column gives only what its own texts do not need.
  int cede = visible(cedente) ? std::max(0, columnas_[cedente]->Width - necesario(cedente)) : 0;
  bool cambio = false;
  for (int c : columnas) {
    if (!visible(c) || c == cedente) continue;
    const int falta = necesario(c) - columnas_[c]->Width;
    if (falta <= 0) continue;
    // Lacking 300 with 200 free and 500 to yield, a column takes 200 from the free width and 100
    // from cedente, leaving 0 and 400 for the next.
    const int deLibre = std::min(falta, libre), deCedente = std::min(falta - deLibre, cede);
    libre -= deLibre;
    cede -= deCedente;
    columnas_[cedente]->Width -= deCedente;
    columnas_[c]->Width += deLibre + deCedente;
    cambio = cambio || deLibre + deCedente > 0;
  }
  if (cambio) AplicarColumnas();
}

// The reverse of orden: the shown row of a record position, by linear search, or -1 if the grid
// does not hold it.
int GrillaDatos::FilaDeRegistro(long pos) const {
  if (pos < 0) return -1;
  for (size_t i = 0; i < modelo_->orden.size(); ++i)
    if (modelo_->orden[i] == pos) return static_cast<int>(i);
  return -1;
}

// Brings the grid to the data control's current record, keeping the current column. If that record
// has no shown row, the selection is cleared.
void GrillaDatos::DesdeDatos() {
  if (!datos_) return;
  modelo_->posicionActual = datos_->AbsolutePosition();
  const int f = FilaDeRegistro(modelo_->posicionActual);
  moviendo_ = true;
  if (f >= 0) {
    const int c = std::max(0, Col());
    const QModelIndex i = modelo_->index(f, c);
    // The cell already current and its row alone selected (a read fires the
    // grid's load and then the data control's reposition, at the same row):
    // setting them again would only redo the selection's work.
    const QItemSelection sel = vista_->selectionModel()->selection();
    const bool yaEsta = vista_->currentIndex() == i && sel.size() == 1 && sel.front().top() == f &&
                        sel.front().bottom() == f && sel.front().left() == 0 &&
                        sel.front().right() == modelo_->columnCount() - 1;
    if (!yaEsta) {
      vista_->setCurrentIndex(i);
      vista_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  } else {
    vista_->selectionModel()->clearSelection();
  }
  moviendo_ = false;
}

// The recordset is sent to the position held in orden, not to the shown row: with orden {2, 0, 1},
// picking the top row asks for position 2.
void GrillaDatos::FilaAlDatos() {
  if (!datos_) return;
  const int f = Row();
  if (f < 0 || f >= static_cast<int>(modelo_->orden.size())) return;
  const long pos = modelo_->orden[size_t(f)];
  moviendo_ = true;
  datos_->SetAbsolutePosition(pos);
  moviendo_ = false;
}

// The view puts cell editors directly under its viewport. Hidden children are passed over, as a
// closed editor may linger there until it is deleted.
QWidget* GrillaDatos::Editor() const {
  for (QWidget* w : vista_->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible()) return w;
  return nullptr;
}

// Must follow edit at once, since each edit may create a new widget that the filter does not yet
// watch.
void GrillaDatos::VigilarEditor() {
  if (QWidget* ed = Editor()) ed->installEventFilter(this);
}

// Sends a key to the open editor, or to the view when there is none. Codes 8 and 13 become
// Backspace and Return; others travel as text with key 0. While reenviando_ is set, eventFilter
// does not raise KeyPress again for a key sent to the editor.
void GrillaDatos::EnviarTecla(int keyAscii) {
  QWidget* destino = Editor();
  if (!destino) destino = vista_;
  const int qtKey = keyAscii == 8 ? Qt::Key_Backspace : keyAscii == 13 ? Qt::Key_Return : 0;
  const QString texto = keyAscii == 8 ? QString(QChar(8)) : QString(QChar(keyAscii));
  reenviando_ = true;
  QKeyEvent ev(QEvent::KeyPress, qtKey, Qt::NoModifier, texto);
  QApplication::sendEvent(destino, &ev);
  reenviando_ = false;
}

bool GrillaDatos::eventFilter(QObject* o, QEvent* e) {
  // Keys typed into a cell's editor raise KeyPress too; a key set to 0 is dropped.
  if (o != vista_ && e->type() == QEvent::KeyPress && !reenviando_ && o == Editor()) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool borrar = k->key() == Qt::Key_Backspace;
    if (!k->text().isEmpty() || borrar) {
      int ascii = borrar ? 8 : k->text()[0].unicode();
      const int antes = ascii;
      // The handler gets the code by reference. If it turns 97 ('a') into 65 ('A'), the original
      // press is swallowed and 65 is sent in its place; if it sets 0, nothing reaches the editor.
      if (ascii >= 8) Q_EMIT KeyPress(ascii);
      if (ascii == 0) return true;
      if (ascii != antes) {
        EnviarTecla(ascii);
        return true;
      }
    }
    return QWidget::eventFilter(o, e);
  }
  if (o == vista_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Qt's codes below 256 cover letters, digits and signs; Return, the arrows and the function
    // keys lie far above, so they raise no KeyDown and go on to the view.
    int codigo = k->key() < 256 ? k->key() : 0;
    if (codigo) {
      Q_EMIT KeyDown(codigo, 0);
      if (codigo == 0) return true;
    }
    if (!k->text().isEmpty() && k->text()[0].unicode() >= 8 && !EsAtajo(k->modifiers())) {
      int ascii = k->text()[0].unicode();
      Q_EMIT KeyPress(ascii);
      if (ascii == 0) return true;
      const QModelIndex i = vista_->currentIndex();
      // A printable key on an editable cell starts the edit, as a double click does, but
      // BeforeColEdit receives the key's code instead of 0.
      if (AllowUpdate && i.isValid() && (modelo_->flags(i) & Qt::ItemIsEditable) && ascii >= 32) {
        int cancelar = 0;
        Q_EMIT BeforeColEdit(i.column(), ascii, cancelar);
        if (cancelar) return true;
        vista_->edit(i);
        VigilarEditor();
        Q_EMIT ColEdit(i.column());
        // The press that opened the editor was delivered to the view, so it is sent again to the
        // editor; without this the first character typed would be lost. It carries the code as
        // KeyPress left it, and reenviando_ prevents a second KeyPress.
        if (QWidget* editor = Editor()) {
          editor->setFocus();
          reenviando_ = true;
          QKeyEvent otro(QEvent::KeyPress, 0, k->modifiers(), QString(QChar(ascii)));
          QApplication::sendEvent(editor, &otro);
          reenviando_ = false;
        }
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace kvx::forms
