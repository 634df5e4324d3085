"""Times our solver and SciPy side by side on the same matrices.

For each case the benchmark program times our solve twice over: cold (a fresh Solver in a fresh
process, its allocations included, as the solve tool runs), once per process in several processes,
and warm (a Solver that has solved the matrix before, as a workspace reuses one). This script
rebuilds the same matrix from the counters it reports (SplitMix64 of each position, as
BenchMatrix.cpp does), times SciPy on it right after, and prints one table row: SciPy's dense
linear_sum_assignment and, where pairs are forbidden, its sparse min_weight_full_bipartite_matching,
each timed on its own call only. Times are process CPU time, the median of several runs on each
side, so that other work on the machine disturbs both sides as little as possible; the ratio to
SciPy is taken from our cold figure and the faster of SciPy's two.

With BEFORE set to another build's solver_benchmark, each case is also timed on that build, its
cold processes interleaved with ours, so that both builds meet the same state of the machine.
"""
import json
import os
import subprocess
import sys
import time

import numpy as np
from scipy.optimize import linear_sum_assignment
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import min_weight_full_bipartite_matching

GAMMA = np.uint64(0x9E3779B97F4A7C15)
COST_STREAM, MASK_STREAM, ROW_STREAM, COLUMN_STREAM = range(4)
SCIPY_BUDGET_SECONDS = 6.0
SCIPY_MAX_RUNS = 5


def split_mix(seed, count):
    z = np.uint64(seed) + np.arange(1, count + 1, dtype=np.uint64) * GAMMA
    z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
    z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
    return z ^ (z >> np.uint64(31))


def uniform(seed, count, low, high):
    return (split_mix(seed, count) % np.uint64(high - low + 1)).astype(np.int64) + np.int64(low)


def build(case):
    rows, cols = int(case["rows"]), int(case["cols"])
    low, high = int(case["low"]), int(case["high"])
    seed = int(case["seed"]) * 4
    cost = uniform(seed + COST_STREAM, rows * cols, low, high).reshape(rows, cols)
    if case["offsets"]:
        cost += uniform(seed + ROW_STREAM, rows, 0, high - 1)[:, None]
        cost += uniform(seed + COLUMN_STREAM, cols, 0, high - 1)[None, :]
    forbidden = None
    if case["percent"] > 0:
        forbidden = (uniform(seed + MASK_STREAM, rows * cols, 0, 99) < case["percent"]).reshape(rows, cols)
    return cost, forbidden


def median(values):
    ordered = sorted(values)
    half = len(ordered) // 2
    return ordered[half] if len(ordered) % 2 else (ordered[half - 1] + ordered[half]) / 2


def time_runs(solve):
    """Median process CPU time of solve() in ms over up to SCIPY_MAX_RUNS runs, and its last answer."""
    times, answer = [], None
    while len(times) < SCIPY_MAX_RUNS and (not times or sum(times) + median(times) <= SCIPY_BUDGET_SECONDS):
        start = time.process_time()
        answer = solve()
        times.append(time.process_time() - start)
    return median(times) * 1000.0, answer


def time_scipy_dense(cost, forbidden):
    matrix = cost.astype(np.float64)
    if forbidden is not None:
        matrix[forbidden] = np.inf

    def solve():
        try:
            rows, cols = linear_sum_assignment(matrix)
        except ValueError:
            return None
        return int(cost[rows, cols].sum())

    return time_runs(solve)


def time_scipy_sparse(cost, forbidden):
    # Stored entries are the allowed pairs; 1 is added so that no allowed pair has weight 0.
    allowed = ~forbidden
    rows, cols = np.nonzero(allowed)
    graph = csr_matrix(((cost[rows, cols] + 1).astype(np.float64), (rows, cols)), shape=cost.shape)

    def solve():
        try:
            left, right = min_weight_full_bipartite_matching(graph)
        except ValueError:
            return None
        return int(cost[left, right].sum())

    return time_runs(solve)


def escaped(name):
    return "".join("\\" + ch if ch in "+^.()[]{}*?|$\\" else ch for ch in name)


def run_ours(benchmark, name, temperature, aggregate):
    pattern = "^" + temperature + "/" + escaped(name) + "/"
    out = subprocess.run([benchmark, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    entries = json.loads(out)["benchmarks"]
    for entry in entries:
        if entry.get("aggregate_name", "") == aggregate:
            return entry
    raise RuntimeError("no result for " + temperature + "/" + name)


def main():
    benchmark = sys.argv[1]
    cold_runs = int(os.environ.get("COLD_RUNS", "5"))
    before = os.environ.get("BEFORE", "")
    listing = subprocess.run([benchmark, "--benchmark_list_tests=true"], check=True,
                             capture_output=True, text=True).stdout
    names = [line[len("cold/"):].split("/iterations")[0] for line in listing.split("\n") if line.startswith("cold/")]

    header = "{:<20} {:>9} {:>8} {:>8} {:>6} {:>9} {:>9} {:>7} {:>6} {:>3}  {:>13} {:>13}".format(
        "case", "n", "cold ms", "warm ms", "c/w", "scipy ms", "sparse ms", "c/scipy", "target", "ok",
        "our objective", "scipy obj.")
    if before:
        header += " {:>12} {:>12}".format("before cold", "before warm")
    print("Process CPU time of one solve, median of runs; cold: a fresh Solver in a fresh process each run.")
    print("load average before: " + " ".join("{:.2f}".format(x) for x in os.getloadavg()))
    print(header)
    print("-" * len(header))
    wrong, met = 0, 0
    for name in names:
        colds, before_colds = [], []
        for _ in range(cold_runs):
            colds.append(run_ours(benchmark, name, "cold", ""))
            if before:
                before_colds.append(run_ours(before, name, "cold", ""))
        warm = run_ours(benchmark, name, "warm", "median")
        before_warm = run_ours(before, name, "warm", "median") if before else None
        ours = colds[0]
        case = {key: ours[key] for key in ("rows", "cols", "low", "high", "percent", "offsets", "seed")}
        ours_objective = int(ours["objective"]) if ours["feasible"] else None
        cost, forbidden = build(case)
        scipy_ms, scipy_objective = time_scipy_dense(cost, forbidden)
        sparse_ms, sparse_objective = (None, scipy_objective)
        if forbidden is not None:
            sparse_ms, sparse_objective = time_scipy_sparse(cost, forbidden)
        cold_ms = median([c["cpu_time"] for c in colds])
        warm_ms = warm["cpu_time"]
        best_scipy = min(scipy_ms, sparse_ms if sparse_ms is not None else scipy_ms)
        ratio = cold_ms / best_scipy
        ok = ratio <= ours["target"]
        met += ok
        same = ours_objective == scipy_objective == sparse_objective and all(
            c["objective"] == ours["objective"] and c["feasible"] == ours["feasible"] for c in colds + [warm])
        if before_warm is not None:
            same = same and all(c["objective"] == ours["objective"] for c in before_colds + [before_warm])
        wrong += not same
        label, size = name.rsplit("/", 1)
        print("{:<20} {:>9} {:>8.2f} {:>8.2f} {:>6.2f} {:>9.2f} {:>9} {:>7.3f} {:>6.2f} {:>3}  {:>13} {:>13}{}{}".format(
            label, size, cold_ms, warm_ms, cold_ms / warm_ms, scipy_ms,
            "-" if sparse_ms is None else "{:.2f}".format(sparse_ms), ratio, ours["target"], "yes" if ok else "no",
            "infeasible" if ours_objective is None else ours_objective,
            "infeasible" if scipy_objective is None else scipy_objective,
            "" if before_warm is None else " {:>12.2f} {:>12.2f}".format(
                median([c["cpu_time"] for c in before_colds]), before_warm["cpu_time"]),
            "" if same else "  OBJECTIVES DIFFER"), flush=True)
    print("load average after: " + " ".join("{:.2f}".format(x) for x in os.getloadavg()))
    print("{} of {} speed targets met; objectives {}.".format(
        met, len(names), "all equal" if wrong == 0 else "differ in {} cases".format(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
