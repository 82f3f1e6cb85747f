// The complementary installations of a dated row, their sketch polygons,
// and the checks that close the row.

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/accessions/Ventanas.h"
#include "common/Textos.h"

namespace kvx::sections::accessions {

using namespace kvx::forms;

namespace {

const QString kCajaVisible = TagDato("dtaIC");
const QString kCajaOculta = Oculto(TagDato("dtaIC", false));
const QString kEstado = TagDato("dtaDatos");

// The sketch surface type that stands for an installation ("" none).
QString TipoSuperficie(long valor) {
  switch (valor) {
    case 273: return "Tanques";
    case 308: return "Silos A";
    case 309: return "Silos B";
    case 310: return "Silos C";
    case 212: case 306: case 307: return "Pavimento";
    case 218: case 304: case 305: return "Pileta";
    default: return QString();
  }
}

// The installations the characteristics step must agree with, by form.
QString ValoresCoincidencia(const QString& formu) {
  if (formu == "903") return "3,4,16,17,41,120,157,218,304,305";
  if (formu == "904") return "4,16,17,40,120,295,296";
  if (formu == "905") return "16,17,43,268,295,296,273";
  if (formu == "906") return "4,40,268,157";
  return QString();
}

bool VacioOCero(const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == "0"; }

long ContarSql(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  const long n = rs->EOF_() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

// The rows of the accession's sketch in `tabla` (its polygons, or the
// placements of its installations) whose `columna` holds `valor`.
void BorrarDelCroquis(const QString& tabla, const QString& columna, const QVariant& valor) {
  BorrarFilasDe({tabla}, DondeClave(kColumnasTramite + QStringList{"cro_Formu", columna}),
                ClaveDelTramite() + QVariantList{NombreAccesion(), valor});
}

}  // namespace

DondeFilas InstalacionesDeLaFila() {
  return {.tabla = "FormuValoresIC", .condicion = "Id_Caracter=13", .columnas = ColumnasFila(), .clave = ClaveFila};
}

frmInstComplem::frmInstComplem() : PasoCadena("frmInstComplem", 512) {
  using T = TipoControl;
  DeclararPaso(std::vector<DeclControl>{
      {"dtaDatos", T::Data, "", 8760, 2400, 1215, 345, ""},
      {"dtaIC", T::Data, "", 8760, 2760, 1215, 345, ""},
      {"fraCaracteristica", T::Frame, "", 0, 0, 8775, 4935, ""},
      {"lblInstalaciones", T::Label, "Instalaciones Complementarias", 120, 0, 3975, 240, "", "fraCaracteristica"},
      {"dbgCarac", T::DBGrid, "", 120, 240, 3975, 4575, "", "fraCaracteristica", "", "lblInstalaciones"},
      {"FraECIC", T::Frame, QString(kvx::textos::EstadoDeConservacion), 4200, 150, 4455, 615, "", "fraCaracteristica"},
      {"fraClaseIC", T::Frame, "", 4200, 840, 4455, 1335, "", "fraCaracteristica"},
      {"Label1(1)", T::Label, "Cantidad U.", 120, 195, 1035, 255, "", "fraClaseIC"},
      {"Label1(0)", T::Label, "Paradas", 1320, 195, 1035, 255, "", "fraClaseIC"},
      {"Label1(2)", T::Label, "Data", 2520, 195, 1095, 255, "", "fraClaseIC"},
      {"txtCantidadIC", T::TelvarBox, "", 120, 450, 1035, 315, kCajaVisible, "fraClaseIC", "frm_Cantidad", "Label1(1)"},
      {"txtCapacidadIC", T::TelvarBox, "", 1320, 450, 1035, 315, kCajaVisible, "fraClaseIC", "frm_Unidad", "Label1(0)"},
      {"txtDataIC", T::Dasmor, "", 2475, 450, 1215, 315, TagFijo("dtaIC"), "fraClaseIC",
       "frm_Data", "Label1(2)"},
      {"Label1(5)", T::Label, QString::fromUtf8("Indique Cantidad en m³"), 120, 840, 4215, 375, "", "fraClaseIC"},
      {"picMant", T::Image, "", 8760, 0, 1110, 4920, ""},
  } + OpcionesEstado("FraECIC", 240, 1800, 3480, 260, kEstado),
               {9045, 120, 1200, 1800, 8880, -1, 3360, 4080}, 9855, 4965, "dtaIC", "fraClaseIC");
  SetCaption(QString(kvx::textos::GeneracionDeAccesionLegal));
  // The frame that holds the whole step draws no line: its heading label
  // stands where the line would run.
  Buscar("fraCaracteristica")->setStyleSheet("QGroupBox#fraCaracteristica { border: 0; }");
  Buscar("dtaDatos")->hide();
  Buscar("Label1(5)")->setStyleSheet("font-weight: bold;");
  for (const char* n : {"txtCantidadIC", "txtCapacidadIC"}) {
    auto* t = Ctl<TelvarBox>(n);
    t->SetTipoDatos(2);
    t->SetMaxLength(2);
    t->SetNroMax(99);
    t->SetMascara("##");
  }
  Ctl<Dasmor>("txtDataIC")->SetSeparador('/');
  auto* d = Ctl<ControlDatos>("dtaDatos");
  Ctl<GrillaDatos>("dbgCarac")->SetDataSource(d);
  connect(d, &ControlDatos::Reposition, this, [this] {
    if (cargando_) return;
    Proteger([this] {
      if (Ctl<ControlDatos>("dtaDatos")->HayFilaActual()) CargarValores();
    });
  });
  // The entry of the installation chosen on the list: the dated row, the
  // installation's characteristic and its value.
  DeclararFilas({.tabla = InstalacionesDeLaFila().tabla,
                 .columnas = ColumnasFila() + QStringList{"Id_Caracter", "Id_Valor"},
                 .clave = [this] {
                   auto rs = Ctl<ControlDatos>("dtaDatos")->Recordset();
                   return ClaveFila() + QVariantList{rs->Value("Id_Caracter"), rs->Value("Id_Valor").toLongLong()};
                 }});
}

void frmInstComplem::Lista() {
  Ctl<ControlDatos>("dtaDatos")->Abrir(
      *vgo_Base,
      "Select d.*, v.cav_Descr As Descr From DatosFormularios d Inner Join CaracValor v On d.Id_Valor=v.Id_Valores "
      "Where d.Id_Formulario=? And d.Id_Caracter=13 And d.daf_Valua=True Order By v.cav_Descr",
      db::dbOpenSnapshot, {vgs_Formu.toLongLong()});
}

// Caption and grid caption follow the row and form the step shows now, also
// when the window stayed loaded from an earlier row.
void frmInstComplem::Titulos() {
  SetCaption(QString::fromUtf8("Accesiones Legales - Instalaciones Complementarias") + vgo_Fila.subtitulo);
  DefinoGrilla();
}

// The installations are read before the first layout, without loading the
// values of the one the list lands on.
void frmInstComplem::Preparar() {
  Ctl<Dasmor>("txtDataIC")->SetFechaReferencia(format::FechaPantalla(QDate::currentDate()));
  cargando_ = true;
  Proteger([this] {
    Lista();
    Titulos();
  });
  cargando_ = false;
}

void frmInstComplem::Form_Activate() {
  Titulos();
  Buscar("FraECIC")->setVisible(vgo_Fila.soloComplem);
  Proteger([this] {
    Lista();
    ModoConsulta();
  });
}

// One column, as wide as the grid shows beside its scroll bar, headed by the form.
void frmInstComplem::DefinoGrilla() {
  DeclararGrilla("dbgCarac", {{vgs_Formu == "905" ? "Inst. Complem. - Tanques, Pavim. y Silos" : "Instalaciones Complementarias",
                               "Descr", Twips(Buscar("dbgCarac")->width())}});
  PasoCadena::DefinoGrilla();
  Ctl<GrillaDatos>("dbgCarac")->AjustarColumna(0);
}

// The grid is locked while an installation is edited.
void frmInstComplem::EstablecerModo() {
  PasoCadena::EstablecerModo();
  Buscar("dbgCarac")->setEnabled(!Editando());
}

void frmInstComplem::CargarValores() {
  auto rs = Ctl<ControlDatos>("dtaDatos")->Recordset();
  const QString metros = rs->Value("daf_Metros").toString();
  const QString caption = metros == "P"   ? "Paradas"
                          : metros == "2" ? QString::fromUtf8("Cant.en m²")
                          : metros == "3" ? QString::fromUtf8("Cant.en m³")
                          : metros == "R" ? "Cant.Roc."
                                          : QString();
  forms::SetCaption(Buscar("Label1(0)"), caption);
  // The measure box is announced by the caption it shows now.
  Buscar("txtCapacidadIC")->setAccessibleName(caption.isEmpty() ? rs->Value("daf_texto").toString() : caption);
  auto caja = [&](const char* etiqueta, const char* nombre, bool pide, long digitos) {
    auto* t = Ctl<TelvarBox>(nombre);
    Buscar(etiqueta)->setVisible(pide);
    SetTag(t, pide ? kCajaVisible : kCajaOculta);
    t->setVisible(pide);
    if (!pide) return;
    // At most seven digits; a catalog without a count leaves the box at one.
    const int n = int(std::clamp(digitos, 1L, 7L));
    t->SetMascara(QString("#######").left(n));
    t->SetMaxLength(n);
    t->SetNroMax(QString("9999999").left(n).toDouble());
  };
  caja("Label1(1)", "txtCantidadIC", rs->Value("daf_Unidad").toBool(), long(rs->Value("daf_TopeU").toLongLong()));
  caja("Label1(0)", "txtCapacidadIC", rs->Value("daf_Medida").toBool(), long(rs->Value("daf_topem").toLongLong()));
  forms::SetCaption(Buscar("Label1(5)"), rs->Value("daf_texto").toString());
  const DondeFilas& entrada = FilasDeclaradas();
  Ctl<ControlDatos>("dtaIC")->Abrir(*vgo_Base, "Select * From " + entrada.tabla + " Where " + entrada.Donde(),
                                   db::dbOpenDefault, entrada.Clave());
  auto ic = Ctl<ControlDatos>("dtaIC")->Recordset();
  if (ic->EOF_()) {
    ElegirEstado(1);
    for (const char* n : {"txtCantidadIC", "txtCapacidadIC", "txtDataIC"}) forms::SetCaption(Buscar(n), QString());
  } else {
    const long e = long(ic->Value("frm_EstCons").toLongLong());
    ElegirEstado(e >= 1 && e <= 3 ? int(e) : 1);
  }
  // The box always shows the date of the row the step is on, as the rows
  // window shows it: that is the date the entry is saved with. Without that
  // window (the step opened on its own) the stored row gives it.
  if (const frmDDJJ* filas = InstanciaSiCargada<frmDDJJ>()) {
    Ctl<Dasmor>("txtDataIC")->SetText(filas->Ctl<Dasmor>("txtData")->Text());
    return;
  }
  auto f = vgo_Base->AbrirRecordset("Select frm_Data From FormuDatas Where " + DondeClave(ColumnasFila()),
                                    db::dbOpenSnapshot, ClaveFila());
  Ctl<Dasmor>("txtDataIC")->SetFecha(f->EOF_() ? QDate() : f->Value(0).toDate());
  f->Close();
}

void frmInstComplem::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar("dtaIC");
  if (!rs) {
    for (const char* n : {"txtCantidadIC", "txtCapacidadIC"}) forms::SetCaption(Buscar(n), QString());
  } else {
    Utiles().MostrarRegistro(this, "dtaIC", rs, QString(), false);
  }
}

// Without an installation on the list no button does anything.
void frmInstComplem::Accion(const QString& acc) {
  if (!Ctl<ControlDatos>("dtaDatos")->HayFilaActual()) return;
  PasoCadena::Accion(acc);
}

std::vector<VentanaSeccion::Chequeo> frmInstComplem::Chequeos() {
  return {Requeridos("fraClaseIC"), [this] { return ValidarValores(); }};
}

bool frmInstComplem::ValidarValores() {
  const long valor = long(Ctl<ControlDatos>("dtaDatos")->Recordset()->Value("Id_Valor").toLongLong());
  const long cant = Entero(Buscar("txtCantidadIC"));
  const long medida = Entero(Buscar("txtCapacidadIC"));
  if (QList<long>{218, 273, 304, 305}.contains(valor) && ((cant == 0) != (medida == 0))) {
    Caja("Uno de los valores no puede ser cero", vbOKOnly | vbExclamation, QString::fromUtf8("Atenciòn !!!"));
    return false;
  }
  return true;
}

// One transaction (the save's) for the entry and, when it is emptied, its
// placements in the sketch. The entry's row is its declared columns (the
// count, the measure, the date) with an empty type; a measure 905 does not
// take for 268 is stored as 0; a state chosen is written, a new entry
// without one is "Bueno".
void frmInstComplem::Guardar() {
  const DondeFilas& entrada = FilasDeclaradas();
  const QVariantList k = entrada.Clave();
  const long valor = long(k.last().toLongLong());
  const QString cant = forms::Caption(Buscar("txtCantidadIC")).trimmed();
  const QString medida = forms::Caption(Buscar("txtCapacidadIC")).trimmed();
  const int estado = EstadoElegido();
  const bool existe = ContarSql("Select Count(*) From " + entrada.tabla + " Where " + entrada.Donde(), k) > 0;
  auto escribir = [&](Escritura modo) {
    Columnas ajustes{{"frm_Tipo", QString("")}};
    if (valor == 268 && vgs_Formu == "905") ajustes.emplace_back("frm_Unidad", qlonglong(0));
    Columnas c = ColumnasDeclaradas(ajustes);
    if (estado || modo == Escritura::Insertar) Poner(c, "frm_EstCons", estado ? estado : 1);
    EscribirFila(modo, entrada.tabla, entrada.Columnas(), k, c);
  };
  if (existe) {
    if (!VacioOCero(cant) || !VacioOCero(medida)) {
      escribir(Escritura::Actualizar);
      return;
    }
    // Removed: its placements and its own polygons in the sketch go too.
    BorrarDeclarado(QVariant());
    BorrarDelCroquis("CroquisIC", "Id_ValorIC", qlonglong(valor));
    const QString tipo = TipoSuperficie(valor);
    if (!tipo.isEmpty()) BorrarDelCroquis("Croquis", "cro_TipoSuperf", tipo);
    return;
  }
  if (!cant.isEmpty() || !VacioOCero(medida)) escribir(Escritura::Insertar);
}

// The installation shown again as stored.
void frmInstComplem::TrasGuardar() {
  PasoCadena::TrasGuardar();
  CargarValores();
}

bool frmInstComplem::ValidarCoincidencia() {
  const QString lista = ValoresCoincidencia(vgs_Formu);
  if (lista.isEmpty()) return true;
  const QString en = " And Id_Caracter=13 And Id_Valor In(" + lista + ")";
  // The values ticked in the characteristics step, against the installations'.
  const QString valores = CaracteristicasDeLaFila().dependientes.front();
  const QString instalaciones = FilasDeclaradas().tabla;
  const long c1 = ContarFila(valores, en);
  const long c2 = ContarFila(instalaciones, en);
  if (vgo_Fila.soloComplem) return true;
  bool ok = c1 == c2;
  if (ok) {
    const long c3 = ContarSql(
        "Select Count(*) From " + valores + " a Inner Join " + instalaciones +
            " b On a.Cuit=b.Cuit And a.Id_Tramite=b.Id_Tramite "
        "And a.frm_Formu=b.frm_Formu And a.Id_OrdPpal=b.Id_OrdPpal And a.Id_Ordinal=b.Id_Ordinal And "
        "a.Id_Caracter=b.Id_Caracter And a.Id_Valor=b.Id_Valor Where " +
            WhereFila("a.") + " And a.Id_Caracter=13 And a.Id_Valor In(" + lista + ")",
        ClaveFila());
    ok = c3 == c1;
  }
  if (!ok)
    Caja("Las Instalaciones Complementarias deben coincidir \rcon las determinadas en " + QString::fromUtf8("Características"),
         vbOKOnly | vbCritical);
  return ok;
}

bool frmInstComplem::ValidarCantidadBanos() {
  if (vgs_Formu != "903") return true;
  const long banos = ContarFila(FilasDeclaradas().tabla, " And Id_Caracter=13 And Id_Valor In(292,293)");
  if (!vgo_Fila.carac10.isEmpty() && banos == 0) {
    Caja(QString::fromUtf8("A partir de los datos cargados en Características (Baños) \rse deduce que debe determinar la "
                           "cantidad de Baños (principal o secundario)."),
         vbOKOnly | vbCritical);
    return false;
  }
  if (vgo_Fila.carac10.isEmpty() && banos > 0) {
    Caja(QString::fromUtf8("Está indicando la existencias de Baños a pesar que no lo indicó en Características.\r"
                           "Verifique los datos ingresados. "),
         vbOKOnly | vbCritical);
    return false;
  }
  return true;
}

void frmInstComplem::Finalizar() {
  if (!(ValidarCoincidencia() && ValidarCantidadBanos())) {
    EstadoFormulario("No_Cargada");
    return;
  }
  if (!EstadoFormulario("Cargada")) return;
  TrasCerrarFila(*this);
}

void frmInstComplem::Anterior() {
  if (vgo_Fila.soloComplem) Cadena::Seguir<frmDDJJ>(*this);
  else Cadena::Seguir<frmReciclado>(*this);
}

void Registrar_frmInstComplem() { RegistrarPasoCadena<frmInstComplem>("frmInstComplem"); }
}  // namespace kvx::sections::accessions
