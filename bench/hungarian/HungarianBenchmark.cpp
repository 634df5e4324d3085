// The Hungarian method's steps for 12 x 12, the largest matrix they are built for, in both forms (the
// starred form's cases named stars-...): warm (again and again in one process) and cold (the first call of a
// process; bench/hungarian/run starts one for each run).

#include "hungarian/Steps.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace assignment::hungarian;

namespace {

struct Case
{
    std::string name;
    int rows;
    int cols;
    std::vector<std::int32_t> cost;
    std::vector<std::uint8_t> prohibited;
    Form form = Form::CoveringLines;
};

Case randomCase(const std::string &name, int rows, int cols, int high, int prohibitedPercent)
{
    Case c{name, rows, cols, {}, {}, Form::CoveringLines};
    std::mt19937 random(20261218);
    for (int i = 0; i < rows * cols; ++i) {
        c.cost.push_back(std::int32_t(random() % std::uint32_t(high + 1)));
        c.prohibited.push_back(random() % 100 < std::uint32_t(prohibitedPercent) ? 1 : 0);
    }
    return c;
}

std::vector<Case> cases()
{
    // Costs i * j: among the matrices that take the most coverings (56 for 12 x 12).
    Case product{"product", maxSide, maxSide, {}, {}, Form::CoveringLines};
    for (int i = 0; i < maxSide; ++i) {
        for (int j = 0; j < maxSide; ++j) {
            product.cost.push_back(i * j);
            product.prohibited.push_back(0);
        }
    }
    std::vector<Case> all{product, randomCase("random", maxSide, maxSide, 99, 0),
                          randomCase("ties", maxSide, maxSide, 5, 0),
                          randomCase("prohibited", maxSide, maxSide, 99, 30), randomCase("open", maxSide, 7, 99, 0)};
    const std::size_t lines = all.size();
    for (std::size_t i = 0; i < lines; ++i) {
        Case starred = all[i];
        starred.name = "stars-" + starred.name;
        starred.form = Form::StarsAndPrimes;
        all.push_back(std::move(starred));
    }
    return all;
}

Steps build(const Case &c)
{
    return buildSteps(c.rows, c.cols, c.cost.data(), c.prohibited.data(), nullptr, c.form);
}

void report(benchmark::State &state, const Steps &s)
{
    state.counters["coverings"] = s.coverings;
    state.counters["chains"] =
        double(std::count_if(s.steps.begin(), s.steps.end(), [](const Step &x) { return x.kind == StepKind::Chain; }));
    state.counters["steps"] = double(s.steps.size());
    state.counters["objective"] = double(s.objective);
}

void warm(benchmark::State &state, const Case &c)
{
    Steps s = build(c);
    for (auto _ : state) {
        s = build(c);
        benchmark::DoNotOptimize(s.steps.data());
    }
    report(state, s);
}

void cold(benchmark::State &state, const Case &c)
{
    Steps s;
    for (auto _ : state) {
        s = build(c);
        benchmark::DoNotOptimize(s.steps.data());
    }
    report(state, s);
}

bool registerCases()
{
    for (const Case &c : cases()) {
        const std::string name = c.name + "/" + std::to_string(c.rows) + "x" + std::to_string(c.cols);
        benchmark::RegisterBenchmark(("warm/" + name).c_str(), warm, c)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("cold/" + name).c_str(), cold, c)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(1)
            ->Repetitions(1);
    }
    return true;
}

const bool registered = registerCases();

} // namespace

BENCHMARK_MAIN();
