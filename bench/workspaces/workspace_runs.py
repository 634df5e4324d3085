"""The workspaces' benchmarks that run at the platform's own scale, each named: Calculate at 100 x 100 and
500 x 500, with its repaint, again over its own results and the optimum shown and hidden, five repetitions in
one process, and Calculate at 500 x 500 held against its goal; then the steps of a 12 x 12 optimum opened, warm
from those repetitions and cold as the first opening of COLD_RUNS fresh processes (5 unless set), each running
that benchmark alone.

Usage: workspace_runs.py BENCHMARK. Exits 1 when Calculate misses its goal; any entry not named here stops the
run (named_runs.py).
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from named_runs import check, median, name_filter, one, run  # noqa: E402

CALCULATE_GOAL_MS = 50.0
REPEATED = ["calculate/100", "calculate/500", "calculateAndRepaint/500", "recalculate/500",
            "showAndHideOptimum/500", "warm/showSteps/12"]
STEPS_COLD = "cold/showSteps/12"


def median_of(entries, name):
    return one([entry for entry in entries if entry.get("run_name", "").startswith(name + "/")], name,
               "median")["real_time"]


def main():
    benchmark = sys.argv[1]
    cold_runs = int(os.environ.get("COLD_RUNS", "5"))
    if cold_runs < 1:
        raise SystemExit("COLD_RUNS is {}: a cold figure takes one process or more".format(cold_runs))
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        command = [benchmark, "--benchmark_filter=" + name_filter(REPEATED), "--benchmark_repetitions=5",
                   "--benchmark_report_aggregates_only=true", "--benchmark_out=" + report.name,
                   "--benchmark_out_format=json"]
        # The table goes to the terminal as the program prints it.
        done = subprocess.run(command)
        if done.returncode != 0:
            raise SystemExit("{} exited with {}".format(" ".join(command), done.returncode))
        with open(report.name) as f:
            entries = check(json.load(f)["benchmarks"], REPEATED, " ".join(command))

    took = median_of(entries, "calculate/500")
    met = took < CALCULATE_GOAL_MS
    print("Calculate at 500 x 500 (250 000 cells read, 250 000 written): {:.1f} ms median, goal under {:.0f} ms: "
          "{} it".format(took, CALCULATE_GOAL_MS, "meets" if met else "MISSES"), flush=True)

    colds = [one(run(benchmark, [STEPS_COLD]), STEPS_COLD)["real_time"] for _ in range(cold_runs)]
    print("The steps of a 12 x 12 optimum opened from the cost grid's menu (built, made, shown and painted): "
          "cold {:.2f} ms (median of {} processes, worst {:.2f}), warm {:.2f} ms median".format(
              median(colds), cold_runs, max(colds), median_of(entries, "warm/showSteps/12")), flush=True)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
