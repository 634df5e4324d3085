#include "Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(TApplication *owner)
    : TForm(owner)
{
    SetWindow(QStringLiteral("Form6"), 171, 358, 1160, 667);
}
