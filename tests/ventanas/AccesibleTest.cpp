// What a screen reader hears of every window of the program, read through
// the accessibility interface as assistive technology reads it: every object
// it can put the focus on has a name, no two of a window share one, a button
// whose caption abbreviates its action says the action in full, and no list,
// table or tree (shown or not, a combo's closed list too) says an entry is
// focused while the keys are elsewhere.

#include <QAccessible>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "RecorridoVentanas.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmMantenimiento.h"

namespace kvx {
namespace {

using forms::Ventana;

// The objects a screen reader can put the focus on, shown in the window:
// their interfaces and their containers', walked from the window down. What
// a table, list or combo holds is told by the table, list or combo.
void Enfocables(QAccessibleInterface* i, std::vector<std::pair<QAccessibleInterface*, QAccessibleInterface*>>& out) {
  for (int k = 0; k < i->childCount(); ++k) {
    QAccessibleInterface* h = i->child(k);
    if (!h || !h->isValid() || h->state().invisible) continue;
    if (h->state().focusable) out.push_back({h, i});
    const QAccessible::Role r = h->role();
    if (r != QAccessible::Table && r != QAccessible::List && r != QAccessible::Tree && r != QAccessible::ComboBox &&
        r != QAccessible::EditableText)
      Enfocables(h, out);
  }
}

QString Objeto(QAccessibleInterface* i) {
  QObject* o = i->object();
  return o ? (o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName()) : QString("?");
}

class Accesible : public RecorridoVentanas {
 protected:
  // Each window as shown; a maintenance window browsing and adding (its
  // row buttons are shown in the one, accept and cancel in the other).
  void Revisar(Ventana& v, const QString& donde, const QString&) override {
    std::vector<std::pair<QString, long>> modos{{"as shown", -1}};
    if (qobject_cast<forms::FrmMantenimiento*>(&v)) modos = {{"Consulta", forms::Consulta}, {"Alta", forms::Alta}};
    for (const auto& [nombre, modo] : modos) {
      if (modo >= 0) vgo_Utiles().AplicarModo(&v, QString::number(modo), true, true);
      const QString en = donde + " [" + nombre + "]";
      std::vector<std::pair<QAccessibleInterface*, QAccessibleInterface*>> enfocables;
      Enfocables(QAccessible::queryAccessibleInterface(&v), enfocables);
      // Name and container -> the object that has it: a screen reader tells
      // apart by their frames the boxes of two frames that share captions.
      std::map<std::pair<QString, QAccessibleInterface*>, QString> nombres;
      for (const auto& [i, contenedor] : enfocables) {
        // A list, table or tree says one of its entries is focused only
        // while it holds the keyboard focus itself.
        if (const QAccessible::Role r = i->role(); r == QAccessible::Table || r == QAccessible::List || r == QAccessible::Tree) {
          const bool tieneFoco = i->object() && i->object() == QApplication::focusWidget();
          for (int k = 0; k < i->childCount() && !tieneFoco; ++k)
            if (QAccessibleInterface* h = i->child(k); h && h->state().focused) {
              fallas_ << en + ": " + Objeto(i) + " says «" + h->text(QAccessible::Name) + "» is focused without the focus";
              break;
            }
        }
        const QString n = i->text(QAccessible::Name).trimmed();
        if (n.isEmpty()) {
          fallas_ << en + ": " + Objeto(i) + " has no name";
          continue;
        }
        if (const auto [it, nuevo] = nombres.emplace(std::make_pair(n, contenedor), Objeto(i)); !nuevo)
          fallas_ << en + ": " + it->second + " and " + Objeto(i) + " are both «" + n + "»";
        // A button named by a caption that abbreviates ("Alt", "Mod", "Impr"),
        // or by a maintenance button's ("Salir"), says in its description
        // what it does.
        auto* boton = qobject_cast<forms::BotonComando*>(i->object());
        const QString caption = boton ? forms::Caption(boton).remove('&').trimmed() : QString();
        if (boton && n == caption && (n.size() < 5 || forms::etiqueta::Tiene(forms::Tag(boton), "ACC"))) {
          const QString d = i->text(QAccessible::Description).trimmed();
          if (d.isEmpty() || d.compare(n, Qt::CaseInsensitive) == 0)
            fallas_ << en + ": button «" + n + "» (" + Objeto(i) + ") says no more than its caption";
        }
      }
    }
    // Nor does any list, table or tree the walk above does not reach: a
    // hidden one, or a combo's list closed again after the user looked at
    // its entries (the list keeps its current entry once opened).
    for (QComboBox* c : v.findChildren<QComboBox*>()) {
      if (!c->isVisible() || !c->isEnabled() || c->count() == 0) continue;
      QWidget* foco = QApplication::focusWidget();
      c->showPopup();
      c->hidePopup();
      if (foco) foco->setFocus();
    }
    for (QAbstractItemView* vista : v.findChildren<QAbstractItemView*>()) {
      if (vista == QApplication::focusWidget()) continue;
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(vista);
      if (!i) continue;
      for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface* h = i->child(k); h && h->state().focused) {
          fallas_ << donde + ": " + Objeto(i) + (vista->isVisible() ? "" : " (hidden)") + " says «" +
                         h->text(QAccessible::Name) + "» is focused without the focus";
          break;
        }
      if (QAccessibleInterface* f = i->focusChild())
        fallas_ << donde + ": " + Objeto(i) + " answers «" + f->text(QAccessible::Name) + "» as its focus without the focus";
    }
    // What each button is described as, shown in this mode or not.
    for (forms::BotonComando* b : v.findChildren<forms::BotonComando*>())
      descripciones_[donde + " " + forms::Caption(b).remove('&')] =
          QAccessible::queryAccessibleInterface(b)->text(QAccessible::Description);
    // What each declared control is named, by its name in the window.
    for (QWidget* c : v.Controles())
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c))
        nombres_[donde + " " + c->objectName()] = i->text(QAccessible::Name);
  }

  std::map<QString, QString> descripciones_;
  std::map<QString, QString> nombres_;
};

// The help's contents name the maintenance buttons as the windows caption
// them: every caption a window gives a button that adds, modifies, deletes,
// accepts, cancels or leaves is one the contents explain.
TEST_F(Accesible, LaAyudaNombraLosBotonesComoLasVentanas) {
  std::map<QString, QString> captions;  // caption -> a window that shows it
  comprobar_ = [&](Ventana& v, const QString& donde) {
    for (forms::BotonComando* b : v.findChildren<forms::BotonComando*>()) {
      const QString acc = forms::etiqueta::Leer(forms::Tag(b), "ACC", ";").value_or(QString()).trimmed();
      if (QStringList{"A", "M", "E", "O", "C", "S"}.contains(acc))
        captions.emplace(forms::Caption(b).remove('&').trimmed(), donde);
    }
  };
  RecorrerCadena();
  RecorrerRegistradas(100);
  ASSERT_GT(captions.size(), 5u);
  const QString contenido = forms::Ayuda::Pagina(forms::Ayuda::Archivo(), 0);
  for (const auto& [caption, donde] : captions)
    EXPECT_TRUE(contenido.contains("<b>" + caption + "</b>"))
        << "the help's contents do not name «" << caption.toStdString() << "» (" << donde.toStdString() << ")";
}

TEST_F(Accesible, CadaObjetoEnfocableTieneSuNombre) {
  RecorrerCadena();
  RecorrerRegistradas(100);  // on a procedure of its own
  Terminar();
  // The buttons whose description said another action, and those the
  // owners window left without one.
  struct Caso {
    const char* boton;
    const char* descripcion;
  } casos[] = {
      {"frmPpal clase 1 Impr", "Imprimir los papeles de trabajo"},
      {"frmPpal clase 1 XML", "Generar el paquete de transferencia"},
      {"frmListaTitulares Alt", "Agregar un registro"},
      {"frmListaTitulares Mod", "Modificar el registro elegido"},
      {"frmListaTitulares Baja", "Eliminar el registro elegido"},
      {"frmListaTitulares Salir", "Salir de la ventana"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(descripciones_[c.boton].toStdString(), c.descripcion) << c.boton;
  // Controls whose captions repeat another's in the same window, named by
  // what each is: the antecedent's choices and the groups of their
  // sub-options (form 903), and the boxes and buttons of the three sub-lists
  // of a sheet.
  const Caso nombrados[] = {
      {"frmDDJJ OpAntece(0)", "Antecedente Pre-Incorporado"},
      {"frmDDJJ OpAntece(1)", "Antecedente Nuevo"},
      {"frmDDJJ Frame1", "Tipo de Pre-Incorporado"},
      {"frmDDJJ Frame3", "Tipo de Nuevo"},
      {"frmDDJJ OpNuevo(0)", "Nuevo"},
      {"frmPlanillaUF txtSupExt1(0)", "Entrepisos: Planta"},
      {"frmPlanillaUF txtSupExt2(1)", "Escaleras: Polígono"},
      {"frmPlanillaUF txtSupExt3(2)", "Rampas: m2"},
      {"frmPlanillaSC txtSupExt3(0)", "Entrepisos: m2"},
      {"frmPlanillaUF cmdAlta(0)", "Entrepisos: Nuevo"},
      {"frmPlanillaUF cmdAlta(2)", "Rampas: Nuevo"},
  };
  // No label "Datas del formulario", which no design has, stands over the
  // dated rows' grid (of the building forms, and of forms 912 and 915): the grid is announced by its window's caption (and,
  // as every focusable object above, has a name).
  EXPECT_TRUE(nombres_.count("frmDDJJ dbgDatas"));
  EXPECT_EQ(nombres_.count("frmDDJJ lblFilas"), 0u);
  EXPECT_TRUE(nombres_.count("frmDDJJsDatas dbgDatas"));
  EXPECT_EQ(nombres_.count("frmDDJJsDatas lblFilas"), 0u);
  for (const Caso& c : nombrados) {
    const auto it = nombres_.find(QString::fromUtf8(c.boton));
    if (it == nombres_.end()) ADD_FAILURE() << c.boton << " was not walked";
    else EXPECT_EQ(it->second.toStdString(), c.descripcion) << c.boton;
  }
}

}  // namespace
}  // namespace kvx
