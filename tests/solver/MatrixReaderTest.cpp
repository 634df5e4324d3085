#include "MatrixReader.h"
#include "solver/Solver.h"

#include <QtTest>

#include <vector>

using assignment::readMatrix;
using assignment::TextMatrix;

class MatrixReaderTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsSizesCostsAndForbiddenPairs_data();
    void readsSizesCostsAndForbiddenPairs();
    void readsFromStream();
};

void MatrixReaderTest::readsSizesCostsAndForbiddenPairs_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QList<qint64>>("cost");
    QTest::addColumn<QList<int>>("forbidden");

    QTest::newRow("2 x 3 with forbidden pairs")
        << QByteArray("2 3\nx 7 -1\n3 x +2\n") << 2 << 3 << QList<qint64>{0, 7, -1, 3, 0, 2} << QList<int>{1, 0, 0, 0, 1, 0};
    const qint64 limit = assignment::Solver::costLimit(1, 2);
    QTest::newRow("costs at the limit, nothing forbidden")
        << "1 2\n-" + QByteArray::number(limit) + " " + QByteArray::number(limit) + "\n" << 1 << 2
        << QList<qint64>{-limit, limit} << QList<int>();
    QTest::newRow("3 x 0 needs no row lines") << QByteArray("3 0\n") << 3 << 0 << QList<qint64>() << QList<int>();
    QTest::newRow("blank lines and CRLF")
        << QByteArray("\n1 1\r\n\r\n  42\t\r\n\n") << 1 << 1 << QList<qint64>{42} << QList<int>();
    // clang-format on
}

void MatrixReaderTest::readsSizesCostsAndForbiddenPairs()
{
    QFETCH(QByteArray, text);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QList<qint64>, cost);
    QFETCH(QList<int>, forbidden);

    const TextMatrix m = readMatrix(text.toStdString());
    QCOMPARE(m.rows, rows);
    QCOMPARE(m.cols, cols);
    QCOMPARE(m.cost, std::vector<std::int64_t>(cost.begin(), cost.end()));
    QCOMPARE(m.forbidden, std::vector<std::uint8_t>(forbidden.begin(), forbidden.end()));
}

void MatrixReaderTest::readsFromStream()
{
    std::istringstream in("2 1\n5\nx\n");
    const TextMatrix m = readMatrix(in);
    QCOMPARE(m.cost, (std::vector<std::int64_t>{5, 0}));
    QCOMPARE(m.forbidden, (std::vector<std::uint8_t>{0, 1}));
}

QTEST_APPLESS_MAIN(MatrixReaderTest)

#include "MatrixReaderTest.moc"
