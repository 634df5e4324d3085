#include "Unit5.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form5"), 192, 124, 1160, 667);
}
