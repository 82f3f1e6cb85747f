#!/usr/bin/env bash
# Installs the Debian packages KVX needs to build, test and run. Safe to run again.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config ccache
      qt6-base-dev libqt6xml6 libqt6printsupport6 libgl-dev libxcb1-dev
      libsqlite3-dev libshp-dev libzip-dev zlib1g-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      fonts-dejavu-core xauth poppler-utils sqlite3 locales
      clang libclang-rt-14-dev lld
      qt6-translations-l10n fonts-urw-base35
      xvfb dbus dbus-x11 at-spi2-core python3-pyatspi xdotool imagemagick openbox x11-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
