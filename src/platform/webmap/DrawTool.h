#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "platform/webmap/MapExtent.h"
#include "platform/webmap/MapViewport.h"

class GraphicsLayer;
class QSGNode;
class SimpleFillSymbol;
class WebMap;
struct MapNodeContext;

// Draws a rectangle by dragging: while active, a drag on the map spans a
// rectangle instead of panning, and drawEnd hands over its extent.
class DrawTool : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/webmap/WebMap.h")
    Q_MOC_INCLUDE("platform/webmap/SimpleFillSymbol.h")
    Q_MOC_INCLUDE("platform/webmap/GraphicsLayer.h")
    Q_PROPERTY(WebMap *map READ map WRITE setMap NOTIFY mapChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(SimpleFillSymbol *fillSymbol READ fillSymbol WRITE setFillSymbol NOTIFY fillSymbolChanged)
    // Where a finished rectangle stays drawn, as a graphic of the fill symbol.
    Q_PROPERTY(GraphicsLayer *graphicsLayer READ graphicsLayer WRITE setGraphicsLayer NOTIFY graphicsLayerChanged)
public:
    explicit DrawTool(QObject *parent = nullptr);
    ~DrawTool() override;

    WebMap *map() const { return m_map; }
    void setMap(WebMap *map);
    bool isActive() const { return m_active; }
    SimpleFillSymbol *fillSymbol() const;
    void setFillSymbol(SimpleFillSymbol *symbol);
    GraphicsLayer *graphicsLayer() const;
    void setGraphicsLayer(GraphicsLayer *layer);

    Q_INVOKABLE void activate();
    Q_INVOKABLE void deactivate();

    // Driven by the map while active; points in map units.
    void begin(const QPointF &mapPoint);
    void extend(const QPointF &mapPoint);
    void finish(const QPointF &mapPoint, bool dragged);
    // The rectangle being dragged, or null when none is.
    QSGNode *updateNode(QSGNode *old, const MapNodeContext &context) const;

signals:
    void mapChanged();
    void activeChanged();
    void fillSymbolChanged();
    void graphicsLayerChanged();
    void drawEnd(const MapExtent &extent);

private:
    QPointer<WebMap> m_map;
    QPointer<SimpleFillSymbol> m_fill;
    QPointer<GraphicsLayer> m_layer;
    SimpleFillSymbol *m_defaultFill;
    bool m_active = false;
    std::optional<QPointF> m_start;
    QPointF m_end;
};
