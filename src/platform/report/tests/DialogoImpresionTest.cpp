// The printer dialog speaks Spanish, Qt's translation loaded as the program's
// start loads it, and a screen reader tells its two page boxes apart.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Aspecto.h"
#include "platform/report/VistaReporte.h"

namespace kvx::report {
namespace {

TEST(DialogoImpresion, EnCastellanoYConSusCajasNombradas) {
  ASSERT_TRUE(forms::CargarTraduccionesQt()) << "qt6-translations-l10n is not installed";
  QPrinter impresora;
  const std::unique_ptr<QPrintDialog> d = DialogoImpresion(impresora, nullptr);
  // Every text of the dialog, its options part too.
  QStringList textos;
  for (QLabel* l : d->findChildren<QLabel*>()) textos << l->text();
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) textos << b->text();
  for (QGroupBox* g : d->findChildren<QGroupBox*>()) textos << g->title();
  static const QRegularExpression ingles(
      QStringLiteral("\\b(Pages?|Print|Printer|Options|Copies|Collate|Reverse|Double Sided|Off|Long side|Short side|"
                     "binding|Grayscale|Properties|Name|Location|Type|Output|All|Selection|Current|from|to)\\b"));
  QStringList enIngles;
  for (QString t : textos)
    if (ingles.match(t.remove(u'&')).hasMatch()) enIngles << t;
  EXPECT_EQ(enIngles.join("|").toStdString(), "") << textos.join("|").toStdString();
  auto nombre = [&](const char* caja) {
    QSpinBox* s = d->findChild<QSpinBox*>(caja);
    return s ? QAccessible::queryAccessibleInterface(s)->text(QAccessible::Name) : QString("(none)");
  };
  EXPECT_EQ(nombre("from").toStdString(), "Desde la página");
  EXPECT_EQ(nombre("to").toStdString(), "Hasta la página");
  // What each control says beyond its name (its tip, its description) is in
  // Spanish too: the pages box explained how to write the pages in English.
  QStringList dichos;
  for (QWidget* w : d->findChildren<QWidget*>()) {
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w))
      dichos << i->text(QAccessible::Description) << i->text(QAccessible::Help);
    dichos << w->toolTip() << w->whatsThis();
  }
  static const QRegularExpression frases(QStringLiteral("\\b(Specify|separated|specified|numbers|hyphen|E\\.g|pages?)\\b"));
  QStringList dichosEnIngles;
  for (const QString& t : dichos)
    if (frases.match(t).hasMatch()) dichosEnIngles << t;
  EXPECT_EQ(dichosEnIngles.join("|").toStdString(), "");
  QWidget* paginas = d->findChild<QWidget*>("pagesLineEdit");
  ASSERT_NE(paginas, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(paginas)->text(QAccessible::Description).toStdString(),
            "Indique las páginas o los intervalos separados por comas; un intervalo son dos números unidos por un "
            "guion. Por ejemplo: 3,5-7.");
}

// Every accessible object under `i` that says it is focused, by name and role.
void Enfocados(QAccessibleInterface* i, QStringList& out, int hondura = 0) {
  if (!i || hondura > 40) return;
  if (i->state().focused)
    out << i->text(QAccessible::Name) + " [" + QString::number(i->role()) + "] " +
               (i->object() ? QString::fromLatin1(i->object()->metaObject()->className()) + " " + i->object()->objectName()
                            : QString());
  for (int k = 0; k < i->childCount(); ++k) Enfocados(i->child(k), out, hondura + 1);
}

// Shown, the dialog tells a screen reader of one focused control: the one
// holding the keys, not a part of its options it keeps hidden.
TEST(DialogoImpresion, SoloSeOyeEnfocadoElControlConLasTeclas) {
  forms::InstalarAccesibilidad();
  QPrinter impresora;
  const std::unique_ptr<QPrintDialog> d = DialogoImpresion(impresora, nullptr);
  d->show();
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  QWidget* teclas = QApplication::focusWidget();
  ASSERT_NE(teclas, nullptr);
  QStringList enfocados;
  Enfocados(QAccessible::queryAccessibleInterface(d.get()), enfocados);
  EXPECT_EQ(enfocados.size(), 1) << enfocados.join(" | ").toStdString() << " / keys on "
                                 << teclas->metaObject()->className() << " " << teclas->objectName().toStdString();
  d->reject();
}

}  // namespace
}  // namespace kvx::report
