#pragma once

#include "steps/StepTable.h"

#include <QTableView>

class QAction;

// One step's matrix: every cell as wide as the widest text, the whole table shown (the page around it
// scrolls), the copy of the steps on its menu. It draws no focus frame until the keyboard comes into it, so
// that the only frames on a fresh step are the method's marks.
class StepMatrixView final : public QTableView
{
    Q_OBJECT

public:
    StepMatrixView(StepTable table, QAction *copy, QWidget *parent);

    // Whether the keyboard has moved into the table, by Tab or by a key in it.
    bool KeyboardCame() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keyboardCame();

    bool m_keyboardCame = false;
};
