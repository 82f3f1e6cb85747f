// The location window driven through the navigator: one address row per
// parcel, the location and postal blocks, CPA checks, copy and paste.

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "common/Contexto.h"
#include "common/Portapapeles.h"
#include "declaration/frmLista.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/owners/tests/Propietarios.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

class Ubicacion : public Propietarios {
 protected:
  void SetUp() override {
    Propietarios::SetUp();
    Tramite(5, 3, 301);
    Parcela(1);
    Parcela(2);
    ParcelaActual(1);
  }
  QVariant Columna(const char* c, long parcela = 1) {
    return Valor(QString("Select %1 From Domicilios Where Id_Ordinal=?").arg(c), {qlonglong(parcela)});
  }
  // Types a CPA and leaves the box, as the user does by moving on.
  static void Cpa(Ventana& v, const char* caja, const char* texto, const char* siguiente) {
    v.activateWindow();
    QApplication::setActiveWindow(&v);
    Escribir(v.Buscar(caja), texto);
    v.Buscar(siguiente)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
};

// Without a row: mode 4 and only "Alt"; "Alt" starts both blocks on
// "Ninguna"; the location CPA must begin with "B", the postal one need not;
// the postal block is optional until a postal street is given.
TEST_F(Ubicacion, AltaSinFilaYBloquePostal) {
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    EXPECT_FALSE(Visible(v, "cmdMant(1)"));
    EXPECT_FALSE(Visible(v, "cmdMant(2)"));
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(M(v).vml_Modo, Alta);
    for (const char* n : {"txtEntreU1", "txtEsquinaU", "txtEntreP2", "txtEsquinaP"}) EXPECT_FALSE(Visible(v, n)) << n;
    Escribir(v.Buscar("txtCalleU"), "Calle 12");
    Escribir(v.Buscar("txtLocaU"), "Tandil");
    Elegir(v.Buscar("cboProvUbi"), "Provincia 02");
    Escribir(v.Buscar("txtCPU"), "7000");
    Guion().Responder(vbOK);
    Cpa(v, "txtCPAU", "c1234abc", "txtCCU");
    EXPECT_EQ(Cuadros(), QStringList{"El primer carácter del código CPA debe se 'B'"});
    EXPECT_EQ(Texto(v, "txtCPAU"), "C1234ABC");
    Cpa(v, "txtCPAU", "b7000abc", "txtCCU");
    EXPECT_EQ(Texto(v, "txtCPAU"), "B7000ABC");
    // No number and "Sin Número" unticked.
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Debe Ingresar un Número de Domicilio para la Ubicación del Inmueble"});
    EXPECT_EQ(Contar("Domicilios"), 0);
    Tildar(v.Buscar("chkSNU"), true);
    EXPECT_EQ(Texto(v, "txtNroU"), "0");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    EXPECT_FALSE(Visible(v, "cmdMant(0)"));
    EXPECT_TRUE(Visible(v, "cmdMant(1)"));
    // A postal street makes the postal address complete.
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtCalleP"), "Calle 50");
    Escribir(v.Buscar("txtLocaP"), "La Plata");
    Elegir(v.Buscar("cboProvDom"), "Provincia 05");
    Escribir(v.Buscar("txtCPP"), "1900");
    Escribir(v.Buscar("txtDestin"), "Juan Perez");
    Cpa(v, "txtCPAP", "x1900abc", "txtCCP");
    Escribir(v.Buscar("txtNroP"), "");  // the stored 0 shows as "0"
    EXPECT_EQ(Texto(v, "txtCPAP"), "X1900ABC");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Debe Ingresar un Número de Domicilio Postal"});
    EXPECT_EQ(M(v).vml_Modo, Modificacion);
    Escribir(v.Buscar("txtNroP"), "123");
    Tildar(v.Buscar("OpCallesP(1)"), true);
    Escribir(v.Buscar("txtEsquinaP"), "Calle 8");
    AceptarYSalir(v);
  }));
  EXPECT_EQ(Columna("dom_CalleU").toString(), "Calle 12");
  EXPECT_EQ(Columna("dom_NumeroU").toInt(), 0);
  EXPECT_TRUE(Columna("dom_S_NU").toBool());
  EXPECT_EQ(Columna("Id_ProvinciaU").toInt(), 2);
  EXPECT_EQ(Columna("dom_CPAU").toString(), "B7000ABC");
  EXPECT_EQ(Columna("dom_CalleP").toString(), "Calle 50");
  EXPECT_EQ(Columna("dom_NumeroP").toInt(), 123);
  EXPECT_EQ(Columna("Id_ProvinciaP").toInt(), 5);
  EXPECT_EQ(Columna("dom_CPAP").toString(), "X1900ABC");
  EXPECT_FALSE(Columna("dom_EntreP").toBool());
  EXPECT_EQ(Columna("dom_EsquinaP").toString(), "Calle 8");
  EXPECT_EQ(Columna("dom_DestiP").toString(), "Juan Perez");
  EXPECT_EQ(Contar("Domicilios"), 1);
  EXPECT_EQ(Marca("ubic"), "lleno");
  // Deleting: No keeps the row, Yes removes it and "Alt" is offered again.
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtEsquinaP"), "Calle 8");
    EXPECT_TRUE(Visible(v, "txtEsquinaP"));
    Guion().Responder(vbNo).Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("Domicilios"), 1);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    EXPECT_TRUE(Visible(v, "cmdMant(0)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros().size(), 2);
  EXPECT_EQ(Contar("Domicilios"), 0);
  EXPECT_EQ(Marca("ubic"), "vacio");
}

// A postal copy pasted into both blocks of another parcel: the postal block
// takes the addressee and the province, the location block its only
// province and no addressee. A location copy pasted into the owners window
// keeps its province.
TEST_F(Ubicacion, CopiarYPegarEntreParcelasYVentanas) {
  EntornoSeccion::Fila("Domicilios", 1,
                       {"dom_CalleU", "Ruta 2", "dom_NumeroU", 0, "dom_S_NU", true, "dom_KmU", 215, "dom_LocaU", "Chascomus",
                        "Id_ProvinciaU", 2, "dom_CodPU", 7130, "dom_CPAU", "B7130AAA", "dom_CalleP", "Calle 50",
                        "dom_NumeroP", 742, "dom_EntreP", true, "dom_EntreP1", "Calle 7", "dom_EntreP2", "Calle 8",
                        "dom_LocaP", "La Plata", "Id_ProvinciaP", 5, "dom_CodPP", 1900, "dom_DestiP", "Ana Lopez"});
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    EXPECT_FALSE(v.Buscar("cmdPegarD")->isEnabled());
    Boton(v, "cmdCopiarD");
    EXPECT_TRUE(vgo_Copia.hay);
    EXPECT_TRUE(v.Buscar("cmdPegarU")->isEnabled());
    Guion().Responder(vbOK);
    Boton(v, "cmdPegarD");
    EXPECT_EQ(Cuadros(), QStringList{"Debe Agregar o Modificar un Domicilio para poder Pegar los Datos Copiados"});
    Boton(v, "cmdMant(3)");
  }));
  Fila(1);
  ASSERT_EQ(vgl_OrdParcela, 2);
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Guion().Responder(vbYes).Responder(vbYes);
    Boton(v, "cmdPegarD");
    Boton(v, "cmdPegarU");
    EXPECT_EQ(Cuadros(), (QStringList{"Confirma Pegar los Datos Copiados de Domicilio Postal",
                                      "Confirma Pegar los Datos Copiados de Domicilio"}));
    EXPECT_EQ(v.Ctl<QComboBox>("cboProvDom")->currentText(), "Provincia 05");
    EXPECT_EQ(v.Ctl<QComboBox>("cboProvUbi")->currentText(), "Provincia 02");
    EXPECT_EQ(Texto(v, "txtDestin"), "Ana Lopez");
    EXPECT_TRUE(Visible(v, "txtEntreU1"));
    AceptarYSalir(v);
  }));
  for (const char* c : {"dom_CalleP", "dom_NumeroP", "dom_EntreP1", "dom_EntreP2", "dom_LocaP", "dom_CodPP"}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Columna(c, 2).toString(), Columna(c, 1).toString());
  }
  EXPECT_EQ(Columna("dom_CalleU", 2).toString(), "Calle 50");
  EXPECT_TRUE(Columna("dom_EntreU", 2).toBool());
  EXPECT_EQ(Columna("Id_ProvinciaU", 2).toInt(), 2);
  EXPECT_EQ(Columna("Id_ProvinciaP", 2).toInt(), 5);
  EXPECT_EQ(Columna("dom_DestiP", 2).toString(), "Ana Lopez");

  // The location block of parcel 1 into the owners window of parcel 2.
  Fila(0);
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    Boton(v, "cmdCopiarU");
    Boton(v, "cmdMant(3)");
  }));
  Fila(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Guion().Responder(vbYes);
    Boton(v, "cmdPegarT");
    EXPECT_EQ(v.Ctl<QComboBox>("cboProvincia")->currentText(), "Provincia 02");
    EXPECT_EQ(Texto(v, "txtCalleT"), "Ruta 2");
    EXPECT_EQ(Texto(v, "txtKmT"), "215");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  Cuadros();
}

// The stored row, column by column with its type, after an "Alt" that fills
// every entry of both blocks and after a "Mod" that changes the street
// options and empties the postal block's optional entries: what the file is
// made of does not depend on how the save is written.
TEST_F(Ubicacion, FilaGuardadaColumnaPorColumna) {
  // Each column as the file holds it: its storage class and its literal.
  auto fila = [&] {
    auto rs = vgo_Base->AbrirRecordset("Select * From Domicilios", db::dbOpenSnapshot);
    QStringList f;
    for (int i = 0; i < rs->FieldCount(); ++i) f << rs->Field(i).Name;
    rs->Close();
    for (QString& c : f) c += "=" + Valor("Select typeof(" + c + ") & ' ' & quote(" + c + ") From Domicilios").toString();
    return f;
  };
  QStringList esperada{
      "Cuit=real 20123456786.0", "Id_Tramite=integer 5", "Id_Ordinal=integer 1",
      "dom_CalleU=text 'Calle 12'", "dom_NumeroU=integer 345", "dom_KmU=integer 7",
      "dom_1_2U=integer -1", "dom_S_NU=integer 0", "dom_CuerpoU=text 'B'",
      "dom_PisoU=integer 3", "dom_DeptoU=text 'A'", "dom_EntreU=integer -1",
      "dom_EntreU1=text 'Calle 7'", "dom_EntreU2=text 'Calle 8'", "dom_EsquinaU=text ''",
      "dom_LocaU=text 'Tandil'", "dom_CodPU=integer 7000", "dom_CPAU=text 'B7000ABC'",
      "dom_CCorreoU=text '12'", "Id_ProvinciaU=integer 2", "dom_CalleP=text 'Calle 50'",
      "dom_NumeroP=integer 0", "dom_KmP=integer 2", "dom_1_2P=integer 0",
      "dom_S_NP=integer -1", "dom_CuerpoP=text 'C'", "dom_PisoP=integer 10",
      "dom_DeptoP=text 'D'", "dom_EntreP=integer 0", "dom_EntreP1=text ''",
      "dom_EntreP2=text ''", "dom_EsquinaP=text 'Calle 9'", "dom_LocaP=text 'La Plata'",
      "dom_CodPP=integer 1900", "dom_CPAP=text 'X1900AB'", "dom_CCorreoP=text '99'",
      "Id_ProvinciaP=integer 5", "dom_DestiP=text 'Ana Lopez'",
  };
  // What the "Mod" changes.
  const QStringList cambios{
      "dom_EntreU=integer 0", "dom_EntreU1=text ''", "dom_EntreU2=text ''",
      "dom_NumeroP=integer 77", "dom_KmP=integer 0", "dom_S_NP=integer 0",
      "dom_CuerpoP=text ''", "dom_PisoP=integer 0", "dom_DeptoP=text ''",
      "dom_EntreP=integer -1", "dom_EntreP1=text 'Calle 1'", "dom_EntreP2=text 'Calle 2'",
      "dom_EsquinaP=text ''", "dom_CPAP=text ''", "dom_CCorreoP=text ''",
  };
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    const char* const textos[][2] = {
        {"txtCalleU", "Calle 12"}, {"txtNroU", "345"},     {"txtKmU", "7"},        {"txtCuerpoU", "B"},
        {"txtPisoU", "3"},         {"txtDeptoU", "A"},     {"txtLocaU", "Tandil"}, {"txtCPU", "7000"},
        {"txtCPAU", "B7000ABC"},   {"txtCCU", "12"},       {"txtCalleP", "Calle 50"}, {"txtKmP", "2"},
        {"txtCuerpoP", "C"},       {"txtPisoP", "10"},     {"txtDeptoP", "D"},     {"txtLocaP", "La Plata"},
        {"txtCPP", "1900"},        {"txtCPAP", "X1900AB"}, {"txtCCP", "99"},       {"txtDestin", "Ana Lopez"}};
    for (const auto& t : textos) Escribir(v.Buscar(t[0]), t[1]);
    Tildar(v.Buscar("chkMedU"), true);
    Tildar(v.Buscar("chkSNP"), true);
    Elegir(v.Buscar("cboProvUbi"), "Provincia 02");
    Elegir(v.Buscar("cboProvDom"), "Provincia 05");
    Tildar(v.Buscar("OpCallesU(0)"), true);
    Escribir(v.Buscar("txtEntreU1"), "Calle 7");
    Escribir(v.Buscar("txtEntreU2"), "Calle 8");
    Tildar(v.Buscar("OpCallesP(1)"), true);
    Escribir(v.Buscar("txtEsquinaP"), "Calle 9");
    AceptarYSalir(v);
  }));
  EXPECT_EQ(fila(), esperada);
  for (const QString& c : cambios)
    for (QString& e : esperada)
      if (e.section('=', 0, 0) == c.section('=', 0, 0)) e = c;
  ASSERT_TRUE(AbrirNodo("ubic", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Tildar(v.Buscar("OpCallesU(2)"), true);
    Tildar(v.Buscar("OpCallesP(0)"), true);
    Escribir(v.Buscar("txtEntreP1"), "Calle 1");
    Escribir(v.Buscar("txtEntreP2"), "Calle 2");
    for (const char* n : {"txtKmP", "txtCuerpoP", "txtPisoP", "txtDeptoP", "txtCPAP", "txtCCP"}) Escribir(v.Buscar(n), "");
    Tildar(v.Buscar("chkSNP"), false);
    Escribir(v.Buscar("txtNroP"), "77");
    AceptarYSalir(v);
  }));
  EXPECT_EQ(fila(), esperada);
}

}  // namespace
}  // namespace kvx::sections
