#pragma once
// The main window: the taxpayer's name before "K.V.X. - Kvantor", the MDI
// area where the procedure list lives, and the Archivo, Herramientas and
// Ayuda menus. Its start runs the splash with the start-up; closing it runs
// the closing window with the compaction.

#include <QMainWindow>
#include <QStringList>

#include "common/Textos.h"

class QAction;
class QMdiArea;

namespace kvx::shell {

class frm_mdi : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr const char* kTitulo = kvx::textos::TituloDelPrograma;
  frm_mdi();
  ~frm_mdi() override;

  // The start-up: separators, picture window, splash with the start-up steps,
  // then caption, welcome message and procedure list. False when the run must
  // end (the window is not shown then).
  bool Iniciar(const QStringList& argumentos);

  QMdiArea* AreaMdi() const { return area_; }
  // Menu entries by their names (mnu_Recontru, mnu_RecontruAvaluo,
  // mnuImportaTEKUN_LORBE, mnuSalir, mnuCalculadora, mnuAyudaContenido, mnuAcercaDe).
  QAction* Menu(const QString& nombre) const;
  // Whether the shut-down compaction succeeded (after the window closed).
  bool CompactoAlCerrar() const { return compacto_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CrearMenus();
  void MostrarListaTramites();
  void RecargarListaTramites();
  void mnuCalculadora_Click();
  // Whether the windows in the middle of an edit may drop it (asked).
  bool DejarEdiciones();
  QMdiArea* area_ = nullptr;
  bool iniciado_ = false;
  bool cerrado_ = false;
  bool compacto_ = false;
};

}  // namespace kvx::shell
