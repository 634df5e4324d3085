#pragma once

#include "platform/Classes.h"

#include <QImage>
#include <QWidget>

// A picture drawn at its own size from the control's top-left corner, neither stretched nor centred.
class TImage final : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent);

    void SetPicture(const QImage &picture);
    const QImage &Picture() const;
    // Keeps the control on the parent's left edge at the parent's full height.
    void SetAlignLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A press on the picture is the picture's, not the window's below it.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};
