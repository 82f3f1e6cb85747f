#pragma once
// The preview of a run: one page at a time with page navigation, zoom, print
// (the printer dialog) and save as PDF. A top-level window titled with the
// report's window title, or a child of the window the control names.

#include <QWidget>

#include <memory>

#include "platform/forms/RetornoTeclas.h"
#include "platform/report/Documento.h"

class QComboBox;
class QPrintDialog;
class QPrinter;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kvx::report {

// Qt's printer dialog as the program shows it: in Spanish where Qt's own
// translation leaves words in English ("Pages", the two-sided options), and
// its page boxes named for a screen reader ("Desde la página", "Hasta la
// página"; Qt names both after their frame).
std::unique_ptr<QPrintDialog> DialogoImpresion(QPrinter& impresora, QWidget* padre);

class VistaReporte : public QWidget {
  Q_OBJECT
 public:
  VistaReporte(Documento doc, bool navegacion, bool botonImprimir = true, QWidget* padre = nullptr);

  const Documento& Doc() const { return doc_; }
  int Paginas() const { return int(doc_.paginas.size()); }
  int PaginaActual() const { return pagina_; }  // 0-based
  void IrA(int pagina);
  int Zoom() const { return zoom_; }
  void SetZoom(int porcentaje);
  // The printer dialog, then the pages to the chosen printer.
  void Imprimir();
  // Asks for a file (dialog service) and writes the pages there as PDF.
  void GuardarComoPdf();
  // The width that shows the current page whole across at the current zoom:
  // the page, the frame of its scrolled area and a vertical scroll bar.
  int AnchoParaLaHoja() const;

 protected:
  // Shown as a window of its own, it gives the keys back where they were
  // when it opened once it closes.
  void hideEvent(QHideEvent* e) override;
  // Shown as a window of its own, it opens with the keys on the page, where
  // the arrows and the page keys scroll it.
  void showEvent(QShowEvent* e) override;

 private:
  void Mostrar();

  forms::RetornoTeclas retorno_;  // where the keys were when the preview opened
  // The order of the previews' making: the work papers open their sheets
  // together, and the sheet made last is the one in front.
  unsigned long orden_ = 0;

  Documento doc_;
  int pagina_ = 0;
  int zoom_ = 100;
  QLabel* hoja_ = nullptr;
  QLabel* indicador_ = nullptr;
  QScrollArea* area_ = nullptr;
  QComboBox* zoomCombo_ = nullptr;
  QPushButton *primera_ = nullptr, *anterior_ = nullptr, *siguiente_ = nullptr, *ultima_ = nullptr;
};

}  // namespace kvx::report
