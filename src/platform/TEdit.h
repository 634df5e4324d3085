#pragma once

#include "Classes.h"

#include <QLineEdit>

// A plain one-line edit box.
class TEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent);
};
