#include "ContrastThemes.h"
#include "ProgramWindows.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TSpinEdit.h"
#include "platform/grid/TStringGrid.h"
#include "platform/look/Graphics.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <memory>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The system colours a contrast theme sets, by their names in the registry.
const std::pair<const char *, int> elementsNamed[] = {
    {"Background", COLOR_BACKGROUND},
    {"Window", COLOR_WINDOW},
    {"WindowText", COLOR_WINDOWTEXT},
    {"ButtonFace", COLOR_BTNFACE},
    {"ButtonText", COLOR_BTNTEXT},
    {"ButtonShadow", COLOR_BTNSHADOW},
    {"ButtonHilight", COLOR_BTNHIGHLIGHT},
    {"ButtonLight", COLOR_3DLIGHT},
    {"ButtonDkShadow", COLOR_3DDKSHADOW},
    {"Hilight", COLOR_HIGHLIGHT},
    {"HilightText", COLOR_HIGHLIGHTTEXT},
    {"GrayText", COLOR_GRAYTEXT},
    {"Menu", COLOR_MENU},
    {"MenuText", COLOR_MENUTEXT},
    {"InfoWindow", COLOR_INFOBK},
    {"InfoText", COLOR_INFOTEXT},
};

const std::vector<int> elements = [] {
    std::vector<int> all;
    for (const auto &[name, element] : elementsNamed)
        all.push_back(element);
    return all;
}();

// The theme's colours in the order of the elements.
using Colours = std::vector<COLORREF>;

Colours coloursOf(const SystemColours &theme)
{
    Colours colours;
    for (const auto &[name, element] : elementsNamed) {
        const SystemColour colour = SystemColourNamed(theme, name);
        colours.push_back(RGB(colour.red, colour.green, colour.blue));
    }
    return colours;
}

QColor colourOf(const Colours &colours, int element)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] == element)
            return QColor(GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]));
    }
    return {};
}

// Sets the colours as the settings' contrast themes do: SetSysColors sends every top-level window
// WM_SYSCOLORCHANGE, and the high-contrast flag is announced with WM_SETTINGCHANGE.
bool setSystemColours(const Colours &colours, bool highContrast)
{
    if (!SetSysColors(int(elements.size()), elements.data(), colours.data()))
        return false;
    HIGHCONTRASTW contrast = {sizeof(contrast), highContrast ? DWORD(HCF_HIGHCONTRASTON) : 0, nullptr};
    SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(contrast), &contrast, SPIF_SENDCHANGE);
    return true;
}

// The optimum of a 3 x 3 matrix with the pair (1, 2) prohibited is 7 + 1 + 4 on (1, 3), (2, 1), (3, 2).
const QStringList costs3{"9|2|7", "1|8|6", "5|4|3"};

} // namespace

// A contrast theme switched while the program runs, through Windows' own messages: every open window takes the new
// colours at once, with its texts, marks and objective as they were.
class SchemeSwitchTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void contrastThemeSwitchedWhileRunningRepaintsTheWorkspace_data();
    void contrastThemeSwitchedWhileRunningRepaintsTheWorkspace();

private:
    std::unique_ptr<ProgramWindows> m_windows;
    Colours m_colours;
};

void SchemeSwitchTest::initTestCase()
{
    // Offscreen windows take no system colours: the switch is Windows' own.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    for (const int element : elements)
        m_colours.push_back(GetSysColor(element));
}

void SchemeSwitchTest::cleanup()
{
    m_windows.reset();
    // The desktop's own colours again, for the next row and every program after the test.
    setSystemColours(m_colours, false);
    QApplication::processEvents();
}

void SchemeSwitchTest::contrastThemeSwitchedWhileRunningRepaintsTheWorkspace_data()
{
    QTest::addColumn<Colours>("colours");
    QTest::newRow("High Contrast Black") << coloursOf(HighContrastBlack);
    QTest::newRow("High Contrast White") << coloursOf(HighContrastWhite);
}

void SchemeSwitchTest::contrastThemeSwitchedWhileRunningRepaintsTheWorkspace()
{
    QFETCH(Colours, colours);
    m_windows = std::make_unique<ProgramWindows>();
    const Workspace w = workspaceNamed(QStringLiteral("Form7"));
    QVERIFY(showWorkspace(w.form));
    typeSize(w.candidates, QStringLiteral("3"));
    typeSize(w.jobs, QStringLiteral("3"));
    setDataCells(w.costs, costs3);
    doubleClickCell(w.prohibitions, 2, 1);
    click(w.calculate);
    QCOMPARE(m_windows->messageTexts, QStringList());
    QCOMPARE(w.objective->text(), QStringLiteral("12"));
    const QStringList shown = everythingShown(w.form);
    const QColor window = colourOf(colours, COLOR_BTNFACE);
    QVERIFY(QApplication::palette().color(QPalette::Window) != window);

    QVERIFY2(setSystemColours(colours, true), "SetSysColors failed");
    QTRY_COMPARE(QApplication::palette().color(QPalette::Window), window);
    QCOMPARE(QApplication::palette().color(QPalette::Base), colourOf(colours, COLOR_WINDOW));
    QCOMPARE(QApplication::palette().color(QPalette::Text), colourOf(colours, COLOR_WINDOWTEXT));
    QVERIFY(Application->HighContrast());
    // Nothing lost: the texts, the objective and every grid as they were.
    QCOMPARE(everythingShown(w.form), shown);

    // What the screen shows once the window has painted: the window's colour, the base of a plain cell, the
    // optimum in the scheme's highlight and the prohibited pair's shade.
    const auto onScreen = [&] {
        QApplication::processEvents();
        return w.form->screen()->grabWindow(w.form->winId()).toImage();
    };
    const auto cellPoint = [&](TStringGrid *grid, int col, int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return grid->viewport()->mapTo(w.form, QPoint(cell.right() - 3, cell.bottom() - 3));
    };
    const qreal ratio = w.form->devicePixelRatioF();
    const auto pixel = [&](const QImage &shot, QPoint at) {
        return QColor(shot.pixel((QPointF(at) * ratio).toPoint()));
    };
    const TCellColors optimum = CellColors(OptimumStyle, QApplication::palette(), true);
    const TCellColors prohibited = CellColors(ProhibitedStyle, QApplication::palette(), true);
    QCOMPARE(optimum.fill, colourOf(colours, COLOR_HIGHLIGHT));
    QTRY_COMPARE(pixel(onScreen(), QPoint(4, 4)), window);
    const QImage shot = onScreen();
    QCOMPARE(pixel(shot, cellPoint(w.costs, 1, 1)), colourOf(colours, COLOR_WINDOW));
    QCOMPARE(pixel(shot, cellPoint(w.costs, 3, 1)), optimum.fill);
    QCOMPARE(pixel(shot, cellPoint(w.assignment, 1, 2)), optimum.fill);
    QCOMPARE(pixel(shot, cellPoint(w.costs, 2, 1)), prohibited.fill);
    QVERIFY(ContrastRatio(optimum.text, optimum.fill) >= ReadableContrast);
    QVERIFY(ContrastRatio(prohibited.text, prohibited.fill) >= ReadableContrast);
}

ASSIGNMENT_TEST_MAIN(SchemeSwitchTest)
#include "SchemeSwitchTest.moc"
