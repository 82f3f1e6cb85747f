// The procedure document's parcel loop: per parcel its element, nomenclature,
// attributes and partida, then owners, identification, descriptions, location,
// declaration forms, rural forms, forms 918 and 908 and the origin partidas.
#include <algorithm>

#include "common/Contexto.h"
#include "transfer/EscritorTramite.h"
#include "platform/forms/Textos.h"

namespace kvx::transfer {

namespace {
// Builds the subtramites part of the document: Parcelas opens the container and walks the parcel
// rows, and Parcela writes one parcel's element and calls the group methods that append to it.
// They share parcela_, ordinal_ and formu_, which must hold the current row before a key is built
// from them. Filas and NodoLote read a group for the procedure and pick rows by key values, while
// Abrir and Nodo run a statement of their own. Much depends on order, because Ultimo finds the
// element appended last and children are hung on it. Identificacion leaves ucReunida_ for a later
// stage.
inline QString S(long n) { return QString::number(n); }
// True when no UTF-16 unit lies above 0x7f, so an empty text counts as ASCII and a letter such as
// ñ, 0xf1, does not. Formularios uses it to decide whether a form code can be matched in a group
// read or needs a read of its own.
bool EsAscii(const QString& t) {
  for (QChar c : t)
    if (c.unicode() > 0x7f) return false;
  return true;
}
}  // namespace

// The container goes first, then subtramite inside it with the type code from TramitesSub, and
// then the parcels. The parcel rows come last because Parcela hangs its element on Subtramite(),
// which has to exist by then.
void EscritorTramite::Parcelas() {
  Texto(Raiz(), QStringLiteral("subtramites"), QString());
  Paso([&] {
    Nodo(Ultimo(Raiz()), QStringLiteral("subtramite"),
         QStringLiteral("SELECT s.str_codigo AS 'tipo' FROM Tramites t, TramitesSub s WHERE ") + ClaveTramite("t.") +
             QStringLiteral(" And t.Id_Subtra=s.Id_Subtra"),
         ValoresTramite());
  });
  Paso([&] {
    // The direction applies to the parcel type alone; Id_Ordinal stays ascending within a type.
    // With types 1 and 2 present, ASC writes the parcel of origin before the child, and DESC, used
    // for class 4 when ley10472_ is set, the child before the origin.
    const QString orden = (Clase() == 4 && ley10472_) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    auto rs = Abrir(QStringLiteral("SELECT * FROM TramitesDetalle WHERE ") + ClaveTramite() +
                    QStringLiteral(" Order by Id_TipoParc ") + orden +
                    QStringLiteral(",Id_Ordinal"),
                    ValoresTramite());
    for (; !rs->EOF_(); rs->MoveNext()) Parcela(*rs);
    rs->Close();
  });
}

// Fixes the current parcel in the members before anything is written, because the key helpers and
// the group methods take it from there. The parcel's element comes first, then nomenclature,
// attributes and partida inside it, then the groups.
void EscritorTramite::Parcela(CRecordset& fila) {
  parcela_ = L(V(fila, QStringLiteral("Id_Ordinal")));
  enParcelas_ = true;
  // Starts as the parcel's own ordinal; Formularios and Rurales later move it to the row of a
  // form, so it has to be set again for the next parcel.
  ordinal_ = parcela_;
  const QVariant tipoV = V(fila, QStringLiteral("Id_TipoParc"));
  // A null type becomes -1, which no branch below knows, so the parcel goes out as
  // parcelaDesconocida. It also skips the attributes, whereas an unlisted type such as 4 still has
  // them looked up.
  const long tipo = Nulo(tipoV) ? -1 : L(tipoV);
  const bool hija = tipo == 2 || tipo == 3;
  const bool conPartida = tipo == 1 || hija || tipo == 5 || tipo == 6;
  const QString detalle = QStringLiteral("FROM TramitesDetalle ") + FiltroTramite();
  const QStringList deParcela{QStringLiteral("Id_Ordinal")};
  const qlonglong parcela = parcela_;
  QDomElement sub = Subtramite();
  Paso([&] {
    if (tipo == 1 || tipo == 6) {
      Nodo(sub, QStringLiteral("parcelaOrigen"));
    } else if (hija) {
      // The type is a placeholder in the select list, ahead of those in the WHERE, so S(tipo) must
      // lead the parameters. For type 2 the first value is the text 2, followed by those of
      // ValoresParcela.
      Nodo(sub, QStringLiteral("parcelaHija"),
           QStringLiteral("SELECT ? AS 'tipo', sup_Metros AS 'superficie/L13D4' FROM Superficie ") + FiltroParcela() +
               QStringLiteral(" And sup_DomCat='C'"),
           QVariantList{S(tipo)} + ValoresParcela());
    } else if (tipo == 5) {
      Nodo(sub, QStringLiteral("parcelaReceptora"));
    } else {
      // Named with the parcel and where its type is seen, so the user can go there.
      QString nombre = T(fila, QStringLiteral("det_Nomen")).trimmed();
      if (nombre.isEmpty()) nombre = T(fila, QStringLiteral("det_Pdo")) + u'-' + T(fila, QStringLiteral("det_Pda"));
      Avisar(QStringLiteral("Error en el Tipo de Parcela\n") + Lugar() + QStringLiteral(" (") + nombre +
                 QStringLiteral("): su tipo no es uno de los que el paquete lleva; verifíquelo en la Identificación "
                                "del Inmueble y genere el paquete nuevamente."),
             kExclamacion, QString(kvx::forms::textos::TituloAtencion));
      // The failure is noted but the parcel is not abandoned: parcelaDesconocida gives the steps
      // below an element to write into, so the rest of the document is still built.
      fallo_ = true;
      Nodo(sub, QStringLiteral("parcelaDesconocida"));
    }
  });
  Paso([&] {
    // Child parcels take the provisional letter alone, the other types the full set of columns.
    // deParcela names the column that the value parcela is matched with, so the two lists must
    // stay in step.
    if (hija) {
      NodoLote(ElementoParcela(), QStringLiteral("nomenclatura"),
               {QStringLiteral("det_LetraPr AS 'letraProvisoria'"), detalle, deParcela}, {parcela});
    } else {
      NodoLote(ElementoParcela(), QStringLiteral("nomenclatura"),
               {QStringLiteral("det_Pdo AS 'partido', det_Circ AS 'circunscripcion/Null', "
                               "det_Secc AS 'seccion', det_ChaN AS 'chacraN/Null', det_ChaL AS 'chacraL',"
                               "det_QtaN AS 'quintaN/Null', det_QtaL AS 'quintaL', det_FraN AS 'fraccionN/Null', "
                               "det_FraL AS 'fraccionL',"
                               "det_MzaN AS 'manzanaN/Null', det_MzaL AS 'manzanaL', det_ParN AS 'parcelaN/Null', "
                               "det_ParL AS 'parcelaL'"),
                detalle, deParcela},
               {parcela});
    }
  });
  // Type 1 and a null type are left out. Atributos is probed first so that a parcel without rows
  // gets no atributoTierra, and valorAtributo is then hung on the atributoTierra just written.
  if (tipo != 1 && tipo != -1) {
    Paso([&] {
      const QString sql = QStringLiteral("SELECT Id_TipoFondo AS 'tipoFondo', atr_Fondo AS 'longitudFondo/L11D2' "
                                         "FROM Atributos ") +
                          FiltroParcela();
      auto rs = Abrir(sql, ValoresParcela());
      const bool hay = !rs->EOF_();
      rs->Close();
      if (!hay) return;
      Nodo(ElementoParcela(), QStringLiteral("atributoTierra"), sql, ValoresParcela());
      Nodo(Ultimo(ElementoParcela()), QStringLiteral("valorAtributo"),
           QStringLiteral("SELECT Id_Atributo AS 'valor' FROM Atributos ") + FiltroParcela() +
               QStringLiteral(" Order by Id_Atributo"),
           ValoresParcela());
    });
  }
  if (Clase() == 13 && Tipo() != 1) {
    Paso([&] {
      Nodo(ElementoParcela(), QStringLiteral("planoAprobado"),
           QStringLiteral("SELECT det_PlPdo AS 'planoPartido', det_PlOrd AS 'planoOrden', "
                          "det_PlAno AS 'planoAño' FROM TramitesDetalle ") +
               FiltroParcela(),
           ValoresParcela());
    });
  }
  if (conPartida) {
    Paso([&] {
      // The same columns under two names: types 2 and 3 give partidaHija, types 1, 5 and 6
      // partidaOrigen. A parcel of unknown type has conPartida false and gets neither.
      NodoLote(ElementoParcela(), hija ? QStringLiteral("partidaHija") : QStringLiteral("partidaOrigen"),
               {QStringLiteral("det_Pda AS 'partida', det_SubP AS 'subParcela', Id_EstadoC AS 'estado',"
                               " det_Tramitar AS 'aTramitar', det_UnidadF AS 'unidadFunc', "
                               " det_UnidadC AS 'unidadComp'"),
                detalle, deParcela},
               {parcela});
    });
  }
  // From here the groups append to the same parcel element, so this order is the order in the
  // output. Formularios and Rurales change ordinal_, so after them it may no longer be the
  // parcel's ordinal; Origenes works from parcela_ instead.
  Titulares();
  Identificacion();
  Descripciones();
  Ubicacion();
  Formularios();
  Rurales();
  // Types 2005 and 2011 add the surface stored under category '-', apart from the 'D' and 'C'
  // surfaces that Descripciones reads, and then form 918. With no such row superficieTierra is
  // left out.
  if (Tipo() == 2005 || Tipo() == 2011) {
    Paso([&] {
      const QString sql = QStringLiteral("Select sup_Metros AS 'superficie/L13D4' From Superficie Where ") + ClaveParcela() +
                          QStringLiteral(" And sup_DomCat='-'");
      auto rs = Abrir(sql, ValoresParcela());
      const bool hay = !rs->EOF_();
      rs->Close();
      if (hay) Nodo(P(), QStringLiteral("superficieTierra"), sql, ValoresParcela());
    });
    Formulario918();
  }
  if (Clase() == 13 && Tipo() == 3) Formulario908();
  Origenes();
}

// ---- owners ---------------------------------------------------------------------

void EscritorTramite::Titulares() {
  // Every owner group is read once for the procedure; a parcel's owners are
  // those of its ordinal, each owner's rows those of its own ordinal (the key).
  const QString proc = QStringLiteral("FROM Titulares ") + FiltroTramite();
  // The pair identifies one owner. The clave vectors further down list their values in this order,
  // parcel first and owner second, since columns and values are matched by position.
  const QStringList dePersona{QStringLiteral("Id_Ordinal"), QStringLiteral("tit_Ordinal")};
  const QString personaB = QStringLiteral(
      "tit_Apell AS 'apellido', tit_Nomb AS 'nombre', tit_Naci AS 'nacionalidad', "
      "Id_TipoDoc AS 'tipoDocumento/Null', tit_NroDoc AS 'documento/Null', Id_TipoCuit AS 'tipoCuit/Null', "
      "CuitT AS 'cuit'");
  const QString personaC = QStringLiteral(
      "tit_RazSoc AS 'razonSocial', Id_NatJur AS 'tipoSociedad', tit_NroInsc AS 'numeroInscripcion', "
      "CuitPJ AS 'cuit'");
  // The type letter is a literal in the select list, so the header states F or J as the caller
  // decided. Registered owners add tit_Apell as usuario; for a natural person the same column goes
  // out again as apellido through personaB.
  auto cabeza = [&](const QString& tipo, bool usuario) {
    return QStringLiteral("'") + tipo + QStringLiteral("' AS 'tipo', tit_Persona AS 'tipoNotificado/Null'") +
           (usuario ? QStringLiteral(", tit_Apell AS 'usuario'") : QString());
  };
  // Address variant: C cross streets, A corner, B plain.
  auto domicilio = [&](const FilaLote& fila, bool registrado) {
    // Cross streets win over a corner: with tit_Entre set, esquina is false even if tit_Esquina
    // has text, so one address never carries both. A blank or null corner counts as plain.
    const bool entre = B(V(fila, QStringLiteral("tit_Entre")));
    const QVariant esq = V(fila, QStringLiteral("tit_Esquina"));
    const bool esquina = !entre && !Nulo(esq) && !esq.toString().isEmpty();
    QString s = QStringLiteral("tit_Calle AS 'calle', tit_Numero AS 'numero/Null', tit_Km AS 'km/Null', ");
    // Dropped when there are cross streets, except for registered owners. With tit_Entre set, an
    // ordinary owner gets entre1 and entre2 without medio and sinNumero, while a registered one
    // gets the four.
    if (!entre || registrado) s += QStringLiteral("tit_1_2 AS 'medio', tit_S_N AS 'sinNumero', ");
    s += QStringLiteral("tit_Cuerpo AS 'cuerpo', tit_Piso AS 'piso/Null', tit_Depto AS 'departamento', ");
    if (esquina) s += QStringLiteral("tit_esquina AS 'esquina', ");
    if (entre) s += QStringLiteral("tit_entre1 AS 'entre1', tit_entre2 AS 'entre2', ");
    s += QStringLiteral("tit_Loca AS 'localidad', Id_Provincia AS 'provincia/Null', tit_CodP AS 'codigoPostal/Null', "
                        "tit_CPA AS 'codigoCPA', tit_CCorreo AS 'casillaCorreo/Null'");
    return s;
  };
  const qlonglong parcela = parcela_;

  // Registered owners.
  Paso([&] {
    const QString si = proc + QStringLiteral(" And tit_EsTitu='Si'");
    for (const FilaLote& t : Filas({QStringLiteral("*"), si, {QStringLiteral("Id_Ordinal")}, QStringLiteral("tit_Ordinal")}, {parcela})) {
      const std::vector<qlonglong> clave{parcela, L(V(t, QStringLiteral("tit_Ordinal")))};
      Paso([&] {
        const QString fis = si + QStringLiteral(" And tit_TipoId=1");
        // Asks whether this owner has a row of type 1 rather than looking at the row in hand.
        // Without one the owner is written as J, and its data come from rows of type 2.
        const bool fisica = !Filas({personaB, fis, dePersona}, clave).empty();
        if (fisica) {
          NodoLote(P(), QStringLiteral("contribuyenteRegistrado"), {cabeza(QStringLiteral("F"), true), fis, dePersona}, clave);
          // The personal data hang on the header just appended, so header, data and then address
          // have to follow one another; another element added to the parcel in between would
          // receive them instead.
          NodoLote(Ultimo(P()), QStringLiteral("datosFisico"), {personaB, fis, dePersona}, clave);
        } else {
          const QString jur = si + QStringLiteral(" And tit_TipoId=2");
          NodoLote(P(), QStringLiteral("contribuyenteRegistrado"), {cabeza(QStringLiteral("J"), true), jur, dePersona}, clave);
          NodoLote(Ultimo(P()), QStringLiteral("datosJuridico"), {personaC, jur, dePersona}, clave);
        }
      });
      Paso([&] { NodoLote(Ultimo(P()), QStringLiteral("domicilio"), {domicilio(t, true), si, dePersona}, clave); });
    }
  });
  // Every other owner.
  Paso([&] {
    const QString no = proc + QStringLiteral(" And tit_EsTitu='No'");
    for (const FilaLote& t : Filas({QStringLiteral("*"), no, {QStringLiteral("Id_Ordinal")}, QStringLiteral("tit_Ordinal")}, {parcela})) {
      const std::vector<qlonglong> clave{parcela, L(V(t, QStringLiteral("tit_Ordinal")))};
      Paso([&] {
        // Here the row in hand decides: type 1 gives F and another value J. The filter of the
        // header has no tit_TipoId, while datosJuridico asks for type 2.
        if (L(V(t, QStringLiteral("tit_TipoId"))) == 1) {
          NodoLote(P(), QStringLiteral("titular"), {cabeza(QStringLiteral("F"), false), no, dePersona}, clave);
          NodoLote(Ultimo(P()), QStringLiteral("datosFisico"), {personaB, no, dePersona}, clave);
        } else {
          NodoLote(P(), QStringLiteral("titular"), {cabeza(QStringLiteral("J"), false), no, dePersona}, clave);
          NodoLote(Ultimo(P()), QStringLiteral("datosJuridico"),
                   {personaC, no + QStringLiteral(" And tit_TipoId=2"), dePersona}, clave);
        }
      });
      Paso([&] {
        const QVariant calle = V(t, QStringLiteral("tit_Calle"));
        // An owner without a street gets no domicilio. Registered owners have no such test, so
        // their address is requested whatever the row holds.
        if (Nulo(calle) || calle.toString().isEmpty()) return;
        NodoLote(Ultimo(P()), QStringLiteral("domicilio"), {domicilio(t, false), no, dePersona}, clave);
      });
    }
  });
}

// ---- identification ---------------------------------------------------------------

void EscritorTramite::Identificacion() {
  const QString filtro = FiltroParcela();
  const QString proc = u' ' + FiltroTramite();
  const QStringList deParcela{QStringLiteral("Id_Ordinal")};
  const qlonglong parcela = parcela_;
  // Decides where the plan data come from: DescripcionPH for type 2 of classes 3, 8 and 9,
  // DesigPlano for the rest, so a parcel never has designacionPlanoPH and designacionPlano
  // together.
  const bool phPlano = (Clase() == 3 || Clase() == 8 || Clase() == 9) && Tipo() == 2;
  Paso([&] { Nodo(P(), QStringLiteral("identificacion")); });
  // Looks up the last child each time it is called, so it means identificacion only until
  // something else is appended to the parcel. tildes and plano are appended there, which is why
  // they come after the steps that use ident().
  auto ident = [&] { return Ultimo(P()); };
  Paso([&] {
    const QString desde = QStringLiteral("FROM DesigTitulo") + proc;
    if (Filas({QStringLiteral("*"), desde, deParcela}, {parcela}).empty()) return;
    NodoLote(ident(), QStringLiteral("designacionTitulo"), {QStringLiteral("ide_Texto AS 'textoTitulo'"), desde, deParcela},
             {parcela});
  });
  if (phPlano) {
    Paso([&] {
      // ExisteRegistro is given the condition without its keyword: FiltroParcela begins with WHERE
      // and a space, six characters, and mid(6) drops them. The same text is used whole in the
      // Nodo call below.
      if (!ExisteRegistro(QStringLiteral("DescripcionPH"), filtro.mid(6), ValoresParcela())) return;
      Nodo(ident(), QStringLiteral("designacionPlanoPH"),
           QStringLiteral("SELECT des_Pdo AS 'partido/Null', des_Numero AS 'numero/Null', des_Anio AS 'anio/Null', "
                          "des_Aprob AS 'aprobado/', des_UnFun AS 'unFuncional', Id_Estado AS 'estadoPH', "
                          "des_Poligonos AS 'poligonos', des_SupCub AS 'supCubierta/L13D4', "
                          "des_SupSem AS 'supSemicubierta/L13D4', des_SupDes AS 'supDescubierta/L13D4', "
                          "des_SuperP AS 'superpuesta/L13D4', des_SupTot AS 'supTotal/L13D4' FROM DescripcionPH ") +
               filtro,
           ValoresParcela());
    });
  } else {
    Paso([&] {
      const QString desde = QStringLiteral("FROM DesigPlano") + proc;
      for (const FilaLote& d : Filas({QStringLiteral("*"), desde, deParcela}, {parcela})) {
        QDomElement dp = Nodo(ident(), QStringLiteral("designacionPlano"));
        Paso([&] {
          NodoLote(dp, QStringLiteral("datosDesigPlano"),
                   {QStringLiteral("des_Partido AS 'partido/Null', des_Numero AS 'numero/Null', des_Anio AS 'anio/Null'"),
                    desde, deParcela},
                   {parcela});
          const QVariant p2 = V(d, QStringLiteral("des_Partido2"));
          // A second plan sits in other columns of the same row. It is written as another
          // datosDesigPlano when des_Partido2 has a value other than 0, so a null or 0 gives one
          // element and 55 gives two.
          if (!Nulo(p2) && L(p2) != 0)
            NodoLote(dp, QStringLiteral("datosDesigPlano"),
                     {QStringLiteral("des_Partido2 AS 'partido/Null', des_Numero2 AS 'numero/Null', "
                                     "des_Anio2 AS 'anio/Null'"),
                      desde, deParcela},
                     {parcela});
        });
        const QVariant texto = V(d, QStringLiteral("des_Texto"));
        Texto(dp, QStringLiteral("textoPlano"), Nulo(texto) ? QString() : texto.toString());
      }
    });
  }
  if (Clase() == 13 && (Tipo() == 1 || Tipo() == 2 || Tipo() == 5)) {
    Paso([&] {
      // The key here is the procedure's, so parcels of one procedure get the same registration.
      // The other branch reads InscripDominio by parcel and can give several elements.
      Nodo(ident(), QStringLiteral("inscripcionDominio"),
           QStringLiteral("SELECT Ide_TipoDom AS 'tipo', ide_NroDom AS 'numero', ide_AnioDom AS 'anio/Null' "
                          "FROM InscripDominioPH WHERE ") + ClaveTramite(),
           ValoresTramite());
    });
  } else {
    Paso([&] {
      const QString desde = QStringLiteral("FROM InscripDominio") + proc;
      for (const FilaLote& i : Filas({QStringLiteral("*"), desde, deParcela, QStringLiteral("Ide_Ordinal")}, {parcela})) {
        QString columnas;
        // The registration type decides which columns are sent. Types 2 and 5 share a list; an
        // unlisted type leaves columnas empty and the element carries the tipo alone. The lists
        // start with a comma because they are joined after Id_TipoDom.
        switch (L(V(i, QStringLiteral("Id_TipoDom")))) {
          case 1: columnas = QStringLiteral(", Ide_FolioD AS 'folio', Ide_AnioD AS 'anio/Null'"); break;
          case 2:
          case 5:
            columnas = QStringLiteral(", ide_PdoD AS 'partido', ide_NroDom AS 'numero', Ide_AnioD AS 'anio/Null'");
            break;
          case 3:
            columnas = QStringLiteral(", ide_InscDom AS 'inscripcion', Ide_FolioD AS 'folio', Ide_AnioD AS 'anio/Null', "
                                      "id_SerieD AS 'serie', id_DeptoD AS 'departamento'");
            break;
          case 4: columnas = QStringLiteral(", ide_NroDom AS 'numero'"); break;
          default: break;
        }
        const qlonglong ord = L(V(i, QStringLiteral("Ide_Ordinal")));
        Paso([&] {
          NodoLote(ident(), QStringLiteral("inscripcionDominio"),
                   {QStringLiteral("Id_TipoDom AS 'tipo'") + columnas, desde,
                    {QStringLiteral("Id_Ordinal"), QStringLiteral("Ide_Ordinal")}},
                   {parcela, ord});
        });
      }
    });
  }
  Paso([&] {
    const std::vector<FilaLote> filas =
        Filas({QStringLiteral("*"), QStringLiteral("FROM Infraestructura") + proc, deParcela}, {parcela});
    if (!filas.empty()) {
      // The position in this list is the code that goes out: index 0 gives tipo 1, and inf_Agua at
      // index 3 gives tipo 4. Reordering or inserting a name would change the codes. A service
      // that is not marked gets no element, and the numbering does not close up.
      const char* campos[] = {"inf_Pavim", "inf_Alumb", "inf_Electr", "inf_Agua", "inf_Cloaca", "inf_Gas"};
      for (int i = 0; i < 6; ++i) {
        if (!B(V(filas.front(), QString::fromLatin1(campos[i])))) continue;
        QDomElement s = Texto(ident(), QStringLiteral("servicio"), QString());
        Texto(s, QStringLiteral("tipo"), S(i + 1));
      }
    }
  });
  // Cleared for each parcel so that a skipped or interrupted lookup leaves false. The lookup uses
  // the procedure's key, not the parcel's, and the value outlives this method because Planillas
  // reads it after the loop.
  ucReunida_ = false;
  if (Clase() == 3 && Tipo() == 2) {
    Paso([&] {
      ucReunida_ = B(BuscarValor(QStringLiteral("TramitesDetalle"), QStringLiteral("det_UCReunida"),
                                    ClaveTramite(), 0, ValoresTramite()));
    });
  }
  QString tildes;
  // The class picks which marks are sent and under which name: det_Ratifica is
  // ratificaPreincorporado in class 8 and certificaSubsistencia in class 9. In the remaining cases
  // tildes stays empty and no element is written, so the SELECT below is never left without
  // columns.
  if (Clase() == 8) {
    tildes = QStringLiteral(
        "det_Ratifica AS 'ratificaPreincorporado', det_Ampliacion AS 'existeAmpliacion', "
        "det_DentroPol AS 'dentroPoligono', det_Incremen AS 'incrementandoUF', det_InvComun AS 'invasionComunes', "
        "det_InvLindero AS 'invasionLindero', det_EntrePiso AS 'entrePiso', det_Cambio AS 'cambioDestino', "
        "det_Error AS 'errorCalculo', det_Demolicion AS 'existeDemolicion'");
  } else if (Clase() == 9) {
    tildes = QStringLiteral("det_Ratifica AS 'certificaSubsistencia'");
  } else if (Clase() == 3 && Tipo() == 2) {
    tildes = QStringLiteral(
        "det_Ampliacion AS 'existeAmpliacion', det_DentroPol AS 'dentroPoligono', det_Incremen AS 'incrementandoUF', "
        "det_InvComun AS 'invasionComunes', det_InvLindero AS 'invasionLindero', det_EntrePiso AS 'entrePiso', "
        "det_Demolicion AS 'existeDemolicion', det_UCReunida AS 'unidadComplementariaReunida'");
  }
  if (!tildes.isEmpty()) {
    Paso([&] {
      Nodo(P(), QStringLiteral("tildes"), QStringLiteral("SELECT ") + tildes + QStringLiteral(" FROM TramitesDetalle ") + filtro,
           ValoresParcela());
    });
  }
  Paso([&] {
    const QString desde = QStringLiteral("FROM PlanoAntecedente") + proc;
    for (const FilaLote& a : Filas({QStringLiteral("Id_TipoReg, Id_Campos, Ide_Ordinal"), desde, deParcela,
                                    QStringLiteral("Ide_Ordinal")},
                                   {parcela})) {
      const long reg = L(V(a, QStringLiteral("Id_TipoReg")));
      const long campos = L(V(a, QStringLiteral("Id_Campos")));
      QString mas;
      // The register type and the field set together choose the columns. Type 2 with set 3 gives
      // partido, folio and anio; types 3 to 7 ignore the set. A pair not listed, such as type 1
      // with set 3, leaves mas empty and sends the two codes alone.
      if (reg == 1 && campos == 1) mas = QStringLiteral(", ide_PdoA AS 'partido', ide_NroA AS 'numero', Ide_AnioA AS 'anio'");
      else if (reg == 1 && campos == 2)
        mas = QStringLiteral(", ide_PdoA AS 'partido', ide_FolioA AS 'folio', Ide_AnioA AS 'anio', Ide_LegajoA AS 'legajo'");
      else if (reg == 2 && campos == 1) mas = QStringLiteral(", ide_PdoA AS 'partido', Ide_NroA AS 'numero', Ide_AnioA AS 'anio'");
      else if (reg == 2 && campos == 3) mas = QStringLiteral(", ide_PdoA AS 'partido', Ide_FolioA AS 'folio', Ide_AnioA AS 'anio'");
      else if (reg == 3)
        mas = QStringLiteral(", ide_InscA AS 'inscripcion', Ide_FolioA AS 'folio', Id_SerieA AS 'serie', "
                             "Ide_AnioA AS 'anio', Id_DeptoA AS 'departamento'");
      else if (reg == 4)
        mas = QStringLiteral(", ide_PdoA AS 'partido', ide_InscA AS 'inscripcion', ide_FolioA AS 'folio', "
                             "Id_SerieA AS 'serie', Ide_AnioA AS 'anio', Id_DeptoA AS 'departamento'");
      else if (reg == 5) mas = QStringLiteral(", ide_PdoA AS 'partido', ide_FolioA AS 'folio', Ide_AnioA AS 'anio'");
      else if (reg == 6) mas = QStringLiteral(", ide_NroA AS 'numero'");
      else if (reg == 7) mas = QStringLiteral(", ide_TextoA AS 'texto'");
      const Lectura plano{QStringLiteral("Id_TipoReg AS 'tipoRegistracion/Null', Id_Campos AS 'subTipo/Null'") + mas, desde,
                          {QStringLiteral("Id_Ordinal"), QStringLiteral("ide_Ordinal")}};
      const std::vector<qlonglong> clave{parcela, L(V(a, QStringLiteral("Ide_Ordinal")))};
      Paso([&] {
        const std::vector<FilaLote> q = Filas(plano, clave);
        // The plan is written when its row is found and the type, read by position 0, is neither
        // null nor -1. Id_TipoReg therefore has to remain the first column of plano.
        const bool escribe = !q.empty() && !Nulo(q.front().lote->Valor(q.front().fila, 0)) &&
                             L(q.front().lote->Valor(q.front().fila, 0)) != -1;
        if (escribe) NodoLote(Ultimo(P()), QStringLiteral("plano"), plano, clave);
      });
    }
  });
}

// ---- sides, surfaces and discrepancy ---------------------------------------------------

void EscritorTramite::Descripciones() {
  const QString proc = u' ' + FiltroTramite();
  const QStringList deParcela{QStringLiteral("Id_Ordinal")};
  const qlonglong parcela = parcela_;
  // Reads this parcel's surface rows of one category, D or C. The callers use the first row and
  // skip their elements when the result is empty, so front() is reached only after that test.
  auto superficie = [&](const QString& columnas, const char* clase) {
    return Filas({columnas, QStringLiteral("From Superficie") + proc + QStringLiteral(" And sup_DomCat='") +
                                QLatin1String(clase) + u'\'',
                  deParcela},
                 {parcela});
  };
  Paso([&] {
    const std::vector<FilaLote> lados = Filas(
        {QStringLiteral("*"), QStringLiteral("FROM LadosDominial") + proc, deParcela, QStringLiteral("lad_Ordinal")}, {parcela});
    // The container exists only when there are sides. The loop can then find it as the last child
    // on every turn, because a lado is added inside it and not beside it.
    if (!lados.empty()) Texto(P(), QStringLiteral("descripcionDominial"), QString());
    for (const FilaLote& l : lados) {
      QDomElement lado = Texto(Ultimo(P()), QStringLiteral("lado"), QString());
      Texto(lado, QStringLiteral("linderos"), T(l, QStringLiteral("lad_Descr")));
    }
  });
  Paso([&] {
    const std::vector<FilaLote> filas = superficie(QStringLiteral("sup_NoCita,sup_Metros AS superficie"), "D");
    if (!filas.empty()) {
      Texto(Ultimo(P()), QStringLiteral("noCita"), Si(B(V(filas.front(), QStringLiteral("sup_NoCita")))));
      const QVariant m = V(filas.front(), QStringLiteral("superficie"));
      Texto(Ultimo(P()), QStringLiteral("superficie"),
            Nulo(m) ? QString() : ValorConFormato(m, QStringLiteral("000000000.0000")));
    }
  });
  // Remembers across the steps whether descripcionCatastral was created. It lives outside the
  // lambdas because the check after the surface step needs it.
  bool catastral = false;
  Paso([&] {
    const std::vector<FilaLote> lados = Filas(
        {QStringLiteral("*"), QStringLiteral("FROM LadosParcela") + proc, deParcela, QStringLiteral("lad_Ordinal")}, {parcela});
    // These classes get the container even without sides, so that the surface and the discrepancy
    // find it as the last child. For class 3 this applies to type 2 alone.
    if (!lados.empty() || Clase() == 20 || Clase() == 7 || (Clase() == 3 && Tipo() == 2)) {
      Texto(P(), QStringLiteral("descripcionCatastral"), QString());
      catastral = true;
    }
    for (const FilaLote& l : lados) {
      QDomElement lado = Texto(Ultimo(P()), QStringLiteral("lado"), QString());
      Texto(lado, QStringLiteral("rumbo"), T(l, QStringLiteral("Id_Rumbo")));
      const QVariant lon = V(l, QStringLiteral("lad_Long"));
      Texto(lado, QStringLiteral("longitud"),
            Nulo(lon) ? QString() : ValorConFormato(lon, QStringLiteral("000000000.00")));
      Texto(lado, QStringLiteral("tipoCara"), T(l, QStringLiteral("Id_CaraParc")));
      Texto(lado, QStringLiteral("linderos"), T(l, QStringLiteral("lad_Descr")));
    }
  });
  Paso([&] {
    const std::vector<FilaLote> filas = superficie(QStringLiteral("sup_Metros"), "C");
    if (!filas.empty()) {
      const QVariant m = V(filas.front(), QStringLiteral("sup_Metros"));
      // In class 8 a surface of exactly 0 is left out, while a null one still gives an empty
      // element; in other classes 0 is formatted and written.
      const bool ceroClase8 = Clase() == 8 && !Nulo(m) && m.toDouble() == 0;
      if (!ceroClase8)
        Texto(Ultimo(P()), QStringLiteral("superficie"),
              Nulo(m) ? QString() : ValorConFormato(m, QStringLiteral("000000000.0000")));
    }
  });
  // A class 8, 7 or 9 parcel that has no container yet gets one here, so that the discrepancy has
  // its place. The flag keeps a second descripcionCatastral from being added.
  if ((Clase() == 8 || Clase() == 7 || Clase() == 9) && !catastral)
    Texto(P(), QStringLiteral("descripcionCatastral"), QString());
  Paso([&] {
    const std::vector<FilaLote> filas =
        superficie(QStringLiteral("sup_Discrepa, sup_Discrep1, sup_Discrep2, sup_Discrep3, sup_TextoDis"), "C");
    if (!filas.empty()) {
      const FilaLote& f = filas.front();
      const bool discrepa = B(V(f, QStringLiteral("sup_Discrepa")));
      Texto(Ultimo(P()), QStringLiteral("discrepancia"), Si(discrepa));
      // The reasons and the text follow only a discrepancy marked as true; otherwise discrepancia
      // stands alone, even if the row still has marks in sup_Discrep1 to sup_Discrep3.
      if (discrepa) {
        Texto(Ultimo(P()), QStringLiteral("linderosPlanchetaDesactualizada"), Si(B(V(f, QStringLiteral("sup_Discrep1")))));
        Texto(Ultimo(P()), QStringLiteral("representacionDireccionNorteErronea"), Si(B(V(f, QStringLiteral("sup_Discrep2")))));
        Texto(Ultimo(P()), QStringLiteral("otros"), Si(B(V(f, QStringLiteral("sup_Discrep3")))));
        Texto(Ultimo(P()), QStringLiteral("textoDiscrepancia"), T(f, QStringLiteral("sup_TextoDis")));
      }
    }
  });
}

// ---- location, notes and complementary data ------------------------------------------------

void EscritorTramite::Ubicacion() {
  const QString proc = u' ' + FiltroTramite();
  const QString cola = QStringLiteral("FROM Domicilios") + proc;
  const QStringList deParcela{QStringLiteral("Id_Ordinal")};
  const qlonglong parcela = parcela_;
  Paso([&] {
    for (const FilaLote& fila : Filas({QStringLiteral("*"), cola, deParcela}, {parcela})) {
      // Classifies an address: 2 for cross streets, 1 for a corner, 0 for plain. Cross streets are
      // tested first, so they win when both are filled, as in Titulares.
      auto variante = [&](const char* entre, const char* esquina) {
        if (B(V(fila, QString::fromLatin1(entre)))) return 2;
        const QVariant e = V(fila, QString::fromLatin1(esquina));
        return (!Nulo(e) && !e.toString().isEmpty()) ? 1 : 0;
      };
      // The U pieces build the location and the D pieces the postal address. A piece ends in a
      // comma unless it closes a list, which U5, U9, D6 and D11 do, so those must stay last in
      // their combinations. D5 has a comma because D6 follows it.
      const QString U1 = QStringLiteral("dom_CalleU AS 'calle', dom_NumeroU AS 'numero', dom_KmU AS 'km/Null', ");
      const QString U2 = QStringLiteral("dom_1_2U AS 'medio', dom_S_NU AS 'sinNumero', dom_CuerpoU AS 'cuerpo', ");
      const QString U3 = QStringLiteral("dom_PisoU AS 'piso/Null', dom_DeptoU AS 'departamento', ");
      const QString U4 = QStringLiteral("dom_LocaU AS 'localidad', Id_ProvinciaU AS 'provincia', ");
      const QString U5 = QStringLiteral("dom_CodPU AS 'codigoPostal', dom_CPAU AS 'codigoCPA', dom_CCorreoU AS 'casillaCorreo/Null' ");
      const QString U6 = QStringLiteral("dom_esquinaU AS 'esquina', dom_LocaU AS 'localidad', Id_ProvinciaU AS 'provincia', ");
      const QString U7 = QStringLiteral("dom_entreU1 AS 'entre1', dom_entreU2 AS 'entre2', ");
      const QString U8 = QStringLiteral("dom_LocaU AS 'localidad', Id_ProvinciaU AS 'provincia', dom_CodPU AS 'codigoPostal/Null', ");
      const QString U9 = QStringLiteral(" dom_CPAU AS 'codigoCPA', dom_CCorreoU AS 'casillaCorreo/Null' ");
      const QString D1 = QStringLiteral("dom_CalleP AS 'calle', dom_NumeroP AS 'numero', dom_KmP AS 'km/Null', ");
      const QString D2 = QStringLiteral("dom_1_2P AS 'medio', dom_S_NP AS 'sinNumero', dom_CuerpoP AS 'cuerpo', ");
      const QString D3 = QStringLiteral("dom_PisoP AS 'piso/Null', dom_DeptoP AS 'departamento', ");
      const QString D4 = QStringLiteral("dom_LocaP AS 'localidad', Id_ProvinciaP AS 'provincia', ");
      const QString D5 = QStringLiteral("dom_CodPP AS 'codigoPostal', dom_CPAP AS 'codigoCPA', dom_CCorreoP AS 'casillaCorreo/Null', ");
      const QString D6 = QStringLiteral("dom_DestiP AS 'destinatario' ");
      const QString D7 = QStringLiteral("dom_esquinaP AS 'esquina', dom_LocaP AS 'localidad', Id_ProvinciaP AS 'provincia', ");
      const QString D8 = QStringLiteral("dom_CuerpoP AS 'cuerpo', dom_PisoP AS 'piso/Null', dom_DeptoP AS 'departamento', ");
      const QString D9 = QStringLiteral("dom_entreP1 AS 'entre1', dom_entreP2 AS 'entre2', ");
      const QString D10 = QStringLiteral("dom_LocaP AS 'localidad', Id_ProvinciaP AS 'provincia', dom_CodPP AS 'codigoPostal', ");
      const QString D11 = QStringLiteral("dom_CPAP AS 'codigoCPA', dom_CCorreoP AS 'casillaCorreo/Null', dom_DestiP AS 'destinatario' ");
      const int u = variante("dom_EntreU", "dom_EsquinaU");
      // A corner replaces U4 with U6, which puts esquina before localidad. Cross streets add U7
      // and end with U8 and U9, where codigoPostal carries the /Null suffix that U5 lacks.
      const QString propia = u == 2 ? U1 + U2 + U3 + U7 + U8 + U9 : u == 1 ? U1 + U2 + U3 + U6 + U5 : U1 + U2 + U3 + U4 + U5;
      Paso([&] { NodoLote(Ultimo(P()), QStringLiteral("ubicacion"), {propia, cola, deParcela}, {parcela}); });
      const int d = variante("dom_EntreP", "dom_EsquinaP");
      // With cross streets the postal address takes D8 in place of D2 and D3, so medio and
      // sinNumero are missing from it, although the location keeps them in the same case through
      // U2.
      const QString postal = d == 2 ? D1 + D8 + D9 + D10 + D11
                             : d == 1 ? D1 + D2 + D3 + D7 + D5 + D6
                                      : D1 + D2 + D3 + D4 + D5 + D6;
      Paso([&] { NodoLote(Ultimo(P()), QStringLiteral("domicilioPostal"), {postal, cola, deParcela}, {parcela}); });
    }
  });
  Paso([&] {
    const QString desde = QStringLiteral("FROM Restricciones") + proc;
    for (const FilaLote& r : Filas({QStringLiteral("*"), desde, deParcela, QStringLiteral("res_Numero")}, {parcela})) {
      const qlonglong num = L(V(r, QStringLiteral("res_Numero")));
      Paso([&] {
        // res_Numero completes the key, so a parcel with three restrictions numbered 1 to 3 gives
        // three nota elements in the order of the outer read.
        NodoLote(P(), QStringLiteral("nota"),
                 {QStringLiteral("Id_Tipo AS 'tipo', Id_Clase AS 'clase', id_Orga AS 'organismo', "
                                 "res_Nota AS 'descripcionNota'"),
                  desde,
                  {QStringLiteral("Id_Ordinal"), QStringLiteral("res_Numero")}},
                 {parcela, num});
      });
    }
  });
  Paso([&] {
    const QString desde = QStringLiteral("FROM DatosComplem") + proc;
    const std::vector<FilaLote> filas =
        Filas({QStringLiteral("*"), desde, deParcela, QStringLiteral("Id_Ordinal,dat_Ordinal")}, {parcela});
    if (!filas.empty()) {
      // the three marks are written as the platform writes a Boolean
      auto palabra = [&](const char* c) {
        return B(V(filas.front(), QString::fromLatin1(c))) ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
      };
      // The three marks describe the parcel once and come from its first row; further rows add
      // street data below and do not change them.
      Texto(P(), QStringLiteral("parcelaEnEsquina"), palabra("dat_EnEsquina"));
      Texto(P(), QStringLiteral("parcelaRodeadaPorCalles"), palabra("dat_Rodeada"));
      Texto(P(), QStringLiteral("parcelaInterna"), palabra("dat_Interna"));
    }
    for (const FilaLote& d : filas) {
      // A corner row gives one empty datosComplementarios and ends the loop, so rows after it are
      // not written. Rows before it have already gone out with their own street data.
      if (B(V(d, QStringLiteral("dat_EnEsquina")))) {
        Texto(P(), QStringLiteral("datosComplementarios"), QString());
        break;
      }
      // The suffix is pasted into the aliases of distance and width. A row marked dat_Rodeada
      // yields distanciaCalle/Null, another row distanciaCalle/L11D2; the column read is the same.
      const QString f = B(V(d, QStringLiteral("dat_Rodeada"))) ? QStringLiteral("Null") : QStringLiteral("L11D2");
      const qlonglong ord = L(V(d, QStringLiteral("dat_Ordinal")));
      Paso([&] {
        NodoLote(P(), QStringLiteral("datosComplementarios"),
                 {QStringLiteral("dat_CalleRumbo AS 'aCalle', dat_DistCalle AS 'distanciaCalle/") + f +
                      QStringLiteral("', dat_CalleAncho AS 'anchoCalle/") + f + QStringLiteral("'"),
                  desde,
                  {QStringLiteral("Id_Ordinal"), QStringLiteral("dat_Ordinal")}},
                 {parcela, ord});
      });
    }
  });
}

// ---- declaration forms ---------------------------------------------------------------------

void EscritorTramite::Formularios() {
  Paso([&] {
    // A parcel's dated rows come ordered by their form code's text: two codes
    // of plain ASCII never tie there (they would share the primary key), a
    // code beyond it could, so such a parcel reads its rows on its own.
    const Lectura datadas{QStringLiteral("*"),
                          QStringLiteral("FROM FormuDatas ") + FiltroTramite() +
                              QStringLiteral(" And Not frm_Formu='911' And Not frm_Formu='912'"),
                          {QStringLiteral("Id_OrdPpal")},
                          QStringLiteral("frm_Formu,Id_Ordinal")};
    const qlonglong parcela = parcela_;
    std::vector<FilaLote> filas = Filas(datadas, {parcela});
    // One such code is enough to read all the parcel's rows again, because what is in doubt is
    // their order relative to one another.
    if (std::any_of(filas.begin(), filas.end(), [&](const FilaLote& f) { return !EsAscii(V(f, QStringLiteral("frm_Formu")).toString()); }))
      filas = Filas(datadas, {parcela}, true);
    for (const FilaLote& fila : filas) {
      // Both members are set before the key helpers are called, since those work from the current
      // form row. Moving them below would key the children to the previous row.
      formu_ = V(fila, QStringLiteral("frm_Formu")).toString();
      ordinal_ = L(V(fila, QStringLiteral("Id_Ordinal")));
      const QVariant formu = formu_;
      // K: the dated row's children; the form code travels as a parameter.
      const QString K = ClaveDelFormulario(QStringLiteral("frm_Formu=?"));
      // K carries the form code as a placeholder and vk supplies it; K915 has the code written in,
      // so vk915 has no value for it. Swapping the two lists would shift the parameters.
      const QString K915 = ClaveDelFormulario(QStringLiteral("frm_Formu='915'"));
      const QVariantList vk = ValoresDelFormulario({formu}), vk915 = ValoresDelFormulario();
      Paso([&] {
        // Parcel and sequence are the key, while the form code goes in the last slot of the read
        // for the placeholder in its text. The final argument asks for a read of its own when the
        // code is not plain ASCII.
        NodoLote(P(), QStringLiteral("formulario"),
                 {QStringLiteral("frm_Formu AS 'tipo', Id_Ordinal AS 'numeroSecuencia', "
                                 "id_Destino AS 'destino/Null', frm_Data AS 'fechaConstruccion/', "
                                 "frm_DatRec AS 'fechaReciclado/', frm_SupSemi AS 'superficieSemicubierta/L13D4', "
                                 "frm_SupCub AS 'superficieCubierta/L13D4', frm_Antece AS 'antecedenteFormulario', "
                                 "frm_FormAnte AS 'formularioAnterior/Null', "
                                 "frm_DataAnte AS 'fechaConstruccionAnterior/', frm_SupCubAnte AS 'superficieCubiertaAnterior/L13D4', "
                                 "frm_SupSemiAnte AS 'superficieSemicubiertaAnterior/L13D4'"),
                  QStringLiteral("FROM FormuDatas ") + FiltroTramite() +
                      QStringLiteral(" And frm_Formu=?"),
                  {QStringLiteral("Id_OrdPPal"), QStringLiteral("Id_Ordinal")},
                  {},
                  {formu}},
                 {parcela_, ordinal_}, !EsAscii(formu_));
      });
      auto form = [&] { return Ultimo(P()); };
      // The dated row's children, each group read once for the procedure and
      // form code; a code beyond plain ASCII is read row by row (its text key
      // could tie under the engine's comparison).
      const bool directa = !EsAscii(formu_);
      const QString desde = u' ' + FiltroTramite() + QStringLiteral(" And frm_Formu=?");
      const qlonglong ppal = parcela_, sec = ordinal_;
      Paso([&] {
        const Lectura caracteristicas{QStringLiteral("*"), QStringLiteral("FROM FormuCarac") + desde,
                                      {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal")},
                                      QStringLiteral("frm_Area,Id_Caracter"), {formu}};
        // The area is part of the key beside the characteristic, so a characteristic present in
        // areas 1 and 2 of this form row gives two caracteristicaSimple elements, each with its
        // own values.
        for (const FilaLote& c : Filas(caracteristicas, {ppal, sec}, directa)) {
          const qlonglong car = L(V(c, QStringLiteral("Id_Caracter")));
          const qlonglong area = L(V(c, QStringLiteral("frm_Area")));
          Paso([&] {
            NodoLote(form(), QStringLiteral("caracteristicaSimple"),
                     {QStringLiteral("Id_Caracter AS 'codigoCaracteristica', frm_EstCons AS 'estado', "
                                     "frm_Reciclado AS 'reciclado'"),
                      QStringLiteral("FROM FormuCarac") + desde,
                      {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal"), QStringLiteral("Id_Caracter"),
                       QStringLiteral("frm_Area")},
                      {},
                      {formu}},
                     {ppal, sec, car, area}, directa);
            const Lectura valores{QStringLiteral("Id_Valor,frm_Rubro"), QStringLiteral("FROM FormuValores") + desde,
                                  {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal"), QStringLiteral("Id_Caracter"),
                                   QStringLiteral("frm_Area")},
                                  QStringLiteral("Id_Valor,frm_Rubro"),
                                  {formu}};
            // The values are read after their characteristic was written, since they are hung on
            // it as the last child of the form. frm_Rubro is matched in the condition and is not a
            // key column, so a value present in two rubros is fetched once for each.
            for (const FilaLote& v : Filas(valores, {ppal, sec, car, area}, directa)) {
              Paso([&] {
                NodoLote(Ultimo(form()), QStringLiteral("valorCaracteristica"),
                         {QStringLiteral("Id_Valor AS 'codigo'"),
                          QStringLiteral("FROM FormuValores") + desde + QStringLiteral(" And frm_Rubro=?"),
                          {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal"), QStringLiteral("Id_Caracter"),
                           QStringLiteral("frm_Area"), QStringLiteral("Id_Valor")},
                          {},
                          {formu, V(v, QStringLiteral("frm_Rubro"))}},
                         {ppal, sec, car, area, L(V(v, QStringLiteral("Id_Valor")))}, directa);
              });
            }
          });
        }
      });
      Paso([&] {
        const Lectura reciclados{QStringLiteral("*"), QStringLiteral("FROM FormuReciclado") + desde,
                                 {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal")},
                                 QStringLiteral("Id_Reciclado"), {formu}};
        for (const FilaLote& r : Filas(reciclados, {ppal, sec}, directa)) {
          Paso([&] {
            NodoLote(form(), QStringLiteral("Reciclado"),
                     {QStringLiteral("Id_Reciclado AS 'codigoReciclado'"), QStringLiteral("FROM FormuReciclado") + desde,
                      {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal"), QStringLiteral("Id_Reciclado")},
                      {},
                      {formu}},
                     {ppal, sec, L(V(r, QStringLiteral("Id_Reciclado")))}, directa);
          });
        }
      });
      Paso([&] {
        // The installations keep their own statement (ordered by Id_Caracter
        // alone, which ties: only it knows their order), but only a dated row
        // that has some runs it: one read for the procedure and form code tells.
        const Lectura instalaciones{QStringLiteral("Id_Caracter"), QStringLiteral("FROM FormuValoresIC") + desde,
                                    {QStringLiteral("Id_OrdPpal"), QStringLiteral("Id_Ordinal")},
                                    QStringLiteral("Id_Caracter"), {formu}};
        if (!directa && Filas(instalaciones, {ppal, sec}).empty()) return;
        auto r = Abrir(QStringLiteral("SELECT * FROM FormuValoresIC WHERE ") + K +
                           QStringLiteral(" Order by Id_Caracter"),
                       vk);
        for (; !r->EOF_(); r->MoveNext()) {
          Paso([&] {
            // The characteristic and the value together pick an installation, so a characteristic
            // with two values gives two elements. Their order is the one in which the open cursor
            // delivers them.
            Nodo(form(), QStringLiteral("instalacionComplementaria"),
                 QStringLiteral("SELECT Id_Valor AS 'codigoInstComp', frm_Cantidad AS 'cantidad/Null', "
                                "frm_Unidad AS 'unidad/Null', frm_EstCons AS 'estado', frm_Data AS 'fechaInstalacion/' "
                                "FROM FormuValoresIC WHERE ") + K + QStringLiteral(" And Id_Caracter=? And Id_Valor=?"),
                 QVariantList(vk) << qlonglong(L(V(*r, QStringLiteral("Id_Caracter")))) << qlonglong(L(V(*r, QStringLiteral("Id_Valor")))));
          });
        }
        r->Close();
      });
      if (formu_ == QLatin1String("915")) {
        Paso([&] {
          auto r = Abrir(QStringLiteral("SELECT * FROM FormuDest915 WHERE ") + K915 +
                         QStringLiteral(" Order by frm_Rubro"),
                         vk915);
          for (; !r->EOF_(); r->MoveNext()) {
            const QVariant rubro = V(*r, QStringLiteral("frm_Rubro"));
            Paso([&] {
              // rubro915 is written before its percentages are read, because caracteristica915 is
              // hung on the last child of the form. A rubro without percentages gets no children
              // from the second loop.
              Nodo(form(), QStringLiteral("rubro915"),
                   QStringLiteral("SELECT frm_Rubro AS 'tipo', Id_Destino As 'destino',"
                                  "frm_EstCons AS 'estado', frm_SupJusti AS 'metros2Justipreciar/L13D4' "
                                  "FROM FormuDest915 WHERE ") + K915 + QStringLiteral(" And frm_Rubro=?"),
                   QVariantList(vk915) << rubro);
              auto p = Abrir(QStringLiteral("SELECT Id_Caracter,frm_Porcen FROM FormuCarac915 WHERE ") + K915 +
                                 QStringLiteral(" And frm_Rubro=? Order by Id_Caracter"),
                             QVariantList(vk915) << rubro);
              for (; !p->EOF_(); p->MoveNext()) {
                Paso([&] {
                  Nodo(Ultimo(form()), QStringLiteral("caracteristica915"),
                       QStringLiteral("SELECT Id_Caracter AS 'codigoCaracteristica', frm_Porcen As 'porcentaje' "
                                      "FROM FormuCarac915 WHERE ") + K915 + QStringLiteral(" And frm_Rubro=? And Id_Caracter=?"),
                       QVariantList(vk915) << rubro << qlonglong(L(V(*p, QStringLiteral("Id_Caracter")))));
                });
              }
              p->Close();
            });
          }
          r->Close();
        });
      }
    }
  });
}

// Writes the container when the first read finds a row, then one accesiones for each. Rows are
// ordered by for_Formu but fetched by for_Ordinal, so several entries with the same form stay
// apart.
void EscritorTramite::Formulario918() {
  Paso([&] {
    const QString where = QStringLiteral("Where ") + ClaveParcela();
    auto rs = Abrir(QStringLiteral("Select * From Formulario918 ") + where + QStringLiteral(" Order by for_Formu"),
                    ValoresParcela());
    if (!rs->EOF_()) Texto(P(), QStringLiteral("Formulario918"), QString());
    for (; !rs->EOF_(); rs->MoveNext()) {
      const qlonglong ord = L(V(*rs, QStringLiteral("for_Ordinal")));
      Paso([&] {
        Nodo(Ultimo(P()), QStringLiteral("accesiones"),
             QStringLiteral("Select for_Data AS 'data/', for_Superficie AS 'superficieTotal/L13D4',"
                            "for_Tipo AS 'tipoEdificio', for_Formu AS 'destinoEdificio', for_Empadro AS 'empadronamiento' "
                            "From Formulario918 ") +
                 where + QStringLiteral(" And for_Ordinal=?"),
             ValoresParcela() << ord);
      });
    }
    rs->Close();
  });
}

// ---- rural forms, form 908 and origin partidas -------------------------------------------------

void EscritorTramite::Rurales() {
  const QString base = ClaveTramite();
  Paso([&] {
    // The form is written only if Formularios has it for this parcel in state Cargada; detail rows
    // of a form in another state are ignored.
    if (Filas({QStringLiteral("*"),
               QStringLiteral("FROM Formularios WHERE ") + base + QStringLiteral(" And frm_Formu='911' And frm_Estado='Cargada'"),
               {QStringLiteral("Id_Ordinal")}},
              {qlonglong(parcela_)})
            .empty())
      return;
    // Kept as a handle so the steps below add to this element directly, whatever is appended
    // elsewhere; both the characteristics and the land values hang on it.
    QDomElement f911 = Nodo(P(), QStringLiteral("formulario911"));
    Paso([&] {
      auto c = Abrir(QStringLiteral("SELECT * FROM FormuCarac WHERE ") + base +
                     QStringLiteral(" And frm_Formu='911' And Id_OrdPpal=? Order by frm_Area,Id_Caracter"),
                     ValoresTramite() << qlonglong(parcela_));
      for (; !c->EOF_(); c->MoveNext()) {
        // Taken from the row before the key is built, because ClaveDelFormulario and
        // ValoresDelFormulario depend on it. The two extra values follow in the order of their
        // placeholders, characteristic and then area.
        ordinal_ = L(V(*c, QStringLiteral("Id_Ordinal")));
        const QString k = ClaveDelFormulario(QStringLiteral("frm_Formu='911'")) +
                          QStringLiteral(" And Id_Caracter=? And frm_Area=?");
        const QVariantList vk = ValoresDelFormulario() << qlonglong(L(V(*c, QStringLiteral("Id_Caracter"))))
                                                       << qlonglong(L(V(*c, QStringLiteral("frm_Area"))));
        Paso([&] {
          Nodo(f911, QStringLiteral("caracteristicaSimple"),
               QStringLiteral("SELECT Id_Caracter AS 'codigoCaracteristica', frm_Area AS 'area', frm_EstCons AS 'estado', "
                              "frm_Reciclado AS 'reciclado' FROM FormuCarac WHERE ") +
                   k,
               vk);
          auto v = Abrir(QStringLiteral("SELECT Id_Valor,frm_Rubro FROM FormuValores WHERE ") + k +
                         QStringLiteral(" Order by Id_Valor,frm_Rubro"),
                         vk);
          for (; !v->EOF_(); v->MoveNext()) {
            Paso([&] {
              // The placeholders here are rubro first and value second, the reverse of the
              // ordering above, and the parameters follow the placeholders. Both are needed to
              // single out a row when a value appears under two rubros.
              Nodo(Ultimo(f911), QStringLiteral("valorCaracteristica"),
                   QStringLiteral("SELECT Id_Valor AS 'codigo', frm_Rubro AS 'rubro' FROM FormuValores WHERE ") + k +
                       QStringLiteral(" And frm_Rubro=? And Id_Valor=?"),
                   QVariantList(vk) << V(*v, QStringLiteral("frm_Rubro")) << qlonglong(L(V(*v, QStringLiteral("Id_Valor")))));
            });
          }
          v->Close();
        });
      }
      c->Close();
    });
    Paso([&] {
      const QString k = QStringLiteral("WHERE ") + ClaveDelFormulario();
      const QVariantList vk = ValoresDelFormulario();
      auto v = Abrir(QStringLiteral("SELECT frm_Area, frm_Rubro, frm_Ha, frm_A, frm_Ca, Id_TipoTierra FROM FormuValores911 ") +
                     k + QStringLiteral(" Order by frm_Area"),
                     vk);
      for (; !v->EOF_(); v->MoveNext()) {
        Paso([&] {
          Nodo(f911, QStringLiteral("valuacionTierra"),
               QStringLiteral("SELECT frm_Area AS 'area', frm_Rubro AS 'rubro', frm_Ha AS 'superficieHa/L13D4', "
                              "frm_A AS 'superficieA/L13D4', frm_Ca AS 'superficieCa/L13D4', Id_TipoTierra AS 'tipoTierra' "
                              "FROM FormuValores911 ") +
                   k + QStringLiteral(" And frm_Area=?"),
               QVariantList(vk) << qlonglong(L(V(*v, QStringLiteral("frm_Area")))));
        });
      }
      v->Close();
    });
  });
  Paso([&] {
    if (Filas({QStringLiteral("*"),
               QStringLiteral("FROM Formularios WHERE ") + base + QStringLiteral(" And frm_Formu='912' And frm_Estado='Cargada'"),
               {QStringLiteral("Id_Ordinal")}},
              {qlonglong(parcela_)})
            .empty())
      return;
    auto d = Abrir(QStringLiteral("SELECT * FROM FormuDatas WHERE ") + base +
                   QStringLiteral(" And Id_OrdPpal=? And frm_Formu='912' Order by frm_Formu,Id_Ordinal"),
                   ValoresTramite() << qlonglong(parcela_));
    for (; !d->EOF_(); d->MoveNext()) {
      // The filter already fixes the parcel and the code, so parcela_ keeps its value here and
      // formu_ becomes 912. ordinal_ is what changes between turns, and it has to change before k
      // and vk are built.
      parcela_ = L(V(*d, QStringLiteral("Id_OrdPpal")));
      ordinal_ = L(V(*d, QStringLiteral("Id_Ordinal")));
      formu_ = V(*d, QStringLiteral("frm_Formu")).toString();
      const QString k = ClaveDelFormulario();
      const QVariantList vk = ValoresDelFormulario();
      Paso([&] {
        // The sequence number is sent twice: first for the placeholder in the select list, then in
        // the condition. The order is sequence, procedure values, parcel, sequence, form code.
        Nodo(P(), QStringLiteral("formulario912"),
             QStringLiteral("SELECT '912' AS 'tipo', ? AS 'numeroSecuencia',frm_Data AS 'fechaConstruccion/' "
                            "FROM FormuDatas WHERE ") +
                 ClaveTramite() + QStringLiteral(" And Id_OrdPPal=? And Id_Ordinal=? And frm_Formu=?"),
             QVariantList{qlonglong(ordinal_)} + ValoresTramite() + QVariantList{qlonglong(parcela_), qlonglong(ordinal_), formu_});
      });
      QDomElement f912 = Ultimo(P());
      Paso([&] {
        auto i = Abrir(QStringLiteral("SELECT * FROM FormuValores912 WHERE ") + k +
                       QStringLiteral(" Order by Id_Caracter,Id_Valor"),
                       vk);
        for (; !i->EOF_(); i->MoveNext()) {
          // The conservation state is part of the condition, so the same characteristic and value
          // recorded in two states give two pairs of elements. Both statements share cond and p,
          // which keeps a pair on the same data.
          const QString cond = k + QStringLiteral(" And Id_Caracter=? And Id_Valor=? And frm_EstCons=?");
          const QVariantList p = QVariantList(vk) << qlonglong(L(V(*i, QStringLiteral("Id_Caracter"))))
                                                  << qlonglong(L(V(*i, QStringLiteral("Id_Valor")))) << V(*i, QStringLiteral("frm_EstCons"));
          Paso([&] {
            Nodo(f912, QStringLiteral("caracteristicaSimple"),
                 QStringLiteral("SELECT Id_Caracter AS 'codigoCaracteristica' FROM FormuValores912 WHERE ") + cond, p);
            Nodo(Ultimo(f912), QStringLiteral("valorCaracteristica"),
                 QStringLiteral("SELECT Id_Valor AS 'codigo', frm_NoMed AS 'longNoMedianero/L11D2', "
                                "frm_Med AS 'longMedianero/L11D2', frm_EstCons AS 'estadoConservacion', "
                                "frm_Data AS 'data/', frm_Canti AS 'cantidad', frm_Capa AS 'capacidad/L13D4' "
                                "FROM FormuValores912 WHERE ") +
                     cond,
                 p);
          });
        }
        i->Close();
      });
      Paso([&] {
        auto pl = Abrir(QStringLiteral("SELECT * FROM FormuPlantaciones912 WHERE ") + k +
                        QStringLiteral(" Order by Id_Planta,Id_Variedad"),
                        vk);
        for (; !pl->EOF_(); pl->MoveNext()) {
          Paso([&] {
            // The condition is spelled out here instead of using k: procedure, parcel, sequence,
            // plant and variety, with the values in that order. A plant with two varieties gives
            // two elements.
            Nodo(f912, QStringLiteral("plantaciones"),
                 QStringLiteral("SELECT Id_Produccion AS 'codigo', Id_Planta AS 'tipoPlanta', "
                                "Id_Variedad AS 'variedad', frm_Ha AS 'superficieHa/L13D4', frm_A AS 'superficieA/L13D4', "
                                "frm_Ca AS 'superficieCa/L13D4', frm_EstCons AS 'estadoConservacion' "
                                "FROM FormuPlantaciones912 WHERE ") + ClaveTramite() +
                     QStringLiteral(" And Id_OrdPpal= ? And Id_Ordinal=? And Id_Planta=?  And Id_Variedad=?"),
                 ValoresTramite() << qlonglong(parcela_) << qlonglong(ordinal_) << V(*pl, QStringLiteral("Id_Planta"))
                                  << V(*pl, QStringLiteral("Id_Variedad")));
          });
        }
        pl->Close();
      });
    }
    d->Close();
  });
}

// The container is written when the first read finds a row; Parcela calls this for class 13, type
// 3. for_Ordinal gives the order of the units and also picks the row, so units with the same
// subparcel number stay apart.
void EscritorTramite::Formulario908() {
  Paso([&] {
    const QString filtro = FiltroParcela();
    auto rs = Abrir(QStringLiteral("SELECT * FROM Formulario908 ") + filtro + QStringLiteral(" Order by for_Ordinal"),
                    ValoresParcela());
    if (!rs->EOF_()) Nodo(P(), QStringLiteral("formulario908"));
    for (; !rs->EOF_(); rs->MoveNext()) {
      const qlonglong ord = L(V(*rs, QStringLiteral("for_Ordinal")));
      Paso([&] {
        Nodo(Ultimo(P()), QStringLiteral("subParcelaUnidad"),
             QStringLiteral("Select for_SubParc AS 'nroSubParcela', for_Tipo AS 'tipoUnidad', for_Formu AS 'formularioUnidad', "
                            "for_TipoSup AS 'tipoSuperfUnidad', for_SupApl AS 'superfUnidad/L13D4' From Formulario908 Where ") + ClaveParcela() +
                 QStringLiteral(" And for_Ordinal=? Order by for_SubParc,for_Ordinal"),
             ValoresParcela() << ord);
      });
    }
    rs->Close();
  });
}

// Works from parcela_, which still holds the current parcel after the form methods have moved
// ordinal_. The ordinals come from a read by parcel alone, and the pair of parcel and ori_Ordinal
// then selects the row for an antecedentesEmpadronamiento. A parcel with no rows adds nothing.
void EscritorTramite::Origenes() {
  Paso([&] {
    const QString desde = QStringLiteral("FROM Origenes WHERE ") + ClaveTramite();
    const qlonglong parcela = parcela_;
    for (const FilaLote& o :
         Filas({QStringLiteral("*"), desde, {QStringLiteral("Id_Ordinal")}, QStringLiteral("ori_Ordinal")}, {parcela})) {
      const qlonglong ord = L(V(o, QStringLiteral("ori_Ordinal")));
      Paso([&] {
        NodoLote(P(), QStringLiteral("antecedentesEmpadronamiento"),
                 {QStringLiteral("ori_Pdo AS 'partido', ori_Pda AS 'partida'"), desde,
                  {QStringLiteral("Id_Ordinal"), QStringLiteral("ori_Ordinal")}},
                 {parcela, ord});
      });
    }
  });
}

}  // namespace kvx::transfer
