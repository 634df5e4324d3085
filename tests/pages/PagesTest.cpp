#include "ProgramWindowsTest.h"
#include "TestMain.h"
#include "Typing.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "pages/Unit2.h"
#include "pages/Unit3.h"
#include "pages/Unit4.h"
#include "platform/application/TForm.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMemo.h"
#include "platform/look/Graphics.h"
#include "workspaces/Unit5.h"
#include "workspaces/Unit6.h"
#include "workspaces/Unit7.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

template <class Control>
Control *control(TForm *form, const QString &name)
{
    return form->Client()->findChild<Control *>(name, Qt::FindDirectChildrenOnly);
}

// Shows a window as navigation does and waits until the desktop has made it active.
bool bringUp(TForm *form)
{
    form->Show();
    QApplication::setActiveWindow(form);
    return QTest::qWaitForWindowActive(form);
}

QStringList pageNames()
{
    return {QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4")};
}

} // namespace

class PagesTest final : public ProgramWindowsTest
{
    Q_OBJECT

public:
    PagesTest();

private slots:
    void controlsStandAtTheirPlaces_data();
    void controlsStandAtTheirPlaces();
    void controlsAreCreatedInTableOrder_data();
    void controlsAreCreatedInTableOrder();
    void labelsAreSizedToTheirTextInTheirFont_data();
    void labelsAreSizedToTheirTextInTheirFont();
    void titlesAreWrittenExactly_data();
    void titlesAreWrittenExactly();
    void boxesStartWithTheirOwnName_data();
    void boxesStartWithTheirOwnName();
    void buttonsShowTheirGlyphsBesideTheCaption_data();
    void buttonsShowTheirGlyphsBesideTheCaption();

    void firstActivationFocusesStatementBox_data();
    void firstActivationFocusesStatementBox();
    void tabMovesThroughBoxesAndButtons_data();
    void tabMovesThroughBoxesAndButtons();
    void activationReturnsFocusToLastControl_data();
    void activationReturnsFocusToLastControl();

    void enterAndEscStayInBox_data();
    void enterAndEscStayInBox();
    void longLineWrapsAtBoxWidth();
    void emptiedBoxHasNoLines();
    void pasteInsertsPlainTextOnly_data();
    void pasteInsertsPlainTextOnly();
    void typedTextSurvivesLeavingAndReturning_data();
    void typedTextSurvivesLeavingAndReturning();

    void buttonsNavigate_data();
    void buttonsNavigate();
    void escapeGoesBackOnlyFromButtonsOfClassicalPage_data();
    void escapeGoesBackOnlyFromButtonsOfClassicalPage();

    void smallerPageScrollsAndMovesNoControl_data();
    void smallerPageScrollsAndMovesNoControl();

private:
    void initWindows() override;
    void cleanupWindows() override;
};

PagesTest::PagesTest()
    : ProgramWindowsTest(QStringLiteral("/usr/local/bin/assignment"))
{
}

void PagesTest::initWindows()
{
    showTaskChoice();
}

void PagesTest::cleanupWindows()
{
    QVERIFY2(windows().messages().isEmpty(), qPrintable(windows().messages().join(QLatin1Char('\n'))));
}

void PagesTest::controlsStandAtTheirPlaces_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    const QList<std::pair<QString, QList<QRect>>> places = {
        {QStringLiteral("Form2"), {{24, 88, 657, 361}, {792, 88, 313, 361}, {1040, 544, 97, 33}, {928, 544, 89, 33}}},
        {QStringLiteral("Form3"), {{8, 72, 649, 441}, {704, 72, 417, 441}, {1056, 568, 81, 33}, {960, 568, 81, 33}}},
        {QStringLiteral("Form4"), {{8, 80, 657, 449}, {688, 80, 425, 449}, {1008, 568, 113, 33}, {896, 568, 97, 33}}},
    };
    const QStringList names = {QStringLiteral("mmo1"), QStringLiteral("mmo2"), QStringLiteral("btn1"),
                               QStringLiteral("btn2")};
    for (const auto &[form, bounds] : places) {
        for (int i = 0; i < names.size(); ++i)
            QTest::addRow("%s %s", qPrintable(form), qPrintable(names[i])) << form << names[i] << bounds[i];
    }
}

void PagesTest::controlsStandAtTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QWidget *widget = control<QWidget>(formNamed(form), name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), bounds);
    QCOMPARE(widget->font(), Tahoma(11));
}

void PagesTest::controlsAreCreatedInTableOrder_data()
{
    QTest::addColumn<QString>("form");
    for (const QString &name : pageNames())
        QTest::newRow(qPrintable(name)) << name;
}

void PagesTest::controlsAreCreatedInTableOrder()
{
    QFETCH(QString, form);
    QStringList names;
    for (QObject *child : formNamed(form)->Client()->children())
        names << child->objectName();
    QCOMPARE(names, QStringList({"lbl1", "lbl2", "lbl3", "mmo1", "mmo2", "btn1", "btn2"}));
}

void PagesTest::labelsAreSizedToTheirTextInTheirFont_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QFont>("font");
    const QFont title = Tahoma(19, fsBold);
    const QFont heading = Tahoma(16);
    QTest::newRow("Form2 lbl1") << "Form2" << "lbl1" << QPoint(16, 16) << title;
    QTest::newRow("Form2 lbl2") << "Form2" << "lbl2" << QPoint(32, 56) << heading;
    QTest::newRow("Form2 lbl3") << "Form2" << "lbl3" << QPoint(792, 56) << heading;
    QTest::newRow("Form3 lbl1") << "Form3" << "lbl1" << QPoint(8, 8) << title;
    QTest::newRow("Form3 lbl2") << "Form3" << "lbl2" << QPoint(8, 40) << heading;
    QTest::newRow("Form3 lbl3") << "Form3" << "lbl3" << QPoint(712, 40) << heading;
    QTest::newRow("Form4 lbl1") << "Form4" << "lbl1" << QPoint(8, 8) << title;
    QTest::newRow("Form4 lbl2") << "Form4" << "lbl2" << QPoint(8, 48) << heading;
    QTest::newRow("Form4 lbl3") << "Form4" << "lbl3" << QPoint(688, 56) << heading;
    // clang-format on
}

void PagesTest::labelsAreSizedToTheirTextInTheirFont()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QFont, font);
    TLabel *label = control<TLabel>(formNamed(form), name);
    QVERIFY(label);
    QCOMPARE(label->font(), font);
    QCOMPARE(label->pos(), place);
    // The text's advance and line height, and the ink where it reaches a little further (the overstrike of a thin
    // bold face draws a pixel past the last letter's advance).
    const QSize text = QFontMetrics(font).size(0, label->text());
    QVERIFY2(label->width() >= text.width() && label->height() >= text.height() && label->width() <= text.width() + 2
                 && label->height() <= text.height() + 2,
             qPrintable(QStringLiteral("%1 x %2 for a text of %3 x %4")
                            .arg(label->width())
                            .arg(label->height())
                            .arg(text.width())
                            .arg(text.height())));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->backgroundRole(), QPalette::Window);
}

void PagesTest::titlesAreWrittenExactly_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("Form2") << "Form2" << "Классическая задача о назначениях";
    QTest::newRow("Form3") << "Form3" << "Открытая задача о назначениях";
    QTest::newRow("Form4, Latin c") << "Form4"
                                    << QStringLiteral("Открытая задача о назначениях ") + QChar(0x0063)
                                           + QStringLiteral(" запретами");
    // clang-format on
}

void PagesTest::titlesAreWrittenExactly()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QCOMPARE(control<TLabel>(formNamed(form), QStringLiteral("lbl1"))->text(), title);
    QCOMPARE(control<TLabel>(formNamed(form), QStringLiteral("lbl2"))->text(), QStringLiteral("Условие задачи"));
    QCOMPARE(control<TLabel>(formNamed(form), QStringLiteral("lbl3"))->text(), QStringLiteral("Математическая модель"));
}

void PagesTest::boxesStartWithTheirOwnName_data()
{
    controlsAreCreatedInTableOrder_data();
}

void PagesTest::boxesStartWithTheirOwnName()
{
    QFETCH(QString, form);
    for (const QString &name : {QStringLiteral("mmo1"), QStringLiteral("mmo2")}) {
        TMemo *box = control<TMemo>(formNamed(form), name);
        QCOMPARE(box->Lines(), QStringList(name));
        QVERIFY(!box->isReadOnly());
        // The scheme's window colour (clWindow), not a fixed white of the box's own.
        QCOMPARE(box->viewport()->backgroundRole(), clWindow);
        QCOMPARE(box->palette().color(clWindow), QApplication::palette().color(QPalette::Base));
        QCOMPARE(box->palette().color(clWindowText), QApplication::palette().color(QPalette::Text));
        QCOMPARE(box->frameShadow(), QFrame::Sunken);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

void PagesTest::buttonsShowTheirGlyphsBesideTheCaption_data()
{
    // clang-format off
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("glyph");
    QTest::addColumn<int>("layout");
    for (const QString &form : pageNames()) {
        QTest::addRow("%s btn1", qPrintable(form))
            << form << "btn1" << "Далее" << ":/glyphs/next.bmp" << int(blGlyphRight);
        QTest::addRow("%s btn2", qPrintable(form))
            << form << "btn2" << "Назад" << ":/glyphs/back.bmp" << int(blGlyphLeft);
    }
    // clang-format on
}

void PagesTest::buttonsShowTheirGlyphsBesideTheCaption()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, glyph);
    QFETCH(int, layout);
    TBitBtn *button = control<TBitBtn>(formNamed(form), name);
    QCOMPARE(button->text(), caption);

    // A button set up by hand from the same settings looks the same.
    QWidget parent;
    parent.setFont(Tahoma(11));
    auto *expected = Create<TBitBtn>(&parent, "expected", button->geometry());
    expected->setText(caption);
    expected->SetGlyph(glyph);
    expected->SetLayout(TButtonLayout(layout));
    QCOMPARE(button->grab().toImage(), expected->grab().toImage());
    expected->SetLayout(layout == blGlyphLeft ? blGlyphRight : blGlyphLeft);
    QVERIFY(button->grab().toImage() != expected->grab().toImage());
}

void PagesTest::firstActivationFocusesStatementBox_data()
{
    controlsAreCreatedInTableOrder_data();
}

void PagesTest::firstActivationFocusesStatementBox()
{
    QFETCH(QString, form);
    TForm *shown = formNamed(form);
    QVERIFY(bringUp(shown));
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(shown, QStringLiteral("mmo1")));
    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo1"))->textCursor().position(), 0);
}

void PagesTest::tabMovesThroughBoxesAndButtons_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("backwards");
    for (const QString &name : pageNames()) {
        QTest::addRow("%s Tab", qPrintable(name)) << name << false;
        QTest::addRow("%s Shift+Tab", qPrintable(name)) << name << true;
    }
}

void PagesTest::tabMovesThroughBoxesAndButtons()
{
    QFETCH(QString, form);
    QFETCH(bool, backwards);
    TForm *shown = formNamed(form);
    QVERIFY(bringUp(shown));
    QTRY_VERIFY(QApplication::focusWidget());

    QStringList visited;
    for (int step = 0; step < 8; ++step) {
        QWidget *focused = QApplication::focusWidget();
        visited << focused->objectName();
        if (backwards)
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focused, Qt::Key_Tab);
    }
    const QStringList forwards = {"mmo1", "mmo2", "btn1", "btn2", "mmo1", "mmo2", "btn1", "btn2"};
    const QStringList reverse = {"mmo1", "btn2", "btn1", "mmo2", "mmo1", "btn2", "btn1", "mmo2"};
    QCOMPARE(visited, backwards ? reverse : forwards);
    // Tab is no character of a box.
    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo1"))->Lines(), QStringList("mmo1"));
    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo2"))->Lines(), QStringList("mmo2"));
}

void PagesTest::activationReturnsFocusToLastControl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("leaving");
    for (const QString &form : pageNames()) {
        for (const char *name : {"mmo1", "mmo2", "btn1", "btn2"}) {
            QTest::addRow("%s %s, task choice in front", qPrintable(form), name) << form << name << 0;
            QTest::addRow("%s %s, page closed", qPrintable(form), name) << form << name << 1;
            QTest::addRow("%s %s, closed page activated", qPrintable(form), name) << form << name << 2;
        }
    }
}

void PagesTest::activationReturnsFocusToLastControl()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, leaving);
    TForm *shown = formNamed(form);
    QWidget *last = control<QWidget>(shown, name);
    QVERIFY(bringUp(shown));
    last->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), last);

    if (leaving >= 1)
        shown->Close();
    // A desktop may still hand the activation to a window that has just been hidden.
    if (leaving == 2)
        QApplication::setActiveWindow(shown);
    QVERIFY(bringUp(Form1));
    QVERIFY(QApplication::focusWidget() != last);
    QVERIFY(bringUp(shown));
    QTRY_COMPARE(QApplication::focusWidget(), last);
}

void PagesTest::enterAndEscStayInBox_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    for (const QString &form : pageNames()) {
        for (const char *name : {"mmo1", "mmo2"})
            QTest::addRow("%s %s", qPrintable(form), name) << form << name;
    }
}

void PagesTest::enterAndEscStayInBox()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    TForm *shown = formNamed(form);
    auto *box = control<TMemo>(shown, name);
    QVERIFY(bringUp(shown));
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));

    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Return);
    typeCharacters(box, QStringLiteral("строка"));
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Return);

    QCOMPARE(box->Lines(), QStringList({name, "строка", ""}));
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(shown));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
}

void PagesTest::longLineWrapsAtBoxWidth()
{
    auto *box = control<TMemo>(Form3, QStringLiteral("mmo2"));
    QVERIFY(bringUp(Form3));
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    // Far longer than the box is wide, and beyond any limit a box might set.
    const QString word = QStringLiteral("назначение ");
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += word;
    box->insertPlainText(text);
    QCOMPARE(box->Lines().size(), 1);
    QCOMPARE(box->toPlainText().size(), 4 + text.size());
    const QTextLayout *layout = box->document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 100);
    for (int i = 0; i < layout->lineCount(); ++i)
        QVERIFY(layout->lineAt(i).naturalTextWidth() <= box->viewport()->width());
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    QVERIFY(!box->verticalScrollBar()->isVisible());
}

void PagesTest::emptiedBoxHasNoLines()
{
    auto *box = control<TMemo>(Form4, QStringLiteral("mmo1"));
    QVERIFY(bringUp(Form4));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->Lines(), QStringList());
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->Lines(), QStringList({"", ""}));
}

void PagesTest::pasteInsertsPlainTextOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("plain text") << "min" << QString() << QStringList("mmo1min");
    QTest::newRow("two lines of Cyrillic") << "строка\nвторая" << QString() << QStringList({"mmo1строка", "вторая"});
    QTest::newRow("rich text with its plain text") << "x"
                                                   << "<b>x</b>" << QStringList("mmo1x");
    QTest::newRow("rich text alone") << QString() << "<b>x</b>" << QStringList("mmo1");
    QTest::newRow("nothing") << QString() << QString() << QStringList("mmo1");
}

void PagesTest::pasteInsertsPlainTextOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QStringList, lines);
    auto *box = control<TMemo>(Form2, QStringLiteral("mmo1"));
    QVERIFY(bringUp(Form2));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    auto *data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);

    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->Lines(), lines);
}

void PagesTest::typedTextSurvivesLeavingAndReturning_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("otherItem");
    QTest::newRow("Form2") << "Form2" << 0 << 1;
    QTest::newRow("Form3") << "Form3" << 1 << 2;
    QTest::newRow("Form4") << "Form4" << 2 << 0;
}

void PagesTest::typedTextSurvivesLeavingAndReturning()
{
    QFETCH(QString, form);
    QFETCH(int, item);
    QFETCH(int, otherItem);
    TForm *shown = formNamed(form);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::mouseClick(Form1->rg1->Item(item), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(shown, QStringLiteral("mmo1")));

    typeCharacters(QApplication::focusWidget(), QStringLiteral("Условие: "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    typeCharacters(QApplication::focusWidget(), QStringLiteral(" = min"));

    // Away by "Назад", by the close box, and back through the task choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    shown->Close();
    QTest::mouseClick(Form1->rg1->Item(otherItem), Qt::LeftButton);
    QVERIFY(bringUp(Form1));
    QTest::mouseClick(Form1->rg1->Item(item), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(shown));

    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo1"))->Lines(), QStringList("Условие: mmo1"));
    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo2"))->Lines(), QStringList("mmo2 = min"));
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(shown, QStringLiteral("btn2")));
}

void PagesTest::buttonsNavigate_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("target");
    const QList<std::array<QString, 3>> rows = {
        {"Form2", "btn1", "Form5"}, {"Form2", "btn2", "Form1"}, {"Form3", "btn1", "Form6"},
        {"Form3", "btn2", "Form1"}, {"Form4", "btn1", "Form7"}, {"Form4", "btn2", "Form1"},
    };
    for (const auto &[form, name, target] : rows) {
        for (const char *how : {"click", "Enter", "Space"}) {
            QTest::addRow("%s %s %s", qPrintable(form), qPrintable(name), how)
                << form << name << QString::fromLatin1(how) << target;
        }
    }
}

void PagesTest::buttonsNavigate()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, how);
    QFETCH(QString, target);
    TForm *shown = formNamed(form);
    auto *button = control<TBitBtn>(shown, name);
    QVERIFY(bringUp(shown));
    QVERIFY(bringUp(formNamed(target)));
    QVERIFY(bringUp(shown));

    if (how == QLatin1String("click")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        QTest::keyClick(button, how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space);
    }
    QVERIFY(QTest::qWaitForWindowActive(formNamed(target)));
    QVERIFY(shown->isVisible());
    QVERIFY(Form1->isVisible());
    QVERIFY(!Form8->isVisible());
}

void PagesTest::escapeGoesBackOnlyFromButtonsOfClassicalPage_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("back");
    const QList<std::pair<const char *, Qt::KeyboardModifiers>> held = {
        {"Esc", Qt::NoModifier},
        {"Shift+Esc", Qt::ShiftModifier},
        {"Ctrl+Esc", Qt::ControlModifier},
        {"Alt+Esc", Qt::AltModifier},
    };
    for (const QString &form : pageNames()) {
        for (const char *name : {"mmo1", "mmo2", "btn1", "btn2"}) {
            for (const auto &[keys, modifiers] : held) {
                const bool back = form == QLatin1String("Form2") && name[0] == 'b' && modifiers == Qt::NoModifier;
                QTest::addRow("%s %s %s", qPrintable(form), name, keys)
                    << form << QString::fromLatin1(name) << int(modifiers) << back;
            }
        }
    }
}

void PagesTest::escapeGoesBackOnlyFromButtonsOfClassicalPage()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, modifiers);
    QFETCH(bool, back);
    TForm *shown = formNamed(form);
    QWidget *focused = control<QWidget>(shown, name);
    int backClicks = 0;
    control<TBitBtn>(shown, QStringLiteral("btn2"))->OnClick = [&](TObject *) {
        ++backClicks;
        Form1->Show();
    };
    QVERIFY(bringUp(shown));
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QTest::keyClick(focused, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(backClicks, back ? 1 : 0);
    if (back)
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    else
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(shown));
    QVERIFY(shown->isVisible());
    QCOMPARE(control<TMemo>(shown, QStringLiteral("mmo1"))->Lines(), QStringList("mmo1"));
}

void PagesTest::smallerPageScrollsAndMovesNoControl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The controls reach 1137 x 577 on Form2, 1137 x 601 on Form3 and 1121 x 601 on Form4.
    QTest::newRow("Form2 as designed") << "Form2" << QSize(1160, 667) << false << false;
    QTest::newRow("Form2 just holding its controls") << "Form2" << QSize(1137, 577) << false << false;
    QTest::newRow("Form2 narrower") << "Form2" << QSize(1000, 667) << true << false;
    QTest::newRow("Form2 lower") << "Form2" << QSize(1160, 500) << false << true;
    QTest::newRow("Form2 small") << "Form2" << QSize(400, 300) << true << true;
    QTest::newRow("Form2 larger") << "Form2" << QSize(1500, 900) << false << false;
    QTest::newRow("Form3 one pixel too low") << "Form3" << QSize(1160, 600) << false << true;
    QTest::newRow("Form4 one pixel too narrow") << "Form4" << QSize(1120, 667) << true << false;
    QTest::newRow("Form4 small") << "Form4" << QSize(300, 200) << true << true;
}

void PagesTest::smallerPageScrollsAndMovesNoControl()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    TForm *shown = formNamed(form);
    QList<QRect> places;
    for (QWidget *child : shown->Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        places << child->geometry();
    QVERIFY(bringUp(shown));

    shown->resize(size);
    auto *area = shown->findChild<QScrollArea *>();
    QTRY_COMPARE(area->size(), size);
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), vertical);

    QList<QRect> after;
    for (QWidget *child : shown->Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        after << child->geometry();
    QCOMPARE(after, places);
    // Scrolled to the end, the farthest control comes into view.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QRect farthest = control<QWidget>(shown, QStringLiteral("btn1"))->geometry();
    QVERIFY(area->viewport()->rect().contains(
        QRect(shown->Client()->mapTo(area->viewport(), farthest.topLeft()), farthest.size())));
}

ASSIGNMENT_TEST_MAIN(PagesTest)
#include "PagesTest.moc"
