/*
 * Decodes the text again whenever it or the side length changes, and hands the result to the base
 * view.
 */
#include "components/DecodedPicture.h"

#include "utility/ImageUtility.h"

DecodedPicture::DecodedPicture(QQuickItem *parent)
    : PictureView(parent)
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
    // The side starts at 0, so setting the text alone draws nothing. Whichever property is set
    // second triggers the real decoding, in either order.
    setImage(m_side > 0 && !m_imageString.isEmpty()
                 ? ImageUtility::getInstance().convertStringtoAvatarWH(m_imageString, side, side)
                 : QImage());
}
