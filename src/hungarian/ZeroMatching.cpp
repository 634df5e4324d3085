#include "hungarian/ZeroMatching.h"

#include "hungarian/Steps.h"

#include <algorithm>

namespace assignment::hungarian {

ZeroMatching::ZeroMatching(int side)
    : m_n(side)
    , m_colOfRow(std::size_t(side), -1)
    , m_rowOfCol(std::size_t(side), -1)
{
}

// Once from every row left unmatched is enough: a row with no augmenting path now has none after later
// augmentations either.
int ZeroMatching::grow(const std::vector<std::int64_t> &a)
{
    for (int r = 0; r < m_n; ++r) {
        if (m_colOfRow[std::size_t(r)] != -1)
            continue;
        m_seen.assign(std::size_t(m_n), false);
        augment(a, r);
    }
    return int(std::count_if(m_colOfRow.begin(), m_colOfRow.end(), [](int c) { return c != -1; }));
}

// The lines of a set of rows closed under the alternating paths (a zero to a column, the matched zero back
// to its row) are the rows outside it and the columns its rows are matched to. König's construction takes
// the rows reached from the unmatched ones, the fewest lines for a matching short of whole. Once the
// matching is whole every closed set gives n lines, and the empty set, all n rows, would cover any matrix
// and tell a student nothing; so there the set is one that leaves some rows and some columns crossed, where
// the zeros have one: first the rows reached from those with a single zero, as a hand covering crosses
// those zeros' columns, else the one whose lines pass through the most zeros.
void ZeroMatching::cover(const std::vector<std::int64_t> &a, std::vector<bool> &rows, std::vector<bool> &cols) const
{
    std::vector<int> starts;
    for (int r = 0; r < m_n; ++r) {
        const auto first = a.begin() + std::ptrdiff_t(r) * m_n;
        if (whole() ? std::count(first, first + m_n, 0) == 1 : m_colOfRow[std::size_t(r)] == -1)
            starts.push_back(r);
    }
    std::vector<bool> closed = closure(a, std::move(starts));
    if (whole()) {
        const auto inside = std::count(closed.begin(), closed.end(), true);
        if (inside == 0 || inside == m_n)
            closed = mixedClosedRows(a);
    }
    linesOf(closed, rows, cols);
}

int ZeroMatching::colOfRow(int r) const
{
    return m_colOfRow[std::size_t(r)];
}

bool ZeroMatching::augment(const std::vector<std::int64_t> &a, int r)
{
    for (int c = 0; c < m_n; ++c) {
        if (a[std::size_t(r * m_n + c)] != 0 || m_seen[std::size_t(c)])
            continue;
        m_seen[std::size_t(c)] = true;
        const int mate = m_rowOfCol[std::size_t(c)];
        if (mate == -1 || augment(a, mate)) {
            m_colOfRow[std::size_t(r)] = c;
            m_rowOfCol[std::size_t(c)] = r;
            return true;
        }
    }
    return false;
}

bool ZeroMatching::whole() const
{
    return std::find(m_colOfRow.begin(), m_colOfRow.end(), -1) == m_colOfRow.end();
}

// The rows reached from the given ones along the alternating paths, themselves included.
std::vector<bool> ZeroMatching::closure(const std::vector<std::int64_t> &a, std::vector<int> rows) const
{
    std::vector<bool> reached(std::size_t(m_n), false);
    for (const int r : rows)
        reached[std::size_t(r)] = true;
    for (std::size_t next = 0; next < rows.size(); ++next) {
        const int r = rows[next];
        for (int c = 0; c < m_n; ++c) {
            const int mate = m_rowOfCol[std::size_t(c)];
            if (a[std::size_t(r * m_n + c)] == 0 && mate != -1 && !reached[std::size_t(mate)]) {
                reached[std::size_t(mate)] = true;
                rows.push_back(mate);
            }
        }
    }
    return reached;
}

// Of the closed sets of rows other than none and all, the one whose lines cross the most zeros (those at
// a crossing counted twice, as a hand covering starts from the lines richest in zeros); the first such by
// the rows it holds, read as binary digits from row 0. None, all rows crossed, when no such set is closed:
// then every covering of n lines is all rows or all columns.
std::vector<bool> ZeroMatching::mixedClosedRows(const std::vector<std::int64_t> &a) const
{
    // The sets are counted out, 2^n of them, which maxSide keeps small; each is its lowest row added to a set
    // counted before it, so that what it leads to and its zeros come from that set's.
    static_assert(maxSide <= 16, "the closed sets are counted out one by one");
    std::vector<unsigned> leadsTo(std::size_t(m_n), 0);
    std::vector<int> gain(std::size_t(m_n), 0); // a row's column crossed instead of the row
    int rowsZeros = 0;
    for (int r = 0; r < m_n; ++r) {
        for (int c = 0; c < m_n; ++c) {
            if (a[std::size_t(r * m_n + c)] != 0)
                continue;
            leadsTo[std::size_t(r)] |= 1u << m_rowOfCol[std::size_t(c)];
            --gain[std::size_t(r)];
            ++gain[std::size_t(m_rowOfCol[std::size_t(c)])];
            ++rowsZeros;
        }
    }
    const unsigned all = (1u << m_n) - 1;
    std::vector<unsigned> reach(std::size_t(all) + 1, 0);
    std::vector<int> zeros(std::size_t(all) + 1, rowsZeros);
    unsigned best = 0;
    int bestZeros = -1;
    for (unsigned set = 1; set < all; ++set) {
        const unsigned lowest = set & (~set + 1);
        const int r = __builtin_ctz(lowest);
        reach[set] = reach[set ^ lowest] | leadsTo[std::size_t(r)];
        zeros[set] = zeros[set ^ lowest] + gain[std::size_t(r)];
        if ((reach[set] & ~set) == 0 && zeros[set] > bestZeros) {
            best = set;
            bestZeros = zeros[set];
        }
    }
    std::vector<bool> rows(std::size_t(m_n), false);
    for (int r = 0; r < m_n; ++r)
        rows[std::size_t(r)] = (best >> r & 1u) != 0;
    return rows;
}

void ZeroMatching::linesOf(const std::vector<bool> &closedRows, std::vector<bool> &rows, std::vector<bool> &cols) const
{
    rows.assign(std::size_t(m_n), false);
    cols.assign(std::size_t(m_n), false);
    for (int r = 0; r < m_n; ++r) {
        const int c = m_colOfRow[std::size_t(r)];
        if (!closedRows[std::size_t(r)])
            rows[std::size_t(r)] = true;
        else if (c != -1)
            cols[std::size_t(c)] = true;
    }
}

} // namespace assignment::hungarian
