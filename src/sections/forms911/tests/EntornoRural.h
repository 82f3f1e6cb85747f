#pragma once
// What the tests of forms 911, 912 and 915 share: the procedure with its
// parcel and its forms not loaded, the form list's road into a chain, a row
// found in a grid by its text, the dated rows stored, the form's state, and
// the transfer package built.

#include <QDate>
#include <QDomDocument>

#include <initializer_list>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/prueba/EntornoSeccion.h"
#include "transfer/Avisos.h"
#include "transfer/Documentos.h"

namespace kvx::sections::forms911 {

class EntornoRural : public prueba::EntornoSeccion {
 protected:
  // Procedure 7 of class 1 with parcel 1 current (and parcel 2 when
  // `otraParcela`), holding `formularios` not loaded.
  void Preparar(std::initializer_list<const char*> formularios, bool otraParcela = false) {
    Tramite(7, 1, 101);
    Parcela(1);
    if (otraParcela) Parcela(2);
    ParcelaActual(1);
    for (const char* f : formularios) Fila("Formularios", 1, {"frm_Formu", f, "frm_Estado", "No_Cargada"});
  }
  void TearDown() override {
    forms::Ventana::AlMostrarModal({});
    EntornoSeccion::TearDown();
  }
  void AbrirAccesiones() { AbrirConGestos("acce"); }
  // In the form list: the form's row, Siguiente (its chain runs), then, back
  // in the list, the form's state checked when `estadoAlVolver` is given and
  // Anterior unless `salir` is false.
  void ElegirFormulario(const QString& formu, bool salir = true, const QString& estadoAlVolver = QString()) {
    En("frmListaAccesiones", [formu, salir, estadoAlVolver](forms::Ventana& v) {
      Renglon(v, "fgDDJJ", formu);
      Boton(v, "cmdSiguiente");
      if (!estadoAlVolver.isEmpty()) {
        EXPECT_EQ(v.Ctl<forms::ControlDatos>("dtaForm")->Recordset()->Value("frm_Estado").toString(), estadoAlVolver);
      }
      if (salir) Boton(v, "cmdAnterior");
    });
  }
  // The end of a road: Anterior on `ventana` leads back to the form list,
  // and the road runs from the navigator's accession node.
  void SalirPor(const QString& ventana) {
    En(ventana, [](forms::Ventana& v) { Boton(v, "cmdAnterior"); });
    AbrirAccesiones();
  }
  // The grid's row whose column `col` shows `texto`.
  static int FilaCon(forms::Ventana& v, const QString& grilla, const QString& texto, int col = 0) {
    auto* g = v.Ctl<forms::GrillaDatos>(grilla);
    for (int i = 0; i < g->FilasVisibles(); ++i)
      if (g->Texto(i, col) == texto) return i;
    ADD_FAILURE() << texto.toStdString() << " not in " << grilla.toStdString();
    return -1;
  }
  // That row chosen, as a click on it does.
  static void Renglon(forms::Ventana& v, const QString& grilla, const QString& texto, int col = 0) {
    const int i = FilaCon(v, grilla, texto, col);
    if (i >= 0) v.Ctl<forms::GrillaDatos>(grilla)->SetRow(i);
  }
  // A stored dated row of the parcel: surfaces 0, a blank antecedent.
  void Datada(const QString& formu, int ordinal, const QDate& fecha) {
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
             "frm_SupSemi, frm_Antece) Values (?, 7, 1, ?, ?, ?, 0, 0, ' ')",
             {prueba::kCuit, formu, ordinal, fecha});
  }
  // The rows of `tabla` whose `columnas` all hold whole numbers.
  long FilasDeEnteros(const QString& tabla, const QStringList& columnas) {
    QStringList c;
    for (const QString& n : columnas) c << "typeof(" + n + ")='integer'";
    return Contar(tabla, c.join(" And "));
  }
  QString Estado(const QString& formu) {
    return Valor("Select frm_Estado From Formularios Where Id_Ordinal=1 And frm_Formu=?", {formu}).toString();
  }
  // The procedure's transfer document, its notices dropped.
  QDomDocument Paquete() {
    QDomDocument doc;
    transfer::InstalarReportero([](const QString&, int, const QString&) {});
    transfer::ConstruirDocumentoTramite(*vgo_Base, doc, prueba::kCuit, 7, "KVX-prueba");
    transfer::InstalarReportero({});
    return doc;
  }
};

}  // namespace kvx::sections::forms911
