#!/usr/bin/python3
"""measure.py [--window TITLE --closer PROGRAM] -- command...

Runs the command and prints one line of figures as JSON: the wall time from the start to the
"total time = " line of its standard error, its CPU time (user + sys) and peak resident memory
(VmHWM) at that line, and the same at its exit. With --window it also waits for the command's window
of that title to be mapped (polling xwininfo every 20 ms; run it under xvfb-run), takes the figures
at that moment, and then runs PROGRAM <pid> (kelvaraX11Window) to close the window as a user would.
"""

import json
import os
import re
import subprocess
import sys
import threading
import time

TICKS = os.sysconf("SC_CLK_TCK")


def sample(pid):
    """CPU seconds (user + sys) and peak resident KiB of a running process."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / TICKS
        peak = 0
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    peak = int(line.split()[1])
        return cpu, peak
    except OSError:
        return None, None


def mapped(title):
    """Whether a top-level window of that title is viewable (Qt names several windows alike)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout
    for line in tree.splitlines():
        parts = line.split()
        if len(parts) > 1 and parts[0].startswith("0x") and parts[1] == '"%s":' % title:
            probe = subprocess.run(["xwininfo", "-id", parts[0]], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True).stdout
            if "IsViewable" in probe:
                return True
    return False


def unconverged(lines):
    """Solves that stopped unconverged: the solver's Warn lines, or the script's summary line."""
    for line in lines:
        match = re.match(r"(\d+) of \d+ solves did not converge", line)
        if match:
            return int(match.group(1))
    return sum(1 for line in lines if "stopped without converging" in line)


def main(argv):
    at = argv.index("--")
    options, command = argv[1:at], argv[at + 1:]
    title = closer = None
    if "--window" in options:
        title = options[options.index("--window") + 1]
        closer = options[options.index("--closer") + 1]
    figures = {}
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    pid = process.pid
    lines = []

    def read():
        for raw in process.stderr:
            line = raw.decode("utf-8", "replace")
            if "total time =" in line and "total_s" not in figures:
                now = time.monotonic()
                cpu, peak = sample(pid)
                figures.update(total_s=now - start, total_cpu_s=cpu, total_peak_kib=peak)
            lines.append(line)
    reader = threading.Thread(target=read)
    reader.start()

    if title:
        while process.poll() is None:
            if mapped(title):
                now = time.monotonic()
                cpu, peak = sample(pid)
                figures.update(window_s=now - start, window_cpu_s=cpu, window_peak_kib=peak)
                subprocess.run([closer, str(pid)], stdout=subprocess.DEVNULL)
                break
            time.sleep(0.02)

    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic()
    reader.join()
    figures.update(exit_s=end - start, exit_cpu_s=usage.ru_utime + usage.ru_stime,
                   exit_peak_kib=usage.ru_maxrss, status=os.waitstatus_to_exitcode(status),
                   unconverged=unconverged(lines),
                   steps=sum(1 for line in lines if line.startswith("time")))
    print(json.dumps(figures))
    if "total_s" not in figures:
        sys.stderr.write("".join(lines[-20:]))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
