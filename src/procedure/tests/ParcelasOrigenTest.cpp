// The parcels of origin: a class-3 procedure under law 10.472 walked from the
// list, Siguiente's rules by class and type against the rows written, and the
// removal of exactly one parcel's rows.

#include <QCheckBox>

#include <QCoreApplication>
#include <QEvent>

#include "Entorno.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Controles.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/TelvarBox.h"
#include "procedure/Enlaces.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "transfer/InformeYNotas.h"

namespace kvx::prueba {
namespace {

using forms::GrillaDatos;
using forms::Instancia;
using forms::TelvarBox;
using forms::vbOK;
using procedure::frmPpal;
using procedure::frmVIL;

// Fixture for driving frmVIL either through its controls or from seeded rows. Parcela goes through
// the window, so the form's own checks and writes run; Origen writes to the table directly, so a
// test can set up lists the form itself might refuse.
class ParcelasOrigen : public Entorno {
 protected:
  // Types a parcel and presses save. The caller must already have opened an add with cmdMant(0),
  // or be ready to have the current edit saved. The owner is typed only while its box is enabled,
  // because the form locks it once a receiving parcel has fixed the owner. The receptora click
  // toggles the check box, so it ticks the box only if it was clear beforehand.
  void Parcela(frmVIL& v, const QString& pdo, const QString& pda, const QString& titular, bool receptora = false) {
    Escribir(v.Buscar("txtPartido"), pdo);
    Escribir(v.Buscar("txtPartida"), pda);
    if (v.Buscar("txtInteresado")->isEnabled()) Escribir(v.Buscar("txtInteresado"), titular);
    if (receptora) Pulsar(v.Buscar("chkReceptora"));
    Pulsar(v.Buscar("cmdMant(4)"));
  }
  // Inserts a parcel of procedure 1 without any form rule running. No Titulares row is written,
  // and Id_EstadoP and det_Clave stay at the table's defaults, so tests that need an owner row
  // insert it themselves.
  void Origen(long ordinal, long pdo, long pda, const QString& titular, long tipoParc = 1) {
    Ejecutar("Insert Into TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_Pdo, det_Pda, det_Intere, Id_TipoParc, "
             "Id_EstadoC) Values (?, 1, ?, ?, ?, ?, ?, 1)",
             {kCuit, qlonglong(ordinal), qlonglong(pdo), qlonglong(pda), titular, qlonglong(tipoParc)});
  }
};

// Walks one procedure from the list to the next step and back, building on the rows saved so far.
// Every block depends on the state the previous one left, so a new step in the middle must restore
// the mode and the two parcels that later checks count on.
TEST_F(ParcelasOrigen, TramiteDeClase3ConDosParcelasYSusRechazos) {
  Tramite(1, 1, 101, "Otro");
  Tramite(2, 3, 303, "Mensura con ley", {"tra_Ley10472", true});
  Tramite(3, 1, 105, "El más nuevo");
  procedure::MostrarListaTramites(nullptr);
  frmPpal& lista = Instancia<frmPpal>();
  Mostrar(lista);
  // With three procedures listed, row 1 is the middle one, number 2, whether the list runs upwards
  // or downwards.
  ClicFila(lista.Ctl<GrillaDatos>("grdDatos"), 1);
  // Fatal on mismatch, because every later check filters on Id_Tramite=2.
  ASSERT_EQ(vgl_IdTramite, 2);
  EXPECT_TRUE(lista.Ctl<QCheckBox>("chkLey")->isChecked());
  Pulsar(lista.Buscar("cmdSig"));
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  EXPECT_FALSE(lista.isVisible());
  EXPECT_EQ(v.Caption(), "Trámites - Mensura - Tipo 303");
  EXPECT_EQ(v.vml_Modo, forms::ConsultaVacia);
  EXPECT_TRUE(Visible(v.Buscar("lblLey")));
  EXPECT_TRUE(Visible(v.Buscar("chkReceptora")));

  // The cmdMant buttons act by index: 0 opens an add, 1 a modification, 2 deletes, 4 saves and 5
  // cancels.
  Pulsar(v.Buscar("cmdMant(0)"));
  Parcela(v, "12", "3456", "Perez", true);
  // Cuadros gives the messages shown since it was last called: the duplicate message read further
  // down is no longer there at the next check. An empty list therefore proves that this one action
  // raised no box.
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(v.vml_Modo, forms::Consulta);
  // The receiving parcel is stored with Id_TipoParc 5; the other parcel added under the law
  // further down gets 6.
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=2 And Id_Ordinal=1 And det_Pdo=12 And det_Pda=3456 "
                                      "And Id_TipoParc=5 And det_Clave='****' And Id_EstadoP=3 And Id_EstadoC=1",
                   {kCuit}),
            1);
  // One save writes two tables: the parcel itself and its owner as the first Titulares row under
  // the same ordinal.
  EXPECT_EQ(Contar("Titulares", "Cuit=? And Id_Tramite=2 And Id_Ordinal=1 And tit_Ordinal=1 And tit_TipoId=1 "
                                "And tit_Apell='Perez' And tit_EsTitu='Si'",
                   {kCuit}),
            1);

  // The add offers the receiving parcel's owner, fixed.
  Pulsar(v.Buscar("cmdMant(0)"));
  EXPECT_EQ(v.Ctl<TelvarBox>("txtInteresado")->Text(), "Perez");
  EXPECT_FALSE(v.Buscar("txtInteresado")->isEnabled());
  // The answer has to be queued before the click that raises the box, since the box is answered
  // from the script while the click is still being handled.
  guion_->Responder(vbOK);
  // The empty owner is never typed, as the box is disabled here. Only the repeated 12-3456 pair
  // can cause the refusal.
  Parcela(v, "12", "3456", "");
  EXPECT_EQ(Cuadros(), QStringList{"Partido-Partida Duplicado"});
  // A refused save keeps the form in add mode with its contents, so correcting the partida alone
  // and saving again is enough.
  EXPECT_EQ(v.vml_Modo, forms::Alta);
  Escribir(v.Buscar("txtPartida"), "789");
  Pulsar(v.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=2 And Id_Ordinal=2 And det_Pda=789 And Id_TipoParc=6", {kCuit}), 1);

  // A second receiving parcel, a partido the catalog lacks, a partida 0.
  Pulsar(v.Buscar("cmdMant(0)"));
  // Three answers for the three refused saves that follow, one box each.
  guion_->Responder(vbOK).Responder(vbOK).Responder(vbOK);
  Parcela(v, "45", "1", "", true);
  // A second click clears the check box again. Otherwise the receiving-parcel refusal would come
  // up once more and hide the partido check.
  Pulsar(v.Buscar("chkReceptora"));
  Escribir(v.Buscar("txtPartido"), "46");
  Pulsar(v.Buscar("cmdMant(4)"));
  // Back to 45, a partido the form accepts, so that the partida of 0 is the only thing left to
  // refuse.
  Escribir(v.Buscar("txtPartido"), "45");
  Escribir(v.Buscar("txtPartida"), "0");
  Pulsar(v.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), (QStringList{"Ya Existe una Parcela Identificada como Receptora.", "Número de Partido Inválido",
                                    "Número de Partida Inválido"}));
  // Cancelling drops the pending add: the list still holds the two parcels saved before the three
  // refusals.
  Pulsar(v.Buscar("cmdMant(5)"));
  EXPECT_EQ(v.vml_Modo, forms::Consulta);
  EXPECT_EQ(v.dtaDatos()->RecordCount(), 2);

  // Changing one parcel into the other's partido and partida is refused;
  // saving it unchanged is not.
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 1);
  // Parcel 3456 was saved first yet sits in row 1, while 789 sits in row 0. Grid rows must not be
  // taken for ordinals.
  EXPECT_EQ(v.Ctl<TelvarBox>("txtPartida")->Text(), "3456");
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 0);
  EXPECT_EQ(v.Ctl<TelvarBox>("txtPartida")->Text(), "789");
  Pulsar(v.Buscar("cmdMant(1)"));
  // Saving without a change shows that the duplicate check leaves out the row being edited;
  // otherwise 12-789 would clash with itself.
  Pulsar(v.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  Pulsar(v.Buscar("cmdMant(1)"));
  Escribir(v.Buscar("txtPartida"), "3456");
  guion_->Responder(vbOK);
  Pulsar(v.Buscar("cmdMant(4)"));
  // The modification has its own wording for a duplicate, different from the one the add shows.
  EXPECT_EQ(Cuadros(), QStringList{"Partido-Partida Ya Cargado"});
  Pulsar(v.Buscar("cmdMant(5)"));
  // The refused 3456 was never written: after the cancel the row still holds 789.
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=2 And det_Pda=789", {kCuit}), 1);

  // Siguiente hands over to the parcel identification.
  int control = 0;
  // A counter takes the place of opening the next window, so the test sees that the handover
  // happened without loading that form.
  procedure::Enlaces().mostrarControl = [&] { ++control; };
  Pulsar(v.Buscar("cmdSiguiente"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(control, 1);
  // The window is hidden, not unloaded, which is why the same reference v can be shown again
  // below.
  EXPECT_FALSE(v.isVisible());
  // The step also publishes the owner of the parcels in the shared global for the windows that
  // follow.
  EXPECT_EQ(vgs_Interesado, "Perez");
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=2", {kCuit}), 2);  // no derived row for type 3

  // The later step's Anterior shows this window again; its cancel goes to the list.
  Mostrar(v);
  Pulsar(v.Buscar("cmdAnterior"));
  // Deferred deletions wait for an event loop that the test does not run, so they are delivered by
  // hand. From here on v refers to a destroyed window, and the code below asks Instancia for a new
  // one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(forms::InstanciaSiCargada<frmVIL>(), nullptr);
  EXPECT_TRUE(lista.isVisible());
  EXPECT_EQ(vgl_IdTramite, 2);
  // Returning keeps the list positioned on procedure 2, so the next cmdSig opens the same
  // procedure again.
  EXPECT_EQ(lista.dtaDatos()->Recordset()->Value("Id_Tramite").toLongLong(), 2);

  Pulsar(lista.Buscar("cmdSig"));
  Mostrar(Instancia<frmVIL>());
  Pulsar(Instancia<frmVIL>().Buscar("cmdSiguiente"));
  EXPECT_EQ(control, 2);
  forms::Descargar<frmVIL>();  // what the later step's cancel does before going back
  procedure::VolverALista();
  EXPECT_TRUE(lista.isVisible());
  EXPECT_EQ(vgl_IdTramite, 2);
}

// One origin parcel to seed. Its ordinal is not stored here but comes from its place in the
// vector, starting at 1.
struct Origenes {
  long pdo, pda;
  const char* titular;
  long tipoParc;
};

// One run of Siguiente: the globals it starts from, the parcels already listed, and the outcome.
// The defaults let refusals and steps without a derived row leave out the trailing values.
struct CasoSiguiente {
  long clase, tipo;
  bool ley;
  std::vector<Origenes> filas;
  const char* mensaje;  // "" when the step goes on
  // The derived row expected after it (kind 0: none).
  long tipoParc = 0, pdo = 0, estadoP = 0, estadoC = 0;
  // An empty string leaves the owner unchecked, as in the cases whose parcels belong to different
  // people. A single blank is a real expectation: it is the owner stored when no parcel was
  // listed.
  const char* titular = nullptr;
};

// Checks, for each class and type, how many parcels are accepted and which summary row is added.
// For 2/219, one parcel is refused; with two, a third row appears with ordinal 3, type 2, partido
// 12, partida 0 and owner Ana.
TEST_F(ParcelasOrigen, SiguientePorClaseYTipo) {
  // Neighbouring cases often differ in one respect to pin a rule. For 1/120, two parcels of Ana
  // are refused while one of Ana and one of Luis pass. For 9/5 the derived owner is "Previo", the
  // value already in vgs_Interesado, and not the parcel's Ana.
  const CasoSiguiente casos[] = {
      {2, 219, false, {{12, 1, "Ana", 1}}, "Debe Ingresar al Menos 2 Parcelas para este Trámite"},
      {2, 219, false, {{12, 1, "Ana", 1}, {12, 2, "Ana", 1}}, "", 2, 12, 2, 1, "Ana"},
      {2, 215, false, {{12, 1, "Ana", 1}, {12, 2, "Ana", 1}}, "Debe Ingresar Sólo una Parcela para este Trámite"},
      {2, 215, false, {{12, 1, "Ana", 1}}, "", 3, 12, 2, 1, "Ana"},
      {2, 201, false, {{12, 1, "Ana", 1}, {45, 2, "Luis", 1}}, "", 3, 12, 2, 1, ""},
      {1, 110, false, {{12, 1, "Ana", 1}}, "No Debe Ingresar Parcelas Origen para este Trámite"},
      {1, 110, false, {}, "", 3, 0, 2, 1, " "},
      {1, 101, false, {{12, 1, "Ana", 1}}, "", 2, 12, 2, 1, "Ana"},
      {1, 101, false, {{12, 1, "Ana", 1}, {12, 2, "Ana", 1}}, "Debe Ingresar sólo una Parcela Origen para este Trámite"},
      {1, 109, false, {{12, 1, "Ana", 1}}, ""},
      {1, 120, false, {{12, 1, "Ana", 1}, {12, 2, "Ana", 1}}, "Las Partidas Orígenes Deben ser de Titulares Diferentes"},
      {1, 120, false, {{12, 1, "Ana", 1}, {45, 2, "Luis", 1}}, "", 3, 12, 2, 1, ""},
      {1, 105, false, {{12, 1, "Ana", 1}}, "Debe Ingresar al Menos 2 Parcelas para este Trámite"},
      {1, 107, false, {{12, 1, "Ana", 1}, {12, 2, "Ana", 1}}, "Debe Ingresar 1 Parcela ó Ninguna para este Trámite"},
      // "Ninguna": the list left empty, as type 110 leaves it.
      {1, 107, false, {}, "", 3, 0, 2, 1, " "},
      {3, 1, false, {{12, 1, "Ana", 1}}, ""},
      {3, 5, false, {{12, 1, "Ana", 1}}, "", 3, 12, 2, 1, "Ana"},
      {3, 3, true, {{12, 1, "Ana", 6}}, "Debe ingresar una parcela Receptora"},
      {4, 401, true, {{12, 1, "Ana", 5}, {12, 2, "Ana", 6}, {12, 3, "Ana", 6}},
       "Debe ingresar sólo una parcela Receptora y una Integrada."},
      {9, 1, false, {{12, 1, "Ana", 1}}, ""},
      {9, 5, false, {{12, 1, "Ana", 1}}, "", 1, 12, 2, 1, "Previo"},
      {20, 2005, false, {{12, 1, "Ana", 1}}, ""},
      {13, 3, false, {{12, 1, "Ana", 1}}, ""},
  };
  for (const CasoSiguiente& c : casos) {
    SCOPED_TRACE(QString("%1/%2 %3").arg(c.clase).arg(c.tipo).arg(c.mensaje).toStdString());
    // Each case starts from an empty table, since both the row counts and the ordinals restart at
    // 1.
    Ejecutar("Delete From TramitesDetalle");
    long ordinal = 0;
    for (const Origenes& o : c.filas) Origen(++ordinal, o.pdo, o.pda, o.titular, o.tipoParc);
    // The list is bypassed here, so the globals that choosing a procedure would set are filled in
    // before the window loads. "Previo" matches none of the seeded owners, which makes an owner
    // taken from the global recognisable.
    vgl_IdTramite = 1;
    vgl_IdTipo = c.clase;
    vgl_IdSubtra = c.tipo;
    vgb_Ley10472 = c.ley;
    vgb_Posesion = false;
    vgs_Titulo = "Clase";
    vgs_Interesado = "Previo";
    int control = 0, controlPH = 0;
    procedure::Enlaces().mostrarControl = [&] { ++control; };
    procedure::Enlaces().mostrarControlPH = [&] { ++controlPH; };
    frmVIL& v = Instancia<frmVIL>();
    Mostrar(v);
    const bool pasa = QString(c.mensaje).isEmpty();
    if (!pasa) guion_->Responder(vbOK);
    // An accepted step runs twice to show that repeating it does not add a second derived row. A
    // refused one runs once, matching the single queued answer. Mostrar comes first in each turn
    // because an accepted step has hidden the window.
    for (int vez = 0; vez < (pasa ? 2 : 1); ++vez) {
      Mostrar(v);
      Pulsar(v.Buscar("cmdSiguiente"));
    }
    EXPECT_EQ(Cuadros(), pasa ? QStringList{} : QStringList{c.mensaje});
    EXPECT_EQ(v.isVisible(), !pasa);
    // Class 13 goes to the PH window and the other classes to the ordinary one. Two is expected
    // because an accepted step is pressed twice; a refusal must reach neither.
    EXPECT_EQ(control, pasa && c.clase != 13 ? 2 : 0);
    EXPECT_EQ(controlPH, pasa && c.clase == 13 ? 2 : 0);
    // A repeated step updates the derived row; there is at most one.
    const QString derivada = "Cuit=? And Id_Tramite=1 And det_Pda=0";
    // Partida 0 tells the derived row apart, as the seeded parcels use partidas from 1 to 3. Where
    // none is expected, the total must also equal the seeded count, so a row added with any other
    // partida is caught too.
    if (c.tipoParc == 0) {
      EXPECT_EQ(Contar("TramitesDetalle", derivada, {kCuit}), 0);
      EXPECT_EQ(Contar("TramitesDetalle", "Cuit=?", {kCuit}), static_cast<long>(c.filas.size()));
    } else {
      auto rs = vgo_Base->AbrirRecordset("Select * From TramitesDetalle Where " + derivada, db::dbOpenSnapshot, {kCuit});
      // Stops here if there is no row, since the field reads below need a current record.
      ASSERT_FALSE(rs->EOF_());
      EXPECT_EQ(rs->RecordCount(), 1);
      EXPECT_EQ(rs->Value("Id_TipoParc").toLongLong(), c.tipoParc);
      EXPECT_EQ(rs->Value("det_Pdo").toLongLong(), c.pdo);
      EXPECT_EQ(rs->Value("Id_EstadoP").toLongLong(), c.estadoP);
      EXPECT_EQ(rs->Value("Id_EstadoC").toLongLong(), c.estadoC);
      EXPECT_TRUE(rs->Value("det_Nomen").isNull());
      // The derived row is numbered right after the origin parcels: ordinal 3 after two of them,
      // ordinal 1 when the list was empty. It keeps that number on the repeated step.
      EXPECT_EQ(rs->Value("Id_Ordinal").toLongLong(), static_cast<long>(c.filas.size()) + 1);
      if (QString(c.titular) != "") { EXPECT_EQ(rs->Value("det_Intere").toString(), c.titular); }
      rs->Close();
    }
    // The window is unloaded and really destroyed before the next turn, so that Instancia builds a
    // new one from the next case's globals.
    forms::Descargar<frmVIL>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A step that writes several rows stores them together: the second write
// refused (a trigger stands for a full disk or a locked table) leaves nothing
// of the step, the user gets the refusal in a box and the window stays; the
// same step once the table takes rows again writes all of them, once.
TEST_F(ParcelasOrigen, SiguienteGuardaTodoONada) {
  struct Caso {
    long clase, tipo;
    std::vector<Origenes> filas;
    const char* disparador;  // the second write's table and when it refuses
    long filasEscritas;      // TramitesDetalle and Titulares rows the step adds
  };
  // The steps that create the procedure's only parcel write it and then its
  // registered owner; the other steps write one row (or update the rows of one kind).
  const Caso casos[] = {
      {1, 110, {}, "BEFORE INSERT ON Titulares", 2},
      {1, 107, {}, "BEFORE INSERT ON Titulares", 2},
  };
  const QString kFalla = "La tabla no admite filas";
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1/%2").arg(c.clase).arg(c.tipo).toStdString());
    Ejecutar("Delete From TramitesDetalle");
    Ejecutar("Delete From Titulares");
    long ordinal = 0;
    for (const Origenes& o : c.filas) Origen(++ordinal, o.pdo, o.pda, o.titular, o.tipoParc);
    // Taken after seeding, so it is the level to which a failed step must return. With no seeded
    // parcels it is 0.
    const long antes = Contar("TramitesDetalle") + Contar("Titulares");
    vgl_IdTramite = 1;
    vgl_IdTipo = c.clase;
    vgl_IdSubtra = c.tipo;
    vgb_Ley10472 = false;
    vgb_Posesion = false;
    vgs_Titulo = "Clase";
    vgs_Interesado = "Previo";
    int control = 0;
    procedure::Enlaces().mostrarControl = [&] { ++control; };
    // SQLite's ABORT undoes only the failing statement and leaves an open transaction alive. The
    // parcel inserted just before would survive unless the step rolls back, and that is what the
    // count below detects. The message sits inside SQL quotes, so it must not contain an
    // apostrophe.
    Nativo(QString("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, '%2'); END").arg(c.disparador, kFalla));
    frmVIL& v = Instancia<frmVIL>();
    Mostrar(v);
    guion_->Responder(vbOK);
    Pulsar(v.Buscar("cmdSiguiente"));
    const QStringList cuadros = Cuadros();
    // Fatal unless there is exactly one box, because first() on an empty list is not allowed.
    ASSERT_EQ(cuadros.size(), 1);
    // Looks for the trigger's text inside the message instead of comparing the whole, leaving room
    // for other wording around it.
    EXPECT_TRUE(cuadros.first().contains(kFalla)) << cuadros.first().toStdString();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(control, 0);
    EXPECT_EQ(Contar("TramitesDetalle") + Contar("Titulares"), antes);
    // No transaction may stay open after the failure, or the retry would run inside the old one
    // and its rows would not be stored on their own.
    EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);

    // Dropped before the retry so the rows are accepted, and also because the next case creates a
    // trigger with the same name.
    Nativo("DROP TRIGGER falla");
    Pulsar(v.Buscar("cmdSiguiente"));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(control, 1);
    // Both rows arrive on the retry: from 0 to 2, one in each table. A leftover from the failed
    // attempt would make it 3.
    EXPECT_EQ(Contar("TramitesDetalle") + Contar("Titulares"), antes + c.filasEscritas);
    forms::Descargar<frmVIL>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Gives both parcels the same kinds of rows and deletes the first, with neighbouring rows chosen
// so that a delete filtered on the wrong column or missing the procedure number would show up.
TEST_F(ParcelasOrigen, BorrarUnaParcelaQuitaSoloSusFilas) {
  Tramite(1, 1, 105, "Dos parcelas");
  for (long o : {1, 2}) {
    Origen(o, 12, o, "Ana");
    Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_TipoId, tit_Apell) Values (?, 1, ?, 1, 1, 'Ana')",
             {kCuit, qlonglong(o)});
    Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado) Values (?, 1, ?, 3)", {kCuit, qlonglong(o)});
    Ejecutar("Insert Into Formularios (Cuit, Id_Tramite, Id_Ordinal, frm_Formu) Values (?, 1, ?, '901')", {kCuit, qlonglong(o)});
  }
  // Dated rows of parcel 2 numbered 1 within it, and of parcel 1.
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, 1, 2, '901', 1, 'N')", {kCuit});
  // Parcel and row number are crossed on purpose: parcel 2 has row 1 and parcel 1 has row 2.
  // Deleting by Id_Ordinal instead of Id_OrdPpal would take the wrong one.
  Ejecutar("Insert Into FormuDatas (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, frm_Antece) Values (?, 1, 1, '901', 2, 'N')", {kCuit});
  // Procedure-wide rows and rows numbered in their own list.
  Ejecutar("Insert Into DatosProfesional (Cuit, Id_Tramite, pro_Nombre, pro_Matricula, pro_Profesion, pro_Domicilio) Values (?, 1, 'N', 'M', 'P', 'D')", {kCuit});
  // This row and the sketch and photo below are numbered 1, like the parcel about to go, but that
  // number is their own. They must survive a delete of ordinal 1.
  Ejecutar("Insert Into TramitesDocumentacion (Cuit, Id_Tramite, det_Ordinal, det_Tipo) Values (?, 1, 1, 'Plano')", {kCuit});
  Ejecutar("Insert Into Croquis (Cuit, Id_Tramite, cro_Formu, Id_Ordinal, cro_NroPoligono) Values (?, 1, '901', 1, 1)", {kCuit});
  Ejecutar("Insert Into Fotos (Cuit, Id_Tramite, Id_Ordinal, fot_Numero) Values (?, 1, 1, '7')", {kCuit});
  // Another procedure's parcel 1.
  Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal) Values (?, 5, 1)", {kCuit});

  vgl_IdTramite = 1;
  vgl_IdTipo = 1;
  vgl_IdSubtra = 105;
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 2);
  // cmdMant(2) removes the current record, so the position is fixed first and the ordinal
  // confirmed before anything is deleted.
  v.dtaDatos()->SetAbsolutePosition(0);
  ASSERT_EQ(v.dtaDatos()->Recordset()->Value("Id_Ordinal").toLongLong(), 1);
  guion_->Responder(forms::vbYes);
  Pulsar(v.Buscar("cmdMant(2)"));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Partido-Partida Seleccionado ?"});
  EXPECT_EQ(vgl_Ordinal, 1);
  // Zero rows for ordinal 1 together with one row for the whole procedure shows that the deletion
  // took parcel 1's rows and stopped there. Counting only the first would also pass if the table
  // had been emptied.
  struct {
    const char* tabla;
    const char* condicion;
    long filas;
  } esperado[] = {
      {"TramitesDetalle", "Id_Tramite=1", 1},     {"Titulares", "Id_Tramite=1 And Id_Ordinal=1", 0},
      {"Titulares", "Id_Tramite=1", 1},           {"NotasProfes", "Id_Tramite=1 And Id_Ordinal=1", 0},
      {"NotasProfes", "Id_Tramite=1", 1},         {"NotasProfes", "Id_Tramite=5", 1},
      {"Formularios", "Id_Tramite=1", 1},         {"FormuDatas", "Id_OrdPpal=2 And Id_Ordinal=1", 1},
      {"FormuDatas", "Id_OrdPpal=1", 0},          {"DatosProfesional", "Id_Tramite=1", 1},
      {"TramitesDocumentacion", "Id_Tramite=1", 1}, {"Croquis", "Id_Tramite=1", 1},
      {"Fotos", "Id_Tramite=1", 1},
  };
  for (const auto& e : esperado)
    EXPECT_EQ(Contar(e.tabla, QString("Cuit=? And ") + e.condicion, {kCuit}), e.filas) << e.tabla << " " << e.condicion;
  // The window's own recordset must reflect the deletion too, not just the tables.
  EXPECT_EQ(v.dtaDatos()->RecordCount(), 1);
}


// "Baja" of the last parcel of origin takes its technical report with it (the
// report's key names the parcel), as every other row keyed by it; the parcel
// "Alt" adds next takes the freed ordinal and starts with none of them, while
// the procedure's own rows stay.
TEST_F(ParcelasOrigen, LaParcelaSiguienteNoHeredaLasFilasDeLaBorrada) {
  Tramite(1, 1, 105, "Dos parcelas");
  for (long o : {1, 2}) {
    Origen(o, 12, o, "Ana");
    const QVariantList c{kCuit, qlonglong(o)};
    Ejecutar("Insert Into Titulares (Cuit, Id_Tramite, Id_Ordinal, tit_Ordinal, tit_TipoId, tit_Apell) Values (?, 1, ?, 1, 1, 'Ana')", c);
    Ejecutar("Insert Into InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal, inf_Obser) Values (?, 1, ?, 'informe')", c);
    // Id_Ordinal is 1 for both parcels here, as it numbers the report's lines; the parcel is named
    // by Id_OrdPpal.
    Ejecutar("Insert Into InformeTecnicoDet (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Tipo) Values (?, 1, ?, 1, 1)", c);
    Ejecutar("Insert Into Domicilios (Cuit, Id_Tramite, Id_Ordinal, dom_CalleU) Values (?, 1, ?, 'Calle')", c);
  }
  // These two rows carry ordinal 2, the same as the parcel to be deleted, but belong to the
  // procedure, so they are expected to remain both after the deletion and after the new add.
  Ejecutar("Insert Into PlanillaUF (Cuit, Id_Tramite, Id_Ordinal, pla_Poligono) Values (?, 1, 2, '1')", {kCuit});
  Ejecutar("Insert Into NotasPH (Cuit, Id_Tramite, Id_Ordinal) Values (?, 1, 2)", {kCuit});
  vgl_IdTramite = 1;
  vgl_IdTipo = 1;
  vgl_IdSubtra = 105;
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 1);
  ASSERT_EQ(v.dtaDatos()->Recordset()->Value("Id_Ordinal").toLongLong(), 2);
  guion_->Responder(forms::vbYes);
  Pulsar(v.Buscar("cmdMant(2)"));
  EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Partido-Partida Seleccionado ?"});
  struct Cuenta {
    const char* tabla;
    const char* parcela;
  };
  // Pairs each table with the column that names the parcel. Counting InformeTecnicoDet by
  // Id_Ordinal would find both parcels' lines under 1 and none under 2.
  const Cuenta tablas[] = {{"TramitesDetalle", "Id_Ordinal"}, {"Titulares", "Id_Ordinal"},
                           {"InformeTecnico", "Id_OrdPpal"},  {"InformeTecnicoDet", "Id_OrdPpal"},
                           {"Domicilios", "Id_Ordinal"}};
  auto filas = [&](const Cuenta& t, long o) {
    return Contar(t.tabla, QString("Cuit=? And Id_Tramite=1 And %1=?").arg(t.parcela), {kCuit, qlonglong(o)});
  };
  for (const Cuenta& t : tablas) {
    EXPECT_EQ(filas(t, 2), 0) << t.tabla;
    EXPECT_EQ(filas(t, 1), 1) << t.tabla;
  }

  Pulsar(v.Buscar("cmdMant(0)"));
  Parcela(v, "12", "77", "Ruiz");
  EXPECT_EQ(Cuadros(), QStringList{});
  // Confirms that the freed ordinal 2 was reused; without that, the checks below would pass
  // without proving anything.
  ASSERT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=1 And Id_Ordinal=2 And det_Pda=77", {kCuit}), 1);
  for (const Cuenta& t : tablas) {
    // The add itself writes these two tables, so a row for ordinal 2 is correct there. The others
    // must still be empty.
    if (QString(t.tabla) != "TramitesDetalle" && QString(t.tabla) != "Titulares") {
      EXPECT_EQ(filas(t, 2), 0) << t.tabla;
    }
  }
  // The new parcel's owner is the one typed, not the deleted parcel's.
  EXPECT_EQ(Contar("Titulares", "Cuit=? And Id_Tramite=1 And Id_Ordinal=2 And tit_Apell='Ruiz'", {kCuit}), 1);
  // Together with the check for Ruiz, a total of one rules out Ana's row remaining beside the new
  // owner.
  EXPECT_EQ(Contar("Titulares", "Cuit=? And Id_Tramite=1 And Id_Ordinal=2", {kCuit}), 1);
  EXPECT_EQ(Contar("PlanillaUF", "Cuit=? And Id_Tramite=1 And Id_Ordinal=2", {kCuit}), 1);
  EXPECT_EQ(Contar("NotasPH", "Cuit=? And Id_Tramite=1 And Id_Ordinal=2", {kCuit}), 1);
}


// The professional's note belongs to the procedure: removing the parcel it
// was first saved under keeps it under the other parcel, removing the last
// parcel keeps it for the ordinal the next parcel takes, and the package
// sends it with that parcel once added.
TEST_F(ParcelasOrigen, LaNotaDelProfesionalSobreviveALaBajaDeSuParcela) {
  Tramite(1, 4, 401, "Con litigio");
  Origen(1, 12, 1, "Ana");
  Origen(2, 12, 2, "Ana");
  Ejecutar("Insert Into NotasProfes (Cuit, Id_Tramite, Id_Ordinal, not_Juzgado, not_Texto) Values (?, 1, 1, 3, 'Litigio')", {kCuit});
  vgl_IdTramite = 1;
  vgl_IdTipo = 4;
  vgl_IdSubtra = 401;
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  // Counts the note under a given ordinal and compares its contents as well, so a blank note
  // recreated under the new number would not pass.
  auto nota = [&](long o) {
    return Contar("NotasProfes", "Cuit=? And Id_Tramite=1 And Id_Ordinal=? And not_Juzgado=3 And not_Texto='Litigio'",
                  {kCuit, qlonglong(o)});
  };
  // Deletes whichever parcel is current, so the caller has to place the recordset first.
  auto baja = [&] {
    guion_->Responder(forms::vbYes);
    Pulsar(v.Buscar("cmdMant(2)"));
    EXPECT_EQ(Cuadros(), QStringList{"Confirma Eliminar el Partido-Partida Seleccionado ?"});
  };
  ASSERT_EQ(v.dtaDatos()->Recordset()->Value("Id_Ordinal").toLongLong(), 1);
  baja();
  // Deleting parcel 1 moves the note to ordinal 2, the parcel that remains; the next check makes
  // sure it was moved and not copied.
  EXPECT_EQ(nota(2), 1);
  EXPECT_EQ(Contar("NotasProfes", "Cuit=? And Id_Tramite=1", {kCuit}), 1);
  ASSERT_EQ(v.dtaDatos()->RecordCount(), 1);
  ClicFila(v.Ctl<GrillaDatos>("dbgParti"), 0);
  baja();
  EXPECT_EQ(v.dtaDatos()->RecordCount(), 0);
  // With no parcel left the note waits under ordinal 1, the number the next add takes in an empty
  // list.
  EXPECT_EQ(nota(1), 1);

  Pulsar(v.Buscar("cmdMant(0)"));
  Parcela(v, "12", "77", "Ruiz");
  EXPECT_EQ(Cuadros(), QStringList{});
  ASSERT_EQ(Contar("TramitesDetalle", "Cuit=? And Id_Tramite=1 And Id_Ordinal=1 And det_Pda=77", {kCuit}), 1);
  EXPECT_EQ(transfer::InformeYNotasQueSeEnvian(*vgo_Base, kCuit, 1).notas.parcelas, std::vector<long>{1});
}


// What a save must store for one class and type: the parcel type and both states after an add,
// then the construction state after a later modification.
struct CasoGrabar {
  long clase, tipo;
  bool posesion;
  long tipoParc, estadoP, estadoC, estadoCModificado;  // -1: not written (the table's default 0)
};

TEST_F(ParcelasOrigen, GrabarFijaTipoYEstadosPorClaseYTipo) {
  // For 2/201, the add stores parcel state 3 and construction state 1, and a stored 5 survives a
  // modification. For 1/101, the modification puts the 5 back to 1. With possession, 1/105 stores
  // parcel type 4 instead of 1.
  const CasoGrabar casos[] = {
      {1, 101, false, 1, 1, 1, 1},  {1, 105, true, 4, 1, 1, 1},   {1, 102, false, 1, 3, 1, 1},
      {2, 201, false, 1, 3, 1, 5}, {2, 219, false, 1, 1, 1, 5},  {3, 2, false, 1, 3, 1, 5},
      {13, 3, false, 1, 3, 1, 1},   {20, 2005, false, 1, 3, 1, 5},
      // Types without a rule of their own still give a listed parcel state.
      {1, 106, false, 1, 3, 1, 1},  {1, 199, false, 1, 3, 1, 1},   {2, 205, false, 1, 3, 1, 5},
      {21, 2101, false, 1, 3, 1, 5},
  };
  for (const CasoGrabar& c : casos) {
    SCOPED_TRACE(QString("%1/%2").arg(c.clase).arg(c.tipo).toStdString());
    Ejecutar("Delete From TramitesDetalle");
    Ejecutar("Delete From Titulares");
    vgl_IdTramite = 1;
    vgl_IdTipo = c.clase;
    vgl_IdSubtra = c.tipo;
    vgb_Posesion = c.posesion;
    vgb_Ley10472 = false;
    frmVIL& v = Instancia<frmVIL>();
    Mostrar(v);
    // The owner's label depends on the possession flag, which is therefore set before the window
    // is created.
    EXPECT_EQ(forms::Caption(v.Buscar("label1(5)")),
              c.posesion ? "Apellido de quien Pretende Prescribir" : "Apellido Titular");
    Pulsar(v.Buscar("cmdMant(0)"));
    Parcela(v, "12", "77", "Diaz");
    EXPECT_EQ(Cuadros(), QStringList{});
    // Reads one column of the parcel just saved. The column name is spliced into the text because
    // SQL parameters can stand only for values.
    auto fila = [&](const char* campo) {
      return Valor(QString("Select %1 From TramitesDetalle Where Cuit=? And Id_Tramite=1 And Id_Ordinal=1").arg(campo), {kCuit});
    };
    EXPECT_EQ(fila("Id_TipoParc").toLongLong(), c.tipoParc);
    EXPECT_EQ(fila("Id_EstadoP").toLongLong(), std::max(0L, c.estadoP));
    EXPECT_EQ(fila("Id_EstadoC").toLongLong(), std::max(0L, c.estadoC));
    EXPECT_EQ(fila("det_Clave").toString(), "****");
    EXPECT_EQ(Valor("Select tit_EsTitu From Titulares Where Cuit=? And Id_Ordinal=1", {kCuit}).toString(),
              c.clase == 20 ? "No" : "Si");
    // A modification keeps a stored construction state where the rules say so.
    Ejecutar("Update TramitesDetalle Set Id_EstadoC=5");
    Mostrar(v);
    Pulsar(v.Buscar("cmdMant(1)"));
    Escribir(v.Buscar("txtInteresado"), "Diaz Hnos");
    Pulsar(v.Buscar("cmdMant(4)"));
    EXPECT_EQ(Cuadros(), QStringList{});
    EXPECT_EQ(fila("Id_EstadoC").toLongLong(), c.estadoCModificado);
    // Editing the owner on the parcel must also reach the Titulares row, which holds its own copy
    // of the name.
    EXPECT_EQ(Valor("Select tit_Apell From Titulares Where Cuit=? And Id_Ordinal=1", {kCuit}).toString(), "Diaz Hnos");
    forms::Descargar<frmVIL>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Under possession a parcel may be saved with both numbers blank, which are stored as zeros. A
// typed partida of 0 beside a real partido is still refused, so blank and zero are not the same
// input.
TEST_F(ParcelasOrigen, PosesionSinPartidoNiPartida) {
  vgl_IdTramite = 1;
  vgl_IdTipo = 1;
  vgl_IdSubtra = 105;
  vgb_Posesion = true;
  frmVIL& v = Instancia<frmVIL>();
  Mostrar(v);
  Pulsar(v.Buscar("cmdMant(0)"));
  guion_->Responder(vbOK);
  Parcela(v, "12", "0", "Ruiz");
  EXPECT_EQ(Cuadros(), QStringList{"Número de Partida Inválido"});
  Escribir(v.Buscar("txtPartido"), "");
  Escribir(v.Buscar("txtPartida"), "");
  Pulsar(v.Buscar("cmdMant(4)"));
  EXPECT_EQ(Cuadros(), QStringList{});
  EXPECT_EQ(Contar("TramitesDetalle", "Cuit=? And det_Pdo=0 And det_Pda=0 And Id_TipoParc=4 And det_Intere='Ruiz'", {kCuit}), 1);
}

}  // namespace
}  // namespace kvx::prueba
