#pragma once

#include <QApplication>
#include <QtTest>

namespace testsupport {

// The offscreen platform cannot raise windows and says so at every Show; nothing else is dropped.
inline void quietOffscreen()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("This plugin does not support raise()")))
                previous(type, context, message);
        });
}

} // namespace testsupport

// Tests run without a display unless the caller chose a platform.
#define ASSIGNMENT_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                                             \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        testsupport::quietOffscreen();                                                                                 \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
