// The designation of the property of the current parcel, by title (a free
// text in DesigTitulo) or by plan (one or two plan references and a text in
// DesigPlano). A parcel keeps one of the two: saving one form deletes the
// other form's row in the same transaction, so a failed save leaves both as
// they were.

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "common/Textos.h"

namespace kvx::sections::registry {

using namespace kvx::forms;

namespace {

// The parcel the navigator stands on.
QVariantList Parcela() { return ClaveDeLaParcela(ParcelaNavegador()); }

// Where each designation lives: one row per parcel, by title or by plan.
DondeFilas Designacion(bool titulo) {
  return {.tabla = titulo ? "DesigTitulo" : "DesigPlano", .columnas = kColumnasParcela, .clave = Parcela};
}

const QString kTextoTitulo = TagDato("dtaTitu");
const QString kTextoPlano = TagDato("dtaPlano", false);
const QString kPrimerPlano = TagDato("dtaPlano");
const QString kSegundoPlano = TagDato("dtaPlano", false);
// In the title form the plan references are neither shown nor required.
const QString kSinPlano = TagCampo({.habilitado = kModosNinguno, .visible = kModosNinguno, .requerido = false});

// A form's buttons: "Alt" while the form has no row, "Mod" and "Baja" while
// it has one; a button not offered keeps its enabled list and is not shown.
QString TagDelFormulario(Boton boton, bool ofrecer) {
  const QString tag = TagBoton(boton);
  return ofrecer ? tag : etiqueta::Poner(tag, "VISIBLE", QString());
}

const char* const kPrimeros[3] = {"txtDesigPdo", "txtDesigNro", "txtDesigAnio"};
const char* const kSegundos[3] = {"txtDesigPdo2", "txtDesigNro2", "txtDesigAnio2"};

class frmListaDesBien : public VentanaSeccion {
 public:
  // Either designation, by title or by plan, fills the node.
  static Marca LaMarca() { return {{Designacion(true).Marcada(), Designacion(false).Marcada()}, true}; }

  frmListaDesBien() {
    setObjectName("frmListaDesBien");
    DeclararTambien(Designacion(true));
    DeclararTambien(Designacion(false));
    Ayuda(522);
    ConTituloTramite();
    // The cancel shows the stored row before the mode is set.
    FilaAntesDelModo();
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaTitu", T::Data, "", 0, 0, 1215, 345, ""},
        {"dtaPlano", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraSegun", T::Frame, QString::fromUtf8("Descripción"), 120, 0, 8895, 735, ""},
        {"Label1", T::Shape, "", 240, 240, 1755, 330, "", "fraSegun"},
        {"opSegun(0)", T::OptionButton, QString::fromUtf8("Según Título"), 320, 265, 1575, 255, "", "fraSegun"},
        {"Label3", T::Shape, "", 2040, 240, 1755, 330, "", "fraSegun"},
        {"opSegun(1)", T::OptionButton, QString::fromUtf8("Según Plano"), 2115, 265, 1575, 255, "", "fraSegun"},
        {"fraTexto", T::Frame, "", 120, 720, 8895, 3735, ""},
        {"lblSegun", T::Label, QString::fromUtf8(" Según Plano:"), 240, 360, 1455, 255, "", "fraTexto"},
        {"lblPlano(0)", T::Label, " (1)", 1800, 360, 435, 255, "", "fraTexto"},
        {"lblPdo(0)", T::Label, "Partido", 2280, 240, 795, 255, "", "fraTexto"},
        {"lblNro(0)", T::Label, QString::fromUtf8("Número"), 3120, 240, 1035, 255, "", "fraTexto"},
        {"lblAnioD(0)", T::Label, QString::fromUtf8("Año"), 4200, 240, 1095, 255, "", "fraTexto"},
        {"txtDesigPdo", T::TelvarBox, "", 2280, 480, 795, 315, kPrimerPlano, "fraTexto", "des_Partido", "lblPdo(0)", "", 3},
        {"txtDesigNro", T::TelvarBox, "", 3120, 480, 1035, 315, kPrimerPlano, "fraTexto", "des_Numero", "lblNro(0)", "", 6},
        {"txtDesigAnio", T::TelvarBox, "", 4200, 480, 1095, 315, kPrimerPlano, "fraTexto", "des_Anio", "lblAnioD(0)", "", 4},
        {"lblPlano(1)", T::Label, " (2)", 5300, 360, 435, 255, "", "fraTexto"},
        {"lblPdo(1)", T::Label, "Partido", 5760, 240, 795, 255, "", "fraTexto"},
        {"lblNro(1)", T::Label, QString::fromUtf8("Número"), 6600, 240, 1035, 255, "", "fraTexto"},
        {"lblAnioD(1)", T::Label, QString::fromUtf8("Año"), 7680, 240, 1095, 255, "", "fraTexto"},
        {"txtDesigPdo2", T::TelvarBox, "", 5760, 480, 795, 315, kSegundoPlano, "fraTexto", "des_Partido2", "lblPdo(1)", "", 3},
        {"txtDesigNro2", T::TelvarBox, "", 6600, 480, 1035, 315, kSegundoPlano, "fraTexto", "des_Numero2", "lblNro(1)", "", 6},
        {"txtDesigAnio2", T::TelvarBox, "", 7680, 480, 1095, 315, kSegundoPlano, "fraTexto", "des_Anio2", "lblAnioD(1)", "", 4},
        {"Frame1", T::Frame, QString(kvx::textos::DesignacionDelBien), 120, 840, 8655, 975, "", "fraTexto"},
        {"txtTexto", T::TextBoxMultilinea, "", 120, 1080, 8655, 2535, TagCampo({}),
         "fraTexto", "ide_Texto", "", QString(kvx::textos::DesignacionDelBien)},
        {"picMant", T::Image, "", 9120, 0, 1230, 4440, ""},
    } + Botones({9540},
             {{Boton::Alta, "Alt", 360}, {Boton::Modificar, "Mod", 960}, {Boton::Baja, "Baja", 1560}, {Boton::Aceptar, "Acep", 2160, "", 3},
             {Boton::Cancelar, "Canc", 2760, "", 4}, {Boton::Salir, "Salir", 3720, "", 5}}));
    SetTamanioTwips(10410, 4545);
    SetCaption(QString::fromUtf8("Datos de Identificación"));
    SetNombres(QString(), "fraTexto");
    Buscar("picMant")->lower();
    for (const char* f : {"fraSegun", "fraTexto", "Frame1"}) {
      QFont fn = Buscar(f)->font();
      fn.setBold(true);
      Buscar(f)->setFont(fn);
    }
    // Each option sits on a light grey bordered label, a sunken panel, not a
    // heavy black box.
    for (const char* n : {"Label1", "Label3", "opSegun(0)", "opSegun(1)"}) {
      QWidget* w = Buscar(n);
      QPalette p = w->palette();
      p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
      w->setPalette(p);
      w->setAutoFillBackground(true);
      if (auto* marco = qobject_cast<QFrame*>(w))
        marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // The text box lies over Frame1, whose caption heads it in the plan form.
    Buscar("txtTexto")->raise();
    for (int i = 0; i < 3; ++i) {
      for (const char* n : {kPrimeros[i], kSegundos[i]}) {
        auto* t = Ctl<TelvarBox>(n);
        t->SetTipoDatos(2);
        t->SetAlineacion(2);
        if (i == 0) {
          t->SetNroMax(999);
          t->SetMascara("###");
        } else if (i == 1) {
          t->SetNroMax(999999);
          t->SetMascara("######");
        } else {
          t->SetNroMin(1800);
          t->SetNroMax(2500);
          t->SetMascara("####");
        }
      }
    }
    // Each of the six is announced with its plan's number.
    const char* nombres[3] = {"Partido", "Número", "Año"};
    for (int i = 0; i < 3; ++i) {
      Buscar(kPrimeros[i])->setAccessibleName(QString::fromUtf8(nombres[i]) + " (1)");
      Buscar(kSegundos[i])->setAccessibleName(QString::fromUtf8(nombres[i]) + " (2)");
    }
    FiltroApostrofe::En({Buscar("txtTexto")});
    // The form follows the option however it is chosen: a click, the arrow
    // keys, or a screen reader's toggle action (which emits no click).
    for (int i = 0; i < 2; ++i)
      connect(Ctl<QRadioButton>("opSegun", i), &QRadioButton::toggled, this, [this, i](bool on) {
        if (on && !eligiendo_) opSegun_Click(i);
      });
    connect(Datos("dtaTitu"), &ControlDatos::Reposition, this, [this] { MostrarFilaTitulo(); });
    connect(Datos("dtaPlano"), &ControlDatos::Reposition, this, [this] { MostrarFilaPlano(); });
  }

 protected:
  QString TituloVentana() const override { return TituloTramite() + QString::fromUtf8(" - Descripción"); }

  void Preparar() override {
    vmb_PrimeraVez = true;
    if (vgs_Segun == "A") {
      Buscar("opSegun(0)")->setEnabled(true);
      Buscar("opSegun(1)")->setEnabled(true);
    } else if (vgs_Segun == "T") {
      Buscar("opSegun(0)")->setEnabled(true);
      Buscar("opSegun(1)")->setEnabled(false);
    }
  }

  // Both rows are opened; the form the window shows is chosen at activation.
  void PrimeraLectura() override {
    Leer(Datos("dtaTitu"), true);
    Leer(Datos("dtaPlano"), false);
  }

  void Form_Activate() override {
    SetCaption(TituloVentana());
    if (Editando()) return;
    if (!Titulo_()->isChecked()) Elegir(0);
    vmb_PrimeraVez = false;
    EstablecerModo();
  }

  void RefrescarDatos() override {
    if (EsTitulo()) RefrescarTitulo();
    else RefrescarPlano();
  }

  void EstablecerModo() override {
    const bool hay = Filas(EsTitulo() ? "dtaTitu" : "dtaPlano") > 0;
    if (!Editando()) {
      if (EsTitulo() && !hay && vmb_PrimeraVez && Filas("dtaPlano") > 0) {
        // Only a plan designation: the window opens on the plan form (whose
        // choice sets the mode again).
        Elegir(1);
        return;
      }
      // The mode follows the rows of the form shown: the window has two data
      // controls, neither of them the pattern's.
      vml_Modo = hay ? Consulta : ConsultaVacia;
    }
    SetTag(Buscar("cmdMant(0)"), TagDelFormulario(Boton::Alta, !hay));
    SetTag(Buscar("cmdMant(1)"), TagDelFormulario(Boton::Modificar, hay));
    SetTag(Buscar("cmdMant(2)"), TagDelFormulario(Boton::Baja, hay));
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
    // The form is not switched while an entry is open.
    Buscar("fraSegun")->setEnabled(!Editando());
  }

  void MostrarFila() override {
    if (EsTitulo()) MostrarFilaTitulo();
    else MostrarFilaPlano();
  }

  // "Alt": the pattern's add, then the mode set again over the blanked text.
  void Accion(const QString& acc) override {
    VentanaSeccion::Accion(acc);
    if (acc == "A") EstablecerModo();
  }

  std::vector<Chequeo> Chequeos() override { return {Requeridos("fraTexto")}; }

  bool Validar() override {
    if (EsTitulo()) return true;
    auto texto = [this](const char* n) { return Ctl<TelvarBox>(n)->text().trimmed(); };
    bool iguales = true, alguno = false, todos = true;
    for (int i = 0; i < 3; ++i) {
      iguales = iguales && texto(kPrimeros[i]) == texto(kSegundos[i]);
      const bool vacio = texto(kSegundos[i]).isEmpty();
      alguno = alguno || !vacio;
      todos = todos && !vacio;
    }
    if (iguales) {
      Critico("Los Datos Cargados están Duplicados");
      return false;
    }
    if (alguno && !todos) {
      Critico("Los Datos del Segundo Plano deben estar Completos");
      return false;
    }
    // The entries' own limits, also for a value typed past them.
    for (const char* n : {kPrimeros[0], kPrimeros[1], kPrimeros[2], kSegundos[0], kSegundos[1], kSegundos[2]}) {
      auto* t = Ctl<TelvarBox>(n);
      if (texto(n).isEmpty() || (format::EsNumero(texto(n)) && t->DentroDeLimites())) continue;
      const bool anio = QString(n).startsWith("txtDesigAnio");
      Aviso(anio ? "El valor debe estar entre 1800 y 2500"
                 : QString("El valor debe estar entre 0 y %1").arg(QString(n).startsWith("txtDesigPdo") ? 999 : 999999),
            t);
      return false;
    }
    return true;
  }

  void Guardar() override {
    if (EsTitulo()) GuardarTitulo();
    else GuardarPlano();
  }

  void Eliminar() override {
    const bool titulo = EsTitulo();
    if (!Pregunta(titulo ? QString::fromUtf8("Confirma Eliminar la Designación del Bien Según Título?")
                         : QString::fromUtf8("Confirma Eliminar la Designación del Bien Según Plano?")))
      return;
    // The designation of the kind shown goes, of the parcel the navigator stands on.
    EnTransaccion([titulo] { BorrarFilas(Designacion(titulo)); });
    RefrescarDatos();
    EstablecerModo();
  }

 private:
  ControlDatos* Datos(const char* n) const { return Ctl<ControlDatos>(n); }
  long Filas(const char* n) const { return Datos(n) ? Datos(n)->RecordCount() : 0; }
  QRadioButton* Titulo_() const { return Ctl<QRadioButton>("opSegun", 0); }
  QRadioButton* Plano_() const { return Ctl<QRadioButton>("opSegun", 1); }
  bool EsTitulo() const { return !Plano_()->isChecked(); }
  void Critico(const char* texto) {
    Caja(QString::fromUtf8(texto), int(vbOKOnly) | vbCritical, QString::fromUtf8(CMensaje::kTituloAviso), this);
  }
  void Leer(ControlDatos* d, bool titulo) {
    const DondeFilas filas = Designacion(titulo);
    Proteger([&] { d->Abrir(*vgo_Base, filas.Select(), filas.tipo, filas.Clave()); });
  }
  void PonerPlanos(bool conDatos) {
    for (int i = 0; i < 3; ++i) {
      SetTag(Buscar(kPrimeros[i]), conDatos ? kPrimerPlano : kSinPlano);
      SetTag(Buscar(kSegundos[i]), conDatos ? kSegundoPlano : kSinPlano);
    }
  }

  // The window's own choice of form: checked first, then shown once.
  void Elegir(int i) {
    eligiendo_ = true;
    Ctl<QRadioButton>("opSegun", i)->setChecked(true);
    eligiendo_ = false;
    opSegun_Click(i);
  }

  void opSegun_Click(int i) {
    EstablecerModo();
    if (!Ctl<QRadioButton>("opSegun", i)->isChecked()) return;
    QWidget* texto = Buscar("txtTexto");
    const bool titulo = i == 0;
    for (const char* n : {"lblSegun", "lblPlano(0)", "lblPlano(1)", "lblPdo(0)", "lblNro(0)", "lblAnioD(0)", "lblPdo(1)",
                          "lblNro(1)", "lblAnioD(1)", "Frame1"})
      Buscar(n)->setVisible(!titulo);
    if (titulo) {
      texto->setGeometry(texto->x(), Px(240), texto->width(), Px(3375));
      PonerPlanos(false);
      forms::SetCaption(Buscar("fraTexto"), QString(kvx::textos::DesignacionDelBien));
      RefrescarTitulo();
    } else {
      texto->setGeometry(texto->x(), Px(1080), texto->width(), Px(2535));
      forms::SetCaption(Buscar("fraTexto"), QString());
      PonerPlanos(true);
      RefrescarPlano();
    }
    EstablecerModo();
  }

  void RefrescarTitulo() {
    Leer(Datos("dtaTitu"), true);
    const bool hay = Filas("dtaTitu") > 0;
    SetTag(Buscar("cmdMant(0)"), TagDelFormulario(Boton::Alta, !hay));
    // The text is all a title designation holds: it is required whichever
    // form's row was shown before, a plan row's optional text included.
    SetTag(Buscar("txtTexto"), kTextoTitulo);
    SetDataField(Buscar("txtTexto"), "ide_Texto");
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
    if (hay) Utiles().MostrarRegistro(this, "dtaTitu", Datos("dtaTitu")->Recordset(), QString(), false);
  }

  void RefrescarPlano() {
    Leer(Datos("dtaPlano"), false);
    if (Filas("dtaPlano") > 0) {
      SetTag(Buscar("txtTexto"), kTextoPlano);
      SetDataField(Buscar("txtTexto"), "des_Texto");
      PonerPlanos(true);
      Utiles().MostrarRegistro(this, "dtaPlano", Datos("dtaPlano")->Recordset(), QString(), false);
    } else {
      SetTag(Buscar("cmdMant(0)"), TagDelFormulario(Boton::Alta, true));
    }
    PonerPlanos(true);
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
  }

  void MostrarFilaDe(const char* datos) {
    if (cargandoPatron_) return;
    auto rs = FilaParaMostrar(datos);
    if (!rs)
      Utiles().LimpiarControles(this, "fraTexto", false);
    else
      Utiles().MostrarRegistro(this, datos, rs, QString(), false);
    Utiles().AplicarModo(this, QString::number(vml_Modo), true, true);
  }
  void MostrarFilaTitulo() { MostrarFilaDe("dtaTitu"); }
  void MostrarFilaPlano() { MostrarFilaDe("dtaPlano"); }

  QString Texto() const { return Ctl<QPlainTextEdit>("txtTexto")->toPlainText(); }

  // Every field of the row, the ones this window does not show empty, 0 or
  // False; then the plan form's row goes.
  void GuardarTitulo() {
    static const char* const textos[] = {"ide_Cuartel", "ide_Seccion", "ide_ManzanaL", "ide_FraccionL", "ide_QuintaL",
                                         "ide_ChacraL", "ide_LoteOf",  "ide_LoteEsp",  "ide_ParcelaL",  "ide_SubParc",
                                         "ide_Macizo",  "ide_Solar",   "ide_Villa",    "ide_Depart",    "ide_Barrio",
                                         "ide_Lote",    "ide_Finca",   "ide_Terreno",  "ide_Paraje"};
    static const char* const numeros[] = {"ide_ManzanaN", "ide_FraccionN", "ide_QuintaN", "ide_ChacraN", "ide_ParcelaN"};
    static const char* const marcas[] = {"ide_PteCuar", "ide_PteSecc",  "ide_PteVilla", "ide_PteDep",    "ide_PteBarr",
                                         "ide_PteFin",  "ide_PtePara",  "ide_PteManz",  "ide_PteFracc",  "ide_PteQuin",
                                         "ide_PteCha",  "ide_PteParc",  "ide_PteSubP",  "ide_PteLote",   "ide_PteLoteOf",
                                         "ide_PteLoteEsp", "ide_PteMzo", "ide_PteSolar", "ide_PteTerr"};
    Columnas columnas{{"ide_Tabulado", false}, {"ide_Texto", Texto()}};
    for (const char* c : textos) columnas.emplace_back(c, QString());
    for (const char* c : numeros) columnas.emplace_back(c, 0);
    for (const char* c : marcas) columnas.emplace_back(c, false);
    Escribir(true, columnas);
  }

  void GuardarPlano() {
    Columnas columnas{{"des_Tabulado", false}, {"des_Texto", Texto()}};
    const char* const referencias[6] = {"des_Partido", "des_Numero", "des_Anio", "des_Partido2", "des_Numero2", "des_Anio2"};
    for (int i = 0; i < 6; ++i)
      columnas.emplace_back(referencias[i], Entero(Buscar(i < 3 ? kPrimeros[i] : kSegundos[i - 3])));
    for (const char* c : {"des_ChacraN", "des_QuintaN", "des_FraccionN", "des_ManzanaN", "des_ParcelaN"})
      columnas.emplace_back(c, 0);
    for (const char* c : {"des_ChacraL", "des_QuintaL", "des_FraccionL", "des_ManzanaL", "des_ParcelaL"})
      columnas.emplace_back(c, QString());
    Escribir(false, columnas);
  }

  // The parcel's designation of the kind, updated or inserted; a parcel
  // keeps one designation, by title or by plan, so the other goes.
  static void Escribir(bool titulo, const Columnas& columnas) {
    Designacion(titulo).Escribir(Escritura::SegunExista, {}, columnas);
    BorrarFilas(Designacion(!titulo));
  }

  bool vmb_PrimeraVez = true;
  bool eligiendo_ = false;
};

}  // namespace

void Registrar_frmListaDesBien() { RegistrarSeccion<frmListaDesBien>("frmListaDesBien"); }

}  // namespace kvx::sections::registry
