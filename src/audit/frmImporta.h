#pragma once
// "Importación": imports a block survey's fixed-width file into the survey
// chosen in the survey list (vgl_NroAuditoria). The window shows the file
// layout of the catalog, takes the file, runs three verification passes
// (reading, line lengths, field values) and the load into the audit tables,
// each reporting through the status text, the progress bar and the log, and
// ends with a dated result block that can be saved. ESC cancels a running
// import; the passes and the load yield to the event loop after every line so
// the key is served between two lines.

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "audit/ArchivoLateral.h"
#include "audit/ArchivoRelevamiento.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
class BarraEstado;
class BarraProgreso;
class DialogoComun;
class GrillaFlexible;
class TextoEnriquecido;
}  // namespace kvx::forms

namespace kvx::audit {

class frmImporta : public forms::Ventana {
  Q_OBJECT
 public:
  frmImporta();

  // The status text of the running step, without surrounding blanks.
  void estadoImportacion(const QString& texto);

  // Import state: survives the window's unload (it lives with the program's run).
  static bool vmb_Cancelado;
  static long vml_TotalLineas;
  static long vml_Importados;
  static bool vmb_CargaValida;
  static QDateTime vmf_FechaImportacion;

  // The result log as the box shows it (lines ended by CR LF): the first
  // kMensajesMostrados messages. Past them the messages go on the disk, to
  // ResultadoImport.txt of the program's folder, as many as its room takes
  // (ArchivoLateral); the box names it with what it holds, and "Guardar
  // resultados" writes what it holds.
  QString Log() const { return log_; }
  static constexpr long kMensajesMostrados = 200;
  bool Importando() const { return importando_; }

  forms::BarraProgreso* barraProg() const;
  forms::BarraEstado* StatusBar1() const;
  forms::GrillaFlexible* grdDatos() const;

  // Tests: runs at every yield of the import (after the pending events were
  // served), with the window; it may send keys to it.
  static void AlCeder(std::function<void(frmImporta&)> f);

  // The command buttons' actions, as their clicks run them.
  void cmdImportar_Click();
  void cmdSalir_Click();
  void cmdResulGra_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  // ESC reaches the window also when no control has the focus.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  enum class Tipo { EnteroLargo, Entero, Doble, Texto, Numero, Booleano, Fecha, Cuit, Otro };
  struct CampoFormato {
    long orden = 0;
    QString concepto, tipo;
    Tipo clase = Tipo::Otro;
    QVariant longitud, desde, hasta, esindice, valorMi, valorMa;
    // The same read once for every line: positions, value list (0: none),
    // bounds and length.
    PosicionCampo posicion;
    long lista = 0;
    std::optional<double> minimo, maximo;
    qlonglong largo = 0;
  };
  struct Indice {
    QString valor, descripcion;
  };

  void DefinoGrilla();
  void CargarFormato();
  void MostrarSeleccion();
  void PonerImagenes();
  void Ceder();
  // A message of the passes; one that ends the import (siempre) is shown
  // also after the first kMensajesMostrados.
  void AgregarLog(const QString& texto, bool siempre = false);
  void VaciarLog();
  void PonerRango(int minimo, qint64 maximo);
  void PonerValor(qint64 valor);
  static void SinPintarYa(QWidget* w, const std::function<void()>& cambio);

  void EscribirResultado(bool exito);
  void CerrarImportacion(bool exito);
  void CancelarImportacion();

  // The verification chain and the load.
  std::vector<CampoFormato> LeerFormato(const QString& sql);
  const std::vector<Indice>& LeerIndices(long lista);
  void VerificarCarga(const QString& archivo);
  void VerificarFormato();
  void VerificarTipos();
  void VerificarCampo(long n, const CampoFormato& c, QStringView texto, bool& fallo);
  void CargarArchivo();
  void BorrarImportados();

  // The controls the import touches at every line, looked up once.
  forms::BarraProgreso* barra_ = nullptr;
  // The pace of the yields and of the bar, the window's own: when the pending
  // events were last served (the yields serve them again only some tens of
  // milliseconds after any serving of the import, the result view's own paint
  // before the passes included) and when the bar last took a value, with the
  // counts of calls between two looks at each clock.
  QElapsedTimer servido_, valorPuesto_;
  unsigned vueltasCeder_ = 0, vueltasValor_ = 0;
  QString log_;
  // The messages of the import on the disk, not in memory, once they are
  // more than the box shows, and how many; log_ holds the shown ones from
  // desde_ to hasta_ (the note of the rest included), between the result
  // block and the end line. incon_: the load's InconImport.txt.
  std::unique_ptr<ArchivoLateral> completo_, incon_;
  // The program folder's free space, one budget for both files of a load.
  std::shared_ptr<EspacioCarpeta> espacio_;
  std::shared_ptr<EspacioCarpeta> Espacio();
  long mensajes_ = 0;
  qsizetype desde_ = 0, hasta_ = 0;
  bool restoDicho_ = false;
  bool enInconsistencias_ = false;  // some of them are the load's, in InconImport.txt
  QString archivo_;
  bool importando_ = false;
  bool resultados_ = false;
  long importadosMostrados_ = 0;
  std::map<long, std::vector<Indice>> indices_;
  // The catalog's layout, read once an import by the line-length pass and
  // used by the passes after it: the catalog is not written while it runs.
  std::vector<CampoFormato> formato_;
  // The file's lines, read once by the first pass for all of them, and its size.
  std::vector<QString> lineas_;
  qint64 tamanio_ = 0;
};

}  // namespace kvx::audit
