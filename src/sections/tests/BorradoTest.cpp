// "Elim" of windows whose delete is declared with them: the rows that go are
// the row shown (or every row of its key) and the rows of its dependent
// tables under the same key (and what a window's own rule takes with the last
// row: the sides' surface), and nothing of another parcel or procedure.
// Each window is opened from the navigator, its first row deleted with "Yes",
// and the rows of every table counted.

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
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
#include "platform/forms/GrillaFlexible.h"
#include "sections/Seccion.h"
#include "sections/phsections/frmListaPlanillaUF.h"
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
// rows, the first row, another table's key) fails here by window. The windows
// are every registered section whose declared rows carry an ordinal (a list,
// or a one-row window over a list's first row), read from the registrations
// as each opens, and the windows no registration opens (the unit list); each
// needs its row below, so a new one fails here by name until it has it.
struct TresFilas {
  const char* nodo;  // the node that opens it; empty: opened by `abrir`
  long clase, tipo;
  std::function<QVariantList(long ordinal)> fila;  // the rest of a row the window shows
  QVariantList parcela = {};                       // what the parcels carry for the node to be offered
  bool conAccesiones = false;                      // the accessions a form of the property stands on
  std::function<void()> abrir = {};
};
// A row of a surface sheet: the unit (or floor) and a polygon of its own.
std::function<QVariantList(long)> FilaDeHoja(const QString& hoja) {
  return [hoja](long o) {
    const QString pol = QString("0%1").arg(o);
    if (hoja == "SC") return QVariantList{"pla_Planta", pol, "pla_SupCub", 10, "pla_Total", 10};
    return QVariantList{"pla_Nro" + hoja, "3", "pla_Planta", "00", "pla_Poligono", pol, "pla_SupCub", 10,
                        "pla_TotPol", 10, "pla_Tot" + hoja, 10, "Id_Destino" + hoja, 1, "Id_Estado", 1};
  };
}
const std::map<QString, TresFilas>& ListasConOrdinal() {
  static const std::map<QString, TresFilas> casos = {
      {"frmListaTitulares",
       {"titu", 3, 301, [](long) { return QVariantList{"tit_TipoId", 1, "tit_Apell", "A", "tit_EsTitu", "No"}; }}},
      // one partida once
      {"frmListaAntecedentes", {"ante", 3, 301, [](long o) { return QVariantList{"ori_Pdo", 45, "ori_Pda", qlonglong(100 + o)}; }}},
      {"frmListaInscDominio",
       {"ires", 3, 301,
        [](long) { return QVariantList{"Id_TipoDom", 4, "ide_NroDom", "77", "Id_SerieD", 0, "Id_DeptoD", 0}; }}},
      {"frmListaPlanoAnteced", {"plaant", 4, 401, [](long) { return QVariantList{"Id_TipoReg", 7, "ide_PdoA", 45}; }}},
      {"frmListaDatosCompl",
       {"datcompl", 3, 301,
        [](long) { return QVariantList{"dat_CalleRumbo", "Mitre", "dat_DistCalle", 20, "dat_CalleAncho", 10}; }}},
      {"frmListaDescCatastral",
       {"dcat", 3, 301,
        [](long) { return QVariantList{"Id_Rumbo", 1, "lad_Long", 10, "Id_CaraParc", 1, "lad_Descr", "Lindero"}; }}},
      {"frmListaParcelaDominial", {"parDom", 3, 301, [](long) { return QVariantList{"lad_Descr", "Al N"}; }}},
      {"frmFormulario908",
       {"f908", 13, 1303,
        [](long o) {
          return QVariantList{"for_Tipo", "UF", "for_SubParc", QString::number(o), "for_Formu", "904-1",
                              "for_TipoSup", "Cubierta", "for_SupApl", 1};
        },
        {},
        true}},
      {"frmFormulario918",
       {"acc918", 20, 2005, [](long) { return QVariantList{"for_Formu", "918", "for_Superficie", 10}; }}},
      {"frmListaNotasPH", {"notasPH", 13, 1305, [](long) { return QVariantList{"not_Consta", false, "not_Texto", "Nota"}; }}},
      {"frmListaNotas",
       {"nota", 3, 301,
        [](long) {
          return QVariantList{"res_EsNota", true, "Id_Tipo", 3, "Id_Orga", 1, "Id_Clase", 54, "res_Nota", "n", "res_Parcelas", 1};
        },
        {"det_Notas", true}}},
      {"frmListaNotasProfes", {"notasProf", 4, 401, [](long) { return QVariantList{"not_Texto", "Nota"}; }}},
      {"frmPlanillaUF", {"planUF", 13, 1301, FilaDeHoja("UF"), {"det_SubP", "3AB"}}},
      {"frmPlanillaUC", {"planUC", 13, 1301, FilaDeHoja("UC"), {"det_SubP", "3AB"}}},
      {"frmPlanillaSC", {"supcomun", 13, 1301, FilaDeHoja("SC"), {"det_SubP", "3AB"}}},
      // No window opens the unit list: shown as its neighbours show it.
      {"frmListaPlanillaUF",
       {"", 13, 1301,
        [](long o) {
          return QVariantList{"pla_NroUF", "5", "pla_Planta", "00", "pla_Poligono", QString("0%1").arg(o), "pla_SupCub", 10,
                              "pla_TotPol", 10};
        },
        {},
        false,
        [] {
          vgv_Subparcela = "5";
          forms::Instancia<phsections::frmListaPlanillaUF>().Show(forms::vbModal);
        }}},
  };
  return casos;
}

// The list a window shows its rows in: a grid, or a sheet's grid (a sheet
// shows its sub-lists in grids beside it).
forms::GrillaDatos* Grilla(Ventana& v) {
  for (auto* g : v.findChildren<forms::GrillaDatos*>())
    if (g->isVisible()) return g;
  return nullptr;
}
forms::GrillaFlexible* Hoja(Ventana& v) {
  for (auto* g : v.findChildren<forms::GrillaFlexible*>())
    if (g->isVisible()) return g;
  return nullptr;
}

TEST_F(Borrado, DeTresFilasSeVaLaElegida) {
  const std::map<QString, TresFilas>& casos = ListasConOrdinal();
  // Every window, with its declared rows as it opens.
  forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
  Tramite(1000, 4, 401);
  Parcela(1);
  ParcelaActual(1);
  std::map<QString, DondeFilas> listas;
  std::set<QString> sinLista;  // windows that show one row, no list to pick from
  auto declaradas = [&](const QString& n, const std::function<void()>& abrir) {
    std::optional<DondeFilas> filas;
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      if (auto* s = qobject_cast<VentanaSeccion*>(&v); s && !filas) {
        filas = s->FilasDeclaradas();
        if (!Grilla(v) && !Hoja(v)) sinLista.insert(n);
      }
      v.Unload();
    });
    abrir();
    forms::Ventana::AlMostrarModal({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (filas && !filas->ordinal.isEmpty()) listas[n] = *filas;
  };
  for (const QString& n : declaration::VentanasRegistradas()) declaradas(n, declaration::AbridorSeccion(n));
  for (const auto& [n, k] : casos)
    if (k.abrir) declaradas(n, k.abrir);
  forms::ServicioDialogos::AlFaltarRespuesta({});
  declaration::DescargarLista();
  Cuadros();
  for (const auto& [n, f] : listas)
    EXPECT_TRUE(casos.count(n)) << n.toStdString() << ": its rows carry an ordinal (" << f.tabla.toStdString() << "."
                                << f.ordinal.toStdString() << "), and ListasConOrdinal() has no row of it";
  for (const auto& [n, k] : casos)
    EXPECT_TRUE(listas.count(n)) << n.toStdString() << ": in ListasConOrdinal(), and no window of that name declares rows with an ordinal";

  long id = 0;
  for (const auto& [n, filas] : listas) {
    const auto c = casos.find(n);
    if (c == casos.end()) continue;
    const TresFilas& k = c->second;
    SCOPED_TRACE(n.toStdString());
    // A procedure's list stands beside another procedure's rows, a parcel's beside the other parcel's.
    const bool delTramite = filas.ambito != Ambito::Parcela;
    const QString tabla = filas.tabla, columna = filas.ordinal;
    auto guardar = [&](long parcela, long o) {
      QVariantList f;
      if (columna != "Id_Ordinal" || !delTramite) f << columna << qlonglong(o);
      f << k.fila(o);
      Fila(tabla, delTramite ? (columna == "Id_Ordinal" ? o : -1) : parcela, f);
    };
    const long otro = id + 500;
    Tramite(otro, k.clase, k.tipo);
    Parcela(1, k.parcela);
    // A window without a list shows its first row: the rows are 2 to 4, so
    // that the row shown is not the first of any numbering.
    const QList<long> ordinales = sinLista.count(n) ? QList<long>{2, 3, 4} : QList<long>{1, 2, 3};
    if (delTramite)
      for (long o : ordinales) guardar(0, o);
    Tramite(++id, k.clase, k.tipo);
    Parcela(1, k.parcela);
    Parcela(2, k.parcela);
    ParcelaActual(1);
    for (long p : delTramite ? QList<long>{0} : QList<long>{1, 2})
      for (long o : ordinales) guardar(p, o);
    if (k.conAccesiones) {
      Fila("Formularios", 0, {"frm_Formu", "904", "frm_Estado", "Cargada"});
      Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
               "frm_Antece, Id_Destino) Values (?, ?, 1, '904', 1, ?, 100, 'N', 9041)",
               {prueba::kCuit, qlonglong(id), QDate(2020, 1, 1)});
    }
    constexpr long elegida = 2;
    Navegador();
    Cuadros();
    Guion().Responder(forms::vbYes);
    long mostrada = -1;
    const auto borrar = [&](Ventana& v) {
      QApplication::setActiveWindow(&v);
      auto* m = dynamic_cast<forms::FrmMantenimiento*>(&v);
      ASSERT_NE(m, nullptr);
      forms::GrillaFlexible* hoja = Hoja(v);
      forms::GrillaDatos* grilla = hoja ? nullptr : Grilla(v);
      if (grilla) {
        // The list's row of ordinal 2, clicked as a user picks it.
        auto rs = m->Datos()->Recordset();
        ASSERT_TRUE(rs);
        int fila = -1;
        rs->MoveFirst();
        for (int i = 0; !rs->EOF_(); ++i, rs->MoveNext())
          if (rs->Value(columna).toLongLong() == 2) fila = i;
        m->Datos()->MoveFirst();
        ASSERT_GE(fila, 0) << "the list does not show the row of ordinal 2";
        QTableView* t = grilla->Vista();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila, 0)).center());
      } else if (hoja) {
        // The sheet's line of the row of ordinal 2 (its own polygon, or floor, "02").
        QTableWidget* t = hoja->Tabla();
        // Clicked on that cell (a cell of its own: the sheet merges equal
        // cells of a column), or beside it when it is the first column, which a
        // click does not take.
        QTableWidgetItem* celda = nullptr;
        for (int r = 3; r < t->rowCount() && !celda; ++r)  // below the sheet's three heading rows
          for (int col = 0; col < t->columnCount() && !celda; ++col)
            if (t->item(r, col) && t->item(r, col)->text().trimmed() == "02") celda = t->item(r, std::max(col, 1));
        ASSERT_NE(celda, nullptr) << "the sheet does not show the row of ordinal 2";
        t->scrollToItem(celda);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(celda).center());
      }
      ASSERT_TRUE(m->Datos()->Recordset());
      mostrada = long(m->Datos()->Recordset()->Value(columna).toLongLong());
      Boton(v, "cmdMant(2)");
      v.Hide();
    };
    if (k.abrir)
      ASSERT_TRUE(AbrirModal(k.abrir, borrar));
    else
      ASSERT_TRUE(AbrirNodo(k.nodo, borrar));
    EXPECT_EQ(mostrada, elegida);
    EXPECT_EQ(Cuadros().size(), 1);
    // The ordinals left of a parcel of the procedure (or, for a procedure's
    // list, of the procedure `tramite`).
    auto quedan = [&](long tramite, long parcela) {
      QList<long> o;
      QVariantList p{qlonglong(tramite)};
      if (!delTramite) p << qlonglong(parcela);
      auto rs = vgo_Base->AbrirRecordset("Select " + columna + " From " + tabla + " Where Id_Tramite=?" +
                                             (delTramite ? "" : " And Id_Ordinal=?") + " Order By " + columna,
                                         db::dbOpenSnapshot, p);
      for (; !rs->EOF_(); rs->MoveNext()) o << long(rs->Value(0).toLongLong());
      return o;
    };
    QList<long> restantes = ordinales;
    restantes.removeAll(elegida);
    EXPECT_EQ(quedan(id, 1), restantes) << tabla.toStdString() << ": the row of " << columna.toStdString() << " "
                                        << elegida << " was chosen";
    EXPECT_EQ(delTramite ? quedan(otro, 0) : quedan(id, 2), ordinales)
        << tabla.toStdString() << ": rows of " << (delTramite ? "another procedure" : "another parcel");
    declaration::DescargarLista();
  }
}

}  // namespace
}  // namespace kvx::sections
