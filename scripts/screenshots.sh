#!/usr/bin/env bash
# Renders the terms screen and the main menu offscreen, in English and
# Italian, to docs/screenshots/{terms,menu}-{en,it}.png, and the waypoint
# screens, the chart and the server screens (against the stand-in) in English
# to docs/screenshots/<screen>.png.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target corvale_screenshots corvale-server --parallel 4
# The server screens talk to the stand-in, which the tool starts.
export CORVALE_SERVER_EXE="$build/server/corvale-server"
shots=("$build/corvale_screenshots" "$here/docs/screenshots" en_US it_IT)
# Twice the phone's layout size, so the pictures stay sharp in the README.
export QT_SCALE_FACTOR="${SCALE:-2}" QT_LOGGING_RULES="qt.qpa.*=false"
# A virtual X display gives the window OpenGL as on a device; the bare
# offscreen platform draws in software, which leaves out the controls' shading.
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "${shots[@]}"
else
  QT_QPA_PLATFORM=offscreen "${shots[@]}"
fi
