/*
 * Lists the block surveys of one taxpayer from table Auditoria and lets the user add, change and
 * delete them, import or export their data and build the XML package. Button codes arrive in
 * Accion, which hands them to the private methods; an accepted edit runs through Chequeos,
 * GuardarDatos and TrasGuardar. vgl_NroAuditoria carries the chosen survey between windows: it is
 * set before a dependent window or writer starts, and Form_Activate uses it to return to the same
 * row. The list is reopened after writes, so a change of position follows a reload.
 */
#include "audit/frmAuditoria.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QPushButton>

#include "audit/EnlacesAuditoria.h"
#include "audit/frmAuditoriaDet.h"
#include "audit/frmImporta.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "common/FrmRuta.h"
#include "exchange/Exchange.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace kvx::audit {

using namespace kvx::forms;
using db::ErrorJet;

namespace {

// Title shared by the confirmations and warnings below.
const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);
// Xml, once a survey is shown: offered in every browsing mode.
const QString kTagXml = TagAccion("X", {Consulta, ConsultaEditable, ConsultaVacia, ConsultaEditableVacia});

// The taxpayer number as SQL text, for the export condition, which is handed over as one string
// instead of with parameters.
QString Cuit() { return format::NumeroSql(vgd_Cuit); }

}  // namespace

// The table is created at the first call and is the same object for the whole run. Its entries
// start empty, so callers test an entry before using it.
EnlacesAuditoria& Enlaces() {
  static EnlacesAuditoria tabla;
  return tabla;
}

void MostrarAuditoria() { Instancia<frmAuditoria>().Show(vbModal); }

frmAuditoria::frmAuditoria() {
  setObjectName("frmAuditoria");
  Ayuda(3, "HelpFis.hlp");
  using T = TipoControl;
  // An entry gives name, type, caption, left, top, width, height, tag, container, bound column,
  // label, hint and length; trailing parts may be left out. An empty container places the control
  // directly on the window.
  Declarar(std::vector<DeclControl>{
      {"dtaAudi", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraPpal", T::Frame, "", 60, 0, 7320, 4980, ""},
      {"fraDatos", T::Frame, "", 120, 120, 7080, 3060, "", "fraPpal"},
      {"dbgDatas", T::DBGrid, "", 120, 240, 6120, 2700, TagGrilla(), "fraDatos", "", "", "Relevamientos"},
      {"cmdMant(7)", T::CommandButton, "Imp", 6360, 240, 600, 555, TagAccion("ImpT"), "fraDatos", "", "",
       "Importar Tramite del relevamiento"},
      {"cmdMant(8)", T::CommandButton, "Exp", 6360, 900, 600, 555, TagAccion("ExpT"), "fraDatos", "", "",
       "Exportar Tramite del relevamiento"},
      {"fraCarga", T::Frame, "", 120, 3240, 7080, 1620, "", "fraPpal"},
      {"Label1(0)", T::Label, QString::fromUtf8("Número de trámite"), 120, 300, 1800, 255, "", "fraCarga"},
      {"txtNro", T::TelvarBox, "", 120, 560, 1500, 315, TagDato("dtaAudi", false), "fraCarga", "aud_Nro", "Label1(0)", "", 9},
      {"Label1(1)", T::Label, QString::fromUtf8("Descripción"), 1800, 300, 1800, 255, "", "fraCarga"},
      {"txtDescrip", T::TelvarBox, "", 1800, 560, 5100, 315, TagDato("dtaAudi"), "fraCarga", "aud_Descrip", "Label1(1)", "",
       50},
      {"picMant", T::Image, "", 7440, 0, 1320, 5040, ""},
  } + BotonesMant({7800, 600, 555},
                 {{Boton::Alta, "Alta", 120},
                  {Boton::Modificar, "Mod", 720},
                  {Boton::Baja, "Elim", 1320},
                  {Boton::Aceptar, "Acep", 120, "", 3},
                  {Boton::Cancelar, "Canc", 720, "", 4}}) +
      std::vector<DeclControl>{
          {"cmdMant(5)", T::CommandButton, "Imp", 7800, 1920, 600, 555, TagAccion("IMPORTAR"), "", "", "",
           "Importar Manzana a relevar"},
          {"cmdMant(6)", T::CommandButton, "Xml", 7800, 2520, 600, 555, TagAccion("X"), "", "", "",
           "Generar Archivo de Salida XML"},
          {"cmdSiguiente", T::CommandButton, "Siguiente", 7560, 3360, 1095, 555, TagBoton(Boton::Siguiente)},
          {"cmdAnterior", T::CommandButton, "Anterior", 7560, 4080, 1095, 555, TagBoton(Boton::Anterior)},
  });
  // The width is where picMant starts plus its own width: 7440 + 1320 = 8760.
  SetTamanioTwips(8760, 5040);
  SetCaption("Auditoria");
  // The title bar carries no close button, so the user leaves through Siguiente or Anterior, whose
  // handlers prepare what comes next.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Buscar("dtaAudi")->hide();
  SetNombres("dtaAudi", "fraCarga");
  auto* nro = Ctl<TelvarBox>("txtNro");
  nro->SetTipoDatos(2);
  // Nine digits, as in the mask and the declared length. The largest value stays below 2147483647,
  // so the casts to long further down lose nothing.
  nro->SetNroMax(999999999);
  nro->SetMascara("#########");
  Ctl<GrillaDatos>("dbgDatas")->SetDataSource(dtaAudi());
  connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, &frmAuditoria::cmdSiguiente_Click);
  connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, &frmAuditoria::cmdAnterior_Click);
}

ControlDatos* frmAuditoria::dtaAudi() const { return Ctl<ControlDatos>("dtaAudi"); }

// ---- load, activation, list -----------------------------------------------------

void frmAuditoria::Form_Load() {
  CargarPatron();
  // The captions are abbreviations such as Imp or Xml, so assistive tools also get the tooltip as
  // description.
  for (QWidget* b : Arreglo("cmdMant")) {
    b->setAccessibleName(forms::Caption(b));
    b->setAccessibleDescription(b->toolTip());
  }
  SetCaption(kvx::textos::RelevamientoDeManzana);
  CentrarFormulario(this, 2, 2);
  RefrescarDatos();
  DefinoGrilla();
}

// Reloads on activation because the windows opened from here may have changed the rows. With
// vgl_NroAuditoria at 0 no survey has been chosen and the list stays where the reload left it.
void frmAuditoria::Form_Activate() {
  Ayuda::EstablecerArchivo(fgs_CarpetaPrograma() + "/HelpFis.hlp");
  RefrescarGrilla();
  MostrarFila();
  if (vgl_NroAuditoria != 0) Posicionar(vgl_NroAuditoria);
}

void frmAuditoria::RefrescarDatos() {
  DefinoGrilla();
  RefrescarGrilla();
}

// A failed query is reported and the mode is still applied, so the buttons match whatever the data
// control now holds.
void frmAuditoria::RefrescarGrilla() {
  try {
    // aud_generado comes out as the text Si or No because the grid shows the alias formatoGenero.
    // The filter on Cuit is what lets Posicionar search by aud_Nro alone.
    const QString sql = "Select cuit, aud_Nro, aud_Descrip, iif(aud_generado,'Si','No') as formatoGenero "
              "From Auditoria Where Cuit=? Order by aud_Nro";
    dtaAudi()->Abrir(*vgo_Base, sql, db::dbOpenDefault, {vgd_Cuit});
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  EstablecerModo();
}

void frmAuditoria::DefinoGrilla() {
  DefinirColumnas(Ctl<GrillaDatos>("dbgDatas"), {{QString::fromUtf8("Número"), "aud_Nro", 1200, dbgLeft},
                                                 {QString::fromUtf8("Descripción"), "aud_Descrip", 3500, dbgLeft},
                                                 {"Generado", "formatoGenero", 1200, dbgCenter}});
}

bool frmAuditoria::HayActual() const { return dtaAudi()->HayFilaActual(); }

// 0 means no current row. It cannot be confused with a survey saved here, since NumeroAdmitido
// refuses numbers below 1.
long frmAuditoria::NroActual() const {
  return HayActual() ? long(dtaAudi()->Recordset()->Value("aud_Nro").toLongLong()) : 0;
}

// Moves the list to the survey with that number, or to the first row when the number is not in the
// list, for example after a deletion. An empty list is left alone.
void frmAuditoria::Posicionar(long nro) {
  auto rs = dtaAudi()->Recordset();
  if (!rs || rs->RecordCount() < 1) return;
  rs->FindFirst("aud_Nro=" + QString::number(nro));
  // The search runs on the recordset; the data control is then set to the position found so that
  // the window follows it.
  if (!rs->NoMatch()) dtaAudi()->SetAbsolutePosition(rs->AbsolutePosition());
  else dtaAudi()->MoveFirst();
}

void frmAuditoria::MostrarFila() {
  // While a survey is being added or modified the stored row is not shown, because it would
  // overwrite what the user has typed.
  if (HayActual() && vml_Modo != Alta && vml_Modo != Modificacion) {
    Utiles().MostrarRegistro(this, "dtaAudi", dtaAudi()->Recordset(), QString(), false);
    EstablecerModo();
    // The tag is replaced first and the mode applied afterwards, since the tag is what says in
    // which modes the button is offered.
    SetTag(Buscar("cmdMant(6)"), kTagXml);
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
  } else if (!HayActual()) {
    Utiles().LimpiarControles(this, "fraCarga", false);
  }
}

void frmAuditoria::MostrarAcciones(bool visibles) {
  // Elements 5 to 8 are the block import, Xml, and the import and export of a survey. They are
  // hidden during an edit, so none of them can start on a half-typed survey.
  for (int i = 5; i <= 8; ++i) Buscar(NombreElemento("cmdMant", i))->setVisible(visibles);
  // The Xml button follows the browsing modes once a survey has been shown.
  if (visibles) Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

// Parcels refer to their survey by Cuit and det_Nro, which correspond to Cuit and aud_Nro in
// Auditoria.
bool frmAuditoria::TieneParcelas(long nro) const {
  return Utiles().ExisteRegistro(*vgo_Base, "AuditoriaDetalle", "cuit=? and det_Nro=?", {vgd_Cuit, qlonglong(nro)});
}

// ---- the buttons ---------------------------------------------------------------

void frmAuditoria::Accion(const QString& acc) {
  if (acc == "A") {
    // There is no earlier number when adding. NumeroAdmitido then asks for the parcels of number
    // 0, a number the accept does not admit.
    vml_NroOriginal = 0;
    FrmMantenimiento::Accion(acc);  // adding, fraCarga cleared
    MostrarAcciones(false);
    Buscar("txtNro")->setFocus();
  } else if (acc == "M") {
    if (!HayActual()) return;
    // Kept before editing starts: the number box may change, and the update finds the stored row
    // by this value.
    vml_NroOriginal = NroActual();
    FrmMantenimiento::Accion(acc);
    MostrarAcciones(false);
    Buscar("txtDescrip")->setFocus();
  } else if (acc == "E") {
    Eliminar();
  } else if (acc == "O") {
    Aceptar();
  } else if (acc == "C") {
    Cancelar();
  } else if (acc == "IMPORTAR") {
    Importar();
  } else if (acc == "X") {
    // The package needs at least one parcel already filled in, not merely imported.
    if (!fmv_ExistenDatosCargados()) {
      Mensaje().MostrarError("No se puede Generar el Archivo XML - No Existen Datos Ingresados", nullptr, 0);
      return;
    }
    GenerarXmlRelevamiento();
  } else if (acc == "ImpT") {
    ImportarRelevamiento();
    // The import may have brought in a survey that the open list does not hold yet.
    RefrescarGrilla();
    MostrarFila();
  } else if (acc == "ExpT") {
    ExportarRelevamiento();
  }
}

void frmAuditoria::Eliminar() {
  if (!HayActual()) return;
  const long n = NroActual();
  // -1 is the affirmative answer; anything else abandons the deletion. A survey with parcels asks
  // a second time.
  if (Mensaje().Confirmar("Confirma Eliminar el Número de Relevamiento Seleccionado ?", kAtencion, 0) != -1) return;
  if (TieneParcelas(n) &&
      Mensaje().Confirmar(QString::fromUtf8("Existe información cargada del Trámite seleccionado - Confirma la Eliminación"),
                          kAtencion, 0) != -1)
    return;
  CBaseDatos& base = *vgo_Base;
  EnTransaccion(
      [&] {
        // The parcels go before their survey and both deletions share one transaction, so a
        // failure in the second does not leave a survey stripped of its parcels.
        BorrarFilasDe({"AuditoriaDetalle"}, DondeClave({"Cuit", "det_Nro"}), {vgd_Cuit, qlonglong(n)});
        BorrarFilasDe({"Auditoria"}, DondeClave({"Cuit", "aud_Nro"}), {vgd_Cuit, qlonglong(n)});
      },
      &base);
  RefrescarGrilla();
  // With no survey left, MostrarFila clears the entry boxes, which still show the deleted one.
  if (dtaAudi()->RecordCount() < 1) MostrarFila();
  EstablecerModo();
}

// The checks of the accept, in order: the required entries, the survey's
// number, and a number that the survey's parcels keep from changing.
std::vector<FrmMantenimiento::Chequeo> frmAuditoria::Chequeos() {
  return {Requeridos("fraCarga"), [this] { return NumeroAdmitido(); }};
}

bool frmAuditoria::NumeroAdmitido() {
  const QString texto = Ctl<TelvarBox>("txtNro")->Text().trimmed();
  // toLongLong gives 0 for text that is not a number, so letters, zero and negative values are all
  // refused by the same test.
  if (texto.isEmpty() || texto.toLongLong() <= 0) {
    Mensaje().MostrarError(QString::fromUtf8("Debe Ingresar el Número de Relevamiento"), Buscar("txtNro"), 0);
    return false;
  }
  const long nro = long(texto.toLongLong());
  // GuardarDatos does not renumber parcels, so changing the number would cut them off from their
  // survey. With parcels under 12, typing 13 is refused, while keeping 12 and changing the
  // description passes.
  if (nro != vml_NroOriginal && TieneParcelas(vml_NroOriginal)) {
    MsgBox(QString::fromUtf8("Existe información cargada del Trámite seleccionado.") + "\r\r" +
               QString::fromUtf8("No Puede modificar el Número de Trámite"),
           vbExclamation, kAtencion);
    // Unlike the refusal above, this one ends the edit: the typed values are dropped and the list
    // returns to the survey under its old number.
    vml_Modo = Consulta;
    RefrescarGrilla();
    Posicionar(vml_NroOriginal);
    EstablecerModo();
    MostrarAcciones(true);
    return false;
  }
  return true;
}

// Back to the list, on the survey saved.
void frmAuditoria::TrasGuardar() {
  // The mode changes before the reload because MostrarFila shows no row while it is Alta or
  // Modificacion. GuardarDatos has already left the saved number in vgl_NroAuditoria.
  vml_Modo = Consulta;
  RefrescarGrilla();
  EstablecerModo();
  Posicionar(vgl_NroAuditoria);
  MostrarAcciones(true);
}

bool frmAuditoria::GuardarDatos() {
  CBaseDatos& base = *vgo_Base;
  const long nro = long(Ctl<TelvarBox>("txtNro")->Text().trimmed().toLongLong());
  const QString descr = Ctl<TelvarBox>("txtDescrip")->Text().trimmed();
  const bool existe =
      Utiles().ExisteRegistro(base, "Auditoria", "cuit=? And aud_Nro=?", {vgd_Cuit, qlonglong(nro)});
  if (vml_Modo == Alta && existe) {
    Mensaje().MostrarError(QString::fromUtf8("Número de Relevamiento Duplicado"), nullptr, 0);
    return false;
  }
  // When modifying 12, typing 15 is refused if 15 exists. Leaving 12 also finds a row, but that is
  // the survey itself, so it passes.
  if (vml_Modo != Alta && existe && nro != vml_NroOriginal) {
    Mensaje().MostrarError(QString::fromUtf8("Número de Relevamiento Ya Ingresado"), nullptr, 0);
    return false;
  }
  // One statement, but a refused write must leave nothing behind and the
  // window in its edit mode with what was typed.
  const bool guardado = EnTransaccion(
      [&] {
        // The number is part of the key and may change: the row is the one of the number shown.
        const Columnas columnas{{"aud_Nro", qlonglong(nro)}, {"aud_Descrip", descr}};
        // A new survey starts as not generated. An update leaves aud_generado as it was and looks
        // for the row by vml_NroOriginal, not by the number typed.
        if (vml_Modo == Alta)
          EscribirFila(Escritura::Insertar, "Auditoria", {"Cuit"}, {vgd_Cuit}, columnas, {{"aud_generado", false}});
        else
          EscribirFila("Auditoria", DondeClave({"Cuit", "aud_Nro"}), {}, {vgd_Cuit, qlonglong(vml_NroOriginal)}, columnas, {},
                       Escritura::Actualizar);
      },
      &base);
  if (!guardado) return false;
  // Set only after the write succeeded; TrasGuardar positions the list with it.
  vgl_NroAuditoria = nro;
  return true;
}

void frmAuditoria::Cancelar() {
  // Consulta has to be set before the row is touched, or MostrarFila would keep the abandoned
  // entries on screen.
  vml_Modo = Consulta;
  if (dtaAudi()->RecordCount() < 1) MostrarFila();
  else dtaAudi()->SetAbsolutePosition(dtaAudi()->AbsolutePosition());
  EstablecerModo();
  MostrarAcciones(true);
}

void frmAuditoria::Importar() {
  if (dtaAudi()->RecordCount() > 0 && HayActual()) {
    // Tells the import window which survey receives the parcels. Show is modal, so the reload
    // below runs once that window is done.
    vgl_NroAuditoria = NroActual();
    Instancia<frmImporta>().Show(vbModal);
    RefrescarGrilla();
  }
  Posicionar(vgl_NroAuditoria);
}

// Counts the parcels with det_Cargado set, the mark that the per-parcel window writes on saving.
// No current survey or a database error answers false, which keeps the package from being made.
bool frmAuditoria::fmv_ExistenDatosCargados() {
  if (!HayActual()) return false;
  try {
    auto rs = vgo_Base->AbrirRecordset(
        "Select count(*) As Conta From AuditoriaDetalle Where Cuit=? And det_Nro=? And det_Cargado=True",
        db::dbOpenSnapshot, {vgd_Cuit, qlonglong(NroActual())});
    const long conta = rs->EOF_() ? 0 : long(rs->Value("Conta").toLongLong());
    rs->Close();
    return conta > 0;
  } catch (const ErrorJet& e) {
    Mensaje().MostrarError(e.Description(), nullptr, 0);
    return false;
  }
}

void frmAuditoria::GenerarXmlRelevamiento() {
  // Held in a local so that the generated mark and the final position refer to this survey
  // whatever happens to the global meanwhile.
  const long n = NroActual();
  QDomDocument doc;
  FrmRuta::Mostrar(this);
  if (!FrmRuta::CerroAceptando()) return;
  const QString carpeta = FrmRuta::DevolverRuta();
  // Cleared before the writers run, so that an earlier cancellation does not count against this
  // package; it is tested after them.
  vgb_Cancelo = false;
  vgl_NroAuditoria = n;
  auto& e = Enlaces();
  // Both writers must be linked in, because neither half is useful to the flow below alone. The
  // description is optional and falls back to an empty text.
  if (!e.generarAplicativoFis || !e.generarFiscalizacion) return;
  const QString aclara = e.textoAclara ? e.textoAclara() : QString();
  // The survey counts as generated only when both writers made their part:
  // a descriptor that failed (an existing file, an error) ends here.
  if (!e.generarAplicativoFis(*vgo_Base, doc, carpeta, vgd_Cuit, vgl_IdTramite, vgl_NroAuditoria, aclara)) return;
  const bool hecho =
      e.generarFiscalizacion(*vgo_Base, doc, carpeta, vgd_Cuit, vgl_IdTramite, vgl_NroAuditoria, true, aclara);
  if (!hecho || vgb_Cancelo) return;
  CBaseDatos& base = *vgo_Base;
  EnTransaccion(
      [&] {
        // This mark is what the list shows as Si under Generado.
        EscribirFila(Escritura::Actualizar, "Auditoria", {"Cuit", "aud_Nro"}, {vgd_Cuit, qlonglong(n)},
                     {{"aud_Generado", true}});
      },
      &base);
  RefrescarGrilla();
  Posicionar(n);
}

void frmAuditoria::ImportarRelevamiento() {
  if (MsgBox(QString::fromUtf8("Este Proceso Importa trámites de Relevamiento Generados por esta Aplicación.") +
                 "\r\r" + "PARA USO INTERNO DE LOS PROFESIONALES." + "\r\r" + QString(kvx::textos::ContinuaLaOperacion),
             vbYesNo + vbQuestion, kAtencion) != vbYes)
    return;
  OpcionesArchivo op;
  op.filtro = "Archivos KVX|KVX-T*.txt";
  op.indiceFiltro = 1;
  op.carpetaInicial = exchange::CarpetaAplicativosTemp();
  op.debeExistir = true;
  // Repeats the dialog until a file with an acceptable name is chosen or the user cancels, which
  // returns an empty path.
  for (;;) {
    const QString ruta = ServicioDialogos::AbrirArchivo(this, op);
    if (ruta.isEmpty()) return;
    const QString nombre = QFileInfo(ruta).fileName();
    // The prefix KVX-T takes 5 characters and .txt takes 4, so a name longer than 9 has something
    // between them. KVX-T123.txt has 12 characters, and mid(5, 3) gives 123.
    if (nombre.startsWith("KVX-T", Qt::CaseSensitive) && nombre.length() > 9) {
      exchange::ImportarFiscalizacion(ruta, nombre.mid(5, nombre.length() - 9));
      return;
    }
    MsgBox(QString::fromUtf8("Seleccione un Archivo con Nombre 'KVX-T????.txt' para la Importación "), vbExclamation,
           kAtencion);
  }
}

void frmAuditoria::ExportarRelevamiento() {
  FrmRuta::Mostrar(this);
  if (!FrmRuta::CerroAceptando()) return;
  const QString carpeta = FrmRuta::DevolverRuta();
  if (!HayActual()) {
    MsgBox(kvx::textos::NoHayRegistrosActivos, vbExclamation, kvx::forms::textos::TituloError);
    return;
  }
  vgl_NroAuditoria = NroActual();
  vgs_Titulo = dtaAudi()->Recordset()->Value("aud_Descrip").toString();
  // The condition selects the parcels of this survey in AuditoriaDetalle; the number and
  // description travel along separately.
  exchange::ExportarFiscalizacion("Cuit=" + Cuit() + " And det_Nro=" + QString::number(vgl_NroAuditoria), carpeta,
                                  QString::number(vgl_NroAuditoria), vgs_Titulo);
}

void frmAuditoria::cmdSiguiente_Click() {
  if (!HayActual()) return;
  vgl_NroAuditoria = NroActual();
  // The next window works on imported parcels, so a survey without them stops here.
  if (!TieneParcelas(vgl_NroAuditoria)) {
    Mensaje().MostrarError("No se han Importado los Datos de la Manzana a Relevar", nullptr, 0);
    return;
  }
  // Hidden and not unloaded: cmdCerrar_Click in the per-parcel window looks for this loaded
  // instance and shows it again.
  Hide();
  Instancia<frmAuditoriaDet>().Show(vbModal);
}

void frmAuditoria::cmdAnterior_Click() {
  Unload();
  if (Enlaces().volverALista) Enlaces().volverALista();
  // Form_Activate had switched the help to the survey file; leaving puts the general one back.
  Ayuda::EstablecerArchivo(fgs_CarpetaPrograma() + "/HelpKVX.hlp");
}

}  // namespace kvx::audit
