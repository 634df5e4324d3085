#include "ControlPlaces.h"
#include "Desktop.h"
#include "NeedsDesktop.h"
#include "TestMain.h"

#include "platform/look/Graphics.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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
    // A filled grid and a button of the window shown, whose lines are measured.
    const char *grid = nullptr;
    const char *button = nullptr;
};

QPoint middle(const char *window, const char *control)
{
    return middleOf(QLatin1String(window), QLatin1String(control));
}

QPoint text(const char *window, const char *control)
{
    return textOf(QLatin1String(window), QLatin1String(control));
}

// The window of the steps of the Hungarian method.
const char stepsTitle[] = "Решение венгерским методом — классическая задача";

// Every window, each workspace after a calculation, the steps of one, and the error message box.
const std::vector<Step> everyStep = {
    {"task-choice", "Form8", "Form1", {}, "space"},
    {"classical-page", "Form1", "Form2", taskItem(0), nullptr, nullptr, nullptr, "btn2"},
    {"classical-workspace", "Form2", "Form5", middle("Form2", "btn1")},
    {"classical-sized", "Form5", "Form5", text("Form5", "se1"), "ctrl+a", "4"},
    {"classical-filled", "Form5", "Form5", middle("Form5", "btn4"), nullptr, nullptr, "strngrd1", "btn2"},
    {"classical-calculated", "Form5", "Form5", middle("Form5", "btn1")},
    // The steps of that optimum by their key: the matrix as entered, then the row reduction, the widest step.
    {"classical-steps", "Form5", stepsTitle, {}, "F7"},
    {"classical-steps-next", stepsTitle, stepsTitle, {}, "alt+Right"},
    {"classical-steps-closed", stepsTitle, "Form5", {}, "Escape"},
    {"task-choice-again", "Form5", "Form1", middle("Form5", "btn3")},
    {"open-page", "Form1", "Form3", taskItem(1), nullptr, nullptr, nullptr, "btn2"},
    {"open-workspace", "Form3", "Form6", middle("Form3", "btn1")},
    {"open-sized", "Form6", "Form6", text("Form6", "se1"), "ctrl+a", "4"},
    {"open-filled", "Form6", "Form6", middle("Form6", "btn4"), nullptr, nullptr, nullptr, "btn2"},
    {"open-calculated", "Form6", "Form6", middle("Form6", "btn1")},
    {"task-choice-from-open", "Form6", "Form1", middle("Form6", "btn3")},
    {"prohibitions-page", "Form1", "Form4", taskItem(2), nullptr, nullptr, nullptr, "btn2"},
    {"prohibitions-workspace", "Form4", "Form7", middle("Form4", "btn1")},
    {"prohibitions-sized", "Form7", "Form7", text("Form7", "se1"), "ctrl+a", "4"},
    {"prohibitions-filled", "Form7", "Form7", middle("Form7", "btn4"), nullptr, nullptr, nullptr, "btn2"},
    {"prohibitions-calculated", "Form7", "Form7", middle("Form7", "btn1")},
    // Brought in front through the window manager, as a click on its title bar does.
    {"classical-again", "Form5", "Form5", {}},
    {"classical-cleared", "Form5", "Form5", middle("Form5", "btn2")},
    {"message-box", "Form5", "assignment", middle("Form5", "btn1")},
    {"message-box-answered", "assignment", "Form5", {}, "Return"},
};

// Each window once, a workspace filled and calculated: the walk of a screen other than the designed one.
const std::vector<Step> eachWindowOnce = {
    {"task-choice", "Form8", "Form1", {}, "space"},
    {"classical-page", "Form1", "Form2", taskItem(0), nullptr, nullptr, nullptr, "btn2"},
    {"classical-workspace", "Form2", "Form5", middle("Form2", "btn1")},
    {"classical-sized", "Form5", "Form5", text("Form5", "se1"), "ctrl+a", "4"},
    {"classical-filled", "Form5", "Form5", middle("Form5", "btn4"), nullptr, nullptr, "strngrd1", "btn2"},
    {"classical-calculated", "Form5", "Form5", middle("Form5", "btn1")},
    // The steps of that optimum by their key: the matrix as entered, then the row reduction, the widest step.
    {"classical-steps", "Form5", stepsTitle, {}, "F7"},
    {"classical-steps-next", stepsTitle, stepsTitle, {}, "alt+Right"},
    {"classical-steps-closed", stepsTitle, "Form5", {}, "Escape"},
    {"task-choice-again", "Form5", "Form1", middle("Form5", "btn3")},
    {"open-page", "Form1", "Form3", taskItem(1)},
    {"open-workspace", "Form3", "Form6", middle("Form3", "btn1"), nullptr, nullptr, nullptr, "btn2"},
    {"task-choice-from-open", "Form6", "Form1", middle("Form6", "btn3")},
    {"prohibitions-page", "Form1", "Form4", taskItem(2)},
    {"prohibitions-workspace", "Form4", "Form7", middle("Form4", "btn1"), nullptr, nullptr, nullptr, "btn2"},
    {"prohibitions-sized", "Form7", "Form7", text("Form7", "se1"), "ctrl+a", "4"},
    {"prohibitions-filled", "Form7", "Form7", middle("Form7", "btn4")},
    {"classical-again", "Form5", "Form5", {}},
};

// A screen and how the desktop is scaled on it.
struct Screen
{
    QSize size;
    qreal scale = 1;
    // Xft.dpi where set, else QT_SCALE_FACTOR; under Wine always the desktop's dots per inch (LogPixels).
    bool throughDotsPerInch = true;
    const std::vector<Step> *steps = &eachWindowOnce;
};

// Client pixels of a place laid out in device-independent pixels.
int scaled(int value, qreal scale)
{
    return qRound(value * scale);
}

QPoint scaled(QPoint point, qreal scale)
{
    return {scaled(point.x(), scale), scaled(point.y(), scale)};
}

QRect scaled(const QRect &rect, qreal scale)
{
    return QRect(scaled(rect.topLeft(), scale), scaled(rect.bottomRight() + QPoint(1, 1), scale) - QPoint(1, 1));
}

// Of a window that reaches past the screen, the part on it, in client pixels.
QRect partOnScreen(const Desktop &desktop, const QString &id)
{
    const QRect client = desktop.clientGeometry(id);
    return client.intersected(QRect(QPoint(), desktop.screenSize())).translated(-client.topLeft());
}

// A window that is only partly drawn leaves the rest of its X window black: its right and bottom edges, in the
// pixels of its part on the screen as Desktop::pixels gives them.
bool paintedToEdges(const QByteArray &rgb, QSize part, QString *why)
{
    // Eight or sixteen bits a sample, as ImageMagick's build gives them; black is all bits clear.
    const qsizetype pixels = qsizetype(part.width()) * part.height();
    const qsizetype bytes = pixels > 0 ? rgb.size() / pixels : 0;
    if ((bytes != 3 && bytes != 6) || rgb.size() != pixels * bytes) {
        *why = QStringLiteral("could not read the window's pixels");
        return false;
    }
    const QRect edges[] = {{part.width() - 4, 0, 4, part.height()}, {0, part.height() - 4, part.width(), 4}};
    for (const QRect &edge : edges) {
        qsizetype black = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y) {
            for (int x = edge.left(); x <= edge.right(); ++x) {
                const auto at = rgb.begin() + (qsizetype(y) * part.width() + x) * bytes;
                black += std::all_of(at, at + bytes, [](char c) { return c == 0; });
            }
        }
        const qsizetype edgePixels = qsizetype(edge.width()) * edge.height();
        if (black * 2 > edgePixels) {
            *why = QStringLiteral("%1 of %2 pixels black along the edge at %3, %4")
                       .arg(black)
                       .arg(edgePixels)
                       .arg(edge.x())
                       .arg(edge.y());
            return false;
        }
    }
    return true;
}

// Two grabs of one part differ by more than a text cursor's blink, a line of a character's height, at the scale.
bool differ(const QByteArray &one, const QByteArray &other, QSize part, qreal scale)
{
    const qsizetype pixels = qsizetype(part.width()) * part.height();
    if (one.size() != other.size() || pixels == 0)
        return true;
    const qsizetype bytes = one.size() / pixels;
    qsizetype differing = 0;
    for (qsizetype at = 0; at + bytes <= one.size(); at += bytes)
        differing += std::memcmp(one.constData() + at, other.constData() + at, size_t(bytes)) != 0;
    return differing > qRound(40 * scale * scale);
}

// The window's part on the screen grabbed again and again until it is drawn to its edges and holds still, two
// grabs in a row the same, and differs from the pixels it had before, where given: its pictures are taken once it
// is drawn whole, however long a busy machine takes. A window that stays partly drawn fails at the end of the time.
bool drawnAndStill(const Desktop &desktop, const QString &id, qreal scale, QString *why, const QByteArray &before = {})
{
    constexpr int deadlineMs = 20000;
    const QRect part = partOnScreen(desktop, id);
    QByteArray last;
    bool edges = false;
    bool changed = false;
    const bool still = Desktop::waitFor(
        [&] {
            const QByteArray now = desktop.pixels(id, part);
            edges = paintedToEdges(now, part.size(), why);
            changed = before.isEmpty() || differ(now, before, part.size(), scale);
            const bool same = !last.isEmpty() && !differ(now, last, part.size(), scale);
            last = now;
            return edges && changed && same;
        },
        deadlineMs);
    if (!still && edges)
        *why = changed ? QStringLiteral("still changing after %1 ms").arg(deadlineMs)
                       : QStringLiteral("nothing changed in %1 ms").arg(deadlineMs);
    return still;
}

// The window, frame and all, lies within the work area: every control can be reached, and the title bar too.
bool insideWorkArea(const Desktop &desktop, const QString &id, QString *why)
{
#ifdef UNDER_WINE
    // openbox frames Wine's windows with a frame of its own, not the Windows frame the program measured and placed:
    // the client area lies within the work area, and the title bar starts inside it.
    const QRect client = desktop.clientGeometry(id);
    const QRect outer = desktop.outerGeometry(id);
    const QRect checked(QPoint(client.left(), outer.top()), client.bottomRight());
#else
    const QRect checked = desktop.outerGeometry(id);
#endif
    const QRect area = desktop.workArea();
    if (area.contains(checked))
        return true;
    *why = QStringLiteral("the window at (%1, %2) %3 x %4 runs past the work area (%5, %6) %7 x %8")
               .arg(checked.x())
               .arg(checked.y())
               .arg(checked.width())
               .arg(checked.height())
               .arg(area.x())
               .arg(area.y())
               .arg(area.width())
               .arg(area.height());
    return false;
}

// Runs of one colour along a line of pixels: colour and length.
QList<QPair<QRgb, int>> runs(const QImage &image, QPoint from, QPoint step, int count)
{
    QList<QPair<QRgb, int>> found;
    for (QPoint at = from; count-- > 0 && image.rect().contains(at); at += step) {
        const QRgb colour = image.pixel(at);
        if (!found.isEmpty() && found.last().first == colour)
            ++found.last().second;
        else
            found.append({colour, 1});
    }
    return found;
}

QString describe(const QList<QPair<QRgb, int>> &found)
{
    QStringList parts;
    for (const auto &[colour, length] : found)
        parts << QStringLiteral("%1x%2").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(length);
    return parts.join(QLatin1Char(' '));
}

// Across the second data row and down the first data column of a filled grid, every line between two white
// cells is the given number of pixels wide.
bool gridLinesOfWidth(const Desktop &desktop, const QString &id, const QRect &grid, qreal scale, int width,
                      QString *why)
{
    const QImage image = desktop.image(id, scaled(grid, scale));
    // The sunken frame is two pixels, row 0 is 24 high and column 0 64 wide; the scans keep clear of the texts.
    const QList<QPair<QPoint, QPoint>> scans = {{scaled(QPoint(2, 2 + 48 + 3), scale), {1, 0}},
                                                {scaled(QPoint(2 + 64 + 59, 2), scale), {0, 1}}};
    for (const auto &[from, step] : scans) {
        // Up to the frame, whose inner line is the window's colour.
        const int length =
            (step.x() ? image.width() : image.height()) - scaled(3, scale) - (step.x() ? from.x() : from.y());
        const QList<QPair<QRgb, int>> found = runs(image, from, step, length);
        int lines = 0;
        for (qsizetype at = 1; at + 1 < found.size(); ++at) {
            if (found[at - 1].first != 0xFFFFFFFF || found[at + 1].first != 0xFFFFFFFF)
                continue;
            ++lines;
            if (found[at].second != width) {
                *why = QStringLiteral("a grid line %1 pixels wide, not %2: %3")
                           .arg(found[at].second)
                           .arg(width)
                           .arg(describe(found));
                return false;
            }
        }
        // At least the line after the first data column or row.
        if (lines < 1) {
            *why = QStringLiteral("%1 grid lines between white cells: %2").arg(lines).arg(describe(found));
            return false;
        }
    }
    return true;
}

// A raised button's right and bottom edges: from outside, the window's colour, then the shadow line and the
// dark line, each the given number of pixels wide.
bool bevelOfWidth(const Desktop &desktop, const QString &id, const QRect &button, qreal scale, int width, QString *why)
{
    const QRect place = scaled(button, scale);
    const int reach = scaled(6, scale);
    const QRect around = place.adjusted(-reach, -reach, reach, reach);
    const QImage image = desktop.image(id, around);
    const QPoint middle = place.center() - around.topLeft();
    const QList<QPair<QPoint, QPoint>> scans = {{{image.width() - 1, middle.y()}, {-1, 0}},
                                                {{middle.x(), image.height() - 1}, {0, -1}}};
    for (const auto &[from, step] : scans) {
        const QList<QPair<QRgb, int>> found = runs(image, from, step, 2 * reach);
        if (found.size() < 4 || found[1].second != width || found[2].second != width) {
            *why = QStringLiteral("the bevel from outside, not two lines %1 pixels wide: %2")
                       .arg(width)
                       .arg(describe(found));
            return false;
        }
    }
    return true;
}

// The glyph of a button of the pages or the workspaces: its picture at the scale, normal half only.
QImage glyphPicture(const QString &window, const QString &button, qreal scale)
{
    const bool page =
        window == QLatin1String("Form2") || window == QLatin1String("Form3") || window == QLatin1String("Form4");
    const QString name = page ? (button == QLatin1String("btn1") ? QStringLiteral("next") : QStringLiteral("back"))
        : button == QLatin1String("btn1") ? QStringLiteral("tick")
        : button == QLatin1String("btn2") ? QStringLiteral("eraser")
        : button == QLatin1String("btn3") ? QStringLiteral("return")
                                          : QStringLiteral("pencil");
    const QImage both(QStringLiteral(SOURCE_DIR "/resources/glyphs/%1%2.bmp")
                          .arg(name, scale == 2 ? QStringLiteral("@2x") : QString()));
    const int side = both.height();
    return both.copy(0, 0, side, side).convertToFormat(QImage::Format_RGB32);
}

// The glyph's own pixels, unscaled, somewhere on the button: every pixel but the transparent colour.
bool glyphShownAsDrawn(const Desktop &desktop, const QString &id, const QRect &button, const QImage &glyph, qreal scale,
                       QString *why)
{
    if (glyph.isNull()) {
        *why = QStringLiteral("no glyph picture to compare with");
        return false;
    }
    const QImage image = desktop.image(id, scaled(button, scale));
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int top = 0; top + glyph.height() <= image.height(); ++top) {
        for (int left = 0; left + glyph.width() <= image.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < glyph.height(); ++y) {
                for (int x = 0; same && x < glyph.width(); ++x) {
                    const QRgb pixel = glyph.pixel(x, y);
                    same = pixel == transparent || image.pixel(left + x, top + y) == pixel;
                }
            }
            if (same)
                return true;
        }
    }
    *why =
        QStringLiteral("the %1 x %2 glyph is not on the button pixel for pixel").arg(glyph.width()).arg(glyph.height());
    return false;
}

// A caption on the window's plain colour, its place as designed and its font.
struct Caption
{
    const char *window;
    QRect place;
    const char *text;
    int height;
    int styles = 0;
};

const Caption captions[] = {
    {"Form2", {16, 16, 358, 23}, "Классическая задача о назначениях", 19, fsBold},
    {"Form2", {32, 56, 114, 19}, "Условие задачи", 16},
    {"Form5", {0, 48, 358, 23}, "Классическая задача о назначениях", 19, fsBold},
    {"Form5", {8, 80, 245, 19}, "Число кандидатов/рабочих мест:", 16},
    {"Form5", {8, 112, 122, 19}, "Матрица затрат:", 16},
};

// The extent of what differs clearly from the colour at the image's top-left corner.
QRect inked(const QImage &image)
{
    const int background = qGray(image.pixel(0, 0));
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qGray(image.pixel(x, y)) - background) > 80)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The caption's text as the font draws it whole at the scale, with nothing around it to cut it.
QSize wholeInk(const Caption &caption, qreal scale, int margin)
{
    QImage image((caption.place.size() + QSize(2 * margin, 2 * margin)) * scale * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(Tahoma(caption.height, caption.styles));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin, margin + QFontMetrics(painter.font()).ascent()), QString::fromUtf8(caption.text));
    painter.end();
    return inked(image).size();
}

// Every caption of the window drawn whole: its ink on the screen is as tall and as wide as the font draws the text
// unclipped, but for a pixel of rounding and a face's own hinting.
bool captionsWhole(const Desktop &desktop, const QString &id, const QString &window, qreal scale, QString *why)
{
    constexpr int margin = 4;
    bool any = false;
    for (const Caption &caption : captions) {
        if (window != QLatin1String(caption.window))
            continue;
        any = true;
        const QRect around = caption.place.adjusted(-margin, -margin, margin, margin) & QRect(0, 0, 10000, 10000);
        const QSize shown = inked(desktop.image(id, scaled(around, scale))).size();
        const QSize whole = wholeInk(caption, scale, margin);
        if (shown.height() < whole.height() - 1 || shown.width() < whole.width() - 2) {
            *why = QStringLiteral("\"%1\" is drawn %2 x %3 pixels, the font draws it %4 x %5")
                       .arg(QString::fromUtf8(caption.text))
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(whole.width())
                       .arg(whole.height());
            return false;
        }
    }
    return any;
}

} // namespace

Q_DECLARE_METATYPE(Screen)

// Every window of the program on a real screen, photographed: drawn to its edges, within the work area, its
// lines whole device pixels of one width, at the designed screen and at small and scaled ones.
class ScreensTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();

private:
    std::unique_ptr<Desktop> m_desktop;
    QProcess m_program;
};

void ScreensTest::cleanup()
{
    if (m_desktop)
        m_desktop->endTest(m_program);
    m_desktop.reset();
}

void ScreensTest::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("1600x1000") << Screen{{1600, 1000}, 1, true, &everyStep};
    QTest::newRow("1366x768") << Screen{{1366, 768}};
    QTest::newRow("1920x1080 at 125 %") << Screen{{1920, 1080}, 1.25};
    QTest::newRow("1920x1080 at 150 %") << Screen{{1920, 1080}, 1.5, false};
    QTest::newRow("2560x1600 at 200 %") << Screen{{2560, 1600}, 2};
}

void ScreensTest::everyWindowFitsTheScreen()
{
    QFETCH(Screen, screen);
    // The captions are compared with the face the program draws them in.
    LoadTahoma();
    // A run of its own (a busy machine's, say) may keep its pictures apart.
    const QString folder = qEnvironmentVariable("ASSIGNMENT_SHOT_FOLDER", QStringLiteral(SHOT_FOLDER))
        + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QDir(folder).removeRecursively();
#ifdef UNDER_WINE
    // The server of the screen before is ended first.
    Desktop::endWineServer();
#endif
    m_desktop = std::make_unique<Desktop>(folder, screen.size);
    Desktop &desktop = *m_desktop;
    ASSIGNMENT_NEEDS_DESKTOP(desktop.start());

    const qreal scale = screen.scale;
    QProcessEnvironment environment;
    const int dpi = qRound(96 * scale);
#ifdef UNDER_WINE
    // The launcher sets Windows' display scale (LogPixels) before the program starts.
    environment.insert(QStringLiteral("ASSIGNMENT_WINE_DPI"), QString::number(dpi));
#else
    if (screen.throughDotsPerInch)
        desktop.setDotsPerInch(dpi);
    else
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
#endif
    // The lines of the bevels and grids: one device pixel at every scale.
    constexpr int lineWidth = 1;

    const QString notStarted = desktop.startProgram(m_program, QStringLiteral(PROGRAM_FILE), environment);
    QVERIFY2(notStarted.isEmpty(), qPrintable(notStarted));
    const qint64 pid = m_program.processId();

    QString splash;
    QVERIFY(Desktop::waitFor([&] { return !(splash = desktop.mappedWindow(pid, QStringLiteral("Form8"))).isEmpty(); },
                             60000));
    QString why;
    QVERIFY2(drawnAndStill(desktop, splash, scale, &why), qPrintable(QStringLiteral("splash: ") + why));
    desktop.screenshot(QStringLiteral("splash"));
    QVERIFY2(insideWorkArea(desktop, splash, &why), qPrintable(QStringLiteral("splash: ") + why));

    for (const Step &step : *screen.steps) {
        const QString on = desktop.mappedWindow(pid, QString::fromUtf8(step.on));
        // The splash also closes by itself after five seconds, which the checks of a slow machine (a sanitizer's
        // build beside other tests) can outlast: the window its key brings up is then up already.
        const bool splashGone = on.isEmpty() && QString::fromUtf8(step.on) == QLatin1String("Form8")
            && !desktop.mappedWindow(pid, QString::fromUtf8(step.shows)).isEmpty();
        // A click on the window that stays in front changes what it shows: the pictures wait for the change.
        const bool changesOwnWindow =
            !step.click.isNull() && QString::fromUtf8(step.on) == QString::fromUtf8(step.shows);
        const QByteArray before = changesOwnWindow ? desktop.pixels(on, partOnScreen(desktop, on)) : QByteArray();
        if (!splashGone) {
            QVERIFY2(!on.isEmpty(), step.name);
            if (step.click.isNull() && desktop.activeWindow() != on)
                desktop.activate(on);
            else
                desktop.click(on, scaled(step.click, scale));
            if (step.keys)
                desktop.key(QString::fromLatin1(step.keys));
            if (step.text)
                desktop.type(QString::fromLatin1(step.text));
        }
        QString shown;
        // The window the step brings up; of several of a title (the box beside Wine's application window, both
        // "assignment") the active one. Whether it comes in front is the end-to-end test's to check.
        const QString title = QLatin1Char('^') + QString::fromUtf8(step.shows) + QLatin1Char('$');
        const bool up = Desktop::waitFor([&] {
            shown = desktop.activeWindow();
            if (!desktop.windowsTitled(title).contains(shown))
                shown = desktop.mappedWindow(pid, QString::fromUtf8(step.shows));
            return !shown.isEmpty();
        });
        QVERIFY2(up,
                 qPrintable(QStringLiteral("%1: no %2 among %3")
                                .arg(QString::fromLatin1(step.name), QString::fromUtf8(step.shows),
                                     desktop.mappedTitles(pid).join(QLatin1String(", ")))));
        const auto failed = [&](const QString &what) {
            return QStringLiteral("%1: %2").arg(QString::fromLatin1(step.name), what).toLocal8Bit();
        };
        QVERIFY2(drawnAndStill(desktop, shown, scale, &why, before), failed(why).constData());
        desktop.screenshot(QString::fromLatin1(step.name));
        QVERIFY2(insideWorkArea(desktop, shown, &why), failed(why).constData());
        const QString window = QString::fromUtf8(step.shows);
        if (std::any_of(std::begin(captions), std::end(captions),
                        [&](const Caption &caption) { return window == QLatin1String(caption.window); }))
            QVERIFY2(captionsWhole(desktop, shown, window, scale, &why), failed(why).constData());
        if (step.grid) {
            const QRect grid = controlPlace(window, QString::fromLatin1(step.grid));
            QVERIFY2(gridLinesOfWidth(desktop, shown, grid, scale, lineWidth, &why), failed(why).constData());
        }
        if (step.button) {
            const QRect button = controlPlace(window, QString::fromLatin1(step.button));
            QVERIFY2(bevelOfWidth(desktop, shown, button, scale, lineWidth, &why), failed(why).constData());
            // At 100 % the designed glyph, at 200 % the one drawn at twice the detail; between, a smooth scaling
            // of the latter, which the pictures' own test compares.
            if (scale == 1 || scale == 2) {
                const QImage glyph = glyphPicture(window, QString::fromLatin1(step.button), scale);
                QVERIFY2(glyphShownAsDrawn(desktop, shown, button, glyph, scale, &why), failed(why).constData());
            }
        }
    }

    // Back to the task choice, whose "Выход" ends the program. Under Wine the window manager's active window is not
    // always the one Wine brought in front: the task choice is up once what the workspace covered of it has changed
    // and holds still.
    const QString form1 = desktop.mappedWindow(pid, QStringLiteral("Form1"));
    const QByteArray covered = desktop.pixels(form1, partOnScreen(desktop, form1));
    desktop.click(desktop.mappedWindow(pid, QStringLiteral("Form5")), scaled(middle("Form5", "btn3"), scale));
    QVERIFY2(drawnAndStill(desktop, form1, scale, &why, covered), qPrintable(QStringLiteral("task choice: ") + why));
    desktop.click(form1, scaled(middle("Form1", "btn1"), scale));
    QVERIFY(m_program.waitForFinished(20000));
    QCOMPARE(m_program.exitCode(), 0);
}

ASSIGNMENT_TEST_MAIN(ScreensTest)
#include "ScreensTest.moc"
