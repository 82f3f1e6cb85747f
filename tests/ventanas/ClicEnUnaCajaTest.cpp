// A click into a box that shows a value, then typing: what is typed replaces
// the value, on screen and in the database, as after Tab.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx {
namespace {

using forms::Ventana;

// Each case opens a section window on a stored row, enters one box by click or by Tab focus, types
// over its value and saves. The text is checked in the box and the number is then read back from
// the table, so a replacement that shows on screen but is not stored fails too.
class ClicEnUnaCaja : public sections::prueba::EntornoSeccion {
 protected:
  // Gives the first column of the first row, or a null QVariant when the query finds none.
  QVariant Catalogo(const QString& sql) {
    auto rs = vgo_BaseSistema->AbrirRecordset(sql, db::dbOpenSnapshot);
    return rs->EOF_() ? QVariant() : rs->Value(0);
  }
};

TEST_F(ClicEnUnaCaja, LoTecleadoReemplazaLoQueMuestra) {
  struct Caso {
    const char* nodo;
    const char* caja;
    const char* muestra;   // what the box shows of the stored row
    const char* tecleado;
    const char* aceptar;   // the window's Acep
    const char* salir;     // and its Salir
    const char* guardado;  // what the save leaves
    double valor;
  };
  const Caso casos[] = {
      {"ubic", "txtNroU", "123", "12", "cmdMant(4)", "cmdMant(3)", "Select dom_NumeroU From Domicilios", 12},
      {"ubic", "txtCPU", "7130", "1900", "cmdMant(4)", "cmdMant(3)", "Select dom_CodPU From Domicilios", 1900},
      {"dcat", "txtLongLadoC", "0,50", "12", "cmdMant(3)", "cmdMant(5)", "Select lad_Long From LadosParcela", 12},
  };
  long id = 0;
  for (const Caso& c : casos) {
    for (const bool conClic : {true, false}) {
      SCOPED_TRACE(std::string(c.caja) + (conClic ? " click" : " Tab"));
      // A fresh id for every run keeps the final query, which filters on it, from reading a row
      // that an earlier run saved.
      Tramite(++id, 3, 301);
      Parcela(1);
      ParcelaActual(1);
      // These values must agree with `muestra` in the cases: 123 and 7130 here, and 0.5 below,
      // which its box shows as "0,50".
      Fila("Domicilios", 1,
           {"dom_CalleU", "Calle 50", "dom_NumeroU", 123, "dom_LocaU", "La Plata", "Id_ProvinciaU", 2, "dom_CodPU", 7130,
            "dom_CPAU", "B7130AAA"});
      Fila("LadosParcela", 1,
           {"lad_Ordinal", 1, "Id_Rumbo", Catalogo("Select Id_Rumbo From Rumbo Where rum_Descr='N'"), "lad_Long", 0.5,
            "Id_CaraParc", Catalogo("Select Id_CaraParc From TipoCaraParcela Where car_Descr='Frente'"), "lad_Descr",
            "Calle 7"});
      Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 300});
      Navegador();
      ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
        Boton(v, "cmdMant(1)");
        QApplication::setActiveWindow(&v);
        // A failed ASSERT in here leaves only the lambda; the checks after AbrirNodo depend on its
        // own result.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        auto* caja = qobject_cast<QLineEdit*>(v.Buscar(c.caja));
        ASSERT_NE(caja, nullptr);
        EXPECT_EQ(caja->text(), c.muestra);
        if (conClic) QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
        else caja->setFocus(Qt::TabFocusReason);
        // Typing "12" over "123" must leave "12"; a caret merely placed in the text would give
        // something like "12312".
        QTest::keyClicks(caja, c.tecleado);
        EXPECT_EQ(caja->text(), c.tecleado);
        Boton(v, c.aceptar);
        EXPECT_EQ(Cuadros(), QStringList{});
        Boton(v, c.salir);
      }));
      // The Where is appended here, so a case's `guardado` must not bring its own.
      EXPECT_EQ(Valor(QString(c.guardado) + " Where Id_Tramite=?", {qlonglong(id)}).toDouble(), c.valor);
    }
  }
}

}  // namespace
}  // namespace kvx
