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
#include "common/Textos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {
const QString kLista = TagDato("dtaCarac");
}

DondeFilas CaracteristicasDeLaFila(std::function<QVariantList()> clave) {
  return {.tabla = "FormuCarac", .dependientes = {"FormuValores"}, .columnas = ColumnasFila(), .clave = std::move(clave)};
}

frmCaracteristicas::frmCaracteristicas() : PasoCadena("frmCaracteristicas", 511) {
  using T = TipoControl;
  DeclararPaso(std::vector<DeclControl>{
      {"dtaCarac", T::Data, "", 9360, 2880, 1215, 345, ""},
      {"fraCaracteristica", T::Frame, "", 0, 0, 9375, 5535, ""},
      {"lblCaracteristicas", T::Label, QString::fromUtf8("Características"), 120, 0, 3975, 240, "", "fraCaracteristica"},
      {"dbgCarac", T::DBGrid, "", 120, 240, 3975, 5175, "", "fraCaracteristica", "", "lblCaracteristicas"},
      {"Label4", T::Label, "Valores", 4200, 240, 5055, 255, "", "fraCaracteristica"},
      {"lstValores", T::CheckList, "", 4200, 480, 5055, 4335, kLista, "fraCaracteristica", "", "Label4"},
      {"fraEC", T::Frame, QString(kvx::textos::EstadoDeConservacion), 4200, 4800, 5055, 615, kLista, "fraCaracteristica"},
      {"picMant", T::Image, "", 9360, 0, 1110, 5520, ""},
  } + OpcionesEstado("fraEC", 120, 1680, 3240, 260, QString()),
               {9645, 360, 1560, 2160, 9480, 3960, 3840, 4680}, 10545, 5595, "dtaCarac", "fraCaracteristica");
  SetCaption(QString(kvx::textos::GeneracionDeAccesionLegal));
  ConTituloTramite();
  // The frame that holds the whole step draws no line: its heading label
  // stands where the line would run.
  Buscar("fraCaracteristica")->setStyleSheet("QGroupBox#fraCaracteristica { border: 0; }");
  Buscar("cmdCerrar")->hide();
  Ctl<QRadioButton>("opEstado(0)")->setChecked(true);
  auto* d = Ctl<ControlDatos>("dtaCarac");
  Ctl<GrillaDatos>("dbgCarac")->SetDataSource(d);
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (cargando_) return;
    Proteger([this] {
      if (HayFilaActual()) {
        CargarValores();
        Buscar("fraEC")->setVisible(true);
      }
    });
  });
  connect(Ctl<ListaChequeo>("lstValores"), &ListaChequeo::ItemCheck, this, [this](int) { ClickValores(); });
  // The row of the characteristic shown and its values.
  DondeFilas filas = CaracteristicasDeLaFila();
  filas.ordinal = "Id_Caracter";
  DeclararFilas(std::move(filas));
}

long frmCaracteristicas::Caracter() const {
  return HayFilaActual() ? long(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
}

void frmCaracteristicas::Lista() {
  Ctl<ControlDatos>("dtaCarac")->Abrir(
      *vgo_Base,
      "Select Distinct c.car_Descr, d.Id_Caracter From DatosFormularios d Inner Join Caracteris c On "
      "d.Id_Caracter=c.Id_Caracter Where d.Id_Formulario=? Order By c.car_Descr",
      db::dbOpenSnapshot, {vgs_Formu.toLongLong()});
}

QString frmCaracteristicas::TituloVentana() const {
  return QString(kvx::textos::AccesionesLegalesCaracteristicas).arg(vgo_Fila.subtitulo);
}

// The characteristics are read before the first layout, without loading
// the values of the one the list lands on.
void frmCaracteristicas::Preparar() {
  cargando_ = true;
  Proteger([this] { Lista(); });
  cargando_ = false;
}

void frmCaracteristicas::Form_Activate() {
  SetCaption(TituloVentana());
  Proteger([this] {
    Lista();
    if (vgs_Formu == "916") Ofrecer(*this, false);
    ModoConsulta();
    if (HayFilaActual()) ConfirmarCaracteristica();
  });
}

// One column, as wide as the grid shows beside its scroll bar.
void frmCaracteristicas::DefinoGrilla() {
  DeclararGrilla("dbgCarac", {{QString::fromUtf8("Características"), "car_Descr", Twips(Buscar("dbgCarac")->width())}});
  PasoCadena::DefinoGrilla();
  Ctl<GrillaDatos>("dbgCarac")->AjustarColumna(0);
}

// The grid is locked while a characteristic is edited.
void frmCaracteristicas::EstablecerModo() {
  PasoCadena::EstablecerModo();
  Buscar("dbgCarac")->setEnabled(!Editando());
}

void frmCaracteristicas::CargarValores() {
  const long car = Caracter();
  const DondeFilas& f = FilasDeclaradas();
  const QString donde = f.Donde() + " And " + f.ordinal + "=?";
  const QVariantList clave = f.Clave() << qlonglong(car);
  auto rs = vgo_Base->AbrirRecordset("Select frm_EstCons From " + f.tabla + " Where " + donde, db::dbOpenSnapshot, clave);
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
  auto t = vgo_Base->AbrirRecordset("Select Id_Valor From " + Valores() + " Where " + donde, db::dbOpenSnapshot, clave);
  for (; !t->EOF_(); t->MoveNext()) marcados.insert(t->Value(0).toLongLong());
  t->Close();
  for (int i = 0; i < l->ListCount(); ++i) l->SetSelected(i, marcados.contains(l->ItemData(i).toLongLong()));
  Ofrecer(*this, false);
}

int frmCaracteristicas::ConfirmarCaracteristica() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const int estado = EstadoElegido();
  if (l->SelCount() == 0 && estado != 0) return 2;
  EnTransaccion([&] { EscribirEstado(estado); });
  return 1;
}

void frmCaracteristicas::EscribirEstado(int estado) {
  FilasDeclaradas().Escribir(Escritura::SegunExista, qlonglong(Caracter()), {{"frm_EstCons", estado}});
}

// The values' table: the one the characteristic's rows take with them.
QString frmCaracteristicas::Valores() const { return FilasDeclaradas().dependientes.front(); }

// Without a characteristic on the list only "Canc" does anything.
void frmCaracteristicas::Accion(const QString& acc) {
  if (!HayFilaActual() && acc != "C") return;
  PasoCadena::Accion(acc);
}

std::vector<VentanaSeccion::Chequeo> frmCaracteristicas::Chequeos() {
  // A state is chosen, unless the installations hold only "No Tiene".
  return {[this] {
    if (EstadoElegido() != 0) return true;
    auto* l = Ctl<ListaChequeo>("lstValores");
    int solo = -1;
    if (Caracter() == 13 && l->SelCount() == 1)
      for (int i = 0; i < l->ListCount(); ++i)
        if (l->Selected(i)) solo = i;
    if (solo >= 0 && l->List(solo) == "No Tiene") return true;
    Caja(QString::fromUtf8("Seleccione un Estado de Construcción"), vbOKOnly | vbExclamation);
    return false;
  }};
}

// The characteristic's row and values are deleted and written again in the
// save's one transaction, so a failing write leaves what was stored before.
void frmCaracteristicas::Guardar() {
  const auto& l = *Ctl<ListaChequeo>("lstValores");
  const DondeFilas& f = FilasDeclaradas();
  const QVariantList car{qlonglong(Caracter())};
  EscribirEstado(EstadoElegido());
  tildados_ = EscribirTildes(Valores(), f.Columnas() << f.ordinal, f.Clave() + car, "Id_Valor", l);
  noTiene_ = false;
  for (int i = 0; i < l.ListCount(); ++i)
    if (l.Selected(i) && l.List(i).toLower() == "no tiene") noTiene_ = true;
  // A characteristic left with no value ticked loses its row.
  if (tildados_ == 0) BorrarDeclarado(car.first());
  else if (tildados_ == 1 && noTiene_) f.Escribir(Escritura::Actualizar, car.first(), {{"frm_EstCons", 0}});
}

// "No Tiene" alone has no state; Siguiente offered again.
void frmCaracteristicas::TrasGuardar() {
  if (tildados_ == 1 && noTiene_) ElegirEstado(0);
  Ofrecer(*this, false);
  PasoCadena::TrasGuardar();
}

// The values of the characteristic as stored.
void frmCaracteristicas::Cancelar() {
  PasoCadena::Cancelar();
  if (HayFilaActual()) CargarValores();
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

bool CerrarFilaCaracterizada(FrmMantenimiento& paso) {
  if (ContarFila(CaracteristicasDeLaFila().tabla) == 0) {
    paso.Mensaje().MostrarError(QString(kvx::textos::DebeSeleccionarUnaCaracteristica), nullptr, 0);
    return false;
  }
  if (!EstadoFormulario("Cargada")) return false;
  // A row closed without the installations step keeps no complementary installation (characteristic 13).
  EnTransaccion([] { BorrarFilas(InstalacionesDeLaFila()); });
  return true;
}

void TrasCerrarFila(Ventana& paso) {
  Descargar<frmCaracteristicas>();
  if (Cadena::FilaSiguiente()) {
    Descargar<frmDDJJ>();
    Cadena::Terminar(paso);
  } else {
    Cadena::Seguir<frmDDJJ>(paso, Salida::Descargar);
  }
}

void frmCaracteristicas::Finalizar() {
  if (!CerrarFilaCaracterizada(*this)) return;
  // This Finalizar ends the chain without going on to another row.
  Descargar<frmDDJJ>();
  Cadena::Terminar(*this);
}

void Registrar_frmCaracteristicas() { RegistrarPasoCadena<frmCaracteristicas>("frmCaracteristicas"); }
}  // namespace kvx::sections::accessions
