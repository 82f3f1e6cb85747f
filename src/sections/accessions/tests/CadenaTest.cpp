// The step chain on three small step windows: one step up at a time, the
// modal depth flat however many steps and Anterior presses are walked, every
// window unloaded when the chain returns, the sub-step one level deeper, the
// guard of the handlers, the Siguiente/Finalizar tags, and the openers table.

#include <QPushButton>

#include "common/Contexto.h"
#include "platform/forms/Etiqueta.h"
#include "platform/forms/OtrosControles.h"
#include "sections/Cadena.h"
#include "sections/PasoCadena.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::accessions {
namespace {

using namespace kvx::forms;
using prueba::EntornoSeccion;

// A step with Siguiente, Anterior and Finalizar, each handing over as the
// wizard's steps do.
class PasoPrueba : public Ventana {
 public:
  std::function<void(PasoPrueba&)> siguiente, anterior, finalizar;
  explicit PasoPrueba(const char* nombre) {
    setObjectName(nombre);
    using T = TipoControl;
    Declarar({
        {"cmdSiguiente", T::CommandButton, "Siguiente", 100, 100, 975, 675, kTagOfrecido},
        {"cmdCerrar", T::CommandButton, "Finalizar", 100, 100, 975, 675, kTagOculto},
        {"cmdAnterior", T::CommandButton, "Anterior", 100, 900, 975, 675, ""},
    });
    SetTamanioTwips(1400, 1700);
    connect(Ctl<QPushButton>("cmdSiguiente"), &QPushButton::clicked, this, [this] { Proteger([this] { siguiente(*this); }); });
    connect(Ctl<QPushButton>("cmdAnterior"), &QPushButton::clicked, this, [this] { Proteger([this] { anterior(*this); }); });
    connect(Ctl<QPushButton>("cmdCerrar"), &QPushButton::clicked, this, [this] { Proteger([this] { finalizar(*this); }); });
  }
};
// Their handlers as a building form's steps hand over; the last step closes a
// row: the next one, or the end after the last.
struct PasoUno : PasoPrueba { PasoUno(); };
struct PasoDos : PasoPrueba { PasoDos(); };
struct PasoTres : PasoPrueba { PasoTres(); };
PasoUno::PasoUno() : PasoPrueba("PasoUno") {
  siguiente = [](PasoPrueba& p) { Cadena::Seguir<PasoDos>(p); };
  anterior = [](PasoPrueba& p) { Cadena::Terminar(p); };
}
PasoDos::PasoDos() : PasoPrueba("PasoDos") {
  siguiente = [](PasoPrueba& p) { Cadena::Seguir<PasoTres>(p); };
  anterior = [](PasoPrueba& p) { Cadena::Seguir<PasoUno>(p); };
}
PasoTres::PasoTres() : PasoPrueba("PasoTres") {
  anterior = [](PasoPrueba& p) { Cadena::Seguir<PasoDos>(p); };
  finalizar = [](PasoPrueba& p) {
    if (Cadena::FilaSiguiente()) Cadena::Terminar(p);
    else Cadena::Seguir<PasoUno>(p, Salida::Descargar);
  };
}

class CadenaPasos : public EntornoSeccion {
 protected:
  void TearDown() override {
    Ventana::AlMostrarModal({});
    EntornoSeccion::TearDown();
  }
  // Drives the chain: each step shown answers the next gesture of `gestos`
  // ("PasoUno>" = Siguiente on PasoUno, "<" Anterior, "F" Finalizar).
  QStringList Recorrer(const QStringList& gestos) {
    QStringList vistos;
    int i = 0;
    Ventana::AlMostrarModal([&](Ventana& w) {
      vistos << w.objectName();
      EXPECT_EQ(Cadena::Profundidad(), 1) << w.objectName().toStdString();
      if (i >= gestos.size()) {
        ADD_FAILURE() << "no gesture left for " << w.objectName().toStdString();
        w.Unload();
        return;
      }
      const QString g = gestos[i++];
      EXPECT_TRUE(g.startsWith(w.objectName())) << g.toStdString() << " shown " << w.objectName().toStdString();
      const QChar c = g.back();
      Boton(w, c == u'>' ? "cmdSiguiente" : c == u'<' ? "cmdAnterior" : "cmdCerrar");
    });
    Cadena::Recorrer<PasoUno>();
    Ventana::AlMostrarModal({});
    EXPECT_EQ(i, gestos.size());
    return vistos;
  }
};

TEST_F(CadenaPasos, UnPasoALaVezYLaProfundidadNoCrece) {
  // Three rows, each walked forward with an Anterior on the way, then closed.
  vgl_CantData = 3;
  vgl_NroData = 0;
  QStringList gestos;
  for (int fila = 0; fila < 3; ++fila)
    gestos << "PasoUno>" << "PasoDos>" << "PasoTres<" << "PasoDos<" << "PasoUno>" << "PasoDos>" << "PasoTresF";
  const QStringList vistos = Recorrer(gestos);
  EXPECT_EQ(vistos.size(), 21);
  EXPECT_EQ(vgl_NroData, 2);
  EXPECT_EQ(Cadena::ProfundidadMaxima(), 1);
  EXPECT_FALSE(Cadena::EnCurso());
  EXPECT_EQ(Cadena::Profundidad(), 0);
  // The chain returned: none of its windows stays loaded.
  EXPECT_FALSE(EstaCargada<PasoUno>());
  EXPECT_FALSE(EstaCargada<PasoDos>());
  EXPECT_FALSE(EstaCargada<PasoTres>());
}

TEST_F(CadenaPasos, CualquierSalidaDescargaTodo) {
  // Ended from the first step after going forward and back: the hidden steps go too.
  Recorrer({"PasoUno>", "PasoDos>", "PasoTres<", "PasoDos<", "PasoUno<"});
  EXPECT_FALSE(EstaCargada<PasoDos>());
  EXPECT_FALSE(EstaCargada<PasoTres>());
  // A step closed from its title bar ends the chain too.
  Ventana::AlMostrarModal([](Ventana& w) {
    if (w.objectName() == "PasoUno") Boton(w, "cmdSiguiente");
    else w.close();
  });
  Cadena::Recorrer<PasoUno>();
  EXPECT_FALSE(EstaCargada<PasoUno>());
  EXPECT_FALSE(Cadena::EnCurso());
}

TEST_F(CadenaPasos, SubPasoUnNivelMasYGuardia) {
  int dentro = -1;
  Instancia<PasoDos>().siguiente = [&](PasoPrueba&) { Cadena::SubPaso(Instancia<PasoTres>()); };
  Instancia<PasoTres>().finalizar = [&](PasoPrueba& p) {
    dentro = Cadena::Profundidad();
    p.Unload();
  };
  // A handler whose statement fails: the error once, the step still up.
  Instancia<PasoUno>().anterior = [](PasoPrueba&) { vgo_Base->Ejecutar("Delete From TablaQueNoExiste"); };
  int errores = 0;
  Ventana::AlMostrarModal([&](Ventana& w) {
    if (w.objectName() == "PasoUno") {
      Guion().Responder(vbOK);
      Boton(w, "cmdAnterior");
      errores = Cuadros().size();
      EXPECT_TRUE(w.isVisible());
      Boton(w, "cmdSiguiente");
    } else if (w.objectName() == "PasoDos") {
      Boton(w, "cmdSiguiente");  // the sub-step shows and returns
      EXPECT_TRUE(w.isVisible());
      Boton(w, "cmdAnterior");
    } else if (w.objectName() == "PasoTres") {
      Boton(w, "cmdCerrar");
    }
  });
  // PasoUno: error, Siguiente; PasoDos: sub-step, Anterior; PasoUno again ends.
  int vueltas = 0;
  Instancia<PasoDos>().anterior = [&](PasoPrueba& p) {
    ++vueltas;
    Cadena::Terminar(p);
  };
  Cadena::Recorrer<PasoUno>();
  EXPECT_EQ(errores, 1);
  EXPECT_EQ(dentro, 2);
  EXPECT_EQ(vueltas, 1);
  EXPECT_EQ(Cadena::ProfundidadMaxima(), 2);
}

TEST_F(CadenaPasos, OfrecerReescribeLasEtiquetas) {
  auto& p = Instancia<PasoUno>();
  Ofrecer(p, true);
  EXPECT_EQ(Tag(p.Buscar("cmdCerrar")), ";ACC=>;ENABLED=%0%;VISIBLE=%0%;");
  EXPECT_EQ(Tag(p.Buscar("cmdSiguiente")), ";ACC=>;ENABLED=%0%;VISIBLE=;");
  Ofrecer(p, false);
  EXPECT_EQ(Tag(p.Buscar("cmdCerrar")), ";ACC=>;ENABLED=%0%;VISIBLE=;");
  EXPECT_EQ(Tag(p.Buscar("cmdSiguiente")), ";ACC=>;ENABLED=%0%;VISIBLE=%0%;");
  p.Unload();
}

TEST_F(CadenaPasos, TablaDeAbridores) {
  EXPECT_EQ(CodigosPropios(), (QStringList{"911", "912", "915"}));
  // The rural forms' library may have registered its own opener: kept aside
  // and put back at the end.
  const AbridorFormulario propio = AbridorDe("912");
  RegistrarFormulario("912", AbridorDeCadena<PasoUno>());
  ASSERT_TRUE(AbridorDe("912"));
  Ventana::AlMostrarModal([](Ventana& w) { Boton(w, "cmdAnterior"); });
  AbridorDe("912")();
  EXPECT_FALSE(EstaCargada<PasoUno>());
  RegistrarFormulario("912", {});
  EXPECT_FALSE(AbridorDe("912"));
  RegistrarFormulario("912", propio);
}

// The ticked items of a list replace the rows stored under their key, and
// only those: another characteristic's and another dated row's stay.
TEST_F(CadenaPasos, LasTildesReemplazanLasFilasDeSuClave) {
  Tramite(7, 1, 101);
  Parcela(1);
  ParcelaActual(1);
  vgs_Formu = "903";
  vgo_Fila.ordinal = 1;
  const QString fila = "Insert Into FormuValores (Cuit, Id_Tramite, Id_OrdPpal, frm_Formu, Id_Ordinal, Id_Caracter, "
                       "Id_Valor) Values (?, 7, 1, '903', ?, ?, ?)";
  Ejecutar(fila, {prueba::kCuit, 1, 4, 40});  // replaced
  Ejecutar(fila, {prueba::kCuit, 1, 5, 50});  // another characteristic
  Ejecutar(fila, {prueba::kCuit, 2, 4, 40});  // another dated row
  ListaChequeo lista;
  for (int v : {41, 42, 43}) lista.AddItem(QString::number(v), v);
  lista.SetSelected(0, true);
  lista.SetSelected(2, true);
  int tildados = -1;
  EXPECT_TRUE(EnTransaccion([&] {
    tildados = EscribirTildes("FormuValores", ColumnasFila() << "Id_Caracter", ClaveFila() << 4, "Id_Valor", lista,
                              {{"frm_Rubro", 2}});
  }));
  EXPECT_EQ(tildados, 2);
  EXPECT_EQ(Contar("FormuValores", "Id_Ordinal=1 And Id_Caracter=4 And Id_Valor In (41, 43) And frm_Rubro=2"), 2);
  EXPECT_EQ(Contar("FormuValores", "Id_Ordinal=1 And Id_Caracter=4"), 2);
  EXPECT_EQ(Contar("FormuValores", "Id_Ordinal=1 And Id_Caracter=5 And Id_Valor=50"), 1);
  EXPECT_EQ(Contar("FormuValores", "Id_Ordinal=2 And Id_Valor=40"), 1);
  // Nothing ticked: the key's rows go.
  lista.SetSelected(0, false);
  lista.SetSelected(2, false);
  EXPECT_TRUE(EnTransaccion([&] {
    tildados = EscribirTildes("FormuValores", ColumnasFila() << "Id_Caracter", ClaveFila() << 4, "Id_Valor", lista);
  }));
  EXPECT_EQ(tildados, 0);
  EXPECT_EQ(Contar("FormuValores", "Id_Ordinal=1 And Id_Caracter=4"), 0);
  EXPECT_EQ(Contar("FormuValores"), 2);
}

}  // namespace
}  // namespace kvx::sections::accessions
