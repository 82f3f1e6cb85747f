#pragma once
// The sketch's tests share a procedure that passes the navigator's
// completeness checks up to its sketch step, declaration rows written as the
// accession and rural wizards write them, drawings with their digest
// companions in a folder of the test, and the gestures on the sketch window.

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "declaration/frmLista.h"
#include "declaration/Enlaces.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/Ventana.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::drawing::prueba {

using namespace kvx::forms;

inline QString U(const char* s) { return QString::fromUtf8(s); }
inline const QChar CR = QChar(13);

class EntornoCroquis : public sections::prueba::EntornoSeccion {
 protected:
  void SetUp() override {
    EntornoSeccion::SetUp();
    planos_ = dir_.filePath("planos");
    QDir().mkpath(planos_);
  }
  void TearDown() override {
    Ventana::AlMostrarModal({});
    EntornoSeccion::TearDown();
  }

  // A procedure whose declaration is complete up to the sketch: an owner,
  // inscription, address and technical report per parcel and one note.
  // Rural (law 10.472): every parcel integrated and to be processed.
  // Parcel p has number 124 + p and letter "a" for the first one.
  void Procedimiento(long id, long clase, long tipo, bool rural = false, int parcelas = 1) {
    Tramite(id, clase, tipo);
    vgb_Ley10472 = rural;
    vgb_Accesiones = true;
    vgs_EnCarac = "P";
    for (int p = 1; p <= parcelas; ++p) {
      Parcela(p, {"det_ParN", 124 + p, "det_ParL", p == 1 ? "a" : "", "det_Tramitar", true, "Id_TipoParc", rural ? 6 : 1});
      Fila("Titulares", p, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si", "tit_Persona", 1});
      Fila("InscripDominio", p, {"ide_Ordinal", 1});
      Fila("Domicilios", p);
      Fila("InformeTecnico", -1, {"Id_OrdPpal", p});
    }
    Fila("Restricciones", 1, {"res_Numero", 1, "Id_Tipo", 3});
    ParcelaActual(1);
  }
  // A loaded form and one dated row of it (what the accession wizard leaves).
  void Data(const QString& formu, long ordinal, const QVariant& cub, const QVariant& semi, long parcela = 1,
            const QDate& fecha = QDate(1998, 3, 15)) {
    if (Contar("Formularios", "Id_Tramite=? And Id_Ordinal=? And frm_Formu=?", {qlonglong(vgl_IdTramite), qlonglong(parcela), formu}) == 0)
      Fila("Formularios", parcela, {"frm_Formu", formu, "frm_Estado", "Cargada"});
    Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Data, frm_SupCub, frm_SupSemi, "
             "frm_Antece) Values (?, ?, ?, ?, ?, ?, ?, ?, 'N')",
             {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(parcela), formu, qlonglong(ordinal), fecha, cub, semi});
  }
  void Instalacion(const QString& formu, long ordinal, long valor, const QVariant& unidad = QVariant(),
                   const QVariant& cantidad = QVariant(), long parcela = 1, long caracter = 13) {
    Ejecutar("Insert Into FormuValoresIC (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, Id_Valor, frm_Unidad, "
             "frm_Cantidad) Values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(parcela), formu, qlonglong(ordinal), qlonglong(caracter),
              qlonglong(valor), unidad, cantidad});
  }
  void Poligono(long nro, const QString& accesion, const QString& tipo, double superficie, const QString& parcela = QString()) {
    const QVariant ordinal = Valor("Select Max(Id_Ordinal) From Croquis Where Id_Tramite=?", {qlonglong(vgl_IdTramite)});
    Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, Id_Ordinal, cro_NroPoligono, cro_Planta, cro_Formu, cro_TipoSuperf, "
             "cro_Superficie, cro_Parcela) Values (?, ?, ?, ?, 0, ?, ?, ?, ?)",
             {vgd_Cuit, qlonglong(vgl_IdTramite), ordinal.toLongLong() + 1, qlonglong(nro), accesion, tipo, superficie,
              parcela.isEmpty() ? QVariant() : QVariant(parcela)});
  }
  void Ubicada(const QString& accesion, long nro, long valor) {
    Ejecutar("Insert Into CroquisIC (Cuit, Id_Tramite, cro_Formu, Id_Ordinal, cro_NroPoligono, Id_ValorIC) Values (?, ?, ?, ?, ?, ?)",
             {vgd_Cuit, qlonglong(vgl_IdTramite), accesion, accesion.mid(4).toLongLong(), qlonglong(nro), qlonglong(valor)});
  }
  // A drawing in `carpeta` (the test's drawing folder when empty) and, with
  // `companion`, its ".sys" holding its digest. Answers its full path.
  QString Dibujo(const QString& nombre, bool companion = true, const QString& carpeta = QString()) {
    const QString c = carpeta.isEmpty() ? planos_ : carpeta;
    QDir().mkpath(c);
    QFile f(c + "/" + nombre);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AC1015 dibujo " + nombre.toUtf8());
    f.close();
    if (companion) {
      QFile s(c + "/" + nombre.left(nombre.size() - 4) + ".sys");
      EXPECT_TRUE(s.open(QIODevice::WriteOnly));
      s.write(fgs_HashArchivo(nombre, c).toLatin1() + "\r\n");
    }
    return c + "/" + nombre;
  }
  void Documento(const QString& tipo, const QString& ruta, const QString& hash = "ABC") {
    const int i = ruta.lastIndexOf('/');
    Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Tipo, det_Ordinal, det_Path, det_Archivo, det_MarcaCAD, "
             "det_Hash) Values (?, ?, ?, 0, ?, ?, 'Si', ?)",
             {vgd_Cuit, qlonglong(vgl_IdTramite), tipo, ruta.left(i + 1), ruta.mid(i + 1), hash});
  }
  QString Final() { return Valor("Select tra_Final From Tramites Where Id_Tramite=?", {qlonglong(vgl_IdTramite)}).toString(); }
  void PonerFinal(const char* f) { Ejecutar("Update Tramites Set tra_Final=? Where Id_Tramite=?", {f, qlonglong(vgl_IdTramite)}); }

  // Siguiente of the navigator, `guion` inside the step window it shows.
  bool Siguiente(const std::function<void(Ventana&)>& guion) {
    auto& v = Navegador();
    return Paso([&] { Clic(v.Buscar("cmdSiguiente")); }, guion);
  }
  // A registered step opened as the navigator opens it.
  bool AbrirPaso(const QString& nombre, const std::function<void(Ventana&)>& guion) {
    return Paso([&] { declaration::AbridorPaso(nombre)(); }, guion);
  }
  bool Paso(const std::function<void()>& abrir, const std::function<void(Ventana&)>& guion) {
    bool mostrada = false;
    Ventana::AlMostrarModal([&](Ventana& w) {
      if (mostrada) return;
      mostrada = true;
      // The step window is the active one, as on a desktop: focus moves
      // between its controls and tells them so.
      w.activateWindow();
      QApplication::setActiveWindow(&w);
      Guiar(w, guion);
    });
    abrir();
    Ventana::AlMostrarModal({});
    return mostrada;
  }

  // ---- on the sketch window ----
  static long Modo(Ventana& w) { return static_cast<FrmMantenimiento&>(w).vml_Modo; }
  static QString Texto(Ventana& w, const QString& nombre) {
    if (auto* c = w.Ctl<QComboBox>(nombre)) return c->currentText();
    return w.Ctl<QLineEdit>(nombre)->text();
  }
  static QStringList Items(Ventana& w, const QString& nombre) {
    QStringList t;
    if (auto* c = w.Ctl<QComboBox>(nombre))
      for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    if (auto* l = w.Ctl<QListWidget>(nombre))
      for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
  }
  // "Alt", then the entries in tab order; the amount typed last, so the
  // focus has left the type list.
  static void Agregar(Ventana& w, const QString& nro, const QString& planta, const QString& accesion, const QString& tipo,
                      const QString& superficie, const QString& parcela = QString()) {
    Boton(w, "cmdMant(0)");
    Escribir(Control(w, "txtNroPoligono"), nro);
    Escribir(Control(w, "txtPlanta"), planta);
    if (!parcela.isEmpty()) Elegir(Control(w, "cboParcela"), parcela);
    Elegir(Control(w, "cboAccesion"), accesion);
    Elegir(Control(w, "cboTipoCroquis"), tipo);
    Escribir(Control(w, "txtSuperficieCroquis"), superficie);
  }
  // Ticks an installation as a user does: the item made current, then Space.
  static void Tildar(Ventana& w, const QString& texto) {
    auto* l = w.Ctl<QListWidget>("lstInstComp");
    ASSERT_NE(l, nullptr);
    const auto hallados = l->findItems(texto, Qt::MatchExactly);
    ASSERT_FALSE(hallados.isEmpty()) << texto.toStdString();
    l->setFocus();
    l->setCurrentItem(hallados.front());
    QTest::keyClick(l, Qt::Key_Space);
    EXPECT_EQ(hallados.front()->checkState(), Qt::Checked) << texto.toStdString();
  }

  QString planos_;
};

}  // namespace kvx::sections::drawing::prueba
