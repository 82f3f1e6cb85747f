#pragma once

// The messages, captions and titles that more than one file of the program shows.
// A window names the text; the words stand here once, so a box a procedure gives is
// changed in one place. scripts/textos-repetidos.py (test textos.CadaTextoUnaVez)
// fails when the same words are written as a literal a second time, in another file
// or in the same one.
// A text that only one file shows, in several places, is not named here: that file
// names it once, in a constant in an anonymous namespace at its top.

namespace kvx::textos {

// audit
inline constexpr char RelevamientoDeManzana[] = "Relevamiento de Manzana";

// audit, common
inline constexpr char CpaDebeTenerOchoCaracteres[] = "El código CPA debe tener 8 caracteres de longitud";
inline constexpr char CpaPosicionesDosACincoNumericas[] = "Los valores entre las posiciones 2 y 5 del código CPA deben ser numéricos";
inline constexpr char CpaPrimerCaracterB[] = "El primer carácter del código CPA debe se 'B'";
inline constexpr char CpaUltimasTresAlfabeticas[] = "Los valores de las últimas 3 posiciones posiciones del código CPA deben ser alfabéticas";

// audit, exchange
inline constexpr char ContinuaLaOperacion[] = "Continúa la Operación ?";

// audit, exchange, transfer
inline constexpr char NoHayRegistrosActivos[] = "No Hay Registros Activos";

// audit, procedure
inline constexpr char NombreDeNDD[] = "Nombre de NDD";

// audit, sections/owners
inline constexpr char ConfirmaPegarElDomicilio[] = "Confirma Pegar los Datos Copiados de Domicilio";
inline constexpr char CopiaElDomicilioPostal[] = "Copia los datos del Domicilio Postal de la Parcela Seleccionada";
inline constexpr char PegaElDomicilioPostal[] = "Pega los datos copiados de Domicilio Postal";

// common, sections/drawing
inline constexpr char NoSePudoArrancar[] = "No se pudo arrancar %1";

// declaration
inline constexpr char IdentificacionYDomiciliosDeLosPoseedores[] = "Identificación y Domicilios de los Poseedor";
inline constexpr char IdentificacionYDomiciliosDeLosTitulares[] = "Identificación y Domicilios de los Titulares";

// declaration, parcels
inline constexpr char TramiteFinalizadoVuelve[] = "Trámite Finalizado - Vuelve a la Pantalla Inicial ?";

// declaration, sections/accessions, sections/phsections
inline constexpr char FuncionNoImplementadaAun[] = "Función no implementada aún";

// declaration, sections/drawing
inline constexpr char DebeCargarLasAccesionesAntesDelPlano[] = "Debe Cargar las Accesiones Antes de Relacionar el Plano Correspondiente";
inline constexpr char DebeCargarLosDatosDelProfesional[] = "Debe Cargar los Datos del Profesional";

// declaration, sections/measurements
inline constexpr char DatosDeMensura[] = "Datos de Mensura";
inline constexpr char FechaDeMensura[] = "Fecha de Mensura";
inline constexpr char PlanoMunicipalDeObraAprobado[] = "Plano Municipal de Obra Aprobado";
inline constexpr char RumbosMedidasLinderosYSuperficie[] = "Rumbos, Medidas, Linderos y Superficie";

// declaration, sections/measurements, transfer
inline constexpr char NotasDelProfesional[] = "Notas del Profesional";

// declaration, sections/phsections
inline constexpr char InscripcionDeDominio[] = "Inscripción de Dominio";

// declaration, sections/phsections, sections/phsheets
inline constexpr char PlanillaDeUnidadesComplementarias[] = "Planilla de Unidades Complementarias";
inline constexpr char PlanillaDeUnidadesFuncionales[] = "Planilla de Unidades Funcionales";

// declaration, sections/registry
inline constexpr char AntecedentesDeEmpadronamiento[] = "Antecedentes de Empadronamiento";
inline constexpr char DatosDelProfesional[] = "Datos del Profesional";
inline constexpr char DesignacionDelBien[] = "Designación del Bien";

// declaration, transfer
inline constexpr char InformeTecnicoProfesional[] = "Informe Técnico Profesional";

// exchange
inline constexpr char ErrorEnElArchivoDeImportacion[] = "Existe un Error en el Archivo de Importación";
inline constexpr char LaColumnaNoExisteEnLaTabla[] = "La columna '%1' no existe en la tabla '%2'.";
inline constexpr char NoSePuedeAbrirElArchivo[] = "No se puede abrir el archivo %1: %2";

// parcels
inline constexpr char CancelarYVolverALaListaDeTramites[] = "Cancelar y volver a la lista de trámites";
inline constexpr char DebeCargarLaCircunscripcion[] = "Debe Cargar Obligatoriamente la Circunscripción";
inline constexpr char DebeCargarLaNomenclaturaCatastral[] = "Debe Cargar Obligatoriamente la Nomenclatura Catastral";
inline constexpr char DebeSeleccionarUnaOpcion[] = "Debe Seleccionar una Opción.";
inline constexpr char ExisteDemolicionSegunPlanoPh[] = "Existe Demolición de Superficies Según Plano PH.";
inline constexpr char IdentificacionDelInmueble[] = "Identificación del Inmueble - %1";
inline constexpr char NoSeRatificaLoPreincorporado[] = "No Se Ratifica lo Preincorporado.";
inline constexpr char NomenclaturaSegunPlano[] = "Nomenclatura Según Plano";
inline constexpr char ParcelasDelTramite[] = "Parcelas del trámite";
inline constexpr char SeEliminaraDichoDato[] = "Si confirma el cambio se eliminará dicho dato.";
inline constexpr char SeEliminaranDichosDatos[] = "Si confirma el cambio se eliminarán dichos datos.";
inline constexpr char SeRatificaLoPreincorporado[] = "Se Ratifica lo Preincorporado.";

// parcels, procedure
inline constexpr char PartidoPartidaDuplicado[] = "Partido-Partida Duplicado";

// parcels, sections/PasoCadena.cpp, sections/forms911
inline constexpr char ControlDeCaptura[] = "Control de captura";

// procedure, sections/phsheets
inline constexpr char NoExistenDatosAEliminar[] = "No Existen Datos a Eliminar";
inline constexpr char TieneUnaOperacionPendiente[] = "Tiene una Operación Pendiente";

// sections/Seccion.cpp, sections/phsections
inline constexpr char LaFechaIngresadaNoEsValida[] = "La Fecha Ingresada no es Válida";

// sections/accessions
inline constexpr char EstadoDeConservacion[] = "Estado de conservación";

// sections/accessions, sections/drawing
inline constexpr char TipoDeSuperficie[] = "Tipo de Superficie";
inline constexpr char YaFueIncluidoElFormulario[] = "Ya Fué Incuído el Formulario %1 - Seleccione uno Distinto a los Agregados";

// sections/accessions, sections/forms911
inline constexpr char AccesionesLegalesCaracteristicas[] = "Accesiones Legales - Características - %1";
inline constexpr char DebeSeleccionarUnaCaracteristica[] = "Debe Seleccionar un Valor de Alguna Característica";
inline constexpr char GeneracionDeAccesionLegal[] = "Generación de Accesión Legal";

// sections/accessions, sections/measurements
inline constexpr char ConfirmaEliminarLaLineaSeleccionada[] = "Confirma Eliminar la Línea Seleccionada ?";

// sections/drawing
inline constexpr char SeleccioneElArchivoAAdjuntar[] = "Seleccione el Archivo a Adjuntar.";
inline constexpr char SeleccioneLaUbicacionDelArchivoNuevamente[] = "Seleccione la Ubicación del Archivo Nuevamente.";

// sections/drawing, transfer
inline constexpr char DatosDelPlano[] = "Datos del Plano";
inline constexpr char ElArchivoNoSeEncuentra[] = "Error: El Archivo %1 No se Encuentra";

// sections/measurements
inline constexpr char ConfirmaEliminarLosDatosCargados[] = "Confirma Eliminar los Datos Cargados ?";
inline constexpr char LinderosSeModificanEnElPlanoCad[] = "Para Modificar o Eliminar los Datos de Linderos debe Modificarlo en el Plano CAD";

// sections/measurements, sections/phsections
inline constexpr char TipoDeNotaDuplicado[] = "Tipo de Nota Duplicado";

// sections/measurements, sections/registry
inline constexpr char ConfirmaEliminarElItemSeleccionado[] = "Confirma Eliminar el Item Seleccionado ?";

// sections/owners, sections/registry
inline constexpr char CuitErroneo[] = "Cuit Erroneo";

// sections/phsections, sections/phsheets
inline constexpr char PoligonosQueLaIntegran[] = "Polígonos que la Integran";

// shell
inline constexpr char TituloDelPrograma[] = "K.V.X. - Kvantor";

// transfer
inline constexpr char NoSeHaGeneradoElDocumentoXml[] = "No se ha Generado el Documento XML.";
inline constexpr char NoSePuedeRenombrarElArchivo[] = "No se puede renombrar el archivo %1";
inline constexpr char ArchivoGenerado[] = "Archivo Generado";
inline constexpr char SeHaGeneradoElDocumentoXmlEnLaCarpeta[] =
    "Se ha Generado el Documento XML en la Carpeta: %1\n\nNombre del Archivo a Transmitir: %2";

}  // namespace kvx::textos
