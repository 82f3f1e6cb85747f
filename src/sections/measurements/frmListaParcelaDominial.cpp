// The parcel as its title describes it: one text with bearings, measures,
// boundaries and surface (LadosDominial), and the surface by title, or the
// mark that the title states none (the parcel's "D" row of Superficie).

#include <QCheckBox>
#include <QPlainTextEdit>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

// Keeps two tables in step from one window: the description rows of LadosDominial and the parcel's
// single surface row. A read takes the description through the declared rows and the surface
// through a separate query in CargarSuperficie. On saving, Chequeos decides whether the surface is
// required, and Guardar writes the text row and then the surface row. Deleting the last
// description takes the surface row with it.
const QString kSuperficieRequerida = TagCampo({});
const QString kSuperficieOpcional = TagCampo({.requerido = false});
const char* const kMascara = "###,###,##0.###0";

// Where the window's rows live: what "Elim" deletes and what its node's mark reads.
class frmListaParcelaDominial : public ListaLados {
 public:
  // The parcel's sides by title; its "D" surface is written beside them.
  static DondeFilas LasFilas() {
    return Lista({.tabla = "LadosDominial",
                  .pregunta = kvx::textos::ConfirmaEliminarLosDatosCargados,
                  .sinIcono = true,
                  .orden = "Order by lad_Ordinal",
                  .tipo = db::dbOpenDynaset});
  }

  frmListaParcelaDominial() {
    setObjectName("frmListaParcelaDominial");
    Ayuda(521);
    DeclararFilas(LasFilas());
    DeclararTambien(SuperficieDe('D'));
    using T = TipoControl;
    // Only the description names a column here, lad_Descr; CargarSuperficie and Guardar move the
    // values of the surface box and the check box by hand.
    Declarar(std::vector<DeclControl>{
        {"dtaLadosD", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraBorde", T::Frame, "", 60, 0, 9960, 4620, ""},
        {"fraDominial", T::Frame, "", 120, 60, 9720, 4440, "|", "fraBorde"},
        {"lblFormu(0)", T::Label, kvx::textos::RumbosMedidasLinderosYSuperficie, 120, 200, 9480, 255, "", "fraDominial"},
        {"txtDescripcion", T::TextBoxMultilinea, "", 120, 480, 9480, 2700,
         TagDato("dtaLadosD"), "fraDominial", "lad_Descr", "lblFormu(0)", "",
         4000},
        {"fraSuperfD", T::Frame, "", 120, 3300, 5400, 1000, "", "fraDominial"},
        {"lblSuperficie", T::Label, "Superficie (m2)", 120, 200, 2400, 255, "", "fraSuperfD"},
        {"txtSuperficieD", T::TelvarBox, "", 120, 480, 2400, 315, kSuperficieRequerida, "fraSuperfD", "",
         "lblSuperficie", "", 16},
        {"chkNoCita", T::CheckBox, "No Cita Superficie", 2700, 480, 2500, 315, "", "fraSuperfD"},
        {"picMant", T::Image, "", 10080, 0, 1335, 4680, ""},
    } + Botones({10470}, {{Boton::Alta, "Alt", 120, "Agregar"},
                          {Boton::Modificar, "Mod", 720, "Modificar"},
                          {Boton::Baja, "Baja", 1320, "Eliminar"},
                          {Boton::Aceptar, "Acep", 1920, "Aceptar", 3},
                          {Boton::Cancelar, "Canc", 2520, "Cancelar", 4},
                          {Boton::Salir, "Salir", 3960, "Cancelar", 5}}));
    SetTamanioTwips(11445, 4680);
    SetNombres("dtaLadosD", "fraDominial");
    Numerica(Buscar("txtSuperficieD"), {3, 999999999, 4, kMascara, 0.1});
    FiltroApostrofe::En({Buscar("txtDescripcion")}, FiltroApostrofe::SoloTeclado);
    ConTituloTramite();
  }

 protected:
  QString TituloVentana() const override { return TituloTramite() + " - Rumbos, Medidas, Linderos y Superficie"; }

  // LeerDeclaradas comes first because Filas() counts what it read. The clearing precedes
  // CargarSuperficie because the surface controls also lie inside fraDominial, and a later
  // clearing could wipe the value just loaded.
  void RefrescarDatos() override {
    LeerDeclaradas();
    if (Filas() < 1) Utiles().LimpiarControles(this, "fraDominial", false);
    OfrecerAlta("cmdMant(0)", Filas() > 0);
    CargarSuperficie();
  }

  void CargarSuperficie() {
    const DondeFilas d = SuperficieDe('D');
    auto rs = vgo_Base->AbrirRecordset("Select sup_Metros, sup_NoCita From " + d.tabla + " Where " + d.Donde(),
                                       db::dbOpenSnapshot, d.Clave());
    auto* caja = Ctl<TelvarBox>("txtSuperficieD");
    auto* noCita = Ctl<QCheckBox>("chkNoCita");
    // Without a surface row both controls are reset, so nothing from an earlier read stays on
    // screen.
    if (rs->EOF_()) {
      caja->SetText(QString());
      noCita->setChecked(false);
    } else {
      const QVariant m = rs->Value("sup_Metros");
      caja->SetText(m.isNull() ? QString() : format::AplicarMascara(m.toDouble(), kMascara));
      noCita->setChecked(rs->Value("sup_NoCita").toBool());
    }
    rs->Close();
  }

  // When TipoQueSeGuarda answers false the result is true at once and the base save is not called;
  // otherwise the base's own result is returned.
  bool GuardarDatos() override {
    return !TipoQueSeGuarda({1, 5, 6}) || ListaLados::GuardarDatos();
  }

  void Guardar() override {
    // A new row takes the next ordinal only now, at the save; an edit keeps the ordinal of the
    // current row.
    vml_Ordinal = vml_Modo == Alta ? FilasDeclaradas().Proximo() : OrdinalActual();
    EscribirFilaDeclarada(qlonglong(vml_Ordinal));
    const bool noCita = Ctl<QCheckBox>("chkNoCita")->isChecked();
    QVariant metros;
    // metros stays an empty QVariant when the box is ticked or no number was typed. Unticked with
    // 250.5 typed, the row gets sup_NoCita False and 250.5; ticked, it gets True and no metres.
    if (!noCita)
      if (auto m = NumeroTipeado(Buscar("txtSuperficieD"), "Superficie (m2)")) metros = *m;
    SuperficieDe('D').Escribir(Escritura::SegunExista, {}, {{"sup_DomCat", "D"}, {"sup_NoCita", noCita}, {"sup_Metros", metros}});
  }

  void Eliminar() override {
    // The surface by title goes with the parcel's last description.
    const bool ok = EliminarDeclarado([this](const QVariant&) {
      const DondeFilas& f = FilasDeclaradas();
      // Counts the descriptions still stored: at 0 the surface row is deleted too, while with one
      // or more left it stays, since it belongs to the parcel and not to one description.
      if (vgo_Utiles().ContarRegistros(*vgo_Base, f.tabla, f.Donde(), f.Clave()) == 0) BorrarFilas(SuperficieDe('D'));
    });
    // The two globals are reset only after a delete that went through; otherwise they keep their
    // values.
    if (ok) {
      vgl_Partido = 0;
      vgl_Partida = 0;
    }
  }

  std::vector<Chequeo> Chequeos() override {
    // The surface is required unless the title cites none.
    auto* caja = Ctl<TelvarBox>("txtSuperficieD");
    // The tag is set again on each call, so unticking the box after a refused save makes the
    // surface required once more. Ticking it also empties the number, so no typed surface remains
    // beside the mark.
    if (Ctl<QCheckBox>("chkNoCita")->isChecked()) {
      SetTag(caja, kSuperficieOpcional);
      caja->SetText(QString());
    } else {
      SetTag(caja, kSuperficieRequerida);
    }
    return {Requeridos("fraSuperfD"), Requeridos("fraDominial")};
  }

  // The typing starts at the description (the pressed button is hidden now).
  void Accion(const QString& acc) override {
    // An edit with no current row stops here, before the base class can change the mode.
    if (acc == "M" && !HayFilaActual()) return;
    // 0 stands for a row not yet numbered; Guardar replaces it.
    if (acc == "A" || acc == "M") vml_Ordinal = acc == "A" ? 0 : OrdinalActual();
    ListaLados::Accion(acc);
    if (acc == "A" || acc == "M") Buscar("txtDescripcion")->setFocus();
  }
};

}  // namespace

void Registrar_frmListaParcelaDominial() {
  RegistrarSeccion<frmListaParcelaDominial>("frmListaParcelaDominial");
}

}  // namespace kvx::sections::measurements
