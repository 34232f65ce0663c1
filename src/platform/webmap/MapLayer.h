#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MapViewport.h"

class QSGNode;
class WebMap;
struct MapNodeContext;

// One layer of a map: drawn in the map's order, told when the view moves.
class MapLayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MapLayer is abstract")
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    explicit MapLayer(QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Out of line: the guarded pointer needs WebMap complete to hand it out.
    WebMap *map() const;

    // The layer's scene-graph subtree for the view, called while the scene
    // graph syncs (the GUI thread waits meanwhile). old is what the layer gave
    // last time, or null; a layer returns it moved or changed, or another
    // node (or null) after deleting old.
    virtual QSGNode *updateNode(QSGNode *old, const MapNodeContext &context) = 0;
    // Tells apart layers whose nodes the map holds, even at a reused address.
    quint64 uid() const { return m_uid; }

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
    const quint64 m_uid;
    bool m_visible = true;
};
