"""Times the Hungarian method's steps warm (Google Benchmark's own repetitions in one process) and cold (the
first call of a fresh process, COLD_RUNS processes per case), and fails where either takes a frame. The
verdict is on the process's CPU time, as a busy machine's wall time counts the waits for a core too; the
wall time is shown beside it."""
import json
import os
import statistics
import subprocess
import sys

FRAME_MS = 16.0


def run(benchmark, pattern):
    out = subprocess.run([benchmark, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"]


def main():
    benchmark = sys.argv[1]
    cold_runs = int(os.environ.get("COLD_RUNS", "10"))
    warm = {b["name"][len("warm/"):]: b for b in run(benchmark, "^warm/")}
    print(f"One call of buildSteps in µs; cold: the first call of a fresh process, median and worst of {cold_runs} "
          f"processes; the frame is {FRAME_MS:g} ms of CPU time.")
    print("{:<24} {:>9} {:>6} {:>6} {:>9} {:>14} {:>14} {:>15} {:>15} {:>4}".format(
        "case", "coverings", "chains", "steps", "warm cpu", "cold cpu med", "cold cpu max", "cold wall med", "cold wall max",
        "ok"))
    failed = False
    for name, w in warm.items():
        runs = [run(benchmark, "^cold/" + name + "/")[0] for _ in range(cold_runs)]
        cpu = [r["cpu_time"] for r in runs]
        wall = [r["real_time"] for r in runs]
        ok = max(cpu) < FRAME_MS * 1000 and w["cpu_time"] < FRAME_MS * 1000
        failed = failed or not ok
        print("{:<24} {:>9.0f} {:>6.0f} {:>6.0f} {:>9.1f} {:>14.1f} {:>14.1f} {:>15.1f} {:>15.1f} {:>4}".format(
            name, w["coverings"], w["chains"], w["steps"], w["cpu_time"], statistics.median(cpu), max(cpu),
            statistics.median(wall), max(wall), "yes" if ok else "NO"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
