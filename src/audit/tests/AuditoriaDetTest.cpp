// The per-parcel survey window driven as a user drives it: reached from the
// survey list after an import, the field states each row opens, the field
// checks, the typed entries as they are stored, the address clipboard, the
// prints, and a parcel saved here inside the audit package.

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <functional>

#include "Relevamiento.h"
#include "audit/frmAuditoria.h"
#include "audit/frmAuditoriaDet.h"
#include "audit/frmImporta.h"
#include "audit/frmImpresion.h"
#include "common/Portapapeles.h"
#include "common/Textos.h"
#include "exchange/Exchange.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/xml/Zip.h"

namespace kvx::audit::prueba {
namespace {

using forms::ComboBox;
using forms::vbNo;
using forms::vbOK;
using forms::vbYes;

// Opens the per-parcel window on a chosen survey and gives the tests short ways to press its
// buttons, read its boxes and query the stored row. Screen and database are read separately, so a
// test can tell what was typed from what was saved. In the cmdMant array, index 0 starts
// modifying, 1 accepts, 2 cancels and 3 to 5 print.
class Parcelas : public Relevamiento {
 public:
  void DescargarTodo() override {
    forms::Descargar<frmImpresion>();
    forms::Descargar<frmAuditoriaDet>();
    forms::Descargar<frmImporta>();
    forms::Descargar<frmAuditoria>();
  }
  // The per-parcel window on survey nro, shown as the list shows it (modeless here).
  frmAuditoriaDet& Abrir(long nro = 7) {
    // The survey number reaches the window through this global and not through an argument, so it
    // has to be set before the instance is obtained and shown.
    vgl_NroAuditoria = nro;
    frmAuditoriaDet& w = forms::Instancia<frmAuditoriaDet>();
    w.Show(forms::vbModeless);
    return w;
  }
  QWidget* B(frmAuditoriaDet& w, int i) { return w.Buscar(forms::NombreElemento("cmdMant", i)); }
  QString T(frmAuditoriaDet& w, const char* n) { return forms::Caption(w.Buscar(n)); }
  ComboBox* C(frmAuditoriaDet& w, const char* n) { return w.Ctl<ComboBox>(n); }
  bool Requerido(frmAuditoriaDet& w, const char* n) { return forms::Tag(w.Buscar(n)).contains("REQ=SI"); }
  bool Marcada(frmAuditoriaDet& w, const char* n) { return w.Ctl<QCheckBox>(n)->isChecked(); }
  QVariant Col(const QString& col, long pda = 1, long nro = 7) {
    return Valor("SELECT " + col + " FROM AuditoriaDetalle WHERE Cuit=? AND det_Nro=? AND det_Pda=?",
                 {kCuit, qlonglong(nro), qlonglong(pda)});
  }
  void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

// One parcel line of the shipped 60-character layout (partido 1, partida p).
QString Linea(int pda, const QString& baldio = "B", const QString& dom = "I") {
  // The pieces add up to 60 characters: the partida fills positions 4 to 9, so 1002 becomes
  // 001002, the number with the decimal comma takes 48 to 57, and the two flags stand at 59 and
  // 60. Pass one character for each flag and at most six digits for the partida, or what follows
  // them shifts.
  return "001" + QString::number(pda).rightJustified(6, u'0') + "01" + "A " + "000" + "   " + "000" + "    " +
         "000" + "    " + "012" + "B   " + "003" + "a   " + "0000250,50" + "5" + baldio + dom;
}

TEST_F(Parcelas, DesdeLaListaImpElArchivoYSiguienteAbreLasFilasNuevas) {
  Survey(7, "Siete");
  const QString ruta = dir.filePath("M7_x.txt");
  {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The higher partida is written first, so finding 1001 as the current one later shows that the
    // parcels are ordered and not left as the file had them.
    for (int p : {1002, 1001}) f.write(exchange::ACp1252(Linea(p) + "\r\n"));
  }
  frmAuditoria& lista = forms::Instancia<frmAuditoria>();
  lista.Show(forms::vbModeless);
  QString caption, partida;
  int filas = 0;
  // One handler serves both modal windows the list opens and tells them apart by class. It has to
  // close each of them, since the click that opened it returns only then; an unexpected window is
  // reported and hidden for the same reason.
  forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
    if (auto* imp = qobject_cast<frmImporta*>(&v)) {
      EXPECT_EQ(vgl_NroAuditoria, 7);
      // The answers are queued before the click, because the click itself runs the file dialog and
      // the closing message to their end.
      guion->Archivo(ruta).Responder(vbOK);
      Clic(imp->Buscar("cmdImportar"));
      Clic(imp->Buscar("cmdSalir"));
      Clic(imp->Buscar("cmdSalir"));
    } else if (auto* det = qobject_cast<frmAuditoriaDet*>(&v)) {
      // Copied out while the window is open: cmdCerrar below closes it before the checks at the
      // end of the test run.
      caption = det->Caption();
      partida = det->Ctl<forms::TelvarBox>("txtPartida")->Text();
      filas = int(det->dtaDeta()->RecordCount());
      Clic(det->Buscar("cmdCerrar"));
    } else {
      ADD_FAILURE() << "unexpected window " << v.objectName().toStdString();
      v.Hide();
    }
  });
  Clic(lista.Buscar("cmdMant(5)"));
  EXPECT_FALSE(forms::EstaCargada<frmImporta>());
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  2")});
  Clic(lista.Buscar("cmdSiguiente"));
  EXPECT_EQ(caption, QString::fromUtf8("Relevamiento de Manzana - Trámite Nro. 7"));
  EXPECT_EQ(filas, 2);
  EXPECT_EQ(partida, "1001");
  EXPECT_TRUE(lista.isVisible());
}

TEST_F(Parcelas, EstadosDeLosCamposSegunLaFila) {
  Survey(7, "Siete");
  // columnas holds name and value pairs for the stored row. The three lists name the fields
  // expected open and required, open but optional, and disabled once modifying starts; fields left
  // out of all three are not checked through them. An empty releva0 skips the check of both
  // captions.
  struct Caso {
    const char* fila;
    QVariantList columnas;
    QStringList abiertosRequeridos, abiertos, cerrados;
    QString releva0{}, releva1{};
  };
  // The address group as a whole: it is closed when det_RelDom is N, while with S three of its
  // fields become required and the other six stay optional.
  const QStringList domicilio{"Cbo_CPostal", "txtCPA", "Cbo_Localidad", "txtCalle", "txtNumero",
                              "chkSN",       "chkMed", "chkCto",        "txtComplem"};
  // The last three rows show the effect of det_EnConstr. At 50, txtSuperfRel and txtData are
  // closed and chkAbandon is open; at 100 those two are required and chkAbandon is closed; at 0
  // all three are open and optional.
  const Caso casos[] = {
      {"no address asked", {"det_RelDom", "N", "det_RelBaldio", "S"}, {"txtFRelev"}, {}, domicilio,
       QString::fromUtf8(" Releva Estado Baldía: SI"), " Releva Domicilio: NO"},
      {"address asked", {"det_RelDom", "S", "det_RelBaldio", "N"}, {"txtFRelev", "Cbo_Localidad", "txtCalle", "txtNumero"},
       {"Cbo_CPostal", "txtCPA", "chkSN", "chkMed", "chkCto", "txtComplem"},
       {"chkBaldio", "chkInconsis", "txtEnConstr", "txtData", "txtSuperfRel", "cboDestino", "cboDestinoSub", "txtCodNDD"},
       QString::fromUtf8(" Releva Estado Baldía: NO"), " Releva Domicilio: SI"},
      {"inconsistent", {"det_Inconsis", true, "det_Cargado", true}, {}, {"chkInconsis"},
       {"chkBaldio", "txtEnConstr", "txtData", "txtSuperfRel", "cboDestino", "cboDestinoSub", "txtCodNDD"}},
      {"vacant", {"det_EsBaldio", true, "Id_Destino", 1, "Id_NDD", 7, "det_Cargado", true}, {"cboDestino", "cboDestinoSub"},
       {"chkBaldio", "chkAbandon", "txtCodNDD"}, {"chkInconsis", "txtSuperfRel", "txtEnConstr", "txtData"}},
      {"50 per cent", {"det_EnConstr", 50, "Id_Destino", 2, "det_Cargado", true}, {"cboDestino", "cboDestinoSub"},
       {"chkBaldio", "txtEnConstr", "chkAbandon", "txtCodNDD"}, {"chkInconsis", "txtSuperfRel", "txtData"}},
      {"100 per cent", {"det_EnConstr", 100, "det_SupRel", 80, "det_Data", 1990, "det_Cargado", true},
       {"cboDestino", "cboDestinoSub", "txtSuperfRel", "txtData"}, {"chkBaldio", "chkInconsis", "txtEnConstr", "txtCodNDD"},
       {"chkAbandon"}},
      {"no percentage", {"det_EnConstr", 0, "det_Cargado", true}, {"cboDestino", "cboDestinoSub"},
       {"chkBaldio", "chkInconsis", "txtSuperfRel", "txtData", "txtEnConstr", "chkAbandon", "txtCodNDD"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fila);
    // Each case stores its row under the same survey and parcel number, so the previous one has to
    // go first.
    vgo_Base->Ejecutar("DELETE FROM AuditoriaDetalle");
    Parcela(7, 1, c.columnas);
    frmAuditoriaDet& w = Abrir();
    EXPECT_EQ(w.vml_Modo, forms::Consulta);
    for (const char* n : {"txtFRelev", "txtCalle", "chkBaldio", "cboDestino"}) EXPECT_FALSE(w.Buscar(n)->isEnabled()) << n;
    Clic(B(w, 0));
    ASSERT_EQ(w.vml_Modo, forms::Modificacion);
    for (const QString& n : c.abiertosRequeridos) {
      EXPECT_TRUE(Abierto(w.Buscar(n))) << n.toStdString();
      EXPECT_TRUE(Requerido(w, n.toUtf8())) << n.toStdString();
    }
    for (const QString& n : c.abiertos) {
      EXPECT_TRUE(Abierto(w.Buscar(n))) << n.toStdString();
      EXPECT_FALSE(Requerido(w, n.toUtf8())) << n.toStdString();
    }
    for (const QString& n : c.cerrados) EXPECT_FALSE(w.Buscar(n)->isEnabled()) << n.toStdString();
    for (const QString& n : {QString("txtPartida"), QString("txtSupTerreno"), QString("txtSuperficieCubierta")})
      EXPECT_FALSE(w.Buscar(n)->isEnabled());
    if (!c.releva0.isEmpty()) {
      EXPECT_EQ(T(w, "txtReleva(0)"), c.releva0);
      EXPECT_EQ(T(w, "txtReleva(1)"), c.releva1);
    }
    if (QString(c.fila) == "vacant") {
      EXPECT_EQ(C(w, "cboDestino")->Text(), "INMUEBLE URBANO");  // Q100 shown as the vacant land code
      EXPECT_EQ(C(w, "cboDestinoSub")->Text(), QString::fromUtf8("Baldío"));
      EXPECT_EQ(T(w, "txtCodNDD"), "P100");
    }
    Clic(B(w, 2));
    EXPECT_EQ(w.vml_Modo, forms::Consulta);
    // Unloaded so that the next Abrir builds the window anew and reads the new row.
    forms::Descargar<frmAuditoriaDet>();
  }
}

TEST_F(Parcelas, ReaccionesDeBaldioInconsistenteYPorcentaje) {
  Survey(7, "Siete");
  Parcela(7, 1, {"det_RelDom", "N", "det_Cargado", true});
  frmAuditoriaDet& w = Abrir();
  Clic(B(w, 0));
  Tildar(w.Buscar("chkBaldio"), true);
  EXPECT_FALSE(w.Buscar("chkInconsis")->isEnabled());
  EXPECT_EQ(T(w, "txtSuperfRel"), "0");
  EXPECT_EQ(C(w, "cboDestino")->Text(), "INMUEBLE URBANO");
  EXPECT_EQ(C(w, "cboDestinoSub")->Text(), QString::fromUtf8("Baldío"));
  EXPECT_EQ(T(w, "txtCodNDD"), "P100");
  // Clearing the vacant tick gives back the percentage; the surface is still closed at this point.
  Tildar(w.Buscar("chkBaldio"), false);
  EXPECT_TRUE(Abierto(w.Buscar("txtEnConstr")));
  EXPECT_FALSE(w.Buscar("txtSuperfRel")->isEnabled());
  // Inconsistent closes and empties the rest.
  Tildar(w.Buscar("chkInconsis"), true);
  EXPECT_FALSE(Marcada(w, "chkBaldio"));
  EXPECT_FALSE(w.Buscar("chkBaldio")->isEnabled());
  for (const char* n : {"txtSuperfRel", "txtData", "txtEnConstr", "txtCodNDD"}) {
    EXPECT_EQ(T(w, n), "") << n;
    EXPECT_FALSE(w.Buscar(n)->isEnabled()) << n;
  }
  EXPECT_EQ(C(w, "cboDestino")->ListIndex(), -1);
  EXPECT_FALSE(w.Buscar("cboDestinoSub")->isEnabled());
  Tildar(w.Buscar("chkInconsis"), false);
  EXPECT_TRUE(Abierto(w.Buscar("chkBaldio")));
  // The percentage as typed, key by key.
  struct Tecleo {
    const char* texto;
    QStringList cuadros;
    bool superficieRequerida;
  };
  const QString valores = QString::fromUtf8("Valores posibles: 0, 25, 50, 75 ó 100");
  // 1 and 10 are not valid percentages but begin 100, so they must pass without a message. 3
  // begins none of the accepted values and is refused at once; the surface then stays required, as
  // 100 had left it, until 50 lifts it.
  const Tecleo teclas[] = {{"1", {}, false}, {"10", {}, false}, {"100", {}, true}, {"3", {valores}, true},
                           {"50", {}, false}};
  for (const Tecleo& t : teclas) {
    SCOPED_TRACE(t.texto);
    for (int i = 0; i < t.cuadros.size(); ++i) guion->Responder(vbOK);
    auto* caja = w.Buscar("txtEnConstr");
    caja->setFocus();
    // All but the last character is set directly and the last is a real key press, so the check
    // made per key runs: for 100 the box holds 10 when the final 0 arrives.
    w.Ctl<forms::TelvarBox>("txtEnConstr")->SetText(QString(t.texto).chopped(1));
    QTest::keyClick(caja, QString(t.texto).back().toLatin1());
    EXPECT_EQ(Cuadros(), t.cuadros);
    EXPECT_EQ(Requerido(w, "txtSuperfRel"), t.superficieRequerida);
  }
  EXPECT_EQ(T(w, "txtSuperfRel"), "0");
  EXPECT_FALSE(w.Buscar("chkInconsis")->isEnabled());
  EXPECT_TRUE(w.Buscar("chkAbandon")->isEnabled());
}

TEST_F(Parcelas, CodigoNddYCpa) {
  Survey(7, "Siete");
  Parcela(7, 1, {"det_Cargado", true, "det_EnConstr", 100});
  frmAuditoriaDet& w = Abrir();
  Clic(B(w, 0));
  struct Codigo {
    const char* texto;
    bool baldio;
    QString cuadro, grupo;
  };
  // cuadro is the message expected and grupo the destination group selected. A vacant parcel takes
  // P100 and Q100 but not X999, and a parcel that is not vacant refuses Q100; when both texts are
  // empty the destination must remain unselected. Whatever the outcome, the box has to show the
  // code in capitals.
  const Codigo codigos[] = {
      {"p100", true, "", "INMUEBLE URBANO"},
      {"q100", true, "", "GRUPO DE DESTINO 16"},
      {"X999", true, "Debe Seleccionar como destino BALDIO", ""},
      {"Q100", false, "Debe Seleccionar como destino distinto de BALDIO", ""},
      {"P1'0", false, "", ""},  // not in the catalog, no harm from the apostrophe
  };
  for (const Codigo& c : codigos) {
    SCOPED_TRACE(c.texto);
    // Setting the flag directly bypasses the reactions of chkBaldio, so that only the check of the
    // code is exercised.
    w.vmb_Baldio = c.baldio;
    // Cleared so that a group selected by the previous case cannot pass for this one's.
    C(w, "cboDestino")->SetListIndex(-1);
    if (!c.cuadro.isEmpty()) guion->Responder(vbOK);
    Escribir(w.Buscar("txtCodNDD"), c.texto);
    Enter(w.Buscar("txtCodNDD"));
    EXPECT_EQ(Cuadros(), c.cuadro.isEmpty() ? QStringList{} : QStringList{c.cuadro});
    EXPECT_EQ(T(w, "txtCodNDD"), QString(c.texto).toUpper());
    if (!c.grupo.isEmpty()) { EXPECT_EQ(C(w, "cboDestino")->Text(), c.grupo); }
    if (c.cuadro.isEmpty() && c.grupo.isEmpty()) { EXPECT_EQ(C(w, "cboDestino")->ListIndex(), -1); }
  }
  w.vmb_Baldio = false;
  struct Cpa {
    const char* texto;
    QString cuadro;
  };
  // A valid code is B, four digits and three letters. The others draw one message each: a letter
  // at position 4, a digit at position 8, seven characters instead of eight, another first letter.
  // B123ABC also has a letter at position 5, yet only its length is reported, so the length takes
  // precedence.
  const Cpa cpas[] = {
      {"b1234abc", ""},
      {"B12A4ABC", QString::fromUtf8("Los valores entre las posiciones 2 y 5 del código CPA deben ser numéricos")},
      {"B1234AB1", QString::fromUtf8("Los valores de las últimas 3 posiciones posiciones del código CPA deben ser alfabéticas")},
      {"B123ABC", QString::fromUtf8("El código CPA debe tener 8 caracteres de longitud")},
      {"C1234ABC", QString::fromUtf8("El primer carácter del código CPA debe se 'B'")},
  };
  for (const Cpa& c : cpas) {
    SCOPED_TRACE(c.texto);
    if (!c.cuadro.isEmpty()) guion->Responder(vbOK);
    Escribir(w.Buscar("txtCPA"), c.texto);
    w.Buscar("txtCalle")->setFocus();
    Enter(w.Buscar("txtCPA"));  // leaving the box, as Enter or Tab end the entry
    EXPECT_EQ(Cuadros(), c.cuadro.isEmpty() ? QStringList{} : QStringList{c.cuadro});
    if (!c.cuadro.isEmpty()) { EXPECT_EQ(forms::ServicioDialogos::Mostrados().empty(), true); }
    EXPECT_EQ(T(w, "txtCPA"), QString(c.texto).toUpper());
  }
}

TEST_F(Parcelas, EntradasTecleadasLleganALaFila) {
  Survey(7, "Siete");
  // Neither row has det_Cargado, which makes both parcels never saved and brings the proposed
  // destination checked below. The first case works on parcel 1 and the second on parcel 2.
  Parcela(7, 1, {"det_RelBaldio", "S", "det_RelDom", "S"});
  Parcela(7, 2, {"det_RelBaldio", "S", "det_RelDom", "S"});
  struct Caso {
    const char* paso;
    std::function<void(Parcelas*, frmAuditoriaDet&)> teclear;
    QVariantList esperado;  // column, value...
  };
  // Several expected values are never typed. Choosing locality 2 brings postal code 1012 and
  // locality code 12, chkMed becomes the complement 1/2, and 0,5 with a comma is stored as 0.5. In
  // the second case 55 is typed before chkSN is ticked, which shows that the tick puts the number
  // back to 0.
  const Caso casos[] = {
      {"built, 100 per cent, half number",
       [](Parcelas* t, frmAuditoriaDet& w) {
         t->Escribir(w.Buscar("txtEnConstr"), "100");
         t->Escribir(w.Buscar("txtSuperfRel"), "0,5");
         t->Escribir(w.Buscar("txtData"), "1990");
         t->Elegir(w.Buscar("cboDestinoSub"), t->C(w, "cboDestinoSub")->List(0));
         t->Elegir(w.Buscar("Cbo_Localidad"), "Localidad 2 - Partido 001");
         t->Escribir(w.Buscar("txtCalle"), "mitre");
         t->Enter(w.Buscar("txtCalle"));
         t->Escribir(w.Buscar("txtNumero"), "123");
         t->Tildar(w.Buscar("chkMed"), true);
       },
       {"det_EnConstr", 100, "det_SupRel", 0.5, "det_Data", 1990, "det_CodPos", 1012, "det_CodLoc", 12, "det_Local",
        "Localidad 2 - Partido 001", "det_Calle", "MITRE", "det_Numero", 123, "det_Complem", "1/2", "det_Cargado", true,
        "Id_Destino", 2, "det_EsBaldio", false}},
      {"vacant, no door number",
       [](Parcelas* t, frmAuditoriaDet& w) {
         t->Tildar(w.Buscar("chkBaldio"), true);
         t->Elegir(w.Buscar("Cbo_Localidad"), "Localidad 1 - Partido 001");
         t->Escribir(w.Buscar("txtCalle"), "SAN MARTIN");
         t->Escribir(w.Buscar("txtNumero"), "55");
         t->Tildar(w.Buscar("chkSN"), true);
       },
       {"det_EsBaldio", true, "Id_Destino", 1, "Id_NDD", 1, "det_Numero", 0, "det_Complem", "", "det_SupRel", 0.0,
        "det_Data", QVariant(), "det_EnConstr", 0, "det_CodPos", 1011, "det_Cargado", true}},
  };
  long pda = 1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.paso);
    frmAuditoriaDet& w = Abrir();
    auto rs = w.dtaDeta()->Recordset();
    // The search runs on the recordset, and its position is then given to the data control, so
    // that the window itself moves to that parcel before modifying starts.
    rs->FindFirst("det_Pda=" + QString::number(pda));
    w.dtaDeta()->SetAbsolutePosition(rs->AbsolutePosition());
    Clic(B(w, 0));
    EXPECT_EQ(C(w, "cboDestino")->Text(), "VIVIENDA");  // proposed for a parcel never saved
    Escribir(w.Buscar("txtFRelev"), "15/03/2024");
    c.teclear(this, w);
    Clic(B(w, 1));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(w.vml_Modo, forms::Consulta);
    EXPECT_EQ(T(w, "txtPartida"), QString::number(pda));  // the saved parcel stays current
    EXPECT_EQ(Col("det_FRelev", pda).toDate(), QDate(2024, 3, 15));
    for (int i = 0; i + 1 < c.esperado.size(); i += 2)
      EXPECT_EQ(Col(c.esperado[i].toString(), pda), c.esperado[i + 1]) << c.esperado[i].toString().toStdString();
    auto* g = w.Ctl<forms::GrillaDatos>("dbgDatas");
    // Grid rows count from 0, so parcel 2 is row 1; the last column reads Sí once the parcel has
    // been saved.
    EXPECT_EQ(g->Texto(int(pda - 1), g->ColumnCount() - 1), QString::fromUtf8("Sí"));
    forms::Descargar<frmAuditoriaDet>();
    ++pda;
  }
}

TEST_F(Parcelas, RechazosAlAceptarYEscrituraFallida) {
  Survey(7, "Siete");
  Parcela(7, 1, {"det_Cargado", true, "Id_Destino", 2, "Id_NDD", 3, "det_FRelev", QDate(2024, 1, 2), "det_CodLoc", 11,
                 "det_Calle", "X", "det_Numero", 1});
  frmAuditoriaDet& w = Abrir();
  Clic(B(w, 0));
  // Both the selection and the text are cleared, because an editable combo box can keep text that
  // matches no item, and that could be taken for a postal code.
  C(w, "Cbo_CPostal")->SetListIndex(-1);
  C(w, "Cbo_CPostal")->setEditText(QString());
  Escribir(w.Buscar("txtCPA"), "");
  guion->Responder(vbOK);
  Clic(B(w, 1));
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Ingresar código Postal ó código CPA obligatoriamente")});
  EXPECT_EQ(w.vml_Modo, forms::Modificacion);
  // A CPA alone is enough to satisfy the first check, so the next refusal is about the surface:
  // 100 per cent requires one, and 0 does not count.
  Escribir(w.Buscar("txtCPA"), "B1234ABC");
  Escribir(w.Buscar("txtEnConstr"), "100");
  Escribir(w.Buscar("txtSuperfRel"), "0");
  Escribir(w.Buscar("txtData"), "1990");
  guion->Responder(vbOK);
  Clic(B(w, 1));
  EXPECT_EQ(Cuadros(), QStringList{"La Superficie Estimada debe ser Mayor que Cero"});
  EXPECT_FALSE(Col("det_Cargado").isNull());
  // The refused acceptance must not have reached the row: det_EnConstr is still 0 although 100 is
  // on the screen.
  EXPECT_EQ(Col("det_EnConstr").toInt(), 0);
  // A write the database refuses: the error once, nothing stored, still modifying what was typed.
  Escribir(w.Buscar("txtSuperfRel"), "12,5");
  // The trigger makes the failure happen in the database, after the window's own checks have
  // passed.
  Nativo("CREATE TRIGGER falla BEFORE UPDATE ON AuditoriaDetalle BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
  guion->Responder(vbOK);
  Clic(B(w, 1));
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(w.vml_Modo, forms::Modificacion);
  EXPECT_TRUE(T(w, "txtSuperfRel").startsWith("12,5"));
  EXPECT_EQ(Col("det_EnConstr").toInt(), 0);
  EXPECT_EQ(Col("det_CPA").toString(), "");
  // With the trigger gone the same button is pressed again with nothing retyped, so the stored
  // values prove that the entries survived the failure.
  Nativo("DROP TRIGGER falla;");
  Clic(B(w, 1));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Col("det_SupRel").toDouble(), 12.5);
  EXPECT_EQ(Col("det_CPA").toString(), "B1234ABC");
}

TEST_F(Parcelas, ImpresionesColumnasCopiarYPegar) {
  for (const char* r : {"Pt_FisVa.rpt", "Pt_FisLl.rpt", "Pt_NDD.rpt"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_PLANTILLAS "/") + r, dir.filePath(r)));
  Survey(7, "Siete");
  Parcela(7, 1, {"det_Cargado", true, "det_Calle", "BELGRANO", "det_CodPos", 1012, "det_CodLoc", 12, "det_CPA",
                 "B1234XYZ", "det_FRelev", QDate(2024, 5, 6)});
  Parcela(7, 2, {"det_Cargado", true, "Id_Destino", 2});
  frmAuditoriaDet& w = Abrir();
  QStringList impresos;
  // Takes the place of the user in front of each print window: it notes the template and the
  // formula, then unloads the window so that the click can return.
  forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
    auto* f = qobject_cast<frmImpresion*>(&v);
    ASSERT_NE(f, nullptr);
    impresos << QFileInfo(f->reporte).fileName() + "|" + f->seleccion;
    f->Unload();
  });
  for (int i = 3; i <= 5; ++i) Clic(B(w, i));
  const QString sel = "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=7";
  EXPECT_EQ(impresos, (QStringList{"Pt_FisVa.rpt|" + sel, "Pt_FisLl.rpt|" + sel, "Pt_NDD.rpt|"}));
  // Reads off any messages so far, so that the comparisons below start from an empty record.
  Cuadros();

  // The column toggle.
  auto* g = w.Ctl<forms::GrillaDatos>("dbgDatas");
  auto visibles = [g] {
    QStringList v;
    for (int i = 0; i < g->ColumnCount(); ++i)
      if (g->Columns(i).Visible) v << g->Columns(i).Caption;
    return v;
  };
  // The button shows the picture of the word it carries: "GN" (show the
  // columns) at load, "GS" (hide them) once they show.
  const auto imagen = [&w] { return w.Ctl<QPushButton>("cmdTool(0)")->icon().pixmap(32, 32).toImage(); };
  const auto deLaLista = [](const char* clave) {
    return forms::Instancia<forms::frm_botones>().imgIconos->Item(clave).toImage();
  };
  // If the two pictures were equal, the comparisons below would hold whichever of them the button
  // showed.
  ASSERT_NE(deLaLista("GN"), deLaLista("GS"));
  EXPECT_EQ(visibles(), (QStringList{"Pdo", "Pda", "Parc N", "Parc L", "Cargado"}));
  EXPECT_EQ(imagen(), deLaLista("GN"));
  Clic(w.Buscar("cmdTool(0)"));
  EXPECT_EQ(visibles().size(), 11);
  EXPECT_FALSE(visibles().contains("Sup.Terreno"));
  EXPECT_EQ(w.Buscar("cmdTool(0)")->toolTip(), "Ocultar Columnas");
  EXPECT_EQ(imagen(), deLaLista("GS"));
  Clic(w.Buscar("cmdTool(0)"));
  EXPECT_EQ(visibles().size(), 5);
  EXPECT_EQ(w.Buscar("cmdTool(0)")->toolTip(), "Mostrar Columnas");
  EXPECT_EQ(imagen(), deLaLista("GN"));

  // Copy here, paste in a second opening on the other parcel.
  vgo_Copia.hay = false;
  // hay was cleared above, so finding it true proves that this click filled the clipboard.
  Clic(w.Buscar("cmdCopiar"));
  EXPECT_TRUE(vgo_Copia.hay);
  EXPECT_EQ(vgo_Copia.idLocalidad, 12);
  forms::Descargar<frmAuditoriaDet>();
  // The clipboard is a global that outlives the window, so a newly loaded one already offers to
  // paste.
  frmAuditoriaDet& o = Abrir();
  EXPECT_TRUE(o.Buscar("cmdPegar")->isEnabled());
  o.dtaDeta()->MoveLast();
  guion->Responder(vbOK);
  Clic(o.Buscar("cmdPegar"));
  EXPECT_EQ(Cuadros(), QStringList{"Debe Modificar los Datos para poder Pegar los Datos Copiados"});
  Clic(B(o, 0));
  // The answer No must leave the boxes as they were, which the empty street shows; Yes fills them.
  guion->Responder(vbNo);
  Clic(o.Buscar("cmdPegar"));
  EXPECT_EQ(T(o, "txtCalle"), "");
  guion->Responder(vbYes);
  Clic(o.Buscar("cmdPegar"));
  // The same question the location window asks, by its one name.
  EXPECT_EQ(Cuadros(), QStringList(2, kvx::textos::ConfirmaPegarElDomicilio));
  EXPECT_EQ(T(o, "txtCalle"), "BELGRANO");
  EXPECT_EQ(C(o, "Cbo_Localidad")->Text(), "Localidad 2 - Partido 001");
  EXPECT_EQ(C(o, "Cbo_CPostal")->Text(), "1012");
  EXPECT_EQ(T(o, "txtCPA"), "B1234XYZ");
  EXPECT_EQ(T(o, "txtFRelev"), "06/05/2024");
  // Cancelled, so the pasted address is not stored and the second parcel is still blank for the
  // last part.
  Clic(B(o, 2));

  // An address copied in the location window (street, postal code, CPA only).
  forms::Descargar<frmAuditoriaDet>();
  vgo_Copia.direccion.calle = "RIVADAVIA";
  vgo_Copia.direccion.codPostal = " ";
  vgo_Copia.direccion.cpa = "B5555AAA";
  vgo_Copia.idLocalidad = 0;
  vgo_Copia.hay = true;
  frmAuditoriaDet& u = Abrir();
  u.dtaDeta()->MoveLast();
  Clic(B(u, 0));
  guion->Responder(vbYes);
  Clic(u.Buscar("cmdPegar"));
  EXPECT_EQ(T(u, "txtCalle"), "RIVADAVIA");
  EXPECT_EQ(C(u, "Cbo_CPostal")->ListIndex(), -1);  // a blank postal code selects none
  EXPECT_EQ(T(u, "txtCPA"), "B5555AAA");
}

TEST_F(Parcelas, UnaParcelaGuardadaLlegaAFiscalizacionXml) {
  vgl_IdTipo = 11;  // as the procedure list's Siguiente leaves it
  Survey(7, "Siete");
  Parcela(7, 1, {"det_RelBaldio", "N", "det_RelDom", "S"});
  frmAuditoria& lista = forms::Instancia<frmAuditoria>();
  lista.Show(forms::vbModeless);
  forms::Ventana::AlMostrarModal([&](forms::Ventana& v) {
    auto* w = qobject_cast<frmAuditoriaDet*>(&v);
    ASSERT_NE(w, nullptr);
    Clic(B(*w, 0));
    // With det_RelBaldio N and det_RelDom S these four are the required fields, so nothing else is
    // needed for the parcel to be accepted.
    Escribir(w->Buscar("txtFRelev"), "01/02/2024");
    Elegir(w->Buscar("Cbo_Localidad"), "Localidad 1 - Partido 001");
    Escribir(w->Buscar("txtCalle"), "ALSINA");
    Escribir(w->Buscar("txtNumero"), "742");
    Clic(B(*w, 1));
    EXPECT_EQ(w->vml_Modo, forms::Consulta);
    Clic(w->Buscar("cmdCerrar"));
  });
  // The whole entry happens inside this click, which returns once the handler has closed the
  // parcel window.
  Clic(lista.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{});
  const QString salida = dir.filePath("salida");
  QDir().mkpath(salida);
  guion->Carpeta(salida).Responder(vbOK);
  Clic(lista.Buscar("cmdMant(6)"));
  const QStringList avisos = Cuadros();
  EXPECT_TRUE(avisos.last().startsWith("Se ha Generado")) << avisos.join('|').toStdString();
  const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  const QString fis = QString::fromLatin1(xml::LeerMiembroZip(salida + "/" + zips.first(), "Fiscalizacion.xml"));
  EXPECT_TRUE(fis.contains("ALSINA")) << fis.toStdString();
  EXPECT_TRUE(fis.contains("742"));
  EXPECT_TRUE(Valor("SELECT aud_generado FROM Auditoria WHERE aud_Nro=7").toBool());
}

}  // namespace
}  // namespace kvx::audit::prueba

namespace kvx::audit::prueba {
namespace {

// What a screen reader is offered of the survey windows: no two controls of
// one window under one name (the three print buttons, a part's number and
// letters), and the lists by their labels, not by what they hold.
TEST_F(Parcelas, CadaControlConSuPropioNombreAccesible) {
  forms::InstalarAccesibilidad();
  // No survey or parcel is stored here: the names belong to the controls and not to the data.
  frmAuditoriaDet& w = Abrir();
  QMap<QString, QString> vistos;
  std::function<void(QAccessibleInterface*)> recorrer = [&](QAccessibleInterface* i) {
    for (int k = 0; k < i->childCount(); ++k) {
      QAccessibleInterface* h = i->child(k);
      // Parts without a widget of their own, such as list rows, are passed over with all they
      // contain.
      if (!h || !h->object() || !h->object()->isWidgetType()) continue;
      const auto rol = h->role();
      const bool control = rol == QAccessible::PushButton || rol == QAccessible::EditableText ||
                           rol == QAccessible::ComboBox || rol == QAccessible::CheckBox;
      // isHidden tells of a control that was itself hidden, so one whose parent is not showing is
      // still checked.
      if (control && !static_cast<QWidget*>(h->object())->isHidden()) {
        const QString nombre = h->text(QAccessible::Name);
        EXPECT_FALSE(nombre.isEmpty()) << h->object()->objectName().toStdString();
        EXPECT_FALSE(vistos.contains(nombre))
            << nombre.toStdString() << ": " << vistos.value(nombre).toStdString() << " y "
            << h->object()->objectName().toStdString();
        vistos[nombre] = h->object()->objectName();
      }
      // A combo box is not entered: its inner edit box would count the same control a second time.
      if (rol != QAccessible::ComboBox) recorrer(h);
    }
  };
  recorrer(QAccessible::queryAccessibleInterface(&w));
  EXPECT_EQ(vistos.value("Letras de Chacra"), "txtChacraL");
  EXPECT_EQ(vistos.value("Impr - Imprime códigos del Nomenclador de Destinos"), "cmdMant(5)");
  EXPECT_EQ(vistos.value("Cód.Postal"), "Cbo_CPostal");
}

}  // namespace
}  // namespace kvx::audit::prueba
