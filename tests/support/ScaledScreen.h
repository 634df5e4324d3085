#pragma once

#include "TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace testsupport {

// The device pixel ratios of the screens a scaled test runs on: 100, 125, 150 and 200 %.
inline const QList<qreal> &scaledScreenRatios()
{
    static const QList<qreal> ratios{1.0, 1.25, 1.5, 2.0};
    return ratios;
}

// The screen of the ratio, or none where the platform was not given the scaled screens.
inline QScreen *screenAtRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    }
    return nullptr;
}

namespace detail {

// The offscreen platform reads its screens from a file named in its parameters, split at colons: the name is
// relative, so that no drive letter gets in the way under Wine.
inline QString writeScaledScreens()
{
    const QString path = QStringLiteral("scaled-screens-%1.json").arg(QCoreApplication::applicationPid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QStringList screens;
    int x = 0;
    for (qreal ratio : scaledScreenRatios()) {
        screens << QStringLiteral(R"({"name":"ratio%1","x":%2,"y":0,"width":1600,"height":1200,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":%1})")
                       .arg(ratio)
                       .arg(x);
        x += 1600;
    }
    file.write(QStringLiteral(R"({"screens":[%1]})").arg(screens.join(QLatin1Char(','))).toUtf8());
    return path;
}

} // namespace detail

} // namespace testsupport

// As ASSIGNMENT_TEST_MAIN, on offscreen screens side by side at each ratio of scaledScreenRatios(), the first
// (100 %) the primary one.
#define ASSIGNMENT_SCALED_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QString screens;                                                                                               \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {              \
            screens = testsupport::detail::writeScaledScreens();                                                       \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());                               \
        }                                                                                                              \
        testsupport::dropMessages({testsupport::raiseRefused});                                                        \
        QApplication app(argc, argv);                                                                                  \
        if (!screens.isEmpty())                                                                                        \
            QFile::remove(screens);                                                                                    \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
