#include "ProgramWindows.h"
#include "TestMain.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "platform/controls/TLabel.h"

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

} // namespace

// What the windows look like, measured on their pixels.
class LookTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth_data();
    void boldTitleDrawsHeavierThanRegularHeadingAtDesignedWidth();
    void regularTextIsDrawnOnceAsItsFontDrawsIt_data();
    void regularTextIsDrawnOnceAsItsFontDrawsIt();
    void checkAndRadioIndicatorsShowOnTheWindow_data();
    void checkAndRadioIndicatorsShowOnTheWindow();

private:
    std::unique_ptr<ProgramWindows> m_windows;
};

void LookTest::init()
{
    m_windows = std::make_unique<ProgramWindows>();
}

void LookTest::cleanup()
{
    m_windows.reset();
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

ASSIGNMENT_TEST_MAIN(LookTest)
#include "LookTest.moc"
