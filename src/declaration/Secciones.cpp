#include "declaration/Secciones.h"

#include <initializer_list>

namespace kvx::declaration {

namespace {
bool En(long v, std::initializer_list<long> lista) {
  for (long x : lista)
    if (v == x) return true;
  return false;
}
}  // namespace

Aplicables CalcularSecciones(EntradaSecciones& e) {
  Aplicables a{};
  const long c = e.clase, t = e.tipo;
  const bool p14 = En(e.tipoParcela, {1, 4});
  const bool p56 = En(e.tipoParcela, {5, 6});
  const bool otra = !p14 && !p56;
  const bool s124 = En(e.estado, {1, 2, 4});
  const bool c39 = c == 3 || c == 9;
  const bool t2005 = En(t, {2005, 2011});
  const bool accEntrada = e.accesiones;

  // Flags 9 and 19 read the accessions at entry (class 9), so they come first.
  if (c == 3) a[9] = (p14 && t != 2) || (!p14 && (e.posesion || (e.ley10472 && En(t, {1, 3}))));
  else if (c == 9) a[9] = p14 && t != 2 && accEntrada;
  else if (c == 13) a[9] = p14 && t == 4;
  if (c == 3) a[19] = En(t, {1, 3}) && !e.posesion;
  else if (c == 4) a[19] = true;
  else if (c == 9) a[19] = accEntrada;

  // Class 1 type 110, and 107 left with none, have no parcel of origin: their
  // owners are those of the parcel they create, the only one listed.
  if (c == 1) a[0] = p14 || t == 110 || (t == 107 && e.sinOrigen);
  else if (En(c, {3, 4, 7})) a[0] = true;
  else if (c == 13) a[0] = otra || (p14 && t != 3);
  else if (c == 20) a[0] = otra || (p14 && !t2005);
  else a[0] = !p56;

  if (c == 1) a[1] = e.tipoParcela == 1;
  else if (c39) a[1] = !En(t, {1, 3});
  else if (c == 13) a[1] = !En(t, {3, 4, 5});
  else if (En(c, {4, 7, 8, 20})) a[1] = false;
  else a[1] = true;

  // Survey data and infrastructure share one rule.
  bool medida;
  if (c39) medida = (p14 && t != 2) || otra || (c == 3 && p56);
  else if (c == 13) medida = (p14 && En(t, {1, 2, 4, 5})) || otra;
  else medida = !p56;
  if (En(c, {4, 7, 8, 20})) a[2] = otra;
  else a[2] = medida;
  if (c == 4) a[25] = otra;
  else a[25] = medida;
  a[36] = c == 20 ? (otra || (p14 && !t2005)) : a[25];

  if (c == 3) a[3] = (p14 && t != 2) || p56;
  else if (c == 4) a[3] = p14 || p56;
  else if (c == 9) a[3] = p14 && t != 2;
  else if (c == 13) a[3] = p14 && En(t, {1, 2, 4, 5});
  else if (En(c, {7, 8, 20})) a[3] = false;
  else a[3] = p14 && !e.posesion;

  // Land attributes: on the parcels whose attributes the procedure document
  // carries (every kind but the parcel of origin), so what is typed reaches
  // the office.
  a[4] = c == 1 && e.tipoParcela != 1;

  if (c == 1) a[5] = p14;
  else if (c == 3 || c == 7) a[5] = true;
  else if (c == 4) a[5] = otra;
  else if (c == 13) a[5] = otra || (p14 && t != 3);
  else a[5] = !p56;

  a[7] = e.notas && !(c == 1 && otra) && !(c == 2 && p14);
  a[8] = c39 && p14 && t == 2;
  a[11] = c39 && p14 && En(t, {1, 3}) && e.ley10472;

  if (c == 13) a[12] = !En(t, {1, 2, 3, 4, 5});
  else if (c == 20) a[12] = !t2005;
  else if (En(c, {4, 7, 8})) a[12] = false;
  else a[12] = true;

  a[14] = c39 && t == 1;

  if (c == 3) a[20] = En(t, {1, 2, 3}) && !e.posesion;
  else a[20] = En(c, {4, 8, 9});

  if (c == 3) a[21] = p14 || p56;
  else if (c == 13) a[21] = p14 && t != 3 && t != 4;
  else if (En(c, {4, 7, 8, 20})) a[21] = false;
  else a[21] = p14;

  // Type 4 is asked before its CAD exchange for the sheets, the survey date,
  // the professional, the designation, the inscription, the antecedent plan
  // and the dominial sides (flag 3 above): its tree offers their windows, all
  // but the building plan and the notes, which it is never asked for.
  const bool ph = c == 13 && p14 && En(t, {1, 2, 5});
  const bool ph4 = c == 13 && p14 && t == 4;
  a[22] = ph || ph4;
  for (int i = 26; i <= 34; ++i) a[i] = ph || (ph4 && i >= 28);
  a[23] = c == 13 && t == 3 && e.estadoPrimera != 2;
  a[35] = c == 4;
  a[37] = a[38] = c == 20 && t2005;
  a[39] = c == 20 && t2005 && s124 && !e.sinNovedad;

  // The accession rule: flag 6 and the accessions flag together.
  bool& acc = e.accesiones;
  switch (c) {
    case 1:
      a[6] = acc = s124;
      break;
    case 7:
      a[6] = s124;
      if (s124) acc = true;
      break;
    case 3:
    case 8:
    case 9:
      if (t == 3) {
        a[6] = acc = true;
      } else if (t == 2 && s124) {
        if (c == 3) {
          a[6] = true;
          acc = e.ampliacion;
        } else if (c == 8) {
          a[6] = acc = true;
        } else {
          a[6] = e.ratifica || e.ampliacion;
          acc = e.ampliacion && !e.ratifica;
        }
      } else if (t == 2) {
        a[6] = e.ampliacion;
        acc = true;
      } else {
        a[6] = s124;
        if (s124) acc = true;
      }
      break;
    case 13:
      a[6] = acc = t == 3;
      break;
    case 20:
      if (En(t, {2001, 2002, 2007, 2008})) {
        a[6] = true;
        if (!s124) acc = true;
      } else if (t2005) {
        a[6] = false;
      } else {
        a[6] = s124;
      }
      if (e.sinNovedad) a[6] = acc = false;
      break;
    default:
      a[6] = false;
      break;
  }
  return a;
}

}  // namespace kvx::declaration
