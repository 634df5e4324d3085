#include "Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form7"), 225, 329, 1279, 667);
}
