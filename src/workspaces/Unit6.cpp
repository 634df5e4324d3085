#include "workspaces/Unit6.h"

#include "app/Unit1.h"
#include "matrixgrid/MatrixGrid.h"
#include "platform/look/Graphics.h"
#include "steps/Texts.h"
#include "workspaces/WorkspaceControls.h"
#include "workspaces/WorkspaceSteps.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6()
{
    SetWindow(QStringLiteral("Form6"), 171, 358, 1160, 667);

    lbl1 = CreateLabel(Client(), "lbl1", {8, 40, 320, 23}, QStringLiteral("Открытая задача о назначениях"),
                       Tahoma(19, fsBold));
    lbl2 = CreateLabel(Client(), "lbl2", {8, 72, 140, 19}, QStringLiteral("Число кандидатов:"), Tahoma(16));
    lbl3 = CreateLabel(Client(), "lbl3", {8, 104, 154, 19}, QStringLiteral("Число рабочих мест:"), Tahoma(16));
    lbl4 = CreateLabel(Client(), "lbl4", {8, 152, 116, 19}, QStringLiteral("Матрица затрат"), Tahoma(16));
    lbl5 = CreateLabel(Client(), "lbl5", {624, 152, 188, 19}, QStringLiteral("Оптимальное назначение"), Tahoma(16));
    lbl6 = CreateLabel(Client(), "lbl6", {656, 72, 203, 19}, QStringLiteral("Значение целевой функции"), Tahoma(16));

    se1 = createSizeEdit(Client(), "se1", {208, 72, 105, 22});
    se1->OnChange = [this](TObject *sender) { se1Change(sender); };
    se2 = createSizeEdit(Client(), "se2", {208, 104, 105, 22});
    se2->OnChange = [this](TObject *sender) { se2Change(sender); };

    strngrd1 = Create<TStringGrid>(Client(), "strngrd1", {8, 184, 481, 361});
    strngrd2 = Create<TStringGrid>(Client(), "strngrd2", {624, 184, 465, 361});

    btn1 = createWorkspaceButton(Client(), "btn1", {504, 288, 105, 41}, WorkspaceButton::Calculate);
    btn1->OnClick = [this](TObject *sender) { btn1Click(sender); };
    btn2 = createWorkspaceButton(Client(), "btn2", {504, 576, 129, 33}, WorkspaceButton::Clear);
    btn2->OnClick = [this](TObject *sender) { btn2Click(sender); };
    btn3 = createWorkspaceButton(Client(), "btn3", {688, 576, 329, 33}, WorkspaceButton::Return);
    btn3->OnClick = [this](TObject *sender) { btn3Click(sender); };

    edt1 = Create<TEdit>(Client(), "edt1", {888, 72, 105, 21});

    btn4 = createWorkspaceButton(Client(), "btn4", {504, 240, 105, 33}, WorkspaceButton::Fill);
    btn4->OnClick = [this](TObject *sender) { btn4Click(sender); };

    lbl2->SetFocusControl(se1);
    lbl3->SetFocusControl(se2);
    lbl4->SetFocusControl(strngrd1);
    lbl5->SetFocusControl(strngrd2);
    lbl6->SetFocusControl(edt1);

    steps = new WorkspaceSteps(this, optimum, Texts::ProblemOpen, {strngrd1, strngrd2});
}

void TForm6::btn3Click(TObject *)
{
    Form1->Show();
}

void TForm6::btn4Click(TObject *)
{
    optimum.Hide();
    FillRandom(strngrd1);
}

void TForm6::btn2Click(TObject *)
{
    optimum.Hide();
    ClearRows(strngrd1);
    ClearRows(strngrd2);
}

void TForm6::se1Change(TObject *)
{
    const int n = SizeValue(se1);
    optimum.Hide();
    SizeRows(strngrd1, n);
    SizeRows(strngrd2, n);
}

void TForm6::se2Change(TObject *)
{
    const int m = SizeValue(se2);
    optimum.Hide();
    SizeColumns(strngrd1, m);
    SizeColumns(strngrd2, m);
}

void TForm6::btn1Click(TObject *)
{
    RunCalculation({strngrd1, nullptr, strngrd2, edt1}, solver, optimum);
}
