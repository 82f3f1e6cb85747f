/*
 * Reads, fills and enforces one address block of a window, finding its controls through the names
 * in BloqueDomicilio, so the same code serves any block. The rules mostly write tags on the
 * controls, and applying the window's mode again makes those tags count. A click reaches a rule
 * through the signals wired by ConectarBloque, while loading a row or pasting an address calls the
 * same rules directly. The controls themselves hold all the state: copying, pasting and building
 * the columns to save work from what they show at that moment.
 */
#include "sections/owners/Domicilio.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::owners {

using namespace kvx::forms;

const QString Etiquetas::etiquetaVisible = QStringLiteral("VISIBLE=%0%1%2%3%4%;");
const QString Etiquetas::oculto = QStringLiteral("VISIBLE=;");

Etiquetas::Etiquetas(const QString& dta)
    : textoRequerido(TagDato(dta)),
      textoOpcional(TagDato(dta, false)),
      listaRequerida(TagLista(dta)),
      listaOpcional(TagLista(dta, false)),
      listaOculta(Oculto(TagLista(dta, false))) {}

namespace {

// A control that is not found reads as empty text, so callers cannot tell it from an empty box.
QString Texto(const FrmMantenimiento& v, const QString& nombre) {
  QWidget* w = v.Buscar(nombre);
  return w ? Caption(w) : QString();
}
void PonerTexto(FrmMantenimiento& v, const QString& nombre, const QString& t) {
  if (QWidget* w = v.Buscar(nombre)) SetCaption(w, t);
}
bool Tildado(const FrmMantenimiento& v, const QString& nombre) {
  auto* b = v.Ctl<QAbstractButton>(nombre);
  return b && b->isChecked();
}
void Etiquetar(FrmMantenimiento& v, const QString& nombre, const QString& tag) {
  if (QWidget* w = v.Buscar(nombre)) SetTag(w, tag);
}
void AplicarModo(FrmMantenimiento& v) { v.Utiles().AplicarModo(&v, QString::number(v.vml_Modo), true, true); }

}  // namespace

int OpcionCalle(const FrmMantenimiento& v, const BloqueDomicilio& b) {
  for (int i = 0; i < 3; ++i)
    if (auto* o = v.Ctl<QRadioButton>(b.opciones, i); o && o->isChecked()) return i;
  return -1;
}

// Option 2 makes both flags false, which hides the cross streets and the corner alike. Only tags
// change here: text typed under an earlier option stays in its hidden box. The mode has to be
// applied before the focus is moved, because the visible and enabled tests depend on the new tags.
void ReglaOpcionCalle(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, int i) {
  const bool entre = i == 0, esquina = i == 1;
  Etiquetar(v, b.lblEntre1, entre ? Etiquetas::etiquetaVisible : Etiquetas::oculto);
  Etiquetar(v, b.lblEntre2, entre ? Etiquetas::etiquetaVisible : Etiquetas::oculto);
  Etiquetar(v, b.entre1, entre ? e.textoRequerido : Etiquetas::oculto);
  Etiquetar(v, b.entre2, entre ? e.textoRequerido : Etiquetas::oculto);
  Etiquetar(v, b.lblEsquina, esquina ? Etiquetas::etiquetaVisible : Etiquetas::oculto);
  Etiquetar(v, b.esquina, esquina ? e.textoRequerido : Etiquetas::oculto);
  AplicarModo(v);
  const QString foco = entre ? b.entre1 : esquina ? b.esquina : b.localidad;
  if (QWidget* w = v.Buscar(foco); w && w->isVisible() && w->isEnabled()) w->setFocus();
}

void ElegirOpcionCalle(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, int i) {
  for (int k = 0; k < 3; ++k) {
    auto* o = v.Ctl<QRadioButton>(b.opciones, k);
    if (!o) continue;
    // The toggled handler would run the rule from inside the loop, so signals stay blocked and the
    // rule runs once at the end, even for an option that was already selected.
    const bool antes = o->blockSignals(true);
    // Qt refuses to uncheck the selected button of an exclusive group, so without this an i of -1
    // could not clear the three.
    o->setAutoExclusive(false);
    o->setChecked(k == i);
    o->setAutoExclusive(true);
    o->blockSignals(antes);
  }
  // Clearing with -1 runs no rule, so the tags of the previous option stay in force.
  if (i >= 0) ReglaOpcionCalle(v, b, e, i);
}

void MostrarOpcionGuardada(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, bool entre,
                           const QString& esquina) {
  // The between-streets flag wins even when a corner street is stored. A corner made only of
  // spaces is not empty and still selects option 1.
  ElegirOpcionCalle(v, b, e, entre ? 0 : esquina.isEmpty() ? 2 : 1);
}

// Writes the tag without applying the mode; in a paste, the street option that follows applies it.
void ReglaSinNumero(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e) {
  if (Tildado(v, b.sinNumero)) {
    PonerTexto(v, b.numero, QStringLiteral("0"));
    Etiquetar(v, b.numero, e.textoOpcional);
    if (auto* m = v.Ctl<QCheckBox>(b.medio)) m->setChecked(false);
  } else {
    Etiquetar(v, b.numero, e.textoRequerido);
  }
}

void ConectarBloque(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e) {
  for (int i = 0; i < 3; ++i)
    if (auto* o = v.Ctl<QRadioButton>(b.opciones, i))
      QObject::connect(o, &QRadioButton::toggled, &v, [&v, b, e, i](bool on) {
        // Choosing another option also toggles the old button off; only the button going on runs
        // its rule. The lambda copies b and e, so the caller's structures need not outlive the
        // connection.
        if (on) ReglaOpcionCalle(v, b, e, i);
      });
  if (auto* s = v.Ctl<QCheckBox>(b.sinNumero))
    QObject::connect(s, &QCheckBox::toggled, &v, [&v, b, e] { ReglaSinNumero(v, b, e); });
  for (const QString& n : {b.calle, b.cuerpo, b.depto, b.entre1, b.entre2, b.esquina, b.localidad})
    FiltroApostrofe::En({v.Buscar(n)}, FiltroApostrofe::RechazoDelPegado);
}

namespace {

// The text boxes of a block and where the clipboard keeps each, in the order
// a paste fills them; after some of them the paste sets what follows them
// on the form: the two check boxes, the street option, the province.
enum class Luego { Nada, Marcas, Opcion, Provincia };
// Pointers to members pair each box with its clipboard field, so one table drives both copying and
// pasting.
struct CajaCopiada {
  QString BloqueDomicilio::*caja;
  QString CopiaTitular::Direccion::*valor;
  Luego luego = Luego::Nada;
};
using B = BloqueDomicilio;
using D = CopiaTitular::Direccion;
// The order matters: numero comes before Marcas because the rule for a ticked box overwrites the
// pasted number with "0".
const CajaCopiada kCajas[] = {
    {&B::calle, &D::calle},         {&B::numero, &D::numero},   {&B::km, &D::km, Luego::Marcas},
    {&B::cuerpo, &D::cuerpo},       {&B::piso, &D::piso},       {&B::depto, &D::depto, Luego::Opcion},
    {&B::entre1, &D::entre1},       {&B::entre2, &D::entre2},   {&B::esquina, &D::esquina},
    {&B::localidad, &D::localidad, Luego::Provincia},           {&B::codPostal, &D::codPostal},
    {&B::cpa, &D::cpa},             {&B::casilla, &D::casilla},
};

}  // namespace

CopiaTitular::Direccion CopiarDireccion(const FrmMantenimiento& v, const BloqueDomicilio& b) {
  D d;
  for (const CajaCopiada& c : kCajas) d.*c.valor = Texto(v, b.*c.caja);
  d.sinNumero = Tildado(v, b.sinNumero);
  d.medio = Tildado(v, b.medio);
  const int op = OpcionCalle(v, b);
  // Option 2 and no option at all both leave the two flags false, so either one is pasted as
  // option 2.
  d.entreCalles = op == 0;
  d.esquinaCalle = op == 1;
  d.provincia = IndiceElegido(v.Buscar(b.provincia));
  return d;
}

void PegarDireccion(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, const CopiaTitular::Direccion& d) {
  for (const CajaCopiada& c : kCajas) {
    PonerTexto(v, b.*c.caja, d.*c.valor);
    switch (c.luego) {
      case Luego::Marcas:
        // "Sin Número" with its rule (the number "0"), then "y 1/2".
        if (auto* s = v.Ctl<QCheckBox>(b.sinNumero)) {
          s->setChecked(d.sinNumero);
          // Called explicitly because setChecked emits nothing when the box already has that
          // state, yet the number has just been pasted. With "125" pasted and the box ticked, the
          // number ends as "0".
          ReglaSinNumero(v, b, e);
        }
        // Has to follow the rule, which clears this box when "Sin Número" is ticked.
        if (auto* m = v.Ctl<QCheckBox>(b.medio)) m->setChecked(d.medio);
        break;
      case Luego::Opcion:
        ElegirOpcionCalle(v, b, e, d.entreCalles ? 0 : d.esquinaCalle ? 1 : 2);
        break;
      case Luego::Provincia:
        // Positions count from 0: in a list of 24, position 23 is the last accepted and 24 becomes
        // -1.
        if (QWidget* p = v.Buscar(b.provincia)) ElegirIndice(p, d.provincia < CantidadItems(p) ? int(d.provincia) : -1);
        break;
      case Luego::Nada:
        break;
    }
  }
}

// Column names come from each control's data field. Cross streets and corner are written empty
// unless their option is chosen, which keeps text left in hidden boxes out of the row.
Columnas ColumnasDelBloque(const FrmMantenimiento& v, const BloqueDomicilio& b, const QString& columnaEntre) {
  auto columna = [&v](const QString& control) { return DataField(v.Buscar(control)); };
  const int op = OpcionCalle(v, b);
  Columnas c{{columna(b.piso), EnteroInicial(Texto(v, b.piso))},
             {columnaEntre, op == 0},
             {columna(b.entre1), op == 0 ? Texto(v, b.entre1) : QString()},
             {columna(b.entre2), op == 0 ? Texto(v, b.entre2) : QString()},
             {columna(b.esquina), op == 1 ? Texto(v, b.esquina) : QString()}};
  if (Tildado(v, b.sinNumero)) c.emplace_back(columna(b.numero), 0);
  return c;
}

bool EnBlanco(const QString& texto) { return texto.trimmed().isEmpty(); }

// Leading spaces are skipped and only ASCII digits count: " 12B4" gives 12, while "B3" and "-5"
// give 0. A run of digits too long for a qlonglong also gives 0.
qlonglong EnteroInicial(const QString& texto) {
  const QString t = texto.trimmed();
  int n = 0;
  while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
  return n == 0 ? 0 : t.left(n).toLongLong();
}

void CajasNumero(FrmMantenimiento& v, std::initializer_list<CajaNumero> cajas) {
  for (const CajaNumero& c : cajas) {
    auto* t = v.Ctl<TelvarBox>(c.nombre);
    t->SetTipoDatos(2);
    t->SetMaxLength(c.largo);
    t->SetNroMax(c.maximo);
    // A largo of 3 gives the mask "###".
    t->SetMascara(QString(c.largo, u'#'));
  }
}

void ConectarCpa(FrmMantenimiento& v, const QString& nombre, bool exigirB) {
  auto* t = v.Ctl<TelvarBox>(nombre);
  if (!t) return;
  QObject::connect(t, &TelvarBox::LostFocus, &v, [t, exigirB] {
    t->SetText(t->text().toUpper());
    if (EnBlanco(t->text())) return;
    // Checked once the focus has settled where the user moved it, so that
    // giving it back to the box does not report the same text twice.
    QTimer::singleShot(0, t, [t, exigirB] {
      // If the user is already back in the box, the check waits until it is left again.
      if (!t->hasFocus()) fgb_ValidarCPA(t, exigirB);
    });
  });
}

}  // namespace kvx::sections::owners
