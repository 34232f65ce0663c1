#include "components/BitmapPicture.h"

#include <QPainter>

BitmapPicture::BitmapPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void BitmapPicture::setBitmap(PictureBitmap *bitmap)
{
    if (bitmap == m_bitmap)
        return;
    m_bitmap = bitmap;
    emit bitmapChanged();
    update();
}

void BitmapPicture::paint(QPainter *painter)
{
    if (!shown())
        return;
    const QImage &image = m_bitmap->image();
    const QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}
