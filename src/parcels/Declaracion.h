#pragma once
// What the parcel windows change outside the parcel row: the declaration-form
// rows they create from the catalog FormulariosRel, the cascades that a change
// of construction state, enlargement or notes asks for, and the boxes they
// show, and the parcel row both identification windows write. Every statement
// takes the key it works on (the procedure's or a parcel's) from its caller,
// as bound values. None of these opens or closes a transaction: the caller's
// save or step holds one.

#include <QString>
#include <QVariantList>

#include <vector>

#include "common/Filas.h"
#include "parcels/Nomenclatura.h"
#include "platform/forms/Controles.h"
#include "platform/forms/Textos.h"

class QWidget;

namespace kvx::db {
class CBaseDatos;
}

namespace kvx::parcels {

inline const QString kAtencion = QString(kvx::forms::textos::TituloAtencion);

// A box titled "Atención !!!" with OK and the given icon.
void Aviso(QWidget* duenio, const QString& texto, int icono);
// A Yes/No box without icon titled "Atención !!!"; true on Yes.
bool Pregunta(QWidget* duenio, const QString& texto);

// The procedure's notes among its Restricciones rows, added to its key condition.
inline const QString kSoloNotas = QStringLiteral(" And res_EsNota=True");

// The parcel row of TramitesDetalle under the key `parcela` (Cuit,
// Id_Tramite, Id_Ordinal), written through the program's one row writer with
// the values as the table's fields take them (whole numbers, yes/no):
// inserted with `alInsertar` when `alta`, else updated (a row gone meanwhile
// is refused as the engine refuses an edit of no current row).
void EscribirParcela(bool alta, const QVariantList& parcela, const Columnas& columnas, const Columnas& alInsertar);
// The columns of the nomenclature parts 1 to `hasta` - 1 (circunscripción on):
// the numbers as whole numbers, the letters as typed.
Columnas ColumnasNomenclatura(const PartesNomenclatura& partes, int hasta);

// Whether the procedure `tramite` (Cuit, Id_Tramite) has a row in the table
// meeting the extra condition.
bool HayFilas(db::CBaseDatos& base, const QVariantList& tramite, const QString& tabla, const QString& extra = {});

// The parcel kinds (Id_TipoParc) the declaration navigator lists for the
// open procedure's class and its law 10.472 and possession marks; empty when
// it lists every kind. A parcel the navigator does not list has no section
// window: its declaration forms could be neither filled nor sent.
std::vector<long> TiposDelNavegador();
// Whether the open procedure has no parcel of origin (kind 1 or 4): type 110,
// or type 107 left with none, whose only parcel is the one it creates.
bool SinParcelaDeOrigen();

// The declaration-form rows of one parcel of an ordinary procedure (its key
// `parcela`: Cuit, Id_Tramite, Id_Ordinal), one per catalog form of the class
// ("911" only under law 10.472 or for class 21, "912" and "916" not for type 2).
void CrearFormularios(db::CBaseDatos& base, const QVariantList& parcela);
// The procedure-level rows of a horizontal-property procedure `tramite`
// (parcel ordinal 0), adjusted to the built / under-construction marks of a
// type-3 procedure.
void CrearFormulariosPH(db::CBaseDatos& base, const QVariantList& tramite, bool enConstruccion, bool construida);

// The accessions of an ordinary procedure are wiped by the procedure layer's
// one wipe (procedure/Accesiones.h).
// The same for a horizontal-property procedure: its own table list, only its
// 'Croquis' documents, and the forms set to "No_Cargado".
void BorrarAccesionesPH(db::CBaseDatos& base, const QVariantList& tramite);
// The procedure's 'Esquema' documents.
void BorrarEsquemas(db::CBaseDatos& base, const QVariantList& tramite);
// The procedure's notes (Restricciones with res_EsNota), and every parcel's
// notes mark (det_Notas) set to No: with no note left, no parcel of the
// procedure says it carries one.
void BorrarNotas(db::CBaseDatos& base, const QVariantList& tramite);

// The fourteen nomenclature boxes of a parcel window (each under its label,
// the letter box of a part named by the part's label), declared into the
// frame `marco` in their tab order.
void DeclararCajasNomenclatura(std::vector<forms::DeclControl>& d, const QString& marco, const QString& tagPartido,
                               const QString& tagResto);
// The maintenance column of a parcel window at `left` (twips): Alt, Mod,
// Eli, Acep, Canc.
std::vector<forms::DeclControl> ColumnaParcela(int left);
// Their names, in the order of the parts.
extern const char* const kCajasNomenclatura[14];

// The lines of a question joined by carriage returns, an empty line before the last.
QString Lineas(const QStringList& antes, const QString& pregunta);

}  // namespace kvx::parcels
