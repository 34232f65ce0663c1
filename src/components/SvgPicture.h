#pragma once

#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// An SVG picture drawn at the size it is shown at, device pixels and the
// interface scale included. It is rasterised when a frame is prepared, not at
// each change of size on the way there, and through the shared cache, so one
// size of one picture is drawn once.
class SvgPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(QSize rasterSize READ rasterSize NOTIFY rasterSizeChanged)

public:
    enum FillMode { Stretch, PreserveAspectCrop };
    Q_ENUM(FillMode)

    explicit SvgPicture(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    // The pixels of the picture drawn now; empty before the first frame.
    QSize rasterSize() const { return m_image.size(); }

signals:
    void sourceChanged();
    void fillModeChanged();
    void rasterSizeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QUrl m_source;
    FillMode m_fillMode = Stretch;
    QImage m_image;
    // What m_image was asked for: a polish that asks the same keeps it.
    QString m_drawnPath;
    QSize m_drawnPixels;
    FillMode m_drawnFill = Stretch;
    bool m_imageChanged = false;
};
