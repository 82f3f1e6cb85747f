#include "sections/phsheets/Planilla.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/phsheets/Interno.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;
using namespace interno;
using C = ClaseCampo;

// ---- the window ---------------------------------------------------------------

namespace {

const QString kTagTecleado = TagDato("dtaPlan");
const QString kTagFijo = TagFijo("dtaPlan");
// The computed totals: never typed, so never asked for.
const QString kTagTotal = TagFijo("dtaPlan", false);
const QString kTagPlanta = TagCampo({.defecto = "0", .dta = "dtaPlan"});
const QString kTagCombo = TagLista("dtaPlan");

constexpr int kAltoDescr = 1420;   // the row line and the combos
constexpr int kAltoSupExt = 2060;  // the three sub-lists
constexpr int kAltoAbajo = kAltoDescr + kAltoSupExt;

}  // namespace

Planilla::Planilla(const DescPlanilla& d) : d_(d) {
  setObjectName(d.nombre);
  DeclararFilas(FilasDe(d));
  using T = TipoControl;
  const int anchoGrilla = d.ancho - 1470;
  const int arriba = d.alto - kAltoAbajo - 495;
  std::vector<std::pair<QString, QString>> nombresSub;
  std::vector<DeclControl> c{
      {"dtaPlan", T::Data, "", 0, 0, 1215, 345, ""},
      {"MSFlexGrid", T::FlexGrid, "", 60, 60, anchoGrilla, d.alto - kAltoAbajo - 480, TagGrilla(), "", "", "",
       d.caption},
      {"fraDescr", T::Frame, "", 60, arriba, anchoGrilla, kAltoDescr, ""},
  };
  // The row line: each box under its header, announced by it. A header
  // keeps clear of the next one as far as its longest word allows, so that
  // two ("Semi Cubierta", "Des Cubierta") never read as one phrase.
  const QFontMetrics fm(QApplication::font());
  // The surfaces stand under two group headings, "Superficies" over the
  // row's own surfaces and "Superpuestas Internas" over the internal
  // superposed ones; their headers start below the group's.
  const auto grupoDe = [](const CampoPlanilla& f) -> int {
    for (const Superficie& s : kSuperficies)
      if (QString(s.control) == f.control) return s.superpuesta ? 1 : 0;
    return -1;
  };
  const char* const kGrupos[] = {"Superficies", "Superpuestas Internas"};
  int desde[2] = {-1, -1}, hasta[2] = {0, 0};
  for (int x = 60; const CampoPlanilla& f : d.campos) {
    if (const int g = grupoDe(f); g >= 0) {
      if (desde[g] < 0) desde[g] = x;
      hasta[g] = x + f.ancho - 20;
    }
    x += f.ancho;
  }
  int x = 60;
  for (const CampoPlanilla& f : d.campos) {
    const QString lbl = QString("lbl") + QString(f.control).mid(3);
    int palabra = 0;
    for (const QString& p : QString::fromUtf8(f.rotulo).split(u' ')) palabra = std::max(palabra, fm.horizontalAdvance(p));
    const int ancho = std::clamp((palabra + 1) * 15, f.ancho - 120, f.ancho - 20);
    const int g = grupoDe(f);
    if (g >= 0 && x == desde[g])
      c.push_back({g == 0 ? "lblSuperficies" : "lblSuperpuestasInt", T::Label, kGrupos[g], x, 40, hasta[g] - x, 255, "",
                   "fraDescr"});
    if (g >= 0) c.push_back({lbl, T::Label, QString::fromUtf8(f.rotulo), x, 320, ancho, 420, "", "fraDescr"});
    else c.push_back({lbl, T::Label, QString::fromUtf8(f.rotulo), x, 40, ancho, 700, "", "fraDescr"});
    const QString tag = f.clase == C::Tecleado ? kTagTecleado
                      : f.clase == C::Planta ? kTagPlanta
                      : QString(f.campo) == d.colUnidad ? kTagFijo
                                                        : kTagTotal;
    c.push_back({f.control, T::TelvarBox, "", x, 740, f.ancho - 20, 315, tag, "fraDescr", f.campo, lbl, "", f.maxLength});
    x += f.ancho;
  }
  if (*d.colDestino) {
    c.push_back({"lblDestino", T::Label, "Destino", 60, 1080, 700, 255, "", "fraDescr"});
    c.push_back({"cboDestino", T::ComboBox, "", 780, 1040, 2800, 315, kTagCombo, "fraDescr", d.colDestino, "lblDestino"});
    c.push_back({"lblEstado", T::Label, "Estado", 3780, 1080, 700, 255, "", "fraDescr"});
    c.push_back({"cboEstado", T::ComboBox, "", 4500, 1040, 2800, 315, kTagCombo, "fraDescr", "Id_Estado", "lblEstado"});
  }
  // The sub-lists, under their common header.
  c.push_back({"fraSupExt", T::Frame, "Superficies Superpuestas Externas", 60, arriba + kAltoDescr, anchoGrilla,
               kAltoSupExt, ""});
  for (int i = 0; i < 3; ++i) {
    const SubLista& s = kSubListas[i];
    const QString dta = QString::fromLatin1(s.datos);
    const QString marco = Sub("fraSub", i), bot = Sub("fraBot", i), dat = Sub("fraDatos", i), sup = Sub("fraSuper", i);
    // Three blocks of 3780 twips: they fit the narrowest sheet's width.
    const int x0 = 60 + i * 3780;
    c.push_back({dta, T::Data, "", 0, 0, 1215, 345, ""});
    c.push_back({marco, T::Frame, QString::fromUtf8(s.titulo), x0, 240, 3700, 1760, "", "fraSupExt"});
    c.push_back({s.grilla, T::DBGrid, "", 60, 240, 1800, 1440, "", marco, "", "", QString::fromUtf8(s.titulo)});
    c.push_back({bot, T::Frame, "", 1880, 240, 980, 1200, "", marco});
    c.push_back({Sub("cmdAlta", i), T::CommandButton, "Nuevo", 0, 0, 960, 360, "", bot, "", "", "Nueva Superficie"});
    c.push_back({Sub("cmdModi", i), T::CommandButton, "Modificar", 0, 400, 960, 360, "", bot, "", "", "Modificar Superficie"});
    c.push_back({Sub("cmdBaja", i), T::CommandButton, "Eliminar", 0, 800, 960, 360, "", bot, "", "", "Eliminar Superficie"});
    c.push_back({sup, T::Frame, "", 1880, 240, 980, 800, "", marco});
    c.push_back({Sub("cmdOk", i), T::CommandButton, "Aceptar", 0, 0, 960, 360, "", sup, "", "", "Aceptar"});
    c.push_back({Sub("cmdNo", i), T::CommandButton, "Cancelar", 0, 400, 960, 360, "", sup, "", "", "Cancelar"});
    c.push_back({dat, T::Frame, "", 2900, 180, 760, 1540, "", marco});
    // Their buttons too repeat each other's captions: each is named by its
    // sub-list ("Escaleras: Nuevo"), not by its place among the shown ones,
    // which changes as a sub-list hides its buttons for a sub-row.
    for (const auto& [boton, caption] : {std::pair{"cmdAlta", "Nuevo"}, std::pair{"cmdModi", "Modificar"},
                                         std::pair{"cmdBaja", "Eliminar"}, std::pair{"cmdOk", "Aceptar"},
                                         std::pair{"cmdNo", "Cancelar"}})
      nombresSub.push_back({Sub(boton, i), QString::fromUtf8(s.titulo) + ": " + QString::fromUtf8(caption)});
    const char* rotulos[] = {"Pta.", "Pol.", "m2"};
    // The three sub-lists label their boxes alike: each is named by its
    // sub-list and what it holds.
    const char* nombres[] = {"Planta", "Polígono", "m2"};
    for (int k = 0; k < 3; ++k) {
      const QString lbl = Sub(k == 0 ? "lblSupExt1" : k == 1 ? "lblSupExt2" : "lblSupExt3", i);
      const QString txt = Sub(k == 0 ? "txtSupExt1" : k == 1 ? "txtSupExt2" : "txtSupExt3", i);
      const bool req = k == 2 || i == 0;
      // Each box under its label, the last one whole inside the frame.
      c.push_back({lbl, T::Label, rotulos[k], 0, k * 480, 740, 220, "", dat});
      c.push_back({txt, T::TelvarBox, "", 0, k * 480 + 220, 740, 300, TagCampo({.habilitado = "%0%1%2%3%", .requerido = req, .dta = dta}),
                   dat,
                   k == 0 ? "pla_Planta" : k == 1 ? "pla_Poligono" : "pla_Metros", lbl, "", k == 2 ? 9 : 2});
      nombresSub.push_back({txt, QString::fromUtf8(s.titulo) + ": " + QString::fromUtf8(nombres[k])});
    }
  }
  // The maintenance buttons at the right.
  c.push_back({"picMant", T::Image, "", anchoGrilla + 15, 0, 1440, d.alto, ""});
  Declarar(c + Botones({anchoGrilla + 405, 900, 495},
                       {{Boton::Alta, "Alt", 120, "Agregar"}, {Boton::Modificar, "Mod", 680, "Modificar"},
                        {Boton::Baja, "Baja", 1240, "Eliminar"}, {Boton::Salir, "Salir", 1800, "Salir"},
                        {Boton::Aceptar, "Acep", 2360, "Aceptar"}, {Boton::Cancelar, "Canc", 2920, "Cancelar"}}));
  SetTamanioTwips(d.ancho, d.alto);
  // A sizable window with a close box and a maximise box (the unit and
  // common-surface sheets a minimise button too): only the grid stretches.
  ControlBox = true;
  MaxButton = true;
  MinButton = d.minimizar;
  BordeAjustable = true;
  for (const auto& [caja, nombre] : nombresSub) Buscar(caja)->setAccessibleName(nombre);
  SetCaption(QString::fromUtf8(d.caption));
  SetNombres("dtaPlan", "fraDescr");
  Buscar("dtaPlan")->hide();
  for (const char* grupo : {"lblSuperficies", "lblSuperpuestasInt"})
    Ctl<QLabel>(grupo)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The buttons' and the entry fields' frames only group them: no line.
  for (int i = 0; i < 3; ++i)
    for (const char* f : {"fraBot", "fraSuper", "fraDatos"}) Buscar(Sub(f, i))->setStyleSheet("QGroupBox { border: 0; }");

  for (const CampoPlanilla& f : d.campos) {
    auto* t = Caja(f.control);
    if (f.decimal) {
      t->SetTipoDatos(3);
      t->SetDecimales(2);
      t->SetNroMax(999999);
      t->SetMascara("#####0.00");
    } else if (QString(f.control) != "txtPoligonos") {
      t->SetNroMax(99);
    }
    t->SetMaxLength(f.maxLength);
  }
  if (!EsComun() && !d.unidadTecleada) Caja(d.txtUnidad)->SetNroMin(1);
  for (const char* n : d.Seleccionan()) {
    auto* t = Caja(n);
    connect(t, &TelvarBox::GotFocus, t, [t] { t->selectAll(); });
  }
  for (const char* n : d.Recalculan()) connect(Caja(n), &TelvarBox::LostFocus, this, [this] { CalcularTotales(); });
  auto soloDigitos = [](int& k) {
    if (k != 8 && (k < '0' || k > '9')) k = 0;
  };
  if (!EsComun()) {
    auto* pol = Caja("txtPoligonos");
    connect(pol, &TelvarBox::KeyPress, this, soloDigitos);
    connect(pol, &TelvarBox::LostFocus, this, [this, pol] { pol->SetText(PaddingCeros(pol->Text())); });
  }
  if (d.unidadTecleada)
    connect(Caja(d.txtUnidad), &TelvarBox::LostFocus, this, [this] { ValidarUnidadUC(); });

  for (int i = 0; i < 3; ++i) {
    const SubLista& s = kSubListas[i];
    auto* metros = Caja(Sub("txtSupExt3", i));
    metros->SetTipoDatos(3);
    metros->SetDecimales(2);
    metros->SetNroMax(999999);
    metros->SetMascara("#####0.00");
    Caja(Sub("txtSupExt1", i))->SetTipoDatos(2);
    Caja(Sub("txtSupExt1", i))->SetNroMax(99);
    Caja(Sub("txtSupExt2", i))->SetNroMax(99);
    if (d.filtroPoligono) {
      auto* pol = Caja(Sub("txtSupExt2", i));
      connect(pol, &TelvarBox::KeyPress, this, soloDigitos);
      connect(pol, &TelvarBox::LostFocus, this, [this, pol] { pol->SetText(PaddingCeros(pol->Text())); });
      connect(metros, &TelvarBox::LostFocus, this, [this] { CalcularTotales(); });
    }
    auto* g = Ctl<GrillaDatos>(s.grilla);
    auto* dta = Ctl<ControlDatos>(s.datos);
    dta->hide();
    g->SetDataSource(dta);
    g->AllowAddNew = g->AllowDelete = g->AllowUpdate = false;
    connect(dta, &ControlDatos::Reposition, this, [this, i] { MostrarSubFila(i); });
    connect(Ctl<QPushButton>(Sub("cmdAlta", i)), &QPushButton::clicked, this, [this, i] { cmdAlta_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdModi", i)), &QPushButton::clicked, this, [this, i] { cmdModi_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdBaja", i)), &QPushButton::clicked, this, [this, i] { cmdBaja_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdOk", i)), &QPushButton::clicked, this, [this, i] { cmdOk_Click(i); });
    connect(Ctl<QPushButton>(Sub("cmdNo", i)), &QPushButton::clicked, this, [this, i] { cmdNo_Click(i); });
  }
  connect(Grilla(), &GrillaFlexible::Click, this, [this] { MSFlexGrid_Click(); });
}

TelvarBox* Planilla::Caja(const QString& nombre) const { return Ctl<TelvarBox>(nombre); }
GrillaFlexible* Planilla::Grilla() const { return Ctl<GrillaFlexible>("MSFlexGrid"); }

QVariantList Planilla::ClaveFila(long ordinal) const { return FilasDeclaradas().Clave() << qlonglong(ordinal); }

long Planilla::OrdinalActual() const {
  const QVariant v = CampoActual(FilasDeclaradas().ordinal);
  return v.isNull() ? 0 : long(v.toLongLong());
}

QVariant Planilla::CampoActual(const QString& campo) const {
  return HayFilaActual() ? Datos()->Recordset()->Value(campo) : QVariant();
}

long Planilla::ProximoOrdinalPlanilla() const {
  return FilasDeclaradas().Proximo();
}

QString Planilla::PaddingCeros(const QString& t) const {
  const QString s = t.trimmed();
  if (s.isEmpty() || s.size() >= 2) return s;
  return QString(2 - s.size(), u'0') + s;
}

// ---- load, refresh, display -------------------------------------------------

void Planilla::Preparar() {
  for (int i = 0; i < 3; ++i) {
    Buscar(Sub("fraDatos", i))->setEnabled(false);
    Buscar(Sub("fraSuper", i))->hide();
  }
  vmi_OperPendiente = 0;
  vml_FilaMarcada = 0;
  ordinalMarcado_ = 0;
  if (*d_.colDestino) {
    Utiles().LlenarCombo(*vgo_BaseSistema, "Select * From DestinosUF Order by des_Descr", Buscar("cboDestino"),
                         "des_Descr", true, "Id_Destino", true);
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM EstadosPH Where est_Habilita=True ORDER BY est_Descr",
                         Buscar("cboEstado"), "est_Descr", true, "Id_Estado", true);
  }
  if (!EsComun() && !d_.unidadTecleada) {
    // Where the subparcel gives no unit number (class 13 types 1 and 2 store
    // "0") the user types it, from 1 to 99, as in the complementary sheet.
    QString numero, letras;
    UnidadClase13(numero, letras);
    const bool tecleada = numero.toLongLong() == 0;
    SetTag(Caja(d_.txtUnidad), tecleada ? kTagTecleado : kTagFijo);
    Caja(d_.txtUnidad)->SetTipoDatos(tecleada ? 2 : 0);
  }
}

void Planilla::Form_Load() {
  VentanaSeccion::Form_Load();
  LlenarGrilla();
}

void Planilla::RefrescarDatos() {
  Proteger([&] {
    AbrirDatos(*vgo_Base, FilasDeclaradas().Select(), db::dbOpenDynaset, FilasDeclaradas().Clave());
  });
}

void Planilla::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = Datos() ? Datos()->Recordset() : nullptr;
  conFilas_ = rs && rs->RecordCount() > 0;
  if (vml_Modo != Alta) {
    for (int i = 0; i < 3; ++i) Buscar(Sub("fraBot", i))->setVisible(conFilas_);
    Proteger([&] {
      for (int i = 0; i < 3; ++i) AbrirSubLista(i, OrdinalActual());
    });
  }
  if (!FilaParaMostrar()) {
    Utiles().LimpiarControles(this, "fraDescr", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaPlan", rs, QString(), false);
  EstablecerModo();
}

void Planilla::resizeEvent(QResizeEvent* e) {
  VentanaSeccion::resizeEvent(e);
  // The client area's size: below its own caption bar, where it draws one.
  const QSize cliente = TamanioCliente();
  const int H = Twips(cliente.height()), W = Twips(cliente.width());
  const int anchoGrilla = std::max(W - 1470, 600);
  auto* g = Grilla();
  auto* descr = Buscar("fraDescr");
  auto* ext = Buscar("fraSupExt");
  if (!g || !descr || !ext) return;
  g->setGeometry(g->x(), g->y(), Px(anchoGrilla), std::max(Px(H - kAltoAbajo - 480), 20));
  const int arriba = std::max(Px(H - kAltoAbajo - 495), g->y() + 20);
  descr->move(descr->x(), arriba);
  ext->move(ext->x(), arriba + Px(kAltoDescr));
  for (QWidget* b : Arreglo("cmdMant")) b->move(Px(anchoGrilla + 405), b->y());
  if (QWidget* p = Buscar("picMant")) p->setGeometry(Px(anchoGrilla + 15), p->y(), p->width(), cliente.height());
}

void Planilla::Form_Activate() {
  // Reading the rows again keeps the row the user was on.
  if (Editando()) return;
  const long actual = OrdinalActual();
  RefrescarDatos();
  IrA(actual);
  EstablecerModo();
}

// ---- the unit designation -----------------------------------------------------

void Planilla::UnidadClase13(QString& numero, QString& letras) const {
  numero = vgs_SubparcNum;
  letras = vgv_SubparcLetra.toString();
  if (vgl_IdTipo != 13) return;
  // Class 13 sets no subparcel context: the navigator's current parcel holds it.
  const QVariant sub = vgo_Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "det_SubP", DondeParcela(), QVariant(),
                                                ClaveParcela());
  numero.clear();
  letras.clear();
  for (QChar ch : sub.toString().trimmed()) {
    if (ch.isDigit()) numero += ch;
    else if (ch.isLetter()) letras += ch;
  }
}

bool Planilla::ValidarUnidadUC() {
  auto* t = Caja(d_.txtUnidad);
  if (t->Text().isEmpty()) return true;
  QString numero, letras;
  UnidadClase13(numero, letras);
  // A subparcel without letters (class 13 types 1 and 2 store "0") names no
  // unit: the designation typed stands, within the box's two characters.
  if (!letras.isEmpty() && (numero + letras).size() < 6 && !letras.contains(t->Text(), Qt::CaseInsensitive)) {
    sections::Caja("La Unidad Complementaria debe encontrarse en la cadena <" + letras.toUpper() + ">",
                   int(vbCritical) | vbOKOnly);
    t->SetText(QString());
    t->setFocus();
    return false;
  }
  t->SetText(t->Text().toUpper());
  return true;
}

// ---- row maintenance ------------------------------------------------------------

// Every word but "S" waits for an open sub-list entry; a new row starts with
// empty sub-lists of its own, the modify shows their buttons, and the accept
// returns to the row it started from.
void Planilla::Accion(const QString& acc) {
  if (acc != "S" && Pendiente()) return;
  if (acc == "O") entradaAceptar_ = OrdinalActual();
  if (acc == "M") EstadoSubListas(true);
  VentanaSeccion::Accion(acc);
  if (acc == "A") {
    const long nuevo = ProximoOrdinalPlanilla();
    for (int i = 0; i < 3; ++i) {
      Utiles().LimpiarControles(this, Sub("fraDatos", i), false);
      AbrirSubLista(i, nuevo);
    }
    EstadoSubListas(false);
    if (!EsComun() && !d_.unidadTecleada) {
      QString numero, letras;
      UnidadClase13(numero, letras);
      Caja(d_.txtUnidad)->SetText(numero.toLongLong() == 0 ? QString() : numero);
    }
  }
}

void Planilla::Cancelar() {
  const long entrada = OrdinalActual();
  if (vml_Modo == Alta) {
    // The sub-rows entered for the abandoned row, of this sheet only.
    const long nuevo = ProximoOrdinalPlanilla();
    EnTransaccion([&] { BorrarSubFilas(ClaveFila(nuevo), d_.marca); });
  }
  VentanaSeccion::Cancelar();
  // The stored rows again (the grid shows them, totals included), on the row the cancel started from.
  Refrescar();
  IrA(entrada);
  EstablecerModo();
  EstadoSubListas(conFilas_);
}

bool Planilla::ValidarDuplicado() {
  const DondeFilas& f = FilasDeclaradas();
  QString donde = f.Donde() + " And pla_Planta=?";
  QVariantList p = f.Clave() << Caja("txtPlanta")->Text().trimmed();
  if (!EsComun()) {
    donde += QString(" And ") + d_.colUnidad + "=? And pla_Poligono=?";
    p << Caja(d_.txtUnidad)->Text() << Caja("txtPoligonos")->Text().trimmed();
  }
  QVariant otro;
  if (!Proteger([&] { otro = vgo_Utiles().BuscarValor(*vgo_Base, f.tabla, f.ordinal, donde, QVariant(), p); }))
    return false;
  if (otro.isNull() || (vml_Modo == Modificacion && otro.toLongLong() == OrdinalActual())) return true;
  if (!Editando()) return true;
  sections::Caja(QString::fromUtf8(d_.duplicado), vbExclamation);
  return false;
}

std::vector<VentanaSeccion::Chequeo> Planilla::Chequeos() {
  const Chequeo duplicado = [this] { return ValidarDuplicado(); };
  const Chequeo requeridos = Requeridos("fraDescr");
  if (d_.duplicadoPrimero) return {duplicado, requeridos};
  return {requeridos, duplicado};
}

void Planilla::TrasGuardar() {
  const long actual = OrdinalActual();
  Consultar();
  Rellenar(actual);
  EstablecerModo();
  EstadoSubListas(conFilas_);
  IrA(entradaAceptar_);
}

bool Planilla::Validar() {
  CalcularTotales();
  return !d_.unidadTecleada || ValidarUnidadUC();
}

void Planilla::Guardar() {
  const bool alta = vml_Modo == Alta;
  const long ordinal = alta ? ProximoOrdinalPlanilla() : OrdinalActual();
  const QVariant unidadAnterior = alta || EsComun() ? QVariant() : CampoActual(d_.colUnidad);
  Columnas columnas;
  for (const CampoPlanilla& f : d_.campos) {
    if (f.clase == C::Fijo && f.campo != QString(d_.colUnidad)) continue;  // totals are computed below
    QVariant v;
    const QString texto = Caja(f.control)->Text();
    if (f.decimal) {
      v = NumeroTipeado(Caja(f.control)).value_or(0.0);
    } else {
      v = QString(f.campo) == "pla_Poligono" ? texto.trimmed() : texto;
    }
    columnas.emplace_back(f.campo, v);
  }
  if (*d_.colDestino) {
    columnas.emplace_back(d_.colDestino, Valor(Buscar("cboDestino")));
    columnas.emplace_back("Id_Estado", Valor(Buscar("cboEstado")));
  }
  const DondeFilas& f = FilasDeclaradas();
  f.Escribir(alta ? Escritura::Insertar : Escritura::Actualizar, qlonglong(ordinal), columnas);
  ActualizarTotalesFila(ordinal);
  if (!EsComun()) {
    // The unit's destination and state are those of the row saved last.
    const QVariant unidad = Caja(d_.txtUnidad)->Text();
    EscribirFila(Escritura::Actualizar, f.tabla, f.Columnas() << d_.colUnidad, f.Clave() << unidad,
                 {{d_.colDestino, Valor(Buscar("cboDestino"))}, {"Id_Estado", Valor(Buscar("cboEstado"))}});
    // A designation changed by the modify leaves its former unit short of a row.
    if (unidadAnterior.isValid() && unidadAnterior.toString() != unidad.toString()) ActualizarTotalUnidad(unidadAnterior);
  }
}

void Planilla::Eliminar() {
  const long ordinal = OrdinalActual();
  if (ordinal <= 0) return;
  const QVariant unidad = EsComun() ? QVariant() : CampoActual(d_.colUnidad);
  // The row goes with its sub-rows of this sheet only (Id_Planilla), and its unit's total is recounted.
  const bool ok = EliminarConPregunta(QString::fromUtf8(d_.preguntaBaja), [&] {
    BorrarSubFilas(ClaveFila(ordinal), d_.marca);
    BorrarDeclarado(qlonglong(ordinal));
    if (!EsComun()) ActualizarTotalUnidad(unidad);
  });
  if (!ok) return;
  // The grid holds the rows left; the deleted row's place goes to the first.
  Rellenar(ordinal);
  EstablecerModo();
}

}  // namespace kvx::sections::phsheets
