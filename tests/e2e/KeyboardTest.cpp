#include "Desktop.h"
#include "NeedsDesktop.h"
#include "TestMain.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<long long>>;

// The cheapest assignment of min(rows, cols) pairs by trying every one; the matrices here are tiny.
// forbidden: pairs (row, column) from 0 that no assignment may use.
long long cheapest(const Matrix &cost, const std::vector<std::pair<int, int>> &forbidden = {})
{
    const int rows = int(cost.size());
    const int cols = int(cost.front().size());
    const bool tall = rows > cols;
    const int people = tall ? cols : rows;
    std::vector<int> places(std::size_t(tall ? rows : cols));
    std::iota(places.begin(), places.end(), 0);
    long long best = -1;
    do {
        long long sum = 0;
        bool allowed = true;
        for (int i = 0; i < people && allowed; ++i) {
            const int r = tall ? places[std::size_t(i)] : i;
            const int c = tall ? i : places[std::size_t(i)];
            allowed = std::find(forbidden.begin(), forbidden.end(), std::pair{r, c}) == forbidden.end();
            sum += cost[std::size_t(r)][std::size_t(c)];
        }
        if (allowed && (best < 0 || sum < best))
            best = sum;
    } while (std::next_permutation(places.begin(), places.end()));
    return best;
}

// The data cells of a whole grid as its copy puts them on the clipboard: tab-separated lines, row 0 and
// column 0 the numbers. No cells where one is empty or not a number: the costs were not filled in.
Matrix dataCells(const QString &copied)
{
    Matrix cells;
    const QStringList lines = copied.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    for (qsizetype r = 1; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(QLatin1Char('\t'));
        std::vector<long long> row;
        for (qsizetype c = 1; c < fields.size(); ++c) {
            bool number = false;
            row.push_back(fields[c].toLongLong(&number));
            if (!number)
                return {};
        }
        cells.push_back(row);
    }
    return cells;
}

// The objective field's text, copied; -1 where it is not a number (an error box's text, say).
long long objective(const QString &copied)
{
    bool number = false;
    const long long value = copied.trimmed().toLongLong(&number);
    return number ? value : -1;
}

} // namespace

// The whole program by keys alone: no pointer event reaches it. The keys go through the X server to the
// window that has the keyboard, as a user's do; what counts is the window in front and the texts copied.
// Under Wine the program runs in a Wine desktop, which activates its windows as Windows does, on a server
// with no window manager of its own.
class KeyboardTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void threeProblemsFromTaskChoiceToObjectiveAndBack();

private:
    // The named window is in front and has the keyboard.
    bool inFront(const QString &window) const;
    // Presses the keys, one xdotool key list, and waits until the named window is in front.
    bool keysBring(const QString &keys, const QString &window);
    // The text the keys put on the clipboard; empty when they put none within the wait.
    QString copied(const QString &keys);
    void press(const QString &keys) const;

    std::unique_ptr<Desktop> m_desktop;
    QProcess m_program;
};

#ifdef UNDER_WINE
namespace {

const QSize wineDesktopSize(1600, 1000);

} // namespace
#endif

void KeyboardTest::initTestCase()
{
    QDir(QStringLiteral(SHOT_FOLDER)).removeRecursively();
#ifdef UNDER_WINE
    // Wine's desktop stays on the display of the first program its server ran: a server of this test's own.
    Desktop::endWineServer();
    m_desktop = std::make_unique<Desktop>(QStringLiteral(SHOT_FOLDER), wineDesktopSize, Desktop::WindowManager::None);
#else
    m_desktop = std::make_unique<Desktop>(QStringLiteral(SHOT_FOLDER));
#endif
    ASSIGNMENT_NEEDS_DESKTOP(m_desktop->start());
}

void KeyboardTest::cleanupTestCase()
{
#ifdef UNDER_WINE
    Desktop::endWineServer();
#endif
}

void KeyboardTest::cleanup()
{
    m_desktop->endTest(m_program);
}

void KeyboardTest::press(const QString &keys) const
{
    for (const QString &key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m_desktop->key(key);
}

bool KeyboardTest::inFront(const QString &window) const
{
    const QString id = m_desktop->mappedWindow(m_program.processId(), window);
#ifdef UNDER_WINE
    // Wine's desktop gives the X keyboard focus to the window it activates, once it has activated it.
    return !id.isEmpty() && m_desktop->focusWindow() == id;
#else
    return !id.isEmpty() && m_desktop->inFront(m_program.processId(), id);
#endif
}

bool KeyboardTest::keysBring(const QString &keys, const QString &window)
{
    // The last key is let go once the window is in front, as a hand lets it go after the window has changed.
    // A window that closes on the press never sees the release: under Wine's desktop it went to no window of
    // the program, which then took the key for still held and the next press of it for a repeat.
    QStringList list = keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString last = list.takeLast();
    press(list.join(QLatin1Char(' ')));
    m_desktop->keyDown(last);
    const bool brought = Desktop::waitFor([&] { return inFront(window); });
    m_desktop->keyUp(last);
    if (brought)
        m_desktop->screenshot(window);
    return brought;
}

QString KeyboardTest::copied(const QString &keys)
{
    m_desktop->setClipboardText(QString());
    press(keys);
    QString text;
    Desktop::waitFor([&] { return !(text = m_desktop->clipboardText()).isEmpty(); }, 5000);
    return text;
}

void KeyboardTest::threeProblemsFromTaskChoiceToObjectiveAndBack()
{
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString why = m_desktop->startProgram(m_program, QStringLiteral(PROGRAM_FILE));
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(Desktop::waitFor([&] { return inFront(QStringLiteral("Form8")); }));
#ifdef UNDER_WINE
    QVERIFY2(!m_desktop->windowsTitled(QStringLiteral(" - Wine desktop$")).isEmpty(),
             "the program runs in a Wine desktop of the screen's size, as make windows-test sets it");
#endif

    // Any key ends the splash. "Выход" has the keyboard and no item is selected, so Tab reaches no item; an
    // arrow key moves on to the first item, which selects it.
    QVERIFY(keysBring(QStringLiteral("space"), QStringLiteral("Form1")));
    QVERIFY(keysBring(QStringLiteral("Down"), QStringLiteral("Form2")));
    // Esc on either of the page's buttons presses "Назад", its cancel button; the boxes come first in its order.
    QVERIFY(keysBring(QStringLiteral("Tab Tab Escape"), QStringLiteral("Form1")));

    // The open problem: the next item by its arrow, "Далее" after the two text boxes.
    QVERIFY(keysBring(QStringLiteral("Down"), QStringLiteral("Form3")));
    QVERIFY(keysBring(QStringLiteral("Tab Tab Return"), QStringLiteral("Form6")));
    // Two candidates, three places; "Заполнить" is last in the window's order, before the first size edit.
    press(QStringLiteral("ctrl+a 2 Tab ctrl+a 3 shift+Tab shift+Tab space"));
    const Matrix open = dataCells(copied(QStringLiteral("Tab Tab Tab ctrl+a ctrl+c")));
    QCOMPARE(open.size(), std::size_t(2));
    QCOMPARE(open.front().size(), std::size_t(3));
    QCOMPARE(objective(copied(QStringLiteral("Tab Tab space Tab Tab Tab ctrl+a ctrl+c"))), cheapest(open));
    QVERIFY(keysBring(QStringLiteral("shift+Tab Return"), QStringLiteral("Form1")));

    // With prohibitions: the first pair is prohibited by Space in the prohibitions grid.
    QVERIFY(keysBring(QStringLiteral("Down"), QStringLiteral("Form4")));
    QVERIFY(keysBring(QStringLiteral("Tab Tab Return"), QStringLiteral("Form7")));
    press(QStringLiteral("ctrl+a 3 shift+Tab ctrl+a 3 shift+Tab space"));
    const Matrix prohibited = dataCells(copied(QStringLiteral("Tab Tab Tab ctrl+a ctrl+c")));
    QCOMPARE(prohibited.size(), std::size_t(3));
    press(QStringLiteral("Tab Right Down space"));
    QCOMPARE(objective(copied(QStringLiteral("Tab Tab space Tab Tab Tab ctrl+a ctrl+c"))),
             cheapest(prohibited, {{0, 0}}));
    // The assignment leaves the prohibited pair out.
    QCOMPARE(copied(QStringLiteral("shift+Tab shift+Tab shift+Tab shift+Tab Right Down ctrl+c")).trimmed(),
             QStringLiteral("0"));
    QVERIFY(keysBring(QStringLiteral("Tab Tab Tab Return"), QStringLiteral("Form1")));

    // The classical problem, its costs typed into the cells: the items wrap round to the first.
    // The page gives the keyboard back to "Далее", which had it when Esc left the page.
    QVERIFY(keysBring(QStringLiteral("Down"), QStringLiteral("Form2")));
    QVERIFY(keysBring(QStringLiteral("Return"), QStringLiteral("Form5")));
    press(QStringLiteral("ctrl+a 3 Tab Right Down"));
    const Matrix typed = {{4, 1, 3}, {2, 0, 5}, {3, 2, 2}};
    for (const std::vector<long long> &row : typed) {
        for (const long long cost : row)
            press(QStringLiteral("%1 Return Right").arg(cost));
        // At the last column Right stays there.
        press(QStringLiteral("Down Left Left"));
    }
    QCOMPARE(dataCells(copied(QStringLiteral("ctrl+a ctrl+c"))), typed);
    const QString classicalObjective = copied(QStringLiteral("Tab Tab space Tab Tab Tab ctrl+a ctrl+c"));
    QCOMPARE(objective(classicalObjective), cheapest(typed));
    QCOMPARE(classicalObjective, QStringLiteral("5"));
    // The steps of that optimum by their key, walked to the end by Page Down, copied, and closed by Esc; the
    // workspace has the keyboard back where it left it.
    const QString steps = QStringLiteral("Решение венгерским методом — классическая задача");
    QVERIFY(keysBring(QStringLiteral("F7"), steps));
    press(QStringLiteral("Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down"));
    m_desktop->screenshot(QStringLiteral("steps-end"));
    const QString stepsCopied = copied(QStringLiteral("ctrl+c"));
    QVERIFY2(stepsCopied.startsWith(QStringLiteral("Шаг 1 из ")), qPrintable(stepsCopied));
    QVERIFY2(stepsCopied.contains(QStringLiteral("Значение целевой функции: ")), qPrintable(stepsCopied));
    QVERIFY2(stepsCopied.contains(QStringLiteral(" = 5.")), qPrintable(stepsCopied));
    // Back from the last table to the choice of form, the other form by its arrow key, walked and copied.
    press(QStringLiteral("shift+Tab Right"));
    press(QStringLiteral("Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down Page_Down "
                         "Page_Down Page_Down Page_Down"));
    m_desktop->screenshot(QStringLiteral("steps-stars-end"));
    const QString starsCopied = copied(QStringLiteral("ctrl+c"));
    QVERIFY2(starsCopied.contains(QStringLiteral(". Нули со звёздочкой")), qPrintable(starsCopied));
    QVERIFY2(!starsCopied.contains(QStringLiteral("Покрытие нулей")), qPrintable(starsCopied));
    QVERIFY2(starsCopied.contains(QStringLiteral(" = 5.")), qPrintable(starsCopied));
    QVERIFY(keysBring(QStringLiteral("Escape"), QStringLiteral("Form5")));
    QCOMPARE(objective(copied(QStringLiteral("ctrl+a ctrl+c"))), 5);
    QVERIFY(keysBring(QStringLiteral("shift+Tab Return"), QStringLiteral("Form1")));

    // Alt+F4 on the task choice ends the program.
    press(QStringLiteral("alt+F4"));
    QVERIFY(m_program.waitForFinished(15000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

ASSIGNMENT_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
