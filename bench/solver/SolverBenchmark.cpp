#include "BenchMatrix.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using assignment::bench::BenchCase;
using assignment::bench::BenchMatrix;

namespace {

assignment::Solution solveOnce(assignment::Solver &solver, const BenchMatrix &m)
{
    const assignment::MatrixView<std::uint8_t> forbidden = m.forbidden.empty()
        ? assignment::MatrixView<std::uint8_t>()
        : assignment::MatrixView<std::uint8_t>(m.forbidden.data(), m.rows, m.cols);
    if (!m.cost64.empty())
        return solver.solve(assignment::MatrixView<std::int64_t>(m.cost64.data(), m.rows, m.cols), forbidden);
    return solver.solve(assignment::MatrixView<std::int32_t>(m.cost32.data(), m.rows, m.cols), forbidden);
}

void report(benchmark::State &state, const BenchCase &c, const assignment::Solution &s)
{
    state.counters["rows"] = c.rows;
    state.counters["cols"] = c.cols;
    state.counters["low"] = static_cast<double>(c.low);
    state.counters["high"] = static_cast<double>(c.high);
    state.counters["percent"] = c.forbiddenPercent;
    state.counters["offsets"] = c.offsets ? 1 : 0;
    state.counters["seed"] = static_cast<double>(c.seed);
    state.counters["target"] = c.target;
    state.counters["feasible"] = s.feasible ? 1 : 0;
    state.counters["objective"] = static_cast<double>(s.objective);
}

// Times one solve per iteration on a matrix built once, with a Solver that has already sized its
// work arrays on an untimed solve, as a workspace that solves again and again does.
void solveWarm(benchmark::State &state, const BenchCase &c)
{
    const BenchMatrix m = assignment::bench::generate(c);
    assignment::Solver solver;
    assignment::Solution s = solveOnce(solver, m);
    for (auto _ : state) {
        s = solveOnce(solver, m);
        benchmark::DoNotOptimize(s.objective);
    }
    report(state, c, s);
}

// Times the first solve of a fresh Solver, its allocations included, as the solve tool runs. It is
// only cold in a process of its own (compare_scipy.py starts one per run): earlier benchmarks of
// the same process leave freed memory behind that a later one would reuse.
void solveCold(benchmark::State &state, const BenchCase &c)
{
    const BenchMatrix m = assignment::bench::generate(c);
    assignment::Solution s;
    for (auto _ : state) {
        assignment::Solver solver;
        s = solveOnce(solver, m);
        benchmark::DoNotOptimize(s.objective);
    }
    report(state, c, s);
}

bool registerCases()
{
    for (const BenchCase &c : assignment::bench::benchCases()) {
        const std::string name = c.name + "/" + std::to_string(c.rows) + "x" + std::to_string(c.cols);
        benchmark::RegisterBenchmark(("warm/" + name).c_str(), solveWarm, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->ComputeStatistics("min",
                                [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("cold/" + name).c_str(), solveCold, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    }
    return true;
}

const bool registered = registerCases();

} // namespace

BENCHMARK_MAIN();
