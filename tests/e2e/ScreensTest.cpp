#include "ControlPlaces.h"
#include "Desktop.h"
#include "NeedsDesktop.h"
#include "TestMain.h"

#include <QDir>
#include <QProcess>

#include <algorithm>

namespace {

// One thing the user does, and the window it brings in front.
struct Step
{
    const char *name;
    const char *on;
    const char *shows;
    QPoint click;
    // Keys pressed after the click, or on the window when there is none; then a text typed.
    const char *keys = nullptr;
    const char *text = nullptr;
};

QPoint middle(const char *window, const char *control)
{
    return middleOf(QLatin1String(window), QLatin1String(control));
}

QPoint text(const char *window, const char *control)
{
    return textOf(QLatin1String(window), QLatin1String(control));
}

// Every window, each workspace after a calculation, and the error message box.
const Step steps[] = {
    {"task-choice", "Form8", "Form1", {}, "space"},
    {"classical-page", "Form1", "Form2", taskItem(0)},
    {"classical-workspace", "Form2", "Form5", middle("Form2", "btn1")},
    {"classical-sized", "Form5", "Form5", text("Form5", "se1"), "ctrl+a", "4"},
    {"classical-filled", "Form5", "Form5", middle("Form5", "btn4")},
    {"classical-calculated", "Form5", "Form5", middle("Form5", "btn1")},
    {"task-choice-again", "Form5", "Form1", middle("Form5", "btn3")},
    {"open-page", "Form1", "Form3", taskItem(1)},
    {"open-workspace", "Form3", "Form6", middle("Form3", "btn1")},
    {"open-sized", "Form6", "Form6", text("Form6", "se1"), "ctrl+a", "4"},
    {"open-filled", "Form6", "Form6", middle("Form6", "btn4")},
    {"open-calculated", "Form6", "Form6", middle("Form6", "btn1")},
    {"task-choice-from-open", "Form6", "Form1", middle("Form6", "btn3")},
    {"prohibitions-page", "Form1", "Form4", taskItem(2)},
    {"prohibitions-workspace", "Form4", "Form7", middle("Form4", "btn1")},
    {"prohibitions-sized", "Form7", "Form7", text("Form7", "se1"), "ctrl+a", "4"},
    {"prohibitions-filled", "Form7", "Form7", middle("Form7", "btn4")},
    {"prohibitions-calculated", "Form7", "Form7", middle("Form7", "btn1")},
    // Brought in front through the window manager, as a click on its title bar does.
    {"classical-again", "Form5", "Form5", {}},
    {"classical-cleared", "Form5", "Form5", middle("Form5", "btn2")},
    {"message-box", "Form5", "assignment", middle("Form5", "btn1")},
    {"message-box-answered", "assignment", "Form5", {}, "Return"},
};

// A window that is only partly drawn leaves the rest of its X window black: its right and bottom edges.
bool paintedToEdges(const Desktop &desktop, const QString &id, QString *why)
{
    // Of a window that reaches past the screen (Form6 and Form7 do, at their designed places), the part on it.
    const QRect client = desktop.clientGeometry(id);
    const QRect onScreen = client.intersected(QRect(0, 0, 1600, 1000)).translated(-client.topLeft());
    const QRect edges[] = {{onScreen.right() - 3, onScreen.top(), 4, onScreen.height()},
                           {onScreen.left(), onScreen.bottom() - 3, onScreen.width(), 4}};
    for (const QRect &edge : edges) {
        const QByteArray rgb = desktop.pixels(id, edge);
        // Eight or sixteen bits a sample, as ImageMagick's build gives them; black is all bits clear.
        const qsizetype pixels = qsizetype(edge.width()) * edge.height();
        const qsizetype bytes = pixels > 0 ? rgb.size() / pixels : 0;
        if ((bytes != 3 && bytes != 6) || rgb.size() != pixels * bytes) {
            *why = QStringLiteral("could not read the pixels of %1").arg(id);
            return false;
        }
        qsizetype black = 0;
        for (qsizetype at = 0; at < rgb.size(); at += bytes)
            black += std::all_of(rgb.begin() + at, rgb.begin() + at + bytes, [](char c) { return c == 0; });
        if (black * 2 > pixels) {
            *why = QStringLiteral("%1 of %2 pixels black along the edge at %3, %4")
                       .arg(black)
                       .arg(pixels)
                       .arg(edge.x())
                       .arg(edge.y());
            return false;
        }
    }
    return true;
}

} // namespace

// Every window of the program on a real screen, photographed, and drawn to its edges as the screen shows it.
class ScreensTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowIsPaintedToItsEdges();
};

void ScreensTest::everyWindowIsPaintedToItsEdges()
{
    // A run of its own (a busy machine's, say) may keep its pictures apart.
    const QString folder = qEnvironmentVariable("ASSIGNMENT_SHOT_FOLDER", QStringLiteral(SHOT_FOLDER));
    QDir(folder).removeRecursively();
    Desktop desktop(folder);
    ASSIGNMENT_NEEDS_DESKTOP(desktop.start());

    QProcess program;
    program.setProcessEnvironment(desktop.environment());
    program.start(QStringLiteral(PROGRAM_FILE), {});
    QVERIFY(program.waitForStarted(10000));
    const qint64 pid = program.processId();

    QString splash;
    QVERIFY(Desktop::waitFor([&] { return !(splash = desktop.mappedWindow(pid, QStringLiteral("Form8"))).isEmpty(); },
                             60000));
    // What a slow machine leaves unpainted stays so: the picture is taken once the window has had its time.
    QTest::qWait(2000);
    desktop.screenshot(QStringLiteral("splash"));
    QString unpainted;
    QVERIFY2(paintedToEdges(desktop, splash, &unpainted), qPrintable(QStringLiteral("splash: ") + unpainted));

    for (const Step &step : steps) {
        const QString on = desktop.mappedWindow(pid, QString::fromLatin1(step.on));
        QVERIFY2(!on.isEmpty(), step.name);
        if (step.click.isNull() && desktop.activeWindow() != on)
            desktop.activate(on);
        else
            desktop.click(on, step.click);
        if (step.keys)
            desktop.key(QString::fromLatin1(step.keys));
        if (step.text)
            desktop.type(QString::fromLatin1(step.text));
        QString shown;
        // The window the step brings up; of several of a title (the box beside Wine's application window, both
        // "assignment") the active one. Whether it comes in front is the end-to-end test's to check.
        const QString title = QLatin1Char('^') + QString::fromLatin1(step.shows) + QLatin1Char('$');
        const bool up = Desktop::waitFor([&] {
            shown = desktop.activeWindow();
            if (!desktop.windowsTitled(title).contains(shown))
                shown = desktop.mappedWindow(pid, QString::fromLatin1(step.shows));
            return !shown.isEmpty();
        });
        QVERIFY2(up,
                 qPrintable(QStringLiteral("%1: no %2 among %3")
                                .arg(QString::fromLatin1(step.name), QString::fromLatin1(step.shows),
                                     desktop.mappedTitles(pid).join(QLatin1String(", ")))));
        QTest::qWait(1500);
        desktop.screenshot(QString::fromLatin1(step.name));
        QVERIFY2(paintedToEdges(desktop, shown, &unpainted),
                 qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(step.name), unpainted)));
    }

    // Back to the task choice, whose "Выход" ends the program.
    desktop.click(desktop.mappedWindow(pid, QStringLiteral("Form5")), middle("Form5", "btn3"));
    // Under Wine the window manager's active window is not always the one Wine brought in front: a pause, not
    // a wait for the active window, lets the task choice come up before its "Выход" is clicked.
    QTest::qWait(1000);
    desktop.click(desktop.mappedWindow(pid, QStringLiteral("Form1")), middle("Form1", "btn1"));
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
}

ASSIGNMENT_TEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
