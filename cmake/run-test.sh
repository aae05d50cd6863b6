#!/bin/sh
# Runs one test program with fresh per-user directories.
# Usage: run-test.sh offscreen|xvfb <program> [arguments...]
mode=$1; shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-test.XXXXXX") || exit 1
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export TZ=UTC LC_ALL=C.UTF-8
if [ "$mode" = xvfb ]; then
  export QT_QPA_PLATFORM=xcb
  xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
else
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  "$@"
fi
rc=$?
rm -rf "$tmp"
exit $rc
