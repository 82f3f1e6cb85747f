// The package's statements (its documents' writers, the descriptor, the
// inspection document and the package action) carry the procedure's and the
// parcel's key as marks and bind their values; a key value written into a statement's text
// again (a number joined after "Cuit=", "Id_Tramite=", "Id_Ordinal=" or
// "Id_OrdPpal=", or through the old text helpers) fails here.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString Leer(const QString& nombre) {
  QFile f(QDir(QStringLiteral(KVX_FUENTES_TRANSFER)).filePath(nombre));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Line number of a position, for the failure's message.
int Linea(const QString& texto, qsizetype posicion) { return int(texto.left(posicion).count(u'\n')) + 1; }

TEST(ClavesDelEscritor, NingunValorDeLaClaveEnElTextoDeUnaSentencia) {
  const QStringList fuentes{QStringLiteral("EscritorTramite.h"), QStringLiteral("Escritor.h"),
                            QStringLiteral("Lote.cpp"), QStringLiteral("DocumentoTramite.cpp"),
                            QStringLiteral("GruposParcela.cpp"), QStringLiteral("GruposFinales.cpp"),
                            QStringLiteral("Archivos.cpp"), QStringLiteral("Fiscalizacion.cpp"),
                            QStringLiteral("Paquete.cpp")};
  const QRegularExpression::PatternOptions i = QRegularExpression::CaseInsensitiveOption;
  const QRegularExpression patrones[] = {
      // a key column's "=" closing a literal that a value is then joined to
      QRegularExpression(QStringLiteral(R"((Cuit|Id_Tramite|Id_Ordinal|Id_OrdPpal)\s*=\s*"\)?\s*\+)"), i),
      // the same through a place holder of QString::arg
      QRegularExpression(QStringLiteral(R"((Cuit|Id_Tramite|Id_Ordinal|Id_OrdPpal)\s*=\s*%\d)"), i),
      // the text helpers that wrote the key's numbers
      QRegularExpression(QStringLiteral(R"((^|[^\w:.])[CNO]\(\))")),
      // a parent's key joined to its per-parent statement
      QRegularExpression(QStringLiteral(R"('='\s*\+\s*QString::number)")),
  };
  for (const QString& nombre : fuentes) {
    const QString texto = Leer(nombre);
    ASSERT_FALSE(texto.isEmpty()) << nombre.toStdString();
    for (const QRegularExpression& p : patrones) {
      for (auto m = p.globalMatch(texto); m.hasNext();) {
        const auto hallado = m.next();
        ADD_FAILURE() << nombre.toStdString() << ':' << Linea(texto, hallado.capturedStart()) << ": "
                      << hallado.captured().toStdString();
      }
    }
  }
}

// The writers and the package action take the procedure as one value
// (TramitePaquete): no source of the package reads the windows' context of
// the open procedure or the navigator's parcel, directly or through the
// helpers that read it. The step flag vgb_Cancelo, the connection and the
// title the action sets are not that context.
TEST(ClavesDelEscritor, NingunaFuenteLeeElContextoDeLasVentanas) {
  const QRegularExpression contexto(QStringLiteral(
      R"(\b(vgl_IdTipo|vgl_IdSubtra|vgd_Cuit|vgs_Cuit|vgl_IdTramite|vgl_NroFiscaliz|vgl_NroAuditoria|vgb_Ley10472|)"
      R"(vgb_Posesion|vgl_OrdParcela|vgl_Ordinal|vgs_Formu|vgb_UCReunida|vgl_Partido|vgl_Partida)\b|)"
      R"(\b(ClaveDelTramite|ClaveDeLaParcela)\s*\()"));
  const QRegularExpression comentario(QStringLiteral("//[^\n]*"));
  const QStringList fuentes =
      QDir(QStringLiteral(KVX_FUENTES_TRANSFER)).entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
  ASSERT_GT(fuentes.size(), 10);
  for (const QString& nombre : fuentes) {
    QString texto = Leer(nombre);
    // comments may name the context (what a caller does); code may not
    texto.replace(comentario, QString());
    for (auto m = contexto.globalMatch(texto); m.hasNext();) {
      const auto hallado = m.next();
      ADD_FAILURE() << nombre.toStdString() << ':' << Linea(texto, hallado.capturedStart()) << ": "
                    << hallado.captured().toStdString();
    }
  }
}

}  // namespace
