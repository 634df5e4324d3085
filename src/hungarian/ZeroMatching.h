#pragma once

#include <cstdint>
#include <vector>

namespace assignment::hungarian {

// Inside the library: the zeros of an n x n reduced matrix as a bipartite graph of rows and columns, with a
// matching of them that is kept from one covering to the next: a shift leaves every matched zero in place
// (each is crossed once), so the matching only grows, which is what bounds the number of coverings.
class ZeroMatching final
{
public:
    explicit ZeroMatching(int side);

    // Grows the matching to a largest one on the zeros of a and returns its size.
    int grow(const std::vector<std::int64_t> &a);

    // The fewest lines covering every zero of a, as many as the matching, which grow made a largest one.
    void cover(const std::vector<std::int64_t> &a, std::vector<bool> &rows, std::vector<bool> &cols) const;

    int colOfRow(int r) const;

private:
    bool augment(const std::vector<std::int64_t> &a, int r);
    bool whole() const;
    std::vector<bool> closure(const std::vector<std::int64_t> &a, std::vector<int> rows) const;
    std::vector<bool> mixedClosedRows(const std::vector<std::int64_t> &a) const;
    void linesOf(const std::vector<bool> &closedRows, std::vector<bool> &rows, std::vector<bool> &cols) const;

    int m_n;
    std::vector<int> m_colOfRow;
    std::vector<int> m_rowOfCol;
    std::vector<bool> m_seen;
};

} // namespace assignment::hungarian
