#pragma once
// The common procedures every window and module reaches by name: window
// centring, number and code texts, the partido/partida, CPA and CUIT checks,
// the regional checks of the start-up, the key flags of the postal-code combos,
// the drawing digest check, external programs, and the procedure delete and
// numbering. Messages go through the dialog service, so tests answer them.

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace kvx::db {
class CBaseDatos;
}

namespace kvx {

// ---- windows ------------------------------------------------------------------

// Left = (screen width - window width) / x, top = (screen height - window height) / y,
// on the screen the window is on (the primary screen before it is shown).
void CentrarFormulario(QWidget* ventana, short x, short y);

// ---- texts and numbers --------------------------------------------------------

// Shorter than ancho: the trimmed text with zeros in front, exactly ancho
// characters; otherwise the text unchanged (never cut).
QString fgs_CompletarCeros(const QString& texto, long ancho);

// The first comma becomes a point, in the argument and in the answer. A Null
// argument shows "Se mando un parámetro nulo a la función ..." and answers "".
QString Coma_por_Punto(QVariant& texto);
QString Coma_por_Punto(QString& texto);
QString Cambiar_Coma_por_Punto(QVariant& texto);
QString Cambiar_Coma_por_Punto(QString& texto);

// The number at the start of a text, read as the original's Val: blanks are
// skipped, an optional sign, digits with one decimal point; 0 when none.
double fgd_Val(const QString& texto);

// ---- checks -------------------------------------------------------------------

// Partido (a code of the catalog `partidos`), partida (above 0, digits at its
// end) and check digit (one character at most). On False, indicador names the
// field at fault (0 partido, 1 partida, 2 check digit) and mensaje the reason.
bool fgb_ValidarPartida(const QString& partido, const QString& partida, const QString& digito,
                        int& indicador, QString& mensaje);

// CPA postal code of the control's text (trimmed and written back): 8
// characters, "B" first when exigirB, 2-5 numeric, 6-8 letters A-Z. A failure
// shows its reason in a box titled "ERROR", gives the focus back to the
// control and answers False.
bool fgb_ValidarCPA(QWidget* control, bool exigirB);
// The same checks on a text; answers the failing message ("" when valid).
QString fgs_MotivoCPA(const QString& cpa, bool exigirB);

// Prefix 20/23/24/27/30/33/34, digits 3-10 not the text "0", weighted
// check sum divisible by 11. No message; the length is the caller's test.
bool fmb_ValidarCuit(const QString& cuit);

// Regional checks of the start-up; they warn only. Screen text is made by the
// program's formatting layer whatever the machine's locale, so the checks
// make sure that layer writes and reads the decimal comma, the thousands
// point (numbers) and dd/MM/yyyy with a four-digit year (dates).
bool fgb_VerificarNumeros();
bool fgb_VerificarFechas();

// Key flags of the postal-code combos: vgb_Borrando is True after Delete (46)
// in a key-down event or Backspace (8) in a key-press event.
void ControlarSuprimir(short keyCode);
void ControlarRetroceso(short keyAscii);

// ---- drawings -----------------------------------------------------------------

// MD5 digest of carpeta/archivo as 32 upper-case hexadecimal digits. A missing
// or unreadable file raises ErrorJet 53.
QString fgs_HashArchivo(const QString& archivo, const QString& carpeta);

// Integrity check of an attached drawing (a full path): a ".dwg" must match the
// last non-blank line of its ".sys" companion (found whatever the case of its
// extension). Class 20 writes a missing companion. On a failure the open
// procedure's 'Croquis' documents are removed and it is set back to not final.
bool fgb_VerificarPlano(const QString& ruta);

// The companion ".sys" of a drawing in its folder, the existing file when one
// matches whatever the case of the extension, else the name with ".sys".
QString fgs_CompanionSys(const QString& ruta);

// A plan's file name alone, as the plan step attaches it, the package packs
// it and an imported script names it: one rule for the three, so that a name
// this program accepts always comes back in. A name is refused for what would
// be a folder, a drive or a device on this system, on Windows or in the
// package's members ("/", "\\", ":"), a control character, a blank (the
// package's commands and the office's tools take none), being "." or "..",
// or not ending in ".dwg" (in any case); ".." inside a name is a name.
enum class FaltaNombrePlano { Ninguna, Vacio, Punto, Blanco, Caracter, Extension };
struct RevisionNombrePlano {
  FaltaNombrePlano falta = FaltaNombrePlano::Ninguna;
  // what is wrong, as a box says it after "que no es un nombre de archivo de
  // plano: " ("lleva el carácter \"\\\" (U+005C)", "es \"..\"", "no termina en
  // \".dwg\"", "está vacío"); empty when nothing is
  QString que;
  bool Bien() const { return falta == FaltaNombrePlano::Ninguna; }
};
RevisionNombrePlano fgs_RevisarNombrePlano(const QString& nombre);

// Where a document row's file lies on this machine: its folder (det_Path,
// trimmed) joined with its name (det_Archivo, trimmed). Only the plan step
// writes a folder, the absolute one of the file the user chose here; an
// imported row keeps none, since its folder was another machine's. Empty when
// the row names no file of this machine: no folder, a folder that is not
// absolute here, or a name that is not a plan's file name alone
// (fgs_RevisarNombrePlano), which could reach another folder.
QString fgs_RutaDocumento(const QString& carpeta, const QString& archivo);

// ---- external programs ---------------------------------------------------------

// Starts a program with its arguments and waits for it to end, with no time
// limit. A program that cannot be found raises ErrorJet 53; one that does not
// start shows "No se pudo arrancar " and the program's name. estilo 0 = hidden
// (no meaning for a desktop program here). Answers the exit code, -1 when it did not start.
QVariant fgv_Arrancar(const QString& programa, const QStringList& argumentos, int estilo = 1);
// A command line as the callers write it ("prog arg1 \"arg 2\""), split into an
// argument vector (never given to a shell).
QVariant fgv_Arrancar(const QString& lineaComando, int estilo = 1);

// Starts a program and waits for it, processing window events every second,
// with the busy pointer. Exit code 12 sets vgb_Cancelo unless vgl_IdTipo is 20.
// A program that cannot be started raises ErrorJet 53.
void EjecutarEsperando(const QString& programa, const QStringList& argumentos, double estilo = 0);
void EjecutarEsperando(const QString& comando, double estilo = 0);

// The program that this desktop opens a document with: the setting
// "Programas/<extension>" when it names a program, else the desktop's default
// application for the document's MIME type (mimeapps.list and .desktop files);
// "" when there is none. tipo is not used.
QString fgs_BuscarEjecutable(const QString& tipo, const QString& documento);

// The desktop calculator on the PATH, "" when there is none.
QString fgs_BuscarCalculadora();

// The full path of the program's settings file (where "Programas/<extension>"
// names the program for a kind of document), whether it exists yet or not.
QString fgs_ArchivoAjustes();

// ---- procedures ---------------------------------------------------------------

// Every table that holds a procedure's rows, by name: the list xTablas keeps,
// which the start-up rebuilds from the database's own tables. The one list for
// whatever goes over all of a procedure's rows: its delete, the import and the
// export (one parcel's removal reads the schema's keys instead,
// procedure/BorrarParcela.h). Throws (the engine's error) when the list cannot
// be read.
QStringList TablasDelTramite(db::CBaseDatos& base);

// Deletes every row of the procedure from every table TablasDelTramite lists, in
// one transaction; a failing table shows its error and the next one goes on.
void BorrarTramite(long idTramite);
// The procedure list's delete, one step of the user: the same tables lose the
// procedure's rows in one transaction (a listed table the database no longer
// holds has none), but the first delete that fails rolls all of them back
// and is raised to the caller, which shows it once: the procedure goes whole
// or stays whole, never without its parcels or owners.
void BorrarTramiteEntero(long idTramite);

// The taxpayer's highest Id_Tramite + 1, or 1.
long fgl_ProximoTramite();

// "Aplicativos_Temp" under the user's home folder, created when missing.
QString fgs_CarpetaAplicativosTemp();

}  // namespace kvx
