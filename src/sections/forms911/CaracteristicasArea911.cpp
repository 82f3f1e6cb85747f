// The skeleton of the two characteristics steps of form 911: an area chosen
// among those free or already of the step's rubro, a characteristic of the
// catalog, one value ticked out of its list; stored per area as a FormuCarac
// row and its FormuValores row, with the rubro. What the two steps do
// differently is the data of Variante911.

#include <QAbstractButton>
#include <QGroupBox>
#include <QMap>
#include <QRadioButton>
#include <QSet>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Cadena.h"
#include "sections/SeccionExtras.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/Tierra911.h"
#include "common/Textos.h"

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Caja;

namespace {

// The window's caption: a variant with a subtitle holds %1 where the chosen
// row's subtitle goes (empty until a row is chosen).
QString Titulo(const Variante911& v, const QString& subtitulo = QString()) {
  const QString t = QString::fromUtf8(v.titulo);
  return v.conSubtitulo ? t.arg(subtitulo) : t;
}

}  // namespace

const Variante911 kCaracteristicas911 = {
    "frmCaracteristicas911",
    "dtaCarac",
    false,
    "Tierra Rural o Subrural Libre de Mejoras - Características",
    false,
    511,
    true,
    true,
    true,
    "Debe seleccionar un número de Area válido",
    true,
    true,
};

const Variante911 kCaracSiMeLa911 = {
    "frmCaracSiMeLa911",
    "dtaCarac2",
    true,
    kvx::textos::AccesionesLegalesCaracteristicas,
    true,
    0,
    false,
    false,
    false,
    "Seleccione un número de Area válida",
    false,
    false,
};

namespace {

// The row of an area's characteristic in FormuCarac and FormuValores: the
// dated row, the form, the characteristic and the area.
QStringList ColumnasCaracteristica() {
  return ColumnasDatada() << "frm_Formu"
                          << "Id_Caracter"
                          << "frm_Area";
}

}  // namespace

CaracteristicasArea911::CaracteristicasArea911(const Variante911& v) : v_(v) {
  setObjectName(v.ventana);
  Ayuda(v.ayuda);
  using T = TipoControl;
  const QString datos = v.datos;
  const int y0 = v.porRubros ? 660 : 0;
  if (v.porRubros)
    Declarar({
        {"fraRubros", T::Frame, "Rubros", 60, 0, 7900, 600, ""},
        {"OpRubros(0)", T::OptionButton, "Rubro 4: Sierras y afloramientos toscosos", 120, 260, 3300, 255, "", "fraRubros"},
        {"OpRubros(1)", T::OptionButton, QString::fromUtf8("Rubro 5: Médanos"), 3600, 260, 1800, 255, "", "fraRubros"},
        {"OpRubros(2)", T::OptionButton, "Rubro 6: Lagunas", 5600, 260, 1800, 255, "", "fraRubros"},
    });
  Declarar({
      {datos, T::Data, "", 0, 0, 1215, 345, ""},
      {"Label1(0)", T::Label, QString::fromUtf8("Número de Area:"), 120, y0 + 150, 1500, 255, ""},
      {"cboArea", T::ComboBox, "", 1680, y0 + 90, 900, 315, "", "", "", "Label1(0)"},
      {"lblDe", T::Label, "", 2640, y0 + 150, 1200, 255, ""},
      {"dbgCarac", T::DBGrid, "", 120, y0 + 540, 3840, 4680 - y0 - 660, ""},
      {"Label4", T::Label, "Valores", 4080, y0 + 540, 3840, 255, ""},
      {"lstValores", T::CheckList, "", 4080, y0 + 800, 3840, 4680 - y0 - 920, sections::TagDato(datos), "", "", "Label4"},
      {"picMant", T::Image, "", 8040, 0, 1320, 4680, ""},
  });
  Declarar(sections::BotonesPaso({8420, 120, 720, 1320, 8210, 2460, -1, 3240}));
  SetTamanioTwips(9360, 4680);
  SetCaption(v.porRubros ? QString(kvx::textos::GeneracionDeAccesionLegal) : Titulo(v));
  Buscar(datos)->hide();
  if (!v.muestraTotal) Buscar("lblDe")->hide();
  Buscar("dbgCarac")->setAccessibleName(QString::fromUtf8("Características"));
  auto* d = Ctl<ControlDatos>(datos);
  Ctl<GrillaDatos>("dbgCarac")->SetDataSource(d);
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (vmb_Cargando) return;
    Proteger([this] {
      if (Ctl<ControlDatos>(v_.datos)->HayFilaActual()) CargarValores();
    });
  });
  connect(Ctl<ComboBox>("cboArea"), &ComboBox::Click, this, [this] {
    auto* c = Ctl<ComboBox>("cboArea");
    if (c->Text().trimmed().isEmpty()) return;
    vml_Area = c->Text().trimmed().toLong();
    Proteger([this] { CargarValores(); });
  });
  connect(Ctl<ListaChequeo>("lstValores"), &ListaChequeo::ItemCheck, this, [this](int i) { ClickValores(i); });
  if (v.porRubros)
    for (int i = 0; i < 3; ++i)
      connect(Ctl<QRadioButton>("OpRubros", i), &QRadioButton::toggled, this, [this, i](bool on) {
        if (on && !vmb_Cargando) Proteger([this, i] { ElegirRubro(i); });
      });
  DeclararGrilla("dbgCarac", {{QString::fromUtf8("Características"), "car_Descr", Twips(Buscar("dbgCarac")->width()) - 300}});
  ConectarPaso();
  if (v.porRubros) {
    // The window opens on rubro 4: its load lists that rubro's characteristics.
    vml_Rubro = 4;
    // The rubro choice and the area are headed in bold.
    TituloEnNegrita(Buscar("fraRubros"));
    TituloEnNegrita(Buscar("Label1(0)"));
  }
}

void CaracteristicasArea911::Preparar() {
  vmb_Cargando = v_.guardaCarga;
  if (!v_.conSubtitulo) SetCaption(Titulo(v_));
  Proteger([this] { Lista(); });
}

// The guard of the rubro-2 step holds until its grid is laid out: the value
// list is first loaded on activation.
void CaracteristicasArea911::Form_Load() {
  PasoCadena::Form_Load();
  vmb_Cargando = false;
}

void CaracteristicasArea911::Form_Activate() {
  SetCaption(Titulo(v_, vgo_Fila.subtitulo));
  Proteger([this] {
    if (v_.porRubros) {
      Consultar();
      {
        const QSignalBlocker b(Ctl<QRadioButton>("OpRubros", 0));
        Ctl<QRadioButton>("OpRubros", 0)->setChecked(true);
      }
      ElegirRubro(0);
      return;
    }
    Lista();
    CargarAreas(vml_Rubro);
    Consultar();
    if (v_.confirmar && Ctl<ControlDatos>(v_.datos)->HayFilaActual()) ConfirmarCaracteristica();
  });
}

void CaracteristicasArea911::ElegirRubro(int indice) {
  if (!v_.porRubros || indice < 0 || indice > 2) return;
  auto* o = Ctl<QRadioButton>("OpRubros", indice);
  if (!o->isChecked()) {
    const QSignalBlocker b(o);
    o->setChecked(true);
  }
  vml_Rubro = 4 + indice;
  Lista();
  CargarAreas(vml_Rubro);
}

void CaracteristicasArea911::Lista() {
  // Rubro 2 takes the form's characteristics below 28; rubros 4 to 6 those
  // the catalog files under their rubro.
  const QString sql = "Select Distinct b.car_Descr, a.Id_Caracter From DatosFormularios As a, Caracteris As b Where "
                      "a.Id_Formulario=? And a.Id_Caracter=b.Id_Caracter " +
                      QString(v_.porRubros ? "And a.Id_Tipo=? " : "And a.Id_Caracter < 28 ") + "Order By a.Id_Caracter";
  QVariantList p{vgs_Formu.toLongLong()};
  if (v_.porRubros) p << QString::number(vml_Rubro);
  Ctl<ControlDatos>(v_.datos)->Abrir(*vgo_Base, sql, db::dbOpenSnapshot, p);
}

long CaracteristicasArea911::Caracter() const {
  auto* d = Ctl<ControlDatos>(v_.datos);
  return d->HayFilaActual() ? long(d->Recordset()->Value("Id_Caracter").toLongLong()) : 0;
}

void CaracteristicasArea911::CargarAreas(long rubro) {
  vml_TotalAreas = TotalAreas911();
  vml_Area = 0;
  // The areas already holding values, with their rubro: an area belongs to
  // one rubro, so the others' areas are not offered.
  QMap<long, long> usadas;
  auto rs = vgo_Base->AbrirRecordset("Select Distinct frm_Area, frm_Rubro From " + Valores911().dependientes.front() + " Where " + DondeDatada() +
                                         " And frm_Formu=? And Not frm_Area=0 Order By frm_Area",
                                     db::dbOpenSnapshot, Clave911Formu());
  for (; !rs->EOF_(); rs->MoveNext()) {
    const long a = long(rs->Value(0).toLongLong());
    if (!usadas.contains(a)) usadas.insert(a, long(rs->Value(1).toLongLong()));
  }
  rs->Close();
  QVariantList areas{0};
  for (long n = 1; n <= vml_TotalAreas; ++n)
    if (!usadas.contains(n) || usadas.value(n) == rubro) areas << qlonglong(n);
  auto* c = Ctl<ComboBox>("cboArea");
  {
    const QSignalBlocker b(c);
    c->Clear();
    for (int i = 1; i < areas.size(); ++i) c->AddItem(areas[i].toString());
    c->SetListIndex(-1);
  }
  if (areas.size() > 1) vml_Area = long(areas[1].toLongLong());
  forms::SetCaption(Buscar("lblDe"), " de " + QString::number(vml_TotalAreas));
  if (areas.size() > 1) c->SetListIndex(0);  // its Click loads the first area's values
  else CargarValores();
}

void CaracteristicasArea911::CargarValores() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const QSignalBlocker b(l);
  l->Clear();
  const long car = Caracter();
  if (car == 0) return;
  setCursor(Qt::WaitCursor);
  auto v = vgo_Base->AbrirRecordset("Select a.Id_Valor, b.cav_Descr From DatosFormularios As a, CaracValor As b Where "
                                    "a.Id_Caracter=? And a.Id_Formulario=? And a.Id_Valor=b.Id_Valores Order By b.Id_Valores",
                                    db::dbOpenSnapshot, {qlonglong(car), vgs_Formu.toLongLong()});
  for (; !v->EOF_(); v->MoveNext()) l->AddItem(v->Value(1).toString(), v->Value(0));
  v->Close();
  l->SetListIndex(-1);
  // The values stored for the area and characteristic, read once.
  QSet<qlonglong> guardados;
  auto t = vgo_Base->AbrirRecordset("Select Id_Valor From " + Valores911().dependientes.front() + " Where " + DondeDatada() +
                                        " And frm_Formu=? And Id_Caracter=? And frm_Area=?",
                                    db::dbOpenSnapshot, Clave911Formu() + QVariantList{qlonglong(car), qlonglong(vml_Area)});
  for (; !t->EOF_(); t->MoveNext()) guardados.insert(t->Value(0).toLongLong());
  t->Close();
  for (int i = 0; i < l->ListCount(); ++i) l->SetSelected(i, guardados.contains(l->ItemData(i).toLongLong()));
  unsetCursor();
}

void CaracteristicasArea911::ClickValores(int indice) {
  // One value per characteristic: ticking one clears the others.
  auto* l = Ctl<ListaChequeo>("lstValores");
  if (!l->isEnabled() || indice < 0 || indice >= l->ListCount() || !l->Selected(indice)) return;
  const QSignalBlocker b(l);
  for (int i = 0; i < l->ListCount(); ++i)
    if (i != indice) l->SetSelected(i, false);
}

void CaracteristicasArea911::LimpiarTildes() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const QSignalBlocker b(l);
  for (int i = 0; i < l->ListCount(); ++i) l->SetSelected(i, false);
}

void CaracteristicasArea911::EstablecerModo() {
  PasoCadena::EstablecerModo();
  // While a characteristic is edited, its area, characteristic and rubro stay.
  const bool si = vml_Modo == Modificacion;
  Buscar("dbgCarac")->setEnabled(!si);
  Buscar("cboArea")->setEnabled(!si);
  if (QWidget* f = Buscar("fraRubros")) f->setEnabled(!si);
}

int CaracteristicasArea911::ConfirmarCaracteristica() {
  if (Ctl<ListaChequeo>("lstValores")->SelCount() == 0) return 2;
  const QVariantList k = Clave911Formu() + QVariantList{qlonglong(Caracter()), qlonglong(vml_Area)};
  // The characteristic's row, added when the area lacks it.
  EnTransaccion([&] { EscribirFila(Escritura::SegunExista, Valores911().tabla, ColumnasCaracteristica(), k, {}); });
  return 1;
}

void CaracteristicasArea911::Accion(const QString& acc) {
  if (acc == "M" && Ctl<ComboBox>("cboArea")->ListIndex() < 0) {
    Mensaje().MostrarError(QString::fromUtf8(v_.sinArea), Buscar("cboArea"), 0);
    return;
  }
  PasoCadena::Accion(acc);
}

// The edit is dropped: the list shows again what the area has stored, so a
// stored value never looks unticked until the characteristic is opened anew.
void CaracteristicasArea911::Cancelar() {
  PasoCadena::Cancelar();
  if (v_.cancGuardado) Proteger([this] { CargarValores(); });
}

std::vector<VentanaSeccion::Chequeo> CaracteristicasArea911::Chequeos() {
  if (!v_.secuencial) return {};
  // A new area follows the largest one stored; a refused one leaves the edit
  // with its ticks cleared.
  return {[this] {
    auto rs = vgo_Base->AbrirRecordset("Select Max(frm_Area) From " + Valores911().tabla + " Where " + DondeDatada() +
                                           " And frm_Formu=?",
                                       db::dbOpenSnapshot, Clave911Formu());
    const bool hay = !rs->EOF_() && !rs->Value(0).isNull();
    const long mayor = hay ? long(rs->Value(0).toLongLong()) : 0;
    rs->Close();
    if (!hay || vml_Area <= mayor || vml_Area == mayor + 1) return true;
    Caja(QString::fromUtf8("Debe Seguir un Orden Secuencial con Respecto al Número de Area a Cargar"), vbExclamation);
    Consultar();
    LimpiarTildes();
    return false;
  }};
}

void CaracteristicasArea911::Guardar() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  const QStringList cols = ColumnasCaracteristica();
  const QVariantList k = Clave911Formu() + QVariantList{qlonglong(Caracter()), qlonglong(vml_Area)};
  // The characteristic's row and values are written again in one
  // transaction: a failing write leaves what was stored before.
  const DondeFilas valores = Valores911();
  EscribirFila(Escritura::SegunExista, valores.tabla, cols, k, {{"frm_Rubro", qlonglong(vml_Rubro)}});
  const int tildados = EscribirTildes(valores.dependientes.front(), cols, k, "Id_Valor", *l, {{"frm_Rubro", qlonglong(vml_Rubro)}});
  // A characteristic left with no value ticked keeps no row of its own.
  if (tildados == 0) BorrarFilasDe({valores.tabla}, DondeClave(cols), k);
}

}  // namespace kvx::sections::forms911
