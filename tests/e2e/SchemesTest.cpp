#include "ContrastThemes.h"
#include "ControlPlaces.h"
#include "Desktop.h"
#include "NeedsDesktop.h"
#include "TestMain.h"

#include "platform/look/Graphics.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

// A colour scheme of the desktop, and the window and base colours it gives the windows.
struct Scheme
{
    // Linux: Qt's GTK platform theme with this GTK theme, or a contrast theme as qt6ct's palette; none for the
    // default. Under Wine: the scheme whose colours are set in the prefix's registry before the start.
    const char *theme;
    QColor window;
    QColor base;
    // The optimum's fill: a light or dark green as the base is, and the scheme's highlight in a contrast theme.
    QColor optimum;
};

const QColor lightGreen(0xc6, 0xef, 0xce);
const QColor darkGreen(0x1e, 0x5a, 0x32);

#ifdef UNDER_WINE
const QString coloursKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Colors");
const QString contrastKey = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Accessibility\\HighContrast");

QString windowsPath(const QString &file)
{
    return QStringLiteral("Z:") + QString(file).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The prefix's system colours and contrast flag, kept while a test sets a scheme of its own in the registry, as
// Windows keeps a contrast theme for the next session, and put back after it.
class RegistryScheme
{
public:
    explicit RegistryScheme(const Desktop &desktop)
        : m_desktop(desktop)
    {
        for (const QString &key : {coloursKey, contrastKey})
            m_kept << (reg({QStringLiteral("export"), key, kept(key), QStringLiteral("/y")}) == 0);
    }
    ~RegistryScheme()
    {
        int i = 0;
        for (const QString &key : {coloursKey, contrastKey}) {
            reg({QStringLiteral("delete"), key, QStringLiteral("/f")});
            if (m_kept.value(i++))
                reg({QStringLiteral("import"), kept(key)});
        }
    }
    RegistryScheme(const RegistryScheme &) = delete;
    RegistryScheme &operator=(const RegistryScheme &) = delete;

    bool set(const SystemColours &colours, bool highContrast) const
    {
        QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[%1]\r\n").arg(coloursKey);
        for (const SystemColour &colour : colours)
            text += QStringLiteral("\"%1\"=\"%2 %3 %4\"\r\n")
                        .arg(QLatin1String(colour.name))
                        .arg(colour.red)
                        .arg(colour.green)
                        .arg(colour.blue);
        // HCF_HIGHCONTRASTON among the flags Windows sets with a contrast theme, or without it.
        text += QStringLiteral("\r\n[%1]\r\n\"Flags\"=\"%2\"\r\n")
                    .arg(contrastKey, highContrast ? QStringLiteral("127") : QStringLiteral("126"));
        QFile file(m_folder.filePath(QStringLiteral("scheme.reg")));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return false;
        file.close();
        return reg({QStringLiteral("import"), windowsPath(file.fileName())}) == 0;
    }

private:
    QString kept(const QString &key) const
    {
        return windowsPath(m_folder.filePath(key.section(QLatin1Char('\\'), -1) + QStringLiteral(".reg")));
    }
    // Wine's services, which the first Wine program of a server starts, keep the display of that program: every
    // Wine program of a test runs on the test's desktop.
    int reg(const QStringList &arguments) const
    {
        QProcess wine;
        wine.setProcessEnvironment(m_desktop.environment());
        wine.start(QStringLiteral("wine"), QStringList{QStringLiteral("reg")} + arguments);
        if (!wine.waitForFinished(60000))
            return -1;
        return wine.exitCode();
    }

    const Desktop &m_desktop;
    QTemporaryDir m_folder;
    QList<bool> m_kept;
};

#else
// The roles of a palette in the order qt6ct's colour schemes list them, each from the Windows colour that Qt's
// Windows theme takes for it: a contrast theme of Windows as a Linux desktop's palette.
const char *const qt6ctRoles[] = {
    "WindowText", "ButtonFace", "ButtonHilight", "ButtonLight", "ButtonShadow",   "ButtonShadow", "WindowText",
    "WindowText", "ButtonText", "Window",        "ButtonFace",  "ButtonDkShadow", "Hilight",      "HilightText",
    "Window",     "Window",     "Window",        "Window",      "InfoWindow",     "InfoText",     "GrayText",
};

QString colourNamed(const SystemColours &colours, const char *name)
{
    const SystemColour colour = SystemColourNamed(colours, name);
    return QColor(colour.red, colour.green, colour.blue).name();
}

// qt6ct's settings with the colours as its palette, in a folder for XDG_CONFIG_HOME; false where they could not be
// written.
bool writeQt6ctPalette(const QString &folder, const SystemColours &colours)
{
    QStringList active;
    for (const char *role : qt6ctRoles)
        active << colourNamed(colours, role);
    QStringList disabled = active;
    // The disabled texts: window text, text and button text.
    for (const int role : {0, 6, 8})
        disabled[role] = colourNamed(colours, "GrayText");
    const QString scheme = folder + QStringLiteral("/scheme.conf");
    QFile schemeFile(scheme);
    QFile settings(folder + QStringLiteral("/qt6ct/qt6ct.conf"));
    if (!QDir(folder).mkpath(QStringLiteral("qt6ct")) || !schemeFile.open(QIODevice::WriteOnly)
        || !settings.open(QIODevice::WriteOnly))
        return false;
    schemeFile.write(QStringLiteral("[ColorScheme]\nactive_colors=%1\ninactive_colors=%1\ndisabled_colors=%2\n")
                         .arg(active.join(QStringLiteral(", ")), disabled.join(QStringLiteral(", ")))
                         .toUtf8());
    settings.write(QStringLiteral("[Appearance]\ncolor_scheme_path=%1\ncustom_palette=true\n").arg(scheme).toUtf8());
    return schemeFile.error() == QFileDevice::NoError && settings.error() == QFileDevice::NoError;
}
#endif

// The colours of a contrast theme by its name; none for another scheme.
const SystemColours *contrastTheme(const char *theme)
{
    const QLatin1String name(theme);
    return name == QLatin1String("High Contrast Black") ? &HighContrastBlack
        : name == QLatin1String("High Contrast White")  ? &HighContrastWhite
                                                        : nullptr;
}

// The colour most pixels of a part of the picture have: what its texts are drawn on.
QRgb commonest(const QImage &image, const QRect &part)
{
    QHash<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

// The ink of a text against its background: the pixel of the part that contrasts most with the commonest colour.
// The strokes' cores reach the ink's full colour; the smoothed edges lie between.
qreal textContrast(const QImage &image, const QRect &part, QRgb *background = nullptr)
{
    const QColor ground = QColor::fromRgb(commonest(image, part));
    if (background)
        *background = ground.rgb();
    qreal best = 1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x)
            best = qMax(best, ContrastRatio(QColor::fromRgb(image.pixel(x, y)), ground));
    }
    return best;
}

// The lowest ratio measured for each kind of text and mark, over a whole run.
class Lowest
{
public:
    void note(const QString &kind, qreal ratio)
    {
        auto it = m_lowest.find(kind);
        if (it == m_lowest.end() || ratio < *it)
            m_lowest[kind] = ratio;
    }
    void report(const QString &scheme) const
    {
        for (auto it = m_lowest.cbegin(); it != m_lowest.cend(); ++it)
            qInfo("%s: %s %.2f", qPrintable(scheme), qPrintable(it.key()), it.value());
    }

private:
    QMap<QString, qreal> m_lowest;
};

// A designed caption or heading on the window's colour.
struct Text
{
    const char *window;
    const char *kind;
    QRect place;
};

const Text texts[] = {
    {"Form2", "heading", {16, 16, 358, 23}}, {"Form2", "label", {32, 56, 114, 19}},
    {"Form5", "heading", {0, 48, 358, 23}},  {"Form5", "label", {8, 80, 245, 19}},
    {"Form5", "label", {8, 112, 122, 19}},
};

constexpr int cellWidth = 64;
constexpr int cellHeight = 24;
// The sunken frame of a grid or a box.
constexpr int frame = 2;

// A cell of a grid in the window's picture: from its top-left pixel to the last before its lines.
QRect cellRect(const QRect &grid, int col, int row)
{
    return QRect(grid.left() + frame + col * cellWidth, grid.top() + frame + row * cellHeight, cellWidth - 1,
                 cellHeight - 1);
}

struct GridCheck
{
    // Data cells whose fill is not the base: the marked ones, as (column, row).
    QList<QPoint> marked;
};

// Every cell of the grid's first rows and columns: the unmarked on the base, each text at 4.5:1 on what it is
// drawn on, and a marked cell apart from the unmarked ones at 3:1, by its fill or by its frame.
GridCheck checkGrid(const QImage &image, const QRect &grid, int cols, int rows, bool dataCells, const Scheme &scheme,
                    Lowest &lowest, QStringList &faults, QPoint prohibited = {})
{
    GridCheck check;
    const QColor base = scheme.base;
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col <= cols; ++col) {
            if (row == 0 && col == 0)
                continue;
            const QRect cell = cellRect(grid, col, row);
            const bool header = row == 0 || col == 0;
            if (!header && !dataCells)
                continue;
            // The fill, clear of a mark's frame and of the text, and the top row of the cell, where a mark's frame
            // runs (each dash of it).
            const QColor fill = QColor::fromRgb(image.pixel(cell.right() - 4, cell.bottom() - 4));
            qreal framed = 1;
            for (int x = cell.left(); x <= cell.right(); ++x)
                framed = qMax(framed, ContrastRatio(QColor::fromRgb(image.pixel(x, cell.top())), base));
            const bool marked = !header && (fill != base || framed > 1);
            const QString where =
                QStringLiteral("cell (%1, %2) at %3, %4").arg(col).arg(row).arg(cell.x()).arg(cell.y());
            if (marked) {
                check.marked << QPoint(col, row);
                const qreal apart = ContrastRatio(fill, base);
                const qreal mark = qMax(apart, framed);
                const QString which =
                    QPoint(col, row) == prohibited ? QStringLiteral("prohibited") : QStringLiteral("optimum");
                lowest.note(which + QStringLiteral(" mark's fill against unmarked"), apart);
                lowest.note(which + QStringLiteral(" mark against unmarked, fill or frame"), mark);
                if (mark < 3)
                    faults << QStringLiteral("%1: the mark stands apart at %2 only").arg(where).arg(mark, 0, 'f', 2);
            } else if (fill != base) {
                faults << QStringLiteral("%1: drawn on %2, not the base %3").arg(where, fill.name(), base.name());
            }
            const QRect inner = cell.adjusted(3, 3, -3, -3);
            QRgb ground = 0;
            const qreal ratio = textContrast(image, inner, &ground);
            const QString kind = header          ? QStringLiteral("header number")
                : QPoint(col, row) == prohibited ? QStringLiteral("number in a prohibited cell")
                : marked                         ? QStringLiteral("number in an optimum cell")
                                                 : QStringLiteral("number in an unmarked cell");
            lowest.note(kind, ratio);
            if (ratio < ReadableContrast)
                faults << QStringLiteral("%1: its %2 reads at %3 on %4")
                              .arg(where, kind)
                              .arg(ratio, 0, 'f', 2)
                              .arg(QColor::fromRgb(ground).name());
        }
    }
    return check;
}

// A box or an edit: its inside on the base colour, its text readable.
void checkBox(const QImage &image, const QRect &box, const QString &kind, const Scheme &scheme, Lowest &lowest,
              QStringList &faults)
{
    const QRect inside = box.adjusted(frame + 1, frame + 1, -frame - 1, -frame - 1);
    QRgb ground = 0;
    const qreal ratio = textContrast(image, inside, &ground);
    lowest.note(kind, ratio);
    if (QColor::fromRgb(ground) != scheme.base)
        faults << QStringLiteral("%1 drawn on %2, not the base %3")
                      .arg(kind, QColor::fromRgb(ground).name(), scheme.base.name());
    if (ratio < ReadableContrast)
        faults << QStringLiteral("%1: its text reads at %2").arg(kind).arg(ratio, 0, 'f', 2);
}

void checkText(const QImage &image, const QRect &place, const QString &kind, const Scheme &scheme, Lowest &lowest,
               QStringList &faults)
{
    QRgb ground = 0;
    const qreal ratio = textContrast(image, place, &ground);
    lowest.note(kind, ratio);
    if (QColor::fromRgb(ground) != scheme.window)
        faults << QStringLiteral("%1 at %2, %3 on %4, not the window colour %5")
                      .arg(kind)
                      .arg(place.x())
                      .arg(place.y())
                      .arg(QColor::fromRgb(ground).name(), scheme.window.name());
    if (ratio < ReadableContrast)
        faults
            << QStringLiteral("%1 at %2, %3 reads at %4").arg(kind).arg(place.x()).arg(place.y()).arg(ratio, 0, 'f', 2);
}

QPoint middle(const char *window, const char *control)
{
    return middleOf(QLatin1String(window), QLatin1String(control));
}

} // namespace

Q_DECLARE_METATYPE(Scheme)

// The program in the desktop's colour schemes, measured on the screen's pixels: the windows on the scheme's window
// colour, the boxes, grids and edits on its base, every text at 4.5:1 or more against what it is drawn on, and
// the optimum's and the prohibited pairs' cells apart from the unmarked ones.
class SchemesTest final : public QObject
{
    Q_OBJECT

private slots:
    void everyTextReadsInTheScheme_data();
    void everyTextReadsInTheScheme();
};

void SchemesTest::everyTextReadsInTheScheme_data()
{
    QTest::addColumn<Scheme>("scheme");
#ifdef UNDER_WINE
    QTest::newRow("Windows' default") << Scheme{"Windows' default", QColor(0xf0, 0xf0, 0xf0), QColor(Qt::white),
                                                lightGreen};
    QTest::newRow("High Contrast Black") << Scheme{"High Contrast Black", QColor(Qt::black), QColor(Qt::black),
                                                   QColor(26, 235, 255)};
    QTest::newRow("High Contrast White") << Scheme{"High Contrast White", QColor(Qt::white), QColor(Qt::white),
                                                   QColor(55, 0, 110)};
#else
    QTest::newRow("default") << Scheme{nullptr, QColor(0xef, 0xef, 0xef), QColor(Qt::white), lightGreen};
    QTest::newRow("Adwaita:dark") << Scheme{"Adwaita:dark", QColor(0x32, 0x32, 0x32), QColor(0x24, 0x24, 0x24),
                                            darkGreen};
    // Qt 6.4's GTK theme gives the high-contrast theme the dark one's palette.
    QTest::newRow("HighContrast:dark") << Scheme{"HighContrast:dark", QColor(0x32, 0x32, 0x32),
                                                 QColor(0x24, 0x24, 0x24), darkGreen};
    // A desktop that gives its own palette, as Plasma's colour schemes and qt6ct do.
    QTest::newRow("High Contrast Black") << Scheme{"High Contrast Black", QColor(Qt::black), QColor(Qt::black),
                                                   QColor(26, 235, 255)};
#endif
}

void SchemesTest::everyTextReadsInTheScheme()
{
    QFETCH(Scheme, scheme);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString folder = qEnvironmentVariable("ASSIGNMENT_SHOT_FOLDER", QStringLiteral(SHOT_FOLDER))
        + QLatin1Char('/')
        + QString(tag).replace(QLatin1Char(' '), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    QDir(folder).removeRecursively();
#ifdef UNDER_WINE
    Desktop::endWineServer();
#endif
    Desktop desktop(folder);
    ASSIGNMENT_NEEDS_DESKTOP(desktop.start());

    QProcessEnvironment environment;
#ifdef UNDER_WINE
    const RegistryScheme registry(desktop);
    const SystemColours *contrast = contrastTheme(scheme.theme);
    QVERIFY2(registry.set(contrast ? *contrast : WindowsDefault, contrast != nullptr),
             "the scheme could not be set in the registry");
#else
    // Qt takes an empty platform theme for none, and the default scheme is the one without a theme.
    const QTemporaryDir settings;
    if (const SystemColours *contrast = scheme.theme ? contrastTheme(scheme.theme) : nullptr) {
        QVERIFY2(writeQt6ctPalette(settings.path(), *contrast), "qt6ct's settings could not be written");
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), scheme.theme ? QStringLiteral("gtk3") : QString());
        environment.insert(QStringLiteral("GTK_THEME"), QString::fromLatin1(scheme.theme));
    }
#endif
    // Another build of the program to measure, such as one from before a change: under Wine the launcher starts
    // the one ASSIGNMENT_PROGRAM names.
#ifdef UNDER_WINE
    const QString programFile = QStringLiteral(PROGRAM_FILE);
#else
    const QString programFile = qEnvironmentVariable("ASSIGNMENT_PROGRAM", QStringLiteral(PROGRAM_FILE));
#endif
    QProcess program;
    const QString notStarted = desktop.startProgram(program, programFile, environment);
    QVERIFY2(notStarted.isEmpty(), qPrintable(notStarted));
    const qint64 pid = program.processId();
    const auto cleanUp = qScopeGuard([&] { desktop.endTest(program); });

    QString splash;
    QVERIFY(Desktop::waitFor([&] { return !(splash = desktop.mappedWindow(pid, QStringLiteral("Form8"))).isEmpty(); },
                             60000));
    QTest::qWait(1500);
    Lowest lowest;
    QStringList faults;
    // The splash's title where it runs on into the strip right of the picture, and the year in the strip.
    desktop.screenshot(QStringLiteral("splash"));
    const QImage splashImage = desktop.image(splash, QRect(0, 0, 807, 598));
    checkText(splashImage, QRect(600, 376, 177, 77), QStringLiteral("splash title on the strip"), scheme, lowest,
              faults);
    checkText(splashImage, QRect(752, 576, 40, 22), QStringLiteral("splash year"), scheme, lowest, faults);
    desktop.key(QStringLiteral("space"));

    // Waits for the window, photographs it and gives its client area's pixels.
    const auto shoot = [&](const char *title, const char *step) {
        QString id;
        Desktop::waitFor([&] { return !(id = desktop.mappedWindow(pid, QString::fromLatin1(title))).isEmpty(); });
        if (id.isEmpty())
            return std::pair<QString, QImage>();
        if (desktop.activeWindow() != id)
            desktop.activate(id);
        QTest::qWait(1500);
        desktop.screenshot(QString::fromLatin1(step));
        const QRect client = desktop.clientGeometry(id);
        return std::pair<QString, QImage>(id, desktop.image(id, QRect(QPoint(), client.size())));
    };

    // The task choice: the group's items and the button's caption.
    auto [form1, choice] = shoot("Form1", "task-choice");
    QVERIFY2(!form1.isEmpty(), "no task choice");
    checkText(choice, controlPlace(QStringLiteral("Form1"), QStringLiteral("rg1")).adjusted(8, 24, -8, -8),
              QStringLiteral("radio items"), scheme, lowest, faults);

    // A page: its heading, label and the statement box.
    desktop.click(form1, taskItem(0));
    auto [form2, page] = shoot("Form2", "classical-page");
    QVERIFY2(!form2.isEmpty(), "no classical page");
    for (const Text &text : texts) {
        if (QLatin1String(text.window) == QLatin1String("Form2"))
            checkText(page, text.place, QString::fromLatin1(text.kind), scheme, lowest, faults);
    }
    checkBox(page, controlPlace(QStringLiteral("Form2"), QStringLiteral("mmo1")), QStringLiteral("box text"), scheme,
             lowest, faults);

    // Each workspace filled at 4 x 4 and calculated; on the third one pair prohibited first.
    struct Workspace
    {
        const char *page;
        const char *window;
        int task;
        std::vector<const char *> sizes;
        const char *costs;
        const char *assignment;
        const char *prohibitions;
    };
    const Workspace workspaces[] = {
        {"Form2", "Form5", 0, {"se1"}, "strngrd1", "strngrd2", nullptr},
        {"Form3", "Form6", 1, {"se1", "se2"}, "strngrd1", "strngrd2", nullptr},
        {"Form4", "Form7", 2, {"se1", "se2"}, "strngrd1", "strngrd3", "strngrd2"},
    };
    for (const Workspace &w : workspaces) {
        const QString window = QString::fromLatin1(w.window);
        if (w.task > 0) {
            desktop.click(desktop.mappedWindow(pid, QStringLiteral("Form1")), taskItem(w.task));
            QVERIFY(
                Desktop::waitFor([&] { return !desktop.mappedWindow(pid, QString::fromLatin1(w.page)).isEmpty(); }));
            QTest::qWait(500);
        }
        desktop.click(desktop.mappedWindow(pid, QString::fromLatin1(w.page)), middle(w.page, "btn1"));
        QString id;
        QVERIFY(Desktop::waitFor([&] { return !(id = desktop.mappedWindow(pid, window)).isEmpty(); }));
        QTest::qWait(500);
        for (const char *size : w.sizes) {
            desktop.click(id, textOf(window, QString::fromLatin1(size)));
            desktop.key(QStringLiteral("ctrl+a"));
            desktop.type(QStringLiteral("4"));
        }
        desktop.click(id, middle(w.window, "btn4"));
        QTest::qWait(500);
        if (w.prohibitions) {
            // The pair (1, 1) prohibited by the space key on its cell.
            const QRect grid = controlPlace(window, QString::fromLatin1(w.prohibitions));
            desktop.click(id, cellRect(grid, 1, 1).center());
            desktop.key(QStringLiteral("space"));
        }
        desktop.click(id, middle(w.window, "btn1"));
        // The calculated workspace, with the current cell moved off the grids: the focus frame is not a mark.
        auto [shown, image] = shoot(w.window, qPrintable(window + QStringLiteral("-calculated")));
        QVERIFY2(!shown.isEmpty(), w.window);
        for (const Text &text : texts) {
            if (QLatin1String(text.window) == QLatin1String(w.window))
                checkText(image, text.place, QString::fromLatin1(text.kind), scheme, lowest, faults);
        }
        const GridCheck costs = checkGrid(image, controlPlace(window, QString::fromLatin1(w.costs)), 4, 4, true, scheme,
                                          lowest, faults, w.prohibitions ? QPoint(1, 1) : QPoint());
        const GridCheck assignment = checkGrid(image, controlPlace(window, QString::fromLatin1(w.assignment)), 4, 4,
                                               true, scheme, lowest, faults);
        // The optimum: one pair in each row, the same cells in both grids; the prohibited pair's cost cell besides.
        QCOMPARE(assignment.marked.size(), 4);
        const QRect chosen = cellRect(controlPlace(window, QString::fromLatin1(w.assignment)), assignment.marked[0].x(),
                                      assignment.marked[0].y());
        const QColor chosenFill = QColor::fromRgb(image.pixel(chosen.right() - 4, chosen.bottom() - 4));
        if (chosenFill != scheme.optimum)
            faults << QStringLiteral("%1: the optimum drawn on %2, not %3")
                          .arg(window, chosenFill.name(), scheme.optimum.name());
        QList<QPoint> expected = assignment.marked;
        if (w.prohibitions)
            expected.prepend(QPoint(1, 1));
        QCOMPARE(costs.marked, expected);
        // Of the prohibitions grid the numbers: its cell (1, 1) is the user's selection.
        if (w.prohibitions)
            checkGrid(image, controlPlace(window, QString::fromLatin1(w.prohibitions)), 4, 4, false, scheme, lowest,
                      faults);
        checkBox(image, controlPlace(window, QStringLiteral("edt1")), QStringLiteral("objective"), scheme, lowest,
                 faults);
        desktop.click(id, middle(w.window, "btn3"));
        QTest::qWait(500);
    }
    lowest.report(tag);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ASSIGNMENT_TEST_MAIN(SchemesTest)
#include "SchemesTest.moc"
