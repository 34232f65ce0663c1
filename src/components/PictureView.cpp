/*
 * Keeps one picture and paints it centred at the largest size that fits; a new picture both
 * notifies bindings and schedules a repaint.
 */
#include "components/PictureView.h"

#include <QPainter>

PictureView::PictureView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void PictureView::setImage(const QImage &image)
{
    m_image = image;
    emit imageChanged();
    update();
}

void PictureView::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    // Half the spare room goes on each side: a 400 x 200 picture in a 300 x 300 item is drawn 300
    // x 150, starting at y = 75.
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
