/*
 * Gives a test a temporary program folder, opens its databases into global variables and drives
 * the real windows with simulated keys and clicks. Tramite has to run before Parcela, Fila and
 * ParcelaActual, which take the open procedure from vgl_IdTramite. A node opens through AbrirNodo,
 * AbrirModal and Guiar: the script is installed as a hook first, and the key press that shows the
 * window then runs it inside the modal loop. As the databases, the context and the hook outlive
 * the fixture object, TearDown has to undo them.
 */
#include "sections/prueba/EntornoSeccion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <sqlite3.h>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "parcels/Enlaces.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "schema/Esquema.h"
#include "shell/RegistroVentanas.h"
#include "shell/TablasVinculadas.h"

namespace kvx::sections::prueba {

using namespace kvx::forms;

// A failed ASSERT returns from here at once. GoogleTest then skips the test body but still calls
// TearDown, which therefore has to cope with databases and a dialog script that were never
// created.
void EntornoSeccion::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  ReiniciarContexto();
  programa_ = dir_.filePath("programa");
  const QDir origen(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO));
  ASSERT_TRUE(QFile::exists(origen.filePath("Sistema.mdb"))) << "the build's Sistema.mdb";
  // mkpath creates programa_ along with Cad; QFile::copy does not create missing folders, so this
  // comes before the copies.
  QDir().mkpath(programa_ + "/Cad");
  ASSERT_TRUE(QFile::copy(origen.filePath("Sistema.mdb"), programa_ + "/Sistema.mdb"));
  for (const QString& dbf : QDir(origen.filePath("Cad")).entryList({"*.dbf"}, QDir::Files))
    ASSERT_TRUE(QFile::copy(origen.filePath("Cad/" + dbf), programa_ + "/Cad/" + dbf));
  // QFile::copy carries the source's permissions over, so a read-only Sistema.mdb would give a
  // read-only copy. The owner gets write access before the file is linked and opened.
  QFile::setPermissions(programa_ + "/Sistema.mdb", QFile::ReadOwner | QFile::WriteOwner);
  EstablecerCarpetaPrograma(programa_);
  vgd_Cuit = kCuit;
  // The cast keeps all the digits: QString::number on the double would use six significant ones
  // and give 2.01235e+10 instead of 20123456786.
  vgs_Cuit = QString::number(qlonglong(kCuit));
  ASSERT_TRUE(schema::fgb_CrearMdb(programa_ + "/KVX.mdb"));
  vgo_Base = std::make_unique<db::CBaseDatos>();
  vgo_Base->Abrir(programa_ + "/KVX.mdb");
  QStringList fallas;
  shell::VincularTablas(*vgo_Base, programa_ + "/Sistema.mdb", programa_ + "/Cad",
                        [&](const QString& f) { fallas << f; });
  ASSERT_TRUE(fallas.isEmpty()) << fallas.join("\n").toStdString();
  vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
  vgo_BaseSistema->Abrir(programa_ + "/Sistema.mdb", {}, false, false);
  // The chain's entries and every section window, as the program wires them.
  kvx::registro::RegistrarVentanas();
  guion_ = std::make_unique<GuionDialogos>([](const QString& f) { ADD_FAILURE() << "dialog script: " << f.toStdString(); });
}

// Windows are unloaded while the databases are still open, in case their unloading reads or writes
// through the globals. The modal hook goes first, so no script of the finished test runs during
// the unloading.
void EntornoSeccion::TearDown() {
  Ventana::AlMostrarModal({});
  declaration::DescargarLista();
  Descargar<parcels::frmControl>();
  Descargar<parcels::frmControlPH>();
  Descargar<procedure::frmVIL>();
  Descargar<procedure::frmPpal>();
  // Takes the windows not named above, such as one a script opened and never closed.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<Ventana*>(w)) v->Unload();
  // deleteLater only posts an event, and no event loop runs between tests, so the pending
  // deletions are delivered by hand before the databases go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  guion_.reset();
  vgo_RsDetalle.reset();
  vgo_Base.reset();
  vgo_BaseSistema.reset();
  ReiniciarContexto();
  EstablecerCarpetaPrograma(QString());
}

void EntornoSeccion::Tramite(long id, long clase, long tipo) {
  EscribirFila(Escritura::Insertar, "Tramites", kColumnasTramite, {kCuit, qlonglong(id)},
               {{"Id_Tipo", qlonglong(clase)}, {"Id_Subtra", qlonglong(tipo)}, {"Id_Destino", 1}, {"Id_NDD", 101},
                {"tra_Aclara", "Prueba"}, {"tra_Final", "No"}, {"tra_Origen", "KVX"}, {"tra_Version", "1.0.24"},
                {"Generada", "0"}});
  vgl_IdTramite = id;
  vgl_IdTipo = clase;
  // Classes 3, 8, 9 and 13 keep only the last digit of the type: class 3 with 302 gives 2, while
  // class 4 with 401 stays 401. Code that compares vgl_IdSubtra with 2 depends on this reduction.
  vgl_IdSubtra = (clase == 3 || clase == 8 || clase == 9 || clase == 13) ? tipo % 10 : tipo;
  vgs_Titulo = QString("Clase %1").arg(clase);
}

void EntornoSeccion::Parcela(long ordinal, const QVariantList& extra) {
  Columnas columnas{{"Cuit", kCuit}, {"Id_Tramite", qlonglong(vgl_IdTramite)}, {"Id_Ordinal", qlonglong(ordinal)}};
  // What the parcel identification leaves on an ordinary parcel.
  const QVariantList base{"det_Pdo", 45, "det_Pda", qlonglong(1000 + ordinal), "det_Nomen",
                          QString("NOM-%1").arg(ordinal), "det_Intere", "PEREZ", "Id_TipoParc", 1, "Id_EstadoP", 1,
                          "Id_EstadoC", 1};
  // The base pairs go in before those of extra. A trailing name without a value is ignored,
  // because the loop needs i + 1 to be inside the list.
  for (const QVariantList* pares : {&base, &extra})
    for (int i = 0; i + 1 < pares->size(); i += 2) Poner(columnas, (*pares)[i].toString(), (*pares)[i + 1]);
  EscribirFila("TramitesDetalle", QString(), {}, {}, columnas, {}, Escritura::Insertar);
}

// Ordinal 0 still means a per-parcel row; only a negative one drops the third key value. The
// values in clave and the chosen list of key columns have to change together.
void EntornoSeccion::Fila(const QString& tabla, long ordinal, const QVariantList& extra) {
  const bool porParcela = ordinal >= 0;
  QVariantList clave{kCuit, qlonglong(vgl_IdTramite)};
  if (porParcela) clave << qlonglong(ordinal);
  Columnas columnas;
  for (int i = 0; i + 1 < extra.size(); i += 2) columnas.emplace_back(extra[i].toString(), extra[i + 1]);
  EscribirFila(Escritura::Insertar, tabla, porParcela ? kColumnasParcela : kColumnasTramite, clave, columnas);
}

void EntornoSeccion::Ejecutar(const QString& sql, const QVariantList& p) { vgo_Base->Ejecutar(sql, p); }

void EntornoSeccion::Nativo(const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(vgo_Base->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
  // The message is allocated by SQLite, so it has to be released with sqlite3_free, which accepts
  // the null left by a successful run.
  sqlite3_free(error);
}

// The Where is written unconditionally, so condicion cannot be empty as it can in Contar. A failed
// prepare is reported and leaves st null, which gives an empty map.
std::map<QString, QString> EntornoSeccion::Almacenado(const QString& tabla, const QString& condicion) {
  std::map<QString, QString> fila;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = ("Select * From " + tabla + " Where " + condicion + " Limit 1").toUtf8();
  EXPECT_EQ(sqlite3_prepare_v2(vgo_Base->Handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK) << sql.constData();
  if (st && sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const QString nombre = QString::fromUtf8(sqlite3_column_name(st, i));
      // The type is read before the value, because SQLite leaves sqlite3_column_type undefined
      // once an accessor has converted the column.
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: fila[nombre] = "NULL"; break;
        case SQLITE_INTEGER: fila[nombre] = QString::number(sqlite3_column_int64(st, i)); break;
        // Seventeen significant digits tell any two doubles apart: 45.5 prints as "real 45.5", but
        // 0.1 as "real 0.10000000000000001", which an expectation has to spell out.
        case SQLITE_FLOAT: fila[nombre] = "real " + QString::number(sqlite3_column_double(st, i), 'g', 17); break;
        default:
          fila[nombre] = "'" + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + "'";
      }
    }
  }
  sqlite3_finalize(st);
  return fila;
}

QVariant EntornoSeccion::Valor(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v;
}

long EntornoSeccion::Contar(const QString& tabla, const QString& condicion, const QVariantList& p) {
  return Valor("Select Count(*) From " + tabla + (condicion.isEmpty() ? QString() : " Where " + condicion), p)
      .toLongLong();
}

// A parcel that is not in TramitesDetalle leaves vgl_Partido and vgl_Partida at 0, so Parcela
// comes first.
void EntornoSeccion::ParcelaActual(long ordinal) {
  vgl_OrdParcela = ordinal;
  const QVariantList parcela{kCuit, qlonglong(vgl_IdTramite), qlonglong(ordinal)};
  vgl_Partido = Valor("Select det_Pdo From TramitesDetalle Where " + DondeParcela(), parcela).toLongLong();
  vgl_Partida = Valor("Select det_Pda From TramitesDetalle Where " + DondeParcela(), parcela).toLongLong();
}

QStringList EntornoSeccion::Cuadros() {
  QStringList t = guion_->Textos();
  ServicioDialogos::Limpiar();
  return t;
}

declaration::frmLista& EntornoSeccion::Navegador() {
  declaration::MostrarLista();
  auto& v = Instancia<declaration::frmLista>();
  v.activateWindow();
  // Qt gives keyboard focus only to widgets of the active window; this makes the navigator active
  // for Qt without waiting for the window system, so the Enter in AbrirNodo finds its target.
  QApplication::setActiveWindow(&v);
  return v;
}

bool EntornoSeccion::AbrirNodo(const QString& clave, const std::function<void(Ventana&)>& guion) {
  auto& v = Navegador();
  Nodo* n = v.tvwDatos()->Nodes(clave);
  EXPECT_NE(n, nullptr) << "node " << clave.toStdString();
  if (!n) return false;
  return AbrirModal(
      [&] {
        n->EnsureVisible();
        v.tvwDatos()->setCurrentItem(n->Item());
        v.tvwDatos()->setFocus();
        QTest::keyClick(v.tvwDatos(), Qt::Key_Return);
      },
      guion);
}

// Reads the tree as it stands, without calling MostrarLista, so the image seen is the one the last
// action left.
QString EntornoSeccion::Marca(const QString& clave) {
  auto& v = Instancia<declaration::frmLista>();
  Nodo* n = v.tvwDatos()->Nodes(clave);
  return n ? n->Image() : QStringLiteral("(sin nodo)");
}

// ASSERT needs a void function, so a missing control is reported with EXPECT and returned as null;
// Escribir, Clic, Tildar and Elegir then stop on it.
QWidget* EntornoSeccion::Control(Ventana& v, const QString& nombre) {
  QWidget* w = v.Buscar(nombre);
  EXPECT_NE(w, nullptr) << "control " << nombre.toStdString();
  return w;
}

// The old content is removed with key events, not by setting the text, so the control's own key
// handling runs. An empty texto ends after that removal and leaves the field blank.
void EntornoSeccion::Escribir(QWidget* w, const QString& texto) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot take typing";
  w->setFocus(Qt::TabFocusReason);
  if (auto* l = qobject_cast<QLineEdit*>(w)) {
    l->selectAll();
    QTest::keyClick(l, Qt::Key_Delete);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->selectAll();
    QTest::keyClick(p, Qt::Key_Delete);
  } else {
    // A composite control may hand its focus to an inner widget; the keys have to go to that one,
    // and Ctrl+A stands in for a selectAll the type does not offer.
    QWidget* f = w->focusProxy() ? w->focusProxy() : w;
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_Delete);
  }
  QWidget* destino = w->focusProxy() ? w->focusProxy() : w;
  if (!texto.isEmpty()) QTest::keyClicks(destino, texto);
}

void EntornoSeccion::Clic(QWidget* w) {
  ASSERT_NE(w, nullptr);
  // Qt ignores a click on a disabled widget without any error, so the check makes the test fail at
  // this step and not at some later expectation.
  ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot be clicked";
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    return;
  }
  QTest::mouseClick(w, Qt::LeftButton);
}

void EntornoSeccion::PresionarAccesible(QWidget* w) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  ASSERT_NE(b, nullptr);
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
  ASSERT_NE(i, nullptr);
  ASSERT_NE(i->actionInterface(), nullptr);
  // Connected after the window's own handlers: it runs once they have.
  bool clicado = false;
  const auto c = QObject::connect(b, &QAbstractButton::clicked, [&clicado] { clicado = true; });
  i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press action animates the button: it goes down now and clicks from a timer, which qWaitFor
  // lets fire. A button that is not down has nothing pending, as when it is disabled.
  if (b->isDown()) {
    EXPECT_TRUE(QTest::qWaitFor([&clicado] { return clicado; }, 60000)) << "the press never clicked";
  }
  // The lambda refers to the local clicado, so the connection must not outlive this call.
  QObject::disconnect(c);
}

// A click toggles, so it is sent only when the state differs. The final check also catches an
// exclusive option, which a click cannot untick.
void EntornoSeccion::Tildar(QWidget* w, bool marcado) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  ASSERT_NE(b, nullptr);
  if (b->isChecked() != marcado) Clic(b);
  EXPECT_EQ(b->isChecked(), marcado) << w->objectName().toStdString();
}

void EntornoSeccion::Elegir(QWidget* combo, const QString& texto) {
  auto* c = qobject_cast<QComboBox*>(combo);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->isVisible() && c->isEnabled()) << combo->objectName().toStdString() << " cannot be chosen";
  // findText matches the whole text and its case by default.
  const int i = c->findText(texto);
  ASSERT_GE(i, 0) << "item " << texto.toStdString() << " in " << combo->objectName().toStdString();
  c->setFocus(Qt::TabFocusReason);
  // This emits currentIndexChanged, and only if the index changes; activated, which a user's
  // choice would emit, is not sent.
  c->setCurrentIndex(i);
}

// The cast is unchecked: v has to be a FrmMantenimiento, or the read is undefined behaviour.
long EntornoSeccion::Modo(forms::Ventana& v) { return static_cast<forms::FrmMantenimiento&>(v).vml_Modo; }

bool EntornoSeccion::Visible(forms::Ventana& v, const QString& nombre) {
  return v.Buscar(nombre) && v.Buscar(nombre)->isVisible();
}

QString EntornoSeccion::Texto(forms::Ventana& v, const QString& nombre) {
  QWidget* w = v.Buscar(nombre);
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  return forms::Caption(w);
}

EntornoSeccion::Gesto EntornoSeccion::Despachar() {
  return [this](forms::Ventana& w) {
    auto& cola = gestos_[w.objectName()];
    if (cola.empty()) {
      ADD_FAILURE() << "no gesture for " << w.objectName().toStdString() << " " << w.Caption().toStdString();
      // Closing the window ends its modal loop; otherwise the test would hang after the failure.
      w.Unload();
      return;
    }
    // The gesture leaves the queue before it runs, because it may open another window of the same
    // name, which re-enters this function and must get the next gesture.
    Gesto g = std::move(cola.front());
    cola.pop_front();
    g(w);
  };
}

void EntornoSeccion::AbrirConGestos(const QString& clave) {
  EXPECT_TRUE(AbrirNodo(clave, Despachar()));
  for (auto& [v, cola] : gestos_) EXPECT_TRUE(cola.empty()) << v.toStdString() << " gestures left " << cola.size();
  // Leftover gestures have just been reported; dropping them keeps them out of the next opening in
  // the same test.
  gestos_.clear();
}

bool EntornoSeccion::AbrirModal(const std::function<void()>& abrir, const std::function<void(Ventana&)>& guion) {
  bool mostrada = false;
  // The hook stays in place until abrir returns, so a second window opened meanwhile gets the same
  // guion. Chains of different windows use Despachar, which chooses by window name.
  Ventana::AlMostrarModal([&](Ventana& w) {
    mostrada = true;
    Guiar(w, guion);
  });
  abrir();
  // The hook holds references to mostrada and guion, so it has to be removed before this function
  // returns.
  Ventana::AlMostrarModal({});
  return mostrada;
}

void EntornoSeccion::Guiar(Ventana& w, const std::function<void(Ventana&)>& guion) {
  guion(w);
  if (w.isVisible()) {
    ADD_FAILURE() << "the script left " << w.objectName().toStdString() << " open";
    w.Unload();
  }
}

}  // namespace kvx::sections::prueba
