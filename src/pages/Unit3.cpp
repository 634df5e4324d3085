#include "Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form3"), 192, 124, 1160, 667);
}
