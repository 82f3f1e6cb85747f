// Removal of one parcel of the open procedure with every row keyed by it.

#include "procedure/BorrarParcela.h"

#include <QSet>
#include <QStringList>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Definiciones.h"

namespace kvx::procedure {

namespace {

const QString kNotas = QStringLiteral("NotasProfes");

// Whether the procedure keeps an observation per parcel in NotasProfes (the
// inspections of class 20, types 2005 and 2011) rather than the one
// professional's note of the procedure. Read from the stored procedure: the
// row is what the removal is about, whichever window runs it.
bool ObservacionPorParcela(const QVariantList& tramite) {
  auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select Id_Tipo, Id_Subtra From Tramites Where ") + DondeTramite(),
                                     db::dbOpenSnapshot, tramite);
  bool por = false;
  if (!rs->EOF_()) {
    const long subtipo = long(rs->Value(1).toLongLong());
    por = rs->Value(0).toLongLong() == 20 && (subtipo == 2005 || subtipo == 2011);
  }
  rs->Close();
  return por;
}

bool HayFila(const QString& tabla, const QString& donde, const QVariantList& valores) {
  auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select * From ") + tabla + QStringLiteral(" Where ") + donde,
                                     db::dbOpenSnapshot, valores);
  const bool hay = !rs->EOF_();
  rs->Close();
  return hay;
}

// The professional's note belongs to the procedure; it is only stored under
// the parcel that was current when it was first saved. When that parcel goes,
// the note goes on under the first remaining parcel that has no row of its
// own (the package sends a note only under a parcel the procedure has), or,
// with no parcel left, under ordinal 1, the one the next parcel takes. With
// every remaining parcel holding a row of its own, the procedure keeps those
// and the removed parcel's row goes with it.
void ConservarNota(const QVariantList& tramite, long ordinal) {
  const QVariantList propia = ClaveDeLaParcela(ordinal);
  if (!HayFila(kNotas, DondeParcela(), propia)) return;
  QVariant destino;
  bool quedan = false;
  auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select Id_Ordinal From TramitesDetalle Where ") + DondeTramite() +
                                         QStringLiteral(" And Id_Ordinal<>? Order by Id_Ordinal"),
                                     db::dbOpenSnapshot, QVariantList(tramite) << qlonglong(ordinal));
  for (; !rs->EOF_() && destino.isNull(); rs->MoveNext()) {
    quedan = true;
    const qlonglong o = rs->Value(0).toLongLong();
    if (!HayFila(kNotas, DondeParcela(), QVariantList(tramite) << o)) destino = o;
  }
  rs->Close();
  if (!quedan) destino = qlonglong(1);
  if (destino.isNull()) {
    BorrarFilasDe({kNotas}, DondeParcela(), propia);
    return;
  }
  if (destino.toLongLong() == ordinal) return;
  EscribirFila(Escritura::Actualizar, kNotas, kColumnasParcela, propia, {{QStringLiteral("Id_Ordinal"), destino}});
}

// The tables that hold a form's rows of a parcel: keyed by the parcel's
// Id_OrdPpal, with the form's code.
QStringList TablasDeFormularios() {
  QStringList l;
  for (const schema::DefTabla& t : schema::Tablas()) {
    if (schema::ColumnaDeParcela(t.nombre) != QLatin1String("Id_OrdPpal")) continue;
    for (const schema::DefCampo& c : t.campos)
      if (QString::fromLatin1(c.nombre).compare(QLatin1String("frm_Formu"), Qt::CaseInsensitive) == 0) l << t.nombre;
  }
  return l;
}

// A horizontal-property procedure holds its forms for the procedure as a
// whole, under ordinal 0, which no parcel removal takes: a form marked loaded
// whose rows all went with the parcel is loaded no more, so that neither the
// navigator nor the form list says "Cargada" with nothing behind it. A form
// that another parcel still fills stays loaded.
void FormulariosSinFilas(const QVariantList& tramite) {
  const QStringList columnas = kColumnasParcela + QStringList{QStringLiteral("frm_Formu")};
  const QVariantList delTramite = QVariantList(tramite) << qlonglong(0);
  QStringList formularios;
  auto rs = vgo_Base->AbrirRecordset(QStringLiteral("Select frm_Formu From Formularios Where ") + DondeParcela() +
                                         QStringLiteral(" And frm_Estado='Cargada'"),
                                     db::dbOpenSnapshot, delTramite);
  for (; !rs->EOF_(); rs->MoveNext()) formularios << rs->Value(0).toString();
  rs->Close();
  const QStringList tablas = TablasDeFormularios();
  for (const QString& f : formularios) {
    bool quedan = false;
    for (const QString& t : tablas)
      if ((quedan = HayFila(t, DondeTramite() + QStringLiteral(" And frm_Formu=?"), QVariantList(tramite) << f))) break;
    if (!quedan)
      EscribirFila(Escritura::Actualizar, QStringLiteral("Formularios"), columnas, QVariantList(delTramite) << f,
                   {{QStringLiteral("frm_Estado"), QStringLiteral("No_Cargada")}});
  }
}

}  // namespace

void BorrarParcelaConSusFilas(long ordinal) {
  const QVariantList tramite = ClaveDelTramite();
  const QVariantList clave = ClaveDeLaParcela(ordinal);
  const bool observaciones = ObservacionPorParcela(tramite);
  QSet<QString> presentes;
  for (const QString& n : vgo_Base->TableDefs().Nombres()) presentes.insert(n.toLower());
  // The schema's tables whose key names a parcel; one the database lacks has
  // no rows. The parcel row goes last, after every row that names it.
  for (const schema::DefTabla& t : schema::Tablas()) {
    if (t.nombre == QLatin1String("TramitesDetalle") || !presentes.contains(t.nombre.toLower())) continue;
    if (t.nombre == kNotas && !observaciones) continue;  // the procedure's note, kept below
    const QString columna = schema::ColumnaDeParcela(t.nombre);
    if (columna.isEmpty()) continue;
    BorrarFilasDe({t.nombre}, DondeClave(kColumnasTramite + QStringList{columna}), clave);
  }
  BorrarFilasDe({QStringLiteral("TramitesDetalle")}, DondeParcela(), clave);
  if (!observaciones && presentes.contains(kNotas.toLower())) ConservarNota(tramite, ordinal);
  if (presentes.contains(QStringLiteral("formularios"))) FormulariosSinFilas(tramite);
}

}  // namespace kvx::procedure
