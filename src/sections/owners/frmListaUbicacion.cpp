// The property's location and its postal address: one Domicilios row per
// parcel, two address blocks with their street options, "Sin Número", CPA
// checks and copy and paste through the shared clipboard.

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Portapapeles.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/owners/Domicilio.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx::sections::owners {

using namespace kvx::forms;

namespace {

const Etiquetas kTag(QStringLiteral("dtaDom"));
const BloqueDomicilio kU{"txtCalleU",  "txtNroU",     "txtKmU",       "chkSNU",       "chkMedU",
                         "txtCuerpoU", "txtPisoU",    "txtDeptoU",    "OpCallesU",    "txtEntreU1",
                         "txtEntreU2", "txtEsquinaU", "lblFormu(57)", "lblFormu(58)", "lblFormu(74)",
                         "txtLocaU",   "cboProvUbi",  "txtCPU",       "txtCPAU",      "txtCCU"};
const BloqueDomicilio kP{"txtCalleP",  "txtNroP",     "txtKmP",       "chkSNP",       "chkMedP",
                         "txtCuerpoP", "txtPisoP",    "txtDeptoP",    "OpCallesP",    "txtEntreP1",
                         "txtEntreP2", "txtEsquinaP", "lblFormu(68)", "lblFormu(69)", "lblFormu(75)",
                         "txtLocaP",   "cboProvDom",  "txtCPP",       "txtCPAP",      "txtCCP"};
const QString kOpcion = TagCampo({.requerido = false});

// One block's controls, laid out alike; `s` is the block's suffix and the
// label indexes are the block's own.
std::vector<DeclControl> Bloque(const QString& marco, const BloqueDomicilio& b, const QString& s, int top,
                                const QString& titulo, const QString& copiar, const QString& pegar,
                                const QString& tipCopiar, const QString& tipPegar, bool destinatario) {
  using T = TipoControl;
  const QString& rt = kTag.textoRequerido;
  const QString& ot = kTag.textoOpcional;
  const QString l = "lbl" + s;
  std::vector<DeclControl> d{
      {marco, T::Frame, titulo, 120, top, 9600, destinatario ? 2940 : 2340, ""},
      {l + "Calle", T::Label, "Calle", 120, 240, 2800, 255, "", marco},
      {b.calle, T::TextBox, "", 120, 500, 2800, 315, rt, marco, "dom_Calle" + s, l + "Calle", "", 45},
      {l + "Nro", T::Label, "Número", 3000, 240, 800, 255, "", marco},
      {b.numero, T::TelvarBox, "", 3000, 500, 800, 315, ot, marco, "dom_Numero" + s, l + "Nro"},
      {l + "Km", T::Label, "Km", 3880, 240, 640, 255, "", marco},
      {b.km, T::TelvarBox, "", 3880, 500, 640, 315, ot, marco, "dom_Km" + s, l + "Km"},
      {b.sinNumero, T::CheckBox, "Sin Número", 4600, 240, 1580, 255, rt, marco, "dom_S_N" + s},
      {b.medio, T::CheckBox, "y 1/2", 4600, 520, 1580, 255, rt, marco, "dom_1_2" + s},
      {l + "Cuerpo", T::Label, "Cuerpo", 6240, 240, 900, 255, "", marco},
      {b.cuerpo, T::TextBox, "", 6240, 500, 900, 315, ot, marco, "dom_Cuerpo" + s, l + "Cuerpo", "", 10},
      {l + "Piso", T::Label, "Piso", 7220, 240, 700, 255, "", marco},
      {b.piso, T::TelvarBox, "", 7220, 500, 700, 315, ot, marco, "dom_Piso" + s, l + "Piso"},
      {l + "Depto", T::Label, "Depto.", 8000, 240, 800, 255, "", marco},
      {b.depto, T::TextBox, "", 8000, 500, 800, 315, ot, marco, "dom_Depto" + s, l + "Depto", "", 5},
      {copiar, T::CommandButton, "Copiar", 8880, 200, 660, 330, "", marco, "", "", tipCopiar},
      {pegar, T::CommandButton, "Pegar", 8880, 560, 660, 330, "", marco, "", "", tipPegar},
      {b.opciones + "(0)", T::OptionButton, "Entre Calles", 120, 900, 1700, 255, kOpcion, marco},
      {b.opciones + "(1)", T::OptionButton, "Esquina Calle", 120, 1160, 1700, 255, kOpcion, marco},
      {b.opciones + "(2)", T::OptionButton, "Ninguna", 120, 1420, 1700, 255, kOpcion, marco},
      {b.lblEntre1, T::Label, "Entre", 1920, 900, 3000, 255, "", marco},
      {b.entre1, T::TextBox, "", 1920, 1160, 3000, 315, rt, marco, "dom_Entre" + s + "1", b.lblEntre1, "", 45},
      {b.lblEntre2, T::Label, " (y)", 5020, 900, 3000, 255, "", marco},
      {b.entre2, T::TextBox, "", 5020, 1160, 3000, 315, rt, marco, "dom_Entre" + s + "2", b.lblEntre2, "", 45},
      {b.lblEsquina, T::Label, "Esquina", 1920, 900, 3000, 255, "", marco},
      {b.esquina, T::TextBox, "", 1920, 1160, 3000, 315, rt, marco, "dom_Esquina" + s, b.lblEsquina, "", 45},
      {l + "Loca", T::Label, "Localidad", 120, 1700, 2800, 255, "", marco},
      {b.localidad, T::TextBox, "", 120, 1960, 2800, 315, rt, marco, "dom_Loca" + s, l + "Loca", "", 45},
      {l + "Prov", T::Label, "Provincia", 3000, 1700, 2200, 255, "", marco},
      {b.provincia, T::ComboBox, "", 3000, 1960, 2200, 315, kTag.listaRequerida, marco, "Id_Provincia" + s, l + "Prov"},
      {l + "CP", T::Label, "Cod. Postal", 5280, 1700, 1220, 255, "", marco},
      {b.codPostal, T::TelvarBox, "", 5280, 1960, 1220, 315, rt, marco, "dom_CodP" + s, l + "CP"},
      {l + "CPA", T::Label, "CPA", 6560, 1700, 1200, 255, "", marco},
      {b.cpa, T::TelvarBox, "", 6560, 1960, 1200, 315, ot, marco, "dom_CPA" + s, l + "CPA"},
      {l + "CC", T::Label, "Cas. Correo", 7840, 1700, 1100, 255, "", marco},
      {b.casilla, T::TextBox, "", 7840, 1960, 1100, 315, ot, marco, "dom_CCorreo" + s, l + "CC", "", 5},
  };
  if (destinatario) {
    d.push_back({"Label47(1)", T::Label, "Destinatario", 120, 2340, 1200, 255, "", marco});
    d.push_back({"txtDestin", T::TextBox, "", 1400, 2300, 7500, 315, rt, marco, "dom_DestiP", "Label47(1)", "", 50});
  }
  return d;
}

// A button's tag hidden in every mode.
QString Oculto(QString tag) { return tag.replace(QRegularExpression("VISIBLE=[^;]*;"), "VISIBLE=;"); }

}  // namespace

class frmListaUbicacion : public VentanaSeccion {
 public:
  // Where the window's row lives: what it reads and writes, what "Elim"
  // deletes and what its node's mark reads.
  static DondeFilas LasFilas() {
    return {.tabla = "Domicilios",
            .pregunta = QString::fromUtf8("Confirma Eliminar la Información de Ubicación ?"),
            .tipo = db::dbOpenDynaset};
  }

  frmListaUbicacion() {
    setObjectName("frmListaUbicacion");
    Ayuda(513);
    ConTituloTramite();
    DeclararFilas(LasFilas());
    using T = TipoControl;
    std::vector<DeclControl> d{{"dtaDom", T::Data, "", 9960, 0, 1215, 345, ""}};
    for (auto& c : Bloque("fraUbicacion", kU, "U", 60, "Ubicación del inmueble", "cmdCopiarU", "cmdPegarU",
                          "Copia los datos de Ubicación del Inmueble de la Parcela Seleccionada",
                          "Pega los datos copiados de Domicilio en la Ubicación del Inmueble", false))
      d.push_back(c);
    for (auto& c : Bloque("fraDomPos", kP, "P", 2460, "Domicilio postal", "cmdCopiarD", "cmdPegarD",
                          kvx::textos::CopiaElDomicilioPostal,
                          kvx::textos::PegaElDomicilioPostal, true))
      d.push_back(c);
    d.push_back({"picMant", T::Image, "", 9840, 0, 1335, 5460, ""});
    // "Alt" is offered while the parcel has no row; RefrescarDatos hides it,
    // or "Mod" and "Baja", by the row count.
    Declarar(d + Botones({10230, 555, 555, Botonera::UnaFila},
                         {{Boton::Alta, "Alt", 360}, {Boton::Modificar, "Mod", 960}, {Boton::Baja, "Baja", 1560},
                          {Boton::Aceptar, "Acep", 360}, {Boton::Cancelar, "Canc", 960}, {Boton::Salir, "Salir", 4700}}));
    // A list without a choice stores 0.
    ListaSinEleccion(0);
    SetTamanioTwips(11280, 5520);
    SetCaption(QStringLiteral("Datos de Ubicación"));
    SetNombres("dtaDom", "fraUbicacion");
    Buscar("dtaDom")->hide();

    for (const BloqueDomicilio* b : {&kU, &kP}) {
      CajasNumero(*this, {{b->numero, 5, 99999}, {b->km, 5, 99999}, {b->piso, 4, 9999}, {b->codPostal, 4, 9999}});
      Ctl<TelvarBox>(b->cpa)->SetMaxLength(8);
      ConectarBloque(*this, *b, kTag);
    }
    FiltroApostrofe::En({Buscar("txtCPAP"), Buscar("txtCCP"), Buscar("txtDestin")}, FiltroApostrofe::RechazoDelPegado);
    ConectarCpa(*this, "txtCPAU", true);
    ConectarCpa(*this, "txtCPAP", false);
    connect(Ctl<QPushButton>("cmdCopiarU"), &QPushButton::clicked, this, [this] { Copiar(false); });
    connect(Ctl<QPushButton>("cmdCopiarD"), &QPushButton::clicked, this, [this] { Copiar(true); });
    connect(Ctl<QPushButton>("cmdPegarU"), &QPushButton::clicked, this, [this] { Pegar(false); });
    connect(Ctl<QPushButton>("cmdPegarD"), &QPushButton::clicked, this, [this] { Pegar(true); });
  }

 protected:
  void Preparar() override {
    // The parcel's row is shown by the window itself, after the button tags
    // are set: a repositioning must not show it a second time.
    disconnect(Datos(), &ControlDatos::Reposition, this, nullptr);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Provincias Where CodProvincia=2 ORDER BY provincia",
                         Buscar("cboProvUbi"), "provincia", true, "CodProvincia", true);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Provincias ORDER BY provincia", Buscar("cboProvDom"),
                         "provincia", true, "CodProvincia", true);
    // Until a row or "Alt" picks a street option the reference streets stay
    // hidden (the corner box lies where "Entre" does).
    ReglaOpcionCalle(*this, kU, kTag, 2);
    ReglaOpcionCalle(*this, kP, kTag, 2);
  }

  // The parcel's row is first read at activation.
  void PrimeraLectura() override {}

  void Form_Activate() override {
    VentanaSeccion::Form_Activate();
    if (!Editando()) MostrarFila();
    Buscar("cmdPegarU")->setEnabled(vgo_Copia.hay);
    Buscar("cmdPegarD")->setEnabled(vgo_Copia.hay);
  }

  void Abrir() {
    LeerDeclaradas();
  }

  void RefrescarDatos() override {
    Abrir();
    auto rs = FilaActual();
    if (!rs) {
      Utiles().LimpiarControles(this, "fraUbicacion", false);
      Utiles().LimpiarControles(this, "fraDomPos", false);
    } else {
      Utiles().MostrarRegistro(this, "dtaDom", rs, QString(), false);
      OpcionesGuardadas(*rs);
    }
    // "Alt" only without a row, "Mod" and "Baja" only with one.
    const bool hay = rs != nullptr;
    SetTag(Buscar("cmdMant(0)"), hay ? Oculto(TagBoton(Boton::Alta)) : TagBoton(Boton::Alta));
    SetTag(Buscar("cmdMant(1)"), hay ? TagBoton(Boton::Modificar) : Oculto(TagBoton(Boton::Modificar, Botonera::Paso)));
    SetTag(Buscar("cmdMant(2)"), hay ? TagBoton(Boton::Baja) : Oculto(TagBoton(Boton::Baja)));
  }

  void OpcionesGuardadas(db::CRecordset& rs) {
    MostrarOpcionGuardada(*this, kU, kTag, rs.Value("dom_EntreU").toBool(), rs.Value("dom_EsquinaU").toString());
    MostrarOpcionGuardada(*this, kP, kTag, rs.Value("dom_EntreP").toBool(), rs.Value("dom_EsquinaP").toString());
  }

  void MostrarFila() override {
    Abrir();
    auto& u = Utiles();
    auto rs = FilaParaMostrar();
    if (!rs) {
      u.LimpiarControles(this, "fraUbicacion", false);
      u.LimpiarControles(this, "fraDomPos", false);
      return;
    }
    OpcionesGuardadas(*rs);
    u.AplicarModo(this, QString::number(vml_Modo), true, true);
    for (const auto& [combo, campo] : {std::pair{"cboProvUbi", "Id_ProvinciaU"}, std::pair{"cboProvDom", "Id_ProvinciaP"}}) {
      const QVariant v = rs->Value(campo);
      ElegirIndice(Buscar(combo), v.isNull() ? -1 : u.BuscarIndiceCombo(v.toString(), Buscar(combo), true, false));
    }
    u.MostrarRegistro(this, "dtaDom", rs, QString(), false);
  }

  // "Alt" blanks both blocks only where no row is shown, and chooses no
  // street option in either.
  void Accion(const QString& acc) override {
    if (acc != "A") {
      VentanaSeccion::Accion(acc);
      return;
    }
    // Set here, not by the pattern's "Alt": a row shown keeps its entries.
    vml_Modo = Alta;
    if (!HayFilaActual()) {
      Utiles().LimpiarControles(this, "fraUbicacion", false);
      Utiles().LimpiarControles(this, "fraDomPos", false);
    }
    EstablecerModo();
    ElegirOpcionCalle(*this, kU, kTag, 2);
    ElegirOpcionCalle(*this, kP, kTag, 2);
  }

  QString Texto(const QString& n) const { return forms::Caption(Buscar(n)); }
  bool Tildado(const QString& n) const { return Ctl<QCheckBox>(n)->isChecked(); }

  // The location, then the postal address; each shows both its notices
  // (the required fields and the missing number) before it stops the accept.
  std::vector<Chequeo> Chequeos() override {
    return {[this] {
              bool bien = Utiles().ValidarRequeridos(this, RegistroControles, "fraUbicacion", true);
              if (EnBlanco(Texto(kU.numero)) && !Tildado(kU.sinNumero)) {
                Mensaje().MostrarError("Debe Ingresar un Número de Domicilio para la Ubicación del Inmueble", nullptr, 0);
                bien = false;
              }
              return bien;
            },
            // The postal address is optional as a whole, complete once a street is given.
            [this] {
              if (Texto(kP.calle).isEmpty()) return true;
              bool bien = Utiles().ValidarRequeridos(this, RegistroControles, "fraDomPos", true);
              if (EnBlanco(Texto(kP.numero)) && !Tildado(kP.sinNumero)) {
                Mensaje().MostrarError("Debe Ingresar un Número de Domicilio Postal", nullptr, 0);
                bien = false;
              }
              return bien;
            }};
  }

  // The parcel's row from the entries' declared columns, with what each
  // block's rules make of them.
  void Guardar() override {
    Columnas ajustes = ColumnasDelBloque(*this, kU, "dom_EntreU");
    for (auto& c : ColumnasDelBloque(*this, kP, "dom_EntreP")) ajustes.push_back(c);
    const DondeFilas& f = FilasDeclaradas();
    f.Escribir(Escritura::SegunExista, {}, ComoLosCampos(f.tabla, ColumnasDeclaradas(ajustes)));
  }

  // ---- copy and paste ----------------------------------------------------------

  void Copiar(bool postal) {
    const BloqueDomicilio& b = postal ? kP : kU;
    if (EnBlanco(Texto(b.calle))) {
      Buscar(postal ? "cmdCopiarD" : "cmdCopiarU")->setEnabled(false);
      return;
    }
    CopiaTitular& c = vgo_Copia;
    c.direccion = CopiarDireccion(*this, b);
    // A location copy carries province 2 as its place in the full,
    // name-ordered list, the one the postal block and the owners window hold.
    if (!postal) c.direccion.provincia = Utiles().BuscarIndiceCombo("2", Buscar("cboProvDom"), true, false);
    c.destinatario = postal ? Texto("txtDestin") : QString();
    // An address copy carries no owner: the lists without a choice.
    c.persona = {.tipoDoc = -1, .tipoCuit = -1, .tipoSoc = -1};
    c.hay = true;
    Buscar("cmdPegarU")->setEnabled(true);
    Buscar("cmdPegarD")->setEnabled(true);
  }

  void Pegar(bool postal) {
    if (!Editando()) {
      Mensaje().MostrarError("Debe Agregar o Modificar un Domicilio para poder Pegar los Datos Copiados", nullptr, 0);
      return;
    }
    const QString pregunta = postal ? "Confirma Pegar los Datos Copiados de Domicilio Postal"
                                    : kvx::textos::ConfirmaPegarElDomicilio;
    if (Mensaje().Confirmar(pregunta, kvx::forms::textos::TituloAtencionMayusculas, 0) == 0) return;
    CopiaTitular::Direccion d = vgo_Copia.direccion;
    // The location list holds its one province.
    if (!postal) d.provincia = 0;
    PegarDireccion(*this, postal ? kP : kU, kTag, d);
    if (postal) forms::SetCaption(Buscar("txtDestin"), vgo_Copia.destinatario);
  }
};

void Registrar_frmListaUbicacion() {
  RegistrarSeccion<frmListaUbicacion>("frmListaUbicacion");
}

}  // namespace kvx::sections::owners
