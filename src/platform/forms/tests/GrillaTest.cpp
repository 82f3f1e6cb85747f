#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include "Ayudas.h"
#include "RecordsetMemoria.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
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

}  // namespace
}  // namespace kvx::forms
