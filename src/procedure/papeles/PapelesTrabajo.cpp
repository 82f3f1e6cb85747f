/*
 * Fills two scratch tables, A901 and A901b, with a summary of the open procedure's forms, then
 * prints them as a two-part work paper through one shared report control. Filling comes first: it
 * empties the tables, reads the form rows into memory, gives them numbered columns on numbered
 * sheets, and returns the last row's parcel, which printing uses to select its header. Two values
 * of vgl_IdSubtra switch the source to Formulario918 and the first report to its own layout.
 * Database work runs in guarded steps, so a failure is shown and the remaining work continues. An
 * installer at the end hooks the job into the program's links.
 */
#include "procedure/papeles/PapelesTrabajo.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>

#include <array>

#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/report/CReporte.h"
#include "platform/report/Formula.h"
#include "procedure/Enlaces.h"
#include "procedure/EstadoConservacion.h"

namespace kvx::procedure {

namespace {

using db::dbOpenSnapshot;

// A failing step shows its description in a plain box, and the stage goes on.
void Avisar(const QString& texto) { forms::MsgBox(texto); }

// Returns true only when f ran to its end. Only exceptions derived from std::exception are caught;
// anything else passes through to the caller.
template <class F>
bool Paso(F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Avisar(TextoError(e));
  }
  return false;
}

// The steps in one transaction, committed also when a step failed: each
// failure is shown and the rest is kept.
template <class F>
void PasosEnTransaccion(F&& pasos) {
  // The outer guard covers opening and confirming the transaction. The steps passed in must guard
  // themselves with their own Paso: an exception escaping pasos() would skip Confirmar and lose
  // the work of the steps that succeeded.
  Paso([&] {
    Transaccion t(*vgo_Base);
    pasos();
    t.Confirmar();
  });
}

// The columns of one sheet's row of a scratch table (the sheet number selects
// it: the scratch tables hold one procedure), in a transaction of its own.
void Escribir(const QString& tabla, long hoja, const Columnas& columnas) {
  PasosEnTransaccion([&] {
    Paso([&] {
      EscribirFila(tabla, QStringLiteral("Hoja=?"), {QStringLiteral("Hoja")}, {qlonglong(hoja)}, columnas, {},
                   Escritura::Actualizar);
    });
  });
}

// The values must stay in the order of kColumnasTramite, because callers append further values to
// this list and bind them by position.
QVariantList Clave() { return ClaveDelTramite(); }

// The work papers' two scratch tables and the key of a sheet's row.
const QStringList kHojas = {QStringLiteral("A901"), QStringLiteral("A901b")};
// Matches Clave() << hoja in NuevaHoja: the procedure's key first, the sheet number last.
const QStringList kColumnasHoja = kColumnasTramite + QStringList{QStringLiteral("Hoja")};

// The rows of one form of one parcel.
const QString& DondeDelFormulario() {
  // Built once, on the first call. The text holds only column names and placeholders, so it stays
  // valid when another procedure is opened. Queries using it must bind Clave(), then parcel, form
  // and ordinal, in that order.
  static const QString donde =
      DondeClave(kColumnasTramite + QStringList{QStringLiteral("Id_OrdPpal"), QStringLiteral("frm_Formu"),
                                                QStringLiteral("Id_Ordinal")});
  return donde;
}

// Selects Formulario918 instead of FormuDatas as the source of rows, and with it the report file
// and the columns that get filled.
bool EsPase918() { return vgl_IdSubtra == 2005 || vgl_IdSubtra == 2011; }

// Inserts the sheet's row in both tables, even if the second half stays unused, because Escribir
// later updates rows found by their sheet number. It must run before the first Escribir for that
// sheet.
void NuevaHoja(long hoja) {
  PasosEnTransaccion([&] {
    for (const QString& t : kHojas)
      Paso([&] { EscribirFila(Escritura::Insertar, t, kColumnasHoja, Clave() << qlonglong(hoja), {}); });
  });
}

// One form row held in memory. For form 918 parcela stays 0 and dataR and sSem stay invalid, since
// that query does not return them.
struct Renglon {
  QString formu;
  long ordinal = 0;
  long parcela = 0;  // Id_OrdPpal: the counts read this parcel's rows only
  QVariant data, dataR, sCub, sSem;
};

// The letter of the first type with the highest count; a tie moves it one letter on.
QString LetraTipo(const std::array<long, 5>& n) {
  // With counts 2,5,5,0,0 the first highest is b, and its tie with c gives "c". With 3,1,0,0,3 the
  // tie gives "b", although b itself has only 1. All zeros count as a tie at a, so the result is
  // "b". Type e is not tried: it is what remains when none of the first four is highest.
  for (int i = 0; i < 4; ++i) {
    bool mayor = true, empate = false;
    for (int j = 0; j < 5; ++j) {
      if (j == i) continue;
      if (n[j] > n[i]) mayor = false;
      if (n[j] == n[i]) empate = true;
    }
    // the later types were not greater; the earlier ones lost already
    if (mayor) return QString(QChar(u'a' + (empate ? i + 1 : i)));
  }
  return QStringLiteral("e");
}

// Text made only of spaces counts as empty, but a zero does not, so an area of 0 is still written
// to the sheet.
bool Vacio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

long LlenarHojasPapeles() {
  PasosEnTransaccion([] {
    for (const QString& t : kHojas)
      // Scratch tables emptied whole, whoever's sheets they held: no key selects them.
      Paso([&] { vgo_Base->Ejecutar("Delete * From " + t); });
  });

  const bool pase918 = EsPase918();
  QList<Renglon> renglones;
  // The rows are copied and the recordset closed before any sheet is written. If reading fails
  // halfway, the rows already copied are still summarised.
  Paso([&] {
    // The values are read by position below, so a change to either column list must be matched
    // there. The ORDER BY fixes which form gets which column and which row is last, hence the
    // parcel returned.
    const QString sentencia = pase918 ? QStringLiteral("Select for_Formu, Id_Ordinal, for_Data, for_Superficie From Formulario918 "
                                       "Where ") + DondeTramite() + QStringLiteral(" ORDER BY for_Formu, Id_Ordinal, for_Ordinal")
                      : QStringLiteral("Select frm_Formu, Id_Ordinal, Id_OrdPpal, frm_Data, frm_DatRec, frm_SupCub, "
                                       "frm_SupSemi From FormuDatas Where ") + DondeTramite() +
                                       QStringLiteral(" ORDER BY frm_Formu, Id_Ordinal, Id_OrdPpal");
    auto rs = vgo_Base->AbrirRecordset(sentencia, dbOpenSnapshot, Clave());
    while (!rs->EOF_()) {
      Renglon r;
      r.formu = rs->Value(0).toString();
      r.ordinal = rs->Value(1).toLongLong();
      if (pase918) {
        r.data = rs->Value(2);
        r.sCub = rs->Value(3);
      } else {
        r.parcela = rs->Value(2).toLongLong();
        r.data = rs->Value(3);
        r.dataR = rs->Value(4);
        r.sCub = rs->Value(5);
        r.sSem = rs->Value(6);
      }
      renglones << r;
      rs->MoveNext();
    }
    rs->Close();
  });
  // No sheet row is created and the tables stay empty. The 0 tells the printing step to look up a
  // parcel itself.
  if (renglones.isEmpty()) return 0;

  long hoja = 1;
  NuevaHoja(hoja);
  int k = 0;
  long ultimo = 0;
  for (const Renglon& r : renglones) {
    ++k;
    // A sheet holds seven forms: columns 1 to 4 in A901 and 5 to 7 in A901b. With nine ordinary
    // forms, the eighth opens sheet 2 as column 1 and the ninth becomes its column 2.
    if (k == 8) {
      NuevaHoja(++hoja);
      k = 1;
    }
    const QString tabla = k <= 4 ? QStringLiteral("A901") : QStringLiteral("A901b");
    // The sheet-1 selection names a parcel of TramitesDetalle: the last row's parcel
    // (for form 918 its Id_Ordinal is the parcel already).
    ultimo = pase918 ? r.ordinal : r.parcela;
    std::array<long, 5> n{0, 0, 0, 0, 0};
    QString estado;
    long puntos = 0;
    if (pase918) {
      // Here 99 is a mark of presence, not a count. Rows of type a and c for the same form and
      // ordinal give 99,0,99,0,0. Text other than a single letter from a to e is ignored.
      Paso([&] {
        auto rs = vgo_Base->AbrirRecordset(
            "Select for_Tipo From Formulario918 Where " + DondeClave(kColumnasTramite + QStringList{"for_Formu", "Id_Ordinal"}),
            dbOpenSnapshot, Clave() << r.formu << qlonglong(r.ordinal));
        while (!rs->EOF_()) {
          const QString t = rs->Value(0).toString().trimmed().toLower();
          if (t.size() == 1 && t[0] >= u'a' && t[0] <= u'e') n[t[0].unicode() - u'a'] = 99;
          rs->MoveNext();
        }
        rs->Close();
      });
      // No state is worked out for form 918: the column gets a blank and the points stay 0.
      estado = QStringLiteral(" ");
    } else {
      Paso([&] {
        const QString sentencia2 = QStringLiteral(
            "Select count(c.Id_Tipo) as cuenta, c.Id_Tipo From (FormuDatas a Inner Join FormuValores b On "
            "a.Cuit=b.Cuit And a.Id_Tramite=b.Id_Tramite And a.Id_OrdPpal=b.Id_OrdPpal And a.frm_Formu=b.frm_Formu "
            "And a.Id_Ordinal=b.Id_Ordinal) Inner Join DatosFormularios c On b.Id_Caracter=c.Id_Caracter And "
            "b.Id_Valor=c.Id_Valor Where a.Cuit=? And a.Id_Tramite=? And a.Id_OrdPpal=? And a.frm_Formu=? And "
            "a.Id_Ordinal=? And c.Id_Formulario=? Group By c.Id_Tipo");
        // Clave() fills the first two placeholders. The form is bound twice: as stored text for
        // frm_Formu, and as a number for Id_Formulario.
        auto rs = vgo_Base->AbrirRecordset(sentencia2, dbOpenSnapshot,
                                           Clave() << qlonglong(r.parcela) << r.formu << qlonglong(r.ordinal)
                                                   << r.formu.trimmed().toLongLong());
        while (!rs->EOF_()) {
          const QString t = rs->Value(1).toString().trimmed().toLower();
          if (t.size() == 1 && t[0] >= u'a' && t[0] <= u'e') n[t[0].unicode() - u'a'] = rs->Value(0).toLongLong();
          rs->MoveNext();
        }
        rs->Close();
      });
      // If the counting query failed, n may still be all zeros, and the letter is then "b".
      const QString letra = LetraTipo(n);
      // A failed call leaves this row without state and points, never the previous row's.
      long p = 0;
      if (Paso([&] { estado = fms_EstadoConservacion(vgd_Cuit, vgl_IdTramite, r.formu, r.ordinal, letra, p); }))
        puntos = p;
      else
        estado.clear();
      // The one-character state column admits no empty text: a row without state shows a blank.
      if (estado.isEmpty()) estado = QStringLiteral(" ");
    }

    const QString kk = QString::number(k);
    // Form 915 takes no column of its own; it only adds a total line to the sheet. Other forms
    // fill the set of fields ending in their column number, such as Form3, A3 to E3, Suma3 and
    // Estado3.
    if (r.formu.trimmed() != u"915") {
      Columnas c{{"Form" + kk, r.formu + u'/' + QString::number(r.ordinal)}};
      const char* letras = "ABCDE";
      for (int i = 0; i < 5; ++i) c.emplace_back(QString(QChar(letras[i])) + kk, qlonglong(n[i]));
      c.emplace_back("Suma" + kk, qlonglong(puntos));
      c.emplace_back("Estado" + kk, estado);
      if (!Vacio(r.data)) c.emplace_back("Data" + kk, r.data);
      if (!pase918 && !Vacio(r.dataR)) c.emplace_back("DataR" + kk, r.dataR);
      if (!Vacio(r.sCub)) c.emplace_back("SCub" + kk, r.sCub.toDouble());
      if (!pase918 && !Vacio(r.sSem)) c.emplace_back("SSem" + kk, r.sSem.toDouble());
      Escribir(tabla, hoja, c);
    } else {
      QVariant total;
      Paso([&] {
        auto rs = vgo_Base->AbrirRecordset(
            "Select Sum(frm_SupJusti) From FormuDest915 Where " + DondeDelFormulario(),
            dbOpenSnapshot, Clave() << qlonglong(r.parcela) << r.formu << qlonglong(r.ordinal));
        if (!rs->EOF_()) total = rs->Value(0);
        rs->Close();
      });
      // A sum over no rows is null, so a form without areas leaves the line unwritten.
      if (!Vacio(total))
        Escribir(tabla, hoja,
                 {{QStringLiteral("C_F915"), QStringLiteral("Total Superficie: A Justipreciar ") +
                                                 format::NumeroSql(total.toDouble()) + QStringLiteral(" m2")}});
      // Gives the column number back, so the next form takes it. After a form in column 3, a 915
      // row counts as 4 and returns k to 3, and the following form is again 4.
      --k;
    }

    if (!pase918) {
      Columnas c;
      Paso([&] {
        auto rs = vgo_Base->AbrirRecordset(
            "Select Id_Valor, frm_Cantidad, frm_Unidad From FormuValoresIC Where " + DondeDelFormulario() +
                " ORDER BY Id_Valor",
            dbOpenSnapshot, Clave() << qlonglong(r.parcela) << r.formu << qlonglong(r.ordinal));
        // For 915 the counter was already stepped back, so one is added to recover the number this
        // row was given. The table choice after the query repeats the same correction.
        const QString kp = QString::number(k + (r.formu.trimmed() == u"915" ? 1 : 0));
        while (!rs->EOF_()) {
          const long v = rs->Value(0).toLongLong();
          const long cant = rs->Value(1).toLongLong(), unidad = rs->Value(2).toLongLong();
          // The quantity wins when it is positive; otherwise the unit figure is used. Quantity 0
          // with unit 3 gives 3.
          const long q = cant > 0 ? cant : unidad;
          const QString vs = QString::number(v);
          // Id_Valor decides the column names, which must exist in the tables. In column 2, value
          // 3 fills C2_3, while value 16 fills C2C_16 with the quantity and C2P_16 with the unit.
          // Value 273 has its own CT and CP names, the 218 group stores the unit figure alone, and
          // values not listed are skipped.
          switch (v) {
            case 3: case 4: case 41: case 43: case 120: case 157: case 268: case 292: case 293: case 294:
            case 306: case 307:
              c.emplace_back("C" + kp + "_" + vs, qlonglong(q));
              break;
            case 16: case 17: case 295: case 296:
              c.emplace_back("C" + kp + "C_" + vs, qlonglong(q));
              c.emplace_back("C" + kp + "P_" + vs, qlonglong(unidad));
              break;
            case 273:
              c.emplace_back("C" + kp + "CT_273", qlonglong(q));
              c.emplace_back("C" + kp + "CP_273", qlonglong(unidad));
              break;
            case 218: case 304: case 305: case 308: case 309: case 310:
              c.emplace_back("C" + kp + "_" + vs, qlonglong(unidad));
              break;
            default: break;
          }
          rs->MoveNext();
        }
        rs->Close();
      });
      // A second update of the same sheet row, left out when no listed value was found.
      if (!c.empty()) {
        const QString t = (k + (r.formu.trimmed() == u"915" ? 1 : 0)) <= 4 ? QStringLiteral("A901") : QStringLiteral("A901b");
        Escribir(t, hoja, c);
      }
    }
  }
  // The parcel of the last row in query order, even when that row was a 915.
  return ultimo;
}

// One control, created on first use and kept until the program ends. Its settings survive from one
// print to the next, so a caller must set or clear whatever it depends on.
report::CReporte& GenericRpt() {
  static report::CReporte control;
  return control;
}

void ImprimirHojasPapeles(long ultimoOrdinal) {
  QString nombre, cuitProf, domicilio;
  qlonglong numero = 0;
  Paso([&] {
    // Thrown inside the step so that the message is shown and printing continues with blank
    // professional data. The address step below returns quietly in the same case, so the user is
    // told once.
    if (!vgo_BaseAfip) throw std::runtime_error("No está abierta la base de datos del S.I.Ap.");
    auto rs = vgo_BaseAfip->AbrirRecordset(QStringLiteral("Select * From contribs Where cuit=?"), db::dbOpenDefault,
                                           {vgs_Cuit});
    if (rs->RecordCount() > 0) {
      numero = rs->Value("ncontrib").toLongLong();
      nombre = rs->Value("descrip").toString();
      cuitProf = rs->Value("cuit").toString();
    }
    rs->Close();
  });
  Paso([&] {
    if (!vgo_BaseAfip) return;
    auto rs = vgo_BaseAfip->AbrirRecordset(QStringLiteral("Select * From domicilio Where ncontrib=?"),
                                           db::dbOpenDefault, {numero});
    if (rs->RecordCount() > 0)
      domicilio = rs->Value("calle").toString().trimmed() + QStringLiteral(" Nro. ") + rs->Value("nro").toString();
    rs->Close();
  });

  report::CReporte& rpt = GenericRpt();
  rpt.SetConexion(vgo_Base.get());
  const QString carpeta = fgs_CarpetaPrograma();
  const QString cuit = format::NumeroSql(vgd_Cuit);
  const bool pase918 = EsPase918();
  // Both sheets are one print: the password setting is read once for the two.
  const report::UnaImpresion impresion;
  // A non-zero result is shown but does not stop the job, so sheet 2 is attempted even when sheet
  // 1 fails.
  auto correr = [&] {
    rpt.SetPassword(impresion.Clave());
    rpt.Destination = 0;
    if (rpt.SetAction(1) != 0) Avisar(rpt.LastErrorString);
  };

  // Sheet 1.
  rpt.ReportFileName = carpeta + (pase918 ? QStringLiteral("/A901_918.rpt") : QStringLiteral("/A901.rpt"));
  rpt.WindowTitle = QStringLiteral("Papel de Trabajo (Hoja 1) - Resumen del Trabajo Realizado");
  // Sheet 1's header names the procedure and a parcel whatever its rows: with
  // nothing summarised it is the procedure's first parcel, the one the
  // partido comes from (no parcel has ordinal 0).
  long parcela = ultimoOrdinal;
  if (parcela == 0)
    Paso([&] {
      parcela = vgo_Utiles()
                    .BuscarValor(*vgo_Base, QStringLiteral("TramitesDetalle"), QStringLiteral("Id_Ordinal"),
                                 DondeTramite(), 0, Clave())
                    .toInt();
    });
  rpt.SelectionFormula = "{TramitesDetalle.Cuit}= " + cuit + " And {TramitesDetalle.Id_Tramite}= " +
                         QString::number(vgl_IdTramite) + " And {TramitesDetalle.Id_Ordinal}= " +
                         QString::number(parcela);
  rpt.SetFormulas(0, QStringLiteral("pagina = 1"));
  QString partido;
  Paso([&] {
    // Also sets the global vgl_Partido, which the second lookup uses as its key. If either lookup
    // fails, partido stays empty and the sheet still prints.
    vgl_Partido = vgo_Utiles()
                      .BuscarValor(*vgo_Base, QStringLiteral("TramitesDetalle"), QStringLiteral("det_Pdo"),
                                   DondeTramite(), QString(), Clave())
                      .toLongLong();
    partido = vgo_Utiles()
                  .BuscarValor(*vgo_BaseSistema, QStringLiteral("Partidos"), QStringLiteral("Partido"),
                               QStringLiteral("CodPartido=?"), QString(), {qlonglong(vgl_Partido)})
                  .toString();
  });
  rpt.SetFormulas(1, "partido=" + report::TextoFormula(partido));
  QString linea2;
  if (pase918) {
    Paso([&] {
      const QString sentencia = "Select * From Superficie Where " + DondeParcela();
      auto rs = vgo_Base->AbrirRecordset(sentencia, db::dbOpenDefault, Clave() << qlonglong(ultimoOrdinal));
      if (rs->RecordCount() > 0) {
        const QVariant m = rs->Value("sup_Metros");
        linea2 = QStringLiteral("DatSupTotal=") + (Vacio(m) ? QString() : format::NumeroPantalla(m.toDouble()));
      }
      rs->Close();
    });
  }
  // Slots 2 and 3 are set even when empty, because the shared control may still hold the cuitprof
  // and domiprof lines from an earlier print.
  rpt.SetFormulas(2, linea2);
  rpt.SetFormulas(3, QString());
  correr();

  // Sheet 2.
  rpt.ReportFileName = carpeta + QStringLiteral("/A901_2.rpt");
  rpt.WindowTitle = QStringLiteral("Papel de Trabajo (Hoja 2) - Resumen del Trabajo Realizado");
  rpt.SelectionFormula = "{Tramites.Cuit}= " + cuit + " And {Tramites.Id_Tramite}= " + QString::number(vgl_IdTramite);
  // Clears the page formula left by sheet 1; the next three calls replace its other slots.
  rpt.SetFormulas(0, QString());
  // Names and addresses come from the host database: quoted so that no character changes the line.
  rpt.SetFormulas(1, "nomprof=" + report::TextoFormula(nombre));
  rpt.SetFormulas(2, "cuitprof = " + report::TextoFormula(cuitProf));
  rpt.SetFormulas(3, "domiprof = " + report::TextoFormula(domicilio));
  correr();
}

// Filling must finish before printing, because the reports read the scratch tables and the header
// needs the returned parcel.
void ImprimirPapelesTrabajo() { ImprimirHojasPapeles(LlenarHojasPapeles()); }

// Stores a function pointer, so the print can be started through Enlaces() without calling this
// code by name. Repeating the call stores the same pointer.
void InstalarPapeles() { Enlaces().imprimirPapeles = &ImprimirPapelesTrabajo; }

}  // namespace kvx::procedure

namespace kvx::registro {
void kvx_papeles() { procedure::InstalarPapeles(); }
}  // namespace kvx::registro
