#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "platform/webmap/MapViewport.h"

class QPainter;
class WebMap;

// One layer of a map: drawn in the map's order, told when the view moves.
class MapLayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    explicit MapLayer(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    WebMap *map() const { return m_map; }

    virtual void paint(QPainter *painter, const MapViewport &viewport) = 0;
    // True when the layer's picture will hide the whole viewport, so nothing
    // under it needs drawing.
    virtual bool coversViewport(const MapViewport &viewport)
    {
        Q_UNUSED(viewport);
        return false;
    }

signals:
    void visibleChanged();
    // The layer's picture changed; the map redraws.
    void repaintNeeded();

protected:
    friend class WebMap;
    // The map is set (or cleared) and may already show something.
    virtual void attached() {}
    // The centre, level, resolution or size changed; called on every step of a drag.
    virtual void viewChanged() {}
    // The view came to rest: after a gesture ends, or after a change made in one go.
    virtual void viewSettled() {}
    // A tap at a screen point; true when the layer takes it.
    virtual bool handleTap(const QPointF &screenPoint)
    {
        Q_UNUSED(screenPoint);
        return false;
    }

private:
    void setMap(WebMap *map);

    QPointer<WebMap> m_map;
    bool m_visible = true;
};
