#pragma once

#include "hungarian/Steps.h"
#include "matrixgrid/Calculation.h"
#include "platform/application/TForm.h"

#include <QPointer>

#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;
class QVBoxLayout;

// The Hungarian method on the problem a workspace calculated, step by step: one step at a time with
// «Назад» and «Далее», or every step on one page that scrolls. Each step is its heading, its lines and its
// matrix, a table whose crossed lines are drawn through the cells and whose marks stand in the cells' texts.
// It shows the steps of the workspace's problem only while the workspace keeps it: once the problem changes,
// it says so and shows no steps until the next calculation.
class TStepsForm final : public TForm
{
    Q_OBJECT

public:
    TStepsForm();
    ~TStepsForm() override;

    // Builds the steps of the problem of the source (a workspace), named in the caption, and shows them from
    // the first; the window comes to the front.
    void Open(const CalculatedProblem &problem, const QString &problemName, const QObject *source);
    // The same steps anew for the source's new problem, where the window shows the source's: it stays where
    // it is in the stacking.
    void Renew(const CalculatedProblem &problem, const QObject *source);
    // The source's problem is gone: no steps are shown, and the window says why.
    void Forget(const QObject *source);
    // The workspace the steps are of, while the window shows them or says they are gone.
    const QObject *Source() const;

    int StepCount() const;
    int CurrentStep() const;
    const assignment::hungarian::Steps &ShownSteps() const;
    // The table of a step, and the label holding its lines.
    QTableView *StepMatrix(int index) const;
    QLabel *StepLines(int index) const;
    // The line that says the steps are gone, shown in their place.
    QLabel *GoneLine() const;

    // The form of the method the steps are shown in; the choice holds for the rest of the run.
    assignment::hungarian::Form MethodForm() const;
    void SetMethodForm(assignment::hungarian::Form form);

    void Back();
    void Next();
    void SetAllSteps(bool all);
    // Every step on the clipboard, as text and as HTML.
    void CopySteps();

    QRadioButton *rbLines;
    QRadioButton *rbStars;
    QPushButton *btnBack;
    QPushButton *btnNext;
    QCheckBox *chkAll;
    QPushButton *btnCopy;
    QPushButton *btnClose;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void build(const CalculatedProblem &problem);
    void goTo(int index);
    void showCurrent();
    void clearSteps();

    struct Panel
    {
        QWidget *widget;
        QLabel *lines;
        QTableView *matrix;
    };

    assignment::hungarian::Form m_form = assignment::hungarian::Form::CoveringLines;
    // The problem the steps are of, while they are shown, to show them again in the other form.
    std::optional<CalculatedProblem> m_problem;
    assignment::hungarian::Steps m_steps;
    std::vector<Panel> m_panels;
    int m_current = 0;
    const QObject *m_source = nullptr;
    QScrollArea *m_area;
    QWidget *m_page;
    QVBoxLayout *m_pageLayout;
    QLabel *m_gone;
    QAction *m_copy;
    // The window the steps were opened from, which has the keyboard back when they close.
    QPointer<QWidget> m_opener;
};

// The window of the steps, made on its first opening.
extern TStepsForm *FormSteps;

// Shows the steps of the problem of the source, named in the caption, making the window first where there is
// none yet.
void ShowSteps(const CalculatedProblem &problem, const QString &problemName, const QObject *source);
