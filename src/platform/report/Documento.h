#pragma once
// The laid-out pages of one run: drawing steps in tenths of a millimetre, so
// the same pages paint on the preview, the printer and a PDF file.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace kvx::report {

struct Trazo {
  enum Tipo { Texto, Linea, Marco } tipo = Texto;
  QRectF r;        // tenths of a millimetre
  QString texto;
  double alto = 30;  // font height, tenths of a millimetre
  bool negrita = false;
  int alinear = 0;   // Qt::Alignment flags
};

struct Documento {
  QString titulo;
  bool apaisada = false;
  QList<QList<Trazo>> paginas;

  QSizeF Tamanio() const { return apaisada ? QSizeF(2970, 2100) : QSizeF(2100, 2970); }
  // Paints page i scaled into the painter's device rectangle `destino`.
  void Pintar(QPainter& p, int pagina, const QRectF& destino) const;
  // Every page onto a paged device (printer or PDF writer); false when it cannot paint.
  bool Imprimir(QPagedPaintDevice& dispositivo) const;
  bool GuardarPdf(const QString& archivo) const;
};

}  // namespace kvx::report
