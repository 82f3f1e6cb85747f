/*
 * Writes the tag strings that say in which window modes a control is enabled and shown, and builds
 * the table entries of the cmdMant buttons. For a button, the word and its modes are chosen
 * separately, from a constant table and from the kind of window, and then joined into one tag.
 * Field tags take another path: the presets fill an EtiquetaCampo and TagCampo alone turns it into
 * text. Nothing here keeps state between calls, so a tag can be built, or altered by the
 * withdrawing functions, at any moment.
 */
#include "platform/forms/Botonera.h"

#include "platform/forms/Etiqueta.h"

namespace kvx::forms {

// An empty list gives a lone "%", not an empty string, so callers that treat "no modes" specially
// must test before calling.
QString ListaModos(std::initializer_list<int> modos) {
  QString s = QStringLiteral("%");
  for (int m : modos) s += QString::number(m) + u'%';
  return s;
}

namespace {

// The modes in which `boton` is offered in a window of kind `tipo`.
QString Modos(Boton boton, Botonera tipo) {
  switch (boton) {
    case Boton::Alta:
      if (tipo == Botonera::UnaFila) return ListaModos({4, 5});
      if (tipo == Botonera::Inspectores) return ListaModos({1, 4, 5});
      if (tipo == Botonera::Parcelas) return ListaModos({0, 1, 5});
      // Lista, Tramites and Paso end here.
      return ListaModos({0, 1, 4, 5});
    case Boton::Modificar: return tipo == Botonera::Paso ? ListaModos({0, 1, 4, 5}) : ListaModos({0, 1, 5});
    case Boton::Baja: return tipo == Botonera::Tramites ? ListaModos({0, 1}) : ListaModos({0, 1, 5});
    case Boton::Salir:
    case Boton::Anterior: return ListaModos({0, 1, 4, 5});
    case Boton::Aceptar:
    case Boton::Cancelar: return ListaModos({2, 3});
    case Boton::Siguiente: return ListaModos({0});
  }
  // Reached only by a value outside Boton; TagDe then writes the word without modes.
  return QString();
}

// Enabled and shown in the modes of `lista`: "ENABLED=%0%;VISIBLE=%0%;".
QString Ofrecido(const QString& lista) {
  return QStringLiteral("ENABLED=") + lista + QStringLiteral(";VISIBLE=") + lista + u';';
}

// An empty `lista` leaves both keys out, which is not the same as writing them empty. "A" with
// "%4%5%" gives ";ACC=A;ENABLED=%4%5%;VISIBLE=%4%5%;".
QString TagDe(const QString& acc, const QString& lista) {
  const QString tag = QStringLiteral(";ACC=") + acc + u';';
  return lista.isEmpty() ? tag : tag + Ofrecido(lista);
}

// Each button's word and what it does, in the order of Boton.
struct Accion {
  const char* palabra;
  // The text must begin with its verb and a space: NombraOtraAccion compares that first word
  // alone.
  const char* accion;
};
constexpr Accion kAcciones[] = {{"A", "Agregar un registro"},
                                {"M", "Modificar el registro elegido"},
                                {"E", "Eliminar el registro elegido"},
                                {"S", "Salir de la ventana"},
                                {"O", "Aceptar lo ingresado"},
                                {"C", "Cancelar lo ingresado"},
                                {">", "Pasar al paso siguiente"},
                                {"<", "Volver al paso anterior"}};

// The enum value is the index, unchecked, so a new Boton needs its row at the same position.
const char* Palabra(Boton boton) { return kAcciones[int(boton)].palabra; }

}  // namespace

QString AccionDeBoton(const QString& acc) {
  for (const Accion& a : kAcciones)
    if (acc.trimmed() == QLatin1String(a.palabra)) return QString::fromUtf8(a.accion);
  return QString();
}

bool NombraOtraAccion(const QString& texto, const QString& acc) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  for (const Accion& a : kAcciones) {
    if (acc.trimmed() == QLatin1String(a.palabra)) continue;
    const QString verbo = QString::fromUtf8(a.accion).section(u' ', 0, 0);
    if (t.compare(verbo, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString TagAccion(const QString& acc, std::initializer_list<int> modos) {
  return TagDe(acc, modos.size() == 0 ? QString() : ListaModos(modos));
}

QString TagBoton(Boton boton, Botonera tipo) { return TagDe(QLatin1String(Palabra(boton)), Modos(boton, tipo)); }

QString TagModos(std::initializer_list<int> modos) { return u';' + Ofrecido(ListaModos(modos)); }

QString SinModos(const QString& tag) {
  return etiqueta::Poner(etiqueta::Poner(tag, QStringLiteral("ENABLED"), QString()), QStringLiteral("VISIBLE"), QString());
}

QString Oculto(const QString& tag) { return etiqueta::Poner(tag, QStringLiteral("VISIBLE"), QString()); }

QString Bloqueado(const QString& tag) { return etiqueta::Poner(tag, QStringLiteral("ENABLED"), QString()); }

std::vector<DeclControl> BotonesMant(const ColumnaMant& columna, std::initializer_list<BotonMant> botones) {
  std::vector<DeclControl> v;
  for (const BotonMant& b : botones) {
    // Zero is a valid index, so a negative one stands for "not given": Baja then becomes 2. Two
    // buttons of one word in a column need an explicit `indice`, or they share a name.
    const int i = b.indice >= 0 ? b.indice : int(b.boton);
    v.push_back({NombreElemento("cmdMant", i), TipoControl::CommandButton, b.caption, columna.left, b.top, columna.ancho,
                 columna.alto, TagBoton(b.boton, columna.tipo), columna.contenedor, "", "", b.ayuda});
  }
  return v;
}

// `a` is taken by value, so a chain of sums extends its temporaries while `b` is copied.
std::vector<DeclControl> operator+(std::vector<DeclControl> a, const std::vector<DeclControl>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An absent optional omits its key, while an empty string still writes it: TagDato("dtaX") gives
// "ENABLED=%1%2%3%;VISIBLE=%0%1%2%3%4%;REQ=SI;DEF=;DTA=dtaX;".
QString TagCampo(const EtiquetaCampo& c) {
  QString t = QStringLiteral("ENABLED=") + c.habilitado + QStringLiteral(";VISIBLE=") + c.visible + u';';
  if (c.requerido) t += QStringLiteral("REQ=") + (*c.requerido ? "SI" : "NO") + u';';
  if (c.defecto) t += QStringLiteral("DEF=") + *c.defecto + u';';
  if (c.dta) t += QStringLiteral("DTA=") + *c.dta + u';';
  return t;
}

QString TagDato(const QString& dta, bool requerido) { return TagCampo({.requerido = requerido, .dta = dta}); }

QString TagLista(const QString& dta, bool requerido) {
  return TagCampo({.requerido = requerido, .defecto = QStringLiteral("-1"), .dta = dta});
}

QString TagFijo(const QString& dta, bool requerido) {
  return TagCampo({.habilitado = kModosNinguno, .requerido = requerido, .dta = dta});
}

QString TagOpcion() { return TagCampo({.requerido = false, .defecto = QStringLiteral("False")}); }

// `dta` is passed on as an optional, so nullopt leaves DTA out.
QString TagCasilla(const std::optional<QString>& dta, bool requerido) {
  return TagCampo({.requerido = requerido, .defecto = QStringLiteral("0"), .dta = dta});
}

QString TagGrilla() { return QStringLiteral(";ENABLED=%0%1%;"); }

}  // namespace kvx::forms
