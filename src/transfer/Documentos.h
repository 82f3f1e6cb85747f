#pragma once
// The documents of the transfer package and the package itself: the
// application descriptor with the day's name prefix, the audit document, the
// procedure document, their prologue and DOCTYPE rewrite, and the archive.
// Nothing here builds a widget: messages go through Avisar (Avisos.h).
//
// Every writer answers true when its part of the package is complete. A
// failing step is shown and the writer goes on with its next step, but a
// package with a failed step is never made: the procedure document's writer
// then tells "No se ha Generado el Documento XML." and the files of the run
// are removed (ArchivosDeLaCorrida).

#include <QDate>
#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/db/CBaseDatos.h"
#include "transfer/TramitePaquete.h"

namespace kvx::transfer {

// ---- names ----------------------------------------------------------------

// The day's name stem of the package files: "KVX-", the date as YYYYMMDD, "#"
// and the day's number (at least two digits). Set by the descriptor writers.
extern QString vms_PrefijoArch;

// The stem for a folder and a day: the first number that no file of that day
// in the folder carries yet ("KVX-YYYYMMDD#nn..." names, letter case ignored),
// so an existing package is never overwritten.
QString PrefijoDelDia(const QString& carpeta, const QDate& dia = QDate::currentDate());

// carpeta/stem-[aclaracion]x.xml and carpeta/stem-[aclaracion].xml
QString RutaTemporal(const QString& carpeta, const QString& aclaracion);
QString RutaFinal(const QString& carpeta, const QString& aclaracion);

// The package's members are written in a working folder of the run outside
// the destination (the system's temporary folder): a package stopped at any
// point, even by a kill, leaves nothing in the destination that could block
// the next one. The descriptor writer opens the run for its destination; the
// later writers of the same destination write into the same working folder;
// the archive is put in the destination whole, at the end, and the working
// folder goes with the run.
//
// A working folder's name carries its process ("kvx-paquete-<pid>-XXXXXX"):
// opening a run first removes the folders this user's stopped runs left
// (their process is gone), then makes the new one and writes a block in it,
// so a full or read-only temporary folder is told at once (std::runtime_error
// with TextoCarpetaTemporal's text).
void EmpezarCorrida(const QString& destino);
// The working folder of the run for that destination (a new one when the run
// was opened for another folder or not at all). Raises std::runtime_error
// when no working folder can be made.
QString CarpetaDeTrabajo(const QString& destino);
// Removes the working folder of the run.
void TerminarCorrida();
// The box of a system temporary folder that takes no file (full, read-only),
// naming the folder and the cause.
QString TextoCarpetaTemporal(const QString& carpeta, const QString& razon);

// Whether the destination takes a new file; when not, *razon tells why in
// Spanish ("el disco es de sólo lectura", ...). Nothing is left in it.
bool CarpetaEscribible(const QString& carpeta, QString* razon);
// The one box of a destination that cannot be written, naming the folder.
QString TextoCarpetaNoEscribible(const QString& carpeta, const QString& razon);
// Empty when the package's name in that folder today (the day's stem, the
// note and the document's digest) fits in one name of its disk;
// else what the user is told: its length, the disk's limit, and that a
// shorter note mends it. Fixes vms_PrefijoArch for the folder.
QString TextoNombreLargo(const QString& carpeta, const QString& aclaracion);

// The collision of the day: a descriptor or document of a package that was
// not packed lies in the destination under its fixed name. The box names it.
QString TextoYaExiste(const QString& archivo);

// Stops of the package's writing for the tests that interrupt it: every
// step that leaves a file calls the hook with its name (nothing when unset).
using ParadaPaquete = void (*)(const char* paso);
void FijarParadaPaquete(ParadaPaquete parada);
void PuntoDeParada(const char* paso);

// The files the package writers of the current run have written and that
// must not outlive a failed run (documents, script, temporary archive).
void RegistrarArchivoDeLaCorrida(const QString& ruta);
QStringList ArchivosDeLaCorrida();
void BorrarArchivosDeLaCorrida();   // deletes the ones still there, forgets them
void OlvidarArchivosDeLaCorrida();  // forgets them (after a package was made)

// ---- prologue and DOCTYPE -------------------------------------------------

inline constexpr const char* kPrologo = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";
inline constexpr const char* kDoctypeTramite =
    "<!DOCTYPE tramite PUBLIC \"kvxDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTD.dtd\">";
inline constexpr const char* kDoctypeFiscalizacion =
    "<!DOCTYPE fiscalizacion PUBLIC \"kvxFisDTD.dtd\" \"C:\\DESARROLLO\\KVX\\kvxFisDTD.dtd\">";
inline constexpr const char* kDoctypeAplicativo =
    "<!DOCTYPE tramite PUBLIC \"kvxDTDAplicativo.dtd\" \"C:\\DESARROLLO\\KVX\\kvxDTDAplicativo.dtd\">";

// Loads origen, writes destino as three CR LF lines in ISO-8859-1 (prologue,
// the DOCTYPE line or an empty line, the markup), reads the written file back
// as a stream to check that it parses, and deletes origen. A file that does
// not parse raises std::runtime_error "Load XML failed: " + reason; destino
// is then not left and origen stays. A write that fails raises the cause in
// Spanish, naming the file and its folder.
void ReescribirXml(const QString& origen, const QString& destino, const QString& lineaDoctype);
void ReescribirXmlTramite(const QString& origen, const QString& destino, long clase);  // empty line for class 13
void ReescribirXmlFiscalizacion(const QString& origen, const QString& destino);
void ReescribirXmlAplicativo(const QString& origen, const QString& destino);

// ---- writers ----------------------------------------------------------------

// The executable's base name and version that the documents carry.
QString NombreAplicativo();
QString VersionAplicativo();  // "1.0"
QString ReleaseAplicativo();  // "24"

// Aplicativo.xml of a procedure's package; fixes vms_PrefijoArch.
bool GenerarXmlAplicativo(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                          double cuit, long idTramite, const QString& aclaracion);
// Aplicativo.xml of a block survey's own package.
bool GenerarXmlAplicativoFis(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                             double cuit, long idTramite, long nroFiscalizacion,
                             const QString& aclaracion);

// Fiscalizacion.xml of the block survey tramite.nroFiscaliz of the
// taxpayer tramite.cuit. paqueteSeparado: the survey's own package (digest
// name, archive, messages) for the procedure `tramite`; otherwise the file
// stays for the procedure's package.
bool GenerarXmlFiscalizacion(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                             const TramitePaquete& tramite, bool paqueteSeparado, const QString& aclaracion);

// The procedure document of `tramite`, its digest name and the package. Its
// class, type and survey are the value's; no context of the windows is read
// or moved (only vgb_Cancelo, the step flag, is set: true when no package was
// made). Shows the closing message. doc is emptied once the document is
// saved: its tree, with every long text in it, is not held while the file is
// rewritten and packed.
bool GenerarXmlTramite(CBaseDatos& conexion, QDomDocument& doc, const QString& carpeta,
                       const TramitePaquete& tramite, const QString& nombreScript,
                       const QString& aclaracion);
// Builds the procedure document only (no file), for the writer above and for tests.
// Answers false when a step failed (each failure has been shown).
bool ConstruirDocumentoTramite(CBaseDatos& conexion, QDomDocument& doc, const TramitePaquete& tramite,
                               const QString& nombreScript);
// The same for the procedure of that key, its row read once (LeerTramitePaquete).
bool ConstruirDocumentoTramite(CBaseDatos& conexion, QDomDocument& doc, double cuit,
                               long idTramite, const QString& nombreScript);

// ---- attached documents ----------------------------------------------------

// One document row of the procedure that its package packs: its kind
// (det_Tipo), its file's name and where the file lies on this machine (empty
// when the row names no file located here, fgs_RutaDocumento).
struct DocumentoAdjunto {
  QString tipo, archivo, ruta;
};
// The rows the package packs, by det_Tipo: every row with a file name, but
// none in an inspection (class 20) whose first parcel is unbuilt.
std::vector<DocumentoAdjunto> DocumentosDelPaquete(CBaseDatos& base, const TramitePaquete& tramite);
// The package takes only plans located on this machine: what tells the user
// which of these are not, and where each is located again.
QString TextoDocumentosNoUbicados(long idTramite, const std::vector<DocumentoAdjunto>& documentos);

// Packs carpeta's Aplicativo.xml, nombreXml, Fiscalizacion.xml (a survey
// chosen, tramite.nroFiscaliz not 0), nombreScript.txt (class not 11) and the
// procedure's drawings with their ".sys" files into
// carpeta/<nombreHash without "\" and ".xml">.zip, then deletes the packed
// generated files. On any failure nothing is left under the package's name,
// vgb_Cancelo is set and the answer is false.
bool ArmarZip(const TramitePaquete& tramite, const QString& carpeta, const QString& nombreHash,
              const QString& nombreXml, const QString& nombreScript);
// The package the last successful ArmarZip made (full path).
QString UltimoPaquete();

}  // namespace kvx::transfer
