#pragma once
// The procedure document writer, split by groups over several files. Every
// element is appended as its parent's last child and parents are found from
// the root through last children, so the groups run in document order.

#include "transfer/Escritor.h"
#include "transfer/TramitePaquete.h"

namespace kvx::transfer {

class EscritorTramite : public Escritor {
 public:
  EscritorTramite(CBaseDatos& base, QDomDocument& doc, const TramitePaquete& tramite,
                  xml::TextosAparte* aparte = nullptr)
      : Escritor(base, doc), tp_(tramite), cuit_(tramite.cuit), tramite_(tramite.id) {
    aparte_ = aparte;
  }

  void Construir(const QString& nombreScript);
  QString Lugar() const override;

 private:
  // frame and header (DocumentoTramite.cpp)
  void Cabecera(const QString& nombreScript);
  void Responsable();
  void Inspectores();
  void Plano();
  void Croquis();
  void Fiscalizacion();
  // parcels (GruposParcela.cpp)
  void Parcelas();
  void Parcela(CRecordset& fila);
  void Titulares();
  void Identificacion();
  void Descripciones();
  void Ubicacion();
  void Formularios();
  void Formulario918();
  void Rurales();
  void Formulario908();
  void Origenes();
  // after the loop (GruposFinales.cpp)
  void InformeYNotas();
  void Planillas();
  void Planilla(const QString& tipo);
  void TituloPH();

  // positions
  QDomElement Raiz() const { return doc_.documentElement(); }
  QDomElement Subtramite() const {
    return Raiz().lastChildElement().lastChildElement();
  }
  QDomElement ElementoParcela() const { return Subtramite().lastChildElement(); }
  QDomElement P() const { return ElementoParcela().lastChildElement(); }
  static QDomElement Ultimo(const QDomElement& e) { return e.lastChildElement(); }

  // The procedure's key and the parcel's as marks, written once: "Cuit=? And
  // Id_Tramite=?" (and " And Id_Ordinal=?"), on the columns of the table
  // `alias` names ("t."). The values are bound, never written into the text:
  // ValoresTramite() / ValoresParcela() give them in the marks' order.
  static QString ClaveTramite(const QString& alias = QString()) {
    return alias + QStringLiteral("Cuit=? And ") + alias + QStringLiteral("Id_Tramite=?");
  }
  static QString ClaveParcela(const QString& alias = QString()) {
    return ClaveTramite(alias) + QStringLiteral(" And ") + alias + QStringLiteral("Id_Ordinal=?");
  }
  // A form row's key: the procedure, `formu` (the form code's condition), the
  // main parcel and the row's ordinal; ValoresDelFormulario(the values of
  // formu's marks) binds it.
  static QString ClaveDelFormulario(const QString& formu = QString()) {
    return ClaveTramite() + (formu.isEmpty() ? QString() : QStringLiteral(" And ") + formu) +
           QStringLiteral(" And Id_OrdPpal=? And Id_Ordinal=?");
  }
  static QString FiltroTramite() { return QStringLiteral("WHERE ") + ClaveTramite(); }
  static QString FiltroParcela() { return QStringLiteral("WHERE ") + ClaveParcela(); }
  QVariantList ValoresTramite() const { return {QVariant(cuit_), QVariant(qlonglong(tramite_))}; }
  QVariantList ValoresParcela() const { return ValoresTramite() << QVariant(qlonglong(parcela_)); }
  QVariantList ValoresDelFormulario(const QVariantList& formu = {}) const {
    return ValoresTramite() + formu + QVariantList{QVariant(qlonglong(parcela_)), QVariant(qlonglong(ordinal_))};
  }

  // Every group this writer reads at once is of the procedure: its `desde`
  // carries the procedure's key (ClaveTramite) before any other mark, and the
  // key's values are bound ahead of the read's own. A read that does not is
  // refused, so no value lands on another mark.
  Lectura DelTramite(Lectura l) const;
  std::vector<FilaLote> Filas(const Lectura& l, const std::vector<qlonglong>& clave, bool directa = false) {
    return Escritor::Filas(DelTramite(l), clave, directa);
  }
  QDomElement NodoLote(QDomNode padre, const QString& nombre, const Lectura& l, const std::vector<qlonglong>& clave,
                       bool directa = false) {
    return Escritor::NodoLote(padre, nombre, DelTramite(l), clave, directa);
  }

  // The procedure as it was given: its class and type (Clase(), Tipo(), in
  // the form the rules compare) and the survey whose file it names.
  long Clase() const { return tp_.clase; }
  long Tipo() const { return tp_.tipo; }

  const TramitePaquete tp_;
  double cuit_;
  long tramite_;
  // The parcel and the row of it being written, the writer's own: no context
  // of the windows (the open procedure, the navigator's parcel, row, form and
  // unit mark) is read or moved, so a package can be written beside an open window.
  long parcela_ = 0;
  long ordinal_ = 0;
  QString formu_;
  bool ucReunida_ = false;  // the procedure's complementary units gathered (det_UCReunida)
  bool enParcelas_ = false;  // inside the parcel loop: a refused text names its parcel
  long parcelaDelLugar_ = 0;  // after the loop: the parcel whose report or notes are written
  bool ley10472_ = false;
};

}  // namespace kvx::transfer
