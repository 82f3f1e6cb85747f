// The pages of every shipped template, step by step (kind, place, size, font,
// text), on a user database that keeps other procedures and surveys beside
// the printed one: what the engine reads may change, what it prints may not.
// The expected pages are in tests/paginas/<case>.txt; KVX_PAGINAS_REESCRIBIR=1
// writes them again from the engine as it stands (for a change of what a
// template prints, never to make a run pass).
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/report/CReporte.h"
#include "platform/report/VistaReporte.h"
#include "schema/Esquema.h"

using namespace kvx;
using kvx::report::CReporte;

namespace {

constexpr double kA = 20123456786.0, kB = 27000000006.0;

// Every step of every page as one line; today's date (the "Impreso el" line) as <hoy>.
QString Volcar(const report::Documento& d) {
  const QString hoy = format::FechaPantalla(QDate::currentDate());
  QString s = QStringLiteral("título %1, %2\n").arg(d.titulo, d.apaisada ? "apaisada" : "vertical");
  for (int p = 0; p < d.paginas.size(); ++p) {
    s += QStringLiteral("página %1\n").arg(p + 1);
    for (const report::Trazo& t : d.paginas[p]) {
      static const char* kClases[] = {"texto", "línea", "marco"};
      s += QStringLiteral("%1 %2 %3 %4 %5").arg(kClases[t.tipo]).arg(t.r.x(), 0, 'f', 2).arg(t.r.y(), 0, 'f', 2)
               .arg(t.r.width(), 0, 'f', 2).arg(t.r.height(), 0, 'f', 2);
      if (t.tipo == report::Trazo::Texto)
        s += QStringLiteral(" %1%2 %3 |%4|").arg(t.alto, 0, 'f', 2).arg(t.negrita ? " negrita" : "").arg(t.alinear)
                 .arg(QString(t.texto).replace(hoy, "<hoy>"));
      s += u'\n';
    }
  }
  return s;
}

class Paginas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(dir_->isValid());
    for (const QString& f : QDir(KVX_PLANTILLAS).entryList({"*.rpt"}))
      ASSERT_TRUE(QFile::copy(QString(KVX_PLANTILLAS) + "/" + f, dir_->filePath(f)));
    ASSERT_TRUE(schema::fgb_CrearMdb(dir_->filePath("KVX.mdb")));
    base_ = new db::CBaseDatos;
    base_->Abrir(dir_->filePath("KVX.mdb"));
    db::CBaseDatos s;
    s.Abrir(dir_->filePath("Sistema.mdb"), {}, false, true);
    s.Ejecutar("CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))");
    s.Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino text(4))");
    for (const auto& [c, d] : {std::pair{2, "RURAL"}, {1, "INMUEBLE URBANO"}})
      s.Ejecutar("INSERT INTO OpDestinos VALUES (?, ?)", {c, QString(d)});
    // 103 twice: a parcel of that code prints twice, as the join gives it.
    struct { int grupo, sub; const char* descr; const char* id; } subs[] = {
        {1, 102, "Vivienda unifamiliar", "A110"}, {1, 101, "Baldío", "P100"}, {2, 201, "Tambo", "R201"},
        {1, 103, "Comercio", "C300"}, {1, 103, "Comercio (otra)", "C301"}, {3, 301, "Sin grupo", "X301"}};
    for (const auto& u : subs)
      s.Ejecutar("INSERT INTO OpDestinosSub VALUES (?, ?, ?, ?)", {u.grupo, u.sub, QString(u.descr), QString(u.id)});
    s.Cerrar();

    db::CBaseDatos& b = *base_;
    b.BeginTrans();
    for (const auto& [cuit, nro, descr] : {std::tuple{kA, 9, "Manzana 9"}, {kA, 10, "Manzana 10"}, {kB, 9, "Otro contribuyente"}})
      b.Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?, ?, ?)", {cuit, nro, QString(descr)});
    // The printed survey (kA, 9) out of key order, a code that joins nothing,
    // one that joins twice, a Null code; then other surveys of both taxpayers,
    // the first stored before a row of (kA, 9) that the template's order
    // does not tell from it.
    struct { double cuit; int nro, pdo, pda, ndd; const char* calle; } filas[] = {
        {kB, 9, 12, 503, 102, "Otro 503"}, {kA, 9, 12, 503, 102, "Calle O'Higgins"}, {kA, 9, 12, 501, 101, "Calle Uno"}, {kA, 9, 7, 900, 999, "Sin código"},
        {kA, 9, 12, 502, 103, "Doble"}, {kA, 9, 12, 504, -1, "Código nulo"}, {kA, 10, 12, 601, 102, "Otra manzana"},
        {kB, 9, 12, 501, 102, "Otro contribuyente"}};
    for (const auto& f : filas)
      b.Ejecutar("INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_MzaN, det_MzaL, "
                 "det_ParN, det_SupTerr, det_EsBaldio, det_SupRel, det_Data, Id_NDD, det_Calle, det_Numero, det_RelBaldio, "
                 "det_FRelev) VALUES (?, ?, ?, ?, 3, 'B', 14, 'a', ?, 300.5, ?, 12.25, 1, ?, ?, 1234, 'S', '2024-03-05')",
                 {f.cuit, f.nro, f.pdo, f.pda, f.pda - 500, f.pda % 2 == 1, f.ndd < 0 ? QVariant() : QVariant(f.ndd),
                  QString(f.calle)});
    for (int i = 0; i < 200; ++i)
      b.Ejecutar("INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_SupTerr, det_SupRel, Id_NDD, det_Calle) "
                 "VALUES (?, ?, 12, ?, 10, 0, 102, 'Relleno')",
                 {i % 2 ? kA : kB, 20 + i % 5, 1000 + i});

    // Procedures: (kA, 7) the printed one with two parcels and sheets 2 and 1
    // stored in that order, (kA, 8) and (kB, 7) others with rows of their
    // own, (kA, 9) one without declared rows.
    struct { double cuit; int tramite; const char* aclara; } tramites[] = {
        {kA, 7, "Revalúo de la parcela"}, {kA, 8, "Otro trámite"}, {kB, 7, "Otro contribuyente"}, {kA, 9, "Sin renglones"}};
    for (const auto& t : tramites)
      b.Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara) "
                 "VALUES (?, ?, 3, 1, 1, 102, ?)",
                 {t.cuit, t.tramite, QString(t.aclara)});
    struct { double cuit; int tramite, ordinal, pda; const char* intere; } parcelas[] = {
        {kA, 7, 2, 4402, "Pérez, Ana"}, {kA, 7, 1, 4401, "Pérez, Ana"}, {kA, 8, 1, 5501, "Gómez"},
        {kB, 7, 1, 6601, "Otro"}, {kA, 9, 1, 7701, "Sin renglones"}};
    for (const auto& p : parcelas)
      b.Ejecutar("INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda, det_Intere) "
                 "VALUES (?, ?, ?, 12, ?, ?)",
                 {p.cuit, p.tramite, p.ordinal, p.pda, QString(p.intere)});
    struct { double cuit; int tramite, hoja; const char* form; int a; const char* texto; } hojas[] = {
        {kA, 7, 2, "901/3", 4, "Hoja dos"}, {kA, 7, 1, "901/1", 2, "Hoja uno"}, {kA, 8, 1, "901/9", 9, "Otro trámite"},
        {kB, 7, 1, "901/8", 8, "Otro contribuyente"}};
    for (const auto& h : hojas) {
      b.Ejecutar("INSERT INTO A901 (Cuit, Id_Tramite, Hoja, Form1, A1, B1, SUMA1, ESTADO1, DATA1, SCUB1, Form2, A2, C_F915) "
                 "VALUES (?, ?, ?, ?, ?, 1, 27, 'B', '1998-07-01', 85.5, '901/2', 1, ?)",
                 {h.cuit, h.tramite, h.hoja, QString(h.form), h.a, QString(h.texto)});
      if (h.hoja == 1)
        b.Ejecutar("INSERT INTO A901b (Cuit, Id_Tramite, Hoja, Form5, A5, SCUB5, C_F915) VALUES (?, ?, ?, '918/1', 3, 12.5, ?)",
                   {h.cuit, h.tramite, h.hoja, QString("b ") + h.texto});
    }
    b.CommitTrans();
  }
  static void TearDownTestSuite() {
    delete base_;
    delete dir_;
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<report::VistaReporte*>(w)) delete w;
  }
  static QTemporaryDir* dir_;
  static db::CBaseDatos* base_;
};
QTemporaryDir* Paginas::dir_ = nullptr;
db::CBaseDatos* Paginas::base_ = nullptr;

TEST_F(Paginas, CadaPlantillaImprimeLoMismoConOtrosDatosGuardados) {
  const QString sel = "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=9";
  const QString tramite = "{TramitesDetalle.Cuit}= 20123456786 And {TramitesDetalle.Id_Tramite}= ";
  struct Caso {
    const char* nombre;
    const char* plantilla;
    QString seleccion;
    QStringList formulas;
  } casos[] = {
      {"fisva", "Pt_FisVa.rpt", sel, {}},
      {"fisll", "Pt_FisLl.rpt", sel, {}},
      // what a statement cannot say alone: Or, Not, an order comparison, a text
      {"fisva_o", "Pt_FisVa.rpt",
       "{AuditoriaDetalle.Cuit}=20123456786 And ({AuditoriaDetalle.det_Nro}=10 Or "
       "({AuditoriaDetalle.det_pda} >= 503 And {AuditoriaDetalle.det_pda} < 1000)) "
       "And Not {AuditoriaDetalle.det_Calle} = 'doble'",
       {}},
      {"fisva_texto", "Pt_FisVa.rpt", "{AuditoriaDetalle.det_Calle} = 'Doble' Or ({OpDestinosSub.Id_Destino} = 'A110' And {AuditoriaDetalle.det_pda} < 1000)", {}},
      // a text equal only without regard to case: the engine's comparison is exact
      {"fisva_caso", "Pt_FisVa.rpt", "{AuditoriaDetalle.Cuit}=20123456786 And {AuditoriaDetalle.det_Calle} = 'doble'", {}},
      {"fisva_vacio", "Pt_FisVa.rpt", "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=11", {}},
      {"ndd", "Pt_NDD.rpt", "", {}},
      {"a901", "A901.rpt", tramite + "7 And {TramitesDetalle.Id_Ordinal}= 2",
       {"pagina = 1", "partido='Gral. Pueyrredón'", "", ""}},
      {"a901_sin_renglones", "A901.rpt", tramite + "9 And {TramitesDetalle.Id_Ordinal}= 1",
       {"pagina = 3", "partido=''", "", ""}},
      {"a901_918", "A901_918.rpt", tramite + "7 And {TramitesDetalle.Id_Ordinal}= 1",
       {"pagina = 1", "partido='Azul'", "DatSupTotal=123,45", ""}},
      {"a901_2", "A901_2.rpt", "{Tramites.Cuit}= 20123456786 And {Tramites.Id_Tramite}= 7",
       {"", "nomprof='D''Angelo, Juan'", "cuitprof = '20-11111111-2'", "domiprof = 'Calle 1'"}},
  };
  const bool reescribir = qEnvironmentVariableIntValue("KVX_PAGINAS_REESCRIBIR") == 1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CReporte r;
    r.ReportFileName = dir_->filePath(c.plantilla);
    r.SelectionFormula = c.seleccion;
    for (int i = 0; i < c.formulas.size(); ++i) r.SetFormulas(i, c.formulas[i]);
    r.SetPassword(db::CBaseDatos::ClaveBaseUsuario());
    r.Destination = 0;
    r.WindowWidth = 400, r.WindowHeight = 300;
    r.SetConexion(base_);
    ASSERT_EQ(r.SetAction(1), 0) << r.LastErrorString.toStdString();
    ASSERT_NE(r.UltimaVista(), nullptr);
    const QString hechas = Volcar(r.UltimaVista()->Doc());
    QFile f(QString(KVX_PAGINAS_ESPERADAS) + "/" + c.nombre + ".txt");
    if (reescribir) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(hechas.toUtf8());
      continue;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(u'\n'), lineas = hechas.split(u'\n');
    for (int i = 0; i < std::max(esperadas.size(), lineas.size()); ++i)
      if (esperadas.value(i) != lineas.value(i)) {
        ADD_FAILURE() << "line " << i + 1 << ": expected\n  " << esperadas.value(i).toStdString() << "\nprinted\n  "
                      << lineas.value(i).toStdString();
        break;
      }
  }
}

}  // namespace
