#include "parcels/frmControlPH.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Transaccion.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "parcels/Nomenclatura.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmVIL.h"

namespace kvx::parcels {

using namespace kvx::forms;

namespace {

// The typed entries, the partido (and the approved plan while it is the
// procedure's) shown and never typed, the subparcel hidden where the type has
// none, the plan's entries closed otherwise.
const QString kCampo = TagDato("dtaDatos");
const QString kPartido = TagFijo("dtaDatos");
const QString kSubOculto = Oculto(TagDato("dtaDatos", false));
const QString kPlanoFijo = TagFijo("dtaDatos", false);
const QString kAgregarVisto = TagBoton(Boton::Alta, Botonera::Parcelas);
const QString kAgregarOculto = SinModos(kAgregarVisto);

const std::pair<const char*, const char*> kCeros[6] = {
    {"det_circ", "txtCircunscripcion"}, {"det_chan", "txtChacraN"},  {"det_qtan", "txtQuintaN"},
    {"det_fran", "txtFraccionN"},       {"det_mzan", "txtManzanaN"}, {"det_parn", "txtParcelaN"}};

qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

const QString kLista =
    "Select d.*, e.est_Descr, s.est_Descr From TramitesDetalle d, Estados e, EstadoParcela s "
    "Where d.Cuit=? And d.Id_Tramite=? And d.Id_EstadoC=e.Id_Estado And d.Id_EstadoP=s.id_EstadoParc"
    " Order by d.Id_TipoParc,d.id_Ordinal";

}  // namespace

frmControlPH::frmControlPH() {
  setObjectName("frmControlPH");
  Ayuda(525);
  MDIChild = true;
  DeclararControles();
  SetNombres("dtaDatos", "fraDatos");
}

void frmControlPH::DeclararControles() {
  using T = TipoControl;
  std::vector<DeclControl> d{
      {"fraParcelas", T::Frame, "Parcelas", 120, 60, 9800, 2700, ""},
      {"dbgParti", T::DBGrid, "", 120, 240, 9560, 2340, TagGrilla(), "fraParcelas", "", "", "Parcelas del trámite"},
      {"dtaDatos", T::Data, "", 120, 5400, 1215, 345, ""},
      {"fraDatos", T::Frame, "Identificación de la parcela", 120, 2820, 9800, 2400, ""},
      {"fraNomenclatura", T::Frame, "", 120, 180, 7900, 660, "", "fraDatos"},
  };
  DeclararCajasNomenclatura(d, "fraNomenclatura", kPartido, kCampo);
  const std::vector<DeclControl> resto = std::vector<DeclControl>{
      {"Label1(0)", T::Label, "Estado", 120, 960, 2100, 210, "", "fraDatos"},
      {"cmbEstado", T::ComboBox, "", 120, 1170, 2100, 315, TagLista("dtaDatos"), "fraDatos", "", "Label1(0)"},
      {"Label1(11)", T::Label, "Notas", 2400, 960, 900, 210, "", "fraDatos"},
      {"cboNotas", T::ComboBox, "", 2400, 1170, 900, 315, TagCampo({.defecto = QStringLiteral("-1")}), "fraDatos", "",
       "Label1(11)"},
      {"fraPlano", T::Frame, "Plano Aprobado", 3480, 900, 3400, 700, "", "fraDatos"},
      {"lblPlPdo", T::Label, "Partido", 120, 180, 700, 195, "", "fraPlano"},
      {"txtPlPdo", T::TelvarBox, "", 120, 390, 700, 285, kPartido, "fraPlano", "det_PlPdo", "lblPlPdo", "", 3},
      {"lblPlOrden", T::Label, "Orden", 960, 180, 900, 195, "", "fraPlano"},
      {"txtPlOrden", T::TelvarBox, "", 960, 390, 900, 285, kPartido, "fraPlano", "det_PlOrd", "lblPlOrden", "", 3},
      {"lblPlAno", T::Label, "Año", 2000, 180, 900, 195, "", "fraPlano"},
      {"txtPlAno", T::TelvarBox, "", 2000, 390, 900, 285, kPartido, "fraPlano", "det_PlAno", "lblPlAno", "", 4},
      {"fraProvisoria", T::Frame, "", 7080, 900, 1000, 700, "", "fraDatos"},
      {"picMant", T::Image, "", 10020, 60, 840, 3000, ""},
  } + ColumnaParcela(10080) + std::vector<DeclControl>{
      {"cmdSiguiente", T::CommandButton, "Siguiente", 9960, 3300, 960, 450, TagBoton(Boton::Siguiente), "", "", "", "Siguiente"},
      {"cmdAnterior", T::CommandButton, "Anterior", 9960, 3840, 960, 450, TagBoton(Boton::Anterior), "", "", "", "Anterior"},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 9960, 4380, 960, 450, TagModos({0, 1, 4, 5}), "", "", "", "Cancelar y volver a la lista de trámites"},
  };
  d.insert(d.end(), resto.begin(), resto.end());
  Declarar(d);
  SetTamanioTwips(11040, 5400);
  SetCaption("Control de captura");
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  for (QWidget* b : Arreglo("cmdMant")) b->setAccessibleName(b->toolTip());
  for (const char* n : {"cmdSiguiente", "cmdAnterior", "cmdCancelar"}) Buscar(n)->setAccessibleName(forms::Caption(Buscar(n)).remove('&'));
  for (QWidget* w : Controles())
    if (auto* t = qobject_cast<TelvarBox*>(w)) {
      t->SetAlineacion(2);
      if (!w->toolTip().isEmpty()) w->setAccessibleName(w->toolTip());
    }
  cbo("cboNotas")->AddItem("Si");
  cbo("cboNotas")->AddItem("No");
  cbo("cboNotas")->SetListIndex(-1);
  txt("txtPlAno")->SetTipoDatos(2);
  txt("txtPlAno")->SetMascara("####");
  txt("txtPlAno")->SetNroMin(1800);
  txt("txtPlAno")->SetNroMax(2050);

  // Key filters, the ordinary identification's table: numbers take digits,
  // the letter parts (and the sección) digits and letters, the parcel letter
  // letters; Backspace works everywhere; the subparcel takes every key.
  for (int i = 0; i < 14; ++i) {
    TelvarBox* t = txt(kCajasNomenclatura[i]);
    const QString n = kCajasNomenclatura[i];
    connect(t, &TelvarBox::GotFocus, t, [t] {
      QTimer::singleShot(0, t, [t] {
        t->SetSelStart(0);
        t->SetSelLength(t->Text().size());
      });
    });
    connect(t, &TelvarBox::KeyPress, this, [n](int& k) {
      if (!TeclaAdmitida(n, QChar(k), vgl_IdTipo)) k = 0;
    });
  }
  dtaDatos()->hide();
  Ctl<GrillaDatos>("dbgParti")->SetDataSource(dtaDatos());
  connect(cbo("cmbEstado"), &ComboBox::Click, this, [this] {
    if (!llenando_) EstablecerModo();
  });
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmControlPH::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmControlPH::cmdAnterior_Click);
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, &frmControlPH::cmdCancelar_Click);
}

ControlDatos* frmControlPH::dtaDatos() const { return Ctl<ControlDatos>("dtaDatos"); }
TelvarBox* frmControlPH::txt(const QString& n) const { return Ctl<TelvarBox>(n); }
ComboBox* frmControlPH::cbo(const QString& n) const { return Ctl<ComboBox>(n); }
QVariant frmControlPH::Fila(const char* campo) const {
  auto rs = dtaDatos()->Recordset();
  if (!rs || rs->EOF_() || rs->BOF() || rs->AbsolutePosition() < 0) return {};
  return rs->Value(campo);
}
PartesNomenclatura frmControlPH::Partes() const {
  PartesNomenclatura p;
  for (int i = 0; i < 14; ++i) p[i] = txt(kCajasNomenclatura[i])->Text();
  return p;
}

void frmControlPH::Form_Load() {
  CargarPatron();
  SetCaption("Identificación del Inmueble - " + vgs_Titulo + " - " + procedure::TextoTipo());
  CentrarFormulario(this, 2, 2);
  const QString sql = "Select * From TramitesDetalle Where Cuit=? And Id_Tramite=? Order by id_Ordinal";
  vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveTramite());
  RefrescarDatos();
  DefinoGrilla();
}

void frmControlPH::Form_Activate() {
  auto* vil = InstanciaSiCargada<procedure::frmVIL>();
  const bool otros = vil && vil->Otros();
  SetTag(Buscar("cmdMant(0)"), vgl_IdTipo == 13 && vgl_IdSubtra == 5 && otros ? kAgregarVisto : kAgregarOculto);
  const bool sinSub = vgl_IdSubtra == 1 || vgl_IdSubtra == 2;
  Buscar("Label1(10)")->setVisible(!sinSub);
  SetTag(Buscar("txtSub"), sinSub ? kSubOculto : kCampo);
  try {
    llenando_ = true;
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM Estados ORDER BY est_Descr", cbo("cmbEstado"), "est_Descr",
                         true, "Id_Estado", true);
    llenando_ = false;
    const QString sql = kLista;
    vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveTramite());
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
  } catch (const ErrorJet& e) {
    llenando_ = false;
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  EstablecerModo();
}

void frmControlPH::RefrescarDatos() {
  try {
    const QString sql = kLista;
    AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
    DefinoGrilla();
    ActualizarGrilla();
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
}

void frmControlPH::ActualizarGrilla() {
  const QString sql = kLista;
  AbrirDatos(*vgo_Base, sql, db::dbOpenDefault, ClaveTramite());
  vgo_RsDetalle = vgo_Base->AbrirRecordset(sql, db::dbOpenDynaset, ClaveTramite());
  EstablecerModo();
}

void frmControlPH::DefinoGrilla() {
  auto* g = Ctl<GrillaDatos>("dbgParti");
  g->ClearColumns();
  struct Col {
    QString caption, campo;
    int ancho;
    bool visible;
  };
  const Col cols[6] = {
      {"Partido", "det_Pdo", 800, true},
      {"Partida", "det_Pda", 800, true},
      {vgb_Posesion ? "Nomenclatura Según Plano" : "Nomenclatura Catastral", "det_Nomen", 5300, true},
      {"Tipo Parcela", "par_Descr", 1000, false},
      {"Estado Parcela", "s.est_Descr", 1200, false},
      {"Estado", "e.est_Descr", 1000, true},
  };
  for (int i = 0; i < 6; ++i) {
    ColumnaGrilla& col = g->AddColumn(i);
    col.Caption = cols[i].caption;
    col.DataField = cols[i].campo;
    col.Alignment = dbgLeft;
    col.Width = cols[i].ancho;
    col.Visible = cols[i].visible;
  }
  g->ReBind();
  // The parcel types' and states' descriptions are longer than their
  // columns: they take the room the nomenclature leaves; the nomenclature
  // then gives up what the shown columns need beyond the grid's width.
  g->AmpliarColumnas({3, 4, 5}, 2);
  g->AjustarColumna(2);
}

void frmControlPH::MostrarFila() {
  if (cargandoPatron_ || !cbo("cmbEstado")) return;
  auto rs = dtaDatos()->FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, "fraDatos", false);
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatos", rs, QString(), false);
  ComboBox* estado = cbo("cmbEstado");
  estado->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value("Id_EstadoC").toString(), estado, true, false));
  cbo("cboNotas")->SetListIndex(!rs->Value("det_Notas").isNull() && rs->Value("det_Notas").toBool() ? 0 : 1);
  const qlonglong ep = Id(rs->Value("Id_EstadoP"));
  if (ep == 1 || ep == 3) {
    Buscar("fraNomenclatura")->show();
    for (const auto& [campo, caja] : kCeros)
      if (!rs->Value(campo).isNull() && rs->Value(campo).toLongLong() == 0) txt(caja)->SetText(QString());
  }
  const bool plano = vgl_IdTipo == 13 && vgl_IdSubtra >= 2 && vgl_IdSubtra <= 5;
  Buscar("fraPlano")->setVisible(plano);
  for (const char* n : {"txtPlPdo", "txtPlOrden", "txtPlAno"}) SetTag(Buscar(n), plano ? kCampo : kPlanoFijo);
  EstablecerModo();
}

void frmControlPH::Accion(const QString& acc) {
  if (acc == "A") {
    vml_Modo = Alta;
    vgl_Partido = static_cast<long>(Id(Fila("det_Pdo")));
    vgs_Interesado = "*";
    EstablecerModo();
  } else if (acc == "M") {
    FrmMantenimiento::Accion(acc);
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    if (dtaDatos()->RecordCount() == 0) MostrarFila();
    else dtaDatos()->MoveFirst();
    vml_Modo = Consulta;
    EstablecerModo();
  }
}

void frmControlPH::Eliminar() {
  if (ServicioDialogos::Mensaje(this, "Confirma Eliminar la Parcela Seleccionada ?", vbYesNo, kAtencion) != vbYes)
    return;
  const QVariantList clave = ClaveTramite() << Id(Fila("Id_Ordinal"));
  EnTransaccion([&] {
    vgo_Base->Ejecutar("Delete * From Titulares Where Cuit = ? And Id_Tramite = ? And Id_Ordinal=?", clave);
    vgo_Base->Ejecutar("Delete * From TramitesDetalle Where Cuit = ? And Id_Tramite = ? And Id_Ordinal=?", clave);
  });
  ActualizarGrilla();
  if (dtaDatos()->RecordCount() == 0) MostrarFila();
  EstablecerModo();
}

// One transaction for the whole save: the confirmed cascades and the row
// stand or fall together.
// The parcel's entries, and for class 13 the plan's.
std::vector<FrmMantenimiento::Chequeo> frmControlPH::Chequeos() {
  return {Requeridos("fraDatos"), [this] { return vgl_IdTipo != 13 || Requeridos("fraPlano")(); }};
}

// Back to browsing, the grid read again.
void frmControlPH::TrasGuardar() {
  vml_Modo = Consulta;
  ActualizarGrilla();
  EstablecerModo();
}

bool frmControlPH::GuardarDatos() {
  long ordinal = 0;
  // A step that refuses has told the user already.
  return EnTransaccion([&] {
    if (!PasosGuardar(ordinal)) throw Rechazo();
  });
}

bool frmControlPH::PasosGuardar(long& ordinal) {
  CBaseDatos& base = *vgo_Base;
  const bool alta = vml_Modo == Alta;
  const PartesNomenclatura p = Partes();
  const NomenclaturaTipeada n = Tipeada(p);
  // 1. Another parcel of the procedure with this nomenclature.
  if (alta) {
    if (ExisteNomenclatura(vgo_RsDetalle, vgl_IdTramite, n)) {
      Mensaje().MostrarError("Partido-Partida Duplicado", nullptr, 0);
      return false;
    }
  } else {
    bool cambio = p[0].trimmed().toLongLong() != Id(Fila("det_Pdo"));
    const char* nums[6] = {"det_Circ", "det_ChaN", "det_QtaN", "det_FraN", "det_MzaN", "det_ParN"};
    for (int i = 0; i < 6; ++i) cambio = cambio || n.numeros[i] != Id(Fila(nums[i]));
    const char* lets[6] = {"det_Secc", "det_ChaL", "det_QtaL", "det_FraL", "det_MzaL", "det_ParL"};
    for (int i = 0; i < 6; ++i) {
      const QString guardado = Fila(lets[i]).toString();
      cambio = cambio || (n.letras[i].toLower() != guardado && n.letras[i].toUpper() != guardado);
    }
    if (cambio && ExisteNomenclatura(vgo_RsDetalle, vgl_IdTramite, n)) {
      Mensaje().MostrarError("Nomenclatura Ya Cargada", nullptr, 0);
      return false;
    }
  }
  // 2. The ordinal.
  if (alta) {
    ordinal = ProximoOrdinal(base, "TramitesDetalle", "Id_Ordinal", kCondTramite, ClaveTramite());
  } else {
    ordinal = static_cast<long>(Id(Fila("Id_Ordinal")));
  }
  // 3. A change of construction state.
  ComboBox* estado = cbo("cmbEstado");
  const qlonglong nuevo = estado->ListIndex() >= 0 ? Id(estado->ItemData(estado->ListIndex())) : -1;
  if (!alta && nuevo >= 0 && !Fila("Id_EstadoC").isNull()) {
    const qlonglong viejo = Fila("Id_EstadoC").toLongLong();
    if (viejo == 3 && nuevo != 3) {
      if (HayFilas(base, "TramitesDocumentacion", " And det_Tipo='Esquema'")) {
        if (!Pregunta(this, Lineas({"Existe un Esquema Gráfico relacionado al anterior Estado de Construcción.",
                                    "Si confirma el cambio se eliminará dicho dato."},
                                   "Confirma el Cambio de Estado de Construcción ?")))
          return false;
        BorrarEsquemas(base);
      }
    } else if (viejo != 3 && nuevo == 3) {
      if (HayFilas(base, "FormuDatas")) {
        if (!Pregunta(this, Lineas({"Existen Accesiones relacionadas al anterior Estado de Construcción.",
                                    "Si confirma el cambio se eliminarán dichos datos."},
                                   "Confirma el Cambio de Estado de Construcción ?")))
          return false;
        BorrarAccesionesPH(base);
      }
    }
  }
  // 4. Notes withdrawn.
  const QVariant notas = Fila("det_Notas");
  if (!notas.isNull() && notas.toBool() && cbo("cboNotas")->Text() == "No" &&
      Utiles().ExisteRegistro(base, "Restricciones", "Cuit=? And Id_Tramite=? And res_EsNota=True", ClaveTramite())) {
    if (!Pregunta(this, Lineas({"Existe al menos una Nota Cargada para este Trámite.",
                                "Si confirma el cambio se eliminará dicho dato."},
                               "Confirma el Cambio de Carga de Notas ?")))
      return false;
    BorrarNotas(base);
  }
  // 5. The row.
  Columnas alInsertar;
  if (alta)
    alInsertar = {{"det_Pdo", qlonglong(vgl_Partido)},
                  {"det_Pda", qlonglong(vgl_Partida)},
                  {"Id_EstadoP", 2},
                  {"det_Intere", vgs_Interesado}};
  Columnas c = ColumnasNomenclatura(p, 13);
  if (vgl_IdSubtra == 1 || vgl_IdSubtra == 2) txt("txtSub")->SetText("0");
  c.emplace_back("det_SubP", txt("txtSub")->Text());
  c.emplace_back("det_Nomen", TextoNomenclatura(Partes()));
  c.emplace_back("Id_TipoParc", 1);
  c.emplace_back("Id_EstadoC", nuevo >= 0 ? QVariant(nuevo) : QVariant());
  c.emplace_back("det_Notas", cbo("cboNotas")->Text() == "Si");
  if (vgl_IdSubtra != 1) {
    c.emplace_back("det_PlPdo", txt("txtPlPdo")->Text());
    c.emplace_back("det_PlOrd", txt("txtPlOrden")->Text());
    c.emplace_back("det_PlAno", static_cast<qlonglong>(fgd_Val(txt("txtPlAno")->Text())));
  }
  EscribirParcela(alta, ordinal, c, alInsertar);
  return true;
}

void frmControlPH::cmdSiguiente_Click() {
  CBaseDatos& base = *vgo_Base;
  vgb_Ampliacion = false;
  bool construida = false, enConstruccion = false;
  try {
    db::RecordsetPtr rs = vgo_RsDetalle;
    if (rs && rs->RecordCount() > 0) {
      for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const qlonglong est = Id(rs->Value("Id_EstadoC"));
        if (est == 1) construida = true;
        else if (est == 2) enConstruccion = true;
        else if (est == 3) {
          if (vgl_IdSubtra == 3) return FinalizarTramite();
          vgb_Plano = false;
        }
        if (rs->Value("det_Nomen").isNull()) {
          Mensaje().MostrarError("Debe Cargar Obligatoriamente la Nomenclatura Catastral", nullptr, 0);
          return;
        }
      }
    }
    if (txt("txtCircunscripcion")->Text().trimmed().isEmpty()) {
      Mensaje().MostrarError("Debe Cargar Obligatoriamente la Circunscripción", nullptr, 0);
      return;
    }
    vgv_Subparcela = txt("txtSub")->Text().trimmed();
    TodoONada(base, [&] { CrearFormulariosPH(base, enConstruccion, construida); });
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }
  if (!Enlaces().mostrarLista) {
    Aviso(this,
          "Se crearon los formularios de la declaración del trámite. El navegador de la declaración no está "
          "disponible en esta versión.",
          vbInformation);
    return;
  }
  Hide();
  Enlaces().mostrarLista();
}

void frmControlPH::FinalizarTramite() {
  if (!EnTransaccion([] { vgo_Base->Ejecutar("Update Tramites Set tra_Final='Si' Where Cuit=? And Id_Tramite=?", ClaveTramite()); }))
    return;
  if (ServicioDialogos::Mensaje(this, "Trámite Finalizado - Vuelve a la Pantalla Inicial ?", vbYesNo, "KVX") == vbYes)
    cmdCancelar_Click();
}

void frmControlPH::cmdAnterior_Click() {
  Hide();
  Instancia<procedure::frmVIL>().Show(vbModeless);
}

void frmControlPH::cmdCancelar_Click() {
  Unload();
  Descargar<procedure::frmVIL>();
  procedure::VolverALista();
}

}  // namespace kvx::parcels
