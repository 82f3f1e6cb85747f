# Writes the registration function of one section folder, run at build time
# (cmake -DCARPETA=<folder> -DFUENTE=<folder's source dir> -DSALIDA=<file> -P
# RegistroSeccion.cmake), so that it follows the window files as they are
# edited: kvx::registro::kvx_sections_<folder>() calls Registrar_frmX() of
# every frmX.cpp that defines one. A window opened only by another window (a
# chain step) needs none. The file is rewritten only when its text changes.
file(GLOB _ventanas ${FUENTE}/frm*.cpp)
list(SORT _ventanas)
set(_decl "")
set(_llamadas "")
foreach(f IN LISTS _ventanas)
  get_filename_component(_base ${f} NAME_WE)
  file(STRINGS ${f} _def REGEX "^void Registrar_${_base}\\(\\) *\\{")
  if(_def)
    string(APPEND _decl "void Registrar_${_base}();\n")
    string(APPEND _llamadas "  sections::${CARPETA}::Registrar_${_base}();\n")
  endif()
endforeach()
set(_texto
"// Generated at build time from the window files of src/sections/${CARPETA}.
namespace kvx::sections::${CARPETA} {
${_decl}}  // namespace kvx::sections::${CARPETA}
namespace kvx::registro {
void kvx_sections_${CARPETA}() {
${_llamadas}}
}  // namespace kvx::registro
")
set(_actual "")
if(EXISTS ${SALIDA})
  file(READ ${SALIDA} _actual)
endif()
if(NOT _actual STREQUAL _texto)
  file(WRITE ${SALIDA} "${_texto}")
endif()
