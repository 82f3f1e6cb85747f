#pragma once
// Shared helpers of the form runtime's tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>

#include <memory>
#include <ostream>

#include "platform/forms/ServicioDialogos.h"
#include "platform/prueba/ImprimirQt.h"

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace kvx::forms::prueba {

// Every test runs under a dialog script: a box without a queued answer, or an
// answer left unused, fails the test at once instead of waiting.
class ConGuion : public ::testing::Test {
 protected:
  void SetUp() override {
    guion = std::make_unique<GuionDialogos>([](const QString& falla) { ADD_FAILURE() << falla.toStdString(); });
  }
  void TearDown() override { guion.reset(); }
  std::unique_ptr<GuionDialogos> guion;
};

}  // namespace kvx::forms::prueba
