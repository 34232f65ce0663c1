#pragma once

#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A decoded picture that screens hand on inside a data object (the detail's
// picture for the full view), so the next screen draws it without decoding
// it again.
class PictureBitmap : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens make the pictures they hand on")

public:
    explicit PictureBitmap(QImage image = {}, QObject *parent = nullptr)
        : QObject(parent)
        , m_image(std::move(image))
    {
    }

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};
