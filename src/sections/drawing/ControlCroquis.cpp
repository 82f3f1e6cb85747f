/*
 * Runs the sketch's closing checks one after another, each comparing sums or pairs read from the
 * stored polygons with those read from the declaration rows. Each check hands back an optional
 * Falla, and ControlarCroquis goes on to the next one only while none has been found, so the user
 * sees one problem per attempt. The checks only read and build the text; showing the box, setting
 * vgb_Cancelo and unmarking the procedure happen in ControlarCroquis. They share the procedure's
 * key through Tramite, and the accession text, form plus ordinal, which ties a polygon to its
 * declaration row.
 */
#include "sections/drawing/ControlCroquis.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>
#include <stdexcept>
#include <vector>

#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/format/Formato.h"
#include "sections/Seccion.h"
#include "sections/drawing/Croquis.h"
#include "sections/drawing/UbicarPlano.h"
#include "common/Textos.h"

namespace kvx::sections::drawing {

using namespace kvx::forms;
using kvx::format::MismoImporte;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The procedure's key comes first and `mas` after it, so a query's own placeholders must follow
// the procedure condition and keep the order of the values given here.
QVariantList Tramite(const QVariantList& mas = {}) { return ClaveDelTramite() + mas; }
// The form 912 rows of the procedure: its silos' capacities and counts.
DondeFilas Valores912() { return {.tabla = "FormuValores912", .ambito = Ambito::Tramite}; }
// A sum over no rows comes back as Null; reading it as 0 lets "nothing drawn" and "nothing
// declared" be compared as plain amounts.
double Num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// A stored whole number, 0 for Null (a typed one is read by the skeleton's Entero).
long EnteroLeido(const QVariant& v) { return v.isNull() ? 0 : static_cast<long>(v.toLongLong()); }

// A check that ended the sequence. `comun` takes the common failure path
// (vgb_Cancelo True and the procedure not final); the others only tell. The
// box is titled "Atención !!!" unless the check names another title.
struct Falla {
  QString texto;
  bool comun = true;
  int estilo = vbExclamation;
  // Left empty, the closing calls the box without a title argument.
  QString titulo = QString();
};
// A failure with all the defaults: common path, exclamation style, usual title.
Falla Comun(const QString& texto) { return Falla{texto}; }

// The first column of the first row; Null without rows.
QVariant Primero(const QString& sql, const QVariantList& p) {
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  const QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v;
}

// `formu` holds the accession text stored in cro_Formu, not a bare form number; FormularioDe and
// OrdinalDe take it apart when the declaration rows are queried.
struct Grupo {
  QString formu;
  double suma = 0;
};
// Polygons of one surface type with a positive amount, summed per accession.
std::vector<Grupo> PoligonosPorAccesion(const QString& tipo) {
  // Accessions without a positive amount give no group, so an empty result means nothing of this
  // type is drawn. The order by cro_Formu fixes which mismatch is told first and which group is
  // the front one in the silo check.
  std::vector<Grupo> g;
  auto rs = vgo_Base->AbrirRecordset(
      SelectDe(Poligonos(), "sum(cro_Superficie) As Suma, cro_Formu",
               " And cro_TipoSuperf=? And cro_Superficie > 0 Group by cro_Formu Order by cro_Formu"),
      db::dbOpenSnapshot, Tramite({tipo}));
  for (; !rs->EOF_(); rs->MoveNext()) g.push_back({rs->Value("cro_Formu").toString().trimmed(), Num(rs->Value("Suma"))});
  rs->Close();
  return g;
}

// ---- drawing ---------------------------------------------------------------------

// Answers true when the drawing's folder is missing (the check cannot run).
bool ChequeoPlano(const PlanoActual& plano, std::optional<Falla>& falla) {
  // Without a current row in the grid the disk is not looked at; the count of stored documents
  // below still decides.
  if (plano.hay) {
    const QString carpeta = plano.carpeta.trimmed(), archivo = plano.archivo.trimmed();
    if (!QFileInfo(carpeta).isDir()) return true;
    // Folder and file name are joined as they are, which is why the folder has to end with its
    // separator.
    if (!QFileInfo(carpeta + archivo).isFile()) {
      falla = Comun(U(kvx::textos::ElArchivoNoSeEncuentra).arg(archivo) + kCR + kCR +
                    U(kvx::textos::SeleccioneLaUbicacionDelArchivoNuevamente));
      return false;
    }
  }
  // Having a file on disk is not enough: the procedure also needs at least one stored sketch
  // document.
  const DondeFilas documento = Documento(TipoPlano::Croquis);
  const long n = EnteroLeido(Primero(SelectDe(documento, "count(*) As Conta"), documento.Clave()));
  if (n < 1) falla = Comun(U("Debe Ingresar la Ubicación del Plano Relacionado a los Formulario Ingresados."));
  return false;
}

// ---- built surfaces ----------------------------------------------------------------

// A declared surface: Null admits no polygon; otherwise the sums must read the same.
bool Cumple(double suma, const QVariant& declarada) {
  // With Null declared, 0 drawn passes and 12.5 drawn fails. With a declared 0 the two amounts are
  // compared like any others.
  return declarada.isNull() ? suma <= 0 : MismoImporte(suma, declarada.toDouble());
}

// Walks the FormuDatas rows and stops at the first whose declared surfaces differ from its
// polygons. In the rural case the same form and ordinal can occur under several parcels, so the
// parcel label also takes part in the match.
std::optional<Falla> ChequeoSuperficies(bool rural) {
  QHash<long, QString> etiquetas;
  if (rural) {
    // Maps each parcel's ordinal to the label under which its polygons are stored. The rows below
    // refer to the parcel by Id_OrdPpal, while cro_Parcela holds the label text.
    auto p = vgo_Base->AbrirRecordset("Select Id_Ordinal, det_ParN, det_ParL From TramitesDetalle Where " + DondeTramite(),
                                      db::dbOpenSnapshot, Tramite());
    for (; !p->EOF_(); p->MoveNext())
      etiquetas.insert(EnteroLeido(p->Value("Id_Ordinal")), EtiquetaParcela(p->Value("det_ParN"), p->Value("det_ParL")));
    p->Close();
  }
  auto rs = vgo_Base->AbrirRecordset("Select * From FormuDatas Where " + DondeTramite() +
                                         (rural ? " Order by Id_OrdPpal, frm_Formu, Id_Ordinal" : " Order by frm_Formu, Id_Ordinal"),
                                     db::dbOpenSnapshot, Tramite());
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QString f = rs->Value("frm_Formu").toString().trimmed();
    const long o = EnteroLeido(rs->Value("Id_Ordinal"));
    const long parcela = EnteroLeido(rs->Value("Id_OrdPpal"));
    const QString acc = TextoAccesion(f, o);
    // Sums one surface type over the polygons of the current row, captured through `acc` and
    // `parcela`. The parcel's condition and its value are added together, keeping placeholders and
    // values in step.
    auto suma = [&](const QString& tipo) {
      QString sql = SelectDe(Poligonos(), "sum(cro_Superficie) As Cub", " And cro_Formu=? And cro_TipoSuperf=?");
      QVariantList p = Tramite({acc, tipo});
      if (rural) {
        sql += " And cro_Parcela=?";
        p << etiquetas.value(parcela);
      }
      return Num(Primero(sql, p));
    };
    // Form 915 has its own surface type in place of the covered one, so for it `c` is the drawn
    // surface to appraise.
    const double c = suma(f == "915" ? U("A Justipreciar") : U("Cubierta"));
    const double s = suma(U("Semicubierta"));
    const QDate data = rs->Value("frm_Data").toDate();
    const QString fecha = data.isValid() ? format::FechaPantalla(data) : QString();
    const QString larga = kCR + U("Formulario ") + acc + U(" con Data ") + fecha;
    const QString corta = kCR + U("Formulario ") + f + U(" con Data ") + fecha;
    std::optional<Falla> falla;
    // These forms declare one built surface for both types: 80 covered plus 20 semi-covered must
    // match a frm_SupCub of 100. The other forms, 915 aside, declare the two separately.
    if (f == "904" || f == "905" || f == "906") {
      if (!Cumple(c + s, rs->Value("frm_SupCub"))) falla = Comun(U("Error en la Superficie Edificada Ingresada.") + larga);
    } else if (f == "915") {
      // The surfaces to appraise of this very row: its parcel and its ordinal.
      QString sql = "Select sum(frm_SupJusti) As Justi From FormuDest915 Where " + DondeTramite() + " And Id_Ordinal=?";
      QVariantList p = Tramite({qlonglong(o)});
      if (rural) {
        sql += " And Id_OrdPpal=?";
        p << qlonglong(parcela);
      }
      // The declared side is a sum over the row's FormuDest915 entries; without entries it counts
      // as 0, so a drawn surface of 15 then fails.
      if (!MismoImporte(Num(Primero(sql, p)), c)) falla = Comun(U("Error en la Superficie a Justipreciar Ingresada.") + larga);
    } else if (!Cumple(c, rs->Value("frm_SupCub"))) {
      falla = Comun(U("Error en la Superficie Cubierta Ingresada.") + larga);
    } else if (!Cumple(s, rs->Value("frm_SupSemi"))) {
      falla = Comun(U("Error en la Superficie Semicubierta Ingresada.") + corta);
    }
    // The recordset is closed on this early exit too, before the failure is handed back.
    if (falla) {
      rs->Close();
      return falla;
    }
  }
  rs->Close();
  return std::nullopt;
}

// ---- pools and pavement ------------------------------------------------------------

std::optional<Falla> ChequeoPiletasYPavimento() {
  // What sets one member apart from the other: the polygon type, the condition picking its
  // declared values, its two messages, and whether quantities and the overall total count.
  struct Miembro {
    const char* tipo;
    const char* valores;
    const char* sinPoligono;
    const char* accesion;
    bool piletas;
  };
  const Miembro miembros[2] = {
      {"Pileta", " And Id_Caracter=13 And Id_Valor In (218,304,305)", "Debe Cargar la Superficie de Pileta Ingresada.",
       "Error en la Superficie de Pileta Ingresada.", true},
      {"Pavimento", " And Id_Caracter=13 And Id_Valor In (212,306,307)", "Debe Cargar la Superficie del Pavimento Ingresado.",
       "Error en la Superficie de Pavimento Ingresada.", false},
  };
  for (const Miembro& m : miembros) {
    const auto grupos = PoligonosPorAccesion(U(m.tipo));
    // Nothing drawn is right only if nothing is declared, so here the declaration is asked and the
    // message names the form that declares it.
    if (grupos.empty()) {
      auto rs = vgo_Base->AbrirRecordset(SelectDe(ValoresDeLasAccesiones(), "sum(frm_Unidad) As Unidad, frm_Formu, Id_Ordinal",
                                                  QString(m.valores) + " Group by frm_Formu, Id_Ordinal Order by frm_Formu, Id_Ordinal"),
                                         db::dbOpenSnapshot, Tramite());
      const bool hay = !rs->EOF_() && Num(rs->Value("Unidad")) > 0;
      const QString formu = rs->EOF_() ? QString() : rs->Value("frm_Formu").toString().trimmed();
      rs->Close();
      if (hay) return Comun(U(m.sinPoligono) + kCR + U("Formulario ") + formu);
    }
    for (const Grupo& g : grupos) {
      // A pool row counts its unit times its quantity, so 2 pools of 32 need 64 drawn; a pavement
      // row counts its unit alone.
      const QString expr = m.piletas ? "sum(frm_Unidad*frm_Cantidad)" : "sum(frm_Unidad)";
      const double declarado = Num(Primero(SelectDe(ValoresDeLasAccesiones(), expr + " As Decl",
                                                    QString(" And frm_Formu=?") + m.valores + " And Id_Ordinal=?"),
                                           Tramite({FormularioDe(g.formu), qlonglong(OrdinalDe(g.formu))})));
      // Pools compare as numbers; pavement by its text.
      const bool igual = m.piletas ? g.suma == declarado : MismoImporte(g.suma, declarado);
      if (!igual) return Comun(U(m.accesion) + kCR + U("Formulario ") + g.formu);
    }
    // The loop above visits only accessions that have polygons. The total also finds a pool
    // declared in another one: 30 drawn and declared in one accession plus 20 declared in a
    // second, undrawn, passes the loop but gives 30 against 50 here.
    if (m.piletas) {
      const double declarado =
          Num(Primero(SelectDe(ValoresDeLasAccesiones(), "sum(frm_Unidad*frm_Cantidad) As Decl", m.valores), Tramite()));
      const QVariant dibujado = Primero(
          SelectDe(Poligonos(), "sum(cro_Superficie) As Suma", " And cro_TipoSuperf='Pileta' And cro_Superficie > 0"), Tramite());
      // Null means no pool polygon with a positive amount, which is accepted only while nothing is
      // declared. This failure only tells: the flag and the procedure's final mark are not
      // touched.
      if ((!dibujado.isNull() && dibujado.toDouble() != declarado) || (dibujado.isNull() && declarado > 0))
        return Falla{U("Faltan Cargar Datos relacionados a las Piletas Declaradas en los Formularios.") + kCR + U("Verifique."), false};
    }
  }
  return std::nullopt;
}

// ---- silos and tanks ---------------------------------------------------------------

std::optional<Falla> ChequeoSilosYTanques(bool rural) {
  struct Miembro {
    const char* tipo;
    long valor;
    long valor912;  // 0: always the installation rows
    const char* sinPoligono;
    const char* accesion;
  };
  // Silos A must stay first: its turn decides `variante912`, which B and C then reuse.
  const Miembro miembros[4] = {
      {"Silos A", 308, 389, "Debe Cargar la Superficie del Silo A Ingresado.", "Error en la Superficie de Silo A Ingresada."},
      {"Silos B", 309, 390, "Debe Cargar la Superficie del Silo B Ingresado.", "Error en la Superficie de Silo B Ingresada."},
      {"Silos C", 310, 391, "Debe Cargar la Superficie del Silo C Ingresado.", "Error en la Superficie de Silo C Ingresada."},
      {"Tanques", 273, 0, "Debe Cargar la Superficie del Tanque Ingresado.", "Error en la Superficie de Tanque Ingresada."},
  };
  // Declared outside the loop so that the choice made for silo A holds for the members after it.
  bool variante912 = false;
  for (const Miembro& m : miembros) {
    const auto grupos = PoligonosPorAccesion(U(m.tipo));
    // The rural sketch takes the silos from form 912 when its first silo A
    // polygon belongs to that form.
    if (rural && m.valor == 308) variante912 = !grupos.empty() && FormularioDe(grupos.front().formu) == "912";
    // Tanks have 0 in valor912 and so read the installation rows even when the silos come from
    // form 912.
    const bool de912 = variante912 && m.valor912 != 0;
    const bool silo = m.valor912 != 0;
    if (grupos.empty()) {
      auto rs = de912 ? vgo_Base->AbrirRecordset(SelectDe(Valores912(), "sum(frm_Capa) As Unidad, Id_Ordinal",
                                                          " And Id_Caracter=36 And Id_Valor=? Group by Id_Ordinal Order by Id_Ordinal"),
                                                 db::dbOpenSnapshot, Tramite({qlonglong(m.valor912)}))
                      : vgo_Base->AbrirRecordset(SelectDe(ValoresDeLasAccesiones(), "sum(frm_Unidad) As Unidad, frm_Formu, Id_Ordinal",
                                                          " And Id_Caracter=13 And Id_Valor=? Group by frm_Formu, Id_Ordinal "
                                                          "Order by frm_Formu, Id_Ordinal"),
                                                 db::dbOpenSnapshot, Tramite({qlonglong(m.valor)}));
      const bool hay = !rs->EOF_() && Num(rs->Value("Unidad")) > 0;
      // The form 912 query has no frm_Formu column, so the number is supplied here.
      const QString formu = de912 ? QStringLiteral("912") : rs->EOF_() ? QString() : rs->Value("frm_Formu").toString().trimmed();
      rs->Close();
      if (hay) return Comun(U(m.sinPoligono) + kCR + U("Formulario ") + formu);
    }
    for (const Grupo& g : grupos) {
      const qlonglong ordinal = OrdinalDe(g.formu);
      // Both queries name their columns Unidad and Canti, so the loop below reads either source
      // the same way. The 912 one needs no form condition because its table holds that form's rows
      // alone.
      auto rs = de912 ? vgo_Base->AbrirRecordset(SelectDe(Valores912(), "frm_Capa As Unidad, frm_Canti As Canti",
                                                          " And Id_Caracter=36 And Id_Valor=? And Id_Ordinal=?"),
                                                 db::dbOpenSnapshot, Tramite({qlonglong(m.valor912), ordinal}))
                      : vgo_Base->AbrirRecordset(SelectDe(ValoresDeLasAccesiones(), "frm_Unidad As Unidad, frm_Cantidad As Canti",
                                                          " And frm_Formu=? And Id_Caracter=13 And Id_Valor=? And Id_Ordinal=?"),
                                                 db::dbOpenSnapshot, Tramite({FormularioDe(g.formu), qlonglong(m.valor), ordinal}));
      // Each declared row is its unit times its quantity. An empty quantity
      // counts as none, except an urban silo, where empty or 0 is one silo.
      double declarado = 0;
      for (; !rs->EOF_(); rs->MoveNext()) {
        const QVariant q = rs->Value("Canti");
        double cantidad = Num(q);
        // An urban silo with rows of 40 by 2 and of 25 with no quantity declares 80 + 25 = 105;
        // the same rows in a rural sketch declare 80.
        if (!rural && silo && cantidad == 0) cantidad = 1;
        declarado += Num(rs->Value("Unidad")) * cantidad;
      }
      rs->Close();
      if (!MismoImporte(declarado, g.suma)) return Comun(U(m.accesion) + kCR + U("Formulario ") + g.formu);
    }
  }
  return std::nullopt;
}

// ---- placement ---------------------------------------------------------------------

std::optional<Falla> ChequeoUbicacion(bool rural) {
  // Two views of what is placed: `pares` joins value and accession as "value|accession", `valores`
  // keeps the value alone. The text built at the lookup below must have exactly this form to be
  // found.
  QSet<QString> pares;
  QSet<long> valores;
  // The urban query leaves out the values that need no placement and the rural one keeps them; the
  // result is the same, since neither declaration query below asks for those values.
  auto ub = vgo_Base->AbrirRecordset("Select distinct Id_ValorIC, cro_Formu From " + InstalacionesDelPoligono().tabla +
                                         " Where " + DondeTramite() +
                                         (rural ? QString() : " And Not Id_ValorIC In " + QString(kValoresNoUbicables)),
                                     db::dbOpenSnapshot, Tramite());
  for (; !ub->EOF_(); ub->MoveNext()) {
    const long v = EnteroLeido(ub->Value("Id_ValorIC"));
    valores.insert(v);
    pares.insert(QString::number(v) + u'|' + ub->Value("cro_Formu").toString().trimmed());
  }
  ub->Close();

  // The urban query joins each installation to its FormuDatas row and keeps it only if a covered
  // or semi-covered surface above 0 is declared there; a Null surface does not satisfy that. The
  // rural one takes every installation that can be placed. Both need just the procedure's key as
  // values.
  const QString sql =
      rural ? SelectDe(ValoresDeLasAccesiones(), "frm_Formu, Id_Ordinal, Id_Valor",
                       " And Not Id_Valor In " + QString(kValoresNoUbicables) + " Order by Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Valor")
            : "Select i.frm_Formu, i.Id_Ordinal, i.Id_Valor, f.frm_SupCub, f.frm_SupSemi From " + ValoresDeLasAccesiones().tabla +
                  " i, FormuDatas f "
                  "Where i.Cuit=? And i.Id_Tramite=? And Not i.Id_Valor In " +
                  QString(kValoresNoUbicables) +
                  " And i.Cuit=f.Cuit And i.Id_Tramite=f.Id_Tramite And i.frm_Formu=f.frm_Formu"
                  " And i.Id_OrdPpal=f.Id_OrdPpal And i.Id_Ordinal=f.Id_Ordinal And (f.frm_SupCub > 0 or f.frm_SupSemi > 0)"
                  " Order by i.Id_OrdPpal, i.frm_Formu, i.Id_Ordinal, i.Id_Valor";
  // Every declared row is looked for, also when the counts happen to agree.
  QString lista;
  auto rs = vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, Tramite());
  for (; !rs->EOF_(); rs->MoveNext()) {
    const QString f = rs->Value("frm_Formu").toString().trimmed();
    const long o = EnteroLeido(rs->Value("Id_Ordinal"));
    const long v = EnteroLeido(rs->Value("Id_Valor"));
    // The rural query brings no surfaces, so the fixed 1 sends its rows to the match by value and
    // accession. An urban row whose surfaces add up to 0 is content with the value placed in any
    // accession.
    const double sup = rural ? 1 : Num(rs->Value("frm_SupCub")) + Num(rs->Value("frm_SupSemi"));
    const bool ubicada = sup != 0 ? pares.contains(QString::number(v) + u'|' + TextoAccesion(f, o)) : valores.contains(v);
    if (ubicada) continue;
    const QVariant descr = vgo_Utiles().BuscarValor(*vgo_Base, "CaracValor", "cav_Descr", "Id_Valores=?", QString(), {qlonglong(v)});
    // The search goes on after a miss, so the box names all the unplaced installations at once,
    // one per line. A value without description still appears with its accession.
    lista += kCR + (descr.isNull() ? QString() : descr.toString()) + U(" (") + TextoAccesion(f, o) + U(")");
  }
  rs->Close();
  if (lista.isEmpty()) return std::nullopt;
  // Tells only, without the exclamation style and under its own title.
  return Falla{U("Debe Ubicar en un Polígono las Siguientes Instalaciones Complementarias:") + kCR + lista, false, vbOKOnly,
               QStringLiteral("KVX")};
}

}  // namespace

// Runs the whole closing and is the one place here that changes state. `descargar` is called only
// on the two ways out that close the window, Clase20 and Aprobado; every Rechazado leaves it open.
ResultadoCierre ControlarCroquis(bool rural, const PlanoActual& plano, const std::function<void()>& descargar) {
  // The level on entry, so that a failure undoes only transactions opened from here on and not one
  // the caller already had.
  const int nivel = vgo_Base->NivelTransaccion();
  std::optional<Falla> falla;
  try {
    const DondeFilas documento = Documento(TipoPlano::Croquis);
    // Both must be missing: a class 20 procedure with a stored document or any polygon goes
    // through the ordinary checks.
    if (vgl_IdTipo == 20 && !vgo_Utiles().ExisteRegistro(*vgo_Base, documento.tabla, documento.Donde(), documento.Clave()) &&
        !vgo_Utiles().ExisteRegistro(*vgo_Base, Poligonos().tabla, Poligonos().Donde(), Poligonos().Clave())) {
      vgb_Cancelo = true;
      // The window is closed before the procedure is finished, so the closing question does not
      // come up over it.
      descargar();
      declaration::FinalizarTramite();
      return ResultadoCierre::Clase20;
    }
    // The drawing's folder cannot be reached, so nothing was compared; the user is told and the
    // flag and the final mark stay as they were.
    if (ChequeoPlano(plano, falla)) {
      vgo_Mensaje().MostrarError(U("La Ubicación No Existe en el Equipo. Reubique el Archivo de Plano."), nullptr, 0);
      return ResultadoCierre::Rechazado;
    }
    if (!falla) falla = ChequeoSuperficies(rural);
    if (!falla) {
      // Cleared once the drawing and the surfaces agree. A later common failure sets it back to
      // True below, while the pool total and the placement list leave it False although the
      // closing is rejected.
      vgb_Cancelo = false;
      falla = ChequeoPiletasYPavimento();
    }
    if (!falla) falla = ChequeoSilosYTanques(rural);
    if (!falla) falla = ChequeoUbicacion(rural);
  } catch (const std::exception&) {
    // Passes unshown by the closing's rule: a run-time failure other than the
    // drawing's path that cannot be examined (told above) ends the
    // cross-check at once with no message; the flags stay as they are, the
    // window stays open, and what the failed statement opened is undone.
    while (vgo_Base->NivelTransaccion() > nivel) vgo_Base->Rollback();
    return ResultadoCierre::Rechazado;
  }
  if (falla) {
    const int estilo = int(vbOKOnly) | falla->estilo;
    if (falla->titulo.isEmpty()) Caja(falla->texto, estilo);
    else Caja(falla->texto, estilo, falla->titulo);
    // Done after the box has been answered. Failures with `comun` False skip it, so a procedure
    // marked final keeps that mark.
    if (falla->comun) {
      vgb_Cancelo = true;
      declaration::DesfinalizarTramite();
    }
    return ResultadoCierre::Rechazado;
  }
  // Outside the try block: an exception thrown while the window closes reaches the caller instead
  // of being turned into Rechazado.
  vgb_Cancelo = false;
  descargar();
  return ResultadoCierre::Aprobado;
}

}  // namespace kvx::sections::drawing
