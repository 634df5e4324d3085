"""Times our solver and SciPy's linear_sum_assignment side by side on the same matrices.

For each case the benchmark program times our solve; this script rebuilds the same matrix from the
counters it reports (SplitMix64 of each position, as BenchMatrix.cpp does), times SciPy on it right
after, and prints one table row. Times are process CPU time, best of several runs on each side, so
that other work on the machine disturbs both sides as little as possible.
"""
import json
import subprocess
import sys
import time

import numpy as np
from scipy.optimize import linear_sum_assignment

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


def time_scipy(cost, forbidden):
    matrix = cost.astype(np.float64)
    if forbidden is not None:
        matrix[forbidden] = np.inf
    best, runs, spent, objective = None, 0, 0.0, None
    while runs < SCIPY_MAX_RUNS and (runs == 0 or spent + best <= SCIPY_BUDGET_SECONDS):
        start = time.process_time()
        try:
            rows, cols = linear_sum_assignment(matrix)
        except ValueError:
            rows = cols = None
        took = time.process_time() - start
        best = took if best is None else min(best, took)
        spent += took
        runs += 1
        objective = None if rows is None else int(cost[rows, cols].sum())
    return best * 1000.0, objective


def run_ours(benchmark, name):
    pattern = "^" + name.replace("+", "\\+").replace("^", "\\^").replace(".", "\\.") + "/"
    out = subprocess.run([benchmark, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "min":
            return entry
    raise RuntimeError("no result for " + name)


def main():
    benchmark = sys.argv[1]
    listing = subprocess.run([benchmark, "--benchmark_list_tests=true"], check=True,
                             capture_output=True, text=True).stdout
    names = sorted({line.split("/iterations")[0] for line in listing.split("\n") if line},
                   key=listing.index)

    header = "{:<22} {:>10} {:>10} {:>10} {:>7} {:>7} {:>4}  {:>14} {:>14}".format(
        "case", "n", "ours ms", "scipy ms", "ratio", "target", "ok", "our objective", "scipy objective")
    print("Process CPU time of one solve, best of several runs; our Solver reused between runs.")
    print(header)
    print("-" * len(header))
    wrong, met = 0, 0
    for name in names:
        ours = run_ours(benchmark, name)
        case = {key: ours[key] for key in ("rows", "cols", "low", "high", "percent", "offsets", "seed")}
        ours_objective = int(ours["objective"]) if ours["feasible"] else None
        scipy_ms, scipy_objective = time_scipy(*build(case))
        ours_ms = ours["cpu_time"]
        ratio = ours_ms / scipy_ms
        ok = ratio <= ours["target"]
        met += ok
        same = ours_objective == scipy_objective
        wrong += not same
        label, size = name.rsplit("/", 1)
        print("{:<22} {:>10} {:>10.2f} {:>10.2f} {:>7.3f} {:>7.2f} {:>4}  {:>14} {:>14}{}".format(
            label, size, ours_ms, scipy_ms, ratio, ours["target"], "yes" if ok else "no",
            "infeasible" if ours_objective is None else ours_objective,
            "infeasible" if scipy_objective is None else scipy_objective,
            "" if same else "  OBJECTIVES DIFFER"), flush=True)
    print("{} of {} speed targets met; objectives {}.".format(
        met, len(names), "all equal" if wrong == 0 else "differ in {} cases".format(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
