// The notes of a horizontal-property procedure: one note per type of the
// catalog TipoNotasPH, with its co-ownership-regulation mark and its text
// (node notasPH).

#include <QCheckBox>
#include <QFont>
#include <QPlainTextEdit>

#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/GrillaDatos.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "common/Textos.h"

namespace kvx::sections::phsections {

namespace {

class frmListaNotasPH : public VentanaSeccion {
 public:
  frmListaNotasPH();
  // Where the window's rows live: what it numbers and writes, what "Elim"
  // deletes and what its node's mark reads.
  static DondeFilas LasFilas() {
    return Lista({.tabla = "NotasPH", .ambito = Ambito::Tramite, .pregunta = "Confirma Eliminar la Nota ?", .sinFila = true});
  }

 protected:
  void Preparar() override;
  void Form_Activate() override;
  void RefrescarDatos() override;
  void MostrarFila() override;
  void Accion(const QString& acc) override;
  bool Validar() override;
  std::vector<Chequeo> Chequeos() override;
  void Guardar() override;

 private:
  long OrdinalActual() const;
  long vml_Numero = 0;
};

}  // namespace

using namespace kvx::forms;

void Registrar_frmListaNotasPH() {
  RegistrarSeccion<frmListaNotasPH>("frmListaNotasPH");
}

namespace {
constexpr int kLargoNota = 2500;
}

frmListaNotasPH::frmListaNotasPH() {
  setObjectName("frmListaNotasPH");
  Ayuda(1);
  ConTituloTramite();
  DeclararFilas(LasFilas());
  DeclararGrilla("dbgNotas", {{"Número", "Id_Ordinal", 1000}, {"Tipo", "tip_Descr", 3000}});
  using T = TipoControl;
  Declarar(std::vector<DeclControl>{
      {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
      {"lblNotas", T::Label, "Notas", 120, 60, 2000, 255, ""},
      {"dbgNotas", T::DBGrid, "", 120, 320, 7500, 2200, TagGrilla(), "", "", "lblNotas"},
      {"fraNota", T::Frame, "", 120, 2640, 7500, 3600, ""},
      {"lblFormu", T::Label, "Tipo de Nota", 180, 240, 3000, 255, "", "fraNota"},
      {"cboTipo", T::ComboBox, "", 180, 500, 4500, 315, TagLista("dtaNotas"),
       "fraNota", "Id_Nota", "lblFormu"},
      {"chkConsta", T::CheckBox, "Debe Constar en Reglamento de Copropiedad", 180, 900, 5500, 315,
       TagCampo({.defecto = "0"}), "fraNota"},
      {"lblTexto", T::Label, "Texto de la Nota", 180, 1300, 3000, 255, "", "fraNota"},
      {"txtNota", T::TextBoxMultilinea, "", 180, 1560, 7140, 1900,
       TagDato("dtaNotas"), "fraNota", "not_Texto", "lblTexto"},
      {"picMant", T::Image, "", 7800, 0, 1440, 6360, ""},
  } + Botones({7920, 1200, 495},
           {{Boton::Alta, "Alt", 120, "Agregar"}, {Boton::Modificar, "Mod", 660, "Modificar"},
           {Boton::Baja, "Baja", 1200, "Eliminar"}, {Boton::Aceptar, "Acep", 1740, "Aceptar"},
           {Boton::Cancelar, "Canc", 2280, "Cancelar"}, {Boton::Salir, "Salir", 5700, "Salir"}}));
  SetTamanioTwips(9360, 6360);
  SetNombres("dtaNotas", "fraNota");
  Buscar("dtaNotas")->hide();
  auto* chk = Ctl<QCheckBox>("chkConsta");
  QFont f = chk->font();
  f.setBold(true);
  chk->setFont(f);
  Ctl<GrillaDatos>("dbgNotas")->SetDataSource(Ctl<ControlDatos>("dtaNotas"));
  // Typed or pasted, the text never holds an apostrophe and keeps to its
  // length (the apostrophes go first).
  FiltroApostrofe::En({Buscar("txtNota")});
  LimitarLargo(Buscar("txtNota"), kLargoNota);
}

void frmListaNotasPH::Preparar() {
  Proteger([&] {
    Utiles().LlenarCombo(*vgo_BaseSistema, "SELECT * FROM TipoNotasPH ORDER BY tip_Descr", Buscar("cboTipo"),
                         "tip_Descr", true, "Id_Tipo", true);
  });
}

void frmListaNotasPH::Form_Activate() {
  VentanaSeccion::Form_Activate();
}

void frmListaNotasPH::RefrescarDatos() {
  // An outer join: a note whose type is missing from the catalog is listed
  // with an empty type, so it can be seen, changed and deleted.
  Proteger([&] {
    const DondeFilas& f = FilasDeclaradas();
    AbrirDatos(*vgo_Base,
               "Select n.*, t.tip_Descr From " + f.tabla + " n Left Join TipoNotasPH t On n.Id_Nota=t.Id_Tipo "
               "Where n.Cuit=? And n.Id_Tramite=? Order by n.Id_Ordinal",
               db::dbOpenDynaset, f.Clave());
  });
  EstablecerModo();
}

void frmListaNotasPH::MostrarFila() {
  if (cargandoPatron_) return;
  auto rs = FilaParaMostrar();
  if (!rs) {
    Utiles().LimpiarControles(this, "fraNota", false);
    return;
  }
  auto* cbo = Ctl<ComboBox>("cboTipo");
  const QVariant tipo = rs->Value("Id_Nota");
  cbo->SetListIndex(tipo.isNull() ? -1 : Utiles().BuscarIndiceCombo(tipo.toString(), cbo, true, false));
  const QVariant texto = rs->Value("not_Texto");
  Ctl<QPlainTextEdit>("txtNota")->setPlainText(texto.isNull() ? QString() : texto.toString());
  const QVariant consta = rs->Value("not_Consta");
  Ctl<QCheckBox>("chkConsta")->setChecked(!consta.isNull() && consta.toBool());
  EstablecerModo();
}

long frmListaNotasPH::OrdinalActual() const {
  return HayFilaActual() ? long(Datos()->Recordset()->Value(FilasDeclaradas().ordinal).toLongLong()) : 0;
}

// A new note does not have to be in the co-ownership rules.
void frmListaNotasPH::Accion(const QString& acc) {
  VentanaSeccion::Accion(acc);
  if (acc == "A") Ctl<QCheckBox>("chkConsta")->setChecked(false);
}

// The note's frame has no numbers: its required fields are the accept's one check.
std::vector<VentanaSeccion::Chequeo> frmListaNotasPH::Chequeos() { return {Requeridos("fraNota")}; }

bool frmListaNotasPH::Validar() {
  // One note per type: another note of the chosen type is a duplicate.
  auto* cbo = Ctl<ComboBox>("cboTipo");
  const QVariant tipo = cbo->ItemData(cbo->ListIndex());
  vml_Numero = vml_Modo == Alta ? 0 : OrdinalActual();
  bool duplicado = false;
  const bool ok = Proteger([&] {
    const DondeFilas& f = FilasDeclaradas();
    auto rs = vgo_Base->AbrirRecordset("Select * From " + f.tabla + " Where " + f.Donde() + " And Id_Nota=?",
                                       db::dbOpenSnapshot, f.Clave() << tipo);
    for (; !rs->EOF_() && !duplicado; rs->MoveNext())
      duplicado = vml_Modo == Alta || rs->Value(f.ordinal).toLongLong() != vml_Numero;
    rs->Close();
  });
  if (!ok) return false;
  if (duplicado) Aviso(kvx::textos::TipoDeNotaDuplicado);
  return !duplicado;
}

// The type and the text as declared; the mark is not bound to the data control.
void frmListaNotasPH::Guardar() {
  if (vml_Modo == Alta) vml_Numero = FilasDeclaradas().Proximo();
  EscribirFilaDeclarada(qlonglong(vml_Numero), {{"not_Consta", Ctl<QCheckBox>("chkConsta")->isChecked()}});
}


}  // namespace kvx::sections::phsections
