#pragma once
// The one-value sections: the parcel's observation (NotasProfes.not_Texto),
// the procedure's survey date (FechaMensura.men_Fecha) and approved building
// plan (PlanoObra.pla_Texto). Each keeps one row, "Alt" is offered only while
// it is missing, and every save goes through the window's own dynaset
// vmo_Registro, opened at each activation, inside one transaction.

#include <QPlainTextEdit>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"

namespace kvx::sections::measurements {

struct DeclUnaFila {
  const char* nombre;   // the window's name
  const char* tabla;
  const char* campo;    // the one value field
  const char* control;  // the control that shows it
  bool porParcela;      // one row per parcel (else per procedure)
  bool fecha;           // the value is a date typed in a date field
};

class VentanaUnaFila : public VentanaSeccion {
 public:
  explicit VentanaUnaFila(const DeclUnaFila& d) : d_(d) { setObjectName(d.nombre); }

 protected:
  void Form_Load() override {
    VentanaSeccion::Form_Load();
    SetCaption(QString::fromUtf8("Trámites - ") + vgs_Titulo);
  }

  void Form_Activate() override {
    SetCaption(QString::fromUtf8("Trámites - ") + vgs_Titulo);
    try {
      vmo_Registro = vgo_Base->AbrirRecordset(Lectura(), db::dbOpenDynaset, Clave());
    } catch (const db::ErrorJet& e) {
      Mensaje().MostrarError(TextoError(e), nullptr, 0);
    }
    VentanaSeccion::Form_Activate();
  }

  void RefrescarDatos() override {
    try {
      AbrirDatos(*vgo_Base, Lectura(), db::dbOpenDefault, Clave());
    } catch (const db::ErrorJet& e) {
      Mensaje().MostrarError(TextoError(e), nullptr, 0);
    }
    OfrecerAlta("cmdMant(0)", Filas() > 0);
  }

  bool Validar() override {
    if (!d_.fecha) return true;
    auto* f = Ctl<forms::Dasmor>(d_.control);
    if (LeerFechaEntrada(f->text()).isValid()) return true;
    Aviso(QString::fromUtf8("La Fecha Ingresada no es Válida"), f);
    return false;
  }

  void Guardar() override {
    if (!vmo_Registro) throw db::ErrorJet(3420, QStringLiteral("El objeto no es válido o no está definido."));
    QVariant valor;
    if (d_.fecha) {
      valor = LeerFechaEntrada(Ctl<forms::Dasmor>(d_.control)->text());
    } else if (auto* p = Ctl<QPlainTextEdit>(d_.control)) {
      valor = p->toPlainText();
    } else {
      valor = forms::Valor(Buscar(d_.control));
    }
    // The set follows what is stored (a save rolled back leaves no trace in it).
    vmo_Registro->Requery();
    try {
      if (vml_Modo == forms::Alta || vmo_Registro->EOF_()) {
        vmo_Registro->AddNew();
        vmo_Registro->SetValue("Cuit", vgd_Cuit);
        vmo_Registro->SetValue("Id_Tramite", qlonglong(vgl_IdTramite));
        if (d_.porParcela) vmo_Registro->SetValue("Id_Ordinal", qlonglong(vgl_OrdParcela));
      } else {
        vmo_Registro->MoveFirst();
        vmo_Registro->Edit();
      }
      vmo_Registro->SetValue(d_.campo, valor);
      vmo_Registro->Update();
    } catch (...) {
      if (vmo_Registro->EditMode() != db::dbEditNone) vmo_Registro->CancelUpdate();
      throw;
    }
  }

  void Eliminar() override {
    const QString sql = QString("Delete * From ") + d_.tabla + " Where Cuit = ? And Id_Tramite = ?" +
                        (d_.porParcela ? " And Id_Ordinal=?" : "");
    EliminarConPregunta("Confirma Eliminar el Item Seleccionado ?", [this, sql] { vgo_Base->Ejecutar(sql, Clave()); });
  }

 private:
  QString Lectura() const {
    return QString("Select * From ") + d_.tabla + " Where " + (d_.porParcela ? kWhereParcela : kWhereTramite);
  }
  QVariantList Clave() const { return d_.porParcela ? ClaveParcela() : ClaveTramite(); }

  DeclUnaFila d_;
  db::RecordsetPtr vmo_Registro;
};

}  // namespace kvx::sections::measurements
