/*
 * Defines the shared variables of a run and hands out two helper objects built on demand. Other
 * code reads and writes the variables directly, with no lock or change notice, so a step must set
 * a value before the next one reads it. ReiniciarContexto clears the data of the run but leaves
 * the connections, the separators and the fixed folder as they are.
 */
#include "common/Contexto.h"

#include <QCoreApplication>

#include "common/Portapapeles.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/CUtiles.h"

namespace kvx {

// A double holds the eleven digits of a CUIT exactly, which a 32-bit long could not.
double vgd_Cuit = 0;
QString vgs_Cuit;
QString vgs_Contribuyente;
long vgl_IdTramite = 0;
long vgl_IdTipo = 0;
long vgl_IdSubtra = 0;
QString vgs_Titulo;
QString vgs_EnCarac;
long vgl_NroFiscaliz = 0;
long vgl_NroAuditoria = 0;
long vgl_OrdParcela = 0;
long vgl_OrdPrimera = 0;
long vgl_Ordinal = 0;
long vgl_Partido = 0;
long vgl_Partida = 0;
QString vgs_Interesado;
QString vgs_Segun;
QString vgs_Formu;
long vgl_NroData = 0;
long vgl_CantData = 0;
bool vgb_Cancelo = false;
bool vgb_Posesion = false;
bool vgb_VerLey = false;
bool vgb_Ley10472 = false;
bool vgb_SinNovedad = false;
bool vgb_Plano = false;
bool vgb_Accesiones = false;
bool vgb_Ratifica = false;
bool vgb_Ampliacion = false;
bool vgb_EsUF = false;
bool vgb_EsUC = false;
bool vgb_UCReunida = false;
bool vgb_EsNota = false;
bool vgb_Borrando = false;
bool vgb_RecAvaluo = false;
bool vgb_BaseNueva = false;
QVariant vgv_Subparcela;
QVariant vgv_SubparcLetra;
QString vgs_SubparcNum;
FilaAccesion vgo_Fila;
QString vgs_SepDecimal = QStringLiteral(",");
QString vgs_SepMiles = QStringLiteral(".");
// Globals of one file are destroyed in reverse order of definition, so vgo_RsDetalle is released
// before the connections above it.
std::unique_ptr<db::CBaseDatos> vgo_Base;
std::unique_ptr<db::CBaseDatos> vgo_BaseSistema;
std::unique_ptr<db::CBaseDatos> vgo_BaseAfip;
db::RecordsetPtr vgo_RsDetalle;

forms::CUtiles& vgo_Utiles() {
  static forms::CUtiles utiles;
  return utiles;
}

forms::CMensaje& vgo_Mensaje() {
  static forms::CMensaje mensaje;
  return mensaje;
}

namespace {
QString& CarpetaFijada() {
  static QString carpeta;
  return carpeta;
}
}  // namespace

// An empty string means no folder is fixed, so passing one to EstablecerCarpetaPrograma brings
// back the executable's folder. That fallback needs the QCoreApplication to exist already.
QString fgs_CarpetaPrograma() {
  if (!CarpetaFijada().isEmpty()) return CarpetaFijada();
  return QCoreApplication::applicationDirPath();
}

void EstablecerCarpetaPrograma(const QString& carpeta) { CarpetaFijada() = carpeta; }

// The list is kept by hand: a variable added above holds its old value until it is reset here too.
void ReiniciarContexto() {
  vgd_Cuit = 0;
  vgs_Cuit = QString();
  vgs_Contribuyente = QString();
  vgl_IdTramite = 0;
  vgl_IdTipo = 0;
  vgl_IdSubtra = 0;
  vgs_Titulo = QString();
  vgs_EnCarac = QString();
  vgl_NroFiscaliz = 0;
  vgl_NroAuditoria = 0;
  vgl_OrdParcela = 0;
  vgl_OrdPrimera = 0;
  vgl_Ordinal = 0;
  vgl_Partido = 0;
  vgl_Partida = 0;
  vgs_Interesado = QString();
  vgs_Segun = QString();
  vgs_Formu = QString();
  vgl_NroData = 0;
  vgl_CantData = 0;
  vgb_Cancelo = false;
  vgb_Posesion = false;
  vgb_VerLey = false;
  vgb_Ley10472 = false;
  vgb_SinNovedad = false;
  vgb_Plano = false;
  vgb_Accesiones = false;
  vgb_Ratifica = false;
  vgb_Ampliacion = false;
  vgb_EsUF = false;
  vgb_EsUC = false;
  vgb_UCReunida = false;
  vgb_EsNota = false;
  vgb_Borrando = false;
  vgb_RecAvaluo = false;
  vgb_BaseNueva = false;
  vgv_Subparcela = QVariant();
  vgv_SubparcLetra = QVariant();
  vgs_SubparcNum = QString();
  vgo_Copia = {};
  vgo_Fila = {};
  vgo_RsDetalle.reset();
}

}  // namespace kvx
