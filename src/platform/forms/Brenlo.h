#pragma once
// The maker's CUIT field. Its value is the CUIT as text ("" empties it): eleven
// digits, shown as "20-12345678-9" when conseparador. It accepts only a CUIT
// whose check digit is right (weights 5,4,3,2,7,6,5,4,3,2 over the first ten
// digits, 11 minus the sum modulo 11; 11 gives 0, 10 is never valid) and
// whose prefix is allowed: 20, 23, 24, 27 for natural persons (nacpf or extpf
// on) and 30, 33, 34 for legal persons (nacpj or extpj on). A refused CUIT
// shows mensajeerr when the field loses the focus.

#include <QLineEdit>

namespace kvx::forms {

class Brenlo : public QLineEdit {
  Q_OBJECT
 public:
  explicit Brenlo(QWidget* parent = nullptr);

  // The CUIT as text: with separators when conseparador, else the digits.
  QString Text() const { return text(); }
  void SetText(const QString& t);  // digits or "20-12345678-9"; "" empties
  QString Digitos() const;         // the digits only
  double Valor() const;            // the CUIT as a number, 0 when empty

  bool ConSeparador() const { return conSep_; }
  void SetConSeparador(bool b);
  QString MensajeErr() const { return mensaje_; }
  void SetMensajeErr(const QString& m) { mensaje_ = m; }
  bool NacPF() const { return nacpf_; }
  void SetNacPF(bool b) { nacpf_ = b; }
  bool ExtPF() const { return extpf_; }
  void SetExtPF(bool b) { extpf_ = b; }
  bool NacPJ() const { return nacpj_; }
  void SetNacPJ(bool b) { nacpj_ = b; }
  bool ExtPJ() const { return extpj_; }
  void SetExtPJ(bool b) { extpj_ = b; }
  bool Habilitado() const { return habilitado_; }
  void SetHabilitado(bool h);

  // The current text: empty, or a complete CUIT this field accepts.
  bool EsValido() const;
  // Tells the refusal of the CUIT it holds, the same box its leaving gives
  // (`mensajeerr`), and keeps the focus in it: a window refusing the CUIT
  // at its accept says it in the box's own words.
  void AvisarRechazo();
  // A CUIT (11 digits, separators allowed) with the prefixes allowed.
  static bool CuitValido(const QString& cuit, bool personaFisica = true, bool personaJuridica = true);
  // Check digit of the first ten digits; -1 when it cannot be valid (10) or the text is short.
  static int DigitoVerificador(const QString& diezDigitos);
  static QString ConGuiones(const QString& digitos);  // "20-12345678-9"

 Q_SIGNALS:
  void KeyPress(int& keyAscii);
  void Change();
  void LostFocus();
  void Rechazado();  // a CUIT was refused (after its message)

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Avisar();
  void AplicarSoloLectura();
  bool conSep_ = false;
  QString mensaje_ = QStringLiteral("CUIT incorrecto");
  bool nacpf_ = true, extpf_ = true, nacpj_ = true, extpj_ = true;
  bool habilitado_ = true;
};

}  // namespace kvx::forms
