#pragma once

#include "TForm.h"

// The description page of the classical assignment problem.
class TForm2 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm2(TApplication *owner);
};

extern TForm2 *Form2;
