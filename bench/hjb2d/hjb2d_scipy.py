#!/usr/bin/python3
# The console solver's scheme written with NumPy arrays and SciPy's sparse matrices, for bench/hjb2d's
# comparison (compare.py): the same parameter file, grid, time step, theta scheme, policy iteration,
# upwinded schemes with Neumann ghost points, exponential-utility start and GMRES(5) limits (50
# products, residual 1e-6 of the initial one plus 1e-12). Everything per grid point is a whole-array
# operation; the sparsity structure is built once and only its values change per pass.
#
# Usage: hjb2d_scipy.py <parameter file> [<Nx> <Ny>] [--steps N] [--file out.vf]
# Prints "total time = <ms> milliseconds" (from the start of the script), the steps, the passes, the
# solves that did not converge and the mean step time.

import time

START = time.monotonic()

import argparse
import datetime
import math
import struct
import xml.etree.ElementTree as ET

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla


def number(root, path, default=None):
    node = root.find(path)
    if node is None or node.text is None:
        if default is None:
            raise SystemExit("Missing element " + path)
        return default
    return float(node.text)


def parse_instant(date_text, hour_text):
    day = datetime.datetime.strptime(date_text.strip(), "%a %b %d %Y")
    hour = datetime.datetime.strptime(hour_text.strip(), "%H:%M:%S")
    return day.replace(hour=hour.hour, minute=hour.minute, second=hour.second)


def grid_axis(minimum, maximum, count):
    # Bounds at 6 significant digits, as the console solver builds its grid.
    lo = float("%.6g" % minimum)
    hi = float("%.6g" % maximum)
    step = (hi - lo) / (count - 1)
    return lo + np.arange(count, dtype=np.float64) * step


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("parameters")
    parser.add_argument("nx", nargs="?", type=int)
    parser.add_argument("ny", nargs="?", type=int)
    parser.add_argument("--steps", type=int, default=0)
    parser.add_argument("--file")
    args = parser.parse_args()

    root = ET.parse(args.parameters).getroot()
    period = root.find("referencePeriod")
    start = parse_instant(period.findtext("startDate"), period.findtext("startHour"))
    end = parse_instant(period.findtext("endDate"), period.findtext("endHour"))
    duration = (end - start).total_seconds() / 3600.0

    sigma = number(root, "spot/volatility")
    theta_m = number(root, "spot/meanParameter")
    kappa = number(root, "spot/meanReversion")
    scale = number(root, "spot/spotScale")
    gamma = number(root, "utility/elasticityOfTheUtilityFunction")
    tau = number(root, "tax/taxRate")
    q_otc = number(root, "wealth/q_otc")
    p_otc = number(root, "wealth/p_otc")
    plants = root.findall("powerArray/powerPlant")
    cap = np.array([float(p.findtext("capacity")) for p in plants])
    cost = np.array([float(p.findtext("cost")) for p in plants])
    rate = np.array([float(p.findtext("emissionRate")) for p in plants])
    cfl = number(root, "solver/CFL")
    theta = number(root, "solver/theta")
    tolerance = number(root, "solver/tolerance")
    passes = int(number(root, "solver/numberOfPolicyIterations"))
    max_steps = int(number(root, "solver/maximumNumberOfTimeSteps"))
    user_step = number(root, "solver/timeStep")
    nx = args.nx or int(number(root, "grid/Nx"))
    ny = args.ny or int(number(root, "grid/Ny"))
    e = grid_axis(number(root, "grid/emissionMin"), number(root, "grid/emissionMax"), nx)
    s = grid_axis(number(root, "grid/spotMin"), number(root, "grid/spotMax"), ny)
    h0 = e[1] - e[0]
    h1 = s[1] - s[0]
    n = nx * ny
    a_coef = gamma * tau

    # Point k = i0 + nx i1: emission fastest.
    E2, S2 = np.meshgrid(e, s)
    E = E2.ravel()
    S = S2.ravel()
    i0 = np.tile(np.arange(nx), ny)
    i1 = np.repeat(np.arange(ny), nx)
    mu = S * (kappa * (theta_m - np.log(S / scale)) + 0.5 * sigma * sigma)
    d = 0.5 * sigma * sigma * S * S

    # Time step.
    if theta == 0.0:
        dt = user_step
    else:
        s_max = s[-1]
        mu_max = s_max * (kappa * (theta_m - math.log(s_max / scale)) + 0.5 * sigma * sigma)
        d_max = 0.5 * sigma * sigma * s_max * s_max
        emission_full = float(np.sum(rate * cap))
        w_full = s_max * (np.sum(cap) - q_otc) + q_otc * p_otc - float(np.sum(cost * cap))
        total = 2 * d_max / h1 ** 2 + mu_max / h1 + emission_full / h0 + gamma * w_full
        dt = min(cfl / (theta * total), user_step)
    steps = int(math.floor(duration / dt))
    if max_steps > 0:
        steps = min(steps, max_steps)
    if args.steps > 0:
        steps = min(steps, args.steps)

    # Boundary values and the start.
    g0max = a_coef * math.exp(a_coef * e[-1]) if e[-1] > 0 else 0.0
    U = np.where(E > 0, np.exp(a_coef * E), 1.0)

    # Structure: the point and its existing neighbours, columns ascending per row.
    k = np.arange(n)
    has_w = i0 > 0
    has_e = i0 < nx - 1
    has_s = i1 > 0
    has_n = i1 < ny - 1
    offsets = [(-nx, has_s), (-1, has_w), (0, np.ones(n, bool)), (1, has_e), (nx, has_n)]
    counts = sum(mask.astype(np.int64) for _, mask in offsets)
    indptr = np.zeros(n + 1, np.int64)
    np.cumsum(counts, out=indptr[1:])
    nnz = int(indptr[-1])
    indices = np.empty(nnz, np.int32)
    slot = {}
    fill = indptr[:-1].copy()
    for off, mask in offsets:
        pos = np.full(n, -1, np.int64)
        pos[mask] = fill[mask]
        indices[pos[mask]] = (k + off)[mask]
        fill[mask] += 1
        slot[off] = pos
    at_emax = i0 == nx - 1

    def assemble(u):
        # Emission derivative, and tau gamma u on the largest emission.
        p = np.empty(n)
        p[has_e] = (u[k[has_e] + 1] - u[has_e]) / h0
        p[at_emax] = tau * gamma * u[at_emax]
        # Bang-bang control per plant, its emission and the wealth drift.
        on = (rate[None, :] * p[:, None] - gamma * u[:, None] * (S[:, None] - cost[None, :])) < 0
        control = np.where(on, cap[None, :], 0.0)
        emission = control @ rate
        wealth = S * (control.sum(axis=1) - q_otc) + q_otc * p_otc - control @ cost
        c_east = emission / h0
        q = d / (h1 * h1)
        c_south = q - 0.5 * mu / h1
        c_north = q + 0.5 * mu / h1
        down = (mu < 0) & (c_north < 0)
        up = (mu >= 0) & (c_south < 0)
        c_south = np.where(down, q - mu / h1, np.where(up, q, c_south))
        c_north = np.where(down, q, np.where(up, q + mu / h1, c_north))
        diagonal = -(0.0 + c_east + c_south + c_north + gamma * wealth)
        west = np.zeros(n)
        east = c_east.copy()
        south = c_south.copy()
        north = c_north.copy()
        contribution = np.zeros(n)
        # Neumann ghost points: the outside coefficient moves to the mirror neighbour.
        lo0 = i0 == 0
        east[lo0] = c_east[lo0]
        west[at_emax] = c_east[at_emax]
        contribution[at_emax] += 2 * h0 * c_east[at_emax] * g0max
        lo1 = i1 == 0
        hi1 = i1 == ny - 1
        north[lo1] = c_south[lo1] + c_north[lo1]
        south[hi1] = c_south[hi1] + c_north[hi1]
        data = np.zeros(nnz)
        data[slot[0]] = diagonal
        data[slot[-1][has_w]] = west[has_w]
        data[slot[1][has_e]] = east[has_e]
        data[slot[-nx][has_s]] = south[has_s]
        data[slot[nx][has_n]] = north[has_n]
        return data, contribution

    explicit_weight = theta * dt
    implicit_weight = (1.0 - theta) * dt
    out = None
    if args.file:
        out = open(args.file, "wb")
        out.write(struct.pack("<i", nx) + e.astype("<f8").tobytes())
        out.write(struct.pack("<i", ny) + s.astype("<f8").tobytes())
        out.write(struct.pack("<i", steps))

    data, b = assemble(U)
    not_converged = 0
    solves = 0
    pass_count = 0
    step_time = 0.0
    for step in range(steps):
        t0 = time.monotonic()
        if theta != 0.0:
            A = sp.csr_matrix((data, indices, indptr), shape=(n, n))
            Ex = (A @ U) * explicit_weight
            Ex = (b * explicit_weight + U) + Ex
        else:
            Ex = U.copy()
        error = 0.0
        kk = 0
        while kk < passes and (kk == 0 or error >= tolerance):
            data, b = assemble(U)
            R = b * implicit_weight + Ex
            if implicit_weight == 0.0:
                L = R
            else:
                m_data = data * -implicit_weight
                m_data[slot[0]] += 1.0
                M = sp.csr_matrix((m_data, indices, indptr), shape=(n, n))
                r0 = np.linalg.norm(R - M @ U)
                target = 1e-6 * r0 + 1e-12
                # Eight restarts of five: 48 products and the residuals, SPARSKIT's limit of 50 products.
                L, info = spla.gmres(M, R, x0=U, tol=0.0, atol=target, restart=5, maxiter=8)
                solves += 1
                if info != 0:
                    not_converged += 1
            err_max = np.max(np.abs(L - U))
            u_max = np.max(np.abs(L))
            U = L
            error = err_max / u_max if u_max > 0 else float("nan")
            kk += 1
            pass_count += 1
        step_time += time.monotonic() - t0
        if out:
            out.write(U.astype("<f8").tobytes())
    if out:
        out.close()
    total_ms = (time.monotonic() - START) * 1000.0
    print("total time = %d milliseconds" % round(total_ms))
    print("steps %d passes %d solves %d not converged %d step %.2f ms"
          % (steps, pass_count, solves, not_converged, 1000.0 * step_time / max(1, steps)))


if __name__ == "__main__":
    main()
