#include "workspaces/WorkspaceSteps.h"

#include "hungarian/Steps.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TApplication.h"
#include "platform/application/TForm.h"
#include "platform/grid/TStringGrid.h"
#include "steps/StepsForm.h"
#include "steps/Texts.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace {

bool offered(const CalculatedProblem *problem)
{
    return problem && assignment::hungarian::stepsOffered(problem->rows, problem->cols);
}

// Too large for steps: a problem whose larger count is beyond the steps' side.
bool tooLarge(const CalculatedProblem *problem)
{
    return problem && std::max(problem->rows, problem->cols) > assignment::hungarian::maxSide;
}

bool showsStepsOf(const QObject *source)
{
    return FormSteps && FormSteps->Source() == source;
}

} // namespace

WorkspaceSteps::WorkspaceSteps(TForm *form, OptimumHighlight &optimum, QStringView problemName,
                               std::initializer_list<TStringGrid *> grids)
    : QObject(form)
    , m_optimum(optimum)
    , m_problemName(problemName.toString())
    , m_menu(new QMenu(form))
    , m_item(new QAction(Texts::StepsItem.toString(), m_menu))
{
    m_menu->setObjectName(QStringLiteral("stepsMenu"));
    m_item->setObjectName(QStringLiteral("stepsItem"));
    // The key is shown beside the item; the window's own shortcut below is what takes it.
    m_item->setShortcut(QKeySequence(Qt::Key_F7));
    m_item->setShortcutContext(Qt::WidgetShortcut);
    m_menu->addAction(m_item);
    connect(m_menu, &QMenu::aboutToShow, this, &WorkspaceSteps::Update);
    connect(m_item, &QAction::triggered, this, [this] { Application->Dispatch([this] { Open(); }); });
    auto *key = new QShortcut(QKeySequence(Qt::Key_F7), form);
    connect(key, &QShortcut::activated, this, [this] { Application->Dispatch([this] { Open(); }); });
    for (TStringGrid *grid : grids)
        grid->SetPopupMenu(m_menu);
    optimum.SetOnChange([this] { problemChanged(); });
    form->installEventFilter(this);
    Update();
}

QMenu *WorkspaceSteps::Menu() const
{
    return m_menu;
}

QAction *WorkspaceSteps::Item() const
{
    return m_item;
}

void WorkspaceSteps::Update()
{
    const CalculatedProblem *problem = m_optimum.Problem();
    m_item->setEnabled(offered(problem));
    if (!problem)
        m_item->setText(Texts::StepsNotYet.toString());
    else if (tooLarge(problem))
        m_item->setText(Texts::StepsTooLarge.toString().arg(assignment::hungarian::maxSide));
    else
        m_item->setText(Texts::StepsItem.toString());
}

void WorkspaceSteps::Open()
{
    const CalculatedProblem *problem = m_optimum.Problem();
    if (offered(problem))
        ShowSteps(*problem, m_problemName, this);
}

bool WorkspaceSteps::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden by the program (its «Назад», the task choice), not by the desktop minimizing it.
    if (event->type() == QEvent::Hide && !event->spontaneous() && showsStepsOf(this) && FormSteps->isVisible())
        FormSteps->Close();
    return QObject::eventFilter(watched, event);
}

void WorkspaceSteps::problemChanged()
{
    Update();
    if (!showsStepsOf(this))
        return;
    const CalculatedProblem *problem = m_optimum.Problem();
    if (offered(problem))
        FormSteps->Renew(*problem, this);
    else
        FormSteps->Forget(this);
}
