#include "Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(TApplication *owner)
    : TForm(owner)
{
    SetBorderless();
    SetWindow(QStringLiteral("Form8"), 314, 221, 807, 598);
    OnClick = [this](TObject *sender) { close(sender); };
    OnKeyPress = [this](TObject *sender, QChar &key) { close1(sender, key); };

    tmr1 = new TTimer(this, 5000);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->OnTimer = [this](TObject *sender) { close(sender); };
}

void TForm8::close(TObject *)
{
    Close();
}

void TForm8::close1(TObject *, QChar &)
{
    Close();
}
