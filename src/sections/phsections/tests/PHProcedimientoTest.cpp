// The per-procedure rows of horizontal property: the antecedent plan and the
// domain inscription, opened from their nodes as a user does, in class 13
// types 1301 and 1305; and a refused save of the one-row windows.

#include <QComboBox>

#include "AyudaPH.h"

namespace kvx::sections::phsections {
namespace {

class PlanoAntecedentePH : public PruebaPH, public ::testing::WithParamInterface<long> {};

TEST_P(PlanoAntecedentePH, AltaModificacionYBajaDesdeElNodo) {
  Procedimiento(13, GetParam());
  EXPECT_EQ(Marca("planoantPH"), "vacio");
  ASSERT_TRUE(Abrir("planoantPH", [&](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Trámites - Clase 13");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtPdo"), "45");  // the current parcel's partido
    EXPECT_FALSE(Control(v, "txtPdo")->isEnabled());
    Escribir(Control(v, "txtOrden"), "123-A");
    Escribir(Control(v, "txtAno"), "1999");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Botones(v), (QStringList{"Mod", "Baja", "Salir"}));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Valor("Select ant_Pdo & '|' & ant_Orden & '|' & ant_Ano From PlanoAntecedentePH").toString(),
            "45|123-A|1999");
  EXPECT_EQ(Marca("planoantPH"), "lleno");

  // From a parcel of another partido (not in a 1305 procedure, whose sections
  // open only from the first subparcel): the same row; a modification keeps
  // the stored partido; a cancel shows the row again.
  if (GetParam() == 1301) {
    ElegirParcela(1);
    EXPECT_EQ(vgl_OrdParcela, 2);
  }
  ASSERT_TRUE(Abrir("planoantPH", [&](Ventana& v) {
    EXPECT_EQ(Texto(v, "txtOrden"), "123-A");
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtOrden"), "999");
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(Texto(v, "txtOrden"), "123-A");
    Boton(v, "cmdMant(1)");
    Escribir(Control(v, "txtOrden"), "77/B");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Texto(v, "txtPdo"), "45");
    // Delete answered No keeps the row; Yes removes it and offers "Alt".
    Guion().Responder(vbNo);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("PlanoAntecedentePH"), 1);
    EXPECT_EQ(Modo(v), Consulta);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("PlanoAntecedentePH"), 0);
    EXPECT_EQ(Modo(v), ConsultaVacia);
    EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar la Información del Plano Antecedente ?",
                                    "Confirma Eliminar la Información del Plano Antecedente ?"}));
  EXPECT_EQ(Marca("planoantPH"), "vacio");
}

INSTANTIATE_TEST_SUITE_P(Clase13, PlanoAntecedentePH, ::testing::Values(1301L, 1305L));

// A save the database refuses: the error shown once, the window still in its
// editing mode with what was typed, the table and the node's mark as they were;
// a new designation and a modified antecedent plan.
struct GuardadoRechazado {
  const char* nodo;
  const char* tabla;
  const char* sentencia;  // what the database refuses: "INSERT" or "UPDATE"
  QVariantList fila;      // the row stored before, none when empty
  const char* boton;      // "Alt" or "Mod"
  const char* caja;
  const char* aceptar;
  const char* cancelar;
  const char* salir;
  long modo;
  const char* consulta;   // what the table holds afterwards
  const char* guardado;
  const char* marca;
};

class RechazoDelGuardado : public PruebaPH, public ::testing::WithParamInterface<GuardadoRechazado> {};

TEST_P(RechazoDelGuardado, NoPierdeLoEscrito) {
  const GuardadoRechazado& c = GetParam();
  Procedimiento(13, 1301);
  if (!c.fila.isEmpty()) Fila(c.tabla, -1, c.fila);
  Nativo(QString("CREATE TRIGGER falla BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END")
             .arg(c.sentencia, c.tabla));
  ASSERT_TRUE(Abrir(c.nodo, [&](Ventana& v) {
    Boton(v, c.boton);
    Escribir(Control(v, c.caja), "S2");
    Guion().Responder(vbOK);
    Boton(v, c.aceptar);
    EXPECT_EQ(Modo(v), c.modo);
    EXPECT_EQ(Texto(v, c.caja), "S2");
    Boton(v, c.cancelar);
    Boton(v, c.salir);
  }));
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1);
  EXPECT_TRUE(cuadros[0].contains("escritura rechazada"));
  EXPECT_EQ(Valor(c.consulta).toString(), c.guardado);
  EXPECT_EQ(Marca(c.nodo), c.marca);
}

INSTANTIATE_TEST_SUITE_P(
    UnaFila, RechazoDelGuardado,
    ::testing::Values(GuardadoRechazado{"desbienPH", "DesigBienPH", "INSERT", {}, "cmdMant(0)", "txtSTitu_Solar",
                                        "cmdMant(3)", "cmdMant(4)", "cmdMant(5)", Alta,
                                        "Select Count(*) From DesigBienPH", "0", "vacio"},
                      GuardadoRechazado{"planoantPH", "PlanoAntecedentePH", "UPDATE",
                                        {"ant_Pdo", "45", "ant_Orden", "1", "ant_Ano", 2000}, "cmdMant(1)", "txtOrden",
                                        "cmdMant(4)", "cmdMant(5)", "cmdMant(3)", Modificacion,
                                        "Select ant_Orden From PlanoAntecedentePH", "1", "lleno"}));

// A delete the database refuses: the error shown once, the row and the mode kept.
TEST_F(PruebaPH, BajaRechazadaConservaLaFila) {
  Procedimiento(13, 1301);
  Fila("InscripDominioPH", -1, {"ide_TipoDom", 2, "ide_Descr", "Folio", "ide_NroDom", "321", "ide_AnioDom", 0});
  Nativo("CREATE TRIGGER falla BEFORE DELETE ON InscripDominioPH BEGIN SELECT RAISE(ABORT, 'baja rechazada'); END");
  ASSERT_TRUE(Abrir("inscdomPH", [&](Ventana& v) {
    Guion().Responder(vbYes).Responder(vbOK);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Texto(v, "txtNroDom"), "321");
    Boton(v, "cmdMant(3)");
  }));
  const QStringList c = Cuadros();
  ASSERT_EQ(c.size(), 2);
  EXPECT_TRUE(c[1].contains("baja rechazada"));
  EXPECT_EQ(Contar("InscripDominioPH"), 1);
  EXPECT_EQ(Marca("inscdomPH"), "lleno");
}

// Both inscription kinds, stored as their codes and shown again; an empty
// year is stored 0; an apostrophe never reaches the number.
TEST_F(PruebaPH, InscripcionDominioFolioYMatricula) {
  Procedimiento(13, 1305);
  struct Caso {
    const char* tipo;
    const char* numero;
    const char* anio;
    long codigo;
    const char* guardado;
  };
  const Caso casos[] = {
      {"Matrícula", "12'34", "", 5, "5|Matrícula|1234|0"},
      {"Folio", "889", "1985", 2, "2|Folio|889|1985"},
  };
  bool primero = true;
  for (const Caso& k : casos) {
    ASSERT_TRUE(Abrir("inscdomPH", [&](Ventana& v) {
      if (primero) {
        EXPECT_EQ(Modo(v), ConsultaVacia);
        EXPECT_EQ(Botones(v), (QStringList{"Alt", "Salir"}));
        // Kind and number are required.
        Boton(v, "cmdMant(0)");
        Guion().Responder(vbOK);
        Boton(v, "cmdMant(4)");
        EXPECT_EQ(Modo(v), Alta);
        EXPECT_EQ(Cuadros().size(), 1);
      } else {
        Boton(v, "cmdMant(1)");
      }
      Elegir(Control(v, "cboDominio"), k.tipo);
      Escribir(Control(v, "txtNroDom"), k.numero);
      Escribir(Control(v, "txtAnioDom"), k.anio);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Modo(v), Consulta);
      Boton(v, "cmdMant(3)");
    }));
    primero = false;
    EXPECT_EQ(Valor("Select ide_TipoDom & '|' & ide_Descr & '|' & ide_NroDom & '|' & ide_AnioDom From InscripDominioPH")
                  .toString(),
              k.guardado);
    EXPECT_EQ(Contar("InscripDominioPH"), 1);
    ASSERT_TRUE(Abrir("inscdomPH", [&](Ventana& v) {
      EXPECT_EQ(static_cast<QComboBox*>(Control(v, "cboDominio"))->currentText(), k.tipo);
      EXPECT_EQ(Texto(v, "txtAnioDom"), k.anio);
      Boton(v, "cmdMant(3)");
    }));
  }
  EXPECT_EQ(Marca("inscdomPH"), "lleno");
  // A stored name other than "Matrícula" shows as "Folio".
  Ejecutar("Update InscripDominioPH Set ide_Descr=''");
  ASSERT_TRUE(Abrir("inscdomPH", [&](Ventana& v) {
    EXPECT_EQ(static_cast<QComboBox*>(Control(v, "cboDominio"))->currentText(), "Folio");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Modo(v), ConsultaVacia);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Información de Inscripción Dominial ?"});
  EXPECT_EQ(Contar("InscripDominioPH"), 0);
  EXPECT_EQ(Marca("inscdomPH"), "vacio");
}

}  // namespace
}  // namespace kvx::sections::phsections

namespace kvx::sections::phsections {
namespace {

// The per-procedure windows show the procedure's row from any of its parcels.
TEST_F(PruebaPH, LaMismaFilaDesdeCadaParcela) {
  Procedimiento(13, 1301);
  Fila("InscripDominioPH", -1, {"ide_TipoDom", 2, "ide_Descr", "Folio", "ide_NroDom", "321", "ide_AnioDom", 1970});
  Fila("PlanoAntecedentePH", -1, {"ant_Pdo", "45", "ant_Orden", "12", "ant_Ano", 1980});
  Fila("NotasPH", 1, {"Id_Nota", 1, "not_Texto", "comun"});
  for (int parcela : {0, 1}) {
    ElegirParcela(parcela);
    ASSERT_EQ(vgl_OrdParcela, parcela + 1);
    ASSERT_TRUE(Abrir("inscdomPH", [&](Ventana& v) {
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_EQ(Texto(v, "txtNroDom"), "321");
      EXPECT_EQ(Texto(v, "txtAnioDom"), "1970");
      Boton(v, "cmdMant(3)");
    }));
    ASSERT_TRUE(Abrir("planoantPH", [&](Ventana& v) {
      EXPECT_EQ(Texto(v, "txtOrden"), "12");
      Boton(v, "cmdMant(3)");
    }));
    ASSERT_TRUE(Abrir("notasPH", [&](Ventana& v) {
      EXPECT_EQ(Texto(v, "txtNota"), "comun");
      Boton(v, "cmdMant(3)");
    }));
  }
}

}  // namespace
}  // namespace kvx::sections::phsections
