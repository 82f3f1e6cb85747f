/*
 * Reads and writes the database rows that hang from a parcel or its procedure, and declares the
 * controls that parcel windows share. A procedure's form rows are created by walking the catalog
 * FormulariosRel for the open class: CrearFormularios works per parcel, while CrearFormulariosPH
 * works on ordinal 0 and also deletes forms that no longer suit the construction state. The
 * remaining deletions take a key from the caller and pass it as bound values. Several decisions
 * rest on the open procedure's globals (vgl_IdTipo, vgl_IdSubtra, vgb_Ley10472, vgb_Posesion), so
 * these must describe the same procedure as the key passed in.
 */
#include "parcels/Declaracion.h"

#include <QStringList>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/forms/Botonera.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/ServicioDialogos.h"
#include "platform/db/Textos.h"

namespace kvx::parcels {

using namespace kvx::forms;

// The icon is added to the button constant, as Visual Basic message flags combine, so `icono` must
// be an icon value and carry no button bits.
void Aviso(QWidget* duenio, const QString& texto, int icono) {
  ServicioDialogos::Mensaje(duenio, texto, vbOKOnly + icono, kAtencion);
}

// The law is tested before possession: class 3 under law 10.472 gives {5, 6} whatever the
// possession mark says. Class 8 ignores the law and gives {4} with possession or {1} without it.
// For any other class the result is empty, which callers must read as "no filter", not as "nothing
// to list".
std::vector<long> TiposDelNavegador() {
  const long c = vgl_IdTipo;
  if ((c == 3 || c == 7) && vgb_Ley10472) return {5, 6};
  if (c == 3 || c == 7 || c == 8 || c == 9 || c == 20) return {vgb_Posesion ? 4L : 1L};
  return {};
}

// The brackets around the Or keep both kinds tied to the procedure's key; without them And would
// bind first and a kind 4 parcel of any procedure would match.
bool SinParcelaDeOrigen() {
  return !HayFilas(*vgo_Base, ClaveDelTramite(), "TramitesDetalle", " And (Id_TipoParc=1 Or Id_TipoParc=4)");
}

// An SQL update that matches no row is not an error by itself, so the edit path counts the rows
// under the key first and throws 3021 when there are none. An insert skips that check. Both column
// lists pass through ComoLosCampos before they reach the row writer.
void EscribirParcela(bool alta, const QVariantList& parcela, const Columnas& columnas, const Columnas& alInsertar) {
  if (!alta) {
    auto rs = vgo_Base->AbrirRecordset("Select Count(*) From TramitesDetalle Where " + DondeParcela(), db::dbOpenSnapshot,
                                       parcela);
    const bool existe = !rs->EOF_() && rs->Value(0).toLongLong() > 0;
    rs->Close();
    if (!existe) throw db::ErrorJet(3021, QString(kvx::db::textos::NoHayNingunRegistroActivo));
  }
  EscribirFila(alta ? Escritura::Insertar : Escritura::Actualizar, "TramitesDetalle", kColumnasParcela, parcela,
               ComoLosCampos("TramitesDetalle", columnas), ComoLosCampos("TramitesDetalle", alInsertar));
}

// Part 0 (the partido) is left to the caller, since the loop starts at 1. Parts 1, 3, 5, 7, 9 and
// 11 are numbers, and 2, 4, 6, 8, 10, 12 and 13 stay text; 13 is odd, hence the upper bound of 11
// in the test. With `hasta` = 13 the last column is part 12 and the sub is left out; `hasta` must
// not exceed 14.
Columnas ColumnasNomenclatura(const PartesNomenclatura& p, int hasta) {
  Columnas c;
  for (int i = 1; i < hasta; ++i) {
    const bool numero = i == 1 || (i >= 3 && i <= 11 && i % 2 == 1);
    c.emplace_back(kCamposNomenclatura[i], numero ? QVariant(static_cast<qlonglong>(fgd_Val(p[i]))) : QVariant(p[i]));
  }
  return c;
}

// Any answer other than Yes counts as a refusal.
bool Pregunta(QWidget* duenio, const QString& texto) {
  return ServicioDialogos::Mensaje(duenio, texto, vbYesNo, kAtencion) == vbYes;
}

// `extra` is pasted into the statement as it stands, so it must start with " And" and carry its
// own literals; only the procedure's key travels as bound values.
bool HayFilas(db::CBaseDatos& base, const QVariantList& tramite, const QString& tabla, const QString& extra) {
  auto rs = base.AbrirRecordset("Select * From " + tabla + " Where " + DondeTramite() + extra, db::dbOpenSnapshot,
                                tramite);
  const bool hay = !rs->EOF_();
  rs->Close();
  return hay;
}

// The position in this array is the part's index: PartesDe reads box i into part i, and
// ColumnasNomenclatura then decides by that index whether it is a number. It has to keep the same
// order as the table in DeclararCajasNomenclatura.
const char* const kCajasNomenclatura[14] = {
    "txtPartido",  "txtCircunscripcion", "txtSeccion",   "txtChacraN",   "txtChacraL",
    "txtQuintaN",  "txtQuintaL",         "txtFraccionN", "txtFraccionL", "txtManzanaN",
    "txtManzanaL", "txtParcelaN",        "txtParcelaL",  "txtSub"};

// The third value of the buttons advances by 540 (120, 660, 1200, 1740, 2280), so a button put in
// the middle means shifting those after it.
std::vector<DeclControl> ColumnaParcela(int left) {
  return BotonesMant({left, 700, 495, Botonera::Parcelas}, {{Boton::Alta, "Alt", 120, "Agregar una parcela"},
                                                            {Boton::Modificar, "Mod", 660, "Modificar la parcela"},
                                                            {Boton::Baja, "Eli", 1200, "Eliminar la parcela"},
                                                            {Boton::Aceptar, "Acep", 1740, "Aceptar"},
                                                            {Boton::Cancelar, "Canc", 2280, "Cancelar la edición"}});
}

void DeclararCajasNomenclatura(std::vector<forms::DeclControl>& d, const QString& marco, const QString& tagPartido,
                               const QString& tagResto) {
  struct Caja {
    const char* nombre;
    const char* campo;
    const char* etiqueta;  // empty: the letters of the part named by the previous label
    const char* texto;
    int left, width, largo;
  };
  // A row with an empty label belongs to the row above it, so each letter box must directly follow
  // its number box.
  static const Caja cajas[14] = {
      {"txtPartido", "det_Pdo", "lblPartido", "Partido", 120, 500, 3},
      {"txtCircunscripcion", "det_circ", "lblCirc", "Circ.", 660, 400, 2},
      {"txtSeccion", "det_secc", "lblSecc", "Secc.", 1100, 400, 2},
      {"txtChacraN", "det_chan", "lblChacra", "Chacra", 1540, 560, 4},
      {"txtChacraL", "det_chal", "", "", 2120, 460, 3},
      {"txtQuintaN", "det_qtan", "lblQuinta", "Quinta", 2620, 560, 4},
      {"txtQuintaL", "det_qtal", "", "", 3200, 460, 3},
      {"txtFraccionN", "det_fran", "lblFraccion", "Fracción", 3700, 560, 4},
      {"txtFraccionL", "det_fral", "", "", 4280, 460, 3},
      {"txtManzanaN", "det_mzan", "lblManzana", "Manzana", 4780, 560, 4},
      {"txtManzanaL", "det_mzal", "", "", 5360, 460, 3},
      {"txtParcelaN", "det_parn", "lblParcela", "Parcela", 5860, 560, 4},
      {"txtParcelaL", "det_parl", "", "", 6440, 460, 3},
      {"txtSub", "det_subp", "Label1(10)", "Sub", 6940, 800, 6},
  };
  // Both outlive an iteration on purpose: a letter box has no label of its own and takes the label
  // and part name left by the previous row. txtChacraL thus points to lblChacra and gets "Letras
  // de Chacra".
  QString etiqueta, parte;
  for (const Caja& c : cajas) {
    const bool letras = !*c.etiqueta;
    if (!letras) {
      etiqueta = c.etiqueta;
      parte = QString::fromUtf8(c.texto);
      // The label of a number box stretches over the letter box beside it: Chacra starts at 1540
      // and its label reaches 2560, while the letter box ends at 2580. The test is case sensitive,
      // so txtCircunscripcion, ending in a small n, keeps its own width of 400.
      const int ancho = QString(c.nombre).endsWith('N') ? 1020 : c.width;
      d.push_back({c.etiqueta, forms::TipoControl::Label, parte, c.left, 150, ancho, 195, "", marco});
    }
    d.push_back({c.nombre, forms::TipoControl::TelvarBox, "", c.left, 345, c.width, 285,
                 QString(c.nombre) == "txtPartido" ? tagPartido : tagResto, marco, c.campo, etiqueta,
                 letras ? "Letras de " + parte : QString(), c.largo});
  }
}

// {"a", "b"} with the question "q" gives "a\rb\r\rq".
QString Lineas(const QStringList& antes, const QString& pregunta) {
  return antes.join(u'\r') + "\r\r" + pregunta;
}

namespace {

// A form's rows under the procedure's key and the form's number, table by
// table in the order they are deleted: those of a form of built buildings
// (their recycling marks too; its sketches, then its row, follow), dropped while a parcel is under
// construction, and those of the form of buildings under construction (915,
// its row last), dropped once every parcel is built.
const QStringList kColumnasFormulario = kColumnasTramite + QStringList{QStringLiteral("frm_Formu")};
// A sketch's polygons under the procedure's key and their accession's code.
const QStringList kColumnasAccesion = kColumnasTramite + QStringList{QStringLiteral("cro_Formu")};
// A document of the procedure by its kind ("Croquis", "Esquema"), the column
// of its key after the procedure's.
const QStringList kColumnasDocumento = kColumnasTramite + QStringList{QStringLiteral("det_Tipo")};
const QStringList kFilasDeConstruidos = {"FormuDatas", "FormuCarac", "FormuValores", "FormuValoresIC", "FormuReciclado"};
const QStringList kFilasEnConstruccion = {"FormuCarac915", "FormuDest915", "Formularios"};
// A horizontal-property procedure's accession rows, wiped whole. The
// recycling marks go with their dated rows (as everywhere a dated row goes):
// left behind, the next accession stored under the same key would find them.
const QStringList kFilasDeAccesionesPH = {"FormuCarac",   "FormuCarac915", "FormuValores",   "FormuValores911",
                                          "FormuValoresIC", "FormuDest915", "Areas",          "Croquis",
                                          "FormuReciclado", "FormuDatas"};

// Unlike HayFilas, it takes a finished condition, so it can look under a parcel's or a form's key
// as well; `valores` must follow the order of the condition's placeholders.
bool Hay(db::CBaseDatos& base, const QString& tabla, const QString& donde, const QVariantList& valores) {
  auto rs = base.AbrirRecordset("Select * From " + tabla + " Where " + donde, db::dbOpenSnapshot, valores);
  const bool hay = !rs->EOF_();
  rs->Close();
  return hay;
}

// Names just the key and the form number; `parcela` must hold the three key values, with ordinal 0
// for rows of the whole procedure.
void Insertar(const QVariantList& parcela, const QVariant& formu) {
  EscribirFila(Escritura::Insertar, "Formularios", kColumnasParcela, parcela, {{"frm_Formu", formu}});
}

}  // namespace

// One existing form row is enough to leave the parcel untouched. Repeated calls therefore add no
// duplicates, but neither do they add or remove forms after the law mark or the subtype has
// changed.
void CrearFormularios(db::CBaseDatos& base, const QVariantList& parcela) {
  if (Hay(base, "Formularios", DondeParcela(), parcela)) return;
  auto rel = base.AbrirRecordset("Select * From FormulariosRel Where Id_Tipo=? Order by rel_Form", db::dbOpenSnapshot,
                                 {qlonglong(vgl_IdTipo)});
  for (; !rel->EOF_(); rel->MoveNext()) {
    const QVariant formu = rel->Value("rel_Form");
    const QString f = formu.toString().trimmed();
    bool crear = true;
    // The number is compared trimmed, but the catalog's own value is what gets stored. Under class
    // 3 without the law, 911 is skipped; with subtype 2, so are 912 and 916.
    if (f == QLatin1String("911")) crear = vgb_Ley10472 || vgl_IdTipo == 21;
    else if (f == QLatin1String("912") || f == QLatin1String("916")) crear = vgl_IdSubtra != 2;
    if (crear) Insertar(parcela, formu);
  }
  rel->Close();
}

// Brings the rows in line with the catalog, form by form, so it can be run again after each change
// of state. Forms missing from the catalog for this class are not visited and stay as they are.
void CrearFormulariosPH(db::CBaseDatos& base, const QVariantList& tramite, bool enConstruccion, bool construida) {
  const QString dondeFormulario = DondeClave(kColumnasFormulario);
  auto presente = [&](const QString& f) { return Hay(base, "Formularios", dondeFormulario, QVariantList(tramite) << f); };
  // Read once before the loop: rows inserted along the way must not switch later forms from the
  // "first creation" branch to the "adjust" one.
  const bool existe = Hay(base, "Formularios", DondeTramite(), tramite);
  auto borrarA = [&](const QString& f) {
    const QVariantList formulario = QVariantList(tramite) << f;
    BorrarFilasDe(kFilasDeConstruidos, dondeFormulario, formulario);
    // A form's sketches are the ones whose accession code (cro_Formu, the
    // first column of their key after the procedure's) starts with the form's
    // number: each such code's rows go by their key.
    QVariantList codigos;
    // The codes are gathered and the recordset closed before any sketch is deleted, so no deletion
    // happens under an open reading of the same table. Matching takes exactly three characters, so
    // it relies on three-character form numbers.
    auto rs = base.AbrirRecordset("Select Distinct cro_Formu From Croquis Where " + DondeTramite(), db::dbOpenSnapshot,
                                  tramite);
    for (; !rs->EOF_(); rs->MoveNext())
      if (rs->Value(0).toString().left(3) == f) codigos << rs->Value(0);
    rs->Close();
    for (const QVariant& codigo : codigos)
      BorrarFilasDe({"Croquis"}, DondeClave(kColumnasAccesion), QVariantList(tramite) << codigo);
    BorrarFilasDe({"Formularios"}, dondeFormulario, formulario);
  };
  auto borrarB = [&](const QString& f) {
    BorrarFilasDe(kFilasEnConstruccion, dondeFormulario, QVariantList(tramite) << f);
  };
  // The rows belong to the procedure as a whole: they carry the parcel ordinal 0.
  const QVariantList procedimiento = QVariantList(tramite) << qlonglong(0);
  const bool tipo3 = vgl_IdSubtra == 3;
  auto rel = base.AbrirRecordset("Select * From FormulariosRel Where Id_Tipo=? Order by rel_Form", db::dbOpenSnapshot,
                                 {qlonglong(vgl_IdTipo)});
  for (; !rel->EOF_(); rel->MoveNext()) {
    const QVariant formu = rel->Value("rel_Form");
    const QString f = formu.toString().trimmed();
    auto insertar = [&] { Insertar(procedimiento, formu); };
    // If both marks are set, under construction wins. With 912 already stored and a catalog of 912
    // and 915, this branch deletes 912 with its data and inserts 915; the built branch does the
    // opposite.
    if (tipo3 && enConstruccion) {
      if (!existe) {
        if (f == QLatin1String("915")) insertar();
      } else if (f == QLatin1String("915")) {
        if (!presente(f)) insertar();
      } else if (presente(f)) {
        borrarA(f);
      }
    } else if (tipo3 && construida) {
      if (!existe) {
        if (f != QLatin1String("915")) insertar();
      } else if (f != QLatin1String("915")) {
        if (!presente(f)) insertar();
      } else if (presente(f)) {
        borrarB(f);
      }
    } else if (!existe || !presente(f)) {
      // Reached by other subtypes, and by subtype 3 with neither mark set: missing forms are added
      // and none is deleted.
      insertar();
    }
  }
  rel->Close();
}

// The form rows themselves survive and go back to "No_Cargado", since the accession data behind
// them is gone.
void BorrarAccesionesPH(db::CBaseDatos&, const QVariantList& tramite) {
  BorrarFilasDe(kFilasDeAccesionesPH, DondeTramite(), tramite);
  BorrarFilasDe({"TramitesDocumentacion"}, DondeClave(kColumnasDocumento), QVariantList(tramite) << "Croquis");
  EscribirFila(Escritura::Actualizar, "Formularios", kColumnasTramite, tramite, {{"frm_Estado", "No_Cargado"}});
}

void BorrarEsquemas(db::CBaseDatos&, const QVariantList& tramite) {
  BorrarFilasDe({"TramitesDocumentacion"}, DondeClave(kColumnasDocumento), QVariantList(tramite) << "Esquema");
}

// The kSoloNotas condition spares the Restricciones rows that are not notes. The mark is cleared
// under the procedure's key, without an ordinal, so it reaches all its parcels.
void BorrarNotas(db::CBaseDatos&, const QVariantList& tramite) {
  BorrarFilasDe({"Restricciones"}, DondeTramite() + kSoloNotas, tramite);
  EscribirFila(Escritura::Actualizar, "TramitesDetalle", kColumnasTramite, tramite,
               ComoLosCampos("TramitesDetalle", {{"det_Notas", false}}));
}

}  // namespace kvx::parcels
