/*
 * Holds what the step windows share: the key of the current dated row and the writes made under
 * it, the declarations of their buttons, and two window bases. PasoCadena serves steps with one
 * record; VentanaFilasFechadas serves the window that lists the dated rows of a form. The globals
 * vgs_Formu, vgl_OrdParcela and vgo_Fila say which row is meant, so they must be set before a key
 * is built. In the dated window, activation reads the rows and shows one, saving or deleting reads
 * them again, and Siguiente passes position and count to the chain in vgl_NroData and
 * vgl_CantData.
 */
#include "sections/PasoCadena.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/format/Formato.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kConfirmaEliminarLaData[] = "Confirma Eliminar la Data Seleccionada ?";

}  // namespace

namespace kvx::sections {

using namespace kvx::forms;

// The ordinal goes last, after the parcel and the form. The values must keep the order of
// kColumnasFila, since writes pair the two lists by position.
QVariantList ClaveFila() { return ClaveDatas() << qlonglong(vgo_Fila.ordinal); }

QStringList ColumnasFila() { return kColumnasFila; }

// The prefix is put before each column as given, so an alias must bring its own dot: "f." makes
// f.column.
QString WhereFila(const QString& a) {
  QStringList columnas;
  for (const QString& c : kColumnasFila) columnas << a + c;
  return DondeClave(columnas);
}

QString NombreAccesion() { return vgs_Formu + "-" + QString::number(vgo_Fila.ordinal); }

// The form code is bound first because its marker opens the condition; the parcel key follows. It
// opens no transaction, so it can join the one of a larger save, while EstadoFormulario wraps it
// in its own.
void PonerEstadoFormulario(const QString& estado) {
  EscribirFila("Formularios", "frm_Formu=? And " + QString(kWhereFormularios), {}, QVariantList{vgs_Formu} + ClaveParcela(),
               {{"frm_Estado", estado}}, {}, Escritura::Actualizar);
}

bool EstadoFormulario(const QString& estado) {
  return EnTransaccion([&] { PonerEstadoFormulario(estado); });
}

void EscribirDeLaFila(Escritura modo, const QString& tabla, const QStringList& masCols, const QVariantList& masClave,
                      const Columnas& columnas, const Columnas& alInsertar) {
  EscribirFila(modo, tabla, ColumnasFila() + masCols, ClaveFila() + masClave, columnas, alInsertar);
}

// Returns how many items were ticked: with items 0 and 2 of three ticked, two rows are written and
// the answer is 2. It opens no transaction itself, so call it inside one, or a failed insert
// leaves the old ticks already deleted.
int EscribirTildes(const QString& tabla, const QStringList& claveCols, const QVariantList& clave, const QString& columna,
                   const ListaChequeo& lista, const Columnas& ademas) {
  // The key's ticks are rewritten: every stored tick goes, the ticked items are inserted.
  BorrarFilasDe({tabla}, DondeClave(claveCols), clave);
  int tildados = 0;
  for (int i = 0; i < lista.ListCount(); ++i) {
    if (!lista.Selected(i)) continue;
    ++tildados;
    Columnas fila{{columna, lista.ItemData(i)}};
    fila.insert(fila.end(), ademas.begin(), ademas.end());
    EscribirFila(Escritura::Insertar, tabla, claveCols, clave, fila);
  }
  return tildados;
}

QString TagPaso(const QString& accion) { return forms::TagAccion(accion, {0, 1, 4, 5}); }

// The extra text is glued to the condition as it is, so it must begin with its own " And ". Its
// markers take their values from mas, which are bound after those of the row key.
long ContarFila(const QString& tabla, const QString& extra, const QVariantList& mas) {
  auto rs = vgo_Base->AbrirRecordset("Select Count(*) From " + tabla + " Where " + QString(kWhereFila) + extra,
                                     db::dbOpenSnapshot, ClaveFila() + mas);
  const long n = rs->EOF_() ? 0 : long(rs->Value(0).toLongLong());
  rs->Close();
  return n;
}

std::vector<DeclControl> BotonesPaso(const ColumnaPaso& c) {
  using T = TipoControl;
  std::vector<DeclControl> v = Botones({c.xMant, 555, 555, Botonera::Paso}, {{Boton::Modificar, "Mod", c.yMod, "Modificar"},
                                                                           {Boton::Aceptar, "Acep", c.yAcep, "Aceptar"},
                                                                           {Boton::Cancelar, "Canc", c.yCanc, "Cancelar"}});
  // A negative position leaves the button out, for steps that never offer Siguiente or Finalizar;
  // ConectarPaso copes with either missing.
  if (c.ySiguiente >= 0) v.push_back({"cmdSiguiente", T::CommandButton, "Siguiente", c.xPaso, c.ySiguiente, 975, 675, kTagOfrecido});
  if (c.yFinalizar >= 0) v.push_back({"cmdCerrar", T::CommandButton, "Finalizar", c.xPaso, c.yFinalizar, 975, 675, kTagOfrecido});
  v.push_back({"cmdAnterior", T::CommandButton, "Anterior", c.xPaso, c.yAnterior, 975, 675, TagPaso("<")});
  return v;
}

std::vector<DeclControl> OpcionesEstado(const QString& marco, int x0, int x1, int x2, int top, const QString& tag) {
  using T = TipoControl;
  return {{"opEstado(0)", T::OptionButton, "Bueno", x0, top, 1300, 255, tag, marco},
          {"opEstado(1)", T::OptionButton, "Regular", x1, top, 1300, 255, tag, marco},
          {"opEstado(2)", T::OptionButton, "Malo", x2, top, 900, 255, tag, marco}};
}

// The stored state counts from 1 while the options count from 0: "Regular", opEstado(1), gives 2.
// Zero means that none is chosen.
int PasoCadena::EstadoElegido() const {
  for (int i = 0; i < 3; ++i)
    if (auto* o = Ctl<QRadioButton>("opEstado", i); o && o->isChecked()) return i + 1;
  return 0;
}

// The inverse of EstadoElegido: 2 checks opEstado(1), and 0 leaves all three unchecked.
void PasoCadena::ElegirEstado(int estado) {
  for (int i = 0; i < 3; ++i) {
    auto* o = Ctl<QRadioButton>("opEstado", i);
    if (!o) continue;
    // Qt does not let the checked button of an exclusive group be unchecked, so without lifting
    // this for a moment a state of 0 would leave the previous choice on screen.
    o->setAutoExclusive(false);
    o->setChecked(i + 1 == estado);
    o->setAutoExclusive(true);
  }
}

void PasoCadena::cmdMant_Click(int indice) {
  Proteger([&] { FrmMantenimiento::cmdMant_Click(indice); });
}

PasoCadena::PasoCadena(const QString& nombre, int ayuda, QWidget* parent) : VentanaSeccion(parent) {
  setObjectName(nombre);
  Ayuda(ayuda);
}

void PasoCadena::DeclararPaso(const std::vector<DeclControl>& controles, const ColumnaPaso& botones, int ancho, int alto,
                              const QString& datos, const QString& marco) {
  // The controls must exist before the lines below look them up. The data control is used without
  // a null check, so datos has to name one of those declared.
  Declarar(controles + BotonesPaso(botones));
  SetTamanioTwips(ancho, alto);
  SetNombres(datos, marco);
  Buscar(datos)->hide();
  ConectarPaso();
}

void PasoCadena::ConectarPaso() {
  if (auto* b = Ctl<QAbstractButton>("cmdSiguiente"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Siguiente(); }); });
  if (auto* b = Ctl<QAbstractButton>("cmdCerrar"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Finalizar(); }); });
  if (auto* b = Ctl<QAbstractButton>("cmdAnterior"))
    connect(b, &QAbstractButton::clicked, this, [this] { Proteger([this] { Anterior(); }); });
}

void PasoCadena::EstablecerModo() {
  // The two empty modes are folded into their plain ones, so a step with no record yet gets the
  // same buttons as one that has it.
  if (vml_Modo == Consulta || vml_Modo == ConsultaVacia) vml_Modo = Consulta;
  else if (vml_Modo == ConsultaEditable || vml_Modo == ConsultaEditableVacia) vml_Modo = ConsultaEditable;
  Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
}

std::vector<DeclControl> BotonesFilas(const ColumnaFilas& c) {
  using T = TipoControl;
  return Botones({c.xMant}, {{Boton::Alta, "Alta", c.yAlta, "Agregar", 0},
                             {Boton::Modificar, "Mod", c.yMod, "Modificar", 1},
                             {Boton::Baja, "Elim", c.yElim, "Eliminar", 2},
                             {Boton::Aceptar, "Acep", c.yAcep, "Aceptar", 3},
                             {Boton::Cancelar, "Canc", c.yCanc, "Cancelar", 4}}) +
         std::vector<DeclControl>{
      {"cmdSiguiente", T::CommandButton, "Siguiente", c.xPaso, c.ySiguiente, 975, 675, kTagOfrecido},
      {"cmdAnterior", T::CommandButton, "Anterior", c.xPaso, c.yAnterior, 975, 675, TagPaso("<")},
  };
}

QVariantList ClaveDatas() { return ClaveDeLaParcela(vgl_OrdParcela) << vgs_Formu; }

// ClaveDatas is handed over as a function and not as values, because the window is built once
// while the current parcel and form may change. The controls are not touched here; ConectarFilas
// does that once they are declared.
VentanaFilasFechadas::VentanaFilasFechadas(int ayuda, QWidget* parent) : VentanaSeccion(parent), ayuda_(ayuda) {
  ConTituloTramite();
  SetNombres("dtaDatas", "fraDatas");
  DeclararFilas(Lista({.tabla = "FormuDatas",
                       .pregunta = kConfirmaEliminarLaData,
                       .columnas = kColumnasDatas,
                       .clave = ClaveDatas}));
}

void VentanaFilasFechadas::cmdMant_Click(int indice) {
  Proteger([&] { FrmMantenimiento::cmdMant_Click(indice); });
}

// Call it after the controls are declared: each one is used without a null check.
void VentanaFilasFechadas::ConectarFilas() {
  SetCaption(QString(kvx::textos::ControlDeCaptura));
  Buscar("dtaDatas")->hide();
  Ctl<Dasmor>("txtData")->SetSeparador('/');
  Ctl<GrillaDatos>("dbgDatas")->SetDataSource(Ctl<ControlDatos>("dtaDatas"));
  connect(Ctl<QAbstractButton>("cmdSiguiente"), &QAbstractButton::clicked, this, [this] { Proteger([this] { Siguiente(); }); });
  connect(Ctl<QAbstractButton>("cmdAnterior"), &QAbstractButton::clicked, this, [this] { Proteger([this] { Anterior(); }); });
}

QString VentanaFilasFechadas::TituloVentana() const {
  return QString::fromUtf8("Generación de Accesión Legal - Formulario ") + vgs_Formu;
}

// Clears the position and count left by an earlier chain, so that activation does not move to a
// row of another form.
void VentanaFilasFechadas::Preparar() {
  vgl_NroData = 0;
  vgl_CantData = 0;
  Ctl<Dasmor>("txtData")->SetFechaReferencia(format::FechaPantalla(FechaReferencia()));
}

void VentanaFilasFechadas::AbrirFilas(const QString& orden) {
  LeerDeclaradas("Order By " + orden);
}

// The order here comes from OrdenFilas, while activation sorts by the ordinal, so a row's position
// may differ between the two. Code that must return to a row after a refresh goes by its ordinal.
void VentanaFilasFechadas::RefrescarDatos() {
  Proteger([this] {
    AbrirFilas(OrdenFilas());
    DefinoGrilla();
    EstablecerModo();
  });
}

void VentanaFilasFechadas::Form_Activate() {
  HelpContextID = ayuda_;
  Proteger([this] {
    AlActivar();
    // A window can be activated again in the middle of an edit; reading the rows then would
    // discard what has been typed.
    if (Editando()) return;
    AbrirFilas(FilasDeclaradas().ordinal);
    // The row the chain comes back on; a count of another form's rows left
    // over is ignored.
    if (vgl_NroData > 0 && vgl_NroData < Filas()) Datos()->SetAbsolutePosition(vgl_NroData);
    FilasLeidas();
    EstablecerModo();
    MostrarFila();
  });
}

// Without a row the controls are cleared and SinFila has its say; the mode is left to the caller
// in that case.
void VentanaFilasFechadas::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, NombreMarco(), false);
    SinFila();
    return;
  }
  Utiles().MostrarRegistro(this, "dtaDatas", rs, QString(), false);
  FilaMostrada(*rs);
  EstablecerModo();
}

void VentanaFilasFechadas::Accion(const QString& acc) {
  if (acc == QLatin1String("M")) {
    // Noted before the base class acts, while the recordset still stands on the row to be
    // modified. With no current row both fall back to empty values.
    const bool hay = HayFilaActual();
    ordinalGuardado_ = hay ? long(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
    fechaAnterior_ = hay ? Datos()->Recordset()->Value("frm_Data").toDate() : QDate();
  }
  VentanaSeccion::Accion(acc);
  if (acc == QLatin1String("A")) TrasAlta();
}

void VentanaFilasFechadas::Cancelar() {
  ControlDatos* d = Datos();
  // The mode changes first, since moving to the row shows it again and applies the mode in force.
  vml_Modo = Consulta;
  if (d->RecordCount() < 1) MostrarFila();
  else d->SetAbsolutePosition(std::max(0L, d->AbsolutePosition()));  // shows the row again
  EstablecerModo();
}

// An addition takes the next free ordinal; otherwise the current row's ordinal is used, or the one
// noted when the modification began if there is no current row. The result waits in
// ordinalEscrito_ until TrasGuardar adopts it, so a save that fails leaves ordinalGuardado_ as it
// was.
long VentanaFilasFechadas::EscribirDatas(const Columnas& columnas) {
  const DondeFilas& f = FilasDeclaradas();
  long ordinal = ordinalGuardado_;
  if (vml_Modo == Alta) ordinal = f.Proximo();
  else if (HayFilaActual()) ordinal = long(Datos()->Recordset()->Value(f.ordinal).toLongLong());
  f.Escribir(vml_Modo == Alta ? Escritura::Insertar : Escritura::Actualizar, qlonglong(ordinal), columnas);
  ordinalEscrito_ = ordinal;
  return ordinal;
}

// Reading the rows again loses the position, so the saved row is found by its ordinal and then
// shown.
void VentanaFilasFechadas::TrasGuardar() {
  ordinalGuardado_ = ordinalEscrito_;
  vml_Modo = Consulta;
  RefrescarDatos();
  VolverAFila(ordinalGuardado_);
  MostrarFila();
}

// The question comes first, asked even where the row is not deleted here.
void VentanaFilasFechadas::Eliminar() {
  if (!Pregunta(kConfirmaEliminarLaData)) return;
  if (!HayFilaActual() || !Borrable()) return;
  const DondeFilas& f = FilasDeclaradas();
  const qlonglong k = Datos()->Recordset()->Value(f.ordinal).toLongLong();
  // Everything that hangs from the row goes with it (the tables a window
  // declares and what BorrarDeLaFila deletes); any failure undoes the whole
  // deletion.
  const bool ok = EnTransaccion([&] {
    BorrarDeLaFila(k);
    BorrarDeclarado(k);
  });
  if (!ok) return;
  vml_Modo = Consulta;
  RefrescarDatos();
  // With no rows left nothing moves to another one, so the controls are cleared by an explicit
  // call.
  if (Filas() < 1) MostrarFila();
  EstablecerModo();
  // Counted in the table after the deletion has ended. When the last row is gone the form goes
  // back to "No_Cargada", in a transaction of its own: a failure there does not bring the rows
  // back.
  auto quedan = vgo_Base->AbrirRecordset("Select Count(*) From " + f.tabla + " Where " + f.Donde(), db::dbOpenSnapshot,
                                         f.Clave());
  const bool vacio = quedan->Value(0).toLongLong() == 0;
  quedan->Close();
  if (vacio) EstadoFormulario("No_Cargada");
}

// Positions count from 0: on the second of three rows it leaves vgl_CantData 3 and vgl_NroData 1.
// Cadena::FilaSiguiente moves on from there, and activation uses the position to return to the
// row.
void VentanaFilasFechadas::Siguiente() {
  if (!HayFilaActual()) return;
  ControlDatos* d = Datos();
  vgl_CantData = d->RecordCount();
  vgl_NroData = d->AbsolutePosition();
  if (vgl_NroData < 0) return;
  SeguirFila();
}

void VentanaFilasFechadas::AbrirParaCorregir() {
  // An addition or modification already under way keeps its mode.
  if (!Editando()) vml_Modo = Modificacion;
  EstablecerModo();
}

// The qualified name is needed: a bare VolverAFila would find this member and hide the free
// function.
void VentanaFilasFechadas::VolverAFila(long ordinal) { sections::VolverAFila(*Datos(), "Id_Ordinal", qlonglong(ordinal)); }

}  // namespace kvx::sections
