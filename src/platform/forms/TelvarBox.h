#pragma once
// The maker's validating text box. tipodatos: 0 or 1 text, 2 whole number,
// 3 decimal number (decimales places; the comma is its only decimal mark).
// A number box takes decimals when it is a decimal box or its design gives
// it `decimales` (form 915's surface is a whole-number box with 2 decimals):
// the design's decimals are what it takes, its mask only how it is shown.
// A point is never a decimal mark: a box whose mascara groups thousands
// ("###,###,##0.#0") takes it as the thousands point where one belongs (after
// one to three digits, then every three). A point that cannot be a thousands
// point (in a box that groups none, among the decimals, or where the digits
// after it are not exactly three), or a comma in a box that takes no
// decimals, is kept where it is typed, with every key typed after it (a
// notice at the key took those keys, and "12.5" became 12): the text is then
// no number, leaving the box by Tab is refused with a notice naming the field
// and its decimal comma and the keys stay in the box, and no accept stores it.
// A selection made by the program's own move into the box (a window's rule,
// the keys back after a notice about another control) selects it whole, as
// Tab does. maxlength limits the characters typed; nromin/nromax
// limit the value of a number (a key that would pass nromax is dropped; a
// value under nromin is refused when the box loses the focus); a decimal box
// shows its number with its decimals ("#####0.00", "###,###,##0.#0") when it
// loses the focus, and a whole-number box as typed.
// The key-press event passes the key by reference: setting it to 0 drops it.
// The box selects its whole text whenever it gets the focus, by a click as
// by Tab, and the click that focused it does not then move the cursor into
// it, so typing replaces what it shows. A box whose window's rules say it
// does not select on entry is set apart (SetSeleccionarAlEntrar(false)): a
// click then places the cursor; a selection its GotFocus handler makes
// still holds through the click.
// It has its own enabled switch (SetHabilitado) besides the widget's enabled
// state that the tag language sets: it takes entries only when both are on.

#include <QLineEdit>

#include <functional>
#include <optional>

namespace kvx::forms {

class TelvarBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TelvarBox(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& t);

  int TipoDatos() const { return tipo_; }
  void SetTipoDatos(int t);
  int MaxLength() const { return maxLen_; }
  void SetMaxLength(int n);
  QString Mascara() const { return mascara_; }
  void SetMascara(const QString& m) { mascara_ = m; }
  int Decimales() const { return decimales_; }
  void SetDecimales(int d) { decimales_ = d; }
  double NroMin() const { return nromin_; }
  void SetNroMin(double v) { nromin_ = v; tieneMin_ = true; }
  double NroMax() const { return nromax_; }
  void SetNroMax(double v) { nromax_ = v; tieneMax_ = v != 0; }
  int Alineacion() const { return alineacion_; }  // 0 left, 1 right, 2 centre
  void SetAlineacion(int a);
  bool Habilitado() const { return habilitado_; }
  void SetHabilitado(bool h);
  bool SeleccionarAlEntrar() const { return seleccionarAlEntrar_; }
  void SetSeleccionarAlEntrar(bool s) { seleccionarAlEntrar_ = s; }

  int SelStart() const;
  void SetSelStart(int s);
  int SelLength() const;
  void SetSelLength(int n);

  bool EsNumerico() const { return tipo_ == 2 || tipo_ == 3; }
  // Whether a decimal comma keeps its meaning here (see the header's note).
  bool TomaDecimales() const { return tipo_ == 3 || (tipo_ == 2 && decimales_ > 0); }
  // The number typed (decimal comma), 0 when empty or not a number.
  double Numero() const;
  // The number typed as the box reads its text; nullopt when empty or not a number.
  std::optional<double> Leido() const;
  // Whether the box takes thousands points (its mascara groups them).
  bool AgrupaMiles() const;
  // Shows the number as leaving the box shows it (the buttons of a window do
  // this before they act, so an action never reads a number half typed).
  void Confirmar();
  // Whether the current text meets the limits. Empty passes, and so does 0 in
  // a box its tag does not make required: that is how these boxes show a
  // number never typed, which is stored as 0.
  bool DentroDeLimites() const;
  // What the box tells when its value is outside the limits.
  QString AvisoDeLimites() const;
  // What it tells when a comma is typed into a box that takes no decimals.
  QString AvisoSinDecimales() const;
  // Whether the text holds a point that is no thousands point of this box.
  bool PuntoFueraDeLugar() const;
  // Whether the text holds a comma in a box that takes no decimals.
  bool ComaSinDecimales() const;
  // What the box tells of a text that is no number of its own (a point out
  // of place, a comma without decimals), else an empty text. Such a text is
  // kept as typed; leaving the box and every accept refuse it.
  QString AvisoDeTexto() const;
  // What it tells of such a point: the field, its decimal comma, and where
  // a point stands in it, if anywhere.
  QString AvisoPunto() const;
  // What it tells of a text about to be pasted or dropped into it: the same
  // notices when the text carries a comma the box takes no decimals for or a
  // point that is no thousands point (the box would refuse it whole), else
  // nothing.
  QString AvisoPegado(const QString& texto) const;

  // What a typed character would do, without typing it (the key filter):
  // answers the character to insert, or 0 to drop it. A point or a comma is
  // never dropped for its place: it is kept, and the text refused on leaving.
  int FiltrarTecla(int keyAscii) const;
  // Whether a whole text (typed or pasted) keeps to the box's rules.
  bool AdmiteTexto(const QString& texto) const;
  // A character the window drops as it is typed (its KeyPress handler): a
  // pasted text holding it is refused too.
  void VedarCaracter(QChar c) { vedados_ += c; }

 Q_SIGNALS:
  void KeyPress(int& keyAscii);
  void KeyDown(int& keyCode, int shift);
  void Change();
  void GotFocus();
  void LostFocus();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AplicarSoloLectura();
  // Whether leaving the box now is refused (its text no number of its own,
  // or out of its limits), and the notice that says so.
  bool SalidaRechazada() const;
  void AvisarSalida();
  // Whether `t` holds a point that is no thousands point here; `completo`
  // false lets the last group be short (a number still being typed).
  bool PuntoSinLugar(const QString& t, bool completo) const;
  // Runs an edit made by a key; points a deletion left out of place go.
  void Tecleando(const std::function<void()>& edicion, bool borrado);
  int tipo_ = 0;
  int maxLen_ = 0;
  QString mascara_;
  int decimales_ = 0;
  double nromin_ = 0, nromax_ = 0;
  bool tieneMin_ = false, tieneMax_ = false;
  int alineacion_ = 0;
  bool habilitado_ = true;
  bool poniendo_ = false;
  bool tecleando_ = false;
  bool seleccionarAlEntrar_ = true;
  bool seleccionDelFoco_ = false;  // the click that focused the box keeps its selection
  bool teniaLasTeclas_ = false;    // the box held the keys when its window lost them
  QString vedados_;
};

}  // namespace kvx::forms
