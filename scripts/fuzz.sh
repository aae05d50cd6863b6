#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14 in a build directory of their own and runs them side
# by side (by default all: one per seed directory of fuzz/corpus/), then prints per target the executions,
# executions per second, coverage, corpus size and findings. Exits non-zero when a target found a crash,
# leak, time-out or out-of-memory input.
#
#   scripts/fuzz.sh [seconds per target] [targets...]
#
# Environment: KELVARA_FUZZ_BUILD (build directory, default <checkout>/build-fuzz), KELVARA_FUZZ_WORK
# (grown corpora, findings and logs; default ${TMPDIR:-/tmp}/kelvara-fuzz), KELVARA_FUZZ_JOBS (targets at
# once, default the number of cores), KELVARA_FUZZ_RSS_MB (memory limit, default 2048),
# KELVARA_FUZZ_TIMEOUT (seconds per input, default 10).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
case "$seconds" in '' | *[!0-9]*)
  echo "usage: scripts/fuzz.sh [seconds per target] [targets...]" >&2
  exit 2
  ;;
esac

all=()
for dir in "$root"/fuzz/corpus/*/; do
  all+=("$(basename "$dir")")
done
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [ -f "$root/fuzz/$t.cpp" ] || { echo "unknown target: $t (known: ${all[*]})" >&2; exit 2; }
done

build=${KELVARA_FUZZ_BUILD:-$root/build-fuzz}
work=${KELVARA_FUZZ_WORK:-${TMPDIR:-/tmp}/kelvara-fuzz}
jobs=${KELVARA_FUZZ_JOBS:-$(nproc)}
rss=${KELVARA_FUZZ_RSS_MB:-2048}
timeout=${KELVARA_FUZZ_TIMEOUT:-10}

# The fuzz toolchain only: the default build and scripts/install-deps.sh stay without it.
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
"$root/scripts/install-deps.sh"

# Configured every time, so that a target added since the last run is known to the build.
mkdir -p "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >"$build/fuzz-configure.log" 2>&1 ||
  { cat "$build/fuzz-configure.log" >&2; exit 1; }
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1 ||
  { tail -n 50 "$build/fuzz-build.log" >&2; exit 1; }

mkdir -p "$work"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/cmake/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=UTC
export XDG_CONFIG_HOME=$work/xdg/config XDG_DATA_HOME=$work/xdg/data XDG_CACHE_HOME=$work/xdg/cache
export XDG_RUNTIME_DIR=$work/xdg/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

run() {
  local t=$1
  local corpus=$work/corpus/$t findings=$work/findings/$t
  mkdir -p "$corpus" "$findings"
  touch "$work/$t.log.start"
  local dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=("-dict=$root/fuzz/$t.dict")
  # New inputs go into the first corpus directory, outside the source tree; the seeds are read only.
  "$build/fuzz/$t" "$corpus" "$root/fuzz/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
    -rss_limit_mb="$rss" -malloc_limit_mb="$rss" -timeout="$timeout" -artifact_prefix="$findings/" \
    -print_final_stats=1 -close_fd_mask=1 >"$work/$t.log" 2>&1 || true
}

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at once; corpora and findings in $work"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run "$t" &
  running=$((running + 1))
done
wait

status=0
printf '%-20s %12s %9s %7s %8s %8s  %s\n' target executions exec/s cov features corpus findings
for t in "${targets[@]}"; do
  log=$work/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(find "$work/corpus/$t" -type f | wc -l)
  found=()
  for kind in crash leak timeout oom; do
    n=$(find "$work/findings/$t" -name "$kind-*" -newer "$log.start" 2>/dev/null | wc -l)
    [ "$n" -gt 0 ] && found+=("$n $kind")
  done
  if grep -qE '^==[0-9]+==ERROR|runtime error:|fuzz check failed|ERROR: libFuzzer' "$log"; then
    [ ${#found[@]} -eq 0 ] && found+=("error, see $log")
  fi
  summary=none
  if [ ${#found[@]} -gt 0 ]; then
    summary="${found[*]} in $work/findings/$t"
    status=1
  fi
  printf '%-20s %12s %9s %7s %8s %8s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$summary"
done
exit $status
