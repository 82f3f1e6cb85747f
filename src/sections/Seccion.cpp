/*
 * Carries the life of a section window, from loading and activation through editing, saving and
 * deleting, together with the row declarations that tell it which table rows it owns. Reads run
 * inside a guard and end in the data control; saves go the other way, from bound controls through
 * ColumnasDeclaradas to an insert or update chosen by vml_Modo. DondeFilas builds the Where text
 * and its bound values from the same declaration, and reading, numbering, writing and deleting
 * rely on the two matching in order. Rows must be declared before the first read or delete that
 * uses them, and a declaration that disagrees with the schema throws at once.
 */
#include "sections/Seccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/Tipos.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/format/Formato.h"
#include "schema/Definiciones.h"
#include "platform/forms/Textos.h"
#include "common/Textos.h"

namespace kvx::sections {

using namespace kvx::forms;

QVariantList ClaveParcela() { return ClaveDeLaParcela(vgl_OrdParcela); }

long ParcelaActual() { return vgl_OrdParcela; }

// Blank text answers nullopt, so a caller can tell "nothing typed" from a typed 0. Text that
// cannot be read as a number throws Rechazo with a notice naming the entry, so callers need a
// guard around them.
std::optional<double> NumeroTipeado(const QWidget* caja, const QString& entrada) {
  const QString texto = forms::Caption(caja).trimmed();
  if (texto.isEmpty()) return std::nullopt;
  // A number box reads its text as it shows it (its thousands points, if any).
  const auto* t = qobject_cast<const TelvarBox*>(caja);
  // The box's own objection comes first: its wording reaches the user and the text is not parsed
  // at all.
  if (t && !t->AvisoDeTexto().isEmpty()) throw Rechazo(t->AvisoDeTexto());
  const std::optional<double> n = t && t->EsNumerico() ? t->Leido() : format::LeerNumero(texto);
  if (!n) throw Rechazo(forms::AvisoNoEsNumero(entrada.isEmpty() ? forms::NombreEntrada(caja) : entrada, texto));
  return n;
}

// Blank counts as 0 here, unlike in NumeroTipeado. Halves round away from zero: 2.5 gives 3 and
// -2.5 gives -3.
qlonglong Entero(const QWidget* caja, const QString& entrada) {
  const std::optional<double> n = NumeroTipeado(caja, entrada);
  return n ? std::llround(*n) : 0;
}

// Turns a control into the value to store, choosing by its class. A TelvarBox that is not numeric
// matches none of the special cases and ends in the plain Valor at the bottom. Numeric boxes may
// throw Rechazo, so a save has to collect its columns under a guard.
QVariant ValorDeclarado(const QWidget* c, const QVariant& sinEleccion) {
  if (auto* f = qobject_cast<const Dasmor*>(c)) {
    const QDate d = format::LeerFecha(f->text().trimmed());
    // A date that cannot be read becomes null without any notice; ValidarFecha is the check that
    // tells the user.
    return d.isValid() ? QVariant(d) : QVariant();
  }
  if (auto* b = qobject_cast<const Brenlo*>(c)) return b->Digitos().isEmpty() ? QVariant() : QVariant(b->Digitos().toDouble());
  if (auto* t = qobject_cast<const TelvarBox*>(c); t && t->EsNumerico()) {
    const QString texto = t->text().trimmed();
    // An empty numeric box is stored as zero, not null, and keeps the type of its column: an
    // integer 0 for TipoDatos 2, a 0.0 otherwise.
    if (texto.isEmpty()) return t->TipoDatos() == 2 ? QVariant(qlonglong(0)) : QVariant(0.0);
    if (!t->AvisoDeTexto().isEmpty()) throw Rechazo(t->AvisoDeTexto());
    const std::optional<double> n = format::LeerNumeroCaja(texto, t->AgrupaMiles());
    if (!n) {
      const QString nombre = c->accessibleName().isEmpty() ? c->objectName() : c->accessibleName();
      throw Rechazo(QString(kvx::forms::textos::ElValorNoEsUnNumero).arg(nombre, texto));
    }
    // A whole number stays whole: the value is the one typed, never scaled.
    if (t->TipoDatos() == 2 && std::trunc(*n) == *n && std::abs(*n) < 9e15) return QVariant(qlonglong(*n));
    // Fractions, boxes of another TipoDatos and magnitudes from 9e15 up stay double: 1250 in a
    // TipoDatos 2 box leaves above as an integer, 12.5 leaves here. The limit lies just under
    // 2^53, about 9.007e15, up to which a double holds every integer exactly.
    return QVariant(*n);
  }
  if (auto* k = qobject_cast<const QCheckBox*>(c)) return k->isChecked();
  if (qobject_cast<const QComboBox*>(c) || qobject_cast<const QListWidget*>(c)) {
    const QVariant v = Valor(c);
    // With nothing chosen the caller's sinEleccion is stored, so each window decides what "no
    // choice" means in its table.
    return v.isNull() || !v.isValid() ? sinEleccion : v;
  }
  return Valor(c);
}

// ---- the button column -------------------------------------------------------

QString TagSegunFila(Boton boton, bool visible) {
  // Only the action code is taken from the button's own tag; the modes are replaced by 0, 1, 4 and
  // 5. A tag without ACC gives an empty action.
  const QString tag = forms::TagAccion(etiqueta::Leer(TagBoton(boton), QStringLiteral("ACC")).value_or(QString()), {0, 1, 4, 5});
  return visible ? tag : forms::Oculto(tag);
}

namespace {
// The position of the first row of `d` whose `campo` holds `valor` (a text
// compared as text, anything else as the whole number it holds); -1 when no
// row does. The recordset moves, the data control does not.
long PosicionDe(const ControlDatos& d, const QString& campo, const QVariant& valor) {
  auto rs = d.Recordset();
  if (!rs) return -1;
  const bool texto = valor.typeId() == QMetaType::QString;
  // the field found by its name once, not at every row
  const int k = rs->FieldIndex(campo);
  for (long i = 0; i < rs->RecordCount(); ++i) {
    rs->SetAbsolutePosition(i);
    const QVariant v = k >= 0 ? rs->Value(k) : rs->Value(campo);
    // The type of the value sought decides the comparison: the number 7 matches a field holding
    // "007", the text "7" does not. In the numeric case a null field reads as 0.
    if (texto ? v.toString() == valor.toString() : v.toLongLong() == valor.toLongLong()) return i;
  }
  return -1;
}
}  // namespace

// Answers true only when the row was found. Falling back to the first row moves the data control
// but still answers false, so the caller knows the row it wanted is gone.
bool VolverAFila(ControlDatos& d, const QString& campo, const QVariant& valor, bool siNoLaPrimera) {
  const long i = PosicionDe(d, campo, valor);
  if (i >= 0) {
    d.SetAbsolutePosition(i);
    return true;
  }
  if (siNoLaPrimera && d.RecordCount() > 0) d.SetAbsolutePosition(0);
  return false;
}

QString TituloTramite() { return QString::fromUtf8("Trámites - ") + vgs_Titulo; }

int Caja(const QString& texto, int estilo, const QString& titulo, QWidget* padre) {
  return ServicioDialogos::Mensaje(padre, texto, estilo, titulo);
}

bool PreguntaAtencion(const QString& texto) { return Caja(texto, int(vbYesNo) | vbQuestion) == vbYes; }

void AvisoAtencion(const QString& texto, QObject* foco) { vgo_Mensaje().MostrarAviso(texto, foco, 0); }

void VentanaSeccion::Aviso(const QString& texto, QObject* foco) { Mensaje().MostrarAviso(texto, foco, 0); }

bool VentanaSeccion::Pregunta(const QString& texto) { return PreguntaAtencion(texto); }

// The message service is set before Preparar and the first read because a failed read is reported
// through it. The mode is set to Consulta after Preparar, so a mode chosen there does not last.
void VentanaSeccion::Form_Load() {
  if (tituloTramite_) SetCaption(TituloVentana());
  SetUtiles(&vgo_Utiles());
  SetMensaje(&vgo_Mensaje());
  CargarPatron();
  CentrarFormulario(this, 2, 2);
  if (ayuda_ >= 0) HelpContextID = ayuda_;
  Preparar();
  vml_Modo = Consulta;
  fallaDeLectura_.clear();
  // A window with leerAlActivar_ leaves its first read to Form_Activate, which avoids reading
  // twice on opening.
  if (!leerAlActivar_) PrimeraLectura();
}

// Every read the skeleton makes goes through the guard: a window's read that
// fails is shown and the window goes on with what it has. The same failure
// met again while the window is open (the activation that follows the load
// reads again) is told once.
bool VentanaSeccion::ProtegerLectura(const std::function<void()>& cuerpo) {
  try {
    cuerpo();
    return true;
  } catch (const Rechazo& r) {
    // A refusal with an empty notice ends the read silently. Refusals are not remembered, so the
    // same one is shown each time it occurs.
    if (!r.Aviso().isEmpty()) Mensaje().MostrarAviso(r.Aviso(), nullptr, 0);
  } catch (const std::exception& e) {
    const QString falla = TextoError(e);
    // Only the last failure is kept: A, A, B, A shows A, B and A again. A successful read does not
    // clear it; loading the window does.
    if (falla != fallaDeLectura_) Mensaje().MostrarError(falla, nullptr, 0);
    fallaDeLectura_ = falla;
  }
  return false;
}

void VentanaSeccion::Leer() { ProtegerLectura([this] { RefrescarDatos(); }); }

// Unlike a plain Leer, this also sets up the grid. It runs once at load, or at each activation out
// of editing when leerAlActivar_ is set.
void VentanaSeccion::PrimeraLectura() {
  Leer();
  DefinoGrilla();
  EstablecerModo();
}

void VentanaSeccion::Form_Activate() {
  if (tituloTramite_) SetCaption(TituloVentana());
  if (ayuda_ >= 0) HelpContextID = ayuda_;
  // Reading again while editing could move the current row and overwrite what the user has typed,
  // so only the caption and the help topic are renewed.
  if (Editando()) return;
  if (leerAlActivar_) {
    PrimeraLectura();
    return;
  }
  Leer();
  EstablecerModo();
}

void VentanaSeccion::Accion(const QString& acc) {
  if (acc == QLatin1String("O")) {
    // A check that reads a typed number may refuse it: shown, the window kept editing.
    Proteger([this] { Aceptar(); });
    return;
  }
  if (acc == QLatin1String("C")) {
    Cancelar();
    return;
  }
  FrmMantenimiento::Accion(acc);
}

bool VentanaSeccion::GuardarDatos() {
  // Validar may read a typed number and refuse it: shown, nothing saved.
  bool valido = false;
  // Validation ends before the transaction opens, so a refusal or a question to the user never
  // holds one open. Both a thrown refusal and a plain false from Validar stop the save.
  if (!Proteger([&] { valido = Validar(); }) || !valido) return false;
  return EnTransaccion([this] { Guardar(); });
}

void VentanaSeccion::Cancelar() {
  vml_Modo = Consulta;
  // Both branches make the same two calls; the order matters because the later one has the last
  // word on a control that both touch. Windows whose mode tags must prevail over the shown row set
  // filaAntesDelModo_.
  if (filaAntesDelModo_) {
    MostrarFila();
    EstablecerModo();
    return;
  }
  EstablecerModo();
  MostrarFila();
}

// Does not call MostrarFila; a caller that needs the fields refreshed, such as
// EliminarConPregunta, calls it afterwards.
void VentanaSeccion::Consultar() {
  vml_Modo = Consulta;
  Leer();
  EstablecerModo();
}

// Gathers the columns of a save from the controls that have a data field and whose DTA tag names
// this window's data control, limited to `marco` when one is given. An adjustment replaces the
// control of the same field whatever its case: with "FECHA" in `ajustes`, a box bound to "Fecha"
// is left out.
Columnas VentanaSeccion::ColumnasDeclaradas(const Columnas& ajustes, const QString& marco) const {
  auto ajuste = [&](const QString& campo) {
    return std::find_if(ajustes.begin(), ajustes.end(),
                        [&](const auto& a) { return a.first.compare(campo, Qt::CaseInsensitive) == 0; });
  };
  Columnas c;
  for (QWidget* w : Controles()) {
    const QString campo = DataField(w);
    if (campo.isEmpty()) continue;
    const auto dta = etiqueta::Leer(Tag(w), QStringLiteral("DTA"));
    if (!dta || dta->trimmed().compare(NombreDatos(), Qt::CaseInsensitive) != 0) continue;
    if (!marco.isEmpty() && !DentroDe(w, marco)) continue;
    // Skipping before the value is read matters: a replaced control may hold text that would
    // otherwise throw Rechazo.
    if (ajuste(campo) != ajustes.end()) continue;
    c.emplace_back(campo, ValorDeclarado(w, sinEleccion_));
  }
  for (const auto& a : ajustes) c.push_back(a);
  return c;
}

void VentanaSeccion::EscribirDeclarada(const QString& tabla, const QStringList& claveCols, const QVariantList& clave,
                                       const Columnas& ajustes, const Columnas& alInsertar) const {
  const Columnas c = ColumnasDeclaradas(ajustes);
  // Only Alta inserts; any other mode is written as an update.
  sections::EscribirFila(vml_Modo == Alta ? Escritura::Insertar : Escritura::Actualizar, tabla, claveCols, clave, c,
                         alInsertar);
}

void VentanaSeccion::EscribirFilaDeclarada(const QVariant& ordinal, const Columnas& ajustes,
                                           const Columnas& alInsertar) const {
  filas_.Escribir(vml_Modo == Alta ? Escritura::Insertar : Escritura::Actualizar, ordinal, ColumnasDeclaradas(ajustes),
                  alInsertar);
}

void VentanaSeccion::LeerDeclaradas(const QString& orden) {
  // The statement and its bound values come from the same declaration, which keeps the markers and
  // the values in step.
  AbrirDatos(*vgo_Base, filas_.Select(orden), filas_.tipo, filas_.Clave());
}

bool VentanaSeccion::ValidarFecha(const QString& control) {
  auto* f = Ctl<Dasmor>(control);
  if (format::LeerFecha(f->text().trimmed()).isValid()) return true;
  Aviso(QString(kvx::textos::LaFechaIngresadaNoEsValida), f);
  return false;
}

// Only stores the declaration; the grid itself is touched later, in DefinoGrilla.
void VentanaSeccion::DeclararGrilla(const QString& grilla, std::vector<Columna> columnas) {
  grilla_ = grilla;
  columnas_ = std::move(columnas);
}

void VentanaSeccion::DeclararGrillaEnlazada(const QString& grilla, std::vector<Columna> columnas) {
  DeclararGrilla(grilla, std::move(columnas));
  enlazarGrilla_ = true;
}

void VentanaSeccion::DefinoGrilla() {
  if (grilla_.isEmpty()) return;
  auto* g = Ctl<GrillaDatos>(grilla_);
  if (g && enlazarGrilla_) g->SetDataSource(Datos());
  DefinirColumnas(g, columnas_);
}

bool VentanaSeccion::HayFilaActual() const {
  ControlDatos* d = Datos();
  return d && d->HayFilaActual();
}

// Null when there is no current row, so callers must test it before reading a field.
db::RecordsetPtr VentanaSeccion::FilaActual() const { return HayFilaActual() ? Datos()->Recordset() : nullptr; }

// Answers false both when the user declines and when the transaction fails; in either case nothing
// is read again and the window stays on its row.
bool VentanaSeccion::EliminarConPregunta(const QString& pregunta, const std::function<void()>& cuerpo, bool sinIcono) {
  if (sinIcono ? Caja(pregunta, vbYesNo) != vbYes : !Pregunta(pregunta)) return false;
  if (!EnTransaccion(cuerpo)) return false;
  Consultar();
  MostrarFila();
  return true;
}

void VentanaSeccion::DeclararFilas(DondeFilas filas) {
  // Checked before it is stored, so a wrong declaration throws when it is made and not at the
  // first save or delete.
  ComprobarClave(filas);
  filas_ = std::move(filas);
}

void VentanaSeccion::DeclararTambien(DondeFilas filas) {
  ComprobarClave(filas);
  // These rows take part in the marks only; EliminarDeclarado works on filas_ alone.
  tambien_.push_back(std::move(filas));
}

std::vector<declaration::FilasMarca> VentanaSeccion::FilasDeclaradasComoMarca() const {
  std::vector<declaration::FilasMarca> m;
  auto agregar = [&m](const DondeFilas& f) {
    if (f.tabla.isEmpty()) return;
    m.push_back(f.Marcada());
    // Dependent tables take the scope of their parent but not its condition. A table with two
    // dependents gives three marks, its own first.
    for (const QString& d : f.dependientes) m.push_back({d, f.ambitoMarca.value_or(f.ambito)});
  };
  agregar(filas_);
  for (const DondeFilas& f : tambien_) agregar(f);
  return m;
}

// Without a current row nothing is asked and the answer is false, unless the declaration allows it
// with sinFila; `ademas` then receives an invalid ordinal.
bool VentanaSeccion::EliminarDeclarado(const std::function<void(const QVariant&)>& ademas) {
  QVariant ordinal;
  if (!filas_.ordinal.isEmpty()) {
    auto rs = FilaActual();
    if (!rs && !filas_.sinFila) return false;
    // Read before the question and captured by value, so the row deleted is the one that was
    // current when the user asked for it.
    if (rs) ordinal = rs->Value(filas_.ordinal);
  }
  return EliminarConPregunta(
      filas_.pregunta,
      [this, ordinal, &ademas] {
        // The declared rows go first, so `ademas` can no longer read them, but it still shares
        // their transaction.
        BorrarDeclarado(ordinal);
        if (ademas) ademas(ordinal);
      },
      filas_.sinIcono);
}

void VentanaSeccion::BorrarDeclarado(const QVariant& ordinal) const { BorrarFilas(filas_, ordinal); }

void VentanaSeccion::Eliminar() {
  if (!filas_.tabla.isEmpty()) EliminarDeclarado();
}

db::RecordsetPtr VentanaSeccion::FilaParaMostrar(const QString& datos) const {
  ControlDatos* d = datos.isEmpty() ? Datos() : Ctl<ControlDatos>(datos);
  return d ? d->FilaParaMostrar() : nullptr;
}

// Once a row exists, the button's ENABLED and VISIBLE mode lists are emptied; without one its
// design tag is put back. Only the tag changes here, and the reading paths call EstablecerModo
// afterwards.
void VentanaSeccion::OfrecerAlta(const QString& boton, bool hayFila) {
  QWidget* b = Buscar(boton);
  if (!b) return;
  QVariant disenio = b->property("kvxTagDisenio");
  if (!disenio.isValid()) {
    disenio = Tag(b);
    // The design tag is saved at the first call, since later ones find a tag that may already be
    // emptied and could not restore the lists from it.
    b->setProperty("kvxTagDisenio", disenio);
  }
  QString tag = disenio.toString();
  if (hayFila) {
    for (const char* clave : {"ENABLED=", "VISIBLE="}) {
      const int i = tag.indexOf(QLatin1String(clave));
      if (i < 0) continue;
      const int desde = i + int(qstrlen(clave));
      // The list ends at the next semicolon or at the end of the tag: "ENABLED=0,1;VISIBLE=0"
      // becomes "ENABLED=;VISIBLE=".
      const int hasta = tag.indexOf(u';', desde);
      tag.replace(desde, (hasta < 0 ? tag.size() : hasta) - desde, QString());
    }
  }
  SetTag(b, tag);
}

long VentanaSeccion::Filas() const {
  ControlDatos* d = Datos();
  return d ? d->RecordCount() : 0;
}

long VentanaSeccion::PosicionDeOrdinal(long ordinal) const {
  const ControlDatos* d = Datos();
  return d ? PosicionDe(*d, QStringLiteral("Id_Ordinal"), qlonglong(ordinal)) : -1;
}

// ---- where a window's rows live ---------------------------------------------------

QStringList DondeFilas::Columnas() const { return columnas.isEmpty() ? declaration::ColumnasDe(ambito) : columnas; }

// Worked out at every call, so the values follow the current parcel. They must come in the order
// of Columnas(), because Donde() binds by position.
QVariantList DondeFilas::Clave() const {
  if (clave) return clave();
  return declaration::ClaveDe(ambito, ParcelaActual());
}

QString DondeFilas::Donde() const {
  const QString clave = DondeClave(Columnas());
  return condicion.isEmpty() ? clave : clave + " And " + condicion;
}

QString DondeFilas::Select(const QString& orden) const {
  // An order passed in replaces the declared one. It is appended as it stands, so it must bring
  // its own "Order By".
  const QString o = orden.isEmpty() ? this->orden : orden;
  return "Select * From " + tabla + " Where " + Donde() + (o.isEmpty() ? QString() : " " + o);
}

// The numbering is counted within the scope and its condition, so each parcel or procedure has its
// own series.
long DondeFilas::Proximo() const { return ProximoOrdinal(*vgo_Base, tabla, ordinal, Donde(), Clave()); }

bool DondeFilas::Existe(const QVariant& valorOrdinal) const {
  return vgo_Utiles().ExisteRegistro(*vgo_Base, tabla, Donde() + " And " + ordinal + "=?", Clave() << valorOrdinal);
}

void DondeFilas::Escribir(Escritura modo, const QVariant& valorOrdinal, const kvx::Columnas& c,
                          const kvx::Columnas& alInsertar) const {
  QStringList claveCols = Columnas();
  QVariantList claveVals = Clave();
  QString donde = Donde();
  // The ordinal joins the columns, the values and the Where text together, last in all three,
  // which keeps the positions matched. Without a valid ordinal the scope key alone identifies the
  // row.
  if (!ordinal.isEmpty() && valorOrdinal.isValid()) {
    claveCols << ordinal;
    claveVals << valorOrdinal;
    donde += " And " + ordinal + "=?";
  }
  sections::EscribirFila(tabla, donde, claveCols, claveVals, c, alInsertar, modo);
}

FilasMarca DondeFilas::Marcada(const QString& nodo) const {
  // The mark may use a wider or narrower scope and condition than the rows themselves; where none
  // is given it takes theirs.
  return {tabla, ambitoMarca.value_or(ambito), condicionMarca.value_or(condicion), nodo};
}

declaration::Marca DondeFilas::Marca() const { return {{Marcada()}}; }

DondeFilas FilaDelTramite(const QString& tabla, const QString& pregunta) {
  return {.tabla = tabla, .ambito = Ambito::Tramite, .pregunta = pregunta};
}

DondeFilas FilaDeLaParcela(const QString& tabla, const QString& pregunta) {
  return {.tabla = tabla, .ambito = Ambito::Parcela, .pregunta = pregunta};
}

namespace {
// The table's primary key, as the schema creates it.
QStringList ClaveDeLaTabla(const QString& tabla) {
  const schema::DefTabla* t = schema::BuscarTabla(tabla);
  if (!t) throw std::logic_error(("Filas declaradas: la tabla \"" + tabla + "\" no existe").toStdString());
  return t->clave;
}
}  // namespace

// The scope columns must be the leading part of the table's primary key, in its order, ignoring
// case. For a key Cuit, Id_Tramite, Id_Ordinal, the columns Cuit, Id_Tramite pass, while Cuit,
// Id_Ordinal fail at the second.
void ComprobarClave(const DondeFilas& filas) {
  const QStringList clave = ClaveDeLaTabla(filas.tabla);
  const QStringList columnas = filas.Columnas();
  bool cabe = columnas.size() <= clave.size();
  // The length test above keeps clave[i] in range, and `cabe` in the condition stops at the first
  // mismatch.
  for (int i = 0; cabe && i < columnas.size(); ++i) cabe = columnas[i].compare(clave[i], Qt::CaseInsensitive) == 0;
  if (!cabe)
    throw std::logic_error(("Filas declaradas: la clave de \"" + filas.tabla + "\" es " + clave.join(", ") +
                            ", no empieza por " + columnas.join(", "))
                               .toStdString());
}

DondeFilas Lista(DondeFilas filas) {
  if (filas.ordinal.isEmpty()) {
    const QStringList clave = ClaveDeLaTabla(filas.tabla);
    const qsizetype n = filas.Columnas().size();
    // The first key column after the scope becomes the ordinal: with four scope columns in a key
    // of five, clave[4]. An ordinal already declared is kept, and a scope that fills the whole key
    // leaves it empty.
    if (clave.size() > n) filas.ordinal = clave[n];
  }
  return filas;
}

// One Where text serves the table and its dependents, so each dependent needs the same key
// columns, the ordinal and any column the condition names. Without a declared ordinal every row of
// the scope is deleted.
void BorrarFilas(const DondeFilas& filas, const QVariant& ordinal) {
  QString donde = filas.Donde();
  QVariantList clave = filas.Clave();
  if (!filas.ordinal.isEmpty()) {
    donde += " And " + filas.ordinal + "=?";
    clave << ordinal;
  }
  BorrarFilasDe(QStringList{filas.tabla} + filas.dependientes, donde, clave);
}

// ---- one-row sections --------------------------------------------------------

VentanaUnaFila::VentanaUnaFila(DondeFilas fila, QWidget* parent) : VentanaSeccion(parent), fila_(std::move(fila)) {
  ConTituloTramite();
  // The base receives a copy: reading and writing here use fila_, deleting uses filas_, so a later
  // change to one does not reach the other.
  DeclararFilas(fila_);
}

void VentanaUnaFila::RefrescarDatos() {
  // Leida() runs only after a successful read, while the Alta button is brought up to date either
  // way.
  if (ProtegerLectura([&] { AbrirDatos(*vgo_Base, fila_.Select(), fila_.tipo, fila_.Clave()); })) Leida();
  OfrecerAlta("cmdMant(0)", HayFila());
}

void VentanaUnaFila::EscribirFila(const Columnas& columnas) const {
  // The qualifier is needed because the member of the same name hides the free function. No mode
  // is passed, so vml_Modo plays no part in this write.
  sections::EscribirFila(fila_.tabla, fila_.Donde(), fila_.Columnas(), fila_.Clave(), columnas);
}

void VentanaUnaFila::EscribirDeclarada(const Columnas& ajustes) const { EscribirFila(ColumnasDeclaradas(ajustes)); }

bool VentanaUnaFila::BorrarFila(const std::function<void()>& ademas) {
  return EliminarDeclarado([&ademas](const QVariant&) {
    if (ademas) ademas();
  });
}

}  // namespace kvx::sections
