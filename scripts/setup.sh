#!/usr/bin/env bash
# Installs every Debian 12 package the build, the app and the tests need
# (and, given "ci", what CI's further checks need).
set -euo pipefail
PKGS=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-positioning-dev qt6-sensors-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml
  qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtpositioning
  qml6-module-qtsensors qml6-module-qtmultimedia qml6-module-qtquick-shapes
  qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 libqt6positioning6-plugins libqt6sensors6
  libsqlcipher-dev libpugixml-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl-dev libglx-dev libegl-dev libxkbcommon-dev
  xvfb xauth fonts-dejavu-core
)
# CI's checks beyond the tests: formatting, and the fuzz target built with clang.
if [ "${1:-}" = "ci" ]; then
  PKGS+=(clang clang-format libclang-rt-dev)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
