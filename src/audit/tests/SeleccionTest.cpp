// The survey choice of the package action, driven as the user does (offscreen).
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <QTest>

#include <gtest/gtest.h>

#include "audit/frmSeleccionAuditoria.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "platform/prueba/Teclas.h"
#include "schema/Esquema.h"

using namespace kvx;
using kvx::audit::frmSeleccionAuditoria;

namespace {

// Each test gets a fresh context and a new KVX.mdb in a temporary folder. The folder is a member,
// so it goes only after TearDown has closed the database.
class Seleccion : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciarContexto();
    ASSERT_TRUE(schema::fgb_CrearMdb(dir.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    vgd_Cuit = 20123456786;
    // Two surveys belong to the current taxpayer and one to another, so a list that ignores Cuit
    // would show three. 9 and 10 tell text order from number order: as texts, "10" sorts before
    // "9".
    for (auto [cuit, nro, descr] : {std::tuple{20123456786.0, 9, "Manzana 9"}, std::tuple{20123456786.0, 10, "Manzana 10"},
                                    std::tuple{27000000006.0, 11, "Otro"}})
      vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?,?,?)", {cuit, nro, QString(descr)});
  }
  void TearDown() override {
    // The window goes before the database, and no loaded instance is left for the next test.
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
  // Its two buttons show their pictures, not blank squares.
  for (const char* b : {"cmdAceptar", "cmdCancel"}) EXPECT_FALSE(w.Ctl<QPushButton>(b)->icon().isNull()) << b;
  // The instruction is centred and whole: no scroll arrows beside it.
  w.show();
  auto* t = w.Ctl<QPlainTextEdit>("Text1");
  EXPECT_EQ(t->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_FALSE(t->verticalScrollBar()->isVisible());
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
  // topLevelItem counts from 0 while Texto and SubItem count from 1, so index 1 is the second row.
  // The click goes to the viewport because visualItemRect answers in its coordinates.
  QTreeWidgetItem* item = lv->topLevelItem(1);  // "9"
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(item).center());
  // Set against the expected result, so that the False below can only come from "Aceptar".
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

// The survey chosen by keys alone, as on the list control the window stands
// for: the row the keys select is the choice; a row only made current (the
// list entered by Tab) is none. Tab then reaches "Aceptar" and Enter presses it.
TEST_F(Seleccion, ElegidaPorTeclado) {
  using prueba::Pulsar;
  using prueba::DondeEstanLasTeclas;
  struct Tecla {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
  };
  struct Caso {
    const char* que;
    std::vector<Tecla> teclas;
    long elegida;  // 0: "Seleccione un Trámite"
  };
  // The rows are 10 and then 9, and the list is entered with 10 current but not selected. Down
  // therefore reaches 9, while Up or Home, with nowhere to go, still selects 10.
  const Caso casos[] = {
      {"sin teclas", {}, 0},
      {"abajo desde la actual", {{Qt::Key_Down}}, 9},
      {"abajo y arriba", {{Qt::Key_Down}, {Qt::Key_Up}}, 10},
      {"fin", {{Qt::Key_End}}, 9},
      {"inicio", {{Qt::Key_End}, {Qt::Key_Home}}, 10},
      {"inicio en la actual", {{Qt::Key_Home}}, 10},
      {"arriba en la actual", {{Qt::Key_Up}}, 10},
      {"espacio", {{Qt::Key_Space}}, 10},
      {"ctrl+espacio", {{Qt::Key_Space, Qt::ControlModifier}}, 10},
      {"ctrl+espacio quita la elegida", {{Qt::Key_Space}, {Qt::Key_Space, Qt::ControlModifier}}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    forms::GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    if (!c.elegida) guion.Responder(forms::vbOK);
    // -1 is neither a survey number nor the 0 of a cancel, so a value left unwritten fails the
    // check.
    vgl_NroFiscaliz = -1;
    vgb_Cancelo = true;
    bool probada = false;
    // The modal show below blocks until the window closes, so the keys are sent from this hook.
    // probada keeps a second call from sending them again.
    forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
      if (probada) return;
      probada = true;
      auto& w = static_cast<frmSeleccionAuditoria&>(v);
      // Whatever fails below, the window closes, so the modal show returns.
      const std::unique_ptr<void, std::function<void(void*)>> cerrar(&w, [&w](void*) {
        // Without a choice this is what closes the window, leaving 0 and vgb_Cancelo True. After a
        // choice the window is already unloaded, and EstaCargada, tested first, keeps w from being
        // touched.
        if (forms::EstaCargada<frmSeleccionAuditoria>() && w.isVisible()) w.cmdCancel_Click();
      });
      // A failed ASSERT leaves only the lambda: cerrar still closes the window and the checks
      // after the modal call run.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      EXPECT_EQ(QApplication::focusWidget(), w.lvTramites()) << DondeEstanLasTeclas();
      for (const Tecla& t : c.teclas) ASSERT_TRUE(Pulsar(t.tecla, t.mods)) << DondeEstanLasTeclas();
      ASSERT_TRUE(Pulsar(Qt::Key_Tab)) << DondeEstanLasTeclas();
      EXPECT_EQ(QApplication::focusWidget(), w.Ctl("cmdAceptar")) << DondeEstanLasTeclas();
      ASSERT_TRUE(Pulsar(Qt::Key_Return)) << DondeEstanLasTeclas();
      // "Aceptar" has unloaded the window when a row was chosen, so w is not read past this point.
      if (c.elegida) return;
      EXPECT_EQ(guion.Textos(), QStringList{"Seleccione un Trámite"});
      EXPECT_TRUE(w.isVisible());
    });
    audit::MostrarSeleccionAuditoria();
    // The hook holds references to this turn's variables, so it is removed before they go.
    forms::Ventana::AlMostrarModal(nullptr);
    EXPECT_TRUE(probada);
    EXPECT_EQ(vgl_NroFiscaliz, c.elegida);
    EXPECT_EQ(vgb_Cancelo, c.elegida == 0);
    EXPECT_FALSE(forms::EstaCargada<frmSeleccionAuditoria>());
  }
}

}  // namespace
