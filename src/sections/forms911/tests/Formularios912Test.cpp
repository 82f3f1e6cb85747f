// Form 912 driven as a user drives it: the dated row, the installation lines
// of fences, silos and mills, the plantations, and what lands in the
// database and the transfer package.

#include <QGroupBox>
#include <QRadioButton>

#include "platform/forms/Controles.h"
#include "platform/forms/Dasmor.h"
#include "sections/Cadena.h"
#include "sections/forms911/Rurales.h"
#include "sections/forms911/tests/EntornoRural.h"

namespace kvx::sections::forms911 {
namespace {

using namespace kvx::forms;
using Gesto = std::function<void(Ventana&)>;

class Formulario912 : public EntornoRural {
 protected:
  void SetUp() override {
    EntornoRural::SetUp();
    Preparar({"912", "915"});
  }
  static QString T(Ventana& v, const QString& n) { return forms::Caption(v.Buscar(n)); }
  // Mod, the line fields, Acep.
  static void Lineas(Ventana& v, const std::vector<std::pair<QString, QString>>& campos) {
    Boton(v, "cmdMant(1)");
    for (const auto& [n, t] : campos) Escribir(v.Buscar(n), t);
    Boton(v, "cmdMant(4)");
  }
  static void Plantacion(Ventana& v, const QString& tipo, const QString& variedad, int periodo, int estado,
                         const QString& ha) {
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), tipo);
    Elegir(v.Buscar("cboVariedad"), variedad);
    Tildar(v.Buscar(QString("OpProducc(%1)").arg(periodo)), true);
    Tildar(v.Buscar(QString("OpEstado(%1)").arg(estado)), true);
    Escribir(v.Buscar("txtHa"), ha);
    Boton(v, "cmdMant(3)");
  }
  // The stored dated row of form 912 with one installation line: `molinos` mills.
  void FilaDatada(int molinos) {
    Datada("912", 1, QDate(2020, 3, 1));
    Ejecutar("Insert Into FormuValores912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons, "
             "frm_NoMed, frm_Canti) Values (?, 7, 1, 1, 37, 392, 1, 0, ?)",
             {prueba::kCuit, molinos});
  }
  // A stored plantation of the dated row, of plantation type 1.
  void PlantacionGuardada(int produccion, int estado, int variedad, int ha, int a, int ca) {
    Ejecutar("Insert Into FormuPlantaciones912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Produccion, frm_EstCons, "
             "Id_Planta, Id_Variedad, frm_Ha, frm_A, frm_Ca) Values (?, 7, 1, 1, ?, ?, 1, ?, ?, ?, ?)",
             {prueba::kCuit, produccion, estado, variedad, ha, a, ca});
  }
  // From the form list to the plantations of the dated row; back from the
  // plantations' Anterior the installations window is still up and goes back.
  void HastaLasPlantaciones() {
    ElegirFormulario("912");
    En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
    En("frmInstObrAcce912", [](Ventana& v) {
      Boton(v, "cmdSiguiente");
      Boton(v, "cmdAnterior");
    });
  }
};

TEST_F(Formulario912, InstalacionesYPlantacionesDePuntaAPunta) {
  ElegirFormulario("912");
  En("frmDDJJsDatas", [this](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Generación de Accesión Legal - Formulario 912"));
    Boton(v, "cmdMant(0)");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");  // the date is required
    EXPECT_EQ(Cuadros().size(), 1);
    EXPECT_EQ(Contar("FormuDatas"), 0);
    // A date that is no day of the calendar is refused and nothing is stored.
    Escribir(v.Buscar("txtData"), "31022020");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Ingrese una Fecha Válida")});
    EXPECT_EQ(Contar("FormuDatas"), 0);
    EXPECT_EQ(Modo(v), Alta);
    Escribir(v.Buscar("txtData"), "01032020");
    Boton(v, "cmdMant(3)");
    Boton(v, "cmdSiguiente");
  });
  En("frmInstObrAcce912", [this](Ventana& v) {
    Guion().Responder(vbOK);
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe Ingresar Alguna Instalación u Obra Accesoria")});
    // Fences: only party-wall metres on the good line.
    EXPECT_TRUE(v.Buscar("fraAlamb")->isVisible());
    Lineas(v, {{"txtMedia(0)", "120"}});
    // Silos: Mod dates the empty lines with the row's date.
    Renglon(v, "dbgCarac", "Silos");
    EXPECT_TRUE(v.Buscar("fraSilos")->isVisible());
    Boton(v, "cmdMant(1)");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(T(v, QString("txtData(%1)").arg(i)), "01/03/2020");
    Escribir(v.Buscar("txtCantidadS(1)"), "2");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{"Deber Ingresar una Capacidad"});
    Escribir(v.Buscar("txtCapacidad(1)"), "50");
    Boton(v, "cmdMant(4)");
    // Mills share a frame with the tanks, captioned by kind.
    Renglon(v, "dbgCarac", "Molinos");
    EXPECT_EQ(v.Ctl<QGroupBox>("fraTanq")->title(), "Molinos");
    Lineas(v, {{"txtCantidadAM(2)", "3"}});
    Boton(v, "cmdSiguiente");
    // Back from the plantations' Finalizar the chain has ended.
  });
  En("frmInstPlantac912", [this](Ventana& v) {
    EXPECT_EQ(v.Caption(), "Plantaciones Frutales y Forestales - Formulario 912");
    EXPECT_FALSE(v.Buscar("cmdMant(1)")->isVisible());  // no plantation at load
    Plantacion(v, "Frutales", "Frutales - variedad 1", 1, 0, "2");
    // The varieties follow the type.
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), "Forestales");
    EXPECT_EQ(v.Ctl<ComboBox>("cboVariedad")->ListCount(), 2);
    EXPECT_EQ(v.Ctl<ComboBox>("cboVariedad")->List(0), "Forestales - variedad 1");
    Boton(v, "cmdMant(4)");
    Guion().Responder(vbOK);
    Plantacion(v, "Frutales", "Frutales - variedad 1", 1, 0, "5");
    EXPECT_EQ(Cuadros(), QStringList{"Datos Duplicados"});
    Tildar(v.Buscar("OpEstado(1)"), true);
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgPlantas")->FilasVisibles(), 2);
    Boton(v, "cmdCerrar");
  });
  AbrirAccesiones();
  EXPECT_EQ(Estado("912"), "Cargada");
  EXPECT_FALSE(EstaCargada<frmInstObrAcce912>());
  EXPECT_FALSE(EstaCargada<frmInstPlantac912>());
  EXPECT_FALSE(EstaCargada<frmDDJJsDatas>());
  EXPECT_EQ(Contar("FormuValores912"), 3);
  EXPECT_EQ(Contar("FormuValores912",
                   "Id_Caracter=35 And frm_EstCons=1 And frm_NoMed=0 And frm_Med=120 And frm_Data Is Null And "
                   "frm_Canti Is Null And frm_Capa Is Null"),
            1);
  EXPECT_EQ(Contar("FormuValores912", "Id_Caracter=36 And frm_EstCons=2 And frm_Canti=2 And frm_Capa=50 And frm_Med Is Null"),
            1);
  EXPECT_EQ(Valor("Select frm_Data From FormuValores912 Where Id_Caracter=36").toDate(), QDate(2020, 3, 1));
  EXPECT_EQ(Contar("FormuValores912", "Id_Caracter=37 And frm_EstCons=3 And frm_Canti=3 And frm_Data Is Null"), 1);
  EXPECT_EQ(Contar("FormuPlantaciones912", "Id_Planta=1 And Id_Variedad=11 And Id_Produccion=2"), 2);
  EXPECT_EQ(Contar("FormuPlantaciones912", "frm_EstCons=2 And frm_Ha=5 And frm_A=0 And frm_Ca=0"), 1);
  // Every key and part stored as a whole number, as the package reads them.
  EXPECT_EQ(FilasDeEnteros("FormuPlantaciones912",
                           {"Id_Produccion", "frm_EstCons", "Id_Planta", "Id_Variedad", "frm_Ha", "frm_A", "frm_Ca"}),
            2);

  // A changed date moves the silo dates with it, and nothing else.
  ElegirFormulario("912");
  En("frmDDJJsDatas", [](Ventana& v) {
    Boton(v, "cmdMant(1)");
    Escribir(v.Buscar("txtData"), "05032020");
    Boton(v, "cmdMant(3)");
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  EXPECT_EQ(Valor("Select frm_Data From FormuValores912 Where Id_Caracter=36").toDate(), QDate(2020, 3, 5));
  EXPECT_EQ(Contar("FormuValores912", "frm_Data Is Not Null"), 1);
}

TEST_F(Formulario912, ReglasDeLasLineasPorClase) {
  Datada("912", 1, QDate(2020, 3, 1));
  auto linea = [this](int car, int val, int est, const QVariant& nomed, const QVariant& med, const QVariant& data,
                      const QVariant& canti, const QVariant& capa) {
    Ejecutar("Insert Into FormuValores912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons, "
             "frm_NoMed, frm_Med, frm_Data, frm_Canti, frm_Capa) Values (?, 7, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
             {prueba::kCuit, car, val, est, nomed, med, data, canti, capa});
  };
  linea(35, 380, 1, 10, 0, QVariant(), QVariant(), QVariant());
  linea(36, 389, 1, 0, QVariant(), QDate(2019, 1, 1), 1, 30);
  linea(37, 392, 1, 0, QVariant(), QVariant(), 4, QVariant());
  struct Caso {
    const char* clase;
    std::vector<std::pair<QString, QString>> campos;
    const char* condicion;  // the lines of the kind after the save
    long filas;
  };
  const Caso casos[] = {
      {"Alambrados", {{"txtNoMedia(0)", "15"}}, "Id_Caracter=35 And frm_EstCons=1 And frm_NoMed=15", 1},  // edit
      {"Alambrados", {{"txtMedia(1)", "7"}}, "Id_Caracter=35 And frm_EstCons=2 And frm_NoMed=0 And frm_Med=7", 1},  // add
      {"Alambrados", {{"txtNoMedia(0)", ""}, {"txtMedia(0)", ""}}, "Id_Caracter=35 And frm_EstCons=1", 0},  // delete
      // A silo line cleared of figures is kept by its date.
      {"Silos", {{"txtCantidadS(0)", ""}, {"txtCapacidad(0)", ""}},
       "Id_Caracter=36 And frm_EstCons=1 And frm_Canti=0 And frm_Capa=0", 1},
      {"Silos", {{"txtCantidadS(2)", "1"}, {"txtCapacidad(2)", "9"}}, "Id_Caracter=36 And frm_EstCons=3 And frm_Canti=1", 1},
      {"Molinos", {{"txtCantidadAM(0)", "6"}}, "Id_Caracter=37 And frm_EstCons=1 And frm_Canti=6", 1},
      {"Molinos", {{"txtCantidadAM(0)", ""}}, "Id_Caracter=37", 0},
  };
  ElegirFormulario("912");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstObrAcce912", [&](Ventana& v) {
    for (const Caso& c : casos) {
      Renglon(v, "dbgCarac", c.clase);
      Lineas(v, c.campos);
      EXPECT_EQ(Contar("FormuValores912", c.condicion), c.filas) << c.condicion;
    }
    EXPECT_EQ(Valor("Select frm_Data From FormuValores912 Where Id_Caracter=36 And frm_EstCons=1").toDate(),
              QDate(2019, 1, 1));
    EXPECT_EQ(Valor("Select frm_Data From FormuValores912 Where Id_Caracter=36 And frm_EstCons=3").toDate(),
              QDate(2020, 3, 1));
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
}

TEST_F(Formulario912, LaSegundaLineaFallidaDeshaceLaPrimera) {
  Datada("912", 1, QDate(2020, 3, 1));
  // The second insert of the save fails.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON FormuValores912 WHEN (SELECT count(*) FROM FormuValores912) >= 1 "
         "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  ElegirFormulario("912");
  En("frmDDJJsDatas", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstObrAcce912", [this](Ventana& v) {
    Guion().Responder(vbOK);
    Lineas(v, {{"txtNoMedia(0)", "5"}, {"txtNoMedia(1)", "6"}});
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("disco lleno")) << c[0].toStdString();
    EXPECT_EQ(Contar("FormuValores912"), 0);
    // Still editing, with what was typed.
    EXPECT_EQ(static_cast<frmInstObrAcce912&>(v).vml_Modo, Modificacion);
    EXPECT_EQ(T(v, "txtNoMedia(1)"), "6");
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_EQ(Contar("FormuValores912"), 0);
}

TEST_F(Formulario912, UnaCadena915TrasUna912EmpiezaDeNuevo) {
  for (int i = 1; i <= 2; ++i) Datada("912", i, QDate(2020, 3, i));
  Datada("915", 1, QDate(2020, 4, 1));
  Ejecutar("Insert Into FormuValores912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons, "
           "frm_NoMed, frm_Canti) Values (?, 7, 1, 2, 37, 392, 1, 0, 1)",
           {prueba::kCuit});
  // The 912 chain on its second row ends at the plantations' Finalizar;
  // then 915 from the same list: its own caption, its only row current.
  En("frmListaAccesiones", [this](Ventana& v) {
    Renglon(v, "fgDDJJ", "912");
    Boton(v, "cmdSiguiente");
    EXPECT_EQ(Estado("912"), "Cargada");
    Renglon(v, "fgDDJJ", "915");
    Boton(v, "cmdSiguiente");
    Boton(v, "cmdAnterior");
  });
  En("frmDDJJsDatas", [](Ventana& v) {
    Renglon(v, "dbgDatas", "2");
    Boton(v, "cmdSiguiente");
  });
  En("frmInstObrAcce912", [](Ventana& v) { Boton(v, "cmdSiguiente"); });
  En("frmInstPlantac912", [](Ventana& v) { Boton(v, "cmdCerrar"); });
  En("frmDDJJsDatas", [](Ventana& v) {
    EXPECT_EQ(v.Caption(), QString::fromUtf8("Generación de Accesión Legal - Formulario 915"));
    auto* d = v.Ctl<ControlDatos>("dtaDatas");
    EXPECT_EQ(d->RecordCount(), 1);
    EXPECT_EQ(d->AbsolutePosition(), 0);
    EXPECT_EQ(v.Ctl<Dasmor>("txtData")->Fecha(), QDate(2020, 4, 1));
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
}

TEST_F(Formulario912, UnaPlantacionDeCodigoDesconocidoSeLista) {
  FilaDatada(1);
  for (int variedad : {11, 77}) PlantacionGuardada(1, 1, variedad, 1, 0, 0);
  HastaLasPlantaciones();
  En("frmInstPlantac912", [this](Ventana& v) {
    EXPECT_EQ(v.Ctl<GrillaDatos>("dbgPlantas")->FilasVisibles(), 2);
    // The unknown one can be removed.
    v.Ctl<GrillaDatos>("dbgPlantas")->SetRow(1);
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("FormuPlantaciones912", "Id_Variedad=77"), 0);
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_EQ(Contar("FormuPlantaciones912"), 1);
}

// Past the last plantation the fields of the rows are emptied; the period
// and state options keep what they showed.
TEST_F(Formulario912, SinFilasSeVacianLosCamposNoLasOpciones) {
  FilaDatada(1);
  PlantacionGuardada(2, 2, 11, 4, 3, 2);
  HastaLasPlantaciones();
  En("frmInstPlantac912", [this](Ventana& v) {
    ASSERT_EQ(T(v, "txtHa"), "4");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("FormuPlantaciones912"), 0);
    EXPECT_EQ(v.Ctl<ComboBox>("cboTipo")->ListIndex(), -1);
    EXPECT_EQ(v.Ctl<ComboBox>("cboVariedad")->ListIndex(), -1);
    for (const char* n : {"txtHa", "txtA", "txtCa"}) EXPECT_EQ(T(v, n), "") << n;
    EXPECT_TRUE(v.Ctl<QRadioButton>("OpProducc(1)")->isChecked());
    EXPECT_TRUE(v.Ctl<QRadioButton>("OpEstado(1)")->isChecked());
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
}

// The accept of a plantation names what is missing one at a time, writes
// nothing meanwhile and keeps it open; the saved one is shown afterwards.
// The list is locked while a plantation is modified and free again after.
TEST_F(Formulario912, UnaPlantacionIncompletaSeNombraPorPartes) {
  FilaDatada(1);
  PlantacionGuardada(2, 2, 11, 4, 3, 2);
  HastaLasPlantaciones();
  En("frmInstPlantac912", [this](Ventana& v) {
    auto modo = [&v] { return static_cast<FrmMantenimiento&>(v).vml_Modo; };
    QWidget* lista = v.Buscar("dbgPlantas");
    Boton(v, "cmdMant(1)");
    EXPECT_FALSE(lista->isEnabled());
    Boton(v, "cmdMant(4)");
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(T(v, "txtHa"), "4");
    Boton(v, "cmdMant(0)");
    Elegir(v.Buscar("cboTipo"), "Frutales");
    Elegir(v.Buscar("cboVariedad"), "Frutales - variedad 1");
    const std::vector<std::pair<Gesto, QString>> pasos = {
        {[](Ventana&) {}, QString::fromUtf8("Indique si es Preproducción, Producción ó Posproducción")},
        {[](Ventana& w) { Tildar(w.Buscar("OpProducc(0)"), true); },
         QString::fromUtf8("Indique si el Estado es Bueno, Regular ó Malo")},
        {[](Ventana& w) { Tildar(w.Buscar("OpEstado(2)"), true); }, "Ingrese una superficie"},
    };
    for (const auto& [completar, aviso] : pasos) {
      SCOPED_TRACE(aviso.toStdString());
      completar(v);
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(3)");
      EXPECT_EQ(Cuadros(), QStringList{aviso});
      EXPECT_EQ(modo(), Alta);
      EXPECT_EQ(Contar("FormuPlantaciones912"), 1);
    }
    Escribir(v.Buscar("txtCa"), "7");
    Boton(v, "cmdMant(3)");
    EXPECT_EQ(modo(), Consulta);
    EXPECT_EQ(Contar("FormuPlantaciones912", "Id_Produccion=1 And frm_EstCons=3 And Id_Variedad=11 And frm_Ca=7"), 1);
    EXPECT_EQ(T(v, "txtCa"), "7");
    EXPECT_TRUE(v.Ctl<QRadioButton>("OpEstado(2)")->isChecked());
    Boton(v, "cmdAnterior");
  });
  SalirPor("frmDDJJsDatas");
  EXPECT_TRUE(Cuadros().isEmpty());
}

// Elim on a dated row of 912 takes its installation lines and plantations
// with it; the parcel's other row and the other parcel's row of the same
// number keep theirs.
TEST_F(Formulario912, EliminarLlevaLasLineasYLasPlantacionesDeLaFila) {
  Parcela(2);
  const std::pair<int, int> filas[] = {{1, 1}, {1, 2}, {2, 2}};  // parcel, row
  for (const auto& [parcela, fila] : filas) {
    const QVariantList clave{prueba::kCuit, parcela, fila};
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, "
             "frm_SupSemi, frm_Antece) Values (?, 7, ?, '912', ?, ?, 0, 0, ' ')",
             clave + QVariantList{QDate(2020, 3, fila)});
    Ejecutar("Insert Into FormuValores912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, Id_Valor, frm_EstCons, "
             "frm_NoMed, frm_Canti) Values (?, 7, ?, ?, 37, 392, 1, 0, 1)",
             clave);
    Ejecutar("Insert Into FormuPlantaciones912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Produccion, frm_EstCons, "
             "Id_Planta, Id_Variedad, frm_Ha, frm_A, frm_Ca) Values (?, 7, ?, ?, 1, 1, 1, 11, 1, 0, 0)",
             clave);
  }
  ElegirFormulario("912");
  En("frmDDJJsDatas", [this](Ventana& v) {
    Renglon(v, "dbgDatas", "2");
    Guion().Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar la Data Seleccionada ?"});
    Boton(v, "cmdAnterior");
  });
  AbrirAccesiones();
  for (const char* t : {"FormuDatas", "FormuValores912", "FormuPlantaciones912"}) {
    for (const auto& [parcela, fila] : filas)
      EXPECT_EQ(Contar(t, "Id_OrdPpal=? And Id_Ordinal=?", {parcela, fila}), parcela == 1 && fila == 2 ? 0 : 1)
          << t << " " << parcela << "/" << fila;
  }
}

TEST_F(Formulario912, LasFilasLleganAlPaquete) {
  Ejecutar("Update Formularios Set frm_Estado='Cargada' Where frm_Formu='912'");
  FilaDatada(4);
  PlantacionGuardada(2, 1, 11, 3, 0, 0);
  const QDomDocument doc = Paquete();
  EXPECT_FALSE(doc.elementsByTagName("formulario912").isEmpty());
  EXPECT_FALSE(doc.elementsByTagName("plantaciones").isEmpty());
}

}  // namespace
}  // namespace kvx::sections::forms911
