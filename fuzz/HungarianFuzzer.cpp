// The Hungarian method's steps on arbitrary matrices up to 12 x 12, square or not, with or without
// prohibitions, costs narrow (many ties) or over the whole 32-bit range, in both forms (covering lines; starred
// and primed zeros): every step follows from the one before and keeps the form's invariants, and the end
// agrees with the solver's optimum and feasibility; given the solver's assignment, the steps keep them too and
// end in that assignment.
//
// Input: rows and columns (a byte each, taken modulo 12), a byte of choices (bit 0: costs of four bytes,
// else one; bit 1: prohibitions follow the costs, a bit per pair; bits 2-3: narrow costs taken modulo 2, 5,
// 100 or 256; bit 4: narrow costs made negative), then the costs. Missing bytes read as 0.

#include "FuzzCheck.h"
#include "StepsInvariants.h"
#include "hungarian/Steps.h"
#include "solver/Solver.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using assignment::hungarian::test::Problem;

class Reader final
{
public:
    Reader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    std::int32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        std::int32_t signedValue;
        std::memcpy(&signedValue, &value, sizeof value);
        return signedValue;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

Problem problemOf(const std::uint8_t *data, std::size_t size)
{
    Reader in(data, size);
    Problem p;
    p.rows = 1 + in.byte() % assignment::hungarian::maxSide;
    p.cols = 1 + in.byte() % assignment::hungarian::maxSide;
    const std::uint8_t choices = in.byte();
    const int modulus[] = {2, 5, 100, 256};
    const int cells = p.rows * p.cols;
    for (int i = 0; i < cells; ++i) {
        if (choices & 1) {
            p.cost.push_back(in.word());
        } else {
            const int value = in.byte() % modulus[(choices >> 2) & 3];
            p.cost.push_back(choices & 16 ? -value : value);
        }
    }
    std::uint8_t bits = 0;
    for (int i = 0; i < cells; ++i) {
        if (i % 8 == 0)
            bits = choices & 2 ? in.byte() : 0;
        p.prohibited.push_back((bits >> (i % 8)) & 1);
    }
    return p;
}

std::string written(const Problem &p)
{
    std::string text = std::to_string(p.rows) + " x " + std::to_string(p.cols) + ":";
    for (int i = 0; i < p.rows * p.cols; ++i)
        text += (i % p.cols == 0 ? " /" : "") + std::string(" ")
            + (p.prohibited[std::size_t(i)] ? std::string("x") : std::to_string(p.cost[std::size_t(i)]));
    return text;
}

// One form on the problem against the solver's answer.
void checkForm(const Problem &p, const assignment::Solution &expected, assignment::hungarian::Form form)
{
    const std::string what =
        (form == assignment::hungarian::Form::CoveringLines ? "covering lines, " : "stars, ") + written(p);
    const assignment::hungarian::Steps s =
        assignment::hungarian::buildSteps(p.rows, p.cols, p.cost.data(), p.prohibited.data(), nullptr, form);
    const std::string broken = assignment::hungarian::test::brokenInvariant(p, s);
    FUZZ_CHECK(broken.empty(), broken + ", " + what);
    FUZZ_CHECK(s.feasible == expected.feasible, what);
    FUZZ_CHECK(!s.feasible || s.objective == expected.objective,
               std::to_string(s.objective) + " against the solver's " + std::to_string(expected.objective) + ", "
                   + what);
    if (!expected.feasible)
        return;

    const assignment::hungarian::Steps given = assignment::hungarian::buildSteps(
        p.rows, p.cols, p.cost.data(), p.prohibited.data(), expected.columnOfRow.data(), form);
    const std::string brokenGiven = assignment::hungarian::test::brokenInvariant(p, given, expected.columnOfRow.data());
    FUZZ_CHECK(brokenGiven.empty(), brokenGiven + ", given the solver's assignment, " + what);
    FUZZ_CHECK(given.feasible && given.columnOfRow == expected.columnOfRow && given.objective == expected.objective
                   && given.bound == s.bound,
               "given the solver's assignment, " + what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Problem p = problemOf(data, size);
    assignment::Solver solver;
    const assignment::Solution expected =
        solver.solve(assignment::MatrixView<std::int32_t>(p.cost.data(), p.rows, p.cols),
                     assignment::MatrixView<std::uint8_t>(p.prohibited.data(), p.rows, p.cols));
    checkForm(p, expected, assignment::hungarian::Form::CoveringLines);
    checkForm(p, expected, assignment::hungarian::Form::StarsAndPrimes);
    return 0;
}
