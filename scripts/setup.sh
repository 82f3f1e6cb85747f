#!/usr/bin/env bash
# Installs the Debian packages KVX needs to build, test and run, and generates the
# es_AR.UTF-8 locale its road test runs under. Safe to run again.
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
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The program's users run it under an Argentine desktop (es_AR.UTF-8, decimal
# comma), and the road test starts it under that locale: generated here when
# the machine lacks it (Debian's locales package, installed above). localedef
# adds it to the machine's locales without rebuilding the others; the line in
# /etc/locale.gen keeps it when locale-gen rebuilds them later.
if ! locale -a 2>/dev/null | grep -ix 'es_AR\.utf-\?8' >/dev/null; then
  if [ -f /etc/locale.gen ] && ! grep -qx 'es_AR.UTF-8 UTF-8' /etc/locale.gen; then
    if grep -qx '# *es_AR.UTF-8 UTF-8' /etc/locale.gen; then
      $SUDO sed -i 's/^# *es_AR\.UTF-8 UTF-8$/es_AR.UTF-8 UTF-8/' /etc/locale.gen
    else
      echo 'es_AR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  fi
  $SUDO localedef -i es_AR -f UTF-8 es_AR.UTF-8
fi
