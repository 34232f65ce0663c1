#include "components/DecodedPicture.h"

#include <QPainter>

#include "utility/ImageUtility.h"

DecodedPicture::DecodedPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void DecodedPicture::setImageString(const QString &text)
{
    if (text == m_imageString)
        return;
    m_imageString = text;
    decode();
}

void DecodedPicture::setSide(int side)
{
    if (side == m_side)
        return;
    m_side = side;
    decode();
}

void DecodedPicture::decode()
{
    const QString side = QString::number(m_side);
    m_image = m_side > 0 && !m_imageString.isEmpty()
        ? ImageUtility::getInstance().convertStringtoAvatarWH(m_imageString, side, side)
        : QImage();
    emit imageChanged();
    update();
}

void DecodedPicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
