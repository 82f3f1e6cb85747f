#pragma once
// The form helper of every window: tags, modes, resets, showing a row,
// required entries, list filling and the small database look-ups.
// Argument orders follow the calls of the windows, e.g.
//   utiles.AplicarModo(this, QString::number(vml_Modo), true, true);
//   utiles.LlenarCombo(*vgo_BaseSistema, sql, cboProvincia, "provincia", true, "CodProvincia", true);
//   utiles.MaximoValor(*vgo_Base, "tit_Ordinal", "Titulares", 0, condicion);
// Conditions are WHERE texts without the word WHERE; values that come from
// the user go in `parametros` ('?' marks), never pasted into the text.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

#include "platform/db/CBaseDatos.h"

class QWidget;
class QAbstractButton;

namespace kvx::forms {

class GrillaDatos;

// The window's control register: its tagged controls as they were at load.
class CRegistroControles {
 public:
  std::vector<QPointer<QWidget>> controles;
  QWidget* ventana = nullptr;
  int Count() const { return static_cast<int>(controles.size()); }
};

class CUtiles {
 public:
  // Fills the register with the window's controls that carry a tag.
  void RegistrarControles(QWidget* ventana, CRegistroControles& registro);
  // Each button shows the picture of its ACC word from the picture window's
  // image list (frm_botones.imgIconos); buttons whose word has no picture keep their caption.
  void AsignarImagenes(const std::vector<QWidget*>& botones, QWidget* ventanaImagenes,
                       QObject* nada = nullptr);

  // Every control of the window whose tag has an ENABLED (with `habilitar`)
  // or VISIBLE (with `mostrar`) key becomes enabled / visible exactly when
  // that list holds "%" + modo + "%"; an empty list means never; a tag without
  // the key leaves that property alone. Tags are read as they stand now.
  bool AplicarModo(QWidget* ventana, const QString& modo, bool habilitar = true, bool mostrar = true);

  // valor = the text after "clave=" up to `separador`; false (valor "") when absent.
  bool LeerClave(const QString& tag, const QString& clave, QString& valor, const QString& separador = ";");

  // Every tagged control inside the named container takes its DEF value
  // ("" empty, "0" the text 0 or unticked, "-1" no choice, "False" unticked /
  // not chosen). A control without DEF keeps what it shows. A name that is
  // no container of the window resets nothing. The name of a data control
  // resets the controls bound to it (DTA). `todos` true: the whole window.
  void LimpiarControles(QWidget* ventana, const QString& contenedor, bool todos = false);

  // Every control whose tag has DTA=<control de datos> shows the current
  // row's value of its data field (combo: the item with that item data; check
  // box: ticked for True). Without a current row they take their DEF values.
  void MostrarRegistro(QWidget* ventana, const QString& controlDatos, const kvx::db::RecordsetPtr& rs,
                       const QString& campoVacio = QString(), bool todos = false);

  // True when every visible control inside the container whose tag has REQ=SI
  // holds a value (hidden ones are skipped). Otherwise, with `avisar`, tells
  // the user which entry is missing (its label's or caption's text), puts the
  // focus in it, and answers false. The entries inside `salvo` are not asked
  // for: what the window locked with values it took in from elsewhere.
  bool ValidarRequeridos(QWidget* ventana, const CRegistroControles& registro, const QString& contenedor,
                         bool avisar = true, const QWidget* salvo = nullptr);

  // Whether every number box of the container that the user can type into
  // (shown, enabled) holds a value within its limits. Otherwise, with
  // `avisar`, the box's own notice ("El valor debe estar entre ..."), the focus
  // in it, and false: a value is checked before it is saved, whether or not
  // the focus ever left the box.
  bool ValidarLimites(QWidget* ventana, const QString& contenedor, bool avisar = true);

  // One item per row in query order: text from campoTexto, item data from
  // campoId (with conItemData). `limpiar` empties the list first.
  void LlenarCombo(kvx::db::CBaseDatos& base, const QString& sql, QWidget* lista, const QString& campoTexto,
                   bool conItemData = true, const QString& campoId = QString(), bool limpiar = true,
                   const QVariantList& parametros = {});
  // Index of the first item whose item data (porItemData) or text equals valor; -1 when none.
  int BuscarIndiceCombo(const QString& valor, QWidget* lista, bool porItemData = true, bool parcial = false);

  // The field of the first row meeting the condition (Null when it is Null);
  // `defecto` when no row does.
  QVariant BuscarValor(kvx::db::CBaseDatos& base, const QString& tabla, const QString& campo,
                       const QString& condicion, const QVariant& defecto = QVariant(),
                       const QVariantList& parametros = {});
  bool ExisteRegistro(kvx::db::CBaseDatos& base, const QString& tabla, const QString& condicion,
                      const QVariantList& parametros = {});
  long ContarRegistros(kvx::db::CBaseDatos& base, const QString& tabla, const QString& condicion = QString(),
                       const QVariantList& parametros = {});
  // The largest value of the field among the rows meeting the condition; `defecto` when none.
  QVariant MaximoValor(kvx::db::CBaseDatos& base, const QString& campo, const QString& tabla,
                       const QVariant& defecto = 0, const QString& condicion = QString(),
                       const QVariantList& parametros = {});
  // The sum of the field over the rows meeting the condition; 0 when none.
  double SumarCampo(kvx::db::CBaseDatos& base, const QString& tabla, const QString& campo,
                    const QString& condicion = QString(), const QVariantList& parametros = {});
  bool ExisteTabla(const QString& nombre, kvx::db::CBaseDatos& base);
  bool ExisteCampo(const QString& tabla, const QString& campo, kvx::db::CBaseDatos& base);

  // Sorts the grid's rows by column columna1 (1-based); orden 1 ascending, 2 descending.
  void OrdenarGrilla(GrillaDatos* grilla, int columna1, int orden = 1, int opcion = 0);
};

}  // namespace kvx::forms
