// The professional's note on a litigation: one NotasProfes row per procedure
// (the first row of the procedure, stored under the parcel that was current
// when it was first saved). For a notary only the text is entered and the
// court, date and amount are stored Null. The delete removes the row shown,
// never the observations other parcels keep in the same table.

#include <QPlainTextEdit>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/Dasmor.h"
#include "platform/forms/TelvarBox.h"
#include "sections/Seccion.h"
#include "sections/SeccionExtras.h"
#include "sections/measurements/Medidas.h"
#include "common/Textos.h"

namespace kvx::sections::measurements {

using namespace kvx::forms;

namespace {

const QString kDato = TagDato("dtaNotas");
const QString kNotario = SinModos(TagDato("dtaNotas", false));

class frmListaNotasProfes : public VentanaUnaFila {
 public:
  // The procedure's rows in the order of their parcels' ordinals: the first is the note.
  static DondeFilas LasFilas() {
    DondeFilas f =
        Lista(FilaDelTramite("NotasProfes", QString::fromUtf8("Confirma Eliminar la Información de Notas del Profesional ?")));
    f.orden = "Order by " + f.ordinal;
    return f;
  }

  frmListaNotasProfes() : VentanaUnaFila(LasFilas()) {
    setObjectName("frmListaNotasProfes");
    using T = TipoControl;
    Declarar(std::vector<DeclControl>{
        {"dtaNotas", T::Data, "", 0, 0, 1215, 345, ""},
        {"fraNota", T::Frame, "Nota", 120, 120, 6855, 3375, ""},
        {"lblJuzgado", T::Label, QString::fromUtf8(" Juzgado Número"), 195, 360, 1260, 495, "", "fraNota"},
        {"lblAnioA", T::Label, "Fecha Inicio del Litigio", 1560, 360, 1095, 495, "", "fraNota"},
        {"lblFolioA", T::Label, "Monto", 2715, 360, 915, 495, "", "fraNota"},
        {"txtJuzgado", T::TelvarBox, "", 195, 840, 1260, 315, kDato, "fraNota", "not_Juzgado", "lblJuzgado", "", 6},
        {"txtFecha", T::Dasmor, "", 1515, 840, 1215, 315, kDato, "fraNota", "not_Fecha", "lblAnioA"},
        {"txtMonto", T::TelvarBox, "", 2715, 840, 915, 315, kDato, "fraNota", "not_Monto", "lblFolioA", "", 9},
        {"Label1", T::Label, "Texto", 195, 1200, 6540, 375, "", "fraNota"},
        {"txtTexto", T::TextBoxMultilinea, "", 195, 1560, 6540, 1695, kDato, "fraNota", "not_Texto", "Label1"},
        {"picMant", T::Image, "", 7080, 0, 1230, 3600, ""},
    } + Botones({7500, 555, 555, Botonera::UnaFila},
             {{Boton::Alta, "Alt", 120}, {Boton::Aceptar, "Acep", 480}, {Boton::Modificar, "Mod", 720},
             {Boton::Cancelar, "Canc", 1080}, {Boton::Baja, "Baja", 1320}, {Boton::Salir, "Salir", 2040}}));
    SetTamanioTwips(8325, 3585);
    SetCaption(kvx::textos::NotasDelProfesional);
    SetNombres("dtaNotas", "fraNota");
    Buscar("picMant")->lower();
    QFont f = Buscar("fraNota")->font();
    f.setBold(true);
    Buscar("fraNota")->setFont(f);
    for (const char* l : {"lblJuzgado", "lblAnioA", "lblFolioA", "Label1"}) Encabezado(Buscar(l));
    Numerica(Buscar("txtJuzgado"), {2, 999999, 0, "######", std::nullopt, 2});
    Numerica(Buscar("txtMonto"), {3, 999999999, 2, "######.#0", std::nullopt, 2});
    Ctl<Dasmor>("txtFecha")->SetSeparador('/');
    LimitarLargo(Buscar("txtTexto"), 500);
    FiltroApostrofe::En({Buscar("txtTexto")});
  }

 protected:
  void Preparar() override {
    // The profession, read once: 1 is a notary; a value that is no number is not.
    const QVariant profes =
        vgo_Utiles().BuscarValor(*vgo_Base, "Tramites", "Id_Profes", DondeTramite(), QVariant(), ClaveDelTramite());
    bool numero = false;
    const long id = profes.isNull() ? 0 : profes.toString().trimmed().toLong(&numero);
    notario_ = numero && id == 1;
    if (notario_) {
      for (const char* n : {"txtFecha", "txtJuzgado", "txtMonto", "lblJuzgado", "lblAnioA", "lblFolioA"}) {
        if (QString(n).startsWith("txt")) {
          SetTag(Buscar(n), kNotario);
          Buscar(n)->setEnabled(false);
        }
        Buscar(n)->hide();
      }
      QWidget* l = Buscar("Label1");
      l->move(l->x(), Px(360));
      QWidget* t = Buscar("txtTexto");
      t->setGeometry(t->x(), Px(735), t->width(), Px(2535));
    }
  }

  bool Validar() override { return notario_ || ValidarFecha("txtFecha"); }

  // The declared columns (a notary's court, date and amount Null), on the
  // row shown, else a new row under the current parcel.
  void Guardar() override {
    Columnas ajustes;
    if (notario_)
      for (const char* c : {"not_Juzgado", "not_Fecha", "not_Monto"}) ajustes.emplace_back(c, QVariant());
    const QVariant ordinal = OrdinalMostrado();
    Fila().Escribir(ordinal.isNull() ? Escritura::Insertar : Escritura::Actualizar,
                    ordinal.isNull() ? QVariant(qlonglong(ParcelaActual())) : ordinal, ColumnasDeclaradas(ajustes));
  }

  // Only the row shown goes: other parcels' observations stay. Whatever the
  // answer, the note is read again and the mode set from what is stored (a
  // Yes does so as every delete does).
  void Eliminar() override {
    const QVariant ordinal = OrdinalMostrado();
    const bool borrada = EliminarConPregunta(Fila().pregunta, [this, ordinal] {
      if (!ordinal.isNull()) BorrarFilas(Fila(), ordinal);
    });
    if (borrada) return;
    RefrescarDatos();
    EstablecerModo();
  }

 private:
  QVariant OrdinalMostrado() const {
    auto rs = Datos() ? Datos()->Recordset() : nullptr;
    if (!rs || Filas() < 1) return {};
    if (!HayFilaActual()) rs->MoveFirst();
    return rs->Value(Fila().ordinal);
  }

  bool notario_ = false;
};

}  // namespace

void Registrar_frmListaNotasProfes() { RegistrarSeccion<frmListaNotasProfes>("frmListaNotasProfes"); }

}  // namespace kvx::sections::measurements
