#!/usr/bin/python3
"""vfdiff.py a.vf b.vf: compares two value-function files (same grid and block count) and prints the
largest relative difference max |a - b| / max |a| over all blocks, the largest pointwise relative
difference max |a - b| / |a|, and those of the last block."""

import struct
import sys

import numpy as np


def read(path):
    raw = open(path, "rb").read()
    nx = struct.unpack_from("<i", raw, 0)[0]
    x = np.frombuffer(raw, "<f8", nx, 4)
    at = 4 + 8 * nx
    ny = struct.unpack_from("<i", raw, at)[0]
    y = np.frombuffer(raw, "<f8", ny, at + 4)
    at += 4 + 8 * ny
    count = struct.unpack_from("<i", raw, at)[0]
    at += 4
    if len(raw) != at + 8 * nx * ny * count:
        sys.exit("vfdiff.py: %s has %d bytes, its header asks for %d" % (path, len(raw), at + 8 * nx * ny * count))
    blocks = np.frombuffer(raw, "<f8", nx * ny * count, at).reshape(count, nx * ny)
    return x, y, blocks


def main():
    xa, ya, a = read(sys.argv[1])
    xb, yb, b = read(sys.argv[2])
    if a.shape != b.shape or not np.array_equal(xa, xb) or not np.array_equal(ya, yb):
        sys.exit("vfdiff.py: the files differ in grid or block count: %s against %s" % (a.shape, b.shape))
    d = np.abs(a - b)
    scale = np.abs(a).max()
    point = d / np.abs(a)
    print("grid %d x %d, %d blocks; coordinates identical" % (len(xa), len(ya), a.shape[0]))
    print("all blocks: max |a-b| / max |a| = %.3e, max |a-b|/|a| = %.3e, identical values %.1f %%"
          % (d.max() / scale, point.max(), 100.0 * (d == 0).mean()))
    print("last block: max |a-b| / max |a| = %.3e, max |a-b|/|a| = %.3e"
          % (d[-1].max() / np.abs(a[-1]).max(), point[-1].max()))


main()
