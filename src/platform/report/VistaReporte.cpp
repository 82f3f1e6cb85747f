#include "platform/report/VistaReporte.h"

#include <QShortcut>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>
#include <QHideEvent>
#include <QShowEvent>
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "platform/forms/BarraTitulo.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kGuardarComoPdf[] = "Guardar como PDF";

}  // namespace

namespace kvx::report {

namespace {
// The windows' command button: Enter presses it when it has the focus.
QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* b = new forms::BotonComando(texto, padre);
  b->setObjectName(nombre);
  b->setAccessibleName(nombre);
  return b;
}
// What a screen reader calls the page shown: its place among the pages, after
// the sheet of the work papers its title names ("Hoja 1, página 1 de 2").
QString NombreDePagina(const Documento& doc, int pagina) {
  static const QRegularExpression kHoja(QStringLiteral("\\(Hoja (\\d+)\\)"));
  const QString lugar = QStringLiteral("página %1 de %2").arg(pagina + 1).arg(qMax(1, int(doc.paginas.size())));
  const QRegularExpressionMatch m = kHoja.match(doc.titulo);
  if (m.hasMatch()) return QStringLiteral("Hoja %1, ").arg(m.captured(1)) + lugar;
  return lugar.left(1).toUpper() + lugar.mid(1);
}

// The texts of a page as they are read on it: line by line from the top, each
// line from the left (texts whose tops fall within half a line are one line).
QString TextoDePagina(const Documento& doc, int pagina) {
  if (pagina < 0 || pagina >= doc.paginas.size()) return QString();
  std::vector<const Trazo*> textos;
  for (const Trazo& t : doc.paginas[pagina])
    if (t.tipo == Trazo::Texto && !t.texto.trimmed().isEmpty()) textos.push_back(&t);
  std::stable_sort(textos.begin(), textos.end(), [](const Trazo* a, const Trazo* b) { return a->r.top() < b->r.top(); });
  QStringList lineas;
  std::vector<const Trazo*> linea;
  auto cerrar = [&] {
    std::stable_sort(linea.begin(), linea.end(), [](const Trazo* a, const Trazo* b) { return a->r.left() < b->r.left(); });
    QStringList partes;
    for (const Trazo* t : linea) partes << t->texto.simplified();
    if (!partes.isEmpty()) lineas << partes.join(QStringLiteral("  "));
    linea.clear();
  };
  for (const Trazo* t : textos) {
    if (!linea.empty() && t->r.top() - linea.front()->r.top() > linea.front()->alto / 2) cerrar();
    linea.push_back(t);
  }
  cerrar();
  return lineas.join(u'\n');
}
}  // namespace

VistaReporte::VistaReporte(Documento doc, bool navegacion, bool botonImprimir, QWidget* padre) : QWidget(padre), doc_(std::move(doc)) {
  static unsigned long hechas = 0;
  orden_ = ++hechas;
  setObjectName(QStringLiteral("VistaReporte"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* barra = new QWidget(this);
  auto* h = new QHBoxLayout(barra);
  h->setContentsMargins(4, 2, 4, 2);
  primera_ = Boton(QStringLiteral("|<"), QStringLiteral("Primera página"), barra);
  anterior_ = Boton(QStringLiteral("<"), QStringLiteral("Página anterior"), barra);
  indicador_ = new QLabel(barra);
  siguiente_ = Boton(QStringLiteral(">"), QStringLiteral("Página siguiente"), barra);
  ultima_ = Boton(QStringLiteral(">|"), QStringLiteral("Última página"), barra);
  zoomCombo_ = new QComboBox(barra);
  zoomCombo_->setAccessibleName(QStringLiteral("Zoom"));
  for (int z : {50, 75, 100, 150, 200}) zoomCombo_->addItem(QStringLiteral("%1 %").arg(z), z);
  zoomCombo_->setCurrentIndex(2);
  auto* imprimir = Boton(QStringLiteral("Imprimir..."), QStringLiteral("Imprimir"), barra);
  auto* pdf = Boton(QStringLiteral("Guardar PDF..."), QString::fromUtf8(kGuardarComoPdf), barra);
  for (QWidget* w : std::initializer_list<QWidget*>{primera_, anterior_, indicador_, siguiente_, ultima_})
    w->setVisible(navegacion), h->addWidget(w);
  h->addWidget(zoomCombo_);
  h->addStretch();
  imprimir->setVisible(botonImprimir);
  h->addWidget(imprimir);
  h->addWidget(pdf);
  v->addWidget(barra);
  area_ = new QScrollArea(this);
  area_->setAlignment(Qt::AlignHCenter);
  area_->setBackgroundRole(QPalette::Dark);
  hoja_ = new QLabel;
  area_->setWidget(hoja_);
  v->addWidget(area_, 1);

  connect(primera_, &QPushButton::clicked, this, [this] { IrA(0); });
  connect(anterior_, &QPushButton::clicked, this, [this] { IrA(pagina_ - 1); });
  connect(siguiente_, &QPushButton::clicked, this, [this] { IrA(pagina_ + 1); });
  connect(ultima_, &QPushButton::clicked, this, [this] { IrA(Paginas() - 1); });
  connect(zoomCombo_, &QComboBox::currentIndexChanged, this,
          [this](int i) { SetZoom(zoomCombo_->itemData(i).toInt()); });
  connect(imprimir, &QPushButton::clicked, this, &VistaReporte::Imprimir);
  connect(pdf, &QPushButton::clicked, this, &VistaReporte::GuardarComoPdf);
  setWindowTitle(doc_.titulo);
  if (!padre) forms::TituloSinGestor(this);
  // Shown as a window of its own, Escape closes it, as its close box does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (isWindow()) close();
  });
  Mostrar();
}

int VistaReporte::AnchoParaLaHoja() const {
  return hoja_->width() + 2 * area_->frameWidth() + area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
}

void VistaReporte::IrA(int pagina) {
  pagina_ = qBound(0, pagina, qMax(0, Paginas() - 1));
  Mostrar();
}

void VistaReporte::SetZoom(int porcentaje) {
  zoom_ = qBound(25, porcentaje, 400);
  const int i = zoomCombo_->findData(zoom_);
  if (i >= 0 && i != zoomCombo_->currentIndex()) zoomCombo_->setCurrentIndex(i);
  Mostrar();
}

void VistaReporte::Mostrar() {
  // 100 % shows the page at about 96 pixels an inch.
  const QSizeF t = doc_.Tamanio();
  const double escala = zoom_ / 100.0 * 96.0 / 254.0;
  QImage img(QSize(int(t.width() * escala), int(t.height() * escala)), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    doc_.Pintar(p, pagina_, QRectF(0, 0, img.width(), img.height()));
  }
  hoja_->setPixmap(QPixmap::fromImage(img));
  hoja_->resize(img.size());
  indicador_->setText(QString(kvx::forms::textos::PaginaDeTotal).arg(pagina_ + 1).arg(Paginas()));
  // The page is a picture: a screen reader is told which page it is and what
  // it says, on the picture and on the scrolled area that takes the keys.
  const QString nombre = NombreDePagina(doc_, pagina_), texto = TextoDePagina(doc_, pagina_);
  for (QWidget* w : {static_cast<QWidget*>(hoja_), static_cast<QWidget*>(area_)}) {
    w->setAccessibleName(nombre);
    w->setAccessibleDescription(texto);
  }
  primera_->setEnabled(pagina_ > 0);
  anterior_->setEnabled(pagina_ > 0);
  siguiente_->setEnabled(pagina_ + 1 < Paginas());
  ultima_->setEnabled(pagina_ + 1 < Paginas());
}

std::unique_ptr<QPrintDialog> DialogoImpresion(QPrinter& impresora, QWidget* padre) {
  auto dialogo = std::make_unique<QPrintDialog>(&impresora, padre);
  forms::TituloSinGestor(dialogo.get());
  // Qt's widgets by their names in its dialog: the text shown, and the name
  // told to a screen reader.
  struct Texto {
    const char* control;
    const char* caption;
    const char* nombre;
    const char* descripcion = nullptr;  // its tip, and what a screen reader says of it
  };
  static const Texto kTextos[] = {
      {"pagesRadioButton", "Páginas", nullptr},
      {"pagesLineEdit", nullptr, "Páginas",
       "Indique las páginas o los intervalos separados por comas; un intervalo son dos números unidos por un guion. "
       "Por ejemplo: 3,5-7."},
      {"from", nullptr, "Desde la página"},
      {"to", nullptr, "Hasta la página"},
      {"duplex", "Impresión a doble cara", nullptr},
      {"noDuplex", "No", nullptr},
      {"duplexLong", "Encuadernado por el lado largo", nullptr},
      {"duplexShort", "Encuadernado por el lado corto", nullptr},
  };
  for (const Texto& t : kTextos) {
    QWidget* w = dialogo->findChild<QWidget*>(QLatin1String(t.control));
    if (!w) continue;
    if (t.caption) {
      if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(QString::fromUtf8(t.caption));
      else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(QString::fromUtf8(t.caption));
    }
    if (t.nombre) w->setAccessibleName(QString::fromUtf8(t.nombre));
    if (t.descripcion) {
      w->setToolTip(QString::fromUtf8(t.descripcion));
      w->setAccessibleDescription(QString::fromUtf8(t.descripcion));
    }
  }
  return dialogo;
}

void VistaReporte::Imprimir() {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setDocName(doc_.titulo);
  const std::unique_ptr<QPrintDialog> dialogo = DialogoImpresion(impresora, this);
  const forms::RetornoTeclas retorno(this);
  const bool aceptado = dialogo->exec() == QDialog::Accepted;
  dialogo->hide();
  retorno.Devolver();
  if (!aceptado) return;
  if (!doc_.Imprimir(impresora))
    forms::MsgBox(QStringLiteral("No se pudo imprimir el informe."), forms::vbCritical, QString(kvx::forms::textos::TituloError));
}

void VistaReporte::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (isWindow() && !e->spontaneous() && !isAncestorOf(focusWidget())) area_->setFocus(Qt::OtherFocusReason);
}

void VistaReporte::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (!isWindow() || e->spontaneous()) return;
  // After the hide is over (the preview may be on its way to deletion). While
  // another preview is still up (the other sheet of the work papers, made
  // with this one), the keys go to it, the one made last, as the window
  // below on the screen: giving them to the window the set was opened from
  // would, under a window manager, raise that window over the sheet still
  // to be read.
  QTimer::singleShot(0, qApp, [retorno = retorno_, yo = QPointer<VistaReporte>(this)] {
    VistaReporte* otra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* v = qobject_cast<VistaReporte*>(w);
      if (v && v != yo && v->isVisible() && (!otra || v->orden_ > otra->orden_)) otra = v;
    }
    if (!otra) {
      retorno.Devolver();
      return;
    }
    forms::ActivarVentana(otra);
    if (!otra->focusWidget() || !otra->focusWidget()->isVisible()) otra->area_->setFocus(Qt::OtherFocusReason);
  });
}

void VistaReporte::GuardarComoPdf() {
  forms::OpcionesArchivo o;
  o.titulo = QString::fromUtf8(kGuardarComoPdf);
  o.filtro = QStringLiteral("Documentos PDF|*.pdf");
  o.confirmarSobrescribir = true;
  QString ruta = forms::ServicioDialogos::GuardarArchivo(this, o);
  if (ruta.isEmpty()) return;
  if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) ruta += QStringLiteral(".pdf");
  if (!doc_.GuardarPdf(ruta))
    forms::MsgBox(QStringLiteral("No se pudo guardar el archivo ") + ruta, forms::vbCritical, QString(kvx::forms::textos::TituloError));
}

}  // namespace kvx::report
