// The complementary data of the current parcel: corner, surrounded or
// internal marks and, street by street, the street, the distance to the
// corner (or to the municipal line) and the street's width (DatosComplem).
// A CAD parcel's list comes from the CAD exchange table DatCompl and is
// read-only here; its pending rows are taken in when the window opens.

#include <optional>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDistanciaAEsquina[] = "Distancia a Esquina";
constexpr char kALaCalle[] = "A la Calle";
constexpr char kDistACalle[] = "Dist. a Calle";
constexpr char kAnchoDeCalle[] = "Ancho de Calle";
constexpr char kDistALineaMunicipal[] = "Dist. a Línea Municipal";

}  // namespace

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

// "Alt" by the marks: hidden on a corner, not while an empty list is edited on a side.
const QString kAltaSimple = TagBoton(Boton::Alta);
const QString kAltaEsquina = TagEnModos(Boton::Alta, kNavegando, "");
const QString kAltaLado = TagEnModos(Boton::Alta, kNavegando, "%0%1%4%");
const QString kRequerida = TagDato("dtaDatas");
const QString kOpcional = TagDato("dtaDatas", false);
const QString kBloqueada = TagFijo("dtaDatas", false);
const QString kOculta = SinModos(TagDato("dtaDatas", false));
const QString kMarca = TagCampo({.requerido = false, .defecto = "0", .dta = "dtaDatas"});
const char* const kMascara = "###,##0.#0";
const QString kSegundaLinea = QString(QChar(13)) + QString::fromUtf8("La marca se realiza sobre un único registro. Elimine los restantes.");

enum Marca { Esquina, Rodeada, Interna };
const char* const kCampoMarca[] = {"dat_EnEsquina", "dat_Rodeada", "dat_Interna"};

class frmListaDatosCompl : public VentanaSeccion {
 public:
  // Where the window's rows live: what it reads, numbers and writes, what
  // "Elim" deletes and what its node's mark reads.
  static DondeFilas LasFilas() {
    return Lista({.tabla = "DatosComplem",
                  .pregunta = QString(kvx::textos::ConfirmaEliminarLaLineaSeleccionada),
                  .sinIcono = true,
                  .orden = "Order by dat_Ordinal",
                  .tipo = db::dbOpenDynaset});
  }

  frmListaDatosCompl() {
    setObjectName("frmListaDatosCompl");
    Ayuda(2);
    DeclararFilas(LasFilas());
    // A row's marks re-tag and hide entries as it is shown: on cancel the mode applies over them.
    FilaAntesDelModo();
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaDatas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraParcelas", T::Frame, "", 60, 0, 5415, 4215, ""},
        {"dbgDatas", T::DBGrid, "", 120, 120, 5175, 1455, TagGrilla(), "fraParcelas"},
        {"chkEnEsq", T::CheckBox, "Parcela en Esquina", 120, 1650, 2500, 315, kMarca, "fraParcelas", "dat_EnEsquina"},
        {"chkRodeada", T::CheckBox, "Parcela rodeada por Calles", 2700, 1650, 2600, 315, kMarca, "fraParcelas",
         "dat_Rodeada"},
        {"chkInterna", T::CheckBox, "Parcela Interna", 120, 2010, 2500, 315, kMarca, "fraParcelas", "dat_Interna"},
        {"fraDatas", T::Frame, kDistanciaAEsquina, 120, 2400, 5175, 1700, "", "fraParcelas"},
        {"Label1(1)", T::Label, kALaCalle, 120, 260, 4935, 255, "", "fraDatas"},
        {"txtCalle", T::TelvarBox, "", 120, 520, 4935, 315, kRequerida, "fraDatas", "dat_CalleRumbo", "Label1(1)", "",
         50},
        {"Label1(2)", T::Label, kDistACalle, 120, 920, 2400, 255, "", "fraDatas"},
        {"txtDistancia", T::TelvarBox, "", 120, 1180, 2400, 315, kRequerida, "fraDatas", "dat_DistCalle", "Label1(2)"},
        {"Label1(3)", T::Label, kAnchoDeCalle, 2655, 920, 2400, 255, "", "fraDatas"},
        {"txtAncho", T::TelvarBox, "", 2655, 1180, 2400, 315, kRequerida, "fraDatas", "dat_CalleAncho", "Label1(3)"},
        {"picMant", T::Image, "", 5520, 0, 1335, 4200, ""},
    } + Botones({5820}, {{Boton::Alta, "Alta", 120, "Agregar"},
                         {Boton::Aceptar, "Acep", 360, "Aceptar", 3},
                         {Boton::Modificar, "Mod", 720, "Modificar"},
                         {Boton::Cancelar, "Canc", 960, "Cancelar", 4},
                         {Boton::Baja, "Elim", 1320, "Eliminar"},
                         {Boton::Salir, "Salir", 3360, "Cancelar", 5}}));
    SetTamanioTwips(6675, 4260);
    SetNombres("dtaDatas", "fraDatas");
    SetCaption("Datos Complementarios - Distancia a Esquina");
    for (const char* n : {"chkEnEsq", "chkRodeada", "chkInterna"})
      Buscar(n)->setStyleSheet("QCheckBox { color: #000080; font-weight: bold; }");
    Numerica(Buscar("txtDistancia"), {3, 9999999, 2, kMascara, std::nullopt, 1});
    Numerica(Buscar("txtAncho"), {3, 999999999, 2, kMascara, 1, 1});
    Ctl<TelvarBox>("txtCalle")->SetNroMax(999);
    Ctl<GrillaDatos>("dbgDatas")->SetDataSource(Datos());
    DeclararGrilla("dbgDatas", {{"Calle / Rumbo", "dat_CalleRumbo", 2600},
                                {"Distancia", "dat_DistCalle", 1000, dbgRight},
                                {kAnchoDeCalle, "dat_CalleAncho", 1200, dbgRight}});
    // The grid has no caption of its own: it is announced by what it lists,
    // the streets with their distance to the corner.
    Ctl<GrillaDatos>("dbgDatas")->setAccessibleName(QString::fromUtf8(kDistanciaAEsquina));
    Ctl<GrillaDatos>("dbgDatas")->Vista()->setAccessibleName(QString::fromUtf8(kDistanciaAEsquina));
    // Each mark has its rule, run whenever its value changes, by a click or by code.
    connect(Casilla(Esquina), &QCheckBox::toggled, this, [this](bool m) { ReglaEsquina(m); });
    connect(Casilla(Rodeada), &QCheckBox::toggled, this, [this](bool m) { ReglaRodeada(m); });
    connect(Casilla(Interna), &QCheckBox::toggled, this, [this](bool m) { ReglaInterna(m); });
  }

 protected:
  QCheckBox* Casilla(Marca m) const {
    static const char* const nombres[] = {"chkEnEsq", "chkRodeada", "chkInterna"};
    return Ctl<QCheckBox>(nombres[m]);
  }
  QGroupBox* Marco() const { return Ctl<QGroupBox>("fraDatas"); }
  QLabel* Etiqueta(int i) const { return Ctl<QLabel>("Label1", i); }
  void PonerTag(const char* control, const QString& t) { SetTag(Buscar(control), t); }
  void Vaciar(const char* control) { Ctl<TelvarBox>(control)->SetText(QString()); }
  void MarcoVisible(bool si) {
    Marco()->setVisible(si);
    Marco()->setEnabled(si);
  }

  // ---- mark rules ----
  void ReglaEsquina(bool marcada) {
    if (marcada) {
      MarcoVisible(false);
      PonerTag("cmdMant(0)", kAltaEsquina);
      Vaciar("txtCalle");
      PonerTag("txtCalle", kBloqueada);
      Etiqueta(2)->setText(kDistACalle);
      Vaciar("txtDistancia");
      PonerTag("txtDistancia", kBloqueada);
      Vaciar("txtAncho");
      PonerTag("txtAncho", kBloqueada);
      if (Casilla(Rodeada)->isChecked()) Casilla(Rodeada)->setChecked(false);
      if (Casilla(Interna)->isChecked()) Casilla(Interna)->setChecked(false);
    } else {
      MarcoVisible(true);
      PonerTag("cmdMant(0)", kAltaSimple);
      PonerTag("txtCalle", kRequerida);
      if (!Casilla(Rodeada)->isChecked()) {
        PonerTag("txtDistancia", kRequerida);
        Etiqueta(2)->setVisible(true);
      }
      PonerTag("txtAncho", kRequerida);
    }
    EstablecerModo();
  }
  void ReglaRodeada(bool marcada) {
    if (marcada) {
      Marco()->setTitle("Parcela Rodeada por Calles");
      MarcoVisible(true);
      PonerTag("cmdMant(0)", kAltaLado);
      Etiqueta(1)->setText("Calle");
      PonerTag("txtCalle", kRequerida);
      Etiqueta(2)->setVisible(false);
      Vaciar("txtDistancia");
      PonerTag("txtDistancia", kOculta);
      Buscar("txtDistancia")->setVisible(false);
      PonerTag("txtAncho", kOpcional);
      if (Casilla(Esquina)->isChecked()) Casilla(Esquina)->setChecked(false);
      if (Casilla(Interna)->isChecked()) Casilla(Interna)->setChecked(false);
    } else {
      Marco()->setTitle(kDistanciaAEsquina);
      if (!Casilla(Esquina)->isChecked()) {
        MarcoVisible(true);
        PonerTag("cmdMant(0)", kAltaSimple);
        Etiqueta(2)->setVisible(true);
        Etiqueta(1)->setText(kALaCalle);
        for (const char* n : {"txtCalle", "txtDistancia", "txtAncho"}) PonerTag(n, kRequerida);
      }
    }
    EstablecerModo();
  }
  void ReglaInterna(bool marcada) {
    if (marcada) {
      Marco()->setTitle("Parcela Interna");
      MarcoVisible(true);
      PonerTag("cmdMant(0)", kAltaLado);
      Etiqueta(1)->setText(kALaCalle);
      PonerTag("txtCalle", kRequerida);
      Etiqueta(2)->setText(QString::fromUtf8(kDistALineaMunicipal));
      Etiqueta(2)->setVisible(true);
      PonerTag("txtDistancia", kRequerida);
      PonerTag("txtAncho", kRequerida);
      if (Casilla(Esquina)->isChecked()) Casilla(Esquina)->setChecked(false);
      if (Casilla(Rodeada)->isChecked()) Casilla(Rodeada)->setChecked(false);
    } else {
      Marco()->setTitle(kDistanciaAEsquina);
      if (!Casilla(Esquina)->isChecked()) {
        MarcoVisible(true);
        PonerTag("cmdMant(0)", kAltaSimple);
        Etiqueta(2)->setText(kDistACalle);
        Etiqueta(1)->setText(kALaCalle);
        PonerTag("txtCalle", kRequerida);
        PonerTag("txtAncho", kRequerida);
      }
    }
    EstablecerModo();
  }
  // Renames follow the label into the entry's accessible name.
  void EstablecerModo() override {
    VentanaSeccion::EstablecerModo();
    Buscar("txtCalle")->setAccessibleName(Etiqueta(1)->text());
    Buscar("txtDistancia")->setAccessibleName(Etiqueta(2)->text());
  }

  // ---- activation ----
  // Every activation takes in the CAD's pending rows first.
  void Form_Activate() override {
    if (Editando()) return;
    const std::optional<QString> tomados = TomarDelCad();
    Leer();
    MostrarFila();
    if (tomados)
      Caja(QString::fromUtf8("Se Actualizaron los Datos Complementarios a Partir de la Aplicación CAD.") +
               (tomados->isEmpty() ? QString() : QChar(13) + *tomados),
           int(vbOKOnly) | vbInformation);
  }

  // A CAD parcel's pending DatCompl rows replace its rows and the pending
  // marks are cleared, in one transaction: the link writes the cleared file
  // beside the original and renames it over only once the rows are
  // committed, so a stop leaves either nothing taken or everything. Answers
  // the notice's last lines, nothing when nothing was taken in. The rows are
  // stored by the take-in itself and the CAD parcel's list has no save, so
  // the notice asks for none.
  std::optional<QString> TomarDelCad() {
    const ParcelaCad cad = LeerParcelaCad();
    if (!cad.impCad) return std::nullopt;
    const TomaCad t = measurements::TomarDelCad(
        cad, "DatCompl", "Ordinal, EnEsq, Rodeada, RumbCalle, DistCalle, AnchCalle", FilasDeclaradas().tabla,
        FilasDeclaradas().ordinal,
        [](const db::RecordsetPtr& rs) {
          return Columnas{{"dat_EnEsquina", rs->Value(1).toBool()}, {"dat_Rodeada", rs->Value(2).toBool()},
                          {"dat_Interna", false},                   {"dat_CalleRumbo", rs->Value(3)},
                          {"dat_DistCalle", rs->Value(4)},          {"dat_CalleAncho", rs->Value(5)}};
        },
        true);
    if (t.pendientes < 1) return std::nullopt;
    return t.Aviso("datos complementarios", false);
  }

  void RefrescarDatos() override {
    LeerDeclaradas();
    EstablecerModo();
  }

  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto rs = FilaParaMostrar();
    if (!rs) {
      MarcoVisible(true);
      PonerTag("cmdMant(0)", kAltaSimple);
      Buscar("cmdMant(0)")->setVisible(true);
      for (Marca m : {Esquina, Rodeada, Interna}) Casilla(m)->setChecked(false);
      Utiles().LimpiarControles(this, "fraDatas", false);
    } else {
      Utiles().MostrarRegistro(this, "dtaDatas", rs, QString(), false);
      for (const char* n : {"txtDistancia", "txtAncho"}) {
        auto* t = Ctl<TelvarBox>(n);
        if (format::NumeroDe(t->Text()) == 0) t->SetText(QString());
        else t->SetText(format::AplicarMascara(format::NumeroDe(t->Text()), kMascara));
      }
      if (Casilla(Esquina)->isChecked()) {
        MarcoVisible(false);
        PonerTag("cmdMant(0)", kAltaEsquina);
      } else {
        MarcoVisible(true);
      }
      EstablecerModo();
    }
    if (Casilla(Rodeada)->isChecked()) {
      Vaciar("txtDistancia");
      PonerTag("txtDistancia", kOculta);
      Buscar("txtDistancia")->setVisible(false);
      Etiqueta(2)->setVisible(false);
    } else if (Casilla(Interna)->isChecked()) {
      Etiqueta(2)->setText(QString::fromUtf8(kDistALineaMunicipal));
    }
  }

  long OrdinalActual() const {
    return HayFilaActual() ? static_cast<long>(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
  }
  // A CAD parcel's list is the CAD's: it is not edited here.
  static bool EsCad() { return LeerParcelaCad().impCad; }

  // ---- accept checks ----
  // How many of the parcel's other rows carry a mark.
  long Otras(Marca m) const {
    const DondeFilas& f = FilasDeclaradas();
    QString cond = f.Donde();
    QVariantList p = f.Clave();
    if (vml_Modo == Modificacion) {
      cond += " And Not " + f.ordinal + "=?";
      p << qlonglong(vml_Ordinal);
    }
    return vgo_Utiles().ContarRegistros(*vgo_Base, f.tabla, cond + " And " + kCampoMarca[m] + "=True", p);
  }

  // The first conflict between the marks shows its box and sets the box it
  // names; answers false then.
  bool SinConflictos() {
    const DondeFilas& f = FilasDeclaradas();
    const long filas = vgo_Utiles().ContarRegistros(*vgo_Base, f.tabla, f.Donde(), f.Clave());
    if (!((vml_Modo == Alta && filas >= 1) || (vml_Modo == Modificacion && filas > 1))) return true;
    const bool m3 = vml_Modo == Modificacion;
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    auto refusar = [&](const QString& texto, Marca marca, bool valor, bool mostrar) {
      Caja(texto, int(vbOKOnly) | vbCritical);
      Casilla(marca)->setChecked(valor);
      if (mostrar) MostrarFila();
      return false;
    };
    if (Casilla(Esquina)->isChecked()) {
      if (Otras(Rodeada) > 0)
        return refusar((m3 ? u("Ya Cargó Datos de <Parcela Rodeada de Calles>. No Corresponde la Marca <Parcela en Esquina>")
                           : u("Ya Cargó datos de <Parcela Rodeada de Calles>. No corresponde la marca <Parcela en Esquina>.")) +
                           kSegundaLinea,
                       Rodeada, true, m3);
      if (Otras(Interna) > 0)
        return refusar((m3 ? u("Ya Cargó Datos de <Parcela Interna>. No Corresponde la Marca <Parcela en Esquina>")
                           : u("Ya Cargó datos de <Parcela Interna>. No corresponde la marca <Parcela en Esquina>.")) +
                           kSegundaLinea,
                       Interna, true, m3);
    } else if (Casilla(Rodeada)->isChecked()) {
      if (Otras(Esquina) > 0)
        return refusar(u("Ya Cargó datos de <Parcela en Esquina>. No corresponde la marca <Parcela Rodeada por Calles>."),
                       Esquina, true, false);
      if (Otras(Interna) > 0)
        return refusar(m3 ? u("Ya Cargó datos de <Parcela Interna>. No corresponde la Carga de <Parcela Rodeada por Calles>.")
                          : u("Ya Cargó datos de <Parcela Interna>. No corresponde la marca <Parcela Rodeada por Calles>."),
                       Interna, true, false);
    } else {
      if (Otras(Esquina) > 0)
        return refusar(u("Ya Cargó datos de <Parcela en Esquina>. No corresponde la Carga de <Parcela Interna>."),
                       m3 ? Esquina : Interna, m3, false);
      if (Otras(Rodeada) > 0)
        return refusar(u("Ya Cargó datos de <Parcela Rodeada por Calles>. No corresponde la Carga de <Parcela Interna>."),
                       Rodeada, true, false);
    }
    return true;
  }

  // The required fields, the marks against the other rows, a distance for a
  // plain row; a CAD parcel's accept checks the fields only and stores nothing.
  std::vector<Chequeo> Chequeos() override {
    return {Requeridos("fraDatas"), [this] { return EsCad() || SinConflictos(); },
            [this] {
              const bool sinMarca =
                  !Casilla(Esquina)->isChecked() && !Casilla(Rodeada)->isChecked() && !Casilla(Interna)->isChecked();
              if (EsCad() || !sinMarca) return true;
              // A text that is no number is told as such, not as a distance of 0.
              if (NumeroTipeado(Buscar("txtDistancia"), Etiqueta(2)->text()).value_or(0) > 0) return true;
              Aviso("Error - La Distancia a Esquina No Puede Ser Cero");
              return false;
            }};
  }

  bool GuardarDatos() override { return EsCad() || VentanaSeccion::GuardarDatos(); }

  // The declared marks and entries; a corner stores no distance and no
  // width, a surrounded parcel no distance.
  void Guardar() override {
    Columnas ajustes;
    if (Casilla(Esquina)->isChecked()) ajustes = {{"dat_DistCalle", 0.0}, {"dat_CalleAncho", 0.0}};
    else if (Casilla(Rodeada)->isChecked()) ajustes = {{"dat_DistCalle", 0.0}};
    if (vml_Modo == Alta) vml_Ordinal = FilasDeclaradas().Proximo();
    EscribirFilaDeclarada(qlonglong(vml_Ordinal), ajustes);
  }

  // Back on the row saved.
  void TrasGuardar() override {
    VentanaSeccion::TrasGuardar();
    if (Datos()) VolverAFila(*Datos(), "dat_Ordinal", qlonglong(vml_Ordinal), true);
  }

  // A CAD parcel's lines are deleted in the CAD plan only.
  void Eliminar() override {
    if (LeerParcelaCad().impCad) {
      Caja(kvx::textos::LinderosSeModificanEnElPlanoCad,
           int(vbOKOnly) | vbInformation);
      return;
    }
    EliminarDeclarado();
  }

  // A CAD parcel's rows are neither added nor edited; a new row starts without marks.
  void Accion(const QString& acc) override {
    if (acc == "A" || acc == "M") {
      if (EsCad() || (acc == "M" && !HayFilaActual())) return;
      if (acc == "M") vml_Ordinal = OrdinalActual();
    }
    VentanaSeccion::Accion(acc);
    if (acc == "A") {
      Casilla(Rodeada)->setChecked(false);
      Casilla(Interna)->setChecked(false);
    }
  }

 private:
  long vml_Ordinal = 0;
};

}  // namespace

void Registrar_frmListaDatosCompl() {
  RegistrarSeccion<frmListaDatosCompl>("frmListaDatosCompl");
}

}  // namespace kvx::sections::measurements
