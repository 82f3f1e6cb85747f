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
#include "sections/SeccionExtras.h"

namespace kvx::sections::owners {

using namespace kvx::forms;

const QString Etiquetas::etiquetaVisible = QStringLiteral("VISIBLE=%0%1%2%3%4%;");
const QString Etiquetas::oculto = QStringLiteral("VISIBLE=;");

Etiquetas::Etiquetas(const QString& dta)
    : textoRequerido("ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=" + dta + ";"),
      textoOpcional("ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=;DTA=" + dta + ";"),
      listaRequerida("ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=-1;DTA=" + dta + ";"),
      listaOpcional("ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;DTA=" + dta + ";"),
      listaOculta("ENABLED=%1%2%3%;VISIBLE=;REQ=NO;DEF=-1;DTA=" + dta + ";") {}

namespace {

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
    const bool antes = o->blockSignals(true);
    o->setAutoExclusive(false);
    o->setChecked(k == i);
    o->setAutoExclusive(true);
    o->blockSignals(antes);
  }
  if (i >= 0) ReglaOpcionCalle(v, b, e, i);
}

void MostrarOpcionGuardada(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, bool entre,
                           const QString& esquina) {
  ElegirOpcionCalle(v, b, e, entre ? 0 : esquina.isEmpty() ? 2 : 1);
}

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
        if (on) ReglaOpcionCalle(v, b, e, i);
      });
  if (auto* s = v.Ctl<QCheckBox>(b.sinNumero))
    QObject::connect(s, &QCheckBox::toggled, &v, [&v, b, e] { ReglaSinNumero(v, b, e); });
  for (const QString& n : {b.calle, b.cuerpo, b.depto, b.entre1, b.entre2, b.esquina, b.localidad})
    FiltroApostrofe::En({v.Buscar(n)}, FiltroApostrofe::RechazoDelPegado);
}

void CopiarDireccion(const FrmMantenimiento& v, const BloqueDomicilio& b) {
  vgs_CopCalle = Texto(v, b.calle);
  vgs_CopNumero = Texto(v, b.numero);
  vgs_CopKm = Texto(v, b.km);
  vgb_CopSinNumero = Tildado(v, b.sinNumero);
  vgb_CopMedio = Tildado(v, b.medio);
  vgs_CopCuerpo = Texto(v, b.cuerpo);
  vgs_CopPiso = Texto(v, b.piso);
  vgs_CopDepto = Texto(v, b.depto);
  const int op = OpcionCalle(v, b);
  vgb_CopEntreCalles = op == 0;
  vgb_CopEsquinaCalle = op == 1;
  vgs_CopEntre1 = Texto(v, b.entre1);
  vgs_CopEntre2 = Texto(v, b.entre2);
  vgs_CopEsquina = Texto(v, b.esquina);
  vgs_CopLocalidad = Texto(v, b.localidad);
  vgs_CopCodPostal = Texto(v, b.codPostal);
  vgs_CopCpa = Texto(v, b.cpa);
  vgs_CopCasilla = Texto(v, b.casilla);
}

void PegarDireccion(FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, int provincia) {
  PonerTexto(v, b.calle, vgs_CopCalle);
  PonerTexto(v, b.numero, vgs_CopNumero);
  PonerTexto(v, b.km, vgs_CopKm);
  if (auto* s = v.Ctl<QCheckBox>(b.sinNumero)) {
    s->setChecked(vgb_CopSinNumero);
    ReglaSinNumero(v, b, e);
  }
  if (auto* m = v.Ctl<QCheckBox>(b.medio)) m->setChecked(vgb_CopMedio);
  PonerTexto(v, b.cuerpo, vgs_CopCuerpo);
  PonerTexto(v, b.piso, vgs_CopPiso);
  PonerTexto(v, b.depto, vgs_CopDepto);
  ElegirOpcionCalle(v, b, e, vgb_CopEntreCalles ? 0 : vgb_CopEsquinaCalle ? 1 : 2);
  PonerTexto(v, b.entre1, vgs_CopEntre1);
  PonerTexto(v, b.entre2, vgs_CopEntre2);
  PonerTexto(v, b.esquina, vgs_CopEsquina);
  PonerTexto(v, b.localidad, vgs_CopLocalidad);
  if (QWidget* p = v.Buscar(b.provincia)) ElegirIndice(p, provincia < CantidadItems(p) ? provincia : -1);
  PonerTexto(v, b.codPostal, vgs_CopCodPostal);
  PonerTexto(v, b.cpa, vgs_CopCpa);
  PonerTexto(v, b.casilla, vgs_CopCasilla);
}

bool EnBlanco(const QString& texto) { return texto.trimmed().isEmpty(); }

qlonglong EnteroInicial(const QString& texto) {
  const QString t = texto.trimmed();
  int n = 0;
  while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
  return n == 0 ? 0 : t.left(n).toLongLong();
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
      if (!t->hasFocus()) fgb_ValidarCPA(t, exigirB);
    });
  });
}

}  // namespace kvx::sections::owners
