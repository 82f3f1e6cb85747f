/*
 * Loads the welcome message and shows it in a box. Cargar clears the earlier state, then fills it
 * through Campo and Verdadero; a database error answers false, as a missing table does, so the
 * start-up goes on without a message. True only means a row was read: callers check Activo before
 * Mostrar, which tests nothing itself.
 */
#include "shell/CMsgIni.h"

#include "platform/forms/ServicioDialogos.h"

namespace kvx::shell {

namespace {

// A column the table lacks gives an invalid QVariant, read later as false or empty text.
QVariant Campo(const RecordsetPtr& rs, std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) {
    const int i = rs->FieldIndex(QLatin1String(n));
    if (i >= 0) return rs->Value(i);
  }
  return QVariant();
}

// "-1" and " sí " count as true; "0", "No" and null as false.
bool Verdadero(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return false;
  const QString t = v.toString().trimmed();
  if (t.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 ||
      t.compare(QLatin1String("Sí"), Qt::CaseInsensitive) == 0 ||
      t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
    return true;
  bool ok = false;
  const double n = t.toDouble(&ok);
  return ok && n != 0;
}

}  // namespace

bool CMsgIni::Cargar(db::CBaseDatos& sistema) {
  activo_ = false;
  titulo_.clear();
  texto_.clear();
  try {
    if (!sistema.TableDefs().Existe(QStringLiteral("MsgConfig"))) return false;
    RecordsetPtr rs = sistema.AbrirRecordset(QStringLiteral("Select * From MsgConfig"), db::dbOpenSnapshot);
    if (rs->EOF_()) {
      rs->Close();
      return false;
    }
    activo_ = Verdadero(Campo(rs, {"msg_Activo"}));
    titulo_ = Campo(rs, {"msg_Titulo"}).toString().trimmed();
    texto_ = Campo(rs, {"msg_Texto"}).toString();
    rs->Close();
    // Blank text switches an active row off, so no empty box appears.
    if (texto_.trimmed().isEmpty()) activo_ = false;
    return true;
  } catch (const db::ErrorJet&) {
    return false;
  }
}

void CMsgIni::Mostrar(QWidget* duenio) const {
  forms::ServicioDialogos::Mensaje(duenio, texto_, forms::vbOKOnly + forms::vbInformation,
                                   titulo_.isEmpty() ? QStringLiteral("Bienvenido") : titulo_);
}

}  // namespace kvx::shell
