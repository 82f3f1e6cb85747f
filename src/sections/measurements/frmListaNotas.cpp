// The notes (vgb_EsNota True, node nota) or the restrictions and affectations
// (False, node restr-op) of the current parcel, both rows of Restricciones
// told apart by res_EsNota. Every row of the parcel, of either kind and the
// "not in the antecedent" row included, shares one res_Numero sequence, so a
// delete that names the number never touches the other kind's rows.

#include <QPlainTextEdit>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {

class frmListaNotas : public VentanaSeccion {
 public:
  // Two nodes open the window: the notes and the restriction options, each
  // filled by the parcel's rows of its kind.
  static Marca LaMarca() {
    return {{Restricciones("res_EsNota=True").Marcada("nota"), Restricciones("res_EsNota=False").Marcada("restr-op")}};
  }

  frmListaNotas() {
    setObjectName("frmListaNotas");
    DeclararFilas(Lista(Restricciones()));
    Ayuda(523);
    ConTituloTramite();
    FilaAntesDelModo();
    DeclararGrilla("dbgNotas", {{"Número", "res_Numero", 800},
                                {"Tipo", "tip_Descr", 1000},
                                {"Organismo", "org_Descr", 1000},
                                {"Clase", "cla_Descr", 4000}});
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"dbgNotas", T::DBGrid, "", 120, 120, 7215, 2295, TagGrilla(), "", "", "", "Notas"},
        {"fraTipo", T::Frame, "Tipo", 120, 2520, 7215, 1515, ""},
        {"lblTipo", T::Label, "Tipo", 120, 240, 3375, 255, "", "fraTipo"},
        {"cboTipo", T::ComboBox, "", 120, 480, 3375, 315, TagLista("dtaNotas"), "fraTipo", "Id_Tipo", "lblTipo"},
        {"lblOrga", T::Label, "Organismo", 3660, 240, 3435, 255, "", "fraTipo"},
        {"cboOrga", T::ComboBox, "", 3660, 480, 3435, 315, TagLista("dtaNotas"), "fraTipo", "Id_Orga", "lblOrga"},
        {"lblClase", T::Label, "Clase", 120, 840, 6975, 255, "", "fraTipo"},
        {"cboClase", T::ComboBox, "", 120, 1080, 6975, 315, TagLista("dtaNotas"), "fraTipo", "Id_Clase", "lblClase"},
        {"fraNota", T::Frame, "Nota", 120, 4140, 7215, 1695, ""},
        {"txtNota", T::TextBoxMultilinea, "", 120, 240, 6975, 1335, TagDato("dtaNotas"), "fraNota", "res_Nota", "",
         "Nota"},
        {"picMant", T::Image, "", 7440, 0, 1215, 5955, ""},
    } + Botones({7740},
             {{Boton::Alta, "Alt", 120}, {Boton::Modificar, "Mod", 720}, {Boton::Baja, "Baja", 1320},
             {Boton::Aceptar, "Acep", 1920}, {Boton::Cancelar, "Canc", 2520}, {Boton::Salir, "Salir", 5160}}));
    SetTamanioTwips(8655, 5955);
    SetCaption("Notas");
    SetNombres("dtaNotas", "fraNota");
    Buscar("picMant")->lower();
    Ctl<GrillaDatos>("dbgNotas")->SetDataSource(Ctl<ControlDatos>("dtaNotas"));
    LimitarLargo(Buscar("txtNota"), 2500);
    FiltroApostrofe::En({Buscar("txtNota")});
    for (const char* c : {"cboTipo", "cboOrga", "cboClase"})
      connect(Ctl<ComboBox>(c), &ComboBox::Click, this, [this, c] {
        auto* cb = Ctl<ComboBox>(c);
        if (cb->ListIndex() < 0 && cb->isEnabled()) cb->setFocus();
      });
  }

 protected:
  // The catalogs for the mode of this opening.
  void Preparar() override {
    nota_ = vgb_EsNota;
    const bool n = nota_;
    Proteger([&] {
      Utiles().LlenarCombo(*vgo_BaseSistema,
                           QString("Select * From NotasTipos Where Id_Tipo") + (n ? "=3" : "<=2") + " Order by tip_Descr",
                           Buscar("cboTipo"), "tip_Descr", true, "Id_Tipo", true);
      Utiles().LlenarCombo(*vgo_BaseSistema,
                           QString("Select * From NotasOrga Where Id_Orga") + (n ? "=1" : ">=1") + " Order by org_Descr",
                           Buscar("cboOrga"), "org_Descr", true, "Id_Orga", true);
      Utiles().LlenarCombo(*vgo_BaseSistema,
                           QString("Select * From NotasClases Where Id_Clase") + (n ? ">=54" : ">=1") +
                               " Order by cla_Descr",
                           Buscar("cboClase"), "cla_Descr", true, "Id_Clase", true);
    });
  }

  // The rows are first read at the activation that follows the load, so a
  // list that cannot be read is told once: the load only lays the grid out.
  void PrimeraLectura() override { DefinoGrilla(); }
  void Form_Activate() override {
    VentanaSeccion::Form_Activate();
    if (QWidget* s = Buscar("cmdMant(3)"); s && s->isVisible()) s->setFocus();
  }

  // The rows of the mode whose type, organism and class are all in the catalogs.
  void RefrescarDatos() override {
    Proteger([&] {
      AbrirDatos(*vgo_Base,
                 "Select r.*, c.cla_Descr, o.org_Descr, t.tip_Descr From Restricciones r, NotasClases c, NotasOrga o, "
                 "NotasTipos t Where r.Cuit=? And r.Id_Tramite=? And r.Id_Ordinal=? And r.res_EsNota=" +
                     Modo() +
                     " And r.Id_Clase=c.Id_Clase And r.Id_Orga=o.Id_Orga And r.Id_Tipo=t.Id_Tipo Order by r.res_Numero",
                 db::dbOpenDefault, ClaveParcela());
    });
  }

  void MostrarFila() override {
    if (cargandoPatron_) return;
    auto rs = FilaParaMostrar();
    if (!rs) {
      Utiles().LimpiarControles(this, "fraTipo", false);
      Utiles().LimpiarControles(this, "fraNota", false);
      return;
    }
    const struct {
      const char* combo;
      const char* campo;
    } combos[3] = {{"cboTipo", "Id_Tipo"}, {"cboOrga", "Id_Orga"}, {"cboClase", "Id_Clase"}};
    for (const auto& c : combos) {
      auto* cb = Ctl<ComboBox>(c.combo);
      cb->SetListIndex(Utiles().BuscarIndiceCombo(rs->Value(c.campo).toString(), cb, true, false));
    }
    const QVariant nota = rs->Value("res_Nota");
    Ctl<QPlainTextEdit>("txtNota")->setPlainText(nota.isNull() ? QString() : nota.toString());
    EstablecerModo();
  }

  // Both frames are cleared while the entries are still enabled (a combo
  // cleared then takes the focus); the mode follows.
  void Accion(const QString& acc) override {
    if (acc != "A") {
      VentanaSeccion::Accion(acc);
      return;
    }
    vml_Modo = Alta;
    Utiles().LimpiarControles(this, "fraTipo", false);
    Utiles().LimpiarControles(this, "fraNota", false);
    EstablecerModo();
  }

  std::vector<Chequeo> Chequeos() override {
    return {Requeridos("fraTipo"), Requeridos("fraNota"), [this] {
              if (!ClaseRepetida()) return true;
              Aviso(kvx::textos::TipoDeNotaDuplicado, Buscar("cboClase"));
              return false;
            }};
  }

  // The declared choices and text; the row is numbered in the parcel's one
  // sequence and carries the navigator's parcel and its kind.
  void Guardar() override {
    EscribirRestriccion(vml_Modo == Alta, NumeroActual(),
                        ColumnasDeclaradas({{"res_Parcelas", qlonglong(ParcelaNavegador())}, {"res_EsNota", nota_}}));
  }

  void Eliminar() override {
    const QVariant numero = NumeroActual();
    if (numero.isNull()) return;
    EliminarConPregunta(kvx::textos::ConfirmaEliminarElItemSeleccionado, [numero] { BorrarRestriccion(numero); });
  }

 private:
  QString Modo() const { return nota_ ? "True" : "False"; }
  QVariant NumeroActual() const {
    if (!HayFilaActual()) return {};
    return Datos()->Recordset()->Value("res_Numero");
  }
  // The class is refused when another row of the parcel, of either kind, has
  // it. The first row of a mode is not checked (its list has no current row).
  bool ClaseRepetida() const {
    const QVariant actual = NumeroActual();
    if (actual.isNull()) return false;
    const DondeFilas& f = FilasDeclaradas();
    const QVariantList p = f.Clave() + QVariantList{ValorDeclarado(Buscar("cboClase"))};
    const QString cond = f.Donde() + " And Id_Clase=?";
    if (vml_Modo == Alta) return vgo_Utiles().ExisteRegistro(*vgo_Base, f.tabla, cond, p);
    return vgo_Utiles().ExisteRegistro(*vgo_Base, f.tabla, cond + " And " + f.ordinal + "<>?", p + QVariantList{actual});
  }

  bool nota_ = false;
};

}  // namespace

void Registrar_frmListaNotas() { RegistrarSeccion<frmListaNotas>("frmListaNotas"); }

}  // namespace kvx::sections::measurements
