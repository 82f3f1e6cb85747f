// The line codec of the text scripts: Windows-1252 bytes in standard Base64.

#include "exchange/Exchange.h"

#include <array>

namespace kvx::exchange {

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F (0 where the page has none:
// those bytes map to the control character of the same code, both ways).
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Position carries the meaning: the character at index n stands for the 6-bit value n. ArmarTabla
// inverts this same string, so the two directions stay in step.
constexpr char kAlfabeto[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Table value of each byte: 0 to 63 for the alphabet, 64 for "=", -1 otherwise.
std::array<int, 256> ArmarTabla() {
  std::array<int, 256> t{};
  // The fill is needed because 0 is a valid value, that of "A"; an entry left at zero would let a
  // foreign character decode as "A".
  t.fill(-1);
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlfabeto[i])] = i;
  t[static_cast<unsigned char>('=')] = 64;
  return t;
}

const std::array<int, 256>& Tabla() {
  static const std::array<int, 256> tabla = ArmarTabla();
  return tabla;
}

// Splits 24 bits into four 6-bit indexes. The bytes 77, 97, 110 ("Man") give 19, 16|6 = 22, 4|1 =
// 5 and 46, hence "TWFu".
void CodificarGrupo(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, char salida[4]) {
  salida[0] = kAlfabeto[fgy_DesplazarDer(b1, 2) & 63];
  salida[1] = kAlfabeto[fgy_DesplazarIzq(b1 & 3, 4) | (fgy_DesplazarDer(b2, 4) & 15)];
  salida[2] = kAlfabeto[fgy_DesplazarIzq(b2 & 15, 2) | (fgy_DesplazarDer(b3, 6) & 3)];
  salida[3] = kAlfabeto[b3 & 63];
}

}  // namespace

ErrorDesborde::ErrorDesborde(qsizetype posicion, QChar caracter)
    : std::runtime_error("Desbordamiento"), posicion_(posicion), caracter_(caracter) {}

// Works per UTF-16 unit, giving one byte for each, so a character stored as a surrogate pair
// becomes two "?".
QByteArray ACp1252(const QString& texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes.append(static_cast<char>(u));
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i) {
      if (kAltos[i] == u) {
        b = static_cast<char>(0x80 + i);
        break;
      }
    }
    bytes.append(b);
  }
  return bytes;
}

QString DeCp1252(const QByteArray& bytes) {
  QString texto;
  texto.reserve(bytes.size());
  for (char ch : bytes) {
    // Plain char may be signed; without the cast a byte such as 0x80 could be negative and miss
    // the range test.
    const auto b = static_cast<unsigned char>(ch);
    texto.append(b >= 0x80 && b < 0xA0 ? QChar(kAltos[b - 0x80]) : QChar(b));
  }
  return texto;
}

std::uint8_t fgy_DesplazarIzq(std::uint8_t valor, int bits) {
  if (bits == 0) return valor;
  if (bits < 1 || bits > 7) return 0;
  // The shift runs in int, so the mask drops the bits pushed past the eighth: 0xC1 by 2 gives
  // 0x04.
  return static_cast<std::uint8_t>((valor << bits) & 0xFF);
}

std::uint8_t fgy_DesplazarDer(std::uint8_t valor, int bits) {
  if (bits == 0) return valor;
  if (bits < 1 || bits > 7) return 0;
  return static_cast<std::uint8_t>(valor >> bits);
}

QString fgs_CodificaBase64(const QString& texto) {
  const QByteArray b = ACp1252(texto);
  const qsizetype n = b.size();
  QByteArray salida;
  salida.reserve(((n + 2) / 3) * 4);
  char grupo[4];
  qsizetype i = 0;
  for (; i + 3 <= n; i += 3) {
    CodificarGrupo(b[i], b[i + 1], b[i + 2], grupo);
    salida.append(grupo, 4);
  }
  // The leftover bytes are padded with zeros, and only the characters that carry data are kept:
  // "M" gives "TQ==", "Ma" gives "TWE=".
  if (n - i == 1) {
    CodificarGrupo(b[i], 0, 0, grupo);
    salida.append(grupo, 2).append("==");
  } else if (n - i == 2) {
    CodificarGrupo(b[i], b[i + 1], 0, grupo);
    salida.append(grupo, 3).append('=');
  }
  return QString::fromLatin1(salida);
}

QString fgs_DecodificaBase64(const QString& texto) {
  const auto& tabla = Tabla();
  QByteArray salida;
  salida.reserve(texto.size() * 3 / 4);
  int s[4];
  int ocupados = 0;
  qsizetype posicion = 0;
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    // The bound check comes before the lookup because the table covers only codes below 256; a
    // higher one is refused like a foreign character.
    const int v = u < 256 ? tabla[u] : -1;
    if (v < 0) throw ErrorDesborde(posicion, c);
    ++posicion;
    s[ocupados++] = v;
    if (ocupados < 4) continue;
    ocupados = 0;
    // "=" (64) acts as 0 in every byte that survives; in the fourth place it
    // enters the third byte unmasked, but that byte is then dropped.
    salida.append(static_cast<char>(fgy_DesplazarIzq(static_cast<std::uint8_t>(s[0]), 2) |
                                    (fgy_DesplazarDer(static_cast<std::uint8_t>(s[1]), 4) & 3)));
    salida.append(static_cast<char>(fgy_DesplazarIzq(static_cast<std::uint8_t>(s[1] & 15), 4) |
                                    (fgy_DesplazarDer(static_cast<std::uint8_t>(s[2]), 2) & 15)));
    salida.append(static_cast<char>(fgy_DesplazarIzq(static_cast<std::uint8_t>(s[2] & 3), 6) | s[3]));
    // Both tests run for a double padding: "TQ==" first yields the bytes 77, 0 and 64, then loses
    // the last two and leaves "M". The loop goes on afterwards, so a padded group does not end the
    // text.
    if (s[3] == 64) salida.chop(1);
    if (s[2] == 64) salida.chop(1);
  }
  return DeCp1252(salida);
}

}  // namespace kvx::exchange
