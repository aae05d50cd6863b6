#!/bin/sh
# Runs a picture demo with an output folder that does not exist yet and checks that the demo made it
# and wrote its pictures there.
# Usage: outputFolder.sh <demo program> <picture count>
program=$1; count=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-demo.XXXXXX") || exit 1
target="$work/not/there/yet"
"$program" "$target" || { echo "$program exited with $?"; rm -rf "$work"; exit 1; }
found=$(ls "$target"/*.png 2>/dev/null | wc -l)
rm -rf "$work"
if [ "$found" -lt "$count" ]; then
  echo "$program wrote $found pictures, $count expected"
  exit 1
fi
