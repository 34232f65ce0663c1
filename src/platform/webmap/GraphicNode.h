#pragma once

#include <QPointF>
#include <QSGTransformNode>

#include "platform/webmap/MapNodeContext.h"

class MapGeometry;
class Symbol;

// One drawing of a graphics layer or tool: the symbol's nodes laid out
// around an anchor, moved by this node's transform. A pan only moves it;
// vector drawings are laid out again when the resolution changes, so lines
// keep their width. A marker whose look stays the same only moves.
class GraphicNode : public QSGTransformNode
{
public:
    // Lays the drawing out again when rebuild is set (or the resolution of a
    // vector drawing moved), then places it for the view.
    void update(const MapGeometry &geometry, const Symbol *symbol, bool rebuild, MapNodeContext context);

private:
    void clear();
    void layOut(const MapGeometry &geometry, const Symbol *symbol, MapNodeContext context);

    QHash<size_t, QSGNode *> m_keyed;
    QPointF m_anchor;
    const Symbol *m_symbol = nullptr;
    quint64 m_symbolRevision = 0;
    double m_resolution = 0;
    bool m_marker = false;
    bool m_built = false;
};
