/*
 * Each setter that changes a value decodes the text again at once, while painting just draws the
 * image kept from the last decode. Setting text, width and height in turn therefore runs decode()
 * up to three times, and while a size is still 0 it yields a null image.
 */
#include "components/ServerPicture.h"

#include <QPainter>

#include "utility/ImageUtility.h"

ServerPicture::ServerPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void ServerPicture::setImageString(const QString &imageString)
{
    if (imageString == m_imageString)
        return;
    m_imageString = imageString;
    decode();
}

void ServerPicture::setPictureWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    decode();
}

void ServerPicture::setPictureHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    decode();
}

void ServerPicture::decode()
{
    m_image = m_imageString.isEmpty() || m_width <= 0 || m_height <= 0
        ? QImage()
        : ImageUtility::getInstance().convertStringtoAvatarWH(m_imageString, QString::number(m_width),
                                                              QString::number(m_height));
    update();
    emit pictureChanged();
}

void ServerPicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    // A 100 x 50 image in a 200 x 200 item is fitted to 200 x 100 and starts at y = 50.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
