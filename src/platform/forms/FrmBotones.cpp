/*
 * Paints a strip picture and a set of keyed button icons in memory, then hands them to other
 * windows. The constructor does all the drawing once; the remaining methods just read pic_manten
 * and imgIconos. Each icon goes through Icono, which paints the tile and then calls the glyph's
 * own drawing function, with Letras as the variant for short words.
 */
#include "platform/forms/FrmBotones.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/forms/Arbol.h"

namespace kvx::forms {
namespace {

// One button picture: a rounded tile with a glyph of its own.
QPixmap Icono(const QColor& fondo, const std::function<void(QPainter&)>& dibujo) {
  QPixmap p(32, 32);
  // A new pixmap has undefined contents, so it is cleared first; the corners outside the rounded
  // tile stay transparent.
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(fondo.darker(150), 1));
  g.setBrush(fondo);
  // The half-pixel offset puts the one-pixel outline on whole pixels: centred on 1.5, it covers 1
  // to 2.
  g.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  // Set after the tile is painted, so every glyph starts with a thick white pen and no fill;
  // rectangles and ellipses come out as outlines.
  g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  g.setBrush(Qt::NoBrush);
  dibujo(g);
  return p;
}

QPixmap Letras(const QColor& fondo, const QString& texto) {
  return Icono(fondo, [&](QPainter& g) {
    QFont f = g.font();
    f.setBold(true);
    // Three letters such as "XML" get 9 pixels to fit the 28-pixel box; one or two, such as "IV",
    // get 13.
    f.setPixelSize(texto.size() > 2 ? 9 : 13);
    g.setFont(f);
    g.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, texto);
  });
}

}  // namespace

frm_botones::frm_botones() {
  setObjectName(QStringLiteral("frm_botones"));
  setWindowTitle(QStringLiteral("frm_botones"));
  pic_manten = new QLabel(this);
  pic_manten->setObjectName(QStringLiteral("pic_manten"));
  QPixmap tira(72, 480);
  {
    // The painter lives in its own block so that it has finished with the pixmap before the label
    // takes it.
    QPainter g(&tira);
    QLinearGradient grad(0, 0, 72, 0);
    grad.setColorAt(0, QColor(0x2f, 0x4f, 0x7f));
    grad.setColorAt(1, QColor(0x8f, 0xaf, 0xd7));
    g.fillRect(tira.rect(), grad);
    g.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Each line drops 36 pixels across the width, so the last ones run past the bottom edge and
    // are clipped: the one from 468 would end at 504.
    for (int y = 0; y < 480; y += 12) g.drawLine(0, y, 72, y + 36);
  }
  pic_manten->setPixmap(tira);
  pic_manten->resize(tira.size());

  imgIconos = new ListaImagenes(this);
  imgIconos->setObjectName(QStringLiteral("imgIconos"));
  const QColor verde(0x2e, 0x8b, 0x57), azul(0x33, 0x66, 0xaa), rojo(0xb2, 0x22, 0x22), gris(0x55, 0x5f, 0x6a),
      naranja(0xd2, 0x69, 0x1e), violeta(0x6a, 0x3d, 0x9a);
  // Glyph coordinates are pixels of the 32 by 32 tile. The key is what PonerImagen looks up, so it
  // must match the text callers pass.
  imgIconos->Add(QStringLiteral("A"), Icono(verde, [](QPainter& g) { g.drawLine(16, 8, 16, 24); g.drawLine(8, 16, 24, 16); }));
  imgIconos->Add(QStringLiteral("M"), Icono(azul, [](QPainter& g) { g.drawLine(9, 23, 22, 10); g.drawLine(8, 24, 11, 24); }));
  imgIconos->Add(QStringLiteral("E"), Icono(rojo, [](QPainter& g) { g.drawLine(8, 16, 24, 16); }));
  imgIconos->Add(QStringLiteral("O"), Icono(verde, [](QPainter& g) { g.drawPolyline(QPolygonF({{8, 16}, {14, 22}, {24, 10}})); }));
  imgIconos->Add(QStringLiteral("C"), Icono(rojo, [](QPainter& g) { g.drawLine(10, 10, 22, 22); g.drawLine(22, 10, 10, 22); }));
  imgIconos->Add(QStringLiteral("S"), Icono(gris, [](QPainter& g) {
    g.drawRect(QRectF(8, 8, 10, 16));
    g.drawLine(14, 16, 25, 16);
    g.drawPolyline(QPolygonF({{21, 12}, {25, 16}, {21, 20}}));
  }));
  imgIconos->Add(QStringLiteral(">"), Icono(azul, [](QPainter& g) { g.drawPolyline(QPolygonF({{12, 8}, {20, 16}, {12, 24}})); }));
  imgIconos->Add(QStringLiteral("<"), Icono(azul, [](QPainter& g) { g.drawPolyline(QPolygonF({{20, 8}, {12, 16}, {20, 24}})); }));
  imgIconos->Add(QStringLiteral("X"), Letras(naranja, QStringLiteral("XML")));
  imgIconos->Add(QStringLiteral("G"), Letras(naranja, QStringLiteral("ZIP")));
  imgIconos->Add(QStringLiteral("IT"), Letras(gris, QStringLiteral("IMP")));
  imgIconos->Add(QStringLiteral("IV"), Letras(gris, QStringLiteral("IV")));
  imgIconos->Add(QStringLiteral("IL"), Letras(gris, QStringLiteral("IL")));
  imgIconos->Add(QStringLiteral("ImpT"), Letras(gris, QStringLiteral("TXT")));
  imgIconos->Add(QStringLiteral("ExpT"), Letras(violeta, QStringLiteral("EXP")));
  // Shows the same letters as "IT"; the tile colour tells the two apart.
  imgIconos->Add(QStringLiteral("IMPORTAR"), Letras(violeta, QStringLiteral("IMP")));
  imgIconos->Add(QStringLiteral("F"), Letras(verde, QStringLiteral("FIN")));
  imgIconos->Add(QStringLiteral("P"), Letras(gris, QStringLiteral("PRN")));
  imgIconos->Add(QStringLiteral("B"), Icono(azul, [](QPainter& g) { g.drawEllipse(QRectF(8, 8, 11, 11)); g.drawLine(18, 18, 24, 24); }));
  imgIconos->Add(QStringLiteral("I"), Letras(azul, QStringLiteral("i")));
  // Qt counts arc angles in sixteenths of a degree: this one starts at 30 degrees and spans 300,
  // leaving a gap of 60 on the right.
  imgIconos->Add(QStringLiteral("R"), Icono(verde, [](QPainter& g) { g.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 300 * 16); }));
  // Added twenty-second, with "GS" after it as twenty-third; a picture inserted earlier would
  // shift both positions.
  imgIconos->Add(QStringLiteral("GN"), Icono(azul, [](QPainter& g) {
    g.drawRect(QRectF(7, 9, 18, 14));
    g.drawLine(13, 9, 13, 23);
    g.drawLine(19, 9, 19, 23);
  }));
  imgIconos->Add(QStringLiteral("GS"), Icono(gris, [](QPainter& g) {
    g.drawRect(QRectF(7, 9, 18, 14));
    g.drawLine(13, 9, 13, 23);
  }));
}

QPixmap frm_botones::ImagenManten() const { return pic_manten->pixmap(); }

void frm_botones::CopiarManten(QWidget* picMant) const {
  // A null pointer or a control that is not a label is left as it is.
  if (auto* l = qobject_cast<QLabel*>(picMant)) {
    l->setPixmap(ImagenManten());
    // Stretches the 72 by 480 strip to whatever size the window gave its label.
    l->setScaledContents(true);
  }
}

void frm_botones::PonerImagen(QAbstractButton* boton, const QString& clave) const {
  if (!boton) return;
  boton->setIcon(QIcon(imgIconos->Item(clave)));
  // The 32-pixel drawing is shown scaled down to 24.
  boton->setIconSize(QSize(24, 24));
}

}  // namespace kvx::forms
