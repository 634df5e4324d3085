#include "steps/StepsForm.h"

#include "platform/application/TApplication.h"
#include "platform/look/Graphics.h"
#include "steps/StepMatrixView.h"
#include "steps/StepTable.h"
#include "steps/StepsCopy.h"
#include "steps/Texts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

TStepsForm *FormSteps = nullptr;

namespace {

constexpr int textHeight = 15;
// The least the window's page shrinks to before the window scrolls it as a whole.
constexpr QSize smallestPage(480, 320);

QLabel *createText(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QPushButton *createButton(QWidget *parent, const char *name, QStringView caption)
{
    auto *button = new QPushButton(caption.toString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(Tahoma(textHeight));
    button->setAutoDefault(false);
    return button;
}

void addShortcuts(QWidget *window, std::initializer_list<QKeySequence> keys, const std::function<void()> &run)
{
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [run] { Application->Dispatch(run); });
    }
}

} // namespace

TStepsForm::TStepsForm()
{
    SetWindow(Texts::StepsCaption.toString(), 350, 140, 900, 720);

    m_copy = new QAction(Texts::StepsCopy.toString(), this);
    m_copy->setShortcuts({QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    m_copy->setShortcutContext(Qt::WindowShortcut);
    connect(m_copy, &QAction::triggered, this, [this] { Application->Dispatch([this] { CopySteps(); }); });
    addAction(m_copy);

    auto *layout = new QVBoxLayout(Client());
    auto *forms = new QHBoxLayout;
    auto *formsLabel =
        createText(Client(), "lblForm", Texts::FormsName.toString() + QLatin1Char(':'), Tahoma(textHeight));
    formsLabel->setWordWrap(false);
    rbLines = new QRadioButton(Texts::FormLines.toString(), Client());
    rbLines->setObjectName(QStringLiteral("rbLines"));
    rbStars = new QRadioButton(Texts::FormStars.toString(), Client());
    rbStars->setObjectName(QStringLiteral("rbStars"));
    auto *formGroup = new QButtonGroup(this);
    for (QRadioButton *item : {rbLines, rbStars}) {
        item->setFont(Tahoma(textHeight));
        formGroup->addButton(item);
    }
    rbLines->setChecked(true);
    // Tab stops at the form chosen, as it does in a group of radio buttons; the arrow keys go to the other.
    rbStars->setFocusPolicy(Qt::ClickFocus);
    formsLabel->setBuddy(rbLines);
    forms->addWidget(formsLabel);
    forms->addWidget(rbLines);
    forms->addWidget(rbStars);
    forms->addStretch(1);
    layout->addLayout(forms);
    m_area = new QScrollArea(Client());
    m_area->setFocusPolicy(Qt::NoFocus);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_page = new QWidget;
    m_page->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_page->addAction(m_copy);
    m_pageLayout = new QVBoxLayout(m_page);
    m_gone = createText(m_page, "gone", Texts::StepsGone.toString(), Tahoma(textHeight));
    m_gone->hide();
    m_pageLayout->addWidget(m_gone);
    m_pageLayout->addStretch(1);
    m_area->setWidget(m_page);
    layout->addWidget(m_area, 1);

    auto *buttons = new QHBoxLayout;
    btnBack = createButton(Client(), "btnBack", Texts::StepsBack);
    btnNext = createButton(Client(), "btnNext", Texts::StepsNext);
    chkAll = new QCheckBox(Texts::StepsAll.toString(), Client());
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setFont(Tahoma(textHeight));
    btnCopy = createButton(Client(), "btnCopy", Texts::StepsCopy);
    btnClose = createButton(Client(), "btnClose", Texts::StepsClose);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addSpacing(16);
    buttons->addWidget(chkAll);
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(rbStars, &QRadioButton::toggled, this, [this](bool stars) {
        Application->Dispatch([this, stars] {
            SetMethodForm(stars ? assignment::hungarian::Form::StarsAndPrimes
                                : assignment::hungarian::Form::CoveringLines);
        });
    });
    connect(btnBack, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { Back(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { Next(); }); });
    connect(chkAll, &QCheckBox::toggled, this,
            [this](bool all) { Application->Dispatch([this, all] { SetAllSteps(all); }); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { CopySteps(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { Close(); }); });
    addShortcuts(this, {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Left)}, [this] { Back(); });
    addShortcuts(this, {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Right)}, [this] { Next(); });
    addShortcuts(this, {QKeySequence(Qt::Key_Escape)}, [this] { Close(); });

    // The page of steps fits itself to the window, which the work area may make smaller than designed.
    OnShow = [this](TObject *) { Client()->setMinimumSize(smallestPage); };
}

TStepsForm::~TStepsForm()
{
    // The next application makes the window anew.
    if (FormSteps == this)
        FormSteps = nullptr;
}

void TStepsForm::Open(const CalculatedProblem &problem, const QString &problemName, const QObject *source)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != this)
        m_opener = active;
    m_source = source;
    setWindowTitle(Texts::StepsCaptionOf.toString().arg(Texts::StepsCaption.toString(), problemName));
    build(problem);
    Show();
    if (!m_panels.empty())
        m_panels.front().matrix->setFocus(Qt::OtherFocusReason);
}

void TStepsForm::Renew(const CalculatedProblem &problem, const QObject *source)
{
    if (source != m_source || !isVisible())
        return;
    const bool focusInSteps = m_page->isAncestorOf(focusWidget());
    build(problem);
    if (focusInSteps && !m_panels.empty())
        m_panels.front().matrix->setFocus(Qt::OtherFocusReason);
}

void TStepsForm::Forget(const QObject *source)
{
    if (source != m_source || m_panels.empty())
        return;
    const bool focusInSteps = m_page->isAncestorOf(focusWidget());
    clearSteps();
    m_steps = assignment::hungarian::Steps();
    m_problem.reset();
    m_current = 0;
    m_gone->show();
    showCurrent();
    if (focusInSteps)
        btnClose->setFocus(Qt::OtherFocusReason);
}

const QObject *TStepsForm::Source() const
{
    return m_source;
}

void TStepsForm::build(const CalculatedProblem &problem)
{
    m_steps =
        assignment::hungarian::buildSteps(problem.rows, problem.cols, problem.costs.data(),
                                          problem.prohibited.empty() ? nullptr : problem.prohibited.data(),
                                          problem.columnOfRow.empty() ? nullptr : problem.columnOfRow.data(), m_form);
    m_problem = problem;
    clearSteps();
    m_gone->hide();
    const QFont headingFont = Tahoma(textHeight + 2, fsBold);
    const QFont textFont = Tahoma(textHeight);
    for (int i = 0; i < int(m_steps.steps.size()); ++i) {
        StepTable table = MakeStepTable(m_steps, i);
        auto *widget = new QWidget(m_page);
        auto *panel = new QVBoxLayout(widget);
        panel->setContentsMargins(0, 0, 0, 12);
        panel->addWidget(createText(widget, "heading", table.heading, headingFont));
        QLabel *lines = createText(widget, "lines", table.lines.join(QLatin1Char('\n')), textFont);
        panel->addWidget(lines);
        auto *matrix = new StepMatrixView(std::move(table), m_copy, widget);
        panel->addWidget(matrix, 0, Qt::AlignLeft);
        m_pageLayout->insertWidget(m_pageLayout->count() - 1, widget);
        m_panels.push_back({widget, lines, matrix});
    }
    // Tab goes from the choice of form through the steps' tables to the buttons, as they stand on the page.
    QWidget *previous = rbStars;
    for (const Panel &panel : m_panels) {
        setTabOrder(previous, panel.matrix);
        previous = panel.matrix;
    }
    setTabOrder(previous, btnBack);
    m_current = 0;
    showCurrent();
}

int TStepsForm::StepCount() const
{
    return int(m_panels.size());
}

int TStepsForm::CurrentStep() const
{
    return m_current;
}

const assignment::hungarian::Steps &TStepsForm::ShownSteps() const
{
    return m_steps;
}

QTableView *TStepsForm::StepMatrix(int index) const
{
    return m_panels.at(size_t(index)).matrix;
}

QLabel *TStepsForm::StepLines(int index) const
{
    return m_panels.at(size_t(index)).lines;
}

QLabel *TStepsForm::GoneLine() const
{
    return m_gone;
}

void TStepsForm::hideEvent(QHideEvent *event)
{
    TForm::hideEvent(event);
    // A desktop need not activate any window when one closes.
    if (!event->spontaneous() && m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

assignment::hungarian::Form TStepsForm::MethodForm() const
{
    return m_form;
}

void TStepsForm::SetMethodForm(assignment::hungarian::Form form)
{
    const bool stars = form == assignment::hungarian::Form::StarsAndPrimes;
    if (rbStars->isChecked() != stars)
        (stars ? rbStars : rbLines)->setChecked(true);
    rbLines->setFocusPolicy(stars ? Qt::ClickFocus : Qt::StrongFocus);
    rbStars->setFocusPolicy(stars ? Qt::StrongFocus : Qt::ClickFocus);
    if (form == m_form)
        return;
    m_form = form;
    // The same problem from its first step, in the other form; the keyboard stays on the choice.
    if (m_problem) {
        const CalculatedProblem problem = *m_problem;
        build(problem);
    }
}

void TStepsForm::Back()
{
    goTo(m_current - 1);
}

void TStepsForm::Next()
{
    goTo(m_current + 1);
}

void TStepsForm::SetAllSteps(bool all)
{
    if (chkAll->isChecked() != all)
        chkAll->setChecked(all);
    showCurrent();
}

void TStepsForm::CopySteps()
{
    // Steps that are gone are copied no more than shown.
    if (m_panels.empty())
        return;
    auto *copied = new QMimeData;
    copied->setText(StepsAsText(m_steps));
    copied->setHtml(StepsAsHtml(m_steps));
    QGuiApplication::clipboard()->setMimeData(copied);
}

void TStepsForm::goTo(int index)
{
    if (index < 0 || index >= StepCount() || index == m_current)
        return;
    // The focus stays where it was, unless it was in the step that goes out of sight.
    const bool inStep = m_panels[size_t(m_current)].widget->isAncestorOf(focusWidget());
    m_current = index;
    showCurrent();
    if (inStep || !focusWidget() || !focusWidget()->isEnabled())
        m_panels[size_t(m_current)].matrix->setFocus(Qt::OtherFocusReason);
}

void TStepsForm::showCurrent()
{
    const bool all = chkAll->isChecked();
    for (size_t i = 0; i < m_panels.size(); ++i)
        m_panels[i].widget->setVisible(all || int(i) == m_current);
    btnBack->setEnabled(m_current > 0);
    btnNext->setEnabled(m_current + 1 < StepCount());
    chkAll->setEnabled(!m_panels.empty());
    btnCopy->setEnabled(!m_panels.empty());
    m_copy->setEnabled(!m_panels.empty());
    if (!m_panels.empty()) {
        if (all) {
            m_page->adjustSize();
            m_area->ensureWidgetVisible(m_panels[size_t(m_current)].widget, 0, 0);
        } else {
            m_area->ensureVisible(0, 0);
        }
    }
}

void TStepsForm::clearSteps()
{
    for (const Panel &panel : m_panels)
        delete panel.widget;
    m_panels.clear();
}

void ShowSteps(const CalculatedProblem &problem, const QString &problemName, const QObject *source)
{
    if (!FormSteps)
        Application->CreateForm(FormSteps);
    FormSteps->Open(problem, problemName, source);
}
