#include "Unit2.h"

#include "Graphics.h"
#include "Unit1.h"
#include "Unit5.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form2"), 192, 124, 1160, 667);

    lbl1 = Create<TLabel>(Client(), "lbl1", {16, 16, 358, 23});
    lbl1->setFont(Tahoma(19, fsBold));
    lbl1->SetCaption(QStringLiteral("Классическая задача о назначениях"));

    lbl2 = Create<TLabel>(Client(), "lbl2", {32, 56, 114, 19});
    lbl2->setFont(Tahoma(16));
    lbl2->SetCaption(QStringLiteral("Условие задачи"));

    lbl3 = Create<TLabel>(Client(), "lbl3", {792, 56, 177, 19});
    lbl3->setFont(Tahoma(16));
    lbl3->SetCaption(QStringLiteral("Математическая модель"));

    mmo1 = Create<TMemo>(Client(), "mmo1", {24, 88, 657, 361});
    mmo1->SetLines({QStringLiteral("mmo1")});

    mmo2 = Create<TMemo>(Client(), "mmo2", {792, 88, 313, 361});
    mmo2->SetLines({QStringLiteral("mmo2")});

    btn1 = Create<TBitBtn>(Client(), "btn1", {1040, 544, 97, 33});
    btn1->setText(QStringLiteral("Далее"));
    btn1->SetGlyph(QStringLiteral(":/glyphs/next.bmp"));
    btn1->SetLayout(blGlyphRight);
    btn1->OnClick = [this](TObject *sender) { btn1Click(sender); };

    btn2 = Create<TBitBtn>(Client(), "btn2", {928, 544, 89, 33});
    btn2->setText(QStringLiteral("Назад"));
    btn2->SetGlyph(QStringLiteral(":/glyphs/back.bmp"));
    btn2->SetLayout(blGlyphLeft);
    btn2->SetCancel(true);
    btn2->OnClick = [this](TObject *sender) { btn2Click(sender); };

    setTabOrder(mmo1, mmo2);
    setTabOrder(mmo2, btn1);
    setTabOrder(btn1, btn2);
}

void TForm2::btn2Click(TObject *)
{
    Form1->Show();
}

void TForm2::btn1Click(TObject *)
{
    Form5->Show();
}
