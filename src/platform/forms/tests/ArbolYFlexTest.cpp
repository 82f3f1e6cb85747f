#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>
#include <QTableWidget>

#include "Ayudas.h"
#include "platform/forms/Accesibilidad.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/OtrosControles.h"

namespace kvx::forms {
namespace {

QPixmap Color(Qt::GlobalColor c) {
  QPixmap p(16, 16);
  p.fill(c);
  return p;
}

QRgb ColorDelIcono(const QTreeWidgetItem* it) { return it->icon(0).pixmap(16, 16).toImage().pixel(8, 8); }

TEST(Arbol, NodosPorClaveConImagenes) {
  ListaImagenes imagenes;
  EXPECT_EQ(imagenes.Add("cerrada", Color(Qt::red)), 1);
  EXPECT_EQ(imagenes.Add("abierta", Color(Qt::green)), 2);
  EXPECT_EQ(imagenes.Add("hoja", Color(Qt::blue)), 3);
  EXPECT_EQ(imagenes.IndiceDe("hoja"), 3);
  EXPECT_EQ(imagenes.Key(2), QStringLiteral("abierta"));
  VistaArbol arbol;
  arbol.SetImageList(&imagenes);
  Nodo* raiz = arbol.Add(QString(), tvwFirst, "raiz", "Declaración", "cerrada");
  raiz->SetExpandedImage("abierta");
  arbol.Add("raiz", tvwChild, "titu", "Titulares", "hoja");
  Nodo* ubic = arbol.Add("raiz", tvwChild, "ubic", "Ubicación", "cerrada");
  Nodo* calle = arbol.Add("ubic", tvwChild, "calle", "Calle", "hoja");
  arbol.Add("titu", tvwNext, "doms", "Dominio", "hoja");
  EXPECT_EQ(arbol.Count(), 5);
  EXPECT_THROW(arbol.Add("raiz", tvwChild, "titu", "otra vez"), std::invalid_argument);
  EXPECT_THROW(arbol.Add("nada", tvwChild, "x", "x"), std::invalid_argument);

  ASSERT_NE(arbol.Nodes("calle"), nullptr);
  EXPECT_EQ(arbol.Nodes("calle")->Text(), QStringLiteral("Calle"));
  EXPECT_EQ(arbol.Nodes("calle")->Parent()->Key(), QStringLiteral("ubic"));
  EXPECT_EQ(arbol.Nodes("nada"), nullptr);
  EXPECT_EQ(raiz->Children(), 3);
  EXPECT_EQ(raiz->Child()->Key(), QStringLiteral("titu"));
  EXPECT_EQ(raiz->Child()->Next()->Key(), QStringLiteral("doms"));  // tvwNext puts it right after
  EXPECT_EQ(calle->FullPath(), QStringLiteral("Declaración\\Ubicación\\Calle"));
  EXPECT_EQ(calle->Image(), QStringLiteral("hoja"));

  EXPECT_EQ(ColorDelIcono(raiz->Item()), QColor(Qt::red).rgb());
  calle->EnsureVisible();  // expands its ancestors
  EXPECT_TRUE(raiz->Expanded());
  EXPECT_TRUE(ubic->Expanded());
  EXPECT_EQ(ColorDelIcono(raiz->Item()), QColor(Qt::green).rgb());  // expanded picture
  EXPECT_EQ(ColorDelIcono(ubic->Item()), QColor(Qt::red).rgb());    // has none of its own
  raiz->SetExpanded(false);
  EXPECT_EQ(ColorDelIcono(raiz->Item()), QColor(Qt::red).rgb());
  ubic->SetImage("hoja");
  EXPECT_EQ(ColorDelIcono(ubic->Item()), QColor(Qt::blue).rgb());

  arbol.Remove("ubic");  // with its children
  EXPECT_EQ(arbol.Nodes("calle"), nullptr);
  EXPECT_EQ(arbol.Count(), 3);
  arbol.Clear();
  EXPECT_EQ(arbol.Count(), 0);
  EXPECT_EQ(arbol.topLevelItemCount(), 0);
  EXPECT_NE(arbol.Add(QString(), tvwLast, "raiz", "De nuevo"), nullptr);  // keys free again
}

// A screen reader hears a node focused only while the tree holds the keys:
// the current node stays current and selected when the focus goes to another
// control, and the keys then act there, not in the tree. The nodes offered are
// those shown (a closed node's children are not), each by its text, its
// picture's meaning, open or closed as drawn, and an interface held for a
// node keeps reading that node when others open above it.
TEST(Arbol, UnNodoEstaEnfocadoSoloMientrasElArbolTieneElFoco) {
  InstalarAccesibilidad();
  ListaImagenes imagenes;
  imagenes.Add("lleno", Color(Qt::green));
  imagenes.Add("vacio", Color(Qt::red));
  imagenes.SetDescripcion("lleno", "Con datos");
  QWidget w;
  auto* capa = new QVBoxLayout(&w);
  auto* otro = new QLineEdit;
  auto* arbol = new VistaArbol;
  capa->addWidget(otro);
  capa->addWidget(arbol);
  arbol->SetImageList(&imagenes);
  arbol->Add({}, tvwFirst, "raiz", "Parcela seleccionada");
  arbol->Add("raiz", tvwChild, "titu", "Titulares", "lleno");
  arbol->Add("raiz", tvwChild, "ubic", "Ubicación", "vacio");
  arbol->Add("ubic", tvwChild, "calle", "Calle", "vacio");
  arbol->Add("raiz", tvwChild, "doms", "Dominio", "vacio");
  arbol->Nodes("raiz")->SetExpanded(true);
  arbol->Nodes("raiz")->SetSelected(true);
  w.resize(300, 400);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(arbol);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::Tree);
  const auto Nombres = [&](auto cumple) {
    QStringList out;
    for (int k = 0; k < a->childCount(); ++k) {
      QAccessibleInterface* n = a->child(k);
      if (!n) {
        ADD_FAILURE() << "no node at " << k;
        continue;
      }
      EXPECT_EQ(a->indexOfChild(n), k);
      QAccessibleTableCellInterface* celda = n->tableCellInterface();
      EXPECT_EQ(celda ? celda->rowIndex() : -1, k);
      if (cumple(n->state())) out << n->text(QAccessible::Name);
    }
    return out;
  };
  const auto Enfocados = [&] { return Nombres([](QAccessible::State s) { return bool(s.focused); }); };
  const auto Todos = [&] { return Nombres([](QAccessible::State) { return true; }); };

  // What the eye sees of the tree, and how each node is drawn.
  EXPECT_EQ(Todos(), (QStringList{"Parcela seleccionada", "Titulares", "Ubicación", "Dominio"}));
  struct Dibujo {
    int lugar;
    const char* descripcion;
    bool abrible, abierto;
  };
  for (const Dibujo& d : {Dibujo{0, "", true, true}, Dibujo{1, "Con datos", false, false}, Dibujo{2, "", true, false},
                          Dibujo{3, "", false, false}}) {
    QAccessibleInterface* n = a->child(d.lugar);
    EXPECT_EQ(n->role(), QAccessible::TreeItem);
    EXPECT_EQ(n->text(QAccessible::Description), d.descripcion) << d.lugar;
    EXPECT_EQ(bool(n->state().expandable), d.abrible) << d.lugar;
    EXPECT_EQ(bool(n->state().expanded), d.abierto) << d.lugar;
    EXPECT_EQ(bool(n->state().collapsed), d.abrible && !d.abierto) << d.lugar;
  }
  QAccessibleInterface* dominio = a->child(3);

  // Where the keys go, step by step, and which node a screen reader hears
  // focused (none while another control has the keys).
  struct Paso {
    const char* que;
    std::function<void()> hacer;
    QWidget* foco;
    QString enfocado;  // empty: none
    QString actual;
  };
  const Paso pasos[] = {
      {"the focus in the other box", [&] { otro->setFocus(); }, otro, "", "Parcela seleccionada"},
      {"Down in the box", [&] { QTest::keyClick(otro, Qt::Key_Down); }, otro, "", "Parcela seleccionada"},
      {"Tab into the tree", [&] { QTest::keyClick(otro, Qt::Key_Tab); }, arbol, "Parcela seleccionada", "Parcela seleccionada"},
      {"Down in the tree", [&] { QTest::keyClick(arbol, Qt::Key_Down); }, arbol, "Titulares", "Titulares"},
      {"Shift+Tab out of it", [&] { QTest::keyClick(arbol, Qt::Key_Backtab); }, otro, "", "Titulares"},
      {"the current node moved meanwhile", [&] { arbol->setCurrentItem(arbol->Nodes("ubic")->Item()); }, otro, "", "Ubicación"},
      {"a click on a node", [&] {
         QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(arbol->Nodes("doms")->Item()).center());
       }, arbol, "Dominio", "Dominio"},
      {"Up, Right opens Ubicación", [&] {
         QTest::keyClick(arbol, Qt::Key_Up);
         QTest::keyClick(arbol, Qt::Key_Right);
       }, arbol, "Ubicación", "Ubicación"},
  };
  for (const Paso& p : pasos) {
    p.hacer();
    EXPECT_EQ(QApplication::focusWidget(), p.foco) << p.que;
    EXPECT_EQ(Enfocados(), p.enfocado.isEmpty() ? QStringList{} : QStringList{p.enfocado}) << p.que;
    QAccessibleInterface* hijo = a->focusChild();
    EXPECT_EQ(hijo ? hijo->text(QAccessible::Name) : QString(), p.enfocado) << p.que;
    EXPECT_EQ(Nombres([](QAccessible::State s) { return bool(s.selected); }), QStringList{p.actual}) << p.que;
  }

  // Opened, Ubicación shows its street above Dominio, which keeps its name.
  EXPECT_EQ(Todos(), (QStringList{"Parcela seleccionada", "Titulares", "Ubicación", "Calle", "Dominio"}));
  EXPECT_TRUE(a->child(2)->state().expanded);
  EXPECT_EQ(dominio->text(QAccessible::Name), "Dominio");
  EXPECT_EQ(a->indexOfChild(dominio), 4);
  // Its actions open and close it, as its sign does.
  QAccessibleInterface* ubicacion = a->child(2);
  ubicacion->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(Todos(), (QStringList{"Parcela seleccionada", "Titulares", "Ubicación", "Dominio"}));

  // Built again, the nodes of before are gone.
  arbol->Clear();
  EXPECT_FALSE(dominio->isValid());
  EXPECT_EQ(a->childCount(), 0);
  arbol->Add({}, tvwFirst, "raiz", "Otra");
  EXPECT_EQ(Todos(), QStringList{"Otra"});
}

// A list's entries, as the tree's nodes: an entry is heard focused only while
// its list is shown and holds the keys, and it is the current one; a combo's
// list only while it is open, as its highlighted entry moves. Each list is
// read by its entries' names, ticks and selection as drawn.
TEST(Listas, UnaEntradaEstaEnfocadaSoloMientrasSuListaTieneElFoco) {
  InstalarAccesibilidad();
  QWidget w;
  auto* capa = new QVBoxLayout(&w);
  auto* otro = new QLineEdit;
  auto* lista = new ListaChequeo;
  auto* informe = new VistaLista;
  auto* combo = new ComboBox;
  for (QWidget* c : std::initializer_list<QWidget*>{otro, lista, informe, combo}) capa->addWidget(c);
  lista->AddItem("Clase 1");
  lista->AddItem("Clase 3");
  lista->SetSelected(1, true);
  informe->AgregarColumna("Trámite");
  informe->AgregarColumna("Fecha");
  informe->SetSubItem(informe->AgregarItem("a", "100"), 1, "01/02/2026");
  informe->AgregarItem("b", "101");
  combo->AddItem("Tipo 101");
  combo->AddItem("Tipo 103");
  combo->setCurrentIndex(1);
  lista->setCurrentRow(0);
  informe->setCurrentItem(informe->topLevelItem(0));
  w.resize(300, 500);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  QAccessibleInterface* emergente = QAccessible::queryAccessibleInterface(combo->view());
  ASSERT_NE(emergente, nullptr);
  const auto Enfocadas = [&] {
    QStringList out;
    for (QWidget* vista : std::initializer_list<QWidget*>{lista, informe, combo->view()}) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(vista);
      for (int k = 0; k < a->childCount(); ++k)
        if (QAccessibleInterface* e = a->child(k); e && e->state().focused) out << e->text(QAccessible::Name);
      if (QAccessibleInterface* f = a->focusChild()) out << "focusChild " + f->text(QAccessible::Name);
    }
    return out;
  };

  // How each list reads.
  QAccessibleInterface* l = QAccessible::queryAccessibleInterface(lista);
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(informe);
  EXPECT_EQ(l->role(), QAccessible::List);
  EXPECT_EQ(i->role(), QAccessible::List);
  EXPECT_EQ(emergente->role(), QAccessible::List);
  ASSERT_EQ(l->childCount(), 2);
  EXPECT_EQ(l->child(1)->role(), QAccessible::ListItem);
  EXPECT_TRUE(l->child(1)->state().checkable);
  EXPECT_TRUE(l->child(1)->state().checked);
  EXPECT_FALSE(l->child(0)->state().checked);
  EXPECT_TRUE(l->child(0)->state().selected);
  ASSERT_EQ(i->childCount(), 2);
  EXPECT_EQ(i->child(0)->text(QAccessible::Name), "100");
  EXPECT_EQ(i->child(0)->text(QAccessible::Description), "Fecha: 01/02/2026");
  ASSERT_EQ(emergente->childCount(), 2);
  EXPECT_EQ(emergente->child(1)->text(QAccessible::Name), "Tipo 103");

  struct Paso {
    const char* que;
    std::function<void()> hacer;
    QWidget* foco;
    QStringList enfocadas;
  };
  const QStringList nada;
  const Paso pasos[] = {
      {"the focus in the box", [&] { otro->setFocus(); }, otro, nada},
      {"Tab into the list", [&] { QTest::keyClick(otro, Qt::Key_Tab); }, lista, {"Clase 1", "focusChild Clase 1"}},
      {"Down in the list", [&] { QTest::keyClick(lista, Qt::Key_Down); }, lista, {"Clase 3", "focusChild Clase 3"}},
      {"Tab into the report list", [&] { QTest::keyClick(lista, Qt::Key_Tab); }, informe, {"100", "focusChild 100"}},
      {"Down in the report list", [&] { QTest::keyClick(informe, Qt::Key_Down); }, informe, {"101", "focusChild 101"}},
      {"Tab to the closed combo", [&] { QTest::keyClick(informe, Qt::Key_Tab); }, combo, nada},
      {"the combo opened", [&] { combo->showPopup(); }, combo->view(), {"Tipo 103", "focusChild Tipo 103"}},
      {"Up in the open combo", [&] { QTest::keyClick(combo->view(), Qt::Key_Up); }, combo->view(), {"Tipo 101", "focusChild Tipo 101"}},
      {"the combo closed", [&] { combo->hidePopup(); }, combo, nada},
      {"the current entries moved meanwhile", [&] {
         lista->setCurrentRow(0);
         informe->setCurrentItem(informe->topLevelItem(0));
         combo->setCurrentIndex(0);
       }, combo, nada},
  };
  for (const Paso& p : pasos) {
    p.hacer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == p.foco; }, 60000)) << p.que;
    EXPECT_EQ(Enfocadas(), p.enfocadas) << p.que;
  }
}

TEST(GrillaFlex, FormatStringFijasTextMatrixYCeldas) {
  GrillaFlexible g;
  g.SetRows(4);
  g.SetFormatString(QStringLiteral("^Unidad|<Destino|>Superficie;|UF 1|UF 2|UF 3"));
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Unidad"));
  EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Superficie"));
  EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("UF 2"));
  EXPECT_EQ(g.ColAlignment(0), static_cast<int>(flexAlignCenterCenter));
  EXPECT_EQ(g.ColAlignment(2), static_cast<int>(flexAlignRightCenter));
  g.SetTextMatrix(1, 2, QStringLiteral("120,50"));
  EXPECT_TRUE(g.Tabla()->item(1, 2)->textAlignment() & Qt::AlignRight);
  g.SetRow(1);
  g.SetCol(2);
  EXPECT_EQ(g.Text(), QStringLiteral("120,50"));
  g.SetCellBackColor(Qt::yellow);
  g.SetCellFontBold(true);
  EXPECT_EQ(g.CellBackColor(), QColor(Qt::yellow));
  EXPECT_TRUE(g.CellFontBold());
  g.SetRow(2);
  EXPECT_FALSE(g.CellFontBold());
  g.SetColWidth(1, 3000);
  EXPECT_EQ(g.ColWidth(1), 3000);
  g.AddItem(QStringLiteral("UF 4\tVivienda\t80,00"));
  EXPECT_EQ(g.Rows(), 5);
  EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("Vivienda"));
  g.RemoveItem(4);
  EXPECT_EQ(g.Rows(), 4);
}

// The keys move the current cell among the rows below the heading rows,
// never onto them (a sheet heads its columns with three): Up, PageUp and
// Ctrl+Home from a unit stop at the first unit; Down and PageDown still move.
TEST(GrillaFlex, LasTeclasNoLlevanLaCeldaActualAlEncabezado) {
  GrillaFlexible g;
  g.SetRows(40);
  g.SetCols(3);
  g.SetFixedRows(3);
  g.SetFixedCols(1);
  for (int r = 3; r < 40; ++r) g.SetTextMatrix(r, 0, QStringLiteral("UF %1").arg(r - 2));
  g.resize(300, 200);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  QTableWidget* t = g.Tabla();
  struct Caso {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    int desde;
    int hasta;
  } casos[] = {
      {.tecla = Qt::Key_PageUp, .desde = 5, .hasta = 3},
      {.tecla = Qt::Key_Up, .desde = 3, .hasta = 3},
      {.tecla = Qt::Key_Home, .mods = Qt::ControlModifier, .desde = 20, .hasta = 3},
      {.tecla = Qt::Key_Down, .desde = 3, .hasta = 4},
      {.tecla = Qt::Key_PageUp, .desde = 39, .hasta = -1},  // a page up, still below the heading
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QKeySequence(c.mods | c.tecla).toString().toStdString());
    t->setCurrentCell(c.desde, 1);
    QTest::keyClick(t, c.tecla, c.mods);
    if (c.hasta >= 0) {
      EXPECT_EQ(t->currentRow(), c.hasta);
    }
    EXPECT_GE(t->currentRow(), 3);
    EXPECT_LT(t->currentRow(), 40);
    EXPECT_EQ(g.Row(), t->currentRow());
  }
}

// A sheet's fill writes thousands of new cells: each new cell reaches the
// table whole (its text, alignment and fixed look), so its view is told once
// a cell, not once per setting; a cell written again is told once too.
TEST(GrillaFlex, UnaCeldaNuevaLlegaEnteraYSeAvisaUnaVez) {
  GrillaFlexible g;
  g.SetRows(3);
  g.SetFormatString(QStringLiteral("^Unidad|<Destino|>Superficie"));
  g.SetFixedRows(1);
  int avisos = 0;
  QObject::connect(g.Tabla()->model(), &QAbstractItemModel::dataChanged, [&] { ++avisos; });
  const char* textos[2][3] = {{"UF 1", "Vivienda", "120,50"}, {"UF 2", "Local", "80,00"}};
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, QString::fromUtf8(textos[r - 1][c]));
  EXPECT_EQ(avisos, 6);
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const QTableWidgetItem* it = g.Tabla()->item(r, c);
      ASSERT_NE(it, nullptr);
      EXPECT_EQ(it->text(), QString::fromUtf8(textos[r - 1][c]));
      EXPECT_EQ(it->textAlignment() & Qt::AlignHorizontal_Mask,
                c == 0 ? int(Qt::AlignHCenter) : c == 1 ? int(Qt::AlignLeft) : int(Qt::AlignRight));
      // the fixed column keeps the button face, the others the table's own
      EXPECT_EQ(it->background().style() != Qt::NoBrush, c == 0) << r << "," << c;
    }
  g.SetTextMatrix(2, 2, QStringLiteral("81,00"));
  EXPECT_EQ(avisos, 7);
  EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("81,00"));
}

TEST(GrillaFlex, CeldasDeEncabezadoCombinadas) {
  GrillaFlexible g;
  g.SetRows(3);
  g.SetCols(5);
  g.SetFixedRows(2);
  const char* fila0[] = {"", "Cubierta", "Cubierta", "Semicubierta", "Semicubierta"};
  const char* fila1[] = {"UF", "Propia", "Común", "Propia", "Común"};
  for (int c = 0; c < 5; ++c) {
    g.SetTextMatrix(0, c, QString::fromUtf8(fila0[c]));
    g.SetTextMatrix(1, c, QString::fromUtf8(fila1[c]));
  }
  g.SetMergeCells(flexMergeRestrictRows);
  g.SetMergeRow(0, true);
  EXPECT_EQ(g.SpanColumnas(0, 1), 2);
  EXPECT_EQ(g.SpanColumnas(0, 3), 2);
  EXPECT_EQ(g.SpanColumnas(0, 0), 1);  // empty cells never merge
  EXPECT_EQ(g.SpanColumnas(1, 1), 1);  // row 1 does not merge
  g.SetTextMatrix(0, 2, QStringLiteral("Otra"));
  EXPECT_EQ(g.SpanColumnas(0, 1), 1);
  g.SetMergeCells(flexMergeNever);
  EXPECT_EQ(g.SpanColumnas(0, 3), 1);
}

TEST(OtrosControles, ListaChequeoVistaListaYBarras) {
  ListaChequeo l;
  l.AddItem("Agua", 1);
  l.AddItem("Gas", 2);
  l.AddItem("Cloacas", 3);
  std::vector<int> marcados;
  QObject::connect(&l, &ListaChequeo::ItemCheck, [&](int i) { marcados.push_back(i); });
  l.SetSelected(1, true);
  EXPECT_TRUE(l.Selected(1));
  EXPECT_FALSE(l.Selected(0));
  EXPECT_EQ(l.SelCount(), 1);
  EXPECT_EQ(l.ItemData(2).toInt(), 3);
  EXPECT_EQ(marcados, std::vector<int>{1});

  VistaLista v;
  v.AgregarColumna("Partida", 1200);
  v.AgregarColumna("Inconsistencia", 4000);
  EXPECT_EQ(v.AgregarItem("p1", "123456"), 1);
  v.SetSubItem(1, 1, "Sin titular");
  EXPECT_EQ(v.SubItem(1, 1), QStringLiteral("Sin titular"));
  EXPECT_EQ(v.IndiceDe("p1"), 1);
  EXPECT_EQ(v.headerItem()->text(1), QStringLiteral("Inconsistencia"));

  BarraEstado b;
  EXPECT_EQ(b.AgregarPanel("Listo"), 1);
  b.AgregarPanel();
  b.SetPanelText(2, "Registros: 5");
  EXPECT_EQ(b.PanelText(2), QStringLiteral("Registros: 5"));
  BarraProgreso p;
  p.SetMax(40);
  p.SetValue(10);
  EXPECT_EQ(p.Value(), 10);

  TextoEnriquecido r;
  r.SetText("Línea 1\n");
  r.AgregarTexto("Línea 2");
  EXPECT_EQ(r.Text(), QStringLiteral("Línea 1\nLínea 2"));
  r.SetSelStart(0);
  r.SetSelLength(5);
  EXPECT_EQ(r.SelText(), QStringLiteral("Línea"));
}

// The bar's chunk lies where the Windows bar draws it: from the left when the
// bar lies, from the bottom when it stands; a bar of range 0..0 shows work
// going on without a measure (the style's busy indication), not an empty well.
TEST(BarraProgreso, ElTrozoCreceDesdeDondeLoDibujaWindows) {
  BarraProgreso b;
  const QColor hecho = b.palette().color(QPalette::Highlight), falta = b.palette().color(QPalette::Base);
  b.SetMax(100);
  b.SetValue(50);
  b.resize(100, 20);
  QImage i = b.grab().toImage();
  EXPECT_EQ(i.pixelColor(10, 10), hecho);
  EXPECT_EQ(i.pixelColor(90, 10), falta);
  b.setOrientation(Qt::Vertical);
  b.resize(20, 100);
  i = b.grab().toImage();
  for (int x : {3, 10, 16}) {
    EXPECT_EQ(i.pixelColor(x, 90), hecho) << x;
    EXPECT_EQ(i.pixelColor(x, 10), falta) << x;
  }
  b.SetValue(100);
  i = b.grab().toImage();
  EXPECT_EQ(i.pixelColor(10, 3), hecho);
  for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
    b.setOrientation(o);
    b.resize(o == Qt::Horizontal ? QSize(100, 20) : QSize(20, 100));
    b.setRange(0, 0);
    i = b.grab().toImage();
    int distintos = 0;
    for (int y = 3; y < i.height() - 3; ++y)
      for (int x = 3; x < i.width() - 3; ++x) distintos += i.pixelColor(x, y) != falta;
    EXPECT_GT(distintos, 0) << o;
    b.setRange(0, 100);
  }
}

TEST(Botones, ImagenesPorPalabraAcc) {
  frm_botones& b = Instancia<frm_botones>();
  EXPECT_FALSE(b.isVisible());  // a hidden picture window
  EXPECT_FALSE(b.ImagenManten().isNull());
  EXPECT_EQ(b.imgIconos->Key(22), QStringLiteral("GN"));
  EXPECT_EQ(b.imgIconos->Key(23), QStringLiteral("GS"));
  for (const char* acc : {"A", "M", "E", "O", "C", "S", ">", "<", "X", "G", "IT", "GN", "GS"})
    EXPECT_FALSE(b.imgIconos->Item(QString::fromLatin1(acc)).isNull()) << acc;
  EXPECT_TRUE(b.imgIconos->Item(QStringLiteral("nada")).isNull());
}

}  // namespace
}  // namespace kvx::forms
