#pragma once

// Texts of the form runtime and the report engine that more than one file shows.
// A window names the text; the words stand here once, so a box a procedure gives is
// changed in one place. scripts/textos-repetidos.py (test textos.CadaTextoUnaVez)
// fails when the same words are written as a literal a second time, in another file
// or in the same one.
// A text that only one file shows, in several places, is not named here: that file
// names it once, in a constant in an anonymous namespace at its top.

namespace kvx::forms::textos {

// every layer's boxes: their titles
inline constexpr char TituloAtencion[] = "Atención !!!";
inline constexpr char TituloError[] = "ERROR !!!";
// the title the owner and address boxes spell in capitals without the accent
inline constexpr char TituloAtencionMayusculas[] = "ATENCION !!!";

// audit, platform/forms
inline constexpr char DebeCompletarElDato[] = "Debe completar el dato \"%1\".";

// audit, platform/forms, sections/drawing
inline constexpr char FuenteDeVentanas[] = "MS Sans Serif";

// platform/forms, sections/Seccion.cpp
inline constexpr char ElValorNoEsUnNumero[] = "El Valor de <%1> No es un Número: %2";

// platform/report
inline constexpr char PaginaDeTotal[] = "Página %1 de %2";

}  // namespace kvx::forms::textos
