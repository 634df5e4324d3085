#include "Unit4.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form4"), 192, 124, 1160, 667);
}
