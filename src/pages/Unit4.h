#pragma once

#include "TForm.h"

// The description page of the open assignment problem with prohibitions.
class TForm4 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm4(TApplication *owner);
};

extern TForm4 *Form4;
