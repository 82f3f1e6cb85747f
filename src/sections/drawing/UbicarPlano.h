#pragma once
// "Ubicar Plano": the user picks the survey plan drawing (.dwg), the system
// checks it against its ".sys" digest companion, computes its digest and
// records it as the procedure's document: "Croquis" from the sketch windows
// (CAD mark "Si"), "Esquema" from the scheme window (CAD mark "No"). One
// operation for the three windows.

#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;

namespace kvx::forms {
class DialogoComun;
}
namespace kvx::sections {
struct DondeFilas;
}

namespace kvx::sections::drawing {

enum class TipoPlano { Croquis, Esquema };

struct PedidoPlano {
  TipoPlano tipo = TipoPlano::Croquis;
  // Sketch windows: the window's mode, its variant and whether its
  // accession list holds any item (they decide the preconditions).
  long modo = 0;
  bool rural = false;
  bool hayAccesiones = false;
};

// The drawing's document row: the procedure's row of TramitesDocumentacion
// of its type ("Croquis" or "Esquema"), read, written and deleted by these
// columns, bound with ClaveDocumento.
inline const QStringList kColumnasDocumento = {QStringLiteral("Cuit"), QStringLiteral("Id_Tramite"),
                                               QStringLiteral("det_Tipo")};
QString DondeDocumento();
QVariantList ClaveDocumento(TipoPlano tipo);
// The document row of `tipo` as declared rows: its table, read and written
// on those columns and that key.
DondeFilas Documento(TipoPlano tipo);

// The longest folder and file name a document row holds.
inline constexpr int kLargoCarpeta = 255;
inline constexpr int kLargoArchivo = 50;

// Runs the operation with the window's file dialog. Answers true when it got
// as far as the verification (the document rows may have changed and the
// window reads them again).
bool UbicarPlano(const PedidoPlano& pedido, forms::DialogoComun& dialogo, QWidget* duenio);

}  // namespace kvx::sections::drawing
