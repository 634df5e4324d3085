#include "DesktopSoak.h"
#include "Desktop.h"
#include "NeedsDesktop.h"
#include "Seed.h"
#include "TestMain.h"

#include <cstdio>

namespace {

// DESKTOP_SOAK_SECONDS makes a longer run (make soak); DESKTOP_SOAK_PROGRAM starts another program or a launcher.
int chosenSeconds()
{
    bool ok = false;
    const int chosen = qEnvironmentVariableIntValue("DESKTOP_SOAK_SECONDS", &ok);
    return ok && chosen > 0 ? chosen : SOAK_SECONDS;
}

QString chosenProgram()
{
    const QString chosen = qEnvironmentVariable("DESKTOP_SOAK_PROGRAM");
    return chosen.isEmpty() ? QStringLiteral(PROGRAM_FILE) : chosen;
}

} // namespace

// The built program on a desktop of its own under random input from outside, as a user on a real desktop gives it.
class DesktopSoakTest final : public QObject
{
    Q_OBJECT

private slots:
    void randomUseAnswersThroughoutAndEveryRunEndsWithExitCodeZero();
};

void DesktopSoakTest::randomUseAnswersThroughoutAndEveryRunEndsWithExitCodeZero()
{
    const std::uint32_t seed = seedFromEnvironment("DESKTOP_SOAK_SEED");
    const int seconds = chosenSeconds();
    const QString program = chosenProgram();
    qInfo("desktop soak: seed %u (DESKTOP_SOAK_SEED=%u repeats it), %d s, %s", seed, seed, seconds,
          qPrintable(program));

    Desktop desktop(QStringLiteral(SHOT_FOLDER));
    ASSIGNMENT_NEEDS_DESKTOP(desktop.start());

    DesktopSoak soak(desktop, program, seed);
    const QString fault = soak.run(qint64(seconds) * 1000);

    const DesktopSoak::Figures &figures = soak.figures();
    qInfo("desktop soak: %d events in %d s over %d runs, %d message boxes, %d pings answered, the slowest in %lld ms",
          figures.events, seconds, figures.starts, int(figures.messageBoxes.size()), figures.pings,
          figures.slowestAnswerMs);
    for (const auto *counts : {&figures.byKind, &figures.byWindow}) {
        QStringList parts;
        for (auto it = counts->cbegin(); it != counts->cend(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        qInfo("desktop soak: %s", qPrintable(parts.join(QStringLiteral(", "))));
    }
    // In full here: QtTest shortens the message of a failed check.
    if (!fault.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    QVERIFY2(fault.isEmpty(), qPrintable(fault.section(QLatin1Char('\n'), 0, 0)));
    QVERIFY2(figures.events > 0, "no event reached the program");
}

ASSIGNMENT_TEST_MAIN(DesktopSoakTest)
#include "DesktopSoakTest.moc"
