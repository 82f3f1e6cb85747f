// The land attribute of the current parcel (one item of the catalog
// TipoAtributoTierra), with the parcel's depth and whether it was measured or
// computed: one Atributos row per parcel, created by "Mod" from an empty
// parcel.

#include <QListWidgetItem>

#include "common/Contexto.h"
#include "platform/format/Formato.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/OtrosControles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/forms/Entradas.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/measurements/Medidas.h"

namespace kvx::sections::measurements {

namespace {

using namespace kvx::forms;

// The limit is exclusive: the accept check asks for a depth below it, so 14999.9999 passes and
// 15000 is refused. The entry box itself admits up to 999999999, so this check sets the real
// bound.
constexpr double kFondoMaximo = 15000;

// Activation fills the check list from the catalog, MostrarFila then checks the item whose id the
// parcel's row holds, and Guardar writes back the id of the checked item. The list can hold
// several checks by itself, so the window keeps it to one, and poniendo_ separates the checks made
// by code from the user's clicks.
class frmListaAtributos : public VentanaSeccion {
 public:
  // Where the window's rows live: what it reads and writes, what "Elim"
  // deletes and what its node's mark reads.
  static DondeFilas LasFilas() {
    return {.tabla = "Atributos",
            .pregunta = QString::fromUtf8("Confirma Eliminar la Información de Atributos ?"),
            .sinIcono = true,
            .tipo = db::dbOpenDynaset};
  }

  frmListaAtributos() {
    setObjectName("frmListaAtributos");
    ConTituloTramite();
    DeclararFilas(LasFilas());
    using T = TipoControl;
    // The check list and the type combo name no data field, unlike txtFondo with atr_Fondo, so
    // MostrarFila and Guardar carry their values by hand.
    Declarar(std::vector<DeclControl>{
        {"dtaAtrib", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraAtributos", T::Frame, "Atributos Tierra", 60, 0, 4695, 4845, ""},
        {"lblAtributos", T::Label, "Atributos Tierra", 120, 300, 4455, 255, "", "fraAtributos"},
        {"lstAtributos", T::CheckList, "", 120, 600, 4455, 3885, TagCampo({}),
         "fraAtributos", "", "lblAtributos"},
        {"fraFondo", T::Frame, "", 4920, 0, 4935, 1500, ""},
        {"lblFondo", T::Label, "Fondo", 120, 240, 2300, 255, "", "fraFondo"},
        {"txtFondo", T::TelvarBox, "", 120, 520, 2300, 315, TagDato("dtaAtrib"),
         "fraFondo", "atr_Fondo", "lblFondo", "", 14},
        {"lblTipo", T::Label, "Tipo", 2520, 240, 2300, 255, "", "fraFondo"},
        {"cboTipoFondo", T::ComboBox, "", 2520, 520, 2300, 315,
         TagLista("dtaAtrib"), "fraFondo", "", "lblTipo"},
        {"picMant", T::Image, "", 9960, 0, 945, 4905, ""},
    } + Botones({10020, 555, 555, Botonera::Paso}, {{Boton::Modificar, "Mod", 360, "Modificar"},
                                                    {Boton::Baja, "Baja", 960, "Eliminar"},
                                                    {Boton::Aceptar, "Acep", 1680, "Aceptar"},
                                                    {Boton::Cancelar, "Canc", 2280, "Cancelar"},
                                                    {Boton::Salir, "Salir", 3960, "Cancelar"}}));
    SetTamanioTwips(10905, 4905);
    SetNombres("dtaAtrib", "fraAtributos");
    auto* fondo = Ctl<TelvarBox>("txtFondo");
    Numerica(fondo, {3, 999999999, 4, "###,###,##0.###0"});
    forms::SeleccionarAlEntrar({fondo});
    auto* tipo = Ctl<ComboBox>("cboTipoFondo");
    // The position in the combo is the stored code less one: Medido, index 0, is saved as
    // Id_TipoFondo 1 and Computado, index 1, as 2. Reordering these items would change the meaning
    // of rows already saved.
    tipo->AddItem("Medido");
    tipo->AddItem("Computado");
    // One item checked at a time: the one the user clicked last.
    connect(Lista(), &ListaChequeo::ItemCheck, this, [this](int i) {
      // SetSelected below can raise ItemCheck again, and the flag stops that second entry from
      // starting the loop anew.
      if (poniendo_ || !Lista()->isEnabled() || i < 0) return;
      poniendo_ = true;
      // The clicked item is set, not toggled: with item 2 checked, a click on 5 leaves only 5, and
      // a click on 5 again keeps it checked.
      for (int k = 0; k < Lista()->count(); ++k) Lista()->SetSelected(k, k == i);
      Lista()->SetListIndex(i);
      poniendo_ = false;
    });
  }

 protected:
  ListaChequeo* Lista() const { return Ctl<ListaChequeo>("lstAtributos"); }

  // The catalog's items are listed afresh at every activation but while editing.
  void Form_Activate() override {
    // Clearing the list during an edit would lose the item the user has checked but not yet saved.
    if (!Editando()) {
      poniendo_ = true;
      Lista()->Clear();
      auto rs = vgo_Base->AbrirRecordset("Select * From TipoAtributoTierra Order by atr_Descr", db::dbOpenSnapshot);
      for (; !rs->EOF_(); rs->MoveNext()) Lista()->AddItem(rs->Value("atr_Descr").toString(), rs->Value("Id_Atributo"));
      rs->Close();
      poniendo_ = false;
    }
    // The base activation comes after the filling because a row's item can only be checked once it
    // is in the list.
    VentanaSeccion::Form_Activate();
  }

  void RefrescarDatos() override {
    LeerDeclaradas();
  }

  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto rs = FilaParaMostrar();
    poniendo_ = true;
    if (!rs) {
      Utiles().LimpiarControles(this, "fraAtributos", false);
      Ctl<TelvarBox>("txtFondo")->SetText(QString());
      Ctl<ComboBox>("cboTipoFondo")->SetListIndex(-1);
      for (int k = 0; k < Lista()->count(); ++k) Lista()->SetSelected(k, false);
    } else {
      Utiles().MostrarRegistro(this, "dtaAtrib", rs, QString(), false);
      const QVariant f = rs->Value("atr_Fondo");
      Ctl<TelvarBox>("txtFondo")->SetText(f.isNull() ? QString() : format::AplicarMascara(f.toDouble(), "###,###,##0.###0"));
      const long tipo = static_cast<long>(rs->Value("Id_TipoFondo").toLongLong());
      if (tipo == 1 || tipo == 2) Ctl<ComboBox>("cboTipoFondo")->SetListIndex(int(tipo) - 1);
      Lista()->SetListIndex(-1);
      const QVariant atributo = rs->Value("Id_Atributo");
      // The null test is needed because a null converts to 0 and would otherwise match an item
      // whose id is 0.
      for (int k = 0; k < Lista()->count(); ++k)
        Lista()->SetSelected(k, !atributo.isNull() && Lista()->ItemData(k).toLongLong() == atributo.toLongLong());
    }
    poniendo_ = false;
  }

  int Marcado() const {
    for (int k = 0; k < Lista()->count(); ++k)
      if (Lista()->Selected(k)) return k;
    return -1;
  }

  // Relies on Chequeos having found a checked item, since Marcado() answers -1 without one. A
  // combo with nothing selected gives -1 + 1 = 0, a code MostrarFila matches to no item.
  void Guardar() override {
    FilasDeclaradas().Escribir(Escritura::SegunExista, {},
                 {{"Id_Atributo", Lista()->ItemData(Marcado())},
                  {"atr_Fondo", NumeroTipeado(Buscar("txtFondo"), "Fondo").value_or(0)},
                  {"Id_TipoFondo", qlonglong(Ctl<ComboBox>("cboTipoFondo")->ListIndex() + 1)}});
  }

  // The last check builds its message from Marcado(), so the check that an item is marked has to
  // stand before it.
  std::vector<Chequeo> Chequeos() override {
    return {[this] {
              if (Marcado() >= 0) return true;
              Mensaje().MostrarError("Seleccione un Item de la Lista de Atributos", nullptr, 0);
              return false;
            },
            Requeridos("fraFondo"),
            [this] {
              if (format::NumeroDe(Ctl<TelvarBox>("txtFondo")->Text()) < kFondoMaximo) return true;
              // Named by the item the user checked.
              Mensaje().MostrarError("El Atributo " + Lista()->List(Marcado()) + " Debe Menor a 15000", nullptr, 0);
              return false;
            }};
  }

  // The cancel sets the mode only: what was typed stays shown.
  void Cancelar() override {
    vml_Modo = Consulta;
    EstablecerModo();
  }

 private:
  // True while code changes the list, so that the ItemCheck handler ignores it. Whoever sets it
  // must clear it on every way out, or later clicks would no longer uncheck the other items.
  bool poniendo_ = false;
};

}  // namespace

// The class lives in an unnamed namespace, so the start-up table reaches it only through this
// function.
void Registrar_frmListaAtributos() {
  RegistrarSeccion<frmListaAtributos>("frmListaAtributos");
}

}  // namespace kvx::sections::measurements
