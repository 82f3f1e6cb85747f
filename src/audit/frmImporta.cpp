#include "audit/frmImporta.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <optional>

#include "audit/ArchivoRelevamiento.h"
#include "common/Comunes.h"
#include "common/Contexto.h"
#include "common/Filas.h"
#include "common/Transaccion.h"
#include "exchange/Comun.h"
#include "exchange/Exchange.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Controles.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaFlexible.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/format/Formato.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kDesbordamiento[] = "Desbordamiento: %1 no cabe en el campo %2";
constexpr char kResultadoDeLaImportacion[] = "Resultado de la importación";
constexpr char kLeyendoRegistros[] = "Leyendo registros ... ";
constexpr char kProcesoCancelado[] = "Proceso cancelado";
constexpr char kErrorEnLinea[] = "Error en línea ";

}  // namespace

namespace kvx::audit {

using namespace kvx::forms;
using db::ErrorJet;

bool frmImporta::vmb_Cancelado = false;
long frmImporta::vml_TotalLineas = 0;
long frmImporta::vml_Importados = 0;
bool frmImporta::vmb_CargaValida = false;
QDateTime frmImporta::vmf_FechaImportacion;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The load refuses any line longer than this.
constexpr int kLargoMaximo = 60;

std::function<void(frmImporta&)>& GanchoCeder() {
  static std::function<void(frmImporta&)> f;
  return f;
}

// The 18 fields of a line as the load knows them by their order number.
enum class Clase { Entero, Texto, Mayusculas, Superficie, Caracteristica, Baldio, Domicilio };
struct CampoCarga {
  const char* columna;
  Clase clase;
  bool puntos;    // a point in the field rejects the line
  bool numerico;  // the field must read as a number
};
const CampoCarga kCampos[18] = {
    {"det_Pdo", Clase::Entero, true, true},          {"det_Pda", Clase::Entero, true, true},
    {"det_Circ", Clase::Entero, true, true},         {"det_Secc", Clase::Texto, true, false},
    {"det_ChaN", Clase::Entero, true, true},         {"det_ChaL", Clase::Mayusculas, true, false},
    {"det_QtaN", Clase::Entero, true, true},         {"det_QtaL", Clase::Mayusculas, true, false},
    {"det_FraN", Clase::Entero, true, true},         {"det_FraL", Clase::Mayusculas, true, false},
    {"det_MzaN", Clase::Entero, true, true},         {"det_MzaL", Clase::Mayusculas, true, false},
    {"det_parN", Clase::Entero, true, true},         {"det_parL", Clase::Texto, true, false},
    {"det_Sup", Clase::Superficie, false, true},     {"det_Carac", Clase::Caracteristica, true, true},
    {"det_Baldio", Clase::Baldio, true, false},      {"det_SinDom", Clase::Domicilio, true, false},
};

// A field's staged value bound to its mark of the staging statement, from its
// text and, for a number field, the number the check read from it; raises a
// database-style error when the number does not fit its column, as a refused
// staging write would.
void LigarCarga(db::CSentencia& s, int marca, const CampoCarga& c, QStringView texto, const std::optional<double>& numero) {
  switch (c.clase) {
    case Clase::Entero: {
      const qint64 r = RedondeoPar(numero.value_or(0));
      if (r < -2147483648LL || r > 2147483647LL)
        throw ErrorJet(6, QString::fromUtf8(kDesbordamiento).arg(texto.toString(), c.columna));
      return s.LigarEntero(marca, r);
    }
    case Clase::Caracteristica: {
      const qint64 r = RedondeoPar(numero.value_or(0));
      if (r < -32768 || r > 32767)
        throw ErrorJet(6, QString::fromUtf8(kDesbordamiento).arg(texto.toString(), c.columna));
      return s.LigarEntero(marca, r);
    }
    case Clase::Superficie:
      // Read as the verification read it: a lone point is the decimal mark.
      return s.LigarReal(marca, numero.value_or(0));
    case Clase::Mayusculas: {
      // a letter field's few ASCII characters upper-cased on the stack, as
      // toUpper would make them; any other text through toUpper itself
      QChar mayusculas[16];
      const bool ascii = texto.size() <= 16 && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; });
      if (!ascii) return s.LigarTexto(marca, texto.toString().toUpper());
      for (qsizetype k = 0; k < texto.size(); ++k) {
        const char16_t c = texto[k].unicode();
        mayusculas[k] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c);
      }
      return s.LigarTexto(marca, QStringView(mayusculas, texto.size()));
    }
    case Clase::Baldio:
      return s.LigarTexto(marca, texto == QLatin1String("B") ? u"S" : u"N");
    case Clase::Domicilio:
      return s.LigarTexto(marca, texto == QLatin1String("I") ? u"S" : u"N");
    case Clase::Texto:
      break;
  }
  s.LigarTexto(marca, texto);
}

// A number field's text as the screen reads it: for the surface a lone point
// is the decimal mark.
std::optional<double> NumeroCarga(const CampoCarga& c, QStringView texto) {
  if (c.clase == Clase::Superficie && CambiaComaDecimal(texto)) return NumeroPantalla(fms_ComaDecimal(texto.toString()));
  return NumeroPantalla(texto);
}

QString RutaInconsistencias() { return fgs_CarpetaPrograma() + QStringLiteral("/InconImport.txt"); }
QString RutaResultado() { return fgs_CarpetaPrograma() + QStringLiteral("/ResultadoImport.txt"); }

QString Numero(qint64 n) { return format::NumeroPantalla(double(n), 0, true); }

// The closing lines of the two message files, when they left messages out.
QByteArray CierreResultado(qint64 guardados, qint64 omitidos) {
  return exchange::ACp1252((guardados > 0 ? "(Y " + Numero(omitidos) + QString::fromUtf8(" mensajes más, que")
                                          : u'(' + Numero(omitidos) + QStringLiteral(" mensajes, que")) +
                           QStringLiteral(" este archivo no guarda para dejar espacio en el disco.)") + kCrLf);
}
QByteArray CierreInconsistencias(qint64 guardados, qint64 omitidos) {
  return exchange::ACp1252((guardados > 0 ? "\"(Y " + Numero(omitidos) + QString::fromUtf8(" errores de registro más, que")
                                          : "\"(" + Numero(omitidos) + QStringLiteral(" errores de registro, que")) +
                           QStringLiteral(" este archivo no guarda para dejar espacio en el disco.)\"") + kCrLf);
}

// What a message file holds, as the box says it: all of them, the first ones
// (the rest left out for room), or the first ones before a write failed.
// `registros`: the file of the refused lines.
QString LoQueGuarda(const ArchivoLateral& a, const QString& todos, bool registros) {
  const QString ruta = QDir::toNativeSeparators(a.Ruta());
  if (a.Numero() == 0 && a.Omitidos() == 0) return todos + ruta;
  const qint64 k = a.Guardados();
  const QString primeros = k == 1 ? (registros ? QStringLiteral("el primer error de registro") : QStringLiteral("el primero"))
                                  : "los primeros " + Numero(k) + (registros ? QStringLiteral(" errores de registro") : QString());
  if (a.Numero() == 0)
    return "el archivo " + ruta +
           (k > 0 ? " guarda " + primeros
                  : QStringLiteral(" no guarda ") +
                        (registros ? QString::fromUtf8("ningún error de registro") : QStringLiteral("ninguno"))) +
           ", para dejar espacio en el disco";
  return "el archivo " + ruta + " no se pudo escribir" +
         (k > 0 ? " entero (" + a.Causa() + ") y guarda " + primeros : " (" + a.Causa() + ")");
}

QVariant Valor(db::CBaseDatos& base, const QString& sql) {
  auto rs = base.AbrirRecordset(sql, db::dbOpenSnapshot);
  const QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v;
}

void VaciarImportacion(db::CBaseDatos& base) {
  // The staging table is scratch for one load at a time: emptied whole, no key.
  base.Ejecutar(QStringLiteral("delete * from importacion"));
}

}  // namespace

void frmImporta::AlCeder(std::function<void(frmImporta&)> f) { GanchoCeder() = std::move(f); }

frmImporta::frmImporta() {
  setObjectName("frmImporta");
  Ayuda(5);
  using T = TipoControl;
  Declarar({
      {"fmeSelec", T::Frame, "Tipo de registro", 120, 60, 7000, 720, ""},
      {"Label2", T::Label, kvx::textos::RelevamientoDeManzana, 120, 300, 3000, 315, "", "fmeSelec"},
      {"cmdConfigurar", T::CommandButton, "&Configurar tipo de registro", 3300, 260, 3560, 375, "", "fmeSelec"},
      {"fmeFormato", T::Frame, "Formato del archivo de texto origen", 120, 840, 7000, 4860, ""},
      {"grdDatos", T::FlexGrid, "", 120, 300, 6760, 3900, "", "fmeFormato", "", "", "Formato del archivo"},
      {"cmdImportar", T::CommandButton, QString::fromUtf8("&Seleccionar archivo de origen para la importación ........."),
       120, 4320, 6760, 420, "", "fmeFormato"},
      {"fmeResultados", T::Frame, QString::fromUtf8(kResultadoDeLaImportacion), 120, 840, 7000, 4860, ""},
      {"rchTB", T::RichTextBox, "", 120, 300, 6760, 3900, "", "fmeResultados", "", "", kResultadoDeLaImportacion},
      {"cmdResulGra", T::CommandButton, "&Guardar resultados", 120, 4320, 2400, 420, "", "fmeResultados"},
      {"lblEstado", T::Label, "Importando:", 120, 5800, 7000, 300, ""},
      {"barraProg", T::ProgressBar, "", 120, 6140, 7000, 300, "", "", "", "", "Progreso"},
      {"picMant", T::Image, "", 7260, 0, 1545, 6600, ""},
      {"cmdSalir", T::CommandButton, "Salir", 7700, 5760, 660, 660, TagAccion("S"), "", "", "", "Salir"},
      {"StatusBar1", T::StatusBar, "", 0, 6660, 8805, 480, ""},
  });
  SetTamanioTwips(8805, 7140);
  SetCaption(QString::fromUtf8("Importación"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Buscar("cmdConfigurar")->setEnabled(false);
  auto* estado = Ctl<QLabel>("lblEstado");
  estado->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  Ctl<TextoEnriquecido>("rchTB")->setReadOnly(true);
  StatusBar1()->AgregarPanel(QString(), 8805);
  barra_ = Ctl<BarraProgreso>("barraProg");
  // Every key reaches the window first, so ESC is served while an import runs.
  KeyPreview = true;
  connect(Ctl<QPushButton>("cmdImportar"), &QPushButton::clicked, this, &frmImporta::cmdImportar_Click);
  connect(Ctl<QPushButton>("cmdSalir"), &QPushButton::clicked, this, &frmImporta::cmdSalir_Click);
  connect(Ctl<QPushButton>("cmdResulGra"), &QPushButton::clicked, this, &frmImporta::cmdResulGra_Click);
}

BarraProgreso* frmImporta::barraProg() const { return barra_; }
BarraEstado* frmImporta::StatusBar1() const { return Ctl<BarraEstado>("StatusBar1"); }
GrillaFlexible* frmImporta::grdDatos() const { return Ctl<GrillaFlexible>("grdDatos"); }

// ---- load, activation, views --------------------------------------------------------

void frmImporta::Form_Load() {
  CentrarFormulario(this, 2, 2);
  Buscar("fmeResultados")->hide();
  MostrarSeleccion();
}

void frmImporta::Form_Activate() {
  if (importando_) return;
  DefinoGrilla();
  try {
    CargarFormato();
  } catch (const ErrorJet& e) {
    vgo_Mensaje().MostrarError(e.Description(), nullptr, 0);
  }
  if (!resultados_) MostrarSeleccion();
  SetCaption(QString::fromUtf8("Importación           C.U.I.T. ") + QString::number(qlonglong(vgd_Cuit)) +
             QString::fromUtf8(" - Trámite Nro. ") + QString::number(vgl_NroAuditoria));
  PonerImagenes();
}

void frmImporta::DefinoGrilla() {
  GrillaFlexible* g = grdDatos();
  g->SetCols(6);
  g->SetRows(1);
  g->SetFixedRows(1);
  g->SetFixedCols(4);
  const char* titulos[6] = {"Rubro", "SubRubro", "Concepto", "Tipo de dato", "Desde", "Hasta"};
  const int anchos[6] = {1, 1, 3600, 1600, 650, 650};
  for (int c = 0; c < 6; ++c) {
    g->SetTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    g->SetColWidth(c, anchos[c]);
  }
  g->SetRowHeight(0, 300);
}

void frmImporta::CargarFormato() {
  GrillaFlexible* g = grdDatos();
  g->hide();
  auto rs = vgo_BaseSistema->AbrirRecordset(QStringLiteral("select * from importacion Order by orden"));
  int n = 0;
  auto texto = [&](const char* campo) {
    const QVariant v = rs->Value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString();
  };
  auto posicion = [&](const char* campo) {
    const QVariant v = rs->Value(QString::fromLatin1(campo));
    return v.isNull() || v.toLongLong() == 0 ? QString() : QString::number(v.toLongLong());
  };
  while (!rs->EOF_()) {
    ++n;
    g->SetRows(n + 1);
    QString tipo = texto("tipo");
    const QString sinBlancos = QString(tipo).remove(u' ');
    if (sinBlancos == QLatin1String("Texto") || sinBlancos == QString::fromUtf8("Número"))
      tipo += " (" + texto("longitud") + ")";
    g->SetTextMatrix(n, 0, texto("rubro"));
    g->SetTextMatrix(n, 1, texto("subrubro"));
    g->SetTextMatrix(n, 2, texto("conCepto"));
    g->SetTextMatrix(n, 3, tipo);
    g->SetTextMatrix(n, 4, posicion("desde"));
    g->SetTextMatrix(n, 5, posicion("hasta"));
    rs->MoveNext();
  }
  rs->Close();
  g->setEnabled(false);
  g->show();
}

void frmImporta::MostrarSeleccion() {
  Buscar("fmeSelec")->show();
  Buscar("cmdSalir")->show();
  Buscar("cmdImportar")->show();
  Buscar("cmdSalir")->setEnabled(true);
  grdDatos()->setEnabled(false);
  Buscar("lblEstado")->hide();
  barraProg()->hide();
  resultados_ = false;
  VaciarLog();
}

void frmImporta::PonerImagenes() {
  auto* salir = Ctl<QAbstractButton>("cmdSalir");
  salir->setToolTip(QStringLiteral("Salir"));
  salir->setAccessibleName(QStringLiteral("Salir"));
  frm_botones& botones = Instancia<frm_botones>();
  vgo_Utiles().AsignarImagenes({salir}, &botones, nullptr);
  botones.CopiarManten(Buscar("picMant"));
}

// ---- small services -----------------------------------------------------------------

void frmImporta::estadoImportacion(const QString& texto) {
  auto* l = Ctl<QLabel>("lblEstado");
  l->setText(texto.trimmed());
  // painted with the next served events (Ceder), not synchronously
  l->update();
}

// Pending window events are served at most every 40 ms, the pace at which the
// bar takes a new value: often enough for the bar to move and for ESC to be
// taken between two lines without a delay anyone sees, and rarely enough that
// a file is not read at the event loop's pace (each serving paints).
void frmImporta::Ceder() {
  // the clock itself is looked at every few lines: a line takes microseconds
  if (!servido_.isValid() || (++vueltasCeder_ % 16 == 0 && servido_.elapsed() >= 40)) {
    QCoreApplication::processEvents();
    servido_.restart();
  }
  if (GanchoCeder()) GanchoCeder()(*this);
}

void frmImporta::AgregarLog(const QString& texto, bool siempre) {
  const bool mostrado = mensajes_ < kMensajesMostrados;
  if (mostrado || !siempre) {
    ++mensajes_;
    if (!mostrado && !completo_) {
      // the first past what the box shows: the shown ones go first
      completo_ = std::make_unique<ArchivoLateral>(RutaResultado(), CierreResultado, Espacio());
      completo_->Agregar(exchange::ACp1252(log_), mensajes_ - 1);
    }
    // past the file's room a message costs a count, not its conversion
    if (!mostrado) {
      if (completo_->Abierto() && completo_->Omitidos() == 0) completo_->Agregar(exchange::ACp1252(texto));
      else completo_->Agregar({});
    }
  }
  if (!mostrado && !siempre) return;
  log_ += texto;
  if (mostrado) hasta_ = log_.size();
  // Appended, not set again whole: a file with many findings stays linear.
  Ctl<TextoEnriquecido>("rchTB")->AgregarTexto(QString(texto).replace(kCrLf, QStringLiteral("\n")));
}

std::shared_ptr<EspacioCarpeta> frmImporta::Espacio() {
  if (!espacio_) espacio_ = std::make_shared<EspacioCarpeta>(fgs_CarpetaPrograma());
  return espacio_;
}

void frmImporta::VaciarLog() {
  log_.clear();
  completo_.reset();
  incon_.reset();
  espacio_.reset();
  mensajes_ = 0;
  desde_ = hasta_ = 0;
  restoDicho_ = enInconsistencias_ = false;
  // emptied only when it holds something: an empty box is left as it is
  auto* caja = Ctl<TextoEnriquecido>("rchTB");
  if (!caja->document()->isEmpty()) caja->SetText(QString());
}

// The bar takes any setting: a value outside a new range is shown at the
// range's nearer end instead of being refused.
void frmImporta::PonerRango(int minimo, qint64 maximo) {
  BarraProgreso* b = barraProg();
  const int antes = b->Value();
  const int tope = int(std::clamp<qint64>(maximo, minimo, INT_MAX));
  SinPintarYa(b, [&] {
    b->SetMin(minimo);
    b->SetMax(tope);
    b->SetValue(std::clamp(antes, minimo, tope));
  });
}

// The bar takes its new setting at once (its value is always the one set),
// but is painted with the next served events, together with everything else
// that changed: a setting repaints the bar on its own, synchronously, and the
// region under it, which for a short file cost more than reading it.
void frmImporta::SinPintarYa(QWidget* w, const std::function<void()>& cambio) {
  w->setUpdatesEnabled(false);
  cambio();
  w->setUpdatesEnabled(true);  // marks it for the next paint
}

void frmImporta::PonerValor(qint64 valor) {
  BarraProgreso* b = barraProg();
  const int v = int(std::clamp<qint64>(valor, b->Min(), b->Max()));
  // The bar is drawn in a few hundred steps at most: a value that would not
  // move it is not set (each setting repaints and notifies screen readers).
  // Nor more often than every few tens of milliseconds: the bar repaints at
  // once when its value changes. Its ends are always shown.
  const qint64 paso = std::max<qint64>(1, (qint64(b->Max()) - b->Min()) / 400);
  const bool extremo = v == b->Min() || v == b->Max();
  // the clock is looked at every few values past a step, not at each: a line
  // takes microseconds, and reading the clock costs as much as the check
  if (!extremo) {
    if (std::llabs(qint64(v) - b->Value()) < paso) return;
    if (valorPuesto_.isValid() && (++vueltasValor_ % 8 != 0 || valorPuesto_.elapsed() < 40)) return;
  }
  SinPintarYa(b, [&] { b->SetValue(v); });
  valorPuesto_.restart();
}

// ---- the import command -------------------------------------------------------------

void frmImporta::cmdImportar_Click() {
  DialogoComun dlg;
  dlg.FileName.clear();
  dlg.CancelError = false;
  dlg.Flags = DialogoComun::cdlOFNFileMustExist | DialogoComun::cdlOFNHideReadOnly;
  dlg.Filter = QStringLiteral("Todos los archivos (*.*)|*.*");
  QCoreApplication::processEvents();
  dlg.ShowOpen(this);
  QCoreApplication::processEvents();
  const QString ruta = dlg.FileName;
  if (ruta.isEmpty()) return;
  const QFileInfo info(ruta);
  // Hidden files (a dot name) are not listed in their folder: not found.
  if (!info.isFile() || info.fileName().startsWith(u'.')) {
    vgo_Mensaje().MostrarAviso(QString::fromUtf8("No se pudo localizar el archivo especificado."), nullptr, 0);
    return;
  }
  const QString nombre = ruta.mid(ruta.lastIndexOf(u'/') + 1);
  const int u = nombre.indexOf(u'_') + 1;
  if (u == 0) {
    vgo_Mensaje().MostrarAviso(QString::fromUtf8("El archivo especificado no corresponde al formato establecido."),
                               nullptr, 0);
    return;
  }
  QString numero;
  if (u < 2) {
    // The number would end before it begins: no number can be read.
    vgo_Mensaje().MostrarError(QString::fromUtf8("No se puede leer el número de trámite del nombre del archivo."),
                               nullptr, 0);
    numero = QStringLiteral("-");
  } else {
    numero = nombre.mid(1, u - 2);
  }
  if (numero != QString::number(vgl_NroAuditoria)) {
    vgo_Mensaje().MostrarAviso(QString::fromUtf8("No coincide el número de trámite en el archivo especificado."),
                               nullptr, 0);
    return;
  }
  // A file larger than any survey is refused before it is read, as the
  // other imports refuse one.
  if (exchange::detail::DemasiadoGrande(ruta)) return;
  QFile::remove(RutaResultado());  // the messages of an earlier import
  archivo_ = ruta;
  // Result view.
  Buscar("fmeSelec")->hide();
  Buscar("cmdImportar")->hide();
  Buscar("fmeResultados")->show();
  Buscar("fmeFormato")->hide();
  Buscar("cmdResulGra")->hide();
  Buscar("lblEstado")->show();
  barraProg()->show();
  resultados_ = true;
  // the result view painted once, by the served events, before the work begins;
  // the passes' first serving comes the usual interval after it, not at once
  // (it would paint the view again with only the state text changed)
  QCoreApplication::processEvents();
  servido_.restart();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  importando_ = true;
  vmb_Cancelado = false;
  StatusBar1()->SetPanelText(1, QStringLiteral("Presione ESC para cancelar el proceso"));
  Buscar("cmdSalir")->setEnabled(false);
  try {
    VerificarCarga(ruta);
  } catch (const std::exception& e) {
    const auto* jet = dynamic_cast<const ErrorJet*>(&e);
    vgo_Mensaje().MostrarError(jet ? jet->Description() : QString::fromUtf8(e.what()), nullptr, 0);
  }
  lineas_ = {};
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  importando_ = false;
  Buscar("cmdSalir")->setEnabled(true);
}

void frmImporta::Form_KeyDown(int& keyCode, int) {
  if (keyCode != 27) return;
  keyCode = 0;
  if (importando_) {
    if (!vmb_Cancelado) {
      vmb_Cancelado = true;
      CancelarImportacion();
    }
  } else if (Buscar("cmdSalir")->isEnabled()) {
    cmdSalir_Click();
  }
}

void frmImporta::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    int codigo = 27;
    Form_KeyDown(codigo, 0);
    e->accept();
    return;
  }
  Ventana::keyPressEvent(e);
}

void frmImporta::cmdSalir_Click() {
  if (resultados_) {
    Buscar("fmeResultados")->hide();
    Buscar("fmeFormato")->show();
    MostrarSeleccion();
    return;
  }
  Hide();
  QCoreApplication::processEvents();
  Unload();
}

void frmImporta::cmdResulGra_Click() {
  DialogoComun dlg;
  dlg.CancelError = true;
  dlg.FileName.clear();
  dlg.Filter = QStringLiteral("Archivos de texto (*.txt)|*.txt");
  if (!dlg.ShowSave(this) || dlg.FileName.isEmpty()) return;
  QFile f(dlg.FileName);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  // The file stands for the shown messages when it was written without a
  // failure: it holds them all, or the first ones and the count of the rest.
  QFile todos(RutaResultado());
  if (!restoDicho_ || !completo_ || completo_->Numero() != 0 || !todos.open(QIODevice::ReadOnly)) {
    f.write(exchange::ACp1252(log_));
    return;
  }
  // The shown messages and the note of the rest give way to all of them.
  f.write(exchange::ACp1252(log_.left(desde_)));
  while (!todos.atEnd()) f.write(todos.read(1 << 20));
  f.write(exchange::ACp1252(log_.mid(hasta_)));
}

// ---- result block, closing, cancellation --------------------------------------------

void frmImporta::EscribirResultado(bool exito) {
  const QDateTime ahora = QDateTime::currentDateTime();
  QString bloque = "- " + QString::fromUtf8("Día: ") + ahora.toString(QStringLiteral("dd/MM/yyyy")) +
                   " - - - - - - - - Hora:" + ahora.toString(QStringLiteral("HH:mm")) + kCrLf + kCrLf;
  const QString base = QString::fromUtf8(" - RESULTADO: La importación del archivo ") + archivo_;
  if (vmb_Cancelado) {
    bloque += base + " ha sido cancelada por el usuario." + kCrLf + kCrLf;
  } else if (exito) {
    bloque += base + " ha sido exitosa." + kCrLf + " -                      Se han importado " +
              QString::number(importadosMostrados_) + " de " + QString::number(vml_TotalLineas) + " registro(s)." +
              kCrLf + kCrLf;
  } else {
    bloque += base + " ha fracasado, ningun registro se ha importado." + kCrLf + kCrLf;
  }
  if (completo_) completo_->Cerrar();
  if (incon_) incon_->Cerrar();
  // the file of the refused lines, when the load refused some and it does not hold them all
  const bool inconFalta = enInconsistencias_ && incon_ && (incon_->Numero() != 0 || incon_->Omitidos() > 0);
  bool entero = false;
  if ((mensajes_ > kMensajesMostrados || inconFalta) && !restoDicho_) {
    // The box holds the first messages only: a reader of the screen, and the
    // program, would stall on hundreds of thousands of them. It says where
    // the others are, and how many of them each file really holds.
    QString resto;
    if (mensajes_ > kMensajesMostrados) {
      resto = QStringLiteral("(Se muestran los primeros ") + QString::number(kMensajesMostrados) + QStringLiteral(" de ") +
              Numero(mensajes_) + QStringLiteral(" mensajes; ") +
              LoQueGuarda(*completo_, QString::fromUtf8("están todos en el archivo "), false);
      if (enInconsistencias_ && incon_)
        resto += ", y " + LoQueGuarda(*incon_, QString::fromUtf8("los errores de registro también en "), true);
    } else {
      // every message is shown; only the file of the refused lines falls short
      QString dicho = LoQueGuarda(*incon_, QString(), true);
      dicho[0] = dicho[0].toUpper();
      resto = u'(' + dicho + QString::fromUtf8("; todos se muestran aquí");
    }
    resto += QStringLiteral(".)") + kCrLf + kCrLf;
    log_.insert(hasta_, resto);
    hasta_ += resto.size();
    restoDicho_ = true;
    entero = true;
  }
  const QString fin = QStringLiteral("- - - - - - - - - - - - -   FIN   - - - - - - - - - - - - -");
  log_ = bloque + log_ + fin;
  desde_ += bloque.size();
  hasta_ += bloque.size();
  auto* caja = Ctl<TextoEnriquecido>("rchTB");
  // The box holds the log as it grew; the block and the end go around it.
  // A note put in the middle sets it whole.
  if (entero) caja->SetText(QString(log_).replace(kCrLf, QStringLiteral("\n")));
  else caja->Rodear(QString(bloque).replace(kCrLf, QStringLiteral("\n")), fin);
  Buscar("cmdResulGra")->show();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  Buscar("lblEstado")->hide();
  barraProg()->hide();
}

void frmImporta::CerrarImportacion(bool exito) {
  estadoImportacion(QStringLiteral("Cerrando..."));
  PonerRango(0, 100);
  importadosMostrados_ = exito ? vml_Importados : 0;
  for (int i = 1; i <= 100; ++i) PonerValor(i);
  if (exito) EscribirResultado(true);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void frmImporta::CancelarImportacion() {
  StatusBar1()->SetPanelText(1, QString::fromUtf8("Cancelando importación..."));
  CerrarImportacion(false);
  EscribirResultado(false);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  Buscar("cmdSalir")->setEnabled(true);
  estadoImportacion(QString());
  StatusBar1()->SetPanelText(1, QString::fromUtf8("Ultima importación cancelada"));
}

// ---- the catalog layout --------------------------------------------------------------

std::vector<frmImporta::CampoFormato> frmImporta::LeerFormato(const QString& sql) {
  std::vector<CampoFormato> filas;
  auto rs = vgo_BaseSistema->AbrirRecordset(sql, db::dbOpenSnapshot);
  while (!rs->EOF_()) {
    CampoFormato c;
    c.orden = rs->Value("orden").toLongLong();
    c.concepto = rs->Value("conCepto").toString().trimmed();
    c.tipo = rs->Value("tipo").toString().trimmed();
    static const std::pair<const char*, Tipo> kTipos[] = {
        {"Numerico(Entero Largo)", Tipo::EnteroLargo}, {"Numerico(Entero)", Tipo::Entero},
        {"Numerico(Doble)", Tipo::Doble},              {"Texto", Tipo::Texto},
        {"Número", Tipo::Numero},                      {"Booleano", Tipo::Booleano},
        {"Fecha", Tipo::Fecha},                        {"CUIT", Tipo::Cuit}};
    for (const auto& [nombre, clase] : kTipos)
      if (c.tipo == QString::fromUtf8(nombre)) c.clase = clase;
    c.longitud = rs->Value("longitud");
    c.desde = rs->Value("desde");
    c.hasta = rs->Value("hasta");
    c.esindice = rs->Value("esindice");
    c.valorMi = rs->Value("valorMi");
    c.valorMa = rs->Value("valorMa");
    c.posicion = LeerPosicion(c.desde, c.hasta);
    if (!c.esindice.isNull() && c.esindice.toLongLong() > 0) c.lista = long(c.esindice.toLongLong());
    if (!c.valorMi.isNull()) c.minimo = c.valorMi.toDouble();
    if (!c.valorMa.isNull()) c.maximo = c.valorMa.toDouble();
    c.largo = c.longitud.toLongLong();
    filas.push_back(c);
    rs->MoveNext();
  }
  rs->Close();
  return filas;
}

const std::vector<frmImporta::Indice>& frmImporta::LeerIndices(long lista) {
  auto it = indices_.find(lista);
  if (it != indices_.end()) return it->second;
  std::vector<Indice> v;
  auto rs = vgo_BaseSistema->AbrirRecordset(QStringLiteral("select * from Tindices where IDTabPar=?"),
                                            db::dbOpenSnapshot, {qlonglong(lista)});
  while (!rs->EOF_()) {
    const QVariant valor = rs->Value("valorposible");
    const QVariant descr = rs->Value("descripcion");
    v.push_back({valor.isNull() ? QString() : valor.toString(), descr.isNull() ? QString() : descr.toString()});
    rs->MoveNext();
  }
  rs->Close();
  return indices_.emplace(lista, std::move(v)).first->second;
}

// ---- pass 1: reading -----------------------------------------------------------------

void frmImporta::VerificarCarga(const QString& archivo) {
  LectorLineas lector(archivo);
  if (!lector.Abierto())
    throw ErrorJet(53, QString::fromUtf8("No se puede abrir el archivo: ") + lector.Error());
  PonerRango(0, lector.Tamanio());
  estadoImportacion(QString::fromUtf8(kLeyendoRegistros));
  qint64 caracteres = 0;
  long lineas = 0;
  // The lines are held for the passes that follow: the file is read once.
  lineas_.clear();
  tamanio_ = lector.Tamanio();
  QString linea;
  while (lector.Siguiente(linea)) {
    caracteres += linea.size();
    PonerValor(caracteres);
    ++lineas;
    lineas_.push_back(linea);
    Ceder();
    if (vmb_Cancelado) {
      lector.Cerrar();
      CerrarImportacion(false);
      return;
    }
  }
  lector.Cerrar();
  PonerRango(0, 100);
  vml_TotalLineas = lineas;
  estadoImportacion(QStringLiteral("Verificando carga..."));
  Ceder();
  if (vmb_Cancelado) {
    CerrarImportacion(false);
    return;
  }
  VerificarFormato();
}

// ---- pass 2: line lengths ------------------------------------------------------------

void frmImporta::VerificarFormato() {
  VaciarLog();
  // A layout whose field lengths (or positions) are not all given says no
  // line length of that kind.
  qint64 sumaLongitudes = 0, sumaPosiciones = 0;
  bool conLongitudes = true, conPosiciones = true;
  formato_ = LeerFormato(QStringLiteral("select * from importacion order by orden"));
  for (const CampoFormato& c : formato_) {
    if (c.longitud.isNull()) conLongitudes = false;
    else sumaLongitudes += c.longitud.toLongLong();
    if (c.desde.isNull() || c.hasta.isNull()) conPosiciones = false;
    else sumaPosiciones += c.hasta.toLongLong() - c.desde.toLongLong() + 1;
  }
  const std::optional<qint64> esperado = conLongitudes ? std::optional<qint64>(sumaLongitudes) : std::nullopt;
  const std::optional<qint64> delimitado = conPosiciones ? std::optional<qint64>(sumaPosiciones) : std::nullopt;
  long n = 0;
  estadoImportacion(QStringLiteral("Verificando formato..."));
  PonerRango(0, vml_TotalLineas);
  PonerValor(0);
  bool error = false;
  for (const QString& linea : lineas_) {
    ++n;
    PonerValor(n);
    // the line's number as text, made only for a message
    auto nroDe = [n] { return QString::number(n); };
    if (linea.size() < 1) {
      AgregarLog(QString::fromUtf8(kErrorEnLinea) + nroDe() + QString::fromUtf8(": la línea no contiene datos.") + kCrLf);
      error = true;
    }
    if (esperado && linea.size() > *esperado) {
      AgregarLog(QString::fromUtf8("Advertencia en línea ") + nroDe() +
                 QString::fromUtf8(": el largo de la línea supera el esperado. Se tomará en cuenta únicamente la "
                                   "información contenida dentro de los ") +
                 QString::number(*esperado) + " caracteres iniciales." + kCrLf);
    }
    if (delimitado && linea.size() != *delimitado) {
      AgregarLog(QString::fromUtf8(kErrorEnLinea) + nroDe() +
                 QString::fromUtf8(": los campos delimitados exceden el largo de la línea.") + kCrLf);
      error = true;
    }
    Ceder();
  }
  estadoImportacion(QString::fromUtf8("Verificando índices..."));
  Ceder();
  if (error) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    EscribirResultado(false);
    return;
  }
  VerificarTipos();
}

// ---- pass 3: field values ------------------------------------------------------------

void frmImporta::VerificarCampo(long n, const CampoFormato& c, QStringView texto, bool& fallo) {
  // The texts of a message are made only when a check fails: most fields pass.
  auto prefijoDe = [n] { return "Error en linea " + QString::number(n) + ": " + " Tipo de registro '" + "', "; };
  const QString& concepto = c.concepto;
  auto rangoDe = [&c] {
    return " y no coincide con (" + TextoNumero(c.desde) + ".." + TextoNumero(c.hasta) + ")." + kCrLf;
  };
  // Value list.
  if (c.lista > 0) {
    const auto& indices = LeerIndices(c.lista);
    const bool hallado = std::any_of(indices.begin(), indices.end(), [&](const Indice& i) { return i.valor == texto; });
    if (!hallado) {
      // the whole list, written only for a value that is not in it
      QString lista;
      for (const Indice& i : indices) lista += " - (" + i.valor + " = '" + i.descripcion + "')" + kCrLf;
      fallo = true;
      AgregarLog(prefijoDe() + "los datos del concepto '" + concepto + "' debe ser uno de los siguientes indices: " + kCrLf +
                 lista + kCrLf);
    }
  }
  // Range.
  const bool hayMin = c.minimo.has_value(), hayMax = c.maximo.has_value();
  const double numero = hayMin || hayMax ? ValorInicial(texto) : 0;
  auto vale = [&] { return prefijoDe() + "el concepto '" + concepto + "' vale " + texto.toString(); };
  if (hayMin && hayMax) {
    if (numero < *c.minimo || numero > *c.maximo) {
      fallo = true;
      AgregarLog(vale() + ", y debe estar en el rango (" + TextoNumero(c.valorMi) + ".." + TextoNumero(c.valorMa) + ")" +
                 kCrLf);
    }
  } else if (hayMin && numero < *c.minimo) {
    fallo = true;
    AgregarLog(vale() + ", y debe ser mayor que " + TextoNumero(c.valorMi) + kCrLf);
  } else if (hayMax && numero > *c.maximo) {
    fallo = true;
    AgregarLog(vale() + ", y debe ser menor que " + TextoNumero(c.valorMa) + kCrLf);
  }
  // Type: number types read a lone point as the decimal mark.
  QString comaPropia;
  QStringView coma = texto;
  if (CambiaComaDecimal(texto)) {
    comaPropia = fms_ComaDecimal(texto.toString());
    coma = comaPropia;
  }
  auto falla = [&](const QString& m) {
    fallo = true;
    AgregarLog(prefijoDe() + "los datos del concepto '" + concepto + "' " + m);
  };
  // A value outside the type's range, read as the original's Val reads it.
  auto fuera = [](QStringView t, double minimo, double maximo) {
    const double v = ValorInicial(t);
    return v < minimo || v > maximo;
  };
  switch (c.clase) {
  case Tipo::EnteroLargo:
    if (coma.isEmpty() || !EsNumeroPantalla(coma) || fuera(coma, -2147483648.0, 2147483647.0))
      falla("debe ser de tipo Numerico(Entero Largo)" + rangoDe());
    break;
  case Tipo::Entero:
    if (!EsNumeroPantalla(texto) || fuera(texto, -32768.0, 32767.0)) falla("debe ser de tipo Numerico(Entero)" + rangoDe());
    break;
  case Tipo::Doble: {
    const auto v = NumeroPantalla(coma);
    if (coma.isEmpty() || !v) falla("debe ser de tipo Numerico(Doble)" + rangoDe());
    else if (*v > 9999999999999.99) falla(QString::fromUtf8("superan el valor máximo permitido."));
    break;
  }
  case Tipo::Texto:
  case Tipo::Numero: {
    const bool esTexto = c.clase == Tipo::Texto;
    const QStringView medido = esTexto ? texto : coma;
    if (medido.size() > c.largo)
      falla("deben tener una longitud de " + TextoNumero(c.longitud) + " caracteres," + rangoDe());
    else if (!esTexto && !EsNumeroPantalla(coma))
      falla(QString::fromUtf8("debe ser un número de longitud ") + TextoNumero(c.longitud) + rangoDe());
    break;
  }
  case Tipo::Booleano:
    if (!fmb_EsBooleano(texto.toString())) falla(QString::fromUtf8("deben ser booleano ('0' ó '1')") + kCrLf);
    break;
  case Tipo::Fecha:
    if (!EsFechaDiaPrimero(texto.toString()))
      falla(QString::fromUtf8("deben ser fecha ('dd/mm/aaaa' ó 'dd/mm/aa' ó 'dd-mm-aaaa' ó 'dd-mm-aa')") + kCrLf);
    break;
  case Tipo::Cuit: {
    QString copia = texto.toString();
    if (!fmb_EsCuit(copia))
      falla(QString::fromUtf8("deben ser CUIT ('99-99999999-9' ó '99 99999999 9' ó '99999999999')") + kCrLf);
    break;
  }
  case Tipo::Otro:
    ServicioDialogos::Mensaje(this, "SE DEBE ACTUALIZAR EL CODIGO FUENTE PARA QUE ACEPTE EL TIPO DE DATOS " + c.tipo,
                              vbOKOnly, QString());
    break;
  }
}

void frmImporta::VerificarTipos() {
  try {
    indices_.clear();
    long n = 0;
    bool fallo = false;
    PonerRango(0, vml_TotalLineas);
    PonerValor(0);
    estadoImportacion(QStringLiteral("Verificando tipos..."));
    for (const QString& linea : lineas_) {
      ++n;
      PonerValor(n);
      for (const CampoFormato& c : formato_) {
        if (!c.posicion.valida)
          throw ErrorJet(5, QString::fromUtf8("el campo '") + c.concepto + QString::fromUtf8("' no tiene posiciones válidas"));
        VerificarCampo(n, c, CortarCampo(QStringView(linea), c.posicion), fallo);
      }
      Ceder();
    }
    if (lineas_.empty()) throw ErrorJet(91, QString::fromUtf8("El archivo no tiene líneas."));
    if (!fallo) {
      CargarArchivo();
      if (!vmb_CargaValida) {
        CerrarImportacion(false);
        EscribirResultado(false);
      }
    } else {
      while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
      EscribirResultado(false);
    }
  } catch (const std::exception& e) {
    const auto* jet = dynamic_cast<const ErrorJet*>(&e);
    AgregarLog("Error verificando datos: " + (jet ? jet->Description() : QString::fromUtf8(e.what())) + kCrLf, true);
    CerrarImportacion(false);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    EscribirResultado(false);
  }
}

// ---- the load ------------------------------------------------------------------------

void frmImporta::CargarArchivo() {
  db::CBaseDatos& base = *vgo_Base;
  vmb_CargaValida = true;
  KeyPreview = true;
  const QDateTime ahora = QDateTime::currentDateTime();
  vmf_FechaImportacion = ahora.addMSecs(-ahora.time().msec());
  VaciarImportacion(base);
  // Each refused line's message goes to the log and, quoted, to InconImport.txt.
  incon_ = std::make_unique<ArchivoLateral>(RutaInconsistencias(), CierreInconsistencias, Espacio());
  ArchivoLateral& incon = *incon_;
  long n = 0;
  PonerRango(0, tamanio_);
  qint64 caracteres = 0;
  bool rechazo = false;
  estadoImportacion(QString::fromUtf8(kLeyendoRegistros));
  // Every staged line goes in one transaction: nothing else reads the staging
  // table, and a rejected line rolls the whole staging back anyway.
  std::optional<Transaccion> lote;
  vml_Importados = 0;
  auto deshacerLote = [&] { lote.reset(); };  // the guard rolls back what it opened
  auto rechazar = [&](const QString& motivo) {
    const QString m = "Error en reg. " + QString::number(n) + " " + motivo;
    enInconsistencias_ = true;
    AgregarLog(m + kCrLf);
    if (incon.Abierto() && incon.Omitidos() == 0) incon.Agregar(exchange::ACp1252(u'"' + m + u'"' + kCrLf));
    else incon.Agregar({});
    rechazo = true;
  };
  // The layout of the 18 fields by their order number.
  const CampoFormato* porOrden[18] = {};
  for (const CampoFormato& c : formato_)
    if (c.orden >= 1 && c.orden <= 18) porOrden[c.orden - 1] = &c;

  QStringList columnas{"Cuit", "det_Nro"};
  QStringList marcas{"?", "?"};
  for (const CampoCarga& c : kCampos) {
    columnas << c.columna;
    marcas << "?";
  }
  const QString insercion =
      // Thousands of staged lines through one prepared statement, its values
      // set again per line: the row writer would prepare one per line.
      "Insert Into Importacion (" + columnas.join(", ") + ") Values (" + marcas.join(", ") + ")";
  // The statement prepared once for all of them (its text is looked up once,
  // not per line), each line's values bound straight from its texts and numbers.
  std::unique_ptr<db::CSentencia> staging;

  for (const QString& linea : lineas_) {
    if (vmb_Cancelado) break;
    caracteres += linea.size();
    ++n;
    PonerValor(caracteres);
    Ceder();
    if (linea.size() > kLargoMaximo) {
      rechazar(QStringLiteral("- Longitud de registro Erronea"));
      continue;
    }
    QStringView textos[18];
    for (int i = 0; i < 18; ++i)
      if (porOrden[i]) textos[i] = CortarCampo(QStringView(linea), porOrden[i]->posicion).trimmed();
    bool punto = false, noNumero = false;
    std::optional<double> numeros[18];
    for (int i = 0; i < 18; ++i) {
      if (kCampos[i].puntos && std::find(textos[i].begin(), textos[i].end(), QChar(u'.')) != textos[i].end()) punto = true;
      if (kCampos[i].numerico && !(numeros[i] = NumeroCarga(kCampos[i], textos[i]))) noNumero = true;
    }
    if (punto) {
      rechazar(QString::fromUtf8("- El separador decimal debe ser la coma, o hay algun punto en el archivo de importación"));
      continue;
    }
    if (noNumero) {
      rechazar(QString::fromUtf8("- Existe un Campo que no es Numérico"));
      continue;
    }
    try {
      if (!lote) lote.emplace(base);
      if (!staging) staging = base.PrepararAccion(insercion);
      staging->LigarReal(0, vgd_Cuit);
      staging->LigarEntero(1, vgl_NroAuditoria);
      for (int i = 0; i < 18; ++i) LigarCarga(*staging, 2 + i, kCampos[i], textos[i], numeros[i]);
      staging->Ejecutar();
      ++vml_Importados;
    } catch (const ErrorJet& e) {
      // A staging write the database refuses names its own cause.
      deshacerLote();
      rechazar("- " + TextoError(e));
      break;
    }
    if (vmb_Cancelado) {
      // (a) cancelled after a staged line.
      deshacerLote();
      ServicioDialogos::Mensaje(this, QString::fromUtf8(kProcesoCancelado), vbOKOnly, QStringLiteral("Aviso"));
      CerrarImportacion(false);
      incon.Cerrar();
      return;
    }
  }
  if (!rechazo) {
    if (lote) {
      lote->Confirmar();
      lote.reset();
    }
    // Two lines of one partido and partida are one parcel twice (the key of
    // the audit rows is partido and partida).
    // Counted by the engine: the distinct rows themselves are not needed.
    const long distintas = long(
        Valor(base, QStringLiteral("Select Count(*) From (Select Distinct det_nro,det_pdo,det_pda From importacion)"))
            .toLongLong());
    if (distintas > 0 && distintas != vml_Importados) {
      incon.Cerrar();
      AgregarLog(QString::fromUtf8("Error: Línea duplicada en el archivo de importación") + kCrLf, true);
      CancelarImportacion();
      return;
    }
    if (distintas == 0) {
      incon.Cerrar();
      vmb_CargaValida = false;
    }
  } else {
    deshacerLote();
    vmb_CargaValida = false;
  }

  if (vmb_CargaValida && !rechazo) {
    vml_TotalLineas = n;
    PonerRango(0, 100);
    estadoImportacion(QStringLiteral("Verificando carga..."));
    const long staged = long(Valor(base, QStringLiteral("select count(*) from importacion")).toLongLong());
    if (staged > 0) {
      PonerRango(0, staged);
      Transaccion guarda(base);
      if (vmb_Cancelado) {
        // (b) cancelled before the insert.
        guarda.Deshacer();
        CerrarImportacion(false);
        incon.Cerrar();
        return;
      }
      const QString insertar = QStringLiteral(
          // The staged lines become survey rows in one statement, each with the
          // values a surveyed row starts with and this load's stamp.
          "Insert Into AuditoriaDetalle Select ? As Cuit,det_Nro,det_pdo,det_pda,det_circ,det_secc,"
          "det_chaN,det_chaL,det_qtaN,det_qtaL,det_fraN,det_fraL,det_mzaN,det_mzaL,"
          "det_parN,det_parL,det_Sup as det_SupTerr,det_Carac,det_Baldio as det_RelBaldio,"
          "det_SinDom as det_RelDom,False as det_EsBaldio,False as det_Inconsis,"
          "0 as det_SupRel,null as det_Data,0 as det_EnConstr,0 as Id_Destino,"
          "0 as Id_NDD,0 as det_EstCons,False as det_Abandon,0 as det_CodPos,"
          "'' as det_CPA,'' as det_Local,'' as det_Calle,0 as det_Numero,"
          "'' as det_Complem,Null as det_FRelev,? As FechaImportacion From Importacion");
      long agregadas = 0;
      try {
        agregadas = base.Ejecutar(insertar, {vgd_Cuit, vmf_FechaImportacion});
      } catch (const ErrorJet&) {
        agregadas = -1;
      }
      // All or nothing: a staged row whose parcel is already in the survey
      // rows means the file, or part of it, was imported before.
      if (agregadas != staged) {
        guarda.Deshacer();
        incon.Cerrar();
        AgregarLog(QString::fromUtf8("Error: Ya fué Importado anteriormente el archivo seleccionado o algunas de sus líneas") +
                       kCrLf,
                   true);
        CancelarImportacion();
        return;
      }
      guarda.Confirmar();
      Ceder();
      if (vmb_Cancelado) {
        // (c) cancelled after the insert: this load's rows go again.
        ServicioDialogos::Mensaje(this, QString::fromUtf8(kProcesoCancelado), vbOKOnly, QStringLiteral("Aviso"));
        incon.Cerrar();
        CerrarImportacion(false);
        BorrarImportados();
        return;
      }
    }
  }

  incon.Cerrar();
  if (vmb_Cancelado) {
    // (d) cancelled at the end.
    ServicioDialogos::Mensaje(this, QString::fromUtf8(kProcesoCancelado), vbOKOnly, QStringLiteral("Aviso"));
    CerrarImportacion(false);
    BorrarImportados();
    return;
  }
  VaciarImportacion(base);
  if (!rechazo && vml_Importados != 0 && vmb_CargaValida) {
    estadoImportacion(QStringLiteral("Proceso de Importacion Finalizado...."));
    ServicioDialogos::Mensaje(this,
                              QString::fromUtf8("Importación Correcta") + u'\r' + "Cantidad de Lineas Leidas: " + " " +
                                  QString::number(n),
                              vbOKOnly, QStringLiteral("Aviso"));
    CerrarImportacion(true);
  } else {
    BorrarImportados();
    estadoImportacion(QString::fromUtf8("Hubo Error en la Importación ...."));
  }
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Deletes the rows this load added: the taxpayer's, of this survey, with this
// load's stamp (one date-time value, bound, so no date text is involved).
void frmImporta::BorrarImportados() {
  db::CBaseDatos& base = *vgo_Base;
  const QString condicion = QStringLiteral("Cuit=? And det_Nro=? And FechaImportacion=?");
  const QVariantList p{vgd_Cuit, qlonglong(vgl_NroAuditoria), vmf_FechaImportacion};
  try {
    if (!vgo_Utiles().ExisteRegistro(base, QStringLiteral("AuditoriaDetalle"), condicion, p)) return;
    TodoONada(base, [&] { BorrarFilasDe({QStringLiteral("AuditoriaDetalle")}, condicion, p); });
  } catch (const std::exception&) {
    ServicioDialogos::Mensaje(this, QStringLiteral("No se pudo Borrar los Registros Importados"), vbOKOnly | vbCritical,
                              QStringLiteral("Aviso"));
  }
}

}  // namespace kvx::audit
