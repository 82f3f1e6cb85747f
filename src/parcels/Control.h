#pragma once
// What the files of the ordinary identification window (frmControl*.cpp,
// Control*.cpp) share: the entries' tags and the check boxes the save writes.
// Only those files include it.

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/forms/Botonera.h"

namespace kvx::parcels::control {

using namespace kvx::forms;

// The entries' tags, each hidden or locked from the one that shows it: the
// lists, the notes (no field of the row), the typed entries (kT1 required, kT2
// not; the subparcel's and the units' by their names), the registration
// stamp, and the check boxes required or not.
inline const QString kCombo = TagLista("dtaDatos");
inline const QString kComboOculto = Oculto(kCombo);
inline const QString kComboFijo = Bloqueado(kCombo);
inline const QString kNotas = TagCampo({.defecto = QStringLiteral("-1")});
inline const QString kNotasOculto = Oculto(kNotas);
inline const QString kT1 = TagDato("dtaDatos");
inline const QString kT2 = TagDato("dtaDatos", false);
inline const QString kPartido = Bloqueado(kT1);
inline const QString kSubOculto = Oculto(kT1);
inline const QString kOpcion = TagCasilla("dtaDatos", true);
inline const QString kDispos = TagLista("dtaDatos", false);
inline const QString kDisposOculto = Oculto(kDispos);
inline const QString kDisposReq = kCombo;
inline const QString kObleaOculta = Oculto(kT2);
inline const QString kObleaFija = Bloqueado(kT2);
inline const QString kCajaVista = TagCasilla("dtaDatos", true);
inline const QString kCajaOculta = Oculto(kCajaVista);
inline const QString kOpcionalVista = TagCasilla("dtaDatos");
inline const QString kOpcionalOculta = Oculto(kOpcionalVista);
inline const QString kUnidadVista = kT2;
inline const QString kUnidadOculta = Oculto(kT2);
// Alt as the procedure's type offers it: shown, withdrawn, or kept hidden
// under the law's integration (the parcels come from the procedure).
inline const QString kAgregarVisto = TagBoton(Boton::Alta, Botonera::Parcelas);
inline const QString kAgregarOculto = SinModos(kAgregarVisto);
inline const QString kAgregarLey = Oculto(kAgregarVisto);

// Check boxes written by the save, with their fields.
inline const std::pair<const char*, const char*> kCajas[15] = {
    {"chkRatifica", "det_Ratifica"},    {"chkNoRatifica", "det_NoRatifica"}, {"chkAmpliacion", "det_Ampliacion"},
    {"chkDemolicion", "det_Demolicion"}, {"chkError", "det_Error"},          {"chkCambio", "det_Cambio"},
    {"chkAmplia(0)", "det_DentroPol"},  {"chkAmplia(1)", "det_Incremen"},   {"chkAmplia(2)", "det_InvComun"},
    {"chkAmplia(3)", "det_InvLindero"}, {"chkAmplia(4)", "det_Entrepiso"},  {"chkSinReglam", "det_UFSReglam"},
    {"chkUCReunida", "det_UCReunida"},  {"chkTramitar", "det_Tramitar"},    {"chkInconsistente", "det_Inconsis"}};

inline bool En(long v, std::initializer_list<long> l) { return std::find(l.begin(), l.end(), v) != l.end(); }
inline qlonglong Id(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }
inline bool Verdad(const QVariant& v) { return !v.isNull() && v.toBool(); }

}  // namespace kvx::parcels::control
