#!/usr/bin/env bash
# Installs what is missing, builds KVX, lays out dist/ and starts KVX for a
# demo taxpayer through the host command, as the tax agency's host would:
#
#   dist/afip.mdb            the host's database (table contribs)
#   dist/programa/KVX        the program, with Sistema.mdb, Cad/ and kvx-host
#
# The user database dist/programa/KVX.mdb is created on the first start and
# kept between runs. KVX_DEMO_CUIT / KVX_DEMO_NOMBRE choose another taxpayer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${KVX_BUILD_DIR:-build}
bash scripts/configure.sh "$build"
cmake --build "$build" -j"$(nproc)" --target kvx kvx-host
dist=$(pwd)/dist
cmake --install "$build" --prefix "$dist" >/dev/null
cuit=${KVX_DEMO_CUIT:-20123456786}
nombre=${KVX_DEMO_NOMBRE:-"CONTRIBUYENTE DE DEMOSTRACION"}
"$dist/programa/kvx-host" alta "$cuit" "$nombre" F "Calle 7" "1234"
echo "dist/ listo: programa en $dist/programa, afip.mdb en $dist"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No hay una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY) para mostrar KVX." >&2
  echo "Con una pantalla disponible, inicie KVX con:" >&2
  echo "  $dist/programa/kvx-host iniciar $cuit" >&2
  exit 1
fi
exec "$dist/programa/kvx-host" iniciar "$cuit"
