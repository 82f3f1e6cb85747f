// The checks of a procedure imported from a sibling-application file.
//
// Conditions follow the engine's three-valued logic: a comparison with Null
// is unknown and a check fires only when its condition is true. A Null that a
// check must turn into text (a look-up code, a value a character test needs)
// is an unexpected error: the run ends, and the error is reported.

#include <QHash>
#include <QSet>

#include <map>
#include <set>
#include <tuple>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/TiposDeParcela.h"
#include "exchange/Comun.h"
#include "exchange/Exchange.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/ServicioDialogos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kElCampoNoTieneValor[] = "El campo %1 no tiene valor.";
constexpr char kNoExisteElOrigen[] = "No Existe el Origen de la Importación.";
constexpr char kTramiteNoHabilitado[] = "El Trámite NO está Habilitado para esta Operación de Importación.";
constexpr char kErrorEnMotivoProfesional[] = "Error en Motivo-Profesional del Trámite.";
constexpr char kNumeroDeCuitCuil[] = "Número de Cuit/Cuil ";
constexpr char kNumeroDeCuitErroneo[] = "Número de Cuit Erroneo.";
constexpr char kODebeIndicarSinNumero[] = "O debe Indicar <Sin Número>.";
constexpr char kValoresDeCaracteristicasNoEncontrados[] = "Existen Valores de Características que No se Encuentran";

}  // namespace

namespace kvx::exchange {

using namespace detail;

namespace {

using V = QVariant;

// ---- three-valued logic ---------------------------------------------------------

enum class Tri { F, U, T };
Tri De(bool b) { return b ? Tri::T : Tri::F; }
Tri No(Tri a) { return a == Tri::T ? Tri::F : a == Tri::F ? Tri::T : Tri::U; }
Tri Y(Tri a, Tri b) {
  if (a == Tri::F || b == Tri::F) return Tri::F;
  if (a == Tri::U || b == Tri::U) return Tri::U;
  return Tri::T;
}
Tri O(Tri a, Tri b) {
  if (a == Tri::T || b == Tri::T) return Tri::T;
  if (a == Tri::U || b == Tri::U) return Tri::U;
  return Tri::F;
}
template <typename... R>
Tri Y(Tri a, Tri b, R... r) { return Y(Y(a, b), r...); }
template <typename... R>
Tri O(Tri a, Tri b, R... r) { return O(O(a, b), r...); }
bool Es(Tri t) { return t == Tri::T; }

// A failing check: its message ends the run.
struct Falla {
  QString mensaje;
};
// An unexpected error of the run.
class Inesperado : public std::runtime_error {
 public:
  explicit Inesperado(const QString& t) : std::runtime_error(t.toStdString()) {}
};

bool Nulo(const V& v) { return EsNulo(v); }

bool EsNumerico(const V& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::Short:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

// The value as a number, as the engine compares a stored value with a number.
std::optional<double> Numero(const V& v) {
  if (Nulo(v)) return std::nullopt;
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
  if (EsNumerico(v)) return v.toDouble();
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  if (ok) return d;
  return std::nullopt;
}

Tri Igual(const V& v, double n) {
  if (Nulo(v)) return Tri::U;
  const auto d = Numero(v);
  return De(d && *d == n);
}
Tri Cero(const V& v) { return Igual(v, 0); }
Tri Menor(const V& v, double n) {
  if (Nulo(v)) return Tri::U;
  const auto d = Numero(v);
  return De(d && *d < n);
}
Tri Mayor(const V& v, double n) {
  if (Nulo(v)) return Tri::U;
  const auto d = Numero(v);
  return De(d && *d > n);
}
Tri IgualTexto(const V& v, const QString& t) {
  if (Nulo(v)) return Tri::U;
  return De(v.toString() == t);
}
Tri Blanco(const V& v) {
  if (Nulo(v)) return Tri::U;
  return De(v.toString().trimmed().isEmpty());
}
Tri Lleno(const V& v) { return No(Blanco(v)); }
// A yes/no value tested against yes, and against no.
Tri Si(const V& v) {
  if (Nulo(v)) return Tri::U;
  return De(v.toBool());
}
Tri EsNo(const V& v) { return No(Si(v)); }
Tri EsNuloT(const V& v) { return De(Nulo(v)); }

// A value turned into text on its own: Null is an unexpected error.
QString Texto(const V& v, const char* campo) {
  if (Nulo(v)) throw Inesperado(QString::fromUtf8(kElCampoNoTieneValor).arg(QLatin1String(campo)));
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
    const double d = v.toDouble();
    if (d == static_cast<double>(static_cast<qlonglong>(d))) return QString::number(static_cast<qlonglong>(d));
    return QString::number(d, 'g', 15);
  }
  return v.toString();
}
// A code for a look-up condition.
V Codigo(const V& v, const char* campo) {
  if (Nulo(v)) throw Inesperado(QString::fromUtf8(kElCampoNoTieneValor).arg(QLatin1String(campo)));
  return v;
}

const QString kDigitos = QStringLiteral("0123456789");
const QString kLetras =
    QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz");

bool SoloDe(const QString& t, const QString& clase) {
  for (QChar c : t)
    if (!clase.contains(c, Qt::CaseInsensitive)) return false;
  return true;
}
// "Only digits", "only letters", "only letters or digits" of a stored value;
// Null is an unexpected error.
bool SoloDigitos(const V& v, const char* campo, bool recortar = false) {
  QString t = Texto(v, campo);
  return SoloDe(recortar ? t.trimmed() : t, kDigitos);
}
bool SoloLetras(const V& v, const char* campo, bool recortar = false) {
  QString t = Texto(v, campo);
  return SoloDe(recortar ? t.trimmed() : t, kLetras);
}
bool SoloAlfanum(const V& v, const char* campo, bool recortar = false) {
  QString t = Texto(v, campo);
  return SoloDe(recortar ? t.trimmed() : t, kLetras + kDigitos);
}

// The numeric value of a form number text, as Val reads it (0 when none).
long Val(const V& v) {
  if (Nulo(v)) return 0;
  const QString t = v.toString().trimmed();
  qsizetype i = 0;
  while (i < t.size() && t[i].isDigit()) ++i;
  return t.left(i).toLong();
}

QString CuitFormateado(const QString& digitos) {
  QString d = digitos.rightJustified(11, u' ');
  return d.left(2).trimmed() + u'-' + d.mid(2, 8) + u'-' + d.mid(10, 1);
}

// ---- the run ---------------------------------------------------------------------

class Validador {
 public:
  Validador(CBaseDatos& base, CBaseDatos& sistema, qlonglong id) : base_(base), sis_(sistema), id_(id) {}

  void Ejecutar();

 private:
  // Queries: every SELECT is built in sentencia first; values are bound.
  RecordsetPtr Abrir(CBaseDatos& b, const QString& sql, const QVariantList& p) {
    return b.AbrirRecordset(sql, db::dbOpenSnapshot, p);
  }
  bool Existe(CBaseDatos& b, const QString& tabla, const QString& cond, const QVariantList& p) {
    auto rs = Abrir(b, QStringLiteral("Select * From %1 Where %2").arg(tabla, cond), p);
    const bool hay = !rs->EOF_();
    rs->Close();
    return hay;
  }
  V Buscar(CBaseDatos& b, const QString& tabla, const QString& campo, const QString& cond,
           const QVariantList& p, const V& defecto) {
    auto rs = Abrir(b, QStringLiteral("Select %1 From %2 Where %3").arg(campo, tabla, cond), p);
    V v = defecto;
    if (!rs->EOF_()) v = rs->Value(0);
    rs->Close();
    return v;
  }
  long Contar(const QString& sql, const QVariantList& p) {
    auto rs = Abrir(base_, sql, p);
    long n = 0;
    while (!rs->EOF_()) {
      ++n;
      rs->MoveNext();
    }
    rs->Close();
    return n;
  }
  long ContarTabla(const QString& tabla, const QString& cond, const QVariantList& p) {
    auto rs = Abrir(base_, QStringLiteral("Select Count(*) As Conta From %1 Where %2").arg(tabla, cond), p);
    long n = 0;
    if (!rs->EOF_() && !Nulo(rs->Value(0))) n = static_cast<long>(rs->Value(0).toLongLong());
    rs->Close();
    return n;
  }
  [[noreturn]] static void Fallar(const QString& m) { throw Falla{m}; }

  // Filters and their values.
  // The parcel's rows where Id_OrdPpal names the parcel (Id_Ordinal numbers
  // rows within it).
  const QString fppal_ = DondeClave(kColumnasTramite + QStringList{QStringLiteral("Id_OrdPpal")});
  QVariantList P() const { return {vgd_Cuit, id_}; }
  QVariantList PP() const { return {vgd_Cuit, id_, ordinal_}; }
  template <typename... A>
  QVariantList PP(A... mas) const {
    QVariantList l = PP();
    (l.append(V(mas)), ...);
    return l;
  }

  bool Par(long t, long s) const { return tipo_ == t && subtra_ == s; }

  void Cabecera();
  void Parcela(const CRecordset& rs);
  void Titulares();
  void Domicilio();
  void Inscripciones();
  void DescripcionDominial();
  void DescripcionCatastral();
  void PlanosAntecedentes();
  void Notas();
  void Restricciones();
  void DatosComplementarios();
  void Designacion();
  void Formularios();
  void FilaDatos(const CRecordset& rs);
  void CaracteristicasFila(const CRecordset& rs);
  void Caracteristicas();
  void Formulario915();
  void Formulario912();

  // (Id_Formulario, Id_Caracter, Id_Valor) -> the catalog rows' flags (daf_Unidad, daf_Medida).
  const std::multimap<std::tuple<long, long, long>, std::pair<V, V>>& DatosFormularios();

  CBaseDatos& base_;
  CBaseDatos& sis_;
  qlonglong id_;
  long tipo_ = 0;
  long subtra_ = 0;
  V profes_;
  qlonglong ordinal_ = 0;
  bool catalogoLeido_ = false;
  std::multimap<std::tuple<long, long, long>, std::pair<V, V>> datosFormularios_;
};

void Validador::Ejecutar() {
  Cabecera();
  auto parcelas = Abrir(base_, QStringLiteral("Select * From TramitesDetalle Where ") + DondeTramite() +
                                   QStringLiteral(" Order By Id_Ordinal"),
                        P());
  while (!parcelas->EOF_()) {
    Parcela(*parcelas);
    Titulares();
    Domicilio();
    Inscripciones();
    if (Par(3, 301) || Par(4, 401) || Par(9, 901)) {
      DescripcionDominial();
      DescripcionCatastral();
      PlanosAntecedentes();
    }
    Notas();
    if (Par(3, 301) || Par(9, 901)) {
      Restricciones();
      DatosComplementarios();
      Designacion();
    }
    Formularios();
    Caracteristicas();
    Formulario915();
    Formulario912();
    parcelas->MoveNext();
  }
  parcelas->Close();
  if (ordinal_ == 0) Fallar(QStringLiteral("No Existen Datos en la Tabla TramitesSub."));
}

void Validador::Cabecera() {
  auto rs = Abrir(base_, QStringLiteral("Select * From Tramites Where ") + DondeTramite(), P());
  if (rs->EOF_()) Fallar(QString::fromUtf8(kNoExisteElOrigen));
  const V origen = rs->Value(QStringLiteral("tra_Origen"));
  const V origenMay = Nulo(origen) ? V() : V(origen.toString().toUpper());
  if (Es(No(O(IgualTexto(origenMay, "TEKUN"), IgualTexto(origenMay, "LORBE")))))
    Fallar(QString::fromUtf8(kNoExisteElOrigen));
  const V tipo = rs->Value(QStringLiteral("Id_Tipo"));
  if (Nulo(tipo)) Fallar(QString::fromUtf8(kTramiteNoHabilitado));
  tipo_ = static_cast<long>(tipo.toLongLong());
  subtra_ = static_cast<long>(Codigo(rs->Value(QStringLiteral("Id_Subtra")), "Id_Subtra").toLongLong());
  if (!(Par(3, 301) || Par(4, 401) || Par(7, 701) || Par(7, 702) || Par(8, 801) || Par(9, 901)))
    Fallar(QString::fromUtf8(kTramiteNoHabilitado));
  const V destino = rs->Value(QStringLiteral("Id_Destino"));
  const V ndd = rs->Value(QStringLiteral("Id_NDD"));
  if (!(tipo_ == 4 && Es(Y(Cero(destino), Cero(ndd))))) {
    if (!Existe(base_, QStringLiteral("OpDestinosSub"), QStringLiteral("des_Codigo=? And des_SubCodigo=?"),
                {Codigo(destino, "Id_Destino"), Codigo(ndd, "Id_NDD")}))
      Fallar(QStringLiteral("Error en Destino del Trámite."));
  }
  profes_ = rs->Value(QStringLiteral("Id_Profes"));
  if (tipo_ == 4) {
    if (Es(No(O(Igual(profes_, 1), Igual(profes_, 4))))) Fallar(QStringLiteral("Tipo de Profesional inválido."));
    if (!Existe(sis_, QStringLiteral("MotivosProf_Rel"), QStringLiteral("Id_profe=? And Id_Motivo=?"),
                {Codigo(profes_, "Id_Profes"), Codigo(rs->Value(QStringLiteral("Id_Motivo")), "Id_Motivo")}))
      Fallar(QString::fromUtf8(kErrorEnMotivoProfesional));
  }
  if (tipo_ == 7) {
    const V carac = rs->Value(QStringLiteral("tra_EnCarac"));
    if (Es(No(O(IgualTexto(carac, "T"), IgualTexto(carac, "P")))))
      Fallar(QStringLiteral("Tipo de <En Caracter De> inválido."));
    if (Es(IgualTexto(carac, "P")) &&
        !Existe(sis_, QStringLiteral("Profesionales"), QStringLiteral("Id_Profe=?"), {Codigo(profes_, "Id_Profes")}))
      Fallar(QStringLiteral("Tipo de Profesional Inexistente."));
  }
  rs->Close();
}

void Validador::Parcela(const CRecordset& rs) {
  auto v = [&](const char* c) { return rs.Value(QLatin1String(c)); };
  ordinal_ = Codigo(v("Id_Ordinal"), "Id_Ordinal").toLongLong();
  const V pdo = v("det_Pdo");
  vgl_Partido = Nulo(pdo) ? 0 : static_cast<long>(pdo.toLongLong());
  const V circV = v("det_Circ");
  const QString circ = Es(Cero(Codigo(circV, "det_Circ"))) ? QString() : Texto(circV, "det_Circ");
  if (Es(No(Mayor(pdo, 300)))) {
    if (circ.isEmpty()) Fallar(QStringLiteral("Debe ingresar la Circunscripción."));
    if (!SoloDe(circ, kDigitos)) Fallar(QStringLiteral("Debe ingresar Números en la Circunscripción."));
  }
  if (Es(Mayor(pdo, 300)) && !circ.isEmpty())
    Fallar(QStringLiteral("Las Islas (Partido=") + Texto(pdo, "det_Pdo") +
           QStringLiteral(") no tienen Circunscripción."));
  if (!SoloAlfanum(v("det_Secc"), "det_Secc", true))
    Fallar(QStringLiteral("Debe ingresar Números y/o Letras en la Sección."));
  struct Parte {
    const char* campo;
    bool numero;
    const char* mensaje;
  };
  static const Parte partes[] = {
      {"det_ChaN", true, "Debe ingresar Números en la Chacra Número."},
      {"det_ChaL", false, "Debe ingresar Números y/o Letras en la Chacra Letra."},
      {"det_QtaN", true, "Debe ingresar Números en la Quinta Número."},
      {"det_QtaL", false, "Debe ingresar Números y/o Letras en la Quinta Letra."},
      {"det_FraN", true, "Debe ingresar Números en la Fracción Número."},
      {"det_FraL", false, "Debe ingresar Números y/o Letras en la Fracción Letra."},
      {"det_MzaN", true, "Debe ingresar Números en la Manzana Número."},
      {"det_MzaL", false, "Debe ingresar Números y/o Letras en la Manzana Letra."},
      {"det_ParN", true, "Debe ingresar Números en la Parcela Número."},
  };
  for (const Parte& p : partes) {
    const bool ok = p.numero ? SoloDigitos(v(p.campo), p.campo) : SoloAlfanum(v(p.campo), p.campo, true);
    if (!ok) Fallar(QString::fromUtf8(p.mensaje));
  }
  if (tipo_ == 4) {
    if (!SoloAlfanum(v("det_ParL"), "det_ParL", true))
      Fallar(QStringLiteral("Debe ingresar Números y/o Letras en la Parcela Letra."));
  } else if (!SoloLetras(v("det_ParL"), "det_ParL", true)) {
    Fallar(QStringLiteral("Debe ingresar Letras en la Parcela Letra."));
  }
  const bool hayNotas = Existe(base_, QStringLiteral("Restricciones"), DondeParcela() + QStringLiteral(" And res_EsNota=True"), PP());
  const V notas = v("det_Notas");
  if (Es(Si(notas)) && !hayNotas)
    Fallar(QStringLiteral("Se Indicó que Existen Notas y No se Encuentran Cargadas."));
  if (!Es(Si(notas)) && hayNotas)
    Fallar(QStringLiteral("No se Indicó que Existen Notas y éstas Sí se Encuentran Cargadas."));
  if (!Existe(base_, QStringLiteral("TipoParcela"), QStringLiteral("Id_TipoParc=?"),
              {Codigo(v("Id_TipoParc"), "Id_TipoParc")}))
    Fallar(QStringLiteral("Error en Tipo de Parcela."));
  // A kind the catalog holds but no window lists (the possession parcel)
  // could never be finished or packaged here.
  if (TipoQueNadieTermina(long(Codigo(v("Id_TipoParc"), "Id_TipoParc").toLongLong())))
    Fallar(QStringLiteral("Tipo de Parcela ") + Texto(v("Id_TipoParc"), "Id_TipoParc") +
           QStringLiteral(" no Admitido: ninguna ventana de esta aplicación muestra parcelas de ese tipo (el 4 es la "
                          "posesión, que no tramita) y el trámite no podría finalizarse."));
  const V estado = v("Id_EstadoC");
  if (!Existe(base_, QStringLiteral("Estados"), QStringLiteral("Id_Estado=?"), {Codigo(estado, "Id_EstadoC")}) ||
      Es(Cero(estado)))
    Fallar(QStringLiteral("Error en Estado de Construcción de la Parcela."));
  QString primera;
  bool conFormularios = false;
  if (tipo_ == 4 && Es(Igual(estado, 1))) {
    primera = QStringLiteral("El Trámite es Emisión de Certificado Catastral.");
    conFormularios = true;
  } else if (Es(Igual(estado, 3))) {
    primera = QStringLiteral("El Estado de Construcción es SIN CONSTRUIR.");
  }
  if (!primera.isEmpty()) {
    struct Prohibida {
      const char* tabla;
      bool principal;
    };
    static const Prohibida tablas[] = {
        {"Formularios", false},     {"FormuDatas", true},      {"FormuCarac", true},
        {"FormuValores", true},     {"FormuValores911", true}, {"FormuValores912", true},
        {"FormuValoresIC", true},   {"Croquis", false},        {"CroquisIC", false}};
    for (const Prohibida& t : tablas) {
      if (!conFormularios && QLatin1String(t.tabla) == QLatin1String("Formularios")) continue;
      if (Existe(base_, QLatin1String(t.tabla), t.principal ? fppal_ : DondeParcela(), PP()))
        Fallar(primera + kCR + QStringLiteral("No Corresponde Cargar Datos en la Tabla ") + QLatin1String(t.tabla) +
               u'.');
    }
  }
  if (tipo_ == 4) {
    const V oblea = v("det_ObleaReg"), disp = v("Id_Disposicion");
    if (!Nulo(oblea) && !Nulo(disp))
      Fallar(QStringLiteral("Sólo se Acepta uno de los Datos entre Nro. Oblea y Disposición."));
    if (!Nulo(disp) && !Existe(sis_, QStringLiteral("Disposiciones"), QStringLiteral("Id_Disposicion=?"), {disp}))
      Fallar(QString::fromUtf8(kErrorEnMotivoProfesional));
    const V uf = v("det_UnidadF"), uc = v("det_UnidadC");
    if (!Nulo(uf) && !Nulo(uc))
      Fallar(QStringLiteral("Sólo se Acepta uno de los Datos entre Unidad Funcional y Unidad Complementaria."));
    if (!Nulo(uf) && !SoloDigitos(uf, "det_UnidadF"))
      Fallar(QStringLiteral("Sólo se Aceptan números en Unidad Funcional."));
    if (!Nulo(uc) && Nulo(uf) && !SoloLetras(uc, "det_UnidadC"))
      Fallar(QStringLiteral("Sólo se Aceptan Letras en Unidad Complementaria."));
  }
}

void Validador::Titulares() {
  if (!Existe(base_, QStringLiteral("Titulares"), DondeParcela() + QStringLiteral(" And tit_EsTitu='Si'"), PP()))
    Fallar(QStringLiteral("Debe Existir Un <Titular Registrado> por Parcela."));
  auto rs = Abrir(base_, QStringLiteral("Select * From Titulares Where ") + DondeParcela(), PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    const V tipoId = v("tit_TipoId");
    if (Es(Igual(tipoId, 1))) {
      if (!Existe(base_, QStringLiteral("TipoDocumento"), QStringLiteral("IdTipoDoc=?"),
                  {Codigo(v("Id_TipoDoc"), "Id_TipoDoc")}))
        Fallar(QStringLiteral("Tipo de Documento Inexistente."));
      if (Es(O(EsNuloT(v("tit_NroDoc")), Cero(v("tit_NroDoc")))))
        Fallar(QStringLiteral("Número de Documento Incorrecto."));
      if (!Existe(base_, QStringLiteral("TipoCuit"), QStringLiteral("Id_Tipo=?"),
                  {Codigo(v("Id_TipoCuit"), "Id_TipoCuit")}))
        Fallar(QStringLiteral("Tipo de Cuit/Cuil Inexistente."));
      const V cuit = v("CuitT");
      if (Es(O(EsNuloT(cuit), Cero(cuit)))) Fallar(QStringLiteral("Número de Cuit/Cuil Inexistente."));
      const QString t = Texto(cuit, "CuitT");
      if (t.size() != 11 || !fmb_ValidarCuit(t))
        Fallar(QString::fromUtf8(kNumeroDeCuitCuil) + t + QStringLiteral(" Inválido."));
      if (!QStringList{"20", "23", "24", "27"}.contains(t.left(2)))
        Fallar(QString::fromUtf8(kNumeroDeCuitErroneo) + kCR + CuitFormateado(t) +
               QStringLiteral(" No Pertenece a una Persona Física."));
      if (!Existe(base_, QStringLiteral("Provincias"), QStringLiteral("CodProvincia=?"),
                  {Codigo(v("id_Provincia"), "id_Provincia")}))
        Fallar(QStringLiteral("Código de Provincia Inexistente."));
    } else if (Es(Igual(tipoId, 2))) {
      if (!Existe(base_, QStringLiteral("TipoNatJur"), QStringLiteral("Id_NatJur=?"),
                  {Codigo(v("Id_NatJur"), "Id_NatJur")}))
        Fallar(QStringLiteral("Código de Naturaleza Jurídica Inexistente."));
      if (!Nulo(v("CuitT"))) Fallar(QStringLiteral("El Número de Cuit de la Persona Física debe ser Nulo."));
      const QString t = Texto(v("CuitPJ"), "CuitPJ");
      if (t.size() != 11 || !fmb_ValidarCuit(t))
        Fallar(QString::fromUtf8(kNumeroDeCuitCuil) + t + QStringLiteral(" Inválido."));
      if (!QStringList{"30", "33", "34"}.contains(t.left(2)))
        Fallar(QString::fromUtf8(kNumeroDeCuitErroneo) + kCR + CuitFormateado(t) +
               QStringLiteral(" No Pertenece a una Persona Jurídica."));
      if (Es(O(Cero(v("tit_NroInsc")), EsNuloT(v("tit_NroInsc")))))
        Fallar(QStringLiteral("El Número de Inscripción No puede ser Nulo o Cero."));
    }
    if (!Es(Lleno(v("tit_Calle")))) {
      if (Es(IgualTexto(v("tit_EsTitu"), "Si")))
        Fallar(QStringLiteral("El Domicilio del Titular es Obligatorio si es <Titular Registrado>."));
      if (Es(O(No(Cero(v("tit_Numero"))), Si(v("tit_S_N")), Si(v("tit_1_2")), No(Cero(v("tit_Km"))),
               Lleno(v("tit_Loca")), No(Cero(v("tit_CodP"))), No(Cero(v("id_Provincia"))))))
        Fallar(QStringLiteral("Datos Incompletos en el Domicilio del Titular."));
    } else {
      if (Es(Y(Cero(v("tit_Numero")), EsNo(v("tit_S_N")))))
        Fallar(QStringLiteral("El Número del Domicilio del Titular No puede ser Cero") + kCR +
               QString::fromUtf8(kODebeIndicarSinNumero));
      const Tri entre = Si(v("tit_entre"));
      if (Es(Y(entre, O(Blanco(v("tit_Entre1")), Blanco(v("tit_Entre2"))))))
        Fallar(QStringLiteral("Falta <Entre Calles> en el Domicilio del Titular."));
      if (!Es(entre) && Es(O(Lleno(v("tit_Entre1")), Lleno(v("tit_Entre2")))))
        Fallar(QStringLiteral("No Corresponde <Entre Calles> en el Domicilio del Titular."));
      if (Es(O(EsNuloT(v("tit_Loca")), Blanco(v("tit_Loca")))))
        Fallar(QStringLiteral("La Localidad del Domicilio del Titular No puede ser Nula o Vacía."));
      if (Es(Cero(v("tit_CodP"))))
        Fallar(QStringLiteral("El Código Postal del Domicilio del Titular No puede ser Cero."));
      if (Es(Cero(v("id_Provincia"))))
        Fallar(QStringLiteral("La Provincia del Domicilio del Titular No puede ser Cero."));
    }
  }
  rs->Close();
}

void Validador::Domicilio() {
  auto rs = Abrir(base_, QStringLiteral("Select * From Domicilios Where ") + DondeParcela(), PP());
  if (rs->EOF_()) {
    if (!Par(4, 401)) Fallar(QStringLiteral("El Domicilio es Obligatorio (Ubicación del Inmueble)."));
  } else {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    auto sinCodigo = [&](const V& cp) {
      return Es(O(Blanco(cp), IgualTexto(Nulo(cp) ? V() : V(cp.toString().trimmed()), "0"), EsNuloT(cp)));
    };
    if (Es(Lleno(v("dom_CalleP")))) {
      if (!Existe(base_, QStringLiteral("Provincias"), QStringLiteral("CodProvincia=?"),
                  {Codigo(v("id_ProvinciaU"), "id_ProvinciaU")}))
        Fallar(QStringLiteral("Código de Provincia Inexistente (Ubicación del Inmueble)."));
      if (!Existe(base_, QStringLiteral("Provincias"), QStringLiteral("CodProvincia=?"),
                  {Codigo(v("id_ProvinciaP"), "id_ProvinciaP")}))
        Fallar(QStringLiteral("Código de Provincia Inexistente (Domicilio Postal)."));
      if (sinCodigo(v("dom_CodPU"))) Fallar(QStringLiteral("El Campo Código Postal es Obligatorio (Ubicación)."));
      if (sinCodigo(v("dom_CodPP")))
        Fallar(QStringLiteral("El Campo Código Postal es Obligatorio (Domicilio Postal)."));
    }
    const Tri calleU = Lleno(v("dom_CalleU"));
    if (Es(Y(calleU, Cero(v("dom_NumeroU")), EsNo(v("dom_S_NU")))))
      Fallar(QStringLiteral("El Número del Domicilio en la Ubicación del Inmueble No puede ser Cero") + kCR +
             QString::fromUtf8(kODebeIndicarSinNumero));
    const Tri entre = Si(v("dom_EntreU"));
    const Tri e1Blanco = Blanco(v("dom_EntreU1")), e2Blanco = Blanco(v("dom_EntreU2"));
    if (Es(Y(calleU, entre, O(e1Blanco, e2Blanco))))
      Fallar(QStringLiteral("Falta <Entre Calles> en la Ubicación del Inmueble."));
    if (Es(calleU) && !Es(entre) && Es(O(No(e1Blanco), No(e2Blanco))))
      Fallar(QStringLiteral("Falta Dato <En Esquina> en la Ubicación del Inmueble."));
  }
  rs->Close();
  if (Par(3, 301) || Par(9, 901)) {
    const V obs = Buscar(base_, QStringLiteral("InformeTecnico"), QStringLiteral("inf_Obser"), fppal_, PP(), V(QString()));
    if (Es(O(EsNuloT(obs), Blanco(obs))))
      Fallar(QStringLiteral("El Campo Observaciones es Obligatorio (Informe Técnico)."));
  }
}

void Validador::Inscripciones() {
  // "Empty or 0": the value as text is "" or exactly "0".
  auto vacio = [](const V& x) { return !Nulo(x) && (x.toString().isEmpty() || Texto(x, "") == "0"); };
  auto rs = Abrir(base_, QStringLiteral("Select * From InscripDominio Where ") + DondeParcela(), PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    const V tipo = v("Id_TipoDom");
    if (!Existe(base_, QStringLiteral("TipoInscDominio"), QStringLiteral("Id_Tipo=?"), {Codigo(tipo, "Id_TipoDom")}))
      Fallar(QStringLiteral("Código de Tipo de Inscripción de Dominio Inexistente (Inscripción de Dominio)."));
    if (!Existe(base_, QStringLiteral("TipoInscSerie"), QStringLiteral("Id_Serie=?"),
                {Codigo(v("Id_SerieD"), "Id_SerieD")}))
      Fallar(QStringLiteral("Código de Serie Inexistente (Inscripción de Dominio)."));
    if (!Existe(base_, QStringLiteral("TipoInscDepto"), QStringLiteral("Id_Depto=?"),
                {Codigo(v("Id_DeptoD"), "Id_DeptoD")}))
      Fallar(QStringLiteral("Código de Departamento Inexistente (Inscripción de Dominio)."));
    struct Regla {
      int clase;
      const char* campo;
      bool numero;  // a number comparison with 0 in place of "empty or 0"
      const char* mensaje;
    };
    static const Regla reglas[] = {
        {1, "ide_FolioD", false, "El Dato Folio es Obligatorio (Inscripción de Dominio-DH)."},
        {1, "ide_AnioD", false, "El Dato Año es Obligatorio (Inscripción de Dominio-DH)."},
        {2, "ide_PdoD", false, "El Dato Partido es Obligatorio (Inscripción de Dominio-Folio)."},
        {2, "ide_NroDom", false, "El Dato Número es Obligatorio (Inscripción de Dominio-Folio)."},
        {2, "ide_AnioD", false, "El Dato Año es Obligatorio (Inscripción de Dominio-Folio)."},
        {3, "ide_PdoD", false, "El Dato Partido es Obligatorio (Inscripción de Dominio-Inscripción)."},
        {3, "ide_InscDom", false, "El Dato Inscripción es Obligatorio (Inscripción de Dominio-Inscripción)."},
        {3, "ide_FolioD", false, "El Dato Folio es Obligatorio (Inscripción de Dominio-Inscripción)."},
        {3, "ide_AnioD", true, "El Dato Año es Obligatorio (Inscripción de Dominio-Inscripción)."},
        {4, "ide_NroDom", false, "El Dato Número es Obligatorio (Inscripción de Dominio-Legajo PH)."},
        {5, "ide_PdoD", false, "El Dato Partido es Obligatorio (Inscripción de Dominio-Matrícula)."},
        {5, "ide_NroDom", false, "El Dato Número es Obligatorio (Inscripción de Dominio-Matrícula)."},
    };
    for (const Regla& r : reglas) {
      if (!Es(Igual(tipo, r.clase))) continue;
      const V x = v(r.campo);
      if (r.numero ? Es(Cero(x)) : vacio(x)) Fallar(QString::fromUtf8(r.mensaje));
    }
  }
  rs->Close();
}

void Validador::DescripcionDominial() {
  const V desc = Buscar(base_, QStringLiteral("LadosDominial"), QStringLiteral("lad_Descr"), DondeParcela(), PP(), V(QString()));
  if (Es(O(EsNuloT(desc), Blanco(desc))))
    Fallar(QStringLiteral("El Campo Descripción es Obligatorio (Descripción Dominial)."));
  if (desc.toString().size() > 4000)
    Fallar(QStringLiteral("El Campo Descripción No debe superar los 4000 caracteres (Descripción Dominial)."));
  auto rs = Abrir(base_, QStringLiteral("Select * From Superficie Where ") + DondeParcela() + QStringLiteral(" And sup_DomCat='D'"), PP());
  if (rs->EOF_()) Fallar(QStringLiteral("Superficie Inexistente (Descripción Dominial)."));
  const V metros = rs->Value(QStringLiteral("sup_Metros")), noCita = rs->Value(QStringLiteral("sup_NoCita"));
  if (Es(No(Cero(metros)))) {
    if (Es(Si(noCita)))
      Fallar(QStringLiteral("Error por Cargar una Superficie y Determinar NO CITA (Descripción Dominial)."));
  } else if (Es(EsNo(noCita))) {
    Fallar(QStringLiteral("Error por Cargar una Superficie en Cero y No Marcar NO CITA (Descripción Dominial)."));
  }
  rs->Close();
}

void Validador::DescripcionCatastral() {
  auto rs = Abrir(base_, QStringLiteral("Select * From LadosParcela Where ") + DondeTramite(), P());
  if (rs->EOF_() && tipo_ != 4)
    Fallar(QStringLiteral("Debe Cargar los Datos de Descripción Catastral (Descripción Catastral)."));
  for (; !rs->EOF_(); rs->MoveNext()) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    if (!Existe(base_, QStringLiteral("Rumbo"), QStringLiteral("Id_Rumbo=?"), {Codigo(v("Id_Rumbo"), "Id_Rumbo")}))
      Fallar(QStringLiteral("Código de Rumbo Inexistente (Descripción Catastral)."));
    const V cara = v("Id_CaraParc");
    if (!Existe(base_, QStringLiteral("TipoCaraParcela"), QStringLiteral("Id_CaraParc=?"), {Codigo(cara, "Id_CaraParc")}))
      Fallar(QStringLiteral("Código de Cara de Parcela Inexistente (Descripción Catastral)."));
    if (Es(Y(Blanco(v("lad_Descr")), No(Igual(cara, 4)))))
      Fallar(QStringLiteral("Descripción del Lado Inexistente (Descripción Catastral)."));
  }
  rs->Close();
  if (tipo_ == 4) return;
  auto sup = Abrir(base_, QStringLiteral("Select * From Superficie Where ") + DondeParcela() + QStringLiteral(" And sup_DomCat='C'"), PP());
  if (sup->EOF_()) Fallar(QStringLiteral("Superficie Inexistente (Descripción Catastral)."));
  auto v = [&](const char* c) { return sup->Value(QLatin1String(c)); };
  if (Es(Cero(v("sup_Metros")))) Fallar(QStringLiteral("La Superficie No Puede ser Cero (Descripción Catastral)."));
  const Tri motivos = O(Si(v("sup_Discrep1")), Si(v("sup_Discrep2")), Si(v("sup_Discrep3")));
  if (Es(Si(v("sup_Discrepa")))) {
    if (Es(No(motivos))) Fallar(QStringLiteral("Debe Ingresar un Motivo de Discrepancia (Descripción Catastral)."));
    if (Es(Blanco(v("sup_TextoDis"))))
      Fallar(QStringLiteral("Debe Ingresar un Texto de Discrepancia (Descripción Catastral)."));
  } else if (Es(motivos)) {
    Fallar(QStringLiteral("Si No Existe Discrepancia No Debe Ingresar Motivos de la Misma (Descripción Catastral)."));
  }
  sup->Close();
}

void Validador::PlanosAntecedentes() {
  auto rs = Abrir(base_, QStringLiteral("Select * From PlanoAntecedente Where ") + DondeParcela(), PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    const V reg = v("Id_TipoReg");
    if (!Existe(base_, QStringLiteral("TipoRegistracion"), QStringLiteral("Id_Tipo=?"), {Codigo(reg, "Id_TipoReg")}) ||
        Es(Cero(reg)))
      Fallar(QStringLiteral("Código de Tipo de Registración Inexistente (Plano antecedente)."));
    const V campos = v("Id_Campos");
    if (!Existe(base_, QStringLiteral("TipoCampos"), QStringLiteral("Id_Campo=?"), {Codigo(campos, "Id_Campos")}))
      Fallar(QStringLiteral("Código de Tipo de Campo Inexistente (Plano antecedente)."));
    struct Dato {
      const char* campo;
      const char* palabra;
    };
    static const Dato pdo{"ide_PdoA", "Partido"}, nro{"ide_NroA", "Número"}, anio{"ide_AnioA", "Año"},
        folio{"ide_FolioA", "Folio"}, insc{"ide_InscA", "Inscripción"}, serie{"Id_SerieA", "Serie"},
        depto{"Id_DeptoA", "Departamento"}, texto{"ide_TextoA", "Texto"};
    std::vector<Dato> requeridos;
    const long r = static_cast<long>(reg.toLongLong());
    if (r == 1 || r == 2)
      requeridos = Es(Igual(campos, 1)) ? std::vector<Dato>{pdo, nro, anio} : std::vector<Dato>{pdo, folio, anio};
    else if (r == 3)
      requeridos = {insc, folio, anio, serie, depto};
    else if (r == 4)
      requeridos = {insc, folio, anio, serie, depto, pdo};
    else if (r == 5)
      requeridos = {pdo, folio, anio};
    else if (r == 6)
      requeridos = {nro};
    else if (r == 7)
      requeridos = {texto};
    for (const Dato& d : requeridos) {
      const bool esTexto = QLatin1String(d.campo) == QLatin1String("ide_FolioA") ||
                           QLatin1String(d.campo) == QLatin1String("ide_TextoA");
      const V x = v(d.campo);
      if (Es(esTexto ? Blanco(x) : Cero(x)))
        Fallar(QString::fromUtf8(d.palabra) + QStringLiteral(" Inexistente (Plano antecedente)."));
    }
  }
  rs->Close();
}

void Validador::Notas() {
  const QString notas = DondeParcela() + QStringLiteral(" And res_EsNota=True");
  const long conta = ContarTabla(QStringLiteral("Restricciones"), notas, PP());
  if (conta > 0) {
    const long clases = Contar(QStringLiteral("Select Id_Clase From Restricciones Where ") + notas +
                                   QStringLiteral(" Group By Id_Clase"),
                               PP());
    if (clases != conta) Fallar(QStringLiteral("Las Notas deben ser de Clases Diferentes (Notas)."));
  }
  if (tipo_ == 4) {
    auto rs = Abrir(base_, QStringLiteral("Select * From NotasProfes Where ") + DondeParcela(), PP());
    if (rs->EOF_()) Fallar(QStringLiteral("La Carga de Datos en la Tabla NotasProfes es Obligatoria."));
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    const V juz = v("not_Juzgado"), fecha = v("not_Fecha"), monto = v("not_Monto"), texto = v("not_Texto");
    if (Es(Igual(profes_, 1))) {
      QString m;
      if (!(Nulo(juz) && Nulo(fecha) && Nulo(monto)))
        m = QStringLiteral("El Tipo de Profesional Determina que los Datos Juzgado, Fecha y Monto deben ser Nulos (NotasProfes)");
      if (Es(O(EsNuloT(texto), Blanco(texto))))
        m = QStringLiteral("El Tipo de Profesional Determina que el Dato Texto no debe ser Nulo (NotasProfes)");
      if (!m.isEmpty()) Fallar(m);
    } else if (Es(Igual(profes_, 4))) {
      QString palabra;
      if (Es(O(EsNuloT(juz), Cero(juz)))) palabra = QStringLiteral("Juzgado");
      if (Nulo(fecha)) palabra = QStringLiteral("Fecha");
      if (Es(O(EsNuloT(monto), Cero(monto)))) palabra = QStringLiteral("Monto");
      if (Es(O(EsNuloT(texto), Blanco(texto)))) palabra = QStringLiteral("Texto");
      if (!palabra.isEmpty())
        Fallar(QStringLiteral("El Tipo de Profesional Determina que el Dato ") + palabra +
               QStringLiteral(" no debe ser Nulo (NotasProfes)"));
    }
    rs->Close();
  }
  auto rs = Abrir(base_, QStringLiteral("Select * From Restricciones Where ") + notas, PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    const V tipo = rs->Value(QStringLiteral("Id_Tipo")), orga = rs->Value(QStringLiteral("Id_Orga")),
            clase = rs->Value(QStringLiteral("Id_Clase"));
    if (Es(No(Y(Igual(tipo, 3), Igual(orga, 1), No(Menor(clase, 54))))))
      Fallar(QStringLiteral("Código de Tipo, Organismo ó Clase Incorrecta (Notas)."));
  }
  rs->Close();
}

void Validador::Restricciones() {
  const QString cond = DondeParcela() + QStringLiteral(" And res_EsNota=False");
  auto rs = Abrir(base_, QStringLiteral("Select * From Restricciones Where ") + cond, PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    const V tipo = rs->Value(QStringLiteral("Id_Tipo")), orga = rs->Value(QStringLiteral("Id_Orga")),
            clase = rs->Value(QStringLiteral("Id_Clase"));
    const Tri no99 = No(Igual(clase, 99));
    if (Es(Y(no99, No(O(Igual(tipo, 1), Igual(tipo, 2))))))
      Fallar(QStringLiteral("Código de Tipo Incorrecto (Restricciones)."));
    if (Es(no99) && !Existe(base_, QStringLiteral("NotasOrga"), QStringLiteral("Id_Orga=?"), {Codigo(orga, "Id_Orga")}))
      Fallar(QStringLiteral("Código de Organismo Inexistente (Restricciones)."));
    const bool claseExiste =
        Existe(base_, QStringLiteral("NotasClases"), QStringLiteral("Id_Clase=?"), {Codigo(clase, "Id_Clase")});
    if (!claseExiste) {
      if (Es(no99)) Fallar(QStringLiteral("Código de Clase Inexistente (Restricciones)."));
      if (!Es(no99)) {
        if (!(Es(Igual(tipo, 99)) && Es(Igual(orga, 99))))
          Fallar(QStringLiteral("La Clase es 99 pero Tipo y Organismo son Distintos de 99.") + kCR +
                 QStringLiteral("<En el Antecedente de Cedula No Figura la Restriccion / Afectacion> (Restricciones)."));
        if (Es(IgualTexto(rs->Value(QStringLiteral("res_Nota")), QString())))
          Fallar(QStringLiteral("Falta Nota en <En el Antecedente de Cedula No Figura la Restriccion / Afectacion> (Restricciones)."));
      }
    }
    const QString sin99 = cond + QStringLiteral(" And Not Id_Clase=99");
    const long grupos = Contar(QStringLiteral("Select Id_Tipo, Id_Orga, Id_Clase From Restricciones Where ") + sin99 +
                                   QStringLiteral(" Group By Id_Tipo, Id_Orga, Id_Clase"),
                               PP());
    if (grupos != ContarTabla(QStringLiteral("Restricciones"), sin99, PP()))
      Fallar(QStringLiteral("Las Restricciones Deben ser de Tipo-Organismo-Clase Distintas (Restricciones)."));
  }
  rs->Close();
}

void Validador::DatosComplementarios() {
  const long filas = ContarTabla(QStringLiteral("DatosComplem"), DondeParcela(), PP());
  const bool esquina = Existe(base_, QStringLiteral("DatosComplem"), DondeParcela() + QStringLiteral(" And dat_EnEsquina=True"), PP());
  auto rs = Abrir(base_, QStringLiteral("Select * From DatosComplem Where ") + DondeParcela(), PP());
  if (esquina) {
    if (filas > 1)
      Fallar(QStringLiteral("Si se Marca <Parcela En Esquina> Debe Haber de Un Sólo Registro (Datos Complementarios)."));
    if (!rs->EOF_() &&
        Es(No(Y(Cero(rs->Value(QStringLiteral("dat_DistCalle"))), Cero(rs->Value(QStringLiteral("dat_CalleAncho")))))))
      Fallar(QStringLiteral("Si se Marca <Parcela En Esquina> No Corresponden Distancia y Ancho de Calle (Datos Complementarios)."));
  } else {
    for (; !rs->EOF_(); rs->MoveNext()) {
      auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
      if (Es(Si(v("dat_Rodeada")))) {
        if (Es(O(Blanco(v("dat_CalleRumbo")), Cero(v("dat_CalleAncho")))))
          Fallar(QStringLiteral("Si se Marca <Parcela Rodeada Por Calles> Sólo Corresponde Cargar Rumbo y Ancho de Calle (Datos Complementarios)."));
      } else if (Es(O(Blanco(v("dat_CalleRumbo")), EsNuloT(v("dat_CalleRumbo")), Cero(v("dat_DistCalle")),
                      Cero(v("dat_CalleAncho"))))) {
        Fallar(QStringLiteral("Rumbo, Distancia y Ancho de Calle Deben Ser Válidos (Datos Complementarios)."));
      }
    }
  }
  rs->Close();
}

void Validador::Designacion() {
  const bool plano = Existe(base_, QStringLiteral("DesigPlano"), DondeTramite(), P());
  if (Existe(base_, QStringLiteral("DesigTitulo"), DondeTramite(), P())) {
    if (plano)
      Fallar(QStringLiteral("Si Carga Datos en Designación Según Título, ") +
             QStringLiteral("No Corresponde Cargar Datos en Designación Según Plano (Designación Título)."));
    if (Es(Blanco(Buscar(base_, QStringLiteral("DesigTitulo"), QStringLiteral("ide_Texto"), DondeTramite(), P(), V(QString())))))
      Fallar(QStringLiteral("El Texto No Puede Estar Vacío (Designación Título)."));
  }
  if (!plano) return;
  auto rs = Abrir(base_, QStringLiteral("Select * From DesigPlano Where ") + DondeTramite(), P());
  auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
  auto falta = [](const V& x) { return Nulo(x) || Es(Cero(x)); };
  if (falta(v("des_Partido"))) Fallar(QStringLiteral("El Partido No Puede ser Cero o Nulo (Designación Plano)."));
  if (falta(v("des_Numero"))) Fallar(QStringLiteral("El Número No Puede ser Cero o Nulo (Designación Plano)."));
  if (falta(v("des_Anio"))) Fallar(QStringLiteral("El Año No Puede ser Cero o Nulo (Designación Plano)."));
  if (Es(Blanco(v("des_Texto")))) Fallar(QStringLiteral("El Texto No Puede Estar Vacío (Designación Plano)."));
  const int faltan = falta(v("des_Partido2")) + falta(v("des_Numero2")) + falta(v("des_Anio2"));
  if (faltan > 0 && faltan < 3)
    Fallar(QStringLiteral("Los Datos del Segundo Plano Deben Cargarse Completos (Designación Plano)."));
  rs->Close();
}

void Validador::Formularios() {
  const long nF = Contar(QStringLiteral("Select Id_Ordinal, frm_Formu From Formularios Where ") + DondeTramite() +
                             QStringLiteral(" And frm_Estado='Cargada' Group By Id_Ordinal, frm_Formu"),
                         P());
  const long nD = Contar(QStringLiteral("Select Id_OrdPpal, frm_Formu From FormuDatas Where ") + DondeTramite() +
                             QStringLiteral(" Group By Id_OrdPpal, frm_Formu"),
                         P());
  if (nF != nD)
    Fallar(QStringLiteral("Existen ") + QString::number(nF) + QStringLiteral(" Formularios Cargados ") +
           QStringLiteral("y Datos de ") + QString::number(nD) + QStringLiteral(" (Formularios)."));
  auto rs = Abrir(base_, QStringLiteral("Select * From FormuDatas Where ") + fppal_, PP());
  for (; !rs->EOF_(); rs->MoveNext()) {
    FilaDatos(*rs);
    CaracteristicasFila(*rs);
  }
  rs->Close();
}

void Validador::FilaDatos(const CRecordset& rs) {
  auto v = [&](const char* c) { return rs.Value(QLatin1String(c)); };
  const V formu = v("frm_Formu");
  const V antece = v("frm_Antece");
  auto f = [&]() { return Texto(formu, "frm_Formu"); };
  if (Es(No(O(IgualTexto(formu, "912"), IgualTexto(formu, "915"))))) {
    if (!Nulo(antece) && !QStringLiteral("NPIRCD").contains(antece.toString()))
      Fallar(QStringLiteral("El Tipo de Antecedente en el formulario ") + f() + QStringLiteral(" No es Válido (FormuDatas)."));
    const QString a = Nulo(antece) ? QString() : antece.toString();
    if (a.size() == 1 && QStringLiteral("NPIRCD").contains(a)) {
      if (!Existe(base_, QStringLiteral("Destinos"), QStringLiteral("Id_Destino=?"), {Codigo(v("Id_Destino"), "Id_Destino")}))
        Fallar(QStringLiteral("El Destino en el formulario ") + f() + QStringLiteral(" No es Válido (FormuDatas)."));
      if (Nulo(v("frm_Data")))
        Fallar(QStringLiteral("La Data en el formulario ") + f() + QStringLiteral(" No Puede ser Nula (FormuDatas)."));
      auto ceroONulo = [](const V& x) { return Nulo(x) || Es(Cero(x)); };
      if (ceroONulo(v("frm_SupCub")) && ceroONulo(v("frm_SupSemi")) &&
          Existe(base_, QStringLiteral("FormuCarac"), fppal_ + QStringLiteral(" And Id_Ordinal=? And frm_Formu=?"),
                 PP(v("Id_Ordinal"), formu)))
        Fallar(QStringLiteral("Las Superficies en el formulario ") + f() +
               QStringLiteral(" No Puede ser Ambas Cero y Tener Caraterísticas Marcadas (FormuDatas)."));
      if (a == u'I' || a == u'R' || a == u'C') {
        if (Es(O(EsNuloT(v("frm_FormAnte")), Blanco(v("frm_FormAnte")))))
          Fallar(QStringLiteral("El Formulario Antecedente del Formulario ") + f() +
                 QStringLiteral(" No Puede ser Nulo (FormuDatas)."));
        if (Nulo(v("frm_DataAnte")))
          Fallar(QStringLiteral("La Data Antecedente del Formulario ") + f() +
                 QStringLiteral(" No Puede ser Nula (FormuDatas)."));
      }
    }
  }
  if (Es(IgualTexto(formu, "904"))) {
    auto suma = Abrir(base_, QStringLiteral("Select Sum(frm_SupCub) As Suma From FormuDatas Where ") + fppal_ +
                                 QStringLiteral(" And frm_Formu='904'"),
                      PP());
    const double total = suma->EOF_() || Nulo(suma->Value(0)) ? 0.0 : suma->Value(0).toDouble();
    suma->Close();
    if (total < 100)
      Fallar(QStringLiteral("La Suma de las Superfices en el Formulario ") + f() + u'-' +
             Texto(v("Id_Ordinal"), "Id_Ordinal") + QStringLiteral(" No Puede ser Menor a 100 (FormuDatas)."));
  }
}

void Validador::CaracteristicasFila(const CRecordset& rs) {
  auto v = [&](const char* c) { return rs.Value(QLatin1String(c)); };
  const V formu = v("frm_Formu");
  if (!Es(No(O(IgualTexto(formu, "912"), IgualTexto(formu, "915"))))) return;
  const QString f = Texto(formu, "frm_Formu");
  const QString fo = f + u'-' + Texto(v("Id_Ordinal"), "Id_Ordinal");
  const QString propias = fppal_ + QStringLiteral(" And Id_Ordinal=? And frm_Formu=?");
  const QVariantList pp = PP(v("Id_Ordinal"), formu);
  // The row's own rows: characteristics, values and installations.
  auto leer = [&](const QString& tabla, const QString& campos) {
    std::vector<std::pair<V, V>> filas;
    auto r = Abrir(base_, QStringLiteral("Select %1 From %2 Where ").arg(campos, tabla) + propias, pp);
    for (; !r->EOF_(); r->MoveNext()) filas.emplace_back(r->Value(0), r->FieldCount() > 1 ? r->Value(1) : V());
    r->Close();
    return filas;
  };
  const auto carac = leer(QStringLiteral("FormuCarac"), QStringLiteral("Id_Caracter"));
  const auto valores = leer(QStringLiteral("FormuValores"), QStringLiteral("Id_Caracter, Id_Valor"));
  const auto ic = leer(QStringLiteral("FormuValoresIC"), QStringLiteral("Id_Caracter, Id_Valor"));
  auto distintas = [](const std::vector<std::pair<V, V>>& filas) {
    QSet<QString> s;
    for (const auto& p : filas) s.insert(Nulo(p.first) ? QStringLiteral("\x01") : p.first.toString());
    return s.size();
  };
  if (distintas(carac) != distintas(valores))
    Fallar(QStringLiteral("La Cantidad de Características Marcadas en el Formulario ") + fo +
           QStringLiteral(" No Coincide con las Cargadas en FormuValores (FormuCarac)."));
  if (f == QLatin1String("916")) return;
  auto conCar = [](const std::vector<std::pair<V, V>>& filas, double car, const std::set<long>* valoresLista) {
    long n = 0;
    for (const auto& p : filas)
      if (Es(Igual(p.first, car)) && (!valoresLista || (!Nulo(p.second) && valoresLista->count(
                                                                               static_cast<long>(p.second.toLongLong())))))
        ++n;
    return n;
  };
  static const std::set<long> banios = {292, 293};
  if (!(f == QLatin1String("904") || f == QLatin1String("905") || f == QLatin1String("906"))) {
    const bool car10 = conCar(carac, 10, nullptr) > 0;
    const bool ic13 = conCar(ic, 13, &banios) > 0;
    if (car10 && !ic13)
      Fallar(QStringLiteral("Error entre los datos cargados en Características (Baños) en el Formulario ") + fo + kCR +
             QStringLiteral("y la cantidad de Baños (principal o secundario) en Instalaciones Complementarias."));
    if (!car10 && ic13)
      Fallar(QStringLiteral("No existen datos cargados en Características (Baños) en el Formulario ") + fo + kCR +
             QStringLiteral("y figuran cantidades de Baños (principal o secundario) en Instalaciones Complementarias."));
  }
  static const std::map<QString, std::set<long>> listas = {
      {"903", {3, 4, 16, 17, 41, 120, 157, 218, 304, 305}},
      {"904", {4, 16, 17, 40, 120, 295, 296}},
      {"905", {16, 17, 43, 268, 295, 296, 273}},
      {"906", {4, 40, 268, 157}},
  };
  static const std::set<long> vacia;
  const auto it = listas.find(f);
  const std::set<long>& lista = it == listas.end() ? vacia : it->second;
  const long nV = conCar(valores, 13, &lista);
  const long nIC = conCar(ic, 13, &lista);
  const QString mensaje = QStringLiteral("Las Instalaciones Complementarias en el Formulario ") + fo +
                          QStringLiteral(" deben coincidir con las determinadas en Características.");
  if (nIC != nV) {
    auto ceroONulo = [](const V& x) { return Nulo(x) || Es(Cero(x)); };
    if (!(ceroONulo(v("frm_SupCub")) && ceroONulo(v("frm_SupSemi")))) Fallar(mensaje);
  } else {
    std::multiset<long> instalados;
    for (const auto& p : ic)
      if (Es(Igual(p.first, 13)) && !Nulo(p.second)) instalados.insert(static_cast<long>(p.second.toLongLong()));
    long nJ = 0;
    for (const auto& p : valores)
      if (Es(Igual(p.first, 13)) && !Nulo(p.second)) {
        const long val = static_cast<long>(p.second.toLongLong());
        if (lista.count(val) && instalados.count(val)) nJ += static_cast<long>(instalados.count(val));
      }
    if (nJ != nV) Fallar(mensaje);
  }
}

const std::multimap<std::tuple<long, long, long>, std::pair<V, V>>& Validador::DatosFormularios() {
  if (!catalogoLeido_) {
    auto rs = Abrir(base_, QStringLiteral("Select Id_Formulario, Id_Caracter, Id_Valor, daf_Unidad, daf_Medida "
                                          "From DatosFormularios"),
                    {});
    for (; !rs->EOF_(); rs->MoveNext()) {
      if (Nulo(rs->Value(0)) || Nulo(rs->Value(1)) || Nulo(rs->Value(2))) continue;
      datosFormularios_.emplace(std::make_tuple(static_cast<long>(rs->Value(0).toLongLong()),
                                                static_cast<long>(rs->Value(1).toLongLong()),
                                                static_cast<long>(rs->Value(2).toLongLong())),
                                std::make_pair(rs->Value(3), rs->Value(4)));
    }
    rs->Close();
    catalogoLeido_ = true;
  }
  return datosFormularios_;
}

void Validador::Caracteristicas() {
  const auto& catalogo = DatosFormularios();
  auto clave = [](const V& a) { return Nulo(a) ? QStringLiteral("\x01") : a.toString(); };
  // Check 5: FormuValores rows against the join of FormuCarac, FormuValores and the catalog.
  {
    std::multimap<QString, V> valores;  // keys of a value row -> its Id_Valor
    long nValores = 0;
    auto rv = Abrir(base_, QStringLiteral("Select Id_OrdPpal, Id_Ordinal, frm_Formu, Id_Caracter, Id_Valor "
                                          "From FormuValores Where ") + DondeTramite(), P());
    for (; !rv->EOF_(); rv->MoveNext(), ++nValores) {
      if (Nulo(rv->Value(0)) || Nulo(rv->Value(1)) || Nulo(rv->Value(2)) || Nulo(rv->Value(3))) continue;
      valores.emplace(clave(rv->Value(0)) + u'|' + clave(rv->Value(1)) + u'|' + clave(rv->Value(2)) + u'|' +
                          clave(rv->Value(3)),
                      rv->Value(4));
    }
    rv->Close();
    long unidos = 0;
    auto rc = Abrir(base_, QStringLiteral("Select Id_OrdPpal, Id_Ordinal, frm_Formu, Id_Caracter "
                                          "From FormuCarac Where ") + DondeTramite(), P());
    for (; !rc->EOF_(); rc->MoveNext()) {
      if (Nulo(rc->Value(0)) || Nulo(rc->Value(1)) || Nulo(rc->Value(2)) || Nulo(rc->Value(3))) continue;
      const QString k = clave(rc->Value(0)) + u'|' + clave(rc->Value(1)) + u'|' + clave(rc->Value(2)) + u'|' +
                        clave(rc->Value(3));
      const long formu = Val(rc->Value(2)), car = static_cast<long>(rc->Value(3).toLongLong());
      auto [a, b] = valores.equal_range(k);
      for (auto it = a; it != b; ++it) {
        if (Nulo(it->second)) continue;
        unidos += static_cast<long>(catalogo.count({formu, car, static_cast<long>(it->second.toLongLong())}));
      }
    }
    rc->Close();
    if (nValores != unidos)
      Fallar(QString::fromUtf8(kValoresDeCaracteristicasNoEncontrados) + kCR +
             QStringLiteral("en la Tabla de Relaciones DatosFormularios (FormuCarac)."));
  }
  const long nIC = ContarTabla(QStringLiteral("FormuValoresIC"), DondeTramite(), P());
  if (nIC != ContarTabla(QStringLiteral("FormuValoresIC"), DondeTramite() + QStringLiteral(" And Id_Caracter=13"), P()))
    Fallar(QStringLiteral("Existen Valores de Instalaciones Complementarias que No Corresponden") + kCR +
           QStringLiteral("a la Característica 13 (FormuValoresIC)."));
  long unidos = 0;
  auto rs = Abrir(base_, QStringLiteral("Select * From FormuValoresIC Where ") + DondeTramite(), P());
  for (; !rs->EOF_(); rs->MoveNext()) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    const V car = v("Id_Caracter"), val = v("Id_Valor");
    if (Nulo(car) || Nulo(val)) continue;
    auto [a, b] = catalogo.equal_range({Val(v("frm_Formu")), static_cast<long>(car.toLongLong()),
                                        static_cast<long>(val.toLongLong())});
    for (auto it = a; it != b; ++it, ++unidos) {
      const QString primera = QStringLiteral("Error en la Instalación Complementaria ") + Texto(val, "Id_Valor") +
                              QStringLiteral(" del Formulario ") + Texto(v("frm_Formu"), "frm_Formu") + u'-' +
                              Texto(v("Id_Ordinal"), "Id_Ordinal") + kCR;
      if (Es(Y(Si(it->second.first), Cero(v("frm_Cantidad")), No(O(Igual(val, 292), Igual(val, 293))))))
        Fallar(primera + QStringLiteral("Debe Cargar Cantidad (FormuValoresIC)."));
      if (Es(Y(Si(it->second.second), Cero(v("frm_Unidad")))))
        Fallar(primera + QStringLiteral("Debe Cargar Unidad (FormuValoresIC)."));
    }
  }
  rs->Close();
  if (unidos != nIC)
    Fallar(QStringLiteral("Existen Valores de Instalaciones Complementarias que No se Encuentran") + kCR +
           QStringLiteral("en la Tabla de Relaciones DatosFormularios") + kCR +
           QStringLiteral("ó Existen IC Sin Formulario Relacionado (FormuValoresIC)."));
}

void Validador::Formulario915() {
  if (Existe(base_, QStringLiteral("FormuCarac915"), DondeTramite() + QStringLiteral(" And frm_Porcen=0"), P()))
    Fallar(QStringLiteral("El Porcentaje de Ejecución No Puede ser Cero (FormuCarac915)."));
  // Caracteris915: characteristic -> its rubro flags (a, b, c).
  std::multimap<long, std::array<bool, 3>> caracteris;
  {
    auto rs = Abrir(base_, QStringLiteral("Select Id_Caracter, car_RubroA, car_RubroB, car_RubroC From Caracteris915"), {});
    for (; !rs->EOF_(); rs->MoveNext())
      if (!Nulo(rs->Value(0)))
        caracteris.emplace(static_cast<long>(rs->Value(0).toLongLong()),
                           std::array<bool, 3>{Es(Si(rs->Value(1))), Es(Si(rs->Value(2))), Es(Si(rs->Value(3)))});
    rs->Close();
  }
  auto rubro = [](const V& r) -> int {
    if (Nulo(r)) return -1;
    const QString t = r.toString();
    return t == u'a' ? 0 : t == u'b' ? 1 : t == u'c' ? 2 : -1;
  };
  std::vector<std::pair<long, int>> filas;  // (characteristic or -1, rubro index)
  {
    auto rs = Abrir(base_, QStringLiteral("Select Id_Caracter, frm_Rubro From FormuCarac915 Where ") + DondeTramite() +
                               QStringLiteral(" Order By frm_Rubro"),
                    P());
    for (; !rs->EOF_(); rs->MoveNext())
      filas.emplace_back(Nulo(rs->Value(0)) ? -1 : static_cast<long>(rs->Value(0).toLongLong()), rubro(rs->Value(1)));
    rs->Close();
  }
  long unidos = 0;
  for (const auto& [car, r] : filas)
    if (r >= 0 && car >= 0) unidos += static_cast<long>(caracteris.count(car));
  if (unidos != static_cast<long>(filas.size()))
    Fallar(QString::fromUtf8(kValoresDeCaracteristicasNoEncontrados) + kCR +
           QStringLiteral("en la Tabla de Relaciones Caracteris915 (FormuCarac915)."));
  {
    auto rs = Abrir(base_, QStringLiteral("Select * From FormuDest915 Where ") + DondeTramite(), P());
    for (; !rs->EOF_(); rs->MoveNext()) {
      auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
      if (Es(Cero(v("frm_SupJusti"))))
        Fallar(QStringLiteral("La Superficie a Justipreciar No Puede Ser Cero (FormuDest915)."));
      if (Es(O(Menor(v("frm_EstCons"), 1), Mayor(v("frm_EstCons"), 3))))
        Fallar(QStringLiteral("Estado de Conservación Erroneo (FormuDest915)."));
      const int r = rubro(v("frm_Rubro"));
      if (r < 0) Fallar(QStringLiteral("El Rubro Debe Ser  <a>, <b> ó <c> (FormuDest915)."));
      // A Null destination or form number matches no destination.
      bool corresponde = false;
      const V destino = v("Id_Destino"), formu = v("frm_Formu");
      if (!Nulo(destino) && !Nulo(formu)) {
        auto d = Abrir(sis_, QStringLiteral("Select RubroC_915 From Destinos Where Id_Destino=? And des_Formu=?"),
                       {destino, static_cast<qlonglong>(Val(formu))});
        for (; !d->EOF_() && !corresponde; d->MoveNext())
          corresponde = !Nulo(d->Value(0)) && d->Value(0).toBool() == (r == 2);
        d->Close();
      }
      if (!corresponde)
        Fallar(QStringLiteral("El Código del Destino No Corresponde con el Rubro Cargado (FormuDest915)."));
    }
    rs->Close();
  }
  for (const auto& [car, r] : filas) {
    (void)car;
    if (r < 0) Fallar(QStringLiteral("El Rubro Debe Ser  <a>, <b> ó <c> (FormuCarac915)."));
    long deRubro = 0, conBandera = 0;
    for (const auto& [c2, r2] : filas) {
      if (r2 != r) continue;
      ++deRubro;
      if (c2 < 0) continue;
      auto [a, b] = caracteris.equal_range(c2);
      for (auto it = a; it != b; ++it)
        if (it->second[static_cast<size_t>(r)]) ++conBandera;
    }
    if (deRubro != conBandera) Fallar(QStringLiteral("Alguna Característica No Corresponde al Rubro (FormuCarac915)."));
  }
}

void Validador::Formulario912() {
  const auto& catalogo = DatosFormularios();
  auto clave = [](const V& a) { return Nulo(a) ? QStringLiteral("\x01") : a.toString(); };
  struct Fila912 {
    V car, val, noMed, med, data, canti, capa;
  };
  std::vector<Fila912> unidas;
  long n = 0;
  QSet<QString> combinaciones;
  {
    auto rs = Abrir(base_, QStringLiteral("Select * From FormuValores912 Where ") + DondeTramite(), P());
    for (; !rs->EOF_(); rs->MoveNext(), ++n) {
      auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
      combinaciones.insert(clave(v("Id_Ordinal")) + u'|' + clave(v("Id_Caracter")) + u'|' + clave(v("Id_Valor")) +
                           u'|' + clave(v("frm_EstCons")));
      if (Nulo(v("Id_Caracter")) || Nulo(v("Id_Valor"))) continue;
      const auto veces = catalogo.count({912L, static_cast<long>(v("Id_Caracter").toLongLong()),
                                         static_cast<long>(v("Id_Valor").toLongLong())});
      for (size_t i = 0; i < veces; ++i)
        unidas.push_back({v("Id_Caracter"), v("Id_Valor"), v("frm_NoMed"), v("frm_Med"), v("frm_Data"),
                          v("frm_Canti"), v("frm_Capa")});
    }
    rs->Close();
  }
  if (n != combinaciones.size())
    Fallar(QStringLiteral("Existen Códigos de Característica-Valor Repetidos (FormuValores912)."));
  if (n != static_cast<long>(unidas.size()))
    Fallar(QStringLiteral("Existen Códigos de Característica-Valor Inexistentes (FormuValores912)."));
  // A sum or product with a Null operand is Null, which is not 0.
  auto suma = [](const V& a, const V& b) -> V {
    if (Nulo(a) || Nulo(b)) return V();
    return Numero(a).value_or(0) + Numero(b).value_or(0);
  };
  auto producto = [](const V& a, const V& b) -> V {
    if (Nulo(a) || Nulo(b)) return V();
    return Numero(a).value_or(0) * Numero(b).value_or(0);
  };
  for (const Fila912& f : unidas) {
    if (Es(Igual(f.car, 35)) && Es(Cero(suma(f.noMed, f.med))))
      Fallar(QStringLiteral("Alambrados debe Tener al Menos una Superficie Mayor que Cero. (FormuValores912)."));
    if (Es(Igual(f.car, 36))) {
      if (Nulo(f.data)) Fallar(QStringLiteral("Silos debe Tener una Data Válida. (FormuValores912)."));
      if (Es(Cero(producto(f.canti, f.capa))))
        Fallar(QStringLiteral("Silos debe Tener una Cantidad y Capacidad Válida. (FormuValores912)."));
    }
    if (Es(O(Igual(f.car, 37), Igual(f.car, 38))) && Es(Cero(f.canti)))
      Fallar(QStringLiteral("Molinos y Tanques deben Tener una Cantidad Válida. (FormuValores912)."));
  }
  long plantaciones = 0;
  QSet<QString> pares;
  auto rs = Abrir(base_, QStringLiteral("Select * From FormuPlantaciones912 Where ") + DondeTramite(), P());
  for (; !rs->EOF_(); rs->MoveNext(), ++plantaciones) {
    auto v = [&](const char* c) { return rs->Value(QLatin1String(c)); };
    auto fueraDe123 = [](const V& x) { return Es(No(O(Igual(x, 1), Igual(x, 2), Igual(x, 3)))); };
    if (fueraDe123(v("frm_EstCons"))) Fallar(QStringLiteral("Estado de Construcción Erroneo (FormuPlantaciones912)."));
    if (fueraDe123(v("Id_Produccion"))) Fallar(QStringLiteral("Tipo de Producción Erroneo (FormuPlantaciones912)."));
    if (!Existe(base_, QStringLiteral("TipoPlantaciones"), QStringLiteral("Id_Planta=?"), {Codigo(v("Id_Planta"), "Id_Planta")}))
      Fallar(QStringLiteral("Código de Tipo de Plantación (FormuPlantaciones912)."));
    if (!Existe(base_, QStringLiteral("TipoPlantaVariedad"), QStringLiteral("Id_Variedad=?"),
                {Codigo(v("Id_Variedad"), "Id_Variedad")}))
      Fallar(QStringLiteral("Código de Tipo de Variedad de Plantación (FormuPlantaciones912)."));
    if (Es(Cero(suma(suma(v("frm_Ha"), v("frm_A")), v("frm_Ca")))))
      Fallar(QStringLiteral("Al Menos Un Valor de Area, Hectarea o Centiarea Debe ser Mayor a Cero(FormuPlantaciones912)."));
    pares.insert(clave(v("Id_Planta")) + u'|' + clave(v("Id_Variedad")));
  }
  rs->Close();
  if (plantaciones != pares.size())
    Fallar(QStringLiteral("Código Tipo Planta y Tipo Variedad Repetidos (FormuPlantaciones912)."));
}

}  // namespace

bool fmb_ValidarImportacion(const QString& idTramite) {
  try {
    bool ok = false;
    const qlonglong id = idTramite.toLongLong(&ok);
    if (!ok) throw Inesperado(QStringLiteral("El número de trámite %1 no es válido.").arg(idTramite));
    if (!vgo_Base || !vgo_BaseSistema) throw Inesperado(QStringLiteral("Las bases de datos no están abiertas."));
    Validador(*vgo_Base, *vgo_BaseSistema, id).Ejecutar();
    return true;
  } catch (const Falla& f) {
    if (!f.mensaje.isEmpty()) Mostrar(f.mensaje, forms::vbCritical, kAtencion);
  } catch (const std::exception& e) {
    // An unexpected failure is told, so that the user knows why the file is refused.
    Mostrar(QStringLiteral("Error Inesperado en la Validación de la Importación.") + kCR + Descripcion(e),
            forms::vbCritical, kAtencion);
  }
  return false;
}

}  // namespace kvx::exchange
