# kvx_requerir(<who> <target>...): the targets <who> links must already be
# defined by the folders listed before it in the root CMakeLists.txt. A
# missing or renamed one stops the configure with its name, so no library of
# the program can drop out of the build quietly.
function(kvx_requerir quien)
  foreach(objetivo IN LISTS ARGN)
    if(NOT TARGET ${objetivo})
      message(FATAL_ERROR "${quien} needs the target ${objetivo}, which no folder before it defines "
                          "(renamed, removed, or its folder listed out of layer order in the root CMakeLists.txt)")
    endif()
  endforeach()
endfunction()

# kvx_requerir_al_final(<who> <target>...): the same for a target that a test
# takes from a later folder; checked once every folder has been read.
function(kvx_requerir_al_final quien)
  string(JOIN " " _objetivos ${ARGN})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL kvx_requerir \"${quien}\" ${_objetivos})")
endfunction()
