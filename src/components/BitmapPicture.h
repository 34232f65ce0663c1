#pragma once

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "components/PictureBitmap.h"
#include "components/PictureView.h"

// Draws a decoded picture scaled into the item with its aspect kept; no
// picture, or an empty one, draws nothing.
class BitmapPicture : public PictureView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PictureBitmap *bitmap READ bitmap WRITE setBitmap NOTIFY bitmapChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY bitmapChanged)

public:
    explicit BitmapPicture(QQuickItem *parent = nullptr);

    PictureBitmap *bitmap() const { return m_bitmap; }
    void setBitmap(PictureBitmap *bitmap);
    bool shown() const { return !image().isNull(); }

signals:
    void bitmapChanged();

private:
    QPointer<PictureBitmap> m_bitmap;
};
