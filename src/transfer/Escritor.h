#pragma once
// What every document writer shares: the document, the connection, the error
// rule (a failing step is shown and the writer goes on with its next step,
// remembering that the document is not complete) and small readers of fields.

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <unordered_map>
#include <utility>
#include <memory>
#include <vector>

#include "platform/db/CBaseDatos.h"
#include "transfer/Avisos.h"
#include "transfer/GeneradorXml.h"
#include "transfer/Lote.h"
#include "platform/forms/Textos.h"

namespace kvx::transfer {

QString DescripcionError(const std::exception& e);

class Escritor {
 public:
  Escritor(CBaseDatos& base, QDomDocument& doc) : base_(base), doc_(doc) {}
  virtual ~Escritor() = default;
  bool Fallo() const { return fallo_; }

 protected:
  template <class F>
  void Paso(F&& f) {
    try {
      f();
    } catch (const ErrorTextoNoTransportable& e) {
      Reportar(e.Descripcion(Lugar()));
    } catch (const ErrorJet& e) {
      // A row that is not there is told as the package action tells it.
      if (e.Number() == 3021) {
        fallo_ = true;
        Avisar(e.Description(), kExclamacion, QString(kvx::forms::textos::TituloError));
      } else {
        Reportar(e.Description());
      }
    } catch (const std::exception& e) {
      Reportar(DescripcionError(e));
    } catch (...) {
      Reportar(QStringLiteral("Error desconocido"));
    }
  }
  void Reportar(const QString& texto) {
    fallo_ = true;
    Avisar(texto, kPlano, QString());
  }
  RecordsetPtr Abrir(const QString& sql, const QVariantList& p = {}) {
    NotificarConsulta(sql, p);
    return base_.AbrirRecordset(sql, db::dbOpenSnapshot, p);
  }
  QDomElement Nodo(QDomNode padre, const QString& nombre, const QString& sql = {},
                   const QVariantList& p = {}) {
    return AgregarNodoSql(doc_, padre, nombre, sql, p, aparte_);
  }
  QDomElement Texto(QDomNode padre, const QString& nombre, const QString& texto) {
    ComprobarTransportable(texto, nombre, false);
    QDomElement e = doc_.createElement(nombre);
    if (!texto.isEmpty()) e.appendChild(doc_.createTextNode(texto));
    padre.appendChild(e);
    return e;
  }
  static void PonerTexto(QDomElement e, const QString& texto) {
    ComprobarTransportable(texto, e.tagName(), false);
    if (!texto.isEmpty()) e.appendChild(e.ownerDocument().createTextNode(texto));
  }
  // Where the document is when a text is refused ("Trámite 3, parcela 2").
  virtual QString Lugar() const { return {}; }
  // A field's value as the document writes it when it sets a text itself.
  static QString T(CRecordset& rs, const QString& campo) {
    const int i = rs.FieldIndex(campo);
    if (i < 0) return TextoValor(rs.Value(campo), db::dbText);  // raises "not found"
    return TextoValor(rs.Value(i), rs.Field(i).Type);
  }
  static QVariant V(CRecordset& rs, const QString& campo) { return rs.Value(campo); }
  static QString T(const FilaLote& f, const QString& campo) {
    const int i = Columna(f, campo);
    return TextoValor(f.lote->Valor(f.fila, i), f.lote->Campo(i).Type);
  }
  static QVariant V(const FilaLote& f, const QString& campo) { return f.lote->Valor(f.fila, Columna(f, campo)); }
  static int Columna(const FilaLote& f, const QString& campo);
  static bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
  static bool B(const QVariant& v) {
    if (Nulo(v)) return false;
    if (v.typeId() == QMetaType::QString) {
      const QString s = v.toString().trimmed().toLower();
      return s == "true" || s == "-1" || s == "1" || s == "si" || s == "verdadero";
    }
    return v.toDouble() != 0;
  }
  static long L(const QVariant& v) { return Nulo(v) ? 0 : static_cast<long>(v.toLongLong()); }
  static QString Si(bool b) { return b ? QStringLiteral("VERDADERO") : QStringLiteral("FALSO"); }
  // The value of a field in the first row a condition selects, or a default.
  // The condition's marks take the values p.
  QVariant BuscarValor(const QString& tabla, const QString& campo, const QString& condicion,
                       const QVariant& defecto = {}, const QVariantList& p = {});
  bool ExisteRegistro(const QString& tabla, const QString& condicion, const QVariantList& p = {});

  // A group read once for the whole procedure in place of one statement per
  // parent (see Lote.h): the per-parent statement
  //   SELECT <columnas> <desde> And <claves[0]>=? And ... [Order by <orden>]
  // where `desde` is the FROM and every filter the parents share (procedure,
  // constants, the bound values p), and the parent's key is bound after p. Only for groups where the key and orden
  // name one row, so each parent's rows keep their order.
  struct Lectura {
    QString columnas{};
    QString desde{};
    QStringList claves{};
    QString orden{};
    QVariantList p{};
  };
  // The rows of one parent; a failed read raises at every parent, as its
  // per-parent statement would have. `directa` runs the per-parent statement
  // itself, as does a parent with several rows of a read without an order.
  std::vector<FilaLote> Filas(const Lectura& l, const std::vector<qlonglong>& clave, bool directa = false);
  // AgregarNodoSql over the rows of one parent.
  QDomElement NodoLote(QDomNode padre, const QString& nombre, const Lectura& l, const std::vector<qlonglong>& clave,
                       bool directa = false);

  CBaseDatos& base_;
  QDomDocument& doc_;
  bool fallo_ = false;
  // where the long texts of a query's columns go (none: into the tree)
  xml::TextosAparte* aparte_ = nullptr;

 private:
  struct LoteLeido {
    std::unique_ptr<Lote> lote;
    std::exception_ptr error;
  };
  static QString SentenciaPorFila(const Lectura& l, const std::vector<qlonglong>& clave);
  static QVariantList ValoresPorFila(const Lectura& l, const std::vector<qlonglong>& clave);
  const Lote& LoteDe(const Lectura& l);
  std::pair<const Lote*, const std::vector<size_t>*> Servir(const Lectura& l, const std::vector<qlonglong>& clave,
                                                            bool directa);
  std::unordered_map<QString, LoteLeido> lotes_;
  std::vector<std::unique_ptr<Lote>> sueltos_;  // rows of per-parent statements run on their own
};

}  // namespace kvx::transfer
