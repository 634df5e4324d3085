#include "ScaledScreen.h"

#include "steps/StepMatrixView.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// The colours a scheme gives the table: its window, base and text.
QPalette scheme(QColor window, QColor base, QColor text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// A cell of the fixture: its text and its crossings.
StepTable::Cell cell(const char *text, bool rowCrossed, bool columnCrossed)
{
    StepTable::Cell c;
    c.text = QString::fromLatin1(text);
    c.name = c.text;
    c.rowCrossed = rowCrossed;
    c.columnCrossed = columnCrossed;
    return c;
}

// A cell a chain's line passes through from every side.
StepTable::Cell chained(const char *text)
{
    StepTable::Cell c = cell(text, false, false);
    c.chainOrder = 1;
    c.chainLinks = StepTable::LinkUp | StepTable::LinkDown | StepTable::LinkLeft | StepTable::LinkRight;
    return c;
}

// One row of zeros, plain, crossed every way and on a chain, and an eight crossed both ways.
StepTable fixture()
{
    StepTable table;
    table.heading = QStringLiteral("Шаг 1 из 1");
    table.rows = 1;
    table.cols = 6;
    table.cells = {cell("0", false, false), cell("0", true, false), cell("0", false, true),
                   cell("0", true, true),   chained("0"),           cell("8", true, true)};
    table.columnHeaders = table.columnHeaderNames = QStringList{"1", "2", "3", "4", "5", "6"};
    table.rowHeaders = table.rowHeaderNames = QStringList{"1"};
    table.rowsCrossed = {true};
    table.columnsCrossed = {false, false, true, true, false, true};
    table.rowsMarked = {false};
    table.columnsMarked.assign(6, false);
    return table;
}

// The table alone in a window on the screen of the ratio.
struct Shown
{
    std::unique_ptr<QWidget> window;
    StepMatrixView *view;
};

Shown show(qreal ratio, const StepTable &table)
{
    Shown shown;
    shown.window = std::make_unique<QWidget>();
    QScreen *screen = testsupport::screenAtRatio(ratio);
    shown.window->setScreen(screen);
    shown.window->move(screen->geometry().topLeft() + QPoint(40, 40));
    auto *copy = new QAction(shown.window.get());
    auto *layout = new QVBoxLayout(shown.window.get());
    auto *focusBefore = new QWidget(shown.window.get());
    focusBefore->setObjectName(QStringLiteral("before"));
    focusBefore->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(focusBefore);
    shown.view = new StepMatrixView(table, copy, shown.window.get());
    layout->addWidget(shown.view);
    shown.window->show();
    return shown;
}

// What the view draws of a cell, in device pixels.
QImage cellPixels(StepMatrixView *view, int row, int col)
{
    const QPixmap whole = view->viewport()->grab();
    const qreal ratio = whole.devicePixelRatio();
    const QRect logical = view->visualRect(view->model()->index(row, col));
    const QRect device(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                       qRound(logical.height() * ratio));
    return whole.toImage().copy(device).convertToFormat(QImage::Format_RGB32);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The pixels nearer the text's colour than the cell's background (its corner's), within the part.
int inkIn(const QImage &image, const QRect &part, QColor text)
{
    const QRgb background = image.pixel(2, 2);
    int ink = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink += distance(p, text.rgb()) < distance(p, background) ? 1 : 0;
        }
    }
    return ink;
}

// Where the text's ink stands in a cell of the view, in device pixels, a pixel wider each way.
QRect glyphBox(StepMatrixView *view, const QImage &cellImage, const QString &text, qreal ratio)
{
    const QFontMetrics metrics(view->font());
    const QRect glyphs = metrics.tightBoundingRect(text);
    const QSizeF cellSize = QSizeF(cellImage.size()) / ratio;
    const qreal baseline = (cellSize.height() - metrics.height()) / 2 + metrics.ascent();
    const qreal left = (cellSize.width() - metrics.horizontalAdvance(text)) / 2 + glyphs.left();
    return QRect(int(std::floor((left - 1) * ratio)), int(std::floor((baseline + glyphs.top() - 1) * ratio)),
                 int(std::ceil((glyphs.width() + 2) * ratio)), int(std::ceil((glyphs.height() + 2) * ratio)));
}

} // namespace

// The marks of a step's table on the screen's pixels: the crossing lines leave every digit as it is, and no
// focus frame stands on a fresh table beside the method's frames.
class StepMatrixPixelsTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void crossingLeavesTheDigitsReadable_data();
    void crossingLeavesTheDigitsReadable();
    void focusFrameOnlyOnceTheKeyboardComes_data();
    void focusFrameOnlyOnceTheKeyboardComes();
};

namespace {

void addSchemesAndRatios()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPalette>("palette");
    const QList<QPair<const char *, QPalette>> schemes{
        {"light", scheme(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black)},
        {"dark", scheme(QColor(0x32, 0x32, 0x32), QColor(0x24, 0x24, 0x24), QColor(0xf0, 0xf0, 0xf0))},
        {"High Contrast Black", scheme(Qt::black, Qt::black, Qt::white)},
    };
    for (const auto &[name, palette] : schemes) {
        for (const qreal ratio : testsupport::scaledScreenRatios())
            QTest::addRow("%s, %d %%", name, qRound(ratio * 100)) << ratio << palette;
    }
}

} // namespace

void StepMatrixPixelsTest::cleanup()
{
    QApplication::setPalette(QPalette());
}

void StepMatrixPixelsTest::crossingLeavesTheDigitsReadable_data()
{
    addSchemesAndRatios();
}

void StepMatrixPixelsTest::crossingLeavesTheDigitsReadable()
{
    QFETCH(qreal, ratio);
    QFETCH(QPalette, palette);
    QVERIFY(testsupport::screenAtRatio(ratio));
    QApplication::setPalette(palette);
    const Shown shown = show(ratio, fixture());
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    QCOMPARE(shown.view->viewport()->grab().devicePixelRatio(), ratio);
    if (qEnvironmentVariableIsSet("STEPS_PIXELS_DUMP"))
        shown.view->viewport()->grab().save(
            QStringLiteral("/tmp/cross-%1-%2.png").arg(ratio).arg(palette.color(QPalette::Base).name().mid(1)));
    const QColor text = palette.color(QPalette::Text);

    const QImage plain = cellPixels(shown.view, 0, 0);
    const QRect box = glyphBox(shown.view, plain, QStringLiteral("0"), ratio);
    const int plainInk = inkIn(plain, box, text);
    QVERIFY2(plainInk > 0, "the plain zero is drawn");
    // A line through the digit's box would add a row or column of ink at least a device pixel wide across it.
    const int tolerance = qRound(2 * ratio);
    for (int col = 1; col <= 4; ++col) {
        const QImage crossed = cellPixels(shown.view, 0, col);
        const int crossedInk = inkIn(crossed, box, text);
        QVERIFY2(std::abs(crossedInk - plainInk) <= tolerance,
                 qPrintable(QStringLiteral("cell %1: %2 pixels of ink in the digit's box, %3 uncrossed")
                                .arg(col + 1)
                                .arg(crossedInk)
                                .arg(plainInk)));
    }
    // The lines are there, beside and above the digit.
    const QImage row = cellPixels(shown.view, 0, 1);
    const int middle = row.height() / 2;
    QVERIFY2(inkIn(row, QRect(1, middle - qRound(ratio), qMax(1, box.left() - 4), qRound(2 * ratio)), text)
                 >= box.left() - 4,
             "a crossed row's line runs beside the digit");
    const QImage column = cellPixels(shown.view, 0, 2);
    const int centre = column.width() / 2;
    QVERIFY2(inkIn(column, QRect(centre - qRound(ratio), 1, qRound(2 * ratio), qMax(1, box.top() - 4)), text)
                 >= box.top() - 4,
             "a crossed column's line runs above the digit");
    const QImage chain = cellPixels(shown.view, 0, 4);
    QVERIFY2(inkIn(chain, QRect(centre - qRound(ratio), 1, qRound(2 * ratio), qMax(1, box.top() - 4)), text)
                 >= box.top() - 4,
             "a chain's line runs above the digit");
}

void StepMatrixPixelsTest::focusFrameOnlyOnceTheKeyboardComes_data()
{
    addSchemesAndRatios();
}

void StepMatrixPixelsTest::focusFrameOnlyOnceTheKeyboardComes()
{
    QFETCH(qreal, ratio);
    QFETCH(QPalette, palette);
    QVERIFY(testsupport::screenAtRatio(ratio));
    QApplication::setPalette(palette);
    StepTable table = fixture();
    for (StepTable::Cell &c : table.cells)
        c = cell("5", false, false);
    table.rowsCrossed = {false};
    table.columnsCrossed.assign(6, false);
    const Shown shown = show(ratio, table);
    QVERIFY(QTest::qWaitForWindowActive(shown.window.get()));
    // As the window of the steps opens: the table has the focus, its first cell current.
    shown.view->setFocus(Qt::OtherFocusReason);
    QVERIFY(shown.view->hasFocus());
    QCOMPARE(shown.view->currentIndex(), shown.view->model()->index(0, 0));
    QCOMPARE(cellPixels(shown.view, 0, 0), cellPixels(shown.view, 0, 1));

    // Tab from the control before it brings the keyboard in: the current cell shows where it is.
    shown.window->findChild<QWidget *>(QStringLiteral("before"))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(shown.view->hasFocus());
    QVERIFY(cellPixels(shown.view, 0, 0) != cellPixels(shown.view, 0, 1));
}

ASSIGNMENT_SCALED_TEST_MAIN(StepMatrixPixelsTest)

#include "StepMatrixPixelsTest.moc"
