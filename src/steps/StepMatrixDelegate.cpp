/*
 * Paints one matrix cell in layers, each over the one before: the base delegate's background and
 * text, translucent bands, thin strokes and frames, then the crossing lines and the chain. What to
 * mark comes from the StepTable::Cell that the model hands out for the index, and whether a focus
 * frame may show comes from the view. The lines are cut around the text by working out where the
 * base class has just put it, so the font, alignment and text used here must match what the model
 * returns from data(). The painter's state is saved after the base class has drawn and restored at
 * the end, so no pen or render hint leaks into the next cell.
 */
#include "steps/StepMatrixDelegate.h"

#include "steps/StepMatrixModel.h"
#include "steps/StepMatrixView.h"

#include <QPainter>

#include <algorithm>

namespace {

// How much of the text's colour a crossed line's band lays over the cell: twice where two lines cross.
constexpr int bandAlpha = 28;
// How far inside its cell a chain's frame stands.
constexpr int chainInset = 4;

} // namespace

void StepMatrixDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem shown(option);
    const auto *view = qobject_cast<const StepMatrixView *>(option.widget);
    // With the focus state cleared the style draws no focus frame. If the widget is not a
    // StepMatrixView the cast gives null and the state stays as it came.
    if (view && !view->KeyboardCame())
        shown.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, shown, index);

    // The cast is unchecked: the index has to come straight from a StepMatrixModel, not from a
    // proxy model placed in between.
    const auto *model = static_cast<const StepMatrixModel *>(index.model());
    const StepTable::Cell &cell = model->cell(index);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect whole = option.rect;
    // Half a pixel inwards puts a one pixel pen on pixel centres, so antialiasing does not smear
    // it over two rows.
    const QRectF r = QRectF(whole).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();

    if (cell.rowCrossed || cell.columnCrossed) {
        QColor band = ink;
        band.setAlpha(bandAlpha);
        // Two separate fills rather than one for either flag: at a crossing the second lies over
        // the first, giving an opacity of about 53 of 255 instead of 28.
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
    // The rectangle is relative to the text's origin on the baseline, so its top is normally
    // negative and has to be added to the baseline, not to the cell's top.
    const QRect glyphs = metrics.tightBoundingRect(cell.text);
    const int baseline = whole.top() + (whole.height() - metrics.height()) / 2 + metrics.ascent();
    const int left = whole.left() + (whole.width() - metrics.horizontalAdvance(cell.text)) / 2 + glyphs.left();
    // With a font 18 high the gap is 6; ink that starts 23 from the cell's left edge then lets the
    // line run to 17.
    const int gap = std::max(4, metrics.height() / 3);
    const QPen line(ink, 2);
    painter->setPen(line);
    // Drops a piece whose end does not lie beyond its start, as happens when text and gap fill the
    // cell; drawn backwards it would run through the digits.
    const auto segment = [painter](QPoint from, QPoint to) {
        if (from.x() < to.x() || from.y() < to.y())
            painter->drawLine(from, to);
    };
    if (cell.rowCrossed) {
        const int y = whole.center().y();
        segment(QPoint(whole.left(), y), QPoint(left - gap, y));
        // QRect::right() is the last pixel inside, so one more reaches the next cell and the line
        // has no break at the border.
        segment(QPoint(left + glyphs.width() + gap, y), QPoint(whole.right() + 1, y));
    }
    if (cell.columnCrossed) {
        const int x = whole.center().x();
        segment(QPoint(x, whole.top()), QPoint(x, baseline + glyphs.top() - gap));
        segment(QPoint(x, baseline + glyphs.bottom() + gap), QPoint(x, whole.bottom() + 1));
    }
    // The chain: a rounded frame round each of its cells, and a thick line from frame to frame in its order,
    // broken at the texts of the cells it passes.
    if (cell.chainOrder > 0) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ink, 2));
        painter->drawRoundedRect(r.adjusted(chainInset, chainInset, -chainInset, -chainInset), 6, 6);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    if (cell.chainLinks != 0) {
        // The flat cap ends the line exactly at its end point; Qt's default square cap would push
        // it half a width into the frame or the gap.
        painter->setPen(QPen(ink, 3, Qt::SolidLine, Qt::FlatCap));
        const QPoint middle = whole.center();
        // A cell of the chain stops the line at its frame, a cell merely passed stops it at its
        // text. In a framed cell 34 high with its top at 0, the upper piece ends at 4 and the
        // lower one starts at 30.
        const bool framed = cell.chainOrder > 0;
        const int up = framed ? whole.top() + chainInset : baseline + glyphs.top() - gap;
        const int down = framed ? whole.bottom() + 1 - chainInset : baseline + glyphs.bottom() + gap;
        const int leftEnd = framed ? whole.left() + chainInset : left - gap;
        const int rightEnd = framed ? whole.right() + 1 - chainInset : left + glyphs.width() + gap;
        if (cell.chainLinks & StepTable::LinkUp)
            segment(QPoint(middle.x(), whole.top()), QPoint(middle.x(), up));
        if (cell.chainLinks & StepTable::LinkDown)
            segment(QPoint(middle.x(), down), QPoint(middle.x(), whole.bottom() + 1));
        if (cell.chainLinks & StepTable::LinkLeft)
            segment(QPoint(whole.left(), middle.y()), QPoint(leftEnd, middle.y()));
        if (cell.chainLinks & StepTable::LinkRight)
            segment(QPoint(rightEnd, middle.y()), QPoint(whole.right() + 1, middle.y()));
    }
    painter->restore();
}
