#include "platform/forms/CUtiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "platform/format/Formato.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/TelvarBox.h"
#include "platform/forms/Ventana.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/Textos.h"

namespace kvx::forms {
namespace {

// The window's controls that carry a tag, in declaration (tab) order, each
// with its tag (read once: a mode applied asks every child widget). A mode
// applied, a row shown, the fields cleared and the required ones checked each
// ask for the list, several times a gesture: it is worked out again only when
// a tag, a tagged control or a control's place changed since (walking every
// widget of the window, the grid's parts included, each time cost more than
// the rest of the mode).
struct Etiquetado {
  QWidget* w;
  QString tag;
};
// Held while it is walked: a control's change of state may set a tag.
class ListaEtiquetados {
 public:
  explicit ListaEtiquetados(std::shared_ptr<const std::vector<Etiquetado>> l) : l_(std::move(l)) {}
  auto begin() const { return l_->begin(); }
  auto end() const { return l_->end(); }

 private:
  std::shared_ptr<const std::vector<Etiquetado>> l_;
};
ListaEtiquetados Etiquetados(QWidget* ventana) {
  struct Hecha {
    QPointer<QWidget> ventana;
    quint64 generacion = 0;
    std::shared_ptr<const std::vector<Etiquetado>> lista;
  };
  // Never freed, as the tags themselves: a window may outlive the statics.
  static auto* hechas = new QHash<const QWidget*, Hecha>;
  if (!ventana) return ListaEtiquetados(std::make_shared<const std::vector<Etiquetado>>());
  const quint64 generacion = GeneracionDeTags();
  if (auto it = hechas->constFind(ventana); it != hechas->cend() && it->ventana == ventana && it->generacion == generacion)
    return ListaEtiquetados(it->lista);
  auto out = std::make_shared<std::vector<Etiquetado>>();
  QSet<const QWidget*> vistos;
  if (auto* v = qobject_cast<Ventana*>(ventana))
    for (QWidget* w : v->Controles()) {
      vistos.insert(w);
      if (QString t = Tag(w); !t.isEmpty()) out->push_back({w, std::move(t)});
    }
  for (QWidget* w : ventana->findChildren<QWidget*>())
    if (!vistos.contains(w))
      if (QString t = Tag(w); !t.isEmpty()) out->push_back({w, std::move(t)});
  // the entries of windows gone
  for (auto it = hechas->begin(); it != hechas->end();) it = it->ventana ? std::next(it) : hechas->erase(it);
  (*hechas)[ventana] = {ventana, generacion, out};
  return ListaEtiquetados(std::move(out));
}

QVariant CampoDe(const kvx::db::RecordsetPtr& rs, const QString& campo, bool* existe) {
  int i = rs->FieldIndex(campo);
  if (i < 0 && campo.contains(u'.')) i = rs->FieldIndex(campo.section(u'.', -1));
  if (i < 0) {
    // a qualified field name held by the recordset ("s.est_Descr" vs "est_Descr")
    for (int k = 0; k < rs->FieldCount(); ++k)
      if (rs->Field(k).Name.section(u'.', -1).compare(campo.section(u'.', -1), Qt::CaseInsensitive) == 0) {
        i = k;
        break;
      }
  }
  *existe = i >= 0;
  return i >= 0 ? rs->Value(i) : QVariant();
}

bool IgualValor(const QVariant& a, const QString& b) {
  if (!a.isValid() || a.isNull()) return false;
  bool ok1 = false, ok2 = false;
  const double x = a.toDouble(&ok1), y = b.trimmed().toDouble(&ok2);
  if (ok1 && ok2) return x == y;
  return a.toString().trimmed() == b.trimmed();
}

}  // namespace

void CUtiles::RegistrarControles(QWidget* ventana, CRegistroControles& registro) {
  registro.ventana = ventana;
  registro.controles.clear();
  for (const Etiquetado& e : Etiquetados(ventana)) registro.controles.emplace_back(e.w);
}

void CUtiles::AsignarImagenes(const std::vector<QWidget*>& botones, QWidget* ventanaImagenes, QObject*) {
  ListaImagenes* lista = nullptr;
  if (auto* fb = qobject_cast<frm_botones*>(ventanaImagenes)) lista = fb->imgIconos;
  else if (ventanaImagenes) lista = ventanaImagenes->findChild<ListaImagenes*>();
  if (!lista) return;
  for (QWidget* w : botones) {
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b) continue;
    QString acc;
    LeerClave(Tag(b), QStringLiteral("ACC"), acc);
    const QPixmap p = lista->Item(acc);
    if (p.isNull()) continue;
    b->setIcon(QIcon(p));
    b->setIconSize(QSize(24, 24));
  }
}

bool CUtiles::AplicarModo(QWidget* ventana, const QString& modo, bool habilitar, bool mostrar) {
  // The control the user is in, when it is one of this window's.
  QPointer<QWidget> enfocado = QApplication::focusWidget();
  if (enfocado && (!ventana || !ventana->isAncestorOf(enfocado))) enfocado = nullptr;
  // A change of mode puts the focus on the mode's first field ("Alt" and
  // "Mod" hide the button that had it, "Acep" and "Canc" themselves), as the
  // window's Tab order gives it. Applying the same mode again (every row shown)
  // leaves the focus where the user has it; the window's first showing
  // focuses its first control (Ventana::Show).
  const QVariant antes = habilitar && ventana ? ventana->property("modoAplicado") : QVariant();
  auto* v = qobject_cast<Ventana*>(ventana);
  const bool abriendo = v && v->Abriendose();
  const bool cambia = habilitar && ventana && antes.isValid() && antes.toString() != modo && !abriendo;
  // The control that has the focus lets it go before the mode is applied:
  // a control disabled while it holds the focus hands it to the next one of
  // the chain, which the mode may disable in turn, a string of focus changes
  // (each told to a screen reader) before it lands on the mode's first field.
  // (The window's own focus, also while another window is active: Qt hands
  // it on the same way.)
  QPointer<QWidget> soltado = cambia ? ventana->focusWidget() : nullptr;
  if (soltado && ventana->isAncestorOf(soltado)) soltado->clearFocus();
  else soltado = nullptr;
  for (const auto& [w, tag] : Etiquetados(ventana)) {
    if (habilitar) {
      if (auto lista = etiqueta::Leer(tag, QStringLiteral("ENABLED"))) w->setEnabled(etiqueta::ModoEnLista(*lista, modo));
    }
    if (mostrar) {
      if (auto lista = etiqueta::Leer(tag, QStringLiteral("VISIBLE"))) w->setVisible(etiqueta::ModoEnLista(*lista, modo));
    }
  }
  if (habilitar && ventana) {
    ventana->setProperty("modoAplicado", modo);
    if (cambia) {
      // A mode with nothing to focus leaves it where it was, if it still can be.
      if (!EnfocarPrimero(ventana, modo) && soltado && soltado->isEnabled() && soltado->isVisibleTo(ventana))
        soltado->setFocus(Qt::OtherFocusReason);
    }
    // The mode hid or disabled the control the user was in (a button its
    // row's tags withdraw): the focus goes to the mode's first control, not
    // to whichever control Qt's chain handed it to meanwhile.
    else if (enfocado && !abriendo && (!enfocado->isVisibleTo(ventana) || !enfocado->isEnabled()))
      EnfocarPrimero(ventana, modo);
  }
  return true;
}

bool CUtiles::LeerClave(const QString& tag, const QString& clave, QString& valor, const QString& separador) {
  auto v = etiqueta::Leer(tag, clave, separador);
  valor = v.value_or(QString());
  return v.has_value();
}

void CUtiles::LimpiarControles(QWidget* ventana, const QString& contenedor, bool todos) {
  // Given a data control's name, the reset reaches the fields bound to it
  // (DTA) wherever they stand; the unbound options beside them keep their choice.
  const bool porDatos = !todos && ventana && qobject_cast<ControlDatos*>(ventana->findChild<QWidget*>(contenedor));
  for (const auto& [w, tag] : Etiquetados(ventana)) {
    if (porDatos) {
      const auto dta = etiqueta::Leer(tag, QStringLiteral("DTA"));
      if (!dta || dta->trimmed().compare(contenedor, Qt::CaseInsensitive) != 0) continue;
    } else if (!todos && !DentroDe(w, contenedor)) {
      continue;
    }
    if (auto def = etiqueta::Leer(tag, QStringLiteral("DEF"))) PonerDefecto(w, *def);
  }
}

void CUtiles::MostrarRegistro(QWidget* ventana, const QString& controlDatos, const kvx::db::RecordsetPtr& rs,
                              const QString&, bool) {
  const bool hayFila = rs && !rs->EOF_() && !rs->BOF() && rs->AbsolutePosition() >= 0;
  for (const auto& [w, tag] : Etiquetados(ventana)) {
    auto dta = etiqueta::Leer(tag, QStringLiteral("DTA"));
    if (!dta || dta->trimmed().compare(controlDatos, Qt::CaseInsensitive) != 0) continue;
    const QString campo = DataField(w);
    if (campo.isEmpty()) continue;
    if (!hayFila) {
      if (auto def = etiqueta::Leer(tag, QStringLiteral("DEF"))) PonerDefecto(w, *def);
      continue;
    }
    bool existe = false;
    const QVariant v = CampoDe(rs, campo, &existe);
    if (existe) MostrarValor(w, v);
  }
}

bool CUtiles::ValidarRequeridos(QWidget* ventana, const CRegistroControles& registro, const QString& contenedor,
                                bool avisar, const QWidget* salvo) {
  std::vector<QWidget*> lista;
  for (const auto& p : registro.controles)
    if (p) lista.push_back(p);
  // controls tagged after the load count too: the tags are read as they stand now
  for (const Etiquetado& e : Etiquetados(ventana))
    if (std::find(lista.begin(), lista.end(), e.w) == lista.end()) lista.push_back(e.w);
  for (QWidget* w : lista) {
    if (!contenedor.isEmpty() && !DentroDe(w, contenedor)) continue;
    if (salvo && (w == salvo || salvo->isAncestorOf(w))) continue;
    auto req = etiqueta::Leer(Tag(w), QStringLiteral("REQ"));
    if (!req || req->trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0) continue;
    if (!w->isVisibleTo(w->window())) continue;  // hidden entries are not asked for
    if (TieneValor(w)) continue;
    if (avisar) {
      CMensaje m;
      m.MostrarAviso(QString(kvx::forms::textos::DebeCompletarElDato).arg(NombreEntrada(w)), w);
    }
    return false;
  }
  return true;
}

bool CUtiles::ValidarLimites(QWidget* ventana, const QString& contenedor, bool avisar) {
  if (!ventana) return true;
  for (TelvarBox* t : ventana->findChildren<TelvarBox*>()) {
    if (!contenedor.isEmpty() && !DentroDe(t, contenedor)) continue;
    if (!t->isVisibleTo(ventana) || !t->isEnabled() || !t->Habilitado() || t->isReadOnly()) continue;
    if (t->DentroDeLimites()) continue;
    if (avisar) CMensaje().MostrarAviso(t->AvisoDeLimites(), t);
    return false;
  }
  return true;
}

int CUtiles::BuscarIndiceCombo(const QString& valor, QWidget* lista, bool porItemData, bool parcial) {
  const int n = CantidadItems(lista);
  for (int i = 0; i < n; ++i) {
    if (porItemData) {
      if (IgualValor(ItemDataDe(lista, i), valor)) return i;
    } else {
      const QString t = TextoItem(lista, i);
      if (parcial ? t.startsWith(valor, Qt::CaseInsensitive) : t.compare(valor, Qt::CaseInsensitive) == 0) return i;
    }
  }
  return -1;
}

void CUtiles::OrdenarGrilla(GrillaDatos* grilla, int columna1, int orden, int) {
  if (grilla && columna1 >= 1) grilla->Ordenar(columna1 - 1, orden != 2);
}

}  // namespace kvx::forms
