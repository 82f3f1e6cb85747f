// Form 912: the installations and accessory works of a dated row. Per kind
// and value three lines, one per conservation state; each line with figures
// is one FormuValores912 row holding only its kind's columns.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Cadena.h"
#include "sections/forms911/Pasos.h"
#include "sections/forms911/Rurales.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kInstalacionesYObrasAccesorias[] = "Instalaciones y Obras Accesorias";

}  // namespace

namespace kvx::sections::forms911 {

using namespace kvx::forms;
using sections::Cadena;

namespace {

// The figure cells carry the data tag and the date cells the fixed one: a silo date is not typed
// here but filled in by Accion.
const QString kNumero = sections::TagDato("dtaIO", false);
const QString kFecha = TagFijo("dtaIO", true);
// The position is also the stored state: line i is saved and read as frm_EstCons i + 1, so Bueno
// is 1, Regular 2 and Malo 3. Reordering these texts would relabel rows already stored.
const char* kEstados[3] = {"Bueno", "Regular", "Malo"};

// The frame of one kind: the state labels, the column headings and, per
// column, the three line fields.
std::vector<DeclControl> Marco(const QString& marco, const QString& titulo,
                               const std::vector<std::pair<QString, QString>>& columnas, int ancho) {
  using T = TipoControl;
  // The frames built here share one place inside fraCaracteristica and lie on top of each other;
  // CargarValores decides which one shows.
  std::vector<DeclControl> v = {{marco, T::Frame, titulo, 60, 60, 8295, 1780, "", "fraCaracteristica"},
                                {marco + "Est", T::Label, QString::fromUtf8("Estado de Conservación"), 120, 240, 1900, 255,
                                 "", marco}};
  for (int i = 0; i < 3; ++i)
    v.push_back({QString("%1Linea(%2)").arg(marco).arg(i), T::Label, QString("  ") + kEstados[i], 120, 600 + 400 * i,
                 1800, 255, "", marco});
  // Columns start to the right of the state labels, which end at 120 + 1800 = 1920, and x advances
  // by one width per column. The silo frame with three columns of 2000 puts them at 2100, 4100 and
  // 6100 and ends at 8100, inside the frame's 8295.
  int x = 2100;
  for (const auto& [campo, cabecera] : columnas) {
    const QString lbl = marco + "Cab" + campo;
    v.push_back({lbl, T::Label, cabecera, x, 240, ancho, 255, "", marco});
    // The number in the name makes the three fields a control array: "txtMedia(1)" is the one
    // reached by Ctl("txtMedia", 1). Their tops at 560, 960 and 1360 keep the same step of 400 as
    // the state labels.
    for (int i = 0; i < 3; ++i)
      v.push_back({QString("%1(%2)").arg(campo).arg(i), campo == "txtData" ? T::Dasmor : T::TelvarBox, "", x,
                   560 + 400 * i, ancho - 120, 315, campo == "txtData" ? kFecha : kNumero, marco, "", lbl});
    x += ancho;
  }
  return v;
}

// The slashes are dropped first so that a date field holding nothing but its separators counts as
// empty. A typed 0 is a figure and not empty.
bool Vacio(QWidget* w) { return forms::Caption(w).remove('/').trimmed().isEmpty(); }

}  // namespace

frmInstObrAcce912::frmInstObrAcce912() {
  setObjectName("frmInstObrAcce912");
  Ayuda(511);
  using T = TipoControl;
  Declarar({
      {"dtaDatos", T::Data, "", 0, 0, 1215, 345, ""},
      {"dtaVal", T::Data, "", 0, 0, 1215, 345, ""},
      {"dtaIO", T::Data, "", 0, 0, 1215, 345, ""},
      {"lblCarac", T::Label, kInstalacionesYObrasAccesorias, 120, 60, 8415, 255, ""},
      {"dbgCarac", T::DBGrid, "", 120, 320, 8415, 1200, "", "", "", "lblCarac"},
      {"lblVal", T::Label, "Valores", 120, 1580, 8415, 255, ""},
      {"dbgVal", T::DBGrid, "", 120, 1840, 8415, 1200, "", "", "", "lblVal"},
      {"fraCaracteristica", T::Frame, "", 120, 3100, 8415, 1900, ""},
  });
  Declarar(Marco("fraAlamb", "Alambrados", {{"txtNoMedia", "No Medianeros"}, {"txtMedia", "Medianeros"}}, 2100));
  // Stands just past the two fence columns: 2100 + 2 * 2100 = 6300. Widening those columns means
  // moving this label too.
  Declarar({{"lblMetros", T::Label, "Cantidades en metros", 6300, 240, 1900, 255, "", "fraAlamb"}});
  Declarar(Marco("fraSilos", "Silos",
                 {{"txtData", "Data"}, {"txtCantidadS", "Cantidad"}, {"txtCapacidad", "Capacidad total en m3"}}, 2000));
  // One frame serves two kinds, 37 and 38; the title given here is replaced by CargarValores
  // according to the kind.
  Declarar(Marco("fraTanq", "Tanques Australianos o Molinos", {{"txtCantidadAM", "Cantidad"}}, 2000));
  Declarar({{"picMant", T::Image, "", 8640, 0, 1155, 5100, ""}});
  Declarar(sections::BotonesPaso({8940, 120, 720, 1320, 8730, 2880, -1, 3660}));
  SetTamanioTwips(9800, 5100);
  SetCaption(kInstalacionesYObrasAccesorias);
  SetNombres("dtaIO", "fraCaracteristica");
  for (const char* n : {"dtaDatos", "dtaVal", "dtaIO"}) Buscar(n)->hide();
  // Three fields share a column heading: each is announced with its line.
  for (const char* campo : {"txtNoMedia", "txtMedia", "txtCantidadS", "txtCapacidad", "txtCantidadAM", "txtData"})
    for (int i = 0; i < 3; ++i) {
      QWidget* w = Ctl(campo, i);
      w->setAccessibleName(w->accessibleName() + " " + kEstados[i]);
      if (auto* t = qobject_cast<TelvarBox*>(w)) {
        // Length, maximum and mask agree on nine digits; 999999999 still fits a signed 32-bit
        // integer. Change the three together.
        t->SetTipoDatos(2);
        t->SetMaxLength(9);
        t->SetNroMax(999999999);
        t->SetMascara("#########");
        t->setAlignment(Qt::AlignCenter);
      } else if (auto* d = qobject_cast<Dasmor*>(w)) {
        d->SetSeparador('/');
      }
    }
  Ctl<GrillaDatos>("dbgCarac")->SetDataSource(Ctl<ControlDatos>("dtaDatos"));
  Ctl<GrillaDatos>("dbgVal")->SetDataSource(Ctl<ControlDatos>("dtaVal"));
  // The values listed depend on the kind, so they are reopened before the lines are read.
  // Repositions of dtaVal during that reopening are ignored through cargando_, and the lines are
  // then loaded by the explicit call.
  connect(Ctl<ControlDatos>("dtaDatos"), &ControlDatos::Reposition, this, [this] {
    if (!cargando_) Proteger([this] {
        AbrirValores();
        CargarValores();
      });
  });
  // A move to another value of the same kind needs just the lines. With no current value nothing
  // is loaded from here.
  connect(Ctl<ControlDatos>("dtaVal"), &ControlDatos::Reposition, this, [this] {
    if (!cargando_ && Ctl<ControlDatos>("dtaVal")->HayFilaActual()) Proteger([this] { CargarValores(); });
  });
  ConTituloTramite();
  ConectarPaso();
}

QString frmInstObrAcce912::TituloVentana() const { return "Instalaciones y Obras Accesorias - Formulario 912"; }

void frmInstObrAcce912::Form_Activate() {
  Proteger([this] {
    // While the kinds are being opened the Reposition handlers must stay quiet: they would query
    // the values and the lines before both lists are ready. The order below matters too, as
    // AbrirValores takes the kind from the current row of dtaDatos and CargarValores needs both
    // rows.
    cargando_ = true;
    Ctl<ControlDatos>("dtaDatos")->Abrir(
        *vgo_Base,
        "Select Distinct b.car_Descr, a.Id_Caracter From DatosFormularios As a, Caracteris As b "
        "Where a.Id_Formulario=912 And a.Id_Caracter=b.Id_Caracter Order By a.Id_Caracter",
        db::dbOpenSnapshot);
    cargando_ = false;
    AbrirValores();
    DefinoGrilla();
    for (int i = 0; i < 3; ++i) SetTag(Ctl("txtData", i), kFecha);
    Consultar();
    CargarValores();
  });
}

void frmInstObrAcce912::AbrirValores() {
  // The earlier state is put back at the end instead of a plain false, so a call made during a
  // wider load does not lift that load's guard.
  const bool antes = cargando_;
  cargando_ = true;
  Ctl<ControlDatos>("dtaVal")->Abrir(*vgo_Base,
                                     "Select b.cav_Descr, a.Id_Caracter, a.Id_Valor From DatosFormularios As a, CaracValor "
                                     "As b Where a.Id_Formulario=912 And a.Id_Caracter=? And a.Id_Valor=b.Id_Valores "
                                     "Order By a.Id_Valor",
                                     db::dbOpenSnapshot, {qlonglong(Caracter())});
  cargando_ = antes;
}

void frmInstObrAcce912::DefinoGrilla() {
  DefinirColumnas(Ctl<GrillaDatos>("dbgCarac"), {{kInstalacionesYObrasAccesorias, "car_Descr", 8415 - 400}});
  DefinirColumnas(Ctl<GrillaDatos>("dbgVal"), {{QString::fromUtf8("Descripción"), "cav_Descr", 8415 - 400}});
  // each one column as wide as its grid shows beside the scroll bar
  for (const char* g : {"dbgCarac", "dbgVal"}) Ctl<GrillaDatos>(g)->AjustarColumna(0);
}

void frmInstObrAcce912::EstablecerModo() {
  PasoCadena::EstablecerModo();
  // Another kind is chosen only while browsing.
  Buscar("dbgCarac")->setEnabled(vml_Modo != Modificacion);
}

// 0 means that no kind is current. AbrirValores then asks for the values of kind 0, and
// CargarValores returns without touching the screen.
long frmInstObrAcce912::Caracter() const {
  auto* d = Ctl<ControlDatos>("dtaDatos");
  return d->HayFilaActual() ? long(d->Recordset()->Value("Id_Caracter").toLongLong()) : 0;
}

long frmInstObrAcce912::Valor() const {
  auto* d = Ctl<ControlDatos>("dtaVal");
  return d->HayFilaActual() ? long(d->Recordset()->Value("Id_Valor").toLongLong()) : 0;
}

// Column 0 is car_Descr, the first one selected in Form_Activate, so that select order must hold.
// The test is on the exact text "Silos", whereas CargarValores goes by the number 36.
bool frmInstObrAcce912::EsSilo() const {
  auto* d = Ctl<ControlDatos>("dtaDatos");
  return d->HayFilaActual() && d->Recordset()->Value(0).toString() == "Silos";
}

// Shows the frame of the current kind and fills its three lines from the rows stored for the dated
// row, kind and value. 35 is fences, 36 silos, 37 mills and 38 tanks; a new kind needs a frame
// here and a branch in Guardar.
void frmInstObrAcce912::CargarValores() {
  const long car = Caracter();
  if (car < 35 || car > 38) return;  // a kind of no frame leaves the screen as it was
  Buscar("fraAlamb")->setVisible(car == 35);
  Buscar("fraSilos")->setVisible(car == 36);
  Buscar("fraTanq")->setVisible(car >= 37);
  if (car >= 37) Ctl<QGroupBox>("fraTanq")->setTitle(car == 37 ? "Molinos" : "Tanques Australianos");
  const DondeFilas inst = Instalaciones912();
  auto rs = vgo_Base->AbrirRecordset("Select * From " + inst.tabla + " Where " + inst.Donde() +
                                         " And Id_Caracter=? And Id_Valor=? Order By frm_EstCons",
                                     db::dbOpenSnapshot, inst.Clave() + QVariantList{qlonglong(car), qlonglong(Valor())});
  QMap<int, QVariantMap> lineas;
  for (; !rs->EOF_(); rs->MoveNext()) {
    QVariantMap m;
    for (const char* c : {"frm_NoMed", "frm_Med", "frm_Data", "frm_Canti", "frm_Capa"}) m[c] = rs->Value(c);
    lineas[int(rs->Value("frm_EstCons").toLongLong())] = m;
  }
  rs->Close();
  // Null shows as blank and a stored 0 as "0"; Vacio tells the two apart when the line is saved.
  auto texto = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
  for (int i = 0; i < 3; ++i) {
    const bool hay = lineas.contains(i + 1);
    const QVariantMap m = lineas.value(i + 1);
    if (car == 35) {
      forms::SetCaption(Ctl("txtNoMedia", i), hay ? texto(m["frm_NoMed"]) : QString());
      forms::SetCaption(Ctl("txtMedia", i), hay ? texto(m["frm_Med"]) : QString());
    } else if (car == 36) {
      Ctl<Dasmor>("txtData", i)->SetFecha(hay ? m["frm_Data"].toDate() : QDate());
      forms::SetCaption(Ctl("txtCantidadS", i), hay ? texto(m["frm_Canti"]) : QString());
      forms::SetCaption(Ctl("txtCapacidad", i), hay ? texto(m["frm_Capa"]) : QString());
    } else {
      forms::SetCaption(Ctl("txtCantidadAM", i), hay ? texto(m["frm_Canti"]) : QString());
    }
  }
}

// The dates are filled before the base handles the action. data_ is the date of the dated row,
// handed over through SetData by frmDDJJsDatas before it moves on to this window.
void frmInstObrAcce912::Accion(const QString& acc) {
  // A new silo line is dated with its dated row; stored dates stay.
  if (acc == "M" && EsSilo())
    for (int i = 0; i < 3; ++i)
      if (Vacio(Ctl("txtData", i))) Ctl<Dasmor>("txtData", i)->SetFecha(data_);
  PasoCadena::Accion(acc);
}

void frmInstObrAcce912::Cancelar() {
  // The date given to a silo line left without a quantity goes again.
  if (EsSilo())
    for (int i = 0; i < 3; ++i)
      if (Vacio(Ctl("txtCantidadS", i))) Ctl<Dasmor>("txtData", i)->SetFecha(QDate());
  PasoCadena::Cancelar();
}

std::vector<VentanaSeccion::Chequeo> frmInstObrAcce912::Chequeos() {
  return {[this] { return ValidarSilos(); }};
}

// Quantity and capacity go together: a silo line with both or neither passes, while a quantity of
// 2 without a capacity is refused at the capacity field. A date alone passes, since Accion puts
// one on lines the user may leave unused. Other kinds are not checked.
bool frmInstObrAcce912::ValidarSilos() {
  if (!Buscar("fraSilos")->isVisible()) return true;
  for (int i = 0; i < 3; ++i) {
    const bool cant = !Vacio(Ctl("txtCantidadS", i)), capa = !Vacio(Ctl("txtCapacidad", i));
    if (!cant && !capa) continue;
    if (!cant) {
      Mensaje().MostrarError("Deber Ingresar una Cantidad", Ctl("txtCantidadS", i), 0);
      return false;
    }
    if (!capa) {
      Mensaje().MostrarError("Deber Ingresar una Capacidad", Ctl("txtCapacidad", i), 0);
      return false;
    }
  }
  return true;
}

// Per line the columns of its kind; the others a new line holds empty
// (frm_NoMed is a required column: the kinds other than fences store 0 there).
void frmInstObrAcce912::Guardar() {
  // The order of these columns must match the values of clave built in the loop, ending in kind,
  // value and state.
  const QStringList claveCols = ColumnasDatada() << "Id_Caracter"
                                                 << "Id_Valor"
                                                 << "frm_EstCons";
  const bool alamb = Buscar("fraAlamb")->isVisible(), silos = Buscar("fraSilos")->isVisible();
  // The three lines in one transaction: a failing line undoes the others.
  for (int i = 0; i < 3; ++i) {
    const QVariantList clave = ClaveDatada() + QVariantList{qlonglong(Caracter()), qlonglong(Valor()), qlonglong(i + 1)};
    Columnas linea;
    bool vacia = false;  // the stored line goes
    bool nueva = false;  // a line not stored is added
    if (alamb) {
      QWidget *no = Ctl("txtNoMedia", i), *me = Ctl("txtMedia", i);
      vacia = Vacio(no) && Vacio(me);
      nueva = !vacia;
      linea = {{"frm_NoMed", Entero(no)}, {"frm_Med", Entero(me)}};
    } else if (silos) {
      // A silo line cleared of figures is kept by its date.
      auto* f = Ctl<Dasmor>("txtData", i);
      // For silos vacia and nueva are not opposites, because Accion dates blank lines. With a
      // figure typed only under Bueno, that line is added, while Regular and Malo hold just a
      // date: neither empty nor new, they are not written unless already stored.
      QWidget *ca = Ctl("txtCantidadS", i), *cp = Ctl("txtCapacidad", i);
      vacia = Vacio(f) && Vacio(ca) && Vacio(cp);
      nueva = !Vacio(ca) || !Vacio(cp);
      // A date that is blank or not valid is stored as null.
      linea = {{"frm_Data", f->Fecha().isValid() ? QVariant(f->Fecha()) : QVariant()},
               {"frm_Canti", Entero(ca)},
               {"frm_Capa", Entero(cp)}};
    } else {
      QWidget* ca = Ctl("txtCantidadAM", i);
      vacia = Vacio(ca);
      nueva = !vacia;
      linea = {{"frm_Canti", Entero(ca)}};
    }
    const QString donde = DondeClave(claveCols);
    const QString tabla = Instalaciones912().tabla;
    // A stored line is deleted when emptied and updated otherwise; one not stored is added only
    // when nueva is set. In the remaining case nothing is written.
    const bool existe = Utiles().ExisteRegistro(*vgo_Base, tabla, donde, clave);
    if (existe && vacia) {
      // A line emptied of its figures is no longer stored.
      BorrarFilasDe({tabla}, donde, clave);
    } else if (existe || nueva) {
      Columnas otras = {{"frm_NoMed", 0}, {"frm_Med", QVariant()}, {"frm_Data", QVariant()}, {"frm_Canti", QVariant()},
                        {"frm_Capa", QVariant()}};
      // Columns the kind fills itself are taken out so that none is given twice. For a silo line
      // this leaves frm_NoMed at 0 and frm_Med null.
      for (const auto& columna : linea) Quitar(otras, columna.first);
      EscribirFila(existe ? Escritura::Actualizar : Escritura::Insertar, tabla, claveCols, clave, linea, otras);
    }
  }
}

// The test looks at the stored rows of the dated row, whatever their kind or value, and not at the
// figures on screen. One saved line is enough to go on.
void frmInstObrAcce912::Siguiente() {
  const DondeFilas inst = Instalaciones912();
  if (!Utiles().ExisteRegistro(*vgo_Base, inst.tabla, inst.Donde(), inst.Clave())) {
    Mensaje().MostrarError(QString::fromUtf8("Debe Ingresar Alguna Instalación u Obra Accesoria"), nullptr, 0);
    return;
  }
  // The plantations show over this window, which stays beneath.
  PlantacionesFinalizadas() = false;
  // The flag is cleared just before and read just after this call; a true left from an earlier
  // pass would otherwise end the chain even when the user came back with Anterior.
  Cadena::SubPaso(Instancia<frmInstPlantac912>());
  // Their Finalizar ends the form's chain; their Anterior comes back here.
  if (PlantacionesFinalizadas()) Cadena::Terminar(*this);
}

void frmInstObrAcce912::Anterior() { Cadena::Seguir<frmDDJJsDatas>(*this, sections::Salida::Descargar); }

void Registrar_frmInstObrAcce912() {
  RegistrarPasoCadena<frmInstObrAcce912>("frmInstObrAcce912");
  // Form 912 opens at its dated rows, not at this window, which needs the row and date chosen
  // there.
  sections::RegistrarFormulario("912", sections::AbridorDeCadena<frmDDJJsDatas>());
}

}  // namespace kvx::sections::forms911
