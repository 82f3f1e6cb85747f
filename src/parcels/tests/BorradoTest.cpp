// The deletes of the identification windows driven as a user would: a parcel
// deleted from either window goes with its owners while the procedure's other
// parcel and another procedure's rows stay; and a type-3 horizontal property
// with a parcel under construction drops every form but the one of buildings
// under construction, with that form's rows and sketches, and nothing of
// another procedure.

#include <type_traits>

#include "Entorno.h"
#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "transfer/InformeYNotas.h"

namespace kvx::prueba {

using namespace kvx::forms;

namespace {

class BorradoDeParcelas : public Entorno {
 protected:
  template <class V>
  V& Abrir() {
    if constexpr (std::is_same_v<V, parcels::frmControlPH>) parcels::MostrarControlPH();
    else parcels::MostrarControl();
    V& v = Instancia<V>();
    Activar(v);
    return v;
  }
  // The rows of `tabla` of procedure `id`, of its parcel `ordinal` when given.
  long Filas(const char* tabla, long id, long ordinal = -1) {
    const QString donde = QString("Id_Tramite=%1").arg(id) + (ordinal < 0 ? QString() : QString(" And Id_Ordinal=%1").arg(ordinal));
    return Contar(tabla, donde);
  }
  void Titular(long id, long ordinal) {
    Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal) Values (?, ?, ?, 1)",
             {kCuit, qlonglong(id), qlonglong(ordinal)});
  }
  // The codes of the procedure's rows of `tabla` in `campo`, in order.
  QString Codigos(const char* tabla, const char* campo, long id) {
    QStringList l;
    auto rs = vgo_Base->AbrirRecordset(QString("Select %1 From %2 Where Id_Tramite=? Order by %1").arg(campo, tabla),
                                       db::dbOpenSnapshot, {qlonglong(id)});
    for (; !rs->EOF_(); rs->MoveNext()) l << rs->Value(0).toString().trimmed();
    return l.join(',');
  }
  // One row of each section and declaration table for parcel `ordinal` of
  // procedure `id` (the dated row numbered 1 within the parcel), the
  // location's street, the depth and the report telling whose they are.
  void FilasDeLaParcela(long id, long ordinal, const QString& de) {
    const QVariantList c{kCuit, qlonglong(id), qlonglong(ordinal)};
    Ejecutar("Insert Into Domicilios (Cuit, Id_Tramite, Id_Ordinal, dom_CalleU) Values (?, ?, ?, ?)", c + QVariantList{"Calle de " + de});
    Ejecutar("Insert Into Atributos (Cuit, Id_Tramite, Id_Ordinal, Id_Atributo, atr_Fondo) Values (?, ?, ?, 1, 30)", c);
    Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, ?, ?, ?)", c + QVariantList{"informe de " + de});
    Ejecutar("Insert Into InformeTecnicoDet (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Tipo) Values (?, ?, ?, 1, 1)", c);
    Ejecutar("Insert Into Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero, res_EsNota, res_Parcelas) Values (?, ?, ?, 1, True, 0)", c);
    Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu) Values (?, ?, ?, '903')", c);
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, ?, ?, '903', 1, 'N')", c);
    Titular(id, ordinal);
  }
  // How many rows each of those tables holds for parcel `ordinal` of
  // procedure `id`, as "table n" (a failure names the table).
  QStringList CuentaDeLaParcela(long id, long ordinal) {
    QStringList l;
    for (const char* t : {"Domicilios", "Atributos", "Restricciones", "Formularios", "Titulares", "TramitesDetalle"})
      l << QString("%1 %2").arg(t).arg(Filas(t, id, ordinal));
    for (const char* t : {"InformeTecnico", "InformeTecnicoDet", "FormuDatas"})
      l << QString("%1 %2").arg(t).arg(Contar(t, QString("Id_Tramite=%1 And Id_OrdPpal=%2").arg(id).arg(ordinal)));
    return l;
  }
  // The same list with n rows in each table and `detalle` parcel rows.
  static QStringList Todas(long n, long detalle) {
    QStringList l;
    for (const char* t : {"Domicilios", "Atributos", "Restricciones", "Formularios", "Titulares"})
      l << QString("%1 %2").arg(t).arg(n);
    l << QString("TramitesDetalle %1").arg(detalle);
    for (const char* t : {"InformeTecnico", "InformeTecnicoDet", "FormuDatas"}) l << QString("%1 %2").arg(t).arg(n);
    return l;
  }

  // The procedure's second parcel deleted from window V, the question answered Yes.
  template <class V>
  void EliminarSegunda() {
    V& v = Abrir<V>();
    ClicFila(v.template Ctl<GrillaDatos>("dbgParti"), 1);
    guion_->Responder(vbYes);
    Pulsar(v.Buscar("cmdMant(2)"));
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Parcela Seleccionada ?"});
    EXPECT_EQ(v.dtaDatos()->RecordCount(), 1);
  }
};

TEST_F(BorradoDeParcelas, LaParcelaSeVaConSusTitularesYLoDemasQueda) {
  struct Caso {
    const char* ventana;
    long id, clase, tipo, tipoParcela;
  };
  for (const Caso& c : {Caso{"frmControl", 10, 7, 702, 2}, Caso{"frmControlPH", 20, 13, 1302, 1}}) {
    SCOPED_TRACE(c.ventana);
    // Another procedure with a parcel of the same ordinal and its owner.
    Tramite(c.id + 1, c.clase, c.tipo);
    Parcela(2, c.tipoParcela, 1, 1);
    Titular(c.id + 1, 2);
    Tramite(c.id, c.clase, c.tipo);
    Parcela(1, 1, 1, 1);
    Parcela(2, c.tipoParcela, 1, 1);
    Titular(c.id, 1);
    Titular(c.id, 2);
    if (c.clase == 13) EliminarSegunda<parcels::frmControlPH>();
    else EliminarSegunda<parcels::frmControl>();
    EXPECT_EQ(Filas("TramitesDetalle", c.id, 2), 0);
    EXPECT_EQ(Filas("Titulares", c.id, 2), 0);
    EXPECT_EQ(Filas("TramitesDetalle", c.id, 1), 1);
    EXPECT_EQ(Filas("Titulares", c.id, 1), 1);
    EXPECT_EQ(Filas("TramitesDetalle", c.id + 1, 2), 1);
    EXPECT_EQ(Filas("Titulares", c.id + 1, 2), 1);
    DescargarVentanas();
  }
}

// "Baja" in either window takes every row keyed by the parcel (location,
// attributes, technical report, notes, forms and their dated rows, owners);
// the other parcel's rows, another procedure's parcel of that ordinal and the
// procedure's own lists numbered on their own stay. The parcel "Alt" adds
// next takes the freed ordinal and starts with none of them.
TEST_F(BorradoDeParcelas, LaParcelaSeVaConTodasSusFilasYLaSiguienteEmpiezaSinNinguna) {
  for (CBaseDatos* b : {vgo_Base.get(), vgo_BaseSistema.get()})
    b->Ejecutar("INSERT INTO TipoParcela VALUES (7, 'Provisoria', False, False)");
  struct Caso {
    const char* ventana;
    long id, clase, tipo, tipoParcela;
  };
  for (const Caso& c : {Caso{"frmControl", 40, 1, 115, 2}, Caso{"frmControlPH", 50, 13, 1302, 1}}) {
    SCOPED_TRACE(c.ventana);
    Tramite(c.id + 1, c.clase, c.tipo);
    Parcela(2, c.tipoParcela, 1, 1);
    FilasDeLaParcela(c.id + 1, 2, "otro");
    Tramite(c.id, c.clase, c.tipo);
    vgl_Partido = 45;
    Parcela(1, 1, 1, 1, Nomenclatura({"2", "a", "1", "a", "1", "a", "1", "a", "7", "b", "12", "a", ""}) << "det_Nomen" << "x");
    Parcela(2, c.tipoParcela, c.clase == 13 ? 1 : 2, 1, {"det_LetraPr", "B", "det_Nomen", "B"});
    FilasDeLaParcela(c.id, 1, "A");
    FilasDeLaParcela(c.id, 2, "B");
    // The procedure's own rows numbered 2 in their own lists.
    const QVariantList p{kCuit, qlonglong(c.id)};
    Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_Poligono) Values (?, ?, 2, '1')", p);
    Ejecutar("Insert Into NotasPH (Cuit, Id_Tramite, Id_Ordinal) Values (?, ?, 2)", p);
    Ejecutar("Insert Into Fotos (Cuit, Id_Tramite, Id_Ordinal) Values (?, ?, 2)", p);
    Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Ordinal, det_Tipo) Values (?, ?, 1, 'Plano')", p);

    if (c.clase == 13) EliminarSegunda<parcels::frmControlPH>();
    else EliminarSegunda<parcels::frmControl>();
    EXPECT_EQ(CuentaDeLaParcela(c.id, 2), Todas(0, 0));
    EXPECT_EQ(CuentaDeLaParcela(c.id, 1), Todas(1, 1));
    EXPECT_EQ(CuentaDeLaParcela(c.id + 1, 2), Todas(1, 1));
    for (const char* t : {"PlanillaUF", "NotasPH", "Fotos", "TramitesDocumentacion"}) EXPECT_EQ(Filas(t, c.id), 1) << t;

    if (c.clase != 13) {
      // The next parcel added takes ordinal 2 and inherits nothing.
      auto& v = Instancia<parcels::frmControl>();
      Pulsar(v.Buscar("cmdMant(0)"));
      Escribir(v.Buscar("txtProvisoria"), "C");
      ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cmbEstado"), "Construida"));
      ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cboNotas"), "No"));
      Pulsar(v.Buscar("cmdMant(4)"));
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Valor("Select det_LetraPr From TramitesDetalle Where Id_Tramite=? And Id_Ordinal=2", {qlonglong(c.id)}).toString(), "C");
      EXPECT_EQ(CuentaDeLaParcela(c.id, 2), Todas(0, 1));
    }
    DescargarVentanas();
  }
}

TEST_F(BorradoDeParcelas, LosFormulariosDeConstruidosSeVanConSusFilas) {
  auto formulario = [this](long id, const char* f) {
    Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu) Values (?, ?, 0, ?)",
             {kCuit, qlonglong(id), f});
  };
  auto datos = [this](long id) {
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) "
             "Values (?, ?, 1, '903', 1, 'N')", {kCuit, qlonglong(id)});
  };
  auto reciclado = [this](long id) {
    Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
             "Values (?, ?, 1, '903', 1, 3)", {kCuit, qlonglong(id)});
  };
  auto croquis = [this](long id, const char* f) {
    Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, cro_NroPoligono) Values (?, ?, ?, 1)",
             {kCuit, qlonglong(id), f});
  };
  Tramite(31, 13, 1303);
  formulario(31, "903");
  datos(31);
  reciclado(31);
  croquis(31, "9031");
  Tramite(30, 13, 1303);
  Parcela(1, 1, 1, 2, Nomenclatura({"3", "c", "1", "a", "2", "b", "3", "c", "4", "d", "5", "e", "0"}) << "det_Nomen" << "x");
  formulario(30, "903");
  formulario(30, "915");
  datos(30);
  reciclado(30);
  croquis(30, "9031");
  croquis(30, "9151");
  parcels::frmControlPH& v = Abrir<parcels::frmControlPH>();
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros().size(), 1u);
  EXPECT_EQ(Codigos("Formularios", "frm_Formu", 30), "915");
  EXPECT_EQ(Filas("FormuDatas", 30), 0);
  EXPECT_EQ(Filas("FormuReciclado", 30), 0);  // an accession 903-1 added later starts unmarked
  EXPECT_EQ(Codigos("Croquis", "cro_Formu", 30), "9151");
  EXPECT_EQ(Codigos("Formularios", "frm_Formu", 31), "903");
  EXPECT_EQ(Filas("FormuDatas", 31), 1);
  EXPECT_EQ(Filas("FormuReciclado", 31), 1);
  EXPECT_EQ(Codigos("Croquis", "cro_Formu", 31), "9031");
}

// The professional's note is the procedure's, stored under the parcel that
// was current when it was first saved: removing that parcel in either window
// keeps the note, now under the remaining parcel, and the package still sends
// it. An inspection's observation is the parcel's own and goes with it, while
// the other parcel's stays.
TEST_F(BorradoDeParcelas, LaNotaDelProfesionalQuedaYLaObservacionSeVaConSuParcela) {
  struct Caso {
    const char* ventana;
    long id, clase, tipo, tipoParcela;
    bool observaciones;
  };
  for (const Caso& c : {Caso{"frmControl", 60, 4, 401, 2, false}, Caso{"frmControlPH", 61, 13, 1302, 1, false},
                        Caso{"frmControl", 62, 20, 2005, 2, true}}) {
    SCOPED_TRACE(c.ventana);
    Tramite(c.id, c.clase, c.tipo);
    Parcela(1, 1, 1, 1);
    Parcela(2, c.tipoParcela, 1, 1);
    const QVariantList p{kCuit, qlonglong(c.id)};
    Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado, not_Texto) Values (?, ?, 2, 7, 'Litigio')", p);
    if (c.observaciones)
      Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Texto) Values (?, ?, 1, 'Sin novedad')", p);
    if (c.clase == 13) EliminarSegunda<parcels::frmControlPH>();
    else EliminarSegunda<parcels::frmControl>();
    if (c.observaciones) {
      EXPECT_EQ(Codigos("NotasProfes", "not_Texto", c.id), "Sin novedad");
    } else {
      EXPECT_EQ(Valor("Select not_Texto From NotasProfes Where Id_Tramite=? And Id_Ordinal=1 And not_Juzgado=7",
                      {qlonglong(c.id)}).toString(), "Litigio");
      EXPECT_EQ(Filas("NotasProfes", c.id), 1);
    }
    const transfer::InformeYNotasEnviados e = transfer::InformeYNotasQueSeEnvian(*vgo_Base, kCuit, c.id);
    EXPECT_EQ(e.notas.parcelas, std::vector<long>{1});
    DescargarVentanas();
  }
}

// A horizontal-property procedure holds its forms for the procedure as a
// whole: the parcel removed takes its dated rows (and their recycling marks),
// and a form left with no row of any parcel is no longer "Cargada", while a
// form another parcel still fills stays so.
TEST_F(BorradoDeParcelas, EnPropiedadHorizontalElFormularioSinFilasDejaDeEstarCargado) {
  Tramite(70, 13, 1302);
  Parcela(1, 1, 1, 1);
  Parcela(2, 1, 1, 1);
  const QVariantList p{kCuit, qlonglong(70)};
  for (const char* f : {"903", "904", "905"})
    Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu, frm_Estado) Values (?, ?, 0, ?, 'Cargada')",
             p + QVariantList{f});
  auto datas = [&](long parcela, const char* f) {
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, ?, ?, ?, 1, 'N')",
             p + QVariantList{qlonglong(parcela), f});
  };
  datas(2, "903");
  Ejecutar("Insert Into FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Reciclado) "
           "Values (?, ?, 2, '903', 1, 1)", p);
  datas(1, "904");
  datas(2, "904");
  // 905 only by its characteristics: something of the form is still there.
  Ejecutar("Insert Into FormuCarac (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter) Values (?, ?, 1, '905', 1, 4)", p);
  EliminarSegunda<parcels::frmControlPH>();
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Tramite=70 And frm_Formu='903'").toString(), "No_Cargada");
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Tramite=70 And frm_Formu='904'").toString(), "Cargada");
  EXPECT_EQ(Valor("Select frm_Estado From Formularios Where Id_Tramite=70 And frm_Formu='905'").toString(), "Cargada");
  EXPECT_EQ(Contar("FormuReciclado", "Id_Tramite=70"), 0);
  EXPECT_EQ(Contar("FormuDatas", "Id_Tramite=70 And Id_OrdPpal=1"), 1);
}

}  // namespace
}  // namespace kvx::prueba
