// The numbers of a dBase file under an Argentine locale (decimal comma) as
// under C: what the layer writes is the same bytes, with the point, and what
// a CAD program wrote with the point reads whole, also when a record is
// written back.

#include <shapefil.h>

#include <QFile>

#include "BaseTest.h"
#include "platform/prueba/IdiomaArgentino.h"

namespace kvx::db::pruebas {
namespace {

class DbfNumeros : public BaseTemporal {
 protected:
  // A sides file as the CAD program leaves it, written by shapelib in the C
  // locale: two pending sides and an amount.
  void CrearLados(const QString& carpeta) {
    QDir(dir_.path()).mkpath(carpeta);
    DBFHandle h = DBFCreate(QFile::encodeName(ruta(carpeta + "/Lados.dbf")).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "Ordinal", FTInteger, 4, 0);
    DBFAddField(h, "Longi", FTDouble, 12, 2);
    DBFAddField(h, "Superf", FTDouble, 14, 2);
    DBFAddField(h, "Capturar", FTLogical, 1, 0);
    const double longi[] = {20.5, 1234.75}, superf[] = {600.75, 0.1};
    for (int i = 0; i < 2; ++i) {
      DBFWriteIntegerAttribute(h, i, 0, i + 1);
      DBFWriteDoubleAttribute(h, i, 1, longi[i]);
      DBFWriteDoubleAttribute(h, i, 2, superf[i]);
      DBFWriteLogicalAttribute(h, i, 3, 'T');
    }
    DBFClose(h);
  }
  // An outgoing file emptied and filled through the link, as the CAD step fills them.
  void Llenar(const QString& carpeta) {
    QDir(dir_.path()).mkpath(carpeta);
    DBFHandle h = DBFCreate(QFile::encodeName(ruta(carpeta + "/Poligono.dbf")).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "cubierta", FTDouble, 12, 2);
    DBFAddField(h, "tot_super", FTDouble, 15, 4);
    DBFAddField(h, "uf_uc_nro", FTInteger, 6, 0);
    DBFAddField(h, "grande", FTDouble, 11, 0);
    DBFClose(h);
    base_.VincularTabla("Poligono", "dBase III;DATABASE=" + ruta(carpeta), "Poligono");
    const QVariantList filas[] = {{120.5, 12.5, 7, 20111111112.0},
                                  {0.0, 1234567.89125, 12.6, 0.0},
                                  {-3.255, 0.00005, -4, 1e10},
                                  {QVariant("99.5"), QVariant("1.5"), QVariant("8"), QVariant()}};
    for (const QVariantList& f : filas)
      base_.Ejecutar("Insert Into Poligono (cubierta, tot_super, uf_uc_nro, grande) Values (?, ?, ?, ?)", f);
    base_.Ejecutar("Update Poligono Set cubierta = cubierta + 0.25 Where uf_uc_nro = 7");
  }
  QByteArray Bytes(const QString& archivo) {
    QFile f(ruta(archivo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no está)");
  }
  // The records of a file (what follows its header), as one text.
  QByteArray Registros(const QString& archivo) {
    const QByteArray b = Bytes(archivo);
    if (b.size() < 10) return "(corto)";
    const int cabecera = uchar(b[8]) | (uchar(b[9]) << 8);
    return b.mid(cabecera);
  }
};

TEST_F(DbfNumeros, LoQueSeEscribeBajoUnIdiomaDeComaDecimalEsLoDeC) {
  {
    prueba::NumerosEnC c;
    Llenar("c");
  }
  const QByteArray enC = Bytes("c/Poligono.dbf");
  {
    prueba::IdiomaArgentino idioma;
    ASSERT_TRUE(idioma.Puesto()) << "sin el idioma es_AR.UTF-8 (scripts/setup.sh lo genera)";
    char coma[16];
    std::snprintf(coma, sizeof coma, "%.2f", 120.5);
    ASSERT_STREQ(coma, "120,50");  // the C library itself now writes a comma
    Llenar("es_AR");
  }
  EXPECT_EQ(Bytes("es_AR/Poligono.dbf"), enC);
  // each number right-aligned in its field with its decimals and a point
  EXPECT_EQ(Registros("es_AR/Poligono.dbf").toStdString(),
            QByteArray(" "
                       "      120.75        12.5000     720111111112"
                       " "
                       "        0.00   1234567.8913    13          0"
                       " "
                       "       -3.25         0.0001    -410000000000"
                       " "
                       "       99.50         1.5000     8           "
                       "\x1A")
                .toStdString());
}

TEST_F(DbfNumeros, LoQueEscribioElProgramaCadSeLeeEnteroYSeReescribeIgual) {
  CrearLados("Cad");
  const QByteArray antes = Registros("Cad/Lados.dbf");
  prueba::IdiomaArgentino idioma;
  ASSERT_TRUE(idioma.Puesto()) << "sin el idioma es_AR.UTF-8 (scripts/setup.sh lo genera)";
  base_.VincularTabla("Lados", "dBase III;DATABASE=" + ruta("Cad"), "Lados");
  auto rs = base_.AbrirRecordset("Select Longi, Superf From Lados Order By Ordinal", dbOpenSnapshot);
  ASSERT_FALSE(rs->EOF_());
  EXPECT_EQ(rs->Value(0).toDouble(), 20.5);
  EXPECT_EQ(rs->Value(1).toDouble(), 600.75);
  rs->MoveNext();
  EXPECT_EQ(rs->Value(0).toDouble(), 1234.75);
  EXPECT_EQ(rs->Value(1).toDouble(), 0.1);
  rs->Close();
  // clearing the take-in marks writes the records again: only the mark changes
  base_.Ejecutar("Update Lados Set Capturar=False");
  QByteArray esperado = antes;
  esperado.replace("T", "F");
  EXPECT_EQ(Registros("Cad/Lados.dbf"), esperado);
  EXPECT_TRUE(esperado.contains("       20.50        600.75F"));
  // a file an earlier build wrote with a decimal comma reads as its number
  base_.Ejecutar("Delete From Lados");
  base_.Ejecutar("Insert Into Lados (Ordinal, Longi, Superf, Capturar) Values (1, 5, 7, True)");
  QByteArray b = Bytes("Cad/Lados.dbf");
  const qsizetype i = b.lastIndexOf("        5.00");
  ASSERT_GE(i, 0);
  b.replace(i, 12, "        5,25");
  QFile f(ruta("Cad/Lados.dbf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
  f.close();
  auto otro = base_.AbrirRecordset("Select Longi, Superf From Lados", dbOpenSnapshot);
  ASSERT_FALSE(otro->EOF_());
  EXPECT_EQ(otro->Value(0).toDouble(), 5.25);
  EXPECT_EQ(otro->Value(1).toDouble(), 7.0);
}

// A number wider than its field is refused, never written cut: a whole number
// past the 32-bit range too, which a narrower type would have wrapped into one
// that fits (4,294,967,301 into "     5").
TEST_F(DbfNumeros, UnNumeroMasAnchoQueSuCampoSeRechaza) {
  Llenar("c");
  const QByteArray antes = Bytes("c/Poligono.dbf");
  for (const QVariantList& f : {QVariantList{1.0, 1.0, 4294967301.0, 0.0}, QVariantList{1e12, 1.0, 1, 0.0},
                                QVariantList{1.0, 1.0, 1234567, 0.0}}) {
    bool rechazado = false;
    try {
      base_.Ejecutar("Insert Into Poligono (cubierta, tot_super, uf_uc_nro, grande) Values (?, ?, ?, ?)", f);
    } catch (const ErrorJet&) {
      rechazado = true;
    }
    EXPECT_TRUE(rechazado) << f[0].toDouble() << " " << f[2].toDouble();
  }
  EXPECT_EQ(Bytes("c/Poligono.dbf"), antes);
}

}  // namespace
}  // namespace kvx::db::pruebas
