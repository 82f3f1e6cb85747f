// The groups written once after the parcel loop, into the last subtramite:
// technical report, professional's notes, horizontal-property surface sheets
// and horizontal-property title data.
#include "common/Contexto.h"
#include "transfer/EscritorTramite.h"
#include "transfer/InformeYNotas.h"

namespace kvx::transfer {

// Writes the elements that belong to the procedure as a whole under its subtramite element, from
// tables read by the procedure's key. A step run through Paso first opens a cursor to learn which
// rows exist, and Nodo then runs a statement for one of them and turns its aliased columns into an
// element. Children are often hung on the element Ultimo finds, so a parent must be written just
// before them. The sheets depend on ucReunida_, which the parcel loop sets, so that loop has to
// run first.
void EscritorTramite::InformeYNotas() {
  // One report and one notes element for the procedure, each the one typed on
  // the last parcel that has it (InformeYNotas.h): a report typed on a parcel
  // of origin reaches the office though the procedure's created parcel is
  // written last.
  InformeYNotasEnviados enviados;
  // Tells a finished read from one cut short: Paso can come back before the lambda reached its
  // end, and enviados would then still be empty, which looks the same as a procedure with no
  // report and no notes. The flag is set last inside the lambda for that reason.
  bool leidos = false;
  Paso([&] {
    enviados = InformeYNotasQueSeEnvian(base_, cuit_, tramite_);
    leidos = true;
  });
  if (!leidos) return;
  const long informe = enviados.informe.Elegida();
  const long notas = enviados.notas.Elegida();
  if (enviados.informe.Hay()) {
    // Set before the step starts, so that anything reported while the text is read and checked can
    // be placed on the parcel it was typed on, which need not be the last one written.
    parcelaDelLugar_ = informe;
    Paso([&] {
      auto rs = Abrir(QStringLiteral("Select inf_Obser FROM InformeTecnico WHERE ") + ClaveTramite() +
                          QStringLiteral(" And Id_OrdPpal=?"),
                      ValoresTramite() << qlonglong(informe));
      // With no row nothing is created. With a row whose text is null, informeTecnico still goes
      // out with an empty observacion, because both elements are made before the null test.
      if (!rs->EOF_()) {
        QDomElement inf = Nodo(Subtramite(), QStringLiteral("informeTecnico"));
        QDomElement obs = Nodo(inf, QStringLiteral("observacion"));
        const QVariant t = V(*rs, QStringLiteral("inf_Obser"));
        if (!Nulo(t)) {
          // set as it stands, so checked by that column's rule and named by its column
          const QString texto = t.toString();
          ComprobarColumnaTransportable(texto, obs.tagName(), QStringLiteral("InformeTecnico"), QStringLiteral("inf_Obser"));
          PonerTexto(obs, texto);
        }
      }
      rs->Close();
    });
  }
  if (enviados.notas.Hay()) {
    parcelaDelLugar_ = notas;
    Paso([&] {
      // Types 2005 and 2011 take one column and the element observaciones; other types take four
      // columns under notasProfesional. The same flag picks the SQL and the element name, so the
      // two cannot drift apart.
      const bool inspeccion = Tipo() == 2005 || Tipo() == 2011;
      const QString sql =
          (inspeccion ? QStringLiteral("Select not_Texto As 'textoObservacion' FROM NotasProfes ")
                      : QStringLiteral("Select not_Juzgado As 'juzgado', not_Fecha As 'fechaInicioLitigio/', "
                                       "not_Monto As 'monto/L09D2', not_Texto As 'textoProfesional' FROM NotasProfes ")) +
          FiltroTramite() + QStringLiteral(" And Id_Ordinal=?");
      // The same statement and parameters serve the probe and the Nodo call, so the row found is
      // the row written. The parcel's ordinal comes last because its placeholder follows the
      // procedure's filter.
      const QVariantList p = ValoresTramite() << qlonglong(notas);
      auto rs = Abrir(sql, p);
      const bool hay = !rs->EOF_();
      rs->Close();
      if (hay) Nodo(Subtramite(), inspeccion ? QStringLiteral("observaciones") : QStringLiteral("notasProfesional"), sql, p);
    });
  }
  // Back to 0 so that later groups are not placed on the parcel of the notes. It sits outside the
  // steps, so it also runs when one of them was cut short.
  parcelaDelLugar_ = 0;
}

// Class 13 with type 1, 2 or 5 gets the sheets UF, UC and SC in that order. Class 3 with type 2
// gets UF and UC when ucReunida_ is true, and no SC because ph is false there. Identificacion sets
// ucReunida_ for the parcels, so calling this before the loop would use an older value.
void EscritorTramite::Planillas() {
  const bool ph = Clase() == 13 && (Tipo() == 1 || Tipo() == 2 || Tipo() == 5);
  const bool unidades = ph || (Clase() == 3 && Tipo() == 2 && ucReunida_);
  if (unidades) {
    Planilla(QStringLiteral("UF"));
    Planilla(QStringLiteral("UC"));
  }
  if (ph) Planilla(QStringLiteral("SC"));
}

// Writes one sheet in three levels: its groups, the rows of a group, and under a row its
// superposed values. tipo becomes part of table and column names, as UF gives PlanillaUF and
// pla_NroUF, so it must be one of UF, UC or SC.
void EscritorTramite::Planilla(const QString& tipo) {
  const QString tabla = QStringLiteral("Planilla") + tipo;
  const QString proc = u' ' + FiltroTramite();
  const bool comun = tipo == QLatin1String("SC");
  // the superposed values of a sheet row and its three sub-lists
  auto superpuestas = [&](QDomElement fila, long ordinal) {
    const QVariantList ord = ValoresTramite() << qlonglong(ordinal);
    Paso([&] {
      Nodo(fila, QStringLiteral("superfSuperpuestas"),
           QStringLiteral("Select pla_ep_Int As 'interiorEntrepisos/L13D4',pla_es_Int As 'interiorEscaleras/L13D4', "
                          "pla_ra_Int As 'interiorRampas/L13D4' FROM ") +
               tabla + proc + QStringLiteral(" And Id_ordinal=?"),
           ord);
    });
    // These three tables serve the UF, UC and SC sheets alike, so Id_Planilla is matched beside
    // the row's ordinal; without it a UF row could pick up entries of a UC row with the same
    // ordinal.
    const struct { const char* tabla; const char* elemento; } listas[] = {
        {"PlanillaSpEn", "entrepisos"}, {"PlanillaSpEs", "escaleras"}, {"PlanillaSpRa", "rampas"}};
    for (const auto& l : listas) {
      Paso([&] {
        const QString t = QString::fromLatin1(l.tabla);
        const QString sub = proc + QStringLiteral(" And Id_Ordinal=?");
        auto rs = Abrir(QStringLiteral("Select * FROM ") + t + sub + QStringLiteral(" And Id_Planilla=? Order by pla_Ordinal"),
                        QVariantList(ord) << tipo);
        for (; !rs->EOF_(); rs->MoveNext()) {
          Paso([&] {
            Nodo(Ultimo(fila), QString::fromLatin1(l.elemento),
                 QStringLiteral("Select pla_Planta As 'extPlanta',pla_Poligono As 'extPoligono',"
                                "pla_Metros As 'extM2/L13D4' FROM ") +
                     t + sub + QStringLiteral(" And pla_Ordinal=? And Id_Planilla=?"),
                 QVariantList(ord) << qlonglong(L(V(*rs, QStringLiteral("pla_Ordinal")))) << tipo);
          });
        }
        rs->Close();
      });
    }
  };

  Paso([&] {
    const QString columnaGrupo = comun ? QStringLiteral("pla_Planta") : QStringLiteral("pla_Nro") + tipo;
    // A unit with polygons on several rows must give one group, hence distinct for UF and UC: unit
    // 3 with two rows yields one unidadFuncional holding two poligono elements.
    auto grupos = Abrir(comun ? QStringLiteral("Select pla_Planta FROM PlanillaSC") + proc + QStringLiteral(" Order by pla_Planta")
                              : QStringLiteral("Select distinct(") + columnaGrupo + QStringLiteral(") FROM ") + tabla + proc +
                                    QStringLiteral(" Order by ") + columnaGrupo,
                        ValoresTramite());
    // No rows means no sheet element at all. The cursor is closed here because the early return
    // skips the close at the end.
    if (grupos->EOF_()) {
      grupos->Close();
      return;
    }
    QDomElement hoja = Nodo(Subtramite(), QStringLiteral("planilla") + tipo);
    for (; !grupos->EOF_(); grupos->MoveNext()) {
      const QVariant clave = grupos->Value(0);
      QDomElement grupo;
      if (tipo == QLatin1String("UF")) {
        grupo = Nodo(hoja, QStringLiteral("unidadFuncional"));
        Texto(grupo, QStringLiteral("nroUnidFunc"), Nulo(clave) ? QString() : clave.toString());
      } else if (tipo == QLatin1String("UC")) {
        grupo = Nodo(hoja, QStringLiteral("unidadComplementaria"));
        Texto(grupo, QStringLiteral("nroUnidCompl"), Nulo(clave) ? QString() : clave.toString());
      } else {
        grupo = Nodo(hoja, QStringLiteral("superficiesComunes"));
      }
      Paso([&] {
        auto filas = Abrir(QStringLiteral("Select * FROM ") + tabla + proc + QStringLiteral(" And ") + columnaGrupo +
                               QStringLiteral("=? Order by ") + columnaGrupo + (comun ? QString() : QStringLiteral(",pla_Poligono")),
                           ValoresTramite() << clave);
        for (; !filas->EOF_(); filas->MoveNext()) {
          const long ordinal = L(V(*filas, QStringLiteral("Id_Ordinal")));
          const QVariant poligono = comun ? QVariant() : V(*filas, QStringLiteral("pla_Poligono"));
          const QVariant planta = V(*filas, QStringLiteral("pla_Planta"));
          Paso([&] {
            if (tipo == QLatin1String("UF")) {
              // The floor is part of the condition, so a polygon number found on two floors of one
              // unit is written as two elements, one from each row.
              Nodo(grupo, QStringLiteral("poligono"),
                   QStringLiteral("Select pla_Poligono As 'nroPoligono',pla_Planta As 'planta', "
                                  "pla_SupCub As 'supCub/L13D4', pla_SupSem As 'supSem/L13D4', pla_SupDes As 'supDesc/L13D4',"
                                  "pla_Balcon As 'balcon/L13D4', pla_SuperP As 'totSuperpuestas/L13D4', "
                                  "pla_TotPol As 'totPoligonos/L13D4', pla_TotUF As 'totUnidFunciolaes/L13D4', "
                                  "Id_DestinoUF As 'destinoUF', Id_Estado As 'estadoUF' FROM PlanillaUF") +
                       proc + QStringLiteral(" And pla_NroUF=? And pla_Poligono=? And pla_planta=? Order by pla_NroUF,pla_Poligono"),
                   ValoresTramite() << clave << poligono << planta);
            } else if (tipo == QLatin1String("UC")) {
              Nodo(grupo, QStringLiteral("poligono"),
                   QStringLiteral("Select pla_Poligono As 'nroPoligono',pla_Planta As 'planta', "
                                  "pla_SupCub As 'supCub/L13D4', pla_SupSem As 'supSem/L13D4', pla_SupDes As 'supDesc/L13D4',"
                                  "pla_Balcon As 'balcon/L13D4', pla_SuperP As 'totSuperpuestas/L13D4', "
                                  "pla_TotPol As 'totPoligonos/L13D4', pla_TotUC As 'totUnidFunciolaes/L13D4', "
                                  "Id_DestinoUC As 'destinoUC', Id_Estado As 'estadoUC' FROM PlanillaUC") +
                       proc + QStringLiteral(" And pla_NroUC=? And pla_Poligono=? Order by pla_NroUC,pla_Poligono"),
                   ValoresTramite() << clave << poligono);
            } else {
              Nodo(grupo, QStringLiteral("plantas"),
                   QStringLiteral("Select pla_Planta As 'nroPlanta', "
                                  "pla_SupCub As 'supCub/L13D4', pla_SupSem As 'supSem/L13D4', pla_SupDes As 'supDesc/L13D4',"
                                  "pla_Balcon As 'balcon/L13D4', pla_SuperP As 'totSuperpuestas/L13D4', "
                                  "pla_TotLib As 'totEspacioLibre/L13D4', pla_TotMT As 'totMurosTubos/L13D4', "
                                  "pla_Total As 'totalPlanta/L13D4' FROM PlanillaSC") +
                       proc + QStringLiteral(" And pla_Planta=? Order by pla_Planta"),
                   ValoresTramite() << planta);
            }
          });
          // Runs after the step that wrote the row, because Ultimo(grupo) must be that row;
          // ordinal comes from the same record and ties the superposed values to it.
          superpuestas(Ultimo(grupo), ordinal);
        }
        filas->Close();
      });
    }
    grupos->Close();
  });
}

void EscritorTramite::TituloPH() {
  // The same classes and types as ph in Planillas and as the InscripDominioPH branch of
  // Identificacion; a change to one has to be made in the others to keep these groups together.
  if (!(Clase() == 13 && (Tipo() == 1 || Tipo() == 2 || Tipo() == 5))) return;
  const QString proc = ClaveTramite();
  Paso([&] {
    // An inner join on the procedure's key: if PlanoObra or FechaMensura has no row, the result is
    // empty and caratulaPlano is left out even though the other half exists. The p. prefix is
    // needed because both tables have Cuit and Id_Tramite.
    const QString sql = QStringLiteral("SELECT p.pla_Texto AS 'planoMuniAprobado', m.men_Fecha AS 'fechaMensura/' "
                                       "FROM PlanoObra AS p, FechaMensura AS m WHERE ") + ClaveTramite("p.") +
                        QStringLiteral(" And p.Cuit=m.Cuit And p.Id_Tramite=m.Id_Tramite ");
    auto rs = Abrir(sql, ValoresTramite());
    const bool hay = !rs->EOF_();
    rs->Close();
    if (hay) Nodo(Subtramite(), QStringLiteral("caratulaPlano"), sql, ValoresTramite());
  });
  Paso([&] {
    Nodo(Subtramite(), QStringLiteral("designacionBienPH"),
         QStringLiteral(
             "Select ide_Cuartel As 'cuartel/Null', ide_Seccion As 'seccion/Null', ide_ManzanaN As 'manzanaNumero/Null', "
             "ide_ManzanaL As 'manzanaLetra/Null', ide_FraccionN As 'fraccionNumero/Null', ide_FraccionL As 'fraccionLetra/Null', "
             "ide_QuintaN As 'quintaNumero/Null', ide_QuintaL As 'quintaLetra/Null', ide_ChacraN As 'chacraNumero/Null', "
             "ide_ChacraL As 'chacraLetra/Null', ide_LoteOf As 'loteOf/Null', ide_LoteEsp As 'loteEsp/Null', "
             "ide_ParcelaN As 'parcelaNumero/Null', ide_ParcelaL As 'parcelaLetra/Null', ide_SubParc As 'subParcela/Null', "
             "ide_Macizo As 'macizo/Null', ide_Solar As 'solar/Null', ide_Villa As 'villa/Null', ide_Depart As 'departamento/Null', "
             "ide_Barrio As 'barrio/Null', ide_Lote As 'lote/Null', ide_Finca As 'finca/Null', ide_Terreno As 'terreno/Null', "
             "ide_Paraje As 'paraje/Null', ide_PteCuar As 'pteCuartel', ide_PteSecc As 'pteSeccion', "
             "ide_PteVilla As 'pteVilla', ide_PteDep As 'pteDepartamento', ide_PteBarr As 'pteBarrio', "
             "ide_PteFin As 'pteFinca', ide_PtePara As 'pteParaje', ide_PteManz As 'pteManzana', "
             "ide_PteFracc As 'pteFraccion', ide_PteQuin As 'pteQuinta', ide_PteCha As 'pteChacra', "
             "ide_PteParc As 'pteParcela', ide_PteSubP As 'pteSubparcela', ide_PteLote As 'pteLote', "
             "ide_PteLoteOf As 'pteLoteOf', ide_PteLoteEsp As 'pteLoteEsp', ide_PteMzo As 'pteMacizo', "
             "ide_PteSolar As 'pteSolar', ide_PteTerr As 'pteTerreno' FROM DesigBienPH WHERE ") + ClaveTramite(),
         ValoresTramite());
  });
  Paso([&] {
    Nodo(Subtramite(), QStringLiteral("datosProfesional"),
         QStringLiteral("Select pro_Domicilio As 'domicilioProf', pro_Nombre As 'nombreProf', "
                        "pro_Profesion As 'profesionProf', pro_Matricula As 'matriculaProf', "
                        "pro_Cuit As 'cuitProf' From DatosProfesional Where ") +
             proc,
         ValoresTramite());
  });
  Paso([&] {
    Nodo(Subtramite(), QStringLiteral("planoAntecedente"),
         QStringLiteral("Select ant_Pdo As 'partidoPA', ant_Orden As 'nroOrdenPA', ant_Ano As 'anioPA' "
                        "From PlanoAntecedentePH Where ") +
             proc,
         ValoresTramite());
  });
  Paso([&] {
    // A procedure can hold several notes, so the outer read gives their order and the inner
    // statement fetches one by its Id_Ordinal. Without that last condition the inner statement
    // would match the whole set on each turn of the loop.
    auto rs = Abrir(QStringLiteral("Select * From NotasPH Where ") + proc + QStringLiteral(" Order By Id_Ordinal"),
                    ValoresTramite());
    for (; !rs->EOF_(); rs->MoveNext()) {
      const qlonglong ord = L(V(*rs, QStringLiteral("Id_Ordinal")));
      Paso([&] {
        Nodo(Subtramite(), QStringLiteral("notasPH"),
             QStringLiteral("Select Id_Nota As 'tipoNota', not_Consta As 'constaReglamento', not_Texto As 'textoNota' "
                            " From NotasPH Where ") +
                 proc + QStringLiteral(" And Id_Ordinal=?"),
             ValoresTramite() << ord);
      });
    }
    rs->Close();
  });
}

}  // namespace kvx::transfer
