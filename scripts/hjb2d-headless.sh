#!/usr/bin/env bash
# hjb2d-headless.sh <parameter file> [<picture.png>]
# Runs the console solver kelvaraHJB2D on a machine without a display: on a virtual X server
# (xvfb-run -a), in the current directory (a relative value-function file lands there). Once the run
# has printed its "total time" line, the result window is closed as a user closes it (a close request
# through the X server, by tests/kelvaraX11Window), after a picture of it is saved when one is named.
# Ends with the solver's exit code (0 done, 1 no plugin, 2 refused input or failed run, 3 solves that did
# not converge). The build tree is <repository>/build, or KELVARA_BUILD_DIR.
set -uo pipefail

usage="Usage: hjb2d-headless.sh <parameter file> [<picture.png>]"
if [ $# -ge 1 ] && { [ "$1" = "--help" ] || [ "$1" = "-h" ]; }; then
  echo "$usage"
  exit 0
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "$usage" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELVARA_BUILD_DIR:-$root/build}
solver=$build/bin/kelvaraHJB2D
tool=$build/tests/kelvaraX11Window
for program in "$solver" "$tool"; do
  if [ ! -x "$program" ]; then
    echo "hjb2d-headless.sh: $program is missing (build the tree first: ./run.sh, or cmake --build build)" >&2
    exit 2
  fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "hjb2d-headless.sh: xvfb-run is missing (Debian package xvfb)" >&2
  exit 2
fi

picture=${2:-}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# In the virtual server: the solver with its messages on standard error as usual (and into the log, where
# the "total time" line is looked for), then the close request once that line is out. A run that ends
# before it (a refused file, a failed run) has no window to close.
status=0
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  solver=$1 xml=$2 tool=$3 picture=$4 log=$5
  "$solver" "$xml" 2> >(tee "$log" >&2) &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q "^total time = " "$log"; do
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    if ! "$tool" "$pid" "$picture" >/dev/null; then
      # The window neither appeared nor closed: the run itself is over, its file complete.
      echo "hjb2d-headless.sh: the result window did not close; the solver is stopped" >&2
      kill "$pid" 2>/dev/null
    fi
  fi
  wait "$pid"
' bash "$solver" "$1" "$tool" "$picture" "$log" || status=$?

if [ -n "$picture" ] && [ -f "$picture" ]; then
  echo "Picture of the result window: $picture" >&2
fi
exit "$status"
