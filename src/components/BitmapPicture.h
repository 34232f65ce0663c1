#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include "components/PictureBitmap.h"

// Draws a decoded picture scaled into the item with its aspect kept; no
// picture, or an empty one, draws nothing.
class BitmapPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PictureBitmap *bitmap READ bitmap WRITE setBitmap NOTIFY bitmapChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY bitmapChanged)

public:
    explicit BitmapPicture(QQuickItem *parent = nullptr);

    PictureBitmap *bitmap() const { return m_bitmap; }
    void setBitmap(PictureBitmap *bitmap);
    bool shown() const { return m_bitmap && !m_bitmap->image().isNull(); }

    void paint(QPainter *painter) override;

signals:
    void bitmapChanged();

private:
    QPointer<PictureBitmap> m_bitmap;
};
