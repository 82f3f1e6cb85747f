// The owners window driven through the navigator as a user drives it:
// typing, choosing, ticking, answering the boxes, then reading what the
// database holds.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>

#include "common/Contexto.h"
#include "common/Portapapeles.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/owners/tests/Propietarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QRadioButton>

#include "platform/forms/Brenlo.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::sections {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

constexpr const char* kCuitPF = "20123456786";
constexpr const char* kCuitPF2 = "27111111117";
constexpr const char* kCuitPJ = "30712345671";

class Titulares : public Propietarios {
 protected:
  QVariantMap Titular(long parcela, long ordinal) {
    auto rs = vgo_Base->AbrirRecordset("Select * From Titulares Where Cuit=? And Id_Tramite=? And Id_Ordinal=? And tit_Ordinal=?",
                                       db::dbOpenSnapshot,
                                       {prueba::kCuit, qlonglong(vgl_IdTramite), qlonglong(parcela), qlonglong(ordinal)});
    QVariantMap m;
    if (!rs->EOF_())
      for (int i = 0; i < rs->FieldCount(); ++i) m[rs->Field(i).Name.toLower()] = rs->Value(i);
    rs->Close();
    return m;
  }

  static void PersonaFisica(Ventana& v, const QString& apellido, const QString& cuit = kCuitPF) {
    Tildar(v.Buscar("optPF"), true);
    Escribir(v.Buscar("txtApellidoT"), apellido);
    Escribir(v.Buscar("txtNombreT"), "Juan Carlos");
    Escribir(v.Buscar("txtNacionalidadT"), "Argentina");
    Elegir(v.Buscar("cboTipoDocumentoT"), "DNI");
    Escribir(v.Buscar("txtDocumentoT"), "12345678");
    Elegir(v.Buscar("cboTipoCuitT"), "CUIT");
    Escribir(v.Buscar("txtCuitT"), cuit);
  }
  static void PersonaJuridica(Ventana& v, const QString& razon, const QString& inscripcion = "4567") {
    Tildar(v.Buscar("optPJ"), true);
    Escribir(v.Buscar("txtRazSoc"), razon);
    Elegir(v.Buscar("cboTipoSoc"), "Cooperativa");
    Escribir(v.Buscar("txtCuitPJ"), kCuitPJ);
    Escribir(v.Buscar("txtNroInsc"), inscripcion);
  }
  // The owner `llenar` types into a new row of the current parcel, saved
  // (`guardado` sees it so) and copied; then a new owner of the navigator's
  // second parcel with the copy pasted, Yes answered, for `pegado`.
  void CopiarALaSegunda(const std::function<void(Ventana&)>& llenar, const std::function<void(Ventana&)>& guardado,
                        const std::function<void(Ventana&)>& pegado) {
    ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      llenar(v);
      Boton(v, "cmdMant(4)");
      ASSERT_EQ(M(v).vml_Modo, Consulta) << Cuadros().join(" | ").toStdString();
      guardado(v);
      Boton(v, "cmdCopiarT");
      Boton(v, "cmdMant(3)");
    }));
    Fila(1);
    ASSERT_EQ(vgl_OrdParcela, 2);
    ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      Guion().Responder(vbYes);
      Boton(v, "cmdPegarT");
      pegado(v);
    }));
  }
  static void Domicilio(Ventana& v) {
    Escribir(v.Buscar("txtCalleT"), "Calle 7");
    Escribir(v.Buscar("txtNumeroT"), "1234");
    Escribir(v.Buscar("txtPisoT"), "3");
    Escribir(v.Buscar("txtLocalidadT"), "La Plata");
    Elegir(v.Buscar("cboProvincia"), "Provincia 02");
    Escribir(v.Buscar("txtCPT"), "1900");
  }
};

// Saved columns by person kind, class 20 or not, street option and "Sin Número".
TEST_F(Titulares, ColumnasGuardadas) {
  struct Caso {
    const char* nombre;
    bool fisica;
    long clase, tipo;
    int opcion;
    bool sinNumero;
    QVariantMap esperado;
  };
  const Caso casos[] = {
      {"física, entre calles", true, 3, 301, 0, false,
       {{"tit_TipoId", 1}, {"tit_Apell", "GOMEZ"}, {"tit_Nomb", "Juan Carlos"}, {"Id_TipoDoc", 1},
        {"tit_NroDoc", 12345678.0}, {"Id_TipoCuit", 1}, {"CuitT", 20123456786.0}, {"tit_RazSoc", " "},
        {"CuitPJ", QVariant()}, {"tit_NroInsc", 0}, {"tit_Persona", 0}, {"tit_Numero", 1234}, {"tit_S_N", false},
        {"tit_Entre", true}, {"tit_Entre1", "Calle 8"}, {"tit_Entre2", "Calle 9"}, {"tit_Esquina", ""},
        {"tit_Piso", 3}, {"tit_Km", 0}, {"Id_Provincia", 2}, {"tit_CodP", 1900}, {"tit_EsTitu", "No"}}},
      {"jurídica, esquina, sin número", false, 3, 301, 1, true,
       {{"tit_TipoId", 2}, {"tit_Apell", QVariant()}, {"tit_Nomb", " "}, {"tit_Naci", " "}, {"Id_TipoDoc", 0},
        {"tit_NroDoc", 0.0}, {"Id_TipoCuit", 0}, {"CuitT", QVariant()}, {"tit_RazSoc", "Cooperativa El Sur"},
        {"Id_NatJur", 5}, {"CuitPJ", 30712345671.0}, {"tit_NroInsc", 4567}, {"tit_Numero", 0}, {"tit_S_N", true},
        {"tit_1_2", false}, {"tit_Entre", false}, {"tit_Entre1", ""}, {"tit_Esquina", "Calle 10"}}},
      {"física, clase 20, ninguna", true, 20, 2001, 2, false,
       {{"tit_TipoId", 1}, {"tit_Apell", " "}, {"tit_Nomb", " "}, {"tit_Naci", " "}, {"Id_TipoDoc", 0},
        {"tit_NroDoc", QVariant()}, {"Id_TipoCuit", 0}, {"tit_Persona", 3}, {"tit_Entre", false},
        {"tit_Esquina", ""}, {"tit_Numero", 1234}}},
  };
  long id = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tramite(++id, c.clase, c.tipo);
    Parcela(1);
    ParcelaActual(1);
    ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
      EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
      EXPECT_TRUE(Visible(v, "cmdMant(0)"));
      EXPECT_FALSE(Visible(v, "cmdMant(1)"));
      EXPECT_FALSE(v.Buscar("cmdCopiarT")->isEnabled());
      Boton(v, "cmdMant(0)");
      if (c.clase == 20) {
        Tildar(v.Buscar("optPF"), true);
        // Names are optional in class 20, the notified person is not.
        Guion().Responder(vbOK);
        Boton(v, "cmdMant(4)");
        EXPECT_EQ(M(v).vml_Modo, Alta);
        EXPECT_EQ(Cuadros().size(), 1);
        Elegir(v.Buscar("cboPersona"), "Ocupante");
      } else if (c.fisica) {
        PersonaFisica(v, "GOMEZ");
      } else {
        PersonaJuridica(v, "Cooperativa El Sur");
      }
      Domicilio(v);
      Tildar(v.Buscar(QString("OpCalles(%1)").arg(c.opcion).toUtf8()), true);
      if (c.opcion == 0) {
        Escribir(v.Buscar("txtEntre1T"), "Calle 8");
        Escribir(v.Buscar("txtEntre2T"), "Calle 9");
      } else if (c.opcion == 1) {
        Escribir(v.Buscar("txtEsquinaT"), "Calle 10");
      }
      if (c.sinNumero) {
        Tildar(v.Buscar("chkMed"), true);
        Tildar(v.Buscar("chkSN"), true);
        EXPECT_EQ(forms::Caption(v.Buscar("txtNumeroT")), "0");
        EXPECT_FALSE(v.Ctl<QCheckBox>("chkMed")->isChecked());
      }
      AceptarYSalir(v);
    }));
    const QVariantMap fila = Titular(1, 1);
    ASSERT_FALSE(fila.isEmpty());
    for (auto it = c.esperado.begin(); it != c.esperado.end(); ++it) {
      const QVariant real = fila.value(it.key().toLower());
      if (it.value().isNull()) EXPECT_TRUE(real.isNull()) << it.key().toStdString() << " = " << real.toString().toStdString();
      else EXPECT_EQ(real.toString(), it.value().toString()) << it.key().toStdString();
    }
    EXPECT_EQ(Marca("titu"), "lleno");
    declaration::DescargarLista();
  }
}

// The apostrophe as typed, box by box: the free-text boxes of the identity
// and the address drop it as it is typed; the first names have no such
// filter and keep it (stored as a bound value). Outside class 20 the
// notified-person role is left optional at accept.
TEST_F(Titulares, ApostrofoPorCajaYRolFueraDeLaClase20) {
  struct Caja {
    const char* nombre;
    const char* tecleado;
    const char* mostrado;
    const char* columna;
  };
  const Caja cajas[] = {
      {"txtApellidoT", "O'Brien", "OBrien", "tit_Apell"},     {"txtNombreT", "Juan D'Angelo", "Juan D'Angelo", "tit_Nomb"},
      {"txtNacionalidadT", "Arg'entina", "Argentina", "tit_Naci"}, {"txtCalleT", "Calle d'Este", "Calle dEste", "tit_Calle"},
      {"txtCuerpoT", "B'2", "B2", "tit_Cuerpo"},               {"txtDeptoT", "A'1", "A1", "tit_Depto"},
      {"txtEntre1T", "Ca'lle 8", "Calle 8", "tit_Entre1"},     {"txtEntre2T", "Ca'lle 9", "Calle 9", "tit_Entre2"},
      {"txtLocalidadT", "L'Plata", "LPlata", "tit_Loca"},      {"txtCPA", "B1900'AB", "B1900AB", "tit_CPA"},
      {"txtCCT", "1'2", "12", "tit_CCorreo"},
  };
  Tramite(40, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    PersonaFisica(v, "X");
    Domicilio(v);
    Tildar(v.Buscar("OpCalles(0)"), true);
    // An accept refused for the empty first names shows the role's marks.
    Escribir(v.Buscar("txtNombreT"), "");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8("Debe completar el dato \"Nombre/s\".")});
    EXPECT_EQ(forms::Tag(v.Buscar("cboPersona")), "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=NO;DEF=-1;DTA=dtaTitu;");
    EXPECT_FALSE(v.Buscar("cboPersona")->isVisible());
    for (const Caja& c : cajas) {
      Escribir(v.Buscar(c.nombre), QString::fromUtf8(c.tecleado));
      EXPECT_EQ(forms::Caption(v.Buscar(c.nombre)), QString::fromUtf8(c.mostrado)) << c.nombre;
    }
    // Pasted, the apostrophe is refused in the boxes that drop it as typed.
    for (const char* n : {"txtCPA", "txtCalleT"}) {
      auto* e = v.Ctl<QLineEdit>(n);
      const QString antes = e->text();
      QApplication::clipboard()->setText(QStringLiteral("X'1"));
      e->selectAll();
      e->paste();
      EXPECT_EQ(e->text(), antes) << n;
    }
    AceptarYSalir(v);
  }));
  const QVariantMap fila = Titular(1, 1);
  for (const Caja& c : cajas) EXPECT_EQ(fila.value(QString(c.columna).toLower()).toString(), QString::fromUtf8(c.mostrado)) << c.nombre;
}

// A point in "Nº Documento", a whole-number box, is no mark of it: "12.345.678"
// typed stays as typed, Acep refuses it naming the box and leaves the keys
// there, and nothing is stored (never 12); typed without points it is saved.
TEST_F(Titulares, UnDocumentoConPuntosNoSeGuardaCortado) {
  Tramite(6, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  const QString aviso = QString::fromUtf8("El dato \"Nº Documento\" es un número entero, sin coma decimal ni punto (1234).");
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    PersonaFisica(v, "MEDINA");
    Escribir(v.Buscar("txtDocumentoT"), "12.5");
    EXPECT_EQ(Texto(v, "txtDocumentoT"), "12.5");
    Guion().Responder(vbOK);
    PresionarAccesible(v.Buscar("cmdMant(4)"));
    EXPECT_EQ(Cuadros(), QStringList{aviso});
    EXPECT_EQ(M(v).vml_Modo, Alta);
    EXPECT_EQ(v.focusWidget(), v.Buscar("txtDocumentoT"));
    EXPECT_EQ(Texto(v, "txtDocumentoT"), "12.5");
    EXPECT_EQ(Contar("Titulares"), 0);
    Escribir(v.Buscar("txtDocumentoT"), "12345678");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Titular(1, 1).value("tit_nrodoc").toLongLong(), 12345678);
}

// Ordinals continue above the highest; a CUIT kind needs its number and the
// reverse; the grid puts registered owners first.
TEST_F(Titulares, OrdinalesCuitYOrden) {
  Tramite(5, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (int o : {1, 3})
    EntornoSeccion::Fila("Titulares", 1, {"tit_Ordinal", o, "tit_TipoId", 1, "tit_Apell", o == 1 ? "ZAPATA" : "ABAD",
                                          "tit_Nomb", "Ana", "tit_EsTitu", o == 1 ? "Si" : "No"});
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    auto* g = v.Ctl<GrillaDatos>("dbgTitu");
    EXPECT_EQ(g->Columns(0).CellText(0), "ZAPATA");
    EXPECT_EQ(g->Columns(3).CellText(0), "Si");
    EXPECT_EQ(g->Columns(0).CellText(1), "ABAD");
    Boton(v, "cmdMant(0)");
    PersonaFisica(v, "MEDINA");
    Escribir(v.Buscar("txtCuitT"), "");
    // The library names the missing entry, then the pair's own message.
    Guion().Responder(vbOK).Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros().last(), "Ingrese un Número de CUIT.");
    EXPECT_EQ(v.focusWidget(), v.Buscar("txtCuitT"));  // the keys on the entry asked for
    Elegir(v.Buscar("cboTipoCuitT"), " ");
    Escribir(v.Buscar("txtCuitT"), kCuitPF);
    Guion().Responder(vbOK).Responder(vbOK);
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(Cuadros().last(), "Ingrese un Tipo de Cuit");
    EXPECT_EQ(v.focusWidget(), v.Buscar("cboTipoCuitT"));
    EXPECT_EQ(M(v).vml_Modo, Alta);
    Elegir(v.Buscar("cboTipoCuitT"), "CUIT");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Titular(1, 4).value("tit_apell").toString(), "MEDINA");
  EXPECT_EQ(Contar("Titulares"), 3);
}

// A click into a box that shows a stored value selects it, as Tab does, so
// what is typed replaces it (the Km box keeps the cursor where it falls).
TEST_F(Titulares, UnClicEnUnaCajaSeleccionaLoQueMuestra) {
  Tramite(5, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  EntornoSeccion::Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_TipoId", 1, "tit_Apell", "ZAPATA", "tit_Nomb", "Ana",
                                        "tit_Calle", "Calle 7", "tit_Numero", 1234, "tit_EsTitu", "Si"});
  struct Caso {
    const char* caja;
    const char* tecleado;
  };
  const Caso casos[] = {{"txtApellidoT", "PEREZ"}, {"txtNombreT", "Luis"}, {"txtCalleT", "Calle 9"}, {"txtNumeroT", "12"}};
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(1)");
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.caja);
      auto* caja = qobject_cast<QLineEdit*>(v.Buscar(c.caja));
      ASSERT_NE(caja, nullptr);
      ASSERT_FALSE(caja->text().isEmpty());
      QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
      QTest::keyClicks(caja, c.tecleado);
      EXPECT_EQ(caja->text(), QString(c.tecleado));
    }
    Boton(v, "cmdMant(5)");
    Boton(v, "cmdMant(3)");
  }));
}

// Class 13, type 1305: the first owner is the registered one and names the
// parcel, cut to the column's 45 characters; the completeness check then no
// longer asks for the owners.
TEST_F(Titulares, Clase13RegistradoNombraLaParcela) {
  Tramite(6, 13, 1305);
  Parcela(1, {"det_Intere", "*", "det_Clave", "*"});
  ParcelaActual(1);
  Guion().Responder(vbOK);
  EXPECT_FALSE(Navegador().ControlarDeclaracion());
  // The refusal names the owners' window of the parcel that lacks them.
  const QStringList refusal = Cuadros().filter("Debe Cargar Datos Completos de los Titulares");
  ASSERT_EQ(refusal.size(), 1);
  EXPECT_TRUE(refusal[0].contains("de la Parcela ")) << refusal[0].toStdString();
  const QString largo = QString("APELLIDOMUYLARGO").repeated(3) + "XY";  // 50 characters
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    for (const QString& apellido : {largo, QString("SEGUNDO")}) {
      Boton(v, "cmdMant(0)");
      PersonaFisica(v, apellido, apellido == largo ? kCuitPF : kCuitPF2);
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(M(v).vml_Modo, Consulta);
    }
    EXPECT_EQ(Cuadros(), QStringList{});
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Titular(1, 1).value("tit_estitu").toString(), "Si");
  EXPECT_EQ(Titular(1, 1).value("tit_apell").toString(), largo);
  EXPECT_EQ(Titular(1, 2).value("tit_estitu").toString(), "No");
  EXPECT_EQ(Valor("Select det_Intere From TramitesDetalle Where Id_Ordinal=1").toString(), largo.left(45));
  EXPECT_EQ(Valor("Select det_Clave From TramitesDetalle Where Id_Ordinal=1").toString(), "*");
  Guion().Responder(vbOK);
  Navegador().ControlarDeclaracion();
  EXPECT_FALSE(Cuadros().contains("Debe Cargar Datos Completos de los Titulares"));
}

// Law 10.472: the owner saved on the receiving parcel is carried over the
// owner rows of the other parcels, which keep their keys, kind, mark and
// notified person; a parcel without owners gets none.
TEST_F(Titulares, Ley10472Propaga) {
  Tramite(7, 3, 301);
  vgb_Ley10472 = true;
  Parcela(1, {"Id_TipoParc", 5});
  for (long p : {2, 3, 4}) Parcela(p, {"Id_TipoParc", 6, "det_Tramitar", true});
  for (long p : {2, 3})
    EntornoSeccion::Fila("Titulares", p, {"tit_Ordinal", 7, "tit_TipoId", 2, "tit_Apell", "VIEJO", "tit_EsTitu", "Si",
                                          "tit_Persona", 4});
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    PersonaFisica(v, "NUEVO");
    Domicilio(v);
    Tildar(v.Buscar("OpCalles(2)"), true);
    AceptarYSalir(v);
  }));
  for (long p : {2, 3}) {
    SCOPED_TRACE(p);
    const QVariantMap f = Titular(p, 7);
    EXPECT_EQ(f.value("tit_apell").toString(), "NUEVO");
    EXPECT_EQ(f.value("cuitt").toDouble(), 20123456786.0);
    EXPECT_EQ(f.value("tit_calle").toString(), "Calle 7");
    EXPECT_EQ(f.value("id_provincia").toInt(), 2);
    EXPECT_EQ(f.value("tit_tipoid").toInt(), 2);
    EXPECT_EQ(f.value("tit_estitu").toString(), "Si");
    EXPECT_EQ(f.value("tit_persona").toInt(), 4);
  }
  EXPECT_EQ(Contar("Titulares", "Id_Ordinal=4"), 0);
}

// A registered owner is never deleted, whatever the case of its mark; another
// owner goes from this parcel only.
TEST_F(Titulares, BajaDeRegistrados) {
  Tramite(8, 3, 301);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  for (const char* marca : {"Si", "SI", "si"}) {
    SCOPED_TRACE(marca);
    Ejecutar("Delete From Titulares");
    EntornoSeccion::Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_TipoId", 1, "tit_Apell", "A", "tit_EsTitu", marca});
    ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
      Guion().Responder(vbOK);
      Boton(v, "cmdMant(2)");
      EXPECT_EQ(Cuadros(), QStringList{"No Puede dar de Baja a un Titular Registrado"});
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Contar("Titulares"), 1);
  }
  Ejecutar("Update Titulares Set tit_EsTitu='No'");
  EntornoSeccion::Fila("Titulares", 2, {"tit_Ordinal", 1, "tit_TipoId", 1, "tit_Apell", "A", "tit_EsTitu", "No"});
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Guion().Responder(vbNo).Responder(vbYes);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(Contar("Titulares"), 2);
    Boton(v, "cmdMant(2)");
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Cuadros(), (QStringList{"Confirma Eliminar el Titular Seleccionado ?", "Confirma Eliminar el Titular Seleccionado ?"}));
  EXPECT_EQ(Contar("Titulares", "Id_Ordinal=1"), 0);
  EXPECT_EQ(Contar("Titulares", "Id_Ordinal=2"), 1);
  EXPECT_EQ(Marca("titu"), "vacio");
}

// A natural person stored without first names (class 20 admits it): "Copiar"
// is offered when the window reads its owners, and pressing it copies
// nothing and disables the button; the clipboard keeps what it held.
TEST_F(Titulares, CopiarSinNombresSeNiegaAlPulsarlo) {
  Tramite(21, 20, 2001);
  Parcela(1);
  ParcelaActual(1);
  Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_TipoId, tit_Apell, tit_Nomb, tit_EsTitu) "
           "Values (?, 21, 1, 1, 1, 'Sosa', ' ', 'No')", {prueba::kCuit});
  vgo_Copia = {};
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    EXPECT_TRUE(v.Buscar("cmdCopiarT")->isEnabled());
    Boton(v, "cmdCopiarT");
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_FALSE(v.Buscar("cmdCopiarT")->isEnabled());
    EXPECT_FALSE(vgo_Copia.hay);
    Boton(v, "cmdMant(3)");
  }));
}

// Copy and paste: their messages, and a legal-person copy pasted on another
// parcel (natural-person entries emptied, document "0", the CUIT in both boxes).
TEST_F(Titulares, CopiarYPegar) {
  Tramite(9, 3, 301);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    EXPECT_FALSE(v.Buscar("cmdPegarT")->isEnabled());
    Boton(v, "cmdMant(0)");
    PersonaJuridica(v, "Cooperativa El Sur");
    Domicilio(v);
    Tildar(v.Buscar("OpCalles(2)"), true);
    Boton(v, "cmdMant(4)");
    Boton(v, "cmdMant(1)");
    Guion().Responder(vbOK);
    Boton(v, "cmdCopiarT");
    EXPECT_EQ(Cuadros(), QStringList{"Los Datos pueden Copiarse Sólo si antes fueron Confirmados"});
    EXPECT_FALSE(vgo_Copia.hay);
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    Boton(v, "cmdCopiarT");
    EXPECT_TRUE(vgo_Copia.hay);
    Guion().Responder(vbOK);
    Boton(v, "cmdPegarT");
    EXPECT_EQ(Cuadros(), QStringList{"Debe Agregar o Modificar un Titular para poder Pegar los Datos Copiados"});
    Boton(v, "cmdMant(3)");
  }));
  Fila(1);
  ASSERT_EQ(vgl_OrdParcela, 2);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    EXPECT_TRUE(v.Buscar("cmdPegarT")->isEnabled());
    Boton(v, "cmdMant(0)");
    Guion().Responder(vbNo);
    Boton(v, "cmdPegarT");
    EXPECT_TRUE(forms::Caption(v.Buscar("txtRazSoc")).isEmpty());
    Guion().Responder(vbYes);
    Boton(v, "cmdPegarT");
    ASSERT_EQ(ServicioDialogos::Mostrados().size(), 2u);
    EXPECT_EQ(ServicioDialogos::Mostrados()[1].texto, "Confirma Pegar los Datos Copiados del Titular");
    EXPECT_EQ(ServicioDialogos::Mostrados()[1].titulo, "ATENCION !!!");
    Cuadros();
    EXPECT_TRUE(v.Ctl<QRadioButton>("optPJ")->isChecked());
    EXPECT_EQ(forms::Caption(v.Buscar("txtDocumentoT")), "0");
    EXPECT_EQ(forms::Caption(v.Buscar("txtApellidoT")), "");
    EXPECT_EQ(forms::Caption(v.Buscar("txtCuitT")), kCuitPJ);
    EXPECT_EQ(forms::Caption(v.Buscar("txtCuitPJ")), kCuitPJ);
    EXPECT_EQ(M(v).vml_Modo, Alta);
    AceptarYSalir(v);
  }));
  const QVariantMap f = Titular(2, 1);
  EXPECT_EQ(f.value("tit_razsoc").toString(), "Cooperativa El Sur");
  EXPECT_EQ(f.value("id_natjur").toInt(), 5);
  EXPECT_EQ(f.value("cuitpj").toDouble(), 30712345671.0);
  EXPECT_EQ(f.value("tit_calle").toString(), "Calle 7");
  EXPECT_EQ(f.value("id_provincia").toInt(), 2);
}

// A natural person with every entry of the identity and the address,
// copied on one parcel and pasted into a new owner of another: the pasted
// owner's row is the copied one, column by column, but for its parcel.
TEST_F(Titulares, CopiaDeUnaPersonaFisicaEntreParcelas) {
  Tramite(9, 3, 301);
  Parcela(1);
  Parcela(2);
  ParcelaActual(1);
  CopiarALaSegunda(
      [&](Ventana& v) {
        PersonaFisica(v, "GOMEZ");
        Domicilio(v);
        for (const auto& [caja, texto] : {std::pair{"txtKmT", "12"}, std::pair{"txtCuerpoT", "B"},
                                          std::pair{"txtDeptoT", "4"}, std::pair{"txtCPA", "B1900ABC"},
                                          std::pair{"txtCCT", "77"}})
          Escribir(v.Buscar(caja), texto);
        Tildar(v.Buscar("chkMed"), true);
        Tildar(v.Buscar("OpCalles(0)"), true);
        Escribir(v.Buscar("txtEntre1T"), "Calle 8");
        Escribir(v.Buscar("txtEntre2T"), "Calle 9");
      },
      [](Ventana&) {},
      [&](Ventana& v) {
        EXPECT_TRUE(v.Ctl<QRadioButton>("optPF")->isChecked());
        EXPECT_TRUE(Visible(v, "txtEntre2T"));
        Boton(v, "cmdMant(4)");
        EXPECT_EQ(Cuadros(), QStringList{"Confirma Pegar los Datos Copiados del Titular"});
        EXPECT_EQ(M(v).vml_Modo, Consulta);
        Boton(v, "cmdMant(3)");
      });
  if (HasFatalFailure()) return;
  QVariantMap copiada = Titular(1, 1);
  QVariantMap pegada = Titular(2, 1);
  ASSERT_FALSE(pegada.isEmpty());
  EXPECT_EQ(copiada.value("tit_entre1").toString(), "Calle 8");
  EXPECT_EQ(copiada.value("tit_km").toInt(), 12);
  copiada.remove("id_ordinal");
  pegada.remove("id_ordinal");
  for (auto it = copiada.begin(); it != copiada.end(); ++it)
    EXPECT_EQ(pegada.value(it.key()), it.value()) << it.key().toStdString();
}

// Every box of the window goes through the clipboard: each entry of the
// identity and the address that a user can type into, filled (by its own
// value where its rule asks one, a value of its kind otherwise), saved and
// copied on one parcel, then pasted into a new owner of another, shows there
// what it showed when it was copied; the same for the lists and the check
// boxes. A box the clipboard leaves out stays empty and is named.
TEST_F(Titulares, CadaCajaPasaPorElPortapapeles) {
  const struct {
    const char* nombre;
    bool fisica;
    const char* opcion;  // the street option: the between streets' boxes or the corner's
  } casos[] = {
      {"persona física, entre calles", true, "OpCalles(0)"},
      {"persona jurídica, esquina", false, "OpCalles(1)"},
  };
  const QMap<QString, QString> propios{{"txtKmT", "12"},         {"txtCuerpoT", "B"},      {"txtDeptoT", "4"},
                                       {"txtCPA", "B1900ABC"},   {"txtCCT", "77"},         {"txtEntre1T", "Calle 8"},
                                       {"txtEntre2T", "Calle 9"}, {"txtEsquinaT", "Calle 10"}};
  long id = 20;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Tramite(++id, 3, 301);
    Parcela(1);
    Parcela(2);
    ParcelaActual(1);
    // What each visible entry showed once saved, by name.
    QMap<QString, QString> mostrado;
    auto leer = [](Ventana& v) {
      QMap<QString, QString> m;
      for (QWidget* w : v.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) m[w->objectName()] = e->text();
        else if (auto* k = qobject_cast<QComboBox*>(w)) m[w->objectName()] = k->currentText();
        else if (auto* k = qobject_cast<QCheckBox*>(w)) m[w->objectName()] = k->isChecked() ? "1" : "0";
        else if (auto* o = qobject_cast<QRadioButton*>(w)) m[w->objectName()] = o->isChecked() ? "1" : "0";
      }
      return m;
    };
    auto llenar = [&](Ventana& v) {
      if (c.fisica) PersonaFisica(v, "GOMEZ");
      else PersonaJuridica(v, "Cooperativa El Sur");
      Domicilio(v);
      Tildar(v.Buscar("chkMed"), true);
      Tildar(v.Buscar(c.opcion), true);
      int n = 0;
      for (QLineEdit* e : v.findChildren<QLineEdit*>()) {
        if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || !e->text().trimmed().isEmpty()) continue;
        const QString nombre = e->objectName();
        QString valor = propios.value(nombre);
        if (valor.isEmpty()) {
          if (qobject_cast<Brenlo*>(e)) valor = c.fisica ? kCuitPF : kCuitPJ;
          else if (auto* t = qobject_cast<TelvarBox*>(e); t && t->EsNumerico()) valor = "7";
          else valor = "C" + QString::number(++n);
        }
        Escribir(e, valor);
      }
      for (QLineEdit* e : v.findChildren<QLineEdit*>()) {
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
          EXPECT_FALSE(e->text().trimmed().isEmpty()) << e->objectName().toStdString() << " was left empty";
        }
      }
    };
    CopiarALaSegunda(llenar, [&](Ventana& v) { mostrado = leer(v); }, [&](Ventana& v) {
      EXPECT_EQ(Cuadros(), QStringList{"Confirma Pegar los Datos Copiados del Titular"});
      const QMap<QString, QString> pegado = leer(v);
      for (auto it = mostrado.begin(); it != mostrado.end(); ++it) {
        // The class-20 role does not travel.
        if (it.key() == "cboPersona" || !v.Buscar(it.key()) || !v.Buscar(it.key())->parentWidget()) continue;
        const QString marco = v.Buscar(it.key())->parentWidget()->objectName();
        if (!marco.startsWith("fraP") && !marco.startsWith("fraTit")) continue;
        EXPECT_EQ(pegado.value(it.key()), it.value()) << it.key().toStdString() << ": copied as \""
                                                      << it.value().toStdString() << "\", pasted as \""
                                                      << pegado.value(it.key()).toStdString() << "\"";
      }
      Boton(v, "cmdMant(5)");
      Boton(v, "cmdMant(3)");
    });
    if (HasFatalFailure()) return;
    declaration::DescargarLista();
  }
}

// A ten-digit registration number does not fit its column: the error shows
// once, nothing is stored, and the window keeps its mode and entries.
TEST_F(Titulares, InscripcionDeDiezDigitos) {
  Tramite(10, 13, 1305);
  vgb_Ley10472 = false;
  Parcela(1, {"det_Intere", "*"});
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    PersonaJuridica(v, "Cooperativa El Sur", "9999999999");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("Desbordamiento")) << c[0].toStdString();
    EXPECT_EQ(Contar("Titulares"), 0);
    EXPECT_EQ(Valor("Select det_Intere From TramitesDetalle").toString(), "*");
    EXPECT_EQ(M(v).vml_Modo, Alta);
    EXPECT_EQ(forms::Caption(v.Buscar("txtNroInsc")), "9999999999");
    EXPECT_EQ(forms::Caption(v.Buscar("txtRazSoc")), "Cooperativa El Sur");
    Escribir(v.Buscar("txtNroInsc"), "99999");
    Boton(v, "cmdMant(4)");
    EXPECT_EQ(M(v).vml_Modo, Consulta);
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("Titulares"), 1);
  EXPECT_EQ(Valor("Select det_Intere From TramitesDetalle").toString(), "Cooperativa El Sur");
}

// The owner row, the law-10.472 carry-over and the parcel update are one
// save: when the carry-over fails nothing of it stays, and the window keeps
// its mode and entries.
TEST_F(Titulares, PropagacionFallidaDeshaceElTitular) {
  Tramite(11, 3, 301);
  vgb_Ley10472 = true;
  Parcela(1, {"Id_TipoParc", 5});
  Parcela(2, {"Id_TipoParc", 6, "det_Tramitar", true});
  EntornoSeccion::Fila("Titulares", 2, {"tit_Ordinal", 1, "tit_TipoId", 1, "tit_Apell", "VIEJO", "tit_EsTitu", "No"});
  ParcelaActual(1);
  Nativo("CREATE TRIGGER falla BEFORE UPDATE ON Titulares WHEN OLD.Id_Ordinal=2 BEGIN SELECT RAISE(ABORT, 'propagación rechazada'); END");
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    Boton(v, "cmdMant(0)");
    PersonaFisica(v, "NUEVO");
    Guion().Responder(vbOK);
    Boton(v, "cmdMant(4)");
    const QStringList c = Cuadros();
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].contains("propagación rechazada")) << c[0].toStdString();
    EXPECT_EQ(M(v).vml_Modo, Alta);
    EXPECT_EQ(forms::Caption(v.Buscar("txtApellidoT")), "NUEVO");
    EXPECT_EQ(Contar("Titulares", "Id_Ordinal=1"), 0);
    Boton(v, "cmdMant(5)");
    EXPECT_EQ(M(v).vml_Modo, ConsultaVacia);
    EXPECT_FALSE(Visible(v, "cmdMant(4)"));
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Titular(2, 1).value("tit_apell").toString(), "VIEJO");
}

// The navigator's guards still refuse these nodes before any window opens.
TEST_F(Titulares, GuardasDelNavegador) {
  Tramite(12, 3, 301);
  vgb_Ley10472 = true;
  Parcela(1, {"Id_TipoParc", 5});
  Parcela(2, {"Id_TipoParc", 6, "det_Tramitar", true});
  ParcelaActual(1);
  struct Caso {
    int fila;
    const char* nodo;
    const char* aviso;
  };
  const Caso casos[] = {
      {0, "ubic", "Los Datos de Ubicación/Domicilio Postal Sólo se Cargan en las Parcelas Integradas"},
      {0, "ante", "Los Datos de Antecedentes de Empadronamiento Sólo se Cargan en las Parcelas Integradas"},
      {0, "plaant", "Los Datos de Plano Antecedente Sólo se Cargan en las Parcelas Integradas"},
      {0, "ires", "Los Datos de Inscripción de Dominio Sólo se Cargan en las Parcelas Integradas"},
      {1, "titu", "Los Datos de Titulares Sólo se Cargan en la Parcela Receptora"},
  };
  int probados = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    Fila(c.fila);
    // The tree offers only what the parcel's type allows.
    if (!Navegador().tvwDatos()->Nodes(c.nodo)) continue;
    ++probados;
    Guion().Responder(vbOK);
    EXPECT_FALSE(AbrirNodo(c.nodo, [](Ventana& v) { v.Unload(); }));
    EXPECT_EQ(Cuadros(), QStringList{QString::fromUtf8(c.aviso)});
  }
  EXPECT_GE(probados, 4);
}

}  // namespace
}  // namespace kvx::sections

#include <QAccessible>

#include "platform/forms/Accesibilidad.h"

namespace kvx::sections {
namespace {

// A required datum missing at Acep: while its box is up, "Canc" and then
// "Salir" pressed through the accessibility tree do nothing; the edit stays
// as typed, the row as saved, the window open; once the box is answered the
// user goes on.
TEST_F(Titulares, NadaActuaMientrasLaCajaDeUnDatoFaltanteEstaArriba) {
  struct Caso {
    const char* nodo;
    const char* entrada;  // the entry emptied before Acep
    QString aviso;
    const char* columna;  // what the saved row holds
    QString guardado;
  };
  const Caso casos[] = {
      {"titu", "txtNombreT", "Debe completar el dato \"Nombre/s\".", "Select tit_Nomb From Titulares", "Juan Carlos"},
      {"ubic", "txtCalleU", "Debe completar el dato \"Calle\".", "Select dom_CalleU From Domicilios", "Calle 12"},
  };
  InstalarAccesibilidad();  // as the program's start does
  Tramite(7, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nodo);
    ASSERT_TRUE(AbrirNodo(c.nodo, [&](Ventana& v) {
      Boton(v, "cmdMant(0)");
      if (QString(c.nodo) == "titu") {
        PersonaFisica(v, "GOMEZ");
        Domicilio(v);
      } else {
        Escribir(v.Buscar("txtCalleU"), "Calle 12");
        Tildar(v.Buscar("chkSNU"), true);
        Escribir(v.Buscar("txtLocaU"), "Tandil");
        Elegir(v.Buscar("cboProvUbi"), "Provincia 02");
        Escribir(v.Buscar("txtCPU"), "7000");
      }
      Boton(v, "cmdMant(4)");
      ASSERT_EQ(M(v).vml_Modo, Consulta) << Cuadros().join(" | ").toStdString();
      Boton(v, "cmdMant(1)");
      Escribir(v.Buscar(c.entrada), "");
      Guion().Responder(vbOK, [&] {
        PresionarAccesible(v.Buscar("cmdMant(5)"));
        PresionarAccesible(v.Buscar("cmdMant(3)"));
      });
      Boton(v, "cmdMant(4)");
      EXPECT_EQ(Cuadros(), QStringList{c.aviso});
      EXPECT_TRUE(v.isVisible());
      EXPECT_EQ(M(v).vml_Modo, Modificacion);
      EXPECT_EQ(Texto(v, c.entrada), "");
      EXPECT_EQ(Valor(c.columna).toString(), c.guardado);
      Boton(v, "cmdMant(5)");
      EXPECT_EQ(M(v).vml_Modo, Consulta);
      Boton(v, "cmdMant(3)");
    }));
    EXPECT_EQ(Valor(c.columna).toString(), c.guardado);
  }
}

}  // namespace
}  // namespace kvx::sections

namespace kvx::sections {
namespace {

// A wrong CUIT is refused in the CUIT box's own words, whether the user
// leaves the box first or presses Acep without leaving it: the same box,
// the same title, and nothing saved.
TEST_F(Titulares, UnCuitErroneoSeDiceConLaCajaDelCampo) {
  Tramite(8, 3, 301);
  Parcela(1);
  ParcelaActual(1);
  ASSERT_TRUE(AbrirNodo("titu", [&](Ventana& v) {
    for (bool dejarLaCaja : {true, false}) {
      SCOPED_TRACE(dejarLaCaja ? "dejando la caja" : "sin dejarla");
      Boton(v, "cmdMant(0)");
      Domicilio(v);
      PersonaFisica(v, "GOMEZ", "20123456780");  // wrong check digit, typed last
      Guion().Responder(vbOK);
      if (dejarLaCaja) {
        Guion().Responder(vbOK);
        v.activateWindow();
        QApplication::setActiveWindow(&v);
        v.Buscar("txtApellidoT")->setFocus(Qt::TabFocusReason);
      }
      PresionarAccesible(v.Buscar("cmdMant(4)"));
      const auto& m = Guion().Mostrados();
      ASSERT_EQ(m.size(), dejarLaCaja ? 2u : 1u);
      for (const auto& d : m) {
        EXPECT_EQ(d.texto, "Cuit Erroneo");
        EXPECT_EQ(d.titulo, m.front().titulo);
        EXPECT_EQ(d.icono, m.front().icono);
      }
      EXPECT_EQ(M(v).vml_Modo, Alta);
      Guion().Responder(vbOK);  // the box refuses it again as Canc takes the focus
      Boton(v, "cmdMant(5)");
      ServicioDialogos::Limpiar();
    }
    Boton(v, "cmdMant(3)");
  }));
  EXPECT_EQ(Contar("Titulares"), 0);
}

}  // namespace
}  // namespace kvx::sections
