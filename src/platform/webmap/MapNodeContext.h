#pragma once

#include <QHash>
#include <QPointF>

#include "platform/webmap/MapViewport.h"

class QQuickWindow;
class QSGNode;
class TextureCache;

// What a layer needs while it builds or moves its scene-graph nodes: the
// window that makes textures, the map's texture cache and the view. Drawings
// are laid out in local pixels around an anchor (a map point), so that a pan
// only moves the node that holds them.
struct MapNodeContext {
    QQuickWindow *window = nullptr;
    TextureCache *textures = nullptr;
    MapViewport viewport;
    // The software renderer draws no custom geometry; vector drawings then
    // paint themselves.
    bool software = false;
    // Device pixels per item pixel: pictures drawn in code are made this dense.
    double devicePixelRatio = 1;
    QPointF anchor;
    // While a drawing is laid out again: its nodes of before by content, which
    // a symbol takes back (they stay where they are) instead of making anew,
    // and the nodes it keyed this time. A renderer that repaints by region
    // then repaints only what changed, such as the ends of a track.
    QHash<size_t, QSGNode *> *reusable = nullptr;
    QHash<size_t, QSGNode *> *keyed = nullptr;

    // A map point in pixels right and down of the anchor, at the view's resolution.
    QPointF local(const QPointF &mapPoint) const
    {
        return {(mapPoint.x() - anchor.x()) / viewport.resolution, (anchor.y() - mapPoint.y()) / viewport.resolution};
    }
};
