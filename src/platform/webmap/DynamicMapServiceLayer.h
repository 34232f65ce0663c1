#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MapExtent.h"
#include "platform/webmap/MapLayer.h"

class QNetworkReply;
class TileDecoder;

// A map service drawn as one exported picture of the visible extent, asked
// for again each time the view comes to rest.
class DynamicMapServiceLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // The spatial reference in which the extent is sent and the picture drawn;
    // 0 means the map frame's own.
    Q_PROPERTY(int imageSpatialReference READ imageSpatialReference WRITE setImageSpatialReference NOTIFY
                   imageSpatialReferenceChanged)
    Q_PROPERTY(int dpi READ dpi WRITE setDpi NOTIFY dpiChanged)
public:
    static constexpr int ExportTimeoutMs = 30000;
    // Far beyond a picture of the largest screen; a larger answer is cut off.
    static constexpr qint64 MaxImageBytes = 64 * 1024 * 1024;

    explicit DynamicMapServiceLayer(QObject *parent = nullptr);
    ~DynamicMapServiceLayer() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    int imageSpatialReference() const { return m_imageWkid; }
    void setImageSpatialReference(int wkid);
    int dpi() const { return m_dpi; }
    void setDpi(int dpi);

    // The export address for a view: bbox, size, dpi, format, transparency and references.
    QUrl exportUrl(const MapViewport &viewport) const;
    Q_INVOKABLE void refresh();
    bool hasImage() const { return !m_image.isNull(); }

    QSGNode *updateNode(QSGNode *old, const MapNodeContext &context) override;

signals:
    void urlChanged();
    void imageSpatialReferenceChanged();
    void dpiChanged();
    // The picture of the latest settled view is drawn.
    void updateEnd();
    void fault(const QString &message);

protected:
    void attached() override;
    void viewSettled() override;

private:
    void requestImage();

    QString m_url;
    int m_imageWkid = 0;
    int m_dpi = 96;
    QPointer<QNetworkReply> m_reply;
    int m_sequence = 0;
    TileDecoder *m_decoder;
    QImage m_image;
    MapExtent m_imageExtent;
};
