// Every window of the program as the user sees it, in each of its modes, on
// the program's font: every visible caption fits its control, no visible
// control lies over an entry the user can type into, and the title bar
// carries no button the design does not give (the program's windows are fixed
// dialogs without control box, minimise or maximise button).
//
// The procedure's chain windows are listed here; the section windows and the
// graphic steps are the ones registered with the navigator, and the steps of
// the accession and rural-form chains the ones registered with the chain, so
// a window registered later is checked without a change to this file.

#include <QAbstractButton>
#include <QScrollBar>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "platform/forms/BarraTitulo.h"
#include "RecorridoVentanas.h"
#include "audit/frmImpresion.h"
#include "audit/frmSeleccionAuditoria.h"
#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "parcels/frmControl.h"
#include "parcels/frmControlPH.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Aspecto.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmMantenimiento.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "procedure/frmInspectores.h"
#include "procedure/frmPpal.h"
#include "procedure/frmVIL.h"
#include "sections/Cadena.h"
#include "sections/prueba/EntornoSeccion.h"
#include "platform/format/Formato.h"
#include "shell/frm_mdi.h"

namespace kvx {
namespace {

using forms::Ventana;

QString Texto(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(u'&');
  t.replace(u'\x01', u'&');
  return t;
}

int Ancho(const QFontMetrics& fm, const QString& texto) {
  int w = 0;
  for (const QString& l : Texto(texto).split(u'\n')) w = std::max(w, fm.horizontalAdvance(l));
  return w;
}

QString Nombre(const QWidget* w) { return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(); }

// What does not fit: one line per caption cut.
QStringList CaptionsCortados(Ventana& v) {
  QStringList out;
  for (QWidget* w : v.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&v) || w->width() <= 0) continue;
    const QFontMetrics fm = w->fontMetrics();
    int disponible = -1, necesario = 0;
    QString texto;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      texto = l->text();
      if (texto.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(texto)) continue;
      const QRect r = l->contentsRect();
      if (l->wordWrap()) {
        // A wrapped caption fits when its lines fit the height.
        const QRect caja = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, Texto(texto));
        const int lineas = std::max(1, (caja.height() + fm.lineSpacing() / 2) / fm.lineSpacing());
        const int caben = std::max(1, (r.height() + 2) / fm.lineSpacing());
        if (lineas > caben || caja.width() > r.width() + 1)
          out << QString("%1: «%2» needs %3×%4, has %5×%6 (%7 %8px)")
                     .arg(Nombre(w), texto)
                     .arg(caja.width())
                     .arg(caja.height())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(QFontInfo(l->font()).family())
                     .arg(QFontInfo(l->font()).pixelSize());
        continue;
      }
      disponible = r.width();
      necesario = Ancho(fm, texto);
    } else if (auto* b = qobject_cast<forms::BotonComando*>(w)) {
      texto = b->text();
      disponible = b->RectanguloTexto().width();
      necesario = Ancho(fm, texto);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      texto = b->text();
      QStyleOptionButton o;
      o.initFrom(b);
      disponible = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
      necesario = Ancho(fm, texto) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* c = static_cast<QAbstractButton*>(w);
      texto = c->text();
      QStyleOptionButton o;
      o.initFrom(c);
      const QRect r = c->style()->subElementRect(
          qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, c);
      const bool envuelve = qobject_cast<forms::CasillaVerificacion*>(w) || qobject_cast<forms::BotonOpcion*>(w);
      if (envuelve && forms::CaptionEnVariasLineas(c, r)) {
        // Drawn wrapped: the lines must fit the box's height.
        const QRect caja = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, Texto(texto));
        if (caja.height() > r.height() + 1 || caja.width() > r.width() + 1)
          out << QString("%1: «%2» needs %3×%4 wrapped, has %5×%6")
                     .arg(Nombre(w), Texto(texto)).arg(caja.width()).arg(caja.height()).arg(r.width()).arg(r.height());
        continue;
      }
      disponible = r.width();
      necesario = Ancho(fm, texto);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      texto = g->title();
      disponible = g->width() - 8;
      necesario = Ancho(fm, texto);
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
      QHeaderView* h = t->horizontalHeader();
      if (!h || !h->isVisibleTo(&v) || !t->model()) continue;
      const QFontMetrics hf = h->fontMetrics();
      for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
        const QString cab = t->model()->headerData(i, Qt::Horizontal).toString();
        if (cab.isEmpty()) continue;
        const int n = hf.horizontalAdvance(cab) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        if (n > h->sectionSize(i))
          out << QString("%1 column %2: «%3» needs %4, has %5").arg(Nombre(w)).arg(i).arg(cab).arg(n).arg(h->sectionSize(i));
      }
      // The rows' texts: a plain one-line cell is not cut to "…".
      const QFontMetrics cf = t->fontMetrics();
      const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
      for (int f = 0; f < std::min(t->model()->rowCount(), 50); ++f)
        for (int i = 0; i < h->count(); ++i) {
          if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
          const QModelIndex x = t->model()->index(f, i);
          const QString celda = x.data(Qt::DisplayRole).toString();
          if (celda.isEmpty() || celda.contains(u'\n') || !x.data(Qt::DecorationRole).isNull() ||
              x.data(Qt::CheckStateRole).isValid())
            continue;
          const int n = cf.horizontalAdvance(celda) + margen;
          if (n > h->sectionSize(i))
            out << QString("%1 row %2 column %3: «%4» needs %5, has %6")
                       .arg(Nombre(w)).arg(f).arg(i).arg(celda).arg(n).arg(h->sectionSize(i));
        }
      continue;
    } else {
      continue;
    }
    if (Texto(texto).trimmed().isEmpty()) continue;
    if (necesario > disponible)
      out << QString("%1: «%2» needs %3, has %4").arg(Nombre(w), Texto(texto)).arg(necesario).arg(disponible);
  }
  return out;
}

// The part of a control that shows: a label's text where its alignment puts
// it, every other control whole; in the coordinates of `en`.
QRect Dibujado(QWidget* w, QWidget* en) {
  QRect r = w->rect();
  if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull())
    r = l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()), l->isEnabled(),
                                 Texto(l->text()));
  return QRect(w->mapTo(en, r.topLeft()), r.size());
}

// Controls that cross the border their frame draws: a caption on the line,
// option buttons half out of their box.
QStringList BordesCruzados(Ventana& v) {
  QStringList out;
  for (forms::Marco* g : v.findChildren<forms::Marco*>()) {
    // A frame with a style sheet is drawn without its line.
    if (!g->isVisibleTo(&v) || !g->styleSheet().isEmpty()) continue;
    const QRect borde = g->Borde();
    const QRect dentro = borde.adjusted(2, 2, -2, -2);
    for (QObject* h : g->children()) {
      auto* c = qobject_cast<QWidget*>(h);
      if (!c || !c->isVisibleTo(&v) || c->width() <= 0 || c->height() <= 0) continue;
      const QRect r = Dibujado(c, g);
      if (r.intersects(borde) && !dentro.contains(r))
        out << QString("%1 at %2,%3 %4x%5 crosses the border of %6 (%7,%8 %9x%10)")
                   .arg(Nombre(c)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(Nombre(g))
                   .arg(borde.x()).arg(borde.y()).arg(borde.width()).arg(borde.height());
    }
  }
  return out;
}

bool EsEntrada(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
         qobject_cast<QTextEdit*>(w);
}

// The child of `ancestro` on the way down to `w` (w itself when a child).
QWidget* HijoHacia(QWidget* ancestro, QWidget* w) {
  while (w && w->parentWidget() != ancestro) w = w->parentWidget();
  return w;
}

// Whether `arriba` is drawn (and takes the clicks) above `abajo`.
bool EstaEncima(QWidget* arriba, QWidget* abajo) {
  for (QWidget* a = abajo->parentWidget(); a; a = a->parentWidget()) {
    if (!a->isAncestorOf(arriba)) continue;
    QWidget* ha = HijoHacia(a, arriba);
    QWidget* hb = HijoHacia(a, abajo);
    const QObjectList& hijos = a->children();
    return hijos.indexOf(ha) > hijos.indexOf(hb);
  }
  return false;
}

QStringList EntradasTapadas(Ventana& v) {
  QStringList out;
  const std::vector<QWidget*> controles = v.Controles();
  for (QWidget* e : controles) {
    if (!EsEntrada(e) || !e->isVisibleTo(&v) || !e->isEnabled()) continue;
    const QRect re(e->mapTo(&v, QPoint(0, 0)), e->size());
    for (QWidget* w : controles) {
      if (w == e || !w->isVisibleTo(&v) || w->isAncestorOf(e) || e->isAncestorOf(w)) continue;
      if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
      const QRect rw(w->mapTo(&v, QPoint(0, 0)), w->size());
      const QRect comun = re.intersected(rw);
      if (comun.width() <= 2 || comun.height() <= 2) continue;
      if (EstaEncima(w, e)) out << QString("%1 covers %2").arg(Nombre(w), Nombre(e));
    }
  }
  return out;
}

// The buttons the window's help page names by caption that the window does
// not have: a help that sends the user to a button they cannot find.
QStringList BotonesDeLaAyudaQueFaltan(Ventana& v) {
  const QString archivo = forms::Ayuda::Archivo().isEmpty() ? QStringLiteral("HelpKVX") : forms::Ayuda::Archivo();
  if (v.HelpContextID <= 0) return {};  // the help's contents page, which names no window's buttons
  QString pagina = forms::Ayuda::Pagina(archivo, int(v.HelpContextID));
  if (pagina == forms::Ayuda::Pagina(archivo, 0)) return {};
  // The keys paragraph every page shares names keys (Alt), not buttons.
  pagina.remove(QRegularExpression("<h2>Teclas</h2>.*", QRegularExpression::DotMatchesEverythingOption));
  pagina.remove(QRegularExpression("<[^>]*>"));
  QStringList captions;
  for (QAbstractButton* b : v.findChildren<QAbstractButton*>()) captions << Texto(b->text()).trimmed();
  QStringList out;
  for (const char* boton : {"Agre", "Alt", "Mod", "Elim", "Eli", "Baja", "Acep", "Canc", "Salir", "Siguiente",
                            "Anterior", "XML", "Impr", "Copiar", "Pegar", "Adjunta Plano"})
    if (pagina.contains(QRegularExpression(QString("\\b%1\\b").arg(QRegularExpression::escape(boton)))) &&
        !captions.contains(QString(boton)))
      out << QString("its help (page %1) names the button «%2», which it has not").arg(v.HelpContextID).arg(boton);
  return out;
}

constexpr Qt::WindowFlags kBotones = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                     Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;

// The title-bar buttons of the window (of its frame in the main window).
QString Botones(Ventana& v) {
  QWidget* marco = v.window() == &v ? static_cast<QWidget*>(&v) : nullptr;
  for (QWidget* p = v.parentWidget(); p && !marco; p = p->parentWidget())
    if (qobject_cast<QMdiSubWindow*>(p)) marco = p;
  if (!marco) marco = v.window();
  QStringList b;
  const Qt::WindowFlags f = marco->windowFlags();
  if (!(f & Qt::CustomizeWindowHint) && !(f & Qt::FramelessWindowHint)) return "all (no customised title bar)";
  if (f & Qt::WindowMinimizeButtonHint) b << "min";
  if (f & Qt::WindowMaximizeButtonHint) b << "max";
  if (f & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) b << "close";
  return b.join(u' ');
}

class TodasLasVentanas : public RecorridoVentanas {
 protected:
  // Every check, in every mode the window has, then the window unloaded.
  void Revisar(Ventana& v, const QString& donde, const QString& botonesEsperados = QString()) override {
    SCOPED_TRACE(donde.toStdString());
    ++revisadas_;
    std::vector<std::pair<QString, long>> modos{{"as shown", -1}};
    if (qobject_cast<forms::FrmMantenimiento*>(&v))
      modos = {{"Consulta", forms::Consulta}, {"Alta", forms::Alta}, {"Modificacion", forms::Modificacion},
               {"ConsultaVacia", forms::ConsultaVacia}};
    for (const auto& [nombre, modo] : modos) {
      if (modo >= 0) vgo_Utiles().AplicarModo(&v, QString::number(modo), true, true);
      const QString en = donde + " [" + nombre + "]";
      // KVX_CAPTURAS=<folder> keeps a picture of every window in every mode, to look at.
      if (const QString carpeta = qEnvironmentVariable("KVX_CAPTURAS"); !carpeta.isEmpty())
        v.grab().save(carpeta + "/" + QString(en).replace(QRegularExpression("[^A-Za-z0-9]+"), "_") + ".png");
      for (const QString& f : CaptionsCortados(v)) fallas_ << en + " caption cut: " + f;
      for (const QString& f : EntradasTapadas(v)) fallas_ << en + " " + f;
      for (const QString& f : BordesCruzados(v)) fallas_ << en + " " + f;
    }
    for (const QString& f : BotonesDeLaAyudaQueFaltan(v)) fallas_ << donde + " " + f;
    const QString b = Botones(v);
    QStringList propios;
    if (v.ControlBox && v.MinButton) propios << "min";
    if (v.ControlBox && v.MaxButton) propios << "max";
    if (v.ControlBox) propios << "close";
    const QString esperado = !botonesEsperados.isNull() ? botonesEsperados : propios.join(u' ');
    if (b != esperado) fallas_ << donde + " title bar buttons: " + b + ", the design gives: " + esperado;
    // A top-level window without control box shows its caption in a bar of
    // its own (the window manager's would bring its own buttons).
    if (v.window() == &v && !v.ControlBox) {
      const auto* barra = v.findChild<forms::BarraTitulo*>();
      if (!barra || !barra->isVisible() || barra->Texto() != v.windowTitle())
        fallas_ << donde + " shows no caption bar of its own with its caption";
    }
  }
};

TEST_F(TodasLasVentanas, LaCadenaDelTramite) {
  RecorrerCadena();
  EXPECT_GE(revisadas_, 15);
  Terminar();
}

TEST_F(TodasLasVentanas, LasVentanasRegistradas) {
  RecorrerRegistradas();
  Terminar();
}

// With no window manager (a bare X server) every window that draws its own
// caption bar keeps all it shows below the bar and inside the window, the
// window whole on the screen: the bar is the window's, not its client's.
// Run on a 1280 × 1024 and on a 1024 × 768 screen. "Interface CAD" fixed its
// size before the bar came, which pushed its buttons out of it.
TEST_F(TodasLasVentanas, SinGestorCadaVentanaSeVeEntera) {
  forms::SimularTitulosPropios(true);
  const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
  auto texto = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
  QStringList conBarra;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    if (v.window() != &v) return;  // a frame of the main window's area: Qt draws its title
    const auto* barra = v.findChild<forms::BarraTitulo*>(QString(), Qt::FindDirectChildrenOnly);
    if (!barra || !barra->isVisible()) {
      fallas_ << donde + ": no caption bar of its own on a display without window manager";
      return;
    }
    conBarra << donde;
    const QRect debajo(0, barra->height(), v.width(), v.height() - barra->height());
    const std::vector<QWidget*> declarados = v.Controles();
    QList<QWidget*> controles(declarados.begin(), declarados.end());
    for (QObject* o : v.Cliente()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && !controles.contains(w)) controles << w;
    for (QWidget* w : controles) {
      if (!w->isVisibleTo(&v) || w->width() <= 0 || w->height() <= 0) continue;
      // The picture strip behind a button column runs a pixel past the
      // window's edge by its design, with a window manager too.
      if (auto* l = qobject_cast<QLabel*>(w); l && !l->pixmap().isNull()) continue;
      const QRect r(w->mapTo(&v, QPoint(0, 0)), w->size());
      if (!debajo.contains(r))
        fallas_ << QString("%1: %2 at %3 outside what shows below the caption bar, %4")
                       .arg(donde, Nombre(w), texto(r), texto(debajo));
    }
    if (!pantalla.contains(v.frameGeometry()))
      fallas_ << donde + " at " + texto(v.frameGeometry()) + " outside the screen " + texto(pantalla);
    // A fixed text (read-only, for reading, not for typing) shows all its lines.
    for (QAbstractScrollArea* t : v.findChildren<QAbstractScrollArea*>()) {
      auto* plano = qobject_cast<QPlainTextEdit*>(t);
      auto* rico = qobject_cast<QTextEdit*>(t);
      if ((!plano || !plano->isReadOnly()) && (!rico || !rico->isReadOnly())) continue;
      if (t->isVisibleTo(&v) && t->verticalScrollBar()->maximum() > 0)
        fallas_ << QString("%1: the fixed text %2 shows %3 of its lines, the rest scrolls")
                       .arg(donde, Nombre(t)).arg(t->verticalScrollBar()->pageStep());
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  forms::SimularTitulosPropios(std::nullopt);
  EXPECT_TRUE(conBarra.contains("frmCad")) << conBarra.join(", ").toStdString();
  EXPECT_GE(conBarra.size(), 30);
  Terminar();
}

// What a number box does with a typed number, from the box's own design
// (its decimals, mask, length and limits): every number box of every window,
// so a box added later is checked without a change here. A typed number
// keeps its size: shown and yielded whole where the box holds it. A comma a
// box takes no decimals for, or a point that cannot be a thousands point
// there (600.57, 12.5, 1.250,5 where no thousands are grouped), is never
// told at the key (the digits typed after it would go into the notice): the
// text stays as typed, digits after the mark included, and Tab out of the
// box is refused with a notice naming the field, the keys left in the box and
// the text no number. Where the box cannot hold the whole text (its length,
// its limits), what is kept is a number the user typed on the way (a refused
// key never joins the digits around it), or no number at all.
struct Diseno {
  int tipo, largo, decimales;
  double maximo;
  bool miles;
  QString mascara;
  bool TomaDecimales() const { return tipo == 3 || decimales > 0; }
  // Decimals a decimal box shows once left: its design's, else its mask's.
  int DecimalesMostrados() const {
    if (decimales > 0) return decimales;
    const QString d = mascara.section(u'.', 1);
    return static_cast<int>(d.count(u'#') + d.count(u'0'));
  }
  // Whether a text holds a mark this box gives no meaning: a comma where it
  // takes no decimals, a point that is no thousands point (after one to three
  // digits, then every three, in a box that groups them).
  bool Falta(const QString& t) const {
    static const QRegularExpression deMiles(QStringLiteral("^-?[1-9][0-9]{0,2}(\\.[0-9]{3})+(,[0-9]*)?$"));
    return (t.contains(u',') && !TomaDecimales()) || (t.contains(u'.') && (!miles || !deMiles.match(t).hasMatch()));
  }
};

// What a box of this design must do with `tecleado`: whether it holds it
// whole, and then what it shows once left.
struct Esperado {
  bool entero;                // the whole number is kept
  bool falta;                 // a mark the box gives no meaning
  bool cabe;                  // the box holds every key typed (length, limits, decimals)
  QString mostrado;           // when entero: the text once left
  double valor = 0;           // the typed number
  QList<double> intermedios;  // the numbers typed on the way
};

Esperado QueEsperar(const Diseno& d, const QString& tecleado) {
  Esperado e{};
  e.valor = format::LeerNumeroCaja(tecleado, true).value_or(0);
  for (int i = 1; i <= tecleado.size(); ++i)
    if (auto v = format::LeerNumeroCaja(tecleado.left(i), true)) e.intermedios << *v;
  const int coma = static_cast<int>(tecleado.indexOf(u','));
  const int decimales = coma < 0 ? 0 : static_cast<int>(tecleado.size()) - coma - 1;
  e.falta = d.Falta(tecleado);
  // Read as one run of digits, the largest value any of its keys could make.
  const double digitos = QString(tecleado).remove(u'.').remove(u',').toDouble();
  e.cabe = (d.largo <= 0 || tecleado.size() <= d.largo) && (d.maximo <= 0 || digitos <= d.maximo) &&
           (d.decimales <= 0 || decimales <= d.decimales);
  e.entero = !e.falta && (d.largo <= 0 || tecleado.size() <= d.largo) && (d.maximo <= 0 || e.valor <= d.maximo) &&
             (d.decimales <= 0 || decimales <= d.decimales);
  if (d.tipo == 3 && d.DecimalesMostrados() > 0) e.mostrado = format::NumeroPantalla(e.valor, d.DecimalesMostrados(), d.miles);
  else if (d.miles && tecleado.contains(u'.')) e.mostrado = format::NumeroPantalla(e.valor, -1, true);
  else e.mostrado = tecleado;
  return e;
}

TEST_F(TodasLasVentanas, CadaCajaDeNumeroConservaLoTecleado) {
  const QStringList entradas{"80,00", "1.234,5", "12", "0,5", "600.57", "12.5", "1.250,5", "12.345.678"};
  int cajas = 0;
  QStringList vistas;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    for (forms::TelvarBox* t : v.findChildren<forms::TelvarBox*>()) {
      if (!(t->EsNumerico() || t->Decimales() > 0) || !t->Habilitado() || t->isReadOnly()) continue;
      const QString caja = donde + " " + t->objectName();
      if (vistas.contains(caja)) continue;
      vistas << caja;
      ++cajas;
      const Diseno d{t->TipoDatos(), t->MaxLength(), t->Decimales(), t->NroMax(), t->AgrupaMiles(), t->Mascara()};
      // The box as the user finds it in a mode that edits: its frames enabled.
      QList<QWidget*> apagados;
      for (QWidget* w = t; w && w != &v; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_ForceDisabled)) apagados << w;
      for (QWidget* w : apagados) w->setEnabled(true);
      const QString antes = t->Text();
      for (const QString& tecleado : entradas) {
        const Esperado e = QueEsperar(d, tecleado);
        const QString en = caja + " «" + tecleado + "»";
        t->SetText(QString());
        const size_t cuadros = forms::ServicioDialogos::Mostrados().size();
        for (QChar c : tecleado) QTest::keyClick(t, c.toLatin1());
        if (forms::ServicioDialogos::Mostrados().size() > cuadros)
          fallas_ << en + ": told at a key («" + forms::ServicioDialogos::Mostrados().back().texto + "»)";
        const QString tecleadoQueda = t->Text();
        if (e.falta && e.cabe && tecleadoQueda != tecleado)
          fallas_ << en + ": keeps «" + tecleadoQueda + "», not what was typed";
        const QString nombre = "\"" + forms::NombreEntrada(t) + "\"";
        if (d.Falta(tecleadoQueda)) {
          // Tab out of it: refused, told, the keys and the text stay.
          const size_t antesTab = forms::ServicioDialogos::Mostrados().size();
          QWidget* enfocado = QApplication::focusWidget();
          QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
          QApplication::sendEvent(t, &tab);
          const QString aviso = forms::ServicioDialogos::Mostrados().size() > antesTab
                                    ? forms::ServicioDialogos::Mostrados().back().texto
                                    : QString();
          const bool dichaLaComa = aviso == "El dato " + nombre + " no admite decimales.";
          const bool dichoElPunto = aviso.startsWith("El dato " + nombre) && aviso.contains("coma decimal") &&
                                    aviso.contains("punto");
          if (!dichaLaComa && !dichoElPunto) fallas_ << en + ": leaving is not refused (notice: «" + aviso + "»)";
          if (QApplication::focusWidget() != enfocado) fallas_ << en + ": the keys left the box at fault";
          if (t->Text() != tecleadoQueda) fallas_ << en + ": «" + tecleadoQueda + "» became «" + t->Text() + "»";
          if (t->Leido()) fallas_ << en + QString(": «%1» reads as %2").arg(t->Text()).arg(*t->Leido());
          continue;
        }
        t->Confirmar();
        const QString mostrado = t->Text();
        const double numero = format::NumeroDe(mostrado);
        if (e.entero) {
          if (mostrado != e.mostrado || t->Numero() != e.valor || numero != e.valor)
            fallas_ << en + QString(": shows «%1» holding %2, the design gives «%3» holding %4")
                                 .arg(mostrado).arg(t->Numero()).arg(e.mostrado).arg(e.valor);
          // What is stored comes back as it was typed.
          forms::MostrarValor(t, e.valor);
          if (t->Numero() != e.valor) fallas_ << en + ": stored " + QString::number(e.valor) + ", shown again as «" + t->Text() + "»";
        } else if (!mostrado.isEmpty() && t->Leido() && !e.intermedios.contains(*t->Leido())) {
          fallas_ << en + QString(": shows «%1» holding %2, a number never typed").arg(mostrado).arg(*t->Leido());
        }
      }
      t->SetText(antes);
      for (QWidget* w : apagados) w->setEnabled(false);
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);  // on a procedure of its own
  comprobar_ = {};
  std::printf("%d number boxes\n", cajas);
  EXPECT_GE(cajas, 60);
  EXPECT_TRUE(vistas.contains("frmCaracteristicas915 txtSuperficie")) << vistas.join("\n").toStdString();
  Terminar();
}

// A click into a box replaces what it shows, as Tab does: every validating
// box of every window selects its whole text when it gets the focus, by a
// click or by Tab, and the click's release keeps it selected, so typing
// replaces the text. The boxes the windows' rules set apart keep the cursor
// where the click falls; the text boxes whose windows select on entry are
// named here, the validating boxes are all of them.
TEST_F(TodasLasVentanas, CadaCajaSeleccionaAlEntrar) {
  const QStringList apartadas{"frmControl txtUnidadF", "frmControl txtUnidadC", "frmControl txtOblea",
                              "frmListaTitulares txtKmT"};
  const QStringList textos{
      "frmControl txtProvisoria",          "frmListaTitulares txtApellidoT",  "frmListaTitulares txtNombreT",
      "frmListaTitulares txtNacionalidadT", "frmListaTitulares txtRazSoc",    "frmListaTitulares txtCalleT",
      "frmListaTitulares txtCuerpoT",      "frmListaTitulares txtDeptoT",     "frmListaTitulares txtEntre1T",
      "frmListaTitulares txtEntre2T",      "frmListaTitulares txtEsquinaT",   "frmListaPlanoAnteced txtAntTexto",
      "frmListaAtributos txtFondo"};
  int cajas = 0;
  QStringList vistas;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    QApplication::setActiveWindow(v.window());
    if (!QTest::qWaitForWindowActive(v.window())) fallas_ << donde + ": the window is not active";
    for (QLineEdit* l : v.findChildren<QLineEdit*>()) {
      const QString caja = v.objectName() + " " + l->objectName();
      auto* t = qobject_cast<forms::TelvarBox*>(l);
      if (t ? !t->Habilitado() : !textos.contains(caja)) continue;
      if (vistas.contains(caja) || l->isReadOnly()) continue;
      // The box as the user finds it in a mode that edits, on the options
      // that show it: its frames enabled and shown.
      QList<QWidget*> apagados, ocultos;
      for (QWidget* w = l; w && w != &v; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_ForceDisabled)) apagados << w;
        if (w->isHidden()) ocultos << w;
      }
      for (QWidget* w : apagados) w->setEnabled(true);
      for (QWidget* w : ocultos) w->show();
      {
        vistas << caja;
        ++cajas;
        const bool selecciona = !apartadas.contains(caja);
        const QString antes = l->text();
        // A value the box takes (a CPA is refused when left with fewer than 8 characters).
        l->setText(QString(t && t->EsNumerico() ? "123" : "B1234ABC").left(l->maxLength()));
        for (const bool conClic : {true, false}) {
          const QString en = caja + (conClic ? " (click)" : " (Tab)");
          l->clearFocus();
          QCoreApplication::processEvents();
          if (conClic) QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2 * l->width() / 3, l->height() / 2));
          else l->setFocus(Qt::TabFocusReason);  // what Tab does to the box it lands on
          QCoreApplication::processEvents();       // a window's own selection comes after
          if (QApplication::focusWidget() != l) {
            fallas_ << en + ": takes no focus";
            continue;
          }
          const bool todo = l->selectedText() == l->text();
          if (selecciona && !todo) fallas_ << en + QString(": selects «%1» of «%2»").arg(l->selectedText(), l->text());
          if (!selecciona && conClic && l->hasSelectedText()) fallas_ << en + ": selects, its window's rules say it does not";
        }
        l->clearFocus();
        l->setText(antes);
      }
      for (QWidget* w : ocultos) w->hide();
      for (QWidget* w : apagados) w->setEnabled(false);
    }
  };
  forms::ServicioDialogos::AlFaltarRespuesta([](const forms::DialogoMostrado&) {});
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  std::printf("%d boxes\n", cajas);
  EXPECT_GE(cajas, 150);
  for (const QString& c : apartadas + textos)
    if (!vistas.contains(c)) fallas_ << c + ": not found";
  Terminar();
}

// What a screen reader reads of a grid against what the eye sees: the table
// has the columns shown (not hidden, wider than nothing) in their shown order,
// each headed by the caption over it, and the rows shown; walked child by
// child (as assistive technology walks it) it reads the headings, then each
// row's shown texts, no blank cell where the eye reads a text and no text
// where it reads none. A flexible grid's fixed rows are its headings.
QStringList Leida(QTableView* t, QAccessibleInterface* a, const QString& grilla) {
  QStringList fallas;
  QAccessibleTableInterface* tabla = a->tableInterface();
  const QAbstractItemModel* m = t->model();
  std::vector<int> cols;
  QStringList ocultas;
  for (int x = 0; x < t->horizontalHeader()->count(); ++x) {
    const int c = t->horizontalHeader()->logicalIndex(x);
    if (!t->isColumnHidden(c) && t->columnWidth(c) > 0) cols.push_back(c);
    else ocultas << QString::number(c) + " «" + m->headerData(c, Qt::Horizontal).toString() + "»";
  }
  auto* flexible = qobject_cast<forms::GrillaFlexible*>(t->parentWidget());
  const int fijas = flexible && t->horizontalHeader()->isHidden() ? std::min(flexible->FixedRows(), m->rowCount()) : 0;
  const int n = static_cast<int>(cols.size()), filas = m->rowCount() - fijas;
  if (tabla->columnCount() != n)
    fallas << grilla + QString(": offers %1 columns, shows %2 (not shown: %3)")
                           .arg(tabla->columnCount()).arg(n).arg(ocultas.join(", "));
  if (tabla->rowCount() != filas)
    fallas << grilla + QString(": offers %1 rows, shows %2").arg(tabla->rowCount()).arg(filas);
  if (!fallas.isEmpty()) return fallas;
  // The headings, then the rows, as the eye reads them.
  QStringList vistos;
  for (int k = 0; k < n; ++k) {
    QString titulo = m->headerData(cols[size_t(k)], Qt::Horizontal).toString();
    if (fijas > 0) {
      QStringList partes;
      for (int f = 0; f < fijas; ++f)
        if (const QString p = m->index(f, cols[size_t(k)]).data().toString().trimmed(); !p.isEmpty() && !partes.contains(p))
          partes << p;  // a merged heading reads once
      titulo = partes.join(u' ');
    }
    if (titulo.trimmed().isEmpty()) fallas << grilla + QString(": its shown column %1 has no heading").arg(k);
    if (tabla->columnDescription(k) != titulo)
      fallas << grilla + QString(": column %1 is described «%2», its heading reads «%3»")
                             .arg(k).arg(tabla->columnDescription(k), titulo);
    vistos << tabla->columnDescription(k);
  }
  const int leidas = std::min(filas, 60);
  for (int f = 0; f < leidas; ++f)
    for (int c : cols) vistos << m->index(fijas + f, c).data(Qt::DisplayRole).toString();
  const int hijos = std::min<int>(a->childCount(), static_cast<int>(vistos.size()));
  if (a->childCount() != n + filas * n)
    fallas << grilla + QString(": has %1 children, the eye sees %2 headings and %3 cells")
                           .arg(a->childCount()).arg(n).arg(filas * n);
  for (int i = 0; i < hijos; ++i) {
    QAccessibleInterface* h = a->child(i);
    const QString leido = h ? h->text(QAccessible::Name) : QString("(none)");
    if (leido.trimmed() == vistos[i].trimmed() && (!h || a->indexOfChild(h) == i)) continue;
    fallas << grilla + QString(": child %1 reads «%2», the eye sees «%3» there").arg(i).arg(leido, vistos[i]);
    break;
  }
  return fallas;
}

// Every grid shows what it holds, to a screen reader as to the eye, and
// every label reads apart from its neighbours: no grid scrolls sideways (its
// shown columns fit its width), no grid offers assistive
// technology a blank column it does not show (a field of its query kept
// hidden is read as a blank column with a blank cell a row), a column it
// shows is headed, and no two labels of a window touch or overlap (their
// texts would read as one phrase). Run on the 1024 × 768 screen.
TEST_F(TodasLasVentanas, CadaGrillaYEtiquetaSeLee) {
  int grillas = 0, etiquetas = 0;
  comprobar_ = [&](Ventana& v, const QString& donde) {
    QCoreApplication::processEvents();
    for (QTableView* t : v.findChildren<QTableView*>()) {
      if (!t->isVisibleTo(&v)) continue;
      ++grillas;
      const QString grilla = donde + " " + Nombre(t->objectName().isEmpty() && t->parentWidget() ? t->parentWidget() : t);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
      QAccessibleTableInterface* tabla = a ? a->tableInterface() : nullptr;
      if (!tabla) {
        fallas_ << grilla + ": offers no table to a screen reader";
        continue;
      }
      // Its shown columns fit its width: no sideways scrolling to read a row.
      if (t->horizontalHeader()->length() > t->viewport()->width())
        fallas_ << grilla + QString(": its columns need %1 pixels, it shows %2: it scrolls sideways")
                                .arg(t->horizontalHeader()->length())
                                .arg(t->viewport()->width());
      const bool datos = qobject_cast<forms::GrillaDatos*>(t->parentWidget()) != nullptr;
      for (int c = 0; c < tabla->columnCount(); ++c) {
        const QString titulo = t->model()->headerData(c, Qt::Horizontal).toString();
        const bool oculta = t->isColumnHidden(c) || t->columnWidth(c) <= 0;
        if (oculta && titulo.trimmed().isEmpty())
          fallas_ << grilla + QString(": offers column %1, blank and not shown").arg(c);
        else if (!oculta && datos && titulo.trimmed().isEmpty())
          fallas_ << grilla + QString(": offers column %1 without a heading").arg(c);
      }
      fallas_ << Leida(t, a, grilla);
    }
    // Labels side by side: the gap between their drawn texts.
    struct Texto {
      QString nombre;
      QRect r;
      int espacio;
    };
    std::vector<Texto> textos;
    for (QLabel* l : v.findChildren<QLabel*>()) {
      if (l->objectName().isEmpty() || !l->isVisibleTo(&v) || l->text().trimmed().isEmpty()) continue;
      const QFontMetrics fm(l->font());
      const int banderas = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
      QRect r = fm.boundingRect(l->contentsRect(), banderas, l->text()).intersected(l->contentsRect());
      textos.push_back({l->objectName(), QRect(l->mapTo(&v, r.topLeft()), r.size()), fm.horizontalAdvance(u' ')});
      ++etiquetas;
    }
    for (size_t i = 0; i < textos.size(); ++i)
      for (size_t j = 0; j < textos.size(); ++j) {
        const Texto &a = textos[i], &b = textos[j];
        if (i == j || a.r.left() > b.r.left() || (a.r.left() == b.r.left() && i > j)) continue;
        if (a.r.bottom() < b.r.top() || b.r.bottom() < a.r.top()) continue;  // not side by side
        const int hueco = b.r.left() - a.r.right() - 1;
        if (hueco < 2 * a.espacio)
          fallas_ << donde + QString(" labels %1 «%2» and %3 «%4»: %5")
                                 .arg(a.nombre, v.findChild<QLabel*>(a.nombre)->text(), b.nombre,
                                      v.findChild<QLabel*>(b.nombre)->text(),
                                      hueco < 0 ? QString("overlap") : QString("%1 pixels apart").arg(hueco));
      }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  comprobar_ = {};
  std::printf("%d grids, %d labels\n", grillas, etiquetas);
  EXPECT_GE(grillas, 30);
  Terminar();
}

// Run on a 1280 × 1024 and on a 1024 × 768 screen (the test list starts the
// program's windows on each): the main window opens as the user finds it, and
// every window the navigator opens, placed where it places itself, lies within
// it and none of its lists scrolls sideways; the procedure list lies within
// the main window's area.
TEST_F(TodasLasVentanas, DentroDeLaVentanaPrincipal) {
  const QSize pantalla = QGuiApplication::primaryScreen()->size();
  if (pantalla != QSize(1280, 1024) && pantalla != QSize(1024, 768))
    GTEST_SKIP() << "needs a 1280x1024 or 1024x768 screen, has " << pantalla.width() << "x" << pantalla.height();
  shell::frm_mdi principal;
  principal.show();
  QCoreApplication::processEvents();
  const QRect marco = principal.frameGeometry();
  auto texto = [](const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
  auto dentro = [&](const QRect& g, const QRect& en, const QString& nombre) {
    if (!en.contains(g)) fallas_ << nombre + " at " + texto(g) + " outside " + texto(en);
  };
  dentro(marco, QGuiApplication::primaryScreen()->availableGeometry(), "the main window");
  Tramite(1, 4, 401);
  Parcela(1);
  ParcelaActual(1);
  procedure::frmPpal& lista = forms::Instancia<procedure::frmPpal>();
  lista.Show();
  QCoreApplication::processEvents();
  QWidget* area = principal.AreaMdi()->viewport();
  for (QWidget* p = lista.parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QMdiSubWindow*>(p))
      dentro(QRect(p->mapTo(area, QPoint(0, 0)), p->size()), area->rect(), "frmPpal in the main window's area");
  lista.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  int vistas = 0;
  comprobar_ = [&](Ventana& v, const QString& nombre) {
    ++vistas;
    dentro(v.frameGeometry(), marco, nombre);
    // A list whose columns do not fit its width makes the user scroll sideways.
    for (QTableView* t : v.findChildren<QTableView*>())
      if (t->isVisibleTo(&v) &&
          t->horizontalHeader()->length() > t->viewport()->width())
        fallas_ << QString("%1: the columns of %2 need %3 pixels, its list shows %4: it scrolls sideways")
                       .arg(nombre, Nombre(t->objectName().isEmpty() && t->parentWidget() ? t->parentWidget() : t))
                       .arg(t->horizontalHeader()->length())
                       .arg(t->viewport()->width());
  };
  for (const QString& n : declaration::VentanasSeccion())
    if (declaration::Abridor a = declaration::AbridorSeccion(n)) Registrada(n, a);
  for (const char* n : {"frmEsquemaGrafico", "frmCad", "frmCroquis", "frmCroquisRural"})
    if (declaration::Abridor a = declaration::AbridorPaso(n)) Registrada(n, a);
  comprobar_ = {};
  EXPECT_GE(vistas, 30);
  Terminar();
}

}  // namespace
}  // namespace kvx
