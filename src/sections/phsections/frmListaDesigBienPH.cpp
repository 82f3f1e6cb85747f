// The designation by title of a horizontal-property parcel: nineteen
// cadastral elements, each with its "Parte" flag; one DesigBienPH row per
// parcel (node desbienPH).

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/phsections/ComunPH.h"

namespace kvx::sections::phsections {

namespace {

class frmListaDesigBienPH : public VentanaUnaFila {
 public:
  frmListaDesigBienPH();
  // The parcel's designation; the node is filled by the designation of any
  // parcel of the procedure.
  static DondeFilas LasFilas() {
    DondeFilas f = Dinamica(FilaDeLaParcela("DesigBienPH", "Confirma Eliminar la Designación del Bien ?"));
    f.ambitoMarca = Ambito::Tramite;
    f.sinIcono = true;  // a plain Yes/No box, as the land attribute asks it
    return f;
  }

 protected:
  QString TituloVentana() const override;
  void Form_KeyPress(int& keyAscii) override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void EstablecerModo() override;
  bool Validar() override;
  void Guardar() override;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaDesigBienPH() { RegistrarSeccion<frmListaDesigBienPH>("frmListaDesigBienPH"); }

namespace {

// One element of the designation: its caption, its box (or its number and
// letter boxes), their field and length, and its flag.
struct Elemento {
  const char* caption;
  const char* nombre;  // box name after "txtSTitu_"; a pair adds "N" and "L"
  const char* campo;   // field; a pair adds "N" and "L"
  int largo;           // 0: a number and letter pair
  const char* chk;
  const char* chkCaption;
  const char* campoPte;
};

// In reading order of the grid (four rows of five; the cell after "Lote
// Especial" stays empty). The flag fields ide_PtePara and ide_PteMzo are named
// as the table names them.
const Elemento kElementos[] = {
    {"Cuartel", "Cuartel", "ide_Cuartel", 10, "chkPteCuar", "Parte Cuar", "ide_PteCuar"},
    {"Sección", "Seccion", "ide_Seccion", 10, "chkPteSecc", "Parte Secc", "ide_PteSecc"},
    {"Villa", "Villa", "ide_Villa", 10, "chkPteVilla", "Parte Viilla", "ide_PteVilla"},
    {"Depart.", "Departamento", "ide_Depart", 10, "chkPteDep", "Parte Dep.", "ide_PteDep"},
    {"Barrio", "Barrio", "ide_Barrio", 10, "chkPteBarr", "Parte Barrio", "ide_PteBarr"},
    {"Finca", "Finca", "ide_Finca", 10, "chkPteFin", "Parte Finca", "ide_PteFin"},
    {"Paraje", "Paraje", "ide_Paraje", 10, "chkPtePar", "Parte Paraje", "ide_PtePara"},
    {"Terreno", "Terreno", "ide_Terreno", 10, "chkPteTerr", "Parte Terr", "ide_PteTerr"},
    {"Manzana", "Manzana", "ide_Manzana", 0, "chkPteManz", "Parte Manz", "ide_PteManz"},
    {"Fracción", "Fraccion", "ide_Fraccion", 0, "chkPteFracc", "Parte Fracc", "ide_PteFracc"},
    {"Quinta", "Quinta", "ide_Quinta", 0, "chkPteQuin", "Parte Quin", "ide_PteQuin"},
    {"Chacra", "Chacra", "ide_Chacra", 0, "chkPteCha", "Parte Cha", "ide_PteCha"},
    {"Parcela", "Parcela", "ide_Parcela", 0, "chkPteParc", "Parte Parc", "ide_PteParc"},
    {"SubParcela", "SubParcela", "ide_SubParc", 6, "chkPteSubP", "Parte SubP", "ide_PteSubP"},
    {"Lote", "Lote", "ide_Lote", 10, "chkPteLote", "Parte Lote", "ide_PteLote"},
    {"Lote oficial", "LoteOf", "ide_LoteOf", 10, "chkPteLoteOf", "Parte Lote Ofic", "ide_PteLoteOf"},
    {"Lote Especial", "LoteEsp", "ide_LoteEsp", 10, "chkPteLoteEsp", "Parte Lote Esp", "ide_PteLoteEsp"},
    {"Macizo", "Macizo", "ide_Macizo", 10, "chkPteMzo", "Parte Mzo", "ide_PteMzo"},
    {"Solar", "Solar", "ide_Solar", 10, "chkPteSolar", "Parte Solar", "ide_PteSolar"},
};

const QString kCaja = TagDato("dtaBien", false);
const QString kMarca = TagCampo({.requerido = false, .defecto = "0", .dta = "dtaBien"});
const char* const kFrame = "fraDesigPlanoTab";

// Five cells a row: narrow enough that the window fits a 1024-pixel screen.
constexpr int kAnchoCelda = 2640, kAltoCelda = 840;

QString Caja(const Elemento& e, const char* parte = "") { return QString("txtSTitu_") + e.nombre + parte; }
QString Campo(const Elemento& e, const char* parte = "") { return QString(e.campo) + parte; }

}  // namespace

frmListaDesigBienPH::frmListaDesigBienPH() : VentanaUnaFila(LasFilas()) {
  setObjectName("frmListaDesigBienPH");
  using T = TipoControl;
  std::vector<DeclControl> d{
      {"dtaBien", T::Data, "", 0, 0, 1215, 345, ""},
      {"picMant", T::Image, "", 13680, 0, 1440, 4200, ""},
  };
  // The accept, the cancel and the exit sit at the indices 3, 4 and 5.
  d = d + Botones({13800, 1200, 495},
                  {{Boton::Alta, "Alt", 120, "Agregar"}, {Boton::Modificar, "Mod", 660, "Modificar"},
                   {Boton::Baja, "Baja", 1200, "Eliminar"}, {Boton::Aceptar, "Acep", 1740, "Aceptar", 3},
                   {Boton::Cancelar, "Canc", 2280, "Cancelar", 4}, {Boton::Salir, "Salir", 3600, "Salir", 5}});
  d.push_back({kFrame, T::Frame, "Designación del bien", 120, 60, 13440, 3780, ""});
  int i = 0;
  for (const Elemento& e : kElementos) {
    const int celda = i < 17 ? i : i + 1;
    const int x = 120 + (celda % 5) * kAnchoCelda, y = 300 + (celda / 5) * kAltoCelda;
    const QString lbl = QString("lblFormu(%1)").arg(i);
    d.push_back({lbl, T::Label, e.caption, x, y, kAnchoCelda - 120, 255, "", kFrame});
    if (e.largo == 0) {
      d.push_back({Caja(e, "N"), T::TelvarBox, "", x, y + 260, 480, 315, kCaja, kFrame, Campo(e, "N"), lbl, "", 4});
      d.push_back({Caja(e, "L"), T::TextBox, "", x + 520, y + 260, 320, 315, kCaja, kFrame, Campo(e, "L"), lbl, "", 3});
    } else {
      d.push_back({Caja(e), T::TextBox, "", x, y + 260, 840, 315, kCaja, kFrame, Campo(e), lbl, "", e.largo});
    }
    d.push_back({e.chk, T::CheckBox, e.chkCaption, x + 900, y + 260, 1740, 315, kMarca, kFrame, e.campoPte});
    ++i;
  }
  Declarar(d);
  SetTamanioTwips(15120, 4200);
  SetNombres("dtaBien", kFrame);
  Buscar("dtaBien")->hide();
  for (const Elemento& e : kElementos) {
    if (e.largo == 0) {
      auto* n = Ctl<TelvarBox>(Caja(e, "N"));
      n->SetNroMax(9999);
      n->SetAlineacion(2);
      Ctl<QLineEdit>(Caja(e, "L"))->setAlignment(Qt::AlignCenter);
      // A pair's two boxes are told apart by the screen reader.
      n->setAccessibleName(QString(e.caption) + " Número");
      Buscar(Caja(e, "L"))->setAccessibleName(QString(e.caption) + " Letra");
      // Entering a box, by Tab or by a click, selects what it shows, so
      // typing replaces it.
      forms::SeleccionarAlEntrar({n, Buscar(Caja(e, "L"))});
    } else {
      Ctl<QLineEdit>(Caja(e))->setAlignment(Qt::AlignCenter);
      forms::SeleccionarAlEntrar({Buscar(Caja(e))});
    }
  }
}

QString frmListaDesigBienPH::TituloVentana() const {
  return "Trámites - C.U.I.T. " + format::AplicarMascara(vgd_Cuit, "##-########-#") + " - " + vgs_Titulo;
}

void frmListaDesigBienPH::Form_KeyPress(int& k) {
  QWidget* foco = QApplication::focusWidget();
  if (!foco || k == 0) return;
  const QString nombre = foco->objectName();
  for (const Elemento& e : kElementos) {
    if (e.largo != 0) continue;
    // Letter parts drop the digits; number parts take digits and backspace only.
    if (nombre == Caja(e, "L") && k >= '0' && k <= '9') k = 0;
    else if (nombre == Caja(e, "N") && k != 8 && (k < '0' || k > '9')) k = 0;
  }
}

void frmListaDesigBienPH::RefrescarDatos() {
  Proteger([&] {
    LeerDeclaradas();
  });
  if (HayFila()) Buscar(kFrame)->setVisible(true);
  else Utiles().LimpiarControles(this, kFrame, false);
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

void frmListaDesigBienPH::MostrarFila() {
  VentanaUnaFila::MostrarFila();
  auto rs = FilaParaMostrar();
  if (!rs) return;
  // A number part of 0 means the element has no number.
  for (const Elemento& e : kElementos) {
    if (e.largo != 0) continue;
    const QVariant v = rs->Value(Campo(e, "N"));
    if (v.isNull() || v.toLongLong() == 0) Ctl<TelvarBox>(Caja(e, "N"))->SetText(QString());
  }
}

void frmListaDesigBienPH::EstablecerModo() {
  // The row buttons' tags follow the row: "Alt" while it is missing, "Mod" and
  // "Baja" while it exists; then the pattern's modes.
  const bool fila = HayFila();
  SetTag(Buscar("cmdMant(0)"), TagSegunFila(Boton::Alta, !fila));
  SetTag(Buscar("cmdMant(1)"), TagSegunFila(Boton::Modificar, fila));
  SetTag(Buscar("cmdMant(2)"), TagSegunFila(Boton::Baja, fila));
  VentanaUnaFila::EstablecerModo();
}

bool frmListaDesigBienPH::Validar() {
  // The flags do not count as data.
  for (const Elemento& e : kElementos) {
    const QStringList cajas = e.largo == 0 ? QStringList{Caja(e, "N"), Caja(e, "L")} : QStringList{Caja(e)};
    for (const QString& c : cajas)
      if (!Ctl<QLineEdit>(c)->text().trimmed().isEmpty()) return true;
  }
  Aviso("Debe Ingresar Algún Dato");
  return false;
}

void frmListaDesigBienPH::Guardar() {
  // The declared texts as typed (not trimmed) and flags; the number parts are
  // text boxes that take digits only, stored as whole numbers (blank is 0).
  Columnas numeros;
  for (const Elemento& e : kElementos)
    if (e.largo == 0) numeros.push_back({Campo(e, "N"), Entero(Buscar(Caja(e, "N")))});
  EscribirDeclarada(numeros);
}

}  // namespace kvx::sections::phsections
