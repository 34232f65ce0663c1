#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A picture sent by the server or by other users as an ImageString, decoded
// with its canvas size through the bounded decoder and drawn fitted and
// centred; nothing is drawn when the text is empty or does not decode.
class ServerPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageString READ imageString WRITE setImageString NOTIFY pictureChanged)
    Q_PROPERTY(int pictureWidth READ pictureWidth WRITE setPictureWidth NOTIFY pictureChanged)
    Q_PROPERTY(int pictureHeight READ pictureHeight WRITE setPictureHeight NOTIFY pictureChanged)
    Q_PROPERTY(bool decoded READ decoded NOTIFY pictureChanged)

public:
    explicit ServerPicture(QQuickItem *parent = nullptr);

    QString imageString() const { return m_imageString; }
    void setImageString(const QString &imageString);
    int pictureWidth() const { return m_width; }
    void setPictureWidth(int width);
    int pictureHeight() const { return m_height; }
    void setPictureHeight(int height);
    bool decoded() const { return !m_image.isNull(); }
    const QImage &image() const { return m_image; }

    void paint(QPainter *painter) override;

signals:
    void pictureChanged();

private:
    void decode();

    QString m_imageString;
    int m_width = 0;
    int m_height = 0;
    QImage m_image;
};
