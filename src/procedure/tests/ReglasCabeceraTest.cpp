// The header's rules by class, type, destination and origin, the accept's
// refusals, and the context Siguiente hands to the chain.

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::prueba {
namespace {

using forms::ComboBox;
using forms::Instancia;
using procedure::frmPpal;

// Both helpers drive the form through its own controls, named as strings, so a test goes through
// the same events as a person at the keyboard.
class ReglasCabecera : public Entorno {
 protected:
  // Pressing cmdMant(0) puts the form in forms::Alta, the mode the refusal test expects to find
  // unchanged. The reference points at the loaded instance, so it must not be used after
  // Descargar<frmPpal>().
  frmPpal& Alta() {
    procedure::MostrarListaTramites(nullptr);
    frmPpal& f = Instancia<frmPpal>();
    Mostrar(f);
    Pulsar(f.Buscar("cmdMant(0)"));
    return f;
  }
  // Chooses and leaves each non-empty entry, in the header's order.
  void Cabecera(frmPpal& f, const QString& clase, const QString& origen, const QString& tipo,
                const QString& grupo, const QString& destino) {
    // The ASSERT leaves just this lambda: a choice that fails is recorded with its control and
    // text, and Cabecera still goes on to the next entry.
    auto elegir = [&f](const char* n, const QString& t, bool salir) {
      if (t.isEmpty()) return;
      ASSERT_TRUE(Elegir(f.Ctl<ComboBox>(n), t)) << n << " " << t.toStdString();
      // Class, type and group are left after choosing, so their leave handling runs; origin and
      // destination are chosen without being left.
      if (salir) Salir(f.Buscar(n));
    };
    elegir("cboClase", clase, true);
    elegir("cboOrigen", origen, false);
    elegir("cboSubTra", tipo, true);
    elegir("cboDestino", grupo, true);
    elegir("cboDestinoSub", destino, false);
  }
};

// One header and what the form must then show. A control named in none of the three lists is not
// checked for that row: the two Clase 7 rows, for instance, leave out cboProfes.
struct CasoCabecera {
  const char* clase;
  const char* tipo;
  const char* grupo;
  const char* requeridos;  // shown and required, blank-separated
  const char* opcionales;  // shown, not required
  const char* ocultos;
};

// The Mensura rows differ in the type alone: Tipo 303 shows chkLey and Tipo 302 hides it. In the
// Clase 4 row both destination lists are optional, yet kRechazos shows the accept refusing that
// class when no destination is chosen.
const CasoCabecera kCasos[] = {
    {"Propiedad Horizontal", "Tipo 1301", "", "cboClase cboSubTra txtAclara", "",
     "cboOrigen cboDestino cboDestinoSub lblDest cboMotivos fraProfesion OpEnCarac(0) cboProfes txtTramiteWdr chkLey"},
    {"Clase 4", "Tipo 401", "INMUEBLE URBANO", "cboClase cboSubTra cboMotivos txtAclara",
     "cboDestino cboDestinoSub fraProfesion chkLey", "cboOrigen OpEnCarac(0) cboProfes txtTramiteWdr"},
    {"Clase 7", "Tipo 701", "RURAL", "cboClase cboSubTra cboDestino cboDestinoSub txtAclara",
     "OpEnCarac(0) OpEnCarac(1) chkLey", "cboOrigen cboMotivos fraProfesion txtTramiteWdr"},
    {"Clase 7", "Tipo 702", "INMUEBLE URBANO", "cboClase cboSubTra cboDestino cboDestinoSub txtAclara",
     "OpEnCarac(0) OpEnCarac(1)", "cboOrigen cboMotivos fraProfesion txtTramiteWdr chkLey"},
    {"Avalúo de Oficio", "Tipo 2005", "INMUEBLE URBANO",
     "cboClase cboOrigen cboSubTra cboDestino cboDestinoSub txtAclara txtTramiteWdr", "",
     "cboMotivos fraProfesion OpEnCarac(0) cboProfes chkLey"},
    {"Mensura", "Tipo 303", "INMUEBLE URBANO", "cboClase cboSubTra cboDestino cboDestinoSub txtAclara", "chkLey",
     "cboOrigen cboMotivos fraProfesion OpEnCarac(0) cboProfes txtTramiteWdr"},
    {"Mensura", "Tipo 302", "INMUEBLE URBANO", "cboClase cboSubTra cboDestino cboDestinoSub txtAclara", "",
     "cboOrigen cboMotivos fraProfesion OpEnCarac(0) cboProfes txtTramiteWdr chkLey"},
    {"Clase 1", "Tipo 105", "INMUEBLE URBANO", "cboClase cboSubTra cboDestino cboDestinoSub txtAclara", "",
     "cboOrigen cboMotivos fraProfesion OpEnCarac(0) cboProfes txtTramiteWdr chkLey"},
};

TEST_F(ReglasCabecera, CamposPorClaseTipoYGrupo) {
  for (const CasoCabecera& c : kCasos) {
    SCOPED_TRACE(std::string(c.clase) + " / " + c.tipo + " / " + c.grupo);
    frmPpal& f = Alta();
    // No origin is chosen, so the Avalúo de Oficio row describes the header before any origin:
    // txtTramiteWdr is already required there.
    Cabecera(f, c.clase, "", c.tipo, c.grupo, "");
    f.EstablecerModo();
    // An empty list must yield no names at all; without SkipEmptyParts it would yield one empty
    // name and Buscar would be asked for it.
    for (const QString& n : QString(c.requeridos).split(' ', Qt::SkipEmptyParts)) {
      EXPECT_TRUE(Visible(f.Buscar(n))) << n.toStdString();
      EXPECT_TRUE(Requerido(f.Buscar(n))) << n.toStdString();
    }
    for (const QString& n : QString(c.opcionales).split(' ', Qt::SkipEmptyParts)) {
      EXPECT_TRUE(Visible(f.Buscar(n))) << n.toStdString();
      EXPECT_FALSE(Requerido(f.Buscar(n))) << n.toStdString();
    }
    // For hidden controls only the visibility is checked; whether they are marked required is left
    // open.
    for (const QString& n : QString(c.ocultos).split(' ', Qt::SkipEmptyParts))
      EXPECT_FALSE(Visible(f.Buscar(n))) << n.toStdString();
    // Unloading makes the next row's Alta start from a new form, with nothing chosen by this row.
    forms::Descargar<frmPpal>();
  }
}

TEST_F(ReglasCabecera, OrigenYCaracterCambianLosRequeridos) {
  frmPpal& f = Alta();
  Cabecera(f, "Avalúo de Oficio", "", "", "", "");
  auto* wdr = f.Buscar("txtTramiteWdr");
  // The caption keeps its leading blank, while the accessible names expected below come without
  // it.
  EXPECT_EQ(forms::Caption(f.Buscar("lblProfes")), " Número de Trámite Origen:");
  // Announced (and named in the required-field notice) by what its label reads now.
  EXPECT_EQ(wdr->accessibleName(), "Número de Trámite Origen:");
  // The label itself reads as it shows, and both destination lists are named.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f.Buscar("lblProfes"))->text(QAccessible::Name),
            "Número de Trámite Origen:");
  for (const char* n : {"cboDestino", "cboDestinoSub"})
    EXPECT_FALSE(f.Buscar(n)->accessibleName().isEmpty()) << n;
  // The whole tag is compared as text, so a changed entry or a changed order fails here.
  EXPECT_EQ(forms::Tag(wdr), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=0;DTA=dtaDatos;");
  // The expected values alternate, so each choice must flip the requirement and a state left over
  // from the previous origin is caught. "WDR" and "wdr" are separate entries with opposite
  // results: the rule must not ignore case.
  struct {
    const char* origen;
    bool requerido;
  } origenes[] = {{"EX", false}, {"WDR", true}, {"wdr", false}, {"QZN", true}, {"EP", false}};
  for (const auto& o : origenes) {
    // The list is not left after the choice, so the requirement has to follow from the choice
    // alone.
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboOrigen"), o.origen));
    EXPECT_EQ(Requerido(wdr), o.requerido) << o.origen;
    EXPECT_TRUE(Visible(wdr));
  }
  forms::Descargar<frmPpal>();

  frmPpal& g = Alta();
  Cabecera(g, "Clase 7", "", "Tipo 701", "", "");
  // The second option is pressed first, to see cboProfes disabled, optional and with nothing
  // chosen before the first option enables it and makes it required.
  Pulsar(g.Buscar("OpEnCarac(1)"));
  auto* profes = g.Ctl<ComboBox>("cboProfes");
  EXPECT_FALSE(profes->isEnabled());
  EXPECT_FALSE(Requerido(profes));
  EXPECT_EQ(profes->ListIndex(), -1);
  Pulsar(g.Buscar("OpEnCarac(0)"));
  EXPECT_TRUE(profes->isEnabled());
  EXPECT_TRUE(Requerido(profes));
}

struct CasoRechazo {
  const char* clase;
  const char* origen;
  const char* tipo;
  const char* grupo;
  const char* destino;
  const char* mensaje;
};

// For class "Avalúo de Oficio" the origin decides which types pass. With origin QZN, Tipo 2006
// must get its own short message, while Tipo 2005 gets the list of admitted types.
const CasoRechazo kRechazos[] = {
    {"Avalúo de Oficio", "EP", "Tipo 2007", "INMUEBLE URBANO", "Baldío urbano",
     "El Tipo debe ser <Inspección> ó <Relevamiento Presunto>"},
    {"Avalúo de Oficio", "WDR", "Tipo 2008", "INMUEBLE URBANO", "Baldío urbano",
     "El Tipo No puede ser <QZN-DDJJ> ó <QZN-Auditoría CEP> ó <QZN-Actualización de la Val. Fiscal> ó "
     "<QZN-Subsistencia del EP> ó <QZN-Relevamiento Presunto>"},
    {"Avalúo de Oficio", "QZN", "Tipo 2006", "INMUEBLE URBANO", "Baldío urbano", "No corresponde el Tipo <Inspección>"},
    {"Avalúo de Oficio", "QZN", "Tipo 2005", "INMUEBLE URBANO", "Baldío urbano",
     "El Tipo debe ser <QZN-DDJJ> ó <QZN-Auditoría CEP> ó <QZN-Actualización de la Val. Fiscal> ó "
     "<QZN-Subsistencia del EP> ó <QZN-Relevamiento Presunto>"},
    {"Clase 4", "", "Tipo 401", "INMUEBLE URBANO", "", "Debe Seleccionar un Destino válido"},
    {"Clase 7", "", "Tipo 701", "INMUEBLE URBANO", "Baldío urbano", "Debe Seleccionar una Opción <en Caracter de>"},
};

TEST_F(ReglasCabecera, RechazosDelAceptarNoGrabanNada) {
  for (const CasoRechazo& c : kRechazos) {
    SCOPED_TRACE(c.mensaje);
    frmPpal& f = Alta();
    Cabecera(f, c.clase, c.origen, c.tipo, c.grupo, c.destino);
    Escribir(f.Buscar("txtAclara"), "Descripcion");
    // cboMotivos is required for Tipo 401, so it is filled in here; otherwise the report of an
    // empty required entry could take the place of the destination message.
    if (QString(c.tipo) == "Tipo 401") {
      Pulsar(f.Buscar("OpProfesion(1)"));
      ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboMotivos"), "Motivo 5"));
    }
    // These two origins make txtTramiteWdr required. The EP row leaves it empty and must still
    // reach the message about the type.
    if (QString(c.origen) == "WDR" || QString(c.origen) == "QZN") Escribir(f.Buscar("txtTramiteWdr"), "123");
    // The answer is queued before the press because the box opens while the press is being
    // handled.
    guion_->Responder(forms::vbOK);
    Pulsar(f.Buscar("cmdMant(4)"));
    // Comparing the whole list also proves that no second box appeared.
    EXPECT_EQ(Cuadros(), QStringList{c.mensaje});
    EXPECT_EQ(f.vml_Modo, forms::Alta);
    EXPECT_EQ(Contar("Tramites"), 0);
    // This refusal also clears the group that Cabecera had chosen, not just the missing
    // destination.
    if (QString(c.clase) == "Clase 4") {
      EXPECT_EQ(f.Ctl<ComboBox>("cboDestino")->ListIndex(), -1);
      EXPECT_EQ(f.Ctl<ComboBox>("cboDestinoSub")->ListIndex(), -1);
    }
    forms::Descargar<frmPpal>();
  }
  // A required entry left empty: the library's own report, nothing written.
  frmPpal& f = Alta();
  guion_->Responder(forms::vbOK);
  Pulsar(f.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(Contar("Tramites"), 0);
}

// A stored procedure and the context expected after cmdSig. extra is a flat list of column name
// and value in turn, and idSubtra may differ from tipo.
struct CasoSiguiente {
  long clase, tipo;
  QVariantList extra;
  long idSubtra;
  const char* encarac;
  bool posesion, ley;
};

TEST_F(ReglasCabecera, SiguientePasaElContextoAParcelasDeOrigen) {
  // Type 303 must be handed on as 3 and 804 as 4, while 107 and 702 go on unchanged. The 701 row
  // stores "I" and is refused, so its number is never compared; "P" with Id_Profes 5 passes.
  const CasoSiguiente casos[] = {
      {3, 303, {"tra_Ley10472", true}, 3, "", false, true},
      {1, 107, {}, 107, "", false, false},
      {8, 804, {}, 4, "", false, false},
      {7, 701, {"tra_EnCarac", "I"}, 701, "", false, false},
      {7, 702, {"tra_EnCarac", "P", "Id_Profes", 5}, 702, "P", false, false},
  };
  long id = 0;
  for (const CasoSiguiente& c : casos) {
    // Ids run from 1 in the order of the table, which is why casos[i] is looked up below as i + 1.
    ++id;
    Tramite(id, c.clase, c.tipo, "T" + QString::number(id), c.extra);
  }
  procedure::MostrarListaTramites(nullptr);
  frmPpal& f = Instancia<frmPpal>();
  Mostrar(f);
  for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
    const CasoSiguiente& c = casos[i];
    SCOPED_TRACE(c.tipo);
    procedure::VolverALista();
    f.PosicionarEn(i + 1);
    ASSERT_EQ(vgl_IdTramite, i + 1);
    // Set beforehand so that finding it false after the press proves that cmdSig cleared it.
    vgb_SinNovedad = true;
    if (c.clase == 7 && QString(c.encarac).isEmpty()) {
      // Neither capacity set: refused, the list stays.
      guion_->Responder(forms::vbOK);
      Pulsar(f.Buscar("cmdSig"));
      EXPECT_EQ(Cuadros(), QStringList{"Debe Seleccionar una Opción <en Caracter de>"});
      EXPECT_TRUE(f.isVisible());
      EXPECT_EQ(vgs_EnCarac, "");
      continue;
    }
    Pulsar(f.Buscar("cmdSig"));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_FALSE(vgb_SinNovedad);
    EXPECT_EQ(vgl_IdTipo, c.clase);
    EXPECT_EQ(vgl_IdSubtra, c.idSubtra);
    EXPECT_EQ(vgs_EnCarac, c.encarac);
    EXPECT_EQ(vgb_Ley10472, c.ley);
    EXPECT_EQ(vgb_Posesion, c.posesion);
    EXPECT_FALSE(f.isVisible());
    auto* vil = forms::InstanciaSiCargada<procedure::frmVIL>();
    ASSERT_NE(vil, nullptr);
    EXPECT_TRUE(vil->isVisible());
    EXPECT_EQ(forms::Caption(vil->Buscar("lblTitulo")), vgs_Titulo);
    EXPECT_EQ(vgs_Titulo, f.Ctl<ComboBox>("cboClase")->Text());
    vil->cmdAnterior_Click();
    // Delivers pending deferred deletes now instead of waiting for an event loop, so a window
    // closed that way is gone before the next pass looks for a loaded frmVIL.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(vgl_IdTramite, i + 1);
  }
  // Without the block-survey windows wired in, class 11 stays on the list.
  Tramite(9, 11, 1101, "Manzana");
  // Row 9 was added after the list was filled, so the list is reloaded before positioning on it.
  // The form is then fetched again as g, and f is not used past this point.
  procedure::RecargarListaTramites();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  frmPpal& g = Instancia<frmPpal>();
  Mostrar(g);
  g.PosicionarEn(9);
  Pulsar(g.Buscar("cmdSig"));
  EXPECT_TRUE(g.isVisible());
  int auditorias = 0;
  // The hook is set between two presses on the same row, so the hook alone accounts for the
  // different outcome.
  procedure::Enlaces().mostrarAuditoria = [&] { ++auditorias; };
  Pulsar(g.Buscar("cmdSig"));
  EXPECT_EQ(auditorias, 1);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(vgl_IdSubtra, 1101);
}


// Rows 2 and 3 differ in Id_Destino: a group without a destination is refused, but having neither
// passes. Rows 1 and 4 do the same for the origin: a zero number is refused with origin 1, while
// origin 3 needs none.
TEST_F(ReglasCabecera, SiguienteRechazaDestinoYNumeroDeOrigen) {
  Tramite(1, 20, 2005, "Origen WDR sin número", {"Id_OrigenTra", 1, "tra_NroWdr", 0});
  Tramite(2, 4, 401, "Solo el grupo", {"Id_Profes", 4, "Id_Motivo", 5});
  Ejecutar("Update Tramites Set Id_NDD=0 Where Id_Tramite=2");
  Tramite(3, 4, 401, "Sin destino", {"Id_Profes", 4, "Id_Motivo", 5});
  Ejecutar("Update Tramites Set Id_Destino=0, Id_NDD=0 Where Id_Tramite=3");
  Tramite(4, 20, 2005, "Origen EX sin número", {"Id_OrigenTra", 3});
  procedure::MostrarListaTramites(nullptr);
  frmPpal& f = Instancia<frmPpal>();
  Mostrar(f);
  struct {
    long id;
    const char* mensaje;
  } casos[] = {{1, "Debe Ingresar un Número de Trámite Válido"}, {2, "Debe Seleccionar un Destino Válido"},
               {3, ""}, {4, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.id);
    procedure::VolverALista();
    f.PosicionarEn(c.id);
    ASSERT_EQ(vgl_IdTramite, c.id);
    const bool pasa = QString(c.mensaje).isEmpty();
    if (!pasa) guion_->Responder(forms::vbOK);
    // Declared inside the loop and captured by reference, so the timer must fire before this pass
    // ends; the modal window's own event loop sees to that during the press.
    int inspecciones = 0;
    if (pasa && c.id == 4) {
      // Class 20 goes to the inspectors' window, shown modally: close it at once.
      QTimer::singleShot(0, [&] {
        ++inspecciones;
        if (auto* i = forms::InstanciaSiCargada<procedure::frmInspectores>()) i->Hide();
      });
    }
    Pulsar(f.Buscar("cmdSig"));
    EXPECT_EQ(Cuadros(), pasa ? QStringList{} : QStringList{c.mensaje});
    EXPECT_EQ(f.isVisible(), !pasa);
    // A count of 1 shows that the timer ran before the press returned.
    if (c.id == 4) { EXPECT_EQ(inspecciones, 1); }
    // Both windows are unloaded whichever one the row opened, so the next row starts with neither
    // loaded.
    forms::Descargar<procedure::frmVIL>();
    forms::Descargar<procedure::frmInspectores>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kvx::prueba
