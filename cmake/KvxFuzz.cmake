# kvx_objetivos_fuzz(<prefix> <name>...): the libFuzzer targets of a folder's
# fuzz/proyecto, each fuzz_<name>, built by clang with the address and
# undefined-behaviour sanitizers in a build of their own; CTest runs each as
# <prefix>_fuzz_<name> for a bounded time on the seed corpus semillas/<name>,
# each input within its own time budget (new inputs go to the build folder,
# never to the sources). clang is part of the setup, so a machine without it
# stops the configure rather than dropping the targets.
set(KVX_FUZZ_SEGUNDOS 30 CACHE STRING "Seconds each fuzz target runs under CTest")

function(kvx_objetivos_fuzz prefijo)
  find_program(KVX_CLANGXX NAMES clang++ clang++-14)
  if(NOT KVX_CLANGXX)
    message(FATAL_ERROR "kvx_${prefijo}: the fuzz targets need clang++ (Debian's clang, which "
                        "scripts/setup.sh installs)")
  endif()
  include(ExternalProject)
  set(_bin ${CMAKE_CURRENT_BINARY_DIR}/clang)
  set(_productos)
  foreach(objetivo IN LISTS ARGN)
    list(APPEND _productos ${_bin}/fuzz_${objetivo})
  endforeach()
  ExternalProject_Add(kvx_${prefijo}_fuzz
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/proyecto
    BINARY_DIR ${_bin}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KVX_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DKVX_SRC=${PROJECT_SOURCE_DIR}/src
               # the same compiler cache as the main build, when it has one
               -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${_productos})
  foreach(objetivo IN LISTS ARGN)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus_${objetivo})
    add_test(NAME ${prefijo}_fuzz_${objetivo}
             COMMAND ${_bin}/fuzz_${objetivo} -max_total_time=${KVX_FUZZ_SEGUNDOS} -timeout=10
                     -rss_limit_mb=2048 -print_final_stats=1
                     ${CMAKE_CURRENT_BINARY_DIR}/corpus_${objetivo}
                     ${CMAKE_CURRENT_SOURCE_DIR}/semillas/${objetivo})
    set_tests_properties(${prefijo}_fuzz_${objetivo} PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
endfunction()
