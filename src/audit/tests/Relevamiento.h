#pragma once
// A user database and the shipped catalog in a program folder of their own,
// the dialog script, and the gestures with which the survey windows are
// driven as a user drives them (offscreen).

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "audit/EnlacesAuditoria.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "platform/prueba/ImprimirQt.h"
#include "schema/Esquema.h"

namespace kvx::registro {
void kvx_audit_enlace();
}

namespace kvx::audit::prueba {

inline constexpr double kCuit = 20123456786.0;
inline constexpr double kOtroCuit = 27999999993.0;

class Relevamiento : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kCuit;
    vgl_IdTramite = 3;
    ASSERT_TRUE(schema::fgb_CrearMdb(dir.filePath("KVX.mdb")));
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    // The class-11 procedure of the list the survey list is opened on: its
    // package is written for this row.
    vgo_Base->Ejecutar("INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, tra_Aclara) "
                       "VALUES (?, ?, 11, 1101, 'Manzana')",
                       {kCuit, qlonglong(vgl_IdTramite)});
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO "/Sistema.mdb"), dir.filePath("Sistema.mdb")));
    QFile::setPermissions(dir.filePath("Sistema.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    vgo_BaseSistema = std::make_unique<db::CBaseDatos>();
    vgo_BaseSistema->Abrir(dir.filePath("Sistema.mdb"));
    // The catalog tables the package reads through the user database, linked as the start-up links them.
    for (const char* t : {"OpDestinos", "OpDestinosSub", "CPostal_lnk_pdos", "localidad"})
      vgo_Base->VincularTabla(t, ";DATABASE=" + dir.filePath("Sistema.mdb"), t);
    guion = std::make_unique<forms::GuionDialogos>([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
    // Wired as the program wires it; the way back is only counted.
    registro::kvx_audit_enlace();
    Enlaces().volverALista = [this] { ++vueltas; };
  }
  void TearDown() override {
    forms::Ventana::AlMostrarModal({});
    DescargarTodo();
    guion.reset();
    Enlaces() = EnlacesAuditoria{};
    vgo_Base.reset();
    vgo_BaseSistema.reset();
    EstablecerCarpetaPrograma(QString());
  }
  virtual void DescargarTodo() {}

  void Survey(long nro, const QString& descr, double cuit = kCuit, bool generado = false) {
    vgo_Base->Ejecutar("INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip, aud_generado) VALUES (?, ?, ?, ?)",
                       {cuit, qlonglong(nro), descr, generado});
  }
  // A parcel row as the import leaves it (no results), with the given columns changed.
  void Parcela(long nro, long pda, const QVariantList& cambios = {}, double cuit = kCuit) {
    vgo_Base->Ejecutar(
        "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_Pdo, det_Pda, det_Circ, det_Secc, det_MzaN, det_ParN, "
        "det_ParL, det_SupTerr, det_RelBaldio, det_RelDom) VALUES (?, ?, 1, ?, 2, 'A', 12, 3, 'a', 250, 'S', 'S')",
        {cuit, qlonglong(nro), qlonglong(pda)});
    for (int i = 0; i + 1 < cambios.size(); i += 2)
      vgo_Base->Ejecutar("UPDATE AuditoriaDetalle SET " + cambios[i].toString() +
                             "=? WHERE Cuit=? AND det_Nro=? AND det_Pda=?",
                         {cambios[i + 1], cuit, qlonglong(nro), qlonglong(pda)});
  }
  QVariant Valor(const QString& sql, const QVariantList& p = {}) {
    auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
    QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
    rs->Close();
    return v;
  }
  void Nativo(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(vgo_Base->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }
  QStringList Cuadros() {
    QStringList t = guion->Textos();
    forms::ServicioDialogos::Limpiar();
    return t;
  }

  // ---- gestures ----
  static void Clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot be clicked";
    auto* b = qobject_cast<QAbstractButton*>(w);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  }
  static void Escribir(QWidget* w, const QString& texto) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot take typing";
    w->setFocus(Qt::TabFocusReason);
    QWidget* f = w;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) f = c->lineEdit();
    if (auto* l = qobject_cast<QLineEdit*>(f)) l->selectAll();
    // Typing over the selection replaces it; an empty entry deletes it.
    if (texto.isEmpty()) QTest::keyClick(f, Qt::Key_Delete);
    else QTest::keyClicks(f, texto);
  }
  static void Tildar(QWidget* w, bool marcado) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    ASSERT_NE(b, nullptr);
    if (b->isChecked() != marcado) Clic(b);
    EXPECT_EQ(b->isChecked(), marcado) << w->objectName().toStdString();
  }
  static void Elegir(QWidget* combo, const QString& texto) {
    auto* c = qobject_cast<QComboBox*>(combo);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->isVisible() && c->isEnabled()) << combo->objectName().toStdString() << " cannot be chosen";
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << "item " << texto.toStdString();
    c->setFocus(Qt::TabFocusReason);
    c->setCurrentIndex(i);
  }
  static bool Abierto(QWidget* w) { return w->isVisible() && w->isEnabled(); }

  QTemporaryDir dir;
  std::unique_ptr<forms::GuionDialogos> guion;
  int vueltas = 0;
};

}  // namespace kvx::audit::prueba
