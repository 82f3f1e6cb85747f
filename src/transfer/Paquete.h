#pragma once
// The package action of the procedure list (its "XML" button) and its
// pre-check. The caller reads the procedure's row once and hands it over;
// nothing here reads the context of the windows:
//
//   const auto tramite = transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite);
//   if (!transfer::fmb_ControlarPaquete(tramite))
//     vgo_Mensaje().MostrarError("No se puede Generar el Archivo XML - Verifique los Datos Ingresados");
//   else { transfer::GenerarPaquete(tramite, txtAclara->text(), cboClase->currentText(), this); ... }
//
// Every box goes through the dialog service.

#include <QString>

#include "transfer/TramitePaquete.h"

class QWidget;

namespace kvx::transfer {

// True when the documents and form data the package must carry are there. A
// missing sketch or scheme document sets the procedure back to not final.
bool fmb_ControlarPaquete(const TramitePaquete& tramite);

// The drawing a class-3 procedure not under law 10.472 must carry and lacks
// (no sketch or scheme document attached): the sketch when it has loaded
// forms, the scheme when it has none and its parcel is not in construction
// state 3; none otherwise, and for every other procedure. The pre-check
// refuses the package on it; the navigator's closing offers its step first.
enum class DibujoFaltante { Ninguno, Croquis, Esquema };
DibujoFaltante DibujoQueFalta(const TramitePaquete& tramite);

// Asks for the folder and writes the package: descriptor, the audit document
// when the user includes a block survey, the procedure's script and the
// procedure document with the archive. aclaracion is the header's description
// (the package files are named by it), textoClase the class list's text (set
// as the context's title, vgs_Titulo, as the action always did). The survey
// the user chooses travels in the value handed to the writers; the caller's
// `tramite` is not changed. Answers true when a package was made (its path:
// UltimoPaquete()).
bool GenerarPaquete(const TramitePaquete& tramite, const QString& aclaracion, const QString& textoClase = QString(),
                    QWidget* duenio = nullptr);

// Routes the writers' messages (Avisos.h) to the dialog service.
void InstalarMensajesDialogos();

}  // namespace kvx::transfer
