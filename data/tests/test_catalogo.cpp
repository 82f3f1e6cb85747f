// The shipped catalog database opens through the database layer.

#include "platform/db/CBaseDatos.h"

#include <gtest/gtest.h>

TEST(Catalogo, Opens) {
  CBaseDatos base;
  base.Abrir(QStringLiteral(KVX_CATALOGO), {}, true);
  EXPECT_TRUE(base.EstaAbierta());
}
