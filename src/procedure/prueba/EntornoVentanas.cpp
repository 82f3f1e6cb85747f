/*
 * Builds and takes down the databases and dialog script around each window test, reads back what
 * was stored, and plays a user's input through Qt test events. SetUp opens both databases before
 * Preparar fills them, and TearDown destroys the windows before closing what they read from. The
 * gestures send real key and mouse events, so the widgets' own handlers run as they would for a
 * user.
 */
#include "procedure/prueba/EntornoVentanas.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Ventana.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/Esquema.h"

namespace kvx::prueba {

using db::CBaseDatos;

void EntornoVentanas::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  // The context is reset before any global is given a value, so nothing set below is lost to it.
  ReiniciarContexto();
  vgd_Cuit = kCuit;
  const QString usuario = dir_.filePath("KVX.mdb");
  ASSERT_TRUE(schema::fgb_CrearMdb(usuario));
  vgo_Base = std::make_unique<CBaseDatos>();
  vgo_Base->Abrir(usuario);
  vgo_BaseSistema = std::make_unique<CBaseDatos>();
  vgo_BaseSistema->Abrir(dir_.filePath("Sistema.mdb"), {}, false, true);
  Preparar(*vgo_BaseSistema, *vgo_Base);
  // A complaint from the script is recorded as a test failure without stopping the test.
  guion_ = std::make_unique<forms::GuionDialogos>(
      [](const QString& falla) { ADD_FAILURE() << "dialog script: " << falla.toStdString(); });
}

void EntornoVentanas::TearDown() {
  DescargarVentanas();
  forms::Descargar<procedure::frmVIL>();
  forms::Descargar<procedure::frmPpal>();
  // Windows released with deleteLater would otherwise wait for an event loop; they are destroyed
  // here, while the databases are still open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  guion_.reset();
  // The recordset goes before the database connections.
  vgo_RsDetalle.reset();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
}

void EntornoVentanas::Ejecutar(const QString& sql, const QVariantList& p) { vgo_Base->Ejecutar(sql, p); }

// Reads only the first column of the first row, and closes the recordset before returning so that
// no cursor stays open.
QVariant EntornoVentanas::Valor(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v;
}

void EntornoVentanas::Nativo(const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(vgo_Base->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
  // SQLite allocates the message, so it is freed here; freeing a null pointer does nothing.
  sqlite3_free(error);
}

// Table and condition are joined into the statement as text; only the values in p are bound.
long EntornoVentanas::Contar(const QString& tabla, const QString& condicion, const QVariantList& p) {
  return Valor("Select count(*) From " + tabla + " Where " + condicion, p).toLongLong();
}

// Reads through SQLite directly, without the recordset layer in between. Several rows come out one
// after another in a single list, in rowid order; a stored whole number 0 in column X gives
// "X=INTEGER:0".
QStringList EntornoVentanas::FilaGuardada(const QString& tabla, const QString& condicion) {
  QStringList fila;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = ("SELECT * FROM " + tabla + " WHERE " + condicion + " ORDER BY rowid").toUtf8();
  if (sqlite3_prepare_v2(vgo_Base->Handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(vgo_Base->Handle());
    return fila;
  }
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const QString col = QString::fromUtf8(sqlite3_column_name(st, i));
      const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      const QString valor = texto ? QString::fromUtf8(texto) : QString();
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: fila << col + "=INTEGER:" + valor; break;
        case SQLITE_FLOAT: fila << col + "=REAL:" + valor; break;
        case SQLITE_TEXT: fila << col + "=TEXT:'" + valor + "'"; break;
        case SQLITE_BLOB: fila << col + "=BLOB:" + QString::number(sqlite3_column_bytes(st, i)); break;
        default: fila << col + "=NULL"; break;
      }
    }
  sqlite3_finalize(st);
  return fila;
}

QStringList EntornoVentanas::Cuadros() {
  // The texts are copied before the service is cleared, so a second call returns only boxes shown
  // in between.
  QStringList t = guion_->Textos();
  forms::ServicioDialogos::Limpiar();
  return t;
}

void Pulsar(QWidget* w) {
  // A failed ASSERT leaves only this function; the calling test goes on with the failure recorded.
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
  // The bound stops the loop when the list does not follow the keys: with 3 items at most 5 are
  // sent. With nothing selected the index is -1, so the first key is Down.
  for (int n = 0; n <= c->count() + 1 && c->currentIndex() != destino; ++n)
    QTest::keyClick(c, c->currentIndex() < destino ? Qt::Key_Down : Qt::Key_Up);
  return c->currentIndex() == destino;
}

void Salir(QWidget* w) {
  // Tab acts on the focused field, so the focus has to be here before it is pressed.
  if (!w->hasFocus()) w->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w, Qt::Key_Tab);
}

void Escribir(QWidget* w, const QString& texto, bool reemplazar) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot be typed into";
  w->setFocus(Qt::TabFocusReason);
  // The old content is selected and deleted first, so an empty text just clears the field.
  if (reemplazar) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
  }
  for (QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      // a key the keyboard map lacks arrives as its text, as an input method sends it
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void Completar(forms::Ventana& v, const QStringList& pares) {
  // A name without a text at the end of the list is ignored.
  for (int i = 0; i + 1 < pares.size(); i += 2) Escribir(v.Buscar(pares[i]), pares[i + 1]);
}

void ClicFila(forms::GrillaDatos* g, int fila) {
  QTableView* v = g->Vista();
  const QModelIndex i = v->model()->index(fila, 0);
  // visualRect is in viewport coordinates, so the click goes to the viewport, and the row has to
  // be scrolled into view.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
}

bool Requerido(const QWidget* w) {
  // False when the tag has no REQ entry; blanks around the value are ignored, but it must be "SI"
  // in capitals.
  auto r = forms::etiqueta::Leer(forms::Tag(w), "REQ");
  return r && r->trimmed() == "SI";
}

bool Visible(const QWidget* w) { return w && w->isVisible(); }

void Mostrar(forms::Ventana& v) {
  v.Show(forms::vbModeless);
  Activar(v);
}

void Activar(forms::Ventana& v) {
  v.activateWindow();
  QApplication::setActiveWindow(&v);
  // Waits up to a minute for the window system to activate the window.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&v, 60000));
}

}  // namespace kvx::prueba
