// What the CAD program leaves pending in its linked dBase tables (Lados,
// Nomencla, DatCompl) taken into the survey sections, and the faults on the
// way: a refused save or take-in changes nothing and keeps the pending marks.

#include <QFile>

#include <map>
#include <optional>

#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/db/Funciones.h"
#include "platform/prueba/IdiomaArgentino.h"
#include "sections/measurements/tests/FixturaMedicion.h"

namespace kvx::sections::measurements::prueba {
namespace {

const QString kAvisoLados = QString::fromUtf8("Se Actualizaron los Datos de Linderos a Partir de la Aplicación CAD.\r"
                                              "Debe Guardar los Datos para Completar la Actualización.");

class TomaCad : public FixturaMedicion {
 protected:
  QList<long> Lados(long ordinal = 1) {
    QList<long> r;
    auto rs = vgo_Base->AbrirRecordset("Select lad_Ordinal From LadosParcela Where Id_Ordinal=? Order by lad_Ordinal",
                                       db::dbOpenSnapshot, {qlonglong(ordinal)});
    for (; !rs->EOF_(); rs->MoveNext()) r << long(rs->Value(0).toLongLong());
    return r;
  }
  long Pendientes(const char* tabla, const QString& letra) {
    // A blank dBase letter reads as Null.
    if (letra.isEmpty()) return Contar(tabla, "ParcN=12 And ParcL Is Null And Capturar=True");
    return Contar(tabla, "ParcN=12 And ParcL=? And Capturar=True", {letra});
  }
  // The only parcel: one side entered by hand, two CAD sides pending.
  void ParcelaConDosPendientes(const QString& letra) {
    Ejecutar("Delete From TramitesDetalle");
    ParcelaCad(1, letra);
    Fila("LadosParcela", 1, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 5, "Id_CaraParc", 1, "lad_Descr", "a mano"});
    LadoCad(12, letra, 1, 3, 11, 2, "Lindero 1");
    LadoCad(12, letra, 2, 3, 12, 2, "Lindero 2");
  }
  static bool Bloqueados(Ventana& v) {
    for (const char* n : {"cboRumboC", "txtLongLadoC", "cboTipoCaraC", "txtDescripcion", "txtSuperficieC"})
      if (v.Buscar(n)->isEnabled()) return false;
    return true;
  }
};

// Three pending sides over two entered by hand, for a parcel with letter and
// for one without (its Nomencla row carries "-").
TEST_F(TomaCad, LadosPendientesReemplazanLosCargados) {
  struct Caso {
    const char* letra;
    const char* letraNomencla;
  };
  for (const Caso& c : {Caso{"a", "a"}, Caso{"", "-"}}) {
    SCOPED_TRACE(c.letra);
    for (const char* t : {"TramitesDetalle", "LadosParcela", "Superficie", "Lados", "Nomencla"})
      Ejecutar(QString("Delete From ") + t);
    const long parcela = 1;
    ParcelaCad(parcela, c.letra);
    for (int i = 1; i <= 2; ++i)
      Fila("LadosParcela", parcela, {"lad_Ordinal", i, "Id_Rumbo", 1, "lad_Long", 5, "Id_CaraParc", 1, "lad_Descr", "a mano"});
    for (int i : {3, 5, 7}) LadoCad(12, c.letra, i, 3, 10.0 + i, 2, QString("Lindero %1").arg(i));
    LadoCad(12, "zz", 1, 1, 99, 1, "otra parcela");
    NomenclaCad(45, 1000 + parcela, 12, c.letraNomencla, 480.75);
    ParcelaActual(parcela);
    Navegador();
    ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(0)");
      EXPECT_EQ(Cuadros(), QStringList{kAvisoLados});
      EXPECT_EQ(Lados(parcela), (QList<long>{3, 5, 7}));
      EXPECT_EQ(Texto(v, "txtSuperficieC"), "480,75");
      EXPECT_TRUE(Bloqueados(v));
      EXPECT_EQ(Modo(v), Alta);
      // Still pending until the accept.
      EXPECT_EQ(Pendientes("Lados", c.letra), 3);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_EQ(Modo(v), Consulta);
      EXPECT_EQ(Pendientes("Lados", c.letra), 0);
      EXPECT_EQ(Pendientes("Lados", "zz"), 1);
      EXPECT_EQ(Valor("Select sup_Metros From Superficie Where Id_Ordinal=? And sup_DomCat='C'", {qlonglong(parcela)})
                    .toDouble(),
                480.75);
      EXPECT_EQ(Lados(parcela), (QList<long>{3, 5, 7}));
      EXPECT_EQ(Valor("Select lad_Descr From LadosParcela Where Id_Ordinal=? And lad_Ordinal=5", {qlonglong(parcela)})
                    .toString(),
                "Lindero 5");
      // Nothing pending any more: no notice, the fields still locked.
      Boton(v, "cmdMant(0)");
      EXPECT_EQ(Cuadros(), QStringList{});
      EXPECT_TRUE(Bloqueados(v));
      Boton(v, "cmdMant(4)");
      // The sides change only in the CAD plan.
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Cuadros(), QStringList{"Para Modificar o Eliminar los Datos de Linderos debe Modificarlo en el Plano CAD"});
      EXPECT_EQ(ServicioDialogos::Mostrados().size(), 0u);
      EXPECT_EQ(Lados(parcela).size(), 3);
      Boton(v, "cmdMant(5)");
    }));
    EXPECT_EQ(Marca("dcat"), "lleno");
    declaration::DescargarLista();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A save the database refuses: the error once, nothing stored, the pending
// marks kept, the window still accepting. A take-in the database refuses (two
// pending rows with one ordinal): the sides entered before are kept.
TEST_F(TomaCad, FallasDejanTodoComoEstaba) {
  ParcelaConDosPendientes("b");
  NomenclaCad(45, 1001, 12, "b", 300);
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON Superficie BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  Navegador();
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    Cuadros();
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("escritura rechazada")) << c[0].toStdString();
    EXPECT_EQ(Modo(v), Alta);
    EXPECT_EQ(Texto(v, "txtSuperficieC"), "300,00");
    EXPECT_EQ(Contar("Superficie"), 0);
    EXPECT_EQ(Pendientes("Lados", "b"), 2);
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(5)");
  }));
  Nativo("DROP TRIGGER falla");

  Ejecutar("Delete From LadosParcela");
  Fila("LadosParcela", 1, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 5, "Id_CaraParc", 1, "lad_Descr", "a mano"});
  LadoCad(12, "b", 2, 3, 13, 2, "Lindero 2 repetido");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Cuadros().size(), 1);
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_EQ(Valor("Select lad_Descr From LadosParcela").toString(), "a mano");
    EXPECT_EQ(Contar("LadosParcela"), 1);
    EXPECT_EQ(Pendientes("Lados", "b"), 3);
    Boton(v, "cmdMant(5)");
  }));
}

// The complementary data a CAD parcel has pending are taken in when the
// window opens; the navigator's Siguiente then passes its CAD checks.
TEST_F(TomaCad, DatosComplementariosYSiguiente) {
  Ejecutar("Delete From TramitesDetalle");
  ParcelaCad(1, "c");
  Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si"});
  Fila("InscripDominio", 1, {"ide_Ordinal", 1});
  Fila("DatosComplem", 1, {"dat_Ordinal", 1, "dat_CalleRumbo", "a mano", "dat_DistCalle", 5, "dat_CalleAncho", 10});
  LadoCad(12, "c", 1, 1, 20, 1, "Calle Mitre");
  NomenclaCad(45, 1001, 12, "c", 200);
  DatComplCad(12, "c", 2, false, false, "Mitre", 25.5, 12);
  DatComplCad(12, "c", 4, false, true, "Belgrano", 0, 15);
  auto& lista = Navegador();
  Guion().Responder(vbOK);
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) {
    // Taken in and stored: nothing is left to save, and the list has no save.
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Se Actualizaron los Datos Complementarios a Partir de la "
                                                       "Aplicación CAD.")});
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgDatas")->FilasVisibles(), 2);
    // Read-only: add and modify do nothing, delete is refused.
    Boton(v, "cmdMant(1)");
    EXPECT_EQ(Modo(v), Consulta);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Para Modificar o Eliminar los Datos de Linderos debe Modificarlo en el Plano CAD"});
    Boton(v, "cmdMant(5)");
  }));
  EXPECT_EQ(Contar("DatosComplem"), 2);
  EXPECT_EQ(Valor("Select dat_CalleRumbo From DatosComplem Where dat_Ordinal=2").toString(), "Mitre");
  EXPECT_EQ(Valor("Select dat_DistCalle From DatosComplem Where dat_Ordinal=2").toDouble(), 25.5);
  EXPECT_EQ(Contar("DatosComplem", "dat_Ordinal=4 And dat_Rodeada=True And dat_Interna=False And dat_CalleAncho=15"), 1);
  EXPECT_EQ(Pendientes("DatCompl", "c"), 0);
  EXPECT_EQ(Marca("datcompl"), "lleno");

  // The sides are still pending: Siguiente sends the user to the survey data.
  Guion().Responder(vbOK);
  QTest::mouseClick(lista.Buscar("cmdSiguiente"), Qt::LeftButton);
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Existe una Modificación en los Linderos Informada por la Interfaz "
                                                     "con la Aplicación CAD\rIngrese en la Opción <Datos de Mensura>")});
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    Boton(v, "cmdMant(3)");
    Boton(v, "cmdMant(5)");
  }));
  Cuadros();
  // Both CAD checks pass; the next check is the dominial parcel's.
  Guion().Responder(vbOK);
  QTest::mouseClick(lista.Buscar("cmdSiguiente"), Qt::LeftButton);
  EXPECT_EQ(Cuadros(), QStringList{"Debe Cargar la Parcela Dominial del Inmueble"});
}

// A stop half-way through clearing the pending marks (the disk fills after
// some records) and a take-in again: the parcel keeps every side and every
// complementary row. A half-cleared file (as a stop used to leave it, or a CAD
// side marking only what it changed) is taken whole, and the notice says so.
TEST_F(TomaCad, UnaParadaAlBorrarLasMarcasNoPierdeNada) {
  Ejecutar("Delete From TramitesDetalle");
  ParcelaCad(1, "d");
  for (int i = 1; i <= 6; ++i) LadoCad(12, "d", i, 3, 10.0 + i, 2, QString("Lindero %1").arg(i));
  NomenclaCad(45, 1001, 12, "d", 300);
  for (int i = 1; i <= 3; ++i) DatComplCad(12, "d", i, false, false, QString("Calle %1").arg(i), 5.0 * i, 10);
  const QList<long> todos{1, 2, 3, 4, 5, 6};
  Navegador();
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Cuadros(), QStringList{kAvisoLados});
    EXPECT_EQ(Lados(), todos);
    db::FallarEscrituraDbfTras(3);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    db::FallarEscrituraDbfTras(-1);
    EXPECT_EQ(Cuadros().size(), 1);  // the clearing's failure
    EXPECT_EQ(Pendientes("Lados", "d"), 6);
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Cuadros(), QStringList{kAvisoLados});
    EXPECT_EQ(Lados(), todos);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Pendientes("Lados", "d"), 0);
    Boton(v, "cmdMant(5)");
  }));

  const QString avisoDatos = QString::fromUtf8("Se Actualizaron los Datos Complementarios a Partir de la Aplicación CAD.");
  db::FallarEscrituraDbfTras(1);
  Guion().Responder(vbOK);
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) { Boton(v, "cmdMant(5)"); }));
  db::FallarEscrituraDbfTras(-1);
  EXPECT_EQ(Cuadros().size(), 1);
  Guion().Responder(vbOK);
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) { Boton(v, "cmdMant(5)"); }));
  EXPECT_EQ(Cuadros(), QStringList{avisoDatos});
  EXPECT_EQ(Contar("DatosComplem"), 3);
  EXPECT_EQ(Pendientes("DatCompl", "d"), 0);

  // half the marks cleared by hand
  Ejecutar("Update Lados Set Capturar=True Where Ordinal>=4");
  Ejecutar("Update DatCompl Set Capturar=True Where Ordinal=3");
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Cuadros(), QStringList{kAvisoLados + QString::fromUtf8("\rSólo 3 de los 6 lados de la parcela en la "
                                                                     "Aplicación CAD estaban marcados como "
                                                                     "modificados: se tomaron los 6.")});
    EXPECT_EQ(Lados(), todos);
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(5)");
  }));
  Guion().Responder(vbOK);
  ASSERT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) { Boton(v, "cmdMant(5)"); }));
  EXPECT_EQ(Cuadros(), QStringList{avisoDatos + QString::fromUtf8("\rSólo 1 de los 3 datos complementarios de la "
                                                                  "parcela en la Aplicación CAD estaban marcados como "
                                                                  "modificados: se tomaron los 3.")});
  EXPECT_EQ(Contar("DatosComplem"), 3);
}

// What the CAD program wrote with the point (20.50, 600.75, 25.50), taken in
// under an Argentine desktop (the toolkit's locale, decimal comma) as under C:
// the same amounts stored and shown, and the files, written again when their
// marks are cleared, the same bytes with the CAD program's numbers kept.
TEST_F(TomaCad, BajoUnIdiomaDeComaDecimalSeTomaLoQueEnC) {
  const QStringList archivos{"Lados.dbf", "Nomencla.dbf", "DatCompl.dbf"};
  struct Toma {
    QString valores;
    std::map<QString, QByteArray> bytes;
  };
  auto tomar = [&](bool argentino) {
    Toma t;
    for (const char* tabla : {"TramitesDetalle", "LadosParcela", "Superficie", "DatosComplem"})
      Ejecutar(QString("Delete From ") + tabla);
    // the shipped files, as the CAD program finds them, filled with its rows
    const QDir cad(programa_ + "/Cad"), enviadas(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO "/Cad"));
    for (const QString& n : archivos) {
      QFile::remove(cad.filePath(n));
      EXPECT_TRUE(QFile::copy(enviadas.filePath(n), cad.filePath(n)));
      QFile::setPermissions(cad.filePath(n), QFile::ReadOwner | QFile::WriteOwner);
    }
    ParcelaCad(1, "e");
    LadoCad(12, "e", 1, 3, 20.5, 2, "Lindero 1");
    LadoCad(12, "e", 2, 1, 1234.75, 1, "Lindero 2");
    NomenclaCad(45, 1001, 12, "e", 600.75);
    DatComplCad(12, "e", 1, false, false, "Mitre", 25.5, 12.25);
    {
      // a C run, also where the tests run under an Argentine LANG
      std::optional<kvx::prueba::NumerosEnC> enC;
      std::optional<kvx::prueba::IdiomaArgentino> idioma;
      if (!argentino) enC.emplace();
      if (argentino) {
        idioma.emplace();
        EXPECT_TRUE(idioma->Puesto()) << "sin el idioma es_AR.UTF-8 (scripts/setup.sh lo genera)";
      }
      Navegador();
      EXPECT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
        Guion().Responder(vbOK);
        Boton(v, "cmdMant(0)");
        EXPECT_EQ(Cuadros(), QStringList{kAvisoLados});
        t.valores = Texto(v, "txtSuperficieC");
        Boton(v, "cmdMant(3)");
        Boton(v, "cmdMant(5)");
      }));
      Guion().Responder(vbOK);
      EXPECT_TRUE(AbrirNodo("datcompl", [&](Ventana& v) { Boton(v, "cmdMant(5)"); }));
      Cuadros();
      declaration::DescargarLista();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto rs = vgo_Base->AbrirRecordset("Select lad_Long From LadosParcela Order By lad_Ordinal", db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) t.valores += " " + rs->Value(0).toString();
    rs->Close();
    t.valores += " " + Valor("Select sup_Metros From Superficie Where sup_DomCat='C'").toString();
    t.valores += " " + Valor("Select dat_DistCalle From DatosComplem").toString() + " " +
                 Valor("Select dat_CalleAncho From DatosComplem").toString();
    t.valores += " " + QString::number(Pendientes("Lados", "e")) + QString::number(Pendientes("DatCompl", "e"));
    for (const QString& n : archivos) {
      QFile f(cad.filePath(n));
      t.bytes[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
    }
    return t;
  };
  const Toma enC = tomar(false);
  EXPECT_EQ(enC.valores, "600,75 20.5 1234.75 600.75 25.5 12.25 00");
  const Toma enAR = tomar(true);
  EXPECT_EQ(enAR.valores, enC.valores);
  for (const QString& n : archivos) EXPECT_TRUE(enAR.bytes.at(n) == enC.bytes.at(n)) << n.toStdString();
  EXPECT_TRUE(enAR.bytes.at("Lados.dbf").contains("       20.50")) << enAR.bytes.at("Lados.dbf").toStdString();
}

// A Lados.dbf the CAD program left damaged (its header claims a million
// records, the file holds two): the take-in shows one box naming the file and
// what to do, reads no row, and the parcel keeps its sides.
TEST_F(TomaCad, UnArchivoDanadoSeRechazaConSuCuadro) {
  ParcelaConDosPendientes("f");
  {
    QFile f(programa_ + "/Cad/Lados.dbf");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(4);
    f.write(QByteArray("\x40\x42\x0f\x00", 4));
  }
  Navegador();
  ASSERT_TRUE(AbrirNodo("dcat", [&](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(0)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1) << c.join(" | ").toStdString();
    for (const char* parte : {"Lados.dbf", "declara 1000000 registros",
                              "Vuelva a instalar la aplicación o repita el paso de la Aplicación CAD"})
      EXPECT_TRUE(c[0].contains(QString::fromUtf8(parte))) << c[0].toStdString();
    EXPECT_EQ(Lados(), QList<long>{1});
    EXPECT_EQ(Valor("Select lad_Descr From LadosParcela").toString(), "a mano");
    Boton(v, "cmdMant(5)");
  }));
}

}  // namespace
}  // namespace kvx::sections::measurements::prueba
