#pragma once

#include "Classes.h"

#include <QPushButton>

// A push button with a caption; Enter or Space on the focused button presses it.
class TBitBtn final : public QPushButton
{
    Q_OBJECT

public:
    explicit TBitBtn(QWidget *parent);

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
