#include "BenchMatrix.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using assignment::bench::BenchCase;
using assignment::bench::BenchMatrix;

namespace {

assignment::Solution solveOnce(assignment::Solver &solver, const BenchMatrix &m)
{
    return solver.solve(m.rows, m.cols, m.cost.data(), m.forbidden.empty() ? nullptr : m.forbidden.data());
}

// Times one solve per iteration on a matrix built once, with a Solver that has already sized its
// work arrays on an untimed solve; the counters let the SciPy side rebuild the matrix.
void solveCase(benchmark::State &state, const BenchCase &c)
{
    const BenchMatrix m = assignment::bench::generate(c);
    assignment::Solver solver;
    assignment::Solution s = solveOnce(solver, m);
    for (auto _ : state) {
        s = solveOnce(solver, m);
        benchmark::DoNotOptimize(s.objective);
    }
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

bool registerCases()
{
    for (const BenchCase &c : assignment::bench::benchCases()) {
        const std::string name = c.name + "/" + std::to_string(c.rows) + "x" + std::to_string(c.cols);
        benchmark::RegisterBenchmark(name.c_str(), solveCase, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->ComputeStatistics("min",
                                [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    return true;
}

const bool registered = registerCases();

} // namespace

BENCHMARK_MAIN();
