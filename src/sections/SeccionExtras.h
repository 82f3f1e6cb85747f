#pragma once
// Small helpers several section windows share besides the skeleton:
//  - FiltroApostrofe: free texts that end up in the tables refuse the
//    apostrophe at key entry and, unless a window says otherwise, on paste
//    (the typed character is dropped, a pasted one removed, or the whole
//    paste refused where the window's boxes refuse it);
//  - ParcelaNavegador(): the Id_Ordinal of the navigator's current parcel row,
//    vgl_OrdParcela when the navigator is not loaded (both name the same parcel);
//  - LimitarLargo(): the length limit of a multi-line text box;
//  - Encabezado(): the grey heading label over an entry;
//  - TituloEnNegrita(): a bold caption on a label, frame or option frame whose
//    entries keep the window's font;
//  - LeerFechaEntrada(): a typed date as kvx::format reads it.

#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

#include "common/Contexto.h"
#include "declaration/frmLista.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/ValidadorTexto.h"
#include "platform/forms/Ventana.h"
#include "platform/format/Formato.h"

namespace kvx::sections {

class FiltroApostrofe : public QObject {
 public:
  // What the filter covers: the keyboard and the paste, or the keyboard only
  // (where the window lets a pasted text in as it is); or the keyboard, with
  // a pasted text that holds an apostrophe refused whole (the holders' and
  // location's boxes, number boxes used as text among them).
  enum Alcance { TecladoYPegado, SoloTeclado, RechazoDelPegado };
  // Installs the filter on each control (owned by the control).
  static void En(std::initializer_list<QWidget*> controles, Alcance alcance = TecladoYPegado) {
    for (QWidget* w : controles) {
      if (!w) continue;
      if (alcance == RechazoDelPegado) {
        Rechazar(w);
        continue;
      }
      auto* f = new FiltroApostrofe(w);
      w->installEventFilter(f);
      if (alcance == SoloTeclado) continue;
      if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->viewport()->installEventFilter(f);
        QObject::connect(p, &QPlainTextEdit::textChanged, f, [p] { Quitar(p); });
      } else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(l, &QLineEdit::textEdited, f, [l](const QString& t) {
          if (t.contains(u'\'')) l->setText(QString(t).remove(u'\''));
        });
      }
    }
  }

 protected:
  explicit FiltroApostrofe(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral("'")) return true;
    return QObject::eventFilter(o, e);
  }

 private:
  static void Rechazar(QWidget* w) {
    if (auto* t = qobject_cast<forms::TelvarBox*>(w)) {
      QObject::connect(t, &forms::TelvarBox::KeyPress, t, [](int& k) {
        if (k == 39) k = 0;
      });
      t->VedarCaracter(u'\'');
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setValidator(new forms::ValidadorTexto(e, [](const QString& s) { return !s.contains(u'\''); }));
    }
  }
  static void Quitar(QPlainTextEdit* p) {
    const QString t = p->toPlainText();
    if (!t.contains(u'\'')) return;
    QString limpio = t;
    limpio.remove(u'\'');
    p->setPlainText(limpio);
    QTextCursor c = p->textCursor();
    c.movePosition(QTextCursor::End);
    p->setTextCursor(c);
  }
};

inline long ParcelaNavegador() {
  if (auto* nav = forms::InstanciaSiCargada<declaration::frmLista>()) {
    auto* d = nav->dtaDatos();
    if (d && d->HayFilaActual()) {
      const QVariant v = d->Recordset()->Value("Id_Ordinal");
      if (!v.isNull()) return static_cast<long>(v.toLongLong());
    }
  }
  return vgl_OrdParcela;
}

// A multi-line text box takes at most `largo` characters (typed or pasted).
inline void LimitarLargo(QWidget* w, int largo) {
  auto* p = qobject_cast<QPlainTextEdit*>(w);
  if (!p) return;
  QObject::connect(p, &QPlainTextEdit::textChanged, p, [p, largo] {
    const QString t = p->toPlainText();
    if (t.size() <= largo) return;
    p->setPlainText(t.left(largo));
    QTextCursor c = p->textCursor();
    c.movePosition(QTextCursor::End);
    p->setTextCursor(c);
  });
}

// The grey, bordered, centred heading label of an entry.
inline void Encabezado(QWidget* w) {
  auto* l = qobject_cast<QLabel*>(w);
  if (!l) return;
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  l->setPalette(p);
}

// A bold caption. A frame's own font would pass to every entry it holds, so
// the controls inside keep the font they had: only the caption turns bold.
inline void TituloEnNegrita(QWidget* w) {
  if (!w) return;
  QFont propia = w->font();
  // Its weight named, so the bold of the frame does not resolve into it.
  propia.setBold(propia.bold());
  for (QWidget* hijo : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!hijo->testAttribute(Qt::WA_SetFont)) hijo->setFont(propia);
  QFont negrita = w->font();
  negrita.setBold(true);
  w->setFont(negrita);
}

// A typed date (d/m/yyyy): valid, or invalid when the text is no date.
inline QDate LeerFechaEntrada(const QString& texto) { return format::LeerFecha(texto.trimmed()); }

}  // namespace kvx::sections
