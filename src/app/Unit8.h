#pragma once

#include "TForm.h"
#include "TTimer.h"

// The splash screen, shown once at start.
class TForm8 final : public TForm
{
    Q_OBJECT

public:
    explicit TForm8(TApplication *owner);

    TTimer *tmr1;

    void close(TObject *sender);
    void close1(TObject *sender, QChar &key);
};

extern TForm8 *Form8;
