#pragma once
// Procedure and audit text scripts, the sibling-application (TEKUN / LORBE)
// import with its validation, and the main window's three import entries.
//
// Every reader and writer works on vgo_Base (and vgo_BaseSistema where a
// catalog is read) and the taxpayer in vgd_Cuit. Their messages go through the
// dialog service (forms::MsgBox), so tests answer them from a script; none of
// them builds a widget. Files are named by their full path: nothing here
// depends on the current folder.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QWidget;

namespace kvx::exchange {

// ---- the line codec ---------------------------------------------------------

// The overflow error the decoder raises on a character outside the alphabet.
class ErrorDesborde : public std::runtime_error {
 public:
  ErrorDesborde(qsizetype posicion = -1, QChar caracter = {});
  static constexpr int kNumero = 6;
  int Number() const { return kNumero; }
  // Where the line left the alphabet: the 0-based position and the character.
  qsizetype Posicion() const { return posicion_; }
  QChar Caracter() const { return caracter_; }

 private:
  qsizetype posicion_;
  QChar caracter_;
};

// Windows-1252 bytes of a text (a character the code page lacks becomes '?')
// and the text of such bytes.
QByteArray ACp1252(const QString& texto);
QString DeCp1252(const QByteArray& bytes);

// Standard Base64 of the text's Windows-1252 bytes, no line breaks.
QString fgs_CodificaBase64(const QString& texto);
// The text of the decoded bytes. Groups of four characters decode one by one
// ("=" in the fourth place drops one byte, in the third one more); characters
// after the last full group are ignored. Raises ErrorDesborde on any character
// other than A-Z a-z 0-9 + / =.
QString fgs_DecodificaBase64(const QString& texto);
// Byte shifts: 1 to 7 bits shift, 0 leaves the value, any other count gives 0.
std::uint8_t fgy_DesplazarIzq(std::uint8_t valor, int bits);
std::uint8_t fgy_DesplazarDer(std::uint8_t valor, int bits);

// ---- the procedure script -----------------------------------------------------

// The running program's version as the scripts carry it ("[Version]=V1R24").
inline constexpr int kVersionMayor = 1;
inline constexpr int kVersionRevision = 24;
QString LineaVersion();

// Writes carpeta/nombreArchivo.txt: the version line and one insertion line per
// row of every table that xTablas lists, selected with condicion ("Cuit=?
// And Id_Tramite=?" bound with valores, or the key written in, both built by
// the program). A failing table shows its error in a plain box and the export
// goes on with the next one. Answers true when the file was written with
// every table; false when any step failed.
bool ExportarTramite(const QString& condicion, const QString& carpeta,
                     const QString& nombreArchivo, const QVariantList& valores = {});
// "KVX-" partido "-" partida of the procedure's first parcel ("KVX--" without one).
QString NombreScriptTramite(double cuit, long idTramite);

// Loads a procedure script (full path) as the taxpayer's next procedure, in
// one transaction; with vgb_RecAvaluo on it converts the procedure to the
// reconstruction type or refuses it. Every failure shows its message and
// leaves nothing of the file. Answers the new procedure's number, or 0 when
// nothing stayed.
long ImportarTramite(const QString& archivo);

// Converts a just-loaded procedure of (3,301), (7,701), (8,801) or (9,901) to
// class 20; any other pair is left unchanged. Raises on a failing statement
// (the step's transaction is rolled back first).
void ConvertirRecAv(long idTipo, long idSubtra, long idTramite);

// ---- the audit script ---------------------------------------------------------

// Writes carpeta/KVX-T<nro>.txt from the AuditoriaDetalle rows that satisfy
// condicion ("Cuit=<cuit> And det_Nro=<nro>"), ends with "Exportación
// Finalizada". Answers true when every step succeeded.
bool ExportarFiscalizacion(const QString& condicion, const QString& carpeta,
                           const QString& nroFiscalizacion, const QString& descripcion);
// Loads an audit script (full path) for survey nroFiscalizacion. Answers true
// when the survey was loaded.
bool ImportarFiscalizacion(const QString& archivo, const QString& nroFiscalizacion);

// ---- the sibling-application import ------------------------------------------

// Loads a TEKUN / LORBE file (full path) as procedure idTramite in one
// transaction, validates it and keeps it only when every check passes.
// Answers true when the procedure stayed.
bool ImportarTramiteExterno(const QString& archivo, long idTramite);

// The checks of an imported procedure: true when every check passes; else the
// first failing check's message has been shown and the answer is false.
bool fmb_ValidarImportacion(const QString& idTramite);

// ---- the main window's entries (Archivo menu) ----------------------------------

// The folder the open dialogs start in: "Aplicativos_Temp" under the user's
// home folder, created when missing.
QString CarpetaAplicativosTemp();

// mnu_Recontru ("Reconstrucción de Trámites KVX"), mnu_RecontruAvaluo
// ("... para Avalúo de Oficio") and mnuImportaTEKUN_LORBE ("Importación de
// Trámites TEKUN / LORBE"): confirmation, open dialog with its name check and
// retries, the import, then recargarLista (the main window closes and reopens
// frmPpal there). recargarLista is not called when the user declines or
// leaves the dialog without a file.
void mnu_Recontru_Click(QWidget* duenio, const std::function<void()>& recargarLista);
void mnu_RecontruAvaluo_Click(QWidget* duenio, const std::function<void()>& recargarLista);
void mnuImportaTEKUN_LORBE_Click(QWidget* duenio, const std::function<void()>& recargarLista);

}  // namespace kvx::exchange
