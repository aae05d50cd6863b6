#!/usr/bin/python3
"""The console solver's scheme in NumPy/SciPy, for comparison runs.

Reads the same XML parameter file as kelvaraHJB2D, builds the same matrices (scipy.sparse, one pass
over all points with array operations), runs the same theta scheme with policy iteration and the same
linear solver with the same limits, prints the same progress lines on standard error ("time n" per
step, "total time = ... milliseconds") and writes the same little-endian value-function file. It shows
no window.

Usage: hjb2d.py <XML file> [-o value-function file] [--krylov=port|scipy] [--quiet]

The value-function file named in the XML is written in the current directory, as the console solver
does; -o names another one. GMRES is SPARSKIT's restarted GMRES(5) rule written with NumPy vector
operations (--krylov=port, the default: same products, same stopping rule, so that a solve stopped by
its limit of 50 products stops on the same iterate); --krylov=scipy uses scipy.sparse.linalg.gmres
with the same restart, tolerance and product budget. CG and BGSTAB use scipy.sparse.linalg.
"""

import datetime
import math
import os
import struct
import sys
import time
import xml.etree.ElementTree as ET

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla
from scipy.linalg.blas import daxpy as axpy

MAX_PRODUCTS = 50  # the solvers' default iteration limit
DECADES = 6  # the solvers' default residual reduction k
KRYLOV = 5  # GMRES restart


def log(*items):
    print(*items, file=sys.stderr, flush=True)


def fail(message):
    print("hjb2d.py: " + message, file=sys.stderr)
    sys.exit(2)


# ---------------------------------------------------------------- parameter file

SPOT_MODELS = {"EXP_OU": 4, "EXP_OU2": 5, "EXP_CIR": 6, "EXP_OUVG": 7}


def read_params(path):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        fail("the parameter file %s cannot be read: %s" % (path, error))
    p = {"capacity": [], "cost": [], "emissionRate": [], "valueFunctionFileName": "",
         "vgAdditionalDriftM": 0.0, "vgGammaShapeKappa": 0.0, "vgBrownianDriftCoefTheta": 0.0}
    ints = {"numberOfPolicyIterations", "maximumNumberOfTimeSteps", "timeStep", "Nx", "Ny"}
    texts = {"startDate", "startHour", "endDate", "endHour", "unitOfTime", "linearSolver",
             "valueFunctionFileName"}
    for section in ("referencePeriod", "spot", "utility", "emission", "tax", "wealth", "solver",
                    "grid", "simulation"):
        node = root.find(section)
        if node is None:
            continue
        for child in node:
            text = (child.text or "").strip()
            tag = child.tag
            if tag == "spotModel":
                if text in SPOT_MODELS:
                    p[tag] = SPOT_MODELS[text]
            elif tag in texts:
                p[tag] = text
            elif tag in ints:
                try:
                    p[tag] = int(text, 10)
                except ValueError:
                    p[tag] = 0
            else:
                try:
                    p[tag] = float(text)
                except ValueError:
                    p[tag] = 0.0
    plants = root.find("powerArray")
    if plants is not None:
        for plant in plants.findall("powerPlant"):
            for child in plant:
                if child.tag in ("capacity", "cost", "emissionRate"):
                    p[child.tag].append(float((child.text or "").strip()))
    for name in ("spotModel", "spotScale", "volatility", "meanParameter", "meanReversion",
                 "elasticityOfTheUtilityFunction", "initialAllocation", "taxRate", "q_otc", "p_otc",
                 "CFL", "theta", "tolerance", "numberOfPolicyIterations", "timeStep",
                 "emissionMin", "emissionMax", "Nx", "spotMin", "spotMax", "Ny", "startDate",
                 "startHour", "endDate", "endHour"):
        if name not in p:
            fail("the parameter file has no element %s" % name)
    if p["spotModel"] == 5:
        fail("EXP_OU2 needs a two-component state that the schemes do not give")
    if p["Nx"] < 2 or p["Ny"] < 2:
        fail("the grid needs at least 2 points along each dimension")
    if not len(p["capacity"]) == len(p["cost"]) == len(p["emissionRate"]):
        fail("the plant lists differ in length")
    return p


def duration_hours(p):
    def instant(date, hour):
        return datetime.datetime.strptime(date + " " + hour, "%a %b %d %Y %H:%M:%S").replace(
            tzinfo=datetime.timezone.utc).timestamp() / 3600.0
    return instant(p["endDate"], p["endHour"]) - instant(p["startDate"], p["startHour"])


# ---------------------------------------------------------------- models

def spot_drift_diffusion(p, S):
    """Drift and diffusion [0][0] of the spot model at the prices S (an array)."""
    model = p["spotModel"]
    sigma, theta, kappa, c = p["volatility"], p["meanParameter"], p["meanReversion"], p["spotScale"]
    if model == 4:
        diffusion = 0.5 * sigma * sigma * S * S
        drift = S * (kappa * (theta - np.log(S / c)) + 0.5 * sigma * sigma)
    elif model == 6:
        L = np.log(1.0 + S / c)
        diffusion = 0.5 * sigma * sigma * L * (S + c) ** 2
        drift = (S + c) * (kappa * theta + (0.5 * sigma * sigma - kappa) * L)
    elif model == 7:
        diffusion = np.zeros_like(S)
        drift = np.zeros_like(S)
    else:
        fail("spot model %r is not handled" % model)
    return drift, diffusion


def time_step(p, grid_x, grid_y):
    theta = p["theta"]
    if theta == 0.0:
        dt = float(p["timeStep"])
    else:
        s_max = grid_y[-1]
        h_s = grid_y[1] - grid_y[0]
        h_e = grid_x[1] - grid_x[0]
        mu, d = spot_drift_diffusion(p, np.array([s_max]))
        cap = p["capacity"]
        emission = 0.0
        for i, u in enumerate(cap):
            emission += p["emissionRate"][i] * u
        used = 0.0
        cost = 0.0
        for i, u in enumerate(cap):
            used += u
            cost += p["cost"][i] * u
        w = s_max * (used - p["q_otc"]) + p["q_otc"] * p["p_otc"] - cost
        sigma_sum = 2.0 * d[0] / (h_s * h_s) + mu[0] / h_s + emission / h_e + \
            p["elasticityOfTheUtilityFunction"] * w
        dt_cfl = p["CFL"] / (theta * sigma_sum)
        dt = min(dt_cfl, float(p["timeStep"]))
    n = math.floor(duration_hours(p) / dt)
    if p["maximumNumberOfTimeSteps"] > 0:
        n = min(n, p["maximumNumberOfTimeSteps"])
    return dt, int(n)


def grid_axis(lo, hi, n):
    # The bounds pass through the general number format with 6 significant digits.
    lo = float("%g" % lo)
    hi = float("%g" % hi)
    step = (hi - lo) / (n - 1)
    return lo + np.arange(n, dtype=np.float64) * step


# ---------------------------------------------------------------- scheme

class Scheme:
    """The interior and boundary schemes over all points at once, in a fixed CSR structure."""

    def __init__(self, p, x, y):
        self.p = p
        nx, ny = len(x), len(y)
        self.nx, self.ny, self.n = nx, ny, nx * ny
        self.h0 = x[1] - x[0]
        self.h1 = y[1] - y[0]
        i0 = np.tile(np.arange(nx), ny)
        i1 = np.repeat(np.arange(ny), nx)
        self.i0, self.i1 = i0, i1
        self.e = x[i0]
        self.S = y[i1]
        self.gamma = p["elasticityOfTheUtilityFunction"]
        self.tau = p["taxRate"]
        a = self.gamma * self.tau
        e_max = x[-1]
        self.g0max = a * math.exp(a * e_max) if e_max > 0 else 0.0
        self.mu, self.d = spot_drift_diffusion(p, self.S)
        self.last_e = i0 == nx - 1
        self.first_e = i0 == 0
        self.first_s = i1 == 0
        self.last_s = i1 == ny - 1
        self.inside_e = ~(self.first_e | self.last_e)
        self.inside_s = ~(self.first_s | self.last_s)

        # Structure: the point and its direct neighbours, columns sorted in each row.
        k = np.arange(self.n)
        cols = [k - nx, k - 1, k, k + 1, k + nx]
        valid = [~self.first_s, ~self.first_e, np.ones(self.n, bool), ~self.last_e, ~self.last_s]
        mask = np.stack(valid, axis=1)
        counts = mask.sum(axis=1)
        indptr = np.zeros(self.n + 1, dtype=np.int32)
        np.cumsum(counts, out=indptr[1:])
        position = np.cumsum(mask, axis=1) - 1 + indptr[:-1, None]
        indices = np.empty(indptr[-1], dtype=np.int32)
        self.pos = []
        for j in range(5):
            where = position[valid[j], j]
            indices[where] = cols[j][valid[j]]
            self.pos.append((valid[j], where))
        self.diag_pos = position[:, 2]
        self.A = sp.csr_matrix((np.zeros(indptr[-1]), indices, indptr), shape=(self.n, self.n))
        self.A.has_sorted_indices = True
        self.M = self.A.copy()

        cap = np.array(p["capacity"])
        self.cap = cap
        self.cost = np.array(p["cost"])
        self.rate = np.array(p["emissionRate"])

    def assemble(self, u):
        """Rewrites A and returns the contribution b from the value function u."""
        nx = self.nx
        h0, h1, gamma = self.h0, self.h1, self.gamma
        S = self.S
        # Derivative along emission; the maximum side takes the boundary value tau gamma u.
        p_e = np.empty(self.n)
        p_e[:-1] = (u[1:] - u[:-1]) / h0
        p_e[self.last_e] = self.tau * gamma * u[self.last_e]
        # Bang-bang control of every plant, then emission and wealth drifts summed in plant order.
        E = np.zeros(self.n)
        used = np.zeros(self.n)
        cost = np.zeros(self.n)
        gq = gamma * u
        for i in range(len(self.cap)):
            on = self.rate[i] * p_e - gq * (S - self.cost[i]) < 0
            ui = np.where(on, self.cap[i], 0.0)
            E += self.rate[i] * ui
            used += ui
            cost += self.cost[i] * ui
        q_otc, p_otc = self.p["q_otc"], self.p["p_otc"]
        w = S * (used - q_otc) + q_otc * p_otc - cost

        mu, d = self.mu, self.d
        cW = np.zeros(self.n)
        cE = E / h0
        q = d / (h1 * h1)
        cS = q - 0.5 * mu / h1
        cN = q + 0.5 * mu / h1
        down = (mu < 0) & (cN < 0)
        cS = np.where(down, q - mu / h1, cS)
        cN = np.where(down, q, cN)
        up = (mu >= 0) & (cS < 0)
        cS = np.where(up, q, cS)
        cN = np.where(up, q + mu / h1, cN)
        r = gamma * w
        diag = -((((cW + cE) + cS) + cN) + r)

        # Neumann ghost points fold the outer coefficient onto the mirror neighbour.
        west = np.where(self.last_e, cW + cE, cW)
        east = np.where(self.first_e, cW + cE, cE)
        south = np.where(self.last_s, cS + cN, cS)
        north = np.where(self.first_s, cS + cN, cN)
        b = np.zeros(self.n)
        b[self.last_e] = 2.0 * h0 * cE[self.last_e] * self.g0max

        data = self.A.data
        for values, (valid, where) in zip((south, west, diag, east, north), self.pos):
            data[where] = values[valid]
        return b

    def implicit(self, weight):
        """M = I - weight A, on A's structure."""
        np.multiply(self.A.data, -weight, out=self.M.data)
        self.M.data[self.diag_pos] += 1.0
        return self.M


# ---------------------------------------------------------------- linear solvers

class Solver:
    def __init__(self, name, krylov):
        self.name = name
        self.krylov = krylov
        self.unconverged = 0
        self.solves = 0
        self.worst = 0.0

    def solve(self, M, rhs, x):
        self.solves += 1
        if self.name == "GaussSeidel":
            ok, measure = self.stationary(M, rhs, x, True)
        elif self.name == "Jacobi":
            ok, measure = self.stationary(M, rhs, x, False)
        elif self.name in ("CG", "BGSTAB"):
            ok, measure = self.scipy_method(M, rhs, x)
        elif self.krylov == "scipy":
            ok, measure = self.scipy_method(M, rhs, x)
        else:
            ok, measure, first, stop = self.gmres(M, rhs, x)
            if not ok and first > 0:
                # The estimate lags on a stop by the limit: the iterate is judged by its residual.
                residual = np.linalg.norm(rhs - M @ x)
                ok = residual <= stop
                measure = residual / first
        if not ok:
            self.unconverged += 1
            self.worst = max(self.worst, measure)
        return x

    def stationary(self, M, rhs, x, gauss_seidel):
        # Sweeps until the L1 change of a sweep is below 1e-5 of the first one, at most 51 sweeps.
        threshold = 10.0 * 10.0 ** (-DECADES)
        diag = M.diagonal()
        if gauss_seidel:
            lower = sp.tril(M, k=0, format="csc")
            upper = sp.triu(M, k=1, format="csr")
            lu = spla.splu(lower, permc_spec="NATURAL", diag_pivot_thresh=0.0,
                           options={"SymmetricMode": True})
        else:
            off = M - sp.diags(diag)
        reference = 1.0
        iteration = 0
        while True:
            old = x.copy()
            if gauss_seidel:
                x[:] = lu.solve(rhs - upper @ x)
            else:
                x[:] = (rhs - off @ old) / diag
            change = np.abs(old - x).sum()
            if iteration == 0 and change > 0:
                reference = change
            if iteration == MAX_PRODUCTS:
                return False, change / reference
            if threshold > change / reference:
                return True, change / reference
            iteration += 1

    def scipy_method(self, M, rhs, x):
        r0 = np.linalg.norm(rhs - M @ x)
        stop = 10.0 ** (-DECADES) * r0 + 10.0 ** (-2 * DECADES)
        products = [1]

        def counted(v):
            products[0] += 1
            return M @ v
        op = spla.LinearOperator(M.shape, matvec=counted, dtype=np.float64)
        if self.name == "CG":
            result, _ = spla.cg(op, rhs, x0=x, tol=0.0, atol=stop, maxiter=MAX_PRODUCTS)
        elif self.name == "BGSTAB":
            result, _ = spla.bicgstab(op, rhs, x0=x, tol=0.0, atol=stop, maxiter=MAX_PRODUCTS // 2)
        else:
            # Each restart cycle costs KRYLOV products and one for its residual.
            result, _ = spla.gmres(op, rhs, x0=x, tol=0.0, atol=stop, restart=KRYLOV,
                                   maxiter=max(1, MAX_PRODUCTS // (KRYLOV + 1)))
        x[:] = result
        residual = np.linalg.norm(rhs - M @ x)
        return residual <= stop, residual / r0 if r0 > 0 else 0.0

    def gmres(self, M, rhs, x):
        """SPARSKIT's gmres rule with m = 5: residual restarts, modified Gram-Schmidt with one
        reorthogonalisation where a coefficient is large, Givens rotations, stop on the estimate
        against 10^-k times the first residual plus 10^-2k, or after 50 products."""
        m = KRYLOV
        n = len(rhs)
        tolerance = 10.0 ** (-DECADES)
        floor = 10.0 ** (-2 * DECADES)
        basis = np.empty((m + 1, n))
        products = 0
        stop = 0.0
        first = 0.0
        while True:
            r = basis[0]
            np.subtract(rhs, M @ x, out=r)
            products += 1
            alpha = math.sqrt(dot(r, r))
            if products == 1:
                stop = tolerance * alpha + floor
                first = alpha
            estimate = alpha
            if alpha == 0.0 or estimate <= stop:
                return True, 0.0, first, stop
            r *= 1.0 / alpha
            hess = np.zeros((m + 1, m))
            cs = np.zeros(m)
            sn = np.zeros(m)
            g = np.zeros(m + 1)
            g[0] = alpha
            column = 0
            broke = False
            while True:
                vec = basis[column + 1]
                vec[:] = M @ basis[column]
                products += 1
                nrm0 = dot(vec, vec)
                if not nrm0 > 0.0:
                    broke = True
                    break
                thr = nrm0 * 0.98
                for i in range(column + 1):
                    fct = dot(vec, basis[i])
                    hess[i, column] = fct
                    axpy(basis[i], vec, a=-fct)
                    if fct * fct > thr:
                        again = dot(vec, basis[i])
                        hess[i, column] += again
                        axpy(basis[i], vec, a=-again)
                    nrm0 = max(nrm0 - hess[i, column] ** 2, 0.0)
                    thr = nrm0 * 0.98
                nrm1 = math.sqrt(dot(vec, vec))
                hess[column + 1, column] = nrm1
                if nrm1 <= 0.0:
                    broke = True
                    break
                vec *= 1.0 / nrm1
                for i in range(column):
                    a = hess[i, column]
                    hess[i, column] = cs[i] * a + sn[i] * hess[i + 1, column]
                    hess[i + 1, column] = cs[i] * hess[i + 1, column] - sn[i] * a
                c, s, hess[column, column] = givens(hess[column, column], hess[column + 1, column])
                hess[column + 1, column] = 0.0
                cs[column], sn[column] = c, s
                g[column + 1] = -s * g[column]
                g[column] = c * g[column]
                estimate = abs(g[column + 1])
                column += 1
                if not (column < m and not estimate <= stop and products < MAX_PRODUCTS):
                    break
            used = column
            while used > 0 and hess[used - 1, used - 1] == 0.0:
                used -= 1
            if used == 0:
                return False, estimate / first, first, stop
            y = np.zeros(used)
            for i in range(used - 1, -1, -1):
                y[i] = (g[i] - np.dot(hess[i, i + 1:used], y[i + 1:used])) / hess[i, i]
            x += y @ basis[:used]
            if broke:
                return estimate <= stop, estimate / first, first, stop
            if products < MAX_PRODUCTS and estimate > stop:
                continue
            return estimate <= stop, estimate / first, first, stop


def pairwise_dot(x, y):
    return float(np.add.reduce(x * y))


# The vectors' dot products: BLAS, or NumPy's pairwise sum (HJB2D_DOT=pairwise) to see how the
# rounding of the sums moves the results.
dot = pairwise_dot if os.environ.get("HJB2D_DOT") == "pairwise" else np.dot


def givens(x, y):
    if x == 0.0 and y == 0.0:
        return 1.0, 0.0, 0.0
    if abs(y) > abs(x):
        t = x / y
        x = math.sqrt(1.0 + t * t)
        s = math.copysign(1.0 / x, y)
        c = t * s
    else:
        t = y / x
        y = math.sqrt(1.0 + t * t)
        c = math.copysign(1.0 / y, x)
        s = t * c
    return c, s, abs(x * y)


# ---------------------------------------------------------------- driver

def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    options = [a for a in argv[1:] if a.startswith("--")]
    krylov = "port"
    for option in options:
        if option.startswith("--krylov="):
            krylov = option.split("=", 1)[1]
    quiet = "--quiet" in options
    output = None
    if "-o" in args:
        at = args.index("-o")
        output = args[at + 1]
        del args[at:at + 2]
    if not args:
        print("Usage : hjb2d.py <XML file> [-o value-function file] [--krylov=port|scipy]",
              file=sys.stderr)
        return 0
    p = read_params(args[0])
    start = time.monotonic()

    def elapsed():
        return int((time.monotonic() - start) * 1000)

    x = grid_axis(p["emissionMin"], p["emissionMax"], p["Nx"])
    y = grid_axis(p["spotMin"], p["spotMax"], p["Ny"])
    dt, steps = time_step(p, x, y)
    scheme = Scheme(p, x, y)
    a = scheme.gamma * scheme.tau
    u = np.where(scheme.e > 0, np.exp(a * np.maximum(scheme.e, 0.0)), 1.0)
    b = scheme.assemble(u)
    log("Discrete Scheme Forward = ", elapsed(), "milliseconds")
    log("Discrete Scheme Boundary = ", elapsed(), "milliseconds")
    solver = Solver(p.get("linearSolver", ""), krylov)
    theta = p["theta"]
    explicit_weight = theta * dt
    implicit_weight = (1.0 - theta) * dt
    log("Init = ", elapsed(), "milliseconds")

    name = output if output is not None else p["valueFunctionFileName"]
    out = None
    if name:
        out = open(name, "wb")
        out.write(struct.pack("<i", len(x)))
        out.write(x.astype("<f8").tobytes())
        out.write(struct.pack("<i", len(y)))
        out.write(y.astype("<f8").tobytes())
        out.write(struct.pack("<i", steps))
    initial = u.copy()

    for step in range(steps):
        if not quiet:
            log("time ", step)
        if theta != 0.0:
            explicit = scheme.A @ u
            explicit *= explicit_weight
            explicit = (b * explicit_weight + u) + explicit
        else:
            explicit = u.copy()
        k = 0
        error = 0.0
        while k < p["numberOfPolicyIterations"] and (k == 0 or error >= p["tolerance"]):
            b = scheme.assemble(u)
            if implicit_weight != 0.0:
                M = scheme.implicit(implicit_weight)
                rhs = b * implicit_weight + explicit
                new = solver.solve(M, rhs, u.copy())
            else:
                new = b * implicit_weight + explicit
            err_max = np.abs(new - u).max()
            u = new
            u_max = np.abs(u).max()
            with np.errstate(divide="ignore", invalid="ignore"):
                error = np.float64(err_max) / np.float64(u_max)
            k += 1
        if out is not None:
            out.write(u.astype("<f8").tobytes())
    if out is not None:
        out.close()

    # Indifference price of one allowance, as the result window computes it.
    q = 1.0
    m = int(np.argmax(x - q >= x[0])) if np.any(x - q >= x[0]) else len(x)
    grid_u = u.reshape(len(y), len(x))
    reduced = x[m:] - q
    cell = np.floor((reduced - x[0]) / (x[1] - x[0])).astype(int)
    weight = (reduced - x[cell]) / (x[cell + 1] - x[cell])
    interpolated = grid_u[:, cell] * (1 - weight) + grid_u[:, cell + 1] * weight
    price = np.log(grid_u[:, m:] / interpolated) / (scheme.gamma * q)
    del initial, price
    log("total time = ", elapsed(), "milliseconds")
    if solver.unconverged:
        log("%d of %d solves did not converge (largest final relative residual %.3g)"
            % (solver.unconverged, solver.solves, solver.worst))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
