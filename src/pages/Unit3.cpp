#include "Unit3.h"

#include "Graphics.h"
#include "Unit1.h"
#include "Unit6.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form3"), 192, 124, 1160, 667);

    lbl1 = Create<TLabel>(Client(), "lbl1", {8, 8, 320, 23});
    lbl1->setFont(Tahoma(19, fsBold));
    lbl1->SetCaption(QStringLiteral("Открытая задача о назначениях"));

    lbl2 = Create<TLabel>(Client(), "lbl2", {8, 40, 114, 19});
    lbl2->setFont(Tahoma(16));
    lbl2->SetCaption(QStringLiteral("Условие задачи"));

    lbl3 = Create<TLabel>(Client(), "lbl3", {712, 40, 177, 19});
    lbl3->setFont(Tahoma(16));
    lbl3->SetCaption(QStringLiteral("Математическая модель"));

    mmo1 = Create<TMemo>(Client(), "mmo1", {8, 72, 649, 441});
    mmo1->SetLines({QStringLiteral("mmo1")});

    mmo2 = Create<TMemo>(Client(), "mmo2", {704, 72, 417, 441});
    mmo2->SetLines({QStringLiteral("mmo2")});

    btn1 = Create<TBitBtn>(Client(), "btn1", {1056, 568, 81, 33});
    btn1->setText(QStringLiteral("Далее"));
    btn1->SetGlyph(QStringLiteral(":/glyphs/next.bmp"));
    btn1->SetLayout(blGlyphRight);
    btn1->OnClick = [this](TObject *sender) { btn1Click(sender); };

    btn2 = Create<TBitBtn>(Client(), "btn2", {960, 568, 81, 33});
    btn2->setText(QStringLiteral("Назад"));
    btn2->SetGlyph(QStringLiteral(":/glyphs/back.bmp"));
    btn2->SetLayout(blGlyphLeft);
    btn2->OnClick = [this](TObject *sender) { btn2Click(sender); };

    setTabOrder(mmo1, mmo2);
    setTabOrder(mmo2, btn1);
    setTabOrder(btn1, btn2);
}

void TForm3::btn2Click(TObject *)
{
    Form1->Show();
}

void TForm3::btn1Click(TObject *)
{
    Form6->Show();
}
