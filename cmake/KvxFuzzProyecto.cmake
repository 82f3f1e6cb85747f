# What every fuzz build of a folder's fuzz/proyecto shares: the language and
# warnings of the program's build (a warning stops the fuzz build as it stops
# the program's), the target settings of a libFuzzer program, and the database
# layer's sources with their libraries for the readers that stand on it.
# Included by each proyecto/CMakeLists.txt after its project().
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_compile_options(-Wall -Wextra -Werror)

# kvx_fuzz_capa_datos(): KVX_FUZZ_CAPA_DATOS, the database layer's sources, and
# KVX_FUZZ_LIBRERIAS_DATOS, what they link (Qt Core, SQLite and shapelib only).
macro(kvx_fuzz_capa_datos)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(KVX_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
  find_library(KVX_SHP shp REQUIRED)
  file(GLOB KVX_FUZZ_CAPA_DATOS ${KVX_SRC}/platform/db/*.cpp)
  set(KVX_FUZZ_LIBRERIAS_DATOS Qt6::Core PkgConfig::KVX_SQLITE ${KVX_SHP})
endmacro()

# kvx_fuzz_programa(<name> FUENTES <source>... LIBRERIAS <library>...): the
# program fuzz_<name> from ../fuzz_<name>.cpp and the sources it reads through,
# with the address and undefined-behaviour sanitizers.
function(kvx_fuzz_programa nombre)
  cmake_parse_arguments(PARSE_ARGV 1 F "" "" "FUENTES;LIBRERIAS")
  add_executable(fuzz_${nombre} ${CMAKE_CURRENT_SOURCE_DIR}/../fuzz_${nombre}.cpp ${F_FUENTES})
  target_include_directories(fuzz_${nombre} PRIVATE ${KVX_SRC})
  target_compile_options(fuzz_${nombre} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(fuzz_${nombre} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${nombre} PRIVATE ${F_LIBRERIAS})
endfunction()
