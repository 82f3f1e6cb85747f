/*
 * Builds a new user database holding one class-7 procedure and fills its section tables parcel by
 * parcel. Each row goes through InsertarFila, which writes to whatever vgo_Base holds at that
 * moment, so the connection is opened before the first insert. Row values depend only on constants
 * and loop counters, so the same parcel count gives the same rows on every run. vgo_Base stays
 * open on return, for the caller to read from and release.
 */
#pragma once
// The procedure of 50 parcels with full sections that the transfer benchmark
// measures, in a new user database: the benchmark times its package and a
// test pins the package's bytes, so a faster writer is also the same writer.

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "schema/Esquema.h"

namespace kvx::prueba {

inline constexpr double kCuitCincuenta = 20123456786;
inline constexpr int kParcelasCincuenta = 50;

// Columns, marks and values are gathered in one pass, so the nth mark takes the nth value. The
// table and column names go into the statement's text and only the values are bound; a row must
// name at least one column.
inline void InsertarFila(const char* tabla, const std::vector<std::pair<const char*, QVariant>>& fila) {
  QStringList c, m;
  QVariantList v;
  for (const auto& [n, x] : fila) {
    c << n;
    m << "?";
    v << x;
  }
  vgo_Base->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, c.join(','), m.join(',')), v);
}

// Makes the user database in `archivo`, opens it as vgo_Base and fills the
// procedure (Cuit 20123456786, procedure 1); the context names it. Another
// parcel count gives the same procedure larger or smaller (the pinned bytes
// are those of 50).
inline void CrearTramiteDeCincuentaParcelas(const QString& archivo, int parcelas = kParcelasCincuenta) {
  constexpr double kCuit = kCuitCincuenta;
  const int kParcelas = parcelas;
  const auto Insertar = InsertarFila;
  // Goes before the connection and the context values set below, so that it cannot undo them.
  ReiniciarContexto();
  schema::fgb_CrearMdb(archivo);
  vgo_Base = std::make_unique<db::CBaseDatos>();
  vgo_Base->Abrir(archivo);
  // CREATE TABLE needs these two catalogs to be absent from the new database. Their rows match the
  // procedure below: 701 is its Id_Subtra, and the pair 1, 2 is its Id_Destino and Id_NDD.
  vgo_Base->Ejecutar("CREATE TABLE TramitesSub (Id_SubTra Long, str_codigo text(10))");
  vgo_Base->Ejecutar("CREATE TABLE OpDestinosSub (des_Codigo Long, des_SubCodigo Long, Id_Destino text(10))");
  Insertar("TramitesSub", {{"Id_SubTra", 701}, {"str_codigo", "701"}});
  Insertar("OpDestinosSub", {{"des_Codigo", 1}, {"des_SubCodigo", 2}, {"Id_Destino", "P200"}});
  vgd_Cuit = kCuit;
  vgl_IdTramite = 1;
  vgl_IdTipo = 7;
  vgl_IdSubtra = 701;
  // One transaction holds every row: 35 for each parcel and one for the procedure, 1751 with 50
  // parcels. Changing any of them changes the document the pinned bytes are taken from.
  vgo_Base->BeginTrans();
  Insertar("Tramites", {{"Cuit", kCuit}, {"Id_Tramite", 1}, {"Id_Tipo", 7}, {"Id_Subtra", 701}, {"Id_Destino", 1},
                        {"Id_NDD", 2}, {"tra_Aclara", "Lote"}, {"tra_final", "Si"}, {"tra_Origen", "KVX"}});
  for (int p = 1; p <= kParcelas; ++p) {
    // Puts the procedure's key in front of a section's columns. The row is taken by value, so the
    // insertion changes only the lambda's own copy.
    const auto k = [&](std::vector<std::pair<const char*, QVariant>> f) {
      f.insert(f.begin(), {{"Cuit", kCuit}, {"Id_Tramite", 1}});
      return f;
    };
    Insertar("TramitesDetalle", k({{"Id_Ordinal", p}, {"Id_TipoParc", 1}, {"det_pdo", 12}, {"det_pda", 1000 + p},
                                   {"det_MzaN", p}, {"det_Intere", "*"}, {"det_Tramitar", true}}));
    for (int t = 1; t <= 2; ++t)
      Insertar("Titulares", k({{"Id_Ordinal", p}, {"tit_Ordinal", t}, {"tit_EsTitu", t == 1 ? "Si" : "No"},
                               {"tit_TipoId", 1}, {"tit_Apell", "Apellido"}, {"tit_Calle", "Calle"}}));
    Insertar("Infraestructura", k({{"Id_Ordinal", p}, {"inf_Agua", true}, {"inf_Gas", true}}));
    Insertar("DesigPlano", k({{"Id_Ordinal", p}, {"des_Partido", 12}, {"des_Texto", "texto"}}));
    Insertar("InscripDominio", k({{"Id_Ordinal", p}, {"ide_Ordinal", 1}, {"Id_TipoDom", 2}, {"ide_NroDom", "5"}}));
    Insertar("PlanoAntecedente", k({{"Id_Ordinal", p}, {"ide_Ordinal", 1}, {"Id_TipoReg", 1}, {"Id_Campos", 1}}));
    for (int l = 1; l <= 4; ++l) {
      // The lengths grow with the side: 10.5, 21, 31.5 and 42.
      Insertar("LadosParcela", k({{"Id_Ordinal", p}, {"lad_Ordinal", l}, {"Id_Rumbo", l}, {"lad_Long", 10.5 * l},
                                  {"Id_CaraParc", 1}, {"lad_Descr", "lindero"}}));
      Insertar("LadosDominial", k({{"Id_Ordinal", p}, {"lad_Ordinal", l}, {"lad_Descr", "lindero"}}));
    }
    Insertar("Superficie", k({{"Id_Ordinal", p}, {"sup_DomCat", "C"}, {"sup_Metros", 300.25}}));
    Insertar("Superficie", k({{"Id_Ordinal", p}, {"sup_DomCat", "D"}, {"sup_Metros", 300}}));
    Insertar("Domicilios", k({{"Id_Ordinal", p}, {"dom_CalleU", "Mitre"}, {"dom_CalleP", "Mitre"}}));
    Insertar("Restricciones", k({{"Id_Ordinal", p}, {"res_Numero", 1}, {"res_Nota", "nota"}}));
    Insertar("DatosComplem", k({{"Id_Ordinal", p}, {"dat_Ordinal", 1}, {"dat_DistCalle", 15.5}}));
    for (int f = 1; f <= 2; ++f) {
      // The form tables hold the parcel in Id_OrdPpal and use Id_Ordinal for the form's own
      // number, unlike the other sections, where Id_Ordinal is the parcel.
      Insertar("FormuDatas", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Antece", "N"},
                                {"frm_SupCub", 80.5}}));
      for (int c = 1; c <= 3; ++c) {
        Insertar("FormuCarac", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Area", 1},
                                  {"Id_Caracter", c}}));
        Insertar("FormuValores", k({{"Id_OrdPpal", p}, {"frm_Formu", "901"}, {"Id_Ordinal", f}, {"frm_Area", 1},
                                    {"Id_Caracter", c}, {"Id_Valor", c * 10}, {"frm_Rubro", 1}}));
      }
    }
    Insertar("Origenes", k({{"Id_Ordinal", p}, {"ori_Ordinal", 1}, {"ori_Pdo", 12}, {"ori_Pda", p}}));
  }
  vgo_Base->CommitTrans();
}

}  // namespace kvx::prueba
