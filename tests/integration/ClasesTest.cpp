// Every type of classes 1, 2 and 21 whose parcels of origin are handled in a
// way of their own, walked as a user walks it from the procedure list to
// "Trámite Finalizado": the header, the parcels of origin, every parcel of
// the identification, the owners and the technical report through their
// windows from the navigator's tree. Each refusal met on the way must name a
// window or a parcel the user can go to, and the walk goes there.
// Then types 1304 and 302 and every type of the catalog's classes walked on
// to their package, every node their tree offers filled, through the drawing
// and CAD steps their closing offers; class 11 through its block survey to
// the survey's own package.

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <optional>

#include "Instalacion.h"
#include "audit/frmAuditoria.h"
#include "common/Comunes.h"
#include "declaration/frmLista.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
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
#include "transfer/Documentos.h"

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
  const char* subparcela = nullptr;  // typed where the identification shows the box
  bool ucReunida = false;            // "Con Unidad Complementaria (UC) reunida."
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
    GuionModal modal([&](Ventana& w) {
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
    return abierta;
  }
  static int Filas(GrillaDatos* g) { return g->Vista()->model()->rowCount(); }

  // The header of a new procedure with what its class asks for, accepted.
  // `siguiente` drives the modal windows the header's Siguiente leads to
  // (class 11: the survey list and the windows it opens) and must close them.
  void Cabecera(const Tipo& t, const std::function<void(Ventana&)>& siguiente = {}) {
    procedure::frmPpal& f = Instancia<procedure::frmPpal>();
    Mostrar(f);
    Pulsar(f.Buscar("cmdMant(0)"));
    const QString clase = Valor("Select tra_Descr From TipoTramite Where Id_Tipo=?", {qlonglong(t.clase)}).toString();
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboClase"), clase)) << clase.toStdString();
    Salir(f.Buscar("cboClase"));
    // Class 20: the origin its type admits (an inspection comes from EX, the
    // QZN types from QZN) and the origin procedure's number.
    if (f.Buscar("cboOrigen")->isVisible()) {
      const char* origen = t.tipo == 2006 ? "EX" : t.tipo >= 2007 ? "QZN" : "WDR";
      ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboOrigen"), origen)) << origen;
      Salir(f.Buscar("cboOrigen"));
    }
    const QString tipo = Valor("Select str_Descr From TramitesSub Where Id_SubTra=?", {qlonglong(t.tipo)}).toString();
    ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboSubTra"), tipo)) << tipo.toStdString();
    Salir(f.Buscar("cboSubTra"));
    if (f.Buscar("cboDestino")->isVisible()) {
      ASSERT_TRUE(Elegir(f.Ctl<ComboBox>("cboDestino"), "INMUEBLE URBANO"));
      Salir(f.Buscar("cboDestino"));
      if (f.Buscar("cboDestinoSub")->isVisible()) {
        ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboDestinoSub")));
      }
    }
    if (f.Buscar("OpProfesion(1)")->isVisible()) Pulsar(f.Buscar("OpProfesion(1)"));
    // Class 7: presented by a professional, the first of the list.
    if (f.Buscar("OpEnCarac(0)")->isVisible()) {
      Pulsar(f.Buscar("OpEnCarac(0)"));
      if (f.Buscar("cboProfes")->isVisible() && f.Buscar("cboProfes")->isEnabled()) {
        ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboProfes")));
      }
    }
    if (f.Buscar("cboMotivos")->isVisible()) {
      ASSERT_TRUE(ElegirPrimero(f.Ctl<ComboBox>("cboMotivos")));
    }
    if (f.Buscar("txtTramiteWdr")->isVisible()) Escribir(f.Buscar("txtTramiteWdr"), "7340021");
    Escribir(f.Buscar("txtAclara"), QString("Tramite %1").arg(t.tipo));
    Pulsar(f.Buscar("cmdMant(4)"));
    ASSERT_EQ(Cuadros(), QStringList{});
    tramite_ = vgl_IdTramite;
    // Class 20 goes through the inspectors window first: the record of the
    // inspection and one responsible inspector, then its Siguiente.
    bool inspeccion = false;
    std::optional<GuionModal> modal;
    modal.emplace([&](Ventana& w) {
      if (w.objectName() != "frmInspectores") {
        if (siguiente) siguiente(w);
        return;
      }
      inspeccion = true;
      Pulsar(w.Buscar("cmdMant(0)"));
      Escribir(w.Buscar("txtNumAviso"), "4521");
      Pulsar(w.Buscar("opFirmado(1)"));
      Escribir(w.Buscar("txtFecha"), "10032024");
      Pulsar(w.Buscar("cmdMant(4)"));
      Pulsar(w.Buscar("cmdAlta(0)"));
      Escribir(w.Buscar("txtLegajo"), "1234");
      Escribir(w.Buscar("txtApellido"), "PEREZ");
      Escribir(w.Buscar("txtNombre"), "JUAN");
      Pulsar(w.Buscar("cmdOk(0)"));
      EXPECT_EQ(Cuadros(), QStringList{});
      Pulsar(w.Buscar("cmdSiguiente"));
      if (w.isVisible()) {
        ADD_FAILURE() << "the inspectors window stayed open: " << Cuadros().join(" | ").toStdString();
        w.Hide();
      }
    });
    Pulsar(f.Buscar("cmdSig"));
    modal.reset();
    EXPECT_EQ(inspeccion, t.clase == 20);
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
  // The identification window of the class: the horizontal-property one for class 13.
  static forms::FrmMantenimiento& Control(long clase) {
    if (clase == 13) return Instancia<parcels::frmControlPH>();
    return Instancia<parcels::frmControl>();
  }
  static bool ControlCargado(long clase) {
    return clase == 13 ? forms::EstaCargada<parcels::frmControlPH>() : forms::EstaCargada<parcels::frmControl>();
  }
  static QVariant FilaControl(Ventana& c, const char* campo) {
    return c.Ctl<forms::ControlDatos>("dtaDatos")->Recordset()->Value(campo);
  }
  static bool Visible(Ventana& c, const char* nombre) {
    QWidget* w = c.Buscar(nombre);
    return w && w->isVisible();
  }

  void Identificacion(const Tipo& t) {
    ASSERT_TRUE(ControlCargado(t.clase));
    forms::FrmMantenimiento& c = Control(t.clase);
    clase_ = t.clase;
    Mostrar(c);
    auto* g = c.Ctl<GrillaDatos>("dbgParti");
    // Every parcel of the procedure is listed, the parcels of origin too.
    ASSERT_EQ(Filas(g), Contar("TramitesDetalle"));
    for (int i = 0; i < Filas(g); ++i) {
      SCOPED_TRACE(i);
      ClicFila(g, i);
      const bool origen = FilaControl(c, "Id_TipoParc").toLongLong() == 1;
      Pulsar(c.Buscar("cmdMant(1)"));
      ASSERT_EQ(c.vml_Modo, forms::Modificacion);
      if (Visible(c, "txtProvisoria")) {
        Escribir(c.Buscar("txtProvisoria"), QString(QChar('A' + i)));
      } else {
        const QStringList partes{"txtCircunscripcion", "2", "txtSeccion", "a", "txtChacraN", "0", "txtChacraL", "0",
                                 "txtQuintaN", "0", "txtQuintaL", "0", "txtFraccionN", "0", "txtFraccionL", "0",
                                 "txtManzanaN", "7", "txtManzanaL", "b", "txtParcelaN", QString::number(10 + i),
                                 "txtParcelaL", "a"};
        for (int k = 0; k + 1 < partes.size(); k += 2) Escribir(c.Buscar(partes[k]), partes[k + 1]);
      }
      if (t.subparcela && Visible(c, "txtSub")) Escribir(c.Buscar("txtSub"), QString::fromUtf8(t.subparcela));
      if (t.ucReunida) {
        ASSERT_TRUE(Visible(c, "chkUCReunida"));
        Pulsar(c.Buscar("chkUCReunida"));
      }
      // The approved plan, where the type asks for it.
      const QStringList plano{"txtPlPdo", "12", "txtPlOrden", "345", "txtPlAno", "2001"};
      for (int k = 0; k + 1 < plano.size(); k += 2)
        if (Visible(c, plano[k].toLatin1().constData()) && c.Buscar(plano[k])->isEnabled()) Escribir(c.Buscar(plano[k]), plano[k + 1]);
      if ((origen || t.clase == 13) && Visible(c, "cmbEstado") && c.Buscar("cmbEstado")->isEnabled()) {
        ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cmbEstado"), QString::fromUtf8(t.estadoOrigen)));
      }
      // What the pre-incorporated data say is ratified, where it is asked.
      if (Visible(c, "chkRatifica") && !c.Ctl<QCheckBox>("chkRatifica")->isChecked() &&
          !c.Ctl<QCheckBox>("chkNoRatifica")->isChecked())
        Pulsar(c.Buscar("chkRatifica"));
      if (Visible(c, "cboDispos") && c.Buscar("cboDispos")->isEnabled() && c.Ctl<ComboBox>("cboDispos")->currentIndex() < 0) {
        ASSERT_TRUE(ElegirPrimero(c.Ctl<ComboBox>("cboDispos")));
      }
      if (Visible(c, "cboNotas") && c.Ctl<ComboBox>("cboNotas")->currentIndex() < 0) {
        ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cboNotas"), "No"));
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
    forms::FrmMantenimiento& c = Control(clase_);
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
      // A report or notes typed on several parcels: the closing says which
      // one the package sends before "Trámite Finalizado".
      const bool aviso = completo && (Contar("InformeTecnico") > 1 || Contar("NotasProfes") > 1);
      if (aviso) guion->Responder(vbOK);
      guion->Responder(completo ? vbYes : vbOK);
      Pulsar(l.Buscar("cmdSiguiente"));
      const QStringList cuadros = Cuadros();
      if (aviso && cuadros.size() == 2 && cuadros[1] == QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?")) {
        avisoCierre_ = cuadros[0];
        return;
      }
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

  // ---- every node the tree offers, filled; the graphic steps; the package ----

  // Inserts one row of a table of the open procedure (per parcel when
  // `ordinal` is given) with the columns and values `mas`.
  void Insertar(const QString& tabla, std::optional<long> ordinal, const QVariantList& mas = {}) {
    QString campos = "Cuit, Id_Tramite", marcas = "?, ?";
    QVariantList v = Clave();
    if (ordinal) {
      campos += ", Id_Ordinal";
      marcas += ", ?";
      v << qlonglong(*ordinal);
    }
    for (int i = 0; i + 1 < mas.size(); i += 2) {
      campos += ", " + mas[i].toString();
      marcas += ", ?";
      v << mas[i + 1];
    }
    vgo_Base->Ejecutar("Insert Into " + tabla + " (" + campos + ") Values (" + marcas + ")", v);
  }
  // A sheet row with every surface given, as the sheet windows store it.
  void Hoja(const char* tabla, long ordinal, const char* numero, const char* unidad, const char* total) {
    Insertar(tabla, ordinal,
             {numero, unidad, "pla_Planta", "PB", "pla_Poligono", QString::number(ordinal), "pla_SupCub", 40.5, "pla_SupSem",
              0.0, "pla_SupDes", 0.0, "pla_Balcon", 0.0, "pla_ep_Int", 0.0, "pla_es_Int", 0.0, "pla_ra_Int", 0.0,
              "pla_SuperP", 0.0, "pla_TotPol", 40.5, total, 40.5, QString(numero) == "pla_NroUF" ? "Id_DestinoUF" : "Id_DestinoUC",
              1, "Id_Estado", 1});
  }

  // What the section window of a node stores for the parcel `o`, written while
  // the window is open from the tree (each window's typing is walked by its
  // own tests and road steps). False for a node this walk has no rows for.
  bool FilasDe(const QString& k, long o) {
    const auto porTramite = [&](const char* tabla) { return Contar(tabla) > 0; };
    if (k == "titu") {
      if (Contar("Titulares", " And Id_Ordinal=" + QString::number(o)) == 0)
        Insertar("Titulares", o, {"tit_Ordinal", 1, "tit_Apell", "PEREZ"});
      vgo_Base->Ejecutar("Update Titulares Set tit_Nomb='JUAN', tit_Calle='MITRE', tit_EsTitu='Si' Where Cuit=? And "
                         "Id_Tramite=? And Id_Ordinal=?", Clave() << qlonglong(o));
    } else if (k == "ires") {
      Insertar("InscripDominio", o, {"ide_Ordinal", 1, "Id_TipoDom", 1});
    } else if (k == "dcat") {
      Insertar("LadosParcela", o, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 10.5, "Id_CaraParc", 1, "lad_Descr", "Frente"});
      Insertar("Superficie", o, {"sup_DomCat", "C", "sup_Metros", 300.0, "sup_TextoDis", "sin discrepancias"});
    } else if (k == "discrepa") {
      if (Contar("Superficie", " And Id_Ordinal=" + QString::number(o) + " And sup_DomCat='C'") == 0)
        Insertar("Superficie", o, {"sup_DomCat", "C", "sup_Metros", 300.0});
      vgo_Base->Ejecutar("Update Superficie Set sup_Discrepa=True Where Cuit=? And Id_Tramite=? And Id_Ordinal=? And "
                         "sup_DomCat='C'", Clave() << qlonglong(o));
    } else if (k == "parDom") {
      Insertar("LadosDominial", o, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 10.5, "Id_CaraParc", 1, "lad_Descr", "Linda"});
      Insertar("Superficie", o, {"sup_DomCat", "D", "sup_Metros", 300.0});
    } else if (k == "infra") {
      if (!porTramite("Infraestructura")) Insertar("Infraestructura", o, {"inf_Agua", true});
    } else if (k == "ubic") {
      Insertar("Domicilios", o, {"dom_CalleU", "CALLE 50", "dom_NumeroU", 1200, "dom_LocaU", "LA PLATA"});
    } else if (k == "ante") {
      Insertar("Origenes", o, {"ori_Ordinal", 1, "ori_Pdo", 12, "ori_Pda", 999});
    } else if (k == "inftec") {
      Insertar("InformeTecnico", std::nullopt, {"Id_OrdPpal", qlonglong(o), "inf_Obser", "Sin novedad"});
    } else if (k == "planUF" || k == "dinm") {
      if (k == "dinm")
        Insertar("DescripcionPH", o, {"des_Pdo", 12, "des_Numero", 4521, "des_Anio", 2015, "des_UnFun", true,
                                      "des_NroUnidad", "1", "Id_Estado", 1, "des_Poligonos", "00-01", "des_SupCub", 40.5,
                                      "des_SupTot", 40.5});
      if (!porTramite("PlanillaUF")) Hoja("PlanillaUF", 1, "pla_NroUF", "1", "pla_TotUF");
      if (k == "dinm" && !porTramite("PlanillaUC")) Hoja("PlanillaUC", 1, "pla_NroUC", "A", "pla_TotUC");
    } else if (k == "planUC") {
      Hoja("PlanillaUC", 1, "pla_NroUC", "A", "pla_TotUC");
    } else if (k == "supcomun") {
      Insertar("PlanillaSC", 1, {"pla_Planta", "PB", "pla_SupCub", 30.0, "pla_SupSem", 0.0, "pla_SupDes", 0.0,
                                 "pla_Balcon", 0.0, "pla_ep_Int", 0.0, "pla_es_Int", 0.0, "pla_ra_Int", 0.0,
                                 "pla_TotLib", 0.0, "pla_TotMT", 1.5, "pla_SuperP", 0.0, "pla_Total", 31.5});
    } else if (k == "fechamens") {
      Insertar("FechaMensura", std::nullopt, {"men_Fecha", QDate(2026, 3, 15)});
    } else if (k == "datprof") {
      Insertar("DatosProfesional", std::nullopt, {"pro_Nombre", "LOPEZ MARTA", "pro_Matricula", "1234", "pro_Cuit",
                                                  27111111119.0, "pro_Profesion", "AGRIMENSORA", "pro_Domicilio", "CALLE 8"});
    } else if (k == "desbienPH") {
      Insertar("DesigBienPH", o, {"ide_Cuartel", "1"});
    } else if (k == "inscdomPH") {
      Insertar("InscripDominioPH", std::nullopt, {"ide_TipoDom", 1, "ide_Descr", "FOLIO", "ide_NroDom", "345", "ide_AnioDom", 2001});
    } else if (k == "planoantPH") {
      Insertar("PlanoAntecedentePH", std::nullopt, {"ant_Pdo", "045", "ant_Orden", "77", "ant_Ano", 1985});
    } else if (k == "acc918") {
      Insertar("Formulario918", o, {"for_Ordinal", 1, "for_Data", QDate(2024, 3, 10), "for_Superficie", 50.0, "for_Tipo", "C",
                                    "for_Formu", "903", "for_Empadro", "A"});
    } else if (k == "supTierra") {
      Insertar("Superficie", o, {"sup_DomCat", "-", "sup_Metros", 500.0});
    } else if (k == "notasProf" || k == "observa") {
      if (Contar("NotasProfes") > 0) return true;
      Insertar("NotasProfes", o, {"not_Juzgado", 1});
    } else if (k == "planoobra") {
      Insertar("PlanoObra", std::nullopt, {"pla_Texto", "EXPTE 4-123/2001"});
    } else if (k == "notasPH") {
      Insertar("NotasPH", 1, {"Id_Nota", 1, "not_Consta", true, "not_Texto", "COCHERA COMUN"});
    } else if (k == "dbien") {
      Insertar("DesigTitulo", o, {"ide_Cuartel", "1"});
    } else if (k == "plaant") {
      Insertar("PlanoAntecedente", o, {"ide_Ordinal", 1, "Id_TipoReg", 1, "ide_PdoA", 12});
    } else if (k == "restr-op") {
      Insertar("Restricciones", o, {"res_Numero", 1, "Id_Tipo", 1, "Id_Clase", 1, "res_EsNota", false});
    } else if (k == "restr-til") {
      Insertar("Restricciones", o, {"res_Numero", 2, "Id_Tipo", 1, "Id_Clase", 99, "res_EsNota", false});
    } else {
      return false;
    }
    return true;
  }

  // The keys of the tree's section nodes (those without children), in tree order.
  static void Hojas(forms::Nodo* n, QStringList& claves) {
    for (forms::Nodo* h = n ? n->Child() : nullptr; h; h = h->Next()) {
      if (h->Children() > 0) Hojas(h, claves);
      else claves << h->Key();
    }
  }

  // Every parcel of the grid and every section node its tree offers: the
  // node opened from the tree as a user opens it, its window's rows written,
  // the node then marked filled. Answers the keys this walk has no rows for.
  QStringList LlenarArbol() {
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    Mostrar(l);
    QStringList sinFilas;
    for (int i = 0; i < Filas(l.dbgParti()); ++i) {
      ClicFila(l.dbgParti(), i);
      QStringList claves;
      Hojas(l.tvwDatos()->Nodes("main"), claves);
      for (const QString& k : claves) {
        SCOPED_TRACE(k.toStdString());
        bool escrito = true;
        const bool abierta = AbrirNodo(l, k.toLatin1().constData(), [&](Ventana& w) {
          escrito = FilasDe(k, vgl_OrdParcela);
          w.Unload();
        });
        EXPECT_EQ(Cuadros(), QStringList{}) << k.toStdString();
        if (!abierta || !escrito) {
          sinFilas << k;
          continue;
        }
        forms::Nodo* n = l.tvwDatos()->Nodes(k);
        EXPECT_TRUE(n && n->Image() == "lleno") << k.toStdString();
      }
    }
    return sinFilas;
  }

  // A drawing with its digest companion, as the drawing template leaves them.
  QString Dibujo(const QString& nombre) {
    const QString carpeta = raiz.filePath("planos");
    QDir().mkpath(carpeta);
    const QString ruta = carpeta + "/" + nombre + ".dwg";
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AC1015 " + nombre.toLatin1());
    f.close();
    QFile sys(carpeta + "/" + nombre + ".sys");
    EXPECT_TRUE(sys.open(QIODevice::WriteOnly));
    f.open(QIODevice::ReadOnly);
    sys.write(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex().toUpper() + "\r\n");
    return ruta;
  }
  // The stand-in CAD program named in the settings, confirming the exchange.
  void ProgramaCad() {
    const QString ajustes = fgs_ArchivoAjustes();
    QDir().mkpath(QFileInfo(ajustes).path());
    QSettings a(ajustes, QSettings::IniFormat);
    a.setValue("Programas/dwg", QStringLiteral(KVX_CAD_SUPLENTE));
    a.sync();
    qputenv("CAD_MODO", "confirmar");
    qputenv("CAD_CARPETA", QFile::encodeName(programa + "/Cad"));
    qputenv("CAD_INFORME", QFile::encodeName(raiz.filePath("cad-informe.txt")));
    qputenv("CAD_DEMORA_MS", "0");
  }

  // Siguiente in the navigator, the graphic steps walked as a user walks
  // them (the scheme drawing chosen in the file dialog, "Interface CAD"
  // accepted), "Trámite Finalizado" answered Yes. The boxes shown on the way.
  QStringList Cerrar(const QString& dibujo) {
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    Mostrar(l);
    QStringList cuadros, pasos;
    std::optional<GuionModal> modal;
    modal.emplace([&](Ventana& w) {
      pasos << w.objectName();
      cuadros << Cuadros();  // the answer queued for the closing question waits for the step
      if (w.objectName() == "frmEsquemaGrafico") {
        guion->Archivo(dibujo);
        Pulsar(w.Buscar("cmdUbica"));
        Pulsar(w.Buscar("cmdSiguiente"));
      } else if (w.objectName() == "frmCad") {
        Pulsar(w.Buscar("cmdAceptar"));
      } else {
        ADD_FAILURE() << "a step this walk does not take: " << w.objectName().toStdString();
        w.Unload();
      }
      cuadros << Cuadros();
      if (w.isVisible()) {  // a step that did not end: left as a user cancels it
        cuadros << w.objectName() + " abierta";
        w.Unload();
      }
      guion->Responder(vbYes);
    });
    // The completeness check alone first: a refusal is answered OK; once it
    // passes, Siguiente runs it again and goes on to the steps and the
    // closing question.
    guion->Responder(vbOK);
    if (!l.ControlarDeclaracion()) return Cuadros();
    Cuadros();
    // A refusal of the graphic steps is an OK box where the closing question
    // was expected: it is told among the boxes, not as a script failure.
    forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
    guion->Responder(vbYes);
    Pulsar(l.Buscar("cmdSiguiente"));
    modal.reset();
    forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado& d) {
      ADD_FAILURE() << "dialog script: Cuadro sin respuesta: [" << d.titulo.toStdString() << "] " << d.texto.toStdString();
    });
    cuadros << Cuadros();
    pasos_ = pasos;
    return cuadros;
  }

  // XML on the procedure list: the package made in a folder of its own.
  QStringList Empaquetar() {
    procedure::frmPpal& f = Instancia<procedure::frmPpal>();
    EXPECT_TRUE(f.isVisible());
    if (!f.Buscar("cmdMant(3)")->isVisible()) return {"no XML button"};
    const QString salida = raiz.filePath(QString("salida%1").arg(tramite_));
    QDir().mkpath(salida);
    guion->Carpeta(salida).Responder(vbOK);
    Pulsar(f.Buscar("cmdMant(3)"));
    QStringList cuadros = Cuadros();
    const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
    if (zips.size() == 1) miembros_ = xml::MiembrosZip(QDir(salida).filePath(zips[0]));
    else miembros_.clear();
    return cuadros;
  }

  // The procedure document of the package Empaquetar made, as its bytes read.
  QString DocumentoEmpaquetado() {
    const QString salida = raiz.filePath(QString("salida%1").arg(tramite_));
    const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
    if (zips.size() != 1) return {};
    return QString::fromLatin1(xml::LeerMiembroZip(QDir(salida).filePath(zips[0]), "KVX.xml"));
  }

  // The technical report typed on the navigator's row `fila` through its window.
  void EscribirInforme(int fila, const QString& texto) {
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    ClicFila(l.dbgParti(), fila);
    ASSERT_TRUE(AbrirNodo(l, "inftec", [&](Ventana& v) {
      const bool hay = Valor("Select count(*) From InformeTecnico Where Cuit=? And Id_Tramite=? And Id_OrdPpal=?",
                             Clave() << qlonglong(vgl_OrdParcela)).toInt() > 0;
      Pulsar(v.Buscar(hay ? "cmdMant(1)" : "cmdMant(0)"));
      if (v.Buscar("OpBien(0)")->isVisible()) Pulsar(v.Buscar("OpBien(0)"));
      Escribir(v.Buscar("txtObser"), texto);
      Pulsar(v.Buscar("cmdMant(4)"));
      EXPECT_EQ(Cuadros(), QStringList{});
      Pulsar(v.Buscar("cmdMant(3)"));
    }));
    EXPECT_EQ(Valor("Select inf_Obser From InformeTecnico Where Cuit=? And Id_Tramite=? And Id_OrdPpal=?",
                    Clave() << qlonglong(vgl_OrdParcela)).toString(), texto);
  }

  QStringList pasos_, miembros_;
  QString avisoCierre_;  // the closing's notice of a report or notes left out
  long tramite_ = 0;
  long clase_ = 0;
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
  // Class 1 lists its derived row last too, and it is refused as class 2's is.
  const Caso casos[] = {
      {{1, 101, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 102, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 103, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 105, 2, false}, {circunscripcion("C"), titulares + origen, titulares + origen2, informe}},
      {{1, 106, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 107, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 108, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 109, 1, false}, {titulares + origen, informe}},
      // No parcel of origin: the parcel the procedure creates must not be
      // built while nothing of origin is, and it takes the owner.
      {{1, 110, 0, false},
       {QString::fromUtf8("Error en el Estado de la Parcela A\rLa Parcela Debe Tener un Estado Distinto de <Construida>"),
        titulares + "A", informe}},
      // "1 Parcela ó Ninguna" with none: as type 110.
      {{1, 107, 0, false},
       {QString::fromUtf8("Error en el Estado de la Parcela A\rLa Parcela Debe Tener un Estado Distinto de <Construida>"),
        titulares + "A", informe}},
      {{1, 113, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 115, 1, false}, {circunscripcion("B"), titulares + origen, informe}},
      {{1, 119, 2, false}, {circunscripcion("C"), titulares + origen, titulares + origen2, informe}},
      {{1, 120, 2, true}, {circunscripcion("C"), titulares + origen, titulares + origen2, informe}},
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

// The one technical report the package carries is the one the user typed:
// typed on the parcel of origin of a class-2 procedure, whose created parcel
// the document writes last, it reaches the office; typed on two rows of a
// class-1 procedure, the closing names the parcel whose report is sent and
// the one whose report is not.
TEST_F(Clases, ElInformeTecnicoEscritoLlegaAlPaquete) {
  ASSERT_TRUE(Arrancar());
  const QString origen = "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0010-00A-000000";
  const QRegularExpression informe("<informeTecnico>\\s*<observacion>([^<]*)</observacion>\\s*</informeTecnico>");
  {
    SCOPED_TRACE("clase 2, tipo 204");
    QStringList rechazos;
    Recorrer({2, 204, 1, false}, rechazos, [&] {
      ASSERT_EQ(Instancia<declaration::frmLista>().dbgParti()->Texto(0, 2), origen);
      EscribirInforme(0, "INFORME DEL ORIGEN 204");
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(avisoCierre_, QString());
    const QStringList cuadros = Empaquetar();
    ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
    ASSERT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML en la Carpeta: ")) << cuadros[0].toStdString();
    const QString documento = DocumentoEmpaquetado();
    EXPECT_EQ(documento.count("<informeTecnico>"), 1) << documento.toStdString();
    EXPECT_EQ(informe.match(documento).captured(1), "INFORME DEL ORIGEN 204") << documento.toStdString();
  }
  {
    SCOPED_TRACE("clase 1, tipo 101, dos informes");
    QStringList rechazos;
    Recorrer({1, 101, 1, false}, rechazos, [&] {
      EscribirInforme(0, "INFORME DEL ORIGEN 101");
      EscribirInforme(1, "INFORME DE LA RESULTANTE 101");
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(avisoCierre_,
              QString::fromUtf8("El paquete lleva un solo dato de <Informe Técnico Profesional> por trámite: se enviará el "
                                "de la Parcela B y no se enviará el de la Parcela ") +
                  origen + QString::fromUtf8(". Si debe enviarse otro, cárguelo en <Informe Técnico Profesional> de la "
                                             "Parcela B."));
    const QStringList cuadros = Empaquetar();
    ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
    const QString documento = DocumentoEmpaquetado();
    EXPECT_EQ(documento.count("<informeTecnico>"), 1) << documento.toStdString();
    EXPECT_EQ(informe.match(documento).captured(1), "INFORME DE LA RESULTANTE 101") << documento.toStdString();
  }
}

// The professional's note typed in its window belongs to the procedure: back
// in the parcels of origin, removing the parcel it was saved on (Baja, Yes),
// here the only one, keeps the note; the parcel entered next takes it, the
// procedure closes with it and the package sends it.
TEST_F(Clases, LaNotaDelProfesionalSobreviveALaBajaDeSuParcelaYLlegaAlPaquete) {
  ASSERT_TRUE(Arrancar());
  ProgramaCad();
  const QString dibujo = Dibujo("esquemaNota");
  const Tipo t{4, 401, 1, false, "Sin construir", "1"};
  QStringList rechazos;
  ASSERT_NO_FATAL_FAILURE(Cabecera(t));
  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  declaration::frmLista& l = Instancia<declaration::frmLista>();
  ASSERT_TRUE(AbrirNodo(l, "notasProf", [&](Ventana& v) {
    Pulsar(v.Buscar("cmdMant(0)"));
    if (Visible(v, "txtJuzgado")) {
      Escribir(v.Buscar("txtJuzgado"), "12");
      Escribir(v.Buscar("txtFecha"), "30042021");
      Escribir(v.Buscar("txtMonto"), "1500");
    }
    Escribir(v.Buscar("txtTexto"), "LITIGIO EN CURSO");
    Pulsar(v.Buscar("cmdMant(4)"));
    EXPECT_EQ(Cuadros(), QStringList{});
    Pulsar(v.Buscar("cmdMant(3)"));
  }));
  ASSERT_EQ(Contar("NotasProfes"), 1);

  // Back to the parcels of origin: the parcel goes, the note stays.
  Pulsar(l.Buscar("cmdAnterior"));
  forms::FrmMantenimiento& c = Control(4);
  ASSERT_TRUE(c.isVisible());
  Pulsar(c.Buscar("cmdAnterior"));
  procedure::frmVIL& v = Instancia<procedure::frmVIL>();
  ASSERT_TRUE(v.isVisible());
  guion->Responder(vbYes);
  Pulsar(v.Buscar("cmdMant(2)"));
  ASSERT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Partido-Partida Seleccionado ?"});
  ASSERT_EQ(Contar("TramitesDetalle"), 0);
  EXPECT_EQ(Contar("NotasProfes", " And not_Texto='LITIGIO EN CURSO'"), 1);

  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  EXPECT_EQ(Contar("NotasProfes", " And not_Texto='LITIGIO EN CURSO'"), 1);
  LlenarArbol();  // the other sections; the note typed stays as it is
  const QStringList cierre = Cerrar(dibujo);
  ASSERT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si")
      << cierre.join(" | ").toStdString();
  const QStringList cuadros = Empaquetar();
  ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
  ASSERT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML en la Carpeta: ")) << cuadros[0].toStdString();
  const QString documento = DocumentoEmpaquetado();
  EXPECT_EQ(documento.count("<notasProfesional>"), 1) << documento.toStdString();
  EXPECT_TRUE(documento.contains("LITIGIO EN CURSO")) << documento.toStdString();
}

// A parcel added by "Alt" in the identification of a type that offers it
// (118) is one the procedure creates: it is stored with a kind the package
// carries, the procedure is finished and packaged with it. A parcel an
// earlier version stored with the catalog's own code is refused before the
// folder is asked, naming it and the window that mends it.
TEST_F(Clases, LaParcelaAgregadaEnLaIdentificacionLlegaAlPaquete) {
  ASSERT_TRUE(Arrancar());
  const Tipo t{1, 118, 1, false};
  QStringList rechazos;
  ASSERT_NO_FATAL_FAILURE(Cabecera(t));
  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  forms::FrmMantenimiento& c = Control(1);
  ASSERT_TRUE(Visible(c, "cmdMant(0)"));
  Pulsar(c.Buscar("cmdMant(0)"));
  ASSERT_EQ(c.vml_Modo, forms::Alta);
  EXPECT_EQ(c.Ctl<ComboBox>("cmbTipo")->currentText(), "Provisoria");
  ASSERT_TRUE(Visible(c, "txtProvisoria"));
  Escribir(c.Buscar("txtProvisoria"), "Z");
  ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cmbEstado"), "Sin construir"));
  ASSERT_TRUE(Elegir(c.Ctl<ComboBox>("cboNotas"), "No"));
  Pulsar(c.Buscar("cmdMant(4)"));
  ASSERT_EQ(Cuadros(), QStringList{});
  ASSERT_EQ(c.vml_Modo, forms::Consulta);
  const QVariantList agregada = Clave() << QString("Z");
  EXPECT_EQ(Valor("Select Id_TipoParc From TramitesDetalle Where Cuit=? And Id_Tramite=? And det_LetraPr=?", agregada).toInt(), 3);
  EXPECT_EQ(Valor("Select Id_EstadoP From TramitesDetalle Where Cuit=? And Id_Tramite=? And det_LetraPr=?", agregada).toInt(), 2);
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  ASSERT_NO_FATAL_FAILURE(Cierre(rechazos));
  const QString origen = "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0010-00A-000000";
  EXPECT_EQ(rechazos, (QStringList{QString::fromUtf8("Debe Cargar Obligatoriamente la Circunscripción\rLa Parcela Mostrada, "
                                                     "Z, no la Tiene: Lleva Letra Provisoria; Muestre la Parcela ") +
                                       origen + " y Pulse Siguiente",
                                   QString::fromUtf8("Debe Cargar Datos Completos de los Titulares\rIngrese en la Opción <") +
                                       kTitulares + "> de la Parcela " + origen,
                                   QString::fromUtf8("Debe Cargar el Informe Técnico Profesional")}));
  ASSERT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
  const QStringList cuadros = Empaquetar();
  ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
  EXPECT_TRUE(cuadros[0].startsWith("Se ha Generado el Documento XML en la Carpeta: ")) << cuadros[0].toStdString();
  const QString documento = DocumentoEmpaquetado();
  EXPECT_EQ(documento.count("<parcelaHija>"), 2) << documento.toStdString();
  EXPECT_EQ(documento.count("<letraProvisoria>Z</letraProvisoria>"), 1) << documento.toStdString();
  EXPECT_EQ(documento.count("parcelaDesconocida"), 0);

  // As an earlier version stored it: the package is refused, naming it.
  vgo_Base->Ejecutar("Update TramitesDetalle Set Id_TipoParc=7 Where Cuit=? And Id_Tramite=? And det_LetraPr=?", agregada);
  procedure::frmPpal& f = Instancia<procedure::frmPpal>();
  ASSERT_TRUE(f.Buscar("cmdMant(3)")->isVisible());
  guion->Responder(vbOK).Responder(vbOK);  // no folder is asked
  Pulsar(f.Buscar("cmdMant(3)"));
  EXPECT_EQ(Cuadros(), (QStringList{
                         QString::fromUtf8("Trámite %1: la Parcela Z tiene un Tipo de Parcela que el paquete no lleva.\n"
                                           "Ingrese en la Identificación del Inmueble, elija esa parcela, pulse Mod y Acep "
                                           "(toma el tipo de las parcelas que crea el trámite) y finalice el trámite "
                                           "nuevamente.").arg(tramite_),
                         "No se puede Generar el Archivo XML - Verifique los Datos Ingresados"}));
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "No");
}

}  // namespace
}  // namespace kvx::integracion

namespace kvx::integracion {
namespace {

const QString kFinalizado = QString::fromUtf8("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");
const QString kGenerado = "Se ha Generado el Documento XML en la Carpeta: ";

// A horizontal-property procedure of type 1304 is asked, before its CAD
// exchange, for what the exchange hands over (the sheets, the survey date,
// the professional, the dominial sides...), in nodes its tree offers: every
// node filled, it goes through the scheme drawing and "Interface CAD" to
// "Trámite Finalizado", and XML makes its package with the drawing.
TEST_F(Clases, Tipo1304HastaElPaquete) {
  ASSERT_TRUE(Arrancar());
  ProgramaCad();
  const QString dibujo = Dibujo("esquema1304");
  QStringList rechazos;
  const Tipo t{13, 1304, 1, false, "Construida", "5"};
  ASSERT_NO_FATAL_FAILURE(Cabecera(t));
  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  EXPECT_EQ(rechazos, QStringList{});
  declaration::frmLista& l = Instancia<declaration::frmLista>();
  for (const char* k : {"datprof", "ddom", "parDom", "planUF", "planUC", "supcomun", "fechamens", "desbienPH", "inscdomPH",
                        "planoantPH", "dcat", "ubic", "ante"})
    EXPECT_NE(l.tvwDatos()->Nodes(k), nullptr) << k;
  EXPECT_EQ(LlenarArbol(), QStringList{});
  EXPECT_EQ(Cerrar(dibujo), (QStringList{QString::fromUtf8("Aguarde a que se Cierre la Aplicación CAD"), kFinalizado}));
  EXPECT_EQ(pasos_, (QStringList{"frmEsquemaGrafico", "frmCad"}));
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
  EXPECT_EQ(Valor("Select det_MarcaCAD From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And det_Tipo='Esquema'",
                  Clave()).toString(), "Si");
  const QStringList cuadros = Empaquetar();
  ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
  EXPECT_TRUE(cuadros[0].startsWith(kGenerado)) << cuadros[0].toStdString();
  EXPECT_TRUE(miembros_.contains("esquema1304.dwg")) << miembros_.join(" ").toStdString();
  EXPECT_TRUE(miembros_.contains("KVX.xml")) << miembros_.join(" ").toStdString();
}

// A type 302 whose subparcel is a joined complementary unit and has no
// enlargement reaches no drawing step on its own, while its package must
// carry the scheme drawing: the closing offers the step, and the procedure
// finished through it is packaged with its drawing.
TEST_F(Clases, Tipo302SinAmpliacionHastaElPaquete) {
  ASSERT_TRUE(Arrancar());
  const QString dibujo = Dibujo("esquema302");
  QStringList rechazos;
  const Tipo t{3, 302, 1, false, "Construida", "1A", true};
  ASSERT_NO_FATAL_FAILURE(Cabecera(t));
  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  EXPECT_EQ(rechazos, QStringList{});
  EXPECT_EQ(Valor("Select Id_EstadoC From TramitesDetalle Where Cuit=? And Id_Tramite=?", Clave()).toInt(), 0);
  EXPECT_EQ(LlenarArbol(), QStringList{});
  EXPECT_EQ(Cerrar(dibujo), QStringList{kFinalizado});
  EXPECT_EQ(pasos_, QStringList{"frmEsquemaGrafico"});
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
  const QStringList cuadros = Empaquetar();
  ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
  EXPECT_TRUE(cuadros[0].startsWith(kGenerado)) << cuadros[0].toStdString();
  EXPECT_TRUE(miembros_.contains("esquema302.dwg")) << miembros_.join(" ").toStdString();
  EXPECT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
}

// A class-3 type 306 built: the navigator lists only the parcel of origin,
// so the technical report is typed there, while the parcel the procedure
// creates is written last; the package carries the report typed.
TEST_F(Clases, ElInformeDeUnTipo306ConstruidoLlegaAlPaquete) {
  ASSERT_TRUE(Arrancar());
  const QString dibujo = Dibujo("esquema306");
  const Tipo t{3, 306, 1, false, "Construida"};
  QStringList rechazos;
  ASSERT_NO_FATAL_FAILURE(Cabecera(t));
  ASSERT_NO_FATAL_FAILURE(Origenes(t));
  ASSERT_NO_FATAL_FAILURE(Identificacion(t));
  ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
  declaration::frmLista& l = Instancia<declaration::frmLista>();
  Mostrar(l);
  ASSERT_EQ(Filas(l.dbgParti()), 1);
  EXPECT_EQ(Contar("TramitesDetalle", " And Id_TipoParc=3"), 1);
  LlenarArbol();
  ASSERT_NO_FATAL_FAILURE(EscribirInforme(0, "INFORME DE LA PARCELA 306"));
  const QStringList cierre = Cerrar(dibujo);
  ASSERT_FALSE(cierre.isEmpty());
  EXPECT_EQ(cierre.last(), kFinalizado) << cierre.join(" | ").toStdString();
  ASSERT_EQ(Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString(), "Si");
  const QStringList cuadros = Empaquetar();
  ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
  EXPECT_TRUE(cuadros[0].startsWith(kGenerado)) << cuadros[0].toStdString();
  const QString documento = DocumentoEmpaquetado();
  EXPECT_EQ(documento.count("<informeTecnico>"), 1) << documento.toStdString();
  EXPECT_TRUE(QRegularExpression("<informeTecnico>\\s*<observacion>INFORME DE LA PARCELA 306</observacion>")
                  .match(documento).hasMatch())
      << documento.toStdString();
}

// A built parcel of class 3, types 304 and 309, whose derived row is the
// one shown at the identification's Siguiente: the step names the parcel of
// origin to show, the declaration forms are that parcel's, the navigator's
// "Accesiones" lists them, and what is declared in one reaches the package.
TEST_F(Clases, ConstruidaDeClase3ConLaDerivadaMostradaLlevaSusFormularios) {
  ASSERT_TRUE(Arrancar());
  const QString origen = "012-02-0A-0000-000-0000-000-0000-000-0007-00B-0010-00A-000000";
  for (long tipo : {304, 309}) {
    SCOPED_TRACE(tipo);
    QStringList rechazos;
    const Tipo t{3, tipo, 1, false, "Construida"};
    ASSERT_NO_FATAL_FAILURE(Cabecera(t));
    ASSERT_NO_FATAL_FAILURE(Origenes(t));
    ASSERT_NO_FATAL_FAILURE(Identificacion(t));
    ASSERT_EQ(FilaControl(Control(3), "Id_TipoParc").toLongLong(), 3);  // the derived row shown last
    ASSERT_NO_FATAL_FAILURE(SiguienteAlNavegador(rechazos));
    EXPECT_EQ(rechazos, QStringList{QString::fromUtf8("Debe Cargar Obligatoriamente la Circunscripción\rLa Parcela "
                                                      "Mostrada, B, no la Tiene: Lleva Letra Provisoria; Muestre la "
                                                      "Parcela ") +
                                    origen + " y Pulse Siguiente"});
    const qlonglong parcela =
        Valor("Select Id_Ordinal From TramitesDetalle Where Cuit=? And Id_Tramite=? And Id_TipoParc=1", Clave()).toLongLong();
    const long formularios = Contar("Formularios");
    EXPECT_GT(formularios, 0);
    EXPECT_EQ(Contar("Formularios", " And Id_Ordinal=" + QString::number(parcela)), formularios);
    declaration::frmLista& l = Instancia<declaration::frmLista>();
    Mostrar(l);
    ASSERT_EQ(Filas(l.dbgParti()), 1);
    long listados = -1;
    ASSERT_TRUE(AbrirNodo(l, "acce", [&](Ventana& w) {
      listados = w.Ctl<forms::ControlDatos>("dtaForm")->RecordCount();
      w.Unload();
    }));
    EXPECT_EQ(listados, formularios);
    // Form 903 declared on it, as its wizard stores a building (the wizard
    // and the sketch it leads to are walked by their own tests and road
    // steps): the procedure document the package carries holds the form.
    Insertar("FormuDatas", std::nullopt,
             {"Id_OrdPpal", parcela, "frm_Formu", "903", "Id_Ordinal", 1, "frm_Antece", "N", "frm_Data",
              QDate(2020, 5, 1), "frm_SupCub", 80.0, "frm_SupSemi", 0.0, "id_Destino", 1});
    vgo_Base->Ejecutar("Update Formularios Set frm_Estado='Cargada' Where Cuit=? And Id_Tramite=? And frm_Formu='903'",
                       Clave());
    QDomDocument doc;
    ASSERT_TRUE(transfer::ConstruirDocumentoTramite(*vgo_Base, doc, QString(kCuit).toDouble(), tramite_, "KVX-3"));
    const QDomNodeList formularios903 = doc.elementsByTagName("formulario");
    ASSERT_EQ(formularios903.size(), 1);
    EXPECT_EQ(formularios903.at(0).firstChildElement("tipo").text().trimmed(), "903");
    // Back to the procedure list for the next type.
    guion->Responder(vbYes);
    Pulsar(l.Buscar("cmdCancelar"));
    Cuadros();
  }
}

// Every type of the catalog of the classes whose chain is the procedure
// list (class 20: and its inspectors window), the parcels of origin and the
// parcel identification, walked as a user walks it: every parcel identified ("Sin construir", so no accession
// is declared: the accession wizard and the sketch are walked by their own
// tests and road steps), every node its tree offers filled, Siguiente with
// the drawing steps it offers, "Trámite Finalizado", and XML, whose
// pre-check must let the package be made. A type that ends elsewhere is
// named with what stopped it.
class Catalogo : public Clases {
 protected:
  // What stopped the type, empty when its package was made.
  QString Caminar(const Tipo& t, const QString& dibujo) {
    QStringList rechazos;
    Cabecera(t);
    if (HasFatalFailure()) return "la cabecera";
    Origenes(t);
    if (HasFatalFailure()) return "las parcelas de origen";
    Identificacion(t);
    if (HasFatalFailure()) return "la identificación";
    if (t.clase == 13 && t.tipo == 1303) {
      // Its parcel not built, the identification finishes it at once.
      guion->Responder(vbYes);
      Pulsar(Control(13).Buscar("cmdSiguiente"));
      const QStringList cuadros = Cuadros();
      if (cuadros != QStringList{kFinalizado}) return "la identificación: " + cuadros.join(" | ");
    } else {
      SiguienteAlNavegador(rechazos);
      if (HasFatalFailure()) return "la identificación: " + rechazos.join(" | ");
      const QStringList sinFilas = LlenarArbol();
      const QStringList cierre = Cerrar(dibujo);
      if (Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString() != "Si") {
        // Back to the procedure list for the next type.
        declaration::frmLista& l = Instancia<declaration::frmLista>();
        if (l.isVisible()) {
          guion->Responder(vbYes);
          Pulsar(l.Buscar("cmdCancelar"));
          Cuadros();
        }
        return "el cierre: " + cierre.join(" | ") +
               (sinFilas.isEmpty() ? QString() : " (sin filas: " + sinFilas.join(",") + ")");
      }
    }
    if (Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", Clave()).toString() != "Si")
      return "sin finalizar";
    const QStringList paquete = Empaquetar();
    if (paquete.size() != 1 || !paquete[0].startsWith(kGenerado) || miembros_.isEmpty()) return "el paquete: " + paquete.join(" | ");
    return {};
  }
  void CaminarClase(long clase) {
    ASSERT_TRUE(Arrancar());
    ProgramaCad();
    const QString dibujo = Dibujo(QString("esquema%1").arg(clase));
    // The parcels of origin a type takes, where it is not one.
    const std::map<long, int> origenes{{105, 2}, {110, 0}, {119, 2}, {120, 2}, {219, 2}};
    QList<long> tipos;
    auto rs = vgo_Base->AbrirRecordset("Select Id_SubTra From TramitesSub Order By Id_SubTra", db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
      if (rs->Value(0).toLongLong() / 100 == clase) tipos << long(rs->Value(0).toLongLong());
    rs->Close();
    ASSERT_FALSE(tipos.isEmpty());
    // Types whose closing asks for declared accessions before the sketch: the
    // refusal names the node "Accesiones" their tree offers, whose wizard and
    // the sketch after it are walked by their own tests and road steps.
    const QString accesiones = "el cierre: Debe Cargar las Accesiones Antes de Relacionar el Plano Correspondiente";
    const std::set<long> conAccesiones{303, 313, 803, 903};
    QStringList fallas;
    for (long tipo : tipos) {
      SCOPED_TRACE(tipo);
      // A horizontal-property building is built (1303: not, so that it
      // needs no accession); any other parcel of origin is not.
      const char* estado = clase == 13 && tipo != 1303 ? "Construida" : "Sin construir";
      Tipo t{clase, tipo, origenes.count(tipo) ? origenes.at(tipo) : 1, tipo == 120, estado, "1"};
      const QString falla = Caminar(t, dibujo);
      if (conAccesiones.count(tipo)) {
        if (!falla.startsWith(accesiones) || !falla.contains("acce"))
          fallas << QString("%1: %2").arg(tipo).arg(falla.isEmpty() ? QString("sin pedir accesiones") : falla);
      } else if (!falla.isEmpty()) {
        fallas << QString("%1: %2").arg(tipo).arg(falla);
      }
      if (HasFatalFailure()) break;
    }
    EXPECT_EQ(fallas, QStringList{});
  }

  // ---- class 11: the block survey, its own package ----

  // One line of a survey file in the catalog's layout (`importacion`): every
  // field at its positions, numbers right-aligned with zeros, texts
  // left-aligned with blanks; `valores` by concept, the others zero or blank.
  static QString LineaRelevamiento(const std::map<QString, QString>& valores) {
    QString linea;
    auto rs = vgo_BaseSistema->AbrirRecordset("Select conCepto, tipo, desde, hasta From importacion Order By desde",
                                              db::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
      const QString concepto = rs->Value(0).toString();
      const bool numero = !rs->Value(1).toString().startsWith("Texto");
      const int desde = rs->Value(2).toInt(), largo = rs->Value(3).toInt() - desde + 1;
      const auto v = valores.find(concepto);
      const QString valor = v != valores.end() ? v->second : numero ? "0" : "";
      EXPECT_LE(valor.size(), largo) << concepto.toStdString();
      linea = linea.leftJustified(desde - 1, u' ');
      linea += numero ? valor.rightJustified(largo, u'0') : valor.leftJustified(largo, u' ');
    }
    rs->Close();
    return linea;
  }
  QVariant Parcela(long nro, long pda, const char* columna) {
    return Valor(QString("Select %1 From AuditoriaDetalle Where Cuit=? And det_Nro=? And det_Pda=?").arg(columna),
                 {QString(kCuit).toDouble(), qlonglong(nro), qlonglong(pda)});
  }

  // The import window: the file chosen, imported, the result view and the window left.
  void ImportarRelevamiento(Ventana& w, const QString& archivo, QStringList& cuadros) {
    Mostrar(w);
    guion->Archivo(archivo).Responder(vbOK);
    Pulsar(w.Buscar("cmdImportar"));
    cuadros << Cuadros();
    Pulsar(w.Buscar("cmdSalir"));
    Pulsar(w.Buscar("cmdSalir"));
  }

  // The per-parcel window: each parcel's survey recorded as the window says
  // what it asks of it (the vacant state, the address), then Cerrar.
  void RelevarParcelas(Ventana& w, QStringList& cuadros) {
    Mostrar(w);
    auto* g = w.Ctl<GrillaDatos>("dbgDatas");
    for (int i = 0; i < Filas(g); ++i) {
      SCOPED_TRACE(i);
      ClicFila(g, i);
      Pulsar(w.Buscar("cmdMant(0)"));
      Escribir(w.Buscar("txtFRelev"), "15032026");
      if (forms::Caption(w.Buscar("txtReleva(0)")).trimmed().endsWith("SI")) {
        QTest::mouseClick(w.Ctl<QCheckBox>("chkBaldio"), Qt::LeftButton);
        EXPECT_TRUE(w.Ctl<QCheckBox>("chkBaldio")->isChecked());
      }
      if (forms::Caption(w.Buscar("txtReleva(1)")).trimmed().endsWith("SI")) {
        EXPECT_TRUE(Elegir(w.Ctl<ComboBox>("Cbo_Localidad"), "Localidad 1 - Partido 001"));
        Escribir(w.Buscar("txtCalle"), "ALSINA");
        Escribir(w.Buscar("txtNumero"), "742");
      }
      Pulsar(w.Buscar("cmdMant(1)"));
      cuadros << Cuadros();
      EXPECT_EQ(static_cast<forms::FrmMantenimiento&>(w).vml_Modo, forms::Consulta);
    }
    Pulsar(w.Buscar("cmdCerrar"));
  }

  // The survey list of a class-11 procedure, shown by the procedure list's
  // Siguiente: a survey added, its block file imported, Siguiente to its
  // parcels. Their window's Cerrar shows the list again, no longer modal (it
  // hid itself for them), as a user finds it for what follows.
  void ListaRelevamientos(Ventana& w, long nro, std::map<QString, QStringList>& cuadros) {
    Mostrar(w);
    EXPECT_EQ(w.Caption(), "Relevamiento de Manzana");
    Pulsar(w.Buscar("cmdMant(0)"));
    Escribir(w.Buscar("txtNro"), QString::number(nro));
    Escribir(w.Buscar("txtDescrip"), "Manzana doce");
    Pulsar(w.Buscar("cmdMant(3)"));
    cuadros["alta"] = Cuadros();
    Pulsar(w.Buscar("cmdMant(5)"));
    cuadros["importa"] << Cuadros();
    Pulsar(w.Buscar("cmdSiguiente"));
    cuadros["parcelas"] << Cuadros();
  }

  // A class-11 type walked from the procedure list through its survey to
  // the survey's own package; survey `nro`.
  void CaminarRelevamiento(const Tipo& t, long nro) {
    const QString archivo = raiz.filePath(QString("M%1_manzana.txt").arg(nro));
    {
      // Parcel 1001 asks for its vacant state, 1002 for its address.
      QFile f(archivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      for (const auto& [pda, par, baldio, domicilio] : {std::tuple{"1001", "3", "B", " "}, std::tuple{"1002", "4", " ", "I"}})
        f.write(LineaRelevamiento({{"Partido", "1"}, {"Partida", pda}, {QString::fromUtf8("Circunscripción"), "2"},
                                   {QString::fromUtf8("Sección"), "A"}, {QString::fromUtf8("Manzana Número"), "12"},
                                   {"Manzana Letra", "B"}, {QString::fromUtf8("Parcela Número"), par},
                                   {"Parcela Letra", "a"}, {"Superficie del Terreno", "250,50"},
                                   {QString::fromUtf8("Característica"), "5"},
                                   {QString::fromUtf8("Baldío a Relevar"), baldio}, {"Domicilio a Relevar", domicilio}})
                    .toLatin1() + "\r\n");
    }
    const QString salida = raiz.filePath(QString("relevamiento%1").arg(nro));
    QDir().mkpath(salida);
    std::map<QString, QStringList> cuadros;
    QStringList vistas;
    ASSERT_NO_FATAL_FAILURE(Cabecera(t, [&](Ventana& w) {
      vistas << w.objectName();
      if (w.objectName() == "frmAuditoria") ListaRelevamientos(w, nro, cuadros);
      else if (w.objectName() == "frmImporta") ImportarRelevamiento(w, archivo, cuadros["importa"]);
      else if (w.objectName() == "frmAuditoriaDet") RelevarParcelas(w, cuadros["parcelas"]);
      else ADD_FAILURE() << "a window this walk does not take: " << w.objectName().toStdString();
      // The list stays, shown again by Cerrar; a window still modal is one the walk could not leave.
      const bool lista = w.objectName() == "frmAuditoria" && vistas.contains("frmAuditoriaDet");
      if (w.isVisible() && (!lista || w.isModal())) {
        ADD_FAILURE() << "the walk left " << w.objectName().toStdString() << " open: " << Cuadros().join(" | ").toStdString();
        w.Unload();
      }
    }));
    EXPECT_EQ(vistas, (QStringList{"frmAuditoria", "frmImporta", "frmAuditoriaDet"}));
    ASSERT_TRUE(forms::EstaCargada<audit::frmAuditoria>());
    audit::frmAuditoria& lista = Instancia<audit::frmAuditoria>();
    ASSERT_TRUE(lista.isVisible()) << "Cerrar did not show the survey list again";
    Mostrar(lista);
    guion->Carpeta(salida).Responder(vbOK);
    Pulsar(lista.Buscar("cmdMant(6)"));
    cuadros["paquete"] = Cuadros();
    const QPointer<audit::frmAuditoria> quedo(&lista);
    Pulsar(lista.Buscar("cmdAnterior"));
    EXPECT_TRUE(!quedo || !quedo->isVisible());
    EXPECT_EQ(cuadros["alta"], QStringList{});
    EXPECT_EQ(cuadros["importa"], QStringList{QString::fromUtf8("Importación Correcta\rCantidad de Lineas Leidas:  2")});
    EXPECT_EQ(cuadros["parcelas"], QStringList{});
    const double cuit = QString(kCuit).toDouble();
    EXPECT_EQ(Valor("Select aud_Descrip From Auditoria Where Cuit=? And aud_Nro=?", {cuit, qlonglong(nro)}).toString(),
              "Manzana doce");
    // What was typed for each parcel is stored, the parcel marked surveyed.
    EXPECT_EQ(Valor("Select count(*) From AuditoriaDetalle Where Cuit=? And det_Nro=?", {cuit, qlonglong(nro)}).toInt(), 2);
    for (long pda : {1001, 1002}) {
      SCOPED_TRACE(pda);
      EXPECT_TRUE(Parcela(nro, pda, "det_Cargado").toBool());
      EXPECT_EQ(Parcela(nro, pda, "det_FRelev").toDate(), QDate(2026, 3, 15));
    }
    EXPECT_TRUE(Parcela(nro, 1001, "det_EsBaldio").toBool());
    EXPECT_EQ(Parcela(nro, 1002, "det_Calle").toString(), "ALSINA");
    EXPECT_EQ(Parcela(nro, 1002, "det_Numero").toInt(), 742);
    // The package: one "generated" box, the survey marked generated, and the
    // archive holding the descriptor and the audit document of both parcels.
    const QStringList& paquete = cuadros["paquete"];
    ASSERT_EQ(paquete.size(), 1) << paquete.join(" | ").toStdString();
    EXPECT_TRUE(paquete[0].startsWith(kGenerado)) << paquete[0].toStdString();
    EXPECT_TRUE(Valor("Select aud_generado From Auditoria Where Cuit=? And aud_Nro=?", {cuit, qlonglong(nro)}).toBool());
    const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(zips.size(), 1) << QDir(salida).entryList(QDir::Files).join(" ").toStdString();
    QStringList miembros = xml::MiembrosZip(QDir(salida).filePath(zips[0]));
    miembros.sort();
    EXPECT_EQ(miembros, (QStringList{"Aplicativo.xml", "Fiscalizacion.xml"}));
    const QString fis = QString::fromLatin1(xml::LeerMiembroZip(QDir(salida).filePath(zips[0]), "Fiscalizacion.xml"));
    EXPECT_EQ(fis.count("<efectuoRelevo>S</efectuoRelevo>"), 2) << fis.toStdString();
    EXPECT_TRUE(fis.contains("<esBaldio>S</esBaldio>")) << fis.toStdString();
    EXPECT_TRUE(fis.contains("<calle>ALSINA</calle>")) << fis.toStdString();
    // Anterior: the procedure list again, on the procedure.
    procedure::frmPpal& f = Instancia<procedure::frmPpal>();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(vgl_IdTramite, tramite_);
    EXPECT_EQ(f.Ctl<forms::TelvarBox>("txtAclara")->Text(), QString("Tramite %1").arg(t.tipo));
  }
};

TEST_F(Catalogo, Clase1) { CaminarClase(1); }
TEST_F(Catalogo, Clase2) { CaminarClase(2); }
TEST_F(Catalogo, Clase3) { CaminarClase(3); }
TEST_F(Catalogo, Clase4) { CaminarClase(4); }
TEST_F(Catalogo, Clase7) { CaminarClase(7); }
TEST_F(Catalogo, Clase8) { CaminarClase(8); }
TEST_F(Catalogo, Clase9) { CaminarClase(9); }

// Class 11 ends in the block survey: every type of the class walked through
// its survey list to the survey's own package.
TEST_F(Catalogo, Clase11) {
  ASSERT_TRUE(Arrancar());
  const long primero = 37;  // the first type's survey number, one more for each next type
  long nro = primero;
  auto rs = vgo_Base->AbrirRecordset("Select Id_SubTra From TramitesSub Where Id_SubTra Between 1100 And 1199 Order By Id_SubTra",
                                     db::dbOpenSnapshot);
  QList<long> lista;
  for (; !rs->EOF_(); rs->MoveNext()) lista << long(rs->Value(0).toLongLong());
  rs->Close();
  ASSERT_FALSE(lista.isEmpty());
  for (long tipo : lista) {
    SCOPED_TRACE(tipo);
    ASSERT_NO_FATAL_FAILURE(CaminarRelevamiento({11, tipo, 0, false}, nro++));
  }
  EXPECT_EQ(Valor("Select count(*) From Tramites Where Cuit=? And Id_Tipo=11", {QString(kCuit).toDouble()}).toInt(),
            lista.size());

  // The survey's results also travel in the package of a procedure of
  // another class, when the package action's question is answered Yes and
  // the survey chosen.
  QStringList rechazos;
  ASSERT_NO_FATAL_FAILURE(Recorrer({1, 101, 1, false}, rechazos));
  procedure::frmPpal& f = Instancia<procedure::frmPpal>();
  const QString salida = raiz.filePath("conRelevamiento");
  QDir().mkpath(salida);
  bool elegido = false;
  std::optional<GuionModal> modal;
  modal.emplace([&](Ventana& w) {
    if (w.objectName() == "frmSeleccionAuditoria") {
      auto* lv = w.Ctl<forms::VistaLista>("lvTramites");
      for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(0) == QString::number(primero)) {
          QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(i)).center());
          elegido = true;
        }
      Pulsar(w.Buscar("cmdAceptar"));
    }
    if (w.isVisible()) {
      ADD_FAILURE() << "the package left " << w.objectName().toStdString() << " open";
      w.Unload();
    }
  });
  guion->Carpeta(salida).Responder(vbYes).Responder(vbOK);
  Pulsar(f.Buscar("cmdMant(3)"));
  modal.reset();
  EXPECT_TRUE(elegido);
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 2) << cuadros.join(" | ").toStdString();
  EXPECT_EQ(cuadros[0], QString::fromUtf8("Incluye Resultados de Fiscalización ?"));
  EXPECT_TRUE(cuadros[1].startsWith(kGenerado)) << cuadros[1].toStdString();
  const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
  ASSERT_EQ(zips.size(), 1);
  const QString zip = QDir(salida).filePath(zips[0]);
  EXPECT_TRUE(xml::MiembrosZip(zip).contains("Fiscalizacion.xml")) << xml::MiembrosZip(zip).join(" ").toStdString();
  EXPECT_TRUE(QString::fromLatin1(xml::LeerMiembroZip(zip, "KVX.xml")).contains("<nombreArchivo>Fiscalizacion.xml</nombreArchivo>"));
  EXPECT_TRUE(QString::fromLatin1(xml::LeerMiembroZip(zip, "Fiscalizacion.xml")).contains("<calle>ALSINA</calle>"));
}
TEST_F(Catalogo, Clase13) { CaminarClase(13); }
TEST_F(Catalogo, Clase20) { CaminarClase(20); }
TEST_F(Catalogo, Clase21) { CaminarClase(21); }

}  // namespace
}  // namespace kvx::integracion
