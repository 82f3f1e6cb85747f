// The skeleton of the section windows: ordinals, the save helper's one
// transaction, the one-row "Alt" rule, and a window on it driven as a user
// drives it (a refused save keeps the mode and what was typed); the one-row
// base declared as data with its accept checks in order, the declared write
// (each entry's column written as the entry yields it) and the button column
// declared by kind, and the apostrophe filter.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "common/Contexto.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Etiqueta.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

// The controls of the test sections over PlanoObra: the text box,
// Alt/Mod/Baja/Acep/Canc/Salir.
std::vector<DeclControl> ControlesPlanoObra() {
  using T = TipoControl;
  return {
      {"dtaDatos", T::Data, "", 0, 0, 1215, 345, ""},
      {"fraDatos", T::Frame, "", 120, 60, 5000, 900, ""},
      {"lblTexto", T::Label, "Plano de Obra", 120, 200, 2000, 255, "", "fraDatos"},
      {"txtTexto", T::TextBox, "", 120, 460, 4600, 315, "ENABLED=%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaDatos;",
       "fraDatos", "pla_Texto", "lblTexto", "", 50},
      {"cmdMant(0)", T::CommandButton, "Agre", 5300, 100, 900, 400, ";ACC=A;ENABLED=%0%4%;VISIBLE=%0%4%;"},
      {"cmdMant(1)", T::CommandButton, "Mod", 5300, 550, 900, 400, ";ACC=M;ENABLED=%0%;VISIBLE=%0%;"},
      {"cmdMant(2)", T::CommandButton, "Elim", 5300, 1000, 900, 400, ";ACC=E;ENABLED=%0%;VISIBLE=%0%;"},
      {"cmdMant(3)", T::CommandButton, "Acep", 5300, 1450, 900, 400, ";ACC=O;ENABLED=%2%3%;VISIBLE=%2%3%;"},
      {"cmdMant(4)", T::CommandButton, "Canc", 5300, 1900, 900, 400, ";ACC=C;ENABLED=%2%3%;VISIBLE=%2%3%;"},
      {"cmdMant(5)", T::CommandButton, "Salir", 5300, 2350, 900, 400, ";ACC=S;ENABLED=%0%4%;VISIBLE=%0%4%;"},
  };
}

// A one-row section over PlanoObra (one row per procedure), as small as a
// section gets: the text box, Alt/Mod/Baja/Acep/Canc/Salir.
class frmPruebaUnaFila : public VentanaSeccion {
 public:
  frmPruebaUnaFila() {
    setObjectName("frmPruebaUnaFila");
    Declarar(ControlesPlanoObra());
    SetTamanioTwips(6400, 2900);
    SetNombres("dtaDatos", "fraDatos");
    Buscar("dtaDatos")->hide();
  }

 protected:
  void RefrescarDatos() override {
    AbrirDatos(*vgo_Base, "Select * From PlanoObra Where " + QString(DondeTramite()), db::dbOpenDynaset, ClaveDelTramite());
    OfrecerAlta("cmdMant(0)", Filas() > 0);
  }
  void Guardar() override {
    const QString texto = Ctl<QLineEdit>("txtTexto")->text();
    vgo_Base->Ejecutar("Delete From PlanoObra Where " + QString(DondeTramite()), ClaveDelTramite());
    vgo_Base->Ejecutar("Insert Into PlanoObra (Cuit, Id_Tramite, pla_Texto) Values (?, ?, ?)",
                       {vgd_Cuit, qlonglong(vgl_IdTramite), texto});
  }
  void Eliminar() override {
    EliminarConPregunta("Confirma Eliminar ?",
                        [] { vgo_Base->Ejecutar("Delete From PlanoObra Where " + QString(DondeTramite()), ClaveDelTramite()); });
  }
};

// The same section on the one-row base: its row declared as data, checks
// before and after the required fields, and the steps it went through noted.
class frmPruebaDeclarada : public VentanaUnaFila {
 public:
  QStringList pasos;
  bool rehusarAntes = false;

  frmPruebaDeclarada() : VentanaUnaFila(FilaDelTramite("PlanoObra", "Confirma Eliminar el Plano ?")) {
    setObjectName("frmPruebaDeclarada");
    Declarar(ControlesPlanoObra());
    SetTamanioTwips(6400, 2900);
    SetNombres("dtaDatos", "fraDatos");
    Buscar("dtaDatos")->hide();
  }

 protected:
  std::vector<Chequeo> Chequeos() override {
    return {[this] { return pasos << "antes", !rehusarAntes; }, Requeridos("fraDatos"),
            [this] { return pasos << "despues", true; }};
  }
  bool Validar() override { return pasos << "validar", true; }
  void Guardar() override { EscribirFila({{"pla_Texto", Ctl<QLineEdit>("txtTexto")->text()}}); }
  void TrasGuardar() override {
    pasos << "tras";
    VentanaUnaFila::TrasGuardar();
  }
};

// A one-row section over the parcel's "Z" surface row that writes nothing
// but its declaration: a decimal box grouping thousands, a whole-number box,
// a check box and a text.
class frmPruebaColumnas : public VentanaUnaFila {
 public:
  frmPruebaColumnas() : VentanaUnaFila(Fila()) {
    setObjectName("frmPruebaColumnas");
    using T = TipoControl;
    const QString dato = TagDato("dtaSup", false);
    Declarar(std::vector<DeclControl>{
                 {"dtaSup", T::Data, "", 0, 0, 1215, 345, ""},
                 {"fraSup", T::Frame, "", 120, 60, 5000, 2200, ""},
                 {"lblMetros", T::Label, "Metros", 120, 200, 2000, 255, "", "fraSup"},
                 {"txtMetros", T::TelvarBox, "", 120, 460, 2000, 315, dato, "fraSup", "sup_Metros", "lblMetros"},
                 {"lblSegun", T::Label, "Según", 2200, 200, 2000, 255, "", "fraSup"},
                 {"txtSegun", T::TelvarBox, "", 2200, 460, 2000, 315, dato, "fraSup", "sup_Segun", "lblSegun"},
                 {"chkNoCita", T::CheckBox, "No cita", 120, 900, 2000, 255, dato, "fraSup", "sup_NoCita"},
                 {"txtTexto", T::TextBox, "", 120, 1300, 4600, 315, dato, "fraSup", "sup_TextoDis", "", "Texto"},
             } +
             Botones({5300, 900, 400, Botonera::UnaFila},
                     {{Boton::Alta, "Alt", 100}, {Boton::Modificar, "Mod", 550}, {Boton::Aceptar, "Acep", 1000},
                      {Boton::Cancelar, "Canc", 1450}, {Boton::Salir, "Salir", 1900}}));
    SetTamanioTwips(6400, 2900);
    SetNombres("dtaSup", "fraSup");
    Buscar("dtaSup")->hide();
    auto* metros = Ctl<TelvarBox>("txtMetros");
    metros->SetTipoDatos(3);
    metros->SetDecimales(2);
    metros->SetMascara("###,###,##0.#0");
    Ctl<TelvarBox>("txtSegun")->SetTipoDatos(2);
  }

 protected:
  void Guardar() override { EscribirDeclarada({{"sup_DomCat", "Z"}}); }

 private:
  static DondeFilas Fila() {
    DondeFilas f = FilaDeLaParcela("Superficie", "Confirma ?");
    f.condicion = "sup_DomCat='Z'";
    return f;
  }
};

class Esqueleto : public EntornoSeccion {
 protected:
  void SetUp() override {
    EntornoSeccion::SetUp();
    Tramite(5, 4, 401);
    Parcela(1);
    ParcelaActual(1);
  }
  void TearDown() override {
    Descargar<frmPruebaUnaFila>();
    Descargar<frmPruebaDeclarada>();
    Descargar<frmPruebaColumnas>();
    EntornoSeccion::TearDown();
  }
  frmPruebaUnaFila& Abrir() {
    auto& v = Instancia<frmPruebaUnaFila>();
    v.Show(vbModeless);
    return v;
  }
};

TEST_F(Esqueleto, ProximoOrdinalGuardaLosHuecos) {
  const QString cond = "Cuit=? And Id_Tramite=? And Id_Ordinal=?";
  EXPECT_EQ(ProximoOrdinal(*vgo_Base, "Origenes", "ori_Ordinal", cond, ClaveParcela()), 1);
  for (int o : {1, 3})
    Fila("Origenes", 1, {"ori_Ordinal", o, "ori_Pdo", 45, "ori_Pda", 100 + o});
  EXPECT_EQ(ProximoOrdinal(*vgo_Base, "Origenes", "ori_Ordinal", cond, ClaveParcela()), 4);
  // Another parcel's rows do not count.
  vgl_OrdParcela = 2;
  EXPECT_EQ(ProximoOrdinal(*vgo_Base, "Origenes", "ori_Ordinal", cond, ClaveParcela()), 1);
}

TEST_F(Esqueleto, EnTransaccionDeshaceTodoYMuestraElErrorUnaVez) {
  Fila("PlanoObra", -1, {"pla_Texto", "antes"});
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON PlanoObra BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  Guion().Responder(vbOK);
  const bool ok = EnTransaccion([] {
    vgo_Base->Ejecutar("Delete From PlanoObra Where Cuit=? And Id_Tramite=?", ClaveDelTramite());
    vgo_Base->Ejecutar("Insert Into PlanoObra (Cuit, Id_Tramite, pla_Texto) Values (?, ?, 'nuevo')", ClaveDelTramite());
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Valor("Select pla_Texto From PlanoObra").toString(), "antes");
  const QStringList c = Cuadros();
  ASSERT_EQ(c.size(), 1);
  EXPECT_TRUE(c[0].contains("escritura rechazada")) << c[0].toStdString();
  EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
}

TEST_F(Esqueleto, RechazoEsUnAvisoYNoDejaNada) {
  Guion().Responder(vbOK);
  EXPECT_FALSE(EnTransaccion([] {
    vgo_Base->Ejecutar("Insert Into PlanoObra (Cuit, Id_Tramite, pla_Texto) Values (?, ?, 'x')", ClaveDelTramite());
    throw Rechazo("Dato Duplicado");
  }));
  EXPECT_EQ(Contar("PlanoObra"), 0);
  ASSERT_EQ(ServicioDialogos::Mostrados().size(), 1u);
  EXPECT_EQ(ServicioDialogos::Mostrados()[0].titulo, QString::fromUtf8("Atención !!!"));
  EXPECT_EQ(Cuadros(), QStringList{"Dato Duplicado"});
}

TEST_F(Esqueleto, UnaFilaComoLaUsaUnUsuario) {
  auto& v = Abrir();
  EXPECT_EQ(v.vml_Modo, ConsultaVacia);
  EXPECT_TRUE(v.Buscar("cmdMant(0)")->isVisible());
  Boton(v, "cmdMant(0)");
  EXPECT_EQ(v.vml_Modo, Alta);
  Escribir(v.Buscar("txtTexto"), "Expte. 12/2020");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_EQ(Valor("Select pla_Texto From PlanoObra").toString(), "Expte. 12/2020");
  // With the row stored, "Agre" is no longer offered.
  EXPECT_FALSE(v.Buscar("cmdMant(0)")->isVisible());
  // A modification the database refuses: the error once, mode and entry kept.
  Nativo("CREATE TRIGGER falla BEFORE INSERT ON PlanoObra BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
  Boton(v, "cmdMant(1)");
  Escribir(v.Buscar("txtTexto"), "Otro texto");
  Guion().Responder(vbOK);
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(v.Ctl<QLineEdit>("txtTexto")->text(), "Otro texto");
  EXPECT_EQ(Valor("Select pla_Texto From PlanoObra").toString(), "Expte. 12/2020");
  Boton(v, "cmdMant(4)");
  EXPECT_EQ(v.vml_Modo, Consulta);
  // Delete answered No, then Yes: "Agre" comes back.
  Guion().Responder(vbNo);
  Boton(v, "cmdMant(2)");
  EXPECT_EQ(Contar("PlanoObra"), 1);
  Guion().Responder(vbYes);
  Boton(v, "cmdMant(2)");
  EXPECT_EQ(Contar("PlanoObra"), 0);
  EXPECT_EQ(v.vml_Modo, ConsultaVacia);
  EXPECT_TRUE(v.Buscar("cmdMant(0)")->isVisible());
}

TEST_F(Esqueleto, UnaFilaDeclaradaAceptaEnOrdenYEscribeUnaSolaFila) {
  vgs_Titulo = "Loteo Norte";
  auto& v = Instancia<frmPruebaDeclarada>();
  v.Show(vbModeless);
  EXPECT_EQ(v.Caption(), QString::fromUtf8("Trámites - Loteo Norte"));
  // A check before the required fields that refuses: nothing else runs.
  v.rehusarAntes = true;
  Boton(v, "cmdMant(0)");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(v.pasos, QStringList{"antes"});
  EXPECT_TRUE(Cuadros().isEmpty());
  // The required field missing: the checks after it do not run.
  v.rehusarAntes = false;
  v.pasos.clear();
  Guion().Responder(vbOK);
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(v.pasos, QStringList{"antes"});
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(v.vml_Modo, Alta);
  // Typed: every step in order, the row inserted with its key.
  v.pasos.clear();
  Escribir(v.Buscar("txtTexto"), "Expte. 12/2020");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(v.pasos, (QStringList{"antes", "despues", "validar", "tras"}));
  EXPECT_EQ(v.vml_Modo, Consulta);
  EXPECT_FALSE(v.Buscar("cmdMant(0)")->isVisible());
  // A modification updates that row: still one.
  Boton(v, "cmdMant(1)");
  Escribir(v.Buscar("txtTexto"), "Expte. 13/2021");
  Boton(v, "cmdMant(3)");
  EXPECT_EQ(Contar("PlanoObra"), 1);
  EXPECT_EQ(Valor("Select pla_Texto From PlanoObra Where Cuit=? And Id_Tramite=?", ClaveDelTramite()).toString(),
            "Expte. 13/2021");
  // "Baja" asks the declared question; Yes deletes and offers "Agre" again.
  Guion().Responder(vbYes);
  Boton(v, "cmdMant(2)");
  ASSERT_FALSE(ServicioDialogos::Mostrados().empty());
  EXPECT_EQ(ServicioDialogos::Mostrados().back().texto, "Confirma Eliminar el Plano ?");
  EXPECT_EQ(Contar("PlanoObra"), 0);
  EXPECT_TRUE(v.Buscar("cmdMant(0)")->isVisible());
}

// What the user typed is what lands in each declared column: the number
// a box shows (thousands point and decimal comma read as the box reads them,
// a whole number whole), a blank number as 0, the tick as yes/no, the text as
// typed; the row inserted while adding and updated while modifying.
TEST_F(Esqueleto, LaEscrituraDeclaradaGuardaLoQueCadaEntradaMuestra) {
  auto& v = Instancia<frmPruebaColumnas>();
  v.Show(vbModeless);
  struct Caso {
    const char* boton;
    const char* metros;
    const char* segun;
    bool noCita;
    double metrosGuardados;
    qlonglong segunGuardado;
  };
  for (const Caso& c : {Caso{"cmdMant(0)", "1234,5", "12", true, 1234.5, 12},
                        Caso{"cmdMant(1)", "0,25", "", false, 0.25, 0}}) {
    SCOPED_TRACE(c.boton);
    Boton(v, c.boton);
    Escribir(v.Buscar("txtMetros"), c.metros);
    Escribir(v.Buscar("txtSegun"), c.segun);
    v.Ctl<QCheckBox>("chkNoCita")->setChecked(c.noCita);
    Escribir(v.Buscar("txtTexto"), "Lindero norte");
    v.Buscar("txtTexto")->setFocus();
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(v.vml_Modo, Consulta);
    EXPECT_EQ(Contar("Superficie"), 1);
    const QString sql = "Select %1 From Superficie Where sup_DomCat='Z'";
    const QVariant metros = Valor(sql.arg("sup_Metros"));
    EXPECT_EQ(metros.typeId(), QMetaType::Double) << metros.toString().toStdString();
    EXPECT_DOUBLE_EQ(metros.toDouble(), c.metrosGuardados);
    EXPECT_EQ(Valor(sql.arg("sup_Segun")).toLongLong(), c.segunGuardado);
    EXPECT_EQ(Valor(sql.arg("sup_NoCita")).toBool(), c.noCita);
    EXPECT_EQ(Valor(sql.arg("sup_TextoDis")).toString(), "Lindero norte");
  }
  // A text that is no number (set where the keyboard could not type it) is
  // refused with one notice before anything is written; the row keeps its
  // values and the window its mode.
  Boton(v, "cmdMant(1)");
  v.Ctl<TelvarBox>("txtSegun")->SetText("12a");
  Guion().Responder(vbOK);
  Boton(v, "cmdMant(4)");
  EXPECT_EQ(Cuadros().size(), 1);
  EXPECT_EQ(v.vml_Modo, Modificacion);
  EXPECT_EQ(Valor("Select sup_Segun From Superficie").toLongLong(), 0);
}

// The button column of each kind of window: each word's index and tag, the
// one-row section offering "Alt" only without its row.
TEST(BotonesMant, CadaPalabraConSuIndiceYSusModos) {
  const auto b = Botones({100}, {{Boton::Alta, "Alt", 0}, {Boton::Modificar, "Mod", 1}, {Boton::Baja, "Baja", 2},
                                 {Boton::Salir, "Salir", 3}, {Boton::Aceptar, "Acep", 4}, {Boton::Cancelar, "Canc", 5},
                                 {Boton::Aceptar, "Acep", 6, "Aceptar", 3}});
  ASSERT_EQ(b.size(), 7u);
  const char* palabras[] = {"A", "M", "E", "S", "O", "C", "O"};
  const char* nombres[] = {"cmdMant(0)", "cmdMant(1)", "cmdMant(2)", "cmdMant(3)",
                           "cmdMant(4)", "cmdMant(5)", "cmdMant(3)"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(b[i].nombre, nombres[i]);
    EXPECT_EQ(etiqueta::Leer(b[i].tag, "ACC").value_or(QString()), palabras[i]);
    EXPECT_EQ(b[i].left, 100);
    EXPECT_EQ(b[i].width, 555);
  }
  EXPECT_EQ(b[6].tooltip, "Aceptar");
  struct Caso {
    Boton boton;
    Botonera tipo;
    const char* habilitado;  // the browsing and editing modes, 0 to 5, in which it is offered
  };
  for (const Caso& c : {Caso{Boton::Alta, Botonera::Lista, "110011"}, Caso{Boton::Alta, Botonera::UnaFila, "000011"},
                        Caso{Boton::Modificar, Botonera::Lista, "110001"}, Caso{Boton::Modificar, Botonera::Paso, "110011"},
                        Caso{Boton::Baja, Botonera::Lista, "110001"}, Caso{Boton::Salir, Botonera::Lista, "110011"},
                        Caso{Boton::Aceptar, Botonera::Lista, "001100"}, Caso{Boton::Cancelar, Botonera::Lista, "001100"}}) {
    const QString tag = TagBoton(c.boton, c.tipo);
    QString modos;
    for (int m = 0; m <= 5; ++m)
      modos += etiqueta::ModoEnLista(etiqueta::Leer(tag, "ENABLED").value_or(QString()), long(m)) ? '1' : '0';
    EXPECT_EQ(modos, c.habilitado) << tag.toStdString();
  }
}

TEST(FiltroApostrofe, TecladoSiempreYPegadoSegunElAlcance) {
  struct Caso {
    FiltroApostrofe::Alcance alcance;
    const char* pegadoQueda;
  };
  for (const Caso& c : {Caso{FiltroApostrofe::TecladoYPegado, "dOrsay"}, Caso{FiltroApostrofe::SoloTeclado, "d'Orsay"}}) {
    QLineEdit linea;
    QPlainTextEdit texto;
    FiltroApostrofe::En({&linea, &texto}, c.alcance);
    QTest::keyClicks(&linea, "O'Higgins");
    QTest::keyClicks(&texto, "O'Higgins");
    EXPECT_EQ(linea.text(), "OHiggins");
    EXPECT_EQ(texto.toPlainText(), "OHiggins");
    linea.clear();
    texto.clear();
    QApplication::clipboard()->setText("d'Orsay");
    linea.paste();
    texto.paste();
    EXPECT_EQ(linea.text(), c.pegadoQueda);
    EXPECT_EQ(texto.toPlainText(), c.pegadoQueda);
  }
  // Where a paste holding an apostrophe is refused whole, the box keeps what
  // it held.
  QLineEdit linea;
  FiltroApostrofe::En({&linea}, FiltroApostrofe::RechazoDelPegado);
  QTest::keyClicks(&linea, "O'Higgins");
  EXPECT_EQ(linea.text(), "OHiggins");
  QApplication::clipboard()->setText("d'Orsay");
  linea.paste();
  EXPECT_EQ(linea.text(), "OHiggins");
}

// The one-row section with the browsing mode a window's rule asks for.
struct frmPruebaModo : frmPruebaUnaFila {
  using VentanaSeccion::ModoConsulta;
};

TEST_F(Esqueleto, ModoConsultaVuelveSinLeerNiGuardar) {
  auto& v = Instancia<frmPruebaModo>();
  v.Show(vbModeless);
  Boton(v, "cmdMant(0)");
  Escribir(v.Buscar("txtTexto"), "sin guardar");
  v.ModoConsulta();
  // Browsing (no row yet: the empty browsing mode), the text shown as typed,
  // nothing stored; Acep gone, Alt back.
  EXPECT_EQ(v.vml_Modo, ConsultaVacia);
  EXPECT_EQ(v.Ctl<QLineEdit>("txtTexto")->text(), "sin guardar");
  EXPECT_EQ(Contar("PlanoObra"), 0);
  EXPECT_FALSE(v.Buscar("cmdMant(3)")->isVisible());
  EXPECT_TRUE(v.Buscar("cmdMant(0)")->isVisible());
  v.Unload();
}

TEST(BotonesMant, ElBotonQueSigueLaFilaSeOfreceAlHojearYSeMuestraSoloSiCorresponde) {
  const char* palabras[] = {"A", "M", "E"};
  const Boton botones[] = {Boton::Alta, Boton::Modificar, Boton::Baja};
  for (int i = 0; i < 3; ++i)
    for (bool visible : {true, false}) {
      const QString tag = TagSegunFila(botones[i], visible);
      EXPECT_EQ(etiqueta::Leer(tag, "ACC").value_or(QString()), palabras[i]);
      QString habilitado, mostrado;
      for (int m = 0; m <= 5; ++m) {
        habilitado += etiqueta::ModoEnLista(etiqueta::Leer(tag, "ENABLED").value_or(QString()), long(m)) ? '1' : '0';
        mostrado += etiqueta::ModoEnLista(etiqueta::Leer(tag, "VISIBLE").value_or(QString()), long(m)) ? '1' : '0';
      }
      EXPECT_EQ(habilitado, "110011") << tag.toStdString();
      EXPECT_EQ(mostrado, visible ? "110011" : "000000") << tag.toStdString();
    }
  // The shown form of the add button is the list's own tag.
  EXPECT_EQ(TagSegunFila(Boton::Alta, true), TagBoton(Boton::Alta));
  EXPECT_EQ(TagSegunFila(Boton::Modificar, true), TagBoton(Boton::Modificar, Botonera::Paso));
}

}  // namespace
}  // namespace kvx::sections
