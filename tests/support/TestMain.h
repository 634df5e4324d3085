#pragma once

#include <QApplication>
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

} // namespace testsupport

// Tests run without a display unless the caller chose a platform.
#define ASSIGNMENT_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                                             \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        testsupport::dropMessages({testsupport::raiseRefused});                                                        \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
