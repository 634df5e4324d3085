#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "platform/controls/TLabel.h"
#include "platform/grid/TStringGrid.h"
#include "platform/look/Graphics.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QPainter>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <memory>

namespace {

// Ink of a drawing: the share of dark pixels within the box around them.
struct Ink
{
    double share = 0;
    QRect box;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++dark;
            }
        }
    }
    if (!ink.box.isEmpty())
        ink.share = double(dark) / (ink.box.width() * ink.box.height());
    return ink;
}

TLabel *label(const QString &form, const QString &name)
{
    for (TForm *window : Application->Forms()) {
        if (window->objectName() == form)
            return window->Client()->findChild<TLabel *>(name, Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

QImage drawn(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A scheme's palette with the shades of its sunken edges.
QPalette scheme(const QColor &window, const QColor &base, const QColor &text, const QColor &light, const QColor &dark,
                const QColor &shadow)
{
    QPalette palette(text, window, light, dark, window, text, Qt::white, base, window);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::Midlight, window);
    return palette;
}

// How far the indicator's drawing stands out from the window at the most: its rings, for an unchecked one, as its
// fill is the base.
qreal strongestAgainst(const QImage &image, const QRect &indicator, const QColor &window)
{
    qreal strongest = 1;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x)
            strongest = qMax(strongest, ContrastRatio(QColor(image.pixel(x, y)), window));
    }
    return strongest;
}

// A scheme's palette with the colours the marks are drawn from.
QPalette markScheme(const QColor &window, const QColor &base, const QColor &text, const QColor &highlight,
                    const QColor &highlightedText)
{
    QPalette palette(text, window, window.lighter(), window.darker(), window, text, text, base, window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

// The colour a share of the way from one colour to the other, to the nearest of 256 levels.
QRgb partWay(const QColor &from, const QColor &to, qreal share)
{
    const auto level = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return qRgb(level(from.red(), to.red()), level(from.green(), to.green()), level(from.blue(), to.blue()));
}

bool nearly(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1;
}

} // namespace

// What the windows look like, measured on their pixels.
class LookTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth_data();
    void boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth();
    void regularTextIsDrawnOnceAsItsFontDrawsIt_data();
    void regularTextIsDrawnOnceAsItsFontDrawsIt();
    void checkAndRadioIndicatorsShowOnTheWindow_data();
    void checkAndRadioIndicatorsShowOnTheWindow();
    void lineOrEdgeShowsAtItsContrast_data();
    void lineOrEdgeShowsAtItsContrast();
    void markedCellFollowsASchemeSwitchedAfterItPainted_data();
    void markedCellFollowsASchemeSwitchedAfterItPainted();

private:
    void cleanupWindows() override;
};

void LookTest::cleanupWindows()
{
    QApplication::setPalette(QPalette());
}

void LookTest::boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("designedWidth");
    QTest::newRow("Form2") << "Form2"
                           << "lbl1"
                           << "lbl2" << 358;
    QTest::newRow("Form3") << "Form3"
                           << "lbl1"
                           << "lbl2" << 320;
    QTest::newRow("Form4") << "Form4"
                           << "lbl1"
                           << "lbl2" << 445;
    QTest::newRow("Form5") << "Form5"
                           << "lbl1"
                           << "lbl3" << 358;
    QTest::newRow("Form6") << "Form6"
                           << "lbl1"
                           << "lbl4" << 320;
    QTest::newRow("Form7") << "Form7"
                           << "lbl1"
                           << "lbl4" << 344;
}

void LookTest::boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    QFETCH(int, designedWidth);
    TLabel *bold = label(form, title);
    TLabel *regular = label(form, heading);
    QVERIFY(bold && regular);
    QVERIFY(bold->font().bold() && !regular->font().bold());

    const Ink boldInk = inkOf(drawn(bold));
    const Ink regularInk = inkOf(drawn(regular));
    QVERIFY(regularInk.share > 0);
    const double ratio = boldInk.share / regularInk.share;
    QVERIFY2(ratio >= 1.3, qPrintable(QStringLiteral("ink ratio %1").arg(ratio, 0, 'f', 2)));

    if (QFontInfo(bold->font()).family() != QLatin1String("Tahoma"))
        QSKIP("Tahoma is not installed: the widths were designed for it (scripts/install-deps installs fonts-wine)");
    const int width = boldInk.box.right() + 1;
    QVERIFY2(qAbs(width - designedWidth) <= designedWidth * 0.04,
             qPrintable(QStringLiteral("drawn %1 px wide, designed %2").arg(width).arg(designedWidth)));
}

void LookTest::regularTextIsDrawnOnceAsItsFontDrawsIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::newRow("Form2 heading") << "Form2"
                                   << "lbl2";
    QTest::newRow("Form5 field label") << "Form5"
                                       << "lbl2";
}

void LookTest::regularTextIsDrawnOnceAsItsFontDrawsIt()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    TLabel *regular = label(form, name);
    QVERIFY(regular);

    QImage expected(regular->size(), QImage::Format_RGB32);
    expected.fill(regular->palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.setFont(regular->font());
    painter.setPen(regular->palette().color(QPalette::WindowText));
    painter.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, regular->text());
    painter.end();
    QCOMPARE(drawn(regular), expected);
}

void LookTest::checkAndRadioIndicatorsShowOnTheWindow_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("ownShades");
    // Shades whose edges show are drawn as they are.
    QTest::newRow("light") << scheme(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black, Qt::white,
                                     QColor(0x9f, 0x9f, 0x9f), QColor(0x76, 0x76, 0x76))
                           << true;
    QTest::newRow("High Contrast Black") << scheme(Qt::black, Qt::black, Qt::white, Qt::white, QColor(0x80, 0x80, 0x80),
                                                   Qt::white)
                                         << true;
    // Qt's dark palette: every shade within 1.4:1 of the window and the base.
    QTest::newRow("dark") << scheme(QColor(0x32, 0x32, 0x32), QColor(0x24, 0x24, 0x24), QColor(0xf0, 0xf0, 0xf0),
                                    QColor(0x4b, 0x4b, 0x4b), QColor(0x21, 0x21, 0x21), QColor(0x19, 0x19, 0x19))
                          << false;
}

void LookTest::checkAndRadioIndicatorsShowOnTheWindow()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, ownShades);
    QApplication::setPalette(palette);
    QApplication::processEvents();
    // A radio item of the task choice, and a check box as the program's style draws one.
    TForm *taskChoice = formNamed(QStringLiteral("Form1"));
    QVERIFY(taskChoice);
    auto *item = taskChoice->findChild<QRadioButton *>();
    QVERIFY(item && !item->isChecked());
    QCheckBox box(QStringLiteral("Все шаги на одной странице"));
    box.resize(box.sizeHint());
    const std::unique_ptr<QStyle> windowsStyle(QStyleFactory::create(QStringLiteral("Windows")));
    const QColor window = palette.color(QPalette::Window);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(item), static_cast<QAbstractButton *>(&box)}) {
        const bool radio = button == item;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        const QImage image = drawn(button);
        const qreal strongest = strongestAgainst(image, indicator, window);
        // The light scheme's classic rings, smoothed, read at 2.9:1 at the most; every scheme's show nearly as well.
        QVERIFY2(strongest >= 2.5,
                 qPrintable(QStringLiteral("%1: the indicator's edge reads at %2 on the window")
                                .arg(button->text())
                                .arg(strongest, 0, 'f', 2)));
        // Where the scheme's own shades show, the indicator is the classic one.
        button->setStyle(windowsStyle.get());
        const QImage classic = drawn(button);
        button->setStyle(nullptr);
        QCOMPARE(image.copy(indicator) == classic.copy(indicator), ownShades);
    }
}

void LookTest::lineOrEdgeShowsAtItsContrast_data()
{
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("toward");
    QTest::addColumn<qreal>("contrast");
    // Tenths of the way from the shade toward the text colour.
    QTest::addColumn<int>("steps");
    // An edge at 3:1, as WCAG asks of a control's boundary.
    QTest::newRow("light scheme's shadow on white, 4.5:1")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << QColor(Qt::black) << 3.0 << 0;
    QTest::newRow("High Contrast Black's white edge")
        << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::white) << 3.0 << 0;
    QTest::newRow("dark palette's dark shade on its window, 1.3:1")
        << QColor(0x21, 0x21, 0x21) << QColor(0x32, 0x32, 0x32) << QColor(0xf0, 0xf0, 0xf0) << 3.0 << 5;
    QTest::newRow("dark palette's shadow on its base, 1.1:1")
        << QColor(0x19, 0x19, 0x19) << QColor(0x24, 0x24, 0x24) << QColor(0xf0, 0xf0, 0xf0) << 3.0 << 4;
    QTest::newRow("pale grey on white, darkened")
        << QColor(0xe0, 0xe0, 0xe0) << QColor(Qt::white) << QColor(Qt::black) << 3.0 << 4;
    QTest::newRow("navy on a dark blue, toward white")
        << QColor(0x30, 0x30, 0x8c) << QColor(0x20, 0x20, 0x40) << QColor(0xf0, 0xf0, 0xf0) << 3.0 << 3;
    // Text that does not reach the contrast itself: the text colour is as near as the edge comes.
    QTest::newRow("dim text on a dark ground")
        << QColor(0x30, 0x30, 0x30) << QColor(0x20, 0x20, 0x20) << QColor(0x50, 0x50, 0x50) << 3.0 << 10;
    // The grid's lines, at the light scheme's grey on white.
    QTest::newRow("light grid line, 2.6:1")
        << QColor(0xa0, 0xa0, 0xa0) << QColor(Qt::white) << QColor(Qt::black) << 1.9 << 0;
    QTest::newRow("grid line of the dark base's own shade")
        << QColor(0x24, 0x24, 0x24) << QColor(0x24, 0x24, 0x24) << QColor(0xf0, 0xf0, 0xf0) << 1.9 << 3;
}

void LookTest::lineOrEdgeShowsAtItsContrast()
{
    QFETCH(QColor, shade);
    QFETCH(QColor, ground);
    QFETCH(QColor, toward);
    QFETCH(qreal, contrast);
    QFETCH(int, steps);
    const QColor shown = VisibleOn(shade, ground, toward, contrast);
    const QRgb expected = partWay(shade, toward, steps / 10.0);
    QVERIFY2(nearly(shown.rgb(), expected),
             qPrintable(QStringLiteral("%1, not %2").arg(shown.name(), QColor(expected).name())));
    const qreal reached = ContrastRatio(shown, ground);
    if (ContrastRatio(toward, ground) >= contrast) {
        QVERIFY2(reached >= contrast, qPrintable(QString::number(reached)));
        // No nearer the text than it takes: a tenth less of the way would not show.
        if (steps > 0)
            QVERIFY(ContrastRatio(QColor(partWay(shade, toward, (steps - 1) / 10.0)), ground) < contrast);
    } else {
        QVERIFY(reached < contrast);
    }
}

void LookTest::markedCellFollowsASchemeSwitchedAfterItPainted_data()
{
    QTest::addColumn<QPalette>("before");
    QTest::addColumn<QPalette>("after");
    QTest::addColumn<QColor>("fillBefore");
    QTest::addColumn<QColor>("fillAfter");
    const QPalette light =
        markScheme(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white);
    const QPalette dark = markScheme(QColor(0x32, 0x32, 0x32), QColor(0x24, 0x24, 0x24), QColor(0xf0, 0xf0, 0xf0),
                                     QColor(0x30, 0x8c, 0xc6), QColor(0xf0, 0xf0, 0xf0));
    const QColor cyan(26, 235, 255);
    const QColor purple(55, 0, 110);
    const QPalette highContrastBlack = markScheme(Qt::black, Qt::black, Qt::white, cyan, Qt::black);
    const QPalette highContrastWhite = markScheme(Qt::white, Qt::white, Qt::black, purple, Qt::white);
    // The soft green on a light base and the deep one on a dark base; a contrast theme's own highlight.
    const QColor softGreen(0xc6, 0xef, 0xce);
    const QColor deepGreen(0x1e, 0x5a, 0x32);
    QTest::newRow("light, then High Contrast Black") << light << highContrastBlack << softGreen << cyan;
    QTest::newRow("High Contrast Black, then light") << highContrastBlack << light << cyan << softGreen;
    QTest::newRow("High Contrast White, then dark") << highContrastWhite << dark << purple << deepGreen;
    QTest::newRow("High Contrast Black, then High Contrast White")
        << highContrastBlack << highContrastWhite << cyan << purple;
}

void LookTest::markedCellFollowsASchemeSwitchedAfterItPainted()
{
    QFETCH(QPalette, before);
    QFETCH(QPalette, after);
    QFETCH(QColor, fillBefore);
    QFETCH(QColor, fillAfter);
    QApplication::setPalette(before);
    TStringGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetCellStyle(1, 1, csChosen);
    grid.resize(300, 120);
    // A point of the cell's fill inside its frame, as the grid paints it.
    const auto fillShown = [&grid] {
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(1, 1));
        return QColor(shot.pixel(cell.right() - 3, cell.bottom() - 3));
    };
    QCOMPARE(fillShown(), fillBefore);
    QCOMPARE(grid.CellColorsNow(1, 1).fill, fillBefore);

    // A window that is not on screen takes the application's palette once the event loop runs.
    QApplication::setPalette(after);
    QApplication::processEvents();
    QCOMPARE(fillShown(), fillAfter);
    QCOMPARE(grid.CellColorsNow(1, 1).fill, fillAfter);
}

ASSIGNMENT_TEST_MAIN(LookTest)
#include "LookTest.moc"
