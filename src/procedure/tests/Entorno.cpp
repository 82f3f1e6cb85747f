#include "Entorno.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Ventana.h"
#include "procedure/Enlaces.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/Esquema.h"

namespace kvx::prueba {

namespace {

// Catalog rows the windows read: classes, types, origins, destinations,
// motives, professions and partidos.
void CrearCatalogo(CBaseDatos& b, bool completo) {
  b.Ejecutar("CREATE TABLE TipoTramite (Id_Tipo Long, tra_Descr text(80), tra_Habilitado bit)");
  b.Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_Descr text(80), str_Habilitado bit)");
  const QList<std::pair<int, QString>> clases{
      {1, "Clase 1"}, {2, "Clase 2"}, {3, "Mensura"}, {4, "Clase 4"}, {7, "Clase 7"}, {8, "Clase 8"},
      {9, "Clase 9"}, {11, "Relevamiento de Manzana"}, {13, "Propiedad Horizontal"}, {20, "Avalúo de Oficio"}};
  for (const auto& [id, d] : clases)
    b.Ejecutar("INSERT INTO TipoTramite VALUES (?, ?, True)", {id, d});
  for (int t : {101, 102, 105, 107, 108, 109, 110, 113, 115, 119, 120, 201, 215, 219, 301, 302, 303, 305, 401,
                701, 702, 801, 804, 901, 905, 1101, 1301, 1303, 2001, 2005, 2006, 2007, 2008, 2011})
    b.Ejecutar("INSERT INTO TramitesSub VALUES (?, ?, True)", {t, QString("Tipo %1").arg(t)});
  b.Ejecutar("INSERT INTO TramitesSub VALUES (703, 'Tipo 703 retirado', False)");
  if (!completo) return;
  b.Ejecutar("CREATE TABLE TipoOrigen (Id_Origen Long, ori_Descr text(10))");
  int i = 1;
  for (const char* o : {"WDR", "QZN", "EX", "EP", "wdr"}) b.Ejecutar("INSERT INTO TipoOrigen VALUES (?, ?)", {i++, o});
  b.Ejecutar("CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))");
  b.Ejecutar("INSERT INTO OpDestinos VALUES (1, 'INMUEBLE URBANO')");
  b.Ejecutar("INSERT INTO OpDestinos VALUES (16, 'RURAL')");
  b.Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino Long)");
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 101, 'Baldío urbano', 1)");
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, 102, 'Edificado urbano', 1)");
  b.Ejecutar("INSERT INTO OpDestinosSub VALUES (16, 1601, 'Campo', 16)");
  b.Ejecutar("CREATE TABLE MotivosTramite (Id_Motivo Long, Motivo text(50))");
  b.Ejecutar("CREATE TABLE MotivosProf_Rel (Id_Profe Long, Id_Motivo Long)");
  for (int m : {1, 2, 5}) b.Ejecutar("INSERT INTO MotivosTramite VALUES (?, ?)", {m, QString("Motivo %1").arg(m)});
  for (auto [p, m] : {std::pair{1, 1}, {1, 2}, {4, 5}}) b.Ejecutar("INSERT INTO MotivosProf_Rel VALUES (?, ?)", {p, m});
  b.Ejecutar("CREATE TABLE Profesionales (Id_Profe Long, Profesional text(50))");
  b.Ejecutar("INSERT INTO Profesionales VALUES (1, 'Agrimensor')");
  b.Ejecutar("INSERT INTO Profesionales VALUES (5, 'Ingeniero')");
  b.Ejecutar("CREATE TABLE partidos (codPartido Long, Partido text(50))");
  for (int p : {12, 45, 99}) b.Ejecutar("INSERT INTO partidos VALUES (?, ?)", {p, QString("Partido %1").arg(p)});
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
  schema::ReconstruirXTablas(*vgo_Base);
  vgo_BaseSistema = std::make_unique<CBaseDatos>();
  vgo_BaseSistema->Abrir(dir_.filePath("Sistema.mdb"), {}, false, true);
  CrearCatalogo(*vgo_BaseSistema, true);
  // The start-up links these two into the user database; a copy does the same here.
  CrearCatalogo(*vgo_Base, false);
  guion_ = std::make_unique<forms::GuionDialogos>(
      [](const QString& falla) { ADD_FAILURE() << "dialog script: " << falla.toStdString(); });
}

void Entorno::TearDown() {
  forms::Descargar<procedure::frmVIL>();
  forms::Descargar<procedure::frmInspectores>();
  forms::Descargar<procedure::frmPpal>();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  guion_.reset();
  procedure::Enlaces() = {};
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

long Entorno::Contar(const QString& tabla, const QString& condicion, const QVariantList& p) {
  return Valor("Select count(*) From " + tabla + " Where " + condicion, p).toLongLong();
}

void Entorno::Tramite(long id, long clase, long tipo, const QString& aclara, const QVariantList& extra) {
  QString campos = "Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara";
  QString marcas = "?, ?, ?, ?, ?, ?, ?";
  QVariantList v{kCuit, qlonglong(id), qlonglong(clase), qlonglong(tipo), 1, 101, aclara};
  for (int i = 0; i + 1 < extra.size(); i += 2) {
    campos += ", " + extra[i].toString();
    marcas += ", ?";
    v << extra[i + 1];
  }
  Ejecutar("Insert Into Tramites (" + campos + ") Values (" + marcas + ")", v);
}

QStringList Entorno::Cuadros() {
  QStringList t = guion_->Textos();
  forms::ServicioDialogos::Limpiar();
  return t;
}

void Pulsar(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString() << " is not on screen";
  ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " is disabled";
  QTest::mouseClick(w, Qt::LeftButton);
}

bool Elegir(forms::ComboBox* c, const QString& texto) {
  if (!c || !c->isVisible() || !c->isEnabled()) return false;
  const int destino = c->findText(texto, Qt::MatchExactly);
  if (destino < 0) return false;
  c->setFocus(Qt::TabFocusReason);
  for (int n = 0; n <= c->count() + 1 && c->currentIndex() != destino; ++n)
    QTest::keyClick(c, c->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
  return c->currentIndex() == destino;
}

void Salir(QWidget* w) {
  if (!w->hasFocus()) w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_Tab);
}

void Escribir(QWidget* w, const QString& texto, bool reemplazar) {
  w->setFocus(Qt::TabFocusReason);
  if (reemplazar) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
  }
  QTest::keyClicks(w, texto);
}

void ClicFila(forms::GrillaDatos* g, int fila) {
  QTableView* v = g->Vista();
  const QModelIndex i = v->model()->index(fila, 0);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

bool Requerido(const QWidget* w) {
  auto r = forms::etiqueta::Leer(forms::Tag(w), "REQ");
  return r && r->trimmed() == "SI";
}

bool Visible(const QWidget* w) { return w && w->isVisible(); }

void Mostrar(forms::Ventana& v) {
  v.Show(forms::vbModeless);
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v, 200));
}

}  // namespace kvx::prueba
