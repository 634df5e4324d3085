#include "steps/StepMatrixDelegate.h"

#include "steps/StepMatrixModel.h"
#include "steps/StepMatrixView.h"

#include <QPainter>

#include <algorithm>

namespace {

// How much of the text's colour a crossed line's band lays over the cell: twice where two lines cross.
constexpr int bandAlpha = 28;

} // namespace

void StepMatrixDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shown(option);
    const auto *view = qobject_cast<const StepMatrixView *>(option.widget);
    if (view && !view->KeyboardCame())
        shown.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, shown, index);

    const auto *model = static_cast<const StepMatrixModel *>(index.model());
    const StepTable::Cell &cell = model->cell(index);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect whole = option.rect;
    const QRectF r = QRectF(whole).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();

    if (cell.rowCrossed || cell.columnCrossed) {
        QColor band = ink;
        band.setAlpha(bandAlpha);
        if (cell.rowCrossed)
            painter->fillRect(whole, band);
        if (cell.columnCrossed)
            painter->fillRect(whole, band);
    }

    painter->setRenderHint(QPainter::Antialiasing, true);
    if (cell.prohibited) {
        painter->setPen(QPen(ink, 1));
        painter->drawLine(r.bottomLeft() + QPointF(4, -4), r.topRight() + QPointF(-4, 4));
    }
    if (cell.chosen) {
        painter->setPen(QPen(ink, 1.5));
        painter->drawRect(r.adjusted(3, 3, -3, -3));
    }
    if (cell.theta) {
        painter->setPen(QPen(ink, 1.5, Qt::DashLine));
        painter->drawRect(r.adjusted(3, 3, -3, -3));
    }
    painter->setRenderHint(QPainter::Antialiasing, false);

    // The lines stop short of the text's ink, as Qt centres it in the cell.
    const QFontMetrics &metrics = option.fontMetrics;
    const QRect glyphs = metrics.tightBoundingRect(cell.text);
    const int baseline = whole.top() + (whole.height() - metrics.height()) / 2 + metrics.ascent();
    const int left = whole.left() + (whole.width() - metrics.horizontalAdvance(cell.text)) / 2 + glyphs.left();
    const int gap = std::max(4, metrics.height() / 3);
    const QPen line(ink, 2);
    painter->setPen(line);
    const auto segment = [painter](QPoint from, QPoint to) {
        if (from.x() < to.x() || from.y() < to.y())
            painter->drawLine(from, to);
    };
    if (cell.rowCrossed) {
        const int y = whole.center().y();
        segment(QPoint(whole.left(), y), QPoint(left - gap, y));
        segment(QPoint(left + glyphs.width() + gap, y), QPoint(whole.right() + 1, y));
    }
    if (cell.columnCrossed) {
        const int x = whole.center().x();
        segment(QPoint(x, whole.top()), QPoint(x, baseline + glyphs.top() - gap));
        segment(QPoint(x, baseline + glyphs.bottom() + gap), QPoint(x, whole.bottom() + 1));
    }
    // The chain's line, thicker than a crossing's, from cell to cell in its order.
    if (cell.chainLinks != 0) {
        painter->setPen(QPen(ink, 3, Qt::SolidLine, Qt::FlatCap));
        const QPoint middle = whole.center();
        if (cell.chainLinks & StepTable::LinkUp)
            segment(QPoint(middle.x(), whole.top()), QPoint(middle.x(), baseline + glyphs.top() - gap));
        if (cell.chainLinks & StepTable::LinkDown)
            segment(QPoint(middle.x(), baseline + glyphs.bottom() + gap), QPoint(middle.x(), whole.bottom() + 1));
        if (cell.chainLinks & StepTable::LinkLeft)
            segment(QPoint(whole.left(), middle.y()), QPoint(left - gap, middle.y()));
        if (cell.chainLinks & StepTable::LinkRight)
            segment(QPoint(left + glyphs.width() + gap, middle.y()), QPoint(whole.right() + 1, middle.y()));
    }
    painter->restore();
}
