#pragma once
// The owner and address clipboard of a run, in a header of its own: only the
// windows that copy and paste include it, so a box added to the clipboard
// rebuilds those windows and not every file that reads the context. It sits
// in the common layer because the block-survey parcel window (src/audit),
// below the sections, shares its address part with the owners and location
// windows (src/sections/owners).

#include <QDate>
#include <QString>

namespace kvx {

// The owner and address clipboard, one value shared by the owners, location
// and block-survey parcel windows for the whole run: the last owner or
// address copied, kept between windows and parcels until the next copy;
// empty, False or 0 at start-up. Lists travel as list positions of the
// window copied from (-1: none chosen).
struct CopiaTitular {
  bool hay = false;         // something was copied (never set back): the paste buttons are enabled
  bool persFisica = false;  // the owner copied is a natural person
  // The owner part: what the owners window's identity frames show.
  struct Persona {
    QString apellido{}, nombre{}, nacionalidad{}, razonSocial{};
    long tipoDoc = 0, tipoCuit = 0, tipoSoc = 0;
    double documento = 0, cuit = 0;
    long nroInsc = 0;
  } persona;
  // The address part: the texts of an address block's boxes, its two check
  // boxes ("Sin Número", "y 1/2"), its street option and its province.
  struct Direccion {
    QString calle, numero, km, cuerpo, piso, depto, entre1, entre2, esquina, localidad, codPostal, cpa, casilla;
    bool sinNumero = false, medio = false, entreCalles = false, esquinaCalle = false;
    long provincia = 0;
  } direccion;
  QString destinatario;  // the postal block's addressee
  bool ninguna = false;  // the owner copied had the street option "Ninguna"
  long idLocalidad = 0;  // the survey parcel's locality code and survey date (that window's only)
  QDate fechaRelev;
};
extern CopiaTitular vgo_Copia;

}  // namespace kvx
