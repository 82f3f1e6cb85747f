// The CAD step as a user goes through it: from the navigator's Siguiente (or
// the step's opener), Aceptar or Cancelar, the wait for the stand-in CAD
// program, and what lands in the exchange files and the scheme's CAD mark.

#include <fcntl.h>
#include <shapefil.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <list>
#include <map>

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "declaration/Enlaces.h"
#include "declaration/frmLista.h"
#include "platform/db/Funciones.h"
#include "platform/forms/Ventana.h"
#include "platform/prueba/IdiomaArgentino.h"
#include "sections/prueba/EntornoSeccion.h"

namespace kvx::sections::drawing {
namespace {

using namespace kvx::forms;
using prueba::kCuit;

const QString kAguarde = QStringLiteral("Aguarde a que se Cierre la Aplicación CAD");
const QString kNoFinalizo = QStringLiteral(
    "La Comunicación con la Aplicación CAD NO Finalizó Correctamente.\r\rRealice los Pasos del Intercambio de Datos "
    "Nuevamente.");
const QString kSinPrograma = QStringLiteral("No se Encuentra la Instalación de la Aplicación CAD.");
const QString kPregunta = QStringLiteral("Trámite Finalizado - Vuelve a la Pantalla Inicial ?");

// Sets an environment variable for the life of a test and puts it back.
struct Variable {
  Variable(const Variable&) = delete;
  Variable(const char* n, const QString& v) : nombre(n), habia(qEnvironmentVariableIsSet(n)), antes(qgetenv(n)) {
    qputenv(n, v.toLocal8Bit());
  }
  ~Variable() {
    if (habia) qputenv(nombre, antes);
    else qunsetenv(nombre);
  }
  const char* nombre;
  bool habia;
  QByteArray antes;
};

using Registro = std::map<QString, QString>;

class Cad : public prueba::EntornoSeccion {
 protected:
  void SetUp() override {
    EntornoSeccion::SetUp();
    config_ = dir_.filePath("config");
    variables_.emplace_back("XDG_CONFIG_HOME", config_);
    variables_.emplace_back("XDG_DATA_HOME", dir_.filePath("data"));
    variables_.emplace_back("XDG_CONFIG_DIRS", dir_.filePath("nada"));
    variables_.emplace_back("XDG_DATA_DIRS", dir_.filePath("nada") + ":/usr/local/share:/usr/share");
    variables_.emplace_back("CAD_CARPETA", programa_ + "/Cad");
    variables_.emplace_back("CAD_INFORME", informe());
    variables_.emplace_back("CAD_MODO", "confirmar");
    variables_.emplace_back("CAD_SEGUIR", "");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_);
    QDir().mkpath(dir_.filePath("planos"));
    QFile f(dibujo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dwg");
    esquemaAntes_ = declaration::AbridorPaso("frmEsquemaGrafico");
  }
  void TearDown() override {
    declaration::RegistrarPasoGrafico("frmEsquemaGrafico", esquemaAntes_);
    QFile(informe() + ".fin").open(QIODevice::WriteOnly);  // a stand-in still waiting ends
    QLocale::setDefault(QLocale::c());
    EntornoSeccion::TearDown();
    variables_.clear();
  }

  QString informe() const { return dir_.filePath("informe.txt"); }
  QString dibujo() const { return dir_.filePath("planos/pla'no.dwg"); }

  // The stand-in named by the program's setting for drawings.
  void ProgramaPorAjuste() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "KVX", "KVX");
    s.setValue("Programas/dwg", QStringLiteral(KVX_CAD_SUPLENTE));
    s.sync();
  }
  void Modo(const char* m) { qputenv("CAD_MODO", m); }

  // What the stand-in wrote down ("clave=valor" lines); empty when it never ran.
  std::map<QString, QString> Informe() {
    std::map<QString, QString> r;
    QFile f(informe());
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
      const int i = l.indexOf('=');
      r[l.left(i)] = l.mid(i + 1);
    }
    return r;
  }

  // A class 13 type `tipo` procedure with everything the CAD step reads.
  void Procedimiento(long tipo, bool antecedente = false) {
    Tramite(300, 13, 1300 + tipo);
    Parcela(1, {"det_Pdo", 45, "det_Pda", 1001, "det_PlPdo", "045", "det_PlOrd", "12", "det_PlAno", 1990, "det_Circ", 2,
                "det_Secc", "A", "det_MzaN", 5, "det_MzaL", "b", "det_ParN", 10, "det_ParL", "c", "det_Otros", true,
                "Id_EstadoC", 2});
    Fila("Domicilios", 1, {"dom_LocaU", "Mercedes", "dom_CalleU", "Calle 'A'", "dom_NumeroU", 123});
    Fila("Titulares", 1, {"tit_Ordinal", 1, "tit_Apell", "PEREZ", "tit_Nomb", "Ana", "tit_EsTitu", "Si", "tit_Calle",
                          "Mitre", "tit_Persona", 1});
    Fila("FechaMensura", -1, {"men_Fecha", QDate(2024, 3, 15)});
    Fila("PlanoObra", -1, {"pla_Texto", "Obra 1"});
    Fila("DatosProfesional", -1, {"pro_Nombre", "Ing. Gomez", "pro_Matricula", "M-1", "pro_Cuit", 20111111112.0,
                                  "pro_Profesion", "Agrimensor", "pro_Domicilio", "Calle 1"});
    Fila("DesigBienPH", 1);
    Fila("InscripDominioPH", -1, {"ide_TipoDom", 1, "ide_Descr", "Folio", "ide_NroDom", "345", "ide_AnioDom", 2001});
    if (antecedente) Fila("PlanoAntecedentePH", -1, {"ant_Pdo", "045", "ant_Orden", "77", "ant_Ano", 1985});
    Fila("Superficie", 1, {"sup_DomCat", "C", "sup_Metros", 12.5, "sup_TextoDis", "sin discrepancias"});
    Fila("Superficie", 1, {"sup_DomCat", "D", "sup_Metros", 11.25});
    Fila("LadosDominial", 1, {"lad_Ordinal", 1, "lad_Descr", "Linda con calle"});
    Fila("LadosParcela", 1, {"lad_Ordinal", 2, "Id_Rumbo", 3, "lad_Long", 20.5, "Id_CaraParc", 2, "lad_Descr", "Fondo"});
    Fila("LadosParcela", 1, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 10.25, "Id_CaraParc", 1, "lad_Descr", "Frente"});
    auto uf = [&](long ord, const char* nro, const char* planta, const char* pol, int destino) {
      Fila("PlanillaUF", ord, {"pla_NroUF", nro, "pla_Planta", planta, "pla_Poligono", pol, "pla_SupCub", 12.5,
                               "pla_SupSem", 0.0, "pla_TotPol", 12.5, "pla_TotUF", 30.0, "Id_DestinoUF", destino,
                               "Id_Estado", 1});
    };
    uf(1, "9", "PB", "1", 1);
    uf(2, "10", "01", "2", 1);
    uf(3, "10", "02", "3", 2);
    uf(4, "007", "PB", "4", 1);
    Fila("PlanillaUC", 1, {"pla_NroUC", "A", "pla_Planta", "SS", "pla_Poligono", "5", "pla_SupCub", 8.0, "pla_TotUC", 8.0,
                           "Id_DestinoUC", 4, "Id_Estado", 1});
    Fila("PlanillaSC", 1, {"pla_Planta", "PB", "pla_SupCub", 40.0, "pla_TotLib", 5.5, "pla_TotMT", 2.0});
    Fila("PlanillaSpEs", 2, {"pla_Ordinal", 1, "Id_Planilla", "UF", "pla_Planta", "02", "pla_Poligono", "",
                             "pla_Metros", 3.5});
    Fila("PlanillaSpEn", 1, {"pla_Ordinal", 1, "Id_Planilla", "SC", "pla_Planta", "01", "pla_Poligono", "7",
                             "pla_Metros", 2.25});
    Fila("PlanillaSpRa", 1, {"pla_Ordinal", 1, "Id_Planilla", "UC", "pla_Planta", "PB", "pla_Poligono", "5",
                             "pla_Metros", 1.5});
    Fila("NotasPH", 1, {"Id_Nota", 2, "not_Consta", false, "not_Texto", "Nota uno"});
    Fila("NotasPH", 2, {"Id_Nota", 1, "not_Consta", true, "not_Texto", "Nota dos"});
    Fila("TramitesDocumentacion", -1, {"det_Tipo", "Esquema", "det_Ordinal", 1, "det_Path", dir_.filePath("planos") + "/",
                                       "det_Archivo", "pla'no.dwg", "det_MarcaCAD", "No"});
    ParcelaActual(1);
  }

  QString Marca() {
    return Valor("Select det_MarcaCAD From TramitesDocumentacion Where Cuit=? And Id_Tramite=? And det_Tipo='Esquema'",
                 {kCuit, qlonglong(vgl_IdTramite)})
        .toString();
  }
  QString Final() {
    return Valor("Select tra_Final From Tramites Where Cuit=? And Id_Tramite=?", {kCuit, qlonglong(vgl_IdTramite)})
        .toString();
  }

  // Opens the step as the navigator does; `guion` drives the window.
  bool Paso(const std::function<void(Ventana&)>& guion) {
    auto abrir = declaration::AbridorPaso("frmCad");
    EXPECT_TRUE(bool(abrir)) << "frmCad registered";
    if (!abrir) return false;
    vgb_Cancelo = false;
    return AbrirModal(abrir, guion);
  }
  bool Aceptar() { return Paso([](Ventana& w) { Boton(w, "cmdAceptar"); }); }

  // The records of an exchange file, read with shapelib as the CAD side
  // reads them (in the C locale): character fields trimmed, numbers written
  // as the shortest decimal text.
  std::vector<Registro> Dbf(const QString& tabla) {
    kvx::prueba::NumerosEnC enC;
    std::vector<Registro> r;
    DBFHandle h = DBFOpen(QFile::encodeName(programa_ + "/Cad/" + tabla + ".dbf").constData(), "rb");
    EXPECT_NE(h, nullptr) << tabla.toStdString();
    if (!h) return r;
    for (int i = 0; i < DBFGetRecordCount(h); ++i) {
      if (DBFIsRecordDeleted(h, i)) continue;
      Registro f;
      for (int c = 0; c < DBFGetFieldCount(h); ++c) {
        char nombre[XBASE_FLDNAME_LEN_READ + 1] = {0};
        const DBFFieldType t = DBFGetFieldInfo(h, c, nombre, nullptr, nullptr);
        QString v;
        if (t != FTString && DBFIsAttributeNULL(h, i, c)) v = "(nulo)";
        else if (t == FTInteger || t == FTDouble) v = QString::number(DBFReadDoubleAttribute(h, i, c), 'g', 15);
        else v = QString::fromLatin1(DBFReadStringAttribute(h, i, c)).trimmed();
        f[QString::fromLatin1(nombre)] = v;
      }
      r.push_back(f);
    }
    DBFClose(h);
    return r;
  }
  // Column `col` of every record of `tabla`, joined by "|".
  QString Columna(const QString& tabla, const QString& col) {
    QStringList l;
    for (const Registro& f : Dbf(tabla)) l << (f.count(col) ? f.at(col) : QString("(sin columna)"));
    return l.join('|');
  }
  long Filas(const char* tabla) { return long(Dbf(tabla).size()); }

  QString config_;
  std::list<Variable> variables_;  // never moved: each puts its variable back once
  declaration::Abridor esquemaAntes_;
};

// From the navigator's Siguiente on a class 13 type 1 procedure: the scheme
// step passes, the CAD step fills the tables, starts the program with the
// drawing, waits for it and reads its answer back.
TEST_F(Cad, DesdeElNavegador) {
  struct Caso {
    const char* modo;
    const char* marca;
    const char* final;
    QStringList cuadros;
  };
  const Caso casos[] = {
      {"confirmar", "Si", "Si", {kAguarde, kPregunta}},
      {"minusculas", "Si", "Si", {kAguarde, kPregunta}},
      {"pendiente", "No", "No", {kAguarde, kNoFinalizo}},
      {"salir", "No", "No", {kAguarde, kNoFinalizo}},
  };
  Procedimiento(1);
  ProgramaPorAjuste();
  int esquemas = 0;
  declaration::RegistrarPasoGrafico("frmEsquemaGrafico", [&] { ++esquemas; });
  auto& lista = Navegador();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    QFile::remove(informe());
    Modo(c.modo);
    Cuadros();
    // the wait box is closed by the program's end, not by the script
    for (const QString& q : c.cuadros)
      if (q != kAguarde) Guion().Responder(q == kPregunta ? vbNo : vbOK);
    bool mostrada = false;
    Ventana::AlMostrarModal([&](Ventana& w) {
      mostrada = true;
      EXPECT_EQ(w.objectName(), "frmCad");
      EXPECT_EQ(w.Caption(), "Interface CAD");
      Boton(w, "cmdAceptar");
    });
    Boton(lista, "cmdSiguiente");
    Ventana::AlMostrarModal({});
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Cuadros(), c.cuadros);
    EXPECT_EQ(Marca(), c.marca);
    EXPECT_EQ(Final(), c.final);
    auto inf = Informe();
    EXPECT_EQ(inf["argumentos"], "1");
    EXPECT_EQ(inf["dibujo"], dibujo());
    if (QLatin1String(c.modo) != QLatin1String("salir")) {
      EXPECT_EQ(inf["control"], "_|_");
      EXPECT_EQ(inf["car_mens"], "1");
      EXPECT_EQ(inf["ladosCat"], "2");
    }
  }
  EXPECT_EQ(esquemas, 4);
}

// The program named by the desktop for image/vnd.dwg when the setting names none.
TEST_F(Cad, ProgramaDelEscritorio) {
  Procedimiento(1);
  QDir().mkpath(dir_.filePath("data/applications"));
  QFile e(dir_.filePath("data/applications/kvx-cad-prueba.desktop"));
  ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  e.write("[Desktop Entry]\nType=Application\nName=CAD\nExec=" KVX_CAD_SUPLENTE " %f\n");
  e.close();
  QDir().mkpath(config_);
  QFile m(config_ + "/mimeapps.list");
  ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  m.write("[Default Applications]\nimage/vnd.dwg=kvx-cad-prueba.desktop\n");
  m.close();
  ASSERT_EQ(fgs_BuscarEjecutable("DWG", dibujo()), QStringLiteral(KVX_CAD_SUPLENTE));
  EXPECT_TRUE(Aceptar());
  EXPECT_EQ(Cuadros(), QStringList{kAguarde});
  EXPECT_EQ(Marca(), "Si");
  EXPECT_FALSE(vgb_Cancelo);
  EXPECT_EQ(Informe()["dibujo"], dibujo());
}

// No program for drawings: its message, the tables filled all the same, the
// mark untouched, the step cancelled.
TEST_F(Cad, SinProgramaCad) {
  Procedimiento(1);
  Guion().Responder(vbOK);
  EXPECT_TRUE(Aceptar());
  ASSERT_EQ(Guion().Mostrados().size(), 1u);
  // The box keeps its first line and tells where a program is named: the
  // setting and the full path of the settings file it lives in.
  const QString texto = Guion().Mostrados()[0].texto;
  EXPECT_TRUE(texto.startsWith(kSinPrograma + "\n\n")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Programas/dwg")) << texto.toStdString();
  const QString archivo = QSettings(QSettings::IniFormat, QSettings::UserScope, "KVX", "KVX").fileName();
  EXPECT_TRUE(archivo.startsWith(config_)) << archivo.toStdString();
  // What to write there, and that the file is made by writing it.
  EXPECT_TRUE(texto.contains("\n[Programas]\ndwg=")) << texto.toStdString();
  EXPECT_FALSE(QFileInfo::exists(archivo));
  EXPECT_TRUE(texto.contains("\n" + archivo + "\n(el archivo no existe todavía")) << texto.toStdString();
  EXPECT_EQ(Guion().Mostrados()[0].icono, vbCritical);
  EXPECT_EQ(Guion().Mostrados()[0].titulo, QStringLiteral("Atención !!!"));
  Cuadros();
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_EQ(Marca(), "No");
  EXPECT_EQ(Filas("control"), 1);
  EXPECT_EQ(Filas("car_mens"), 1);
  EXPECT_EQ(Filas("Poligono"), 5);
}

// Cancelar and the title bar's close: the tables left empty by the loading,
// nothing started, the mark kept, the procedure not final.
TEST_F(Cad, CancelarYCerrarLaVentana) {
  Procedimiento(1);
  ProgramaPorAjuste();
  Ejecutar("Update TramitesDocumentacion Set det_MarcaCAD='Si'");
  declaration::RegistrarPasoGrafico("frmEsquemaGrafico", [] {});
  auto& lista = Navegador();
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "cierre" : "Cancelar");
    Ejecutar("Insert Into Poligono (planta, tipo) Values ('XX', 'UF')");
    Ejecutar("Insert Into Control (archivo, marcaok, estado) Values ('pla''no.dwg', 'X', 'CERRADO')");
    Ejecutar("Update Tramites Set tra_Final='Si'");
    Ventana::AlMostrarModal([&](Ventana& w) {
      if (cierre) w.close();
      else Boton(w, "cmdCancelar");
    });
    Boton(lista, "cmdSiguiente");
    Ventana::AlMostrarModal({});
    EXPECT_TRUE(Cuadros().isEmpty());
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Final(), "No");
    EXPECT_EQ(Marca(), "Si");
    for (const char* t : {"Poligono", "control", "car_mens", "ladosCat", "UF"}) EXPECT_EQ(Filas(t), 0) << t;
    EXPECT_FALSE(QFile::exists(informe()));
  }
}

// Missing professional data or dominial sides: the notice, no program started,
// the mark kept, the step cancelled.
TEST_F(Cad, FaltanDatos) {
  const struct {
    const char* tabla;
    const char* aviso;
  } casos[] = {{"DatosProfesional", "Debe Cargar los Datos del Profesional"},
               {"LadosDominial", "Debe Cargar los Datos de Descripcion Dominial"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabla);
    Procedimiento(1);
    ProgramaPorAjuste();
    Ejecutar(QString("Delete * From ") + c.tabla);
    Guion().Responder(vbOK);
    EXPECT_TRUE(Aceptar());
    ASSERT_EQ(Guion().Mostrados().size(), 1u);
    EXPECT_EQ(Guion().Mostrados()[0].texto, QString::fromUtf8(c.aviso));
    EXPECT_EQ(Guion().Mostrados()[0].icono, vbExclamation);
    Cuadros();
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Marca(), "No");
    EXPECT_FALSE(QFile::exists(informe()));
    EXPECT_EQ(Filas("ladosCat"), 0);
    EXPECT_EQ(Filas("Poligono"), 0);
    for (const char* t : {"TramitesDocumentacion", "Tramites", "TramitesDetalle", "Domicilios", "Titulares", "FechaMensura",
                          "PlanoObra", "DatosProfesional", "DesigBienPH", "InscripDominioPH", "Superficie",
                          "LadosDominial", "LadosParcela", "PlanillaUF", "PlanillaUC", "PlanillaSC", "PlanillaSpEs",
                          "PlanillaSpEn", "PlanillaSpRa", "NotasPH"})
      Ejecutar(QString("Delete * From ") + t);
  }
}

// The user closes the wait box while the program still runs: the answer is
// read at once and is not a confirmation; the windows keep painting while
// the box waits for a program that takes its time.
TEST_F(Cad, LaEsperaYElCuadro) {
  Procedimiento(1);
  ProgramaPorAjuste();
  Modo("esperar");
  Guion().Responder(vbCancel).Responder(vbOK);  // the user closes the wait box; the failure notice
  EXPECT_TRUE(Aceptar());
  EXPECT_EQ(Cuadros(), (QStringList{kAguarde, kNoFinalizo}));
  EXPECT_EQ(Marca(), "No");
  EXPECT_TRUE(vgb_Cancelo);
  QFile(informe() + ".fin").open(QIODevice::WriteOnly);

  Modo("confirmar");
  // The program answers only once the windows have had five turns of the
  // clock while the box waits for it.
  const QString seguir = informe() + ".seguir";
  qputenv("CAD_SEGUIR", QFile::encodeName(seguir));
  int latidos = 0;
  bool abierta = false;
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    ++latidos;
    abierta = abierta || Ventana::Activa() != nullptr;
    if (latidos >= 5 && abierta) QFile(seguir).open(QIODevice::WriteOnly);
  });
  reloj.start(50);
  EXPECT_TRUE(Aceptar());
  reloj.stop();
  EXPECT_GE(latidos, 5);
  EXPECT_TRUE(abierta);
  EXPECT_EQ(Cuadros(), QStringList{kAguarde});
  EXPECT_EQ(Marca(), "Si");
  EXPECT_FALSE(vgb_Cancelo);
}

// What the CAD side finds in the files, read with shapelib.
TEST_F(Cad, ContenidoDeLasTablas) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  Procedimiento(1);
  // a second parcel with its own address and owner is not exported
  Parcela(2, {"det_Pdo", 45, "det_Pda", 1002, "det_ParN", 20});
  Fila("Domicilios", 2, {"dom_LocaU", "Otra", "dom_CalleU", "Otra calle", "dom_NumeroU", 9});
  Fila("Titulares", 2, {"tit_Ordinal", 1, "tit_Apell", "GOMEZ", "tit_Nomb", "Juan", "tit_EsTitu", "Si"});
  Fila("LadosParcela", 2, {"lad_Ordinal", 1, "Id_Rumbo", 1, "lad_Long", 99.0, "Id_CaraParc", 1, "lad_Descr", "Otro"});
  ProgramaPorAjuste();
  EXPECT_TRUE(Aceptar());
  EXPECT_EQ(Cuadros(), QStringList{kAguarde});
  EXPECT_EQ(Marca(), "Si");

  auto mens = Dbf("car_mens");
  ASSERT_EQ(mens.size(), 1u);
  const Registro esperado{
      {"NROPART", "1001"},  {"TIPO", "Plano"},        {"PARTIDO", "045"},    {"pdolet", "Partido 045"},
      {"NUMERO", "12"},     {"ANIO", "1990"},         {"TEXTO", ""},         {"ESTCONS", "2"},
      {"PL_OBRA", ""},      {"CIRCUNS", "2"},         {"SECCION", "A"},      {"MANZAN", "5"},
      {"MANZAL", "b"},      {"PARCELAN", "10"},       {"PARCELAL", "c"},     {"PDO_PA", "45"},
      {"DIAMENS", "15"},    {"MESMENS", "3"},         {"ANIOMENS", "2024"},  {"PDONUM", "45"},
      {"NROORDE", "12"},    {"ANIO_PL", QString::number(QDate::currentDate().year())},
      {"LINDEROS", "Linda con calle"},                {"TIPO_DO", "Folio"},  {"PDO_DO", "45"},
      {"NRO_DO", "345"},    {"ANIO_DO", "2001"},      {"INSCRIPC", "0"},     {"SUPERFI", "12.5"},
      {"SUPERFI2", "11.25"}, {"LOCALIDA", "Mercedes"}, {"CALLE", "Calle 'A'"}, {"NRO_PA", "123"},
      {"APELLIDO", "PEREZ"}, {"NOMBRE", "Ana y Otros"}, {"SERVICIO", "x"},   {"TRAM_ID", "0"},
      {"A_CALLE", "x"},     {"DISTANCI", "0"},        {"profesio", "Calle 1"}, {"profesi2", "Ing. Gomez"},
      {"profes", "Agrimensor"}, {"profes3", "M-1"},   {"profes4", "20111111112"}, {"pdo_an", "(nulo)"},
  };
  for (const auto& [col, valor] : esperado) EXPECT_EQ(mens[0][col], valor) << col.toStdString();

  EXPECT_EQ(Columna("control", "archivo"), "pla'no.dwg");
  EXPECT_EQ(Columna("control", "path"), dir_.filePath("planos") + "/");
  EXPECT_EQ(Columna("ladosCat", "rumbo"), "N|E");
  EXPECT_EQ(Columna("ladosCat", "longi"), "10.25|20.5");
  EXPECT_EQ(Columna("ladosCat", "lado"), "Frente|Contrafrente");
  EXPECT_EQ(Columna("ladosCat", "lindero"), "Frente|Fondo");
  EXPECT_EQ(Columna("ladosCat", "discrep"), "sin discrepancias|sin discrepancias");

  EXPECT_EQ(Columna("Poligono", "uf_uc_nro"), "7|10|10|9|A");
  EXPECT_EQ(Columna("Poligono", "tipo"), "UF|UF|UF|UF|UC");
  EXPECT_EQ(Columna("Poligono", "planta"), "PB|01|02|PB|SS");
  EXPECT_EQ(Columna("Poligono", "cubierta"), "12.5|12.5|12.5|12.5|8");
  EXPECT_EQ(Columna("Poligono", "tot_UF"), "30|30|30|30|8");
  EXPECT_EQ(Columna("sup_esca", "planta_ori") + ";" + Columna("sup_esca", "polig_orig") + ";" +
                Columna("sup_esca", "planta_ext") + ";" + Columna("sup_esca", "pol_exteri") + ";" +
                Columna("sup_esca", "superficie") + ";" + Columna("sup_esca", "tipo"),
            "01;2;02;0;3.5;UF");
  EXPECT_EQ(Columna("sup_entr", "polig_orig") + ";" + Columna("sup_entr", "pol_exteri") + ";" +
                Columna("sup_entr", "tipo"),
            "0;7;SC");
  EXPECT_EQ(Columna("sup_ramp", "planta_ori") + ";" + Columna("sup_ramp", "polig_orig") + ";" +
                Columna("sup_ramp", "tipo"),
            "SS;5;UC");
  EXPECT_EQ(Columna("sup_comu", "planta") + ";" + Columna("sup_comu", "cubierta") + ";" +
                Columna("sup_comu", "libre") + ";" + Columna("sup_comu", "muros_y_tu"),
            "PB;40;5.5;2");
  EXPECT_EQ(Columna("UF", "Numero"), "007|10|10|9");
  QStringList unidades;
  for (const Registro& f : Dbf("UF")) unidades << f.at("Numero") + ":" + f.at("Destino");
  unidades.sort();
  EXPECT_EQ(unidades.join('|'), "007:Vivienda|10:Local|10:Vivienda|9:Vivienda");
  EXPECT_EQ(Columna("UC", "Numero") + ";" + Columna("UC", "Destino"), "A;Cochera");
  QStringList notas;
  for (const Registro& f : Dbf("nota_ph")) notas << f.at("numero") + ":" + f.at("tipo") + ":" + f.at("reglamen");
  notas.sort();
  EXPECT_EQ(notas.join('|'),
            "1:Nota de propiedad horizontal 2:N|2:Nota de propiedad horizontal 1:S");
}

// Types 1 and 2 and the antecedent plan in the cover row; typed text where a
// number goes is reported and not written, and the program is not started.
TEST_F(Cad, PlanoAntecedenteYNumerosEscritos) {
  Procedimiento(2, true);
  ProgramaPorAjuste();
  EXPECT_TRUE(Aceptar());
  EXPECT_EQ(Cuadros(), QStringList{kAguarde});
  auto mens = Dbf("car_mens");
  ASSERT_EQ(mens.size(), 1u);
  const Registro esperado{{"PDONUM", "045"}, {"ANIO_PL", "1990"}, {"PARTIDO", "45"},     {"NUMERO", "77"},
                          {"ANIO", "1985"},  {"PL_OBRA", "Obra 1"}, {"TIPO", "Plano"},   {"pdo_an", "45"},
                          {"nro_an", "77"},  {"anio_an", "1985"}};
  for (const auto& [col, valor] : esperado) EXPECT_EQ(mens[0][col], valor) << col.toStdString();

  QFile::remove(informe());
  Ejecutar("Update PlanoAntecedentePH Set ant_Orden='12 OR 1=1'");
  Ejecutar("Update PlanillaUF Set pla_NroUF='9x' Where Id_Ordinal=1");
  Guion().Responder(vbOK).Responder(vbOK).Responder(vbOK);
  EXPECT_TRUE(Aceptar());
  const QStringList cuadros = Cuadros();
  ASSERT_EQ(cuadros.size(), 3) << cuadros.join("\n").toStdString();
  EXPECT_TRUE(cuadros[0].startsWith("13 - ")) << cuadros[0].toStdString();
  EXPECT_TRUE(cuadros[0].contains("12 OR 1=1"));
  EXPECT_TRUE(cuadros[2].contains("9x")) << cuadros[2].toStdString();
  EXPECT_TRUE(vgb_Cancelo);
  EXPECT_EQ(Marca(), "Si");  // unchanged from the confirmed exchange before
  EXPECT_FALSE(QFile::exists(informe()));
  mens = Dbf("car_mens");
  ASSERT_EQ(mens.size(), 1u);
  EXPECT_EQ(mens[0]["NUMERO"], "12");  // the approved plan's, not the typed text
  EXPECT_EQ(mens[0]["nro_an"], "(nulo)");
  EXPECT_EQ(mens[0]["PARTIDO"], "45");
  EXPECT_EQ(Columna("Poligono", "uf_uc_nro"), "7|10|10|A");
}

// Under an Argentine desktop the toolkit sets the C library's locale, decimal
// comma included; the exchange files the CAD side reads are still the bytes a
// C run writes, every amount with its point.
TEST_F(Cad, LasTablasBajoUnIdiomaDeComaDecimalSonLasDeC) {
  Procedimiento(1);
  ProgramaPorAjuste();
  const QDir cad(programa_ + "/Cad"), enviadas(QStringLiteral(KVX_PROGRAMA_CONSTRUIDO "/Cad"));
  auto llenar = [&] {
    // from the shipped files, as a first filling finds them
    for (const QString& n : enviadas.entryList({"*.dbf"}, QDir::Files)) {
      QFile::remove(cad.filePath(n));
      EXPECT_TRUE(QFile::copy(enviadas.filePath(n), cad.filePath(n))) << n.toStdString();
      QFile::setPermissions(cad.filePath(n), QFile::ReadOwner | QFile::WriteOwner);
    }
    EXPECT_TRUE(Aceptar());
    EXPECT_EQ(Cuadros(), QStringList{kAguarde});
    EXPECT_EQ(Marca(), "Si");
    std::map<QString, QByteArray> archivos;
    for (const QString& n : cad.entryList({"*.dbf"}, QDir::Files)) {
      QFile f(cad.filePath(n));
      archivos[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
    }
    return archivos;
  };
  std::map<QString, QByteArray> enC;
  {
    kvx::prueba::NumerosEnC c;  // a C run, also where the tests run under an Argentine LANG
    enC = llenar();
  }
  std::map<QString, QByteArray> enAR;
  {
    kvx::prueba::IdiomaArgentino idioma;
    ASSERT_TRUE(idioma.Puesto()) << "sin el idioma es_AR.UTF-8 (scripts/setup.sh lo genera)";
    enAR = llenar();
  }
  ASSERT_EQ(enAR.size(), enC.size());
  for (const auto& [nombre, bytes] : enC) EXPECT_TRUE(enAR[nombre] == bytes) << nombre.toStdString();
  EXPECT_EQ(Columna("Poligono", "cubierta"), "12.5|12.5|12.5|12.5|8");
  EXPECT_EQ(Columna("ladosCat", "longi"), "10.25|20.5");
  EXPECT_EQ(Columna("car_mens", "SUPERFI") + "|" + Columna("car_mens", "SUPERFI2"), "12.5|11.25");
  EXPECT_TRUE(enAR["Poligono.dbf"].contains("       12.50")) << enAR["Poligono.dbf"].toStdString();
}

// Another program at an exchange file while the step runs.
class OtroPrograma {
 public:
  explicit OtroPrograma(const QString& archivo) : ruta_(QFile::encodeName(archivo)) {}
  ~OtroPrograma() { Soltar(); }
  // Takes the file's lock as a dBase program does (its own open file).
  void Bloquear() {
    fd_ = ::open(ruta_.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd_, F_OFD_SETLK, &fl), 0);
  }
  void Soltar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  // The live records the header counts, read as a plain dBase program reads them.
  int Cuenta() {
    DBFHandle h = DBFOpen(ruta_.constData(), "rb");
    int n = 0;
    for (int i = 0; h && i < DBFGetRecordCount(h); ++i) n += DBFIsRecordDeleted(h, i) ? 0 : 1;
    if (h) DBFClose(h);
    return n;
  }
  // Writes without the lock: opens the file (reading its count), and writes
  // its record "ZZ" after the records it counted then.
  void Abrir() { h_ = DBFOpen(ruta_.constData(), "rb+"); }
  void Escribir() {
    ASSERT_NE(h_, nullptr);
    DBFWriteStringAttribute(h_, DBFGetRecordCount(h_), 0, "ZZ");
    DBFClose(h_);
    h_ = nullptr;
  }
  // Puts a new file of its own in the file's place.
  void Reemplazar() {
    const QByteArray otro = ruta_ + ".otro";
    ASSERT_TRUE(QFile::copy(QFile::decodeName(ruta_), QFile::decodeName(otro)));
    ASSERT_EQ(std::rename(otro.constData(), ruta_.constData()), 0);
  }

 private:
  QByteArray ruta_;
  int fd_ = -1;
  DBFHandle h_ = nullptr;
};

// Another program at Poligono.dbf during the filling: it holds the file's
// lock, appends beside it, puts another file in its place, or appends from a
// count it read before one of the filling's commits (its record over ours).
// Each time the first refusal is the filling's one box, with its number;
// nothing runs after it (the later blocks' files stay empty) and the CAD
// program is not started.
TEST_F(Cad, UnArchivoRechazadoDetieneElLlenado) {
  Procedimiento(1);
  ProgramaPorAjuste();
  db::EsperarCerrojoDbf(200);
  struct Caso {
    const char* nombre;
    int numero;
    const char* texto;
    // what the other program does after one of the filling's commits
    std::function<void(OtroPrograma&, int& etapa)> accion;
    const char* plantas;  // Poligono's records afterwards
  };
  const Caso casos[] = {
      {"cerrojo", 3218, "Otro programa está cambiando el archivo ",
       [](OtroPrograma& o, int& etapa) {
         if (etapa++ == 0) o.Bloquear();
       },
       ""},
      {"agregado", 3197, "Otro programa cambió el archivo ",
       [](OtroPrograma& o, int& etapa) {
         if (etapa == 0 && o.Cuenta() == 1) o.Abrir(), o.Escribir(), ++etapa;
       },
       "PB|ZZ"},
      {"reemplazado", 3197, "Otro programa cambió el archivo ",
       [](OtroPrograma& o, int& etapa) {
         if (etapa == 0 && o.Cuenta() == 1) o.Reemplazar(), ++etapa;
       },
       "PB"},
      {"pisado", 3197, "Otro programa cambió el archivo ",
       [](OtroPrograma& o, int& etapa) {
         if (etapa == 0 && o.Cuenta() == 1) o.Abrir(), ++etapa;
         else if (etapa == 1 && o.Cuenta() == 2) o.Escribir(), ++etapa;
       },
       "PB|ZZ"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    QFile::remove(informe());
    OtroPrograma otro(programa_ + "/Cad/Poligono.dbf");
    int etapa = 0;
    Guion().Responder(vbOK);
    bool aceptado = false;
    db::FijarPasoDbf([&](db::PasoDbf p) {
      if (aceptado && p == db::PasoDbf::Terminado) c.accion(otro, etapa);
    });
    EXPECT_TRUE(Paso([&](Ventana& w) {
      aceptado = true;  // the loading's emptying is behind
      Boton(w, "cmdAceptar");
    }));
    db::FijarPasoDbf({});
    otro.Soltar();
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 1) << cuadros.join("\n").toStdString();
    EXPECT_TRUE(cuadros[0].startsWith(QString::number(c.numero) + " - " + QString::fromUtf8(c.texto)))
        << cuadros[0].toStdString();
    EXPECT_TRUE(cuadros[0].contains("Poligono.dbf")) << cuadros[0].toStdString();
    EXPECT_TRUE(cuadros[0].contains(QString::fromUtf8("se detuvo aquí y la Aplicación CAD no se abrió")))
        << cuadros[0].toStdString();
    EXPECT_TRUE(cuadros[0].contains("Cierre el programa que usa ese archivo")) << cuadros[0].toStdString();
    EXPECT_TRUE(vgb_Cancelo);
    EXPECT_EQ(Marca(), "No");
    EXPECT_FALSE(QFile::exists(informe()));
    // what ran before the refusal is in the files, nothing after it
    EXPECT_EQ(Filas("control"), 1);
    EXPECT_EQ(Filas("ladosCat"), 2);
    EXPECT_EQ(Columna("Poligono", "planta"), QString::fromUtf8(c.plantas));
    for (const char* t : {"sup_comu", "UF", "UC", "nota_ph"}) EXPECT_EQ(Filas(t), 0) << t;
  }
  db::EsperarCerrojoDbf(10000);
}

// The files held by another program when the step opens: the loading's box
// with its number says they were not emptied; Aceptar empties them first,
// and while they cannot be emptied sends nothing and starts nothing.
TEST_F(Cad, ArchivosQueNoSeVaciaron) {
  Procedimiento(1);
  ProgramaPorAjuste();
  db::EsperarCerrojoDbf(200);
  for (bool suelta : {false, true}) {
    SCOPED_TRACE(suelta ? "suelta" : "sigue");
    QFile::remove(informe());
    Ejecutar("Insert Into Poligono (planta, tipo) Values ('XX', 'UF')");
    OtroPrograma otro(programa_ + "/Cad/Poligono.dbf");
    otro.Bloquear();
    Guion().Responder(vbOK).Responder(vbOK);
    EXPECT_TRUE(Paso([&](Ventana& w) {
      if (suelta) otro.Soltar();
      Boton(w, "cmdAceptar");
    }));
    otro.Soltar();
    const QStringList cuadros = Cuadros();
    ASSERT_EQ(cuadros.size(), 2) << cuadros.join("\n").toStdString();
    EXPECT_TRUE(cuadros[0].startsWith(QString::fromUtf8("3218 - Otro programa está cambiando el archivo ")))
        << cuadros[0].toStdString();
    EXPECT_TRUE(cuadros[0].contains(QString::fromUtf8("no se vaciaron al abrir este paso"))) << cuadros[0].toStdString();
    if (suelta) {
      // emptied at Aceptar, then filled: the old record is gone
      EXPECT_EQ(cuadros[1], kAguarde);
      EXPECT_EQ(Columna("Poligono", "planta"), "PB|01|02|PB|SS");
      EXPECT_FALSE(vgb_Cancelo);
    } else {
      EXPECT_TRUE(cuadros[1].startsWith(QString::fromUtf8("3218 - "))) << cuadros[1].toStdString();
      EXPECT_TRUE(cuadros[1].contains(QString::fromUtf8("no se envió ningún dato y la Aplicación CAD no se abrió")))
          << cuadros[1].toStdString();
      EXPECT_TRUE(vgb_Cancelo);
      EXPECT_FALSE(QFile::exists(informe()));
      EXPECT_EQ(Columna("Poligono", "planta"), "XX");
      EXPECT_EQ(Filas("control"), 0);
    }
  }
  db::EsperarCerrojoDbf(10000);
}

}  // namespace
}  // namespace kvx::sections::drawing
