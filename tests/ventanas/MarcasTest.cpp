// The navigator's marks follow the rows a section window leaves: a window
// that deletes rows other nodes stand on, closed, leaves every node marked as
// its rows now are, without opening those nodes.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {
namespace {

using forms::Ventana;

class Marcas : public sections::prueba::EntornoSeccion {
 protected:
  QVariant Catalogo(const QString& sql) {
    auto rs = vgo_BaseSistema->AbrirRecordset(sql, db::dbOpenSnapshot);
    return rs->EOF_() ? QVariant() : rs->Value(0);
  }
  static forms::BotonComando* BotonDe(Ventana& v, const QString& palabra) {
    for (QWidget* w : v.Arreglo(QStringLiteral("cmdMant")))
      if (auto* b = qobject_cast<forms::BotonComando*>(w);
          b && forms::etiqueta::Leer(forms::Tag(b), QStringLiteral("ACC")).value_or(QString()).trimmed() == palabra)
        return b;
    return nullptr;
  }
  static bool Pulsar(Ventana& v, const QString& palabra) {
    forms::BotonComando* b = BotonDe(v, palabra);
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    b->click();
    return true;
  }
  // What a user fills the row with: every option ticked, the first item of
  // every list, and in every empty box a number its limits take, a date or a
  // text (then what `propios` says of the window's own controls).
  static void Teclear(Ventana& v, const std::vector<std::pair<const char*, const char*>>& propios) {
    // The window's own options chosen and items ticked first (a null text):
    // they decide which boxes the row shows.
    for (const auto& [control, texto] : propios) {
      QWidget* w = v.Buscar(control);
      ASSERT_NE(w, nullptr) << control;
      if (texto) continue;
      if (auto* l = qobject_cast<forms::ListaChequeo*>(w)) l->SetSelected(0, true);
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    }
    for (auto* c : v.findChildren<QCheckBox*>())
      if (c->isVisible() && c->isEnabled() && !c->isChecked()) c->click();
    for (int vuelta = 0; vuelta < 2; ++vuelta)  // a list filled by the choice of another
      for (auto* c : v.findChildren<QComboBox*>()) {
        if (!c->isVisible() || !c->isEnabled() || (c->currentIndex() >= 0 && !c->currentText().trimmed().isEmpty()))
          continue;
        for (int i = 0; i < c->count(); ++i)
          if (!c->itemText(i).trimmed().isEmpty()) {
            c->setFocus(Qt::TabFocusReason);
            c->setCurrentIndex(i);
            break;
          }
      }
    for (auto* l : v.findChildren<QLineEdit*>()) {
      if (!l->isVisible() || !l->isEnabled() || l->isReadOnly() || !l->text().trimmed().isEmpty() ||
          qobject_cast<QComboBox*>(l->parentWidget()))
        continue;
      if (qobject_cast<forms::Dasmor*>(l) || qobject_cast<forms::Dasmor*>(l->parentWidget()))
        Escribir(l, "01/01/2020");
      else if (auto* n = qobject_cast<forms::TelvarBox*>(l))
        Escribir(l, QString::number(qlonglong(std::max(1.0, std::ceil(n->NroMin())))));
      else
        Escribir(l, "Texto");
    }
    for (auto* p : v.findChildren<QPlainTextEdit*>())
      if (p->isVisible() && p->isEnabled() && !p->isReadOnly() && p->toPlainText().isEmpty()) Escribir(p, "Texto");
    for (const auto& [control, texto] : propios)
      if (texto) Escribir(v.Buscar(control), QString::fromUtf8(texto));
  }

};

// "Datos de Mensura": deleting the only side listed takes its "C" surface and
// the parcel's services with it; "Infraestructura" is marked empty as soon as
// the window closes.
TEST_F(Marcas, ElUltimoLadoSeLlevaLaInfraestructura) {
  Tramite(7, 13, 1301);
  Parcela(1);
  ParcelaActual(1);
  Fila("LadosParcela", 1,
       {"lad_Ordinal", 1, "Id_Rumbo", Catalogo("Select Id_Rumbo From Rumbo Where rum_Descr='N'"), "lad_Long", 10,
        "Id_CaraParc", Catalogo("Select Id_CaraParc From TipoCaraParcela Where car_Descr='Frente'"), "lad_Descr",
        "Calle 7"});
  Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300});
  Fila("Infraestructura", 1, {"inf_Agua", true});
  Navegador();
  ASSERT_EQ(Marca("dcat"), "lleno");
  ASSERT_EQ(Marca("infra"), "lleno");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(forms::vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Lado Seleccionado ?"});
    EXPECT_EQ(Contar("Infraestructura"), 0);
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Marca("dcat"), "vacio");
  EXPECT_EQ(Marca("infra"), "vacio");
}

// Each node is marked from the rows its window's registration publishes: empty
// until a row of its table stands on the parcel (or, for a procedure's table,
// on any parcel of the procedure), filled once it does. Where the mark reads
// only some rows of its table (a kind, a state, a scope of its own), rows the
// window keeps that are not those stand first and leave it empty.
TEST_F(Marcas, CadaNodoSeLlenaConLasFilasQueSuVentanaPublica) {
  struct Previa {
    const char* tabla;
    long ordinal;
    QVariantList extra;
  };
  const struct {
    long clase, tipo;
    const char* nodo;
    const char* tabla;
    long ordinal;  // the parcel the row stands on; -1: the procedure's row
    QVariantList extra;
    std::vector<Previa> antes = {};  // rows that leave the node empty
    QVariantList parcela = {};       // what the parcels carry for the node to be offered
  } casos[] = {
      // the survey's sides and its "C" surface; the title's "D" surface is not it
      {1, 101, "dcat", "Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300},
       {{"LadosParcela", 1, {"lad_Ordinal", 1}}, {"Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 300}}}},
      // a "C" surface of any parcel marked as a discrepancy; one not marked is not it
      {1, 101, "discrepa", "Superficie", 2, {"sup_DomCat", "C", "sup_Discrepa", true},
       {{"Superficie", 1, {"sup_DomCat", "C", "sup_Discrepa", false}}}},
      // the notes' node takes the notes, the restriction options the rest
      {3, 301, "nota", "Restricciones", 1, {"res_Numero", 2, "res_EsNota", true},
       {{"Restricciones", 1, {"res_Numero", 1, "res_EsNota", false}}}, {"det_Notas", true}},
      {9, 902, "restr-op", "Restricciones", 1, {"res_Numero", 2, "res_EsNota", false},
       {{"Restricciones", 1, {"res_Numero", 1, "res_EsNota", true}}}},
      {4, 401, "titu", "Titulares", 1, {"tit_Ordinal", 1, "tit_Calle", "Mitre"}},
      {4, 401, "dbien", "DesigPlano", 1, {}},
      {4, 401, "parDom", "LadosDominial", 1, {"lad_Ordinal", 1}},
      {4, 401, "ires", "InscripDominio", 1, {"ide_Ordinal", 1}},
      {4, 401, "plaant", "PlanoAntecedente", 1, {"ide_Ordinal", 1}},
      {4, 401, "notasProf", "NotasProfes", 2, {}},
      {9, 902, "ubic", "Domicilios", 1, {}},
      {9, 902, "restr-til", "Restricciones", 1, {"res_Numero", 1, "res_EsNota", false, "Id_Clase", 99}},
      {9, 902, "acce", "Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"}},
      {9, 902, "inftec", "InformeTecnico", -1, {"Id_OrdPpal", 1}},
      {20, 2005, "infra", "Infraestructura", 2, {}},
      {20, 2005, "observa", "NotasProfes", 2, {}},
      {20, 2005, "acc918", "Formulario918", 1, {"for_Ordinal", 1, "for_Formu", "918"}},
      {20, 2005, "supTierra", "Superficie", 2, {"sup_DomCat", "-"}},
  };
  long id = 10;
  vgb_Ratifica = true;  // the tree of class 9 as the navigator's tests build it
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nodo);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, c.parcela);
    Parcela(2, c.parcela);
    ParcelaActual(1);
    for (const Previa& p : c.antes) Fila(p.tabla, p.ordinal, p.extra);
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "vacio");
    Fila(c.tabla, c.ordinal, c.extra);
    declaration::DescargarLista();
    Navegador();
    EXPECT_EQ(Marca(c.nodo), "lleno");
    declaration::DescargarLista();
  }
}

// Every registered window's node is marked by what the window itself saves:
// on a new procedure its node is empty; one row saved through the window as
// a user saves it ("Alt", every entry of the row typed, "Acep") fills it; the
// window's own delete of that row empties it again. The windows are read from
// the registrations, each on the first procedure whose tree shows its node,
// so a mark whose table, scope or condition is not what the window writes
// (a changed `ambitoMarca`, `condicionMarca` or LaMarca()) fails here naming
// the window, its node and the rows its save left.
// The values a window's own rules ask of a box, where the typing above does not fit.
const std::map<QString, std::vector<std::pair<const char*, const char*>>> kPropios = {
    {"frmPlanillaUC", {{"txtNroUC", "A"}}},  // a letter of the parcel's subparcel "3AB"
    {"frmFormulario908", {{"txtSubParc", "12"}}},  // a functional unit's subparcel: digits
    // the unit's kind and state (options no entry declares), its number
    {"frmListaDescPH", {{"OpUnidad(0)", nullptr}, {"OpEstado(2)", nullptr}, {"txtNroUnidad", "5"}}},
    {"frmListaAtributos", {{"lstAtributos", nullptr}}},  // the attribute, ticked in its list
};

// Windows whose node their own row does not fill, and what fills it instead.
const std::map<QString, const char*> kSinFilaPropia = {
    {"frmListaDescPH",
     "the description is filled when both unit sheets its buttons open hold rows (PlanillaUF and PlanillaUC, "
     "the rows frmPlanillaUF and frmPlanillaUC save)"},
    {"frmListaAccesiones",
     "the list of the parcel's forms: its forms' chains write the rows, and the node reads their state "
     "(CadaNodoSeLlenaConLasFilasQueSuVentanaPublica, \"acce\")"},
};

// The rows a window's mark reads, as a failure names them.
std::string FilasDeLaMarca(const QString& ventana) {
  std::string s;
  if (const declaration::Marca* m = declaration::MarcaDeSeccion(ventana))
    for (const declaration::FilasMarca& f : m->filas)
      s += (s.empty() ? "" : ", ") + f.tabla.toStdString() +
           (f.ambito == declaration::Ambito::Tramite ? " (any parcel)" : "") +
           (f.condicion.isEmpty() ? "" : " where " + f.condicion.toStdString());
  return s;
}

// Windows that read the current parcel's rows while their node is filled by
// the row of any parcel of the procedure (the navigator's rule for the
// section, declared as the mark's own scope, `ambitoMarca`): a scope changed
// either way fails above on the other parcel.
const std::map<QString, const char*> kMarcaDelTramite = {
    {"frmListaInfraestructura", "the procedure's services, told on any of its parcels"},
    {"frmListaDiscrepancia", "a discrepancy on any parcel"},
    {"frmListaSupTierra", "the land surface of any parcel"},
    {"frmListaDesigBienPH", "the property's designation, on any of its parcels"},
    {"frmListaObserva", "an observation on any parcel"},
    {"frmFormulario918", "the procedure's form, on any of its parcels"},
};

TEST_F(Marcas, CadaVentanaMarcaSuNodoConLoQueGuarda) {
  for (const auto& [n, porque] : kSinFilaPropia)
    EXPECT_TRUE(declaration::VentanasRegistradas().contains(n)) << n.toStdString() << ": in kSinFilaPropia, and not registered";
  for (const auto& [n, porque] : kMarcaDelTramite)
    EXPECT_TRUE(declaration::VentanasRegistradas().contains(n)) << n.toStdString() << ": in kMarcaDelTramite, and not registered";
  struct Contexto {
    long clase, tipo;
    QVariantList parcela = {};
    bool accesiones = false;  // the property's accession forms, which its form 908 stands on
  };
  const std::vector<Contexto> contextos = {
      {4, 401}, {3, 301, {"det_Notas", true}}, {9, 902}, {20, 2005}, {13, 1301, {"det_SubP", "3AB"}}, {13, 1305},
      {1, 101, {"Id_TipoParc", 3}}, {2, 201}, {13, 1303, {}, true}};
  vgb_Ratifica = true;  // the tree of class 9 as the navigator's tests build it
  forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
  long id = 100;
  auto abrir = [&](const Contexto& c) {
    Tramite(++id, c.clase, c.tipo);
    Parcela(1, c.parcela);
    Parcela(2, c.parcela);
    ParcelaActual(1);
    if (c.accesiones) {
      Fila("Formularios", 0, {"frm_Formu", "904", "frm_Estado", "Cargada"});
      Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
               "frm_Antece, Id_Destino) Values (?, ?, 1, '904', 1, ?, 100, 'N', 9041)",
               {sections::prueba::kCuit, qlonglong(id), QDate(2020, 1, 1)});
    }
    declaration::DescargarLista();
    Navegador();
  };
  // The nodes each procedure's tree shows.
  std::vector<QStringList> arboles;
  for (const Contexto& c : contextos) {
    abrir(c);
    QStringList nodos;
    for (const QString& n : declaration::VentanasRegistradas())
      for (const QString& k : declaration::NodosDeVentana(n))
        if (Marca(k) != "(sin nodo)") nodos << k;
    arboles.push_back(nodos);
  }
  int probadas = 0, enOtraParcela = 0;
  for (const QString& n : declaration::VentanasRegistradas()) {
    SCOPED_TRACE(n.toStdString());
    const QStringList nodos = declaration::NodosDeVentana(n);
    if (nodos.isEmpty() || kSinFilaPropia.count(n)) continue;  // no node carries its key (RegistroTest's kSinNodo)
    bool alguno = false;
    for (const QString& nodo : nodos) {  // each node that opens it (the notes' two), on the first tree that shows it
      const Contexto* c = nullptr;
      for (size_t i = 0; i < contextos.size() && !c; ++i)
        if (arboles[i].contains(nodo)) c = &contextos[i];
      if (!c) continue;
      alguno = true;
      ++probadas;
      abrir(*c);
      EXPECT_EQ(Marca(nodo), "vacio") << n.toStdString() << " (" << nodo.toStdString() << "): marked on a new procedure";
      Cuadros();
      bool guardada = false;
      ASSERT_TRUE(AbrirNodo(nodo, [&](Ventana& v) {
        QApplication::setActiveWindow(&v);
        // "Alt", or "Mod" where the window edits its row whether it is stored or not.
        if (Pulsar(v, "A") || Pulsar(v, "M")) {
          const auto p = kPropios.find(n);
          Teclear(v, p == kPropios.end() ? std::vector<std::pair<const char*, const char*>>{} : p->second);
          guardada = Pulsar(v, "O") && qobject_cast<forms::FrmMantenimiento*>(&v)->vml_Modo == forms::Consulta;
        }
        v.Unload();  // closed as its "Salir" closes it: the next opening loads it afresh
      }));
      const QStringList cuadros = Cuadros();
      if (!guardada) {
        ADD_FAILURE() << n.toStdString() << " (" << nodo.toStdString() << "): no row saved through the window ("
                      << cuadros.join(" / ").toStdString() << ")";
        continue;
      }
      EXPECT_EQ(Marca(nodo), "lleno") << n.toStdString() << " (" << nodo.toStdString()
                                      << "): a row saved through the window leaves its node empty; its mark reads "
                                      << FilasDeLaMarca(n);
      // On the other parcel the node shows what the window itself shows there:
      // filled where the window reads the procedure's rows, empty where it
      // reads the parcel's (unless its node reads the procedure's on purpose).
      auto parcela = [&](int fila) {
        QTableView* g = Navegador().dbgParti()->Vista();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, 0)).center());
      };
      parcela(1);
      if (vgl_OrdParcela == 2) {
        long vistas = -1;
        const bool abierta = AbrirNodo(nodo, [&](Ventana& v) {
          auto* m = qobject_cast<forms::FrmMantenimiento*>(&v);
          vistas = m && m->Datos() ? m->Datos()->RecordCount() : -1;
          v.Unload();
        });
        Cuadros();
        const auto d = kMarcaDelTramite.find(n);
        if (abierta && vistas >= 0) {
          ++enOtraParcela;
          EXPECT_EQ(Marca(nodo), d != kMarcaDelTramite.end() || vistas > 0 ? "lleno" : "vacio")
              << n.toStdString() << " (" << nodo.toStdString() << "), on the other parcel, where the window shows "
              << vistas << " rows: its mark reads " << FilasDeLaMarca(n);
        }
        parcela(0);
      }
      ASSERT_EQ(vgl_OrdParcela, 1);
      Guion().Responder(forms::vbYes);
      ASSERT_TRUE(AbrirNodo(nodo, [&](Ventana& v) {
        QApplication::setActiveWindow(&v);
        QWidget* baja = v.Buscar("cmdMant(2)");
        EXPECT_TRUE(baja && baja->isVisible() && baja->isEnabled()) << n.toStdString() << ": no delete offered";
        if (baja && baja->isVisible() && baja->isEnabled()) Boton(v, "cmdMant(2)");
        v.Unload();
      }));
      Cuadros();
      EXPECT_EQ(Marca(nodo), "vacio") << n.toStdString() << " (" << nodo.toStdString()
                                      << "): the window's delete of its only row leaves its node filled; its mark reads "
                                      << FilasDeLaMarca(n);
    }
    EXPECT_TRUE(alguno) << n.toStdString() << ": no procedure of the list shows its nodes (" << nodos.join(", ").toStdString()
                        << ")";
  }
  EXPECT_GE(probadas, 30);
  EXPECT_GE(enOtraParcela, 25);
  forms::ServicioDialogos::AlFaltarRespuesta({});
}

}  // namespace
}  // namespace kvx
