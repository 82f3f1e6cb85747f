// The land attribute and the infrastructure services, driven as a user
// drives them from their nodes of the navigator.

#include <QCheckBox>
#include <QListWidget>

#include "platform/forms/OtrosControles.h"
#include "sections/measurements/tests/FixturaMedicion.h"

namespace kvx::sections::measurements::prueba {
namespace {

// Works two windows through their buttons and controls, then checks the window's mode, the stored
// rows and the mark of the navigator's node. AbrirNodo hands the open window to a callback, and
// the checks after it see what remains once the window has closed. Where a press brings up a
// message box, the answer is queued with Guion().Responder beforehand, and Cuadros returns the
// texts that were shown. Each test follows one row from an empty table through refused and
// accepted saves to its deletion.
class AtributosInfra : public FixturaMedicion {
 protected:
  // A click on an item and the space bar on it, as a user ticks it.
  static void TildarItem(Ventana& v, int i) {
    auto* l = v.Ctl<ListaChequeo>("lstAtributos");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(l->isVisible() && l->isEnabled());
    // The click makes the item current, and the space bar sent to the list then toggles its check.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    QTest::keyClick(l, Qt::Key_Space);
  }
  static QList<int> Tildados(Ventana& v) {
    QList<int> r;
    auto* l = v.Ctl<ListaChequeo>("lstAtributos");
    for (int i = 0; i < l->count(); ++i)
      if (l->Selected(i)) r << i;
    return r;
  }
};

TEST_F(AtributosInfra, AtributoUnItemYFondoMenorA15000) {
  Tramite(8, 1, 101);
  Parcela(1, {"Id_TipoParc", 3});  // land attributes go on the parcels the procedure creates
  ParcelaActual(1);
  Navegador();
  EXPECT_EQ(Marca("atri"), "vacio");
  QString elegido;
  QVariant idElegido;
  ASSERT_TRUE(AbrirNodo("atri", [&](Ventana& v) {
    auto* l = v.Ctl<ListaChequeo>("lstAtributos");
    ASSERT_GE(l->count(), 3);
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_FALSE(l->isEnabled());
    EXPECT_FALSE(Visible(v, "cmdMant(2)"));
    // "Mod" from an empty parcel creates its row.
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(Modo(v), Modificacion);
    // The answer must be queued before the press, because the message box opens while the press is
    // being handled.
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Seleccione un Item de la Lista de Atributos"});
    TildarItem(v, 0);
    TildarItem(v, 2);
    // Ticking item 2 has unticked item 0: the list holds one checked item at a time.
    EXPECT_EQ(Tildados(v), QList<int>{2});
    elegido = l->item(2)->text();
    // The item's data is kept for the check after closing, because Id_Atributo stores that id and
    // not the list position 2.
    idElegido = l->ItemData(2);
    Elegir(v.Buscar("cboTipoFondo"), "Computado");
    struct Caso {
      const char* fondo;
      bool guarda;
    };
    // The limit itself is refused and the value one ten-thousandth below it is accepted. The
    // refused case leaves the window in Modificacion, so the second value is typed in the same
    // edit.
    for (const Caso& c : {Caso{"15000", false}, Caso{"14999,9999", true}}) {
      SCOPED_TRACE(c.fondo);
      Escribir(v.Buscar("txtFondo"), c.fondo);
      if (!c.guarda) Guion().Responder(vbOK);
      // Cuadros also empties its list: the accepted case expects no text although the refused one
      // had just shown a message.
      Boton(v, "cmdMant(4)");
      // Named by the item checked, not the list's first.
      EXPECT_EQ(Cuadros(), c.guarda ? QStringList{} : QStringList{"El Atributo " + elegido + " Debe Menor a 15000"});
      EXPECT_EQ(Modo(v), c.guarda ? Consulta : Modificacion);
    }
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select Id_Atributo From Atributos").toLongLong(), idElegido.toLongLong());
  EXPECT_DOUBLE_EQ(Valor("Select atr_Fondo From Atributos").toDouble(), 14999.9999);
  EXPECT_EQ(Valor("Select Id_TipoFondo From Atributos").toLongLong(), 2);
  EXPECT_EQ(Marca("atri"), "lleno");
  ASSERT_TRUE(AbrirNodo("atri", [&](Ventana& v) {
    EXPECT_EQ(Tildados(v), QList<int>{2});
    // The text typed as 14999,9999 comes back with a point for the thousands, while the table
    // holds the plain number 14999.9999.
    EXPECT_EQ(Texto(v, "txtFondo"), "14.999,9999");
    EXPECT_EQ(v.Ctl<ComboBox>("cboTipoFondo")->Text(), "Computado");
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    // Counted between the two answers, to show that No leaves the row in place.
    EXPECT_EQ(Contar("Atributos"), 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), (QStringList{QString::fromUtf8("Confirma Eliminar la Información de Atributos ?"),
                                      QString::fromUtf8("Confirma Eliminar la Información de Atributos ?")}));
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("Atributos"), 0);
  EXPECT_EQ(Marca("atri"), "vacio");
}

TEST_F(AtributosInfra, ServiciosAlMenosUno) {
  const QString aviso = QString::fromUtf8("Debe Seleccionar al Menos una Opción de Infraestructura");
  // The callback captures this list by reference and walks it twice, so the same six boxes are
  // checked before and after adding starts.
  auto cajas = {"chkPavimento", "chkAlumbrado", "chkEnergia", "chkAgua", "chkCloacas", "chkGas"};
  Navegador();
  ASSERT_TRUE(AbrirNodo("infra", [&](Ventana& v) {
    EXPECT_EQ(Modo(v), ConsultaVacia);
    for (const char* c : cajas) EXPECT_FALSE(v.Buscar(c)->isEnabled()) << c;
    Boton(v, "cmdMant(0)");
    for (const char* c : cajas) EXPECT_TRUE(v.Buscar(c)->isEnabled()) << c;
    // No service: refused, nothing written, still adding.
    Guion().Responder(vbOK);
    // In this window button 0 adds, 1 edits, 2 deletes, 3 closes, 4 accepts and 5 cancels.
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Contar("Infraestructura"), 0);
    Marcar(v.Buscar("chkAgua"), true);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(v.Buscar("chkAgua")->isEnabled());
    // Cancel after changes shows the stored services again.
    Boton(v, "cmdMant(1)");
    Marcar(v.Buscar("chkAgua"), false);
    Marcar(v.Buscar("chkGas"), true);
    Boton(v, "cmdMant(5)");
    // Water was unticked and gas ticked before the cancel; both must return to the stored row, not
    // to the last clicks.
    EXPECT_TRUE(v.Ctl<QCheckBox>("chkAgua")->isChecked());
    EXPECT_FALSE(v.Ctl<QCheckBox>("chkGas")->isChecked());
    // A stored row cannot be saved with every service unchecked.
    Boton(v, "cmdMant(1)");
    Marcar(v.Buscar("chkAgua"), false);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(Modo(v), Modificacion);
    // The refused edit is cancelled before closing, so the row saved with water alone is what the
    // later checks find.
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
  // Naming all six columns proves that neither the cancelled gas tick nor the refused empty choice
  // reached the table.
  EXPECT_EQ(Contar("Infraestructura", "inf_Agua=True And inf_Pavim=False And inf_Alumb=False And inf_Electr=False And "
                                      "inf_Cloaca=False And inf_Gas=False"),
            1);
  EXPECT_EQ(Marca("infra"), "lleno");
  ASSERT_TRUE(AbrirNodo("infra", [&](Ventana& v) {
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Contar("Infraestructura"), 1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    // Discards the texts of the two delete questions, which this test does not compare.
    Cuadros();
    Boton(v, "cmdMant(3)");
  }));
  // The node's mark follows the table: with the only row deleted it is empty again.
  EXPECT_EQ(Marca("infra"), "vacio");
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
