#!/bin/bash
# Writes, as SQL text, the user database that the build of one commit created:
#
#   bash generar.sh COMMIT SALIDA.sql [SENTENCIAS.jet]
#
# The database layer and the schema of that commit are taken from the
# repository (git archive), compiled with Generador.cpp into a scratch folder,
# run once, and the file it writes is dumped with the sqlite3 shell. With
# SENTENCIAS, those statements run on the new file first (see Generador.cpp).
set -euo pipefail
commit=$1
salida=$(realpath -m "$2")
sentencias=${3:+$(realpath "$3")}
aqui=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$aqui" rev-parse --show-toplevel)
obra=$(mktemp -d)
trap 'rm -rf "$obra"' EXIT
git -C "$repo" archive "$commit" src/platform/db src/platform/format src/schema | tar -x -C "$obra"
rm -rf "$obra"/src/platform/db/tests "$obra"/src/platform/format/tests "$obra"/src/schema/tests
cp "$aqui/Generador.cpp" "$obra/"
cat > "$obra/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(generador CXX C)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
find_package(Qt6 REQUIRED COMPONENTS Core)
find_package(SQLite3 REQUIRED)
find_library(SHP shp REQUIRED)
find_path(SHP_INCLUDE shapefil.h PATH_SUFFIXES shapelib)
file(GLOB fuentes src/platform/db/*.cpp src/platform/format/*.cpp src/schema/*.cpp)
add_executable(generador Generador.cpp ${fuentes})
target_include_directories(generador PRIVATE src ${SHP_INCLUDE})
target_link_libraries(generador Qt6::Core SQLite::SQLite3 ${SHP})
CMAKE
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$obra" -B "$obra/b" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$obra/b" -j3 >/dev/null
"$obra/b/generador" "$obra/KVX.mdb" ${sentencias:+"$sentencias"}
{
  echo "-- The user database as the build of commit $(git -C "$repo" rev-parse --short=12 "$commit") created it${sentencias:+, then $(basename "$sentencias")}."
  echo "-- Written by generar.sh; do not edit."
  sqlite3 "$obra/KVX.mdb" .dump
} > "$salida"
