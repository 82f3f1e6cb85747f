#include "sections/drawing/TablasCad.h"

#include <QDate>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

#include "common/Contexto.h"
#include "platform/db/CBaseDatos.h"
#include "platform/db/LecturaSostenida.h"
#include "platform/forms/ServicioDialogos.h"
#include "sections/Seccion.h"
#include "sections/drawing/UbicarPlano.h"
#include "common/Textos.h"

namespace {

// Texts this file shows in more than one place, written once so that the places cannot drift apart.
constexpr char kUsoNoValidoDeNull[] = "Uso no válido de Null (%1)";

// What follows a refusal of an exchange file in the box that stops the filling.
constexpr char kLlenadoDetenido[] =
    "El envío de los datos a la Aplicación CAD se detuvo aquí y la Aplicación CAD no se abrió: los archivos de "
    "intercambio guardan sólo lo escrito hasta este punto, y se vacían al volver a este paso.";
constexpr char kCierreElOtroPrograma[] =
    "Cierre el programa que usa ese archivo y realice los Pasos del Intercambio de Datos nuevamente.";
constexpr char kRepitaElPaso[] = "Corrija la causa y realice los Pasos del Intercambio de Datos nuevamente.";

}  // namespace

namespace kvx::sections::drawing {

using db::ErrorJet;
using db::RecordsetPtr;

const char* const kTablasCad[11] = {"Poligono", "Sup_Entr", "Sup_Esca", "Sup_Ramp", "Control", "car_mens",
                                    "ladoscat", "nota_ph",  "sup_comu", "UC",       "UF"};

void VaciarTablasCad() {
  ConservandoLoEscrito([] {
    // By hand: the CAD side's exchange tables are scratch tables, emptied whole before a filling.
    for (const char* t : kTablasCad) vgo_Base->Ejecutar(QStringLiteral("Delete * From ") + QLatin1String(t));
  });
}

namespace {

// Errors as the runtime numbers them: a text that is not a number, a value
// that is missing.
constexpr int kTiposDistintos = 13;
constexpr int kNuloInvalido = 94;

}  // namespace

// The refusals of an exchange file itself, after which every later statement
// on it would be refused the same way: another program holds it or changed it,
// the disk is full or failing, the file cannot be written.
bool EsRechazoDelArchivo(int numero) {
  switch (numero) {
    case db::kErrorArchivoBloqueado:
    case db::kErrorOtroProgramaCambio:
    case 3026:  // disk full
    case 3027:  // read-only
    case 3043:  // disk or network error
    case 3051:  // no permission
      return true;
    default:
      return false;
  }
}

QString TextoDeLaDetencion(const db::ErrorJet& e, const QString& queQuedo) {
  const bool otro = e.Number() == db::kErrorArchivoBloqueado || e.Number() == db::kErrorOtroProgramaCambio;
  return QStringLiteral("%1 - %2\n\n%3 %4")
      .arg(e.Number())
      .arg(e.Description(), queQuedo.isEmpty() ? QString::fromUtf8(kLlenadoDetenido) : queQuedo,
           QString::fromUtf8(otro ? kCierreElOtroPrograma : kRepitaElPaso));
}

namespace {

// A stored text read as a whole number ("007" is 7). Every value the CAD
// side receives as a number passes here, so typed text never reaches a
// statement: it is refused with the runtime's type error.
// The number is an optional sign and one to nine ASCII digits, nothing else
// (looked at by hand: a pattern match cost more than the row's append).
bool EsEnteroCad(QStringView t) {
  qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
  const qsizetype cifras = t.size() - i;
  if (cifras < 1 || cifras > 9) return false;
  for (; i < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return false;
  return true;
}
qlonglong EnteroCad(const QVariant& v, const char* campo) {
  const QString t = v.isNull() ? QString() : v.toString().trimmed();
  if (!EsEnteroCad(t))
    throw ErrorJet(kTiposDistintos, QStringLiteral("No coinciden los tipos (%1: '%2')").arg(QLatin1String(campo), t));
  return t.toLongLong();
}

// A field of a recordset, by its name and its place: a loop over thousands
// of rows finds the place once (a name that is absent raises 3265 there, as a
// read by name does) and reads every row by it.
struct Campo {
  const char* nombre;
  int i;
};
Campo Buscar(const RecordsetPtr& rs, const char* nombre) { return {nombre, rs->FieldIndexLiteral(nombre)}; }

// A stored amount, bound as a number (the CAD side reads it with a decimal
// point whatever the desktop's format). A missing amount stops the row.
double Decimal(const RecordsetPtr& rs, const Campo& c) {
  const QVariant v = rs->Value(c.i);
  if (v.isNull()) throw ErrorJet(kNuloInvalido, QString::fromUtf8(kUsoNoValidoDeNull).arg(QLatin1String(c.nombre)));
  return v.toDouble();
}
double Decimal(const RecordsetPtr& rs, const char* campo) { return Decimal(rs, Buscar(rs, campo)); }
QString Texto(const RecordsetPtr& rs, const Campo& c) {
  const QVariant v = rs->Value(c.i);
  return v.isNull() ? QString() : v.toString();
}
QString TextoRequerido(const RecordsetPtr& rs, const Campo& c) {
  const QVariant v = rs->Value(c.i);
  if (v.isNull()) throw ErrorJet(kNuloInvalido, QString::fromUtf8(kUsoNoValidoDeNull).arg(QLatin1String(c.nombre)));
  return v.toString();
}
QString TextoRequerido(const RecordsetPtr& rs, const char* campo) { return TextoRequerido(rs, Buscar(rs, campo)); }

// The stop for missing data: the notice, and nothing after it runs.
struct Detencion {};

class Llenado {
 public:
  bool Correr() {
    try {
      Primeros();
      PropiedadHorizontal();
    } catch (const Detencion&) {
      return false;
    }
    return !fallo_;
  }
  // The first refusal of an exchange file: its box, and nothing after it runs.
  void Detener(const ErrorJet& e) {
    if (!detenido_) {
      detenido_ = true;
      forms::MsgBox(TextoDeLaDetencion(e));
    }
    throw Detencion{};
  }

 private:
  QVariantList Tramite() const { return ClaveDelTramite(); }
  QVariantList Parcela() const { return ClaveParcela(); }
  // The procedure's parcels, read for the cover row.
  static DondeFilas Parcelas() { return {.tabla = "TramitesDetalle", .ambito = Ambito::Tramite}; }

  void Informar(const ErrorJet& e) {
    fallo_ = true;
    forms::MsgBox(QStringLiteral("%1 - %2").arg(e.Number()).arg(e.Description()));
  }
  // Runs `cuerpo`; a failure is reported and the filling goes on, but for a
  // refusal of the file itself, which stops it (Detener).
  void Paso(const std::function<void()>& cuerpo) {
    try {
      cuerpo();
    } catch (const ErrorJet& e) {
      if (detenido_ || EsRechazoDelArchivo(e.Number())) Detener(e);
      Informar(e);
    }
  }
  // One action statement in a transaction of its own; committed even when
  // the statement failed, as nothing already written is undone.
  void Sentencia(const QString& sql, const QVariantList& p) {
    Paso([&] { ConservandoLoEscrito([&] { vgo_Base->Ejecutar(sql, p); }); });
  }
  // Inside a transaction the caller holds (a loop of appends).
  void Agregar(const QString& sql, const QVariantList& p) {
    Paso([&] { vgo_Base->Ejecutar(sql, p); });
  }
  RecordsetPtr Abrir(const QString& sql, const QVariantList& p) {
    return vgo_Base->AbrirRecordset(sql, db::dbOpenSnapshot, p);
  }
  QVariant Primero(const QString& sql, const QVariantList& p) {
    QVariant v;
    Paso([&] {
      auto rs = Abrir(sql, p);
      if (!rs->EOF_()) v = rs->Value(0);
      rs->Close();
    });
    return v;
  }
  static void Aviso(const char* texto) {
    Caja(QString::fromUtf8(texto), forms::vbExclamation);
    throw Detencion{};
  }

  // ---- control, car_mens, ladosCat ----------------------------------------

  void Primeros() {
    const DondeFilas documento = Documento(TipoPlano::Esquema);
    const QString esquema = " From " + documento.tabla + " Where " + documento.Donde();
    const QString ruta = Primero("Select det_Path" + esquema, documento.Clave()).toString();
    const QString archivo = Primero("Select det_Archivo" + esquema, documento.Clave()).toString();
    QString partido;
    Paso([&] {
      auto rs = vgo_BaseSistema->AbrirRecordset(QStringLiteral("Select Partido From Partidos Where CodPartido=?"),
                                                db::dbOpenSnapshot, {qlonglong(vgl_Partido)});
      if (!rs->EOF_()) partido = rs->Value(0).toString();
      rs->Close();
    });
    const QVariant otros =
        Primero("Select det_Otros From " + Parcelas().tabla + " Where " + Parcelas().Donde() + " Order By Id_Ordinal", Tramite());
    const QString sufijo = (!otros.isNull() && otros.toBool()) ? QStringLiteral(" y Otros") : QString();

    // By hand: the exchange tables have columns of the CAD side's own and no key; the sketch file's row.
    Sentencia(QStringLiteral("Insert Into Control (path,archivo,marcaok,estado) Values(?, ?, '_', '_')"), {ruta, archivo});

    // The cover row: the current parcel with its own address and titular
    // owners (one row per owner), the procedure's survey date.
    const QString sentencia = QStringLiteral(
        "Insert Into car_mens (NROPART, TIPO, PARTIDO, pdolet, NUMERO, ANIO, TEXTO, ESTCONS, PL_OBRA, CIRCUNS, SECCION, "
        "CHACRAN, CHACRAL, QUINTAN, QUINTAL, FRACCION, FRACCIOL, MANZAN, MANZAL, PARCELAN, PARCELAL, PDO_PA, DIAMENS, "
        "MESMENS, ANIOMENS, PDONUM, NROORDE, ANIO_PL, LINDEROS, TIPO_DO, PDO_DO, NRO_DO, ANIO_DO, INSCRIPC, FOLIO, SERIE, "
        "DEPART, SUPERFI, SUPERFI2, LOCALIDA, CALLE, NRO_PA, APELLIDO, NOMBRE, SERVICIO, TRAM_ID, A_CALLE, DISTANCI, "
        "ANCHO_CA, PARC_RO, PARC_EN) "
        "Select t.det_Pda As NROPART, 'Plano' As TIPO, t.det_PlPdo As PARTIDO, ? As pdolet, t.det_PlOrd As NUMERO, "
        "t.det_PlAno As ANIO, '' As TEXTO, t.Id_EstadoC As ESTCONS, '' As PL_OBRA, t.det_Circ As CIRCUNS, "
        "t.det_Secc As SECCION, t.det_ChaN As CHACRAN, t.det_ChaL As CHACRAL, t.det_QtaN As QUINTAN, "
        "t.det_QtaL As QUINTAL, t.det_FraN As FRACCION, t.det_FraL As FRACCIOL, t.det_MzaN As MANZAN, "
        "t.det_MzaL As MANZAL, t.det_ParN As PARCELAN, t.det_ParL As PARCELAL, t.det_Pdo As PDO_PA, "
        "Day(m.men_Fecha) As DIAMENS, Month(m.men_Fecha) As MESMENS, Year(m.men_Fecha) As ANIOMENS, "
        "t.det_PlPdo As PDONUM, t.det_PlOrd As NROORDE, t.det_PlAno As ANIO_PL, '' As LINDEROS, '' As TIPO_DO, "
        "0 As PDO_DO, 0 As NRO_DO, 0 As ANIO_DO, 0 As INSCRIPC, 0 As FOLIO, 0 As SERIE, 0 As DEPART, 0 As SUPERFI, "
        "0 As SUPERFI2, dom.dom_LocaU As LOCALIDA, dom.dom_CalleU As CALLE, dom.dom_NumeroU As NRO_PA, "
        "tit.tit_Apell As APELLIDO, tit.tit_Nomb & ? As NOMBRE, 'x' As SERVICIO, 0 As TRAM_ID, 'x' As A_CALLE, "
        "0 As DISTANCI, 0 As ANCHO_CA, 0 As PARC_RO, 0 As PARC_EN ");
    const QString sentencia2 = "From " + Parcelas().tabla + " t, FechaMensura m, Domicilios dom, Titulares tit ";
    const QString sentencia3 = QStringLiteral(
        "Where t.Cuit=? And t.Id_Tramite=? And t.Id_Ordinal=? And m.Cuit=t.Cuit And m.Id_Tramite=t.Id_Tramite "
        "And dom.Cuit=t.Cuit And dom.Id_Tramite=t.Id_Tramite And dom.Id_Ordinal=t.Id_Ordinal "
        "And tit.Cuit=t.Cuit And tit.Id_Tramite=t.Id_Tramite And tit.Id_Ordinal=t.Id_Ordinal And tit.tit_EsTitu='Si'");
    {
      QVariantList p{partido, sufijo};
      p << Parcela();
      Sentencia(sentencia + sentencia2 + sentencia3, p);
    }

    // By hand: car_mens holds the one cover row, updated whole; class 1 takes the partido and this year.
    if (vgl_IdSubtra == 1)
      Sentencia(QStringLiteral("Update car_mens Set PDONUM=?, ANIO_PL=?"),
                {qlonglong(vgl_Partido), QDate::currentDate().year()});

    // Antecedent plan: a typed partido or order that is not a number is
    // reported and left out; the other values are written.
    const QString obra =
        Primero("Select pla_Texto From PlanoObra Where " + DondeTramite(), Tramite()).toString();
    struct Antecedente {
      std::optional<qlonglong> pdo, orden;
      QVariant ano;
    };
    auto antecedente = [&]() -> std::optional<Antecedente> {
      std::optional<Antecedente> a;
      Paso([&] {
        auto rs = Abrir("Select ant_Pdo, ant_Orden, ant_Ano From PlanoAntecedentePH Where " + DondeTramite(), Tramite());
        if (!rs->EOF_()) {
          a = Antecedente{};
          a->ano = rs->Value("ant_Ano");
          Paso([&] { a->pdo = EnteroCad(rs->Value("ant_Pdo"), "ant_Pdo"); });
          Paso([&] { a->orden = EnteroCad(rs->Value("ant_Orden"), "ant_Orden"); });
        }
        rs->Close();
      });
      return a;
    };
    if (auto a = antecedente()) {
      QString set = QStringLiteral("PL_OBRA=?, TIPO='Plano'");
      QVariantList p{obra};
      if (a->pdo) set += ", PARTIDO=?", p << *a->pdo;
      if (a->orden) set += ", NUMERO=?", p << *a->orden;
      set += ", ANIO=?", p << a->ano;
      // By hand: the cover row takes the antecedent plan.
      Sentencia("Update car_mens Set " + set, p);
    }

    Paso([&] {
      auto rs = Abrir("Select * From InscripDominioPH Where " + DondeTramite(), Tramite());
      if (!rs->EOF_()) {
        QString set = QStringLiteral("TIPO_DO=?, PDO_DO=?");
        QVariantList p{rs->Value("ide_Descr"), qlonglong(vgl_Partido)};
        Paso([&] {
          p << EnteroCad(rs->Value("ide_NroDom"), "ide_NroDom");
          set += ", NRO_DO=?";
        });
        set += ", ANIO_DO=?", p << rs->Value("ide_AnioDom");
        rs->Close();
        // By hand: the cover row takes the title's inscription.
        Sentencia("Update car_mens Set " + set, p);
      } else {
        rs->Close();
      }
    });

    bool profesional = false;
    Paso([&] {
      auto rs = Abrir(QStringLiteral("Select pro_Domicilio, pro_Nombre, pro_Profesion, pro_Matricula, pro_Cuit "
                                     "From DatosProfesional Where ") + DondeTramite(),
                      Tramite());
      if (!rs->EOF_()) {
        profesional = true;
        const QVariantList p{rs->Value("pro_Domicilio"), rs->Value("pro_Nombre"), rs->Value("pro_Profesion"),
                             rs->Value("pro_Matricula"), rs->Value("pro_Cuit")};
        rs->Close();
        // By hand: the cover row takes the professional.
        Sentencia(QStringLiteral("Update car_mens Set profesio=?, profesi2=?, profes=?, profes3=?, profes4=?"), p);
      } else {
        rs->Close();
      }
    });
    if (!profesional) Aviso(kvx::textos::DebeCargarLosDatosDelProfesional);

    if (auto a = antecedente()) {
      QString set = QStringLiteral("anio_an=?");
      QVariantList p{a->ano};
      if (a->pdo) set += ", pdo_an=?", p << *a->pdo;
      if (a->orden) set += ", nro_an=?", p << *a->orden;
      // By hand: the cover row takes the antecedent plan's numbers.
      Sentencia("Update car_mens Set " + set, p);
    }

    auto superficie = [&](const char* tipo) {
      const QVariant v = Primero(
          "Select sup_Metros From Superficie Where " + DondeParcela() + " And sup_DomCat='" + QLatin1String(tipo) + "'", Parcela());
      return v.isNull() ? 0.0 : v.toDouble();
    };
    // By hand: the cover row takes the declared and the deed's surface.
    Sentencia(QStringLiteral("Update car_mens Set superfi=?, superfi2=?"), {superficie("C"), superficie("D")});

    bool dominial = false;
    Paso([&] {
      auto rs = Abrir("Select * From LadosDominial Where " + DondeParcela() + " Order By lad_Ordinal", Parcela());
      if (!rs->EOF_()) {
        dominial = true;
        const QVariant linderos = rs->Value("lad_Descr");
        rs->Close();
        // By hand: the cover row takes the deed's boundaries.
        Sentencia(QStringLiteral("Update car_mens Set linderos=?"), {linderos});
      } else {
        rs->Close();
      }
    });
    if (!dominial) Aviso("Debe Cargar los Datos de Descripcion Dominial");

    Paso([&] {
      auto rs = Abrir(QStringLiteral("Select r.rum_Descr, l.lad_Long, c.car_Descr, l.lad_Descr, s.sup_TextoDis "
                                     "From LadosParcela l, Rumbo r, TipoCaraParcela c, Superficie s "
                                     "Where l.Cuit=? And l.Id_Tramite=? And l.Id_Ordinal=? And r.Id_Rumbo=l.Id_Rumbo "
                                     "And c.Id_CaraParc=l.Id_CaraParc And s.Cuit=l.Cuit And s.Id_Tramite=l.Id_Tramite "
                                     "And s.Id_Ordinal=l.Id_Ordinal And s.sup_DomCat='C' Order By l.lad_Ordinal"),
                      Parcela());
      ConservandoLoEscrito([&] {
        for (; !rs->EOF_(); rs->MoveNext()) {
          Paso([&] {
            // By hand: one exchange row per side of the parcel, in side order.
            Agregar(QStringLiteral("Insert Into ladoscat (rumbo,longi,lado,lindero,discrep) Values(?, ?, ?, ?, ?)"),
                    {rs->Value("rum_Descr"), Decimal(rs, "lad_Long"), rs->Value("car_Descr"), rs->Value("lad_Descr"),
                     rs->Value("sup_TextoDis")});
          });
        }
      });
      rs->Close();
    });
  }

  // ---- horizontal property ------------------------------------------------

  // The superposed surfaces of one sheet row, by kind: each kind's read and
  // append, with the sheet's order, the same statement texts for every row.
  // The sheet's own code ("UF", "UC", "SC", the program's, never typed) is
  // written into the read as a literal: a text of ASCII letters compares
  // through the column's own collation and its key, where a bound text is
  // compared with every spelling of its case, a temporary table built at
  // every one of the thousands of reads.
  struct SubLista {
    QString lectura, agregado;
  };
  // The read's fields, by their place in its text (Textos).
  static constexpr Campo kPlantaSub{"pla_Planta", 0}, kPoligonoSub{"pla_Poligono", 1}, kMetrosSub{"pla_Metros", 2};
  using SubListasHoja = std::array<SubLista, 3>;
  static SubListasHoja Textos(const char* hoja, const QString& orden) {
    const struct {
      const char* origen;
      const char* destino;
    } listas[] = {{"PlanillaSpEs", "sup_esca"}, {"PlanillaSpEn", "sup_entr"}, {"PlanillaSpRa", "sup_ramp"}};
    SubListasHoja t;
    for (size_t i = 0; i < t.size(); ++i) {
      t[i].lectura = QStringLiteral("Select pla_Planta, pla_Poligono, pla_Metros From ") + QLatin1String(listas[i].origen) +
                     " Where " + DondeTramite() + " And Id_Planilla='" + QLatin1String(hoja) + "' And Id_Ordinal=? Order By " +
                     orden;
      // By hand: one exchange row per superposed surface of the kind.
      t[i].agregado = QStringLiteral("Insert Into ") + QLatin1String(listas[i].destino) +
                      " (planta_ori,polig_orig,planta_ext,pol_exteri,superficie,tipo) Values(?, ?, ?, ?, ?, ?)";
    }
    return t;
  }
  void SubListas(const SubListasHoja& textos, const char* hoja, qlonglong ordinal, const QVariant& plantaOrigen,
                 const std::optional<qlonglong>& poligono) {
    const QString tipo = QLatin1String(hoja);
    for (const SubLista& l : textos) {
      Paso([&] {
        auto rs = Abrir(l.lectura, QVariantList(Tramite()) << ordinal);
        ConservandoLoEscrito([&] {
          for (; !rs->EOF_(); rs->MoveNext()) {
            Paso([&] {
              if (plantaOrigen.isNull())
                throw ErrorJet(kNuloInvalido, QStringLiteral("Uso no válido de Null (pla_Planta)"));
              const QString planta = plantaOrigen.toString();
              if (!poligono && tipo != QLatin1String("SC"))
                throw ErrorJet(kTiposDistintos, QStringLiteral("No coinciden los tipos (pla_Poligono)"));
              const QString exterior = Texto(rs, kPoligonoSub).trimmed();
              const qlonglong polExterior = exterior.isEmpty() ? 0 : EnteroCad(exterior, "pla_Poligono");
              Agregar(l.agregado, {planta, poligono ? *poligono : 0, Texto(rs, kPlantaSub), polExterior,
                                   Decimal(rs, kMetrosSub), tipo});
            });
          }
        });
        rs->Close();
      });
    }
  }

  void Unidades(const char* hoja, const QString& tabla, const char* numero, const char* total) {
    Paso([&] {
      const QString n = QLatin1String(numero), tot = QLatin1String(total);
      auto rs = Abrir("Select pla_Planta, pla_Poligono, Id_Ordinal, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, "
                      "pla_ep_Int, pla_es_Int, pla_ra_Int, " + n + ", pla_SuperP, pla_TotPol, " + tot + " From " +
                          tabla + " Where " + DondeTramite() + " Order By " + n + ", pla_Planta, pla_Poligono",
                      Tramite());
      const bool funcional = QLatin1String(hoja) == QLatin1String("UF");
      const SubListasHoja sublistas = Textos(hoja, QStringLiteral("pla_Planta, pla_Poligono"));
      // the fields' places, found at the first row
      struct Campos {
        Campo ordinal, planta, poligono, unidad, cubierta, semicubierta, descubierta, balcon, entrepiso, escaleras, rampas,
            superficie, totalPoligono, total;
      };
      std::optional<Campos> c;
      for (; !rs->EOF_(); rs->MoveNext()) {
        if (!c)
          c = Campos{Buscar(rs, "Id_Ordinal"), Buscar(rs, "pla_Planta"), Buscar(rs, "pla_Poligono"), Buscar(rs, numero),
                     Buscar(rs, "pla_SupCub"), Buscar(rs, "pla_SupSem"), Buscar(rs, "pla_SupDes"), Buscar(rs, "pla_Balcon"),
                     Buscar(rs, "pla_ep_Int"), Buscar(rs, "pla_es_Int"), Buscar(rs, "pla_ra_Int"), Buscar(rs, "pla_SuperP"),
                     Buscar(rs, "pla_TotPol"), Buscar(rs, total)};
        const qlonglong ordinal = rs->Value(c->ordinal.i).toLongLong();
        const QVariant plantaOrigen = rs->Value(c->planta.i);
        const QString planta = plantaOrigen.isNull() ? QString() : plantaOrigen.toString();
        // A polygon that is no whole number is not reported: the unit's row
        // keeps it as its text and its sub-lists go without one.
        const QVariant poligonoTexto = rs->Value(c->poligono.i);
        std::optional<qlonglong> poligono;
        try {
          poligono = EnteroCad(poligonoTexto, "pla_Poligono");
        } catch (const ErrorJet&) {
        }
        Paso([&] {
          const QVariant unidad = funcional ? QVariant(EnteroCad(rs->Value(c->unidad.i), numero))
                                            : QVariant(TextoRequerido(rs, c->unidad));
          // By hand: one exchange row per polygon of the sheet.
          Sentencia(QStringLiteral("Insert Into Poligono (planta,poligono,cubierta,semicubier,descubiert,balcones,"
                                   "entrepiso_,escaleras_,rampas_int,tipo,uf_uc_nro,tot_super,tot_polig,tot_UF) "
                                   "Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {planta, poligonoTexto.isNull() ? QString() : poligonoTexto.toString(), Decimal(rs, c->cubierta),
                     Decimal(rs, c->semicubierta), Decimal(rs, c->descubierta), Decimal(rs, c->balcon),
                     Decimal(rs, c->entrepiso), Decimal(rs, c->escaleras), Decimal(rs, c->rampas), QLatin1String(hoja),
                     unidad, Decimal(rs, c->superficie), Decimal(rs, c->totalPoligono), Decimal(rs, c->total)});
        });
        SubListas(sublistas, hoja, ordinal, plantaOrigen, poligono);
      }
      rs->Close();
    });
  }

  void PropiedadHorizontal() {
    // The sheets and their sub-lists are read many times while only the
    // linked exchange files are written: one read of the user database
    // stays open across them.
    const db::LecturaSostenida lectura(*vgo_Base);
    // The functional units' sheet and the complementary units'.
    const QString uf = QStringLiteral("PlanillaUF"), uc = QStringLiteral("PlanillaUC");
    Unidades("UF", uf, "pla_NroUF", "pla_TotUF");
    Unidades("UC", uc, "pla_NroUC", "pla_TotUC");
    Paso([&] {
      auto rs = Abrir(QStringLiteral("Select pla_Planta, Id_Ordinal, pla_SupCub, pla_SupSem, pla_SupDes, pla_Balcon, "
                                     "pla_ep_Int, pla_es_Int, pla_ra_Int, pla_TotLib, pla_TotMT From PlanillaSC Where ") +
                          DondeTramite() + " Order By pla_Planta",
                      Tramite());
      const SubListasHoja sublistas = Textos("SC", QStringLiteral("pla_Planta"));
      for (; !rs->EOF_(); rs->MoveNext()) {
        const qlonglong ordinal = rs->Value("Id_Ordinal").toLongLong();
        QString planta;
        Paso([&] {
          planta = TextoRequerido(rs, "pla_Planta");
          // By hand: one exchange row per floor of the common surfaces.
          Sentencia(QStringLiteral("Insert Into sup_comu (planta,cubierta,semicubier,descubiert,balcones,entrepisos,"
                                   "escaleras_,rampas_int,libre,muros_y_tu) Values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {planta, Decimal(rs, "pla_SupCub"), Decimal(rs, "pla_SupSem"), Decimal(rs, "pla_SupDes"),
                     Decimal(rs, "pla_Balcon"), Decimal(rs, "pla_ep_Int"), Decimal(rs, "pla_es_Int"),
                     Decimal(rs, "pla_ra_Int"), Decimal(rs, "pla_TotLib"), Decimal(rs, "pla_TotMT")});
        });
        SubListas(sublistas, "SC", ordinal, rs->Value("pla_Planta"), std::nullopt);
      }
      rs->Close();
    });
    // By hand: the units, the common units and the notes, copied by the CAD side's own selections.
    Sentencia(QStringLiteral("Insert Into UF (Numero, Destino, est_Constr) Select Distinct p.pla_NroUF, d.des_Descr, "
                             "p.Id_Estado From ") +
                  uf + QStringLiteral(" p, DestinosUF d Where p.Cuit=? And p.Id_Tramite=? And "
                                      "d.Id_Destino=p.Id_DestinoUF Order By p.pla_NroUF"),
              Tramite());
    Sentencia(QStringLiteral("Insert Into UC (Numero, Destino, est_Constr) Select Distinct p.pla_NroUC, d.des_Descr, "
                             "p.Id_Estado From ") +
                  uc + QStringLiteral(" p, DestinosUF d Where p.Cuit=? And p.Id_Tramite=? And "
                                      "d.Id_Destino=p.Id_DestinoUC Order By p.pla_NroUC"),
              Tramite());
    Sentencia(QStringLiteral("Insert Into nota_ph (tipo, numero, Descrip, reglamen) Select t.tip_Descr, n.Id_Ordinal, "
                             "n.not_Texto, IIf(n.not_Consta<>0, 'S', 'N') From NotasPH n, TipoNotasPH t "
                             "Where n.Cuit=? And n.Id_Tramite=? And t.Id_Tipo=n.Id_Nota"),
              Tramite());
  }

  bool fallo_ = false;
  bool detenido_ = false;

 public:
  bool Detenido() const { return detenido_; }
};

}  // namespace

bool LlenarTablasCad() {
  // One filling is one action of the user: each exchange file is locked at
  // its first write and stays locked to the end, every statement still
  // committed on its own.
  const db::CerrojosDbfSostenidos cerrojos;
  Llenado llenado;
  const bool lleno = llenado.Correr();
  if (llenado.Detenido()) return false;
  // a program that wrote beside the locks: a file put in the place of one
  // being filled, a record written over one of the filling's
  if (const QString otro = cerrojos.Revisar(); !otro.isEmpty()) {
    forms::MsgBox(TextoDeLaDetencion(ErrorJet(db::kErrorOtroProgramaCambio, otro)));
    return false;
  }
  return lleno;
}

}  // namespace kvx::sections::drawing
