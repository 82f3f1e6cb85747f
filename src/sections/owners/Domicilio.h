#pragma once
// What the owners window and the location window share: the tag texts their
// rules write, one address block (street, number, "Sin Número", the three
// street options, locality, province, postal codes) with its rules, and the
// address part of the clipboard that both windows (and the block-survey
// parcel window) copy and paste.

#include <QString>

#include <initializer_list>

#include "common/Portapapeles.h"
#include "sections/Seccion.h"

class QWidget;

namespace kvx::forms {
class FrmMantenimiento;
}

namespace kvx::sections::owners {

// The run-time tags of a window whose fields are bound to `dta`.
struct Etiquetas {
  explicit Etiquetas(const QString& dta);
  QString textoRequerido, textoOpcional, listaRequerida, listaOpcional, listaOculta;
  static const QString etiquetaVisible;  // a label that shows in every browsing and editing mode
  static const QString oculto;           // hidden in every mode, never required
};

// The controls of one address block, by name.
struct BloqueDomicilio {
  QString calle, numero, km, sinNumero, medio, cuerpo, piso, depto;
  QString opciones;  // array name: (0) "Entre Calles", (1) "Esquina Calle", (2) "Ninguna"
  QString entre1, entre2, esquina, lblEntre1, lblEntre2, lblEsquina;
  QString localidad, provincia, codPostal, cpa, casilla;
};

// The selected street option, -1 with none.
int OpcionCalle(const forms::FrmMantenimiento& v, const BloqueDomicilio& b);
// Selects option i and applies its rule (as a click does), also when it was
// selected already; -1 clears the three.
void ElegirOpcionCalle(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, int i);
// The street option's rule: the tags of the cross-street and corner fields,
// the mode applied, then the focus to the first field of the option.
void ReglaOpcionCalle(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, int i);
// The option a stored row stands for: between streets, else a corner when the
// corner street is not empty, else none; selected with its rule.
void MostrarOpcionGuardada(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e, bool entre,
                           const QString& esquina);
// "Sin Número": ticked, the number becomes "0" and optional and "y 1/2" is
// cleared; unticked, the number is required again and keeps its text.
void ReglaSinNumero(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e);
// Wires the option buttons and the "Sin Número" box to their rules, and the
// apostrophe filter of the block's text boxes.
void ConectarBloque(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e);

// The address part of the clipboard as the block shows it (the province as
// its list position), and pasted into the block, each box's rule run as a
// click runs it (a position past the list's end chooses no province).
CopiaTitular::Direccion CopiarDireccion(const forms::FrmMantenimiento& v, const BloqueDomicilio& b);
void PegarDireccion(forms::FrmMantenimiento& v, const BloqueDomicilio& b, const Etiquetas& e,
                    const CopiaTitular::Direccion& d);

// What the block's rules write beside the columns its entries declare: the
// floor's leading number, the street option (`columnaEntre`, True for
// "Entre Calles") with the cross streets and the corner of the options not
// chosen empty, the number 0 with "Sin Número".
Columnas ColumnasDelBloque(const forms::FrmMantenimiento& v, const BloqueDomicilio& b, const QString& columnaEntre);

// The whole number a box's text starts with, 0 when it starts with none (the
// floor typed "3 B" is stored as 3).
qlonglong EnteroInicial(const QString& texto);
bool EnBlanco(const QString& texto);


// The whole-number boxes of a window: each takes at most `largo` digits (its
// mask as many "#") and `maximo` as its largest value.
struct CajaNumero {
  QString nombre;
  int largo;
  double maximo;
};
void CajasNumero(forms::FrmMantenimiento& v, std::initializer_list<CajaNumero> cajas);

// The CPA check on leaving a CPA box: upper-cased, then, when not blank,
// fgb_ValidarCPA (its own box; the entry is not blocked).
void ConectarCpa(forms::FrmMantenimiento& v, const QString& nombre, bool exigirB);

}  // namespace kvx::sections::owners
