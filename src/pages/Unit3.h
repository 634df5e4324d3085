#pragma once

#include "TForm.h"

// The description page of the open assignment problem.
class TForm3 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm3(TApplication *owner);
};

extern TForm3 *Form3;
