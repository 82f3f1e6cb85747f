#include "exchange/Insercion.h"

#include "platform/format/Formato.h"
#include "common/Textos.h"

namespace kvx::exchange::detail {

Insertador::Insertador(db::CBaseDatos& base, QStringList permitidas)
    : base_(base), permitidas_(std::move(permitidas)) {}

const db::CTableDef& Insertador::Definicion(const QString& tabla) {
  const QString clave = tabla.toLower();
  auto it = defs_.find(clave);
  if (it != defs_.end()) return *it;
  bool listada = false;
  for (const QString& p : permitidas_)
    if (p.compare(tabla, Qt::CaseInsensitive) == 0) listada = true;
  if (!listada)
    throw ErrorArchivo(ErrorArchivo::Tabla,
                       QStringLiteral("No se admiten datos para la tabla '%1'.").arg(tabla));
  auto defs = base_.TableDefs();
  if (!defs.Existe(tabla))
    throw ErrorArchivo(ErrorArchivo::Tabla,
                       QStringLiteral("No se encuentra la tabla '%1' en la base de datos.").arg(tabla));
  return *defs_.insert(clave, defs.Item(tabla));
}

QString Insertador::Insertar(const Insercion& ins, const Clave& clave) {
  const db::CTableDef& def = Definicion(ins.tabla);
  QStringList columnas;
  QVariantList valores;
  for (int i = 0; i < ins.columnas.size(); ++i) {
    const db::CField* campo = def.Campo(ins.columnas[i]);
    if (!campo)
      throw ErrorArchivo(ErrorArchivo::Columna,
                         QString(kvx::textos::LaColumnaNoExisteEnLaTabla)
                             .arg(ins.columnas[i], def.Name));
    const Literal& lit = ins.valores[static_cast<size_t>(i)];
    std::optional<QVariant> fijo = clave ? clave(def.Name, campo->Name, lit) : std::nullopt;
    columnas << campo->Name;
    if (fijo)
      valores << *fijo;
    else if (lit.tipo == Literal::MarcaCuit || lit.tipo == Literal::MarcaTramite)
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QStringLiteral("La marca de clave no corresponde a la columna '%1'.").arg(campo->Name));
    else
      valores << ValorParaColumna(lit, campo->Type, campo->Name);
  }
  for (const QString& r : requeridas_) {
    if (!def.Campo(r)) continue;
    bool esta = false;
    for (const QString& c : columnas)
      if (c.compare(r, Qt::CaseInsensitive) == 0) esta = true;
    if (!esta)
      throw ErrorArchivo(ErrorArchivo::Otro,
                         QStringLiteral("La inserción en '%1' no indica la columna %2.").arg(def.Name, r));
  }
  InsertarValores(def.Name, columnas, valores);
  return def.Name;
}

void Insertador::InsertarValores(const QString& tabla, const QStringList& columnas,
                                 const QVariantList& entrada) {
  // The scripts write a Null text as an empty one; a column that admits no
  // empty text takes it back as Null, so that a procedure exported from this
  // database can be loaded again.
  QVariantList valores = entrada;
  const db::CTableDef& def = Definicion(tabla);
  for (int i = 0; i < columnas.size() && i < valores.size(); ++i) {
    const db::CField* f = def.Campo(columnas[i]);
    const bool texto = f && (f->Type == db::dbText || f->Type == db::dbMemo) &&
                       valores[i].typeId() == QMetaType::QString;
    if (texto) ComprobarTexto(def.Name, f->Name, valores[i].toString());
    // A text longer than its column is told by table and column, not by the
    // engine's words, which name neither.
    if (texto && f->Type == db::dbText) {
      const qsizetype largo = valores[i].toString().size(), admite = f->Size > 0 ? f->Size : 255;
      if (largo > admite)
        throw ErrorArchivo(ErrorArchivo::Contenido,
                           QStringLiteral("El campo %1.%2 es demasiado pequeño para el valor del archivo: admite %3 "
                                          "caracteres y el valor tiene %4. Corrija el valor en la aplicación que "
                                          "generó el archivo y expórtelo nuevamente; no se importó ningún dato.")
                               .arg(def.Name, f->Name)
                               .arg(admite)
                               .arg(largo));
    }
    if (texto && !f->AllowZeroLength && valores[i].toString().isEmpty()) valores[i] = QVariant();
  }
  QStringList nombres, marcas;
  for (const QString& c : columnas) {
    nombres << QLatin1Char('[') + c + QLatin1Char(']');
    marcas << QStringLiteral("?");
  }
  // The import's own insert, into the database it was handed (the row writer
  // writes the context's); table and column names come from the schema's
  // definitions, never from the file.
  base_.Ejecutar(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                     .arg(tabla, nombres.join(u','), marcas.join(u',')),
                 valores);
}

void ComprobarTexto(const QString& tabla, const QString& columna, const QString& texto) {
  // What the transfer package cannot carry never enters, by the rule the
  // package applies to the same column (ISO-8859-1 as XML, upper-cased unless
  // written as it stands); a procedure's aclaración names the package's files.
  qsizetype i = format::PrimerCaracterNoTransportableEnColumna(tabla, columna, texto);
  QString porque = QStringLiteral("que el paquete de transferencia no puede llevar");
  if (tabla.compare(QLatin1String("Tramites"), Qt::CaseInsensitive) == 0 &&
      columna.compare(QLatin1String("tra_Aclara"), Qt::CaseInsensitive) == 0) {
    static const QString prohibidos = QStringLiteral(":*/\"?|\\><");
    for (qsizetype j = 0; j < texto.size() && (i < 0 || j < i); ++j) {
      if (texto.at(j).unicode() < 0x20 || prohibidos.contains(texto.at(j))) {
        i = j;
        porque = QStringLiteral("que no puede ir en el nombre del paquete");
        break;
      }
    }
  }
  if (i < 0) return;
  throw ErrorArchivo(ErrorArchivo::Contenido, QStringLiteral("El campo %1.%2 lleva el carácter %3, %4.")
                                             .arg(tabla, columna, format::NombreCaracter(texto, i), porque));
}

}  // namespace kvx::exchange::detail
