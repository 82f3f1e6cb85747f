#pragma once
// The module-level context of a KVX run: the taxpayer, the open procedure, the
// current parcel, the step flags, the owner/address clipboard, the scratch SQL
// texts and the long-lived objects. Every window reaches these by name, as the
// procedure chain hands work from one step to the next through them.

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

#include "platform/db/CBaseDatos.h"

namespace kvx::forms {
class CUtiles;
class CMensaje;
}  // namespace kvx::forms

namespace kvx {

// Taxpayer (set once at start-up).
extern double vgd_Cuit;
extern QString vgs_Cuit;
extern QString vgs_Contribuyente;   // the taxpayer's name, for the main window's caption

// Open procedure.
extern long vgl_IdTramite;
extern long vgl_IdTipo;
extern long vgl_IdSubtra;   // last digit only for classes 3, 8, 9 and 13
extern QString vgs_Titulo;
extern QString vgs_EnCarac;
extern long vgl_NroFiscaliz;
extern long vgl_NroAuditoria;

// Current parcel and sub-rows.
extern long vgl_OrdParcela;
extern long vgl_OrdPrimera;
extern long vgl_Ordinal;
extern long vgl_Partido;
extern long vgl_Partida;
extern QString vgs_Interesado;
extern QString vgs_Segun;
extern QString vgs_Formu;
extern long vgl_NroData;
extern long vgl_CantData;

// Step flags.
extern bool vgb_Cancelo;
extern bool vgb_Posesion;
extern bool vgb_VerLey;
extern bool vgb_Ley10472;
extern bool vgb_SinNovedad;
extern bool vgb_Plano;
extern bool vgb_Accesiones;
extern bool vgb_Ratifica;
extern bool vgb_Ampliacion;
extern bool vgb_EsUF;
extern bool vgb_EsUC;
extern bool vgb_UCReunida;
extern bool vgb_EsNota;
extern bool vgb_Borrando;
extern bool vgb_RecAvaluo;
extern bool vgb_BaseNueva;
extern QVariant vgv_Subparcela;
extern QVariant vgv_SubparcLetra;
extern QString vgs_SubparcNum;

// The dated row an accession chain is on, one value that the dated rows'
// window hands to the steps that follow it: its ordinal (the key of every
// step's rows), the subtitle of the steps' captions (" - Data:" and its date),
// whether the row holds complementary installations only (no surface),
// whether it was typed as recycled, and "X" when form 903's characteristics
// hold characteristic 10. The program's other uses of a row ordinal keep
// vgl_Ordinal.
struct FilaAccesion {
  long ordinal = 0;
  QString subtitulo;
  bool soloComplem = false;
  bool reciclado = false;
  QString carac10;
};
extern FilaAccesion vgo_Fila;

// Number separators of the screen text, taken at start-up from the formatting
// layer (the program's own, whatever the machine's locale says).
extern QString vgs_SepDecimal;
extern QString vgs_SepMiles;


// Long-lived objects: connections from start-up to shut-down, the shared
// parcel recordset, the form helper and the message reporter.
extern std::unique_ptr<db::CBaseDatos> vgo_Base;
extern std::unique_ptr<db::CBaseDatos> vgo_BaseSistema;
extern std::unique_ptr<db::CBaseDatos> vgo_BaseAfip;
extern db::RecordsetPtr vgo_RsDetalle;
forms::CUtiles& vgo_Utiles();    // created on first use
forms::CMensaje& vgo_Mensaje();  // created on first use

// The program's folder (where KVX.mdb, Sistema.mdb, Cad and the help pages
// lie); the folder of the executable unless set (tests set their own).
QString fgs_CarpetaPrograma();
void EstablecerCarpetaPrograma(const QString& carpeta);

// Puts every variable back to its start-up value (tests start each case clean).
void ReiniciarContexto();

}  // namespace kvx
