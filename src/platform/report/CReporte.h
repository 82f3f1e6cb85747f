#pragma once
// The report control: the settings a window gives before a run, and the run
// action. A run loads the template named by ReportFileName, applies the
// formula lines and the selection, reads the template's tables and sends the
// pages to the destination: 0 a preview window, 1 the printer, 2 a PDF file.
// It answers 0 or an engine code (Errores.h); the text is in LastErrorString.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

#include "platform/report/VistaReporte.h"

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::report {



class CReporte {
 public:
  CReporte();
  ~CReporte();
  CReporte(const CReporte&) = delete;
  CReporte& operator=(const CReporte&) = delete;

  QString ReportFileName;
  QString WindowTitle;
  QString SelectionFormula;
  int Destination = 0;
  QString PrintFileName;  // destination 2: the PDF file to write (must not exist)

  // Formula lines 0 to 3 (more are accepted): "name = value"; empty = none.
  void SetFormulas(int indice, const QString& linea);
  QString Formulas(int indice) const;
  int CantidadFormulas() const { return int(formulas_.size()); }

  // The password of the report's data. Kept only for the run: it cannot be
  // read back, and it is never logged or shown.
  void SetPassword(const QString& clave) { clave_ = clave; }

  // The preview as a child of a window, at a place and size in pixels
  // (a width or height of 0 fills the parent).
  QWidget* WindowParent = nullptr;
  int WindowLeft = 0, WindowTop = 0, WindowWidth = 0, WindowHeight = 0;
  // The preview's page navigation bar (the display option windows switch off).
  bool WindowShowNavigationCtls = true;
  // The preview's own print button (a window with its own print button switches it off).
  bool WindowShowPrintBtn = true;

  // The connection a run through SetAction uses (ImprimirReporte names its own).
  void SetConexion(kvx::db::CBaseDatos* base) { base_ = base; }
  // Action 1 runs the report now; answers its code. Other values do nothing.
  int SetAction(int accion);

  int LastErrorNumber = 0;
  QString LastErrorString;

  // The preview this control opened last (nullptr once it is closed).
  VistaReporte* UltimaVista() const { return vista_; }

 private:
  friend Documento Preparar(kvx::db::CBaseDatos& base, CReporte& reporte);
  friend int EjecutarReporte(kvx::db::CBaseDatos& base, CReporte& reporte);
  std::array<QString, 4> formulas_;
  QString clave_;
  kvx::db::CBaseDatos* base_ = nullptr;
  QPointer<VistaReporte> vista_;
};

// The pages of a run (what the two runs below share). Raises ErrorReporte.
Documento Preparar(kvx::db::CBaseDatos& base, CReporte& reporte);

// The engine's run (what CBaseDatos::ImprimirReporte calls).
int EjecutarReporte(kvx::db::CBaseDatos& base, CReporte& reporte);

// One print of several reports in a row (the two sheets of the work papers):
// the password setting is read once, when the print starts, and every run
// made while it lasts checks the password it was given against that reading,
// as a run on its own checks it against the setting read when it starts. A
// setting changed before the print started is seen by all of its runs.
class UnaImpresion {
 public:
  UnaImpresion();
  ~UnaImpresion();
  UnaImpresion(const UnaImpresion&) = delete;
  UnaImpresion& operator=(const UnaImpresion&) = delete;
  // The setting as the print read it (what its runs are given).
  const QString& Clave() const { return clave_; }

 private:
  QString clave_;
  const UnaImpresion* anterior_;
};

// How many runs the engine has made since the program started, failed ones
// too (tests and benchmarks count the runs behind a window's opening).
long CorridasDelMotor();

// A run without its destination (benchmarks): the pages it lays out, and 0 or
// its code, as LastErrorNumber and LastErrorString give it too.
int ComponerReporte(kvx::db::CBaseDatos& base, CReporte& reporte, Documento& paginas);

// Makes CBaseDatos::ImprimirReporte use this engine (done by every CReporte).
void InstalarMotor();

// Closes the databases beside the templates that runs keep open between them
// (the program calls it when it closes its own databases).
void SoltarBasesDeInformes();

// Tests: printing goes to this PDF file instead of a printer (empty = printer).
void DesviarImpresora(const QString& archivoPdf);

}  // namespace kvx::report
