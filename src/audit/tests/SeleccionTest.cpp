// The survey choice of the package action, driven as the user does (offscreen).
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "audit/frmSeleccionAuditoria.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "schema/Esquema.h"

using namespace kvx;
using kvx::audit::frmSeleccionAuditoria;

namespace {

class Seleccion : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    ASSERT_TRUE(schema::fgb_CrearMdb(dir.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgd_Cuit = 20123456786;
    for (auto [cuit, nro, descr] : {std::tuple{20123456786.0, 9, "Manzana 9"}, std::tuple{20123456786.0, 10, "Manzana 10"},
                                    std::tuple{27000000006.0, 11, "Otro"}})
      vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?,?,?)", {cuit, nro, QString(descr)});
  }
  void TearDown() override {
    forms::Descargar<frmSeleccionAuditoria>();
    vgo_Base.reset();
  }
  static void Clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  QTemporaryDir dir;
};

TEST_F(Seleccion, ListaDelContribuyenteOrdenadaPorTexto) {
  auto& w = forms::Instancia<frmSeleccionAuditoria>();
  EXPECT_EQ(w.Caption(), QString::fromUtf8("Selección de Trámite"));
  forms::VistaLista* lv = w.lvTramites();
  ASSERT_EQ(lv->CantidadItems(), 2);  // another taxpayer's survey is not listed
  EXPECT_EQ(lv->Texto(1), "10");      // 10 before 9
  EXPECT_EQ(lv->SubItem(1, 1), "Manzana 10");
  EXPECT_EQ(lv->Texto(2), "9");
}

TEST_F(Seleccion, AceptarSinClicPideUnTramiteYLuegoToma) {
  forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
  guion.Responder(forms::vbOK);
  auto& w = forms::Instancia<frmSeleccionAuditoria>();
  w.show();
  Clic(w.Ctl<QPushButton>("cmdAceptar"));
  EXPECT_EQ(guion.Textos(), QStringList{"Seleccione un Trámite"});
  EXPECT_TRUE(forms::EstaCargada<frmSeleccionAuditoria>());
  forms::VistaLista* lv = w.lvTramites();
  QTreeWidgetItem* item = lv->topLevelItem(1);  // "9"
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
  vgb_Cancelo = true;
  Clic(w.Ctl<QPushButton>("cmdAceptar"));
  EXPECT_EQ(vgl_NroFiscaliz, 9);
  EXPECT_FALSE(vgb_Cancelo);
  EXPECT_FALSE(forms::EstaCargada<frmSeleccionAuditoria>());
}

TEST_F(Seleccion, CancelarDejaSinAuditoria) {
  vgl_NroFiscaliz = 10;
  auto& w = forms::Instancia<frmSeleccionAuditoria>();
  w.show();
  Clic(w.Ctl<QPushButton>("cmdCancel"));
  EXPECT_EQ(vgl_NroFiscaliz, 0);
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_FALSE(forms::EstaCargada<frmSeleccionAuditoria>());
}

}  // namespace
