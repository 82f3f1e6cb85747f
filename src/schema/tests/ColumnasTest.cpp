// A run of a table's columns read from its definition, as the places that
// carry some of a table's columns take them (the owner's identity and address
// that law 10.472 copies to the other parcels, the sibling file's columns).

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

#include "schema/Definiciones.h"

namespace kvx::schema {
namespace {

QStringList Ordenadas(const std::vector<const char*>& l) {
  QStringList s;
  for (const char* c : l) s << QString::fromLatin1(c).toLower();
  s.sort();
  return s;
}

TEST(ColumnasEntre, UnTramoDeLaDefinicion) {
  const struct {
    const char* tabla;
    const char* desde;
    const char* hasta;
    std::vector<const char*> columnas;  // in any order: compared as a set, then the count
  } casos[] = {
      // The owner's identity and address, as the copy to the other parcels listed them.
      {"Titulares", "tit_Apell", "tit_NroInsc",
       {"tit_Apell",  "tit_Nomb",    "tit_Naci",   "Id_TipoDoc",   "tit_NroDoc",  "Id_TipoCuit", "CuitT",
        "tit_RazSoc", "Id_NatJur",   "CuitPJ",     "tit_NroInsc",  "tit_Calle",   "tit_Cuerpo",  "tit_1_2",
        "tit_Numero", "tit_S_N",     "tit_Km",     "tit_Piso",     "tit_Depto",   "tit_Entre",   "tit_Entre1",
        "tit_Entre2", "tit_Esquina", "tit_Loca",   "Id_Provincia", "tit_CodP",    "tit_CPA",     "tit_CCorreo"}},
      {"InformeTecnico", nullptr, "inf_Obser", {"Cuit", "Id_Tramite", "Id_OrdPpal", "inf_Obser"}},
      {"Origenes", "ori_Ordinal", nullptr, {"ori_Ordinal", "ori_Pdo", "ori_Pda"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    const std::vector<const char*> l = ColumnasEntre(c.tabla, c.desde, c.hasta);
    EXPECT_EQ(Ordenadas(l), Ordenadas(c.columnas));
    EXPECT_EQ(l.size(), c.columnas.size());
  }
  // A definition lacking the table or the field stops the caller by name.
  const struct {
    const char* tabla;
    const char* desde;
    const char* hasta;
    const char* texto;
  } errores[] = {
      {"Titulare", nullptr, nullptr, "Definiciones: no hay tabla Titulare"},
      {"Titulares", "tit_Nada", nullptr, "Definiciones: la tabla Titulares no tiene el campo tit_Nada"},
      {"Titulares", "tit_Apell", "tit_Nada", "Definiciones: la tabla Titulares no tiene el campo tit_Nada"},
  };
  for (const auto& e : errores) {
    try {
      ColumnasEntre(e.tabla, e.desde, e.hasta);
      ADD_FAILURE() << e.texto << ": no error";
    } catch (const std::logic_error& x) {
      EXPECT_STREQ(x.what(), e.texto);
    }
  }
}

}  // namespace
}  // namespace kvx::schema
