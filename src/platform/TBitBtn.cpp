#include "platform/TBitBtn.h"

#include "platform/Graphics.h"
#include "platform/TApplication.h"

#include <QImage>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The gap between glyph and caption.
constexpr int glyphSpacing = 4;

bool isPlainEscape(const QKeyEvent *event)
{
    constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return event->key() == Qt::Key_Escape && !(event->modifiers() & held);
}

} // namespace

TBitBtn::TBitBtn(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Application->Notify(OnClick, this); });
}

void TBitBtn::SetGlyph(const QString &resourcePath, int numGlyphs)
{
    m_glyph = QPixmap();
    m_disabledGlyph = QPixmap();
    const QPixmap bitmap = TransparentBitmap(QImage(resourcePath));
    if (!bitmap.isNull() && numGlyphs >= 1) {
        const int width = bitmap.width() / numGlyphs;
        m_glyph = bitmap.copy(0, 0, width, bitmap.height());
        if (numGlyphs >= 2)
            m_disabledGlyph = bitmap.copy(width, 0, width, bitmap.height());
    }
    update();
}

void TBitBtn::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    update();
}

void TBitBtn::SetCancel(bool cancel)
{
    m_cancel = cancel;
}

bool TBitBtn::Cancel() const
{
    return m_cancel;
}

QRect TBitBtn::glyphRect() const
{
    if (m_glyph.isNull())
        return QRect();
    const int captionWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int gap = text().isEmpty() ? 0 : glyphSpacing;
    const int left = (width() - (m_glyph.width() + gap + captionWidth)) / 2;
    const int x = m_layout == blGlyphLeft ? left : left + captionWidth + gap;
    return QRect(x, (height() - m_glyph.height()) / 2, m_glyph.width(), m_glyph.height());
}

QRect TBitBtn::captionRect() const
{
    const int captionWidth = fontMetrics().horizontalAdvance(text());
    const int captionHeight = fontMetrics().height();
    const int y = (height() - captionHeight) / 2;
    const QRect glyph = glyphRect();
    if (glyph.isNull())
        return QRect((width() - captionWidth) / 2, y, captionWidth, captionHeight);
    const int x =
        m_layout == blGlyphLeft ? glyph.right() + 1 + glyphSpacing : glyph.left() - glyphSpacing - captionWidth;
    return QRect(x, y, captionWidth, captionHeight);
}

QPixmap TBitBtn::glyphPicture() const
{
    if (isEnabled())
        return m_glyph;
    if (!m_disabledGlyph.isNull())
        return m_disabledGlyph;
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &option);
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    // The style draws the panel and the focus frame; glyph and caption are placed here.
    painter.drawControl(QStyle::CE_PushButton, option);

    QPoint shift;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        shift = {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                 style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)};
    }
    if (!m_glyph.isNull())
        painter.drawPixmap(glyphRect().topLeft() + shift, glyphPicture());
    if (!text().isEmpty()) {
        painter.drawItemText(captionRect().translated(shift), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
    }
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    if (isPlainEscape(event) && pressCancelButton())
        return;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNeighbour(true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNeighbour(false);
            return;
        default:
            break;
        }
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::focusNeighbour(bool forward)
{
    // The arrow keys go to the next control that takes the focus, tab stop or not: from "Выход" they reach the
    // task choice's items before one is selected, when Tab does not.
    QWidget *next = this;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != this
             && (next->window() != window() || next->focusPolicy() == Qt::NoFocus || !next->isVisibleTo(window())
                 || !next->isEnabled()));
    if (next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TBitBtn::pressCancelButton()
{
    for (TBitBtn *button : window()->findChildren<TBitBtn *>()) {
        if (button->Cancel() && button->isVisibleTo(window()) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
