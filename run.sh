#!/usr/bin/env bash
# Installs what the build needs, builds the release tree and runs the main job: the console HJB
# solver on the shipped example examples/hjb2d.xml.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=${KELVARA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

root=$(pwd)
bin=$(cd "$build" && pwd)/bin
out=$(cd "$build" && pwd)/run
mkdir -p "$out"

# Fresh settings, so that a stale plugin path can't interfere: the solver then loads its plugins
# from <build>/bin/../plugins.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$config/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# The example names its value-function file hjb2d.vf, relative to the working directory. The run ends
# in the result window, which waits for the user. The result views are OpenGL widgets: without a
# display they need a virtual X server, where the window is photographed beside the value-function
# file and then closed as a user closes it (kelvaraX11Window, built with the tests).
if [ -n "${DISPLAY:-}" ]; then
  (cd "$out" && XDG_CONFIG_HOME="$config" "$bin/kelvaraHJB2D" "$root/examples/hjb2d.xml")
  echo "Value-function file: $out/hjb2d.vf"
else
  tool=$(cd "$build" && pwd)/tests/kelvaraX11Window
  shot="$out/hjb2d-window.png"
  rm -f "$shot"
  (cd "$out" && XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 1280x1024x24" sh -c \
    '"$1" "$2" & pid=$!; "$3" "$pid" "$4" || kill "$pid" 2>/dev/null; wait "$pid"' \
    sh "$bin/kelvaraHJB2D" "$root/examples/hjb2d.xml" "$tool" "$shot")
  echo "Value-function file: $out/hjb2d.vf"
  if [ -f "$shot" ]; then
    echo "Screenshot of the result window: $shot"
  fi
fi
