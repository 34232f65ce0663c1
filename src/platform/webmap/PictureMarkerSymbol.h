#pragma once

#include <QImage>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MarkerSymbol.h"

// A picture centred on the point, scaled to width x height and turned
// clockwise by angle degrees about its centre.
class PictureMarkerSymbol : public MarkerSymbol
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY changed)
public:
    explicit PictureMarkerSymbol(QObject *parent = nullptr);
    // source: a resource ("qrc:/..." or ":/..."), a file URL or a file path.
    PictureMarkerSymbol(const QString &source, double width, double height, double angle = 0,
                        QObject *parent = nullptr);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    double width() const { return m_width; }
    void setWidth(double width);
    double height() const { return m_height; }
    void setHeight(double height);
    double angle() const { return m_angle; }
    void setAngle(double angle);
    // For pictures made in memory.
    void setImage(const QImage &image);

    void appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const override;
    QRectF markerBounds() const override;

private:
    void rescale();
    // The picture at the drawn size, made for a screen of that density.
    QImage scaled(double devicePixelRatio) const;

    QString m_source;
    double m_width = 0;
    double m_height = 0;
    double m_angle = 0;
    QImage m_original;
    QImage m_scaled; // at the drawn size; the angle only turns its node
    mutable QImage m_dense; // the same for a dense screen, made when first drawn there
};
