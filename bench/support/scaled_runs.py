"""Times one scaled benchmark of a benchmark program at each desktop scale against its goal.

Usage: scaled_runs.py BENCHMARK WHAT GOAL_MS PERCENT...; WHAT names the work in the goal lines.
A scale holds for a whole process (--scale=PERCENT), so every figure comes from processes of that
scale alone. Cold is the first call in a fresh process, its allocations included, as a user meets
it: the median of COLD_RUNS processes (5 unless set), each running the cold benchmark only. Warm is
the median of five repetitions in one more process. Times are real time, since the goal is a frame
of the screen. Each run's counters must show that the window painted at the ratio of its scale:
the window's device pixel ratio, its backing store's pixels and the grabbed image's pixels per
logical pixel, and a "paints" counter, where there is one, that the timed repaint painted. Exits 1 when a figure misses its goal or a scale was not met.
"""
import json
import os
import subprocess
import sys

RATIO_COUNTERS = ("window dpr", "store px/pt", "grab px/pt")
# A window's size in device pixels is rounded, so a fractional scale meets its ratio only nearly.
RATIO_TOLERANCE = 0.01


def median(values):
    ordered = sorted(values)
    half = len(ordered) // 2
    return ordered[half] if len(ordered) % 2 else (ordered[half - 1] + ordered[half]) / 2


def run(benchmark, percent, temperature, extra):
    out = subprocess.run([benchmark, "--scale=" + str(percent), "--benchmark_filter=^" + temperature + "/",
                          "--benchmark_format=json"] + extra, check=True, capture_output=True, text=True).stdout
    entries = json.loads(out)["benchmarks"]
    if not entries:
        raise RuntimeError("no " + temperature + " benchmark at " + str(percent) + " %")
    return entries


def scale_problems(entry, percent):
    wanted = percent / 100.0
    problems = ["{} {:.3f}".format(name, entry.get(name, 0.0)) for name in RATIO_COUNTERS
                if abs(entry.get(name, 0.0) - wanted) > RATIO_TOLERANCE]
    if entry.get("paints", 1.0) < 1.0:
        problems.append("no paint in the timed repaint")
    return problems


def main():
    benchmark, what, goal = sys.argv[1], sys.argv[2], float(sys.argv[3])
    percents = [int(p) for p in sys.argv[4:]]
    cold_runs = int(os.environ.get("COLD_RUNS", "5"))
    print("{} by desktop scale; load average before: {}".format(
        what, " ".join("{:.2f}".format(x) for x in os.getloadavg())), flush=True)
    failed = False
    for percent in percents:
        colds = [run(benchmark, percent, "cold", [])[0] for _ in range(cold_runs)]
        warm = [e for e in run(benchmark, percent, "warm",
                               ["--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"])
                if e.get("aggregate_name") == "median"][0]
        cold_ms = median([c["real_time"] for c in colds])
        warm_ms = warm["real_time"]
        problems = sorted({p for entry in colds + [warm] for p in scale_problems(entry, percent)})
        met = cold_ms < goal and warm_ms < goal
        failed = failed or not met or bool(problems)
        print("{} at {} % (window dpr {:g}): cold {:.2f} ms (median of {} processes), warm {:.2f} ms median, "
              "goal under {:.0f} ms: {}{}".format(
                  what, percent, colds[0]["window dpr"], cold_ms, cold_runs, warm_ms, goal,
                  "meets it" if met else "MISSES it",
                  "; SCALE NOT MET: " + ", ".join(problems) if problems else ""), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
