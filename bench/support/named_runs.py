"""Runs the named benchmarks of a benchmark program and no others, and stops the run loudly on any other entry.

A benchmark program may hold benchmarks for other runners; a name here is a benchmark's name up to one of its
slashes ("cold/calculateAndRepaint/500/scale:150" for "cold/calculateAndRepaint/500/scale:150/iterations:1/
real_time"), and the filter given to the program names each alone. An entry of a name not asked for, or a name
asked for without an entry, ends the run with a message that names them, rather than a figure of another
benchmark.
"""
import json
import re
import subprocess


def name_filter(names):
    return "^(" + "|".join(re.escape(name) for name in names) + ")/"


def owner(entry, names):
    """The name asked for that the entry's benchmark belongs to, or None."""
    run_name = entry.get("run_name", entry.get("name", ""))
    for name in names:
        if run_name == name or run_name.startswith(name + "/"):
            return name
    return None


def check(entries, names, source):
    unexpected = [entry.get("name", "?") for entry in entries if owner(entry, names) is None]
    missing = [name for name in names if not any(owner(entry, [name]) for entry in entries)]
    problems = []
    if unexpected:
        problems.append("entries not asked for: " + ", ".join(unexpected))
    if missing:
        problems.append("no entry for: " + ", ".join(missing))
    if problems:
        raise SystemExit("{}: {}; asked for {}".format(source, "; ".join(problems), ", ".join(names)))
    return entries


def run(benchmark, names, args=()):
    """The entries of one process of the benchmark program running the named benchmarks alone."""
    command = [benchmark, "--benchmark_filter=" + name_filter(names), "--benchmark_format=json"] + list(args)
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("{} exited with {}:\n{}".format(" ".join(command), done.returncode, done.stderr))
    source = " ".join(command)
    try:
        entries = json.loads(done.stdout)["benchmarks"]
    except (ValueError, KeyError):
        # A filter that matches nothing leaves the report out and says so on the error stream.
        raise SystemExit("{}: no report of {}:\n{}".format(source, ", ".join(names), done.stderr.strip()))
    return check(entries, names, source)


def one(entries, source, aggregate=None):
    """The one entry of a single run, or its one aggregate of that name (median) of repetitions."""
    chosen = [entry for entry in entries if entry.get("aggregate_name") == aggregate]
    if len(chosen) != 1:
        raise SystemExit("{}: {} entries{}, where one was expected: {}".format(
            source, len(chosen), " of " + aggregate if aggregate else "",
            ", ".join(entry.get("name", "?") for entry in entries)))
    return chosen[0]


def median(values):
    ordered = sorted(values)
    half = len(ordered) // 2
    return ordered[half] if len(ordered) % 2 else (ordered[half - 1] + ordered[half]) / 2
