#!/usr/bin/env bash
# Installs what the build needs, builds the release tree and runs the main job: the GUI program kelvara
# on the shipped project examples/kelvara.kvr.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=${KELVARA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only what the main job needs: the programs, the plugins and the screenshot tool (./test.sh builds
# the tests and benchmarks).
cmake --build "$build" -j"$(nproc)" --target kelvaraRun

root=$(pwd)
bin=$(cd "$build" && pwd)/bin
out=$(cd "$build" && pwd)/run
mkdir -p "$out"
echo "kelvara runs in $out (relative output files such as the value function land there)."

# Fresh settings, so that neither a stale plugin path nor a stored window interferes: the program then
# loads its plugins from <build>/bin/../plugins.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$config/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
project="$root/examples/kelvara.kvr"
# A project on the command line keeps the stored window size (600 x 400 by default): start at the size
# the program gives a window without a project.
mkdir -p "$config/orvane"
printf '[kelvaraMainWindow]\npos=@Point(0 0)\nsize=@Size(1200 750)\n' > "$config/orvane/Kelvara.conf"

# The window stays open for the user on a display. Without one it runs on a virtual X server, where the
# "Kel Vara" window is photographed and then closed as a user closes it (kelvaraX11Window).
# Qt's xcb layer reports the focus request on a window that the X server has not mapped yet
# ("BadMatch ... SetInputFocus"); the window works, so the line stays out of the terminal.
quiet() { grep -v --line-buffered 'BadMatch.*SetInputFocus' >&2 || true; }
if [ -n "${DISPLAY:-}" ]; then
  (cd "$out" && XDG_CONFIG_HOME="$config" "$bin/kelvara" "$project") 2> >(quiet)
else
  tool=$(cd "$build" && pwd)/tests/kelvaraX11Window
  shot="$out/kelvara.png"
  rm -f "$shot"
  status=0
  (cd "$out" && XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1400x1000x24" sh -c \
    '"$1" "$2" & pid=$!; "$3" "$pid" "$4" "Kel Vara" || kill "$pid" 2>/dev/null; wait "$pid"' \
    sh "$bin/kelvara" "$project" "$tool" "$shot") 2> >(quiet) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "kelvara ended with exit code $status" >&2
    exit "$status"
  fi
  if [ -f "$shot" ]; then
    echo "Screenshot of the window: $shot"
  fi
  echo "Working directory: $out"
fi
