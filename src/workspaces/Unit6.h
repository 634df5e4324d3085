#pragma once

#include "TForm.h"

// The workspace of the open assignment problem.
class TForm6 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm6(TApplication *owner);
};

extern TForm6 *Form6;
