#include "Run.h"
#include "TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

const QString appId = QStringLiteral(ASSIGNMENT_APP_ID);

// The keys of a desktop entry's main group, by name.
QMap<QString, QString> desktopEntry(const QString &file)
{
    QFile entry(file);
    QMap<QString, QString> keys;
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    for (const QString &line : linesOf(QString::fromUtf8(entry.readAll()))) {
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

// `cmake --install` into a prefix of its own, looked at as the desktop and the user see it.
class InstallTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void installedTreeHoldsProgramEntryIconAndMetainfo_data();
    void installedTreeHoldsProgramEntryIconAndMetainfo();
    void menuIconIsA32By32PngWithTransparentBackground();
    void menuIconAtEachSizeIsPictureDrawnForIt_data();
    void menuIconAtEachSizeIsPictureDrawnForIt();
    void desktopEntryStartsProgramFromTheMenu_data();
    void desktopEntryStartsProgramFromTheMenu();
    void metainfoNamesTheDesktopEntry();
    void validatorsAcceptEntryAndMetainfo_data();
    void validatorsAcceptEntryAndMetainfo();
    void installedProgramStartsAndEndsWithExitCodeZero();

private:
    QString installed(const QString &relative) const;

    QTemporaryDir m_prefix;
};

void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const Run install = runTool(QStringLiteral(CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(BUILD_FOLDER), QStringLiteral("--prefix"),
                                 m_prefix.path(), QStringLiteral("--strip")});
    QVERIFY2(install.finished && install.exitCode == 0, qPrintable(install.output));
}

QString InstallTest::installed(const QString &relative) const
{
    return m_prefix.filePath(relative);
}

void InstallTest::installedTreeHoldsProgramEntryIconAndMetainfo_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("executable");

    QTest::newRow("program") << QStringLiteral("bin/assignment") << true;
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/%1.desktop").arg(appId) << false;
    for (int size : {16, 32, 48, 256}) {
        QTest::addRow("menu icon at %d x %d", size, size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId) << false;
    }
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId) << false;
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/assignment.1.gz") << false;
    QTest::newRow("copyright") << QStringLiteral("share/doc/assignment/copyright") << false;
}

void InstallTest::installedTreeHoldsProgramEntryIconAndMetainfo()
{
    QFETCH(QString, file);
    QFETCH(bool, executable);

    const QFileInfo info(installed(file));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    QCOMPARE(info.isExecutable(), executable);
}

void InstallTest::menuIconIsA32By32PngWithTransparentBackground()
{
    QImageReader reader(installed(QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(appId)));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage icon = reader.read();
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 31)), 0);
    // The cost table itself stays opaque: its black frame and a chosen cell's red.
    QCOMPARE(icon.pixel(1, 1), qRgba(0, 0, 0, 255));
    QCOMPARE(icon.pixel(10, 4), qRgba(255, 0, 0, 255));
}

void InstallTest::menuIconAtEachSizeIsPictureDrawnForIt_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("bitmap");
    QTest::newRow("16") << 16 << "icon-16.bmp";
    QTest::newRow("32") << 32 << "icon.bmp";
    QTest::newRow("48") << 48 << "icon-48.bmp";
    QTest::newRow("256") << 256 << "icon-256.bmp";
}

void InstallTest::menuIconAtEachSizeIsPictureDrawnForIt()
{
    QFETCH(int, size);
    QFETCH(QString, bitmap);
    QImageReader reader(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId)));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    // The committed bitmap of that size, its bottom-left colour transparent and every other pixel as it is.
    const QImage drawn = QImage(QStringLiteral(RESOURCE_FOLDER "/") + bitmap).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), icon.size());
    const QRgb transparent = drawn.pixel(0, size - 1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb expected = drawn.pixel(x, y) == transparent ? qRgba(0, 0, 0, 0) : drawn.pixel(x, y);
            QCOMPARE(QColor::fromRgba(icon.pixel(x, y)), QColor::fromRgba(expected));
        }
    }
}

void InstallTest::desktopEntryStartsProgramFromTheMenu_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("type") << QStringLiteral("Type") << QStringLiteral("Application");
    QTest::newRow("name") << QStringLiteral("Name") << QStringLiteral("Задача о назначениях");
    QTest::newRow("program") << QStringLiteral("Exec") << QStringLiteral("assignment");
    QTest::newRow("icon by id") << QStringLiteral("Icon") << appId;
    QTest::newRow("no terminal") << QStringLiteral("Terminal") << QStringLiteral("false");
    QTest::newRow("categories") << QStringLiteral("Categories") << QStringLiteral("Education;Math;");
}

void InstallTest::desktopEntryStartsProgramFromTheMenu()
{
    QFETCH(QString, key);
    QFETCH(QString, value);

    const auto keys = desktopEntry(installed(QStringLiteral("share/applications/%1.desktop").arg(appId)));
    QCOMPARE(keys.value(key), value);
}

void InstallTest::metainfoNamesTheDesktopEntry()
{
    QFile metainfo(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId)));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(metainfo.readAll());
    QVERIFY(text.contains(QStringLiteral("<id>%1</id>").arg(appId)));
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(appId)));
    QVERIFY(text.contains(QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(ASSIGNMENT_VERSION))));
}

void InstallTest::validatorsAcceptEntryAndMetainfo_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("desktop entry") << QStringLiteral("desktop-file-validate")
                                   << QStringList{QStringLiteral("share/applications/%1.desktop").arg(appId)};
    QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                              << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId)};
}

void InstallTest::validatorsAcceptEntryAndMetainfo()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);

    arguments.last() = installed(arguments.last());
    const Run validation = runTool(tool, arguments);
    QVERIFY2(validation.finished, qPrintable(validation.output));
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
    // Warnings are what the desktop would hold against the files, though both tools still pass them.
    QVERIFY2(!validation.output.contains(QLatin1String("warning"), Qt::CaseInsensitive), qPrintable(validation.output));
}

void InstallTest::installedProgramStartsAndEndsWithExitCodeZero()
{
    const Run program = runProbed(installed(QStringLiteral("bin/assignment")));
    QVERIFY2(program.finished, qPrintable(program.output));
    QVERIFY2(program.output.contains(QLatin1String("probe: Form8 shown")), qPrintable(program.output));
    QVERIFY2(program.output.contains(QLatin1String("probe: Form1 shown")), qPrintable(program.output));
    QCOMPARE(program.exitCode, 0);
}

ASSIGNMENT_TEST_MAIN(InstallTest)
#include "InstallTest.moc"
