#pragma once
// The procedure document writer, split by groups over several files. Every
// element is appended as its parent's last child and parents are found from
// the root through last children, so the groups run in document order.

#include "transfer/Escritor.h"

namespace kvx::transfer {

class EscritorTramite : public Escritor {
 public:
  EscritorTramite(CBaseDatos& base, QDomDocument& doc, double cuit, long idTramite,
                  xml::TextosAparte* aparte = nullptr)
      : Escritor(base, doc), cuit_(cuit), tramite_(idTramite) {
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

  // the texts every filter writes
  QString C() const;
  QString N() const { return QString::number(tramite_); }
  QString O() const { return QString::number(parcela_); }
  // The procedure's key and the parcel's, written once: "Cuit=… And Id_Tramite=…"
  // (and " And Id_Ordinal=…"), on the columns of the table `alias` names ("t.").
  QString ClaveTramite(const QString& alias = QString()) const {
    return alias + QStringLiteral("Cuit=") + C() + QStringLiteral(" And ") + alias + QStringLiteral("Id_Tramite=") + N();
  }
  QString ClaveParcela(const QString& alias = QString()) const {
    return ClaveTramite(alias) + QStringLiteral(" And ") + alias + QStringLiteral("Id_Ordinal=") + O();
  }
  // A form row's key: the procedure, `formu` (the form code's condition), the
  // main parcel and the row's ordinal.
  QString ClaveDelFormulario(const QString& formu = QString()) const {
    return ClaveTramite() + (formu.isEmpty() ? QString() : QStringLiteral(" And ") + formu) +
           QStringLiteral(" And Id_OrdPpal=") + O() + QStringLiteral(" And Id_Ordinal=") + QString::number(ordinal_);
  }
  QString FiltroTramite() const { return QStringLiteral("WHERE ") + ClaveTramite(); }
  QString FiltroParcela() const { return QStringLiteral("WHERE ") + ClaveParcela(); }

  double cuit_;
  long tramite_;
  // The parcel and the row of it being written, the writer's own: the navigator's
  // context (vgl_OrdParcela, vgl_Ordinal, vgs_Formu, vgb_UCReunida) is neither read nor moved, so a
  // package can be written beside an open window.
  long parcela_ = 0;
  long ordinal_ = 0;
  QString formu_;
  bool ucReunida_ = false;  // the procedure's complementary units gathered (det_UCReunida)
  bool enParcelas_ = false;  // inside the parcel loop: a refused text names its parcel
  long parcelaDelLugar_ = 0;  // after the loop: the parcel whose report or notes are written
  bool ley10472_ = false;
};

}  // namespace kvx::transfer
