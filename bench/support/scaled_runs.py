"""Times one scaled benchmark of a benchmark program at each desktop scale against its goal.

Usage: scaled_runs.py BENCHMARK NAME WHAT GOAL_MS PERCENT...; NAME is the benchmark's name between its
temperature and its scale ("calculateAndRepaint/500" for "cold/calculateAndRepaint/500/scale:150"), WHAT names
the work in the goal lines. Each process runs that benchmark alone (named_runs.py), and any other entry stops
the run. A scale holds for a whole process (--scale=PERCENT), so every figure comes from processes of that
scale alone. Cold is the first call in a fresh process, its allocations included, as a user meets it: the
median of COLD_RUNS processes (5 unless set), each running the cold benchmark only. Warm is the median of five
repetitions in one more process. Times are real time, since the goal is a frame of the screen. Each run's
counters must show that the window painted at the ratio of its scale: the window's device pixel ratio, its
backing store's pixels and the grabbed image's pixels per logical pixel, and a "paints" counter, where there is
one, that the timed repaint painted. Exits 1 when a figure misses its goal or a scale was not met.
"""
import os
import sys

from named_runs import median, one, run

RATIO_COUNTERS = ("window dpr", "store px/pt", "grab px/pt")
# A window's size in device pixels is rounded, so a fractional scale meets its ratio only nearly.
RATIO_TOLERANCE = 0.01


def scaled_entry(benchmark, temperature, name, percent, args=(), aggregate=None):
    wanted = "{}/{}/scale:{}".format(temperature, name, percent)
    entry = one(run(benchmark, [wanted], ["--scale=" + str(percent)] + list(args)), wanted, aggregate)
    missing = [counter for counter in RATIO_COUNTERS if counter not in entry]
    if missing:
        raise SystemExit("{}: no counter {}: a scaled benchmark reports the scale it painted at".format(
            entry.get("name", wanted), ", ".join(missing)))
    return entry


def scale_problems(entry, percent):
    wanted = percent / 100.0
    problems = ["{} {:.3f}".format(name, entry[name]) for name in RATIO_COUNTERS
                if abs(entry[name] - wanted) > RATIO_TOLERANCE]
    if entry.get("paints", 1.0) < 1.0:
        problems.append("no paint in the timed repaint")
    return problems


def main():
    if len(sys.argv) < 6:
        raise SystemExit("usage: scaled_runs.py BENCHMARK NAME WHAT GOAL_MS PERCENT...")
    benchmark, name, what, goal = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    percents = [int(p) for p in sys.argv[5:]]
    cold_runs = int(os.environ.get("COLD_RUNS", "5"))
    if cold_runs < 1:
        raise SystemExit("COLD_RUNS is {}: a cold figure takes one process or more".format(cold_runs))
    print("{} by desktop scale; load average before: {}".format(
        what, " ".join("{:.2f}".format(x) for x in os.getloadavg())), flush=True)
    failed = False
    for percent in percents:
        colds = [scaled_entry(benchmark, "cold", name, percent) for _ in range(cold_runs)]
        warm = scaled_entry(benchmark, "warm", name, percent,
                            ["--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"], "median")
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
