// "Datos del Plano": the sketch of the buildings. The professional relates
// the declared accessions to the numbered polygons of the survey plan (floor,
// accession, surface type, surface or volume), ticks the complementary
// installations lying in each polygon and attaches the plan drawing;
// "Finalizar" runs the closing cross-check. One class for the urban window
// and its rural variant, which adds the parcel selector and offers the
// accessions parcel by parcel.

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>

#include <algorithm>
#include <functional>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/drawing/ControlCroquis.h"
#include "sections/drawing/Croquis.h"
#include "sections/drawing/UbicarPlano.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kTipoCubiertaOSemicubierta[] = "El Tipo debe ser <Cubierta> o <Semicubierta>.";

}  // namespace

namespace kvx::sections::drawing {

using namespace kvx::forms;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QVariantList Tramite(const QVariantList& mas = {}) { return ClaveDelTramite() + mas; }
// A polygon is its accession and number in the procedure (the table's key);
// its installations are written under that key and the accession's ordinal
// (kColumnasInstalacion).
const QStringList kPoligono = kColumnasTramite + QStringList{"cro_Formu", "cro_NroPoligono"};

// The surface types in list order; from index 5 on the amount is a volume.
const char* const kTipos[9] = {"Cubierta", "Semicubierta", "A Justipreciar", "Pileta", "Pavimento",
                               "Silos A",  "Silos B",      "Silos C",        "Tanques"};
constexpr int kJustipreciar = 2;
constexpr int kSemicubierta = 1;

const QString kCampo = TagDato("dtaCroquis");
const QString kLista = TagCampo({.defecto = "-1"});

// Calls `alSalir` when the watched control loses the focus to another
// control of the window (not to a box or to its own drop-down).
class AlPerderFoco : public QObject {
 public:
  AlPerderFoco(QWidget* w, std::function<void()> f) : QObject(w), f_(std::move(f)) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) {
      const auto r = static_cast<QFocusEvent*>(e)->reason();
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) f_();
    }
    return false;
  }

 private:
  std::function<void()> f_;
};

}  // namespace

class frmCroquis : public VentanaSeccion {
 public:
  explicit frmCroquis(bool rural = false);

 protected:
  void Preparar() override;
  // The read of every activation (LeerAlActivar): the polygons in number
  // order, the grid, the mode, the accession (or parcel) list rebuilt and the
  // first polygon's chosen.
  void PrimeraLectura() override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void DefinoGrilla() override;
  void Accion(const QString& acc) override;
  void Cancelar() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;
  void TrasGuardar() override;

 private:
  ComboBox* cboAccesion() const { return Ctl<ComboBox>("cboAccesion"); }
  ComboBox* cboTipo() const { return Ctl<ComboBox>("cboTipoCroquis"); }
  ComboBox* cboParcela() const { return Ctl<ComboBox>("cboParcela"); }
  ListaChequeo* lstInstComp() const { return Ctl<ListaChequeo>("lstInstComp"); }
  ControlDatos* dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
  QVariant Campo(const char* nombre) const;
  // The procedure's polygons into the data control, in `orden`.
  void AbrirPoligonos(const char* orden);

  long LlenarAccesiones(bool filtrar);
  void LlenarParcelas();
  void cboParcela_Click();
  void cboAccesion_LostFocus();
  void cboTipoCroquis_Click();
  void RotuloDelImporte();
  void cboTipoCroquis_LostFocus();
  void LlenarInstalaciones(const QString& accesion);
  void LeerDocumentos();
  bool NumerosEnteros();
  bool PoligonoNuevo();
  void TipoDelFormulario();
  void cmdCerrar_Click();
  void cmdCancelar_Click();
  void cmdUbica_Click();

  bool rural_;
  QString vms_FormuAnterior;
  long vml_PoligonoAnterior = 0;
  long vml_OrdinalGuardado = 0;
  DialogoComun CommonDialog1;
};

class frmCroquisRural : public frmCroquis {
 public:
  frmCroquisRural() : frmCroquis(true) {}
};

frmCroquis::frmCroquis(bool rural) : rural_(rural) {
  setObjectName(rural ? "frmCroquisRural" : "frmCroquis");
  Ayuda(524);
  LeerAlActivar();
  using T = TipoControl;
  // The rural window makes room for the parcel selector.
  const int xPla = rural ? 1260 : 1620, xPar = 2040, xAcc = rural ? 3180 : 2640, xTip = rural ? 4440 : 4080,
            xSup = rural ? 6240 : 5940;
  const int wNro = rural ? 1080 : 1440, wPla = rural ? 720 : 900, wAcc = rural ? 1200 : 1320;
  std::vector<DeclControl> d = {
      {"dtaCroquis", T::Data, "", 0, 0, 1215, 345, ""},
      {"dtaDatos", T::Data, "", 0, 0, 1215, 345, ""},
      {"picMant", T::Image, "", 8700, 0, 1155, 6330, ""},
      {"lblCroquis", T::Label, U("Polígonos"), 120, 60, 3000, 255, ""},
      {"dbgCroquis", T::DBGrid, "", 120, 300, 8460, 2000, "", "", "", "lblCroquis"},
      {"fraCroquis", T::Frame, "", 120, 2340, 8460, 1620, ""},
      {"Label1(0)", T::Label, rural ? U("Nro polígono") : U("Número polígono"), 120, 180, wNro, 255, "", "fraCroquis"},
      {"txtNroPoligono", T::TextBox, "", 120, 420, wNro, 315, kCampo, "fraCroquis", "cro_NroPoligono", "Label1(0)", "", 3},
      {"Label1(1)", T::Label, "Planta", xPla, 180, wPla, 255, "", "fraCroquis"},
      {"txtPlanta", T::TextBox, "", xPla, 420, wPla, 315, kCampo, "fraCroquis", "cro_Planta", "Label1(1)", "", 3},
  };
  if (rural) {
    d.push_back({"Label1(5)", T::Label, "Parcela", xPar, 180, 1080, 255, "", "fraCroquis"});
    d.push_back({"cboParcela", T::ComboBox, "", xPar, 420, 1080, 315, kLista, "fraCroquis", "cro_Parcela", "Label1(5)"});
  }
  const std::vector<DeclControl> resto = {
      {"Label1(2)", T::Label, U("Accesión"), xAcc, 180, wAcc, 255, "", "fraCroquis"},
      {"cboAccesion", T::ComboBox, "", xAcc, 420, wAcc, 315, kLista, "fraCroquis", "cro_Formu", "Label1(2)"},
      {"Label1(3)", T::Label, kvx::textos::TipoDeSuperficie, xTip, 180, 1740, 255, "", "fraCroquis"},
      {"cboTipoCroquis", T::ComboBox, "", xTip, 420, 1740, 315, kLista + "DTA=;", "fraCroquis", "cro_TipoSuperf", "Label1(3)"},
      {"Label1(4)", T::Label, "Superficie", xSup, 180, 1620, 255, "", "fraCroquis"},
      {"txtSuperficieCroquis", T::TelvarBox, "", xSup, 420, 1620, 315, kCampo, "fraCroquis", "cro_Superficie", "Label1(4)"},
      {"Text2", T::TextBoxMultilinea, "Indique las Instalaciones Complementarias por Polígono, Planta y Formulario", 120, 840,
       3000, 660, "", "fraCroquis"},
      {"Frame1", T::Frame, "", 3240, 840, 5100, 700, TagCampo({.requerido = false}), "fraCroquis"},
      {"lstInstComp", T::CheckList, "", 0, 0, 5100, 700, "", "Frame1", "", "", "Instalaciones Complementarias"},
  };
  // The drawing's frame and the closing buttons follow the button column in the tab order.
  const std::vector<DeclControl> dibujo = {
      {"fraUbica", T::Frame, "", 120, 4020, 8460, 2190, ""},
      {"Text1", T::TextBoxMultilinea, U("Ubique el Archivo de Plano que se Adjuntará en la Presentación"), 120, 240, 8220, 330, "",
       "fraUbica"},
      {"lblDatos", T::Label, "Plano adjunto", 120, 600, 3000, 255, "", "fraUbica"},
      {"grdDatos", T::DBGrid, "", 120, 840, 6300, 1230, "", "fraUbica", "", "lblDatos"},
      {"cmdUbica", T::CommandButton, "Ubicar Plano", 6600, 1230, 1740, 450, "", "fraUbica"},
      {"cmdCerrar", T::CommandButton, "Finalizar", 8760, 4920, 1035, 555, TagModos({0, 1, 4, 5}), "", "", "",
       "Cerrar"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 8760, 5580, 1035, 555, TagModos({0, 1, 4, 5}), "", "", "",
       "Cancelar"},
  };
  Declarar(d + resto +
           Botones({8880, 795, 435},
                   {{Boton::Alta, "Alt", 300, "Agregar"}, {Boton::Modificar, "Mod", 780, "Modificar"},
                    {Boton::Baja, "Eli", 1260, "Eliminar"}, {Boton::Aceptar, "Acep", 2400, "Aceptar", 3},
                    {Boton::Cancelar, "Canc", 2880, "Cancelar", 4}}) +
           dibujo);
  SetTamanioTwips(9855, 6330);
  SetCaption(kvx::textos::DatosDelPlano);
  SetNombres("dtaCroquis", "fraCroquis");
  // "Eli" deletes the polygon shown and its installations.
  DeclararFilas({.tabla = Poligonos().tabla,
                 .dependientes = {InstalacionesDelPoligono().tabla},
                 .pregunta = U("Confirma Eliminar el Polígono Seleccionado ?"),
                 .columnas = kPoligono,
                 .clave = [this] { return Tramite({Campo("cro_Formu").toString().trimmed(), Campo("cro_NroPoligono")}); }});
  // The rural grid narrows the number and floor to make room for the parcel.
  const int ancho = rural ? 1200 : 1500;
  std::vector<Columna> grilla{{"Nro.Poligono", "cro_NroPoligono", ancho}, {"Planta", "cro_Planta", ancho}};
  if (rural) grilla.push_back({"Parcela", "cro_Parcela", 1200});
  grilla.insert(grilla.end(),
                {{"Accesion", "cro_Formu", 1500}, {"Tipo", "cro_TipoSuperf", 1500}, {"Superficie", "cro_Superficie", 1500}});
  DeclararGrilla("dbgCroquis", grilla);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont letra("Tahoma");
  letra.setPointSizeF(8.25);
  setFont(letra);
  Buscar("dtaCroquis")->hide();
  Buscar("dtaDatos")->hide();
  Ctl<GrillaDatos>("dbgCroquis")->SetDataSource(Ctl<ControlDatos>("dtaCroquis"));
  Ctl<GrillaDatos>("grdDatos")->SetDataSource(dtaDatos());
  for (const char* nota : {"Text1", "Text2"}) {
    auto* t = Ctl<QPlainTextEdit>(nota);
    t->setEnabled(false);
    t->setStyleSheet("QPlainTextEdit { background: rgb(255,255,192); color: black; }");
    t->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    // A fixed note: its text fits, and the one-line note would otherwise
    // show scroll arrows for the margins around it.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  Buscar("Frame1")->setStyleSheet("QGroupBox { border: 0; }");
  QFont negrita = Buscar("cmdUbica")->font();
  negrita.setBold(true);
  Buscar("cmdUbica")->setFont(negrita);

  auto* nro = Ctl<QLineEdit>("txtNroPoligono");
  auto* planta = Ctl<QLineEdit>("txtPlanta");
  nro->setAlignment(Qt::AlignRight);
  planta->setAlignment(Qt::AlignRight);
  // Only digits in the polygon number; digits and "-" in the floor (both windows).
  nro->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), nro));
  planta->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9-]{0,3}"), planta));
  auto* sup = Ctl<TelvarBox>("txtSuperficieCroquis");
  sup->SetTipoDatos(3);
  sup->SetMaxLength(14);
  sup->SetNroMax(999999999);
  sup->SetDecimales(4);
  sup->SetMascara("########0.###0");
  for (const char* t : kTipos) cboTipo()->AddItem(QString::fromUtf8(t));

  connect(cboTipo(), &ComboBox::Click, this, [this] { cboTipoCroquis_Click(); });
  new AlPerderFoco(cboTipo(), [this] { cboTipoCroquis_LostFocus(); });
  new AlPerderFoco(cboAccesion(), [this] { cboAccesion_LostFocus(); });
  if (rural_) connect(cboParcela(), &ComboBox::Click, this, [this] { cboParcela_Click(); });
  connect(Ctl<QPushButton>("cmdCerrar"), &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(Ctl<QPushButton>("cmdUbica"), &QPushButton::clicked, this, [this] { cmdUbica_Click(); });
}

QVariant frmCroquis::Campo(const char* nombre) const {
  return HayFilaActual() ? Datos()->Recordset()->Value(nombre) : QVariant();
}

// ---- opening and activation ------------------------------------------------------

void frmCroquis::Preparar() {
  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(forms::Caption(b));
  // "Finalizar" is a picture button, as the maintenance buttons are.
  Instancia<frm_botones>().PonerImagen(Ctl<QPushButton>("cmdCerrar"), "F");
  CommonDialog1.DialogTitle = U(kvx::textos::SeleccioneElArchivoAAdjuntar);
  CommonDialog1.CancelError = true;
  Proteger([&] {
    if (rural_) {
      LlenarParcelas();
    } else if (LlenarAccesiones(false) == 0) {
      Mensaje().MostrarError(U(kvx::textos::DebeCargarLasAccesionesAntesDelPlano), nullptr, 0);
      declaration::DesfinalizarTramite();
    }
  });
}

void frmCroquis::PrimeraLectura() {
  try {
    AbrirPoligonos("Order by cro_NroPoligono");
    DefinoGrilla();
    EstablecerModo();
    const QVariant primero = Campo("cro_Formu");
    if (!rural_) {
      const long pares = LlenarAccesiones(true);
      if (Filas() > 0 && pares > 0) {
        const int i = cboAccesion()->findText(primero.toString());
        if (i >= 0) cboAccesion()->SetListIndex(i);
        else vgb_Cancelo = true;
      }
    } else {
      LlenarParcelas();
      if (Filas() > 0 && cboParcela()->ListCount() > 0) {
        const int i = cboParcela()->findText(Campo("cro_Parcela").toString().trimmed());
        if (i >= 0) {
          cboParcela()->SetListIndex(i);
          cboAccesion()->SetListIndex(cboAccesion()->findText(primero.toString()));
        } else {
          vgb_Cancelo = true;
        }
      }
    }
  } catch (const std::exception&) {
    // Passes unshown by the sketch's rule: a failure ends its activation
    // there, without a message, keeping what it did (the window stays open;
    // the read after a save or a delete, RefrescarDatos, shows its failure).
  }
}

// Urban accession list: each loaded form of the procedure with each dated row
// of that form code. Filtered (activation): only rows with a built surface,
// a polygon-type installation, or (form 915) surfaces to appraise. Answers
// how many pairs were read.
long frmCroquis::LlenarAccesiones(bool filtrar) {
  cboAccesion()->Clear();
  auto rs = vgo_Base->AbrirRecordset(
      "Select d.frm_Formu, d.Id_Ordinal, d.Id_OrdPpal, d.frm_SupCub, d.frm_SupSemi From Formularios f, FormuDatas d "
      "Where f.Cuit=? And f.Id_Tramite=? And f.frm_Estado='Cargada' And d.Cuit=f.Cuit And d.Id_Tramite=f.Id_Tramite "
      "And d.frm_Formu=f.frm_Formu Order by d.frm_Formu, d.Id_Ordinal",
      db::dbOpenSnapshot, Tramite());
  long pares = 0;
  for (; !rs->EOF_(); rs->MoveNext()) {
    ++pares;
    const QString f = rs->Value("frm_Formu").toString().trimmed();
    const QVariant o = rs->Value("Id_Ordinal"), p = rs->Value("Id_OrdPpal");
    bool ofrecer = true;
    if (filtrar) {
      const auto conSuperficie = [&](const char* c) { return !rs->Value(c).isNull() && rs->Value(c).toDouble() != 0; };
      if (!conSuperficie("frm_SupCub") && !conSuperficie("frm_SupSemi")) {
        const QVariantList clave = Tramite({f, o, p});
        const DondeFilas valores = ValoresDeLasAccesiones();
        ofrecer = f == "915" ? vgo_Utiles().ExisteRegistro(*vgo_Base, "FormuDest915",
                                                           DondeTramite() + " And frm_Formu=? And Id_Ordinal=? And Id_OrdPpal=?", clave)
                             : vgo_Utiles().ExisteRegistro(*vgo_Base, valores.tabla,
                                                           valores.Donde() + " And frm_Formu=? And Id_Ordinal=? And Id_OrdPpal=? And Id_Valor In " +
                                                               QString(kValoresPoligonales),
                                                           clave);
      }
    }
    if (ofrecer) cboAccesion()->AddItem(TextoAccesion(f, o.toLongLong()));
  }
  rs->Close();
  cboAccesion()->SetListIndex(-1);
  return pares;
}

// Rural parcel list: the parcels to process or found inconsistent.
void frmCroquis::LlenarParcelas() {
  cboParcela()->Clear();
  auto rs = vgo_Base->AbrirRecordset("Select Id_Ordinal, det_ParN, det_ParL From TramitesDetalle Where " + DondeTramite() +
                                         " And (det_Tramitar=True Or det_Inconsis=True) Order by Id_Ordinal",
                                     db::dbOpenSnapshot, Tramite());
  for (; !rs->EOF_(); rs->MoveNext())
    cboParcela()->AddItem(EtiquetaParcela(rs->Value("det_ParN"), rs->Value("det_ParL")), rs->Value("Id_Ordinal"));
  rs->Close();
  cboParcela()->SetListIndex(-1);
}

// Rural accession list: the dated rows of the chosen parcel.
void frmCroquis::cboParcela_Click() {
  cboAccesion()->Clear();
  const int i = cboParcela()->ListIndex();
  if (i < 0) return;
  Proteger([&] {
    auto rs = vgo_Base->AbrirRecordset(
        "Select d.frm_Formu, d.Id_Ordinal From FormuDatas d, Formularios f, TramitesDetalle t "
        "Where d.Cuit=? And d.Id_Tramite=? And d.Id_OrdPpal=? And f.Cuit=d.Cuit And f.Id_Tramite=d.Id_Tramite "
        "And (f.Id_Ordinal=d.Id_OrdPpal Or f.Id_Ordinal=0) And f.frm_Formu=d.frm_Formu And t.Cuit=d.Cuit And t.Id_Tramite=d.Id_Tramite "
        "And t.Id_Ordinal=d.Id_OrdPpal Order by d.frm_Formu, d.Id_Ordinal",
        db::dbOpenSnapshot, Tramite({cboParcela()->ItemData(i)}));
    for (; !rs->EOF_(); rs->MoveNext())
      cboAccesion()->AddItem(TextoAccesion(rs->Value("frm_Formu").toString(), rs->Value("Id_Ordinal").toLongLong()));
    rs->Close();
    cboAccesion()->SetListIndex(-1);
  });
  if (vml_Modo == Alta) lstInstComp()->Clear();
}

// ---- the polygon list ----------------------------------------------------------------

void frmCroquis::RefrescarDatos() {
  // The rural window's list after a save or a delete is in accession order;
  // its activation keeps the number order.
  Proteger([&] {
    AbrirPoligonos(rural_ ? "Order by cro_Formu, cro_NroPoligono" : "Order by cro_NroPoligono");
    DefinoGrilla();
  });
}

void frmCroquis::AbrirPoligonos(const char* orden) {
  const DondeFilas poligonos = Poligonos();
  AbrirDatos(*vgo_Base, poligonos.Select(orden), db::dbOpenDefault, poligonos.Clave());
}

// The polygons' grid as declared, then the drawing's.
void frmCroquis::DefinoGrilla() {
  VentanaSeccion::DefinoGrilla();
  // Both columns within the list's width: the plan's list never scrolls sideways.
  DefinirColumnas(Ctl<GrillaDatos>("grdDatos"), {{U("Ubicación"), "det_Path", 2700}, {"Archivo", "det_Archivo", 3100}});
}

// ---- showing a polygon --------------------------------------------------------------

void frmCroquis::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  const bool fila = rs != nullptr;
  try {
    if (!fila) {
      Utiles().LimpiarControles(this, "fraCroquis", false);
      lstInstComp()->Clear();
      if (rural_) return;
    } else {
      const QString acc = rs->Value("cro_Formu").toString().trimmed();
      const QString faltante = U("Complete las Accesiones Definidas (Formulario ") + acc + ")";
      if (rural_) {
        LlenarParcelas();
        const int p = cboParcela()->findText(rs->Value("cro_Parcela").toString().trimmed());
        if (p < 0) {
          MsgBox(faltante);
          return;
        }
        cboParcela()->SetListIndex(p);
      }
      Utiles().MostrarRegistro(this, "dtaCroquis", rs, QString(), false);
      int t = 8;
      for (int i = 0; i < 8; ++i)
        if (rs->Value("cro_TipoSuperf").toString().trimmed() == QString::fromUtf8(kTipos[i])) t = i;
      cboTipo()->SetListIndex(t);
      // The label follows the row's type even when the list already showed
      // it (two silos in a row, a cancelled modify): no Click comes then.
      RotuloDelImporte();
      if (cboAccesion()->ListCount() > 0) {
        const int i = cboAccesion()->findText(acc);
        if (i < 0) {
          MsgBox(faltante);
          return;
        }
        cboAccesion()->SetListIndex(i);
      }
      LlenarInstalaciones(acc);
      const DondeFilas ic = InstalacionesDelPoligono(Tramite({acc, qlonglong(OrdinalDe(acc)), rs->Value("cro_NroPoligono")}));
      auto marcadas = vgo_Base->AbrirRecordset(SelectDe(ic, "Id_ValorIC"), db::dbOpenSnapshot, ic.Clave());
      QSet<long> valores;
      for (; !marcadas->EOF_(); marcadas->MoveNext()) valores.insert(long(marcadas->Value(0).toLongLong()));
      marcadas->Close();
      for (int i = 0; i < lstInstComp()->ListCount(); ++i)
        lstInstComp()->SetSelected(i, valores.contains(long(lstInstComp()->ItemData(i).toLongLong())));
    }
    LeerDocumentos();
  } catch (const std::exception&) {
    // Passes unshown by the sketch's rule: any failure of the display other
    // than the accession (or parcel) it cannot offer, told above, ends the
    // display there without a message; the mode is set all the same.
  }
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

// The characteristic-13 installations of an accession (every parcel's rows)
// but those drawn as polygons.
void frmCroquis::LlenarInstalaciones(const QString& acc) {
  lstInstComp()->Clear();
  auto rs = vgo_Base->AbrirRecordset(
      "Select a.Id_Valor, b.cav_Descr From " + ValoresDeLasAccesiones().tabla +
          " a, CaracValor b Where a.Cuit=? And a.Id_Tramite=? "
          "And a.frm_Formu=? And a.Id_Caracter=13 And a.Id_Ordinal=? And a.Id_Valor=b.Id_Valores And Not a.Id_Valor In " +
          QString(kValoresPoligonales),
      db::dbOpenSnapshot, Tramite({FormularioDe(acc), qlonglong(OrdinalDe(acc))}));
  for (; !rs->EOF_(); rs->MoveNext()) lstInstComp()->AddItem(rs->Value("cav_Descr").toString(), rs->Value("Id_Valor"));
  rs->Close();
}

void frmCroquis::LeerDocumentos() {
  const DondeFilas documento = Documento(TipoPlano::Croquis);
  dtaDatos()->Abrir(*vgo_Base, documento.Select(), db::dbOpenDefault, documento.Clave());
  Ctl<GrillaDatos>("grdDatos")->Refresh();
}

// ---- entry rules ----------------------------------------------------------------------

// Adding a polygon: the installations of the chosen accession, then those of
// the accessions without a built surface (urban window).
void frmCroquis::cboAccesion_LostFocus() {
  if (vml_Modo != Alta || cboAccesion()->ListIndex() < 0) return;
  const QString acc = cboAccesion()->Text();
  Proteger([&] {
    lstInstComp()->Clear();
    const QString valores = ValoresDeLasAccesiones().tabla;
    QString sql =
        "Select a.Id_Valor, b.cav_Descr From " + valores + " a, CaracValor b Where a.Cuit=? And a.Id_Tramite=? "
        "And a.frm_Formu=? And a.Id_Caracter=13 And a.Id_Ordinal=? And a.Id_Valor=b.Id_Valores And Not a.Id_Valor In " +
        QString(kValoresPoligonales);
    QVariantList p = Tramite({FormularioDe(acc), qlonglong(OrdinalDe(acc))});
    if (rural_) {
      sql += " And a.Id_OrdPpal=?";
      p << cboParcela()->ItemData(cboParcela()->ListIndex());
    }
    auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
    for (; !rs->EOF_(); rs->MoveNext()) lstInstComp()->AddItem(rs->Value("cav_Descr").toString(), rs->Value("Id_Valor"));
    rs->Close();
    if (rural_) return;
    auto sin = vgo_Base->AbrirRecordset(
        "Select a.Id_Valor, a.frm_Formu, a.Id_Ordinal, b.cav_Descr From " + valores + " a, FormuDatas d, CaracValor b "
        "Where a.Cuit=? And a.Id_Tramite=? And d.Cuit=a.Cuit And d.Id_Tramite=a.Id_Tramite And d.frm_Formu=a.frm_Formu "
        "And d.Id_OrdPpal=a.Id_OrdPpal And d.Id_Ordinal=a.Id_Ordinal And (d.frm_SupCub Is Null Or d.frm_SupCub=0) "
        "And (d.frm_SupSemi Is Null Or d.frm_SupSemi=0) And a.Id_Valor=b.Id_Valores Order by a.frm_Formu",
        db::dbOpenSnapshot, Tramite());
    for (; !sin->EOF_(); sin->MoveNext())
      lstInstComp()->AddItem(sin->Value("cav_Descr").toString() + " (" +
                                 TextoAccesion(sin->Value("frm_Formu").toString(), sin->Value("Id_Ordinal").toLongLong()) + ")",
                             sin->Value("Id_Valor"));
    sin->Close();
  });
}

void frmCroquis::cboTipoCroquis_Click() { RotuloDelImporte(); }

// Silos and tanks hold a volume, every other type a surface. The label is
// renamed as a caption is (what a screen reader reads of it and of the box
// it names), not only repainted.
void frmCroquis::RotuloDelImporte() {
  const QString t = cboTipo()->Text();
  const QString rotulo = t.left(5) == "Silos" || t == "Tanques" ? U("Volúmen") : U("Superficie");
  forms::SetCaption(Buscar("Label1(4)"), rotulo);
  Buscar("txtSuperficieCroquis")->setAccessibleName(rotulo);
}

// Form 915 takes only "A Justipreciar"; every other form any type but it.
void frmCroquis::cboTipoCroquis_LostFocus() {
  const QString formu = FormularioDe(cboAccesion()->ListIndex() < 0 ? QString() : cboAccesion()->Text());
  const QString tipo = cboTipo()->Text();
  const QString justipreciar = QString::fromUtf8(kTipos[kJustipreciar]);
  if (formu != "915" && cboTipo()->ListIndex() >= 0 && tipo == justipreciar) {
    MsgBox(U(kTipoCubiertaOSemicubierta), vbExclamation);
    cboTipo()->SetListIndex(kSemicubierta);
    cboTipo()->setFocus();
  } else if (formu == "915" && tipo != justipreciar) {
    MsgBox(U("El Tipo debe ser <A Justipreciar>."), vbExclamation);
    cboTipo()->SetListIndex(kJustipreciar);
    cboTipo()->setFocus();
  }
}

// ---- maintenance -----------------------------------------------------------------------

// A new polygon starts without installations and hides the drawing's grid;
// a modify remembers the accession and number it starts from. The polygons'
// grid is not used meanwhile.
void frmCroquis::Accion(const QString& acc) {
  if (acc == "A") {
    vms_FormuAnterior.clear();
    vml_PoligonoAnterior = 0;
    Buscar("dbgCroquis")->setEnabled(false);
    lstInstComp()->Clear();
  } else if (acc == "M") {
    vms_FormuAnterior = Campo("cro_Formu").toString().trimmed();
    vml_PoligonoAnterior = long(Campo("cro_NroPoligono").toLongLong());
    Buscar("dbgCroquis")->setEnabled(false);
  }
  VentanaSeccion::Accion(acc);
  if (acc == "A") Buscar("grdDatos")->hide();
}

void frmCroquis::Cancelar() {
  Buscar("dbgCroquis")->setEnabled(true);
  Buscar("grdDatos")->show();
  VentanaSeccion::Cancelar();
}

std::vector<VentanaSeccion::Chequeo> frmCroquis::Chequeos() {
  return {Requeridos("fraCroquis"),
          [this] {
            Buscar("grdDatos")->show();
            return NumerosEnteros();
          },
          [this] { return PoligonoNuevo(); },
          [this] {
            Buscar("dbgCroquis")->setEnabled(true);
            TipoDelFormulario();
            return true;
          }};
}

bool frmCroquis::NumerosEnteros() {
  bool okNro = false, okPlanta = false;
  Ctl<QLineEdit>("txtNroPoligono")->text().trimmed().toLong(&okNro);
  Ctl<QLineEdit>("txtPlanta")->text().trimmed().toLong(&okPlanta);
  if (okNro && okPlanta) return true;
  Mensaje().MostrarError(okNro ? U("La Planta Debe Ser un Número Entero") : U("El Número de Polígono Debe Ser un Número Entero"),
                         Buscar(okNro ? "txtPlanta" : "txtNroPoligono"), 0);
  return false;
}

// The number is not taken by another polygon (nor, on an addition, by the
// chosen accession's).
bool frmCroquis::PoligonoNuevo() {
  const QString texto = Ctl<QLineEdit>("txtNroPoligono")->text().trimmed();
  const long nro = texto.toLong();
  const QString acc = cboAccesion()->Text();
  const auto existe = [&](const QString& cond, const QVariantList& p) {
    const DondeFilas poligonos = Poligonos();
    return vgo_Utiles().ExisteRegistro(*vgo_Base, poligonos.tabla, poligonos.Donde() + cond, poligonos.Clave() + p);
  };
  QString falla;
  const bool leido = Proteger([&] {
    const QString duplicado = U("Ya Fueron Cargados los Datos para ese Polígono");
    if (vml_Modo == Alta) {
      if (existe(" And cro_Formu=? And cro_NroPoligono=?", {acc, qlonglong(nro)}))
        falla = U("Ya Fueron Cargados los Datos del Polígono para el Formulario Seleccionado");
      else if (existe(" And cro_NroPoligono=?", {qlonglong(nro)}))
        falla = duplicado;
    } else if (vml_Modo == Modificacion) {
      // The urban window compares the typed text: 07 is not 7.
      const bool cambio = rural_ ? nro != vml_PoligonoAnterior : texto != QString::number(vml_PoligonoAnterior);
      if (cambio && existe(" And cro_NroPoligono=?", {qlonglong(nro)})) falla = duplicado;
    }
  });
  if (!leido) return false;
  if (falla.isEmpty()) return true;
  Mensaje().MostrarError(falla, nullptr, 0);
  return false;
}

// Form 915 takes only "A Justipreciar", which the type becomes; another form
// typed with it is told and given "Semicubierta", and the save goes on.
void frmCroquis::TipoDelFormulario() {
  const QString justipreciar = QString::fromUtf8(kTipos[kJustipreciar]);
  if (FormularioDe(cboAccesion()->Text()) == "915") {
    if (cboTipo()->Text() != justipreciar) cboTipo()->SetListIndex(kJustipreciar);
  } else if (cboTipo()->Text() == justipreciar) {
    MsgBox(U(kTipoCubiertaOSemicubierta), vbExclamation);
    cboTipo()->SetListIndex(kSemicubierta);
    cboTipo()->setFocus();
  }
}

// The polygon and its installations in one transaction: a failure leaves
// nothing of either, is shown, and the window keeps its mode and entries.
void frmCroquis::Guardar() {
  const QString acc = cboAccesion()->Text();
  const qlonglong nro = Ctl<QLineEdit>("txtNroPoligono")->text().trimmed().toLongLong();
  // The number, floor and surface as declared; the lists give their texts.
  Columnas columnas{{"cro_Formu", acc}, {"cro_TipoSuperf", cboTipo()->Text()}};
  if (rural_) columnas.emplace_back("cro_Parcela", cboParcela()->Text());
  DondeFilas poligonos = Poligonos();
  columnas = ComoLosCampos(poligonos.tabla, ColumnasDeclaradas(columnas));
  try {
    if (vml_Modo == Alta) {
      vml_OrdinalGuardado = poligonos.Proximo();
      poligonos.Escribir(Escritura::Insertar, qlonglong(vml_OrdinalGuardado), columnas);
    } else {
      // The polygon is found by the number it had when "Mod" was pressed.
      vml_OrdinalGuardado = long(Campo("Id_Ordinal").toLongLong());
      poligonos.ordinal = "cro_NroPoligono";
      poligonos.Escribir(Escritura::Actualizar, qlonglong(vml_PoligonoAnterior), columnas);
      // The installations follow the polygon to its new number or accession.
      BorrarFilasDe({InstalacionesDelPoligono().tabla}, DondeClave(kPoligono),
                    Tramite({vms_FormuAnterior, qlonglong(vml_PoligonoAnterior)}));
    }
    // The polygon's installations are written again from the ticks of the list.
    const DondeFilas ic = InstalacionesDelPoligono(Tramite({acc, qlonglong(OrdinalDe(acc)), nro}));
    BorrarFilas(ic);
    for (int i = 0; i < lstInstComp()->ListCount(); ++i)
      if (lstInstComp()->Selected(i)) ic.Escribir(Escritura::Insertar, QVariant(), {{"Id_ValorIC", lstInstComp()->ItemData(i)}});
  } catch (const db::ErrorJet& e) {
    // A duplicate key (3022) is told as the accession already added to the polygon.
    if (e.Number() != 3022) throw;
    throw db::ErrorJet(3022, U(kvx::textos::YaFueIncluidoElFormulario).arg(acc));
  }
}

// Back to browsing on the polygon just saved.
void frmCroquis::TrasGuardar() {
  VentanaSeccion::TrasGuardar();
  const long guardada = PosicionDeOrdinal(vml_OrdinalGuardado);
  if (Filas() > 0) Datos()->SetAbsolutePosition(std::max(guardada, 0L));
}

// ---- closing, cancel and the drawing --------------------------------------------------

void frmCroquis::cmdCerrar_Click() {
  PlanoActual plano;
  if (dtaDatos()->HayFilaActual()) {
    auto rs = dtaDatos()->Recordset();
    plano.hay = true;
    plano.carpeta = rs->Value("det_Path").toString();
    plano.archivo = rs->Value("det_Archivo").toString();
  }
  ControlarCroquis(rural_, plano, [this] { Unload(); });
}

void frmCroquis::cmdCancelar_Click() {
  vgb_Cancelo = true;
  Unload();
}

void frmCroquis::cmdUbica_Click() {
  PedidoPlano pedido;
  pedido.tipo = TipoPlano::Croquis;
  pedido.modo = vml_Modo;
  pedido.rural = rural_;
  pedido.hayAccesiones = cboAccesion()->ListCount() > 0;
  if (!UbicarPlano(pedido, CommonDialog1, this)) return;
  Proteger([&] {
    LeerDocumentos();
  });
}

void Registrar_frmCroquis() {
  RegistrarPaso<frmCroquis>("frmCroquis");
  RegistrarPaso<frmCroquisRural>("frmCroquisRural");
}

}  // namespace kvx::sections::drawing
