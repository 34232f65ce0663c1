#pragma once

#include <QBrush>
#include <QList>
#include <QPen>
#include <QPolygonF>

#include "platform/webmap/MapNodeContext.h"

class QSGNode;

// Lines and filled areas as scene-graph nodes, in the coordinates of their
// parent node. Hardware renderers get triangles; the software renderer,
// which draws no custom geometry, gets a node that paints the same shapes.
namespace VectorNode {

// Open paths stroked with the pen.
QSGNode *polylines(const MapNodeContext &context, const QList<QPolygonF> &paths, const QPen &pen);
// Rings filled with the brush (odd-even) and outlined with the pen, when it draws.
QSGNode *area(const MapNodeContext &context, const QList<QPolygonF> &rings, const QBrush &fill, const QPen &outline);

} // namespace VectorNode
