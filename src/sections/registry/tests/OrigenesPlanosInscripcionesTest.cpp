// The registry windows driven through the navigator: partidas of origin,
// antecedent plans and domain inscriptions, then a declaration entered
// through the five windows as it reaches the procedure document.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDomDocument>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <functional>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/prueba/EntornoSeccion.h"
#include "transfer/Documentos.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

// Fixture for the windows opened from the navigator's nodes. Its helpers work at two levels:
// Llenar, Agregar and ClicFila act on the controls as a user would, while Leer and Pares read the
// tables directly, so a test can compare what was typed with what was stored. In these windows
// cmdMant(0) adds, 1 modifies, 2 deletes, 3 leaves, 4 accepts and 5 cancels.
class RegistroOrigenes : public EntornoSeccion {
 protected:
  // The cast is to a reference, so a window that is not a FrmMantenimiento throws std::bad_cast
  // and the test fails there instead of going on with a null pointer.
  static FrmMantenimiento& M(Ventana& v) { return dynamic_cast<FrmMantenimiento&>(v); }
  // Clicks the grid row that shows the stored row with `campo` = `valor`.
  static void ClicFila(Ventana& v, const char* grilla, const char* campo, long valor) {
    // Walks the window's own recordset, not a fresh query, because the position counted here is
    // used as the grid's row index and both must follow the same order.
    auto rs = M(v).Datos()->Recordset();
    ASSERT_TRUE(rs);
    // Stays -1 when no row matches, which the assertion below catches. With several matches the
    // last one wins, so callers pass a column that is unique among the rows, such as ori_Ordinal.
    int fila = -1;
    rs->MoveFirst();
    for (int i = 0; !rs->EOF_(); ++i, rs->MoveNext())
      if (rs->Value(campo).toLongLong() == valor) fila = i;
    // The scan runs to the end of the rows, so the data control is put back on a real row before
    // the click chooses another.
    M(v).Datos()->MoveFirst();
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    ASSERT_GE(fila, 0) << campo << "=" << valor;
    QTableView* t = v.Ctl<GrillaDatos>(grilla)->Vista();
    // visualRect is given in viewport coordinates, so the click goes to the viewport and not to
    // the table view itself.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
    // Proves that the click moved the data control and not just the grid's highlight: Modify and
    // Delete act on the current row.
    ASSERT_EQ(M(v).Datos()->Recordset()->Value(campo).toLongLong(), valor);
  }
  // Reads one row of the first parcel (Id_Ordinal=1) of the current procedure; `ordinal` is the
  // row's ide_Ordinal within that parcel. Column names are put in lower case, so a caller that
  // indexes the map directly must do the same. With no such row the map is empty.
  QVariantMap Leer(const QString& tabla, long ordinal) {
    auto rs = vgo_Base->AbrirRecordset("Select * From " + tabla + " Where Id_Tramite=? And Id_Ordinal=1 And ide_Ordinal=?",
                                       db::dbOpenSnapshot, {qlonglong(vgl_IdTramite), qlonglong(ordinal)});
    QVariantMap m;
    if (!rs->EOF_())
      for (int i = 0; i < rs->FieldCount(); ++i) m[rs->Field(i).Name.toLower()] = rs->Value(i);
    rs->Close();
    return m;
  }
  static void Comparar(const QVariantMap& fila, const QVariantMap& esperado) {
    // Without this, a row never stored would look like one whose columns are all null and could
    // pass where null is expected.
    ASSERT_FALSE(fila.isEmpty());
    for (auto it = esperado.begin(); it != esperado.end(); ++it) {
      // Only the columns listed in `esperado` are compared; other columns of the row are not
      // looked at.
      const QVariant real = fila.value(it.key().toLower());
      // Null has its own branch because a null value turns into an empty text and would equal "".
      // The other branch compares texts, so the number 45 and the text "45" count as equal here;
      // CadaTipoGuardaSusColumnas is the test that tells storage types apart.
      if (it.value().isNull()) EXPECT_TRUE(real.isNull()) << it.key().toStdString() << " = " << real.toString().toStdString();
      else EXPECT_EQ(real.toString(), it.value().toString()) << it.key().toStdString();
    }
  }
  using Entradas = std::vector<std::pair<const char*, const char*>>;
  // Gives each entry its value as a user does: a list its item, an option
  // ticked, a box typed.
  static void Llenar(Ventana& v, const Entradas& entradas) {
    // The order of the entries matters: the list or option that chooses a kind comes first, since
    // it decides which boxes show afterwards.
    for (const auto& [control, valor] : entradas) {
      QWidget* w = v.Buscar(control);
      ASSERT_NE(w, nullptr) << control;
      if (qobject_cast<QComboBox*>(w)) Elegir(w, QString::fromUtf8(valor));
      else if (qobject_cast<QAbstractButton*>(w)) Tildar(w, true);
      else Escribir(w, QString::fromUtf8(valor));
    }
  }
  // One row added in the window of a navigator's node: "Alt", the entries,
  // "Acep", "Salir".
  void Agregar(const char* nodo, const Entradas& entradas) {
    // The row is added through the window, so its checks and its save run as they do for a user.
    // No reply is queued here, so the entries must be ones the window accepts without a notice.
    ASSERT_TRUE(AbrirNodo(nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      Llenar(v, entradas);
      Boton(v, "cmdMant(4)");
      Boton(v, "cmdMant(3)");
    }));
  }
  // The pairs of partido and partida of the first parcel, in ori_Ordinal order. The query does not
  // filter by procedure, so it suits a test that works with a single one.
  QList<std::pair<long, long>> Pares() {
    QList<std::pair<long, long>> l;
    auto rs = vgo_Base->AbrirRecordset("Select ori_Pdo, ori_Pda From Origenes Where Id_Ordinal=1 Order by ori_Ordinal");
    for (; !rs->EOF_(); rs->MoveNext()) l << std::pair<long, long>(rs->Value(0).toLongLong(), rs->Value(1).toLongLong());
    rs->Close();
    return l;
  }
};

// Ordinals keep their gaps; the node's mark follows the rows.
TEST_F(RegistroOrigenes, OrigenesOrdinalesConHuecos) {
  // The arguments are the procedure's number, its class and its type.
  Tramite(5, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("ante", [&](Ventana& v) {
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    EXPECT_FALSE(Visible(v, "cmdMant(1)"));
    // Added out of numeric order on purpose: 300, 100 and 200 receive ordinals 1, 2 and 3, so the
    // order of entry and the order shown in the grid differ.
    for (const char* pda : {"300", "100", "200"}) {
      Boton(v, "cmdMant(0)");
      Escribir(v.Buscar("txtPartido"), "45");
      Escribir(v.Buscar("txtPartida"), pda);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(M(v).vml_Modo, Consulta);
      // The saved row is the current one.
      EXPECT_EQ(forms::Caption(v.Buscar("txtPartida")), pda);
    }
    // The grid's first row is partida 100 although it was stored second, so a row's place in the
    // grid says nothing about its ordinal.
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgAnte")->Columns(1).CellText(0), "100");
    // Ordinal 2 is partida 100. Deleting it leaves ordinals 1 and 3, the gap that the next
    // addition is tested against.
    ClicFila(v, "dbgAnte", "ori_Ordinal", 2);
    // Replies are used in the order queued: the first delete is answered No and the count stays at
    // 3, the second is answered Yes.
    Guion().Responder(vbNo).Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("Origenes"), 3);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar el Item Seleccionado ?", "Confirma Eliminar el Item Seleccionado ?"}));
    Boton(v, "cmdMant(0)");
    Escribir(v.Buscar("txtPartido"), "45");
    Escribir(v.Buscar("txtPartida"), "400");
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(3)");
  }));
  // With 1 and 3 left, the new row takes 4: one past the highest ordinal, not the free 2 and not
  // the row count plus one, which would clash with 3.
  EXPECT_EQ(Valor("Select ori_Ordinal From Origenes Where ori_Pda=400").toInt(), 4);
  EXPECT_EQ(Marca("ante"), "lleno");
  // The rows are removed behind the navigator's back; opening the node and leaving it without a
  // change is enough for its mark to turn to "vacio".
  Ejecutar("Delete From Origenes");
  ASSERT_TRUE(AbrirNodo("ante", [&](Ventana& v) { Boton(v, "cmdMant(3)"); }));
  EXPECT_EQ(Marca("ante"), "vacio");
}

// The pair typed may not stand among the parcel's stored rows, the modified
// row apart, in both modes; a row deleted since the window opened does not count.
TEST_F(RegistroOrigenes, OrigenesPartidaExistente) {
  struct Caso {
    const char* nombre;
    long modifica;  // ori_Ordinal to modify, 0 to add
    const char *partido, *partida;
    bool rechazada;
    bool borrarAntes = false;  // the stored 45/100 is deleted after the window opened
  };
  // Each case is read against the rows 1 = 45/100, 2 = 46/100 and 3 = 45/300. Changing row 3 to
  // partida 100, or row 2 to partido 45, would repeat row 1's pair; saving row 1 as it stands
  // meets only itself and is accepted.
  const Caso casos[] = {
      {"alta del mismo par", 0, "45", "100", true},
      {"alta de la partida con otro partido", 0, "47", "100", false},
      {"modificar la partida a un par existente", 3, "45", "100", true},
      {"modificar sólo el partido a un par existente", 2, "45", "100", true},
      {"modificar sin cambiar el par", 1, "45", "100", false},
      {"alta de un par borrado después de abrir", 0, "45", "100", false, true},
  };
  Tramite(6, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts from the same three rows, since an accepted case before it has changed
    // them.
    Ejecutar("Delete From Origenes");
    for (auto [o, pdo, pda] : {std::tuple{1, 45, 100}, std::tuple{2, 46, 100}, std::tuple{3, 45, 300}})
      Fila("Origenes", 1, {"ori_Ordinal", o, "ori_Pdo", pdo, "ori_Pda", pda});
    ASSERT_TRUE(AbrirNodo("ante", [&](Ventana& v) {
      // The row goes after the window has read it, so the window's own rows still show 45/100. The
      // addition is accepted only if the check asks the database and not those rows.
      if (c.borrarAntes) Ejecutar("Delete From Origenes Where ori_Ordinal=1");
      if (c.modifica) {
        ClicFila(v, "dbgAnte", "ori_Ordinal", c.modifica);
        Boton(v, "cmdMant(1)");
      } else {
        Boton(v, "cmdMant(0)");
      }
      Escribir(v.Buscar("txtPartido"), c.partido);
      Escribir(v.Buscar("txtPartida"), c.partida);
      // A reply is queued only where a notice is expected, so the number of replies matches the
      // number of boxes.
      if (c.rechazada) Guion().Responder(vbOK);
      Boton(v, "cmdMant(4)");
      if (c.rechazada) {
        EXPECT_EQ(Cuadros(), QStringList{"Partida Existente"});
        // A refusal keeps the mode and the typed text, so the user can correct the pair without
        // starting again.
        EXPECT_EQ(M(v).vml_Modo, c.modifica ? Modificacion : Alta);
        EXPECT_EQ(forms::Caption(v.Buscar("txtPartido")), c.partido);
        // The entry is still open after the refusal, so it is cancelled before leaving the window.
        Boton(v, "cmdMant(5)");
      } else {
        EXPECT_EQ(Cuadros(), QStringList{});
        EXPECT_EQ(M(v).vml_Modo, Consulta);
      }
      Boton(v, "cmdMant(3)");
    }));
    // One row holds the pair in each case: the one already there when refused, the one just
    // written when accepted, and the one stored again after the delete.
    const long filas = Contar("Origenes", "ori_Pdo=? And ori_Pda=?", {QString(c.partido).toInt(), QString(c.partida).toInt()});
    EXPECT_EQ(filas, 1);
  }
}

// "Mod" writes the pair typed over the row chosen and no other; a row
// deleted while it was being modified is told and not written again.
TEST_F(RegistroOrigenes, OrigenesModificarEscribeLaFilaElegida) {
  Tramite(9, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (auto [o, pdo, pda] : {std::tuple{1, 45, 100}, std::tuple{2, 46, 200}, std::tuple{3, 45, 300}})
    Fila("Origenes", 1, {"ori_Ordinal", o, "ori_Pdo", pdo, "ori_Pda", pda});
  ASSERT_TRUE(AbrirNodo("ante", [&](Ventana& v) {
    // The middle row is chosen so that writing to the first or the last row by mistake would show
    // in the pairs read at the end.
    ClicFila(v, "dbgAnte", "ori_Ordinal", 2);
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtPartido"), "47");
    Escribir(v.Buscar("txtPartida"), "555");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    // The window reads its rows again after the save and must come back to the row modified, not
    // to the first one.
    EXPECT_EQ(M(v).Datos()->Recordset()->Value("ori_Ordinal").toLongLong(), 2);
    ClicFila(v, "dbgAnte", "ori_Ordinal", 1);
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtPartida"), "101");
    // The row disappears while its new value is being typed, so the accept finds nothing to
    // update.
    Ejecutar("Delete From Origenes Where ori_Ordinal=1");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 1);
    // Only part of the text is checked, so the notice may carry other words around it.
    EXPECT_TRUE(cuadros[0].contains("La partida modificada ya no existe.")) << cuadros[0].toStdString();
    // The window stays in modification after the failure; the cancel that follows is what ends it.
    EXPECT_EQ(M(v).vml_Modo, Modificacion);
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  // In ordinal order these are rows 2 and 3. A pair 45/101 at the front would mean the deleted row
  // 1 had been inserted again.
  EXPECT_EQ(Pares(), (QList<std::pair<long, long>>{{47, 555}, {45, 300}}));
  EXPECT_EQ(Valor("Select ori_Pda From Origenes Where ori_Ordinal=2").toLongLong(), 555);
}

// A delete the database refuses is reported and leaves the row.
TEST_F(RegistroOrigenes, BajaFallidaSeInforma) {
  Tramite(8, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  // Stored straight into the table, so the test needs no successful save through the window before
  // the refused delete.
  Fila("InscripDominio", 1, {"ide_Ordinal", 1, "Id_TipoDom", 4, "ide_NroDom", "77", "Id_SerieD", 0, "Id_DeptoD", 0});
  // In SQLite, RAISE(ABORT) undoes the statement but leaves an open transaction open. The program
  // has to end that transaction itself, which the nesting level checked at the end of the test
  // shows.
  Nativo("CREATE TRIGGER falla BEFORE DELETE ON InscripDominio BEGIN SELECT RAISE(ABORT, 'borrado rechazado'); END");
  ASSERT_TRUE(AbrirNodo("ires", [&](Ventana& v) {
    EXPECT_EQ(forms::Caption(v.Buscar("txtDominioNro")), "77");
    // Yes answers the delete question and OK closes the error notice that follows it.
    Guion().Responder(vbYes).Responder(vbOK);
    Boton(v, "cmdMant(2)");
    const QStringList c = Cuadros();
    // The first box is the question and the second the error. A third would mean the same failure
    // was told twice.
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[1].contains("borrado rechazado")) << c[1].toStdString();
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("InscripDominio"), 1);
  // A level above 0 would mean the failed delete left its transaction open, and later writes would
  // fall inside it.
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
}

// Each kind (and field set) of an antecedent plan: what shows, what is stored.
TEST_F(RegistroOrigenes, PlanosPorTipoYCampos) {
  struct Caso {
    const char* tipo;
    const char* campos;  // field set, nullptr for none
    Entradas entradas;  // box -> text, combo -> item
    QVariantMap esperado;
  };
  // The values of the columns a kind does not use. Each case lists only what differs, yet all
  // these columns are compared, so a value written to the wrong column is noticed.
  const QVariantMap vacio{{"ide_PdoA", 0},  {"ide_NroA", 0}, {"ide_AnioA", 0}, {"ide_FolioA", ""}, {"ide_LegajoA", 0},
                          {"Id_SerieA", 0}, {"Id_DeptoA", 0}, {"ide_InscA", 0}, {"ide_TextoA", ""}};
  // Lays a case's own values over the empty row: with ide_NroA 999 given, the result has 999 there
  // and still expects 0 in ide_PdoA.
  auto con = [&](QVariantMap m) {
    QVariantMap r = vacio;
    for (auto it = m.begin(); it != m.end(); ++it) r[it.key()] = it.value();
    return r;
  };
  // Kinds 1 and 2 need a field set as well, and the same box can show under several.
  // "Característica" stores Id_Campos 1 with a number, "Característica y Registración" stores 2
  // with a folio, and "Protocolización" stores 3 with a folio. For the other kinds Id_Campos is
  // not compared.
  const Caso casos[] = {
      {"Registración tipo 1", "Característica", {{"txtAntPdo", "45"}, {"txtAntNro", "123"}, {"txtAnioA", "1990"}},
       con({{"Id_TipoReg", 1}, {"Id_Campos", 1}, {"ide_PdoA", 45}, {"ide_NroA", 123}, {"ide_AnioA", 1990}})},
      {"Registración tipo 1", "Característica y Registración", {{"txtAntPdo", "45"}, {"txtAntFolio", "12A"}, {"txtAnioA", "1991"}},
       con({{"Id_TipoReg", 1}, {"Id_Campos", 2}, {"ide_PdoA", 45}, {"ide_FolioA", "12A"}, {"ide_AnioA", 1991}})},
      {"Registración tipo 2", "Protocolización", {{"txtAntPdo", "46"}, {"txtAntFolio", "7"}, {"txtAnioA", "1992"}},
       con({{"Id_TipoReg", 2}, {"Id_Campos", 3}, {"ide_PdoA", 46}, {"ide_FolioA", "7"}, {"ide_AnioA", 1992}})},
      {"Registración tipo 3", nullptr,
       {{"txtAntInsc", "55"}, {"txtAntFolio", "8"}, {"txtAnioA", "2000"}, {"cboAntSerie", "Serie 1"}, {"cboAntDepto", "Departamento 2"}},
       con({{"Id_TipoReg", 3}, {"ide_InscA", 55}, {"ide_FolioA", "8"}, {"ide_AnioA", 2000}, {"Id_SerieA", 1}, {"Id_DeptoA", 2}})},
      {"Registración tipo 4", nullptr,
       {{"txtAntInsc", "56"}, {"txtAntFolio", "9"}, {"txtAnioA", "2001"}, {"cboAntSerie", "Serie 3"}},
       con({{"Id_TipoReg", 4}, {"ide_InscA", 56}, {"ide_FolioA", "9"}, {"ide_AnioA", 2001}, {"Id_SerieA", 3}, {"Id_DeptoA", 0},
            {"ide_PdoA", 0}})},
      {"Registración tipo 5", nullptr, {{"txtAntPdo", "47"}, {"txtAntFolio", "10"}, {"txtAnioA", "2002"}},
       con({{"Id_TipoReg", 5}, {"ide_PdoA", 47}, {"ide_FolioA", "10"}, {"ide_AnioA", 2002}})},
      {"Registración tipo 6", nullptr, {{"txtAntNro", "999"}}, con({{"Id_TipoReg", 6}, {"ide_NroA", 999}})},
      {"Registración tipo 7", nullptr, {{"txtAntTexto", "Plano 12-34"}}, con({{"Id_TipoReg", 7}, {"ide_TextoA", "Plano 12-34"}})},
  };
  Tramite(7, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("plaant", [&](Ventana& v) {
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    EXPECT_TRUE(Visible(v, "cboTipoReg"));
    // Before a kind is chosen only the list of kinds shows, since the kind decides which boxes
    // appear.
    EXPECT_FALSE(Visible(v, "txtAntPdo"));
    // All the cases add to the same parcel, so the first is stored as ide_Ordinal 1 and the eighth
    // as 8. The count must rise once per case for Leer to find the row just saved.
    long ordinal = 0;
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.tipo) + " / " + (c.campos ? c.campos : "-"));
      Boton(v, "cmdMant(0)");
      Elegir(v.Buscar("cboTipoReg"), c.tipo);
      if (c.campos) {
        EXPECT_TRUE(Visible(v, "cboCampos"));
        // For a kind with field sets, choosing the kind alone shows no entry boxes; they wait for
        // the set.
        EXPECT_FALSE(Visible(v, "txtAntPdo"));
        Elegir(v.Buscar("cboCampos"), QString::fromUtf8(c.campos));
      }
      EXPECT_FALSE(Visible(v, "txtAntLegajo"));
      Llenar(v, c.entradas);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(M(v).vml_Modo, Consulta);
      // Read back from the table and not from the window, which could still be showing the typed
      // text whatever was stored.
      Comparar(Leer("PlanoAntecedente", ++ordinal), c.esperado);
    }
    // Changing the kind of a plan clears what the new kind does not store;
    // the fields the new kind shows come up as "0".
    Boton(v, "cmdMant(1)");
    // The current row is the last one added, a kind 7 plan holding "Plano 12-34", so the change
    // has a text to clear.
    Elegir(v.Buscar("cboTipoReg"), "Registración tipo 6");
    EXPECT_EQ(forms::Caption(v.Buscar("txtAntNro")), "0");
    Escribir(v.Buscar("txtAntNro"), "42");
    Boton(v, "cmdMant(4)");
    // The ordinal is not advanced here: the change must land on row 8 itself, with its text
    // emptied and 42 as its number.
    Comparar(Leer("PlanoAntecedente", ordinal), con({{"Id_TipoReg", 6}, {"ide_NroA", 42}, {"ide_TextoA", ""}}));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Marca("plaant"), "lleno");
}

// Each kind of inscription, in a procedure of type value 1 and of type value
// 2 (where kind 5 carries the number's index): what shows, what is stored.
TEST_F(RegistroOrigenes, InscripcionesPorTipoYSubtipo) {
  struct Caso {
    long tipoTramite;
    const char* tipo;
    Entradas entradas;
    bool indiceVisible;
    QVariantMap esperado;
  };
  // The columns a kind leaves out differ by type: ide_NroDom and ide_FolioD hold the text "0",
  // ide_InscDom is empty and the numeric ones are 0. Kind 5 in a 301 procedure is the exception,
  // with ide_InscDom null; in a 302 procedure that same column stores the index, "7" in the last
  // case.
  const Caso casos[] = {
      {301, "DH", {{"txtDominioInsc", "A-12"}, {"txtAnioD", "1980"}, {"txtDominioFolio", "33"}, {"cboDomSerie", "Serie 1"}},
       false,
       {{"Id_TipoDom", 1}, {"ide_InscDom", "A-12"}, {"ide_AnioD", 1980}, {"ide_FolioD", "33"}, {"Id_SerieD", 1},
        {"Id_DeptoD", 0}, {"ide_NroDom", "0"}, {"ide_PdoD", 0}, {"ide_ZonaV", ""}}},
      {301, "Folio", {{"txtDominioPdo", "45"}, {"txtDominioNro", "1234"}}, false,
       {{"Id_TipoDom", 2}, {"ide_PdoD", 45}, {"ide_NroDom", "1234"}, {"ide_AnioD", 0}, {"ide_InscDom", ""}, {"ide_FolioD", "0"}}},
      {301, "Legajo PH", {{"txtDominioNro", "777"}}, false,
       {{"Id_TipoDom", 4}, {"ide_NroDom", "777"}, {"ide_PdoD", 0}, {"ide_AnioD", 0}, {"ide_FolioD", "0"}, {"ide_InscDom", ""},
        {"Id_SerieD", 0}, {"Id_DeptoD", 0}}},
      {301, "Matrícula", {{"txtDominioPdo", "45"}, {"txtDominioNro", "4321"}}, false,
       {{"Id_TipoDom", 5}, {"ide_PdoD", 45}, {"ide_NroDom", "4321"}, {"ide_InscDom", QVariant()}, {"ide_AnioD", 0}}},
      {302, "Matrícula", {{"txtDominioPdo", "45"}, {"txtDominioNro", "4321"}, {"txtIndice", "7"}, {"txtAnioD", "2005"}}, true,
       {{"Id_TipoDom", 5}, {"ide_PdoD", 45}, {"ide_NroDom", "4321"}, {"ide_InscDom", "7"}, {"ide_AnioD", 2005}}},
  };
  // Each case has a procedure of its own, 11 to 15, so its inscription is the first row there and
  // can be read back as ordinal 1.
  long id = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tipoTramite) + " " + c.tipo);
    Tramite(++id, 3, c.tipoTramite);
    Parcela(1);
    ParcelaActual(1);
    ASSERT_TRUE(AbrirNodo("ires", [&](Ventana& v) {
      EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
      Boton(v, "cmdMant(0)");
      Elegir(v.Buscar("cboDominioT"), QString::fromUtf8(c.tipo));
      // The index box shows only for kind 5 in a 302 procedure; the same kind in a 301 procedure
      // must leave it hidden.
      EXPECT_EQ(Visible(v, "txtIndice"), c.indiceVisible);
      if (c.indiceVisible) {
        // Sizes are declared in twips, so the expected width goes through Px before it is compared
        // with the widget's pixels.
        EXPECT_EQ(v.Buscar("lblNro")->width(), Px(1515));
        // A screen reader announces the index box by its tip, not by the "/" beside it.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(v.Buscar("txtIndice"))->text(QAccessible::Name),
                  QString::fromUtf8("Índice"));
      }
      Llenar(v, c.entradas);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(M(v).vml_Modo, Consulta);
      Boton(v, "cmdMant(3)");
    }));
    // Leer looks at the current procedure, so this comparison has to come before the next case
    // creates another.
    Comparar(Leer("InscripDominio", 1), c.esperado);
    EXPECT_EQ(Marca("ires"), "lleno");
    // The navigator is unloaded before the next case, which works on another procedure of possibly
    // another type.
    declaration::DescargarLista();
  }
  // Kind "Inscripción" requires its inscription.
  ASSERT_TRUE(AbrirNodo("ires", [&](Ventana& v) {
    // No new procedure is created here: this runs on the last case's, number 15, which already
    // holds its one inscription.
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboDominioT"), QString::fromUtf8("Inscripción"));
    // The box the last row's kind hid shows "0", which counts as a value.
    EXPECT_EQ(forms::Caption(v.Buscar("txtDominioInsc")), "0");
    Escribir(v.Buscar("txtDominioInsc"), "");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros().size(), 1);
    EXPECT_EQ(M(v).vml_Modo, Alta);
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  // Still the single row stored by the loop, so the refused entry added nothing.
  EXPECT_EQ(Contar("InscripDominio", "Id_Tramite=?", {qlonglong(id)}), 1);
}

// An owner, the addresses, a partida of origin, a plan and an inscription
// typed into their windows reach the procedure document.
TEST_F(RegistroOrigenes, LaDeclaracionLlegaAlDocumento) {
  Tramite(30, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  // The keys are navigator nodes and the values are the entries for their windows. In "titu" the
  // option optPF comes first because it chooses the boxes filled after it. Distinct values such as
  // 654321 and 246810 let each text found in the document be traced to its window.
  const std::pair<const char*, Entradas> filas[] = {
      {"titu",
       {{"optPF", ""}, {"txtApellidoT", "ETCHEVERRY"}, {"txtNombreT", "Lucia"}, {"txtNacionalidadT", "Argentina"},
        {"cboTipoDocumentoT", "DNI"}, {"txtDocumentoT", "23456789"}, {"cboTipoCuitT", "CUIT"}, {"txtCuitT", "27111111117"},
        {"txtCalleT", "Avenida 44"}, {"txtNumeroT", "1500"}, {"txtLocalidadT", "Berisso"}, {"cboProvincia", "Provincia 02"},
        {"txtCPT", "1923"}, {"OpCalles(2)", ""}}},
      {"ubic",
       {{"txtCalleU", "Calle Montevideo"}, {"txtNroU", "815"}, {"txtLocaU", "Ensenada"}, {"cboProvUbi", "Provincia 02"},
        {"txtCPU", "1925"}}},
      {"ante", {{"txtPartido", "45"}, {"txtPartida", "654321"}}},
      {"plaant", {{"cboTipoReg", "Registración tipo 7"}, {"txtAntTexto", "PLANO-7788"}}},
      {"ires", {{"cboDominioT", "Legajo PH"}, {"txtDominioNro", "246810"}}},
  };
  for (const auto& [nodo, entradas] : filas) {
    SCOPED_TRACE(nodo);
    Agregar(nodo, entradas);
  }
  // Checked before the document is built, so that a notice from one of the five windows is not
  // mixed with those the build may raise.
  EXPECT_EQ(Cuadros(), QStringList{});
  QDomDocument doc;
  // The bare fixture lacks rows other steps of the document need (they report
  // and the document goes on); the sections entered here must all be there.
  transfer::ConstruirDocumentoTramite(*vgo_Base, doc, prueba::kCuit, 30, "KVX-45-1001");
  // Reading the boxes also empties the list. The result is dropped because notices about rows the
  // fixture lacks are expected at this point.
  Cuadros();
  const QString xml = doc.toString();
  // Each text includes its element tags, so a value that landed in another element does not count.
  // Names and streets are expected in capitals although they were typed in mixed case: "Avenida
  // 44" arrives as AVENIDA 44.
  for (const char* texto : {"<apellido>ETCHEVERRY</apellido>", "<calle>AVENIDA 44</calle>", "<calle>CALLE MONTEVIDEO</calle>",
                             "<localidad>ENSENADA</localidad>", "<partida>654321</partida>", "<texto>PLANO-7788</texto>",
                             "<numero>246810</numero>"})
    EXPECT_TRUE(xml.contains(QString::fromUtf8(texto))) << texto;
  // The counts complete the text search above: a section written twice would still contain the
  // right texts.
  EXPECT_EQ(doc.elementsByTagName("antecedentesEmpadronamiento").size(), 1);
  EXPECT_EQ(doc.elementsByTagName("plano").size(), 1);
}

}  // namespace
}  // namespace kvx::sections

namespace kvx::sections {
namespace {

// The optional year: the "0" the box shows for a year never typed is saved
// as 0 without a word, tabbed through or not; a year outside its limits is
// told before anything is saved, also when Acep is pressed without the
// focus ever leaving the box (as a screen reader presses it).
TEST_F(RegistroOrigenes, ElAnioOpcionalSeControlaAntesDeGuardar) {
  struct Caso {
    const char* nombre;
    const char* anio;  // nullptr: left as the box shows it
    bool tabular;      // the focus goes through the box and on
    QStringList cuadros;
    int filas;
  };
  // The first two cases end with one row whose year is 0, although 0 lies outside 1800 to 2500: it
  // stands for no year. The third types 1700, which is refused, and no row is stored.
  const Caso casos[] = {
      {"sin tocar, tabulado", nullptr, true, {}, 1},
      {"cero tipeado", "0", true, {}, 1},
      {"fuera de límites, Acep sin salir de la caja", "1700", false, {"El valor debe estar entre 1800 y 2500"}, 0},
  };
  long id = 40;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tramite(++id, 8, 801);
    Parcela(1);
    ParcelaActual(1);
    ASSERT_TRUE(AbrirNodo("ires", [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      Elegir(v.Buscar("cboDominioT"), "Folio");
      Escribir(v.Buscar("txtDominioPdo"), "45");
      Escribir(v.Buscar("txtDominioNro"), "1234");
      QWidget* anio = v.Buscar("txtAnioD");
      ASSERT_TRUE(anio->isVisible());
      if (c.anio) Escribir(anio, c.anio);
      if (c.tabular) {
        // A widget in an inactive window does not receive keyboard focus, and without it the Tab
        // key would not exercise leaving the box.
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        anio->setFocus(Qt::TabFocusReason);
        QTest::keyClick(anio, Qt::Key_Tab);
        // Makes sure the focus really left the year box; if a check had held it there, the rest of
        // the case would prove nothing about tabbing through.
        EXPECT_NE(QApplication::focusWidget(), anio);
      }
      for (int i = 0; i < c.cuadros.size(); ++i) Guion().Responder(vbOK);
      // The accessible press does not move the focus to the button, so a check tied to leaving the
      // box never runs and the accept has to check the year itself.
      PresionarAccesible(v.Buscar("cmdMant(4)"));
      EXPECT_EQ(Cuadros(), c.cuadros);
      EXPECT_EQ(Contar("InscripDominio", "Id_Tramite=?", {qlonglong(id)}), c.filas);
      if (c.filas) {
        // The key is in lower case because Leer stores the column names that way.
        EXPECT_EQ(Leer("InscripDominio", 1).value("ide_aniod").toInt(), 0);
      } else {
        EXPECT_EQ(M(v).vml_Modo, Alta);
        // After the refusal the focus must be in the box at fault, so the user can type the
        // correction at once.
        EXPECT_EQ(QApplication::focusWidget(), anio);
        Boton(v, "cmdMant(5)");  // Canc drops the year without telling its limits again
      }
      Boton(v, "cmdMant(3)");
    }));
    declaration::DescargarLista();
  }
}

// The lists whose grid is bound as it is laid out: reopened on two stored
// rows, each grid holds exactly the columns it declares, headed as declared
// (no column of its own for every field read), and stands on the data
// control's row.
TEST_F(RegistroOrigenes, GrillasConSusColumnasAlAbrir) {
  struct Caso {
    const char* nodo;
    const char* grilla;
    QStringList titulos;
    // Fills a new entry for row i. The caller presses the buttons around it, so each function
    // leaves the entry open and valid.
    std::function<void(Ventana&, int)> alta;
  };
  // The headings are listed in column order, since they are compared as a whole list. Each
  // function varies its values with i where two equal rows could be refused, as with partidas 100
  // and 101 under "ante".
  const Caso casos[] = {
      {"ante", "dbgAnte", {"Partido", "Partida"},
       [](Ventana& v, int i) {
         Escribir(v.Buscar("txtPartido"), "45");
         Escribir(v.Buscar("txtPartida"), QString::number(100 + i));
       }},
      {"plaant", "dbgInsc",
       {QString::fromUtf8("Tipo Registración"), "Campos", "Partido", QString::fromUtf8("Número"),
        QString::fromUtf8("Inscripción"), QString::fromUtf8("Año"), "Legajo", "Folio", "Serie", "Depto", "Texto"},
       [](Ventana& v, int i) {
         Elegir(v.Buscar("cboTipoReg"), QString::fromUtf8("Registración tipo 7"));
         Escribir(v.Buscar("txtAntTexto"), QString("PLANO-%1").arg(i));
       }},
      {"ires", "dbgInsc",
       {"Tipo", "Partido", QString::fromUtf8("Número"), QString::fromUtf8("Inscripción"), QString::fromUtf8("Año"),
        "Folio", "Serie", "Depto"},
       [](Ventana& v, int i) {
         Elegir(v.Buscar("cboDominioT"), "Legajo PH");
         Escribir(v.Buscar("txtDominioNro"), QString::number(2468 + i));
       }},
      {"titu", "dbgTitu", {"Apellido", "Nombres", QString::fromUtf8("Razón Social"), "Contrib. Registrado"},
       [](Ventana& v, int i) {
         Tildar(v.Buscar("optPJ"), true);
         Escribir(v.Buscar("txtRazSoc"), QString("Sociedad %1").arg(i));
         Elegir(v.Buscar("cboTipoSoc"), "Cooperativa");
         Escribir(v.Buscar("txtCuitPJ"), "30712345671");
         Escribir(v.Buscar("txtNroInsc"), "4567");
       }},
  };
  Tramite(60, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      for (int i = 0; i < 2; ++i) {
        Boton(v, "cmdMant(0)");
        c.alta(v, i);
        Boton(v, "cmdMant(4)");
        // The boxes shown are added to the message because a refused save otherwise gives only a
        // wrong mode. A failure here leaves the lambda at once, before the second row is tried.
        ASSERT_EQ(M(v).vml_Modo, Consulta) << Cuadros().join(" | ").toStdString();
      }
      Boton(v, "cmdMant(3)");
    }));
    // The window is opened a second time because this time its grid is bound to rows that already
    // exist; in the first opening it began empty.
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      auto* g = v.Ctl<GrillaDatos>(c.grilla);
      QStringList titulos;
      // Takes all the columns the grid has, so one added for an undeclared field makes the list
      // longer and fails the comparison.
      for (int k = 0; k < g->ColumnCount(); ++k) titulos << g->Columns(k).Caption;
      EXPECT_EQ(titulos, c.titulos);
      EXPECT_EQ(g->FilasVisibles(), 2);
      // The grid's row and the data control's position are compared without an offset, so both
      // must count from the same start.
      EXPECT_EQ(g->Row(), int(M(v).Datos()->AbsolutePosition()));
      Boton(v, "cmdMant(3)");
    }));
  }
  EXPECT_EQ(Cuadros(), QStringList{});
}

// The entries of the registry windows stand under grey, bordered, centred
// headings, the domain inscriptions' as its neighbours' (read from what the
// window paints); the inscriptions' frame caption is bold, its headings are not.
TEST_F(RegistroOrigenes, EncabezadosGrisesComoLosDeSusVecinas) {
  // What a heading looks like: its inside grey, its edge darker, its text
  // halfway between its sides.
  const auto encabezado = [](QWidget* w) -> std::string {
    if (!w) return "missing";
    const QImage im = w->grab().toImage();
    const int alto = im.height(), ancho = im.width();
    // Pixel (3, 3) lies past the border and near the corner, where the centred text is not
    // expected to reach.
    if (im.pixelColor(3, 3) != QColor(0xE0, 0xE0, 0xE0)) return "inside " + im.pixelColor(3, 3).name().toStdString();
    // The left edge is sampled at half height and must be darker than the inside; an equal grey
    // means that no border was painted.
    if (qGray(im.pixel(0, alto / 2)) >= qGray(im.pixel(3, 3))) return "no edge";
    // Start values beyond both ends, so the first dark pixel replaces them; `ultima` still at -1
    // after the scan means no text was found.
    int primera = ancho, ultima = -1;
    // Two pixels are left out on each side so that the border is not taken for text. The inside
    // grey is 224, well above the limit of 140, so only the dark strokes of the letters count.
    for (int x = 2; x < ancho - 2; ++x)
      for (int y = 2; y < alto - 2; ++y)
        if (qGray(im.pixel(x, y)) < 140) {
          primera = std::min(primera, x);
          ultima = std::max(ultima, x);
        }
    if (ultima < 0) return "no text";
    // Compares the free space on both sides. With a width of 80 and ink from 20 to 58, the left
    // has 20 and the right 80 - 1 - 58 = 21: a difference of 1, which passes. Up to 2 is allowed
    // because text widths seldom divide evenly.
    if (std::abs(primera - (ancho - 1 - ultima)) > 2)
      return "text not centred: " + std::to_string(primera) + " left, " + std::to_string(ancho - 1 - ultima) + " right";
    return "";
  };
  struct Caso {
    const char* nodo;
    QStringList rotulos;
  } casos[] = {
      {"ante", {"Label1(2)", "Label1(0)"}},
      {"ires", {"lblFormu(34)", "lblPdo", "lblNro", "lblInsc", "lblAnioD", "lblFolio", "lblSerie", "lblDepto"}},
  };
  Tramite(61, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      for (const QString& r : c.rotulos) EXPECT_EQ(encabezado(v.Buscar(r)), "") << r.toStdString();
      if (QString(c.nodo) == "ires") {
        // In Qt a font set on a container passes to its children, so a bold frame would make its
        // headings and list bold too unless they are given their own weight. The checks after this
        // one cover that.
        EXPECT_TRUE(v.Buscar("fraIdentifInscrip")->font().bold());
        for (const QString& r : c.rotulos) EXPECT_FALSE(v.Buscar(r)->font().bold()) << r.toStdString();
        EXPECT_FALSE(v.Buscar("cboDominioT")->font().bold());
      }
      Boton(v, "cmdMant(3)");
    }));
  }
  EXPECT_EQ(Cuadros(), QStringList{});
}

}  // namespace
}  // namespace kvx::sections

namespace kvx::sections {
namespace {

// What each kind shows and stores, column by column as SQLite holds it (a
// number, a text, Null: '0' is not 0 and '' is not NULL): every field the
// kind shows typed (and only those showing), then its optional fields left
// empty. A kind's columns are reset first, so the columns it does not carry
// keep their reset value.
TEST_F(RegistroOrigenes, CadaTipoGuardaSusColumnas) {
  // One kind in one window, with the columns it is expected to change. `cambia` must include the
  // kind's own column, Id_TipoDom or Id_TipoReg, because the reset rows below do not hold it.
  struct Caso {
    const char* nodo;
    long tipoTramite;    // 302: procedures of type value 2
    const char* tipo;    // the kind's item
    const char* campos;  // the field set, nullptr for none
    Entradas entradas;                  // every field the kind shows, unless `todos` is false
    std::map<QString, QString> cambia;  // the columns that differ from the reset row
    bool todos = true;
  };
  // All the entry boxes of each window, whether or not a kind uses them. txtAntLegajo appears in
  // no case's entries, so it is expected to stay hidden for each kind that is checked in full.
  const std::map<std::string, std::vector<const char*>> campos{
      {"ires", {"txtDominioPdo", "txtDominioNro", "txtIndice", "txtDominioInsc", "txtAnioD", "txtDominioFolio", "cboDomSerie",
                "cboDomDepto"}},
      {"plaant", {"txtAntTexto", "txtAntPdo", "txtAntNro", "txtAntInsc", "txtAnioA", "txtAntLegajo", "txtAntFolio",
                  "cboAntSerie", "cboAntDepto"}}};
  // Values are written as SQL literals, so the quotes matter: ide_NroDom resets to the text '0'
  // while ide_PdoD resets to the number 0.
  const std::map<QString, QString> resetDom{
      {"ide_PdoD", "0"},     {"ide_NroDom", "'0'"}, {"ide_InscDom", "''"}, {"ide_AnioD", "0"},  {"ide_FolioD", "'0'"},
      {"Id_SerieD", "0"},    {"Id_DeptoD", "0"},    {"ide_ZonaV", "''"},   {"ide_FechaDom", "NULL"},
      {"frm_Paradas", "0"}};
  // Here the folio resets to an empty text and not to '0' as in the inscriptions. atr_Fondo is
  // marked "real 0" to tell a floating point zero from an integer one.
  const std::map<QString, QString> resetPlano{
      {"Id_Campos", "0"}, {"ide_PdoA", "0"},   {"ide_NroA", "0"},   {"ide_AnioA", "0"},   {"ide_FolioA", "''"}, {"ide_LegajoA", "0"},
      {"Id_SerieA", "0"}, {"Id_DeptoA", "0"}, {"ide_InscA", "0"}, {"ide_TextoA", "''"}, {"ide_FechaA", "NULL"},
      {"ide_MetrosA", "0"}, {"Id_TipoFondo", "0"}, {"atr_Fondo", "real 0"}};
  // Leading zeros show how each text is kept: the folio "033" of kind DH is stored as '33', while
  // the number "001234", the index "07" and the plan folio "007" keep theirs. The cases marked
  // false fill only what the kind requires and expect the other columns at their reset values.
  const Caso casos[] = {
      // Domain inscriptions.
      {"ires", 301, "DH", nullptr,
       {{"txtDominioInsc", "A-12"}, {"txtAnioD", "1980"}, {"txtDominioFolio", "033"}, {"cboDomSerie", "Serie 1"},
        {"cboDomDepto", "Departamento 2"}},
       {{"Id_TipoDom", "1"}, {"ide_InscDom", "'A-12'"}, {"ide_AnioD", "1980"}, {"ide_FolioD", "'33'"}, {"Id_SerieD", "1"},
        {"Id_DeptoD", "2"}}},
      {"ires", 301, "DH", nullptr, {}, {{"Id_TipoDom", "1"}}, false},
      {"ires", 301, "Folio", nullptr, {{"txtDominioPdo", "45"}, {"txtDominioNro", "001234"}, {"txtAnioD", "1990"}},
       {{"Id_TipoDom", "2"}, {"ide_PdoD", "45"}, {"ide_NroDom", "'001234'"}, {"ide_AnioD", "1990"}}},
      {"ires", 301, "Folio", nullptr, {{"txtDominioNro", "12"}}, {{"Id_TipoDom", "2"}, {"ide_NroDom", "'12'"}}, false},
      {"ires", 301, "Inscripción", nullptr,
       {{"txtDominioPdo", "46"}, {"txtDominioInsc", "B-7"}, {"txtAnioD", "1985"}, {"txtDominioFolio", "12"},
        {"cboDomSerie", "Serie 3"}, {"cboDomDepto", "Departamento 1"}},
       {{"Id_TipoDom", "3"}, {"ide_PdoD", "46"}, {"ide_InscDom", "'B-7'"}, {"ide_AnioD", "1985"}, {"ide_FolioD", "'12'"},
        {"Id_SerieD", "3"}, {"Id_DeptoD", "1"}}},
      {"ires", 301, "Inscripción", nullptr, {{"txtDominioInsc", "C"}}, {{"Id_TipoDom", "3"}, {"ide_InscDom", "'C'"}}, false},
      {"ires", 301, "Legajo PH", nullptr, {{"txtDominioNro", "777"}}, {{"Id_TipoDom", "4"}, {"ide_NroDom", "'777'"}}},
      {"ires", 301, "Matrícula", nullptr, {{"txtDominioPdo", "45"}, {"txtDominioNro", "4321"}, {"txtAnioD", "2001"}},
       {{"Id_TipoDom", "5"}, {"ide_PdoD", "45"}, {"ide_NroDom", "'4321'"}, {"ide_InscDom", "NULL"}, {"ide_AnioD", "2001"}}},
      {"ires", 302, "Matrícula", nullptr,
       {{"txtDominioPdo", "45"}, {"txtDominioNro", "4321"}, {"txtIndice", "07"}, {"txtAnioD", "2005"}},
       {{"Id_TipoDom", "5"}, {"ide_PdoD", "45"}, {"ide_NroDom", "'4321'"}, {"ide_InscDom", "'07'"}, {"ide_AnioD", "2005"}}},
      {"ires", 302, "Matrícula", nullptr, {{"txtDominioNro", "9"}}, {{"Id_TipoDom", "5"}, {"ide_NroDom", "'9'"}}, false},
      // Antecedent plans.
      {"plaant", 301, "Registración tipo 1", "Característica", {{"txtAntPdo", "45"}, {"txtAntNro", "123"}, {"txtAnioA", "1990"}},
       {{"Id_TipoReg", "1"}, {"Id_Campos", "1"}, {"ide_PdoA", "45"}, {"ide_NroA", "123"}, {"ide_AnioA", "1990"}}},
      {"plaant", 301, "Registración tipo 1", "Característica y Registración",
       {{"txtAntPdo", "45"}, {"txtAntFolio", "12A"}, {"txtAnioA", "1991"}},
       {{"Id_TipoReg", "1"}, {"Id_Campos", "2"}, {"ide_PdoA", "45"}, {"ide_FolioA", "'12A'"}, {"ide_AnioA", "1991"}}},
      {"plaant", 301, "Registración tipo 2", "Característica", {{"txtAntPdo", "47"}, {"txtAntNro", "5"}, {"txtAnioA", "1993"}},
       {{"Id_TipoReg", "2"}, {"Id_Campos", "1"}, {"ide_PdoA", "47"}, {"ide_NroA", "5"}, {"ide_AnioA", "1993"}}},
      {"plaant", 301, "Registración tipo 2", "Protocolización", {{"txtAntPdo", "46"}, {"txtAntFolio", "007"}, {"txtAnioA", "1992"}},
       {{"Id_TipoReg", "2"}, {"Id_Campos", "3"}, {"ide_PdoA", "46"}, {"ide_FolioA", "'007'"}, {"ide_AnioA", "1992"}}},
      {"plaant", 301, "Registración tipo 3", nullptr,
       {{"txtAntInsc", "55"}, {"txtAntFolio", "8"}, {"txtAnioA", "2000"}, {"cboAntSerie", "Serie 1"}, {"cboAntDepto", "Departamento 2"}},
       {{"Id_TipoReg", "3"}, {"ide_InscA", "55"}, {"ide_FolioA", "'8'"}, {"ide_AnioA", "2000"}, {"Id_SerieA", "1"}, {"Id_DeptoA", "2"}}},
      {"plaant", 301, "Registración tipo 4", nullptr,
       {{"txtAntPdo", "44"}, {"txtAntInsc", "56"}, {"txtAntFolio", "9"}, {"txtAnioA", "2001"}, {"cboAntSerie", "Serie 3"},
        {"cboAntDepto", "Departamento 1"}},
       {{"Id_TipoReg", "4"}, {"ide_PdoA", "44"}, {"ide_InscA", "56"}, {"ide_FolioA", "'9'"}, {"ide_AnioA", "2001"},
        {"Id_SerieA", "3"}, {"Id_DeptoA", "1"}}},
      {"plaant", 301, "Registración tipo 4", nullptr,
       {{"txtAntInsc", "57"}, {"txtAntFolio", "10"}, {"txtAnioA", "2002"}, {"cboAntSerie", "Serie 1"}},
       {{"Id_TipoReg", "4"}, {"ide_InscA", "57"}, {"ide_FolioA", "'10'"}, {"ide_AnioA", "2002"}, {"Id_SerieA", "1"}}, false},
      {"plaant", 301, "Registración tipo 5", nullptr, {{"txtAntPdo", "47"}, {"txtAntFolio", "10"}, {"txtAnioA", "2003"}},
       {{"Id_TipoReg", "5"}, {"ide_PdoA", "47"}, {"ide_FolioA", "'10'"}, {"ide_AnioA", "2003"}}},
      {"plaant", 301, "Registración tipo 6", nullptr, {{"txtAntNro", "999"}}, {{"Id_TipoReg", "6"}, {"ide_NroA", "999"}}},
      {"plaant", 301, "Registración tipo 7", nullptr, {{"txtAntTexto", "Plano 12-34"}},
       {{"Id_TipoReg", "7"}, {"ide_TextoA", "'Plano 12-34'"}}},
  };
  long id = 60;
  for (const Caso& c : casos) {
    const bool dom = std::string(c.nodo) == "ires";
    SCOPED_TRACE(std::string(c.nodo) + " " + std::to_string(c.tipoTramite) + " " + c.tipo + " / " +
                 (c.campos ? c.campos : "-") + (c.todos ? "" : " (optional fields empty)"));
    // A procedure of its own for each case, so the row read back by procedure number is the only
    // one there.
    Tramite(++id, 3, c.tipoTramite);
    Parcela(1);
    ParcelaActual(1);
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      Elegir(v.Buscar(dom ? "cboDominioT" : "cboTipoReg"), QString::fromUtf8(c.tipo));
      if (c.campos) Elegir(v.Buscar("cboCampos"), QString::fromUtf8(c.campos));
      for (const char* campo : campos.at(c.nodo)) {
        // A case with optional fields left empty does not list all that shows, so its entries
        // cannot serve to check visibility.
        if (!c.todos) break;
        // Works both ways: a box must show if the case lists it and must be hidden if it does not,
        // so an extra box fails as surely as an absent one.
        EXPECT_EQ(Visible(v, campo), std::any_of(c.entradas.begin(), c.entradas.end(),
                                                [&](const auto& e) { return std::string(e.first) == campo; }))
            << campo;
      }
      Llenar(v, c.entradas);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{});
      Boton(v, "cmdMant(3)");
    }));
    std::map<QString, QString> esperado = dom ? resetDom : resetPlano;
    // Starts from the reset row and replaces only what the kind stores: for "Legajo PH" that is
    // Id_TipoDom 4 and ide_NroDom '777', with the other columns left as they were.
    for (const auto& [col, val] : c.cambia) esperado[col] = val;
    // Taken from the procedure's own row, so it comes in the same literal form as the value it is
    // compared with.
    esperado["Cuit"] = Almacenado("Tramites", "Id_Tramite=" + QString::number(id))["Cuit"];
    esperado["Id_Tramite"] = QString::number(id);
    esperado["Id_Ordinal"] = "1";
    esperado["ide_Ordinal"] = "1";
    // The whole row is compared as a map, so a column not foreseen here fails the test too. A
    // column added to either table must also be added to its reset row above.
    EXPECT_EQ(Almacenado(dom ? "InscripDominio" : "PlanoAntecedente", "Id_Tramite=" + QString::number(id)), esperado);
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx::sections
