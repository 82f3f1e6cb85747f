#include "declaration/frmLista.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <optional>

#include <functional>
#include <stdexcept>
#include <vector>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "declaration/Enlaces.h"
#include "declaration/Interno.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "procedure/Enlaces.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kParcelaDominialSoloEnIntegradas[] = "Los Datos de Parcela Dominial Sólo se Cargan en las Parcelas Integradas";
constexpr char kIdentificacionDelInmueble[] = "Identificación del Inmueble";

}  // namespace

namespace kvx::declaration {

using namespace kvx::forms;
using kvx::db::ErrorJet;

namespace {

const QString kNoImplementada = QString(kvx::textos::FuncionNoImplementadaAun);
const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);

qlonglong Num(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
bool Nulo(const QVariant& v) { return v.isNull() || !v.isValid(); }


bool En(long v, std::initializer_list<long> l) {
  for (long x : l)
    if (x == v) return true;
  return false;
}

// The navigator's own pictures: folders for the root, marks for the sections.
QPixmap Dibujo(const QString& clave) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  if (clave == "cerrada" || clave == "abierta") {
    g.setPen(QColor(120, 90, 20));
    g.setBrush(QColor(230, 190, 80));
    g.drawRect(1, 4, 13, 10);
    if (clave == "abierta") {
      g.setBrush(QColor(250, 220, 120));
      g.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    }
  } else if (clave == "lt") {
    g.setPen(QColor(60, 60, 60));
    g.drawLine(3, 8, 13, 8);
  } else {
    const bool lleno = clave.startsWith("lleno");
    g.setPen(QColor(30, 80, 30));
    g.setBrush(lleno ? QColor(60, 170, 60) : QColor(255, 255, 255));
    g.drawEllipse(QRect(3, 3, 10, 10));
    if (clave.endsWith('z')) {
      g.setPen(QColor(90, 90, 90));
      g.drawLine(3, 13, 13, 3);
    }
  }
  return p;
}

// ---- the navigator's nodes ------------------------------------------------------

enum class Guardia { Primera, Integradas, Receptora, NotaIntegrada, ATramitar, ATramitarAcce };
struct Control {
  Guardia g;
  const char* texto;  // empty for the guards with the common text
};
// What a section's node opens: its window, the guards that refuse it on some
// parcels, and the note flag it sets before them (1 / 0 sets vgb_EsNota).
struct Abre {
  const char* ventana = nullptr;
  std::vector<Control> guardias = {};
  int esNota = -1;
};

const char* const kPrimeraMensura = "Los Datos de Mensura Sólo se Cargan en la Primer Subparcela";
const char* const kATramitar = "Los Datos Sólo se Cargan en las Parcelas A Tramitar";

// Each test that fails on the database counts as finding no row.
bool HayEnLaParcela(const QString& tabla, const QString& extra = {}) {
  try {
    return vgo_Utiles().ExisteRegistro(*vgo_Base, tabla, DondeParcela() + extra, ClaveDeLaParcela(vgl_OrdParcela));
  } catch (const std::exception&) {
    return false;
  }
}

// The group nodes' marks are the navigator's own: they add up their sections' rows.
bool MedidasSegunTitulo() {
  return HayEnLaParcela("LadosSegun", " And lad_PlanoTitu='T'") && HayEnLaParcela("SuperficieSegun", " And sup_PlanoTitu='T'");
}
bool DominialCompleta() { return HayEnLaParcela("LadosDominial") && HayEnLaParcela("Superficie", " And sup_DomCat='D'"); }
bool RestriccionesCompletas() {
  return HayEnLaParcela("Restricciones", " And res_EsNota=False") &&
         HayEnLaParcela("Restricciones", " And res_EsNota=False And Id_Clase=99");
}

// One node of the navigator per row: its key, caption and parent node; whether
// the current parcel's flags add it and whether it is scrolled into view; what
// it opens (the window, whose registration publishes the rows its mark reads,
// and the guards) or, for a group node, how its mark adds up its sections'
// rows; and what the tree sets as it adds the row (vgs_Segun: by title or by
// plan). The tree, the dispatch and the marks all read these rows. A key on several rows is one node with several places:
// the first place that applies holds it, and every row of the key opens the
// same. A row without a parent is no node of the tree: the dispatch opens it
// by its key. The keys are the same whatever the flags.
struct FilaNodo {
  const char* clave;
  QString texto;
  const char* padre;
  bool agrega;
  bool visible;
  Abre abre = {};
  bool (*grupo)() = nullptr;
  std::function<void()> antes = {};
  // A group filled when every section the tree places under it is.
  bool porSusSecciones = false;
};
std::vector<FilaNodo> Nodos(const Aplicables& f, long c, long s, bool pos) {
  using G = Guardia;
  auto u = [](const char* s) { return QString::fromUtf8(s); };
  const bool iden = f[1] && s != 2;
  const bool ddom = f[3];
  // The sections a node opens from more than one place.
  const Abre ires{"frmListaInscDominio", {{G::Integradas, "Los Datos de Inscripción de Dominio Sólo se Cargan en las Parcelas Integradas"}}};
  const Abre dbien{"frmListaDesBien", {{G::Integradas, kParcelaDominialSoloEnIntegradas}}};
  const Abre plaant{"frmListaPlanoAnteced", {{G::Integradas, "Los Datos de Plano Antecedente Sólo se Cargan en las Parcelas Integradas"}}};
  // The guards several sections share.
  const std::vector<Control> restricciones{
      {G::Integradas, "Los Datos de Restricciones y Afectaciones Sólo se Cargan en las Parcelas Integradas"}, {G::ATramitar, ""}};
  const std::vector<Control> primera{{G::Primera, kPrimeraMensura}};
  return {
      {"titu", pos ? u(kvx::textos::IdentificacionYDomiciliosDeLosPoseedores) : u(kvx::textos::IdentificacionYDomiciliosDeLosTitulares), "main",
       f[0], true, {"frmListaTitulares", {{G::Receptora, "Los Datos de Titulares Sólo se Cargan en la Parcela Receptora"}}}},
      {"ires", u(kvx::textos::InscripcionDeDominio), "main", f[20] && (s == 2 || (c == 13 && s == 1)), true, ires},
      {"ires", u(kvx::textos::InscripcionDeDominio), "main", f[1] && s == 2, true, ires},
      // Its sections vary with the class (no antecedent plan in classes 1 and
      // 2, the two designations are one choice): it is filled when those its
      // tree offers are.
      {.clave = "iden", .texto = u("Identificación del Inmueble (+)"), .padre = "main", .agrega = iden, .visible = true,
       .porSusSecciones = true},
      {"dbien", pos ? u("Inscripción de Dominios Vigentes en el Registro de la Propiedad") : u("Descripción del bien según Título"),
       "iden", iden && c != 8 && c != 9, false, dbien, nullptr,
       [pos] {
         if (!pos) vgs_Segun = "T";
       }},
      {"ires", u(kvx::textos::InscripcionDeDominio), "iden", iden && !pos, false, ires},
      {"plaant", u("Plano Antecedente"), "iden", iden && f[9] && !pos && c != 8, false, plaant},
      {"ddom", u("Parcela Dominial (+)"), "main", ddom, true, {}, DominialCompleta},
      {"dbien", u("Descripción"), "ddom", ddom && (((c == 3 || c == 9) && (s == 1 || s == 3)) || c == 4), false, dbien, nullptr,
       [] { vgs_Segun = "A"; }},
      {"parDom", u(kvx::textos::RumbosMedidasLinderosYSuperficie), "ddom", ddom, false,
       {"frmListaParcelaDominial",
        {{G::Integradas, kParcelaDominialSoloEnIntegradas}, {G::ATramitar, ""}}}},
      {"dcat", u(kvx::textos::DatosDeMensura), "main", f[2], true,
       {"frmListaDescCatastral",
        {{G::Primera, kPrimeraMensura},
         {G::Integradas, "Los Datos de Mensura Sólo se Cargan en las Parcelas Integradas"},
         {G::ATramitar, ""}}}},
      {"ires", u(kvx::textos::InscripcionDeDominio), "main", f[20] && !pos, false, ires},
      {"infra", u("Infraestructura"), "main", f[25], false, {"frmListaInfraestructura", primera}},
      {"discrepa", u("Discrepancia con Antecedente Catastral"), "main", f[36], false, {"frmListaDiscrepancia"}},
      {"plaant", u("Plano Antecedente"), "main", f[19] && !pos, false, plaant},
      {"ubic", u("Ubicación / Domicilio Postal"), "main", f[5], true,
       {"frmListaUbicacion",
        {{G::Primera, "Los Datos de Ubicación/Domicilio Postal Sólo se Cargan en la Primer Subparcela"},
         {G::Integradas, "Los Datos de Ubicación/Domicilio Postal Sólo se Cargan en las Parcelas Integradas"},
         {G::ATramitar, ""}}}},
      {"desctitu", u("Medidas y Linderos según Título (+)"), "main", f[11], true, {},
       [] { return MedidasSegunTitulo() || HayEnLaParcela("FrenteFondo"); }},
      {"rumblind", u("Medidas de Rumbo y Linderos"), "desctitu", f[11], false, {}, MedidasSegunTitulo},
      {"dinm", u("Descripción del Inmueble"), "main", f[8], true, {"frmListaDescPH"}},
      {"atri", u("Atributos"), "main", f[4], true, {"frmListaAtributos"}},
      {"datcompl", u("Datos Complementarios"), "main", f[14], true, {"frmListaDatosCompl"}},
      {"ante", u(kvx::textos::AntecedentesDeEmpadronamiento), "main", f[9], true,
       {"frmListaAntecedentes",
        {{G::Primera, "Los Datos de Antecedentes de Empadronamiento Sólo se Cargan en la Primer Subparcela"},
         {G::Integradas, "Los Datos de Antecedentes de Empadronamiento Sólo se Cargan en las Parcelas Integradas"}}}},
      {"nota", u("Notas"), "main", f[7], true,
       {"frmListaNotas", {{G::NotaIntegrada, "Las Notas Sólo se Cargan en las Parcelas Integradas"}, {G::ATramitar, ""}}, 1}},
      {"restr", u("Restricciones y Afectaciones (+)"), "main", f[21], true, {}, RestriccionesCompletas},
      {"restr-op", u("Opciones de Restricciones y Afectaciones"), "restr", f[21], false, {"frmListaNotas", restricciones, 0}},
      {"restr-til", u("En el Antecedente de Cédula No Figura la Restricción/Afectación"), "restr", f[21], false,
       {"frmListaNotasTilde", restricciones}},
      {"acce", u("Accesiones"), "main", f[6], true,
       {"frmListaAccesiones",
        {{G::Integradas, "Los Datos de Accesiones Sólo se Cargan en las Parcelas Integradas"}, {G::ATramitarAcce, ""}}}},
      {"f908", u("Formulario 908"), "main", f[23], true, {"frmFormulario908"}},
      {"inftec", u(kvx::textos::InformeTecnicoProfesional), "main", f[12], true,
       {"frmListaInformeTecnico", {{G::Integradas, "Los Datos de Informe Técnico Sólo se Cargan en las Parcelas Integradas"}}}},
      {"planUF", u(kvx::textos::PlanillaDeUnidadesFuncionales), "main", f[22], true, {"frmPlanillaUF", primera}},
      {"planUC", u(kvx::textos::PlanillaDeUnidadesComplementarias), "main", f[28], true, {"frmPlanillaUC", primera}},
      {"supcomun", u("Superficies Comunes"), "main", f[29], true, {"frmPlanillaSC", primera}},
      {"planoobra", u(kvx::textos::PlanoMunicipalDeObraAprobado), "main", f[26], true, {"frmListaPlanoObra", primera}},
      {"fechamens", u(kvx::textos::FechaDeMensura), "main", f[30], true, {"frmListaFechaMensura", primera}},
      {"datprof", u(kvx::textos::DatosDelProfesional), "main", f[31], true, {"frmListaDatosProf", primera}},
      {"desbienPH", u(kvx::textos::DesignacionDelBien), "main", f[32], true, {"frmListaDesigBienPH", primera}},
      {"inscdomPH", u(kvx::textos::InscripcionDeDominio), "main", f[33], true, {"frmListaInscDomPH", primera}},
      {"planoantPH", u("Plano Antecedente"), "main", f[34], true, {"frmListaPlanoAntePH", primera}},
      {"notasPH", u("Notas PH"), "main", f[27], true, {"frmListaNotasPH", primera}},
      {"notasProf", u(kvx::textos::NotasDelProfesional), "main", f[35], true, {"frmListaNotasProfes"}},
      {"observa", u("Observaciones"), "main", f[38], true, {"frmListaObserva"}},
      {"acc918", u("Accesiones"), "main", f[39], true, {"frmFormulario918"}},
      {"supTierra", u("Superficie Tierra"), "main", f[37], true, {"frmListaSupTierra"}},
      // No node of the tree: the registration is opened by its key.
      {"registra", u("Registración"), nullptr, false, false, {"frmListaRegistracion"}},
  };
}

// Every row of the table, whatever the flags.
std::vector<FilaNodo> TodosLosNodos() { return Nodos(Aplicables{}, 0, 0, false); }

// The rows as the current parcel's flags and the procedure make them.
std::vector<FilaNodo> NodosActuales(const Aplicables& f) { return Nodos(f, vgl_IdTipo, vgl_IdSubtra, vgb_Posesion); }

// The first row of the key, nullptr when no row carries it.
const FilaNodo* FilaDe(const std::vector<FilaNodo>& nodos, const QString& clave) {
  for (const FilaNodo& n : nodos)
    if (clave == n.clave) return &n;
  return nullptr;
}

bool SoloPrimera(const Abre& a) {
  for (const Control& g : a.guardias)
    if (g.g == Guardia::Primera) return true;
  return false;
}

}  // namespace

namespace interno {
QStringList VentanasDelArbol() {
  QStringList l;
  for (const FilaNodo& n : TodosLosNodos())
    if (n.padre && n.abre.ventana && !l.contains(n.abre.ventana)) l << n.abre.ventana;
  return l;
}

QStringList NodosDeVentana(const QString& ventana) {
  QStringList l;
  for (const FilaNodo& n : TodosLosNodos())
    if (n.padre && n.abre.ventana && ventana == n.abre.ventana && !l.contains(n.clave)) l << n.clave;
  return l;
}

QStringList VentanasDelDespacho() {
  QStringList l;
  for (const FilaNodo& n : TodosLosNodos())
    if (n.abre.ventana && !l.contains(n.abre.ventana)) l << n.abre.ventana;
  return l;
}
}  // namespace interno

// ---- the window -------------------------------------------------------------

frmLista::frmLista() {
  setObjectName("frmLista");
  Ayuda(526);
  MDIChild = true;
  imgTree_ = new ListaImagenes(this);
  for (const char* k : {"cerrada", "vacioz", "abierta", "llenoz", "vacio", "lleno", "lt"}) imgTree_->Add(k, Dibujo(k));
  // The marks differ only by their picture: a screen reader hears them.
  imgTree_->SetDescripcion("lleno", "Con datos");
  imgTree_->SetDescripcion("vacio", "Sin datos");
  DeclararControles();
}

void frmLista::DeclararControles() {
  using T = TipoControl;
  const std::vector<DeclControl> d{
      {"dbgParti", T::DBGrid, "", 120, 120, 10455, 2055, "", "", "", "", QString::fromUtf8(kIdentificacionDelInmueble)},
      {"tvwDatos", T::TreeView, "", 120, 2280, 10395, 4050, ";ENABLED=6;VISIBLE=6;", "", "", "",
       QString::fromUtf8("Secciones de la declaración: doble clic o Enter abre la sección")},
      {"dtaDatos", T::Data, "Data1", 10560, 120, 1215, 345, ""},
      {"picMant", T::Image, "", 10560, 0, 1185, 6420, ""},
      {"cmdSiguiente", T::CommandButton, "Siguiente", 10680, 3960, 975, 675, TagAccion(">", {Consulta, ConsultaEditable, ConsultaVacia, ConsultaEditableVacia}), "", "", "",
       "Siguiente"},
      {"cmdAnterior", T::CommandButton, "Anterior", 10680, 4680, 975, 675, TagBoton(Boton::Anterior), "", "", "",
       "Anterior"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 10680, 5400, 975, 495, TagModos({0, 1, 4, 5}), "", "", "",
       "Cancelar"},
  };
  Declarar(d);
  SetTamanioTwips(11685, 6435);
  SetCaption(QString::fromUtf8("Datos de la Declaración Jurada"));
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint));

  dbgParti()->SetCaption(QString::fromUtf8(kIdentificacionDelInmueble));
  dbgParti()->setAccessibleName(QString::fromUtf8(kIdentificacionDelInmueble));
  dbgParti()->SetDataSource(dtaDatos());
  dtaDatos()->hide();
  tvwDatos()->setAccessibleName(QString::fromUtf8("Secciones de la declaración"));
  tvwDatos()->SetImageList(imgTree_);
  tvwDatos()->installEventFilter(this);
  Buscar("picMant")->lower();
  for (const char* n : {"cmdSiguiente", "cmdAnterior", "cmdCancelar"}) {
    QWidget* b = Buscar(n);
    b->setAccessibleName(forms::Caption(b).remove('&'));
    b->raise();
  }

  connect(dtaDatos(), &ControlDatos::Reposition, this, &frmLista::MostrarParcela);
  connect(tvwDatos(), &VistaArbol::DblClick, this, &frmLista::tvwDatos_DblClick);
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmLista::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmLista::cmdAnterior_Click);
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, &frmLista::cmdCancelar_Click);
}

ControlDatos* frmLista::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
GrillaDatos* frmLista::dbgParti() const { return Ctl<GrillaDatos>("dbgParti"); }
VistaArbol* frmLista::tvwDatos() const { return Ctl<VistaArbol>("tvwDatos"); }

QVariant frmLista::Fila(const QString& campo) const {
  auto rs = dtaDatos()->Recordset();
  if (!rs || rs->AbsolutePosition() < 0) return {};
  try {
    return rs->Value(campo);
  } catch (const ErrorJet&) {
    return {};
  }
}

bool frmLista::Vacio(const QString& clave) const {
  Nodo* n = tvwDatos()->Nodes(clave);
  return n && n->Image() == "vacio";
}

bool frmLista::eventFilter(QObject* o, QEvent* e) {
  if (o == tvwDatos() && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      tvwDatos_DblClick();
      return true;
    }
  }
  return Ventana::eventFilter(o, e);
}

void frmLista::Form_Load() {
  vgo_Utiles().RegistrarControles(this, registro_);
  Instancia<frm_botones>().CopiarManten(Buscar("picMant"));
  CentrarFormulario(this, 2, 2);
  SetCaption(vgs_Titulo + " - " + procedure::TextoTipo() + " - " + QString::fromUtf8("Menú de Opciones"));

  QStringList tipos;
  for (long t : parcels::TiposDelNavegador()) tipos << "d.Id_TipoParc=" + QString::number(t);
  const QString filtro = tipos.isEmpty()      ? QString()
                         : tipos.size() == 1 ? " And " + tipos[0]
                                             : " And (" + tipos.join(" Or ") + ")";
  const QString sql = "Select d.*, p.par_Descr, e.est_Descr, s.est_Descr,iif(d.det_Tramitar,'Si','No') As aTramitar, "
            "iif(d.det_Inconsis,'Si','No') As Inconsis From TramitesDetalle d, TipoParcela p, Estados e, EstadoParcela s "
            "Where d.Cuit=? And d.Id_Tramite=? And d.Id_TipoParc=p.Id_TipoParc And d.Id_EstadoC=e.Id_Estado "
            "And d.Id_EstadoP=s.id_EstadoParc And p.par_Posesion=" +
            QString(vgb_Posesion ? "True" : "False") + filtro + " Order by d.Id_TipoParc,d.id_Ordinal";
  try {
    vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveDelTramite());
    vgl_OrdPrimera = vgo_RsDetalle->EOF_() ? 0 : long(Num(vgo_RsDetalle->Value("Id_Ordinal")));
    dtaDatos()->SetRecordset(vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveDelTramite()));
  } catch (const ErrorJet& e) {
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  DefinoGrilla();
}


void frmLista::DefinoGrilla() {
  GrillaDatos* g = dbgParti();
  g->OcultarColumnas();
  while (g->ColumnCount() < 8) g->AddColumn(g->ColumnCount());
  const long c = vgl_IdTipo;
  const struct {
    const char* caption;
    const char* campo;
    int ancho;
    bool visible;
  } columnas[8] = {
      {"Partido", "det_Pdo", 794, true},
      {"Partida", "det_Pda", 780, true},
      {"Nomenclatura Catastral", "det_Nomen", 5265, true},
      {"Tipo Parcela", "par_Descr", 930, vgb_Ley10472 || !En(c, {3, 8, 9})},
      {"Estado Parcela", "s.est_Descr", 915, !En(c, {3, 4, 8, 9, 13})},
      {"Estado", "e.est_Descr", 900, true},
      {"A Tramitar", "aTramitar", 1000, vgb_Ley10472},
      {"Inconsistente", "Inconsis", 1000, vgb_Ley10472},
  };
  for (int i = 0; i < 8; ++i) {
    ColumnaGrilla& col = g->Columns(i);
    col.Caption = QString::fromUtf8(columnas[i].caption);
    col.DataField = columnas[i].campo;
    col.NumberFormat.clear();
    col.Alignment = dbgLeft;
    col.Width = columnas[i].ancho;
    col.Visible = columnas[i].visible;
  }
  g->ConservarColumnas(8);  // the query's other fields are not columns of the list
  g->ReBind();
  // The parcel types' and states' descriptions ("Parcela de origen - posesión")
  // are longer than their columns: they take the room the nomenclature leaves.
  g->AmpliarColumnas({3, 4, 5}, 2);
}

void frmLista::MostrarParcela() {
  auto rs = dtaDatos()->Recordset();
  if (!rs || rs->AbsolutePosition() < 0) {
    tvwDatos()->Clear();
    return;
  }
  vgl_OrdParcela = long(Num(Fila("Id_Ordinal")));
  try {
    CalcularSecciones();
  } catch (const ErrorJet& e) {
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  ArmarArbol();
}

void frmLista::CalcularSecciones() {
  EntradaSecciones e;
  e.clase = vgl_IdTipo;
  e.tipo = vgl_IdSubtra;
  e.tipoParcela = long(Num(Fila("Id_TipoParc")));
  e.estado = long(Num(Fila("Id_EstadoC")));
  e.posesion = vgb_Posesion;
  e.ley10472 = vgb_Ley10472;
  e.ratifica = vgb_Ratifica;
  e.ampliacion = vgb_Ampliacion;
  e.sinNovedad = vgb_SinNovedad;
  e.accesiones = vgb_Accesiones;
  e.sinOrigen = parcels::SinParcelaDeOrigen();
  vmv_Aplica = {};
  auto rs = vgo_Base->AbrirRecordset("Select * From TramitesDetalle Where " + DondeParcela(), db::dbOpenSnapshot,
                                     ClaveDeLaParcela(vgl_OrdParcela));
  if (!rs->EOF_()) {
    const QVariant n = rs->Value("det_Notas");
    e.notas = !Nulo(n) && n.toBool();
  }
  rs->Close();
  if (vgl_IdTipo == 13 && vgl_IdSubtra == 3)
    e.estadoPrimera = long(Num(vgo_Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "Id_EstadoC",
                                                        DondeTramite(), 0, ClaveDelTramite())));
  vmv_Aplica = declaration::CalcularSecciones(e);
  vgb_Accesiones = e.accesiones;
}

// ---- the tree -----------------------------------------------------------------

void frmLista::ArmarArbol() {
  VistaArbol* t = tvwDatos();
  const QString elegido = t->SelectedItem() ? t->SelectedItem()->Key() : QString();
  t->hide();
  t->Clear();
  const Aplicables& f = vmv_Aplica;
  const long c = vgl_IdTipo, s = vgl_IdSubtra;
  const bool pos = vgb_Posesion;
  const QString raiz = (c == 20 && (s == 2005 || s == 2011)) ? "Formulario 918" : "Parcela seleccionada";
  try {
    t->Add({}, tvwFirst, "main", raiz, "cerrada")->SetExpandedImage("abierta");
  } catch (const std::exception&) {
  }

  Nodo* ultimo = nullptr;
  for (const FilaNodo& r : Nodos(f, c, s, pos)) {
    if (!r.padre || !r.agrega) continue;
    if (r.antes) r.antes();
    // A key already placed keeps its first place; the mark and the visibility
    // of this row then act on the node added last, as the builder always did.
    try {
      ultimo = t->Add(r.padre, tvwChild, r.clave, r.texto);
    } catch (const std::exception&) {
    }
    if (!ultimo) continue;
    MarcarNodos(ultimo);
    if (r.visible) ultimo->EnsureVisible();
  }
  MarcarGrupos();
  t->show();
  // The tree opens on a node the keys and a screen reader start from: the one
  // chosen before it was built again, else the root, scrolled into view (the
  // rows shown while building leave it scrolled to the last one).
  Nodo* actual = elegido.isEmpty() ? nullptr : t->Nodes(elegido);
  if (!actual) actual = t->Nodes("main");
  if (actual) {
    actual->SetSelected(true);
    if (actual->Parent()) actual->EnsureVisible();
    else t->scrollToTop();
  }
}

// ---- the marks ------------------------------------------------------------------

void frmLista::MarcarTodos() {
  VistaArbol* t = tvwDatos();
  for (int i = 1; t && i <= t->Count(); ++i) MarcarNodos(t->NodoIndice(i));
  MarcarGrupos();
}

void frmLista::MarcarGrupos() {
  VistaArbol* t = tvwDatos();
  if (!t) return;
  for (const FilaNodo& r : NodosActuales(vmv_Aplica))
    if (r.porSusSecciones)
      if (Nodo* n = t->Nodes(r.clave)) MarcarNodos(n);
}

void frmLista::MarcarNodos(Nodo* nodo) {
  if (!nodo) return;
  const QString k = nodo->Key();
  const std::vector<FilaNodo> nodos = NodosActuales(vmv_Aplica);
  const FilaNodo* fila = FilaDe(nodos, k);
  if (!fila) return;
  if (fila->grupo) {
    nodo->SetImage(fila->grupo() ? "lleno" : "vacio");
    return;
  }
  if (fila->porSusSecciones) {
    // Each of its sections' own marks; read again once they are set
    // (MarcarGrupos), since the group is marked before its sections.
    bool lleno = nodo->Children() > 0;
    for (Nodo* h = nodo->Child(); h; h = h->Next()) lleno = lleno && h->Image() == "lleno";
    nodo->SetImage(lleno ? "lleno" : "vacio");
    return;
  }
  // A section's node reads the rows its window's registration published.
  const Marca* m = fila->abre.ventana ? MarcaDeSeccion(fila->abre.ventana) : nullptr;
  if (!m) return;
  auto hay = [](const QString& tabla, const QString& condicion, const QVariantList& clave) {
    try {
      return vgo_Utiles().ExisteRegistro(*vgo_Base, tabla, condicion, clave);
    } catch (const std::exception&) {
      return false;
    }
  };
  const bool ph5 = vgl_IdTipo == 13 && vgl_IdSubtra == 5;
  const long ordinal = ph5 && SoloPrimera(fila->abre) ? vgl_OrdPrimera : vgl_OrdParcela;
  std::optional<bool> lleno;
  for (const FilasMarca& r : m->filas) {
    if (!r.nodo.isEmpty() && r.nodo != k) continue;
    const QString extra = r.condicion.isEmpty() ? QString() : " And " + r.condicion;
    const bool esta = hay(r.tabla, DondeClave(ColumnasDe(r.ambito)) + extra, ClaveDe(r.ambito, ordinal));
    lleno = lleno ? (m->alguna ? *lleno || esta : *lleno && esta) : esta;
  }
  if (lleno) nodo->SetImage(*lleno ? "lleno" : "vacio");
}

// ---- the dispatch -------------------------------------------------------------------

void frmLista::tvwDatos_DblClick() {
  Nodo* nodo = tvwDatos()->SelectedItem();
  if (!nodo) return;
  if (nodo->Children() > 0) {
    QApplication::restoreOverrideCursor();
    return;
  }
  AbrirSeccion(nodo->Key());
}

void frmLista::AbrirSeccion(const QString& clave) {
  vgl_Partido = long(Num(Fila("det_Pdo")));
  vgl_Partida = long(Num(Fila("det_Pda")));

  const std::vector<FilaNodo> nodos = NodosActuales(vmv_Aplica);
  const FilaNodo* nodo = FilaDe(nodos, clave);
  const Abre* fila = nodo && nodo->abre.ventana ? &nodo->abre : nullptr;

  if (fila) {
    if (fila->esNota >= 0) vgb_EsNota = fila->esNota == 1;
    const QVariant tipoParc = Fila("Id_TipoParc"), tramitar = Fila("det_Tramitar"), inconsis = Fila("det_Inconsis");
    for (const Control& g : fila->guardias) {
      bool rechaza = false;
      switch (g.g) {
        case Guardia::Primera:
          rechaza = vgl_IdTipo == 13 && vgl_IdSubtra == 5 && Num(Fila("Id_Ordinal")) != vgl_OrdPrimera;
          break;
        case Guardia::Integradas:
          rechaza = vgb_Ley10472 && !Nulo(tipoParc) && tipoParc.toLongLong() == 5;
          break;
        case Guardia::Receptora:
          rechaza = vgb_Ley10472 && !Nulo(tipoParc) && tipoParc.toLongLong() != 5;
          break;
        case Guardia::NotaIntegrada:
          rechaza = vgb_Ley10472 && !Nulo(tipoParc) && tipoParc.toLongLong() != 6;
          break;
        case Guardia::ATramitar:
          rechaza = vgb_Ley10472 && !Nulo(tramitar) && !tramitar.toBool();
          break;
        case Guardia::ATramitarAcce:
          rechaza = vgb_Ley10472 && !Nulo(tramitar) && !tramitar.toBool() && !Nulo(inconsis) && !inconsis.toBool();
          break;
      }
      if (rechaza) {
        const char* texto = *g.texto ? g.texto : kATramitar;
        MsgBox(QString::fromUtf8(texto), vbExclamation + vbOKOnly, kAtencion);
        return;
      }
    }
    if (Abridor abrir = AbridorSeccion(fila->ventana)) {
      abrir();
    } else {
      QApplication::restoreOverrideCursor();
      vgo_Mensaje().MostrarMensaje(kNoImplementada, nullptr, 0);
    }
  } else {
    QApplication::restoreOverrideCursor();
    vgo_Mensaje().MostrarMensaje(kNoImplementada, nullptr, 0);
  }
  // The window may have been unloaded meanwhile (a step that ends the chain).
  if (!tvwDatos()) return;
  // Every mark is read again, not only the node's and its group's: a window
  // deletes rows other nodes stand on (the last side of "Datos de Mensura"
  // takes the infrastructure rows with it), and a key without a node of its
  // own (registra) still has its group marked.
  MarcarTodos();
  QApplication::restoreOverrideCursor();
}

// ---- Anterior and Cancelar ----------------------------------------------------------

void frmLista::cmdAnterior_Click() {
  const long clase = vgl_IdTipo;
  Unload();
  if (clase == 13) parcels::MostrarControlPH();
  else parcels::MostrarControl();
}

void frmLista::cmdCancelar_Click() { VolverPantallaInicial(); }

}  // namespace kvx::declaration
