#!/bin/bash
# Whole runs of the console solver against the NumPy/SciPy script of the same scheme, alternating in
# one sitting, on the example's models with n x n grids.
#
# Usage: bench/hjb2dscipy/compare.sh [runs (3)] [grid sides (400,800)] [time steps (24)] [solver (GMRES)]
#                                    [build tree (build)]
#
# Run from the top of a checkout with a Release tree (kelvaraHJB2D, its plugins and kelvaraX11Window
# built). Each run of kelvaraHJB2D gets its own xvfb-run -a; its window is closed by kelvaraX11Window
# once mapped. Prints per grid and program the median of the runs (and the fastest) of: wall time from
# the start to the "total time = " line, to the mapped window, and to the exit; CPU time (user + sys)
# at the "total time" line and at the exit; peak resident memory. Ratios are script / solver for
# times and solver / script for memory. The last runs' value-function files are compared at the end.
set -euo pipefail

runs=${1:-3}
sides=${2:-400,800}
steps=${3:-24}
solver=${4:-GMRES}
tree=${5:-build}

top=$(pwd)
here=$(cd "$(dirname "$0")" && pwd)
program=$top/$tree/bin/kelvaraHJB2D
closer=$top/$tree/tests/kelvaraX11Window
python=/usr/bin/python3
for f in "$program" "$closer"; do
    [ -x "$f" ] || { echo "compare.sh: $f is not built (ninja -C $tree kelvaraHJB2D kelvaraX11Window and the plugins)" >&2; exit 2; }
done
"$python" -c 'import numpy, scipy' 2>/dev/null ||
    { echo "compare.sh: $python lacks NumPy or SciPy (apt-get install python3-numpy python3-scipy)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings of their own, so that the solver loads the plugins of the tree measured, not those a
# stored plugin path names.
export XDG_CONFIG_HOME=$work/config
results=$work/results.jsonl
: > "$results"

echo "kelvaraHJB2D ($tree, $(git -C "$top" rev-parse --short HEAD 2>/dev/null || echo '?')) against hjb2d.py" \
     "(NumPy $("$python" -c 'import numpy; print(numpy.__version__)'), SciPy $("$python" -c 'import scipy; print(scipy.__version__)'))"
echo "solver $solver, $steps time steps, $runs alternating runs per program and grid, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

for n in ${sides//,/ }; do
    xml=$work/hjb2d-$n.xml
    sed -e "s#<Nx>[^<]*</Nx>#<Nx>$n</Nx>#" -e "s#<Ny>[^<]*</Ny>#<Ny>$n</Ny>#" \
        -e "s#<linearSolver>[^<]*</linearSolver>#<linearSolver>$solver</linearSolver>#" \
        -e "s#<maximumNumberOfTimeSteps>[^<]*</maximumNumberOfTimeSteps>#<maximumNumberOfTimeSteps>$steps</maximumNumberOfTimeSteps>#" \
        -e "s#<valueFunctionFileName>[^<]*</valueFunctionFileName>#<valueFunctionFileName>solver-$n.vf</valueFunctionFileName>#" \
        "$top/examples/hjb2d.xml" > "$xml"
    for ((r = 1; r <= runs; ++r)); do
        line=$(cd "$work" && xvfb-run -a "$python" "$here/measure.py" --window kelvaraHJB2D --closer "$closer" -- \
                   "$program" "$xml")
        echo "{\"program\": \"solver\", \"n\": $n, \"figures\": $line}" >> "$results"
        line=$(cd "$work" && "$python" "$here/measure.py" -- "$python" "$here/hjb2d.py" "$xml" -o "script-$n.vf")
        echo "{\"program\": \"script\", \"n\": $n, \"figures\": $line}" >> "$results"
    done
done

"$python" - "$results" <<'EOF'
import json, statistics, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
def pick(program, n, key):
    values = [r["figures"].get(key) for r in rows if r["program"] == program and r["n"] == n]
    values = [v for v in values if v is not None]
    return (statistics.median(values), min(values)) if values else (None, None)
def cell(v, fmt):
    return "-" if v[0] is None else (fmt % v[0]) + " (" + (fmt % v[1]) + ")"
print()
print("median (fastest) of the runs; times in s, memory in MiB")
print("| grid | program | to total time | to window | to exit | CPU to total | CPU to exit | peak MiB | unconverged solves |")
print("|---|---|---|---|---|---|---|---|---|")
sides = sorted({r["n"] for r in rows})
for n in sides:
    for program in ("solver", "script"):
        mib = pick(program, n, "exit_peak_kib")
        mib = (mib[0] / 1024, mib[1] / 1024) if mib[0] is not None else mib
        warn = pick(program, n, "unconverged")[0]
        print("| %d² | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            n, "kelvaraHJB2D" if program == "solver" else "hjb2d.py",
            cell(pick(program, n, "total_s"), "%.2f"), cell(pick(program, n, "window_s"), "%.2f"),
            cell(pick(program, n, "exit_s"), "%.2f"), cell(pick(program, n, "total_cpu_s"), "%.2f"),
            cell(pick(program, n, "exit_cpu_s"), "%.2f"), cell(mib, "%.0f"), warn))
print()
print("ratios of the medians (script / solver for times: above 1 the solver is faster; solver / script for memory)")
print("| grid | wall to total | wall to window | CPU to total | CPU to exit | peak memory |")
print("|---|---|---|---|---|---|")
for n in sides:
    s = lambda k: pick("solver", n, k)[0]
    p = lambda k: pick("script", n, k)[0]
    ratio = lambda a, b: "-" if a is None or b is None or b == 0 else "%.2fx" % (a / b)
    print("| %d² | %s | %s | %s | %s | %s |" % (n, ratio(p("total_s"), s("total_s")),
          ratio(p("total_s"), s("window_s")), ratio(p("total_cpu_s"), s("total_cpu_s")),
          ratio(p("exit_cpu_s"), s("exit_cpu_s")), ratio(s("exit_peak_kib"), p("exit_peak_kib"))))
bad = [r for r in rows if r["figures"].get("status") != 0]
if bad:
    print("\nruns with a non-zero exit: %d" % len(bad))
EOF

echo
for n in ${sides//,/ }; do
    echo "value-function files at ${n}², last runs:"
    "$python" "$here/vfdiff.py" "$work/solver-$n.vf" "$work/script-$n.vf" | sed 's/^/  /'
done
