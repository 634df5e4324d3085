#pragma once

#include <QString>
#include <QtTest>

// A test of the program on a desktop of its own fails when that desktop does not start, so that a
// missing X server or window manager never passes for a run. ASSIGNMENT_ALLOW_NO_DESKTOP set to 1 makes
// it a skip instead, for a machine that has no X at all; `make test` never sets it. CTest reports the skip
// as a skip (assignment_needs_desktop in tests/CMakeLists.txt reads the message).
inline bool NoDesktopMaySkip()
{
    return qEnvironmentVariable("ASSIGNMENT_ALLOW_NO_DESKTOP") == QLatin1String("1");
}

inline QByteArray NoDesktopMessage(const QString &whyNot)
{
    return (QStringLiteral("no desktop to run the program on: ") + whyNot).toLocal8Bit();
}

#define ASSIGNMENT_NEEDS_DESKTOP(failure)                                                                              \
    do {                                                                                                               \
        const QString whyNot = (failure);                                                                              \
        if (!whyNot.isEmpty()) {                                                                                       \
            const QByteArray message = NoDesktopMessage(whyNot);                                                       \
            if (NoDesktopMaySkip())                                                                                    \
                QSKIP(message.constData());                                                                            \
            QFAIL(message.constData());                                                                                \
        }                                                                                                              \
    } while (false)
