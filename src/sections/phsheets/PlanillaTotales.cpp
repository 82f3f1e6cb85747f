// The sheet's totals, all in hundredths: those of the edit line from the
// typed values, and the stored row, superposed and unit totals from the
// stored row and its stored sub-rows.

#include "sections/phsheets/Planilla.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/phsheets/Interno.h"

namespace kvx::sections::phsheets {

using namespace kvx::forms;
using namespace interno;

namespace {

// An internal superposed surface: a term of the superposed total too.
bool EsSuperpuesta(const char* control) {
  return std::any_of(kSuperficies.begin(), kSuperficies.end(),
                     [control](const Superficie& s) { return s.superpuesta && std::strcmp(s.control, control) == 0; });
}

}  // namespace

long long Centesimos(double v) { return std::llround(v * 100.0); }

long long Planilla::CentesimosCaja(const char* control, bool poner0) {
  auto* t = Caja(control);
  if (t->Text().trimmed().isEmpty()) {
    if (poner0) t->SetText("0");
    return 0;
  }
  const auto v = format::LeerNumero(t->Text());
  return v ? Centesimos(*v) : 0;
}

long long Planilla::MetrosExternos(long ordinal) const {
  long long suma = 0;
  for (const SubLista& s : kSubListas) {
    auto rs = vgo_Base->AbrirRecordset(QString("Select pla_Metros From ") + s.tabla + " Where " + DondeClave(kSubFilasDeLaFila),
                                       db::dbOpenSnapshot, ClaveFila(ordinal) << QString::fromLatin1(d_.marca));
    for (; !rs->EOF_(); rs->MoveNext())
      if (!rs->Value(0).isNull()) suma += Centesimos(rs->Value(0).toDouble());
  }
  return suma;
}

void Planilla::CalcularTotales() {
  long long total = 0, superp = 0;
  for (const char* n : d_.TerminosTotal()) {
    const long long v = CentesimosCaja(n, true);
    total += v;
    if (EsSuperpuesta(n)) superp += v;
  }
  const long ordinal = vml_Modo == Alta ? ProximoOrdinalPlanilla() : OrdinalActual();
  if (conFilas_) {
    Proteger([&] {
      const long long ext = MetrosExternos(ordinal);
      total += ext;
      superp += ext;
    });
  }
  Caja("txtTotSuperP")->SetText(format::AplicarMascara(DeCentesimos(superp), d_.mascara));
  Caja(d_.txtTotal)->SetText(format::AplicarMascara(DeCentesimos(total), d_.mascara));
}

void Planilla::ActualizarTotalesFila(long ordinal) {
  // From what is stored, never from the edit line: a modify that is later
  // cancelled must not leave totals of values that were never saved.
  QStringList cols;
  for (const Superficie& f : kSuperficies) cols << f.columna;
  if (EsComun()) cols << "pla_TotLib" << "pla_TotMT";
  const DondeFilas& f = FilasDeclaradas();
  QString sel = "Select " + cols.join(",") + (EsComun() ? "" : QString(",") + d_.colUnidad) + ",pla_Planta From " +
                f.tabla + " Where " + f.Donde() + " And " + f.ordinal + "=?";
  auto rs = vgo_Base->AbrirRecordset(sel, db::dbOpenSnapshot, ClaveFila(ordinal));
  if (rs->EOF_()) return;
  long long total = 0, superp = 0;
  for (int k = 0; k < cols.size(); ++k) {
    const QVariant v = rs->Value(k);
    const long long c = v.isNull() ? 0 : Centesimos(v.toDouble());
    total += c;
    if (k < int(kSuperficies.size()) && kSuperficies[k].superpuesta) superp += c;
  }
  const long long ext = MetrosExternos(ordinal);
  total += ext;
  superp += ext;
  f.Escribir(Escritura::Actualizar, qlonglong(ordinal), {{d_.colTotal, DeCentesimos(total)}, {"pla_SuperP", DeCentesimos(superp)}});
  if (!EsComun()) ActualizarTotalUnidad(rs->Value(d_.colUnidad));
}

void Planilla::ActualizarTotalUnidad(const QVariant& unidad) {
  if (EsComun()) return;
  const QString u = unidad.toString();
  const DondeFilas& f = FilasDeclaradas();
  const QVariantList clave = f.Clave() << u;
  auto rs = vgo_Base->AbrirRecordset("Select pla_TotPol From " + f.tabla + " Where " + f.Donde() + " And " + d_.colUnidad + "=?",
                                     db::dbOpenSnapshot, clave);
  long long suma = 0;
  for (; !rs->EOF_(); rs->MoveNext())
    if (!rs->Value(0).isNull()) suma += Centesimos(rs->Value(0).toDouble());
  vmd_TotalUnidad = DeCentesimos(suma);
  EscribirFila(Escritura::Actualizar, f.tabla, f.Columnas() << d_.colUnidad, clave, {{d_.colTotUnidad, vmd_TotalUnidad}});
}

void Planilla::ActualizarTotales() {
  const long ordinal = OrdinalActual();
  if (ordinal > 0) {
    // The common surfaces rewrite only the row of the floor shown: while a
    // modify holds another floor, no stored total changes.
    bool escribir = true;
    if (EsComun())
      escribir = CampoActual("pla_Planta").toString() == Caja("txtPlanta")->Text() || vml_Modo != Modificacion;
    if (escribir) EnTransaccion([&] { ActualizarTotalesFila(ordinal); });
  }
  const long modo = vml_Modo;
  const bool editando = modo == Modificacion;
  // Keep what is being typed in a modify: the refresh would show the stored row.
  std::vector<std::pair<TelvarBox*, QString>> guardados;
  QVariant destino, estado;
  if (editando) {
    for (const CampoPlanilla& f : d_.campos) guardados.push_back({Caja(f.control), Caja(f.control)->Text()});
    if (*d_.colDestino) {
      destino = Ctl<ComboBox>("cboDestino")->ListIndex();
      estado = Ctl<ComboBox>("cboEstado")->ListIndex();
    }
  }
  Refrescar();
  if (editando) {
    // The modify goes on over the rows read again: its mode and what was typed are put back.
    vml_Modo = modo;
    for (auto& [t, s] : guardados) t->SetText(s);
    if (*d_.colDestino) {
      Ctl<ComboBox>("cboDestino")->SetListIndex(destino.toInt());
      Ctl<ComboBox>("cboEstado")->SetListIndex(estado.toInt());
    }
    EstablecerModo();
    CalcularTotales();
  }
}

}  // namespace kvx::sections::phsheets
