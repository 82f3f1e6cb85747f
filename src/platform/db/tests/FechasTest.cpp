// Dates read from stored text, for every shape the layer has always taken
// and refused: year first or day first, a time after a blank or a T, blanks
// around, and the near misses that are no date.

#include <gtest/gtest.h>

#include "platform/db/Tipos.h"

namespace kvx::db {
namespace {

TEST(LeerFecha, EveryShapeReadOrRefused) {
  struct Caso {
    const char* texto;
    const char* fecha;  // yyyy-MM-dd HH:mm:ss, empty when refused
  } casos[] = {
      {"2024/05/01", "2024-05-01 00:00:00"},  {"2024-05-01", "2024-05-01 00:00:00"},
      {"2024.5.1", "2024-05-01 00:00:00"},    {"01/05/2024", "2024-05-01 00:00:00"},
      {"1/5/24", "2024-05-01 00:00:00"},      {"31/12/99", "1999-12-31 00:00:00"},
      {"10.10.10", "2010-10-10 00:00:00"},    {"1/1/0030", "0030-01-01 00:00:00"},
      {"1/1/030", "0030-01-01 00:00:00"},     {"29/02/2024", "2024-02-29 00:00:00"},
      {"2024/05/01 12:30", "2024-05-01 12:30:00"},       {"2024/05/01 12:30:15", "2024-05-01 12:30:15"},
      {"2024-05-01T07:05:09", "2024-05-01 07:05:09"},    {"2024/05/01 T 7:05", "2024-05-01 07:05:00"},
      {"  2024/05/01  ", "2024-05-01 00:00:00"},         {"2024/05/01\t", "2024-05-01 00:00:00"},
      {"2024/05/01 ", "2024-05-01 00:00:00"},            {"2024/05/01 12:30 ", "2024-05-01 12:30:00"},
      {"2024/05/01  12:30:15  ", "2024-05-01 12:30:15"},
      {"29/02/2023", ""},       {"05/13/2024", ""},        {"0/0/0", ""},           {"2024/05/01 12", ""},
      {"2024/05/01 12:3", ""},  {"2024/05/01 12:305", ""}, {"2024/05/01 123:45", ""}, {"2024/05/01 12:30:5", ""},
      {"2024/05/01 12:30:", ""}, {"2024/05/01 25:00", ""}, {"2024/05/01 12:60", ""}, {"2024/05/01 12:30:15:10", ""},
      {"20245/05/01", ""},      {"2024/123/01", ""},       {"2024/05/01x", ""},     {"2024/05/01T", ""},
      {"2024/05", ""},          {"", ""},                  {" ", ""},               {"x", ""},
      {"٢٠٢٤/05/01", ""},       {"2024/05/01\u00a0", ""},
  };
  for (const Caso& c : casos) {
    const QString s = QString::fromUtf8(c.texto);
    for (int vez = 0; vez < 2; ++vez) {  // the second answer comes from the cache
      const QDateTime leido = LeerFecha(s);
      EXPECT_EQ(leido.isValid() ? leido.toString("yyyy-MM-dd HH:mm:ss") : QString(), QString::fromUtf8(c.fecha)) << c.texto;
      if (leido.isValid()) { EXPECT_EQ(leido.timeSpec(), Qt::LocalTime) << c.texto; }
    }
  }
}

}  // namespace
}  // namespace kvx::db
