// A class-13 type-1301 procedure to the end: its parcel stores the subparcel
// as "0", so the functional-unit sheet takes the unit number and the
// complementary-unit sheet the designation typed by the user; with the sheets
// entered through their windows the navigator closes the declaration and the
// package is made.

#include <QDir>
#include <QTemporaryDir>

#include "AyudaPlanillas.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/xml/Zip.h"
#include "transfer/Paquete.h"

namespace kvx::sections::phsheets {
namespace {

class Cierre : public PruebaPlanilla {
 protected:
  // What the other sections of the declaration leave stored.
  void OtrasSecciones() {
    Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si", "tit_Calle", "Calle 7"});
    Fila("Domicilios", 1);
    Fila("LadosParcela", 1);
    Fila("Superficie", 1, {"sup_DomCat", "C"});
    Fila("Superficie", 1, {"sup_DomCat", "D"});
    Fila("LadosDominial", 1);
    Fila("InscripDominio", 1, {"ide_Ordinal", 1});
    Fila("InformeTecnico", -1, {"Id_OrdPpal", 1});
    Fila("DatosProfesional", -1, {"pro_Nombre", "Ing. Ruiz", "pro_Matricula", "123", "pro_Profesion", "Agrimensor", "pro_Domicilio", "Calle 1"});
    for (const char* t : {"FechaMensura", "DesigBienPH", "InscripDominioPH"}) Fila(t, -1);
  }
  void LineaPoligono(Ventana& v) {
    Linea(v, {"txtPlanta", "00", "txtPoligonos", "01", "txtSupCub", "50", "txtSupSemi", "0", "txtSupDescu", "0",
              "txtBalcon", "0", "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0"});
  }
  // The common surfaces typed, the declaration closed through the navigator
  // and its package made.
  void ComunesYCierre();
  // The procedure document of the package made.
  QByteArray Documento() const { return documento_; }

 private:
  QByteArray documento_;
};

// The plan scheme and the CAD exchange are steps of their own (their tests
// drive them); here they end as a finished exchange leaves the procedure:
// the scheme document stored with the CAD mark.
class PasosGraficosHechos {
 public:
  PasosGraficosHechos()
      : esquema_(declaration::AbridorPaso("frmEsquemaGrafico")), cad_(declaration::AbridorPaso("frmCad")) {
    declaration::RegistrarPasoGrafico("frmEsquemaGrafico", [this] {
      ++abiertos;
      vgo_Base->Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Tipo, det_MarcaCAD) Values (?, 7, 'Esquema', 'Si')",
                 {prueba::kCuit});
      vgb_Cancelo = false;
    });
    declaration::RegistrarPasoGrafico("frmCad", [this] {
      ++abiertos;
      vgb_Cancelo = false;
    });
  }
  ~PasosGraficosHechos() {
    declaration::RegistrarPasoGrafico("frmEsquemaGrafico", esquema_);
    declaration::RegistrarPasoGrafico("frmCad", cad_);
  }
  int abiertos = 0;

 private:
  declaration::Abridor esquema_, cad_;
};

void Cierre::ComunesYCierre() {
  ASSERT_TRUE(Abrir("SC", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    Linea(v, {"txtPlanta", "00", "txtSupCub", "10", "txtSupSemi", "0", "txtSupDescu", "0", "txtBalcon", "0",
              "txtSupEpInt", "0", "txtSupEsInt", "0", "txtSupRaInt", "0", "txtTotLib", "0", "txtTotMT", "0"});
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));

  PasosGraficosHechos pasos;
  Guion().Responder(vbNo);
  Boton(Navegador(), "cmdSiguiente");
  EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")});
  EXPECT_EQ(pasos.abiertos, 2);
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Id_Tramite=7").toString(), "Si");

  QTemporaryDir salida;
  ASSERT_TRUE(transfer::fmb_ControlarPaquete(transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite)));
  Guion().Carpeta(salida.path()).Responder(vbOK);
  ASSERT_TRUE(transfer::GenerarPaquete(transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite), "Edificio"));
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1);
  EXPECT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML")) << cuadros[0].toStdString();
  const QStringList zips = QDir(salida.path()).entryList({"*.zip"}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  QString documento;
  for (const QString& m : xml::MiembrosZip(QDir(salida.path()).filePath(zips[0])))
    if (m != "Aplicativo.xml" && !m.endsWith(".txt")) documento = m;
  ASSERT_FALSE(documento.isEmpty());
  documento_ = xml::LeerMiembroZip(QDir(salida.path()).filePath(zips[0]), documento);
}

TEST_F(Cierre, Tipo1301ConLaUnidadTecleadaSeCierraYSeEmpaqueta) {
  Procedimiento("0");
  OtrasSecciones();

  ASSERT_TRUE(Abrir("UF", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    EXPECT_EQ(Texto(v, "txtNroUF"), "");
    ASSERT_TRUE(Control(v, "txtNroUF")->isEnabled());
    LineaPoligono(v);
    Combos(v);
    // Without the number the row is refused, as the unit is required.
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe completar el dato \"U.F.\".")});
    EXPECT_EQ(Modo(v), Alta);
    // The box takes a number from 1 to 99 only.
    Escribir(Control(v, "txtNroUF"), "1a23");
    EXPECT_EQ(Texto(v, "txtNroUF"), "12");
    Escribir(Control(v, "txtNroUF"), "7");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Modo(v), Consulta);
    EXPECT_FALSE(Control(v, "txtNroUF")->isEnabled());
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaUF", "pla_NroUF='7' And pla_TotUF=50"), 1);
  ComunesYCierre();
  EXPECT_TRUE(Documento().contains("<nroUnidFunc>7</nroUnidFunc>"));
}

// The subparcel "0" gives no letters either: the complementary unit's
// designation is the user's, upper-cased, and reaches the package.
TEST_F(Cierre, Tipo1301ConUnaUnidadComplementariaSeCierraYSeEmpaqueta) {
  Procedimiento("0");
  OtrasSecciones();
  Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_NroUF, pla_Planta, pla_Poligono, pla_SupCub, "
           "pla_TotPol, pla_TotUF, Id_DestinoUF, Id_Estado) Values (?, 7, 1, '7', '00', '01', 50, 50, 50, 1, 1)",
           {prueba::kCuit});
  ASSERT_TRUE(Abrir("UC", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    ASSERT_TRUE(Control(v, "txtNroUC")->isEnabled());
    Escribir(Control(v, "txtNroUC"), "b");
    LineaPoligono(v);  // leaving the unit box checks the designation
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Texto(v, "txtNroUC"), "B");
    Combos(v, "Cochera");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(Modo(v), Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("PlanillaUC", "pla_NroUC='B' And pla_TotUC=50"), 1);
  ComunesYCierre();
  const QByteArray documento = Documento();
  EXPECT_TRUE(documento.contains("<nroUnidCompl>B</nroUnidCompl>")) << documento.left(400).toStdString();
  EXPECT_TRUE(documento.contains("<nroUnidFunc>7</nroUnidFunc>"));
}

}  // namespace
}  // namespace kvx::sections::phsheets
