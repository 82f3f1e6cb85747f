/*
 * Paints laid-out pages on whatever painter or paged device it is given. GuardarPdf sets up a PDF
 * writer and hands it to Imprimir, which fixes the paper, opens one painter and calls Pintar for
 * each page in turn.
 */
#include "platform/report/Documento.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace kvx::report {

void Documento::Pintar(QPainter& p, int pagina, const QRectF& destino) const {
  if (pagina < 0 || pagina >= paginas.size()) return;
  const QSizeF t = Tamanio();
  p.save();
  p.translate(destino.topLeft());
  // Each axis is scaled on its own: a portrait page, 2100 units wide, in a rectangle 1050 wide is
  // drawn at 0.5.
  p.scale(destino.width() / t.width(), destino.height() / t.height());
  QFont fuente(QStringLiteral("DejaVu Sans"));
  for (const Trazo& z : paginas[pagina]) {
    switch (z.tipo) {
      case Trazo::Linea:
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(z.r.topLeft(), z.r.bottomRight());
        break;
      case Trazo::Marco:
        p.setPen(QPen(Qt::black, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(z.r);
        break;
      case Trazo::Texto:
        // Qt refuses a pixel size of zero, so a height below 1 becomes 1.
        fuente.setPixelSize(qMax(1, int(z.alto)));
        fuente.setBold(z.negrita);
        p.setFont(fuente);
        p.setPen(Qt::black);
        p.drawText(z.r, z.alinear | Qt::AlignVCenter | Qt::TextSingleLine, z.texto);
        break;
    }
  }
  p.restore();
}

bool Documento::Imprimir(QPagedPaintDevice& d) const {
  d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), apaisada ? QPageLayout::Landscape : QPageLayout::Portrait,
                              QMarginsF(0, 0, 0, 0)));
  QPainter p;
  if (!p.begin(&d)) return false;
  const QRectF area(0, 0, d.width(), d.height());
  for (int i = 0; i < paginas.size(); ++i) {
    // A paged device starts with its first page open, so a new one is asked for only between
    // pages.
    if (i > 0) d.newPage();
    Pintar(p, i, area);
  }
  return p.end();
}

bool Documento::GuardarPdf(const QString& archivo) const {
  QPdfWriter w(archivo);
  w.setTitle(titulo);
  w.setCreator(QStringLiteral("KVX"));
  w.setResolution(300);
  return Imprimir(w);
}

}  // namespace kvx::report
