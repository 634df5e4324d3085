#pragma once

#include <QApplication>
#include <QFile>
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

// Where the caller chose no platform or the plain offscreen one, the offscreen platform with that screen. Its
// description is a file named relative to the working folder, since the platform's parameters are split at colons
// and a Windows path has one; the name is returned, so that the file goes once the platform has read it.
inline QString useOffscreenScreen(const Screen &screen)
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && chosen != "offscreen")
        return QString();
    const QString path = QStringLiteral("offscreen-screen-%1.json").arg(QCoreApplication::applicationPid());
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, )"
                                           R"("height": %2, "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(screen.width)
                                .arg(screen.height)
                                .arg(qRound(96 * screen.scale))
                                .toUtf8();
    QFile description(path);
    if (!description.open(QIODevice::WriteOnly | QIODevice::Truncate) || description.write(json) != json.size())
        qFatal("cannot write the offscreen screen's description to %s", qPrintable(path));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
    return path;
}

} // namespace testsupport

// Tests run without a display, on one screen, unless the caller chose another platform.
#define ASSIGNMENT_TEST_MAIN(TestClass) ASSIGNMENT_TEST_MAIN_ON(TestClass, testsupport::designedScreen)

#define ASSIGNMENT_TEST_MAIN_ON(TestClass, screen)                                                                     \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        const QString screenDescription = testsupport::useOffscreenScreen(screen);                                     \
        testsupport::dropMessages({testsupport::raiseRefused});                                                        \
        QApplication app(argc, argv);                                                                                  \
        if (!screenDescription.isEmpty())                                                                              \
            QFile::remove(screenDescription);                                                                          \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
