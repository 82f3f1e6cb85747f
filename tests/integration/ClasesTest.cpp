// Every type of classes 1, 2 and 21 whose parcels of origin are handled in a
// way of their own, walked as a user walks it from the procedure list to
// "Trámite Finalizado": the header, the parcels of origin, every parcel of
// the identification, the owners and the technical report through their
// windows from the navigator's tree. Each refusal met on the way must name a
// window or a parcel the user can go to, and the walk goes there.

#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <functional>

#include "Instalacion.h"
#include "declaration/frmLista.h"
#include "parcels/frmControl.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "platform/xml/Zip.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"

namespace kvx::integracion {
namespace {

using forms::ComboBox;
using forms::GrillaDatos;
using forms::Instancia;
using forms::Ventana;
using forms::vbOK;
using forms::vbYes;

const QString kTitulares = QString::fromUtf8("Identificación y Domicilios de los Titulares");

struct Tipo {
  long clase, tipo;
  int origenes;        // parcels of origin the type takes
  bool titularPorParcela;  // one owner per parcel (type 120); else one owner for all
  // The construction state first given to the parcels of origin; the parcels
  // the procedure creates keep the one they were made with until the
  // identification refuses it.
  const char* estadoOrigen = "Construida";
};

class Clases : public Instalacion {
 protected:
  QVariantList Clave() const { return {QString(kCuit).toDouble(), qlonglong(tramite_)}; }
  long Contar(const QString& tabla, const QString& condicion = {}) {
    return Valor("Select count(*) From " + tabla + " Where Cuit=? And Id_Tramite=?" + condicion, Clave()).toInt();
  }

  // A modal section window opened from the navigator's tree with Enter, as a
  // user opens it; `guion` drives it and must close it.
  bool AbrirNodo(declaration::frmLista& l, const char* clave, const std::function<void(Ventana&)>& guion) {
    forms::Nodo* n = l.tvwDatos()->Nodes(clave);
    if (!n) return false;
    bool abierta = false;
    Ventana::AlMostrarModal([&](Ventana& w) {
      abierta = true;
      guion(w);
      if (w.isVisible()) {
        ADD_FAILURE() << "the script left " << w.objectName().toStdString() << " open";
        w.Unload();
      }
    });
    l.tvwDatos()->setFocus();
    l.tvwDatos()->setCurrentItem(n->Item());
    QTest::keyClick(l.tvwDatos(), Qt::Key_Return);
    Ventana::AlMostrarModal({});
    return abierta;
  }
  static int Filas(GrillaDatos* g) { return g->Vista()->model()->rowCount(); }

  // The header of a new procedure with what its class asks for, accepted.
  void Cabecera(const Tipo& t) {
    procedure::frmPpal& f = Instancia<procedure::frmPpal>();
    Mostrar(f);
    Pulsar(f.Buscar("cmdMant(0)"));
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboClase"), QString("Clase %1").arg(t.clase)));
    Salir(f.Buscar("cboClase"));
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboSubTra"), QString("Tipo %1").arg(t.tipo)));
    Salir(f.Buscar("cboSubTra"));
    if (f.Buscar("cboDestino")->isVisible()) {
      ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboDestino"), "INMUEBLE URBANO"));
      Salir(f.Buscar("cboDestino"));
      if (f.Buscar("cboDestinoSub")->isVisible()) {
        ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboDestinoSub")));
      }
    }
    if (f.Buscar("OpProfesion(1)")->isVisible()) Pulsar(f.Buscar("OpProfesion(1)"));
    if (f.Buscar("cboMotivos")->isVisible()) {
      ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboMotivos")));
    }
    Escribir(f.Buscar("txtAclara"), QString("Tramite %1").arg(t.tipo));
    Pulsar(f.Buscar("cmdMant(4)"));
    ASSERT_EQ(Cuadros(), QStringList{});
    tramite_ = vgl_IdTramite;
    Pulsar(f.Buscar("cmdSig"));
    ASSERT_EQ(Cuadros(), QStringList{});
  }

  void Origenes(const Tipo& t) {
    ASSERT_TRUE(forms::EstaCargada<procedure::frmVIL>());
    procedure::frmVIL& v = Instancia<procedure::frmVIL>();
    Mostrar(v);
    for (int i = 0; i < t.origenes; ++i) {
      Pulsar(v.Buscar("cmdMant(0)"));
      Escribir(v.Buscar("txtPartido"), "12");
      Escribir(v.Buscar("txtPartida"), QString::number(345 + i));
      Escribir(v.Buscar("txtInteresado"), t.titularPorParcela ? QString("PEREZ%1").arg(i) : QString("PEREZ"));
      Pulsar(v.Buscar("cmdMant(4)"));
      ASSERT_EQ(Cuadros(), QStringList{});
    }
    Pulsar(v.Buscar("cmdSiguiente"));
    ASSERT_EQ(Cuadros(), QStringList{});
  }

  // Every parcel the identification lists, completed: a nomenclature, or the
  // provisional letter where the window asks for one, and its state.
  void Identificacion(const Tipo& t) {
    ASSERT_TRUE(forms::EstaCargada<parcels::frmControl>());
    parcels::frmControl& c = Instancia<parcels::frmControl>();
    Mostrar(c);
    auto* g = c.Ctl<GrillaDatos>("dbgParti");
    // Every parcel of the procedure is listed, the parcels of origin too.
    ASSERT_EQ(Filas(g), Contar("TramitesDetalle"));
    for (int i = 0; i < Filas(g); ++i) {
      SCOPED_TRACE(i);
      ClicFila(g, i);
      const bool origen = c.dtaDatos()->Recordset()->Value("Id_TipoParc").toLongLong() == 1;
      Pulsar(c.Buscar("cmdMant(1)"));
      ASSERT_EQ(c.vml_Modo, forms::Modificacion);
      if (c.Buscar("txtProvisoria")->isVisible()) {
        Escribir(c.Buscar("txtProvisoria"), QString(QChar('A' + i)));
      } else {
        const QStringList partes{"txtCircunscripcion", "2", "txtSeccion", "a", "txtChacraN", "0", "txtChacraL", "0",
                                 "txtQuintaN", "0", "txtQuintaL", "0", "txtFraccionN", "0", "txtFraccionL", "0",
                                 "txtManzanaN", "7", "txtManzanaL", "b", "txtParcelaN", QString::number(10 + i),
                                 "txtParcelaL", "a"};
        for (int k = 0; k + 1 < partes.size(); k += 2) Escribir(c.Buscar(partes[k]), partes[k + 1]);
      }
      if (origen && c.Buscar("cmbEstado")->isVisible()) {
        ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cmbEstado"), QString::fromUtf8(t.estadoOrigen)));
      }
      Pulsar(c.Buscar("cmdMant(4)"));
      ASSERT_EQ(Cuadros(), QStringList{});
      ASSERT_EQ(c.vml_Modo, forms::Consulta);
    }
  }

  // Siguiente until the navigator takes over; each refusal is answered as
  // its text tells: a parcel whose state is refused gets the state named, a
  // parcel shown without a circunscripción gives way to the one named.
  void SiguienteAlNavegador(QStringList& rechazos) {
    parcels::frmControl& c = Instancia<parcels::frmControl>();
    auto* g = c.Ctl<GrillaDatos>("dbgParti");
    for (int vez = 0; vez < 4; ++vez) {
      guion->Responder(vbOK);
      Pulsar(c.Buscar("cmdSiguiente"));
      if (forms::EstaCargada<declaration::frmLista>() && Instancia<declaration::frmLista>().isVisible()) {
        forms::ServicioDialogos::Limpiar();  // the unused answer
        return;
      }
      const QStringList cuadros = Cuadros();
      ASSERT_EQ(cuadros.size(), 1);
      rechazos << cuadros[0];
      const QString estado = "Error en el Estado de la Parcela ";
      const QString mostrar = "Muestre la Parcela ";
      if (cuadros[0].startsWith(estado)) {
        ASSERT_TRUE(cuadros[0].contains(QString::fromUtf8("Distinto de <Construida>"))) << cuadros[0].toStdString();
        const QString parcela = cuadros[0].mid(estado.size()).section(QChar(13), 0, 0);
        int fila = -1;
        for (int i = 0; i < Filas(g); ++i)
          if (g->Texto(i, 2) == parcela) fila = i;
        ASSERT_GE(fila, 0) << parcela.toStdString();
        ClicFila(g, fila);
        Pulsar(c.Buscar("cmdMant(1)"));
        ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cmbEstado"), "Sin construir"));
        Pulsar(c.Buscar("cmdMant(4)"));
        ASSERT_EQ(Cuadros(), QStringList{});
      } else if (cuadros[0].contains(mostrar)) {
        const QString parcela = cuadros[0].mid(cuadros[0].indexOf(mostrar) + mostrar.size()).section(" y Pulse", 0, 0);
        int fila = -1;
        for (int i = 0; i < Filas(g); ++i)
          if (g->Texto(i, 2) == parcela) fila = i;
        ASSERT_GE(fila, 0) << parcela.toStdString();
        ClicFila(g, fila);
      } else {
        FAIL() << "a refusal that names nothing to do: " << cuadros[0].toStdString();
      }
    }
    FAIL() << "the identification never handed over: " << rechazos.join(" | ").toStdString();
  }

  // The navigator's Siguiente until the procedure is final: the owners named
  // by a refusal are completed in their window, on the parcel it names, and
  // the technical report in its own.
  void Cierre(QStringList& rechazos) {
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    Mostrar(l);
    for (int vez = 0; vez < 8; ++vez) {
      const bool completo = Valor("Select count(*) From Titulares Where Cuit=? And Id_Tramite=? And tit_Nomb Is Null",
                                  Clave()).toInt() == 0 &&
                            Contar("InformeTecnico") > 0;
      guion->Responder(completo ? vbYes : vbOK);
      Pulsar(l.Buscar("cmdSiguiente"));
      const QStringList cuadros = Cuadros();
      ASSERT_EQ(cuadros.size(), 1);
      if (cuadros[0] == QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")) return;
      rechazos << cuadros[0];
      const QString opcion = QString::fromUtf8("Ingrese en la Opción <") + kTitulares + "> de la Parcela ";
      if (cuadros[0].startsWith("Debe Cargar Datos Completos de los Titulares")) {
        ASSERT_TRUE(cuadros[0].contains(opcion)) << cuadros[0].toStdString();
        const QString parcela = cuadros[0].mid(cuadros[0].indexOf(opcion) + opcion.size());
        int fila = -1;
        for (int i = 0; i < Filas(l.dbgParti()); ++i)
          if (l.dbgParti()->Texto(i, 2) == parcela) fila = i;
        ASSERT_GE(fila, 0) << "the grid lists no parcel " << parcela.toStdString();
        ClicFila(l.dbgParti(), fila);
        ASSERT_TRUE(AbrirNodo(l, "titu", [&](Ventana& v) {
          Pulsar(v.Buscar("cmdMant(1)"));
          QTest::mouseClick(v.Ctl<QRadioButton>("optPF"), Qt::LeftButton);
          Escribir(v.Buscar("txtApellidoT"), "PEREZ");
          Escribir(v.Buscar("txtNombreT"), "JUAN");
          Escribir(v.Buscar("txtNacionalidadT"), "ARGENTINA");
          ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cboTipoDocumentoT"), "DNI"));
          Escribir(v.Buscar("txtDocumentoT"), "28123456");
          ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cboTipoCuitT"), "CUIT"));
          Escribir(v.Buscar("txtCuitT"), "27281234566");
          Escribir(v.Buscar("txtCalleT"), "SAN MARTIN");
          Escribir(v.Buscar("txtNumeroT"), "1234");
          QTest::mouseClick(v.Ctl<QRadioButton>("OpCalles(2)"), Qt::LeftButton);
          Escribir(v.Buscar("txtLocalidadT"), "LA PLATA");
          ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cboProvincia"), "Provincia 02"));
          Escribir(v.Buscar("txtCPT"), "1900");
          Pulsar(v.Buscar("cmdMant(4)"));
          EXPECT_EQ(Cuadros(), QStringList{});
          Pulsar(v.Buscar("cmdMant(3)"));
        })) << "no owners node on " << parcela.toStdString();
      } else if (cuadros[0] == QString::fromUtf8("Debe Cargar el Informe Técnico Profesional")) {
        ASSERT_TRUE(AbrirNodo(l, "inftec", [&](Ventana& v) {
          Pulsar(v.Buscar("cmdMant(0)"));
          // The question "bien emplazada" is not asked in these classes.
          EXPECT_FALSE(v.Buscar("OpBien(0)")->isVisible());
          Escribir(v.Buscar("txtObser"), "Sin novedad");
          Pulsar(v.Buscar("cmdMant(4)"));
          EXPECT_EQ(Cuadros(), QStringList{});
          Pulsar(v.Buscar("cmdMant(3)"));
        }));
      } else {
        FAIL() << "a refusal the walk cannot follow: " << cuadros[0].toStdString();
      }
    }
    FAIL() << "the procedure never closed: " << rechazos.join(" | ").toStdString();
  }

  // The whole road of one type, up to the procedure list shown on it final.
  void Recorrer(const Tipo& t, QStringList& rechazos, const std::function<void()>& enNavegador = {}) {
    ASSERT_NO_FATAL_FAILURE(Cabecera(t));
    ASSERT_NO_FATAL_FAILURE(Origenes(t));
    ASSERT_NO_FATAL_FAILURE(Identificacion(t));
    ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
    if (enNavegador) {
      ASSERT_NO_FATAL_FAILURE(enNavegador());
    }
    ASSERT_NO_FATAL_FAILURE(Cierre(rechazos));
    EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
    EXPECT_TRUE(Instancia<procedure::frmPpal>().isVisible());
  }

  long tramite_ = 0;
};

TEST_F(Clases, CadaTipoHastaTramiteFinalizado) {
  ASSERT_TRUE(Arrancar());
  struct Caso {
    Tipo tipo;
    QStringList rechazos;  // the refusals met on the way, in order
  };
  const QString titulares = QString::fromUtf8("Debe Cargar Datos Completos de los Titulares\rIngrese en la Opción <") +
                            kTitulares + "> de la Parcela ";
  const QString origen = "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0010-00A-000000";
  const QString origen2 = "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0011-00A-000000";
  const QString informe = QString::fromUtf8("Debe Cargar el Informe Técnico Profesional");
  // A provisional parcel shown last: the circunscripción is looked for there.
  auto circunscripcion = [&](const char* letra) {
    return QString::fromUtf8("Debe Cargar Obligatoriamente la Circunscripción\rLa Parcela Mostrada, ") + letra +
           ", no la Tiene: Lleva Letra Provisoria; Muestre la Parcela " + origen + " y Pulse Siguiente";
  };
  const Caso casos[] = {
      {{1, 101, 1, false}, {titulares + origen, informe}},
      {{1, 102, 1, false}, {titulares + origen, informe}},
      {{1, 103, 1, false}, {titulares + origen, informe}},
      {{1, 105, 2, false}, {titulares + origen, titulares + origen2, informe}},
      {{1, 106, 1, false}, {titulares + origen, informe}},
      {{1, 107, 1, false}, {titulares + origen, informe}},
      {{1, 108, 1, false}, {titulares + origen, informe}},
      {{1, 109, 1, false}, {titulares + origen, informe}},
      // No parcel of origin: the parcel the procedure creates must not be
      // built while nothing of origin is, and it takes the owner.
      {{1, 110, 0, false},
       {QString::fromUtf8("Error en el Estado de la Parcela A\rLa Parcela Debe Tener un Estado Distinto de <Construida>"),
        titulares + "A", informe}},
      {{1, 113, 1, false}, {titulares + origen, informe}},
      {{1, 115, 1, false}, {titulares + origen, informe}},
      {{1, 119, 2, false}, {titulares + origen, titulares + origen2, informe}},
      {{1, 120, 2, true}, {titulares + origen, titulares + origen2, informe}},
      {{2, 201, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{2, 205, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{2, 215, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{2, 219, 2, false}, {circunscripcion("C"), titulares + origen, titulares + origen2, informe}},
      // Class 21: its parcel of origin is listed, so its owner can be
      // completed; built while the parcel of origin is not, its resulting
      // parcel is refused with the state it needs.
      {{21, 2101, 1, false, "Sin construir"},
       {"Error en el Estado de la Parcela 012-02-0A-0000-000-0000-000-0000-000-0007-00B-0011-00A-000000\r"
        "La Parcela Debe Tener un Estado Distinto de <Construida>, o una Parcela Origen Debe Estar <Construida>",
        titulares + origen, informe}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1/%2").arg(c.tipo.clase).arg(c.tipo.tipo).toStdString());
    QStringList rechazos;
    Recorrer(c.tipo, rechazos);
    EXPECT_EQ(rechazos, c.rechazos);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(Valor("Select count(*) From Tramites Where Cuit=? And tra_Final='Si'", {QString(kCuit).toDouble()}).toInt(),
            int(std::size(casos)));
}

// What is typed in "Atributos" of a class-1 procedure reaches the office: the
// package's procedure document carries it under the parcel it was typed on.
TEST_F(Clases, LosAtributosDeClase1LleganAlPaquete) {
  ASSERT_TRUE(Arrancar());
  QStringList rechazos;
  QVariant atributo;
  Recorrer({1, 103, 1, false}, rechazos, [&] {
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    // The parcel of origin offers no attributes: the office takes none there.
    ASSERT_EQ(l.dbgParti()->Texto(0, 2), "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0010-00A-000000");
    EXPECT_EQ(l.tvwDatos()->Nodes("atri"), nullptr);
    ClicFila(l.dbgParti(), 1);
    ASSERT_TRUE(AbrirNodo(l, "atri", [&](Ventana& v) {
      Pulsar(v.Buscar("cmdMant(1)"));
      auto* lista = v.Ctl<forms::ListaChequeo>("lstAtributos");
      QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
      QTest::keyClick(lista, Qt::Key_Space);
      atributo = lista->ItemData(0);
      Escribir(v.Buscar("txtFondo"), "25,5");
      ASSERT_TRUE(Elegir(v.Ctl<ComboBox>("cboTipoFondo"), "Medido"));
      Pulsar(v.Buscar("cmdMant(4)"));
      EXPECT_EQ(Cuadros(), QStringList{});
      Pulsar(v.Buscar("cmdMant(3)"));
    }));
    EXPECT_EQ(l.tvwDatos()->Nodes("atri")->Image(), "lleno");
  });
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(atributo.isNull());

  procedure::frmPpal& f = Instancia<procedure::frmPpal>();
  ASSERT_TRUE(f.Buscar("cmdMant(3)")->isVisible());
  const QString salida = raiz.filePath("salida");
  ASSERT_TRUE(QDir().mkpath(salida));
  guion->Carpeta(salida).Responder(vbOK);
  Pulsar(f.Buscar("cmdMant(3)"));
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 1);
  ASSERT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML en la Carpeta: ")) << cuadros[0].toStdString();
  const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  const QByteArray documento = xml::LeerMiembroZip(QDir(salida).filePath(zips[0]), "KVX.xml");
  // The attribute under the resulting parcel, between its nomenclature and
  // its partida, as the office reads it.
  const QRegularExpression hija(
      "<parcelaHija>(?:(?!</parcelaHija>).)*</nomenclatura>\\s*<atributoTierra>\\s*<tipoFondo>1</tipoFondo>\\s*"
      "<longitudFondo>00000002550</longitudFondo>\\s*<valorAtributo>\\s*<valor>" +
          QString::number(atributo.toLongLong()) +
          "</valor>\\s*</valorAtributo>\\s*</atributoTierra>\\s*<partidaHija>",
      QRegularExpression::DotMatchesEverythingOption);
  EXPECT_TRUE(hija.match(QString::fromLatin1(documento)).hasMatch()) << documento.toStdString();
  EXPECT_EQ(QString::fromLatin1(documento).count("<atributoTierra>"), 1);
}

}  // namespace
}  // namespace kvx::integracion
