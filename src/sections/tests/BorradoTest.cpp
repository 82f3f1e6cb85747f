// "Elim" of windows whose delete is declared with them: the rows that go are
// the row shown (or every row of its key) and the rows of its dependent
// tables under the same key (and what a window's own rule takes with the last
// row: the sides' surface), and nothing of another parcel or procedure.
// Each window is opened from the navigator, its first row deleted with "Yes",
// and the rows of every table counted.

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections {
namespace {

using forms::Ventana;

class Borrado : public prueba::EntornoSeccion {
 protected:
  // A survey side whose bearing and face type the catalogs list.
  void Lado(long parcela, long ordinal) {
    Fila("LadosParcela", parcela,
         {"lad_Ordinal", qlonglong(ordinal), "Id_Rumbo", 1, "lad_Long", 10, "Id_CaraParc", 1, "lad_Descr", "Lindero"});
  }
};

TEST_F(Borrado, CadaVentanaBorraSuFilaYLasQueDependenDeElla) {
  constexpr long kOtro = 99;  // a procedure whose rows no delete may reach
  struct Cuenta {
    const char* tabla;
    const char* condicion;  // with "?" for the open procedure
    long quedan;
  };
  struct Caso {
    const char* nodo;
    long clase, tipo;
    std::function<void()> filas;
    std::vector<Cuenta> cuentas;
    bool sinIcono = false;  // the question is a plain Yes/No box
  };
  const QVariant c = prueba::kCuit;
  const std::vector<Caso> casos = {
      {"titu", 3, 301,
       [this] {
         for (long p : {1, 2})
           for (long o : {1, 2})
             Fila("Titulares", p, {"tit_Ordinal", qlonglong(o), "tit_TipoId", 1, "tit_Apell", "A", "tit_EsTitu", "No"});
       },
       {{"Titulares", "Id_Tramite=? And Id_Ordinal=1", 1}, {"Titulares", "Id_Tramite=? And Id_Ordinal=2", 2}}},
      {"ante", 3, 301,
       [this] {
         for (long p : {1, 2})
           for (long o : {1, 2}) Fila("Origenes", p, {"ori_Ordinal", qlonglong(o), "ori_Pdo", 45, "ori_Pda", qlonglong(100 + o)});
       },
       {{"Origenes", "Id_Tramite=? And Id_Ordinal=1", 1}, {"Origenes", "Id_Tramite=? And Id_Ordinal=2", 2}}},
      {"ires", 3, 301,
       [this] {
         for (long p : {1, 2})
           for (long o : {1, 2})
             Fila("InscripDominio", p,
                    {"ide_Ordinal", qlonglong(o), "Id_TipoDom", 4, "ide_NroDom", "77", "Id_SerieD", 0, "Id_DeptoD", 0});
       },
       {{"InscripDominio", "Id_Tramite=? And Id_Ordinal=1", 1}, {"InscripDominio", "Id_Tramite=? And Id_Ordinal=2", 2}}},
      {"ubic", 3, 301,
       [this] {
         for (long p : {1, 2}) Fila("Domicilios", p, {"dom_LocaU", "Mercedes", "dom_CalleU", "Calle", "dom_NumeroU", 123});
       },
       {{"Domicilios", "Id_Tramite=? And Id_Ordinal=1", 0}, {"Domicilios", "Id_Tramite=? And Id_Ordinal=2", 1}}},
      {"inftec", 2, 201,
       [this, c] {
         for (long p : {1, 2}) {
           Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, ?, ?, 'informe')",
                      {c, qlonglong(vgl_IdTramite), qlonglong(p)});
           for (long o : {1, 2})
             Ejecutar("Insert Into InformeTecnicoDet (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Tipo) "
                        "Values (?, ?, ?, ?, 1)",
                        {c, qlonglong(vgl_IdTramite), qlonglong(p), qlonglong(o)});
         }
       },
       {{"InformeTecnico", "Id_Tramite=? And Id_OrdPpal=1", 0},
        {"InformeTecnico", "Id_Tramite=? And Id_OrdPpal=2", 1},
        {"InformeTecnicoDet", "Id_Tramite=? And Id_OrdPpal=1", 0},
        {"InformeTecnicoDet", "Id_Tramite=? And Id_OrdPpal=2", 2}}},
      {"registra", 8, 801,
       [this, c] {
         Fila("Registracion", 1, {"reg_Legajo", 5, "reg_Folio", "12"});
         Ejecutar("Insert Into Registracion (Cuit, Id_Tramite, Id_Ordinal, reg_Legajo) Values (?, ?, 1, 7)",
                    {c, qlonglong(kOtro)});
       },
       {{"Registracion", "Id_Tramite=?", 0}}},
      {"notasPH", 13, 1305,
       [this, c] {
         Fila("NotasPH", 1, {"Id_Nota", 2, "not_Consta", false, "not_Texto", "Nota uno"});
         Fila("NotasPH", 2, {"Id_Nota", 1, "not_Consta", true, "not_Texto", "Nota dos"});
         Ejecutar("Insert Into NotasPH (Cuit, Id_Tramite, Id_Ordinal, Id_Nota, not_Texto) Values (?, ?, 1, 1, 'x')",
                    {c, qlonglong(kOtro)});
       },
       {{"NotasPH", "Id_Tramite=?", 1}}},
      {"atri", 1, 101,
       [this] {
         Ejecutar("Update TramitesDetalle Set Id_TipoParc=3");
         for (long p : {1, 2}) Fila("Atributos", p, {"Id_Atributo", 1, "atr_Fondo", 20, "Id_TipoFondo", 1});
       },
       {{"Atributos", "Id_Tramite=? And Id_Ordinal=1", 0}, {"Atributos", "Id_Tramite=? And Id_Ordinal=2", 1}},
       true},
      {"infra", 3, 301, [this] { for (long p : {1, 2}) Fila("Infraestructura", p, {"inf_Agua", true}); },
       {{"Infraestructura", "Id_Tramite=? And Id_Ordinal=1", 0}, {"Infraestructura", "Id_Tramite=? And Id_Ordinal=2", 1}},
       true},
      // The land surface takes its "-" row only, not the cadastral row beside it.
      {"supTierra", 20, 2005,
       [this] {
         for (long p : {1, 2}) Fila("Superficie", p, {"sup_DomCat", "-", "sup_Metros", 900});
         Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300});
       },
       {{"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='-'", 0},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='C'", 1},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=2", 1}},
       true},
      {"datcompl", 3, 301,
       [this] {
         for (long p : {1, 2})
           for (long o : {1, 2})
             Fila("DatosComplem", p,
                    {"dat_Ordinal", qlonglong(o), "dat_CalleRumbo", "Mitre", "dat_DistCalle", 20, "dat_CalleAncho", 10});
       },
       {{"DatosComplem", "Id_Tramite=? And Id_Ordinal=1 And dat_Ordinal=1", 0},
        {"DatosComplem", "Id_Tramite=? And Id_Ordinal=1 And dat_Ordinal=2", 1},
        {"DatosComplem", "Id_Tramite=? And Id_Ordinal=2", 2}},
       true},
      // A side that is not the last leaves the surface and the services.
      {"dcat", 3, 301,
       [this] {
         for (long o : {1, 2}) Lado(1, o);
         Lado(2, 1);
         for (long p : {1, 2}) {
           Fila("Superficie", p, {"sup_DomCat", "C", "sup_Metros", 300});
           Fila("Infraestructura", p, {"inf_Agua", true});
         }
       },
       {{"LadosParcela", "Id_Tramite=? And Id_Ordinal=1 And lad_Ordinal=1", 0},
        {"LadosParcela", "Id_Tramite=? And Id_Ordinal=1 And lad_Ordinal=2", 1},
        {"LadosParcela", "Id_Tramite=? And Id_Ordinal=2", 1},
        {"Superficie", "Id_Tramite=? And sup_DomCat='C'", 2},
        {"Infraestructura", "Id_Tramite=?", 2}},
       true},
      // The last side takes its parcel's "C" surface and services, not its
      // surface by title nor another parcel's rows.
      {"dcat", 3, 301,
       [this] {
         for (long p : {1, 2}) {
           Lado(p, 1);
           Fila("Superficie", p, {"sup_DomCat", "C", "sup_Metros", 300});
           Fila("Infraestructura", p, {"inf_Agua", true});
         }
         Fila("Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 310});
       },
       {{"LadosParcela", "Id_Tramite=? And Id_Ordinal=1", 0},
        {"LadosParcela", "Id_Tramite=? And Id_Ordinal=2", 1},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='C'", 0},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='D'", 1},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=2", 1},
        {"Infraestructura", "Id_Tramite=? And Id_Ordinal=1", 0},
        {"Infraestructura", "Id_Tramite=? And Id_Ordinal=2", 1}},
       true},
      // The same for the description by title and its "D" surface.
      {"parDom", 3, 301,
       [this] {
         for (long o : {1, 2}) Fila("LadosDominial", 1, {"lad_Ordinal", qlonglong(o), "lad_Descr", "Al N"});
         Fila("Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 310});
       },
       {{"LadosDominial", "Id_Tramite=? And Id_Ordinal=1 And lad_Ordinal=1", 0},
        {"LadosDominial", "Id_Tramite=? And Id_Ordinal=1 And lad_Ordinal=2", 1},
        {"Superficie", "Id_Tramite=? And sup_DomCat='D'", 1}},
       true},
      {"parDom", 3, 301,
       [this] {
         for (long p : {1, 2}) {
           Fila("LadosDominial", p, {"lad_Ordinal", 1, "lad_Descr", "Al N"});
           Fila("Superficie", p, {"sup_DomCat", "D", "sup_Metros", 310});
         }
         Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300});
       },
       {{"LadosDominial", "Id_Tramite=? And Id_Ordinal=1", 0},
        {"LadosDominial", "Id_Tramite=? And Id_Ordinal=2", 1},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='D'", 0},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=1 And sup_DomCat='C'", 1},
        {"Superficie", "Id_Tramite=? And Id_Ordinal=2", 1}},
       true},
  };
  long id = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nodo);
    Tramite(++id, k.clase, k.tipo);
    Parcela(1);
    Parcela(2);
    ParcelaActual(1);
    k.filas();
    Navegador();
    Cuadros();
    const long otrosAntes = Contar(k.cuentas.front().tabla, "Id_Tramite<>?", {qlonglong(id)});
    Guion().Responder(forms::vbYes);
    const auto borrar = [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      Boton(v, "cmdMant(2)");
      v.Hide();
    };
    // Registration has no node of its own: the identification's step opens it.
    if (QString(k.nodo) == "registra")
      ASSERT_TRUE(AbrirModal([&] { Navegador().AbrirSeccion(k.nodo); }, borrar));
    else
      ASSERT_TRUE(AbrirNodo(k.nodo, borrar));
    ASSERT_NE(forms::ServicioDialogos::Ultimo(), nullptr);
    EXPECT_EQ(forms::ServicioDialogos::Ultimo()->icono, k.sinIcono ? forms::vbSinIcono : forms::vbQuestion);
    EXPECT_EQ(Cuadros().size(), 1);
    for (const Cuenta& n : k.cuentas)
      EXPECT_EQ(Contar(n.tabla, n.condicion, {qlonglong(id)}), n.quedan) << n.tabla << " " << n.condicion;
    EXPECT_EQ(Contar(k.cuentas.front().tabla, "Id_Tramite<>?", {qlonglong(id)}), otrosAntes);
    declaration::DescargarLista();
  }
}

// Of three rows of the parcel, the one the user picks in the list goes: not the
// first, not the last, not every row of the parcel, nothing of the other
// parcel's three. A delete written by hand on the wrong key (the parcel's
// rows, the first row, another table's key) fails here by window.
TEST_F(Borrado, DeTresFilasSeVaLaElegida) {
  struct Caso {
    const char* nodo;
    long clase, tipo;
    const char* tabla;
    const char* ordinal;  // the list's ordinal column
    QVariantList extra;   // the rest of a row the list shows
    QVariantList parcela = {};  // what the parcels carry for the node to be offered
    bool delTramite = false;    // the procedure's list: its ordinal is Id_Ordinal, beside another procedure's rows
  };
  const std::vector<Caso> casos = {
      {"titu", 3, 301, "Titulares", "tit_Ordinal", {"tit_TipoId", 1, "tit_Apell", "A", "tit_EsTitu", "No"}},
      {"ante", 3, 301, "Origenes", "ori_Ordinal", {"ori_Pdo", 45, "ori_Pda", 100}},
      {"ires", 3, 301, "InscripDominio", "ide_Ordinal",
       {"Id_TipoDom", 4, "ide_NroDom", "77", "Id_SerieD", 0, "Id_DeptoD", 0}},
      {"plaant", 4, 401, "PlanoAntecedente", "ide_Ordinal", {"Id_TipoReg", 7, "ide_PdoA", 45}},
      {"datcompl", 3, 301, "DatosComplem", "dat_Ordinal",
       {"dat_CalleRumbo", "Mitre", "dat_DistCalle", 20, "dat_CalleAncho", 10}},
      {"dcat", 3, 301, "LadosParcela", "lad_Ordinal",
       {"Id_Rumbo", 1, "lad_Long", 10, "Id_CaraParc", 1, "lad_Descr", "Lindero"}},
      {"acc918", 20, 2005, "Formulario918", "for_Ordinal", {"for_Formu", "918", "for_Superficie", 10}},
      {"notasPH", 13, 1305, "NotasPH", "Id_Ordinal", {"not_Consta", false, "not_Texto", "Nota"}, {}, true},
      {"nota", 3, 301, "Restricciones", "res_Numero", {"res_EsNota", true, "Id_Tipo", 3, "Id_Orga", 1, "Id_Clase", 54, "res_Nota", "n", "res_Parcelas", 1},
       {"det_Notas", true}},
  };
  long id = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nodo);
    const long otro = id + 500;  // the procedure whose rows a procedure's list must leave
    if (k.delTramite) {
      Tramite(otro, k.clase, k.tipo);
      for (long o : {1, 2, 3}) Fila(k.tabla, o, k.extra);
    }
    Tramite(++id, k.clase, k.tipo);
    Parcela(1, k.parcela);
    Parcela(2, k.parcela);
    ParcelaActual(1);
    if (k.delTramite) {
      for (long o : {1, 2, 3}) Fila(k.tabla, o, k.extra);
    } else {
      for (long p : {1, 2})
        for (long o : {1, 2, 3}) {
          QVariantList fila{k.ordinal, qlonglong(o)};
          fila << k.extra;
          if (QString(k.ordinal) == "ori_Ordinal") fila << "ori_Pda" << qlonglong(100 + o);  // one partida once
          Fila(k.tabla, p, fila);
        }
    }
    Navegador();
    Cuadros();
    Guion().Responder(forms::vbYes);
    ASSERT_TRUE(AbrirNodo(k.nodo, [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      auto* m = dynamic_cast<forms::FrmMantenimiento*>(&v);
      ASSERT_NE(m, nullptr);
      forms::GrillaDatos* grilla = nullptr;
      for (auto* g : v.findChildren<forms::GrillaDatos*>())
        if (g->isVisible() && !grilla) grilla = g;
      ASSERT_NE(grilla, nullptr);
      // The list's row of ordinal 2, clicked as a user picks it.
      auto rs = m->Datos()->Recordset();
      ASSERT_TRUE(rs);
      int fila = -1;
      rs->MoveFirst();
      for (int i = 0; !rs->EOF_(); ++i, rs->MoveNext())
        if (rs->Value(k.ordinal).toLongLong() == 2) fila = i;
      m->Datos()->MoveFirst();
      ASSERT_GE(fila, 0) << "the list does not show the row of ordinal 2";
      QTableView* t = grilla->Vista();
      QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
      ASSERT_EQ(m->Datos()->Recordset()->Value(k.ordinal).toLongLong(), 2);
      Boton(v, "cmdMant(2)");
      v.Hide();
    }));
    EXPECT_EQ(Cuadros().size(), 1);
    // The ordinals left of a parcel of the procedure (or, for a procedure's
    // list, of the procedure `tramite`).
    auto quedan = [&](long tramite, long parcela) {
      QList<qlonglong> o;
      QVariantList p{qlonglong(tramite)};
      if (!k.delTramite) p << qlonglong(parcela);
      auto rs = vgo_Base->AbrirRecordset(QString("Select ") + k.ordinal + " From " + k.tabla + " Where Id_Tramite=?" +
                                             (k.delTramite ? "" : " And Id_Ordinal=?") + " Order By " + k.ordinal,
                                         db::dbOpenSnapshot, p);
      for (; !rs->EOF_(); rs->MoveNext()) o << rs->Value(0).toLongLong();
      return o;
    };
    EXPECT_EQ(quedan(id, 1), (QList<qlonglong>{1, 3}));
    EXPECT_EQ(k.delTramite ? quedan(otro, 0) : quedan(id, 2), (QList<qlonglong>{1, 2, 3}));
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx::sections
