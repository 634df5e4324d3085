#include "Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form2"), 192, 124, 1160, 667);
}
