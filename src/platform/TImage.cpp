#include "platform/TImage.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
}

void TImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

const QImage &TImage::Picture() const
{
    return m_picture;
}

void TImage::SetAlignLeft()
{
    if (!parentWidget())
        return;
    parentWidget()->installEventFilter(this);
    setGeometry(0, 0, width(), parentWidget()->height());
}

bool TImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(0, 0, width(), parentWidget()->height());
    return QWidget::eventFilter(watched, event);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
