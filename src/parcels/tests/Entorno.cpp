#include "Entorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

#include <shapefil.h>

#include "common/Contexto.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/Esquema.h"

namespace kvx::prueba {

namespace {

// The catalog rows the parcel windows read, in the catalog database and
// (as the start-up links them) in the user database.
void CrearCatalogo(CBaseDatos& b) {
  b.Ejecutar("CREATE TABLE TipoParcela (Id_TipoParc Long, par_Descr text(50), par_Posesion bit, par_Ley10472 bit)");
  const QList<std::tuple<int, QString, bool, bool>> tipos{{1, "Parcela de origen", false, false},
                                                          {2, "Parcela resultante (2)", false, false},
                                                          {3, "Parcela resultante (3)", false, false},
                                                          {4, "Parcela de origen - posesión", true, false},
                                                          {5, "Parcela Receptora", false, true},
                                                          {6, "Parcela Integrada", false, true}};
  for (const auto& [id, d, pos, ley] : tipos)
    b.Ejecutar("INSERT INTO TipoParcela VALUES (?, ?, ?, ?)", {id, d, pos, ley});
  b.Ejecutar("CREATE TABLE Estados (Id_Estado Long, est_Descr text(50))");
  int i = 0;
  for (const char* e : {"Sin estado", "Construida", "En construcción", "Sin construir"})
    b.Ejecutar("INSERT INTO Estados VALUES (?, ?)", {i++, QString::fromUtf8(e)});
  b.Ejecutar("CREATE TABLE EstadoParcela (id_EstadoParc Long, est_Descr text(50))");
  for (int k = 1; k <= 3; ++k) b.Ejecutar("INSERT INTO EstadoParcela VALUES (?, ?)", {k, QString("Estado parcelario %1").arg(k)});
  b.Ejecutar("CREATE TABLE Disposiciones (Id_Disposicion Long, dis_Descr text(50))");
  b.Ejecutar("INSERT INTO Disposiciones VALUES (1, 'Disposición 1')");
  b.Ejecutar("CREATE TABLE FormulariosRel (Id_Tipo Long, rel_Form text(5))");
  for (int clase : {3, 7, 13, 20})
    for (const char* f : {"903", "911", "912 ", "915", "916"}) b.Ejecutar("INSERT INTO FormulariosRel VALUES (?, ?)", {clase, f});
}

}  // namespace

void Entorno::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  ReiniciarContexto();
  vgd_Cuit = kCuit;
  const QString usuario = dir_.filePath("KVX.mdb");
  ASSERT_TRUE(schema::fgb_CrearMdb(usuario));
  vgo_Base = std::make_unique<CBaseDatos>();
  vgo_Base->Abrir(usuario);
  vgo_BaseSistema = std::make_unique<CBaseDatos>();
  vgo_BaseSistema->Abrir(dir_.filePath("Sistema.mdb"), {}, false, true);
  CrearCatalogo(*vgo_BaseSistema);
  CrearCatalogo(*vgo_Base);
  parcels::InstalarEnCadena();
  guion_ = std::make_unique<forms::GuionDialogos>(
      [](const QString& falla) { ADD_FAILURE() << "dialog script: " << falla.toStdString(); });
}

void Entorno::TearDown() {
  forms::Descargar<parcels::frmControl>();
  forms::Descargar<parcels::frmControlPH>();
  forms::Descargar<procedure::frmVIL>();
  forms::Descargar<procedure::frmPpal>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  guion_.reset();
  parcels::Enlaces() = {};
  vgo_RsDetalle.reset();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
}

void Entorno::Ejecutar(const QString& sql, const QVariantList& p) { vgo_Base->Ejecutar(sql, p); }

QVariant Entorno::Valor(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v;
}

long Entorno::Contar(const QString& tabla, const QString& condicion) {
  return Valor("Select count(*) From " + tabla + " Where " + condicion).toLongLong();
}

void Entorno::Tramite(long id, long clase, long tipo) {
  Ejecutar("Insert Into Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara, tra_Final) "
           "Values (?, ?, ?, ?, 1, 101, 'Prueba', 'No')",
           {kCuit, qlonglong(id), qlonglong(clase), qlonglong(tipo)});
  vgl_IdTramite = id;
  vgl_IdTipo = clase;
  vgl_IdSubtra = (clase == 3 || clase == 8 || clase == 9 || clase == 13) ? tipo % 10 : tipo;
  vgs_Titulo = QString("Clase %1").arg(clase);
}

void Entorno::Parcela(long ordinal, long tipoParc, long estadoP, long estadoC, const QVariantList& extra) {
  QString campos = "Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere, Id_TipoParc, Id_EstadoP, Id_EstadoC";
  QString marcas = "?, ?, ?, 45, ?, 'PEREZ', ?, ?, ?";
  QVariantList v{kCuit, qlonglong(vgl_IdTramite), qlonglong(ordinal), qlonglong(tipoParc == 1 ? 1234 : 0),
                 qlonglong(tipoParc), qlonglong(estadoP), qlonglong(estadoC)};
  for (int i = 0; i + 1 < extra.size(); i += 2) {
    campos += ", " + extra[i].toString();
    marcas += ", ?";
    v << extra[i + 1];
  }
  Ejecutar("Insert Into TramitesDetalle (" + campos + ") Values (" + marcas + ")", v);
}

QVariantList Entorno::Nomenclatura(const QStringList& p) {
  static const char* campos[13] = {"det_Circ", "det_Secc", "det_ChaN", "det_ChaL", "det_QtaN", "det_QtaL", "det_FraN",
                                   "det_FraL", "det_MzaN", "det_MzaL", "det_ParN", "det_ParL", "det_SubP"};
  QVariantList v;
  for (int i = 0; i < 13; ++i) {
    v << campos[i];
    const bool numero = i == 0 || (i >= 2 && i <= 10 && i % 2 == 0);
    v << (numero ? QVariant(p[i].toLongLong()) : QVariant(p[i]));
  }
  return v;
}

QStringList Entorno::Cuadros() {
  QStringList t = guion_->Textos();
  forms::ServicioDialogos::Limpiar();
  return t;
}

void Entorno::Nomencla(const std::vector<QStringList>& filas) {
  QDir(dir_.path()).mkdir("Cad");
  const QString cad = dir_.filePath("Cad");
  DBFHandle h = DBFCreate(QFile::encodeName(cad + "/Nomencla.dbf").constData());
  ASSERT_NE(h, nullptr);
  struct Campo {
    const char* nombre;
    char tipo;
    int ancho;
  };
  const Campo campos[16] = {{"Pdo", 'N', 4},  {"Pda", 'N', 8},  {"Ordinal", 'N', 6}, {"Circ", 'N', 4},
                            {"Secc", 'C', 2}, {"ChaN", 'N', 6}, {"ChaL", 'C', 4},    {"QtaN", 'N', 6},
                            {"QtaL", 'C', 4}, {"FraN", 'N', 6}, {"FraL", 'C', 4},    {"MzaN", 'N', 6},
                            {"MzaL", 'C', 4}, {"ParcN", 'N', 6}, {"ParcL", 'C', 4},  {"Capturar", 'L', 1}};
  for (const Campo& c : campos) DBFAddNativeFieldType(h, c.nombre, c.tipo, c.ancho, 0);
  for (int r = 0; r < int(filas.size()); ++r)
    for (int i = 0; i < 16; ++i) {
      const QString v = filas[r][i];
      if (campos[i].tipo == 'L') DBFWriteLogicalAttribute(h, r, i, v == "T" ? 'T' : 'F');
      else if (v.isEmpty() && campos[i].tipo == 'N') DBFWriteNULLAttribute(h, r, i);
      else if (campos[i].tipo == 'N') DBFWriteIntegerAttribute(h, r, i, v.toInt());
      else DBFWriteStringAttribute(h, r, i, v.toLatin1().constData());
    }
  DBFClose(h);
  vgo_Base->VincularTabla("Nomencla", "dBase III;DATABASE=" + cad, "Nomencla");
}

void Pulsar(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString() << " is not on screen";
  ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " is disabled";
  QTest::mouseClick(w, Qt::LeftButton);
}

bool Elegir(forms::ComboBox* c, const QString& texto) {
  if (!c || !c->isVisible() || !c->isEnabled()) return false;
  c->setFocus(Qt::TabFocusReason);
  if (c->currentIndex() >= 0 && c->currentText() == texto) return true;
  QTest::keyClick(c, Qt::Key_Home);
  for (int n = 0; n <= c->count() + 1; ++n) {
    if (c->currentIndex() >= 0 && c->currentText() == texto) return true;
    QTest::keyClick(c, Qt::Key_Down);
  }
  return false;
}

void Escribir(QWidget* w, const QString& texto) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot be typed into";
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Delete);
  for (QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void ClicFila(forms::GrillaDatos* g, int fila) {
  QTableView* v = g->Vista();
  const QModelIndex i = v->model()->index(fila, 0);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

void Mostrar(forms::Ventana& v) {
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v, 200));
}

void Completar(forms::Ventana& v, const QStringList& pares) {
  for (int i = 0; i + 1 < pares.size(); i += 2) Escribir(v.Buscar(pares[i]), pares[i + 1]);
}

}  // namespace kvx::prueba
