#pragma once

#include <QApplication>
#include <QTemporaryFile>
#include <QtTest>

namespace testsupport {

namespace detail {

inline QStringList &droppedMessages()
{
    static QStringList texts;
    return texts;
}

inline QtMessageHandler &passedOn()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void dropOrPassOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    for (const QString &text : droppedMessages()) {
        if (message.contains(text))
            return;
    }
    if (passedOn())
        passedOn()(type, context, message);
}

} // namespace detail

// Drops the messages that contain one of the texts and passes every other one on to the handler
// installed before, QtTest's own once a test function runs. Texts add up over calls.
inline void dropMessages(const QStringList &texts)
{
    detail::droppedMessages() << texts;
    const QtMessageHandler previous = qInstallMessageHandler(detail::dropOrPassOn);
    if (previous != detail::dropOrPassOn)
        detail::passedOn() = previous;
}

// The offscreen platform cannot raise windows and says so at every Show.
inline const QString raiseRefused = QStringLiteral("This plugin does not support raise()");

// One offscreen screen: its size in device pixels, and the desktop's scale, which Qt takes from the screen's
// logical dots per inch as it does on X11 and Windows.
struct Screen
{
    int width = 1600;
    int height = 1000;
    qreal scale = 1;
};

// The screen the windows are laid out for, where every window opens at its designed place.
inline constexpr Screen designedScreen{};

// Without a platform chosen by the caller, the offscreen platform with that screen, described in the file.
inline void useOffscreenScreen(const Screen &screen, QTemporaryFile &description)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, )"
                                           R"("height": %2, "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(screen.width)
                                .arg(screen.height)
                                .arg(qRound(96 * screen.scale))
                                .toUtf8();
    if (!description.open() || description.write(json) != json.size() || !description.flush())
        qFatal("cannot write the offscreen screen's description to %s", qPrintable(description.fileName()));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(description.fileName()));
}

} // namespace testsupport

// Tests run without a display, on one screen, unless the caller chose a platform.
#define ASSIGNMENT_TEST_MAIN(TestClass) ASSIGNMENT_TEST_MAIN_ON(TestClass, testsupport::designedScreen)

#define ASSIGNMENT_TEST_MAIN_ON(TestClass, screen)                                                                     \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QTemporaryFile screenDescription;                                                                              \
        testsupport::useOffscreenScreen(screen, screenDescription);                                                    \
        testsupport::dropMessages({testsupport::raiseRefused});                                                        \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
