#include "workspaces/Unit5.h"

#include "app/Unit1.h"
#include "matrixgrid/MatrixGrid.h"
#include "platform/look/Graphics.h"
#include "steps/Texts.h"
#include "workspaces/WorkspaceControls.h"
#include "workspaces/WorkspaceSteps.h"

int CostMatrix[MaxProblemSize + 1][MaxProblemSize + 1];
int AssignmentMatrix[MaxProblemSize + 1][MaxProblemSize + 1];

TForm5 *Form5 = nullptr;

namespace {

const ClassicalStores stores{CostMatrix, AssignmentMatrix};

} // namespace

TForm5::TForm5()
{
    SetWindow(QStringLiteral("Form5"), 192, 124, 1160, 667);

    lbl1 = CreateLabel(Client(), "lbl1", {0, 48, 358, 23}, QStringLiteral("Классическая задача о назначениях"),
                       Tahoma(19, fsBold));
    lbl2 =
        CreateLabel(Client(), "lbl2", {8, 80, 245, 19}, QStringLiteral("Число кандидатов/рабочих мест:"), Tahoma(16));
    lbl3 = CreateLabel(Client(), "lbl3", {8, 112, 122, 19}, QStringLiteral("Матрица затрат:"), Tahoma(16));
    lbl4 = CreateLabel(Client(), "lbl4", {608, 112, 188, 19}, QStringLiteral("Оптимальное назначение"), Tahoma(16));
    lbl5 = CreateLabel(Client(), "lbl5", {608, 72, 203, 19}, QStringLiteral("Значение целевой функции"), Tahoma(16));

    se1 = createSizeEdit(Client(), "se1", {296, 80, 89, 22});
    se1->OnChange = [this](TObject *sender) { se1Change(sender); };

    strngrd1 = Create<TStringGrid>(Client(), "strngrd1", {8, 136, 457, 369});
    strngrd1->SetOptions(goEditing);
    strngrd1->OnSetEditText = [this](TObject *sender, int col, int row, const QString &value) {
        strngrd1SetEditText(sender, col, row, value);
    };
    strngrd2 = Create<TStringGrid>(Client(), "strngrd2", {608, 144, 417, 361});

    btn1 = createWorkspaceButton(Client(), "btn1", {480, 256, 113, 41}, WorkspaceButton::Calculate);
    btn1->OnClick = [this](TObject *sender) { btn1Click(sender); };
    btn2 = createWorkspaceButton(Client(), "btn2", {520, 552, 137, 41}, WorkspaceButton::Clear);
    btn2->OnClick = [this](TObject *sender) { btn2Click(sender); };
    btn3 = createWorkspaceButton(Client(), "btn3", {688, 552, 377, 41}, WorkspaceButton::Return);
    btn3->OnClick = [this](TObject *sender) { btn3Click(sender); };

    edt1 = Create<TEdit>(Client(), "edt1", {824, 72, 89, 21});

    btn4 = createWorkspaceButton(Client(), "btn4", {480, 192, 113, 41}, WorkspaceButton::Fill);
    btn4->OnClick = [this](TObject *sender) { btn4Click(sender); };

    lbl2->SetFocusControl(se1);
    lbl3->SetFocusControl(strngrd1);
    lbl4->SetFocusControl(strngrd2);
    lbl5->SetFocusControl(edt1);

    steps = new WorkspaceSteps(this, optimum, Texts::ProblemClassical, {strngrd1, strngrd2});
}

void TForm5::btn3Click(TObject *)
{
    Form1->Show();
}

void TForm5::btn2Click(TObject *)
{
    optimum.Hide();
    ClearRows(strngrd1);
    ClearRows(strngrd2);
}

void TForm5::se1Change(TObject *)
{
    const int n = SizeValue(se1);
    optimum.Hide();
    SizeRows(strngrd1, n);
    SizeColumns(strngrd1, n);
    SizeRows(strngrd2, n);
    SizeColumns(strngrd2, n);
    edt1->setText(QString());
}

void TForm5::btn4Click(TObject *)
{
    optimum.Hide();
    FillRandom(strngrd1);
}

void TForm5::strngrd1SetEditText(TObject *, int, int, const QString &)
{
    optimum.Hide();
}

void TForm5::btn1Click(TObject *)
{
    Calculate();
}

void TForm5::Calculate()
{
    RunCalculation({strngrd1, nullptr, strngrd2, edt1}, solver, optimum, &stores);
}
