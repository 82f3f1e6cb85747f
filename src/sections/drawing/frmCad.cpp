// "Interface CAD": the closing step of a horizontal-property procedure that
// hands the procedure's data to the CAD program through the exchange tables,
// opens the scheme drawing in it, waits until it has closed and reads its
// confirmation back into the scheme document's CAD mark.

#include <QCoreApplication>
#include <QFont>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTextLayout>
#include <QTextOption>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Ventana.h"
#include "sections/Seccion.h"
#include "sections/drawing/TablasCad.h"
#include "sections/drawing/UbicarPlano.h"
#include "platform/forms/Textos.h"
#include "common/Textos.h"

namespace kvx::sections::drawing {

namespace {

class frmCad : public forms::Ventana {
  Q_OBJECT
 public:
  frmCad();

  void cmdAceptar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int modoDescarga) override;

 private:
  void AbrirEnCad();
  bool Vaciar(const char* queQuedo);

  // whether the tables were emptied when the window loaded
  bool vacias_ = false;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmCad() { RegistrarPaso<frmCad>("frmCad"); }

namespace {

const char* const kCabecera =
    "En este punto de la aplicación se compatirán los datos cargados para completar la información del plano de "
    "mensura que debe presentar.\n";

const char* const kInstrucciones[] = {
    "Información que debe tener completa: ",
    "",
    "1 - Datos obligatorios cargados en el KVX.",
    "2 - Dibujo de mensura / plano de PH completo en el archivo CAD.",
    "",
    "Una vez aceptado este paso se abrirá la aplicación CAD para ",
    "autocompletarse con los datos cargados en el KVX.",
    "Luego de esto, la aplicación CAD se cerrará y recién entonces el archivo DWG estará en condiciones de ser "
    "adjuntado en la presentación de la DDJJ.",
    "",
    "Terminado este paso, las modificaciones que se hagan con posterioridad en ",
    "el plano NO se verán reflejadas en la presentación. Deberá realizar ",
    "nuevamente el recorrido del trámite.",
};

// A fixed text of the window: centred, coloured, not editable.
void Cartel(QWidget* w, const char* color, bool negrita) {
  auto* t = qobject_cast<QPlainTextEdit*>(w);
  if (!t) return;
  t->setFrameShape(QFrame::NoFrame);
  t->setReadOnly(true);
  t->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: rgb(255,255,192); color: %1; }")
                       .arg(QLatin1String(color)));
  QFont f(QString(kvx::forms::textos::FuenteDeVentanas));
  f.setPointSizeF(9.75);
  f.setBold(negrita);
  t->setFont(f);
  QTextOption o = t->document()->defaultTextOption();
  o.setAlignment(Qt::AlignHCenter);
  t->document()->setDefaultTextOption(o);
  // Every line in sight: the text is there to be read, not scrolled. The
  // program's face is wider than the design's, and the longest instruction
  // wraps, so the size comes down from the design's until the lines fit.
  // Laid out as the box lays out its lines (the box's width less its
  // margins, each line with its leading), with one pixel to spare.
  const qreal margen = t->document()->documentMargin();
  const qreal ancho = t->width() - 2 * margen, alto = t->height() - 2 * margen - 1;
  auto cabe = [&] {
    qreal total = 0;
    for (const QString& l : t->toPlainText().split(u'\n')) {
      QTextLayout capa(l, f);
      capa.setTextOption(o);
      capa.beginLayout();
      for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLeadingIncluded(true);
        linea.setLineWidth(ancho);
        total += linea.height();
      }
      capa.endLayout();
    }
    return total <= alto;
  };
  while (!cabe() && f.pointSizeF() > 7) {
    f.setPointSizeF(f.pointSizeF() - 0.25);
    t->setFont(f);
  }
}

}  // namespace

frmCad::frmCad() {
  setObjectName("frmCad");
  SetCaption(QStringLiteral("Interface CAD"));
  // fixed border, no minimise or maximise button; the close box is Cancelar
  ControlBox = true;
  setWindowFlags(BanderasVentana());
  QStringList instrucciones;
  for (const char* l : kInstrucciones) instrucciones << QString::fromUtf8(l);
  using T = TipoControl;
  Declarar({
      {"fraTexto", T::Frame, "", 120, 120, 8535, 4695, ""},
      {"txtMensa", T::TextBoxMultilinea, QString::fromUtf8(kCabecera).trimmed(), 240, 360, 8055, 615, "", "fraTexto"},
      {"Text2", T::TextBoxMultilinea, instrucciones.join(u'\n'), 240, 1080, 8055, 3375, "", "fraTexto"},
      {"cmdAceptar", T::CommandButton, "&Aceptar", 1200, 4920, 2415, 495, ""},
      {"cmdCancelar", T::CommandButton, "&Cancelar", 4800, 4920, 2415, 495, ""},
  });
  SetTamanioTwips(8730, 5475);
  setFixedSize(size());
  Cartel(Buscar("txtMensa"), "rgb(192,0,0)", false);
  Cartel(Buscar("Text2"), "rgb(0,0,192)", true);
  Buscar("txtMensa")->setAccessibleName(QStringLiteral("Interface CAD"));
  Buscar("Text2")->setAccessibleName(QString::fromUtf8("Información que debe tener completa"));
  Buscar("fraTexto")->setEnabled(false);
  for (const char* b : {"cmdAceptar", "cmdCancelar"}) {
    QWidget* w = Buscar(b);
    QFont f(QString(kvx::forms::textos::FuenteDeVentanas));
    f.setPointSizeF(8.25);
    f.setBold(true);
    w->setFont(f);
  }
  connect(Ctl<QPushButton>("cmdAceptar"), &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(Ctl<QPushButton>("cmdCancelar"), &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void frmCad::Form_Load() {
  QCoreApplication::processEvents();
  vacias_ = Vaciar("Los archivos de intercambio no se vaciaron al abrir este paso: Aceptar vuelve a vaciarlos antes de "
                   "enviar los datos a la Aplicación CAD.");
  CentrarFormulario(this, 2, 2);
}

// Empties the exchange tables; a refusal of a file is shown with its number,
// what it left and what to do, any other failure as the window's errors are.
bool frmCad::Vaciar(const char* queQuedo) {
  bool rechazo = false;
  const bool hecho = Proteger([&] {
    try {
      VaciarTablasCad();
    } catch (const db::ErrorJet& e) {
      if (!EsRechazoDelArchivo(e.Number())) throw;
      rechazo = true;
      MsgBox(TextoDeLaDetencion(e, QString::fromUtf8(queQuedo)));
    }
  });
  return hecho && !rechazo;
}

// Closed from its title bar the step counts as cancelled, never as passed.
void frmCad::Form_QueryUnload(int&, int modoDescarga) {
  if (modoDescarga == 0) vgb_Cancelo = true;
}

void frmCad::cmdCancelar_Click() {
  vgb_Cancelo = true;
  Unload();
}

void frmCad::cmdAceptar_Click() {
  for (const char* b : {"cmdAceptar", "cmdCancelar"}) Buscar(b)->setEnabled(false);
  // Incomplete tables are never handed over: a confirmation of the CAD side
  // would mark the procedure ready on data it never received. Tables the
  // loading could not empty are emptied first, or nothing is sent.
  if (!vacias_)
    vacias_ = Vaciar("Los archivos de intercambio no se vaciaron, no se envió ningún dato y la Aplicación CAD no se "
                     "abrió.");
  if (vacias_ && LlenarTablasCad()) AbrirEnCad();
  else vgb_Cancelo = true;
  QCoreApplication::processEvents();
  Unload();
}

void frmCad::AbrirEnCad() {
  const DondeFilas documento = Documento(TipoPlano::Esquema);
  const QString condicion = documento.Donde();
  const QVariantList esquema = documento.Clave();
  QString ruta, archivo;
  if (!Proteger([&] {
        ruta = vgo_Utiles().BuscarValor(*vgo_Base, documento.tabla, "det_Path", condicion, QString(), esquema).toString();
        archivo = vgo_Utiles().BuscarValor(*vgo_Base, documento.tabla, "det_Archivo", condicion, QString(), esquema).toString();
      })) {
    vgb_Cancelo = true;
    return;
  }
  const QString dibujo = ruta + archivo;
  const QString programa = fgs_BuscarEjecutable(QStringLiteral("DWG"), dibujo);
  if (programa.isEmpty()) {
    // No CAD program comes with this build: the box says what to write and
    // where, and that the settings file may still have to be made.
    const QString ajustes = fgs_ArchivoAjustes();
    QString texto = QString::fromUtf8("No se Encuentra la Instalación de la Aplicación CAD.\n\n"
                                      "Este equipo no trae un programa CAD: indique el suyo en el ajuste "
                                      "Programas/dwg: escriba en el archivo de configuración estas dos líneas, "
                                      "con la ruta de su programa después de dwg=\n\n"
                                      "[Programas]\n"
                                      "dwg=/usr/bin/librecad\n\n"
                                      "Archivo de configuración:\n") +
                    ajustes;
    if (!QFileInfo::exists(ajustes))
      texto += QString::fromUtf8("\n(el archivo no existe todavía: créelo con esas dos líneas)");
    Caja(texto, vbCritical);
    vgb_Cancelo = true;
    return;
  }

  // The drawing's path is the program's only argument; no shell sees it.
  auto* proceso = new QProcess(QCoreApplication::instance());
  proceso->setProgram(programa);
  proceso->setArguments({dibujo});
  proceso->setProcessChannelMode(QProcess::ForwardedChannels);
  proceso->start();
  if (!proceso->waitForStarted(30000)) {
    MsgBox(QString(kvx::textos::NoSePudoArrancar).arg(programa));
    delete proceso;
  } else {
    ServicioDialogos::EsperarProceso(this, QStringLiteral("Aguarde a que se Cierre la Aplicación CAD"), vbExclamation,
                                     QString::fromUtf8("Atención!!!"), *proceso);
    // A program the user left open keeps running; its handle goes when it ends.
    if (proceso->state() == QProcess::NotRunning) proceso->deleteLater();
    else connect(proceso, &QProcess::finished, proceso, &QObject::deleteLater);
  }

  const bool leido = Proteger([&] {
    const QString marca = vgo_Utiles().BuscarValor(*vgo_Base, "Control", "MarcaOK", "Archivo=?", QString(), {archivo})
                              .toString().trimmed().toUpper();
    const QString estado = vgo_Utiles().BuscarValor(*vgo_Base, "Control", "Estado", "Archivo=?", QString(), {archivo})
                               .toString().trimmed().toUpper();
    const bool confirmado = marca == QLatin1String("X") && estado == QLatin1String("CERRADO");
    vgb_Cancelo = !confirmado;
    ConservandoLoEscrito([&] {
      documento.Escribir(Escritura::Actualizar, QVariant(),
                         {{"det_MarcaCAD", confirmado ? QStringLiteral("Si") : QStringLiteral("No")}});
    });
  });
  if (!leido) {
    vgb_Cancelo = true;
    return;
  }
  if (vgb_Cancelo)
    Caja(QString::fromUtf8("La Comunicación con la Aplicación CAD NO Finalizó Correctamente.") + "\r\r" +
             QString::fromUtf8("Realice los Pasos del Intercambio de Datos Nuevamente."),
         vbCritical);
}

}  // namespace kvx::sections::drawing

#include "frmCad.moc"
