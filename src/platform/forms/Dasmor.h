#pragma once
// The maker's date field: dd/mm/yyyy with its separator (separador, "/" by
// default); only digits are typed, the separators are put in as the day and
// month are complete. Its text is its value ("" when empty); Fecha() gives
// the date (invalid when the text is not a date). It has its own enabled
// switch (SetHabilitado) besides the widget's enabled state.

#include <QDate>
#include <QLineEdit>

namespace kvx::forms {

class Dasmor : public QLineEdit {
  Q_OBJECT
 public:
  explicit Dasmor(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& t);
  QChar Separador() const { return sep_; }
  void SetSeparador(QChar s);
  QDate Fecha() const;
  void SetFecha(const QDate& f);  // invalid: empties it
  bool EsFechaValida() const;     // a complete, real date
  // The date property set at load ("FechaReferencia"): the date the field
  // proposes with the key "+" on an empty field (today when not set).
  QString FechaReferencia() const { return referencia_; }
  void SetFechaReferencia(const QString& fechaTexto) { referencia_ = fechaTexto; }
  bool Habilitado() const { return habilitado_; }
  void SetHabilitado(bool h);

  int SelStart() const { return cursorPosition(); }
  void SetSelStart(int s);
  int SelLength() const { return selectedText().size(); }
  void SetSelLength(int n);

 Q_SIGNALS:
  void KeyPress(int& keyAscii);
  void Change();
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void AplicarSoloLectura();
  QChar sep_ = u'/';
  QString referencia_;
  bool habilitado_ = true;
};

}  // namespace kvx::forms
