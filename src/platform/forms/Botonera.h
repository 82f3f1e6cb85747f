#pragma once
// The button column of a maintenance window, declared as data: which buttons
// it has, where, and the modes of the window in which each is offered. The
// tag language's button tags (the ACC word, then the ENABLED and VISIBLE
// lists of modes) are written here and nowhere else; a window names its
// buttons and its kind.
//
//   Declarar(std::vector<DeclControl>{...the entries...} +
//            BotonesMant({8700, 555, 555, Botonera::Tramites},
//                    {{Boton::Alta, "Agre", 180, "Agregar"}, {Boton::Modificar, "Mod", 840, "Modificar"}, ...}) +
//            std::vector<DeclControl>{{"cmdSig", T::CommandButton, "Siguiente", ..., TagBoton(Boton::Siguiente)}});
//
// The entries' tags are declared the same way: TagDato(dta), TagLista(dta),
// TagFijo(dta), TagOpcion(), TagCasilla(dta), or TagCampo({...}) with the keys
// named; Oculto, Bloqueado and SinModos withdraw what any of them offers.

#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/forms/Controles.h"

namespace kvx::forms {

// The maintenance buttons, by the word (ACC) each one's tag carries: Alta
// "A", Modificar "M", Baja "E", Salir "S", Aceptar "O", Cancelar "C", and the
// chain's Siguiente ">" and Anterior "<".
enum class Boton { Alta, Modificar, Baja, Salir, Aceptar, Cancelar, Siguiente, Anterior };
// What a button of the word `acc` does, said in full for a screen reader
// (the captions abbreviate it: "Alt", "Mod", "Acep"): "Agregar un registro"
// for "A"; "" for a word that is none of these.
QString AccionDeBoton(const QString& acc);
// Whether a text (a button's tip) is the verb of another word's action than
// `acc`: a design that tips "Salir" as "Cancelar" names what another button
// does, and the button is told by its own action instead.
bool NombraOtraAccion(const QString& texto, const QString& acc);
// The kinds of window, by the modes in which their buttons are offered (0 and
// 1 browsing with rows, 4 and 5 browsing an empty set, 2 adding, 3
// modifying):
//  - Lista: adds in every browsing mode, modifies and deletes over rows (and
//    in mode 5);
//  - UnaFila: a one-row section, adds only while its row is missing (4, 5);
//  - Paso: a chain step, modifies an empty form too;
//  - Tramites: the procedure's lists (the procedures, the parcels of origin),
//    a row deleted only while rows show (0, 1);
//  - Inspectores: adds only while the list is editable or empty (1, 4, 5);
//  - Parcelas: the parcel identification, adds while browsing but not in an
//    empty read-only list (0, 1, 5).
// Accept and cancel are offered while adding or modifying, Siguiente only
// browsing with rows (0), Anterior in every browsing mode, in every kind.
enum class Botonera { Lista, UnaFila, Paso, Tramites, Inspectores, Parcelas };

// A list of modes as the tag language writes it: {0, 1, 4, 5} is "%0%1%4%5%".
QString ListaModos(std::initializer_list<int> modos);
// The tag of a button with the word `acc`, offered (enabled and shown) in
// `modos`; no modes: a tag with the word alone, which the mode leaves as it is.
QString TagAccion(const QString& acc, std::initializer_list<int> modos = {});
// The tag of a control without a word, offered in `modos` (the chain's
// "Cancelar", a window's "Cerrar"): ";ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;".
QString TagModos(std::initializer_list<int> modos);
// The tag of a button in a kind of window.
QString TagBoton(Boton boton, Botonera tipo = Botonera::Lista);
// `tag` offered in no mode (enabled and shown in none), and `tag` shown in
// none (still enabled where it was): a button a window's rules withdraw.
QString SinModos(const QString& tag);
QString Oculto(const QString& tag);
// `tag` enabled in no mode, still shown where it was: an entry the window
// fills and the user reads.
QString Bloqueado(const QString& tag);

// One button of the column: its word, caption, top (twips) and tip; its
// index in cmdMant is the word's (Alta 0, Modificar 1, Baja 2, Salir 3,
// Aceptar 4, Cancelar 5) unless `indice` says otherwise.
struct BotonMant {
  Boton boton = Boton::Alta;
  QString caption = QString();
  int top = 0;
  QString ayuda = QString();
  int indice = -1;
};
// Where a window's column stands: its left, the buttons' size (twips), the
// kind of window, and the container holding it (empty: the window).
struct ColumnaMant {
  int left = 0;
  int ancho = 555;
  int alto = 555;
  Botonera tipo = Botonera::Lista;
  QString contenedor = QString();
};
// The cmdMant buttons of a column, in the order given (the tab order). (The
// name Botones is the message boxes' buttons, ServicioDialogos.h.)
std::vector<DeclControl> BotonesMant(const ColumnaMant& columna, std::initializer_list<BotonMant> botones);
// `a` followed by `b`: a control table with a column declared apart.
std::vector<DeclControl> operator+(std::vector<DeclControl> a, const std::vector<DeclControl>& b);

// The field tags of the entries, declared once. A field tag says in which
// modes the entry is editable (ENABLED) and shown (VISIBLE), whether the
// accept asks for it (REQ), what it is reset to when no row shows (DEF) and
// whose data control's row it shows (DTA); a key left out is not written
// (an entry without DEF keeps its value when no row shows, one without REQ
// is never asked for). Declared with the names of the keys:
//   TagCampo({.habilitado = kModosNinguno, .requerido = false, .dta = "dtaDatas"})
// The lists of modes fields use most:
inline constexpr const char* kModosEdicion = "%1%2%3%";      // adding and modifying
inline constexpr const char* kModosTodos = "%0%1%2%3%4%";    // every mode
inline constexpr const char* kModosNinguno = "";             // no mode
struct EtiquetaCampo {
  QString habilitado = kModosEdicion;
  QString visible = kModosTodos;
  std::optional<bool> requerido = true;
  std::optional<QString> defecto = QString();
  std::optional<QString> dta = std::nullopt;
};
QString TagCampo(const EtiquetaCampo& campo);

// The usual ones: an entry bound to the data control `dta`, editable while
// adding and modifying, shown in every mode, required or not; a list has no
// choice by default (DEF=-1); a fixed entry is shown in every mode and never
// edited (its value is the window's, not the user's); an option or check box
// is reset unchosen (DEF=False) and never required; a check box (or an option
// stored as a number) is reset to 0, bound to `dta` or to none, required or
// not. `Oculto(tag)` hides any of them, `Bloqueado(tag)` locks it,
// `SinModos(tag)` hides and locks it.
QString TagDato(const QString& dta, bool requerido = true);
QString TagLista(const QString& dta, bool requerido = true);
QString TagFijo(const QString& dta, bool requerido = true);
QString TagOpcion();
QString TagCasilla(const std::optional<QString>& dta = std::nullopt, bool requerido = false);
// A grid of the rows: it takes clicks while browsing (modes 0 and 1).
QString TagGrilla();

}  // namespace kvx::forms
