// Which parcel's technical report and professional's notes the procedure
// document sends, and the closing's notice of those it leaves out.
#include "transfer/InformeYNotas.h"
#include "common/Textos.h"

#include <QStringList>

#include <algorithm>
#include <set>

#include "platform/format/Formato.h"

namespace kvx::transfer {

namespace {

// One parcel of the procedure: `ordinal` is matched against the report and notes rows, while
// `nombre` serves only the notice's text. A vector of these keeps the document's parcel order, and
// that order decides which parcel is sent.
struct Parcela {
  long ordinal;
  QString nombre;
};

// Null reads as 0, so a Null type or subtype simply fails the comparisons made with it later.
qlonglong Numero(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// The procedure's rows, bound with the key {cuit, procedure} every read here takes.
const QString kDelTramite = QStringLiteral(" Where Cuit=? And Id_Tramite=?");

// The procedure's parcels in the order the document writes them, each named
// as the navigator's grid shows it: its nomenclature (or provisional letter),
// partido and partida while it has none.
std::vector<Parcela> ParcelasEnOrden(db::CBaseDatos& base, const QVariantList& clave, long& subtipo) {
  bool descendente = false;
  // Without a procedure row the order stays ascending and `subtipo` keeps the value the caller
  // gave it, so callers must initialise it.
  auto t = base.AbrirRecordset(QStringLiteral("Select Id_Tipo, Id_Subtra, tra_Ley10472 From Tramites") + kDelTramite,
                               db::dbOpenSnapshot, clave);
  if (!t->EOF_()) {
    const QVariant ley = t->Value("tra_Ley10472");
    descendente = Numero(t->Value("Id_Tipo")) == 4 && !ley.isNull() && ley.toBool();
    subtipo = long(Numero(t->Value("Id_Subtra")));
  }
  t->Close();
  std::vector<Parcela> parcelas;
  // Only the parcel type is reversed; ordinals ascend within a type in both cases. With ordinal 1
  // of type 1 and ordinals 2 and 3 of type 2, ascending gives 1, 2, 3 and descending gives 2, 3,
  // 1, so the last parcel changes from 3 to 1.
  auto rs = base.AbrirRecordset(QStringLiteral("Select Id_Ordinal, det_Nomen, det_Pdo, det_Pda From TramitesDetalle") +
                                    kDelTramite + QStringLiteral(" Order by Id_TipoParc ") +
                                    (descendente ? QStringLiteral("DESC") : QStringLiteral("ASC")) + QStringLiteral(",Id_Ordinal"),
                                db::dbOpenSnapshot, clave);
  for (; !rs->EOF_(); rs->MoveNext()) {
    QString nombre = rs->Value("det_Nomen").toString().trimmed();
    if (nombre.isEmpty())
      nombre = QString::number(Numero(rs->Value("det_Pdo"))) + u'-' + QString::number(Numero(rs->Value("det_Pda")));
    parcelas.push_back({long(Numero(rs->Value("Id_Ordinal"))), nombre});
  }
  rs->Close();
  return parcelas;
}

// The set collapses several rows of one parcel into one, so a repeated row does not make a parcel
// count twice in the notice. `tabla` and `columna` go into the SQL as text and must be fixed
// names; only the key is bound.
std::set<long> ConFilas(db::CBaseDatos& base, const QString& tabla, const QString& columna, const QVariantList& clave) {
  std::set<long> ordinales;
  auto rs = base.AbrirRecordset(QStringLiteral("Select ") + columna + QStringLiteral(" From ") + tabla + kDelTramite,
                                db::dbOpenSnapshot, clave);
  for (; !rs->EOF_(); rs->MoveNext()) ordinales.insert(long(Numero(rs->Value(0))));
  rs->Close();
  return ordinales;
}

// Walks the parcels rather than the set, which keeps the document order and drops ordinals that
// have no parcel. Parcels 2, 3, 1 with rows for {1, 2, 9} give 2, 1, and `Elegida()` then takes 1.
Enviado EnOrden(const std::vector<Parcela>& parcelas, const std::set<long>& con) {
  Enviado e;
  for (const Parcela& p : parcelas)
    if (con.count(p.ordinal)) e.parcelas.push_back(p.ordinal);
  return e;
}

InformeYNotasEnviados Leer(db::CBaseDatos& base, double cuit, long tramite, std::vector<Parcela>& parcelas, long& subtipo) {
  const QVariantList clave{cuit, qlonglong(tramite)};
  parcelas = ParcelasEnOrden(base, clave, subtipo);
  return {EnOrden(parcelas, ConFilas(base, QStringLiteral("InformeTecnico"), QStringLiteral("Id_OrdPpal"), clave)),
          EnOrden(parcelas, ConFilas(base, QStringLiteral("NotasProfes"), QStringLiteral("Id_Ordinal"), clave))};
}

// One paragraph of the notice for a section that more than one parcel carries.
QString Parrafo(const QString& seccion, const Enviado& e, const std::vector<Parcela>& parcelas) {
  auto nombre = [&](long ordinal) {
    const auto p = std::find_if(parcelas.begin(), parcelas.end(), [&](const Parcela& x) { return x.ordinal == ordinal; });
    return p == parcelas.end() ? QString::number(ordinal) : p->nombre;
  };
  const QString enviada = nombre(e.Elegida());
  QStringList otras;
  // The last entry is the one `Elegida()` returns, so the loop stops before it: 4, 7, 9 leaves 4
  // and 7. Writing `i + 1 < size` avoids the unsigned wraparound that `size - 1` would give on an
  // empty list.
  for (size_t i = 0; i + 1 < e.parcelas.size(); ++i) otras << nombre(e.parcelas[i]);
  const bool varias = otras.size() > 1;
  // The plural branch begins with the `n` that turns `enviará` into `enviarán`, so the text before
  // it must end without a space.
  return QStringLiteral("El paquete lleva un solo dato de <") + seccion + QStringLiteral("> por trámite: se enviará el de la Parcela ") +
         enviada + QStringLiteral(" y no se enviará") + (varias ? QStringLiteral("n los de las Parcelas ") : QStringLiteral(" el de la Parcela ")) +
         format::Enumerar(otras) + QStringLiteral(". Si debe enviarse otro, cárguelo en <") + seccion +
         QStringLiteral("> de la Parcela ") + enviada + u'.';
}

}  // namespace

InformeYNotasEnviados InformeYNotasQueSeEnvian(db::CBaseDatos& base, double cuit, long tramite) {
  std::vector<Parcela> parcelas;
  long subtipo = 0;
  return Leer(base, cuit, tramite, parcelas, subtipo);
}

QString AvisoInformeYNotas(db::CBaseDatos& base, double cuit, long tramite) {
  std::vector<Parcela> parcelas;
  // Stays 0 when the procedure has no row, which selects the ordinary notes title.
  long subtipo = 0;
  const InformeYNotasEnviados e = Leer(base, cuit, tramite, parcelas, subtipo);
  QStringList parrafos;
  if (e.informe.parcelas.size() > 1)
    parrafos << Parrafo(QString(kvx::textos::InformeTecnicoProfesional), e.informe, parcelas);
  if (e.notas.parcelas.size() > 1) {
    // Inspections of types 2005 and 2011 take the notes as their observations.
    const bool observaciones = subtipo == 2005 || subtipo == 2011;
    parrafos << Parrafo(observaciones ? QStringLiteral("Observaciones") : QString(kvx::textos::NotasDelProfesional), e.notas, parcelas);
  }
  return parrafos.join(QStringLiteral("\n"));
}

}  // namespace kvx::transfer
