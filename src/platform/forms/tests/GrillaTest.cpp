#include <QAccessible>
#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "Ayudas.h"
#include "RecordsetMemoria.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

using prueba::ConGuion;
using prueba::RecordsetMemoria;

class VentanaGrilla : public Ventana {
 public:
  VentanaGrilla() {
    SetTamanioTwips(12000, 5000);
    Declarar({
        {.nombre = "dtaPrueba", .tipo = TipoControl::Data},
        {.nombre = "dbgPrueba", .tipo = TipoControl::DBGrid, .caption = "Titulares", .left = 0, .top = 0, .width = 11800, .height = 4500},
    });
    grilla = Ctl<GrillaDatos>("dbgPrueba");
    datos = Ctl<ControlDatos>("dtaPrueba");
    grilla->SetDataSource(datos);
    QObject::connect(datos, &ControlDatos::Reposition, [this] { ++reposiciones; });
  }
  void DefinoGrilla() {
    struct Col {
      const char* caption;
      const char* campo;
      const char* formato;
      int ancho, alineacion;
      bool visible;
    } cols[] = {
        {"Apellido", "tit_Apell", "", 2000, dbgLeft, true},
        {"Superficie", "sup", "#####0.00", 1500, dbgRight, true},
        {"Porc.", "porc", "######.#0", 900, dbgRight, true},
        {"CUIT", "CuitT", "##-########-#", 1800, dbgCenter, true},
        {"Estado", "s.est_Descr", "", 1600, dbgLeft, true},
        {"Id", "Id", "", 500, dbgLeft, false},
    };
    for (int i = 0; i < 6; ++i) {
      ColumnaGrilla& c = grilla->Columns(i);
      c.Caption = cols[i].caption;
      c.DataField = cols[i].campo;
      c.NumberFormat = cols[i].formato;
      c.Width = cols[i].ancho;
      c.Alignment = cols[i].alineacion;
      c.Visible = cols[i].visible;
    }
    grilla->ReBind();
  }
  static kvx::db::RecordsetPtr Filas() {
    return RecordsetMemoria::Crear({"tit_Apell", "sup", "porc", "CuitT", "est_Descr", "Id"},
                                   {{QStringLiteral("Pérez"), 1234.5, 0.5, 20123456786.0, QStringLiteral("Baldío"), 1},
                                    {QStringLiteral("Alvarez"), 10.0, 12.345, 27000000014.0, QStringLiteral("Edificado"), 2},
                                    {QStringLiteral("Gómez"), QVariant(), 3.0, 30500000003.0, QVariant(), 3}});
  }
  GrillaDatos* grilla;
  ControlDatos* datos;
  int reposiciones = 0;
};

class Grilla : public ConGuion {
 protected:
  void SetUp() override {
    ConGuion::SetUp();
    v.DefinoGrilla();
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  }
  QPoint Centro(int fila, int col) { return v.grilla->Vista()->visualRect(v.grilla->Vista()->model()->index(fila, col)).center(); }
  void ClicFila(int fila, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(v.grilla->Vista()->viewport(), Qt::LeftButton, m, Centro(fila, 0));
  }
  VentanaGrilla v;
};

// A grid with no columns of its own takes the recordset's fields as its
// columns under one reset of its model (a reset a column laid the header out
// again: a window with three sub-lists paid it for every field of each).
TEST(GrillaSinColumnas, TomaLosCamposDelRecordsetEnUnaSolaVuelta) {
  VentanaGrilla v;
  ASSERT_EQ(v.grilla->ColumnCount(), 0);
  int vueltas = 0;
  QObject::connect(v.grilla->Vista()->model(), &QAbstractItemModel::modelReset, [&] { ++vueltas; });
  v.datos->SetRecordset(VentanaGrilla::Filas());
  // one for the columns, one for the rows read
  EXPECT_EQ(vueltas, 2);
  const char* campos[] = {"tit_Apell", "sup", "porc", "CuitT", "est_Descr", "Id"};
  ASSERT_EQ(v.grilla->ColumnCount(), 6);
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(v.grilla->Columns(c).Caption, QString::fromLatin1(campos[c]));
    EXPECT_EQ(v.grilla->Columns(c).DataField, QString::fromLatin1(campos[c]));
    EXPECT_EQ(v.grilla->Vista()->model()->headerData(c, Qt::Horizontal).toString(), QString::fromLatin1(campos[c]));
  }
  ASSERT_EQ(v.grilla->FilasVisibles(), 3);
  EXPECT_EQ(v.grilla->Texto(1, 0), QStringLiteral("Alvarez"));
  EXPECT_EQ(v.grilla->Texto(2, 5), QStringLiteral("3"));
}

TEST_F(Grilla, MuestraFilasTitulosFormatosYAnchos) {
  v.datos->SetRecordset(VentanaGrilla::Filas());
  ASSERT_EQ(v.grilla->FilasVisibles(), 3);
  const char* esperado[3][5] = {
      {"Pérez", "1234,50", ",50", "20-12345678-6", "Baldío"},
      {"Alvarez", "10,00", "12,35", "27-00000001-4", "Edificado"},
      {"Gómez", "", "3,00", "30-50000000-3", ""},
  };
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(v.grilla->Texto(f, c), QString::fromUtf8(esperado[f][c])) << f << "," << c;
  QTableView* t = v.grilla->Vista();
  EXPECT_EQ(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Superficie"));
  EXPECT_EQ(t->columnWidth(0), 2000 / 15);
  EXPECT_EQ(t->columnWidth(3), 1800 / 15);
  EXPECT_TRUE(t->isColumnHidden(5));
  EXPECT_FALSE(t->isColumnHidden(4));
  EXPECT_TRUE(t->model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
  EXPECT_TRUE(t->model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);
  EXPECT_EQ(v.grilla->Caption(), QStringLiteral("Titulares"));

  // A layout change shows after ReBind.
  v.grilla->Columns(4).Visible = false;
  v.grilla->Columns(0).Caption = QStringLiteral("Apellido/s");
  v.grilla->ReBind();
  EXPECT_TRUE(t->isColumnHidden(4));
  EXPECT_EQ(t->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Apellido/s"));

  // A caption wider than its declared column widens the column, so the header reads whole.
  v.grilla->Columns(2).Caption = QStringLiteral("Porcentaje de dominio");
  v.grilla->ReBind();
  EXPECT_GE(t->columnWidth(2), t->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Porcentaje de dominio")));
  EXPECT_EQ(t->columnWidth(3), 1800 / 15);

  // The caption's width is kept between fills only while the header's font
  // stays: a larger one measures it again.
  const int antes = t->columnWidth(2);
  QFont grande = t->horizontalHeader()->font();
  if (grande.pointSizeF() > 0) grande.setPointSizeF(grande.pointSizeF() * 2);
  else grande.setPixelSize(grande.pixelSize() * 2);
  t->horizontalHeader()->setFont(grande);
  v.grilla->ReBind();
  EXPECT_GE(t->columnWidth(2), t->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Porcentaje de dominio")));
  EXPECT_GT(t->columnWidth(2), antes);
}

TEST_F(Grilla, AsignarYMoverDisparanRepositionYElClicMueveLaFila) {
  v.reposiciones = 0;
  v.datos->SetRecordset(RecordsetMemoria::Crear({"tit_Apell"}, {}));
  EXPECT_EQ(v.reposiciones, 1);  // also for an empty recordset
  EXPECT_EQ(v.grilla->FilasVisibles(), 0);
  EXPECT_FALSE(v.datos->HayFilaActual());
  v.datos->SetRecordset(VentanaGrilla::Filas());
  EXPECT_EQ(v.reposiciones, 2);
  EXPECT_EQ(v.grilla->Row(), 0);
  v.datos->MoveNext();
  EXPECT_EQ(v.reposiciones, 3);
  EXPECT_EQ(v.grilla->Row(), 1);  // the grid follows the data control
  ClicFila(2);
  EXPECT_EQ(v.datos->AbsolutePosition(), 2);  // and the data control follows a click
  EXPECT_EQ(v.reposiciones, 4);
  EXPECT_EQ(v.datos->Recordset()->Value("tit_Apell").toString(), QStringLiteral("Gómez"));
  EXPECT_EQ(v.grilla->Columns(0).Text(), QStringLiteral("Gómez"));
  // An edit of the current row through the recordset shows without a reload.
  auto rs = v.datos->Recordset();
  rs->Edit();
  rs->SetValue("sup", 99.5);
  rs->Update();
  EXPECT_EQ(v.grilla->Texto(2, 1), QStringLiteral("99,50"));
}

// Over a recordset of the database the grid reads the rows where the
// recordset keeps them: the same cells as the rows copied out of it, the
// current row followed both ways, and a row deleted before a reload left out
// without moving the others.
TEST_F(Grilla, LasFilasDeUnaBaseSeLeenDondeElRecordsetLasGuarda) {
  QTemporaryDir dir;
  kvx::db::CBaseDatos base;
  base.Abrir(dir.filePath("grilla.mdb"), {}, false, true);
  base.Ejecutar("CREATE TABLE P (Id Long, tit_Apell text(50), sup Double, porc Double, CuitT Double, est_Descr text(30))");
  base.BeginTrans();
  for (int i = 1; i <= 400; ++i)
    base.Ejecutar("INSERT INTO P VALUES (?, ?, ?, ?, ?, ?)",
                  {i, QStringLiteral("Titular ñ %1").arg(i), i % 7 ? QVariant(i * 10.25) : QVariant(), i % 3 * 0.5,
                   20000000000.0 + i, i % 5 ? QVariant(QStringLiteral("Estado %1").arg(i % 5)) : QVariant()});
  base.CommitTrans();
  const QString sql = "Select * From P Order By Id Desc";
  // the rows as a copy of them shows them
  std::vector<std::vector<QVariant>> copia;
  QStringList nombres;
  {
    auto rs = base.AbrirRecordset(sql, kvx::db::dbOpenDynaset);
    for (int i = 0; i < rs->FieldCount(); ++i) nombres << rs->Field(i).Name;
    for (; !rs->EOF_(); rs->MoveNext()) {
      copia.emplace_back();
      for (int i = 0; i < rs->FieldCount(); ++i) copia.back().push_back(rs->Value(i));
    }
  }
  v.datos->SetRecordset(RecordsetMemoria::Crear(nombres, copia));
  std::vector<QStringList> esperado;
  for (int f = 0; f < v.grilla->FilasVisibles(); ++f) {
    esperado.emplace_back();
    for (int c = 0; c < v.grilla->ColumnCount(); ++c) esperado.back() << v.grilla->Texto(f, c);
  }
  ASSERT_EQ(esperado.size(), 400u);
  v.datos->Abrir(base, sql, kvx::db::dbOpenDynaset);
  ASSERT_EQ(v.grilla->FilasVisibles(), 400);
  for (int f = 0; f < 400; ++f)
    for (int c = 0; c < v.grilla->ColumnCount(); ++c) ASSERT_EQ(v.grilla->Texto(f, c), esperado[size_t(f)][c]) << f << " " << c;
  auto rs = v.datos->Recordset();
  v.datos->SetAbsolutePosition(250);
  EXPECT_EQ(v.grilla->Row(), 250);
  v.datos->MoveFirst();
  ClicFila(3);
  EXPECT_EQ(rs->Value("Id").toInt(), 397);
  // a row deleted through the recordset, then the rows loaded again
  rs->Delete();
  rs->MoveFirst();
  v.grilla->ReBind();
  ASSERT_EQ(v.grilla->FilasVisibles(), 399);
  EXPECT_EQ(v.grilla->Texto(2, 5), esperado[2][5]);
  EXPECT_EQ(v.grilla->Texto(3, 0), esperado[4][0]);
  EXPECT_EQ(v.grilla->Texto(398, 0), esperado[399][0]);
  ClicFila(3);
  EXPECT_EQ(v.datos->AbsolutePosition(), 3);
  EXPECT_EQ(rs->Value("Id").toInt(), 396);
}

TEST_F(Grilla, SeleccionCancelableYOrdenPorEncabezado) {
  v.datos->SetRecordset(VentanaGrilla::Filas());
  int pedidos = 0;
  QObject::connect(v.grilla, &GrillaDatos::SelChange, [&](int& cancel) {
    ++pedidos;
    cancel = 1;
  });
  ClicFila(0);
  ClicFila(2, Qt::ShiftModifier);
  EXPECT_GE(pedidos, 1);
  EXPECT_EQ(v.grilla->Vista()->selectionModel()->selectedRows().size(), 1);

  std::vector<int> cabeceras;
  QObject::connect(v.grilla, &GrillaDatos::HeadClick, [&](int col) {
    cabeceras.push_back(col);
    CUtiles().OrdenarGrilla(v.grilla, col + 1, 1, 0);
  });
  QHeaderView* h = v.grilla->Vista()->horizontalHeader();
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
  ASSERT_EQ(cabeceras, std::vector<int>{0});
  EXPECT_EQ(v.grilla->Texto(0, 0), QStringLiteral("Alvarez"));
  EXPECT_EQ(v.grilla->Texto(1, 0), QStringLiteral("Gómez"));
  EXPECT_EQ(v.grilla->Texto(2, 0), QStringLiteral("Pérez"));
  // A click on a sorted row moves the data control to that record.
  ClicFila(0);
  EXPECT_EQ(v.datos->Recordset()->Value("Id").toInt(), 2);
  CUtiles().OrdenarGrilla(v.grilla, 2, 2, 0);  // by area, descending; Null last
  EXPECT_EQ(v.grilla->Texto(0, 1), QStringLiteral("1234,50"));
  EXPECT_EQ(v.grilla->Texto(2, 1), QString());
}

TEST_F(Grilla, EventosDeEdicionDeColumna) {
  v.grilla->AllowUpdate = true;
  v.grilla->Columns(0).Locked = true;
  v.datos->SetRecordset(VentanaGrilla::Filas());
  std::vector<std::pair<int, int>> antes;
  int cancelarCol = 0;
  QObject::connect(v.grilla, &GrillaDatos::BeforeColEdit, [&](int col, int key, int& cancel) {
    antes.emplace_back(col, key);
    if (col == cancelarCol) cancel = 1;
  });
  std::vector<int> despues;
  QObject::connect(v.grilla, &GrillaDatos::AfterColEdit, [&](int col) { despues.push_back(col); });
  v.grilla->SetCol(2);
  cancelarCol = 2;
  QTest::keyClick(v.grilla->Vista(), '7');
  EXPECT_EQ(antes.size(), 1u);
  EXPECT_EQ(antes[0], std::make_pair(2, int('7')));
  EXPECT_EQ(v.grilla->Editor(), nullptr);  // no editor opened
  EXPECT_EQ(v.grilla->Columns(2).Text(), QStringLiteral(",50"));
  cancelarCol = -1;
  QTest::keyClick(v.grilla->Vista(), '8');
  QWidget* editor = v.grilla->Editor();
  ASSERT_NE(editor, nullptr);
  // KeyPress also sees the keys typed in the cell: "." becomes ",", letters are dropped.
  QObject::connect(v.grilla, &GrillaDatos::KeyPress, [](int& k) {
    if (k == '.') k = ',';
    else if (k >= 32 && k != ',' && !(k >= '0' && k <= '9')) k = 0;
  });
  QTest::keyClicks(editor, QStringLiteral("x.5"));
  v.grilla->EnviarTecla(8);  // the window may send keys of its own
  QTest::keyClick(editor, '5');
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the editor commits through a queued call
  ASSERT_EQ(despues, std::vector<int>{2});
  EXPECT_EQ(v.grilla->Columns(2).Text(), QStringLiteral("8,5"));
}

// What a screen reader walking a grid's table hears, child by child; each
// child is found again at its place.
QStringList Recorrido(QAccessibleInterface* tabla) {
  QStringList out;
  for (int i = 0; i < tabla->childCount(); ++i) {
    QAccessibleInterface* h = tabla->child(i);
    if (!h) {
      out << QStringLiteral("(nulo)");
      continue;
    }
    out << h->text(QAccessible::Name);
    EXPECT_EQ(tabla->indexOfChild(h), i) << out.last().toStdString();
  }
  return out;
}

QStringList Titulos(QAccessibleTableInterface* t) {
  QStringList out;
  for (int c = 0; c < t->columnCount(); ++c) out << t->columnDescription(c);
  return out;
}

// A grid offers a screen reader the columns the eye sees: not a hidden one,
// not one narrowed to nothing, in their shown order, headed by their
// captions, and the current cell by its place among them.
TEST_F(Grilla, UnLectorDePantallaLeeSoloLasColumnasQueSeVen) {
  // A window made after the program's accessibility is installed, as the
  // program makes every window.
  InstalarAccesibilidad();
  v.hide();
  VentanaGrilla v;
  v.DefinoGrilla();
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  v.datos->SetRecordset(VentanaGrilla::Filas());
  v.grilla->Columns(2).Width = 0;  // "Porc." narrowed to nothing; "Id" is hidden
  v.grilla->ReBind();
  QTableView* vista = v.grilla->Vista();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(vista);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Table);
  QAccessibleTableInterface* t = a->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->columnCount(), 4);
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_EQ(Titulos(t), (QStringList{"Apellido", "Superficie", "CUIT", "Estado"}));
  EXPECT_EQ(Recorrido(a), (QStringList{"Apellido", "Superficie", "CUIT", "Estado",               //
                                       "Pérez", "1234,50", "20-12345678-6", "Baldío",           //
                                       "Alvarez", "10,00", "27-00000001-4", "Edificado",        //
                                       "Gómez", "", "30-50000000-3", ""}));
  EXPECT_EQ(a->child(0)->role(), QAccessible::ColumnHeader);
  QAccessibleInterface* celda = t->cellAt(1, 2);
  ASSERT_NE(celda, nullptr);
  EXPECT_EQ(celda->role(), QAccessible::Cell);
  EXPECT_EQ(celda->text(QAccessible::Name), QStringLiteral("27-00000001-4"));
  EXPECT_EQ(celda->parent(), a);
  QAccessibleTableCellInterface* ci = celda->tableCellInterface();
  ASSERT_NE(ci, nullptr);
  EXPECT_EQ(ci->rowIndex(), 1);
  EXPECT_EQ(ci->columnIndex(), 2);
  ASSERT_EQ(ci->columnHeaderCells().size(), 1);
  EXPECT_EQ(ci->columnHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("CUIT"));
  // The cell under a point of the screen.
  const QPoint punto = vista->viewport()->mapToGlobal(vista->visualRect(vista->model()->index(2, 3)).center());
  QAccessibleInterface* bajo = a->childAt(punto.x(), punto.y());
  ASSERT_NE(bajo, nullptr);
  EXPECT_EQ(bajo->text(QAccessible::Name), QStringLiteral("30-50000000-3"));

  // The current cell, by its place: in a column not shown, the next shown
  // one of its row.
  vista->setFocus();
  v.grilla->SetRow(1);
  v.grilla->SetCol(2);
  ASSERT_NE(a->focusChild(), nullptr);
  EXPECT_EQ(a->focusChild()->text(QAccessible::Name), QStringLiteral("27-00000001-4"));
  EXPECT_TRUE(t->cellAt(1, 2)->state().focused);
  EXPECT_FALSE(t->cellAt(1, 1)->state().focused);
  v.grilla->SetCol(0);
  EXPECT_EQ(a->focusChild(), t->cellAt(1, 0));

  // Rows chosen by their place.
  EXPECT_EQ(t->selectedRows(), (QList<int>{1}));
  EXPECT_TRUE(t->cellAt(1, 0)->state().selected);
  EXPECT_TRUE(t->selectRow(2));
  EXPECT_EQ(t->selectedRows(), (QList<int>{1, 2}));

  // Columns moved on the screen are read in their new order; a column shown
  // again is offered again.
  vista->horizontalHeader()->moveSection(3, 0);
  v.grilla->Columns(5).Visible = true;
  v.grilla->AplicarColumnas();
  EXPECT_EQ(Titulos(t), (QStringList{"CUIT", "Apellido", "Superficie", "Estado", "Id"}));
  EXPECT_EQ(t->cellAt(0, 4)->text(QAccessible::Name), QStringLiteral("1"));
  EXPECT_EQ(t->cellAt(0, 4)->tableCellInterface()->columnIndex(), 4);
}

// The flexible grid's fixed rows head its columns for a screen reader (the
// view shows no header of its own), and a column narrowed to nothing is not
// offered.
TEST(GrillaFlex, UnLectorDePantallaLeeLasFijasComoTitulos) {
  InstalarAccesibilidad();
  GrillaFlexible g;
  g.SetCols(4);
  g.SetRows(3);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFormatString(QStringLiteral("Rubro|Concepto|Desde|Hasta"));
  g.SetColWidth(0, 1);  // kept for the window's rules, not shown
  const char* filas[2][4] = {{"a", "Pisos", "0", "100"}, {"b", "Techos", "", "50"}};
  for (int f = 0; f < 2; ++f)
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(f + 1, c, QString::fromUtf8(filas[f][c]));
  g.show();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g.Tabla());
  ASSERT_NE(a, nullptr);
  QAccessibleTableInterface* t = a->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->columnCount(), 3);
  EXPECT_EQ(t->rowCount(), 2);
  EXPECT_EQ(Titulos(t), (QStringList{"Concepto", "Desde", "Hasta"}));
  EXPECT_EQ(Recorrido(a), (QStringList{"Concepto", "Desde", "Hasta", "Pisos", "0", "100", "Techos", "", "50"}));
  EXPECT_EQ(t->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Techos"));
  // Two fixed rows: the heading reads both.
  g.SetFixedRows(2);
  EXPECT_EQ(t->rowCount(), 1);
  EXPECT_EQ(t->columnDescription(0), QStringLiteral("Concepto Pisos"));
}

}  // namespace
}  // namespace kvx::forms
