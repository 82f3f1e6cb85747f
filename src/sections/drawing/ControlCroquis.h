#pragma once
// The closing cross-check of the sketch ("Finalizar" of the urban and the
// rural sketch windows): the attached drawing, the built surfaces, pools,
// pavement, silos, tanks and the placement of the other installations,
// against what the procedure's declaration forms declare.
//
// A failed check shows what does not match; most failures also set
// vgb_Cancelo and mark the procedure not final (the pool total and the
// placement list only tell). The window stays open in every failure. When all
// checks pass, vgb_Cancelo becomes False and `descargar` closes the window;
// the navigator then marks the procedure final. A class 20 procedure without
// drawing and without polygons is finished here: vgb_Cancelo True, the window
// closed, then tra_Final 'Si' and the closing question.

#include <QString>

#include <functional>

namespace kvx::sections::drawing {

// The document row the window's drawing grid has current.
struct PlanoActual {
  bool hay = false;
  QString carpeta;  // det_Path, ending with its separator
  QString archivo;  // det_Archivo
};

enum class ResultadoCierre {
  Aprobado,   // every check passed, the window was closed
  Clase20,    // finished without a sketch, the window was closed
  Rechazado,  // a check failed or the check could not run; the window is open
};

ResultadoCierre ControlarCroquis(bool rural, const PlanoActual& plano, const std::function<void()>& descargar);

}  // namespace kvx::sections::drawing
