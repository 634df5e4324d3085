#pragma once

#include "TForm.h"

// The workspace of the assignment problem with prohibitions.
class TForm7 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm7(TApplication *owner);
};

extern TForm7 *Form7;
