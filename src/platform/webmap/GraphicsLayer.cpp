#include "platform/webmap/GraphicsLayer.h"

#include <QMetaMethod>
#include <QPainter>

#include "platform/webmap/WebMap.h"

namespace {
// A marker whose point lies this far outside the view may still reach into it.
constexpr double CullMargin = 128;
}

GraphicsLayer::GraphicsLayer(QObject *parent) : MapLayer(parent) {}

void GraphicsLayer::add(Graphic *graphic)
{
    if (!graphic || m_graphics.contains(graphic))
        return;
    if (!graphic->parent())
        graphic->setParent(this);
    m_graphics.append(graphic);
    connect(graphic, &Graphic::changed, this, &MapLayer::repaintNeeded);
    connect(graphic, &QObject::destroyed, this, [this]() {
        m_graphics.removeAll(nullptr);
        emit countChanged();
        emit repaintNeeded();
    });
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::release(Graphic *graphic)
{
    disconnect(graphic, nullptr, this, nullptr);
    if (graphic->parent() == this)
        graphic->deleteLater();
}

void GraphicsLayer::remove(Graphic *graphic)
{
    if (!graphic || !m_graphics.removeAll(graphic))
        return;
    release(graphic);
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::clear()
{
    const QList<QPointer<Graphic>> graphics = m_graphics;
    m_graphics.clear();
    for (const QPointer<Graphic> &graphic : graphics)
        if (graphic)
            release(graphic);
    emit countChanged();
    emit repaintNeeded();
}

void GraphicsLayer::refresh()
{
    emit repaintNeeded();
}

QList<Graphic *> GraphicsLayer::graphics() const
{
    QList<Graphic *> list;
    for (const QPointer<Graphic> &graphic : m_graphics)
        if (graphic)
            list.append(graphic);
    return list;
}

QQmlListProperty<Graphic> GraphicsLayer::graphicList()
{
    return {this, nullptr,
            [](QQmlListProperty<Graphic> *list, Graphic *graphic) {
                static_cast<GraphicsLayer *>(list->object)->add(graphic);
            },
            [](QQmlListProperty<Graphic> *list) -> qsizetype {
                return static_cast<GraphicsLayer *>(list->object)->m_graphics.size();
            },
            [](QQmlListProperty<Graphic> *list, qsizetype i) -> Graphic * {
                return static_cast<GraphicsLayer *>(list->object)->m_graphics.value(i);
            },
            [](QQmlListProperty<Graphic> *list) { static_cast<GraphicsLayer *>(list->object)->clear(); }};
}

void GraphicsLayer::paint(QPainter *painter, const MapViewport &viewport)
{
    const QRectF view = QRectF(QPointF(0, 0), viewport.size).adjusted(-CullMargin, -CullMargin, CullMargin, CullMargin);
    for (const QPointer<Graphic> &graphic : std::as_const(m_graphics)) {
        if (!graphic)
            continue;
        const MapGeometry &geometry = graphic->geometry();
        if (geometry.type() == MapGeometry::Point && !view.contains(viewport.toScreen(geometry.pointValue())))
            continue;
        graphic->paint(painter, viewport);
    }
}

bool GraphicsLayer::handleTap(const QPointF &screenPoint)
{
    if (!map())
        return false;
    static const QMetaMethod layerSignal = QMetaMethod::fromSignal(&GraphicsLayer::graphicClick);
    const bool layerListens = isSignalConnected(layerSignal);
    const MapViewport viewport = map()->viewport();
    const double tolerance = map()->tapTolerance();
    const QList<QPointer<Graphic>> graphics = m_graphics;
    for (auto it = graphics.crbegin(); it != graphics.crend(); ++it) {
        Graphic *graphic = *it;
        // Only graphics someone listens to take taps; others let the map have them.
        if (!graphic || !(layerListens || graphic->isTappable()))
            continue;
        if (graphic->hitTest(viewport, screenPoint, tolerance)) {
            emit graphic->click(graphic);
            emit graphicClick(graphic);
            return true;
        }
    }
    return false;
}
