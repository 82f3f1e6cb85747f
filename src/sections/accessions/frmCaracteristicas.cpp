// The characteristics of a dated row: per characteristic its ticked values
// and its state of conservation.

#include <QGroupBox>
#include <QRadioButton>
#include <QSet>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/accessions/Ventanas.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {
const QString kLista = "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaCarac;";
}

frmCaracteristicas::frmCaracteristicas() {
  setObjectName("frmCaracteristicas");
  using T = TipoControl;
  Declarar({
      {"dtaCarac", T::Data, "", 9360, 2880, 1215, 345, ""},
      {"fraCaracteristica", T::Frame, "", 0, 0, 9375, 5535, ""},
      {"lblCaracteristicas", T::Label, QString::fromUtf8("Características"), 120, 0, 3975, 240, "", "fraCaracteristica"},
      {"dbgCarac", T::DBGrid, "", 120, 240, 3975, 5175, "", "fraCaracteristica", "", "lblCaracteristicas"},
      {"Label4", T::Label, "Valores", 4200, 240, 5055, 255, "", "fraCaracteristica"},
      {"lstValores", T::CheckList, "", 4200, 480, 5055, 4335, kLista, "fraCaracteristica", "", "Label4"},
      {"fraEC", T::Frame, QString::fromUtf8("Estado de conservación"), 4200, 4800, 5055, 615, kLista, "fraCaracteristica"},
      {"picMant", T::Image, "", 9360, 0, 1110, 5520, ""},
  });
  Declarar(OpcionesEstado("fraEC", 120, 1680, 3240, 260, QString()));
  Declarar(BotonesPaso({9645, 360, 1560, 2160, 9480, 3960, 3840, 4680}));
  SetTamanioTwips(10545, 5595);
  SetCaption(QString::fromUtf8("Generación de Accesión Legal"));
  SetNombres("dtaCarac", "fraCaracteristica");
  // The frame that holds the whole step draws no line: its heading label
  // stands where the line would run.
  Buscar("fraCaracteristica")->setStyleSheet("QGroupBox#fraCaracteristica { border: 0; }");
  Buscar("dtaCarac")->hide();
  Buscar("cmdCerrar")->hide();
  Ctl<QRadioButton>("opEstado(0)")->setChecked(true);
  auto* d = Ctl<ControlDatos>("dtaCarac");
  Ctl<GrillaDatos>("dbgCarac")->SetDataSource(d);
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (cargando_) return;
    Proteger([this] {
      if (Ctl<ControlDatos>("dtaCarac")->HayFilaActual()) {
        CargarValores();
        Buscar("fraEC")->setVisible(true);
      }
    });
  });
  connect(Ctl<ListaChequeo>("lstValores"), &ListaChequeo::ItemCheck, this, [this](int) { ClickValores(); });
  ConectarPaso();
}

long frmCaracteristicas::Caracter() const {
  auto* d = Ctl<ControlDatos>("dtaCarac");
  auto rs = d->Recordset();
  return rs && d->HayFilaActual() ? long(rs->Value("Id_Caracter").toLongLong()) : 0;
}

void frmCaracteristicas::Lista() {
  Ctl<ControlDatos>("dtaCarac")->Abrir(
      *vgo_Base,
      "Select Distinct c.car_Descr, d.Id_Caracter From DatosFormularios d Inner Join Caracteris c On "
      "d.Id_Caracter=c.Id_Caracter Where d.Id_Formulario=? Order By c.car_Descr",
      db::dbOpenSnapshot, {vgs_Formu.toLongLong()});
}

void frmCaracteristicas::Form_Load() {
  HelpContextID = 511;
  cargando_ = true;
  SetUtiles(&vgo_Utiles());
  SetMensaje(&vgo_Mensaje());
  CargarPatron();
  SetCaption(QString::fromUtf8("Accesiones Legales - Características - ") + vgs_Subtitulo);
  CentrarFormulario(this, 2, 2);
  Proteger([this] {
    Lista();
    DefinoGrilla();
  });
  cargando_ = false;
}

void frmCaracteristicas::Form_Activate() {
  SetCaption(QString::fromUtf8("Accesiones Legales - Características - ") + vgs_Subtitulo);
  Proteger([this] {
    Lista();
    vml_Modo = Consulta;
    if (vgs_Formu == "916") Ofrecer(*this, false);
    EstablecerModo();
    Ctl<GrillaDatos>("dbgCarac")->setEnabled(true);
    if (Ctl<ControlDatos>("dtaCarac")->HayFilaActual()) ConfirmarCaracteristica();
  });
}

void frmCaracteristicas::DefinoGrilla() {
  auto* g = Ctl<GrillaDatos>("dbgCarac");
  if (g->ColumnCount() < 1) g->AddColumn(0);
  g->OcultarColumnas();
  ColumnaGrilla& c = g->Columns(0);
  c.Caption = QString::fromUtf8("Características");
  c.DataField = "car_Descr";
  c.Alignment = dbgLeft;
  c.Visible = true;
  c.Width = Twips(g->width());
  g->ReBind();
}

void frmCaracteristicas::CargarValores() {
  const long car = Caracter();
  auto rs = vgo_Base->AbrirRecordset("Select frm_EstCons From FormuCarac Where " + QString(kWhereFila) + " And Id_Caracter=?",
                                     db::dbOpenSnapshot, ClaveFila() + QVariantList{qlonglong(car)});
  if (rs->EOF_()) ElegirEstado(1);
  else {
    const long e = long(rs->Value(0).toLongLong());
    if (e >= 0 && e <= 3) ElegirEstado(int(e));
  }
  rs->Close();
  auto* l = Ctl<ListaChequeo>("lstValores");
  const QSignalBlocker b(l);
  l->Clear();
  auto v = vgo_Base->AbrirRecordset(
      QString("Select d.Id_Valor, v.cav_Descr From DatosFormularios d Inner Join CaracValor v On d.Id_Valor=v.Id_Valores "
              "Where d.Id_Caracter=? And d.Id_Formulario=?") +
          (car == 13 ? " And d.daf_Carac=True" : "") + " Order By v.cav_Descr",
      db::dbOpenSnapshot, {qlonglong(car), vgs_Formu.toLongLong()});
  for (; !v->EOF_(); v->MoveNext()) l->AddItem(v->Value(1).toString(), v->Value(0));
  v->Close();
  l->SetListIndex(-1);
  // The stored ticks, read once for the characteristic.
  QSet<qlonglong> marcados;
  auto t = vgo_Base->AbrirRecordset("Select Id_Valor From FormuValores Where " + QString(kWhereFila) + " And Id_Caracter=?",
                                    db::dbOpenSnapshot, ClaveFila() + QVariantList{qlonglong(car)});
  for (; !t->EOF_(); t->MoveNext()) marcados.insert(t->Value(0).toLongLong());
  t->Close();
  for (int i = 0; i < l->ListCount(); ++i) l->SetSelected(i, marcados.contains(l->ItemData(i).toLongLong()));
  Ofrecer(*this, false);
}

int frmCaracteristicas::ConfirmarCaracteristica() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const int estado = EstadoElegido();
  if (l->SelCount() == 0 && estado != 0) return 2;
  const long car = Caracter();
  EnTransaccion([&] {
    const QVariantList k = ClaveFila() + QVariantList{qlonglong(car)};
    const long n = vgo_Base->Ejecutar("Update FormuCarac Set frm_EstCons=? Where " + QString(kWhereFila) + " And Id_Caracter=?",
                                      QVariantList{estado} + k);
    if (n == 0)
      vgo_Base->Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "frm_EstCons) Values (?, ?, ?, ?, ?, ?, ?)",
                         k + QVariantList{estado});
  });
  return 1;
}

void frmCaracteristicas::Accion(const QString& acc) {
  auto* g = Ctl<GrillaDatos>("dbgCarac");
  if (!Ctl<ControlDatos>("dtaCarac")->HayFilaActual() && acc != "C") return;
  if (acc == "M") {
    vml_Modo = Modificacion;
    EstablecerModo();
    g->setEnabled(false);
  } else if (acc == "O") {
    auto* l = Ctl<ListaChequeo>("lstValores");
    if (EstadoElegido() == 0) {
      int solo = -1;
      if (Caracter() == 13 && l->SelCount() == 1)
        for (int i = 0; i < l->ListCount(); ++i)
          if (l->Selected(i)) solo = i;
      if (solo < 0 || l->List(solo) != "No Tiene") {
        Caja(QString::fromUtf8("Seleccione un Estado de Construcción"), vbOKOnly | vbExclamation);
        return;
      }
    }
    Guardar();
  } else if (acc == "C") {
    vml_Modo = Consulta;
    EstablecerModo();
    if (Ctl<ControlDatos>("dtaCarac")->HayFilaActual()) CargarValores();
    g->setEnabled(true);
  }
}

void frmCaracteristicas::Guardar() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const long car = Caracter();
  const QVariantList k = ClaveFila() + QVariantList{qlonglong(car)};
  const int estado = EstadoElegido();
  int tildados = 0;
  bool noTiene = false;
  // The characteristic's row and values are deleted and written again: one
  // transaction, so a failing write leaves what was stored before.
  const bool ok = EnTransaccion([&] {
    const QString w = " Where " + QString(kWhereFila) + " And Id_Caracter=?";
    if (vgo_Base->Ejecutar("Update FormuCarac Set frm_EstCons=?" + w, QVariantList{estado} + k) == 0)
      vgo_Base->Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "frm_EstCons) Values (?, ?, ?, ?, ?, ?, ?)",
                         k + QVariantList{estado});
    vgo_Base->Ejecutar("Delete From FormuValores" + w, k);
    for (int i = 0; i < l->ListCount(); ++i) {
      if (!l->Selected(i)) continue;
      ++tildados;
      if (l->List(i).toLower() == "no tiene") noTiene = true;
      vgo_Base->Ejecutar("Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                         "Id_Valor) Values (?, ?, ?, ?, ?, ?, ?)",
                         k + QVariantList{l->ItemData(i)});
    }
    if (tildados == 0) vgo_Base->Ejecutar("Delete From FormuCarac" + w, k);
    else if (tildados == 1 && noTiene) vgo_Base->Ejecutar("Update FormuCarac Set frm_EstCons=0" + w, k);
  });
  if (!ok) return;  // shown; the characteristic stays open as the user left it
  if (tildados == 1 && noTiene) ElegirEstado(0);
  vml_Modo = Consulta;
  Ofrecer(*this, false);
  EstablecerModo();
  Ctl<GrillaDatos>("dbgCarac")->setEnabled(true);
}

void frmCaracteristicas::ClickValores() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  if (!l->isEnabled() || Caracter() != 13 || l->ListCount() == 0) return;
  const int ultimo = l->ListCount() - 1;
  if (l->Selected(ultimo)) {
    const QSignalBlocker b(l);
    for (int i = 0; i < ultimo; ++i) l->SetSelected(i, false);
  }
  if (l->currentItem()) l->setToolTip(l->currentItem()->text());
}

void frmCaracteristicas::Siguiente() { Cadena::Seguir<frmReciclado>(*this); }

void frmCaracteristicas::Anterior() { Cadena::Seguir<frmDDJJ>(*this); }

void frmCaracteristicas::Finalizar() {
  if (ContarFila("FormuCarac") == 0) {
    Mensaje().MostrarError(QString::fromUtf8("Debe Seleccionar un Valor de Alguna Característica"), nullptr, 0);
    return;
  }
  if (!EstadoFormulario("Cargada")) return;
  EnTransaccion([] {
    vgo_Base->Ejecutar("Delete From FormuValoresIC Where " + QString(kWhereFila) + " And Id_Caracter=13", ClaveFila());
  });
  // This Finalizar ends the chain without going on to another row.
  Descargar<frmDDJJ>();
  Cadena::Terminar(*this);
}

void Registrar_frmCaracteristicas() { RegistrarPasoCadena<frmCaracteristicas>("frmCaracteristicas"); }
}  // namespace kvx::sections::accessions
