#include "platform/forms/Aspecto.h"

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/Textos.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvx::forms {

const char* FamiliaFuente() { return "Nimbus Sans Narrow"; }

namespace {

// The texts of Qt's file dialogs that Debian's Spanish catalogue leaves out
// (the type of a folder or drive in the file list is read from a context it
// does not have): the program's own, asked before Qt's catalogue.
class TextosQtFaltantes : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override {
    struct T {
      const char *contexto, *texto, *espaniol;
    };
    static const T tabla[] = {
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
        {"QAbstractFileIconProvider", "Drive", "Unidad"},
        {"QAbstractFileIconProvider", "File", "Archivo"},
        {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
        {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
        {"QAbstractFileIconProvider", "Alias", "Alias"},
        {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
    };
    if (!contexto || !texto) return QString();
    for (const T& t : tabla)
      if (qstrcmp(contexto, t.contexto) == 0 && qstrcmp(texto, t.texto) == 0) return QString::fromUtf8(t.espaniol);
    return QString();
  }
};

// The application's style with the focus plain to see (EstablecerEstilo).
class EstiloConFoco : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
    if (e != PE_FrameFocusRect) return QProxyStyle::drawPrimitive(e, o, p, w);
    // Whether or not a key moved the focus in this window: a window opens
    // with its first control focused, and the user's first key is then
    // already the one to act on it.
    p->save();
    QPen pluma(o->palette.color(QPalette::WindowText), 1, Qt::DotLine);
    p->setPen(pluma);
    p->setBrush(Qt::NoBrush);
    p->drawRect(o->rect.adjusted(0, 0, -1, -1));
    p->restore();
  }

  void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
    if (e == CE_MenuBarItem && (o->state & State_Selected) && w && w->hasFocus()) {
      // The item the keys stand on (after Alt, or after Escape closed its
      // menu), as the style draws an open one.
      if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(o)) {
        QStyleOptionMenuItem abierto = *m;
        abierto.state |= State_Sunken;
        return QProxyStyle::drawControl(e, &abierto, p, w);
      }
    }
    QProxyStyle::drawControl(e, o, p, w);
    if (e == CE_PushButton && (o->state & State_HasFocus)) {
      // A focused command button, as a check box or an option shows it: the
      // style marked it only by a tinted border, hard to tell from the rest.
      QStyleOptionFocusRect foco;
      foco.QStyleOption::operator=(*o);
      foco.rect = o->rect.adjusted(3, 3, -3, -3);
      drawPrimitive(PE_FrameFocusRect, &foco, p, w);
    }
  }

  void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p, const QWidget* w) const override {
    QProxyStyle::drawComplexControl(c, o, p, w);
    if (c != CC_ComboBox || !(o->state & State_HasFocus)) return;
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
    if (!combo || combo->editable) return;  // an editable one shows its caret
    QStyleOptionFocusRect foco;
    foco.QStyleOption::operator=(*o);
    foco.rect = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, w).adjusted(-1, 1, 1, -1);
    drawPrimitive(PE_FrameFocusRect, &foco, p, w);
  }
};

}  // namespace

void EstablecerEstilo() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (dynamic_cast<EstiloConFoco*>(QApplication::style())) return;
  QApplication::setStyle(new EstiloConFoco);
}

bool CargarTraduccionesQt() {
  static bool cargadas = false;
  if (cargadas) return true;
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale espaniol(QLocale::Spanish, QLocale::Argentina);
  auto* qtbase = new QTranslator(app);
  if (!qtbase->load(espaniol, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
    delete qtbase;
    return false;
  }
  QCoreApplication::installTranslator(qtbase);
  QCoreApplication::installTranslator(new TextosQtFaltantes(app));
  // Qt's texts that follow the locale (the kind of a file in the file
  // dialogs, "Documento de texto sencillo") in Spanish too. The program's own
  // numbers and dates never go through QLocale (kvx_format).
  QLocale::setDefault(espaniol);
  cargadas = true;
  return true;
}

void EstablecerFuente() {
  // The design's own faces, where a window names one, stand for the same font.
  for (const char* disenio : {"Tahoma", kvx::forms::textos::FuenteDeVentanas})
    QFont::insertSubstitution(QString::fromLatin1(disenio), QString::fromLatin1(FamiliaFuente()));
  QFont f(QString::fromLatin1(FamiliaFuente()));
  f.setPixelSize(kPixelesFuente);
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

void AplicarAspecto() {
  CargarTraduccionesQt();
  EstablecerFuente();
  EstablecerEstilo();
  InstalarAccesibilidad();
  InstalarTeclado();
}

}  // namespace kvx::forms
