#!/usr/bin/env bash
# Installs what the build needs, builds every library, plugin, program and test with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test through CTest.
# Extra arguments go to ctest (for example: ./test.sh -R moxLog).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=${KELVARA_TEST_BUILD_DIR:-build-asan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKELVARA_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
