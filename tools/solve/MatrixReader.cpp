/*
 * Turns text into a row-major cost matrix line by line and passes it to the solver. The size line
 * comes first, as the cost limit, the expected word count and the reserved room derive from it.
 * Costs start in 32 bits and move to 64 at the first one that needs it; forbidden flags exist only
 * from the first x on. Solving picks its views by which vectors are empty. Malformed input ends in
 * an exception naming the line.
 */
#include "MatrixReader.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace assignment {

namespace {

[[noreturn]] void fail(long line, const std::string &what)
{
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// The words are views into text, so they hold only while its characters stay put; nextWords
// therefore replaces the caller's string and words together.
std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !isSpace(text[at]))
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
    return words;
}

enum class Parsed { Number, NotNumber, OutOfRange };

Parsed parseInteger(std::string_view word, std::int64_t &value)
{
    // from_chars takes no leading plus, so +5 is read as 5 by dropping it. The second test keeps
    // +-5 from passing as -5, and a lone + is refused.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-')
        word.remove_prefix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // This test precedes the range test because from_chars passes over all digits even on
    // overflow: twenty nines and a letter are no number, twenty nines alone are out of range.
    if (end != word.data() + word.size() || error == std::errc::invalid_argument)
        return Parsed::NotNumber;
    return error == std::errc::result_out_of_range ? Parsed::OutOfRange : Parsed::Number;
}

std::string quoted(std::string_view word)
{
    return "'" + std::string(word) + "'";
}

// Reads the next line that is not blank; false at the end of the input.
bool nextWords(std::istream &in, long &line, std::string &text, std::vector<std::string_view> &words)
{
    while (std::getline(in, text)) {
        ++line;
        words = splitWords(text);
        if (!words.empty())
            return true;
    }
    return false;
}

// More rows or columns than any matrix given to the tool has; an empty side would otherwise still
// make the tool answer -1 for each of up to 2^31 rows.
constexpr std::int64_t maxSide = 1000000;

int readSize(std::string_view word, long line)
{
    std::int64_t value = 0;
    const Parsed parsed = parseInteger(word, value);
    if (parsed == Parsed::NotNumber)
        fail(line, quoted(word) + " is not a size");
    // A number too low for 64 bits leaves value at 0, so the sign character tells it from one too
    // high. -0 passes as 0.
    if (word[0] == '-' && (parsed == Parsed::OutOfRange || value < 0))
        fail(line, "size " + std::string(word) + " is negative");
    if (parsed == Parsed::OutOfRange || value > maxSide)
        fail(line, "size " + std::string(word) + " is too large: at most " + std::to_string(maxSide));
    return static_cast<int>(value);
}

// Room for one more row of values. The whole matrix is reserved in one block, without slack, once
// what was read makes up a sixteenth of it; before that the room doubles, so that a size line alone
// never makes the reader take much more memory than the input fills.
template <typename T>
void makeRoom(std::vector<T> &values, std::size_t cells, int cols)
{
    const std::size_t need = values.size() + static_cast<std::size_t>(cols);
    if (need <= values.capacity())
        return;
    // For 1000 x 1000 cells the room grows 1000, 2000, 4000 and so on to 64000; once that is full,
    // 64000 * 16 exceeds the million cells and all are reserved.
    values.reserve(values.size() * 16 >= cells ? cells : std::min(cells, std::max(need, 2 * values.capacity())));
}

// From the first cost that 32 bits do not hold on, all costs are kept in 64.
void widen(TextMatrix &m)
{
    // Taking over the old capacity keeps the room made for the row being read, so its remaining
    // cells need no reallocation.
    m.cost64.reserve(m.cost32.capacity());
    m.cost64.assign(m.cost32.begin(), m.cost32.end());
    // The swap with a temporary releases the memory, where clear() would keep the capacity.
    std::vector<std::int32_t>().swap(m.cost32);
}

bool fitsIn32Bits(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

TextMatrix readMatrix(std::istream &in)
{
    TextMatrix m;
    long line = 0;
    std::string text;
    std::vector<std::string_view> words;
    if (!nextWords(in, line, text, words))
        fail(line + 1, "the size 'rows cols' is missing");
    if (words.size() != 2)
        fail(line, "expected the size as 'rows cols', found " + std::to_string(words.size()) + " values");
    const long sizeLine = line;
    m.rows = readSize(words[0], line);
    m.cols = readSize(words[1], line);

    const std::int64_t limit = Solver::costLimit(m.rows, m.cols);
    const std::size_t cells = std::size_t(m.rows) * std::size_t(m.cols);
    bool wide = false;
    bool anyForbidden = false;
    std::size_t count = 0;
    // Without columns no row lines are expected, since blank ones are skipped: 3 0 is complete
    // after the size line.
    for (int row = 0; row < m.rows && m.cols > 0; ++row) {
        if (!nextWords(in, line, text, words))
            fail(line + 1, "the matrix ends after " + std::to_string(row) + " of " + std::to_string(m.rows) + " rows");
        if (words.size() != static_cast<std::size_t>(m.cols))
            fail(line, "expected " + std::to_string(m.cols) + " values, found " + std::to_string(words.size()));
        if (wide)
            makeRoom(m.cost64, cells, m.cols);
        else
            makeRoom(m.cost32, cells, m.cols);
        if (anyForbidden)
            makeRoom(m.forbidden, cells, m.cols);
        for (std::string_view word : words) {
            std::int64_t value = 0;
            const bool isForbidden = word == "x";
            if (!isForbidden) {
                const Parsed parsed = parseInteger(word, value);
                if (parsed == Parsed::NotNumber)
                    fail(line, quoted(word) + " is neither an integer nor x");
                if (parsed == Parsed::OutOfRange || value < -limit || value > limit)
                    fail(line,
                         "cost " + std::string(word) + " is too large: a " + std::to_string(m.rows) + " x "
                             + std::to_string(m.cols) + " matrix takes costs from " + std::to_string(-limit) + " to "
                             + std::to_string(limit));
            }
            if (!wide && !fitsIn32Bits(value)) {
                wide = true;
                widen(m);
            }
            // Cells read before the first x get their zeros now: with 3 columns, an x ending the
            // second row finds count at 5 and lands behind five zeros. This follows the widening,
            // so the capacity comes from the vector in use.
            if (isForbidden && !anyForbidden) {
                anyForbidden = true;
                m.forbidden.reserve(wide ? m.cost64.capacity() : m.cost32.capacity());
                m.forbidden.assign(count, 0);
            }
            if (wide)
                m.cost64.push_back(value);
            else
                m.cost32.push_back(static_cast<std::int32_t>(value));
            if (anyForbidden)
                m.forbidden.push_back(isForbidden ? 1 : 0);
            ++count;
        }
    }
    // Blank lines may follow the last row, but any further word is an error.
    if (nextWords(in, line, text, words))
        fail(line, "more rows than the " + std::to_string(m.rows) + " given on line " + std::to_string(sizeLine));
    return m;
}

TextMatrix readMatrix(const std::string &text)
{
    std::istringstream in(text);
    return readMatrix(in);
}

Solution solveMatrix(Solver &solver, const TextMatrix &m)
{
    const MatrixView<std::uint8_t> forbidden =
        m.forbidden.empty() ? MatrixView<std::uint8_t>() : MatrixView<std::uint8_t>(m.forbidden.data(), m.rows, m.cols);
    // An empty cost64 means 32-bit costs or a matrix without cells; in the latter case the view
    // still carries rows and cols.
    if (!m.cost64.empty())
        return solver.solve(MatrixView<std::int64_t>(m.cost64.data(), m.rows, m.cols), forbidden);
    return solver.solve(MatrixView<std::int32_t>(m.cost32.data(), m.rows, m.cols), forbidden);
}

} // namespace assignment
