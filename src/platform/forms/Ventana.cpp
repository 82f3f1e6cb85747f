#include "platform/forms/Ventana.h"

#include "platform/forms/RetornoTeclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QShortcut>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/BotonComando.h"
#include "platform/forms/Ayuda.h"
#include "platform/forms/BarraTitulo.h"
#include "platform/forms/Brenlo.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/Teclado.h"
#include "platform/forms/TelvarBox.h"

namespace kvx::forms {

namespace detalle {
std::map<std::string, QPointer<Ventana>>& Ranuras() {
  static std::map<std::string, QPointer<Ventana>> r;
  return r;
}
QPointer<Ventana>& RanuraInstancia(const char* clase) { return Ranuras()[clase]; }
}  // namespace detalle

namespace {
QPointer<QMdiArea> g_area;
QPointer<Ventana> g_activa;
std::function<void(Ventana&)> g_alMostrarModal;
bool g_reenviando = false;

QString SinMnemonico(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(u'&');
  t.replace(u'\x01', u'&');
  return t.trimmed();
}

bool EsEntrada(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QListWidget*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<GrillaDatos*>(w) ||
         qobject_cast<GrillaFlexible*>(w) || qobject_cast<QTreeWidget*>(w);
}

// The original's key codes for the keys that differ from Qt's.
int CodigoTecla(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 0x70 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return qtKey < 256 ? qtKey : 0;
  }
}

// The widget that takes the focus for `w` (the end of its focus proxies),
// when Tab can reach it.
QWidget* Enfocable(QWidget* w) {
  while (w && w->focusProxy()) w = w->focusProxy();
  return w && (w->focusPolicy() & Qt::TabFocus) ? w : nullptr;
}

// Whether the window keeps a control that can hold the focus as its own:
// the one focused last, still shown and enabled.
bool FocoDentro(const QWidget* ventana) {
  const QWidget* f = ventana->focusWidget();
  return f && ventana->isAncestorOf(f) && f->isVisibleTo(ventana) && f->isEnabled() && (f->focusPolicy() & Qt::TabFocus);
}

// The mode the tag language last applied to the window (CUtiles::AplicarModo
// records it), empty for a window without modes.
QString ModoAplicado(const QWidget* ventana) { return ventana->property("modoAplicado").toString(); }

// Before a window's first showing, the control it opens with: the first its
// mode offers. Qt would otherwise give the focus, as the window comes up, to
// the first control of its focus chain (an empty sheet's "Entrepisos" list,
// enabled in every mode), and the window would keep it; a window's own
// activation that focuses a control of its own still does so after this.
void FocoDeApertura(QWidget* ventana) {
  static const char* const kAbierta = "kvxAbierta";
  if (ventana->property(kAbierta).toBool()) return;
  ventana->setProperty(kAbierta, true);
  if (!ModoAplicado(ventana).isEmpty()) EnfocarPrimero(ventana, ModoAplicado(ventana));
}

// The title bar's functions under an X11 window manager, as the window's
// design gives them. Qt writes the Motif hints from the window flags, but for
// a window with no close, minimise or maximise button it leaves its functions
// unsaid, which a window manager (openbox) takes as all of them allowed: a
// close box, minimise and maximise buttons and Alt+F4 on a window whose design
// has none. They are written again, saying the functions, before the window is
// mapped (the window manager reads them then); elsewhere nothing is done.
// A window with a caption bar of its own asks for a border only: openbox
// keeps its close box and a dialog's minimise button whatever the functions
// say, and drops them only with its whole title bar.
void PistasDeMarco(QWidget* w, bool cerrar, bool minimizar, bool maximizar, bool ajustable, bool barraPropia) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !w->isWindow()) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  static const char kNombre[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atomo =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kNombre - 1, kNombre), nullptr);
  if (!atomo) return;
  // flags, functions, decorations, input mode, status.
  enum : std::uint32_t { kConFunciones = 1, kConDecoraciones = 2 };
  enum : std::uint32_t { kRedimensionar = 2, kMover = 4, kMinimizar = 8, kMaximizar = 16, kCerrar = 32 };
  enum : std::uint32_t {
    kBorde = 2, kBordeAjustable = 4, kTitulo = 8, kMenu = 16, kBotonMinimizar = 32, kBotonMaximizar = 64
  };
  std::uint32_t pistas[5] = {kConFunciones | kConDecoraciones, kMover, barraPropia ? kBorde : kBorde | kTitulo, 0, 0};
  if (ajustable) pistas[1] |= kRedimensionar, pistas[2] |= kBordeAjustable;
  if (!barraPropia) {
    if (cerrar) pistas[1] |= kCerrar, pistas[2] |= kMenu;
    if (minimizar) pistas[1] |= kMinimizar, pistas[2] |= kBotonMinimizar;
    if (maximizar) pistas[1] |= kMaximizar, pistas[2] |= kBotonMaximizar;
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atomo->atom, atomo->atom, 32, 5,
                      pistas);
  std::free(atomo);
  xcb_flush(c);
}

int Mayus(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// A top-level window shown maximised where no window manager acts on the
// state (a bare X server) takes the screen's free area itself, as the main
// window does: "Impresión" came up at its designed size in a corner.
void AgrandadaSinGestor(QWidget* v) {
  if (!(v->windowState() & Qt::WindowMaximized) || !TitulosPropios()) return;
  if (QScreen* s = v->screen() ? v->screen() : QGuiApplication::primaryScreen()) v->setGeometry(s->availableGeometry());
}

}  // namespace

Ventana::Ventana(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The keys with Alt or Ctrl held answer as the Windows controls do, in
  // every window, whoever made the application.
  InstalarTeclado();
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f1, &QShortcut::activated, this, &Ventana::AbrirAyuda);
}

Ventana::~Ventana() {
  for (auto& [clase, p] : detalle::Ranuras())
    if (p == this) p = nullptr;
}

QWidget* Ventana::Declarar(const DeclControl& d) {
  QWidget* padre = Cliente();
  if (!d.contenedor.isEmpty()) {
    if (QWidget* c = Buscar(d.contenedor)) padre = c;
  }
  QWidget* w = nullptr;
  switch (d.tipo) {
    case TipoControl::Label: {
      auto* l = new QLabel(d.caption, padre);
      // A caption is shown as written: "<" and "&" are no markup.
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = l;
      break;
    }
    case TipoControl::TextBox: {
      auto* e = new QLineEdit(d.caption, padre);
      if (d.maxLength > 0) e->setMaxLength(d.maxLength);
      w = e;
      break;
    }
    case TipoControl::TextBoxMultilinea: {
      auto* p = new QPlainTextEdit(d.caption, padre);
      p->setTabChangesFocus(true);
      w = p;
      break;
    }
    case TipoControl::CommandButton: {
      auto* b = new BotonComando(d.caption, padre);
      b->setAutoDefault(false);
      w = b;
      break;
    }
    case TipoControl::CheckBox: w = new CasillaVerificacion(d.caption, padre); break;
    case TipoControl::OptionButton: w = new BotonOpcion(d.caption, padre); break;
    case TipoControl::ComboBox: w = new ComboBox(padre); break;
    case TipoControl::ComboBoxEditable: {
      auto* c = new ComboBox(padre);
      c->setEditable(true);
      c->setInsertPolicy(QComboBox::NoInsert);
      c->setEditText(d.caption);
      w = c;
      break;
    }
    case TipoControl::ListBox: w = new ListBox(padre); break;
    case TipoControl::CheckList: w = new ListaChequeo(padre); break;
    case TipoControl::Frame: w = new Marco(d.caption, padre); break;
    case TipoControl::PictureBox:
    case TipoControl::Image: {
      auto* l = new QLabel(padre);
      l->setScaledContents(true);
      w = l;
      break;
    }
    case TipoControl::Shape: {
      auto* f = new QFrame(padre);
      f->setFrameShape(QFrame::Box);
      w = f;
      break;
    }
    case TipoControl::Line: {
      auto* f = new QFrame(padre);
      f->setFrameShape(d.width >= d.height ? QFrame::HLine : QFrame::VLine);
      w = f;
      break;
    }
    case TipoControl::TelvarBox: {
      auto* t = new TelvarBox(padre);
      if (d.maxLength > 0) t->SetMaxLength(d.maxLength);
      t->SetText(d.caption);
      w = t;
      break;
    }
    case TipoControl::Dasmor: w = new Dasmor(padre); break;
    case TipoControl::Brenlo: w = new Brenlo(padre); break;
    case TipoControl::Data: {
      auto* dc = new ControlDatos(padre);
      dc->setHidden(true);
      w = dc;
      break;
    }
    case TipoControl::DBGrid: {
      auto* g = new GrillaDatos(padre);
      g->SetCaption(d.caption);
      w = g;
      break;
    }
    case TipoControl::FlexGrid: w = new GrillaFlexible(padre); break;
    case TipoControl::TreeView: w = new VistaArbol(padre); break;
    case TipoControl::ListView: w = new VistaLista(padre); break;
    case TipoControl::RichTextBox: {
      auto* r = new TextoEnriquecido(padre);
      r->SetText(d.caption);
      w = r;
      break;
    }
    case TipoControl::ProgressBar: w = new BarraProgreso(padre); break;
    case TipoControl::StatusBar: w = new BarraEstado(padre); break;
  }
  w->setObjectName(d.nombre);
  SetTipo(w, d.tipo);
  if (!d.tag.isEmpty()) SetTag(w, d.tag);
  if (!d.dataField.isEmpty()) SetDataField(w, d.dataField);
  if (d.width > 0 || d.height > 0) w->setGeometry(Px(d.left), Px(d.top), Px(d.width), Px(d.height));
  else w->move(Px(d.left), Px(d.top));
  if (!d.tooltip.isEmpty()) w->setToolTip(d.tooltip);

  // Accessible names: the label that names the control, else its caption or tooltip.
  QLabel* etiqueta = nullptr;
  if (!d.etiqueta.isEmpty()) etiqueta = qobject_cast<QLabel*>(Buscar(d.etiqueta));
  else if (EsEntrada(w) && !controles_.empty() && controles_.back())
    etiqueta = qobject_cast<QLabel*>(controles_.back().data());
  if (etiqueta && EsEntrada(w) && etiqueta->buddy() == nullptr) {
    etiqueta->setBuddy(w);
    w->setAccessibleName(SinMnemonico(etiqueta->text()));
  } else if (etiqueta && !d.etiqueta.isEmpty()) {
    // A label naming a second entry (the letters beside a number) already
    // names the first: the second's tip tells it apart, when it has one.
    w->setAccessibleName(EsEntrada(w) && !d.tooltip.isEmpty() ? d.tooltip : SinMnemonico(etiqueta->text()));
  }
  if (w->accessibleName().isEmpty()) {
    const QString c = SinMnemonico(d.caption);
    if (!c.isEmpty() && d.tipo != TipoControl::TextBox && d.tipo != TipoControl::TelvarBox)
      w->setAccessibleName(c);
    else if (!d.tooltip.isEmpty())
      w->setAccessibleName(d.tooltip);
  }
  // Tab order follows the declaration order. A control that hands its focus
  // to a part of its own (a grid to its view) is placed by that part: Qt
  // leaves a control without focus of its own where it was made, so a grid
  // would come after every control declared after it.
  QWidget* anterior = nullptr;
  for (auto it = controles_.rbegin(); it != controles_.rend() && !anterior; ++it) anterior = Enfocable(*it);
  if (QWidget* este = Enfocable(w); anterior && este) QWidget::setTabOrder(anterior, este);
  controles_.emplace_back(w);
  VigilarTeclas(w);
  // What the package cannot carry does not get into a text entry.
  if (d.tipo == TipoControl::TextBox || d.tipo == TipoControl::TextBoxMultilinea || d.tipo == TipoControl::TelvarBox ||
      d.tipo == TipoControl::ComboBoxEditable)
    VigilarCaracteres(w);
  return w;
}

void Ventana::Declarar(std::initializer_list<DeclControl> tabla) {
  for (const auto& d : tabla) Declarar(d);
}
void Ventana::Declarar(const std::vector<DeclControl>& tabla) {
  for (const auto& d : tabla) Declarar(d);
}

QWidget* Ventana::Buscar(const QString& nombre) const {
  for (const auto& p : controles_)
    if (p && p->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return p;
  for (QWidget* w : findChildren<QWidget*>())
    if (w->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

std::vector<QWidget*> Ventana::Arreglo(const QString& base) const {
  std::vector<QWidget*> out;
  for (const auto& p : controles_)
    if (p && Indice(p) >= 0 && NombreBase(p).compare(base, Qt::CaseInsensitive) == 0) out.push_back(p);
  std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return Indice(a) < Indice(b); });
  return out;
}

std::vector<QWidget*> Ventana::Controles() const {
  std::vector<QWidget*> out;
  for (const auto& p : controles_)
    if (p) out.push_back(p);
  return out;
}

void Ventana::SetTamanioTwips(int ancho, int alto) {
  const QSize tamanio(Px(ancho), Px(alto) + (barra_ ? barra_->height() : 0));
  // A fixed border keeps the new size fixed too.
  if (isWindow() && !BordeAjustable && minimumSize() == maximumSize()) setFixedSize(tamanio);
  else resize(tamanio);
}

QSize Ventana::TamanioCliente() const {
  return cliente_ ? cliente_->size() : size() - QSize(0, barra_ ? barra_->height() : 0);
}

QWidget* Ventana::Cliente() const { return cliente_ ? cliente_.data() : const_cast<Ventana*>(this); }

void Ventana::PrepararMarco() {
  if (!isWindow() || subventanaMdi_) return;
  // A window without control box shows its caption in a bar of its own
  // everywhere; one with it only where no window manager draws its title bar.
  const bool barraPropia = !ControlBox || TitulosPropios();
  if (barraPropia && !barra_ && layout()) {
    // A window laid out by a layout keeps it: the layout starts below the bar.
    const QSize cliente = size();
    auto* barra = new BarraTitulo(this);
    const int alto = barra->Alto();
    barra->setGeometry(0, 0, cliente.width(), alto);
    barra_ = barra;
    QMargins m = layout()->contentsMargins();
    m.setTop(m.top() + alto);
    layout()->setContentsMargins(m);
    CrecerPorLaBarra(this, cliente, alto);
  } else if (barraPropia && !barra_) {
    // The controls go into the client area, in their order (their stacking
    // and the Tab order stay), at their places; shown or hidden as they were.
    const QSize cliente = size();
    auto* area = new AreaCliente(this);
    const QObjectList hijos = children();
    for (QObject* o : hijos)
      if (o != area && o->isWidgetType()) AlCliente(static_cast<QWidget*>(o), area);
    auto* barra = new BarraTitulo(this);
    const int alto = barra->Alto();
    barra->setGeometry(0, 0, cliente.width(), alto);
    area->setGeometry(0, alto, cliente.width(), cliente.height());
    barra_ = barra;
    cliente_ = area;
    CrecerPorLaBarra(this, cliente, alto);
  }
  // A fixed border: the window manager offers no maximise and no resize.
  if (!BordeAjustable) setFixedSize(size());
}

void Ventana::AlCliente(QWidget* w, QWidget* area) {
  if (!w || !area || w == area || w == barra_ || w->isWindow() || w->parentWidget() != this ||
      w->objectName().startsWith(QLatin1String("qt_")) || !w->inherits("QWidget") || w->inherits("QFocusFrame"))
    return;
  const QRect lugar = w->geometry();
  // Qt hides a widget it moves into a shown parent: one that was not hidden
  // on purpose is shown again.
  const bool ocultado = w->testAttribute(Qt::WA_WState_Hidden) && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
  w->setParent(area);
  TagsMovidos();  // a frame moved takes its tagged controls along
  w->setGeometry(lugar);
  if (!ocultado && area->isVisible()) w->show();
}

Qt::WindowFlags Ventana::BanderasVentana() const {
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (ControlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (MinButton) f |= Qt::WindowMinimizeButtonHint;
  if (MaxButton) f |= Qt::WindowMaximizeButtonHint;
  return f | (windowFlags() & Qt::WindowStaysOnTopHint);
}

void Ventana::EstablecerAreaMdi(QMdiArea* area) { g_area = area; }
QMdiArea* Ventana::AreaMdi() { return g_area; }

void Ventana::Cargar() {
  if (cargada_) return;
  cargada_ = true;
  Form_Load();
}

void Ventana::Activar() {
  g_activa = this;
  Form_Activate();
}

void Ventana::AlMostrarModal(std::function<void(Ventana&)> guion) { g_alMostrarModal = std::move(guion); }

Ventana* Ventana::Activa() { return (g_activa && g_activa->isVisible()) ? g_activa.data() : nullptr; }

void Ventana::Show(int modo, QWidget* duenio) {
  Cargar();
  if (descargando_) return;
  if (modo == vbModal) {
    if (modal_) return;  // already running modally
    QPointer<Ventana> previa = Activa();
    QPointer<Ventana> yo = this;
    modal_ = true;
    if (duenio && !parentWidget()) {
      // keep it a top-level window above its owner
      setParent(duenio->window(), BanderasVentana());
    } else if (!subventanaMdi_ && windowFlags() != BanderasVentana()) {
      const QPoint donde = pos();
      setWindowFlags(BanderasVentana());
      move(donde);
    }
    setWindowModality(Qt::ApplicationModal);
    if (!subventanaMdi_) {
      PrepararMarco();
      PistasDeMarco(this, ControlBox, MinButton, MaxButton, BordeAjustable, barra_ != nullptr);
      AgrandadaSinGestor(this);
    }
    FocoDeApertura(this);
    show();
    raise();
    activateWindow();
    abriendo_ = true;
    Activar();
    if (yo) abriendo_ = false;
    if (yo && isVisible() && !descargando_) {
      // A window opens with its first control focused, as a dialog does: the
      // first its mode offers (an empty sheet's "Alt", not a list it leaves
      // enabled with nothing in it).
      if (!FocoDentro(this)) EnfocarPrimero(this, ModoAplicado(this));
      QEventLoop bucle;
      connect(this, &Ventana::Ocultada, &bucle, &QEventLoop::quit);
      connect(this, &QObject::destroyed, &bucle, &QEventLoop::quit);
      if (g_alMostrarModal) {
        auto guion = g_alMostrarModal;
        QTimer::singleShot(0, this, [this, guion] { guion(*this); });
      }
      bucle.exec(QEventLoop::DialogExec);
    }
    if (yo) {
      modal_ = false;
      setWindowModality(Qt::NonModal);
    }
    if (previa && previa != yo && previa->isVisible()) {
      // The window it was opened from gets the keys back, as the owner of a
      // closed dialog does. Left to the window system, the closed one may stay
      // the active window, or none be (no window manager hands them back):
      // the keys would still reach the window under the pointer while a
      // screen reader heard no focus at all.
      const QWidget* activa = QApplication::activeWindow();
      if (!activa || !activa->isVisible()) ActivarVentana(previa);
      previa->Activar();
    }
    return;
  }
  const bool estaba = isVisible();
  // A modal window that hid itself (its loop is over) and is shown again
  // modeless must not come back modal: Qt ignores a change of modality on a
  // visible window, so the loop's own reset afterwards would not take.
  if (!estaba && windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
  if (!estaba) FocoDeApertura(this);
  if (MDIChild && g_area) {
    if (!subventanaMdi_) {
      // The frame holds the window at its designed size and comes up centred
      // in the main window's area, as CentrarFormulario centres the window.
      Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (ControlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (MinButton) f |= Qt::WindowMinimizeButtonHint;
      if (MaxButton) f |= Qt::WindowMaximizeButtonHint;
      const QSize disenio = size();
      auto* s = g_area->addSubWindow(this, f);
      if (!ControlBox) s->setSystemMenu(nullptr);  // no control box: no system menu either
      s->installEventFilter(this);  // the keys given to the frame go on to a control (eventFilter)
      const int borde = s->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, s);
      const int titulo = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
      s->resize(disenio.width() + 2 * borde, disenio.height() + titulo + borde);
      const QSize area = g_area->viewport() ? g_area->viewport()->size() : g_area->size();
      s->move(std::max(0, (area.width() - s->width()) / 2), std::max(0, (area.height() - s->height()) / 2));
      subventanaMdi_ = s;
    }
    subventanaMdi_->show();
    g_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(subventanaMdi_.data()));
  } else if (!estaba && isWindow()) {
    PrepararMarco();
    PistasDeMarco(this, ControlBox, MinButton, MaxButton, BordeAjustable, barra_ != nullptr);
    AgrandadaSinGestor(this);
  }
  show();
  raise();
  activateWindow();
  if (!estaba || g_activa != this) {
    QPointer<Ventana> yo = this;
    abriendo_ = true;
    Activar();
    if (!yo) return;
    abriendo_ = false;
  }
  // The main window's area would give the focus to the frame itself (nothing
  // a screen reader could tell, nothing a key could move): the first control,
  // or, shown again, the one it had (the area gave the frame the keys before
  // the window itself showed).
  if (isVisible() && !descargando_) {
    if (!FocoDentro(this)) EnfocarPrimero(this, ModoAplicado(this));
    else if (subventanaMdi_ && QApplication::focusWidget() == subventanaMdi_.data())
      focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void Ventana::Hide() {
  if (subventanaMdi_) subventanaMdi_->hide();
  hide();
}

bool Ventana::Unload() { return DescargarCon(1); }

bool Ventana::DescargarCon(int modoDescarga) {
  if (!cargada_ || descargando_) return true;
  int cancel = 0;
  Form_QueryUnload(cancel, modoDescarga);
  if (cancel) return false;
  Form_Unload(cancel);
  if (cancel) return false;
  descargando_ = true;
  for (auto& [clase, p] : detalle::Ranuras())
    if (p == this) p = nullptr;
  if (g_activa == this) g_activa = nullptr;
  hide();
  Q_EMIT Descargada();
  if (subventanaMdi_) subventanaMdi_->deleteLater();
  deleteLater();
  return true;
}

void Ventana::closeEvent(QCloseEvent* e) {
  if (descargando_) return e->accept();
  // Whatever the window manager offers, what the window holds unsaved is
  // never dropped by a close it did not ask for.
  if (!AdmiteCierre()) return e->ignore();
  // closed from its title bar: the original's unload mode 0
  if (DescargarCon(0)) e->accept();
  else e->ignore();
}

void Ventana::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Minimised, the window is still shown as far as the program goes: a modal
  // window's showing is not over (the window system's hide is spontaneous;
  // Hide and Unload are not).
  if (!e->spontaneous()) Q_EMIT Ocultada();
}

bool Ventana::event(QEvent* e) {
  // The window the user brings to the front is the one a modal window returns to.
  if (e->type() == QEvent::WindowActivate && !descargando_ && isVisible()) g_activa = this;
  // A control made on the window once it has its client area goes there (it
  // is placed as the design places it, below the caption bar); it is moved
  // once made, as its making is not over when it is added.
  if (e->type() == QEvent::ChildAdded && cliente_) {
    QPointer<QObject> hijo = static_cast<QChildEvent*>(e)->child();
    if (hijo && hijo->isWidgetType() && hijo != cliente_ && hijo != barra_)
      QTimer::singleShot(0, this, [this, hijo] {
        if (hijo && hijo->isWidgetType()) AlCliente(static_cast<QWidget*>(hijo.data()), cliente_);
      });
  }
  return QWidget::event(e);
}

void Ventana::resizeEvent(QResizeEvent* e) {
  if (barra_) {
    const int alto = barra_->height();
    barra_->setGeometry(0, 0, width(), alto);
    if (cliente_) cliente_->setGeometry(0, alto, width(), std::max(0, height() - alto));
  }
  QWidget::resizeEvent(e);
}

void Ventana::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // The caption bar shows the window's caption, active or not.
  if (barra_ && (e->type() == QEvent::ActivationChange || e->type() == QEvent::WindowTitleChange))
    barra_->update();
  if (e->type() != QEvent::WindowStateChange || !isWindow()) return;
  // A state the title bar does not offer is undone: a window manager may
  // still minimise or maximise a window by its keys or its menu.
  const Qt::WindowStates estado = windowState();
  const bool minimizada = (estado & Qt::WindowMinimized) && !(ControlBox && MinButton);
  const bool agrandada = (estado & (Qt::WindowMaximized | Qt::WindowFullScreen)) && !(ControlBox && MaxButton);
  if (minimizada || agrandada)
    QTimer::singleShot(0, this, [this] {
      if (!descargando_ && isVisible()) showNormal();
    });
}

void Ventana::AbrirAyuda() {
  Ayuda::Abrir(ArchivoAyuda.isEmpty() ? Ayuda::Archivo() : ArchivoAyuda, HelpContextID);
}

void Ventana::VigilarTeclas(QWidget* w) {
  w->installEventFilter(this);
  for (QWidget* hijo : w->findChildren<QWidget*>()) hijo->installEventFilter(this);
}

bool Ventana::eventFilter(QObject* o, QEvent* e) {
  if (o == subventanaMdi_.data()) {
    if (e->type() != QEvent::FocusIn) return QWidget::eventFilter(o, e);
    // The main window's area gives the keys to the window's frame when it
    // makes it the active one again (another window of the area closed, the
    // chain came back to it): nothing a key moves there and nothing a screen
    // reader names. As an MDI child on Windows, the window's own control gets
    // them: the one it had, else the first its mode offers.
    // Tab or Shift+Tab that come to the frame from the window's last or
    // first control go on round to its first or last one, as Tab goes round
    // a Windows form.
    if (isVisible() && !descargando_ && QApplication::focusWidget() == subventanaMdi_.data()) {
      const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
      if (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason) {
        const bool atras = razon == Qt::BacktabFocusReason;
        QWidget* w = subventanaMdi_.data();
        do {
          w = atras ? w->previousInFocusChain() : w->nextInFocusChain();
          if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(razon);
            break;
          }
        } while (w != subventanaMdi_.data());
      } else if (FocoDentro(this)) {
        focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
      } else {
        EnfocarPrimero(this, ModoAplicado(this));
      }
    }
    return QWidget::eventFilter(o, e);
  }
  if (!KeyPreview || g_reenviando) return QWidget::eventFilter(o, e);
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab and Shift+Tab go to the next control before the window sees a key
    // (a window that drops what is no digit would keep the focus in its box).
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return QWidget::eventFilter(o, e);
    int codigo = CodigoTecla(k->key());
    const int original = codigo;
    if (codigo) {
      Form_KeyDown(codigo, Mayus(k->modifiers()));
      if (codigo == 0) return true;
    }
    (void)original;
    if (!k->text().isEmpty() && k->text()[0].unicode() >= 8) {
      int ascii = k->text()[0].unicode();
      const int antes = ascii;
      Form_KeyPress(ascii);
      if (ascii == 0) return true;
      if (ascii != antes) {
        g_reenviando = true;
        QKeyEvent otro(QEvent::KeyPress, ascii == 8 ? Qt::Key_Backspace : 0, k->modifiers(), QString(QChar(ascii)));
        QApplication::sendEvent(o, &otro);
        g_reenviando = false;
        return true;
      }
    }
  } else if (e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    int codigo = CodigoTecla(k->key());
    if (codigo) {
      Form_KeyUp(codigo, Mayus(k->modifiers()));
      if (codigo == 0) return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

std::vector<QWidget*> ControlesTabulables(const QWidget* ventana) {
  std::vector<QWidget*> out;
  if (!ventana) return out;
  // The chain Tab walks (the whole top-level window's, which an MDI child's
  // controls are part of), as Qt's Tab filters it.
  for (QWidget* w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain())
    if (ventana->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(ventana) &&
        w->isEnabled())
      out.push_back(w);
  return out;
}

QWidget* Mando(QWidget* enfocable) {
  QWidget* mando = enfocable;
  for (QWidget* p = enfocable ? enfocable->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
    QWidget* f = p;
    while (f->focusProxy()) f = f->focusProxy();
    if (f == enfocable && p->focusProxy()) mando = p;
  }
  return mando;
}

bool EnfocarPrimero(QWidget* ventana, const QString& modo) {
  const std::vector<QWidget*> controles = ControlesTabulables(ventana);
  if (controles.empty()) return false;
  QWidget* elegido = controles.front();
  if (!modo.isEmpty()) {
    const auto delModo = [&modo](QWidget* w) {
      const auto lista = etiqueta::Leer(Tag(Mando(w)), QStringLiteral("ENABLED"));
      return lista && etiqueta::ModoEnLista(*lista, modo);
    };
    // The mode's first field before its buttons, whatever their order: a
    // window whose Tab order runs through its buttons first ("Acep", "Canc")
    // still starts the typing at its first box.
    auto campo = std::find_if(controles.begin(), controles.end(), [&delModo](QWidget* w) {
      return delModo(w) && !qobject_cast<QPushButton*>(Mando(w));
    });
    if (campo == controles.end()) campo = std::find_if(controles.begin(), controles.end(), delModo);
    if (campo != controles.end()) elegido = *campo;
  }
  // As Tab gives it: an entry's text is selected, to be typed over.
  elegido->setFocus(Qt::TabFocusReason);
  return true;
}

}  // namespace kvx::forms
