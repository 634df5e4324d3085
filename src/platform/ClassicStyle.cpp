#include "platform/ClassicStyle.h"

#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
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
