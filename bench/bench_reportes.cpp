// The reports a user prints, beside 0 / 5,000 / 50,000 other rows stored:
//  - the survey report (Pt_FisVa.rpt) of one 50-parcel survey, among other
//    surveys of 500 parcels of the same and of another taxpayer;
//  - the work papers of a 5-parcel procedure (sheet 1, A901.rpt, with its
//    selection and formula lines, and sheet 2, A901_2.rpt), among other
//    procedures of 50 parcels with their sheets;
// each against two bare sides: the indexed select of the selection's rows,
// left-joined and ordered, on a connection of its own with the system
// database attached, every return code and the row count checked; and that
// read with the simplest layout of the same pages, compared step by step
// with the engine's pages before it is timed (no figure when they differ).
// The engine's side lays out the pages (ComponerReporte) and sends them
// nowhere. Then the survey preview's opening ("Impresión", opened and closed
// as the survey window opens it) with the engine's runs it made, against the
// read and against the simplest window showing the same first page, and the
// peak memory of the work papers beside 100,000 other parcels against none.
// Prints medians and 95th percentiles over at least 30 turns, the ratio to
// the bare side and the growth against the same report with nothing else.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "Directo.h"
#include "audit/frmImpresion.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/format/Formato.h"
#include "platform/report/CReporte.h"
#include "schema/Esquema.h"

namespace {

using namespace kvx;
constexpr double kA = 20123456786.0, kB = 27000000006.0;
constexpr int kParcelasRelev = 50, kParcelasTramite = 5, kCodigos = 40;

void Sql(sqlite3* h, const char* sql) {
  if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "fixture: %s: %s\n", sqlite3_errmsg(h), sql);
}

// Runs a statement once per call of `ligar`, which binds its values.
struct Carga {
  sqlite3* h;
  sqlite3_stmt* st = nullptr;
  Carga(sqlite3* base, const char* sql) : h(base) {
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "fixture: %s\n", sqlite3_errmsg(h));
  }
  ~Carga() { sqlite3_finalize(st); }
  template <typename... V>
  void operator()(V... v) {
    int i = 0;
    (Ligar(++i, v), ...);
    if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "fixture: %s\n", sqlite3_errmsg(h));
    sqlite3_reset(st);
  }
  void Ligar(int i, double v) { sqlite3_bind_double(st, i, v); }
  void Ligar(int i, int v) { sqlite3_bind_int(st, i, v); }
  void Ligar(int i, const char* v) { sqlite3_bind_text(st, i, v, -1, SQLITE_TRANSIENT); }
};

// A user database with the printed survey and procedure and `otras` other
// rows of each kind, the system database beside it, the shipped templates.
struct Entorno {
  QTemporaryDir dir;
  explicit Entorno(int otras) {
    ReiniciarContexto();
    EstablecerCarpetaPrograma(dir.path());
    vgd_Cuit = kA;
    for (const QString& f : QDir(KVX_PLANTILLAS).entryList({"*.rpt"}))
      QFile::copy(QString(KVX_PLANTILLAS) + "/" + f, dir.filePath(f));
    schema::fgb_CrearMdb(dir.filePath("KVX.mdb"));
    {
      db::CBaseDatos s;
      s.Abrir(dir.filePath("Sistema.mdb"), {}, false, true);
      s.Ejecutar("CREATE TABLE OpDestinos (des_Codigo Long, des_Descr text(50))");
      s.Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, des_Descr text(50), Id_Destino text(4))");
      s.Ejecutar("INSERT INTO OpDestinos VALUES (1, 'INMUEBLE URBANO')");
      for (int c = 1; c <= kCodigos; ++c)
        s.Ejecutar("INSERT INTO OpDestinosSub VALUES (1, ?, ?, ?)", {100 + c, QString("Destino %1").arg(c), QString("D%1").arg(c)});
    }
    vgo_Base = std::make_unique<db::CBaseDatos>();
    vgo_Base->Abrir(dir.filePath("KVX.mdb"));
    sqlite3* h = vgo_Base->Handle();
    Sql(h, "BEGIN");
    {
      Carga aud(h, "INSERT INTO Auditoria (Cuit, aud_Nro, aud_Descrip) VALUES (?, ?, 'Relevamiento')");
      Carga det(h, "INSERT INTO AuditoriaDetalle (Cuit, det_Nro, det_pdo, det_pda, det_Circ, det_Secc, det_MzaN, det_ParN, "
                   "det_SupTerr, det_SupRel, Id_NDD, det_Calle, det_Numero, det_FRelev) "
                   "VALUES (?, ?, 12, ?, 3, 'B', 14, ?, 300.5, 12.25, ?, 'Calle', 1234, '2024-03-05')");
      aud(kA, 1);
      for (int p = 1; p <= kParcelasRelev; ++p) det(kA, 1, p, p, 101 + p % kCodigos);
      // other surveys of 500 parcels, of the same taxpayer and of another
      for (int n = 0; n * 500 < otras; ++n) {
        const double cuit = n % 2 ? kA : kB;
        aud(cuit, 2 + n);
        for (int p = 1; p <= 500 && n * 500 + p <= otras; ++p) det(cuit, 2 + n, p, p, 101 + p % kCodigos);
      }
      Carga tra(h, "INSERT INTO Tramites (Cuit, Id_Tramite, Id_Tipo, Id_Subtra, Id_Destino, Id_NDD, tra_Aclara) "
                   "VALUES (?, ?, 3, 1, 1, 102, 'Trámite')");
      Carga par(h, "INSERT INTO TramitesDetalle (Cuit, Id_Tramite, Id_Ordinal, det_pdo, det_pda, det_Intere) "
                   "VALUES (?, ?, ?, 12, ?, 'Interesado')");
      Carga a901(h, "INSERT INTO A901 (Cuit, Id_Tramite, Hoja, Form1, A1, B1, SUMA1, ESTADO1, DATA1, SCUB1, C_F915) "
                    "VALUES (?, ?, ?, '901/1', 2, 1, 27, 'B', '1998-07-01', 85.5, 'Texto del 915')");
      Carga a901b(h, "INSERT INTO A901b (Cuit, Id_Tramite, Hoja, Form5, A5, SCUB5) VALUES (?, ?, ?, '918/1', 3, 12.5)");
      auto tramite = [&](double cuit, int id, int parcelas, int hojas) {
        tra(cuit, id);
        for (int o = 1; o <= parcelas; ++o) par(cuit, id, o, 1000 + o);
        for (int hoja = 1; hoja <= hojas; ++hoja) a901(cuit, id, hoja), a901b(cuit, id, hoja);
      };
      tramite(kA, 1, kParcelasTramite, 2);
      for (int n = 0; n * 50 < otras; ++n) tramite(n % 2 ? kA : kB, 2 + n, std::min(50, otras - n * 50), 1);
    }
    Sql(h, "COMMIT");
  }
  ~Entorno() {
    forms::Descargar<audit::frmImpresion>();
    vgo_Base.reset();
  }
  QString Plantilla(const char* nombre) const { return dir.filePath(nombre); }
};

const char* kSeleccionRelev = "{AuditoriaDetalle.cuit}=20123456786 and {AuditoriaDetalle.det_Nro}=1";

// The survey report as "Impr" of the survey window asks for it.
int InformeRelevamiento(const Entorno& e, report::Documento* paginas = nullptr) {
  report::CReporte r;
  r.ReportFileName = e.Plantilla("Pt_FisVa.rpt");
  r.SelectionFormula = kSeleccionRelev;
  r.SetPassword(db::CBaseDatos::ClaveBaseUsuario());  // as the survey window's opening gives it
  report::Documento propio;
  report::Documento& d = paginas ? *paginas : propio;
  const int codigo = report::ComponerReporte(*vgo_Base, r, d);
  return codigo ? -codigo : int(d.paginas.size());
}

// The two sheets of the work papers as the list's print button runs them.
int PapelesDeTrabajo(const Entorno& e, std::pair<report::Documento, report::Documento>* paginas = nullptr) {
  report::CReporte r;
  const report::UnaImpresion impresion;
  r.SetPassword(impresion.Clave());
  r.ReportFileName = e.Plantilla("A901.rpt");
  r.WindowTitle = "Papel de Trabajo (Hoja 1) - Resumen del Trabajo Realizado";
  r.SelectionFormula = "{TramitesDetalle.Cuit}= 20123456786 And {TramitesDetalle.Id_Tramite}= 1 And "
                       "{TramitesDetalle.Id_Ordinal}= 5";
  r.SetFormulas(0, "pagina = 1");
  r.SetFormulas(1, "partido='Azul'");
  r.SetFormulas(2, "DatSupTotal=123,45");
  report::Documento d1, d2;
  int codigo = report::ComponerReporte(*vgo_Base, r, d1);
  r.ReportFileName = e.Plantilla("A901_2.rpt");
  r.WindowTitle = "Papel de Trabajo (Hoja 2) - Resumen del Trabajo Realizado";
  r.SelectionFormula = "{Tramites.Cuit}= 20123456786 And {Tramites.Id_Tramite}= 1";
  r.SetFormulas(0, "");
  r.SetFormulas(1, "nomprof='Pérez'");
  r.SetFormulas(2, "cuitprof = '20-11111111-2'");
  r.SetFormulas(3, "domiprof = 'Calle 1'");
  if (!codigo) codigo = report::ComponerReporte(*vgo_Base, r, d2);
  if (paginas) *paginas = {d1, d2};
  return codigo ? -codigo : int(d1.paginas.size() + d2.paginas.size());
}

// ---- the bare side -------------------------------------------------------------

struct Bare {
  sqlite3* h = nullptr;
  std::unique_ptr<bench::Directo> d;
  std::string error;
  explicit Bare(const Entorno& e) {
    if (sqlite3_open_v2(e.dir.filePath("KVX.mdb").toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      error = "cannot open the user database";
    d = std::make_unique<bench::Directo>(h);
    d->Exec(("ATTACH DATABASE '" + e.dir.filePath("Sistema.mdb").toStdString() + "' AS sis").c_str());
  }
  ~Bare() {
    d.reset();
    sqlite3_close(h);
  }
  void Contar(long n, long esperadas, const char* que) {
    if (n != esperadas && error.empty()) error = std::string(que) + ": wrong row count";
  }
  void Relevamiento() {
    Contar(d->Correr("SELECT * FROM AuditoriaDetalle d LEFT JOIN Auditoria a ON a.Cuit = d.Cuit AND a.aud_Nro = d.det_Nro "
                     "LEFT JOIN sis.OpDestinosSub s ON s.des_SubCodigo = d.Id_NDD WHERE d.Cuit = ? AND d.det_Nro = ? "
                     "ORDER BY d.det_Nro, d.det_pdo, d.det_pda, d.det_MzaN",
                     {kA, 1}),
           kParcelasRelev, "survey");
  }
  void Papeles() {
    Contar(d->Correr("SELECT * FROM TramitesDetalle t LEFT JOIN A901 a ON a.Cuit = t.Cuit AND a.Id_Tramite = t.Id_Tramite "
                     "LEFT JOIN A901b b ON b.Cuit = a.Cuit AND b.Id_Tramite = a.Id_Tramite AND b.Hoja = a.Hoja "
                     "WHERE t.Cuit = ? AND t.Id_Tramite = ? AND t.Id_Ordinal = ? ORDER BY a.Hoja",
                     {kA, 1, 5}),
           2, "sheet 1");
    Contar(d->Correr("SELECT * FROM Tramites WHERE Cuit = ? AND Id_Tramite = ?", {kA, 1}), 1, "sheet 2");
  }
  std::string Error() const { return !error.empty() ? error : d->Error(); }

  // ---- the same pages, laid out the simplest way ----
  // A column's text as the report prints it: whole numbers without decimals,
  // others with two and a decimal comma, 'yyyy-mm-dd' texts as dd/mm/yyyy,
  // Yes/No as Sí/No, Null as nothing.
  static QString Texto(sqlite3_stmt* st, int c, bool siNo = false) {
    switch (sqlite3_column_type(st, c)) {
      case SQLITE_NULL: return {};
      case SQLITE_INTEGER:
        if (siNo) return sqlite3_column_int64(st, c) ? QStringLiteral("Sí") : QStringLiteral("No");
        return QString::number(sqlite3_column_int64(st, c));
      case SQLITE_FLOAT: {
        const double x = sqlite3_column_double(st, c);
        if (x == std::floor(x) && std::abs(x) < 1e15) return QString::number(qlonglong(x));
        return format::NumeroPantalla(x, 2);
      }
      default: {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') return t.mid(8, 2) + u'/' + t.mid(5, 2) + u'/' + t.left(4);
        return t;
      }
    }
  }
  static void Poner(QList<report::Trazo>& pg, report::Trazo::Tipo tipo, QRectF r, const QString& t = {}, double alto = 30,
                    bool negrita = false, int alinear = 0) {
    report::Trazo z;
    z.tipo = tipo, z.r = r, z.texto = t, z.alto = alto, z.negrita = negrita, z.alinear = alinear;
    pg << z;
  }
  // The survey report's pages: a landscape list of 15 columns (widths in
  // millimetres), its title and header on every page, 38 rows a page.
  // The data's password: a setting of the installation that a print reads
  // when it starts, as the program's windows do (once a survey report, once
  // for the two sheets of the work papers), the simplest way.
  QString clave;
  void LeerClave() {
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVX"), QStringLiteral("KVX"));
    clave = ajustes.value(QStringLiteral("baseDatos/claveUsuario")).toString();
  }
  report::Documento RelevamientoPaginas(bool conClave = true) {
    if (conClave) LeerClave();
    struct Col {
      const char* titulo;
      double ancho;
      bool derecha;
    };
    static const Col cols[] = {{"Pdo.", 10, true},      {"Partida", 16, true},     {"Circ.", 9, false},
                               {"Secc.", 9, false},     {"Mza.", 11, false},       {"Parc.", 11, false},
                               {"Sup. terreno", 18, true}, {"Baldío", 10, false},  {"Sup. relev.", 16, true},
                               {"Año", 9, false},       {"% constr.", 12, false},  {"NDD", 9, false},
                               {"Destino", 26, false},  {"Domicilio", 40, false},  {"Fecha relev.", 18, false}};
    sqlite3_stmt* st = (*d)("SELECT d.det_pdo, d.det_pda, d.det_Circ, d.det_Secc, d.det_MzaN, d.det_MzaL, d.det_ParN, "
                            "d.det_ParL, d.det_SupTerr, d.det_EsBaldio, d.det_SupRel, d.det_Data, d.det_EnConstr, "
                            "s.Id_Destino, s.des_Descr, d.det_Calle, d.det_Numero, d.det_Complem, d.det_FRelev, "
                            "d.det_Nro, a.aud_Descrip, d.Cuit "
                            "FROM AuditoriaDetalle d LEFT JOIN Auditoria a ON a.Cuit = d.Cuit AND a.aud_Nro = d.det_Nro "
                            "LEFT JOIN sis.OpDestinosSub s ON s.des_SubCodigo = d.Id_NDD WHERE d.Cuit = ? AND d.det_Nro = ? "
                            "ORDER BY d.det_Nro, d.det_pdo, d.det_pda, d.det_MzaN, d.rowid, s.rowid");
    d->LigarTodos(st, {kA, 1});
    std::vector<std::array<QString, 15>> filas;
    QString encabezado;
    int rc;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (filas.empty())
        encabezado = "Relevamiento N° " + Texto(st, 19) + ": " + Texto(st, 20) + "    CUIT " + Texto(st, 21);
      auto espacio = [&](int a, int b, int c) { return Texto(st, a) + u' ' + Texto(st, b) + u' ' + Texto(st, c); };
      filas.push_back({Texto(st, 0), Texto(st, 1), Texto(st, 2), Texto(st, 3), Texto(st, 4) + Texto(st, 5),
                       Texto(st, 6) + Texto(st, 7), Texto(st, 8), Texto(st, 9, true), Texto(st, 10), Texto(st, 11),
                       Texto(st, 12), Texto(st, 13), Texto(st, 14), espacio(15, 16, 17), Texto(st, 18)});
    }
    if (st) d->Bien(rc, "survey pages", SQLITE_DONE);
    Contar(long(filas.size()), kParcelasRelev, "survey pages");
    report::Documento doc;
    doc.titulo = "Relevamiento de Manzana - Resultados del Relevamiento";
    doc.apaisada = true;
    const double W = 2970, H = 2100, m = 100, alto = 42;
    const int porPagina = int((H - m - 80 - 290) / alto);
    const int paginas = std::max<int>(1, int((filas.size() + porPagina - 1) / porPagina));
    double total = 0;
    for (const Col& c : cols) total += c.ancho * 10;
    const double escala = std::min(1.0, (W - 2 * m) / total);
    const QString impreso = "Impreso el " + format::FechaPantalla(QDate::currentDate());
    for (int p = 0; p < paginas; ++p) {
      QList<report::Trazo> pg;
      Poner(pg, report::Trazo::Texto, QRectF(m, m, W - 2 * m, 70), doc.titulo, 48, true, Qt::AlignHCenter);
      Poner(pg, report::Trazo::Texto, QRectF(m, 180, W - 2 * m, 45), encabezado, 32, false, Qt::AlignLeft);
      double x = m, y = 240;
      for (const Col& c : cols) {
        const double w = c.ancho * 10 * escala;
        Poner(pg, report::Trazo::Marco, QRectF(x, y, w, 50));
        Poner(pg, report::Trazo::Texto, QRectF(x + 6, y, w - 12, 50), c.titulo, 26, true, c.derecha ? Qt::AlignRight : Qt::AlignLeft);
        x += w;
      }
      y += 50;
      for (int i = p * porPagina; i < std::min<int>(int(filas.size()), (p + 1) * porPagina); ++i) {
        x = m;
        for (int k = 0; k < 15; ++k) {
          const double w = cols[k].ancho * 10 * escala;
          Poner(pg, report::Trazo::Texto, QRectF(x + 6, y, w - 12, alto), filas[size_t(i)][size_t(k)], 26, false,
                cols[k].derecha ? Qt::AlignRight : Qt::AlignLeft);
          x += w;
        }
        Poner(pg, report::Trazo::Linea, QRectF(m, y + alto, x - m, 0));
        y += alto;
      }
      Poner(pg, report::Trazo::Texto, QRectF(m, H - m + 20, 800, 40), impreso, 26, false, Qt::AlignLeft);
      Poner(pg, report::Trazo::Texto, QRectF(W - m - 800, H - m + 20, 800, 40),
            QString("Página %1 de %2").arg(p + 1).arg(paginas), 26, false, Qt::AlignRight);
      doc.paginas << pg;
    }
    return doc;
  }

  // A number as the reports print a total: whole without decimals, else two.
  static QString Numero(double x) {
    if (x == std::floor(x) && std::abs(x) < 1e15) return QString::number(qlonglong(x));
    return format::NumeroPantalla(x, 2);
  }
  static void Celda(QList<report::Trazo>& pg, double x, double y, double w, double alto, const QString& t, bool negrita,
                    int alinear) {
    Poner(pg, report::Trazo::Marco, QRectF(x, y, w, alto));
    Poner(pg, report::Trazo::Texto, QRectF(x + 8, y, w - 16, alto), t, alto * 0.62, negrita, alinear);
  }
  static void PieDePagina(QList<report::Trazo>& pg, double W, double H, int pagina, int de) {
    Poner(pg, report::Trazo::Texto, QRectF(100, H - 80, 800, 40), "Impreso el " + format::FechaPantalla(QDate::currentDate()),
          26, false, Qt::AlignLeft);
    Poner(pg, report::Trazo::Texto, QRectF(W - 900, H - 80, 800, 40), QString("Página %1 de %2").arg(pagina).arg(de), 26,
          false, Qt::AlignRight);
  }
  // The work papers' pages: sheet 1, one landscape page per sheet of the
  // procedure with the grid of seven positions (four of A901, three of
  // A901b) by 40 rows and a total column; sheet 2, the procedure and the
  // professional on one portrait page.
  std::pair<report::Documento, report::Documento> PapelesPaginas(bool conClave = true) {
    if (conClave) LeerClave();
    struct FilaG {
      const char* rotulo;
      const char* campo;
      bool total, fecha;
    };
    static const FilaG grilla[] = {
        {"Formulario / orden", "Form#", false, false},
        {"Características tipo a", "A#", true, false},
        {"Características tipo b", "B#", true, false},
        {"Características tipo c", "C#", true, false},
        {"Características tipo d", "D#", true, false},
        {"Características tipo e", "E#", true, false},
        {"Puntos de conservación", "Suma#", true, false},
        {"Estado de conservación", "Estado#", false, false},
        {"Fecha (data)", "Data#", false, true},
        {"Fecha de reciclado", "DataR#", false, true},
        {"Superficie cubierta (m2)", "SCub#", true, false},
        {"Superficie semicubierta (m2)", "SSem#", true, false},
        {"Instalación 3: cantidad", "C#_3", true, false},
        {"Instalación 4: cantidad", "C#_4", true, false},
        {"Instalación 41: cantidad", "C#_41", true, false},
        {"Instalación 43: cantidad", "C#_43", true, false},
        {"Instalación 120: cantidad", "C#_120", true, false},
        {"Instalación 157: cantidad", "C#_157", true, false},
        {"Instalación 268: cantidad", "C#_268", true, false},
        {"Instalación 292: cantidad", "C#_292", true, false},
        {"Instalación 293: cantidad", "C#_293", true, false},
        {"Instalación 294: cantidad", "C#_294", true, false},
        {"Instalación 306: cantidad", "C#_306", true, false},
        {"Instalación 307: cantidad", "C#_307", true, false},
        {"Instalación 16: cantidad", "C#C_16", true, false},
        {"Instalación 16: unidad", "C#P_16", false, false},
        {"Instalación 17: cantidad", "C#C_17", true, false},
        {"Instalación 17: unidad", "C#P_17", false, false},
        {"Instalación 295: cantidad", "C#C_295", true, false},
        {"Instalación 295: unidad", "C#P_295", false, false},
        {"Instalación 296: cantidad", "C#C_296", true, false},
        {"Instalación 296: unidad", "C#P_296", false, false},
        {"Instalación 273: cantidad", "C#CT_273", true, false},
        {"Instalación 273: unidad", "C#CP_273", false, false},
        {"Instalación 218: unidades", "C#_218", true, false},
        {"Instalación 304: unidades", "C#_304", true, false},
        {"Instalación 305: unidades", "C#_305", true, false},
        {"Instalación 308: unidades", "C#_308", true, false},
        {"Instalación 309: unidades", "C#_309", true, false},
        {"Instalación 310: unidades", "C#_310", true, false}};
    constexpr int kFilas = int(std::size(grilla)), kPos = 7;
    static const std::string consulta = [] {
      std::string q = "SELECT t.Id_Tramite, t.Cuit, t.det_pda, t.det_Intere, a.C_F915, b.C_F915, a.Hoja";
      for (int k = 1; k <= kPos; ++k)
        for (const FilaG& f : grilla) {
          std::string c = f.campo;
          c.replace(c.find('#'), 1, std::to_string(k));
          q += std::string(k <= 4 ? ", a." : ", b.") + c;
        }
      return q + " FROM TramitesDetalle t LEFT JOIN A901 a ON a.Cuit = t.Cuit AND a.Id_Tramite = t.Id_Tramite "
                 "LEFT JOIN A901b b ON b.Cuit = a.Cuit AND b.Id_Tramite = a.Id_Tramite AND b.Hoja = a.Hoja "
                 "WHERE t.Cuit = ? AND t.Id_Tramite = ? AND t.Id_Ordinal = ? ORDER BY a.Hoja, t.rowid, a.rowid, b.rowid";
    }();
    std::pair<report::Documento, report::Documento> docs;
    report::Documento& h1 = docs.first;
    h1.titulo = "Papel de Trabajo (Hoja 1) - Resumen del Trabajo Realizado";
    h1.apaisada = true;
    sqlite3_stmt* st = (*d)(consulta);
    d->LigarTodos(st, {kA, 1, 5});
    const double W = 2970, H = 2100, m = 100;
    int rc = SQLITE_DONE;
    while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
      QList<report::Trazo> pg;
      const int pagina = int(h1.paginas.size()) + 1;
      Poner(pg, report::Trazo::Texto, QRectF(m, m, W - 2 * m, 70), h1.titulo, 48, true, Qt::AlignHCenter);
      Poner(pg, report::Trazo::Texto, QRectF(m, 180, W - 2 * m, 45),
            "Trámite N° " + Texto(st, 0) + "    CUIT " + Texto(st, 1) + "    Hoja " + QString::number(pagina), 32, false,
            Qt::AlignLeft);
      Poner(pg, report::Trazo::Texto, QRectF(m, 225, W - 2 * m, 45),
            "Partido: Azul    Partida: " + Texto(st, 2) + "    Interesado: " + Texto(st, 3), 32, false, Qt::AlignLeft);
      double y = 285;
      const double colAncho = (W - 2 * m - 560 - 220) / kPos;
      const double alto = std::min(48.0, (H - m - 120 - y - 45 * 2) / (kFilas + 1));
      auto col = [&](int k, int f) { return 7 + k * kFilas + f; };
      bool activa[kPos];
      for (int k = 0; k < kPos; ++k) activa[k] = !Texto(st, col(k, 0)).trimmed().isEmpty();
      Celda(pg, m, y, 560, alto, "Renglón declarado", true, Qt::AlignLeft);
      for (int k = 0; k < kPos; ++k)
        Celda(pg, m + 560 + k * colAncho, y, colAncho, alto, QString("Col. %1").arg(k + 1), true, Qt::AlignHCenter);
      Celda(pg, m + 560 + kPos * colAncho, y, 220, alto, "Total", true, Qt::AlignHCenter);
      y += alto;
      for (int f = 0; f < kFilas; ++f) {
        Celda(pg, m, y, 560, alto, grilla[f].rotulo, false, Qt::AlignLeft);
        double suma = 0;
        for (int k = 0; k < kPos; ++k) {
          QString t;
          if (activa[k]) {
            t = Texto(st, col(k, f));
            const int clase = sqlite3_column_type(st, col(k, f));
            if (clase == SQLITE_INTEGER || clase == SQLITE_FLOAT) suma += sqlite3_column_double(st, col(k, f));
          }
          Celda(pg, m + 560 + k * colAncho, y, colAncho, alto, t, false, Qt::AlignHCenter);
        }
        Celda(pg, m + 560 + kPos * colAncho, y, 220, alto, grilla[f].total ? Numero(suma) : QString(), true, Qt::AlignHCenter);
        y += alto;
      }
      y += 20;
      for (int c : {4, 5}) {
        const QString t = Texto(st, c).trimmed();
        if (!t.isEmpty()) Poner(pg, report::Trazo::Texto, QRectF(m, y, W - 2 * m, 45), t, 32, false, Qt::AlignLeft);
        y += 45;
      }
      h1.paginas << pg;
    }
    if (st) d->Bien(rc, "sheet 1 pages", SQLITE_DONE);
    Contar(long(h1.paginas.size()), 2, "sheet 1 pages");
    for (int p = 0; p < h1.paginas.size(); ++p) PieDePagina(h1.paginas[p], W, H, p + 1, int(h1.paginas.size()));

    report::Documento& h2 = docs.second;
    h2.titulo = "Papel de Trabajo (Hoja 2) - Resumen del Trabajo Realizado";
    sqlite3_stmt* t2 = (*d)("SELECT Id_Tramite, Cuit, tra_Aclara, Id_Tipo, Id_Subtra FROM Tramites WHERE Cuit = ? AND "
                            "Id_Tramite = ? ORDER BY Id_Tramite, rowid");
    d->LigarTodos(t2, {kA, 1});
    const double W2 = 2100, H2 = 2970;
    while (t2 && (rc = sqlite3_step(t2)) == SQLITE_ROW) {
      QList<report::Trazo> pg;
      Poner(pg, report::Trazo::Texto, QRectF(m, m, W2 - 2 * m, 70), h2.titulo, 48, true, Qt::AlignHCenter);
      Poner(pg, report::Trazo::Texto, QRectF(m, 180, W2 - 2 * m, 45), "Trámite N° " + Texto(t2, 0) + "    CUIT " + Texto(t2, 1),
            32, false, Qt::AlignLeft);
      const QString puntos = "....................................................";
      const std::pair<const char*, QString> campos[] = {
          {"Descripción", Texto(t2, 2)}, {"Clase / tipo", Texto(t2, 3) + " / " + Texto(t2, 4)},
          {"Profesional", "Pérez"}, {"CUIT del profesional", "20-11111111-2"}, {"Domicilio", "Calle 1"}, {"", ""},
          {"Trabajo realizado", ""}, {"", ""}, {"", ""}, {"Observaciones", ""}, {"", ""}, {"", ""},
          {"Lugar y fecha", puntos}, {"", ""}, {"Firma del profesional", puntos}};
      double y = 240;
      for (const auto& [rotulo, valor] : campos) {
        Poner(pg, report::Trazo::Texto, QRectF(m, y, 600, 45), rotulo, 32, true, Qt::AlignLeft);
        Poner(pg, report::Trazo::Texto, QRectF(m + 620, y, W2 - 2 * m - 620, 45), valor, 32, false, Qt::AlignLeft);
        y += 48;
      }
      h2.paginas << pg;
    }
    if (t2) d->Bien(rc, "sheet 2 pages", SQLITE_DONE);
    Contar(long(h2.paginas.size()), 1, "sheet 2 pages");
    for (int p = 0; p < h2.paginas.size(); ++p) PieDePagina(h2.paginas[p], W2, H2, p + 1, int(h2.paginas.size()));
    return docs;
  }
};

// Whether two runs laid out the same steps (kind, place, text, font, alignment).
bool MismasPaginas(const report::Documento& a, const report::Documento& b) {
  if (a.paginas.size() != b.paginas.size() || a.apaisada != b.apaisada) return false;
  for (int p = 0; p < a.paginas.size(); ++p) {
    if (a.paginas[p].size() != b.paginas[p].size()) return false;
    for (int i = 0; i < a.paginas[p].size(); ++i) {
      const report::Trazo &x = a.paginas[p][i], &y = b.paginas[p][i];
      if (x.tipo != y.tipo || x.r != y.r || x.texto != y.texto || x.alto != y.alto || x.negrita != y.negrita ||
          x.alinear != y.alinear)
        return false;
    }
  }
  return true;
}

// ---- turns ------------------------------------------------------------------------

// The two sides in turns; prints medians and 95th percentiles of wall and
// processor time, the ratio to the bare side and the growth against the
// same report with nothing else stored (`solo`, the first size's figures).
// The medians and 95th percentiles of a report's turns (wall), its own and its bare side's.
struct Medidas {
  bench::Reparto motor, bare;
};

Medidas Turnos(const std::string& que, const std::function<int()>& motor, int esperadas, const std::function<void()>& bare,
               const std::function<std::string()>& error, const Medidas& solo) {
  const int veces = bench::Turnos(30);
  std::vector<double> pa, pb, ca, cb;
  int malas = motor() != esperadas;
  bare();
  for (int i = 0; i < veces; ++i) {
    int paginas = 0;
    const bench::Tiempos a = bench::Medir([&] { paginas = motor(); }), b = bench::Medir(bare);
    malas += paginas != esperadas;
    pa.push_back(a.pared), ca.push_back(a.cpu), pb.push_back(b.pared), cb.push_back(b.cpu);
  }
  const std::string e = error();
  if (!e.empty() || malas) {
    std::printf("%s: FAILED: %s%s\n", que.c_str(), e.c_str(), malas ? " (the report's pages are not the expected ones)" : "");
    return {};
  }
  const bench::Reparto wa = bench::Repartir(pa), wb = bench::Repartir(pb), xa = bench::Repartir(ca), xb = bench::Repartir(cb);
  std::printf("%s: wall %.3f ms (p95 %.3f) / bare %.3f ms (p95 %.3f) = %.2fx (p95 %.2fx); cpu %.3f ms (p95 %.3f) / bare "
              "%.3f ms = %.2fx; growth against nothing else stored %.2fx (p95 %.2fx), the bare side's %.2fx; %d turns, "
              "baseline ok\n",
              que.c_str(), wa.mediana / 1e6, wa.p95 / 1e6, wb.mediana / 1e6, wb.p95 / 1e6, wa.mediana / wb.mediana,
              wa.p95 / wb.p95, xa.mediana / 1e6, xa.p95 / 1e6, xb.mediana / 1e6, xa.mediana / xb.mediana,
              solo.motor.mediana > 0 ? wa.mediana / solo.motor.mediana : 1.0,
              solo.motor.p95 > 0 ? wa.p95 / solo.motor.p95 : 1.0, solo.bare.mediana > 0 ? wb.mediana / solo.bare.mediana : 1.0,
              veces);
  std::fflush(stdout);
  return {wa, wb};
}

// The survey preview opened as "Impr" opens it and closed with "&Salir":
// answers the engine's runs it made.
long AbrirVista(const Entorno& e) {
  const long antes = report::CorridasDelMotor();
  auto& w = forms::Instancia<audit::frmImpresion>();
  w.reporte = e.Plantilla("Pt_FisVa.rpt");
  w.seleccion = kSeleccionRelev;
  QTimer::singleShot(0, [&w] { w.Ctl<QPushButton>("cmdImprimir", 1)->click(); });
  w.inicializar();
  return report::CorridasDelMotor() - antes;
}

// The bare side of the preview's opening: the survey report's pages read and
// laid out the simplest way, its first page drawn at 100 % into an image
// (96 pixels an inch, smoothed, the same font), shown in a maximised modal
// window with the page's number and the two buttons, closed with "&Salir"
// as soon as it is up.
void VistaSimple(Bare& b) {
  const report::Documento doc = b.RelevamientoPaginas();
  QDialog w;
  auto* caja = new QVBoxLayout(&w);
  auto* area = new QScrollArea;
  auto* hoja = new QLabel;
  const double escala = 96.0 / 254.0;
  const QSizeF t = doc.Tamanio();
  QImage img(QSize(int(t.width() * escala), int(t.height() * escala)), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(img.width() / t.width(), img.height() / t.height());
    QFont fuente(QStringLiteral("DejaVu Sans"));
    for (const report::Trazo& z : doc.paginas.value(0)) {
      if (z.tipo == report::Trazo::Texto) {
        fuente.setPixelSize(qMax(1, int(z.alto)));
        fuente.setBold(z.negrita);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(z.r, z.alinear | Qt::AlignVCenter | Qt::TextSingleLine, z.texto);
      } else {
        p.setPen(QPen(Qt::black, 3));
        if (z.tipo == report::Trazo::Linea) p.drawLine(z.r.topLeft(), z.r.bottomRight());
        else p.drawRect(z.r);
      }
    }
  }
  hoja->setPixmap(QPixmap::fromImage(img));
  area->setWidget(hoja);
  caja->addWidget(new QLabel(QString("Página 1 de %1").arg(doc.paginas.size())));
  caja->addWidget(area);
  auto* imprimir = new QPushButton("Im&primir");
  auto* salir = new QPushButton("&Salir");
  caja->addWidget(imprimir);
  caja->addWidget(salir);
  QObject::connect(salir, &QPushButton::clicked, &w, &QDialog::reject);
  w.setWindowState(Qt::WindowMaximized);
  QTimer::singleShot(0, salir, &QPushButton::click);
  w.exec();
}

// Peak resident memory (kB) a call adds to what the process holds before it.
long PicoDe(const std::function<void()>& f) {
  auto leer = [](const char* clave) {
    std::ifstream s("/proc/self/status");
    std::string linea;
    while (std::getline(s, linea))
      if (linea.rfind(clave, 0) == 0) return std::stol(linea.substr(std::strlen(clave)));
    return -1L;
  };
  malloc_trim(0);  // what earlier work freed goes back, so the peak is this call's
  { std::ofstream("/proc/self/clear_refs") << "5"; }  // the peak starts again from now
  const long antes = leer("VmRSS:");
  f();
  return leer("VmHWM:") - antes;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const bool rapido = !qEnvironmentVariableIsEmpty("KVX_BENCH_RAPIDO");
  // KVX_BENCH_PERFIL=n: only n runs of each report with nothing else stored, for a profiler.
  if (const int n = qEnvironmentVariableIntValue("KVX_BENCH_PERFIL"); n > 0) {
    Entorno e(0);
    // KVX_BENCH_PERFIL_PAPELES=1: the work papers; =2: their bare side, read and laid out.
    const int papeles = qEnvironmentVariableIntValue("KVX_BENCH_PERFIL_PAPELES");
    if (papeles == 2) {
      Bare b(e);
      for (int i = 0; i < n; ++i) b.PapelesPaginas();
      return 0;
    }
    for (int i = 0; i < n; ++i) papeles == 1 ? PapelesDeTrabajo(e) : InformeRelevamiento(e);
    return 0;
  }
  Medidas soloRelev, soloPapeles, soloVista, soloRelevPaginas, soloPapelesPaginas, soloVistaPaginas, soloRelevClave,
      soloPapelesClave;
  for (int otras : {0, 5000, 50000}) {
    if (rapido && otras > 5000) break;
    Entorno e(otras);
    Bare b(e);
    const std::string junto = " beside " + std::to_string(otras) + " other rows";
    const int paginasRelev = InformeRelevamiento(e), paginasPapeles = PapelesDeTrabajo(e);
    std::printf("survey report: %d pages, work papers: %d pages\n", paginasRelev, paginasPapeles);
    const Medidas r = Turnos("survey report" + junto, [&] { return InformeRelevamiento(e); }, paginasRelev,
                            [&] { b.Relevamiento(); }, [&] { return b.Error(); }, soloRelev);
    // The bare side with the pages laid out, known to lay out the engine's own pages.
    report::Documento delMotor;
    InformeRelevamiento(e, &delMotor);
    const bool iguales = MismasPaginas(delMotor, b.RelevamientoPaginas());
    std::printf("survey report's bare layout: %s the engine's pages\n", iguales ? "the same as" : "NOT the same as");
    Medidas rp, rpc;
    if (iguales) {
      rp = Turnos("survey report (bare side read + layout)" + junto, [&] { return InformeRelevamiento(e); }, paginasRelev,
                  [&] { b.RelevamientoPaginas(false); }, [&] { return b.Error(); }, soloRelevPaginas);
      rpc = Turnos("survey report (bare side password setting, read + layout)" + junto, [&] { return InformeRelevamiento(e); },
                   paginasRelev, [&] { b.RelevamientoPaginas(); }, [&] { return b.Error(); }, soloRelevClave);
    }
    const Medidas p = Turnos("work papers" + junto, [&] { return PapelesDeTrabajo(e); }, paginasPapeles, [&] { b.Papeles(); },
                            [&] { return b.Error(); }, soloPapeles);
    std::pair<report::Documento, report::Documento> papelesDelMotor;
    PapelesDeTrabajo(e, &papelesDelMotor);
    const auto papelesBare = b.PapelesPaginas();
    const bool igualesPapeles =
        MismasPaginas(papelesDelMotor.first, papelesBare.first) && MismasPaginas(papelesDelMotor.second, papelesBare.second);
    std::printf("work papers' bare layout: %s the engine's pages\n", igualesPapeles ? "the same as" : "NOT the same as");
    Medidas pp, ppc;
    if (igualesPapeles) {
      pp = Turnos("work papers (bare side read + layout)" + junto, [&] { return PapelesDeTrabajo(e); }, paginasPapeles,
                  [&] { b.PapelesPaginas(false); }, [&] { return b.Error(); }, soloPapelesPaginas);
      ppc = Turnos("work papers (bare side password setting, read + layout)" + junto, [&] { return PapelesDeTrabajo(e); },
                   paginasPapeles, [&] { b.PapelesPaginas(); }, [&] { return b.Error(); }, soloPapelesClave);
    }
    long corridas = 0;
    const Medidas v = Turnos("survey preview's opening" + junto,
                            [&] {
                              corridas = AbrirVista(e);
                              return int(corridas);
                            },
                            1, [&] { b.Relevamiento(); }, [&] { return b.Error(); }, soloVista);
    std::printf("survey preview's opening%s: %ld run(s) of the report per opening\n", junto.c_str(), corridas);
    Medidas vp;
    if (iguales)
      vp = Turnos("survey preview's opening (bare side password setting, read + layout + window)" + junto,
                  [&] {
                    corridas = AbrirVista(e);
                    return int(corridas);
                  },
                  1, [&] { VistaSimple(b); }, [&] { return b.Error(); }, soloVistaPaginas);
    if (otras == 0)
      soloRelev = r, soloPapeles = p, soloVista = v, soloRelevPaginas = rp, soloPapelesPaginas = pp, soloVistaPaginas = vp,
      soloRelevClave = rpc, soloPapelesClave = ppc;
  }
  // Peak memory of the work papers, each size in a database of its own.
  long pico0 = 0;
  for (int otras : {0, 100000}) {
    if (rapido && otras > 0) break;
    Entorno e(otras);
    PapelesDeTrabajo(e);  // warm: the connection's caches, the templates' first read
    int paginas = 0;
    const long pico = PicoDe([&] { paginas = PapelesDeTrabajo(e); });
    if (otras == 0) pico0 = pico;
    std::printf("work papers beside %d other parcels: %d pages, peak memory +%ld kB%s\n", otras, paginas, pico,
                otras && pico0 > 0 ? (" (" + std::to_string(double(pico) / double(pico0)).substr(0, 4) + "x of none)").c_str()
                                   : "");
  }
  return 0;
}
