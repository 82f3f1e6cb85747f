// The three sub-lists of external superposed surfaces of a row: numbering
// across the sheets, the pending guard, the empty-field message, the delete
// question, and the stored totals that include the metres at once.

#include <QApplication>
#include <QCloseEvent>
#include <QScrollBar>
#include <QWindow>
#include <QTableView>

#include "AyudaPlanillas.h"

namespace kvx::sections::phsheets {
namespace {

using SubListas = PruebaPlanilla;

TEST_F(SubListas, NuevoPendienteVacioYBaja) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  SubFila("PlanillaSpEn", 1, 1, "UC", 7.0);
  SubFila("PlanillaSpEn", 1, 2, "SC", 8.0);
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgEntre")->FilasVisibles(), 0);  // other sheets' sub-rows are not this row's
    EXPECT_FALSE(Control(v, "cmdModi(0)")->isVisible());
    Boton(v, "cmdAlta(0)");
    EXPECT_FALSE(Grilla(v)->isEnabled());
    Guion().Responder(vbOK).Responder(vbOK);
    Boton(v, "cmdAlta(2)");
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(Cuadros(), (QStringList{"Tiene una Operación Pendiente", "Tiene una Operación Pendiente"}));
    EXPECT_EQ(Modo(v), Consulta);
    Escribir(Control(v, "txtSupExt1(0)"), "1");
    Escribir(Control(v, "txtSupExt3(0)"), "2,5");
    Guion().Responder(vbOK);
    Boton(v, "cmdOk(0)");
    EXPECT_EQ(Cuadros(), QStringList{"El campo no puede estar vacío"});
    EXPECT_EQ(QApplication::focusWidget(), Control(v, "txtSupExt2(0)"));
    Escribir(Control(v, "txtSupExt2(0)"), "4");
    Salir(v, "txtSupExt3(0)");
    EXPECT_EQ(Texto(v, "txtSupExt2(0)"), "04");
    Boton(v, "cmdOk(0)");
    EXPECT_TRUE(Grilla(v)->isEnabled());
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgEntre")->FilasVisibles(), 1);
    EXPECT_EQ(Texto(v, "txtTotPol"), "12,50");
    // Stored at once, before the row itself is saved again.
    EXPECT_EQ(Valor("Select pla_TotPol & '|' & pla_SuperP & '|' & pla_TotUF From PlanillaUF").toString(), "12.5|2.5|12.5");
    Guion().Responder(vbNo);
    Boton(v, "cmdBaja(0)");
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgEntre")->FilasVisibles(), 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdBaja(0)");
    EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Superficie Externa ?", "Confirma Eliminar la Superficie Externa ?"}));
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgEntre")->FilasVisibles(), 0);
    EXPECT_FALSE(Control(v, "cmdBaja(0)")->isVisible());
    EXPECT_TRUE(Control(v, "cmdAlta(0)")->isVisible());
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_Ordinal & '|' & pla_Planta & '|' & pla_Poligono From PlanillaSpEn Where Id_Planilla='UF'"),
            QVariant());  // deleted
  EXPECT_EQ(Contar("PlanillaSpEn"), 2);
  EXPECT_EQ(Valor("Select pla_TotPol From PlanillaUF").toDouble(), 10.0);
}

// A sub-row being typed holds the sheet against a close from outside (a
// window manager's close box, Alt+F4) as a row being added does: the close is
// refused with its notice and the typing stays; cancelled, the close goes.
TEST_F(SubListas, UnaSubFilaTecleadaNoSePierdeAlCerrar) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    Boton(v, "cmdAlta(0)");
    Escribir(Control(v, "txtSupExt3(0)"), "2,5");
    Guion().Responder(vbOK);
    QCloseEvent cierre;
    QApplication::sendEvent(v.windowHandle(), &cierre);
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8(
                             "Hay datos ingresados sin guardar. Para cerrar la ventana, primero acéptelos o cancele su ingreso.")});
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(Texto(v, "txtSupExt3(0)").startsWith("2,5")) << Texto(v, "txtSupExt3(0)").toStdString();
    Boton(v, "cmdNo(0)");
    QCloseEvent otro;
    QApplication::sendEvent(v.windowHandle(), &otro);
    EXPECT_TRUE(otro.isAccepted());
    if (v.isVisible()) Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaSpEn"), 0);
}

TEST_F(SubListas, NumeroEntreHojasYModificar) {
  Procedimiento();
  FilaHoja("UC", 1, "A", "00", "01", 10);
  SubFila("PlanillaSpEs", 1, 1, "UF", 7.0);
  SubFila("PlanillaSpEs", 1, 2, "SC", 8.0);
  ASSERT_TRUE(Abrir("UC", [&](Ventana& v) {
    NuevaSubFila(v, 1, "1", "x1", "3");  // no filter in this sheet
    Boton(v, "cmdModi(1)");
    Escribir(Control(v, "txtSupExt3(1)"), "4");
    Boton(v, "cmdOk(1)");
    Boton(v, "cmdModi(1)");
    Escribir(Control(v, "txtSupExt3(1)"), "9");
    Boton(v, "cmdNo(1)");
    EXPECT_EQ(Texto(v, "txtSupExt3(1)"), "4,00");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_Ordinal & '|' & pla_Poligono & '|' & pla_Metros From PlanillaSpEs Where Id_Planilla='UC'")
                .toString(),
            "3|x1|4");
  EXPECT_EQ(Valor("Select pla_TotUC From PlanillaUC").toDouble(), 14.0);
}

// A point typed in the metres is no decimal mark: the box groups no
// thousands, so "1.234,5" stays as typed, digits and all; leaving the box
// tells it (its decimal comma named) and the keys stay there; the sub-list's
// "Aceptar" refuses it and stores nothing; mended, it is stored as typed.
TEST_F(SubListas, MetrosConPuntoSeRechazanSinCortarse) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  const QString aviso = "El dato \"m2\" separa los decimales con la coma decimal y no admite el punto (1234,5).";
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    Boton(v, "cmdAlta(0)");
    Escribir(Control(v, "txtSupExt1(0)"), "1");
    Escribir(Control(v, "txtSupExt2(0)"), "02");
    Escribir(Control(v, "txtSupExt3(0)"), "1.234,5");
    EXPECT_EQ(Cuadros(), QStringList{});
    Guion().Responder(vbOK);
    Salir(v, "txtSupExt1(0)");
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(QApplication::focusWidget(), Control(v, "txtSupExt3(0)"));
    EXPECT_EQ(Texto(v, "txtSupExt3(0)"), "1.234,5");
    Guion().Responder(vbOK);
    PresionarAccesible(Control(v, "cmdOk(0)"));
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(Texto(v, "txtSupExt3(0)"), "1.234,5");
    EXPECT_EQ(Contar("PlanillaSpEn"), 0);
    Escribir(Control(v, "txtSupExt3(0)"), "1234,5");
    Salir(v, "txtSupExt1(0)");
    EXPECT_EQ(Texto(v, "txtSupExt3(0)"), "1234,50");
    Boton(v, "cmdOk(0)");
    EXPECT_EQ(Texto(v, "txtTotPol"), "1244,50");
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select pla_Metros From PlanillaSpEn Where Id_Planilla='UF'").toDouble(), 1234.5);
  EXPECT_EQ(Valor("Select pla_TotPol From PlanillaUF").toDouble(), 1244.5);
}

// A sub-list's "Aceptar" and "Cancelar" hide themselves: the keys go to the
// sub-list's grid when it holds rows, else to its "Nuevo", never to no
// control at all; pressed with Enter, as a user of the keys presses them.
TEST_F(SubListas, TrasAceptarOCancelarLasTeclasVanALaSubLista) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    const auto pulsar = [&](const QString& boton) {
      QWidget* b = Control(v, boton);
      b->setFocus(Qt::TabFocusReason);
      QTest::keyClick(b, Qt::Key_Return);
    };
    const auto foco = [] { return QApplication::focusWidget() ? Mando(QApplication::focusWidget()) : nullptr; };
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const QString n = QString("(%1)").arg(i);
      QWidget* grilla = Control(v, kSubListas[i].grilla);
      pulsar("cmdAlta" + n);
      pulsar("cmdNo" + n);  // nothing in the sub-list yet: its "Nuevo"
      EXPECT_EQ(foco(), Control(v, "cmdAlta" + n));
      pulsar("cmdAlta" + n);
      Escribir(Control(v, "txtSupExt1" + n), "1");
      Escribir(Control(v, "txtSupExt2" + n), "02");
      Escribir(Control(v, "txtSupExt3" + n), "3");
      pulsar("cmdOk" + n);
      EXPECT_EQ(foco(), grilla);
      pulsar("cmdModi" + n);
      pulsar("cmdNo" + n);
      EXPECT_EQ(foco(), grilla);
    }
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaSpEn"), 1);
  EXPECT_EQ(Contar("PlanillaSpEs"), 1);
  EXPECT_EQ(Contar("PlanillaSpRa"), 1);
}

// Each sub-list button tells what it does to the surface when pointed at.
TEST_F(SubListas, AyudasDeLosBotones) {
  Procedimiento();
  const std::pair<const char*, const char*> ayudas[] = {{"cmdAlta", "Nueva Superficie"},
                                                        {"cmdModi", "Modificar Superficie"},
                                                        {"cmdBaja", "Eliminar Superficie"},
                                                        {"cmdOk", "Aceptar"},
                                                        {"cmdNo", "Cancelar"}};
  for (const char* hoja : {"UF", "UC", "SC"}) {
    SCOPED_TRACE(hoja);
    ASSERT_TRUE(Abrir(hoja, [&](Ventana& v) {
      for (int i = 0; i < 3; ++i)
        for (const auto& [boton, ayuda] : ayudas)
          EXPECT_EQ(Control(v, QString("%1(%2)").arg(boton).arg(i))->toolTip(), ayuda) << boton << i;
      Boton(v, "cmdMant(3)");
    }));
  }
}

TEST_F(SubListas, ColumnasCabenEnLaGrilla) {
  Procedimiento();
  FilaHoja("UF", 1, "3", "00", "01", 10);
  SubFila("PlanillaSpRa", 1, 1, "UF", 123456.75);
  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    for (const char* g : {"dbgEntre", "dbgEsca", "dbgRamp"}) {
      QTableView* vista = v.Ctl<GrillaDatos>(g)->Vista();
      QApplication::processEvents();
      EXPECT_EQ(vista->horizontalScrollBar()->maximum(), 0) << g;
    }
    Boton(v, "cmdMant(3)");
  }));
}

}  // namespace
}  // namespace kvx::sections::phsheets
