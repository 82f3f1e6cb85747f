#pragma once
// The declaration navigator: the parcels of the open procedure in a grid and,
// for the current parcel, the sections of the sworn declaration as a tree with
// filled and empty marks. A double-click (or Enter) opens a section's window;
// Siguiente runs the completeness check, the graphic steps and the closing.

#include <QString>

#include "declaration/Secciones.h"
#include "platform/forms/CUtiles.h"
#include "platform/forms/Ventana.h"

namespace kvx::forms {
class ControlDatos;
class GrillaDatos;
class ListaImagenes;
class Nodo;
class VistaArbol;
}  // namespace kvx::forms

namespace kvx::declaration {

class frmLista : public forms::Ventana {
  Q_OBJECT
 public:
  frmLista();

  forms::ControlDatos* dtaDatos() const;
  forms::GrillaDatos* dbgParti() const;
  forms::VistaArbol* tvwDatos() const;
  forms::ListaImagenes* imgTree() const { return imgTree_; }

  // The section flags of the current parcel.
  Aplicables vmv_Aplica{};

  void DefinoGrilla();
  // The dispatch on the selected node (double-click or Enter).
  void tvwDatos_DblClick();
  // The dispatch of one section key: guards, the window, then the marks of
  // every node (a window's deletion reaches other nodes' rows). Also for a key
  // no tree node carries (registra).
  void AbrirSeccion(const QString& clave);
  void cmdSiguiente_Click();
  void cmdAnterior_Click();
  void cmdCancelar_Click();

  // Sets the node's "lleno" or "vacio" image from the section's tables.
  void MarcarNodos(forms::Nodo* nodo);
  void MarcarTodos();  // every node's mark, read again
  void MarcarGrupos();  // the groups marked by their sections, once those are marked
  // The completeness check: true when every test passed, else it has shown
  // the message of the first failing one (or the database error).
  bool ControlarDeclaracion();
  // The class tests, the graphic steps and the closing.
  void PasosGraficos();

 protected:
  void Form_Load() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void DeclararControles();
  void MostrarParcela();
  void CalcularSecciones();
  void ArmarArbol();
  QVariant Fila(const QString& campo) const;  // current row, Null without one
  bool Vacio(const QString& clave) const;     // node present and marked "vacio"

  forms::ListaImagenes* imgTree_ = nullptr;
  forms::CRegistroControles registro_;
};

}  // namespace kvx::declaration
