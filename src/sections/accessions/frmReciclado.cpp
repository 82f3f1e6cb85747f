// The recycling marks of a dated row and the 40-point rule.

#include <QSet>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/accessions/Ventanas.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {

const QString kLista = TagDato("dtaCarac");
const QString kAnterior = TagCampo({.habilitado = kModosTodos, .dta = "dtaCarac"});
constexpr int kAltoLargo = 4784;

// The version a script-imported procedure was written by: the number its
// text holds from the fifth character on ("1.0.23" -> 23); 0 when none.
long Revision(const QString& version) {
  const QString resto = version.mid(4);
  QString digitos;
  for (QChar c : resto) {
    if (!c.isDigit()) break;
    digitos += c;
  }
  return digitos.toLong();
}

// The marks list stretched over the place of the second list: it is drawn
// over that list and its heading, which it then covers.
void Estirar(QWidget& lista) {
  lista.resize(lista.width(), Px(kAltoLargo));
  lista.raise();
}

// The recycling marks of the dated row (deleted with the row by its dated rows' window).
DondeFilas Marcas() { return {.tabla = "FormuReciclado", .columnas = ColumnasFila(), .clave = ClaveFila}; }

}  // namespace

frmReciclado::frmReciclado() : PasoCadena("frmReciclado", 511) {
  using T = TipoControl;
  DeclararPaso(std::vector<DeclControl>{
      {"dtaCarac", T::Data, "", 5520, 2880, 975, 345, ""},
      {"fraCaracteristica", T::Frame, "", 0, 0, 5295, 5535, ""},
      {"lblRec", T::Label, "Reciclado", 120, 240, 5055, 240, "", "fraCaracteristica"},
      {"lstValores", T::CheckList, "", 120, 480, 5055, 2535, kLista, "fraCaracteristica", "", "lblRec"},
      {"lblRecAnt", T::Label, "Marcas de Reciclado en el Formulario Original", 120, 3120, 5055, 240, "", "fraCaracteristica"},
      {"lstAnterior", T::CheckList, "", 120, 3360, 5055, 1860, kAnterior, "fraCaracteristica", "", "lblRecAnt"},
      {"picMant", T::Image, "", 5400, 0, 1110, 5520, ""},
  }, {5685, 360, 1560, 2160, 5520, 3960, 3840, 4680}, 6510, 5595, "dtaCarac", "fraCaracteristica");
  SetCaption(QString::fromUtf8("Generación de Accesión Legal - Reciclado"));
  Buscar("cmdCerrar")->hide();
  auto* l = Ctl<ListaChequeo>("lstValores");
  connect(l, &ListBox::currentRowChanged, this, [l] {
    if (l->isEnabled() && l->currentItem()) l->setToolTip(l->currentItem()->text());
  });
  // The second list only shows: an item unticked is ticked again at once.
  auto* a = Ctl<ListaChequeo>("lstAnterior");
  connect(a, &ListaChequeo::ItemCheck, this, [a](int i) {
    if (!a->Selected(i)) a->SetSelected(i, true);
  });
}

void frmReciclado::Preparar() {
  Proteger([this] {
    // The procedure's own row: where its file came from and in which version.
    const DondeFilas tramite = FilaDelTramite("Tramites", QString());
    const QVariantList k = tramite.Clave();
    const QString origen = Utiles().BuscarValor(*vgo_Base, tramite.tabla, "tra_Origen", tramite.Donde(), "", k).toString();
    int alto = 2535;
    if (origen == "Scrpt") {
      const QString version =
          Utiles().BuscarValor(*vgo_Base, tramite.tabla, "tra_Version", tramite.Donde(), "", k).toString();
      if (Revision(version) >= 23) alto = kAltoLargo;
    } else if (origen == "TEKUN") {
      alto = kAltoLargo;
    }
    QWidget* l = Buscar("lstValores");
    if (alto == kAltoLargo) Estirar(*l);
    else l->resize(l->width(), Px(alto));
  });
}

void frmReciclado::Form_Activate() {
  SetCaption(QString::fromUtf8("Accesiones Legales - Reciclado - ") + vgo_Fila.subtitulo);
  Proteger([this] {
    Ofrecer(*this, !HayInstComplem() || vgs_Formu == "916");
    ModoConsulta();
    CargarTildes();
    CalcularPuntaje();
  });
}

void frmReciclado::CargarTildes() {
  auto* l = Ctl<ListaChequeo>("lstValores");
  l->Clear();
  QSet<qlonglong> marcas;
  const DondeFilas marcadas = Marcas();
  auto m = vgo_Base->AbrirRecordset("Select Id_Reciclado From " + marcadas.tabla + " Where " + marcadas.Donde(),
                                    db::dbOpenSnapshot, marcadas.Clave());
  for (; !m->EOF_(); m->MoveNext()) marcas.insert(m->Value(0).toLongLong());
  m->Close();
  auto rs = vgo_BaseSistema->AbrirRecordset(
      "Select b.rec_Descr, a.Id_Reciclado From DatosReciclado a Inner Join Reciclado b On a.Id_Reciclado=b.Id_Reciclado "
      "Where a.Id_Formulario=? Order By b.rec_Descr",
      db::dbOpenSnapshot, {vgs_Formu});
  for (; !rs->EOF_(); rs->MoveNext()) {
    l->AddItem(rs->Value(0).toString(), rs->Value(1));
    l->SetSelected(l->NewIndex() >= 0 ? l->NewIndex() : l->ListCount() - 1, marcas.contains(rs->Value(1).toLongLong()));
  }
  rs->Close();
  l->SetListIndex(-1);
  auto* a = Ctl<ListaChequeo>("lstAnterior");
  {
    const QSignalBlocker b(a);
    a->Clear();
    auto c = vgo_Base->AbrirRecordset("Select a.Id_Caracter, b.car_Descr From FormuCarac a Inner Join Caracteris b On "
                                      "a.Id_Caracter=b.Id_Caracter Where " +
                                          WhereFila("a.") + " And a.frm_Reciclado=True",
                                      db::dbOpenSnapshot, ClaveFila());
    if (c->EOF_()) Estirar(*l);
    for (; !c->EOF_(); c->MoveNext()) {
      a->AddItem(c->Value(1).toString(), c->Value(0));
      a->SetSelected(a->ListCount() - 1, true);
    }
    c->Close();
  }
  // Written now, applied by the next mode: after a modification Siguiente is offered.
  Ofrecer(*this, false);
}

void frmReciclado::CalcularPuntaje() {
  auto rs = vgo_Base->AbrirRecordset(
      "Select Sum(b.dar_Puntaje) As Conta From " + Marcas().tabla + " a Inner Join DatosReciclado b On "
      "a.Id_Reciclado=b.Id_Reciclado And b.Id_Formulario=a.frm_Formu Where " +
          WhereFila("a."),
      db::dbOpenSnapshot, ClaveFila());
  vml_Puntaje = rs->EOF_() || rs->Value(0).isNull() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
}

bool frmReciclado::HayInstComplem() {
  bool hay = false;
  // The characteristics step's rows and values.
  const DondeFilas carac = CaracteristicasDeLaFila();
  if (ContarFila(carac.tabla, " And Id_Caracter=13") > 0) {
    auto rs = vgo_Base->AbrirRecordset("Select Id_Valor From " + carac.dependientes.front() + " Where " + carac.Donde() +
                                           " And Id_Caracter=13",
                                       db::dbOpenSnapshot, carac.Clave());
    QList<qlonglong> v;
    for (; !rs->EOF_(); rs->MoveNext()) v << rs->Value(0).toLongLong();
    rs->Close();
    if (!v.isEmpty()) hay = !(v.size() == 1 && QList<qlonglong>{205, 297, 298, 299, 300}.contains(v[0]));
  }
  if (vgs_Formu != "904" && vgs_Formu != "905" && ContarFila(carac.tabla, " And Id_Caracter=10") > 0) hay = true;
  return hay;
}

// The marks need no check: the accept stores what is ticked.
std::vector<VentanaSeccion::Chequeo> frmReciclado::Chequeos() { return {}; }

// The marks are deleted and written again in the save's one transaction: a
// failing write leaves the marks stored before.
void frmReciclado::Guardar() {
  const DondeFilas marcadas = Marcas();
  EscribirTildes(marcadas.tabla, marcadas.Columnas(), marcadas.Clave(), "Id_Reciclado", *Ctl<ListaChequeo>("lstValores"));
}

// The points of the marks stored; Siguiente offered again.
void frmReciclado::TrasGuardar() {
  CalcularPuntaje();
  Ofrecer(*this, false);
  PasoCadena::TrasGuardar();
}

void frmReciclado::Siguiente() {
  if (vml_Puntaje >= 40 && !vgo_Fila.reciclado) {
    Caja(QString::fromUtf8("Debe Indicar que el Formulario es Reciclado en la Generación de Accesión Legal"),
         vbOKOnly | vbExclamation);
    return;
  }
  if (vml_Puntaje < 40 && vgo_Fila.reciclado) {
    Caja(QString::fromUtf8("Ha Indicado que el Formulario es Reciclado en la Generación de Accesión Legal.\r\r"
                           "No Corresponde para este Caso. "),
         vbOKOnly | vbCritical);
    EstadoFormulario("No_Cargada");
    return;
  }
  vgo_Fila.carac10.clear();
  if (vgs_Formu == "903" && ContarFila(CaracteristicasDeLaFila().dependientes.front(), " And Id_Caracter=10") > 0)
    vgo_Fila.carac10 = "X";
  if (vgs_Formu == "916") {
    EstadoFormulario("Cargada");
    Cadena::Terminar(*this);
    return;
  }
  if (HayInstComplem()) {
    Cadena::Seguir<frmInstComplem>(*this);
    return;
  }
  // Closed here, without the installations step: no complementary installation (characteristic 13) stays.
  const bool ok = EnTransaccion([] {
    BorrarFilas(InstalacionesDeLaFila());
    PonerEstadoFormulario("Cargada");
  });
  if (!ok) return;
  // The row is closed here: the chain returns to the list, which unloads
  // the characteristics and rows windows with this one.
  Cadena::Terminar(*this);
}

void frmReciclado::Finalizar() {
  if (!CerrarFilaCaracterizada(*this)) return;
  TrasCerrarFila(*this);
}

void frmReciclado::Anterior() { Cadena::Seguir<frmCaracteristicas>(*this); }

void Registrar_frmReciclado() { RegistrarPasoCadena<frmReciclado>("frmReciclado"); }
}  // namespace kvx::sections::accessions
