// Siguiente of the navigator: the completeness check, the class tests, the
// graphic steps and the closing of the procedure.

#include <QVariant>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "declaration/Enlaces.h"
#include "declaration/ParcelaCad.h"
#include "declaration/Secciones.h"
#include "declaration/frmLista.h"
#include "parcels/Declaracion.h"
#include "parcels/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "transfer/Paquete.h"
#include "common/Textos.h"
#include "platform/forms/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDebeCargarDatosCompletosDeLosTitulares[] = "Debe Cargar Datos Completos de los Titulares";
constexpr char kDebeCargarLaPersonaNotificada[] = "Debe Cargar el Dato <Persona Notificada> en Titulares";
constexpr char kDebeCargarLaUbicacionDeLasIntegradas[] = "Debe Cargar la Ubicación/Domicilio Postal de las Partidas Integradas a Tramitar";
constexpr char kDebeCargarLosDatosDeMensura[] = "Debe Cargar los Datos de Mensura del Inmueble";

}  // namespace

namespace kvx::declaration {

using namespace kvx::forms;
using kvx::db::ErrorJet;

namespace {

const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);
QString U(const char* s) { return QString::fromUtf8(s); }
// Null reads as 0, so a caller cannot tell a missing value from a stored 0; the counts and
// ordinals below rely on that.
qlonglong Num(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
// Starts with " And" because it is appended straight after the procedure's own condition.
const QString kIntegradas = " And Id_TipoParc = 6 And det_Tramitar=True";

void Error(const char* texto) { vgo_Mensaje().MostrarError(U(texto), nullptr, 0); }
void Critico(const QString& texto) { MsgBox(texto, vbCritical, kAtencion); }
void Aviso(const QString& texto) { MsgBox(texto, vbExclamation, kAtencion); }

// Rows a query returns (the recordset is closed before the answer).
long Filas(const QString& sql, const QVariantList& p) {
  // RecordCount is read after MoveLast because a DAO-style snapshot counts the rows visited so
  // far. An empty result skips the move and answers 0.
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  long n = 0;
  if (!rs->EOF_()) {
    rs->MoveLast();
    n = rs->RecordCount();
  }
  rs->Close();
  return n;
}
// Answers a null QVariant both when there is no row and when the field of the first row is Null;
// the value is taken before the recordset closes.
QVariant Primero(const QString& sql, const QVariantList& p, const char* campo) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  QVariant v = rs->EOF_() ? QVariant() : rs->Value(campo);
  rs->Close();
  return v;
}
// The extra condition has to begin with " And", and its values follow the procedure's key because
// the placeholders are filled in order. An empty condition counts all rows of the procedure.
long Contar(const QString& tabla, const QString& extra, const QVariantList& mas = {}) {
  return vgo_Utiles().ContarRegistros(*vgo_Base, tabla, DondeTramite() + extra, ClaveDelTramite() + mas);
}
bool Existe(const QString& tabla, const QString& extra, const QVariantList& mas = {}) {
  return vgo_Utiles().ExisteRegistro(*vgo_Base, tabla, DondeTramite() + extra, ClaveDelTramite() + mas);
}

// The parcel a refusal is about, as the grid names it: its nomenclature, or
// partido and partida while it has none.
QString NombreParcela(qlonglong ordinal) {
  auto rs = vgo_Base->AbrirRecordset("Select det_Nomen, det_Pdo, det_Pda From TramitesDetalle Where " + DondeParcela(), db::dbOpenSnapshot,
                                     ClaveDeLaParcela(long(ordinal)));
  QString n;
  if (!rs->EOF_()) {
    n = rs->Value("det_Nomen").toString().trimmed();
    // With no nomenclature, partido 55 and partida 1234 give "55-1234"; a Null number shows as 0.
    // When the parcel has no row the name stays empty and the caller leaves the parcel out of its
    // text.
    if (n.isEmpty()) n = QString::number(Num(rs->Value("det_Pdo"))) + "-" + QString::number(Num(rs->Value("det_Pda")));
  }
  rs->Close();
  return n;
}

// The owners' refusals name the tree node that takes them and the parcel to
// choose in the grid: the parcel whose owner is missing data or, when the
// procedure has no owner at all, the first listed parcel whose tree offers
// the node (ordinal 0: the first such parcel).
void ErrorTitulares(const char* texto, qlonglong ordinal) {
  const QString nodo = vgb_Posesion ? U(kvx::textos::IdentificacionYDomiciliosDeLosPoseedores)
                                    : U(kvx::textos::IdentificacionYDomiciliosDeLosTitulares);
  if (ordinal == 0) {
    auto rs = vgo_Base->AbrirRecordset("Select Id_Ordinal, Id_TipoParc, Id_EstadoC From TramitesDetalle Where " + DondeTramite() +
                                           " Order by Id_TipoParc, Id_Ordinal",
                                       db::dbOpenSnapshot, ClaveDelTramite());
    // Each parcel is put through the same section calculation, with the procedure's class, type
    // and flags and its own type and state, until one has the first section. If none has it, the
    // ordinal stays 0 and the message names the tree node alone.
    for (; !rs->EOF_() && ordinal == 0; rs->MoveNext()) {
      EntradaSecciones e;
      e.clase = vgl_IdTipo;
      e.tipo = vgl_IdSubtra;
      e.tipoParcela = long(Num(rs->Value("Id_TipoParc")));
      e.estado = long(Num(rs->Value("Id_EstadoC")));
      e.posesion = vgb_Posesion;
      e.ley10472 = vgb_Ley10472;
      e.sinOrigen = parcels::SinParcelaDeOrigen();
      if (CalcularSecciones(e)[0]) ordinal = Num(rs->Value("Id_Ordinal"));
    }
    rs->Close();
  }
  // The second line is built by parts: "Ingrese en la Opción <node>", followed by " de la Parcela
  // 55-1234" when the parcel has a name.
  QString t = U(texto) + QChar(13) + U("Ingrese en la Opción <") + nodo + ">";
  const QString parcela = ordinal ? NombreParcela(ordinal) : QString();
  if (!parcela.isEmpty()) t += U(" de la Parcela ") + parcela;
  vgo_Mensaje().MostrarError(t, nullptr, 0);
}

}  // namespace

// Runs the checks C1 to C5 in order and stops at the first thing missing, so the user sees one
// refusal per press. True means that no check objected; the graphic steps start only after that.
bool frmLista::ControlarDeclaracion() {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  const bool ley = vgb_Ley10472;
  // These two types are excused from the notified person in C1 and are the ones asked for
  // accessions in C3.
  const bool t2005 = t == 2005 || t == 2011;
  try {
    // C1. Owners.
    if (c == 13 && t == 3) {
    } else if (c == 13 && t == 5) {
      // Class 13 type 3 has no owner check at all. Type 5 looks at the parcels instead of the
      // owners: a row with '*' in det_Intere is enough to refuse, and its ordinal tells the
      // message which parcel to name.
      const QVariant sinTitular =
          Primero("Select Id_Ordinal From TramitesDetalle Where " + DondeTramite() + " And det_Intere='*'", ClaveDelTramite(), "Id_Ordinal");
      if (!sinTitular.isNull()) {
        ErrorTitulares(kDebeCargarDatosCompletosDeLosTitulares, Num(sinTitular));
        return false;
      }
    } else {
      // An owner lacks a name only when both columns are Null, so either a personal name or a
      // company name is enough.
      const QString sinNombre = " And (tit_Nomb is null And tit_RazSoc is Null)";
      auto rs = vgo_Base->AbrirRecordset("Select * From Titulares Where " + DondeTramite() + sinNombre, db::dbOpenSnapshot,
                                         ClaveDelTramite());
      // The values are copied before the recordset is closed. Finding no row here can mean that
      // all owners are named or that there are none, which is why the count is taken further down.
      const bool hay = !rs->EOF_();
      const QVariant persona = hay ? rs->Value("tit_Persona") : QVariant();
      const qlonglong incompleto = hay ? Num(rs->Value("Id_Ordinal")) : 0;
      rs->Close();
      if (hay) {
        if (c == 20) {
          // For class 20 a nameless row still passes when tit_Persona holds a number other than 0.
          if (Num(persona) == 0 && !t2005) {
            Error(kDebeCargarLaPersonaNotificada);
            return false;
          }
        } else if (!ley) {
          ErrorTitulares(kDebeCargarDatosCompletosDeLosTitulares, incompleto);
          return false;
        } else {
          // Without a receiving parcel the look-up answers 0, an ordinal no owner has.
          const qlonglong receptora =
              Num(vgo_Utiles().BuscarValor(*vgo_Base, "TramitesDetalle", "Id_Ordinal", DondeTramite() + " And Id_TipoParc=5", 0, ClaveDelTramite()));
          // With the law flag set, nameless owners on other parcels are tolerated; the refusal
          // depends on the receiving parcel, type 5, alone.
          if (Existe("Titulares", " And Id_Ordinal=?" + sinNombre, {receptora})) {
            Error("Debe Cargar Datos Completos de los Titulares en la Parcela Receptora");
            return false;
          }
        }
      } else if (Contar("Titulares", {}) == 0) {
        // Reached when no nameless owner was found and the table has no row for the procedure
        // either, so the owners were not entered at all.
        if (c == 20) {
          if (!t2005) {
            Error(kDebeCargarLaPersonaNotificada);
            return false;
          }
        } else {
          ErrorTitulares(kDebeCargarDatosCompletosDeLosTitulares, 0);
          return false;
        }
      }
      // Having named owners is not enough outside class 20: one must carry tit_EsTitu='Si'. The
      // refusal concerns the whole procedure, so it passes ordinal 0 and lets the message look for
      // a parcel.
      if (c != 20 && !Existe("Titulares", " and tit_EsTitu='Si'")) {
        ErrorTitulares("Debe Cargar un Titular como Registrado", 0);
        return false;
      }
    }

    // C2. Domain inscriptions.
    if (c != 2) {
      // Class 2 skips this check. The parcels counted are those of origin, type 1, or with the law
      // flag the type 6 ones marked to be processed. The totals are compared: 3 parcels with 2
      // inscriptions are refused, 3 with 3 pass.
      const long parcelas = Num(Primero("Select count(*) as Conta From TramitesDetalle Where " + DondeTramite() +
                                            (ley ? kIntegradas : QString(" And Id_TipoParc = 1")),
                                        ClaveDelTramite(), "Conta"));
      long inscripciones = 0;
      // The condition is spelled out with aliases because Cuit and Id_Tramite exist in both
      // tables; the procedure's key fills its two placeholders.
      if (vmv_Aplica[20])
        inscripciones = Num(Primero("Select count(i.id_ordinal) as Conta From InscripDominio i, TramitesDetalle t Where i.Cuit=? "
                                    "And i.Id_Tramite=? And i.Cuit=t.Cuit And i.Id_Tramite=t.Id_Tramite And i.Id_Ordinal=t.Id_Ordinal" +
                                        QString(ley ? " And t.Id_TipoParc = 6" : " And t.Id_TipoParc = 1"),
                                    ClaveDelTramite(), "Conta"));
      if (vmv_Aplica[20] && parcelas > inscripciones) {
        if (t == 2) Error("Debe Cargar los Datos de Inscripción de Dominio de Todas las Parcelas Origen");
        else if (ley) Error("Debe Cargar los Datos Inscripción de Dominio de Todas las Parcelas Integradas a Tramitar");
        else Error("Debe Cargar los Datos Inscripción de Dominio de Todas las Parcelas Origen");
        return false;
      }
    }

    // C3. Sections of the class.
    const long integradas = (ley ? Contar("TramitesDetalle", kIntegradas) : 0);
    // One branch is taken, by class, type and law flag. The count of integrated parcels is 0
    // without the law flag, and the branches that compare with it all require that flag.
    if ((c == 3 || c == 9) && t == 2) {
      if (Filas("Select * From DescripcionPH Where " + DondeParcela(), ClaveDeLaParcela(long(Num(Fila("Id_Ordinal"))))) == 0) {
        Error("Debe Cargar la Descripción del Inmueble");
        return false;
      }
      if (vgb_UCReunida) {
        QString unidades;
        auto rs = vgo_Base->AbrirRecordset("SELECT distinct(pla_NroUC) as NroUC FROM PlanillaUC WHERE " + DondeTramite(),
                                           db::dbOpenSnapshot, ClaveDelTramite());
        for (; !rs->EOF_(); rs->MoveNext()) unidades += rs->Value("NroUC").toString();
        rs->Close();
        const QString letra = vgv_SubparcLetra.toString();
        // What is compared is the number of characters, not the letters themselves. With number
        // "12" and letters "AB" the joined text has 4 characters, so the test applies, and a sheet
        // listing A, B and C gives 3 against 2 and is refused. From 6 joined characters on, the
        // comparison is skipped.
        if ((vgs_SubparcNum + letra).size() < 6 && letra.size() != unidades.size()) {
          Critico(U("Verifique las Unidades Complementarias cargadas en Descripción del Inmueble.") + QChar(13) +
                  U("En la nomenclatura figura <") + letra.toUpper() + U("> y en la planilla de UC figura <") + unidades + ">.");
          return false;
        }
        if (Filas("SELECT * FROM PlanillaUf WHERE " + DondeTramite(), ClaveDelTramite()) == 0) {
          Critico(U("Debe cargar la planilla de Unidades Funcionales en Descripción del Inmueble"));
          return false;
        }
      }
    } else if ((c == 3 || c == 9) && (t == 1 || t == 3) && ley) {
      // A parcel has several sides, so the distinct ordinals are counted and not the rows. With 3
      // integrated parcels, sides stored for ordinals 4, 4 and 5 count as 2 and are refused; the
      // number must match exactly.
      if (Filas("Select distinct(Id_Ordinal) From LadosDominial Where " + DondeTramite(), ClaveDelTramite()) != integradas) {
        Error("Debe Cargar la Parcela Dominial de las Partidas Integradas a Tramitar");
        return false;
      }
      if (Filas("Select distinct(Id_Ordinal) From LadosParcela Where " + DondeTramite(), ClaveDelTramite()) != integradas) {
        Error("Debe Cargar los Datos de Mensura de las Partidas Integradas a Tramitar");
        return false;
      }
      // Here the rows themselves are counted, so the check expects one address per integrated
      // parcel.
      if (Contar("Domicilios", {}) != integradas) {
        Error(kDebeCargarLaUbicacionDeLasIntegradas);
        return false;
      }
    } else if ((c == 3 || c == 9) && (t == 1 || t == 3)) {
      // Sides and complementary data the CAD program sent and the sections have not taken in yet.
      struct Pendiente {
        // The table name goes into the SQL text as it is, which works because the entries are
        // literals written below.
        const char* tabla;
        const char* linea1;
        const char* linea2;
      };
      const Pendiente pendientes[2] = {
          {"Lados", "Existe una Modificación en los Linderos Informada por la Interfaz con la Aplicación CAD",
           "Ingrese en la Opción <Datos de Mensura>"},
          {"datCompl", "Existe una Modificación en los Datos Complementarios Informado por la Interfaz con la Aplicación CAD",
           "Ingrese en la Opción <Datos Complementarios>"}};
      // For each of the two tables, the parcels imported from CAD are walked until one has rows
      // still marked Capturar. Sides come first, so when both are pending the user is sent to the
      // measurement section before the complementary data.
      for (const Pendiente& p : pendientes) {
        auto rs = vgo_Base->AbrirRecordset("Select * From TramitesDetalle Where " + DondeTramite() + " And det_ImpCAD=True",
                                           db::dbOpenSnapshot, ClaveDelTramite());
        bool hay = false;
        for (; !rs->EOF_() && !hay; rs->MoveNext()) {
          // A parcel without a letter: its blank dBase letter reads back as Null.
          const ParcelaCad parcela{true, long(Num(rs->Value("det_ParN"))), rs->Value("det_ParL").toString()};
          hay = Filas(QString("Select * From ") + p.tabla + " Where " + CondicionCad(parcela) + " And Capturar=True Order by Ordinal",
                      ValoresCad(parcela)) > 0;
        }
        // Closed before the box opens, so no recordset stays open while the user reads it.
        rs->Close();
        if (hay) {
          Aviso(U(p.linea1) + QChar(13) + U(p.linea2));
          return false;
        }
      }
      // Tested after the pending CAD data: an import waiting to be taken in is reported as such,
      // rather than as an empty section.
      if (Vacio("ddom")) {
        Error("Debe Cargar la Parcela Dominial del Inmueble");
        return false;
      }
      if (Vacio("dcat")) {
        Error(kDebeCargarLosDatosDeMensura);
        return false;
      }
    } else if (c == 3 || c == 9) {
    } else if (c == 13 && (t == 1 || t == 4 || t == 5)) {
      if (Vacio("dcat")) {
        Error(kDebeCargarLosDatosDeMensura);
        return false;
      }
      if (Vacio("ubic")) {
        Error("Debe Cargar los Datos de Ubicación/Domicilio Postal del Inmueble");
        return false;
      }
    } else if (c == 20) {
      if (Vacio("ubic")) {
        Error("Debe Cargar los Datos de Ubicación del Inmueble");
        return false;
      }
      if (t2005 && vmv_Aplica[39] && Vacio("acc918")) {
        Error("Debe Cargar los Datos de Accesiones");
        return false;
      }
    } else if (ley && c != 4 && Contar("Domicilios", {}) != integradas) {
      // Only combinations that no earlier branch took arrive here. The empty branch above keeps
      // the remaining types of classes 3 and 9 out, class 20 has its own branch and class 4 is
      // excluded by name.
      Error(kDebeCargarLaUbicacionDeLasIntegradas);
      return false;
    }

    // C4. Technical report.
    if (vmv_Aplica[12]) {
      // Without the law flag a single report is enough for the whole procedure. With it the number
      // must equal the integrated parcels: 2 reports for 3 parcels are refused.
      const long informes = Contar("InformeTecnico", {});
      if (!ley && informes == 0) {
        Error("Debe Cargar el Informe Técnico Profesional");
        return false;
      }
      if (ley && informes != integradas) {
        Error("Debe Cargar el Informe Técnico de las Partidas Integradas a Tramitar");
        return false;
      }
    }

    // C5. Professional's note.
    if (c == 4 && vmv_Aplica[35] && !Existe("NotasProfes", {})) {
      Critico(U("Debe Cargar Obligatoriamente la Nota del Profesional"));
      return false;
    }
  } catch (const ErrorJet& e) {
    // A database error counts as a refusal, so the graphic steps do not start on a declaration
    // that was only partly checked.
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
    return false;
  }
  return true;
}

namespace {

// Opens a graphic step window; one that this build lacks counts as cancelled.
void Paso(const char* ventana) {
  // An unregistered window comes back as an empty opener. Callers learn the outcome of a step from
  // vgb_Cancelo, so the flag set here leads to the same closing as a step the user gave up.
  if (Abridor abrir = AbridorPaso(ventana)) {
    abrir();
  } else {
    vgo_Mensaje().MostrarMensaje(U(kvx::textos::FuncionNoImplementadaAun), nullptr, 0);
    vgb_Cancelo = true;
  }
}

}  // namespace

void frmLista::cmdSiguiente_Click() {
  if (!ControlarDeclaracion()) return;
  PasosGraficos();
}

// Three endings are possible. An early return after a notice leaves the final mark as it was;
// reaching the closing without cancellation marks the procedure final; reaching it cancelled
// removes the mark, except in class 20, which keeps what it had. The steps talk to this method
// through the shared vgb_Cancelo.
void frmLista::PasosGraficos() {
  const long c = vgl_IdTipo, t = vgl_IdSubtra;
  const bool ley = vgb_Ley10472;
  // The flag is global and may still hold the result of an earlier press.
  vgb_Cancelo = false;
  // Tells whether this press already went to the scheme window, even if it was cancelled there;
  // the plain sketch is then not offered.
  bool esquema = false;
  try {
    if (c == 1 || c == 2 || c == 3 || c == 7 || c == 8 || c == 9) {
      // A1. Notes.
      if (vmv_Aplica[7] && Filas("Select * From Restricciones Where " + DondeTramite() + " And Id_Tipo>=3", ClaveDelTramite()) == 0) {
        Aviso(U("Debe Cargar al Menos una Nota u Observación"));
        vgb_Cancelo = true;
        return;
      }
      // A2. Plan scheme by parcels.
      if (vgb_Plano) {
        if (c == 3 || c == 8 || c == 9) {
          const QString base = "Select Count(*) As Conta From TramitesDetalle Where " + DondeTramite();
          // The scheme needs a single parcel: exactly one that is not of type 1 or, when there are
          // none of those, exactly one of type 1. One origin with one other parcel qualifies; one
          // origin with two others does not. A parcel in state 3 is required as well.
          long otras = Num(Primero(base + " And not Id_TipoParc=1", ClaveDelTramite(), "conta"));
          bool una = otras == 1;
          if (otras == 0) una = Num(Primero(base + " And Id_TipoParc=1", ClaveDelTramite(), "conta")) == 1;
          if (una && Num(Primero(base + " And Id_EstadoC=3", ClaveDelTramite(), "conta")) > 0) {
            esquema = true;
            Paso("frmEsquemaGrafico");
          }
        }
        // Clearing vgb_Plano is what lets classes 7 and 8 into the sketch stage below, whose class
        // test asks for it to be false.
        if ((c == 7 || c == 8) && !esquema) vgb_Plano = false;
      }
      // A3. Ratification.
      if (c == 8 && t == 2 && vgb_Ratifica) {
        // A ratification ends here and does not pass through the sketch stage.
        FinalizarTramite();
        return;
      }
    } else if (c == 13 && (t == 1 || t == 2 || t == 4 || t == 5)) {
      // B1. Horizontal-property sections.
      const struct {
        // The first section that applies and is empty stops the press, so the order of the entries
        // is the order in which the user is asked. Type 4 needs the complementary units and the
        // antecedent plan, types 2 and 5 the work plan, and type 1 none of these three.
        const char* clave;
        bool aplica;
        const char* texto;
      } b1[] = {
          {"planUF", true, "Debe Cargar la Planilla de Unidades Funcionales"},
          {"planUC", t == 4, "Debe Cargar la Planilla de Unidades Complementarias"},
          {"supcomun", true, "Debe Cargar la Planilla de Superficies Comunes"},
          {"planoobra", t == 2 || t == 5, "Debe Cargar los Datos de Plano de Obra"},
          {"fechamens", true, "Debe Cargar los Datos de Fecha de Mensura"},
          {"datprof", true, kvx::textos::DebeCargarLosDatosDelProfesional},
          {"desbienPH", true, "Debe Cargar los Datos de la Designación del Bien"},
          {"inscdomPH", true, "Debe Cargar los Datos de Inscripción de Dominio"},
          {"planoantPH", t == 4, "Debe Cargar los Datos de Plano Antecedente"},
          {"dcat", true, "Debe Cargar los Datos de Mensura"},
          {"ddom", true, "Debe Cargar los Parcela Dominial "},
      };
      for (const auto& r : b1)
        if (r.aplica && Vacio(r.clave)) {
          Error(r.texto);
          return;
        }
      // B2. Scheme and CAD.
      esquema = true;
      // The CAD window follows only if the scheme was not cancelled.
      Paso("frmEsquemaGrafico");
      if (!vgb_Cancelo) {
        vgb_Cancelo = false;
        Paso("frmCad");
      }
    } else if (c == 13 || c == 20) {
    } else if (c == 4) {
      // D. Class 4.
      if (Vacio("dbien")) {
        // Class 4 has this one section to check and is then closed without any drawing.
        Error("Debe Cargar los Datos de Parcela Dominial/Descripción/Designación del Bien");
        return;
      }
      FinalizarTramite();
      return;
    } else {
      // Classes with no branch of their own are finalized at once. Class 20 and class 13 type 3
      // took the empty branch above and go on to the sketch stage.
      FinalizarTramite();
      return;
    }

    // S. Sketch stage.
    static const long tipos[] = {1, 2, 3, 701, 702, 2001, 2002, 2003, 2004, 2006, 2007, 2008, 2009, 2010};
    // Types outside the list go straight to the closing; 2005 and 2011 are among them, and so are
    // types 4 and 5 of class 13.
    bool tipoS = false;
    for (long x : tipos) tipoS = tipoS || x == t;
    const bool claseS = c == 1 || c == 2 || c == 3 || c == 9 || c == 13 || c == 20 || ((c == 7 || c == 8) && !vgb_Plano);
    if (claseS && tipoS && vgb_Accesiones && vmv_Aplica[6]) {
      // With the law flag, repeated rows of the same form on the same parcel collapse into one;
      // without it each loaded row counts. The number of rows decides further down whether there
      // is a single form.
      const QString cargadas = QString(ley ? "Select distinct(id_ordinal), frm_Formu From Formularios " : "Select * From Formularios ") +
                               "Where " + DondeTramite() + " And frm_Estado='Cargada'";
      auto rs = vgo_Base->AbrirRecordset(cargadas, db::dbOpenSnapshot, ClaveDelTramite());
      // With no form loaded the procedure normally cannot be closed. The exception is class 7 type
      // 701 or class 20 when the control state index is 3: they continue to the closing without
      // forms.
      if (rs->EOF_()) {
        rs->Close();
        if (c == 13 && t == 3) {
          Aviso(U("Debe Completar al menos un Formulario de Accesiones"));
          vgb_Cancelo = true;
        } else if (((c == 7 && t == 701) || c == 20) && parcels::IndiceEstadoControl() == 3) {
          vgb_Cancelo = false;
        } else {
          Aviso(U(kvx::textos::DebeCargarLasAccesionesAntesDelPlano));
          vgb_Cancelo = true;
        }
      } else {
        if (c == 13 && vmv_Aplica[23]) {
          // S4a. Form 908 consistency.
          rs->Close();
          if (!Existe("Formulario908", {})) {
            Aviso(U("Debe Cargar Datos del Formulario 908"));
            return;
          }
          auto datas = vgo_Base->AbrirRecordset(
              "Select frm_Formu,Id_Ordinal,frm_SupCub,frm_SupSemi From FormuDatas Where " + DondeTramite() + " Order by frm_formu,id_ordinal",
              db::dbOpenSnapshot, ClaveDelTramite());
          for (; !datas->EOF_(); datas->MoveNext()) {
            // Form 908 refers to another form by its number and parcel joined with a dash: form
            // 911 on ordinal 2 is looked up as "911-2".
            const QString clave = datas->Value("frm_Formu").toString().trimmed() + "-" + QString::number(Num(datas->Value("Id_Ordinal")));
            const struct {
              const char* tipo;
              const char* campo;
              const char* texto;
            } sup[2] = {{"Cubierta", "frm_SupCub", "Error en la Superficie Cubierta Definida en el Formulario 908 con respecto al Formulario "},
                        {"Semicubierta", "frm_SupSemi",
                         "Error en la Superficie Semicubierta Definida en el Formulario 908 con respecto al Formulario "}};
            for (const auto& s : sup) {
              const QVariant suma = Primero("SELECT sum(for_SupApl) as Superf FROM Formulario908 WHERE " + DondeTramite() +
                                            " And for_Formu=? And for_TipoSup=?",
                                            ClaveDelTramite() << clave << s.tipo, "Superf");
              const QVariant declarada = datas->Value(s.campo);
              // The surfaces applied may not exceed the declared one. With 120 declared, 80 + 40
              // passes and 80 + 45 is refused. A Null declaration is not checked, and a Null sum,
              // meaning nothing was applied, counts as 0.
              if (!declarada.isNull() && (suma.isNull() ? 0.0 : suma.toDouble()) > declarada.toDouble()) {
                datas->Close();
                Aviso(U(s.texto) + clave);
                return;
              }
            }
          }
          datas->Close();
        } else {
          // S4b. The plan scheme by a single form.
          rs->MoveLast();
          // MoveLast serves both reads: it completes the count and stands on a row whose form
          // number can be taken. That number is used only when the count is 1, so the last row is
          // also the only one.
          const long n = rs->RecordCount();
          const QString formu = rs->Value("frm_Formu").toString().trimmed();
          rs->Close();
          bool aplica = false;
          if (n == 1) {
            // Form 912 leads to the scheme for class 7 type 701 with "P", or for type 3 of classes
            // 3, 8 and 9. Form 911 does so for the classes that are not 3, 7, 8 or 9.
            if (formu == "912")
              aplica = (c == 7 && t == 701 && vgs_EnCarac == "P") || ((c == 3 || c == 8 || c == 9) && t == 3);
            else if (formu == "911")
              aplica = c != 3 && c != 7 && c != 8 && c != 9;
          }
          if (aplica) {
            esquema = true;
            Paso("frmEsquemaGrafico");
          }
        }
        // 5. The sketch.
        if (c != 13 && !esquema && !(c == 7 && vgs_EnCarac != "P")) {
          if (!ley) {
            Paso("frmCroquis");
          } else {
            const long conFormularios =
                Filas("Select distinct(Id_Ordinal) From Formularios Where " + DondeTramite() + " And frm_Estado='Cargada'", ClaveDelTramite());
            // The rural sketch needs a loaded form on the parcels to be processed or inconsistent.
            // Distinct parcels are counted, so two forms on one parcel count once: 2 parcels with
            // forms against 3 expected gives the notice and returns with the mark unchanged.
            if (conFormularios < Contar("TramitesDetalle", " And (det_Tramitar=True Or det_Inconsis=True)")) {
              Aviso(U("Debe Cargar los Formularios de las Parcelas A Tramitar o Inconsistentes."));
              return;
            }
            Paso("frmCroquisRural");
          }
        }
      }
    }

    // The drawing the package's pre-check will ask a class-3 procedure for,
    // when no step of this press attached one (a type 2 without enlargement
    // reaches no drawing step at all): its step is offered before the
    // procedure is marked final, so a final procedure can be packaged.
    if (!vgb_Cancelo && c == 3) {
      // The procedure is read at this point, after the steps above, so the answer takes in what
      // they stored. Cancelling the step offered here sets vgb_Cancelo like any other and takes
      // the closing to its cancelled side.
      switch (transfer::DibujoQueFalta(transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite))) {
        case transfer::DibujoFaltante::Esquema:
          Paso("frmEsquemaGrafico");
          break;
        case transfer::DibujoFaltante::Croquis:
          Paso("frmCroquis");
          break;
        case transfer::DibujoFaltante::Ninguno:
          break;
      }
    }
  } catch (const ErrorJet& e) {
    // Returning here skips the closing below, so an error in the steps does not change the mark
    // there.
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
    return;
  }

  // Z. Closing.
  if (!vgb_Cancelo) FinalizarTramite();
  else if (c != 20) DesfinalizarTramite();
}

}  // namespace kvx::declaration
