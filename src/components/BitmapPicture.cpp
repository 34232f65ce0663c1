/*
 * Passes the image of a bitmap object to the base view.
 */
#include "components/BitmapPicture.h"

BitmapPicture::BitmapPicture(QQuickItem *parent)
    : PictureView(parent)
{
}

void BitmapPicture::setBitmap(PictureBitmap *bitmap)
{
    if (bitmap == m_bitmap)
        return;
    m_bitmap = bitmap;
    setImage(bitmap ? bitmap->image() : QImage());
    // Emitted after setImage(), because shown is read from the new image.
    emit bitmapChanged();
}
