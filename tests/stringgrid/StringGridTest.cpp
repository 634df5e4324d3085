#include "GridRows.h"
#include "TestMain.h"
#include "platform/application/TApplication.h"
#include "platform/controls/TBitBtn.h"
#include "platform/grid/StringGridModel.h"
#include "platform/grid/TStringGrid.h"
#include "platform/look/ClassicStyle.h"
#include "platform/look/Graphics.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <limits>
#include <memory>
#include <utility>

namespace {

// A window holding a grid and, after it in the keyboard order, a button.
struct GridWindow
{
    explicit GridWindow(int options)
    {
        window.resize(640, 480);
        grid = new TStringGrid(&window);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setGeometry(8, 8, 457, 369);
        grid->SetOptions(options);
        button = new TBitBtn(&window);
        button->setObjectName(QStringLiteral("button"));
        button->setGeometry(480, 8, 100, 30);
        grid->SetColCount(4);
        grid->SetRowCount(4);
    }

    bool showActive()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->setFocus();
        return grid->hasFocus();
    }

    QLineEdit *editor() const
    {
        for (QLineEdit *edit : grid->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    }

    void makeCurrent(int col, int row) { grid->setCurrentIndex(grid->model()->index(row, col)); }
    QPoint cellCenter(int col, int row) const { return grid->visualRect(grid->model()->index(row, col)).center(); }

    QWidget window;
    TStringGrid *grid;
    TBitBtn *button;
};

// Types as the keyboard does: each key goes to the widget that has the focus at that moment.
void type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// The line end that spreadsheets and text editors of the system expect between rows.
#ifdef Q_OS_WIN
const QString systemLineEnd = QStringLiteral("\r\n");
#else
const QString systemLineEnd = QStringLiteral("\n");
#endif

const QKeySequence ctrlC(Qt::CTRL | Qt::Key_C);
const QKeySequence ctrlInsert(Qt::CTRL | Qt::Key_Insert);
const QKeySequence ctrlV(Qt::CTRL | Qt::Key_V);
const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);

// Writes the rows, cells joined by "|", from (0, 0), and lets the view hear of them as the event loop does
// before the user acts; a change the view hears of later gives an open editor the cell's text again.
void setRows(TStringGrid *grid, const QStringList &rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            grid->SetCell(c, r, cells[c]);
    }
    QCoreApplication::processEvents();
}

qsizetype nonEmptyCells(const QStringList &rows)
{
    qsizetype count = 0;
    for (const QString &row : rows) {
        for (const QString &cell : row.split(QLatin1Char('|')))
            count += cell.isEmpty() ? 0 : 1;
    }
    return count;
}

// A 4 x 4 grid as a matrix grid shows it, every data cell holding ".".
const QStringList numberedRows{"|1|2|3", "1|.|.|.", "2|.|.|.", "3|.|.|."};

// Puts the formats with their data on the clipboard; no format at all empties it.
void setClipboard(const QStringList &formats, const QByteArrayList &payloads)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (formats.isEmpty()) {
        clipboard->clear();
        return;
    }
    auto *mime = new QMimeData;
    for (qsizetype i = 0; i < formats.size(); ++i)
        mime->setData(formats[i], payloads[i]);
    clipboard->setMimeData(mime);
}

QByteArray pngPicture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class StringGridTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void countsAreTakenIntoOneToMaximum_data();
    void countsAreTakenIntoOneToMaximum();
    void loweringACountHidesTextsAndRaisingShowsThem();
    void emptyingACellRemovesItsEntry();
    void clearingARowEmptiesEveryColumn();
    void modelPassesItemModelTester();
    void viewHearsOfARunOfChangesOnce();
    void changesBeyondTheCountsAreNotAnnounced();
    void gridHasClassicLook();
    void linesShowOnTheBase_data();
    void linesShowOnTheBase();
    void scrollBarsComeOnlyWhenCellsOutgrowTheGrid_data();
    void scrollBarsComeOnlyWhenCellsOutgrowTheGrid();
    void cellEditingFollowsTheEditingOption();

    void editorOpensOnTheClassicKeys_data();
    void editorOpensOnTheClassicKeys();
    void everyCellCanBeTypedInto_data();
    void everyCellCanBeTypedInto();
    void typedTextReachesCellWhenAnotherCellIsMadeCurrent();
    void typedTextReachesCellWhenGridLosesFocus();
    void clickOnAButtonSeesTheTypedText();
    void escapeDropsTheTypedText();
    void tabInEditorCommitsAndLeavesTheGrid();
    void tabLeavesTheGrid();
    void gridWithoutEditingRefusesTyping_data();
    void gridWithoutEditingRefusesTyping();
    void shiftArrowsSelectARange();
    void shiftClickSelectsARange();

    void copyPutsTheRangeOnTheClipboard_data();
    void copyPutsTheRangeOnTheClipboard();
    void pasteWritesTheBlockFromTheSelectionsTopLeft_data();
    void pasteWritesTheBlockFromTheSelectionsTopLeft();
    void changedCellsAreAnnouncedOnceTheBlockStands_data();
    void changedCellsAreAnnouncedOnceTheBlockStands();
    void badClipboardChangesNothingOutsideTheBlock_data();
    void badClipboardChangesNothingOutsideTheBlock();
    void pasteIntoTheEditorTakesPlainTextOnly_data();
    void pasteIntoTheEditorTakesPlainTextOnly();

private:
    std::unique_ptr<TApplication> m_application;
};

void StringGridTest::initTestCase()
{
    m_application = std::make_unique<TApplication>(QStringLiteral("stringgridtest"));
}

void StringGridTest::cleanupTestCase()
{
    m_application.reset();
}

void StringGridTest::countsAreTakenIntoOneToMaximum_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");

    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("smallest integer") << std::numeric_limits<int>::min() << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ordinary") << 17 << 17;
    QTest::newRow("maximum") << 1001 << 1001;
    QTest::newRow("one above maximum") << 1002 << 1001;
    QTest::newRow("largest integer") << std::numeric_limits<int>::max() << 1001;
}

void StringGridTest::countsAreTakenIntoOneToMaximum()
{
    QFETCH(int, requested);
    QFETCH(int, expected);

    TStringGrid grid(nullptr);
    grid.SetRowCount(requested);
    grid.SetColCount(requested);

    QCOMPARE(grid.RowCount(), expected);
    QCOMPARE(grid.ColCount(), expected);
    QCOMPARE(grid.model()->rowCount(), expected);
    QCOMPARE(grid.model()->columnCount(), expected);
    QCOMPARE(TStringGrid::MaxDataCount + 1, 1001);
}

void StringGridTest::loweringACountHidesTextsAndRaisingShowsThem()
{
    TStringGrid grid(nullptr);
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetCell(4, 4, QStringLiteral("corner"));
    grid.SetCell(1, 3, QStringLiteral("kept"));

    grid.SetColCount(2);
    grid.SetRowCount(2);
    QCOMPARE(grid.model()->index(3, 1).isValid(), false);
    QCOMPARE(grid.Cells(1, 3), QStringLiteral("kept"));
    QCOMPARE(grid.StoredCount(), 2);

    grid.SetColCount(5);
    grid.SetRowCount(5);
    QCOMPARE(grid.model()->index(4, 4).data().toString(), QStringLiteral("corner"));
    QCOMPARE(grid.model()->index(3, 1).data().toString(), QStringLiteral("kept"));
    QCOMPARE(grid.model()->index(2, 2).data().toString(), QString());
}

void StringGridTest::emptyingACellRemovesItsEntry()
{
    TStringGrid grid(nullptr);
    grid.SetCell(3, 7, QStringLiteral("a"));
    grid.SetCell(2, 7, QStringLiteral("b"));
    grid.SetCell(3, 7, QStringLiteral("c"));
    QCOMPARE(grid.StoredCount(), 2);
    QCOMPARE(grid.Cells(3, 7), QStringLiteral("c"));

    grid.SetCell(3, 7, QString());
    grid.SetCell(9, 9, QString());
    QCOMPARE(grid.StoredCount(), 1);
    QCOMPARE(grid.Cells(3, 7), QString());
    QCOMPARE(grid.Cells(2, 7), QStringLiteral("b"));
}

void StringGridTest::clearingARowEmptiesEveryColumn()
{
    TStringGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    for (int c = 0; c < 10; ++c) {
        grid.SetCell(c, 1, QStringLiteral("r1"));
        grid.SetCell(c, 2, QStringLiteral("r2"));
    }

    grid.ClearRow(1);

    QCOMPARE(grid.StoredCount(), 10);
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(grid.Cells(c, 1), QString());
        QCOMPARE(grid.Cells(c, 2), QStringLiteral("r2"));
    }
}

void StringGridTest::modelPassesItemModelTester()
{
    TStringGrid grid(nullptr);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    grid.SetColCount(6);
    grid.SetRowCount(8);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c)
            grid.SetCell(c, r, QString::number(r * 10 + c));
    }
    QCoreApplication::processEvents();
    grid.SetRowCount(3);
    grid.SetColCount(2);
    grid.SetCell(1, 1, QString());
    grid.SetCell(5, 5, QStringLiteral("hidden"));
    grid.ClearRow(2);
    QCoreApplication::processEvents();
    grid.SetRowCount(1001);
    grid.SetColCount(1001);
    grid.SetOptions(goEditing);
    QVERIFY(grid.model()->setData(grid.model()->index(1000, 1000), QStringLiteral("far")));
    QCoreApplication::processEvents();
    grid.SetRowCount(1);
    grid.SetColCount(1);
    QCoreApplication::processEvents();

    QCOMPARE(grid.Cells(1000, 1000), QStringLiteral("far"));
}

void StringGridTest::viewHearsOfARunOfChangesOnce()
{
    TStringGrid grid(nullptr);
    grid.SetColCount(20);
    grid.SetRowCount(20);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);

    for (int r = 2; r < 12; ++r) {
        for (int c = 3; c < 8; ++c)
            grid.SetCell(c, r, QStringLiteral("x"));
    }
    QCOMPARE(changed.count(), 0);
    QCoreApplication::processEvents();

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), grid.model()->index(2, 3));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), grid.model()->index(11, 7));
}

void StringGridTest::changesBeyondTheCountsAreNotAnnounced()
{
    TStringGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);

    grid.SetCell(5, 1, QStringLiteral("x"));
    grid.SetCell(1, 5, QStringLiteral("y"));
    QCoreApplication::processEvents();

    QCOMPARE(changed.count(), 0);
    QCOMPARE(grid.StoredCount(), 2);
}

void StringGridTest::gridHasClassicLook()
{
    TStringGrid grid(nullptr);

    QCOMPARE(grid.ColCount(), 1);
    QCOMPARE(grid.RowCount(), 1);
    QCOMPARE(grid.Cells(0, 0), QString());
    QCOMPARE(grid.horizontalHeader()->isHidden(), true);
    QCOMPARE(grid.verticalHeader()->isHidden(), true);
    QCOMPARE(grid.horizontalHeader()->defaultSectionSize(), 64);
    QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 24);
    QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(grid.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(grid.horizontalHeader()->sectionsMovable(), false);
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(grid.showGrid(), true);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(grid.tabKeyNavigation(), false);
    QCOMPARE(grid.currentIndex(), grid.model()->index(0, 0));
}

void StringGridTest::linesShowOnTheBase_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    // Every shade of the scheme, whichever the style draws the lines in.
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<bool>("styleLines");
    QTest::newRow("light grey on white") << QColor(Qt::white) << QColor(Qt::black) << QColor(0xa0, 0xa0, 0xa0) << true;
    QTest::newRow("dark shades of the base's own colour")
        << QColor(0x24, 0x24, 0x24) << QColor(0xf0, 0xf0, 0xf0) << QColor(0x24, 0x24, 0x24) << false;
    QTest::newRow("dark shades below the base")
        << QColor(0x24, 0x24, 0x24) << QColor(0xf0, 0xf0, 0xf0) << QColor(0x19, 0x19, 0x19) << false;
}

void StringGridTest::linesShowOnTheBase()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, shade);
    QFETCH(bool, styleLines);
    QPalette palette(text, base, shade, shade, shade, text, text, base, base);
    palette.setColor(QPalette::Shadow, shade);
    // The program's style, whose lines are the scheme's middle shade.
    ClassicStyle style(false);
    TStringGrid grid(nullptr);
    grid.setStyle(&style);
    grid.setPalette(palette);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.resize(300, 120);
    const QImage shot = grid.viewport()->grab().toImage();
    // The line between the cells (1, 1) and (2, 1), on the last column of pixels of the first.
    const QColor line(shot.pixel(grid.columnViewportPosition(1) + grid.columnWidth(1) - 1,
                                 grid.rowViewportPosition(1) + grid.rowHeight(1) / 2));
    QStyleOptionViewItem option;
    option.palette = grid.viewport()->palette();
    const QColor styles =
        QColor::fromRgba(static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));

    QVERIFY2(ContrastRatio(line, base) >= 1.9, qPrintable(line.name()));
    if (styleLines)
        QCOMPARE(line, styles);
    else
        QVERIFY2(ContrastRatio(line, text) < ContrastRatio(styles, text), qPrintable(line.name()));
}

void StringGridTest::scrollBarsComeOnlyWhenCellsOutgrowTheGrid_data()
{
    // Where the grid is first grown to 40 x 40 and then sized to the cells.
    QTest::addColumn<QSize>("grownTo");
    QTest::addColumn<QSize>("cells");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The grid is 457 x 369: 7 columns of 64 and 15 rows of 24 fit.
    QTest::newRow("1 x 1") << QSize(1, 1) << QSize(1, 1) << false << false;
    QTest::newRow("7 x 15") << QSize(7, 15) << QSize(7, 15) << false << false;
    QTest::newRow("40 x 40") << QSize(40, 40) << QSize(40, 40) << true << true;
    QTest::newRow("40 columns, 1 row") << QSize(40, 1) << QSize(40, 1) << true << false;
    QTest::newRow("1 column, 40 rows") << QSize(1, 40) << QSize(1, 40) << false << true;
    QTest::newRow("40 x 40 back to 1 x 1") << QSize(40, 40) << QSize(1, 1) << false << false;
    QTest::newRow("40 x 40 back to 40 columns, 1 row") << QSize(40, 40) << QSize(40, 1) << true << false;
}

void StringGridTest::scrollBarsComeOnlyWhenCellsOutgrowTheGrid()
{
    QFETCH(QSize, grownTo);
    QFETCH(QSize, cells);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    GridWindow window(0);
    QVERIFY(window.showActive());
    // The view lays its cells out later; the bars follow once it has.
    const auto shown = [&] {
        return std::pair(window.grid->horizontalScrollBar()->isVisible(),
                         window.grid->verticalScrollBar()->isVisible());
    };
    if (grownTo != cells) {
        window.grid->SetColCount(grownTo.width());
        window.grid->SetRowCount(grownTo.height());
        QTRY_COMPARE(shown(), std::pair(true, true));
    }
    window.grid->SetColCount(cells.width());
    window.grid->SetRowCount(cells.height());
    QTRY_COMPARE(shown(), std::pair(horizontal, vertical));
}

void StringGridTest::cellEditingFollowsTheEditingOption()
{
    TStringGrid grid(nullptr);
    const QModelIndex corner = grid.model()->index(0, 0);
    QCOMPARE(grid.model()->flags(corner).testFlag(Qt::ItemIsEditable), false);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    grid.SetOptions(goEditing);
    QCOMPARE(grid.Options(), int(goEditing));
    QCOMPARE(grid.model()->flags(corner).testFlag(Qt::ItemIsEditable), true);
    QVERIFY(grid.editTriggers() & QAbstractItemView::AnyKeyPressed);
}

void StringGridTest::editorOpensOnTheClassicKeys_data()
{
    // clang-format off
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("editorText");

    QTest::newRow("printable character replaces the text") << int(Qt::Key_7) << "7" << "7";
    QTest::newRow("space replaces the text") << int(Qt::Key_Space) << " " << " ";
    QTest::newRow("cyrillic letter replaces the text") << 0 << "ж" << "ж";
    QTest::newRow("backspace empties the text") << int(Qt::Key_Backspace) << "\b" << "";
    QTest::newRow("enter keeps the text") << int(Qt::Key_Return) << "\r" << "old";
    QTest::newRow("F2 keeps the text") << int(Qt::Key_F2) << "" << "old";
    // clang-format on
}

void StringGridTest::editorOpensOnTheClassicKeys()
{
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, editorText);

    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.grid->SetCell(1, 1, QStringLiteral("old"));
    w.makeCurrent(1, 1);

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
    QApplication::sendEvent(w.grid, &press);

    QVERIFY(w.grid->EditorMode());
    QLineEdit *editor = w.editor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), editorText);
    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("old"));
}

void StringGridTest::everyCellCanBeTypedInto_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    QTest::newRow("corner") << 0 << 0;
    QTest::newRow("row zero") << 2 << 0;
    QTest::newRow("column zero") << 0 << 3;
    QTest::newRow("data cell") << 3 << 3;
}

void StringGridTest::everyCellCanBeTypedInto()
{
    QFETCH(int, col);
    QFETCH(int, row);

    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.makeCurrent(col, row);

    type(QStringLiteral("ab"));
    // Enter in the editor commits from the event loop, after the editor has seen the key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(w.grid->Cells(col, row), QStringLiteral("ab"));
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(row, col));
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::typedTextReachesCellWhenAnotherCellIsMadeCurrent()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.grid->SetCell(1, 1, QStringLiteral("old"));
    w.makeCurrent(1, 1);

    type(QStringLiteral("12"));
    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("old"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("12"));
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(2, 1));

    type(QStringLiteral("5"));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, w.cellCenter(3, 3));
    QCOMPARE(w.grid->Cells(1, 2), QStringLiteral("5"));
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(3, 3));
}

void StringGridTest::typedTextReachesCellWhenGridLosesFocus()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.makeCurrent(2, 1);

    type(QStringLiteral("77"));
    w.button->setFocus();

    QCOMPARE(w.grid->Cells(2, 1), QStringLiteral("77"));
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::clickOnAButtonSeesTheTypedText()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.makeCurrent(1, 1);
    QString seen = QStringLiteral("not clicked");
    w.button->OnClick = [&](TObject *) { seen = w.grid->Cells(1, 1); };

    type(QStringLiteral("42"));
    QTest::mouseClick(w.button, Qt::LeftButton);

    QCOMPARE(seen, QStringLiteral("42"));
}

void StringGridTest::escapeDropsTheTypedText()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.grid->SetCell(1, 1, QStringLiteral("old"));
    w.makeCurrent(1, 1);

    type(QStringLiteral("new"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(w.grid, Qt::Key_Down);

    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("old"));
}

void StringGridTest::tabInEditorCommitsAndLeavesTheGrid()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    w.makeCurrent(1, 1);

    type(QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.button));
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(1, 1));
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::tabLeavesTheGrid()
{
    GridWindow w(0);
    QVERIFY(w.showActive());
    w.makeCurrent(1, 1);

    QTest::keyClick(w.grid, Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.button));
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(1, 1));
}

void StringGridTest::gridWithoutEditingRefusesTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");

    QTest::newRow("digit") << int(Qt::Key_5) << "5";
    QTest::newRow("letter") << int(Qt::Key_A) << "a";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b";
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r";
    QTest::newRow("F2") << int(Qt::Key_F2) << "";
}

void StringGridTest::gridWithoutEditingRefusesTyping()
{
    QFETCH(int, key);
    QFETCH(QString, keyText);

    GridWindow w(0);
    QVERIFY(w.showActive());
    w.grid->SetCell(1, 1, QStringLiteral("5"));
    w.grid->SetCell(1, 2, QStringLiteral("a"));
    w.makeCurrent(2, 2);

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
    QApplication::sendEvent(w.grid, &press);
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, w.cellCenter(1, 1));

    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(w.editor(), nullptr);
    QCOMPARE(w.grid->Cells(1, 1), QStringLiteral("5"));
    QCOMPARE(w.grid->Cells(2, 2), QString());
    QCOMPARE(w.grid->StoredCount(), 2);
}

void StringGridTest::shiftArrowsSelectARange()
{
    GridWindow w(0);
    QVERIFY(w.showActive());
    w.makeCurrent(1, 1);

    QTest::keyClick(w.grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier);

    QModelIndexList selected = w.grid->selectionModel()->selectedIndexes();
    std::sort(selected.begin(), selected.end());
    const QAbstractItemModel *model = w.grid->model();
    QCOMPARE(selected,
             QModelIndexList({model->index(1, 1), model->index(1, 2), model->index(2, 1), model->index(2, 2)}));
}

void StringGridTest::shiftClickSelectsARange()
{
    GridWindow w(goEditing);
    QVERIFY(w.showActive());

    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, w.cellCenter(0, 0));
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.cellCenter(1, 2));

    QCOMPARE(w.grid->selectionModel()->selectedIndexes().size(), 6);
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(2, 1));
    QVERIFY(!w.grid->EditorMode());
}

void StringGridTest::copyPutsTheRangeOnTheClipboard_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("lines");

    // The cells are those of copiedRows.
    QTest::newRow("range over the numbers and empty cells")
        << int(goEditing) << QPoint(0, 0) << QPoint(2, 2) << ctrlC << QStringList{"\t1\t2", "1\t5\t", "2\t\t-3"};
    QTest::newRow("tab and quotes quoted, by Ctrl+Insert on a grid without editing")
        << 0 << QPoint(1, 1) << QPoint(3, 3) << ctrlInsert
        << QStringList{"5\t\t\"a\tb\"", "\t-3\t", "8\t\t\"say \"\"hi\"\"\""};
    QTest::newRow("range chosen from its far corner")
        << int(goEditing) << QPoint(3, 3) << QPoint(2, 0) << ctrlInsert
        << QStringList{"2\t3", "\t\"a\tb\"", "-3\t", "\t\"say \"\"hi\"\"\""};
    QTest::newRow("current cell alone") << int(goEditing) << QPoint(2, 2) << QPoint(2, 2) << ctrlC << QStringList{"-3"};
    QTest::newRow("current empty cell alone") << 0 << QPoint(2, 1) << QPoint(2, 1) << ctrlC << QStringList{""};
}

void StringGridTest::copyPutsTheRangeOnTheClipboard()
{
    QFETCH(int, options);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, lines);
    const QStringList copiedRows{"|1|2|3", "1|5||a\tb", "2||-3|", "3|8||say \"hi\""};
    GridWindow w(options);
    QVERIFY(w.showActive());
    setRows(w.grid, copiedRows);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, w.cellCenter(from.x(), from.y()));
    if (to != from)
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.cellCenter(to.x(), to.y()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::keySequence(w.grid, keys);

    QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(systemLineEnd) + systemLineEnd);
    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(w.editor(), nullptr);
    QCOMPARE(shownRows(w.grid), copiedRows);
    QCOMPARE(w.grid->StoredCount(), nonEmptyCells(copiedRows));
}

void StringGridTest::pasteWritesTheBlockFromTheSelectionsTopLeft_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    // The grid holds numberedRows before; "to" is the range's far corner, chosen with Shift, as Shift+arrows do.
    const int editing = goEditing;
    const QString block = QStringLiteral("5\t6\n7\t8\n");
    QTest::newRow("at a data cell") << editing << QPoint(2, 2) << QPoint(2, 2) << ctrlV << block
                                    << QStringList{"|1|2|3", "1|.|.|.", "2|.|5|6", "3|.|7|8"};
    QTest::newRow("range chosen down and right: at its top-left, not at the current cell")
        << editing << QPoint(2, 2) << QPoint(3, 3) << ctrlV << block
        << QStringList{"|1|2|3", "1|.|.|.", "2|.|5|6", "3|.|7|8"};
    QTest::newRow("range chosen down and left: at its top-left")
        << editing << QPoint(3, 1) << QPoint(2, 3) << shiftInsert << "9"
        << QStringList{"|1|2|3", "1|.|9|.", "2|.|.|.", "3|.|.|."};
    QTest::newRow("at a number of column 0: from the first data cell")
        << editing << QPoint(0, 2) << QPoint(0, 2) << shiftInsert << block
        << QStringList{"|1|2|3", "1|5|6|.", "2|7|8|.", "3|.|.|."};
    QTest::newRow("at the corner: from the first data cell") << editing << QPoint(0, 0) << QPoint(0, 0) << ctrlV << "9"
                                                             << QStringList{"|1|2|3", "1|9|.|.", "2|.|.|.", "3|.|.|."};
    QTest::newRow("cut at the counts") << editing << QPoint(2, 2) << QPoint(2, 2) << ctrlV
                                       << "1\t2\t3\n4\t5\t6\n7\t8\t9\n"
                                       << QStringList{"|1|2|3", "1|.|.|.", "2|.|1|2", "3|.|4|5"};
    QTest::newRow("CR LF, quoted fields and an empty field")
        << editing << QPoint(1, 1) << QPoint(1, 1) << shiftInsert << "\"a\tb\"\t\t7\r\n\"x\"\"\"\r\n"
        << QStringList{"|1|2|3", "1|a\tb||7", "2|x\"|.|.", "3|.|.|."};
    QTest::newRow("texts that are no integers kept as they are")
        << editing << QPoint(1, 3) << QPoint(1, 3) << ctrlV << " 12 \tabc\t1,5"
        << QStringList{"|1|2|3", "1|.|.|.", "2|.|.|.", "3| 12 |abc|1,5"};
    QTest::newRow("no paste without editing") << 0 << QPoint(1, 1) << QPoint(1, 1) << ctrlV << block << numberedRows;
}

void StringGridTest::pasteWritesTheBlockFromTheSelectionsTopLeft()
{
    QFETCH(int, options);
    QFETCH(QPoint, current);
    QFETCH(QPoint, to);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    GridWindow w(options);
    QVERIFY(w.showActive());
    setRows(w.grid, numberedRows);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::NoModifier, w.cellCenter(current.x(), current.y()));
    if (to != current)
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, w.cellCenter(to.x(), to.y()));
    QGuiApplication::clipboard()->setText(text);

    QTest::keySequence(w.grid, keys);

    QCOMPARE(shownRows(w.grid), rows);
    // Nothing was stored beyond the counts either.
    QCOMPARE(w.grid->StoredCount(), nonEmptyCells(rows));
    QVERIFY(!w.grid->EditorMode());
    QCOMPARE(w.grid->currentIndex(), w.grid->model()->index(to.y(), to.x()));
}

void StringGridTest::changedCellsAreAnnouncedOnceTheBlockStands_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("typed text") << "5"
                                << "" << QStringList{"1,1=5"};
    QTest::newRow("typed text as it was") << "."
                                          << "" << QStringList();
    QTest::newRow("pasted block, its cell as it was left out")
        << ""
        << "5\t.\n7\t8" << QStringList{"1,1=5", "1,2=7", "2,2=8"};
}

void StringGridTest::changedCellsAreAnnouncedOnceTheBlockStands()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QStringList, heard);
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    setRows(w.grid, numberedRows);
    QStringList announced;
    QStringList shownAtFirst;
    w.grid->OnSetEditText = [&](TObject *sender, int col, int row, const QString &value) {
        QCOMPARE(sender, static_cast<TObject *>(w.grid));
        announced << QStringLiteral("%1,%2=%3").arg(col).arg(row).arg(value);
        if (shownAtFirst.isEmpty())
            shownAtFirst = shownRows(w.grid);
    };
    w.makeCurrent(1, 1);

    if (!typed.isEmpty()) {
        type(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    } else {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(w.grid, ctrlV);
    }

    QCOMPARE(announced, heard);
    if (!heard.isEmpty())
        QCOMPARE(shownAtFirst, shownRows(w.grid));
}

void StringGridTest::badClipboardChangesNothingOutsideTheBlock_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QByteArrayList>("payloads");
    QTest::addColumn<QStringList>("dataRows");

    const QString plain = QStringLiteral("text/plain");
    const QStringList unchanged{".|.|.", ".|.|.", ".|.|."};
    constexpr qsizetype fiftyMegabytes = 50 * 1024 * 1024;
    const QByteArray line("7\t8\t9\t10\n");
    QTest::newRow("empty clipboard") << QStringList() << QByteArrayList() << unchanged;
    QTest::newRow("empty text") << QStringList{plain} << QByteArrayList{""} << unchanged;
    QTest::newRow("image only") << QStringList{QStringLiteral("image/png")} << QByteArrayList{pngPicture()}
                                << unchanged;
    QTest::newRow("50 MB of rows") << QStringList{plain} << QByteArrayList{line.repeated(fiftyMegabytes / line.size())}
                                   << QStringList{"7|8|9", "7|8|9", "7|8|9"};
    // A field is cut where the cell editor would cut typing.
    const int editorTakes = QLineEdit().maxLength();
    QTest::newRow("50 MB in one field") << QStringList{plain} << QByteArrayList{QByteArray(fiftyMegabytes, 'x')}
                                        << QStringList{QString(editorTakes, QLatin1Char('x')) + QStringLiteral("|.|."),
                                                       ".|.|.", ".|.|."};
    QTest::newRow("a line of 100 000 fields")
        << QStringList{plain} << QByteArrayList{QByteArray("4\t").repeated(100000)}
        << QStringList{"4|4|4", ".|.|.", ".|.|."};
    QByteArray binary;
    for (int b = 0; b < 256; ++b) {
        // All but the separators of a block, and of the rows here.
        if (b != '\t' && b != '\n' && b != '\r' && b != '|')
            binary += char(b);
    }
    QTest::newRow("binary bytes") << QStringList{plain} << QByteArrayList{binary}
                                  << QStringList{QString::fromUtf8(binary) + QStringLiteral("|.|."), ".|.|.", ".|.|."};
}

void StringGridTest::badClipboardChangesNothingOutsideTheBlock()
{
    QFETCH(QStringList, formats);
    QFETCH(QByteArrayList, payloads);
    QFETCH(QStringList, dataRows);
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    setRows(w.grid, numberedRows);
    w.makeCurrent(1, 1);
    setClipboard(formats, payloads);

    QTest::keySequence(w.grid, ctrlV);

    const QStringList rows = withNumbers(dataRows);
    QCOMPARE(shownRows(w.grid), rows);
    QCOMPARE(w.grid->StoredCount(), nonEmptyCells(rows));
}

void StringGridTest::pasteIntoTheEditorTakesPlainTextOnly_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QByteArrayList>("payloads");
    QTest::addColumn<QString>("edited");

    const QString plain = QStringLiteral("text/plain");
    const QString html = QStringLiteral("text/html");
    QTest::newRow("plain text beside HTML") << QStringList{html, plain} << QByteArrayList{"<b>34</b>", "12"} << "a12";
    QTest::newRow("HTML only") << QStringList{html} << QByteArrayList{"<b>34</b>"} << "a";
    QTest::newRow("image only") << QStringList{QStringLiteral("image/png")} << QByteArrayList{pngPicture()} << "a";
    QTest::newRow("empty clipboard") << QStringList() << QByteArrayList() << "a";
    QTest::newRow("block of cells") << QStringList{plain} << QByteArrayList{"5\t6\n7\t8"} << "a5\t6\n7\t8";
}

void StringGridTest::pasteIntoTheEditorTakesPlainTextOnly()
{
    QFETCH(QStringList, formats);
    QFETCH(QByteArrayList, payloads);
    QFETCH(QString, edited);
    GridWindow w(goEditing);
    QVERIFY(w.showActive());
    setRows(w.grid, numberedRows);
    w.makeCurrent(1, 1);
    type(QStringLiteral("a"));
    QLineEdit *editor = w.editor();
    QVERIFY(editor);
    setClipboard(formats, payloads);

    QTest::keySequence(editor, ctrlV);
    QCOMPARE(editor->text(), edited);
    // Nor does the grid take a block while its editor is open.
    w.grid->PasteFromClipboard();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    QStringList rows = numberedRows;
    rows[1] = QStringLiteral("1|%1|.|.").arg(edited);
    QCOMPARE(shownRows(w.grid), rows);
}

ASSIGNMENT_TEST_MAIN(StringGridTest)
#include "StringGridTest.moc"
