#include "platform/look/ClassicStyle.h"

#include "platform/look/Graphics.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtMath>

namespace {

// Tahoma Bold's stems are about a thirteenth of the character height thicker than the regular face's.
constexpr qreal boldGainPerPixel = 1.0 / 13;

// Overstrike steps of at most half a pixel keep the strokes solid.
constexpr qreal overstrikeStep = 0.5;

} // namespace

ClassicStyle::ClassicStyle(bool thinBold)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    , m_thinBold(thinBold)
{
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton shown(*button);
            shown.palette = WithVisibleEdges(button->palette);
            QProxyStyle::drawPrimitive(element, &shown, painter, widget);
            return;
        }
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_FrameGroupBox || ratio == 1 || !frame || (frame->features & QStyleOptionFrame::Flat)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The etched frame in lines of one device pixel, as the bevels of buttons and edits are drawn at any scale;
    // the base style would widen these to the rounded scale, two pixels at 150 %.
    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    const QRect r(qRound(frame->rect.x() * ratio), qRound(frame->rect.y() * ratio), qRound(frame->rect.width() * ratio),
                  qRound(frame->rect.height() * ratio));
    painter->setPen(frame->palette.dark().color());
    painter->setBrush(Qt::NoBrush);
    painter->translate(0.5, 0.5);
    painter->drawRect(r.x(), r.y(), r.width() - 2, r.height() - 2);
    painter->setPen(frame->palette.light().color());
    const QLineF lines[] = {{qreal(r.left() + 1), qreal(r.top() + 1), qreal(r.right() - 2), qreal(r.top() + 1)},
                            {qreal(r.left() + 1), qreal(r.top() + 2), qreal(r.left() + 1), qreal(r.bottom() - 2)},
                            {qreal(r.left()), qreal(r.bottom()), qreal(r.right()), qreal(r.bottom())},
                            {qreal(r.right()), qreal(r.top()), qreal(r.right()), qreal(r.bottom() - 1)}};
    painter->drawLines(lines, 4);
    painter->restore();
}

qreal ClassicStyle::BoldStrength(const QFont &font) const
{
    if (!m_thinBold || !font.bold())
        return 0;
    return QFontInfo(font).pixelSize() * boldGainPerPixel;
}

void ClassicStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                                const QString &text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    const qreal strength = BoldStrength(painter->font());
    if (strength <= 0)
        return;
    // The text again, shifted right: the strokes thicken, the advance widths of the face stay.
    const int steps = qCeil(strength / overstrikeStep);
    for (int step = 1; step <= steps; ++step) {
        painter->save();
        painter->translate(strength * step / steps, 0);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        painter->restore();
    }
}
