#!/usr/bin/python3
# Whole runs of kelvaraHJB2D against hjb2d_scipy.py on the same parameter file, alternating in one
# sitting, on an X server (run it under xvfb-run -a). For each grid side and program: wall time from
# the start of the process to its "total time = " line, the CPU time (user + system) and the peak
# memory (VmHWM) of the process at that line, and for kelvaraHJB2D the wall time until its window is
# mapped (tests/kelvaraX11Window, polling every 20 ms), which then closes it as a user does.
#
# Usage: compare.py <build> [<build> ...] [--sides 400,800] [--steps 24] [--runs 2]
#                   [--parameters examples/hjb2d.xml] [--solver GMRES]
# Every build given is a tree with bin/kelvaraHJB2D, plugins/ and tests/kelvaraX11Window (the first
# one's tool closes all windows); the figures are the medians of the runs, with the ratios
# script / program from the same sitting.

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_and_peak(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / TICKS
    peak = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1]) // 1024
    return cpu, peak


def run_program(build, parameters, work, closer):
    env = dict(os.environ)
    env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "orvane"), exist_ok=True)
    with open(os.path.join(env["XDG_CONFIG_HOME"], "orvane", "mox.conf"), "w") as f:
        f.write("[plugins]\npath=%s\n" % os.path.join(build, "plugins"))
    start = time.monotonic()
    process = subprocess.Popen([os.path.join(build, "bin", "kelvaraHJB2D"), parameters], cwd=work, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # The closing tool waits for the mapped window, says when, and closes it as a user does.
    closing_start = time.monotonic()
    closing = subprocess.Popen([closer, str(process.pid)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    figures = {}
    for line in process.stderr:
        if line.startswith("total time = "):
            figures["total"] = time.monotonic() - start
            figures["cpu"], figures["peak"] = cpu_and_peak(process.pid)
            break
    for line in closing.stdout:
        if line.startswith("mapped after "):
            figures["mapped"] = closing_start - start + int(line.split()[2]) / 1000.0
    closing.wait()
    process.stderr.read()
    process.wait()
    return figures


def run_script(parameters, work):
    start = time.monotonic()
    process = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "hjb2d_scipy.py"), parameters],
                               cwd=work, stdout=subprocess.PIPE, text=True)
    figures = {}
    for line in process.stdout:
        if line.startswith("total time = "):
            figures["total"] = time.monotonic() - start
            figures["cpu"], figures["peak"] = cpu_and_peak(process.pid)
        elif line.startswith("steps "):
            figures["step"] = float(line.split()[-2])
    process.wait()
    return figures


def parameter_file(path, source, side, steps, solver):
    text = open(source).read()
    text = re.sub(r"<linearSolver>[^<]*<", "<linearSolver>%s<" % solver, text)
    text = re.sub(r"<Nx>[^<]*<", "<Nx>%d<" % side, text)
    text = re.sub(r"<Ny>[^<]*<", "<Ny>%d<" % side, text)
    text = re.sub(r"<maximumNumberOfTimeSteps>[^<]*<", "<maximumNumberOfTimeSteps>%d<" % steps, text)
    text = re.sub(r"<valueFunctionFileName>[^<]*<", "<valueFunctionFileName><", text)
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs="+")
    parser.add_argument("--sides", default="400,800")
    parser.add_argument("--steps", type=int, default=24)
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--parameters", default=os.path.join(ROOT, "examples", "hjb2d.xml"))
    parser.add_argument("--solver", default="GMRES")
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in args.builds]
    closer = os.path.join(builds[0], "tests", "kelvaraX11Window")
    work = tempfile.mkdtemp(prefix="hjb2d-compare-")
    print("%d steps, %s, medians of %d alternating runs; wall and CPU in s, peak in MiB" %
          (args.steps, args.solver, args.runs))
    print("%-6s %-28s %8s %8s %8s %8s %8s %8s" %
          ("side", "program", "total", "cpu", "mapped", "peak", "x total", "x mapped"))
    for side in [int(s) for s in args.sides.split(",")]:
        parameters = os.path.join(work, "hjb2d-%d.xml" % side)
        parameter_file(parameters, args.parameters, side, args.steps, args.solver)
        results = {b: [] for b in builds}
        script = []
        for _ in range(args.runs):
            for b in builds:
                results[b].append(run_program(b, parameters, work, closer))
            script.append(run_script(parameters, work))

        def median(rows, key):
            values = [r[key] for r in rows if key in r]
            return statistics.median(values) if values else float("nan")

        s_total = median(script, "total")
        for b in builds:
            rows = results[b]
            total, mapped = median(rows, "total"), median(rows, "mapped")
            print("%-6d %-28s %8.2f %8.2f %8.2f %8d %8.2f %8.2f" %
                  (side, os.path.relpath(b, ROOT)[-28:], total, median(rows, "cpu"), mapped,
                   int(median(rows, "peak")), s_total / total, s_total / mapped))
        print("%-6d %-28s %8.2f %8.2f %8s %8d   (step %.1f ms)" %
              (side, "hjb2d_scipy.py", s_total, median(script, "cpu"), "-", int(median(script, "peak")),
               median(script, "step")))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
