/*
 * Numbers each layer uniquely within the process, and asks for a redraw when visibility changes.
 */
#include "platform/webmap/MapLayer.h"

#include <atomic>

#include "platform/webmap/WebMap.h"

namespace {
quint64 nextUid()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}
}

WebMap *MapLayer::map() const
{
    return m_map;
}

MapLayer::MapLayer(QObject *parent)
    : QObject(parent)
    , m_uid(nextUid())
{
}

void MapLayer::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
    // A layer shown on a map gets both view hooks before the repaint request.
    if (visible && m_map) {
        viewChanged();
        viewSettled();
    }
    emit repaintNeeded();
}

void MapLayer::setMap(WebMap *map)
{
    m_map = map;
    attached();
}
