// Assistive technology is offered only the controls a window shows: a hidden
// button can be neither announced nor pressed, and a control that appears
// later is offered from then on, at its place among its siblings.

#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Aspecto.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
namespace {

class frmOcultos : public Ventana {
 public:
  frmOcultos() {
    SetTamanioTwips(6000, 4000);
    Declarar({
        {.nombre = "fraDatos", .tipo = TipoControl::Frame, .caption = "&Datos", .left = 120, .top = 120, .width = 4000, .height = 2000},
        {.nombre = "lblCalle", .tipo = TipoControl::Label, .caption = "Calle", .left = 120, .top = 300, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtCalle", .tipo = TipoControl::TextBox, .left = 1400, .top = 300, .width = 2000, .height = 315, .contenedor = "fraDatos", .etiqueta = "lblCalle"},
        {.nombre = "lblEntre", .tipo = TipoControl::Label, .caption = "Entre calles", .left = 120, .top = 700, .width = 1200, .height = 255, .contenedor = "fraDatos"},
        {.nombre = "txtEntre", .tipo = TipoControl::TextBox, .left = 1400, .top = 700, .width = 2000, .height = 315, .contenedor = "fraDatos", .etiqueta = "lblEntre"},
        {.nombre = "cmdAceptar", .tipo = TipoControl::CommandButton, .caption = "Aceptar", .left = 4300, .top = 120, .width = 1200, .height = 400},
        {.nombre = "cmdSalir", .tipo = TipoControl::CommandButton, .caption = "Salir", .left = 4300, .top = 600, .width = 1200, .height = 400},
        // Decoration: a drawn box and a line, never offered.
        {.nombre = "shpCaja", .tipo = TipoControl::Shape, .left = 100, .top = 280, .width = 3400, .height = 400, .contenedor = "fraDatos"},
        {.nombre = "linRaya", .tipo = TipoControl::Line, .left = 100, .top = 2200, .width = 4000, .height = 15},
    });
  }
};

QStringList Hijos(QObject* o) {
  QStringList out;
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  if (!i) return {QStringLiteral("(sin interfaz)")};
  for (int k = 0; k < i->childCount(); ++k) {
    QAccessibleInterface* h = i->child(k);
    out << (h ? h->text(QAccessible::Name) : QStringLiteral("(nulo)"));
    if (h) { EXPECT_EQ(i->indexOfChild(h), k) << out.last().toStdString(); }
  }
  return out;
}

TEST(Accesibilidad, LaVentanaYSusMarcosOfrecenSoloLoQueMuestran) {
  InstalarAccesibilidad();
  frmOcultos v;
  v.Buscar("cmdAceptar")->setVisible(false);
  v.Buscar("lblEntre")->setVisible(false);
  v.Buscar("txtEntre")->setVisible(false);
  v.show();
  QWidget* marco = v.Buscar("fraDatos");
  EXPECT_EQ(Hijos(&v), (QStringList{"Datos", "Salir"}));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(marco)->role(), QAccessible::Grouping);
  EXPECT_EQ(Hijos(marco), (QStringList{"Calle", "Calle"}));

  // Shown later, in their places among the others.
  v.Buscar("cmdAceptar")->setVisible(true);
  v.Buscar("lblEntre")->setVisible(true);
  v.Buscar("txtEntre")->setVisible(true);
  EXPECT_EQ(Hijos(&v), (QStringList{"Datos", "Aceptar", "Salir"}));
  EXPECT_EQ(Hijos(marco), (QStringList{"Calle", "Calle", "Entre calles", "Entre calles"}));
  QAccessibleInterface* aceptar = QAccessible::queryAccessibleInterface(v.Buscar("cmdAceptar"));
  ASSERT_NE(aceptar->parent(), nullptr);
  EXPECT_EQ(aceptar->parent()->object(), &v);

  // Hidden again: gone, whatever the state of the window around them.
  v.Buscar("cmdAceptar")->setVisible(false);
  v.hide();
  EXPECT_EQ(Hijos(&v), (QStringList{"Datos", "Salir"}));
}

}  // namespace
}  // namespace kvx::forms

namespace kvx::forms {
namespace {

// A click on an entry's middle, where assistive technology reports it, must
// land on the open list: a narrow box's entries lie within its list.
// Inside the main window's area, only the control with the keys is heard
// focused, not the window around it too.
TEST(Accesibilidad, SoloElControlConLasTeclasEstaEnfocado) {
  InstalarAccesibilidad();
  QMdiArea area;
  auto* dentro = new QWidget;
  auto* caja = new QLineEdit(dentro);
  QMdiSubWindow* sub = area.addSubWindow(dentro);
  area.resize(400, 300);
  area.show();
  QApplication::setActiveWindow(&area);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  caja->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == caja; }, 60000));
  QAccessibleInterface* ventana = QAccessible::queryAccessibleInterface(sub);
  ASSERT_NE(ventana, nullptr);
  EXPECT_EQ(ventana->role(), QAccessible::Window);
  EXPECT_FALSE(ventana->state().focused);
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(caja)->state().focused);
}

TEST(Accesibilidad, LasEntradasDeUnaListaAngostaCabenEnSuListaAbierta) {
  InstalarAccesibilidad();
  Ventana v;
  v.SetTamanioTwips(3000, 2000);
  v.Declarar({{.nombre = "cboTipo", .tipo = TipoControl::ComboBox, .left = 60, .top = 380, .width = 900, .height = 315}});
  auto* c = v.Ctl<ComboBox>("cboTipo");
  c->AddItem("UF");
  c->AddItem("UC");
  v.show();
  c->showPopup();
  QAccessibleInterface* lista = nullptr;
  QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(c);
  for (int k = 0; k < combo->childCount(); ++k)
    if (combo->child(k)->role() == QAccessible::List) lista = combo->child(k);
  ASSERT_NE(lista, nullptr);
  const QRect caja = lista->rect();
  ASSERT_EQ(lista->childCount(), 2);
  for (int k = 0; k < lista->childCount(); ++k) {
    const QRect r = lista->child(k)->rect();
    EXPECT_TRUE(caja.contains(r.center())) << k << " " << r.x() << "," << r.width() << " in " << caja.x() << "," << caja.width();
  }
  c->hidePopup();
}

}  // namespace
}  // namespace kvx::forms

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "platform/forms/ServicioDialogos.h"

namespace kvx::forms {
namespace {

QAccessibleActionInterface* Acciones(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->actionInterface() : nullptr;
}

// While a box is up a screen reader can still reach the windows under it
// through the controls' actions: none of them acts until the box is answered,
// and the controls read as before (caption, role, state).
TEST(Accesibilidad, NingunControlActuaMientrasHayUnaCajaArriba) {
  InstalarAccesibilidad();
  Ventana v;
  v.SetTamanioTwips(6000, 3000);
  v.Declarar({
      {.nombre = "cmdSalir", .tipo = TipoControl::CommandButton, .caption = "&Salir", .left = 120, .top = 120, .width = 1200, .height = 400},
      {.nombre = "chkTitular", .tipo = TipoControl::CheckBox, .caption = "Es &Titular", .left = 120, .top = 700, .width = 2000, .height = 255},
      {.nombre = "optUno", .tipo = TipoControl::OptionButton, .caption = "Uno", .left = 120, .top = 1100, .width = 1500, .height = 255},
      {.nombre = "optDos", .tipo = TipoControl::OptionButton, .caption = "Dos", .left = 1800, .top = 1100, .width = 1500, .height = 255},
  });
  auto* salir = v.Ctl<QPushButton>("cmdSalir");
  auto* titular = v.Ctl<QCheckBox>("chkTitular");
  auto* uno = v.Ctl<QRadioButton>("optUno");
  auto* dos = v.Ctl<QRadioButton>("optDos");
  uno->setChecked(true);
  int actos = 0;
  QObject::connect(salir, &QPushButton::clicked, [&] { ++actos; });
  QObject::connect(titular, &QCheckBox::toggled, [&] { ++actos; });
  QObject::connect(dos, &QRadioButton::toggled, [&] { ++actos; });
  v.show();

  struct Caso {
    QWidget* control;
    QString accion;
    QString nombre;
    QAccessible::Role rol;
  };
  const Caso casos[] = {
      {salir, QAccessibleActionInterface::pressAction(), "Salir", QAccessible::PushButton},
      {titular, QAccessibleActionInterface::toggleAction(), "Es Titular", QAccessible::CheckBox},
      {titular, QAccessibleActionInterface::pressAction(), "Es Titular", QAccessible::CheckBox},
      {dos, QAccessibleActionInterface::toggleAction(), "Dos", QAccessible::RadioButton},
  };
  for (const Caso& c : casos) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c.control);
    EXPECT_EQ(i->text(QAccessible::Name), c.nombre);
    EXPECT_EQ(i->role(), c.rol);
    EXPECT_TRUE(Acciones(c.control)->actionNames().contains(c.accion)) << c.nombre.toStdString();
  }
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(uno)->state().checked);
  // A pressed button clicks as it comes up again, a moment after the press.
  const auto Soltados = [&] {
    for (const Caso& c : casos)
      if (qobject_cast<QAbstractButton*>(c.control)->isDown()) return false;
    return true;
  };

  {
    GuionDialogos guion([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    guion.Responder(vbOK, [&] {
      EXPECT_TRUE(ServicioDialogos::CajaArriba());
      // They say they are out of use: disabled, with no action to offer.
      for (const Caso& c : casos) {
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(c.control)->state().disabled) << c.nombre.toStdString();
        EXPECT_TRUE(Acciones(c.control)->actionNames().isEmpty()) << c.nombre.toStdString();
      }
      for (const Caso& c : casos) Acciones(c.control)->doAction(c.accion);
      EXPECT_TRUE(QTest::qWaitFor(Soltados, 60000));
    });
    EXPECT_EQ(MsgBox("Debe completar el dato", vbExclamation), vbOK);
    EXPECT_FALSE(ServicioDialogos::CajaArriba());
  }
  EXPECT_EQ(actos, 0);
  EXPECT_FALSE(titular->isChecked());
  EXPECT_TRUE(uno->isChecked());
  EXPECT_FALSE(dos->isChecked());

  // Once the box is answered the same actions act again.
  for (const Caso& c : casos) {
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(c.control)->state().disabled) << c.nombre.toStdString();
    EXPECT_TRUE(Acciones(c.control)->actionNames().contains(c.accion)) << c.nombre.toStdString();
  }
  for (const Caso& c : casos) Acciones(c.control)->doAction(c.accion);
  EXPECT_TRUE(QTest::qWaitFor([&] { return actos >= 4 && Soltados(); }, 60000));
  EXPECT_EQ(actos, 4);  // Salir, the check box twice, the second option
  EXPECT_FALSE(titular->isChecked());
  EXPECT_TRUE(dos->isChecked());
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(dos)->state().checked);
}

}  // namespace
}  // namespace kvx::forms

namespace kvx::forms {
namespace {

// A list is announced by its label, whatever it holds, and a button whose
// caption another of its window repeats by its caption and tip: a screen
// reader tells them apart.
TEST(Accesibilidad, ListasPorSuEtiquetaYCaptionsRepetidosDistintos) {
  InstalarAccesibilidad();
  for (int vuelta = 0; vuelta < 2; ++vuelta) {  // made and unloaded twice: the interfaces go with the controls
    Ventana v;
    v.SetTamanioTwips(6000, 3000);
    v.Declarar({
        {.nombre = "lblTipoCuit", .tipo = TipoControl::Label, .caption = "Tipo &CUIT", .left = 120, .top = 120, .width = 1200, .height = 255},
        {.nombre = "cboTipoCuit", .tipo = TipoControl::ComboBox, .left = 1400, .top = 120, .width = 1500, .height = 315},
        {.nombre = "lblCP", .tipo = TipoControl::Label, .caption = "C.P.", .left = 120, .top = 600, .width = 1200, .height = 255},
        {.nombre = "cboCP", .tipo = TipoControl::ComboBox, .left = 1400, .top = 600, .width = 1500, .height = 315},
        {.nombre = "cmdImp(0)", .tipo = TipoControl::CommandButton, .caption = "Imp", .left = 4000, .top = 120, .width = 600, .height = 555,
         .tooltip = "Importar Manzana a relevar"},
        {.nombre = "cmdImp(1)", .tipo = TipoControl::CommandButton, .caption = "Imp", .left = 4000, .top = 720, .width = 600, .height = 555,
         .tooltip = "Importar Tramite del relevamiento"},
        {.nombre = "cmdImpr(0)", .tipo = TipoControl::CommandButton, .caption = "Impr", .left = 4700, .top = 120, .width = 600, .height = 555},
        {.nombre = "cmdImpr(1)", .tipo = TipoControl::CommandButton, .caption = "Impr", .left = 4700, .top = 720, .width = 600, .height = 555},
        {.nombre = "cmdSalir", .tipo = TipoControl::CommandButton, .caption = "Salir", .left = 4700, .top = 1320, .width = 600, .height = 555},
    });
    auto* cuit = v.Ctl<ComboBox>("cboTipoCuit");
    cuit->AddItem("CUIT");
    cuit->AddItem("CUIL");
    cuit->setCurrentIndex(1);
    auto* cp = v.Ctl<ComboBox>("cboCP");
    cp->setEditable(true);
    cp->setEditText("1900");
    v.show();
    auto nombre = [&](const char* n) { return QAccessible::queryAccessibleInterface(v.Buscar(n))->text(QAccessible::Name); };
    EXPECT_EQ(nombre("cboTipoCuit"), "Tipo CUIT");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cuit)->text(QAccessible::Value), "CUIL");
    QAccessibleTextInterface* texto = QAccessible::queryAccessibleInterface(cuit)->textInterface();
    ASSERT_NE(texto, nullptr);  // what it holds stays readable
    EXPECT_EQ(texto->text(0, texto->characterCount()), "CUIL");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cuit)->role(), QAccessible::ComboBox);
    EXPECT_EQ(nombre("cboCP"), "C.P.");
    // Its entry, where the keys land, is named as the combo is.
    ASSERT_NE(cp->lineEdit(), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cp->lineEdit())->text(QAccessible::Name), "C.P.");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cp)->text(QAccessible::Value), "1900");
    EXPECT_EQ(nombre("cmdImp(0)"), "Imp - Importar Manzana a relevar");
    EXPECT_EQ(nombre("cmdImp(1)"), "Imp - Importar Tramite del relevamiento");
    EXPECT_EQ(nombre("cmdImpr(0)"), "Impr 1");
    EXPECT_EQ(nombre("cmdImpr(1)"), "Impr 2");
    EXPECT_EQ(nombre("cmdSalir"), "Salir");
  }
  // A plain Qt combo given a name of its own (the previews' zoom) is heard by
  // that name, and one without keeps Qt's (its current text).
  QComboBox zoom, sinNombre;
  for (QComboBox* c : {&zoom, &sinNombre}) {
    c->addItems({"75 %", "100 %"});
    c->setCurrentIndex(1);
  }
  zoom.setAccessibleName("Zoom");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&zoom)->text(QAccessible::Name), "Zoom");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&zoom)->text(QAccessible::Value), "100 %");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&sinNombre)->text(QAccessible::Name), "100 %");
}

// Each maintenance button is described by what it does: "Salir", whose
// design tips it "Cancelar" (the survey's sides, discrepancy and land
// surface), is told as leaving the window, not as the cancel beside it.
TEST(Accesibilidad, CadaBotonSeDescribePorLoQueHace) {
  InstalarAccesibilidad();
  Ventana v;
  v.SetTamanioTwips(3000, 4000);
  v.Declarar(BotonesMant({120}, {{Boton::Alta, "Alt", 120, "Agregar"},
                                 {Boton::Aceptar, "Acep", 720, "Aceptar"},
                                 {Boton::Cancelar, "Canc", 1320, "Cancelar"},
                                 {Boton::Salir, "Salir", 1920, "Cancelar"}}));
  v.show();
  auto describe = [&](const QString& n) {
    return QAccessible::queryAccessibleInterface(v.Buscar(n))->text(QAccessible::Description);
  };
  EXPECT_EQ(describe("cmdMant(0)"), "Agregar");
  EXPECT_EQ(describe("cmdMant(4)"), "Aceptar");
  EXPECT_EQ(describe("cmdMant(5)"), "Cancelar");
  EXPECT_EQ(describe("cmdMant(3)"), "Salir de la ventana");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(v.Buscar("cmdMant(3)"))->text(QAccessible::Name), "Salir");
}

// A box is heard by its label, or by the name it was given instead: a box
// named otherwise than its label ("Entrepisos: Planta" beside "Pta.") is not
// offered as labelled by it (a screen reader would read the label's text).
TEST(Accesibilidad, UnaCajaConNombrePropioNoSeLeePorSuEtiqueta) {
  InstalarAccesibilidad();
  Ventana v;
  v.SetTamanioTwips(6000, 2000);
  v.Declarar({{.nombre = "lblCalle", .tipo = TipoControl::Label, .caption = "&Calle", .left = 120, .top = 120, .width = 1000, .height = 255},
              {.nombre = "txtCalle", .tipo = TipoControl::TelvarBox, .left = 1200, .top = 120, .width = 2000, .height = 315, .etiqueta = "lblCalle"},
              {.nombre = "lblPta", .tipo = TipoControl::Label, .caption = "Pta.", .left = 120, .top = 500, .width = 1000, .height = 255},
              {.nombre = "txtPta", .tipo = TipoControl::TelvarBox, .left = 1200, .top = 500, .width = 2000, .height = 315, .etiqueta = "lblPta"},
              {.nombre = "lblTipo", .tipo = TipoControl::Label, .caption = "Tipo", .left = 120, .top = 900, .width = 1000, .height = 255},
              {.nombre = "cboTipo", .tipo = TipoControl::ComboBox, .left = 1200, .top = 900, .width = 2000, .height = 315, .etiqueta = "lblTipo"}});
  v.Buscar("txtPta")->setAccessibleName("Entrepisos: Planta");
  v.Buscar("cboTipo")->setAccessibleName("Tipo de Superficie");
  v.show();
  auto etiquetas = [&](const char* n) {
    QStringList out;
    for (const auto& [i, r] : QAccessible::queryAccessibleInterface(v.Buscar(n))->relations(QAccessible::Label))
      out << i->text(QAccessible::Name);
    return out;
  };
  EXPECT_EQ(etiquetas("txtCalle"), QStringList{"Calle"});
  EXPECT_EQ(etiquetas("txtPta"), QStringList{});
  EXPECT_EQ(etiquetas("cboTipo"), QStringList{});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(v.Buscar("txtPta"))->text(QAccessible::Name), "Entrepisos: Planta");
}

// A box's text is read with the breaks the eye sees between its lines, however
// the window wrote them.
TEST(Accesibilidad, UnaCajaSeLeeConSusSaltosDeLinea) {
  InstalarAccesibilidad();
  for (const char* salto : {"\r\r", "\r\n", "\n"}) {
    const QString texto = QStringLiteral("Generados por la Aplicación TEKUN/LORBE.") + salto + QStringLiteral("Continúa ?");
    std::unique_ptr<QMessageBox> caja(ServicioDialogos::CrearCaja(nullptr, texto, vbYesNo + vbQuestion, "Atención !!!"));
    caja->show();
    QStringList leido;
    for (QLabel* l : caja->findChildren<QLabel*>())
      if (const QString n = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name); n.contains("LORBE")) leido << n;
    const QString esperado = QString(texto).replace("\r\n", "\n").replace('\r', '\n');
    EXPECT_EQ(leido, QStringList{esperado}) << QString(salto).toUtf8().toHex().toStdString();
  }
}

// The menu a text box opens is in the tree a screen reader walks: among the
// application's children, where the menu says its parent is.
TEST(Accesibilidad, ElMenuDeUnaEntradaEstaEnElArbol) {
  InstalarAccesibilidad();
  // The menu's entries speak Spanish as in the program, which loads Qt's
  // translations at start; this test may run alone in its process.
  ASSERT_TRUE(CargarTraduccionesQt()) << "qt6-translations-l10n is not installed";
  Ventana v;
  v.SetTamanioTwips(4000, 1500);
  v.Declarar({{.nombre = "lblCalle", .tipo = TipoControl::Label, .caption = "Calle", .left = 120, .top = 120, .width = 1000, .height = 255},
              {.nombre = "txtCalle", .tipo = TipoControl::TextBox, .left = 1200, .top = 120, .width = 2000, .height = 315}});
  v.show();
  QWidget* calle = v.Buscar("txtCalle");
  int indice = -2, padre = -2;
  QStringList opciones;
  QTimer sondeo;  // looks while the menu runs its own loop
  QObject::connect(&sondeo, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    sondeo.stop();
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
    for (int k = 0; k < app->childCount(); ++k)
      if (app->child(k) && app->child(k)->object() == menu) indice = k;
    padre = m->parent() ? m->parent()->indexOfChild(m) : -1;
    for (int k = 0; k < m->childCount(); ++k) opciones << m->child(k)->text(QAccessible::Name);
    menu->close();
  });
  sondeo.start(10);
  QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), calle->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(calle, &e);
  EXPECT_GE(indice, 0) << "the open menu is not among the application's children";
  EXPECT_EQ(padre, indice) << "the menu's parent does not count it among its children";
  EXPECT_TRUE(opciones.filter("Pegar").size()) << opciones.join("|").toStdString();
}

// A filled box is read whole, however a screen reader walks its attribute
// runs: the run at each offset holds that offset, and the runs laid end to
// end (each asked at the end of the one before, as a reader does) reach the
// end of the text. Qt's interface of a line edit answers an empty run at
// every offset, and a reader that joins the runs read the value without its
// last character ("SIET" for "SIETE").
TEST(Accesibilidad, LasCajasDeTextoSeLeenEnterasPorSusAtributos) {
  InstalarAccesibilidad();
  Ventana v;
  v.SetTamanioTwips(6000, 3000);
  v.Declarar({{.nombre = "txtCalle", .tipo = TipoControl::TextBox, .left = 120, .top = 120, .width = 2000, .height = 315},
              {.nombre = "tvbNumero", .tipo = TipoControl::TelvarBox, .left = 120, .top = 500, .width = 2000, .height = 315},
              {.nombre = "dsmFecha", .tipo = TipoControl::Dasmor, .left = 120, .top = 900, .width = 2000, .height = 315},
              {.nombre = "brnPartida", .tipo = TipoControl::Brenlo, .left = 120, .top = 1300, .width = 2000, .height = 315},
              {.nombre = "txtNotas", .tipo = TipoControl::TextBoxMultilinea, .left = 2400, .top = 120, .width = 2000, .height = 900},
              {.nombre = "cboCalle", .tipo = TipoControl::ComboBoxEditable, .left = 2400, .top = 1300, .width = 2000, .height = 315}});
  v.show();
  for (const char* nombre : {"txtCalle", "tvbNumero", "dsmFecha", "brnPartida", "txtNotas", "cboCalle"}) {
    SCOPED_TRACE(nombre);
    QWidget* w = v.Buscar(nombre);
    ASSERT_NE(w, nullptr);
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText("SIETE");
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText("SIETE");
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText("SIETE");
    QList<QObject*> cajas{w};
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) cajas << c->lineEdit();
    for (QObject* caja : cajas) {
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(caja);
      ASSERT_NE(i, nullptr);
      QAccessibleTextInterface* t = i->textInterface();
      ASSERT_NE(t, nullptr);
      const int n = t->characterCount();
      ASSERT_GT(n, 0);
      QStringList fuera;  // offsets whose run does not hold them
      for (int k = 0; k < n; ++k) {
        int inicio = -1, fin = -1;
        t->attributes(k, &inicio, &fin);
        if (!(inicio <= k && k < fin)) fuera << QStringLiteral("%1: %2-%3").arg(k).arg(inicio).arg(fin);
      }
      EXPECT_TRUE(fuera.isEmpty()) << fuera.join(", ").toStdString();
      int hasta = 0;
      for (int k = 0; k < n; k = std::max(hasta, k + 1)) {
        int inicio = -1;
        t->attributes(k, &inicio, &hasta);
      }
      EXPECT_EQ(t->text(0, hasta), t->text(0, n));
      // The rest stays the box's: its selection, caret and editing.
      if (auto* l = qobject_cast<QLineEdit*>(caja)) {
        l->selectAll();
        int inicio = -1, fin = -1;
        ASSERT_EQ(t->selectionCount(), 1);
        t->selection(0, &inicio, &fin);
        EXPECT_EQ(std::pair(inicio, fin), std::pair(0, n));
        EXPECT_EQ(t->cursorPosition(), l->cursorPosition());
        EXPECT_NE(i->editableTextInterface(), nullptr);
      }
    }
  }
}

// The help page reads as a document, not as a label named by its window:
// its role is text, read-only, its name the page's title, its text the page's
// words; it holds the keys, and the arrows move a caret through it, which a
// screen reader follows line by line.
TEST(Accesibilidad, LaAyudaSeLeeComoUnDocumento) {
  InstalarAccesibilidad();
  Ayuda::AlAbrir({});
  ASSERT_TRUE(Ayuda::Abrir(Ayuda::Archivo(), 0));
  QWidget* ventana = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmAyuda" && w->isVisible()) ventana = w;
  ASSERT_NE(ventana, nullptr);
  ventana->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
  QAccessibleInterface* v = QAccessible::queryAccessibleInterface(ventana);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->role(), QAccessible::Window);
  EXPECT_EQ(v->text(QAccessible::Name), "Ayuda - KVX");
  QAccessibleInterface* pagina = v->focusChild();
  if (!pagina && v->childCount() > 0) pagina = v->child(0);
  ASSERT_NE(pagina, nullptr);
  EXPECT_EQ(pagina->role(), QAccessible::EditableText);
  EXPECT_TRUE(pagina->state().readOnly);
  EXPECT_TRUE(pagina->state().focused);
  EXPECT_EQ(pagina->text(QAccessible::Name), "Ayuda de KVX");
  QAccessibleTextInterface* texto = pagina->textInterface();
  ASSERT_NE(texto, nullptr);
  const QString todo = texto->text(0, texto->characterCount());
  EXPECT_TRUE(todo.contains(QString::fromUtf8("Botones de mantenimiento"))) << todo.toStdString();
  EXPECT_EQ(texto->cursorPosition(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_GT(texto->cursorPosition(), 0) << "the arrows move no caret through the page";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kvx::forms
