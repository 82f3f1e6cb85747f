// "Ubicar Plano" in the sketch and the scheme windows with drawings in a
// folder of the test and the dialog service's scripted file dialog, and the
// scheme step's Finalizar.

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

#include "exchange/Exchange.h"
#include "platform/forms/Arbol.h"
#include "platform/forms/FrmBotones.h"
#include "platform/forms/GrillaDatos.h"
#include "platform/prueba/Teclas.h"
#include "platform/xml/Zip.h"
#include "schema/Esquema.h"
#include "transfer/Paquete.h"
#include "sections/drawing/tests/CroquisEntorno.h"

namespace kvx::sections::drawing {
namespace {

using namespace prueba;
using kvx::prueba::DondeEstanLasTeclas;
using kvx::prueba::Pulsar;

class PlanoCroquis : public EntornoCroquis {
 protected:
  long Documentos(const char* tipo) {
    return Contar("TramitesDocumentacion", "Id_Tramite=? And det_Tipo=?", {qlonglong(vgl_IdTramite), tipo});
  }
  QString Archivo(const char* tipo) { return Doc("det_Archivo", tipo).toString(); }
  QVariant Doc(const char* campo, const char* tipo = "Croquis") {
    return Valor(QString("Select %1 From TramitesDocumentacion Where Id_Tramite=? And det_Tipo=?").arg(campo),
                 {qlonglong(vgl_IdTramite), tipo});
  }
};

TEST_F(PlanoCroquis, UbicarEnElCroquis) {
  const QString blanco = U("Los Nombres de los Archivos No Pueden Contener Caracteres en Blanco") + CR + CR +
                         U("Renombre el Archivo y Reintente");
  const QString barras = U("Los Nombres de los Archivos No Pueden Contener Barras, Dos Puntos ni Caracteres de Control") + CR + CR;
  struct Caso {
    const char* nombre;
    std::function<void()> guion;  // files and answers
    QStringList cuadros;          // boxes, by their start
    const char* croquis;          // the "Croquis" row's file afterwards, "" none
  };
  const QString largo = QString(47, 'x') + ".dwg";  // 51 characters
  const Caso casos[] = {
      {"con su compañero", [&] { Guion().Archivo(Dibujo("LOTE12.dwg")); }, {}, "LOTE12.dwg"},
      {"PLANO.DXF y otra vez el diálogo",
       [&] {
         Guion().Archivo(Dibujo("PLANO.DXF", false)).Responder(vbOK).Archivo(Dibujo("PLANO.DWG"));
       },
       {U("Seleccione un Archivo con extensión 'DWG'")}, "PLANO.DWG"},
      {"nombre con blanco", [&] { Guion().Archivo(Dibujo("Lote 12.dwg")).Responder(vbOK); }, {blanco}, ""},
      {"carpeta con blanco", [&] { Guion().Archivo(Dibujo("LOTE12.dwg", true, planos_ + "/Mis Planos")); }, {}, "LOTE12.dwg"},
      {"sin compañero", [&] { Guion().Archivo(Dibujo("SOLO.dwg", false)).Responder(vbOK); }, {"No se encuentra archivo SOLO.sys."},
       ""},
      {"nombre de más de 50", [&] { Guion().Archivo(Dibujo(largo)).Responder(vbOK); },
       {"El Nombre del Archivo No Puede Superar los 50 Caracteres"}, ""},
      {"diálogo cancelado", [&] { Guion().Cancelar(); }, {}, ""},
      // a backslash or a colon would be a folder or a drive to the office
      // and the other installations: refused as a blank is
      {"nombre con barra invertida", [&] { Guion().Archivo(Dibujo("LOTE\\12.dwg")).Responder(vbOK); }, {barras}, ""},
      {"nombre con dos puntos", [&] { Guion().Archivo(Dibujo("LOTE:12.dwg")).Responder(vbOK); }, {barras}, ""},
      {"nombre con dos puntos seguidos", [&] { Guion().Archivo(Dibujo("PLANO..V2.dwg")); }, {}, "PLANO..V2.dwg"},
      {"dibujo que no se puede leer",
       [&] {
         QDir().mkpath(planos_ + "/ILEGIBLE.dwg");
         Guion().Archivo(planos_ + "/ILEGIBLE.dwg").Responder(vbOK);
       },
       {"No se puede"}, ""},
  };
  long id = 40;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Procedimiento(++id, 7, 702);
    Data("903", 1, 10.0, 0.0);
    Poligono(1, "903-1", "Cubierta", 10);
    PonerFinal("Si");
    EXPECT_TRUE(AbrirPaso("frmCroquis", [&](Ventana& w) {
      c.guion();
      Boton(w, "cmdUbica");
      const QStringList cuadros = Cuadros();
      ASSERT_EQ(cuadros.size(), c.cuadros.size()) << cuadros.join(" | ").toStdString();
      for (int i = 0; i < cuadros.size(); ++i) EXPECT_TRUE(cuadros[i].startsWith(c.cuadros[i])) << cuadros[i].toStdString();
      EXPECT_EQ(w.Ctl<GrillaDatos>("grdDatos")->FilasVisibles(), QString(c.croquis).isEmpty() ? 0 : 1);
      Boton(w, "cmdCancelar");
    }));
    EXPECT_EQ(Archivo("Croquis"), c.croquis);
    if (!QString(c.croquis).isEmpty()) {
      const QString ruta = Doc("det_Path").toString();
      EXPECT_TRUE(ruta.endsWith("/")) << ruta.toStdString();
      EXPECT_EQ(Doc("det_MarcaCAD").toString(), "Si");
      EXPECT_EQ(Doc("det_Hash").toString(), fgs_HashArchivo(c.croquis, ruta));
    }
    // A drawing that fails its verification leaves the procedure not final.
    EXPECT_EQ(Final(), QString(c.nombre) == "sin compañero" ? "No" : "Si");
  }
}

// One rule for a plan's file name alone, kept by the plan step, the package
// and the import of the package's script: a name the plan step attaches is
// packed under that name, written in the script, taken back by the import
// and named by the imported procedure's package, which asks for the plan
// again; once located it is packed again. A name that would be a folder or a
// drive elsewhere is refused by the plan step, and, as an older version
// attached it, by the package, which says why. A row without a name is named
// as one.
TEST_F(PlanoCroquis, UnNombreQueSeUbicaVuelveAEntrar) {
  const QString barras = U("Los Nombres de los Archivos No Pueden Contener Barras, Dos Puntos ni Caracteres de Control");
  struct Caso {
    const char* nombre;
    const char* falla;  // what the plan step and the package say of it; empty: located
  };
  const Caso casos[] = {
      {"PLANO..V2.dwg", ""},
      {"casa...dwg", ""},
      {"lote.DWG", ""},
      {"LOTE\\12.dwg", "lleva el carácter \"\\\" (U+005C)"},
      {"LOTE:12.dwg", "lleva el carácter \":\" (U+003A)"},
      {"LOTE\t12.dwg", "lleva el carácter U+0009"},
  };
  // one package of the open procedure into a folder of its own; the boxes it showed
  int corrida = 0;
  auto empaquetar = [&](QString* zip) {
    const QString salida = dir_.filePath(QStringLiteral("salida%1").arg(++corrida));
    QDir().mkpath(salida);
    Guion().Carpeta(salida).Responder(vbOK).Responder(vbOK);
    transfer::GenerarPaquete(transfer::LeerTramitePaquete(*vgo_Base, vgd_Cuit, vgl_IdTramite), QStringLiteral("plano"),
                             QStringLiteral("Clase 7"));
    const QStringList zips = QDir(salida).entryList({"*.zip"}, QDir::Files);
    *zip = zips.size() == 1 ? QDir(salida).filePath(zips.first()) : QString();
    return Cuadros();
  };
  auto ubicar = [&](const QString& ruta, bool aceptado) {
    Guion().Archivo(ruta);
    if (!aceptado) Guion().Responder(vbOK);
    EXPECT_TRUE(AbrirPaso("frmCroquis", [&](Ventana& w) {
      Boton(w, "cmdUbica");
      Boton(w, "cmdCancelar");
    }));
    return Cuadros();
  };
  // the header's choices the package's documents join with the catalog
  auto cabecera = [&] {
    Ejecutar("Update Tramites Set Id_NDD=2, Id_Profes=1, Id_OrigenTra=2, Id_Motivo=1 Where Id_Tramite=?",
             {qlonglong(vgl_IdTramite)});
  };
  schema::ReconstruirXTablas(*vgo_Base);  // the script's tables, as the start-up lists them
  long id = 60;
  for (const Caso& c : casos) {
    const QString nombre = U(c.nombre), falla = U(c.falla);
    SCOPED_TRACE(nombre.toStdString());
    Procedimiento(id += 10, 7, 702);  // the import takes the next number
    cabecera();
    Data("903", 1, 10.0, 0.0);
    Poligono(1, "903-1", "Cubierta", 10);
    PonerFinal("Si");
    const QString ruta = Dibujo(nombre);
    QString zip;
    if (!falla.isEmpty()) {
      const QStringList cuadros = ubicar(ruta, false);
      ASSERT_EQ(cuadros.size(), 1) << cuadros.join(" | ").toStdString();
      EXPECT_EQ(cuadros[0], barras + CR + CR + U("El nombre ") + nombre + u' ' + falla + u'.' + CR + CR +
                                U("Renombre el Archivo y Reintente"));
      EXPECT_EQ(Documentos("Croquis"), 0);
      Documento("Croquis", ruta);  // as an older version attached it
      const QStringList paquete = empaquetar(&zip);
      EXPECT_TRUE(zip.isEmpty());
      EXPECT_TRUE(paquete.value(0).contains(U("El plano ") + nombre + U(" del documento Croquis no está ubicado aquí: su "
                                                                          "nombre no es el de un archivo de plano (") +
                                            falla + U(") y debe renombrarse: ubíquelo con el botón Ubicar Plano")))
          << paquete.join(" | ").toStdString();
      continue;
    }
    EXPECT_TRUE(ubicar(ruta, true).isEmpty());
    ASSERT_EQ(Archivo("Croquis"), nombre);
    // packed under its own name, and written in the script
    QStringList cuadros = empaquetar(&zip);
    ASSERT_FALSE(zip.isEmpty()) << cuadros.join(" | ").toStdString();
    const QStringList miembros = xml::MiembrosZip(zip);
    EXPECT_TRUE(miembros.contains(nombre)) << miembros.join(",").toStdString();
    QString script;
    for (const QString& m : miembros)
      if (m.startsWith("KVX-") && m.endsWith(".txt")) script = m;
    ASSERT_FALSE(script.isEmpty()) << miembros.join(",").toStdString();
    {
      QFile f(dir_.filePath(script));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(xml::LeerMiembroZip(zip, script));
    }
    // taken back by the import, as another installation takes it
    const long n = exchange::ImportarTramite(dir_.filePath(script));
    ASSERT_GT(n, 0) << Cuadros().join(" | ").toStdString();
    EXPECT_TRUE(Cuadros().isEmpty());
    vgl_IdTramite = n;
    EXPECT_EQ(Archivo("Croquis"), nombre);
    // its package names the plan and asks for it
    cuadros = empaquetar(&zip);
    EXPECT_TRUE(zip.isEmpty());
    EXPECT_TRUE(cuadros.value(0).contains(U("El plano ") + nombre + U(" del documento Croquis no está ubicado aquí (un "
                                                                        "trámite importado no trae la carpeta de sus planos)")))
        << cuadros.join(" | ").toStdString();
    // located again here, it is packed again
    PonerFinal("Si");
    EXPECT_TRUE(ubicar(ruta, true).isEmpty());
    cuadros = empaquetar(&zip);
    ASSERT_FALSE(zip.isEmpty()) << cuadros.join(" | ").toStdString();
    EXPECT_TRUE(xml::MiembrosZip(zip).contains(nombre));
  }
  // a row without a name (an imported one: the script writes a Null name as
  // '') is named as what it is
  Procedimiento(id += 10, 7, 702);
  cabecera();
  PonerFinal("Si");
  Documento("Croquis", planos_ + "/");
  Ejecutar("Update TramitesDocumentacion Set det_Path=Null Where Id_Tramite=?", {qlonglong(vgl_IdTramite)});
  QString zip;
  const QStringList cuadros = empaquetar(&zip);
  EXPECT_TRUE(zip.isEmpty());
  EXPECT_TRUE(cuadros.value(0).contains(U("El documento Croquis no nombra ningún archivo de plano: ubíquelo con el botón "
                                          "Ubicar Plano de la ventana Datos del Plano.")))
      << cuadros.join(" | ").toStdString();
  EXPECT_FALSE(cuadros.join(" | ").contains("El plano  del")) << cuadros.join(" | ").toStdString();
}

// A second drawing replaces the sketch's and the scheme's rows in one
// transaction; another kind of document stays. A failing write keeps the
// rows as they were.
TEST_F(PlanoCroquis, SegundoPlanoYFallaAlGuardar) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 10.0, 0.0);
  Poligono(1, "903-1", "Cubierta", 10);
  Documento("Croquis", Dibujo("VIEJO.dwg"));
  Documento("Esquema", Dibujo("ESQUEMA.dwg"));
  Documento("Plano", Dibujo("IMPORTADO.dwg"));
  EXPECT_TRUE(AbrirPaso("frmCroquis", [&](Ventana& w) {
    Guion().Archivo(Dibujo("NUEVO.dwg"));
    Boton(w, "cmdUbica");
    EXPECT_EQ(Documentos("Croquis"), 1);
    EXPECT_EQ(Archivo("Croquis"), "NUEVO.dwg");
    EXPECT_EQ(Documentos("Esquema"), 0);
    EXPECT_EQ(Documentos("Plano"), 1);
    Nativo("CREATE TRIGGER falla BEFORE INSERT ON TramitesDocumentacion BEGIN SELECT RAISE(ABORT, 'escritura rechazada'); END");
    Guion().Archivo(Dibujo("OTRO.dwg")).Responder(vbOK);
    Boton(w, "cmdUbica");
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 1);
    EXPECT_TRUE(cuadros[0].contains("escritura rechazada"));
    EXPECT_EQ(Archivo("Croquis"), "NUEVO.dwg");
    EXPECT_EQ(vgo_Base->NivelTransaccion(), 0);
    Boton(w, "cmdCancelar");
  }));
}

// What the window's mode allows, and class 20 writing the missing companion.
TEST_F(PlanoCroquis, CondicionesYClase20) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 10.0, 0.0);
  EXPECT_TRUE(AbrirPaso("frmCroquis", [&](Ventana& w) {
    // Accessions but no polygon.
    Guion().Responder(vbOK);
    Boton(w, "cmdUbica");
    EXPECT_EQ(Cuadros(), QStringList{"Primero Cargue los Datos de los Poligonos"});
    // A polygon being added.
    Agregar(w, "1", "0", "903-1", "Cubierta", "10");
    Guion().Responder(vbOK);
    Boton(w, "cmdUbica");
    EXPECT_EQ(Cuadros(), QStringList{U("Primero Confirme los Datos que se están Modificando o Agregando")});
    Boton(w, "cmdMant(4)");
    Boton(w, "cmdCancelar");
  }));

  Tramite(2, 20, 2001);
  Parcela(1);
  Fila("Formularios", 1, {"frm_Formu", "903", "frm_Estado", "Cargada"});  // loaded, with no dated row
  const QString ruta = Dibujo("C20.dwg", false);
  Guion().Responder(vbOK);
  EXPECT_TRUE(AbrirPaso("frmCroquis", [&](Ventana& w) {
    Cuadros();  // the opening's notice that there are no accessions (answered below)
    // No polygons and no accessions: the dialog opens.
    Guion().Archivo(ruta);
    Boton(w, "cmdUbica");
    EXPECT_TRUE(Cuadros().isEmpty());
    Boton(w, "cmdCancelar");
  }));
  QFile companion(planos_ + "/C20.sys");
  ASSERT_TRUE(companion.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(companion.readAll()).trimmed(), fgs_HashArchivo("C20.dwg", planos_));
  EXPECT_EQ(Archivo("Croquis"), "C20.dwg");
}

// The scheme step: attach, re-attach, and Finalizar's checks.
TEST_F(PlanoCroquis, Esquema) {
  const QString completar = U("Complete los Datos Solicitados.");
  // Class 20 without a drawing completes the step.
  Tramite(1, 20, 2001);
  vgb_Cancelo = true;
  EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
    EXPECT_EQ(w.Caption(), "Plano");
    Boton(w, "cmdSiguiente");
  }));
  EXPECT_FALSE(vgb_Cancelo);

  // Another class: refused until a drawing is attached, then completed.
  Tramite(2, 3, 301);
  PonerFinal("Si");
  EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
    Guion().Responder(vbOK);
    Boton(w, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{completar});
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Final(), "No");
    EXPECT_TRUE(w.isVisible());
    Guion().Archivo(Dibujo("ESQ.dwg"));
    Boton(w, "cmdUbica");
    auto* g = w.Ctl<GrillaDatos>("grdDatos");
    EXPECT_EQ(g->FilasVisibles(), 1);
    EXPECT_EQ(g->Columns(0).Caption, U("Ubicación"));
    EXPECT_EQ(g->Texto(0, 1), "ESQ.dwg");
    Boton(w, "cmdSiguiente");
  }));
  EXPECT_FALSE(vgb_Cancelo);
  EXPECT_TRUE(Cuadros().isEmpty());

  // The CAD step marked it; a new drawing updates the row and clears the mark.
  Ejecutar("Update TramitesDocumentacion Set det_MarcaCAD='Si'");
  EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
    Guion().Archivo(Dibujo("ESQ2.dwg"));
    Boton(w, "cmdUbica");
    Boton(w, "cmdCancelar");
  }));
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_EQ(Documentos("Esquema"), 1);
  EXPECT_EQ(Archivo("Esquema"), "ESQ2.dwg");
  EXPECT_EQ(Doc("det_MarcaCAD", "Esquema").toString(), "No");

  // The drawing moved away, then its folder gone.
  QFile::remove(planos_ + "/ESQ2.dwg");
  PonerFinal("Si");
  vgb_Cancelo = false;
  EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
    Guion().Responder(vbOK);
    Boton(w, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{U("Error: El Archivo ESQ2.dwg No se Encuentra") + CR + CR +
                                     U("Seleccione la Ubicación del Archivo Nuevamente.")});
    EXPECT_EQ(Final(), "No");
    Boton(w, "cmdCancelar");
  }));
  PonerFinal("Si");
  vgb_Cancelo = false;
  Ejecutar("Update TramitesDocumentacion Set det_Path='/no/existe/'");
  EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
    Guion().Responder(vbOK);
    Boton(w, "cmdSiguiente");
    EXPECT_EQ(Cuadros(), QStringList{U("La Ubicación No Existe en el Equipo. Reubique el Archivo de Plano")});
    EXPECT_EQ(Final(), "Si");
    EXPECT_FALSE(vgb_Cancelo);
    Boton(w, "cmdCancelar");
  }));
}

// "Plano" by keys alone: Enter on "Ubicar Plano", the drawing chosen (or the
// chooser cancelled, or the drawing refused for its missing companion), and
// the keys are still in the window and on the button: Tab reaches
// "Finalizar" and Enter there closes the step.
TEST_F(PlanoCroquis, EsquemaPorTeclado) {
  struct Caso {
    const char* que;
    bool elegido;     // a drawing chosen (else the chooser cancelled)
    bool companion;   // with its .sys
    int cuadros;      // boxes answered on the way
    bool adjunto;     // the row "PLANO.dwg" shows
  };
  const Caso casos[] = {
      {"elegido", true, true, 0, true},
      {"cancelado", false, true, 0, false},
      {"sin .sys", true, false, 1, false},
  };
  Tramite(1, 3, 301);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Ejecutar("Delete From TramitesDocumentacion");
    QFile::remove(planos_ + "/PLANO.sys");
    const QString dibujo = Dibujo("PLANO.dwg", c.companion);
    vgb_Cancelo = true;
    EXPECT_TRUE(AbrirPaso("frmEsquemaGrafico", [&](Ventana& w) {
      auto* ubica = w.Ctl<QPushButton>("cmdUbica");
      ubica->setFocus(Qt::TabFocusReason);
      if (c.elegido) Guion().Archivo(dibujo);
      else Guion().Cancelar();
      for (int i = 0; i < c.cuadros; ++i) Guion().Responder(vbOK);
      ASSERT_TRUE(Pulsar(Qt::Key_Return)) << DondeEstanLasTeclas();
      EXPECT_EQ(w.Ctl<GrillaDatos>("grdDatos")->FilasVisibles(), c.adjunto ? 1 : 0);
      EXPECT_EQ(QApplication::activeWindow(), &w) << DondeEstanLasTeclas();
      EXPECT_EQ(QApplication::focusWidget(), ubica) << DondeEstanLasTeclas();
      ASSERT_TRUE(Pulsar(Qt::Key_Tab)) << DondeEstanLasTeclas();
      EXPECT_EQ(QApplication::focusWidget(), w.Buscar("cmdSiguiente")) << DondeEstanLasTeclas();
      if (!c.adjunto) {
        Guion().Responder(vbOK);  // "Complete los Datos Solicitados."
        ASSERT_TRUE(Pulsar(Qt::Key_Return)) << DondeEstanLasTeclas();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.Buscar("cmdSiguiente")) << DondeEstanLasTeclas();
        Boton(w, "cmdCancelar");
        return;
      }
      ASSERT_TRUE(Pulsar(Qt::Key_Return)) << DondeEstanLasTeclas();
      EXPECT_FALSE(w.isVisible()) << "Finalizar by Enter left the step open";
    }));
    EXPECT_EQ(vgb_Cancelo, !c.adjunto);
    EXPECT_EQ(Documentos("Esquema"), c.adjunto ? 1 : 0);
    Cuadros();
  }
}

}  // namespace
}  // namespace kvx::sections::drawing

namespace kvx::sections::drawing {
namespace {

// Every caption of the three windows fits its control.
TEST_F(PlanoCroquis, RotulosCaben) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 10.0, 0.0);
  for (const char* paso : {"frmCroquis", "frmCroquisRural", "frmEsquemaGrafico"}) {
    SCOPED_TRACE(paso);
    EXPECT_TRUE(AbrirPaso(paso, [&](Ventana& w) {
      for (QWidget* c : w.Controles()) {
        QString texto;
        if (auto* l = qobject_cast<QLabel*>(c)) texto = l->text();
        else if (auto* b = qobject_cast<QPushButton*>(c)) texto = b->text().remove('&');
        if (texto.isEmpty() || !c->isVisible()) continue;
        EXPECT_LE(c->fontMetrics().horizontalAdvance(texto), c->width()) << c->objectName().toStdString();
      }
      Boton(w, "cmdCancelar");
    }));
  }
}

// "Finalizar" of the sketch windows and of the scheme step is a picture
// button: it shows the program's finishing picture over its caption. Their
// yellow notes show whole, without scroll arrows.
TEST_F(PlanoCroquis, FinalizarConSuImagenYNotasEnteras) {
  Procedimiento(1, 7, 702);
  Data("903", 1, 10.0, 0.0);
  const QImage fin = Instancia<frm_botones>().imgIconos->Item("F").toImage();
  ASSERT_FALSE(fin.isNull());
  for (auto [paso, boton] : {std::pair{"frmCroquis", "cmdCerrar"}, std::pair{"frmCroquisRural", "cmdCerrar"},
                             std::pair{"frmEsquemaGrafico", "cmdSiguiente"}}) {
    SCOPED_TRACE(paso);
    EXPECT_TRUE(AbrirPaso(paso, [&](Ventana& w) {
      auto* b = w.Ctl<QPushButton>(boton);
      EXPECT_EQ(b->text(), "Finalizar");
      EXPECT_EQ(b->icon().pixmap(fin.size()).toImage(), fin);
      // The yellow notes fit: no scroll arrows beside them.
      for (auto* nota : w.findChildren<QPlainTextEdit*>())
        if (nota->isVisible()) {
          EXPECT_FALSE(nota->verticalScrollBar()->isVisible()) << nota->objectName().toStdString();
        }
      Boton(w, "cmdCancelar");
    }));
  }
}

}  // namespace
}  // namespace kvx::sections::drawing
