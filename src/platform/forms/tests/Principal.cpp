// Test entry point: a QApplication on the offscreen platform (unless the
// caller chose another), and every scripted dialog without an answer fails the test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/forms/ServicioDialogos.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
