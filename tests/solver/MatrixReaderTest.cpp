/*
 * Feeds matrix texts to readMatrix and compares the sizes, costs and forbidden flags that come
 * back. Hand-written texts cover the syntax and the choice between cost32 and cost64; generated
 * texts with thousands of values cover a choice that changes part-way through the input. A result
 * is expected to fill one cost array and leave the other empty, and to leave forbidden empty when
 * no value is x.
 */
#include "MatrixReader.h"
#include "solver/Solver.h"

#include <QtTest>

#include <string>
#include <vector>

using assignment::readMatrix;
using assignment::TextMatrix;

namespace {

// Every cost of the matrix in row-major order, whichever width the reader kept them in.
std::vector<std::int64_t> costsOf(const TextMatrix &m)
{
    std::vector<std::int64_t> costs;
    // One of the two arrays is empty, so the sum of the sizes is the length of the one in use.
    for (std::size_t at = 0; at < m.cost32.size() + m.cost64.size(); ++at)
        costs.push_back(m.cost(at));
    return costs;
}

} // namespace

class MatrixReaderTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsSizesCostsAndForbiddenPairs_data();
    void readsSizesCostsAndForbiddenPairs();
    void readsFromStream();
    void readsLargeMatricesWhole_data();
    void readsLargeMatricesWhole();
};

void MatrixReaderTest::readsSizesCostsAndForbiddenPairs_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<qint64>>("cost");
    QTest::addColumn<QList<int>>("forbidden");
    QTest::addColumn<bool>("wide");

    QTest::newRow("2 x 3 with forbidden pairs")
        << QByteArray("2 3\nx 7 -1\n3 x +2\n") << 2 << 3 << QList<qint64>{0, 7, -1, 3, 0, 2} << QList<int>{1, 0, 0, 0, 1, 0} << false;
    QTest::newRow("first forbidden pair after allowed ones")
        << QByteArray("2 2\n1 2\n3 x\n") << 2 << 2 << QList<qint64>{1, 2, 3, 0} << QList<int>{0, 0, 0, 1} << false;
    // The limit depends on the matrix size, so it is asked for the same 1 x 2 that the text
    // declares.
    const qint64 limit = assignment::Solver::costLimit(1, 2);
    QTest::newRow("costs at the limit, nothing forbidden")
        << "1 2\n-" + QByteArray::number(limit) + " " + QByteArray::number(limit) + "\n" << 1 << 2
        << QList<qint64>{-limit, limit} << QList<int>() << true;
    // Both values still fit in std::int32_t. The next two rows go one past each end, to 2147483648
    // and -2147483649, and must switch to cost64.
    QTest::newRow("costs at both ends of 32 bits")
        << QByteArray("1 2\n-2147483648 2147483647\n") << 1 << 2 << QList<qint64>{-2147483648LL, 2147483647LL} << QList<int>() << false;
    // The costs already read, 1, -2 and the 0 stored for x, must survive the switch to 64 bits.
    QTest::newRow("a cost past 32 bits after others")
        << QByteArray("2 2\n1 -2\nx 2147483648\n") << 2 << 2 << QList<qint64>{1, -2, 0, 2147483648LL} << QList<int>{0, 0, 1, 0} << true;
    QTest::newRow("a cost below 32 bits first")
        << QByteArray("1 2\n-2147483649 5\n") << 1 << 2 << QList<qint64>{-2147483649LL, 5} << QList<int>() << true;
    QTest::newRow("3 x 0 needs no row lines") << QByteArray("3 0\n") << 3 << 0 << QList<qint64>() << QList<int>() << false;
    QTest::newRow("blank lines and CRLF")
        << QByteArray("\n1 1\r\n\r\n  42\t\r\n\n") << 1 << 1 << QList<qint64>{42} << QList<int>() << false;
    // clang-format on
}

void MatrixReaderTest::readsSizesCostsAndForbiddenPairs()
{
    QFETCH(QByteArray, text);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<qint64>, cost);
    QFETCH(QList<int>, forbidden);
    QFETCH(bool, wide);

    const TextMatrix m = readMatrix(text.toStdString());
    QCOMPARE(m.rows, rows);
    QCOMPARE(m.cols, cols);
    // Copied into the type of cost64 so that QCOMPARE gets two operands of one type.
    const std::vector<std::int64_t> expected(cost.begin(), cost.end());
    if (wide) {
        QCOMPARE(m.cost64, expected);
        QVERIFY(m.cost32.empty());
    } else {
        QCOMPARE(m.cost32, std::vector<std::int32_t>(cost.begin(), cost.end()));
        QVERIFY(m.cost64.empty());
    }
    QCOMPARE(m.forbidden, std::vector<std::uint8_t>(forbidden.begin(), forbidden.end()));
}

void MatrixReaderTest::readsFromStream()
{
    std::istringstream in("2 1\n5\nx\n");
    const TextMatrix m = readMatrix(in);
    QCOMPARE(m.cost32, (std::vector<std::int32_t>{5, 0}));
    QCOMPARE(m.forbidden, (std::vector<std::uint8_t>{0, 1}));
}

void MatrixReaderTest::readsLargeMatricesWhole_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("wideAt");
    QTest::addColumn<int>("forbiddenAt");

    // The reader grows its arrays as the rows come and keeps 64-bit costs or flags only from the
    // first value that needs them; -1: none such.
    QTest::newRow("400 x 300 in 32 bits") << 400 << 300 << -1 << -1;
    // 400 * 300 - 7 is index 119993, which is row 399, column 293.
    QTest::newRow("400 x 300, a 64-bit cost in the last row") << 400 << 300 << 400 * 300 - 7 << -1;
    QTest::newRow("400 x 300, a forbidden pair in the last row") << 400 << 300 << -1 << 400 * 300 - 7;
    // Index 20000 is row 66, column 200, so the wide cost comes just before the x. In the next row
    // the x comes first.
    QTest::newRow("400 x 300, both in the middle") << 400 << 300 << 20000 << 20001;
    QTest::newRow("1 x 5000, both at the end") << 1 << 5000 << 4999 << 4998;
}

void MatrixReaderTest::readsLargeMatricesWhole()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, wideAt);
    QFETCH(int, forbiddenAt);

    std::vector<std::int64_t> expected;
    std::string text = std::to_string(rows) + " " + std::to_string(cols) + "\n";
    for (int k = 0; k < rows * cols; ++k) {
        // The plain values run from -5000 to 834993 and fit in 32 bits, while 2^40 + k does not. A
        // forbidden pair is expected as cost 0.
        const std::int64_t value = k == wideAt ? (std::int64_t(1) << 40) + k : k == forbiddenAt ? 0 : k * 7 - 5000;
        expected.push_back(value);
        text += k == forbiddenAt ? std::string("x") : std::to_string(value);
        text += (k + 1) % cols == 0 ? "\n" : " ";
    }

    const TextMatrix m = readMatrix(text);
    QCOMPARE(costsOf(m), expected);
    // A single wide value moves the whole matrix to cost64; without one that array stays empty.
    QCOMPARE(m.cost64.empty(), wideAt < 0);
    if (forbiddenAt < 0) {
        QVERIFY(m.forbidden.empty());
    } else {
        std::vector<std::uint8_t> flags(expected.size(), 0);
        flags[std::size_t(forbiddenAt)] = 1;
        QCOMPARE(m.forbidden, flags);
    }
}

QTEST_APPLESS_MAIN(MatrixReaderTest)

#include "MatrixReaderTest.moc"
