/*
 * Finds n independent zeros in a square reduced matrix and records a snapshot of each stage. A
 * greedy pass places the first stars; while fewer than n stand, zeros are primed and the matrix
 * shifted in place until a prime lands in a row with no star, whose chain then adds one star. The
 * lambdas read the shared star and mark arrays by reference, so a snapshot must be taken after the
 * updates it should show.
 */
#include "hungarian/StarsAndPrimes.h"

#include "hungarian/Reduction.h"

#include <algorithm>
#include <stdexcept>

namespace assignment::hungarian {

std::vector<int> starAndPrime(Steps &s, std::vector<std::int64_t> &reduced)
{
    const int n = s.n;
    const auto at = [&reduced, n](int r, int c) { return reduced[std::size_t(r * n + c)]; };
    std::vector<int> starOfRow(std::size_t(n), -1);
    std::vector<int> starOfCol(std::size_t(n), -1);
    std::vector<int> primeOfRow(std::size_t(n), -1); // a row holds one prime at most: a second would be marked
    std::vector<Cell> primes;
    std::vector<bool> markedRows(std::size_t(n), false);
    std::vector<bool> markedColumns(std::size_t(n), false);
    int starCount = 0;

    const auto marked = [&](StepKind kind) {
        Step step = squareStep(s, kind, reduced);
        step.coveredRows = markedRows;
        step.coveredColumns = markedColumns;
        step.lineCount = int(std::count(markedRows.begin(), markedRows.end(), true)
                             + std::count(markedColumns.begin(), markedColumns.end(), true));
        for (int r = 0; r < n; ++r) {
            if (starOfRow[std::size_t(r)] != -1)
                step.stars.push_back(Cell{r, starOfRow[std::size_t(r)]});
        }
        return step;
    };
    // Leaves starCount alone: the greedy pass counts each star, while a chain stars one prime more
    // than it unstars.
    const auto star = [&](int r, int c) {
        starOfRow[std::size_t(r)] = c;
        starOfCol[std::size_t(c)] = r;
        markedColumns[std::size_t(c)] = true;
    };
    const auto isFree = [&](int r, int c) { return !markedRows[std::size_t(r)] && !markedColumns[std::size_t(c)]; };
    // From the top each time: a column unmarked by the last prime may hold a zero above it.
    const auto firstFreeZero = [&](Cell &found) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (at(r, c) == 0 && isFree(r, c)) {
                    found = Cell{r, c};
                    return true;
                }
            }
        }
        return false;
    };

    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (at(r, c) == 0 && starOfCol[std::size_t(c)] == -1) {
                star(r, c);
                ++starCount;
                break;
            }
        }
    }
    s.steps.push_back(marked(StepKind::Stars));

    int chains = 0;
    while (starCount < n) {
        int shifts = 0;
        for (;;) {
            int newPrimes = 0;
            bool chainFollows = false;
            Cell zero;
            // chainFollows is tested first, so no further zero is primed and primes.back() stays
            // the chain's start.
            while (!chainFollows && firstFreeZero(zero)) {
                primes.push_back(zero);
                primeOfRow[std::size_t(zero.row)] = zero.col;
                ++newPrimes;
                const int starred = starOfRow[std::size_t(zero.row)];
                chainFollows = starred == -1;
                if (!chainFollows) {
                    // Swapping the star's column for its row keeps as many marks as stars, so
                    // below n stars some cell stays unmarked for a shift to take theta from.
                    markedRows[std::size_t(zero.row)] = true;
                    markedColumns[std::size_t(starred)] = false;
                }
            }
            Step primed = marked(StepKind::Primes);
            primed.primes = primes;
            primed.newPrimes = newPrimes;
            s.steps.push_back(std::move(primed));
            if (chainFollows)
                break;

            // Each shift leaves a zero to prime, and each prime that ends no chain marks a row of a star.
            if (++shifts > n)
                throw std::logic_error("more than n shifts between two chains");
            Step shifted = marked(StepKind::Shift);
            bool found = false;
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    // theta starts at 0, so found lets the first unmarked cell in whatever its
                    // value; >= then keeps the earliest of equal cells.
                    if (!isFree(r, c) || (found && at(r, c) >= shifted.theta))
                        continue;
                    shifted.theta = at(r, c);
                    shifted.thetaAt = Cell{r, c};
                    found = true;
                }
            }
            shift(s, reduced, markedRows, markedColumns, shifted.theta);
            // The snapshot predates the shift, so its matrix and bound are replaced by the shifted
            // ones.
            shifted.matrix.values = reduced;
            shifted.bound = s.bound;
            shifted.primes = primes;
            s.steps.push_back(std::move(shifted));
        }

        if (++chains > n)
            throw std::logic_error("more than n chains");
        // Primes sit at even indices and stars at odd ones. With n = 2 and zeros at (0,0), (0,1)
        // and (1,0), the star (0,0) and the primes (0,1), (1,0) give the chain (1,0), (0,0),
        // (0,1), which leaves stars at (1,0) and (0,1).
        std::vector<Cell> chain{primes.back()};
        for (;;) {
            const int c = chain.back().col;
            const int r = starOfCol[std::size_t(c)];
            if (r == -1)
                break;
            const int primed = primeOfRow[std::size_t(r)];
            if (primed == -1 || chain.size() > std::size_t(2 * n))
                throw std::logic_error("a chain's star with no prime in its row");
            chain.push_back(Cell{r, c});
            chain.push_back(Cell{r, primed});
        }
        // The old stars go first: a new star shares a column or a row with them, and clearing
        // afterwards would wipe its entries.
        for (std::size_t i = 1; i < chain.size(); i += 2) {
            starOfRow[std::size_t(chain[i].row)] = -1;
            starOfCol[std::size_t(chain[i].col)] = -1;
        }
        std::fill(markedRows.begin(), markedRows.end(), false);
        std::fill(markedColumns.begin(), markedColumns.end(), false);
        for (std::size_t i = 0; i < chain.size(); i += 2)
            star(chain[i].row, chain[i].col);
        // Stars off the chain lost their column marks in the fill above, so the marks are rebuilt
        // from starOfCol.
        for (int c = 0; c < n; ++c)
            markedColumns[std::size_t(c)] = starOfCol[std::size_t(c)] != -1;
        ++starCount;
        primes.clear();
        std::fill(primeOfRow.begin(), primeOfRow.end(), -1);
        Step after = marked(StepKind::Chain);
        after.chain = std::move(chain);
        s.steps.push_back(std::move(after));
    }
    return starOfRow;
}

} // namespace assignment::hungarian
