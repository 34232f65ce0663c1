#!/usr/bin/env bash
# Builds the app and starts it; under Xvfb where there is no display.
# Unless the build's configuration names a real server (or CORVALE_SERVER_BASE
# does), the stand-in server is started on a loopback port first and the app
# is pointed at it; it stops when the app ends.
#   CORVALE_SERVER_BASE  use this server instead (e.g. https://server.example.net/base)
#   CORVALE_SERVER_PORT  the stand-in's port (default 8642; 0 picks a free one)
#   CORVALE_SERVER_DATA  the stand-in's SQLite file (default under ~/.local/share)
#   CORVALE_SERVER_LOG   the stand-in's call log (default next to its data)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh"
build="${BUILD_DIR:-$here/build}"
app="$build/TidewiseCorvaleFX"

config="$(sed -n 's/^CORVALE_CONFIG:FILEPATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
config="${config:-$here/config/development.conf}"
configured="$(sed -n 's/^SERVER_BASE=//p' "$config" | tail -n 1)"
host="$(printf '%s' "$configured" | sed -E 's#^[a-z]+://##; s#[:/].*$##')"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}

if [ -z "${CORVALE_SERVER_BASE:-}" ] && { [ -z "$host" ] || [[ "$host" == *.example ]]; }; then
  data="${CORVALE_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/TidewiseCorvale-server/server.sqlite}"
  log="${CORVALE_SERVER_LOG:-$(dirname "$data")/server.log}"
  mkdir -p "$(dirname "$data")" "$(dirname "$log")"
  out="$(mktemp)"
  "$build/server/corvale-server" --port "${CORVALE_SERVER_PORT:-8642}" --data "$data" --log "$log" >"$out" &
  server_pid=$!
  trap 'stop_server; rm -f "$out"' EXIT
  trap 'exit 130' INT TERM
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's#.*listening on http://127\.0\.0\.1:\([0-9]*\).*#\1#p' "$out")"
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || { echo "The stand-in server did not start (see $log)." >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$port" ] || { echo "The stand-in server did not answer in time." >&2; exit 1; }
  export CORVALE_SERVER_BASE="http://127.0.0.1:$port"
  echo "Stand-in server at $CORVALE_SERVER_BASE (data: $data)"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$app" "$@"
else
  "$app" "$@"
fi
