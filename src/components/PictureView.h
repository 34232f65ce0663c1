#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Shows a bitmap held in C++ (a chosen or turned picture, a decoded avatar),
// fitted into the item with its proportions kept. Layouts hand the QImage
// over as a plain value (`picture`), which their lint cannot type.
class PictureView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant picture READ picture WRITE setPicture NOTIFY imageChanged)

public:
    explicit PictureView(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QVariant picture() const { return QVariant::fromValue(m_image); }
    void setPicture(const QVariant &picture) { setImage(picture.value<QImage>()); }
    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
