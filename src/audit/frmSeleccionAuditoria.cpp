#include "audit/frmSeleccionAuditoria.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include <tuple>
#include <utility>

#include "common/Comunes.h"
#include "platform/format/Formato.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/OtrosControles.h"

namespace kvx::audit {

using forms::TipoControl;

frmSeleccionAuditoria::frmSeleccionAuditoria() {
  setObjectName("frmSeleccionAuditoria");
  SetCaption(QStringLiteral("Selección de Trámite"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetTamanioTwips(5385, 3300);
  Declarar({
      {"Text1", TipoControl::TextBoxMultilinea,
       QStringLiteral("Seleccione el Número de Trámite que debe incluír en este paquete de datos a transmitir."),
       120, 120, 5145, 555},
      {"lvTramites", TipoControl::ListView, {}, 120, 780, 5145, 1695},
      {"cmdAceptar", TipoControl::CommandButton, {}, 1320, 2580, 435, 435},
      {"Label1(0)", TipoControl::Label, QStringLiteral("Aceptar"), 1800, 2680, 900, 255},
      {"cmdCancel", TipoControl::CommandButton, {}, 2880, 2580, 435, 435},
      {"Label1(1)", TipoControl::Label, QStringLiteral("Cancelar"), 3360, 2680, 900, 255},
  });
  if (auto* t = Ctl<QPlainTextEdit>(QStringLiteral("Text1"))) {
    t->setEnabled(false);
    t->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    // The instruction stands centred; its two lines fit, so the fixed note
    // shows no scroll arrows.
    t->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  // The picture buttons show the program's pictures for accepting and
  // cancelling (not a blank square) and are captioned by the bold labels
  // beside them, and the list by the window: a screen reader names them so.
  const forms::frm_botones& botones = forms::Instancia<forms::frm_botones>();
  for (const auto& [boton, nombre, imagen] :
       {std::tuple{"cmdAceptar", "Aceptar", "O"}, std::tuple{"cmdCancel", "Cancelar", "C"}}) {
    auto* b = Ctl<QPushButton>(QString::fromLatin1(boton));
    if (!b) continue;
    b->setAccessibleName(QString::fromLatin1(nombre));
    b->setToolTip(QString::fromLatin1(nombre));
    b->setIcon(QIcon(botones.imgIconos->Item(QString::fromLatin1(imagen))));
    b->setIconSize(QSize(24, 24));
  }
  if (QWidget* l = Buscar(QStringLiteral("lvTramites"))) l->setAccessibleName(Caption());
  for (const char* n : {"Label1(0)", "Label1(1)"}) {
    if (QWidget* l = Buscar(QString::fromLatin1(n))) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
  }
  if (auto* b = Ctl<QPushButton>(QStringLiteral("cmdAceptar")))
    connect(b, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  if (auto* b = Ctl<QPushButton>(QStringLiteral("cmdCancel")))
    connect(b, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // The survey chosen is the row shown selected, whether a click or the keys
  // (the arrows, Home, End, Space, Ctrl+Space) selected it, as the list
  // control answers both; a row only made current (the list entered by Tab)
  // is no choice.
  if (auto* lv = lvTramites()) {
    connect(lv, &QTreeWidget::itemSelectionChanged, this, [this, lv] {
      const QList<QTreeWidgetItem*> elegidos = lv->selectedItems();
      vml_Seleccionado = elegidos.isEmpty() ? 0 : lv->indexOfTopLevelItem(elegidos.constFirst()) + 1;
    });
  }
}

forms::VistaLista* frmSeleccionAuditoria::lvTramites() const {
  return Ctl<forms::VistaLista>(QStringLiteral("lvTramites"));
}

void frmSeleccionAuditoria::Form_Load() {
  vmo_RsAuditorias = vgo_Base->AbrirRecordset(QStringLiteral("SELECT * FROM Auditoria WHERE Cuit=") +
                                              format::NumeroSql(vgd_Cuit) + QStringLiteral(" Order by aud_Nro"));
  DefinoLista();
  LlenarLista();
  CentrarFormulario(this, 2, 2);
  vml_Seleccionado = 0;
}

void frmSeleccionAuditoria::DefinoLista() {
  forms::VistaLista* lv = lvTramites();
  lv->LimpiarColumnas();
  lv->AgregarColumna(QStringLiteral("Trámite"), 800, 0);
  lv->AgregarColumna(QStringLiteral("Descripción"), 3600, 0);
}

void frmSeleccionAuditoria::LlenarLista() {
  forms::VistaLista* lv = lvTramites();
  lv->LimpiarItems();
  for (; !vmo_RsAuditorias->EOF_(); vmo_RsAuditorias->MoveNext()) {
    const int i = lv->AgregarItem(QString(), format::TextoPantalla(vmo_RsAuditorias->Value(QStringLiteral("aud_Nro"))));
    lv->SetSubItem(i, 1, format::TextoPantalla(vmo_RsAuditorias->Value(QStringLiteral("aud_Descrip"))));
  }
  // the list sorts by the number's characters, as the original's list view
  lv->sortItems(0, Qt::AscendingOrder);
}

void frmSeleccionAuditoria::cmdAceptar_Click() {
  if (vml_Seleccionado == 0) {
    vgo_Mensaje().MostrarError(QStringLiteral("Seleccione un Trámite"), lvTramites(), 0);
    return;
  }
  vgl_NroFiscaliz = lvTramites()->Texto(vml_Seleccionado).toLong();
  vgb_Cancelo = false;
  Unload();
}

void frmSeleccionAuditoria::cmdCancel_Click() {
  vgl_NroFiscaliz = 0;
  vgb_Cancelo = true;
  Unload();
}

void MostrarSeleccionAuditoria(QWidget* duenio) {
  forms::Descargar<frmSeleccionAuditoria>();
  forms::Instancia<frmSeleccionAuditoria>().Show(forms::vbModal, duenio);
}

std::optional<long> ElegirAuditoria(QWidget* duenio) {
  vgl_NroFiscaliz = 0;
  vgb_Cancelo = false;
  MostrarSeleccionAuditoria(duenio);
  if (vgb_Cancelo) return std::nullopt;
  return vgl_NroFiscaliz;
}

}  // namespace kvx::audit
