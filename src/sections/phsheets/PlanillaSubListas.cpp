// The sub-lists every sheet row carries (entrepisos, escaleras, rampas):
// their tables, their sub-rows read for the current row, and the one entry
// that may be open at a time, with its add, modify, accept, cancel and delete.

#include "sections/phsheets/Planilla.h"

#include <QPushButton>

#include "common/Contexto.h"
#include "common/Textos.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/phsheets/Interno.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;
using namespace interno;

const SubLista kSubListas[3] = {{"PlanillaSpEn", "dtaEntre", "dbgEntre", "Entrepisos"},
                                {"PlanillaSpEs", "dtaEsca", "dbgEsca", "Escaleras"},
                                {"PlanillaSpRa", "dtaRamp", "dbgRamp", "Rampas"}};

namespace {

const char* const kPendiente = kvx::textos::TieneUnaOperacionPendiente;

}  // namespace

namespace interno {

void BorrarSubFilas(const QVariantList& claveFila, const char* marca) {
  QStringList tablas;
  for (const SubLista& s : kSubListas) tablas << QString::fromLatin1(s.tabla);
  BorrarFilasDe(tablas, DondeClave(kSubFilasDeLaFila), QVariantList(claveFila) << QString::fromLatin1(marca));
}

}  // namespace interno

void Planilla::AbrirSubLista(int i, long ordinal) {
  const SubLista& s = kSubListas[i];
  // An empty sheet points its sub-lists at every sub-row of the sheet, as the
  // row's key then has no ordinal; its buttons are hidden meanwhile.
  QString donde = DondeTramite();
  QVariantList p = ClaveDelTramite();
  if (ordinal > 0) {
    donde += " And Id_Ordinal=?";
    p << qlonglong(ordinal);
  }
  donde += " And Id_Planilla=?";
  p << QString::fromLatin1(d_.marca);
  Ctl<ControlDatos>(s.datos)->Abrir(*vgo_Base, QString("Select * From ") + s.tabla + " Where " + donde + d_.ordenSub,
                                    db::dbOpenDynaset, p);
}

void Planilla::MostrarSubFila(int i) {
  auto* dta = Ctl<ControlDatos>(kSubListas[i].datos);
  const bool hay = dta->AbsolutePosition() >= 0;
  if (!hay) {
    for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) Caja(Sub(n, i))->SetText(QString());
  } else {
    Utiles().MostrarRegistro(this, kSubListas[i].datos, dta->Recordset(), QString(), false);
  }
  Buscar(Sub("cmdModi", i))->setVisible(hay);
  Buscar(Sub("cmdBaja", i))->setVisible(hay);
}

bool Planilla::Pendiente() {
  if (vmi_OperPendiente == 0) return false;
  sections::Caja(QString::fromUtf8(kPendiente), vbExclamation);
  return true;
}

void Planilla::EstadoSubListas(bool botones) {
  for (int i = 0; i < 3; ++i) {
    Buscar(Sub("fraDatos", i))->setEnabled(false);
    Buscar(Sub("fraSuper", i))->hide();
    Buscar(Sub("fraBot", i))->setVisible(botones);
  }
}


void Planilla::cmdAlta_Click(int i) {
  if (Pendiente()) return;
  vmi_OperPendiente = 1;
  Buscar(Sub("fraSuper", i))->show();
  Buscar(Sub("fraBot", i))->hide();
  Buscar(Sub("fraDatos", i))->setEnabled(true);
  Grilla()->setEnabled(false);
  for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) Caja(Sub(n, i))->SetText(QString());
  Caja(Sub("txtSupExt1", i))->setFocus();
}

void Planilla::cmdModi_Click(int i) {
  if (Pendiente()) return;
  vmi_OperPendiente = 2;
  Buscar(Sub("fraSuper", i))->show();
  Buscar(Sub("fraBot", i))->hide();
  Buscar(Sub("fraDatos", i))->setEnabled(true);
  Grilla()->setEnabled(false);
  Caja(Sub("txtSupExt1", i))->setFocus();
}

void Planilla::cmdOk_Click(int i) {
  for (const char* n : {"txtSupExt1", "txtSupExt2", "txtSupExt3"}) {
    auto* t = Caja(Sub(n, i));
    if (t->Text().isEmpty()) {
      ServicioDialogos::Mensaje(this, QString::fromUtf8("El campo no puede estar vacío"), vbOKOnly, QString());
      t->setFocus();
      return;
    }
  }
  const SubLista& s = kSubListas[i];
  const long dueno = OrdinalActual();
  auto* dta = Ctl<ControlDatos>(s.datos);
  const QString tabla = QString::fromLatin1(s.tabla);
  const QString donde = DondeTramite() + " And Id_Ordinal=?";
  // Sub-rows are numbered across the three sheets, so the look-up of one also
  // names the sheet that owns it.
  const long numero = vmi_OperPendiente == 1
                          ? ProximoOrdinal(*vgo_Base, tabla, "pla_Ordinal", donde, ClaveFila(dueno))
                          : long(dta->Recordset()->Value("pla_Ordinal").toLongLong());
  const QString planta = Caja(Sub("txtSupExt1", i))->Text(), poligono = Caja(Sub("txtSupExt2", i))->Text();
  const QVariantList clave = ClaveFila(dueno) << qlonglong(numero) << QString::fromLatin1(d_.marca);
  const bool ok = EnTransaccion([&] {
    const double metros = NumeroTipeado(Caja(Sub("txtSupExt3", i))).value_or(0.0);
    EscribirFila(Escritura::SegunExista, tabla, kSubFila, clave, {{"pla_Planta", planta}, {"pla_Poligono", poligono}, {"pla_Metros", metros}});
    if (!(EsComun() && vml_Modo == Modificacion && CampoActual("pla_Planta").toString() != Caja("txtPlanta")->Text()))
      ActualizarTotalesFila(dueno);
  });
  if (!ok) return;  // the entry stays open with what was typed
  vmi_OperPendiente = 0;
  CerrarEntradaSubLista(i);
  Grilla()->setEnabled(true);
  ActualizarTotales();
  EnfocarSubLista(i);  // the sub-list read again holds the row just accepted
}

void Planilla::cmdNo_Click(int i) {
  vmi_OperPendiente = 0;
  CerrarEntradaSubLista(i);
  MostrarSubFila(i);
  Grilla()->setEnabled(true);
  ActualizarTotales();
}

void Planilla::CerrarEntradaSubLista(int i) {
  // The sub-list's buttons come back and the keys go to them, to its grid
  // when it holds rows, else to its "Nuevo", before the entry's "Aceptar" or
  // "Cancelar" that held them is hidden: hidden with the keys, it left them
  // on no control at all.
  Buscar(Sub("fraBot", i))->show();
  EnfocarSubLista(i);
  Buscar(Sub("fraSuper", i))->hide();
  Buscar(Sub("fraDatos", i))->setEnabled(false);
}

void Planilla::EnfocarSubLista(int i) {
  auto* grilla = Ctl<GrillaDatos>(kSubListas[i].grilla);
  auto* dta = Ctl<ControlDatos>(kSubListas[i].datos);
  QWidget* destino = grilla && grilla->isVisibleTo(this) && grilla->isEnabled() && dta->AbsolutePosition() >= 0
                         ? static_cast<QWidget*>(grilla)
                         : Buscar(Sub("cmdAlta", i));
  if (destino && destino->isVisibleTo(this) && destino->isEnabled()) destino->setFocus(Qt::OtherFocusReason);
}

void Planilla::cmdBaja_Click(int i) {
  if (Pendiente()) return;
  auto* dta = Ctl<ControlDatos>(kSubListas[i].datos);
  if (dta->AbsolutePosition() < 0) {
    sections::Caja(kvx::textos::NoExistenDatosAEliminar, vbExclamation);
    return;
  }
  const long numero = long(dta->Recordset()->Value("pla_Ordinal").toLongLong());
  const long dueno = OrdinalActual();
  // One external surface of the row, and the row's totals recomputed.
  if (sections::Caja("Confirma Eliminar la Superficie Externa ?", vbYesNo) == vbYes) {
    EnTransaccion([&] {
      BorrarFilasDe({QString::fromLatin1(kSubListas[i].tabla)}, DondeClave(kSubFila),
                    ClaveFila(dueno) << qlonglong(numero) << QString::fromLatin1(d_.marca));
      if (!(EsComun() && vml_Modo == Modificacion && CampoActual("pla_Planta").toString() != Caja("txtPlanta")->Text()))
        ActualizarTotalesFila(dueno);
    });
  }
  ActualizarTotales();
}

}  // namespace kvx::sections::phsheets
