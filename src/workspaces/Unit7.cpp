#include "workspaces/Unit7.h"

#include "app/Unit1.h"
#include "matrixgrid/MatrixGrid.h"
#include "platform/look/Graphics.h"
#include "steps/Texts.h"
#include "workspaces/WorkspaceControls.h"
#include "workspaces/WorkspaceSteps.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7()
{
    SetWindow(QStringLiteral("Form7"), 225, 329, 1279, 667);

    lbl1 = CreateLabel(Client(), "lbl1", {8, 32, 344, 23}, QStringLiteral("Задача о назначениях с запретами"),
                       Tahoma(19, fsBold));
    lbl2 = CreateLabel(Client(), "lbl2", {16, 72, 140, 19}, QStringLiteral("Число кандидатов:"), Tahoma(16));
    lbl3 = CreateLabel(Client(), "lbl3", {16, 104, 154, 19}, QStringLiteral("Число рабочих мест:"), Tahoma(16));
    lbl4 = CreateLabel(Client(), "lbl4", {16, 152, 116, 19}, QStringLiteral("Матрица затрат"), Tahoma(16));
    lbl5 = CreateLabel(Client(), "lbl5", {400, 152, 134, 19}, QStringLiteral("Матрица запретов"), Tahoma(16));
    lbl6 = CreateLabel(Client(), "lbl6", {800, 152, 188, 19}, QStringLiteral("Оптимальное назначение"), Tahoma(16));
    lbl7 = CreateLabel(Client(), "lbl7", {696, 64, 203, 19}, QStringLiteral("Значение целевой функции"), Tahoma(16));

    se2 = createSizeEdit(Client(), "se2", {192, 104, 73, 22});
    se2->OnChange = [this](TObject *sender) { se2Change(sender); };

    strngrd1 = Create<TStringGrid>(Client(), "strngrd1", {16, 184, 369, 321});
    strngrd2 = Create<TStringGrid>(Client(), "strngrd2", {400, 184, 385, 321});
    strngrd2->OnDblClick = [this](TObject *sender) { strngrd2DblClick(sender); };
    strngrd2->OnKeyPress = [this](TObject *sender, QChar &key) { strngrd2KeyPress(sender, key); };
    strngrd3 = Create<TStringGrid>(Client(), "strngrd3", {800, 184, 377, 321});

    btn1 = createWorkspaceButton(Client(), "btn1", {344, 552, 121, 41}, WorkspaceButton::Calculate);
    btn1->OnClick = [this](TObject *sender) { btn1Click(sender); };
    btn2 = createWorkspaceButton(Client(), "btn2", {480, 552, 121, 41}, WorkspaceButton::Clear);
    btn2->OnClick = [this](TObject *sender) { btn2Click(sender); };
    btn3 = createWorkspaceButton(Client(), "btn3", {616, 552, 281, 41}, WorkspaceButton::Return);
    btn3->OnClick = [this](TObject *sender) { btn3Click(sender); };

    edt1 = Create<TEdit>(Client(), "edt1", {928, 64, 121, 21});

    btn4 = createWorkspaceButton(Client(), "btn4", {224, 552, 105, 41}, WorkspaceButton::Fill);
    btn4->OnClick = [this](TObject *sender) { btn4Click(sender); };

    // Last in the keyboard order, though it stands above se2.
    se1 = createSizeEdit(Client(), "se1", {192, 72, 73, 22});
    se1->OnChange = [this](TObject *sender) { se1Change(sender); };

    lbl2->SetFocusControl(se1);
    lbl3->SetFocusControl(se2);
    lbl4->SetFocusControl(strngrd1);
    lbl5->SetFocusControl(strngrd2);
    lbl6->SetFocusControl(strngrd3);
    lbl7->SetFocusControl(edt1);

    steps = new WorkspaceSteps(this, optimum, Texts::ProblemProhibitions, {strngrd1, strngrd3});
}

void TForm7::btn3Click(TObject *)
{
    Form1->Show();
}

void TForm7::btn4Click(TObject *)
{
    optimum.Hide();
    FillRandom(strngrd1);
}

void TForm7::btn2Click(TObject *)
{
    optimum.Hide();
    ClearRows(strngrd1);
    ClearRows(strngrd2);
    // The prohibitions of the cleared rows are gone, with their shading; those of rows beyond the count stay.
    strngrd1->ClearRowStyles(1, strngrd2->RowCount() - 1);
    ClearRows(strngrd3);
}

void TForm7::se1Change(TObject *)
{
    const int n = SizeValue(se1);
    optimum.Hide();
    SizeRows(strngrd1, n);
    SizeRows(strngrd2, n);
    SizeRows(strngrd3, n);
}

void TForm7::se2Change(TObject *)
{
    const int m = SizeValue(se2);
    optimum.Hide();
    SizeColumns(strngrd1, m);
    SizeColumns(strngrd2, m);
    SizeColumns(strngrd3, m);
}

void TForm7::btn1Click(TObject *)
{
    RunCalculation({strngrd1, strngrd2, strngrd3, edt1}, solver, optimum);
}

void TForm7::strngrd2DblClick(TObject *)
{
    toggleProhibition();
}

void TForm7::strngrd2KeyPress(TObject *, QChar &key)
{
    if (key == QLatin1Char(' '))
        toggleProhibition();
}

void TForm7::toggleProhibition()
{
    const int col = strngrd2->Col();
    const int row = strngrd2->Row();
    // Number cells and the corner stay as they are.
    if (col < 1 || row < 1)
        return;
    optimum.Hide();
    const bool prohibited = strngrd2->Cells(col, row) == QLatin1String(ProhibitionMark);
    strngrd2->SetCell(col, row, prohibited ? QString() : QString::fromLatin1(ProhibitionMark));
    // The cost cell of a prohibited pair is shaded for as long as the pair stays prohibited.
    strngrd1->SetCellStyle(col, row, prohibited ? csPlain : ProhibitedStyle);
}
