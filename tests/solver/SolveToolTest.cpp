/*
 * Runs the solve program as a separate process on small matrix files and checks its exit code,
 * standard output and standard error. Each test gets a fresh temporary directory from init, write
 * puts the input there, runSolve starts the program and collects what it printed, and cleanup
 * removes the directory. Exit code 0 goes with an answer, 1 with a file that cannot be opened or
 * read as a matrix, and 2 with a missing argument.
 */
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    // Stays -1 when the program does not start, overruns its time or crashes, so it cannot be
    // mistaken for the expected codes 0, 1 and 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// The built tool, where the build puts it beside the tests, or the one ASSIGNMENT_SOLVE names.
QString solveProgram()
{
    const QString named = qEnvironmentVariable("ASSIGNMENT_SOLVE");
    if (!named.isEmpty())
        return named;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(SOLVE_FROM_TEST));
}

Run runSolve(const QStringList &arguments)
{
    QProcess process;
    process.start(solveProgram(), arguments);
    Run run;
    // Also false when the program could not be started. One still running after ten seconds is
    // killed by the destructor of process.
    if (!process.waitForFinished(10000))
        return run;
    // After a crash exitCode() has no meaning, so it is not passed on.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // A Windows program's text output ends its lines with CR LF.
    run.out = QString::fromUtf8(process.readAllStandardOutput()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    run.err = QString::fromUtf8(process.readAllStandardError()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return run;
}

} // namespace

class SolveToolTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void goodInputPrintsObjectiveAndColumns_data();
    void goodInputPrintsObjectiveAndColumns();
    void badInputIsNamedAndFails_data();
    void badInputIsNamedAndFails();
    void missingFileIsNamedAndFails();
    void missingArgumentPrintsUsage();

private:
    QString write(const QByteArray &text);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SolveToolTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes QTest skip the test function, which could not write its input anyway.
    QVERIFY(m_dir->isValid());
}

void SolveToolTest::cleanup()
{
    // Destroying the QTemporaryDir deletes the directory with its contents.
    m_dir.reset();
}

// Returns the path of the written file, or an empty string if it cannot be opened or takes fewer
// bytes than given. The file is closed on return, so its text is on disk before the program reads
// it.
QString SolveToolTest::write(const QByteArray &text)
{
    const QString path = m_dir->filePath(QStringLiteral("matrix.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

void SolveToolTest::goodInputPrintsObjectiveAndColumns_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");

    // The first output line is the objective, then comes the column of each row: 1 + 2 + 2 = 5
    // with columns 1, 0 and 2.
    QTest::newRow("3 x 3") << QByteArray("3 3\n4 1 3\n2 0 5\n3 2 2\n") << "5\n1\n0\n2\n";
    QTest::newRow("2 x 3 with forbidden pairs") << QByteArray("2 3\nx 7 1\n3 x 2\n") << "4\n2\n0\n";
    // Only two of the three rows can get a column; the one left over prints -1.
    QTest::newRow("3 x 2 with negative costs") << QByteArray("3 2\n-5 2\n1 -3\n0 0\n") << "-8\n0\n1\n-1\n";
    QTest::newRow("first forbidden pair after allowed ones") << QByteArray("2 2\n1 2\n3 x\n") << "5\n1\n0\n";
    // Cut to 32 bits the diagonal would read 0 and 1 and win with columns 0 and 1.
    QTest::newRow("costs beyond 32 bits") << QByteArray("2 2\n4294967296 1\n1 4294967297\n") << "2\n1\n0\n";
    // Having no assignment is an answer, not an error: the exit code is still 0.
    QTest::newRow("no assignment") << QByteArray("2 2\n1 x\n2 x\n") << "infeasible\n-1\n-1\n";
    QTest::newRow("0 x 0") << QByteArray("0 0\n") << "0\n";
    QTest::newRow("CRLF, blank lines, tabs and signs")
        << QByteArray("\r\n2 2\r\n +1  5 \r\n\r\n\t3 4\r\n\r\n") << "5\n0\n1\n";
}

void SolveToolTest::goodInputPrintsObjectiveAndColumns()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, output);

    const Run run = runSolve({write(input)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, output);
    // The time differs from run to run, so only its form is checked.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3} ms\\n$")).match(run.err).hasMatch(),
             qPrintable(run.err));
}

void SolveToolTest::badInputIsNamedAndFails_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("input");
    // Only the start of the message after the path; some rows leave out its end.
    QTest::addColumn<QString>("message");

    QTest::newRow("empty file") << QByteArray("") << "line 1: the size 'rows cols' is missing";
    QTest::newRow("one size") << QByteArray("3\n") << "line 1: expected the size as 'rows cols', found 1 values";
    QTest::newRow("three sizes") << QByteArray("3 3 3\n") << "line 1: expected the size as 'rows cols', found 3 values";
    QTest::newRow("size not a number") << QByteArray("a 3\n") << "line 1: 'a' is not a size";
    QTest::newRow("negative size") << QByteArray("2 -1\n") << "line 1: size -1 is negative";
    QTest::newRow("size beyond int") << QByteArray("1 4294967296\n") << "line 1: size 4294967296 is too large";
    QTest::newRow("huge empty side") << QByteArray("2147483647 0\n") << "line 1: size 2147483647 is too large: at most 1000000";
    QTest::newRow("short row") << QByteArray("2 2\n1 2\n3\n") << "line 3: expected 2 values, found 1";
    QTest::newRow("too many values") << QByteArray("2 2\n1 2 3\n3 4\n") << "line 2: expected 2 values, found 3";
    QTest::newRow("not a number") << QByteArray("2 2\n1 2\n3 four\n") << "line 3: 'four' is neither an integer nor x";
    QTest::newRow("number with a suffix") << QByteArray("1 1\n12ab\n") << "line 2: '12ab' is neither an integer nor x";
    QTest::newRow("fewer rows than the size") << QByteArray("3 2\n1 2\n\n3 4\n") << "line 5: the matrix ends after 2 of 3 rows";
    QTest::newRow("more rows than the size") << QByteArray("1 1\n5\n6\n") << "line 3: more rows than the 1 given on line 1";
    QTest::newRow("cost beyond 64 bits") << QByteArray("1 1\n99999999999999999999\n")
                                         << "line 2: cost 99999999999999999999 is too large";
    QTest::newRow("cost beyond the limit") << QByteArray("2 2\n1 2\n3 -9000000000000000000\n")
                                           << "line 3: cost -9000000000000000000 is too large: a 2 x 2 matrix takes costs from";
    // clang-format on
}

void SolveToolTest::badInputIsNamedAndFails()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, message);

    const QString path = write(input);
    const Run run = runSolve({path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    // Passing both values to one arg() call keeps a percent sign in the path from being taken as a
    // place marker.
    QVERIFY2(run.err.startsWith(QStringLiteral("solve: %1: %2").arg(path, message)), qPrintable(run.err));
}

void SolveToolTest::missingFileIsNamedAndFails()
{
    const QString path = m_dir->filePath(QStringLiteral("absent.txt"));
    const Run run = runSolve({path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("solve: cannot open '%1': No such file or directory\n").arg(path));
}

void SolveToolTest::missingArgumentPrintsUsage()
{
    const Run run = runSolve({});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, QStringLiteral("usage: solve FILE\n"));
}

// Creates the QCoreApplication that applicationDirPath() needs in solveProgram.
QTEST_GUILESS_MAIN(SolveToolTest)

#include "SolveToolTest.moc"
