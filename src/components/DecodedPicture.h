#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "components/PictureView.h"

// Draws a picture text of the server (an ImageString of side × side),
// decoded through the bounded decoder and scaled into the item with its
// aspect kept; a text that is missing or does not decode draws nothing.
class DecodedPicture : public PictureView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageString READ imageString WRITE setImageString NOTIFY imageChanged)
    Q_PROPERTY(int side READ side WRITE setSide NOTIFY imageChanged)
    Q_PROPERTY(bool decoded READ decoded NOTIFY imageChanged)

public:
    explicit DecodedPicture(QQuickItem *parent = nullptr);

    QString imageString() const { return m_imageString; }
    void setImageString(const QString &text);
    int side() const { return m_side; }
    void setSide(int side);
    bool decoded() const { return !image().isNull(); }

private:
    void decode();

    QString m_imageString;
    int m_side = 0;
};
