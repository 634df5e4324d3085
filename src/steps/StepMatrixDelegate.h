#pragma once

#include <QStyledItemDelegate>

// The cell as Qt draws it, and over it in the text's colour what the method marked: a band with a line along
// each crossed row and column, broken where the text stands so that no digit is crossed; a frame round a
// chosen element; a frame of dashes round θ; a stroke through an entered prohibited pair; the chain of the starred
// and primed form as a thick line from cell to cell, broken at the texts as the crossings are. The focus frame only
// once the keyboard has come into the table (StepMatrixView).
class StepMatrixDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
