#pragma once
// A validator that takes a whole text or refuses it, so that a pasted text
// follows the same rules as the keys the entry controls let through.

#include <QValidator>

#include <functional>

namespace kvx::forms {

class ValidadorTexto : public QValidator {
 public:
  ValidadorTexto(QObject* parent, std::function<bool(const QString&)> admite)
      : QValidator(parent), admite_(std::move(admite)) {}
  State validate(QString& texto, int&) const override { return admite_(texto) ? Acceptable : Invalid; }

 private:
  std::function<bool(const QString&)> admite_;
};

}  // namespace kvx::forms
