// The generic creator and the links of the creation chain.

#include <QStringList>

#include <optional>

#include "schema/Interno.h"

namespace kvx::schema {

using namespace kvx::db;

namespace interno {

namespace {

// The runtime's text for an operation on an object that was never created.
const char* const kObjetoNoCreado =
    "Variable de tipo Object o la variable de bloque With no está establecida";

// It is called inside the operations handed to Paso, so its exception becomes one reported failure
// instead of leaving CrearTabla. An object that could not be created therefore makes each later
// step that needs it fail in turn.
[[noreturn]] void SinObjeto() { throw ErrorJet(91, QString::fromUtf8(kObjetoNoCreado)); }

// Runs one engine operation of a table's creation as a unit of recovery.
class Paso {
 public:
  // Both references are kept, not copied, so the Espacio and the table name must outlive the Paso.
  Paso(Espacio& espacio, const QString& tabla) : espacio_(espacio), tabla_(tabla) {}

  template <typename Op>
  bool operator()(const QString& nombre, Op&& op) {
    try {
      // The probe runs inside the try and before the operation: if it throws, op does not run and
      // the step counts as failed.
      if (espacio_.sonda) espacio_.sonda(tabla_, nombre);
      op();
      return true;
    } catch (const std::exception& e) {
      // The count only grows here and is shared by every table built with the same Espacio;
      // fgb_CrearMdb sets it to zero and later reads it to decide whether the file may be kept.
      ++espacio_.fallas;
      Reportar(espacio_.reportar, TextoDeError(e));
    }
    return false;
  }

 private:
  Espacio& espacio_;
  const QString& tabla_;
};

}  // namespace

// The results of paso are not read: the optionals carry success from one step to the next. If
// CreateField fails for a field with no attributes, default or AllowZeroLength setting, then
// CreateField, Required and Fields.Append each report, which adds 3 to fallas, and the loop goes
// on with the next field.
void CrearTabla(CBaseDatos& base, const DefTabla& def, Espacio& espacio) {
  Paso paso(espacio, def.nombre);

  std::optional<CTableDef> tabla;
  paso(QStringLiteral("CreateTableDef"), [&] { tabla = base.CreateTableDef(def.nombre); });

  for (const DefCampo& c : def.campos) {
    const QString nombre = QString::fromUtf8(c.nombre);
    std::optional<CField> campo;
    paso(QStringLiteral("CreateField ") + nombre, [&] {
      if (!tabla) SinObjeto();
      // The size is passed for dbText alone; for any other type the engine gets 0, whatever the
      // definition holds.
      campo = tabla->CreateField(nombre, c.tipo, c.tipo == dbText ? c.tamano : 0);
    });
    // Each property set is an operation of its own on the field just created.
    auto propiedad = [&](const char* prop, auto&& asignar) {
      paso(QString::fromLatin1(prop) + QLatin1Char(' ') + nombre, [&] {
        if (!campo) SinObjeto();
        asignar(*campo);
      });
    };
    if (c.atributos != 0) propiedad("Attributes", [&](CField& f) { f.Attributes = c.atributos; });
    propiedad("Required", [&](CField& f) { f.Required = c.requerido; });
    if (c.ceroLongitud != Cero::Motor) {
      propiedad("AllowZeroLength", [&](CField& f) { f.AllowZeroLength = c.ceroLongitud == Cero::Si; });
    }
    if (c.defecto != nullptr) {
      propiedad("DefaultValue", [&](CField& f) { f.DefaultValue = QString::fromUtf8(c.defecto); });
    }
    // A property step that failed does not hold the field back: the append needs only the table
    // and the field, while the failure stays counted.
    paso(QStringLiteral("Fields.Append ") + nombre, [&] {
      if (!tabla || !campo) SinObjeto();
      tabla->Fields.push_back(*campo);
    });
  }

  if (!def.clave.isEmpty()) {
    std::optional<CIndex> indice;
    paso(QStringLiteral("CreateIndex"), [&] {
      if (!tabla) SinObjeto();
      indice = tabla->CreateIndex(QStringLiteral("PrimaryKey"));
    });
    auto propiedad = [&](const char* prop, auto&& asignar) {
      paso(QString::fromLatin1(prop), [&] {
        if (!indice) SinObjeto();
        asignar(*indice);
      });
    };
    propiedad("Clustered", [](CIndex& i) { i.Clustered = false; });
    propiedad("IgnoreNulls", [](CIndex& i) { i.IgnoreNulls = false; });
    propiedad("Required", [](CIndex& i) { i.Required = true; });
    propiedad("Unique", [](CIndex& i) { i.Unique = true; });
    propiedad("Primary", [](CIndex& i) { i.Primary = true; });
    // The index takes its fields in the order of def.clave, so reordering that list changes the
    // key.
    for (const QString& campo : def.clave) {
      paso(QStringLiteral("Index.Fields.Append ") + campo, [&] {
        if (!indice) SinObjeto();
        indice->Fields.append(campo);
      });
    }
    paso(QStringLiteral("Indexes.Append"), [&] {
      if (!tabla || !indice) SinObjeto();
      tabla->Indexes.push_back(*indice);
    });
    // The operation changes nothing in the table; it runs the probe under this name and fails when
    // there is no table object.
    paso(QStringLiteral("Indexes.Refresh"), [&] {
      if (!tabla) SinObjeto();
    });
  }

  // It comes last because the definition must already hold its fields and index. It runs even
  // after failed steps, so a table can be appended without a field that failed.
  paso(QStringLiteral("TableDefs.Append"), [&] {
    if (!tabla) SinObjeto();
    base.TableDefs().Append(*tabla);
  });
}

}  // namespace interno

namespace {

// The whole list is scanned for each link, which keeps the order of Tablas() within the link.
// Tables marked Primeros are not built through here but by fgb_CrearMdb.
void CrearEslabon(CBaseDatos& base, Eslabon eslabon, Espacio& espacio) {
  for (const DefTabla& def : Tablas()) {
    if (def.eslabon == eslabon) interno::CrearTabla(base, def, espacio);
  }
}

// The next link runs as the last statement; should the call itself fail, its
// failure is reported and the caller still answers true.
template <typename Siguiente>
void Encadenar(Espacio& espacio, Siguiente&& siguiente) {
  try {
    siguiente();
  } catch (const std::exception& e) {
    ++espacio.fallas;
    interno::Reportar(espacio.reportar, interno::TextoDeError(e));
  }
}

}  // namespace

// The link's own tables are made outside Encadenar, so an exception that escapes them reaches the
// caller, while one from a later link is counted and stops here. The true answer says nothing
// about failed steps; those are in espacio.fallas.
bool fmb_CrearTablasTramites(Espacio& espacio, CBaseDatos& base) {
  CrearEslabon(base, Eslabon::Tramites, espacio);
  Encadenar(espacio, [&] { fmb_CrearTablasMensura(espacio, base); });
  return true;
}

bool fmb_CrearTablasMensura(Espacio& espacio, CBaseDatos& base) {
  CrearEslabon(base, Eslabon::Mensura, espacio);
  Encadenar(espacio, [&] { fmb_CrearTablasPapeles(espacio, base); });
  return true;
}

bool fmb_CrearTablasPapeles(Espacio& espacio, CBaseDatos& base) {
  CrearEslabon(base, Eslabon::Papeles, espacio);
  return true;
}

}  // namespace kvx::schema
