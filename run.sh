#!/usr/bin/env bash
# Installs what the build needs, builds the release tree and runs the main job.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=${KELVARA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"

# Until the console solver exists: a demonstration of the leveled logger.
"$build/bin/moxLogDemo"
