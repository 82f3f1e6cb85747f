// Dates read from stored text: the scan answers what the pattern the layer
// always read them with answers, for every shape of text.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/Tipos.h"

namespace kvx::db {
namespace {

QDateTime PorPatron(const QString& texto) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,4})[/\-.](\d{1,2})[/\-.](\d{1,4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  auto m = re.match(texto);
  if (!m.hasMatch()) return {};
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
  int y, mo, d;
  if (m.captured(1).size() == 4) {
    y = a, mo = b, d = c;
  } else {
    d = a, mo = b, y = c;
    if (m.captured(3).size() <= 2) y += (y < 30 ? 2000 : 1900);
  }
  QDate f(y, mo, d);
  if (!f.isValid()) return {};
  QTime h(0, 0);
  if (!m.captured(4).isEmpty()) h = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  if (!h.isValid()) return {};
  return QDateTime(f, h);
}

TEST(LeerFecha, AnswersAsThePatternForEveryShape) {
  const char* textos[] = {
      "2024/05/01", "2024-05-01", "2024.5.1", "01/05/2024", "1/5/24", "31/12/99", "29/02/2023", "29/02/2024",
      "2024/05/01 12:30", "2024/05/01 12:30:15", "2024-05-01T07:05:09", "2024/05/01 T 7:05", "  2024/05/01  ",
      "2024/05/01\t", "2024/05/01 ", "2024/05/01 12", "2024/05/01 12:3", "2024/05/01 12:305", "2024/05/01 123:45",
      "2024/05/01 12:30:5", "2024/05/01 12:30:", "2024/05/01 25:00", "2024/05/01 12:60", "20245/05/01", "2024/123/01",
      "2024/05/01x", "2024/05", "", " ", "x", "05/13/2024", "0/0/0", "1/1/0030", "1/1/030", "2024/05/01 12:30 ",
      "2024/05/01  12:30:15  ", "2024/05/01T", "10.10.10", "2024/05/01 12:30:15:10", "٢٠٢٤/05/01", "2024/05/01\u00a0",
  };
  for (const char* t : textos) {
    const QString s = QString::fromUtf8(t);
    const QDateTime esperado = PorPatron(s);
    for (int vez = 0; vez < 2; ++vez) {  // the second answer comes from the cache
      const QDateTime leido = LeerFecha(s);
      EXPECT_EQ(leido.isValid(), esperado.isValid()) << t;
      EXPECT_EQ(leido, esperado) << t;
      EXPECT_EQ(leido.timeSpec(), esperado.timeSpec()) << t;
    }
  }
}

}  // namespace
}  // namespace kvx::db
