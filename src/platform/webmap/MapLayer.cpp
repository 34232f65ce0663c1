#include "platform/webmap/MapLayer.h"

#include "platform/webmap/WebMap.h"

MapLayer::MapLayer(QObject *parent) : QObject(parent) {}

void MapLayer::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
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
