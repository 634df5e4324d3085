#pragma once

#include "TForm.h"

// The workspace of the classical assignment problem.
class TForm5 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm5(TApplication *owner);
};

extern TForm5 *Form5;
