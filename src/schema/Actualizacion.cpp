// The start-up upgrade of an existing user database, the version check and
// the rebuild of the per-procedure table list.

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/db/Textos.h"
#include "schema/Interno.h"

namespace kvx::schema {

using namespace kvx::db;

namespace {

// What a step looks for before it runs.
enum class Prueba {
  FaltaTabla,       // the table is missing
  FaltaCampo,       // the table exists and lacks the column
  HayCampo,         // the table has a column that must go
  TextoDeTamano,    // the column is Text of exactly this size
  NoAdmiteVacio,    // the Text column refuses the zero-length string
  DeOtroTipo,       // the column's type is not the one the creation gives it
};

struct PasoActualizacion {
  const char* tabla;
  Prueba prueba;
  const char* campo;
  int tamano;
  std::vector<const char*> sentencias;  // all of them, and the completion, in one transaction
  // Runs after the statements, for what they cannot state themselves.
  void (*completar)(CBaseDatos& base, const PasoActualizacion& paso, const Reportero& reportar) = nullptr;
};

void RehacerColumna(CBaseDatos& base, const PasoActualizacion& paso, const Reportero& reportar);
void RecrearTabla(CBaseDatos& base, const PasoActualizacion& paso, const Reportero& reportar);

// The upgrade steps in the order they run, after the later tables.
const std::vector<PasoActualizacion>& Pasos() {
  static const std::vector<PasoActualizacion> pasos = {
      // Tables made by statement; none marks a column required or gives a default.
      {"Inspectores", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE Inspectores (Cuit DOUBLE, Id_Tramite LONG, ins_Fecha DATETIME, ins_Camara TEXT(20), "
        "ins_Aviso LONG, ins_Entregado INTEGER, ins_SinNovedad BIT)",
        "CREATE UNIQUE INDEX PrimaryKey ON Inspectores (Cuit, Id_Tramite) WITH PRIMARY"}},
      {"Responsables", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE Responsables (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, res_Legajo LONG, "
        "res_Apellido TEXT(50), res_Nombre TEXT(50) NULL)",
        "CREATE UNIQUE INDEX PrimaryKey ON Responsables (Cuit, Id_Tramite, Id_Ordinal) WITH PRIMARY"}},
      {"Fotos", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE Fotos (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, fot_Numero TEXT(15))",
        "CREATE UNIQUE INDEX PrimaryKey ON Fotos (Cuit, Id_Tramite, Id_Ordinal) WITH PRIMARY"}},
      {"NotasProfes", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE NotasProfes (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, not_Juzgado LONG, "
        "not_Fecha DATETIME, not_Monto DOUBLE, not_Texto LONGTEXT NULL)",
        "CREATE INDEX PrimaryKey ON NotasProfes (Cuit, Id_Tramite, Id_Ordinal);"}},
      {"Formulario918", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE Formulario918 (Cuit DOUBLE, Id_Tramite LONG, Id_Ordinal LONG, for_Ordinal LONG, "
        "for_Data DATETIME, for_Superficie DOUBLE, for_Tipo TEXT(1), for_Formu TEXT(4))",
        "CREATE UNIQUE INDEX PrimaryKey ON Formulario918 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal) WITH PRIMARY"}},
      {"PlanoDatos", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE PlanoDatos (Cuit DOUBLE, Id_Tramite LONG, pla_FecMen DATETIME, pla_Parcelas LONG, "
        "pla_Pdo LONG, pla_NroOrd LONG, pla_Anio LONG)",
        "CREATE INDEX PrimaryKey ON PlanoDatos (Cuit, Id_Tramite)"}},
      {"FormuReciclado", Prueba::FaltaTabla, nullptr, 0,
       {"CREATE TABLE FormuReciclado (Cuit DOUBLE, Id_Tramite LONG, Id_OrdPpal LONG, frm_Formu TEXT(5), "
        "Id_Ordinal LONG, Id_Reciclado LONG)",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuReciclado (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, "
        "Id_Reciclado) WITH PRIMARY"}},

      // Columns of the inspection and form-918 tables.
      {"Inspectores", Prueba::FaltaCampo, "ins_Aviso", 0, {"alter table Inspectores add column ins_Aviso Long;"}},
      {"Inspectores", Prueba::FaltaCampo, "ins_Entregado", 0,
       {"alter table Inspectores add column ins_Entregado integer;"}},
      {"Inspectores", Prueba::FaltaCampo, "ins_SinNovedad", 0,
       {"alter table Inspectores add column ins_SinNovedad bit;"}},
      {"Responsables", Prueba::FaltaCampo, "res_Nombre", 0,
       {"alter table Responsables add column res_Nombre text(50) Null;"}},
      {"Inspectores", Prueba::NoAdmiteVacio, "ins_Camara", 0,
       {},
       RehacerColumna},
      {"Formulario918", Prueba::FaltaCampo, "for_Empadro", 0,
       {"alter table Formulario918 add column for_Empadro text(1) Null;"}},

      // Procedures.
      {"Tramites", Prueba::FaltaCampo, "Id_OrigenTra", 0,
       {"ALTER TABLE Tramites ADD COLUMN Id_OrigenTra LONG", "UPDATE Tramites SET Id_OrigenTra=0"}},
      {"Tramites", Prueba::FaltaCampo, "Id_Motivo", 0, {"ALTER TABLE Tramites ADD COLUMN Id_Motivo LONG"}},
      {"Tramites", Prueba::FaltaCampo, "tra_NroWdr", 0, {"ALTER TABLE Tramites ADD COLUMN tra_NroWdr DOUBLE"}},
      {"Tramites", Prueba::FaltaCampo, "tra_Origen", 0,
       {"ALTER TABLE Tramites ADD COLUMN tra_Origen TEXT(5)", "ALTER TABLE Tramites ADD COLUMN tra_Version TEXT(15)"}},
      {"Tramites", Prueba::FaltaCampo, "tra_ley10472", 0, {"ALTER TABLE Tramites ADD COLUMN tra_ley10472 BIT"}},
      {"Tramites", Prueba::FaltaCampo, "tra_Responsa", 0, {"ALTER TABLE Tramites ADD COLUMN tra_Responsa TEXT(50)"}},
      {"Tramites", Prueba::FaltaCampo, "tra_EnCarac", 0,
       {"ALTER TABLE Tramites ADD COLUMN tra_EnCarac TEXT(1)", "ALTER TABLE Tramites ADD COLUMN Id_Profes LONG"}},

      // Parcels.
      {"TramitesDetalle", Prueba::FaltaCampo, "det_ObleaReg", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_ObleaReg LONG"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "Id_Disposicion", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN Id_Disposicion LONG"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_UnidadF", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_UnidadF TEXT(6)"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_UnidadC", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_UnidadC TEXT(6)"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_UCReunida", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_UCReunida BIT"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_ImpCad", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_ImpCad BIT"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_Inconsis", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_Inconsis BIT"}},
      {"TramitesDetalle", Prueba::FaltaCampo, "det_Tramitar", 0,
       {"ALTER TABLE TramitesDetalle ADD COLUMN det_Tramitar BIT"}},
      {"TramitesDetalle", Prueba::HayCampo, "det_Unidad", 0,
       {"ALTER TABLE TramitesDetalle DROP COLUMN det_Unidad"}},
      {"TramitesDetalle", Prueba::TextoDeTamano, "det_Visado", 10,
       {},
       RehacerColumna},

      // Owners, notes, documents.
      {"Titulares", Prueba::FaltaCampo, "tit_Persona", 0,
       {"ALTER TABLE Titulares ADD COLUMN tit_Persona LONG", "UPDATE Titulares SET tit_Persona=0"}},
      {"Restricciones", Prueba::FaltaCampo, "Id_Ordinal", 0,
       {"ALTER TABLE Restricciones ADD COLUMN Id_Ordinal LONG", "UPDATE Restricciones SET Id_Ordinal=1",
        "DROP INDEX PrimaryKey ON Restricciones",
        "CREATE UNIQUE INDEX PrimaryKey ON Restricciones (Cuit, Id_Tramite, Id_Ordinal, res_Numero) WITH PRIMARY"}},
      {"TramitesDocumentacion", Prueba::FaltaCampo, "det_Hash", 0,
       {"ALTER TABLE TramitesDocumentacion ADD COLUMN det_Hash TEXT(32) NULL"}},
      {"TramitesDocumentacion", Prueba::FaltaCampo, "det_MarcaCAD", 0,
       {"ALTER TABLE TramitesDocumentacion ADD COLUMN det_MarcaCAD TEXT(2) NULL"}},

      // Declaration forms brought to the parcel key.
      {"FormuCarac915", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE FormuCarac915 ADD COLUMN Id_OrdPpal LONG", "UPDATE FormuCarac915 SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON FormuCarac915",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuCarac915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, "
        "Id_Caracter, frm_Rubro) WITH PRIMARY"}},
      {"FormuDest915", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE FormuDest915 ADD COLUMN Id_OrdPpal LONG", "UPDATE FormuDest915 SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON FormuDest915",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuDest915 (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, "
        "frm_Rubro) WITH PRIMARY"}},
      {"Areas", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE Areas ADD COLUMN Id_OrdPpal LONG", "UPDATE Areas SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON Areas",
        "CREATE UNIQUE INDEX PrimaryKey ON Areas (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal) WITH PRIMARY"}},
      {"FormuValores911", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE FormuValores911 ADD COLUMN Id_OrdPpal LONG", "UPDATE FormuValores911 SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON FormuValores911",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuValores911 (Cuit, Id_Tramite, Id_OrdPpal, frm_Area, Id_Ordinal) "
        "WITH PRIMARY"}},
      {"FormuValores912", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE FormuValores912 ADD COLUMN Id_OrdPpal LONG", "ALTER TABLE FormuValores912 ADD COLUMN Id_Ordinal LONG",
        "UPDATE FormuValores912 SET Id_OrdPpal=1, Id_Ordinal=1", "DROP INDEX PrimaryKey ON FormuValores912",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuValores912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, Id_Caracter, "
        "Id_Valor, frm_EstCons) WITH PRIMARY"}},
      {"FormuPlantaciones912", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE FormuPlantaciones912 ADD COLUMN Id_OrdPpal LONG",
        "ALTER TABLE FormuPlantaciones912 ADD COLUMN Id_Ordinal LONG",
        "UPDATE FormuPlantaciones912 SET Id_OrdPpal=1, Id_Ordinal=1", "DROP INDEX PrimaryKey ON FormuPlantaciones912",
        "CREATE UNIQUE INDEX PrimaryKey ON FormuPlantaciones912 (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal, "
        "Id_Produccion, frm_EstCons, Id_Planta, Id_Variedad) WITH PRIMARY"}},

      // Technical report.
      {"InformeTecnico", Prueba::FaltaCampo, "inf_BienEmpl", 0,
       {"ALTER TABLE InformeTecnico ADD COLUMN inf_BienEmpl BIT"}},
      {"InformeTecnico", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE InformeTecnico ADD COLUMN Id_OrdPpal LONG", "UPDATE InformeTecnico SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON InformeTecnico",
        "CREATE UNIQUE INDEX PrimaryKey ON InformeTecnico (Cuit, Id_Tramite, Id_OrdPpal) WITH PRIMARY"}},
      {"InformeTecnicoDet", Prueba::FaltaCampo, "Id_OrdPpal", 0,
       {"ALTER TABLE InformeTecnicoDet ADD COLUMN Id_OrdPpal LONG", "UPDATE InformeTecnicoDet SET Id_OrdPpal=1",
        "DROP INDEX PrimaryKey ON InformeTecnicoDet",
        "CREATE UNIQUE INDEX PrimaryKey ON InformeTecnicoDet (Cuit, Id_Tramite, Id_OrdPpal, Id_Ordinal) WITH PRIMARY"}},

      // Complementary data, plan designation, form 908.
      {"DatosComplem", Prueba::FaltaCampo, "dat_Interna", 0,
       {"alter table DatosComplem add column dat_Interna bit;"}},
      {"DatosComplem", Prueba::FaltaCampo, "dat_Rodeada", 0,
       {"alter table DatosComplem add column dat_Rodeada bit;"}},
      {"DesigPlano", Prueba::FaltaCampo, "des_Partido2", 0,
       {"ALTER TABLE DesigPlano ADD COLUMN des_Partido2 LONG", "ALTER TABLE DesigPlano ADD COLUMN des_Numero2 LONG",
        "ALTER TABLE DesigPlano ADD COLUMN des_Anio2 LONG"}},
      // The block-survey staging table keeps no rows between imports: an older
      // one whose surface was a whole number or whose characteristic was one
      // character is made again as the creation defines it, and so is one that
      // is missing (an earlier build stopped between dropping and making it).
      {"Importacion", Prueba::FaltaTabla, nullptr, 0, {}, RecrearTabla},
      {"Importacion", Prueba::DeOtroTipo, "det_Sup", 0, {"DROP TABLE Importacion"}, RecrearTabla},
      {"Importacion", Prueba::DeOtroTipo, "det_Carac", 0, {"DROP TABLE Importacion"}, RecrearTabla},
      {"Formulario908", Prueba::FaltaCampo, "Id_Ordinal", 0,
       {"ALTER TABLE Formulario908 ADD COLUMN Id_Ordinal LONG", "UPDATE Formulario908 SET Id_Ordinal=1",
        "DROP INDEX PrimaryKey ON Formulario908",
        "CREATE UNIQUE INDEX PrimaryKey ON Formulario908 (Cuit, Id_Tramite, Id_Ordinal, for_Ordinal) WITH PRIMARY"}},
  };
  return pasos;
}

// What the steps' tests read of the database: the list of tables once, and
// each table's definition the first time a step asks for it; all forgotten
// (and the connection's own copies with them) whenever a step has run.
class Vista {
 public:
  explicit Vista(CBaseDatos& base) : base_(base) {}

  bool Existe(const QString& tabla) {
    if (!listada_) {
      nombres_.clear();
      for (const QString& n : base_.TableDefs().Nombres()) nombres_.insert(n.toCaseFolded());
      listada_ = true;
    }
    return nombres_.contains(tabla.toCaseFolded());
  }

  const CTableDef& Definicion(const QString& tabla) {
    const QString clave = tabla.toCaseFolded();
    auto it = definiciones_.constFind(clave);
    if (it == definiciones_.constEnd()) it = definiciones_.insert(clave, base_.TableDefs().Item(tabla));
    return *it;
  }

  void Olvidar() {
    listada_ = false;
    nombres_.clear();
    definiciones_.clear();
    base_.TableDefs().Refresh();
  }

 private:
  CBaseDatos& base_;
  bool listada_ = false;
  QSet<QString> nombres_;
  QHash<QString, CTableDef> definiciones_;
};

bool HaceFalta(Vista& vista, const PasoActualizacion& paso) {
  const QString tabla = QString::fromLatin1(paso.tabla);
  const bool existe = vista.Existe(tabla);
  if (paso.prueba == Prueba::FaltaTabla) return !existe;
  if (!existe) return false;
  const CTableDef& def = vista.Definicion(tabla);
  const CField* campo = def.Campo(QString::fromLatin1(paso.campo));
  switch (paso.prueba) {
    case Prueba::FaltaCampo:
      return campo == nullptr;
    case Prueba::HayCampo:
      return campo != nullptr;
    case Prueba::TextoDeTamano:
      return campo != nullptr && campo->Type == dbText && campo->Size == paso.tamano;
    case Prueba::NoAdmiteVacio:
      return campo != nullptr && campo->Type == dbText && !campo->AllowZeroLength;
    case Prueba::DeOtroTipo: {
      const DefTabla* creacion = BuscarTabla(tabla);
      if (campo == nullptr || creacion == nullptr) return false;
      for (const DefCampo& c : creacion->campos)
        if (campo->Name.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) return campo->Type != c.tipo;
      return false;
    }
    case Prueba::FaltaTabla:
      break;
  }
  return false;
}

// The creation's definition of a table's column, or nullptr.
const DefCampo* CampoDeCreacion(const QString& tabla, const QString& campo) {
  const DefTabla* creacion = BuscarTabla(tabla);
  if (creacion == nullptr) return nullptr;
  for (const DefCampo& c : creacion->campos)
    if (campo.compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

bool EsTexto(int tipo) { return tipo == dbText || tipo == dbMemo; }

// The rules no data-definition statement can state (Required, the empty
// text, the default), given to a column as the creation gives them.
void PonerReglasDeCreacion(CField& campo, const DefCampo& c) {
  campo.Required = c.requerido;
  if (EsTexto(c.tipo)) campo.AllowZeroLength = c.ceroLongitud == Cero::Si;
  campo.DefaultValue = c.defecto ? QString::fromLatin1(c.defecto) : QString();
}

// Makes a table again with its definition as `cambiar` leaves it, every row
// kept, in one transaction: the rows are copied aside, the table is dropped
// and appended with the new definition, and the rows come back. A Null in a
// column now required takes the column's default. A value the new
// definition refuses makes the whole change fail and roll back: the table
// stays as it was, and the failure is reported.
void Redefinir(CBaseDatos& base, const QString& tabla, const std::function<void(CTableDef&)>& cambiar,
               const Reportero& reportar) {
  const QString copia = tabla + QStringLiteral("_kvx");
  try {
    CTableDef def = base.TableDefs().Item(tabla);
    cambiar(def);
    QStringList columnas, valores;
    for (const CField& f : def.Fields) {
      columnas.append(f.Name);
      // a number, as the creation's defaults of required columns all are
      bool numero = false;
      f.DefaultValue.toDouble(&numero);
      valores.append(f.Required && numero ? QStringLiteral("Nz(%1, %2)").arg(f.Name, f.DefaultValue) : f.Name);
    }
    const QString lista = columnas.join(QStringLiteral(", "));

    base.BeginTrans();
    CTableDef aparte = def;
    aparte.Name = copia;
    aparte.Indexes.clear();
    for (CField& f : aparte.Fields) {
      f.Required = false;
      if (EsTexto(f.Type)) f.AllowZeroLength = true;
    }
    base.TableDefs().Append(aparte);
    base.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(copia, lista, tabla));
    base.Ejecutar(QStringLiteral("DROP TABLE %1").arg(tabla));
    base.TableDefs().Append(def);
    base.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(tabla, lista, valores.join(QStringLiteral(", ")), copia));
    base.Ejecutar(QStringLiteral("DROP TABLE %1").arg(copia));
    base.CommitTrans();
  } catch (const std::exception& e) {
    try {
      if (base.NivelTransaccion() > 0) base.Rollback();
    } catch (const std::exception&) {
    }
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  base.TableDefs().Refresh();
}

// Re-types a column as the creation defines it (its type, size and rules),
// keeping every value, and puts it last in the table, where a rebuild
// through a scratch column leaves it. The table is rebuilt whole in one
// transaction, so a value that the scratch column would refuse (an empty
// text) cannot make the copy fail half-way and the old column cannot be
// dropped with its values not copied.
void RehacerColumna(CBaseDatos& base, const PasoActualizacion& paso, const Reportero& reportar) {
  const QString tabla = QString::fromLatin1(paso.tabla);
  const DefCampo* c = CampoDeCreacion(tabla, QString::fromLatin1(paso.campo));
  Redefinir(
      base, tabla,
      [&](CTableDef& def) {
        auto it = std::find_if(def.Fields.begin(), def.Fields.end(), [&](const CField& f) {
          return f.Name.compare(QLatin1String(paso.campo), Qt::CaseInsensitive) == 0;
        });
        if (it == def.Fields.end()) return;
        CField campo = *it;
        def.Fields.erase(it);
        if (c != nullptr) {
          campo.Type = c->tipo;
          campo.Size = c->tipo == dbText ? c->tamano : 0;
          PonerReglasDeCreacion(campo, *c);
        }
        def.Fields.push_back(campo);
      },
      reportar);
}

// Makes the table again from its creation's definition (after the step's
// statements dropped it); for tables whose rows need not survive.
void RecrearTabla(CBaseDatos& base, const PasoActualizacion& paso, const Reportero& reportar) {
  base.TableDefs().Refresh();
  if (base.TableDefs().Existe(QString::fromLatin1(paso.tabla))) return;
  if (const DefTabla* def = BuscarTabla(QString::fromLatin1(paso.tabla))) {
    Espacio espacio;
    espacio.reportar = reportar;
    interno::CrearTabla(base, *def, espacio);
  }
  base.TableDefs().Refresh();
}

// The columns the upgrade makes, by table, in the order the steps first
// name them: every column of a table made by statement, each column added by
// statement, each re-typed one.
const std::vector<std::pair<QString, QStringList>>& ColumnasDeLaActualizacion() {
  static const std::vector<std::pair<QString, QStringList>> lista = [] {
    std::vector<std::pair<QString, QStringList>> r;
    auto agregar = [&](const QString& tabla, const QString& campo) {
      auto it = std::find_if(r.begin(), r.end(), [&](const auto& p) { return p.first == tabla; });
      if (it == r.end()) it = r.insert(r.end(), {tabla, {}});
      if (!it->second.contains(campo, Qt::CaseInsensitive)) it->second.append(campo);
    };
    static const QRegularExpression agregada(QStringLiteral("\\bADD\\s+COLUMN\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const PasoActualizacion& p : Pasos()) {
      const QString tabla = QString::fromLatin1(p.tabla);
      switch (p.prueba) {
        case Prueba::FaltaTabla:
          if (const DefTabla* def = BuscarTabla(tabla))
            for (const DefCampo& c : def->campos) agregar(tabla, QString::fromLatin1(c.nombre));
          break;
        case Prueba::FaltaCampo:
          for (const char* sentencia : p.sentencias) {
            const QRegularExpressionMatch m = agregada.match(QString::fromLatin1(sentencia));
            if (m.hasMatch()) agregar(tabla, m.captured(1));
          }
          break;
        case Prueba::TextoDeTamano:
        case Prueba::NoAdmiteVacio:
          agregar(tabla, QString::fromLatin1(p.campo));
          break;
        case Prueba::HayCampo:
        case Prueba::DeOtroTipo:
          break;
      }
    }
    return r;
  }();
  return lista;
}

bool HayFilas(CBaseDatos& base, const QString& tabla, const QString& condicion) {
  RecordsetPtr rs = base.AbrirRecordset(
      QStringLiteral("SELECT Count(*) AS n FROM %1 WHERE %2").arg(tabla, condicion), dbOpenSnapshot);
  const bool hay = rs->Value(0).toLongLong() > 0;
  rs->Close();
  return hay;
}

// The upgrade's columns of a table whose rules (Required, the empty text,
// the default) are not the creation's, each with the rules it is to take. A
// rule that would refuse what the column already holds (a Null where no
// default can take its place, an empty text) is not taken: the column keeps
// its own.
std::vector<CField> ReglasDistintas(CBaseDatos& base, Vista& vista, const QString& tabla, const QStringList& columnas) {
  std::vector<CField> distintas;
  if (!vista.Existe(tabla)) return distintas;
  const CTableDef& def = vista.Definicion(tabla);
  for (const QString& nombre : columnas) {
    const CField* f = def.Campo(nombre);
    const DefCampo* c = CampoDeCreacion(tabla, nombre);
    if (f == nullptr || c == nullptr) continue;
    CField esperado = *f;
    PonerReglasDeCreacion(esperado, *c);
    if (esperado.Required && !f->Required) {
      bool numero = false;
      esperado.DefaultValue.toDouble(&numero);
      if (!numero && HayFilas(base, tabla, QStringLiteral("%1 Is Null").arg(f->Name))) esperado.Required = false;
    }
    if (EsTexto(f->Type) && !esperado.AllowZeroLength && f->AllowZeroLength &&
        HayFilas(base, tabla, QStringLiteral("%1 = ''").arg(f->Name)))
      esperado.AllowZeroLength = true;
    if (!EsTexto(f->Type)) esperado.AllowZeroLength = f->AllowZeroLength;
    if (esperado.Required != f->Required || esperado.AllowZeroLength != f->AllowZeroLength ||
        esperado.DefaultValue != f->DefaultValue)
      distintas.push_back(esperado);
  }
  return distintas;
}

// Gives those columns their rules, the table rebuilt once with every row.
void ConformarColumnas(CBaseDatos& base, const QString& tabla, const std::vector<CField>& columnas,
                       const Reportero& reportar) {
  Redefinir(
      base, tabla,
      [&](CTableDef& def) {
        for (CField& f : def.Fields)
          for (const CField& c : columnas)
            if (f.Name.compare(c.Name, Qt::CaseInsensitive) == 0) {
              f.Required = c.Required;
              f.AllowZeroLength = c.AllowZeroLength;
              f.DefaultValue = c.DefaultValue;
            }
      },
      reportar);
}

std::function<void(const QString&)>& Parada() {
  static std::function<void(const QString&)> parada;
  return parada;
}

// Tells the tests' hook that a piece of the work has just run.
void Hecho(const QString& que) {
  if (Parada()) Parada()(que);
}

// Rolls back the innermost level the caller opened; what fails here has
// already been told by the failure that led here.
void Deshacer(CBaseDatos& base, int nivel) {
  try {
    if (base.NivelTransaccion() > nivel) base.Rollback();
  } catch (const std::exception&) {
  }
}

// One statement of a step, inside the step's transaction, in a level of its
// own so that a refused statement leaves nothing of itself behind. Error
// 3012 (object exists) passes in silence; any other failure is noted.
bool Sentencia(CBaseDatos& base, const QString& sql, const Reportero& anotar) {
  const int nivel = base.NivelTransaccion();
  try {
    base.BeginTrans();
    base.Ejecutar(sql);
    base.CommitTrans();
    return true;
  } catch (const std::exception& e) {
    Deshacer(base, nivel);
    const auto* jet = dynamic_cast<const ErrorJet*>(&e);
    if (jet != nullptr && jet->Number() == 3012) return true;
    anotar(interno::TextoDeError(e));
  }
  return false;
}

// A whole step: its statements and its completion commit together or not at
// all, so a stop at any moment leaves the file before the step (its test
// still finds what is missing, and the next start runs it again) or after it.
// A failure undoes the whole step and is reported; the next step runs.
bool CorrerPaso(CBaseDatos& base, const PasoActualizacion& paso, const QStringList& sentencias,
                const Reportero& reportar) {
  QStringList fallas;
  const Reportero anotar = [&](const QString& texto) { fallas.append(texto); };
  const QString tabla = QString::fromLatin1(paso.tabla);
  const int nivel = base.NivelTransaccion();
  bool bien = true;
  try {
    base.BeginTrans();
  } catch (const std::exception& e) {
    interno::Reportar(reportar, interno::TextoDeError(e));
    return false;
  }
  // what ran, with its place among the step's pieces ("2/4")
  const int piezas = int(sentencias.size()) + (paso.completar != nullptr ? 1 : 0);
  int pieza = 0;
  auto hecho = [&](const QString& que) {
    Hecho(QStringLiteral("%1 %2/%3: %4").arg(tabla).arg(++pieza).arg(piezas).arg(que));
  };
  for (const QString& sql : sentencias) {
    if (!Sentencia(base, sql, anotar)) {
      bien = false;
      break;
    }
    hecho(sql);
  }
  if (bien && paso.completar != nullptr) {
    try {
      paso.completar(base, paso, anotar);
    } catch (const std::exception& e) {
      anotar(interno::TextoDeError(e));
    }
    bien = fallas.isEmpty();
    if (bien) hecho(paso.completar == &RehacerColumna ? QStringLiteral("columna rehecha") : QStringLiteral("tabla rehecha"));
  }
  if (bien) {
    try {
      base.CommitTrans();
    } catch (const std::exception& e) {
      anotar(interno::TextoDeError(e));
      bien = false;
    }
  }
  if (!bien) Deshacer(base, nivel);
  for (const QString& texto : fallas) interno::Reportar(reportar, texto);
  return bien;
}

QStringList Sentencias(const PasoActualizacion& paso) {
  QStringList r;
  for (const char* s : paso.sentencias) r << QString::fromLatin1(s);
  return r;
}

const QRegularExpression& ColumnaAgregada() {
  static const QRegularExpression agregada(QStringLiteral("\\bADD\\s+COLUMN\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  return agregada;
}

// The fields of the key a step makes again, empty when it makes none.
QStringList ClaveQueRehace(const PasoActualizacion& paso) {
  static const QRegularExpression clave(QStringLiteral("^CREATE\\s+UNIQUE\\s+INDEX\\s+PrimaryKey\\s+ON\\s+\\w+\\s*\\(([^)]*)\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
  for (const char* s : paso.sentencias) {
    const QRegularExpressionMatch m = clave.match(QString::fromLatin1(s));
    if (m.hasMatch()) {
      QStringList campos;
      for (const QString& c : m.captured(1).split(u',')) campos << c.trimmed().toCaseFolded();
      return campos;
    }
  }
  return {};
}

// A step of several statements that an earlier build, which committed each
// statement alone, was stopped in: the column its test looks for is there,
// but another it adds is missing, or the key it makes again is still the old
// one (or none). Such a file is stuck: the step's test no longer runs it.
bool QuedoAMedias(Vista& vista, const PasoActualizacion& paso) {
  if (paso.prueba != Prueba::FaltaCampo || paso.sentencias.size() < 2) return false;
  const QString tabla = QString::fromLatin1(paso.tabla);
  if (!vista.Existe(tabla)) return false;
  const CTableDef& def = vista.Definicion(tabla);
  if (def.Campo(QString::fromLatin1(paso.campo)) == nullptr) return false;  // the step itself runs
  for (const char* s : paso.sentencias) {
    const QRegularExpressionMatch m = ColumnaAgregada().match(QString::fromLatin1(s));
    if (m.hasMatch() && def.Campo(m.captured(1)) == nullptr) return true;
  }
  const QStringList clave = ClaveQueRehace(paso);
  if (clave.isEmpty()) return false;
  const CIndex* ix = def.Indice(QStringLiteral("PrimaryKey"));
  if (ix == nullptr) return true;
  // the same fields, in the step's order or a new database's
  QStringList hay;
  for (const QString& c : ix->Fields) hay << QString(c).remove(u'-').toCaseFolded();
  QStringList quiere = clave;
  hay.sort();
  quiere.sort();
  return hay != quiere;
}

// What finishes such a step without undoing what was saved since: the
// columns still missing are added (those there pass as existing), each
// back-fill gives its value only to the rows still without one (Null, or the
// 0 the column rules gave a required column; no ordinal the program writes is
// 0), and the key is made again, the old one dropped where there is one.
QStringList Remate(Vista& vista, const PasoActualizacion& paso) {
  static const QRegularExpression relleno(QStringLiteral("^UPDATE\\s+(\\w+)\\s+SET\\s+(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const CTableDef& def = vista.Definicion(QString::fromLatin1(paso.tabla));
  QStringList r;
  for (const char* s : paso.sentencias) {
    const QString sql = QString::fromLatin1(s);
    const QRegularExpressionMatch m = relleno.match(sql);
    if (m.hasMatch()) {
      for (const QString& asignacion : m.captured(2).split(u',')) {
        const QString campo = asignacion.section(u'=', 0, 0).trimmed();
        r << QStringLiteral("UPDATE %1 SET %2 WHERE %3 Is Null Or %3 = 0").arg(m.captured(1), asignacion.trimmed(), campo);
      }
    } else if (sql.startsWith(QLatin1String("DROP INDEX"), Qt::CaseInsensitive)) {
      if (def.Indice(QStringLiteral("PrimaryKey")) != nullptr) r << sql;
    } else {
      r << sql;
    }
  }
  return r;
}

// The stored pair, the first row's, each as a 16-bit number; 0 when missing.
struct Par {
  bool hayFila = false;
  bool legible = true;  // both numbers read (a text that is not one is not)
  int version = 0;
  int revision = 0;
};


Par LeerVersion(CBaseDatos& base, const Reportero& reportar) {
  Par par;
  try {
    RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("SELECT Version, Release FROM Version"), dbOpenSnapshot);
    if (!rs->EOF_()) {
      par.hayFila = true;
      par.version = interno::NumeroDeLaVersion(rs->Value(0), par.legible);
      par.revision = interno::NumeroDeLaVersion(rs->Value(1), par.legible);
    }
    rs->Close();
  } catch (const std::exception& e) {
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  return par;
}

// Raised whenever the way a step tests its table changes (HaceFalta, or how
// the database layer reads a definition), so that every file checked by an
// earlier build is checked again once.
constexpr int kRevisionDeLasPruebas = 3;

// Where a file keeps the fingerprint of its last check that found nothing to do.
const QString& PropiedadHuella() {
  static const QString nombre = QStringLiteral("HuellaActualizacion");
  return nombre;
}

// A digest of what decides the checks' answers on the program's side: the
// steps, the later tables and every table's creation definition, the version.
const QByteArray& HuellaDelPrograma() {
  static const QByteArray huella = [] {
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto texto = [&](const QString& t) {
      h.addData(t.toUtf8());
      h.addData(QByteArrayView("\x1f", 1));
    };
    auto numero = [&](long long n) { texto(QString::number(n)); };
    numero(kRevisionDeLasPruebas);
    numero(kVersionPrograma);
    numero(kRevisionPrograma);
    for (const PasoActualizacion& p : Pasos()) {
      texto(QString::fromLatin1(p.tabla));
      numero(static_cast<int>(p.prueba));
      texto(QString::fromLatin1(p.campo ? p.campo : ""));
      numero(p.tamano);
      for (const char* s : p.sentencias) texto(QString::fromLatin1(s));
      texto(p.completar == nullptr ? QStringLiteral("-") : p.completar == &RehacerColumna ? QStringLiteral("columna")
                                                                                        : QStringLiteral("tabla"));
    }
    for (const auto& [tabla, columnas] : ColumnasDeLaActualizacion()) texto(tabla + u':' + columnas.join(u','));
    for (const QString& t : TablasPosteriores()) texto(t);
    for (const DefTabla& t : Tablas()) {
      texto(t.nombre);
      numero(static_cast<int>(t.eslabon));
      for (const DefCampo& c : t.campos) {
        texto(QString::fromLatin1(c.nombre));
        numero(c.tipo);
        numero(c.tamano);
        numero(c.requerido);
        numero(static_cast<int>(c.ceroLongitud));
        texto(c.defecto ? QString::fromLatin1(c.defecto) : QStringLiteral("\x1d"));
        numero(c.atributos);
      }
      texto(t.clave.join(u','));
    }
    return h.result().toHex();
  }();
  return huella;
}

// The fingerprint of a check: the program's side, the file's definitions and
// its stored version pair. Empty when the file's definitions cannot be read.
QString Huella(CBaseDatos& base, const Par& par) {
  try {
    return QStringLiteral("%1 %2 %3/%4/%5")
        .arg(QString::fromLatin1(HuellaDelPrograma()), QString::fromLatin1(base.HuellaDefiniciones()))
        .arg(par.hayFila ? 1 : 0)
        .arg(par.version)
        .arg(par.revision);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

int ActualizarEsquema(CBaseDatos& base, const Reportero& reportar) {
  int corridos = 0;
  int avisos = 0;
  const Reportero contar = [&](const QString& texto) {
    ++avisos;
    interno::Reportar(reportar, texto);
  };

  // A file whose definitions and version are those of its last check that
  // found nothing to do, by this same program, needs no check: the steps'
  // tests read nothing else. Any change of a table, column, index or trigger,
  // or of the version row, makes the fingerprint differ and the checks run.
  const Par par = LeerVersion(base, [](const QString&) {});
  const QString huella = Huella(base, par);
  if (!huella.isEmpty() && base.Propiedad(PropiedadHuella()) == huella) return 0;

  // The later tables come first: all at once for a database at 1/19, else each
  // missing one. A pair that cannot be read is reported by the version check.
  Vista vista(base);
  auto falta = [&](const QString& nombre) {
    try {
      return !vista.Existe(nombre);
    } catch (const std::exception& e) {
      contar(interno::TextoDeError(e));
    }
    return false;
  };
  if (par.hayFila && par.version == 1 && par.revision == 19) {
    // "Todas" (each of the fifteen by name, in order, as it creates them) in
    // one transaction: a stop half-way leaves none of them, and a start after
    // one that finished finds all fifteen and needs no second call, whose
    // refusals of the tables it made would each be a box.
    if (std::any_of(TablasPosteriores().cbegin(), TablasPosteriores().cend(), falta)) {
      const int nivel = base.NivelTransaccion();
      try {
        base.BeginTrans();
        for (const QString& nombre : TablasPosteriores()) {
          // each table in a level of its own: one whose creation fails
          // half-way (reported) leaves nothing of itself, as alone it would
          bool fallo = false;
          base.BeginTrans();
          CrearTablaFaltante(base, nombre, [&](const QString& texto) {
            fallo = true;
            contar(texto);
          });
          if (fallo) Deshacer(base, nivel + 1);
          else base.CommitTrans();
          Hecho(nombre + QStringLiteral(": tabla posterior"));
        }
        base.CommitTrans();
      } catch (const std::exception& e) {
        Deshacer(base, nivel);
        contar(interno::TextoDeError(e));
      }
      ++corridos;
    }
  } else {
    // each one a single append, whole or not there
    for (const QString& nombre : TablasPosteriores()) {
      if (falta(nombre)) {
        CrearTablaFaltante(base, nombre, contar);
        Hecho(nombre + QStringLiteral(": tabla posterior"));
        ++corridos;
      }
    }
  }
  if (corridos > 0) vista.Olvidar();

  for (const PasoActualizacion& paso : Pasos()) {
    bool falta = false;
    try {
      falta = HaceFalta(vista, paso);
    } catch (const std::exception& e) {
      contar(interno::TextoDeError(e));
    }
    if (!falta) {
      bool aMedias = false;
      try {
        aMedias = QuedoAMedias(vista, paso);
      } catch (const std::exception& e) {
        contar(interno::TextoDeError(e));
      }
      if (aMedias) {
        ++corridos;
        CorrerPaso(base, paso, Remate(vista, paso), contar);
        vista.Olvidar();
      }
      continue;
    }
    ++corridos;
    CorrerPaso(base, paso, Sentencias(paso), contar);
    vista.Olvidar();
  }
  // The columns the steps make take the rules of a new database's, which
  // their statements cannot state: otherwise an empty text that a new
  // database saves is refused in an upgraded one. A file upgraded by an
  // earlier build gets them too.
  for (const auto& [tabla, columnas] : ColumnasDeLaActualizacion()) {
    std::vector<CField> distintas;
    try {
      distintas = ReglasDistintas(base, vista, tabla, columnas);
    } catch (const std::exception& e) {
      contar(interno::TextoDeError(e));
    }
    if (distintas.empty()) continue;
    ++corridos;
    ConformarColumnas(base, tabla, distintas, contar);
    Hecho(tabla + QStringLiteral(": reglas de las columnas"));
    vista.Olvidar();
  }
  try {
    base.TableDefs().Refresh();
  } catch (const std::exception&) {
  }
  // Kept only after a check that changed nothing and met no failure: a file
  // just upgraded is checked once more at its next start.
  if (corridos == 0 && avisos == 0 && !huella.isEmpty()) {
    try {
      base.FijarPropiedad(PropiedadHuella(), huella);
    } catch (const std::exception&) {
      // a file that cannot take it now is simply checked again next time
    }
  }
  return corridos;
}

namespace interno {
const QStringList& TablasQueHaceLaActualizacion() {
  static const QStringList tablas = [] {
    QStringList r = TablasPosteriores();
    for (const PasoActualizacion& p : Pasos())
      if (p.prueba == Prueba::FaltaTabla && !r.contains(QLatin1String(p.tabla))) r << QString::fromLatin1(p.tabla);
    return r;
  }();
  return tablas;
}

void FijarTrasCadaPaso(std::function<void(const QString& paso)> f) { Parada() = std::move(f); }

int NumeroDeLaVersion(const QVariant& valor, bool& legible) {
  bool ok = false;
  const short n = valor.toString().trimmed().toShort(&ok);
  if (!ok || n < 0 || valor.isNull()) {
    legible = false;
    return 0;
  }
  return n;
}
}  // namespace interno

bool VerificarVersion(CBaseDatos& base, const Reportero& reportar) {
  const Par par = LeerVersion(base, reportar);
  if (par.hayFila && par.version == kVersionPrograma && par.revision == kRevisionPrograma) return false;
  // A later release's pair is never written back to this one's (the file
  // would be taken for this release's and its final marks lost), nor one
  // that does not read: the start-up refuses such a file before it gets here.
  const bool posterior = par.version > kVersionPrograma ||
                         (par.version == kVersionPrograma && par.revision > kRevisionPrograma);
  if (par.hayFila && (!par.legible || posterior)) return false;

  // The pair and the reset go together: when the pair cannot be written, no
  // procedure is reset, so the reset happens once per real change of version.
  try {
    base.BeginTrans();
    if (par.hayFila) {
      const long filas = base.Ejecutar(QStringLiteral("UPDATE VERSION SET VERSION=%1,RELEASE=%2;")
                                           .arg(kVersionPrograma)
                                           .arg(kRevisionPrograma));
      if (filas < 1) throw ErrorJet(3021, QString(db::textos::NoHayNingunRegistroActivo));
    } else {
      base.Ejecutar(QStringLiteral("INSERT INTO VERSION (ORDINAL,VERSION,RELEASE) VALUES(1,'%1','%2');")
                        .arg(kVersionPrograma)
                        .arg(kRevisionPrograma));
    }
    base.Ejecutar(QStringLiteral("Update Tramites Set tra_Final='No'"));
    Hecho(QStringLiteral("Version: versión y finales"));
    base.CommitTrans();
    return true;
  } catch (const std::exception& e) {
    try {
      if (base.NivelTransaccion() > 0) base.Rollback();
    } catch (const std::exception&) {
    }
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  return false;
}

QStringList ReconstruirXTablas(CBaseDatos& base, const Reportero& reportar) {
  QStringList escritas;
  // The test looks only at each table's name and kind: the list of tables is
  // read once, without the fields and indexes of each.
  QStringList tablas;
  try {
    CTableDefs defs = base.TableDefs();
    defs.Refresh();
    for (const CTableDef& t : defs.Encabezados())
      if (EsTablaDeTramite(t.Name, t.Attributes)) tablas.append(t.Name);
  } catch (const std::exception& e) {
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  // A list that already holds those names in that order is left as it is.
  try {
    QStringList guardadas;
    RecordsetPtr rs = base.AbrirRecordset(QStringLiteral("SELECT Nombre FROM xTablas"), dbOpenForwardOnly);
    for (; !rs->EOF_(); rs->MoveNext()) {
      const QVariant v = rs->Value(0);
      if (v.isNull()) guardadas.append(QStringLiteral("\x1d"));  // a Null is never a table's name
      else guardadas.append(v.toString());
    }
    rs->Close();
    if (guardadas == tablas) return tablas;
  } catch (const std::exception&) {
    // written again below, which reports what fails
  }
  // One transaction for the whole list; a failing statement is reported and the others still go in.
  bool enTransaccion = false;
  try {
    base.BeginTrans();
    enTransaccion = true;
  } catch (const std::exception& e) {
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  try {
    base.Ejecutar(QStringLiteral("DELETE * FROM XTABLAS;"));
  } catch (const std::exception& e) {
    interno::Reportar(reportar, interno::TextoDeError(e));
  }
  for (const QString& t : tablas) {
    try {
      base.Ejecutar(QStringLiteral("INSERT INTO XTABLAS (NOMBRE) VALUES(?);"), {t});
      escritas.append(t);
    } catch (const std::exception& e) {
      interno::Reportar(reportar, interno::TextoDeError(e));
    }
  }
  Hecho(QStringLiteral("xTablas: lista"));
  if (enTransaccion) {
    try {
      base.CommitTrans();
    } catch (const std::exception& e) {
      interno::Reportar(reportar, interno::TextoDeError(e));
      escritas.clear();
    }
  }
  return escritas;
}

}  // namespace kvx::schema
