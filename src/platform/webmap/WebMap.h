#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "platform/webmap/MapExtent.h"
#include "platform/webmap/MapServiceDescription.h"
#include "platform/webmap/MapViewport.h"

class DrawTool;
class InfoWindow;
class MapLayer;
class TiledMapServiceLayer;

// The map item: a planar frame in map units whose levels and spatial
// reference come from the first tiled layer's description, the layers drawn
// in order over it, and the gestures of a touch map. Drawn by the scene
// graph: tiles stay uploaded as textures, and a change moves or replaces only
// the nodes it concerns.
class WebMap : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/webmap/InfoWindow.h")
    Q_PROPERTY(QQmlListProperty<MapLayer> layers READ layerList)
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QPointF center READ center WRITE centerAt NOTIFY extentChanged)
    Q_PROPERTY(MapExtent extent READ extent NOTIFY extentChanged)
    Q_PROPERTY(double resolution READ resolution NOTIFY extentChanged)
    Q_PROPERTY(int minLevel READ minLevel NOTIFY frameChanged)
    Q_PROPERTY(int maxLevel READ maxLevel NOTIFY frameChanged)
    Q_PROPERTY(int wkid READ wkid NOTIFY frameChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY loaded)
    Q_PROPERTY(bool logoVisible READ logoVisible WRITE setLogoVisible NOTIFY logoVisibleChanged)
    Q_PROPERTY(InfoWindow *infoWindow READ infoWindow CONSTANT)
    Q_CLASSINFO("DefaultProperty", "layers")
public:
    // One wheel notch of most mice; finer wheels add up to it.
    static constexpr int WheelStep = 120;
    // Half a fingertip: how far from a graphic a tap still touches it.
    static constexpr double TapToleranceMm = 4;

    explicit WebMap(QQuickItem *parent = nullptr);
    ~WebMap() override;

    int level() const { return m_level; }
    void setLevel(int level);
    QPointF center() const { return m_center; }
    MapExtent extent() const { return viewport().extent(); }
    double resolution() const { return m_resolution; }
    int minLevel() const;
    int maxLevel() const;
    int wkid() const { return m_frame ? m_frame->wkid : 0; }
    bool isLoaded() const { return m_loaded; }
    bool logoVisible() const { return m_logoVisible; }
    void setLogoVisible(bool visible);

    bool hasFrame() const { return m_frame.has_value(); }
    const std::optional<MapServiceDescription> &frame() const { return m_frame; }
    // True while a finger or button is down on the map.
    bool isInteracting() const { return m_interaction != Interaction::None; }
    MapViewport viewport() const;
    InfoWindow *infoWindow() const { return m_infoWindow; }
    // The tap tolerance in item pixels, from the screen's physical density.
    double tapTolerance() const;
    // The tool that takes drags while active; only the current tool can clear it.
    void setDrawTool(DrawTool *tool, DrawTool *requester);

    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void centerAt(const QPointF &point);
    Q_INVOKABLE void centerAt(const QPointF &point, int level);
    // Screen point of the item to map point, and back.
    Q_INVOKABLE QPointF toMap(const QPointF &screenPoint) const;
    Q_INVOKABLE QPointF toScreen(const QPointF &mapPoint) const;

    Q_INVOKABLE void addLayer(MapLayer *layer, int index = -1);
    Q_INVOKABLE void removeLayer(MapLayer *layer);
    Q_INVOKABLE int layerCount() const { return int(m_layers.size()); }
    Q_INVOKABLE MapLayer *layerAt(int index) const { return m_layers.value(index); }

    // Tile textures this map holds now, and pictures' (markers, texts).
    int tileTextureCount() const { return m_tileTextures; }
    int pictureTextureCount() const { return m_pictureTextures; }

signals:
    void loaded();
    void extentChanged();
    void levelChanged();
    void frameChanged();
    void logoVisibleChanged();
    // A tap on the map that no layer took, with the tapped map point.
    void mapClick(const QPointF &mapPoint);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;
    void releaseResources() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Interaction { None, Press, Drag, Pinch, Draw };

    static qsizetype layerListCount(QQmlListProperty<MapLayer> *list);
    static MapLayer *layerListAt(QQmlListProperty<MapLayer> *list, qsizetype index);
    static void layerListAppend(QQmlListProperty<MapLayer> *list, MapLayer *layer);
    static void layerListClear(QQmlListProperty<MapLayer> *list);
    QQmlListProperty<MapLayer> layerList();

    TiledMapServiceLayer *firstTiledLayer() const;
    void layerLoaded(TiledMapServiceLayer *layer);
    double levelResolution(int level) const;
    int clampLevel(int level) const;
    // Sets the view and tells the layers; settled unless a gesture is running.
    void applyView(const QPointF &center, int level, double resolution, bool resized = false);
    void zoomAround(int level, const QPointF &screenPoint);
    void settle();
    void fitTileCache();

    void pressAt(const QPointF &position);
    void moveTo(const QPointF &position);
    void releaseAt(const QPointF &position);
    void cancelInteraction();
    void beginPinch(const QPointF &a, const QPointF &b);
    void updatePinch(const QPointF &a, const QPointF &b);
    void endPinch();
    void tapAt(const QPointF &position);

    QList<MapLayer *> m_layers;
    InfoWindow *m_infoWindow;
    QPointer<DrawTool> m_drawTool;
    std::optional<MapServiceDescription> m_frame;
    QPointF m_center;
    bool m_centerSet = false;
    int m_level = -1;
    double m_resolution = 1;
    bool m_loaded = false;
    bool m_logoVisible = true;

    Interaction m_interaction = Interaction::None;
    QPointF m_pressPosition;
    QPointF m_pressCenter;
    double m_pinchStartDistance = 0;
    double m_pinchStartResolution = 1;
    QPointF m_pinchAnchor;
    QPointF m_pinchMiddle;
    int m_wheelRemainder = 0;
    int m_tileTextures = 0;
    int m_pictureTextures = 0;
};
