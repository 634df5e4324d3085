#include "Desktop.h"
#include "ExpectedControls.h"
#include "NeedsDesktop.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "hungarian/Steps.h"
#include "matrixgrid/Calculation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

// The name AT-SPI gives the role Qt's bridge puts on the bus for a role of Qt's.
QString atSpiRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
        return QStringLiteral("frame");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Button:
        return QStringLiteral("push button");
    case QAccessible::Grouping:
        return QStringLiteral("panel");
    case QAccessible::RadioButton:
        return QStringLiteral("radio button");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::SpinBox:
        return QStringLiteral("spin button");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::Table:
        return QStringLiteral("table");
    case QAccessible::Graphic:
        return QStringLiteral("image");
    default:
        return roleName(role);
    }
}

QString node(const QString &role, const QString &name)
{
    return role + QStringLiteral(" | ") + name;
}

// A tree as the reader saw it, a node per row.
QStringList nodes(const QJsonValue &tree)
{
    QStringList rows;
    for (const QJsonValue &entry : tree.toArray())
        rows << node(entry[0].toString(), entry[1].toString());
    return rows;
}

// What only lays the controls out, unnamed: the window's scrolling frame around its client area, and a memo's
// scroll bars with their frames.
bool laysOut(const QString &row)
{
    return row == node(QStringLiteral("filler"), QString()) || row == node(QStringLiteral("scroll bar"), QString());
}

QString whyNoBus()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
        return QStringLiteral("dbus-run-session is not installed (scripts/install-deps installs dbus)");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("%1 has no pyatspi (scripts/install-deps installs python3-pyatspi and at-spi2-core)")
            .arg(python);
    return QString();
}

QList<QList<QString>> texts(const QJsonValue &rows)
{
    QList<QList<QString>> read;
    for (const QJsonValue &row : rows.toArray()) {
        QList<QString> cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        read << cells;
    }
    return read;
}

QList<QList<bool>> flags(const QJsonValue &rows)
{
    QList<QList<bool>> read;
    for (const QJsonValue &row : rows.toArray()) {
        QList<bool> cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toBool();
        read << cells;
    }
    return read;
}

QStringList strings(const QJsonValue &list)
{
    QStringList read;
    for (const QJsonValue &entry : list.toArray())
        read << entry.toString();
    return read;
}

} // namespace

// The built program read through the accessibility bus (AT-SPI) on a desktop and a session bus of its own, by
// a script of Debian's pyatspi as a screen reader reads it: every window's controls with their roles and names,
// and one calculation driven through accessible actions, values and tables alone.
class AtSpiTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void windowsReadAsTheirTables_data();
    void windowsReadAsTheirTables();
    void toggledItemIsTheCheckedOne();
    void sizeEditTakesItsValue();
    void calculationReadsThroughTheTables();
    void stepsReadThroughTheBus();
    void focusFollowsTheCellAScreenReaderMovesTo();
    void errorBoxReadsItsTextAndButton();
    void exitButtonEndsTheProgram();

private:
    QJsonValue read(const char *key) const { return m_read.value(QLatin1String(key)); }
    QJsonObject calculation() const { return read("calculation").toObject(); }
    // Why the reader could not read a stage of its drive; empty when it read it.
    QString failure(const char *stage) const { return read(stage)[QStringLiteral("error")].toString(); }

    std::unique_ptr<Desktop> m_desktop;
    QTemporaryDir m_runtime;
    QJsonObject m_read;
};

void AtSpiTest::initTestCase()
{
    m_desktop = std::make_unique<Desktop>(QStringLiteral(SHOT_FOLDER));
    ASSIGNMENT_NEEDS_DESKTOP(m_desktop->start());
    ASSIGNMENT_NEEDS_DESKTOP(whyNoBus());

    // The reader starts the program on the bus that dbus-run-session makes for it and ends with it.
    QProcessEnvironment environment = m_desktop->environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    const QString report = m_runtime.filePath(QStringLiteral("read.json"));
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral("dbus-run-session"),
                 {QStringLiteral("--"), python, QStringLiteral(READER_SCRIPT), QStringLiteral(PROGRAM_FILE), report});
    QVERIFY2(reader.waitForStarted(10000), qPrintable(reader.errorString()));
    const bool finished = reader.waitForFinished(240000);
    if (!finished) {
        m_desktop->screenshot(QStringLiteral("reader-stuck"));
        reader.kill();
        reader.waitForFinished(10000);
    }
    const bool ended = finished && reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
    if (!ended)
        qWarning().noquote() << reader.readAll();
    QVERIFY2(ended, finished ? "the reader failed (its output is above)" : "the reader did not finish");
    QFile written(report);
    QVERIFY2(written.open(QIODevice::ReadOnly), "the reader wrote no report");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(written.readAll(), &error);
    QVERIFY2(document.isObject(), qPrintable(error.errorString()));
    m_read = document.object();
}

void AtSpiTest::windowsReadAsTheirTables_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : programWindows())
        QTest::newRow(qPrintable(window)) << window;
}

void AtSpiTest::windowsReadAsTheirTables()
{
    QFETCH(QString, window);
    QStringList expected;
    for (const ExpectedControl &control : expectedControls(window))
        expected << node(atSpiRole(control.role), control.name);
    const QStringList found = nodes(read("windows")[window]);
    QVERIFY2(!found.isEmpty(), "the reader found no such window");
    QCOMPARE(found.front(), expected.front());

    const QString differences = unlike(expected, found, laysOut);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void AtSpiTest::toggledItemIsTheCheckedOne()
{
    // The reader toggles the items in their order, each from the task choice.
    QList<QStringList> chosen;
    for (const ExpectedControl &control : expectedControls(QStringLiteral("Form1"))) {
        if (control.role == QAccessible::RadioButton)
            chosen << QStringList{control.name};
    }
    QList<QStringList> checked;
    for (const QJsonValue &items : read("checked").toArray())
        checked << strings(items);
    QCOMPARE(checked, chosen);
}

void AtSpiTest::sizeEditTakesItsValue()
{
    QVERIFY2(failure("calculation").isEmpty(), qPrintable(failure("calculation")));
    const QJsonObject sizing = calculation();
    QCOMPARE(sizing[QStringLiteral("sizeValue")].toDouble(), 1.0);
    QCOMPARE(sizing[QStringLiteral("sizeMinimum")].toDouble(), 1.0);
    QCOMPARE(sizing[QStringLiteral("sizeMaximum")].toDouble(), 1e9);
    QCOMPARE(sizing[QStringLiteral("sizeValueSet")].toDouble(), 3.0);
    QCOMPARE(sizing[QStringLiteral("sizeText")].toString(), QStringLiteral("3"));
    for (const char *grid : {"costs", "assignment"}) {
        QCOMPARE(sizing[QLatin1String(grid)][QStringLiteral("rows")].toInt(), 3);
        QCOMPARE(sizing[QLatin1String(grid)][QStringLiteral("columns")].toInt(), 3);
    }
}

void AtSpiTest::calculationReadsThroughTheTables()
{
    QVERIFY2(failure("calculation").isEmpty(), qPrintable(failure("calculation")));
    const QJsonObject costs = calculation()[QStringLiteral("costs")].toObject();
    const QJsonObject assignment = calculation()[QStringLiteral("assignment")].toObject();
    const QStringList numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (const QJsonObject &grid : {costs, assignment}) {
        QCOMPARE(strings(grid[QStringLiteral("columnHeaders")]), numbers);
        QCOMPARE(strings(grid[QStringLiteral("rowHeaders")]), numbers);
    }

    const QList<QList<QString>> costTexts = texts(costs[QStringLiteral("cells")]);
    CostRows cost;
    for (const QList<QString> &row : costTexts) {
        QList<qint64> values;
        for (const QString &text : row) {
            bool isNumber = false;
            values << text.toLongLong(&isNumber);
            QVERIFY2(isNumber, qPrintable(text));
        }
        cost << values;
    }
    QCOMPARE(cost.size(), 3);
    const qint64 least = cheapestByTrial(cost);
    QCOMPARE(calculation()[QStringLiteral("objective")].toString(), QString::number(least));

    // One "1" in each row and column, on pairs that cost the least; they, and only they, are the selection of
    // both tables.
    const QList<QList<QString>> chosen = texts(assignment[QStringLiteral("cells")]);
    const QList<QList<bool>> chosenSelected = flags(assignment[QStringLiteral("selected")]);
    const QList<QList<bool>> costSelected = flags(costs[QStringLiteral("selected")]);
    QCOMPARE(chosen.size(), 3);
    qint64 total = 0;
    QList<int> inColumn(3, 0);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(chosen[r].count(QStringLiteral("1")), 1);
        QCOMPARE(chosen[r].count(QStringLiteral("0")), 2);
        for (int c = 0; c < 3; ++c) {
            const bool isChosen = chosen[r][c] == QLatin1String("1");
            QCOMPARE(chosenSelected[r][c], isChosen);
            QCOMPARE(costSelected[r][c], isChosen);
            if (isChosen) {
                total += cost[r][c];
                ++inColumn[c];
            }
        }
    }
    QCOMPARE(inColumn, QList<int>(3, 1));
    QCOMPARE(total, least);
}

void AtSpiTest::stepsReadThroughTheBus()
{
    QVERIFY2(failure("calculation").isEmpty(), qPrintable(failure("calculation")));
    QVERIFY2(failure("steps").isEmpty(), qPrintable(failure("steps")));
    // The problem of the calculation, as its tables read.
    CalculatedProblem problem;
    problem.rows = problem.cols = 3;
    const QList<QList<QString>> costs = texts(calculation()[QStringLiteral("costs")][QStringLiteral("cells")]);
    for (const QList<QString> &row : costs) {
        for (const QString &cost : row)
            problem.costs.push_back(cost.toInt());
    }
    for (const QList<QString> &row : texts(calculation()[QStringLiteral("assignment")][QStringLiteral("cells")]))
        problem.columnOfRow.push_back(int(row.indexOf(QStringLiteral("1"))));
    QCOMPARE(problem.costs.size(), size_t(9));
    const assignment::hungarian::Steps steps =
        assignment::hungarian::buildSteps(3, 3, problem.costs.data(), nullptr, problem.columnOfRow.data());

    const QJsonObject read = this->read("steps").toObject();
    QStringList expected;
    for (const ExpectedControl &control :
         stepsControls(steps, QStringLiteral("Решение венгерским методом — классическая задача")))
        expected << node(atSpiRole(control.role), control.name);
    const QStringList found = nodes(read[QStringLiteral("tree")]);
    QVERIFY2(!found.isEmpty(), "the reader found no window of the steps");
    QCOMPARE(found.front(), expected.front());
    const QString differences = unlike(expected, found, laysOut);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));

    // The first step on screen, the costs as entered under the numbers of the rows and the columns; the last
    // one out of sight until Далее reaches it, its chosen pairs named so.
    QVERIFY(read[QStringLiteral("firstShowing")].toBool());
    QVERIFY(!read[QStringLiteral("lastShowing")].toBool());
    const QJsonObject first = read[QStringLiteral("first")].toObject();
    QCOMPARE(texts(first[QStringLiteral("cells")]), costs);
    const QStringList numbers{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QCOMPARE(strings(first[QStringLiteral("columnHeaders")]), numbers);
    QCOMPARE(strings(first[QStringLiteral("rowHeaders")]), numbers);
    const QList<QList<QString>> last = texts(read[QStringLiteral("last")][QStringLiteral("cells")]);
    QCOMPARE(last.size(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const bool chosen = steps.columnOfRow[size_t(r)] == c;
            QCOMPARE(last[r][c], costs[r][c] + (chosen ? QStringLiteral(", выбранная пара") : QString()));
        }
    }
    QVERIFY(read[QStringLiteral("closed")].toBool());
}

void AtSpiTest::focusFollowsTheCellAScreenReaderMovesTo()
{
    QVERIFY2(failure("focus").isEmpty(), qPrintable(failure("focus")));
    const QJsonObject focus = read("focus").toObject();
    QCOMPARE(focus[QStringLiteral("table")].toString(), QStringLiteral("Оптимальное назначение"));
    QCOMPARE(focus[QStringLiteral("row")].toInt(-1), 1);
    QCOMPARE(focus[QStringLiteral("column")].toInt(-1), 2);
    const QList<QList<QString>> chosen = texts(calculation()[QStringLiteral("assignment")][QStringLiteral("cells")]);
    QVERIFY(chosen.size() > 1 && chosen[1].size() > 2);
    QCOMPARE(focus[QStringLiteral("name")].toString(), chosen[1][2]);
}

void AtSpiTest::errorBoxReadsItsTextAndButton()
{
    QVERIFY2(failure("errorBox").isEmpty(), qPrintable(failure("errorBox")));
    const QJsonObject box = read("errorBox").toObject();
    const QStringList tree = nodes(box[QStringLiteral("tree")]);
    QVERIFY(!tree.isEmpty());
    // Under the program's title, its file's name, as the box shows it.
    QCOMPARE(tree.front(), node(QStringLiteral("alert"), QFileInfo(QStringLiteral(PROGRAM_FILE)).baseName()));
    const QString text = node(QStringLiteral("label"), notAnInteger(QString()));
    const QString ok = node(QStringLiteral("push button"), QStringLiteral("OK"));
    QVERIFY2(tree.contains(text) && tree.contains(ok), qPrintable(tree.join(QLatin1Char('\n'))));
    QVERIFY(box[QStringLiteral("closed")].toBool());
}

void AtSpiTest::exitButtonEndsTheProgram()
{
    QCOMPARE(read("exitCode").toInt(-1), 0);
}

ASSIGNMENT_TEST_MAIN(AtSpiTest)
#include "AtSpiTest.moc"
