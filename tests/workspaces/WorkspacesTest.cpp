#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "platform/application/TApplication.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TSpinEdit.h"
#include "platform/grid/TStringGrid.h"
#include "platform/look/Graphics.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QApplication>
#include <QImage>

#include <functional>
#include <optional>

namespace {

QString shownText(const QWidget *control)
{
    if (auto *label = qobject_cast<const TLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const TBitBtn *>(control))
        return button->text();
    if (auto *spinEdit = qobject_cast<const TSpinEdit *>(control))
        return spinEdit->Text();
    if (auto *edit = qobject_cast<const TEdit *>(control))
        return edit->text();
    return QString();
}

// Where the opaque pixels of the picture appear unchanged in the image, or (-1, -1).
QPoint findPicture(const QImage &image, const QImage &picture)
{
    for (int y = 0; y + picture.height() <= image.height(); ++y) {
        for (int x = 0; x + picture.width() <= image.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < picture.height(); ++py) {
                for (int px = 0; same && px < picture.width(); ++px) {
                    const QRgb pixel = picture.pixel(px, py);
                    if (qAlpha(pixel) == 255 && image.pixel(x + px, y + py) != pixel)
                        same = false;
                }
            }
            if (same)
                return {x, y};
        }
    }
    return {-1, -1};
}

// The grid under "Оптимальное назначение" of the open and the prohibitions workspace.
TStringGrid *assignmentGrid(TForm *form)
{
    return form == Form7 ? Form7->strngrd3 : Form6->strngrd2;
}

void setSizes(TForm *form, const QString &candidates, const QString &jobs)
{
    typeSize(form->findChild<TSpinEdit *>("se1"), candidates);
    typeSize(form->findChild<TSpinEdit *>("se2"), jobs);
}

using RowMaker = std::function<QTestData &(const QString &name)>;

// Adds the rows once for each open workspace: the tag begins with the workspace's, the first column is its window.
void addOpenWorkspaceRows(const std::function<void(const RowMaker &row)> &addRows)
{
    for (const auto &[window, tag] : {std::pair{"Form6", "open"}, {"Form7", "prohibitions"}}) {
        addRows([window = window, tag = tag](const QString &name) -> QTestData & {
            const QString rowTag = QLatin1String(tag) + QLatin1Char(' ') + name;
            return QTest::newRow(qPrintable(rowTag)) << QString::fromLatin1(window);
        });
    }
}

} // namespace

// What the three workspaces share: their layout, their first showing and their return to the task choice.
class WorkspacesTest final : public ProgramWindowsTest
{
    Q_OBJECT

private slots:
    void controlsStandAtTheirPlacesWithTheirTexts_data();
    void controlsStandAtTheirPlacesWithTheirTexts();
    void tabVisitsControlsInCreationOrder_data();
    void tabVisitsControlsInCreationOrder();
    void onlyClassicalCostGridTakesTyping();
    void buttonsShowTheirGlyphLeftOfCaption_data();
    void buttonsShowTheirGlyphLeftOfCaption();
    void firstShowingHasCornerCellsAndFillAndClearChangeNothing_data();
    void firstShowingHasCornerCellsAndFillAndClearChangeNothing();
    void calculateButtonOfOpenWorkspacesShowsCheapestAssignment_data();
    void calculateButtonOfOpenWorkspacesShowsCheapestAssignment();
    void calculateOnGridsWithoutDataCellsChangesNothing_data();
    void calculateOnGridsWithoutDataCellsChangesNothing();
    void calculateStopsAtFirstCellThatIsNoIntegerAndChangesNothing_data();
    void calculateStopsAtFirstCellThatIsNoIntegerAndChangesNothing();
    void calculateRefusesMoreThanFiveHundredCandidatesOrJobs_data();
    void calculateRefusesMoreThanFiveHundredCandidatesOrJobs();
    void returnButtonBringsTaskChoiceToFrontAndWorkspaceStays_data();
    void returnButtonBringsTaskChoiceToFrontAndWorkspaceStays();
};

void WorkspacesTest::controlsStandAtTheirPlacesWithTheirTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("bold");

    const auto row = [](const char *window, const char *control, QRect bounds, const char *text, int height,
                        bool bold = false) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), QLatin1String(control))))
            << QString::fromLatin1(window) << QString::fromLatin1(control) << bounds << QString::fromUtf8(text)
            << height << bold;
    };
    row("Form5", "lbl1", {0, 48, 358, 23}, "Классическая задача о назначениях", 19, true);
    row("Form5", "lbl2", {8, 80, 245, 19}, "Число кандидатов/рабочих мест:", 16);
    row("Form5", "lbl3", {8, 112, 122, 19}, "Матрица затрат:", 16);
    row("Form5", "lbl4", {608, 112, 188, 19}, "Оптимальное назначение", 16);
    row("Form5", "lbl5", {608, 72, 203, 19}, "Значение целевой функции", 16);
    row("Form5", "se1", {296, 80, 89, 22}, "1", 11);
    row("Form5", "strngrd1", {8, 136, 457, 369}, "", 11);
    row("Form5", "strngrd2", {608, 144, 417, 361}, "", 11);
    row("Form5", "btn1", {480, 256, 113, 41}, "Рассчитать", 11);
    row("Form5", "btn2", {520, 552, 137, 41}, "Очистить", 11);
    row("Form5", "btn3", {688, 552, 377, 41}, "Вернуться к выбору типа задачи", 11);
    row("Form5", "edt1", {824, 72, 89, 21}, "", 11);
    row("Form5", "btn4", {480, 192, 113, 41}, "Заполнить", 11);

    row("Form6", "lbl1", {8, 40, 320, 23}, "Открытая задача о назначениях", 19, true);
    row("Form6", "lbl2", {8, 72, 140, 19}, "Число кандидатов:", 16);
    row("Form6", "lbl3", {8, 104, 154, 19}, "Число рабочих мест:", 16);
    row("Form6", "lbl4", {8, 152, 116, 19}, "Матрица затрат", 16);
    row("Form6", "lbl5", {624, 152, 188, 19}, "Оптимальное назначение", 16);
    row("Form6", "lbl6", {656, 72, 203, 19}, "Значение целевой функции", 16);
    row("Form6", "se1", {208, 72, 105, 22}, "1", 11);
    row("Form6", "se2", {208, 104, 105, 22}, "1", 11);
    row("Form6", "strngrd1", {8, 184, 481, 361}, "", 11);
    row("Form6", "strngrd2", {624, 184, 465, 361}, "", 11);
    row("Form6", "btn1", {504, 288, 105, 41}, "Рассчитать", 11);
    row("Form6", "btn2", {504, 576, 129, 33}, "Очистить", 11);
    row("Form6", "btn3", {688, 576, 329, 33}, "Вернуться к выбору типа задачи", 11);
    row("Form6", "edt1", {888, 72, 105, 21}, "", 11);
    row("Form6", "btn4", {504, 240, 105, 33}, "Заполнить", 11);

    row("Form7", "lbl1", {8, 32, 344, 23}, "Задача о назначениях с запретами", 19, true);
    row("Form7", "lbl2", {16, 72, 140, 19}, "Число кандидатов:", 16);
    row("Form7", "lbl3", {16, 104, 154, 19}, "Число рабочих мест:", 16);
    row("Form7", "lbl4", {16, 152, 116, 19}, "Матрица затрат", 16);
    row("Form7", "lbl5", {400, 152, 134, 19}, "Матрица запретов", 16);
    row("Form7", "lbl6", {800, 152, 188, 19}, "Оптимальное назначение", 16);
    row("Form7", "lbl7", {696, 64, 203, 19}, "Значение целевой функции", 16);
    row("Form7", "se2", {192, 104, 73, 22}, "1", 11);
    row("Form7", "strngrd1", {16, 184, 369, 321}, "", 11);
    row("Form7", "strngrd2", {400, 184, 385, 321}, "", 11);
    row("Form7", "strngrd3", {800, 184, 377, 321}, "", 11);
    row("Form7", "btn1", {344, 552, 121, 41}, "Рассчитать", 11);
    row("Form7", "btn2", {480, 552, 121, 41}, "Очистить", 11);
    row("Form7", "btn3", {616, 552, 281, 41}, "Вернуться к выбору типа задачи", 11);
    row("Form7", "edt1", {928, 64, 121, 21}, "", 11);
    row("Form7", "btn4", {224, 552, 105, 41}, "Заполнить", 11);
    row("Form7", "se1", {192, 72, 73, 22}, "1", 11);
}

void WorkspacesTest::controlsStandAtTheirPlacesWithTheirTexts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);
    QFETCH(int, fontHeight);
    QFETCH(bool, bold);

    TForm *form = formNamed(window);
    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), form->Client());
    // A label sizes itself to its caption; its place is fixed.
    if (qobject_cast<TLabel *>(widget))
        QCOMPARE(widget->pos(), bounds.topLeft());
    else
        QCOMPARE(widget->geometry(), bounds);
    QCOMPARE(shownText(widget), text);
    QCOMPARE(widget->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(widget->font().pixelSize(), fontHeight);
    QCOMPARE(widget->font().bold(), bold);
}

void WorkspacesTest::tabVisitsControlsInCreationOrder_data()
{
    // clang-format off
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("classical") << "Form5"
                               << QStringList{"se1", "strngrd1", "strngrd2", "btn1", "btn2", "btn3", "edt1", "btn4"};
    QTest::newRow("open") << "Form6"
                          << QStringList{"se1", "se2", "strngrd1", "strngrd2", "btn1", "btn2", "btn3", "edt1", "btn4"};
    QTest::newRow("prohibitions, candidates last")
        << "Form7"
        << QStringList{"se2", "strngrd1", "strngrd2", "strngrd3", "btn1", "btn2", "btn3", "edt1", "btn4", "se1"};
    // clang-format on
}

void WorkspacesTest::tabVisitsControlsInCreationOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QCOMPARE(tabOrder(formNamed(window)), order);
}

void WorkspacesTest::onlyClassicalCostGridTakesTyping()
{
    QStringList editable;
    for (TForm *form : {static_cast<TForm *>(Form5), static_cast<TForm *>(Form6), static_cast<TForm *>(Form7)}) {
        for (TStringGrid *grid : form->findChildren<TStringGrid *>()) {
            if (grid->Options() & goEditing)
                editable << form->objectName() + QLatin1Char(' ') + grid->objectName();
        }
    }
    QCOMPARE(editable, QStringList{"Form5 strngrd1"});
}

void WorkspacesTest::buttonsShowTheirGlyphLeftOfCaption_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("glyph");
    for (const char *window : {"Form5", "Form6", "Form7"}) {
        const auto row = [window](const char *button, const char *glyph) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), QLatin1String(button))))
                << QString::fromLatin1(window) << QString::fromLatin1(button) << QString::fromLatin1(glyph);
        };
        row("btn1", ":/glyphs/tick.bmp");
        row("btn2", ":/glyphs/eraser.bmp");
        row("btn3", ":/glyphs/return.bmp");
        row("btn4", ":/glyphs/pencil.bmp");
    }
}

void WorkspacesTest::buttonsShowTheirGlyphLeftOfCaption()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, glyph);

    const QImage bitmap(glyph);
    QVERIFY(!bitmap.isNull());
    // The normal picture is the left 16 x 16 of the bitmap.
    const QImage picture =
        TransparentBitmap(bitmap).toImage().copy(0, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    auto *bitBtn = formNamed(window)->findChild<TBitBtn *>(button);
    QVERIFY(bitBtn != nullptr);
    const QImage face = bitBtn->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint place = findPicture(face, picture);
    QVERIFY2(place.x() >= 0, "the glyph is not drawn on the button");
    // Glyph and caption are centred together, the glyph first.
    QVERIFY(place.x() + 16 <= bitBtn->width() / 2);
}

void WorkspacesTest::firstShowingHasCornerCellsAndFillAndClearChangeNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("classical") << "Form5";
    QTest::newRow("open") << "Form6";
    QTest::newRow("prohibitions") << "Form7";
}

void WorkspacesTest::firstShowingHasCornerCellsAndFillAndClearChangeNothing()
{
    QFETCH(QString, window);
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));

    const auto grids = form->findChildren<TStringGrid *>();
    QVERIFY(grids.size() >= 2);
    const auto checkCornerOnly = [&grids] {
        for (const TStringGrid *grid : grids) {
            QCOMPARE(shownRows(grid), QStringList{QString()});
            QCOMPARE(grid->StoredCount(), 0);
        }
    };
    checkCornerOnly();
    for (const TSpinEdit *spinEdit : form->findChildren<TSpinEdit *>())
        QCOMPARE(spinEdit->Text(), QStringLiteral("1"));

    click(form->findChild<TBitBtn *>("btn4"));
    checkCornerOnly();
    click(form->findChild<TBitBtn *>("btn2"));
    checkCornerOnly();
    QCOMPARE(windows().messageTexts, QStringList());
}

void WorkspacesTest::calculateButtonOfOpenWorkspacesShowsCheapestAssignment_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("jobs");
    addOpenWorkspaceRows([](const RowMaker &row) {
        for (const auto &[candidates, jobs] : {std::pair{"2", "3"}, {"3", "2"}, {"3", "3"}}) {
            row(QStringLiteral("%1 x %2").arg(QLatin1String(candidates), QLatin1String(jobs)))
                << QString::fromLatin1(candidates) << QString::fromLatin1(jobs);
        }
    });
}

void WorkspacesTest::calculateButtonOfOpenWorkspacesShowsCheapestAssignment()
{
    QFETCH(QString, window);
    QFETCH(QString, candidates);
    QFETCH(QString, jobs);
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));
    setSizes(form, candidates, jobs);
    click(form->findChild<TBitBtn *>("btn4"));
    typeIntoEdit(form->findChild<TEdit *>("edt1"), QStringLiteral("typed"));
    auto *costGrid = form->findChild<TStringGrid *>("strngrd1");
    const QStringList costsBefore = shownRows(costGrid);
    const QStringList numbersBefore = shownRows(assignmentGrid(form));

    click(form->findChild<TBitBtn *>("btn1"));
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(shownRows(costGrid), costsBefore);
    if (form == Form7)
        QCOMPARE(shownRows(Form7->strngrd2), numbersBefore);
    // The numbers stay around the marked pairs, which cost the least of all ways to pair them.
    const QStringList shown = shownRows(assignmentGrid(form));
    QCOMPARE(shown.front(), numbersBefore.front());
    for (int r = 1; r < shown.size(); ++r)
        QCOMPARE(shown[r].section(QLatin1Char('|'), 0, 0), QString::number(r));
    const CostRows cost = costsOf(costGrid);
    const qint64 cheapest = cheapestByTrial(cost);
    QCOMPARE(markedTotal(assignmentGrid(form), cost), std::optional<qint64>(cheapest));
    QCOMPARE(form->findChild<TEdit *>("edt1")->text(), QString::number(cheapest));
}

void WorkspacesTest::calculateOnGridsWithoutDataCellsChangesNothing_data()
{
    // clang-format off
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("jobs");
    // An empty size is a spin edit never changed.
    addOpenWorkspaceRows([](const RowMaker &row) {
        row("corner cell alone") << "" << "";
        row("candidates without jobs") << "3" << "";
        row("jobs without candidates") << "" << "3";
    });
    // clang-format on
}

void WorkspacesTest::calculateOnGridsWithoutDataCellsChangesNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, candidates);
    QFETCH(QString, jobs);
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));
    if (!candidates.isEmpty())
        typeSize(form->findChild<TSpinEdit *>("se1"), candidates);
    if (!jobs.isEmpty())
        typeSize(form->findChild<TSpinEdit *>("se2"), jobs);
    click(form->findChild<TBitBtn *>("btn4"));
    typeIntoEdit(form->findChild<TEdit *>("edt1"), QStringLiteral("typed"));
    const QStringList before = everythingShown(form);
    QCOMPARE(before.front(), QStringLiteral("typed"));

    click(form->findChild<TBitBtn *>("btn1"));
    QCOMPARE(windows().messageTexts, QStringList());
    QCOMPARE(everythingShown(form), before);
}

void WorkspacesTest::calculateStopsAtFirstCellThatIsNoIntegerAndChangesNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("laterCell");
    QTest::addColumn<QString>("laterText");
    QTest::addColumn<QString>("message");
    const QPoint none(-1, -1);
    addOpenWorkspaceRows([none](const RowMaker &row) {
        row("emptied cell") << QPoint(2, 2) << "" << none << "" << notAnInteger("");
        // Row by row: (3, 1) comes before (1, 2).
        row("first bad cell row by row") << QPoint(3, 1) << "b" << QPoint(1, 2) << "a" << notAnInteger("b");
        row("trailing space") << QPoint(2, 1) << "7 " << none << "" << notAnInteger("7 ");
        row("decimal comma") << QPoint(1, 1) << "1,5" << none << "" << notAnInteger("1,5");
        row("beyond 32 bits") << QPoint(3, 2) << "2147483648" << none << "" << notAnInteger("2147483648");
    });
}

void WorkspacesTest::calculateStopsAtFirstCellThatIsNoIntegerAndChangesNothing()
{
    QFETCH(QString, window);
    QFETCH(QPoint, cell);
    QFETCH(QString, text);
    QFETCH(QPoint, laterCell);
    QFETCH(QString, laterText);
    QFETCH(QString, message);
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));
    setSizes(form, QStringLiteral("2"), QStringLiteral("3"));
    click(form->findChild<TBitBtn *>("btn4"));
    // A first calculation leaves an assignment and its value to keep.
    click(form->findChild<TBitBtn *>("btn1"));
    QCOMPARE(windows().messageTexts, QStringList());
    QVERIFY(!form->findChild<TEdit *>("edt1")->text().isEmpty());

    auto *costGrid = form->findChild<TStringGrid *>("strngrd1");
    costGrid->SetCell(cell.x(), cell.y(), text);
    if (laterCell.x() >= 0)
        costGrid->SetCell(laterCell.x(), laterCell.y(), laterText);
    const QStringList before = everythingShown(form);

    click(form->findChild<TBitBtn *>("btn1"));
    QCOMPARE(windows().messageTexts, QStringList{message});
    QCOMPARE(windows().messageCaptions, QStringList{Application->Title()});
    QCOMPARE(everythingShown(form), before);
}

void WorkspacesTest::calculateRefusesMoreThanFiveHundredCandidatesOrJobs_data()
{
    // clang-format off
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("candidates");
    QTest::addColumn<QString>("jobs");
    QTest::addColumn<bool>("refused");
    addOpenWorkspaceRows([](const RowMaker &row) {
        row("500 x 500 is the largest") << "500" << "500" << false;
        row("501 candidates") << "501" << "2" << true;
        row("501 jobs") << "2" << "501" << true;
    });
    // clang-format on
}

void WorkspacesTest::calculateRefusesMoreThanFiveHundredCandidatesOrJobs()
{
    QFETCH(QString, window);
    QFETCH(QString, candidates);
    QFETCH(QString, jobs);
    QFETCH(bool, refused);
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));
    setSizes(form, candidates, jobs);
    click(form->findChild<TBitBtn *>("btn4"));
    typeIntoEdit(form->findChild<TEdit *>("edt1"), QStringLiteral("typed"));
    const QStringList before = everythingShown(form);

    click(form->findChild<TBitBtn *>("btn1"));
    if (!refused) {
        QCOMPARE(windows().messageTexts, QStringList());
        const std::optional<qint64> total =
            markedTotal(assignmentGrid(form), costsOf(form->findChild<TStringGrid *>("strngrd1")));
        QVERIFY(total.has_value());
        QCOMPARE(form->findChild<TEdit *>("edt1")->text(), QString::number(*total));
        return;
    }
    QCOMPARE(windows().messageTexts, QStringList{tooLarge});
    QCOMPARE(windows().messageCaptions, QStringList{Application->Title()});
    QCOMPARE(everythingShown(form), before);
}

void WorkspacesTest::returnButtonBringsTaskChoiceToFrontAndWorkspaceStays_data()
{
    firstShowingHasCornerCellsAndFillAndClearChangeNothing_data();
}

void WorkspacesTest::returnButtonBringsTaskChoiceToFrontAndWorkspaceStays()
{
    QFETCH(QString, window);
    showTaskChoice();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TForm *form = formNamed(window);
    QVERIFY(showWorkspace(form));

    click(form->findChild<TBitBtn *>("btn3"));
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    QVERIFY(form->isVisible());
    QVERIFY(!Form8->isVisible());
}

ASSIGNMENT_TEST_MAIN(WorkspacesTest)
#include "WorkspacesTest.moc"
