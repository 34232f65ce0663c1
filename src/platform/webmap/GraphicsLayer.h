#pragma once

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/Graphic.h"
#include "platform/webmap/MapLayer.h"

// Graphics drawn in the order they were added, the last on top. A graphic
// without a parent becomes the layer's; the layer deletes the graphics it
// owns when they are removed or cleared.
class GraphicsLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QQmlListProperty<Graphic> graphics READ graphicList NOTIFY countChanged)
    Q_CLASSINFO("DefaultProperty", "graphics")
public:
    explicit GraphicsLayer(QObject *parent = nullptr);

    Q_INVOKABLE void add(Graphic *graphic);
    Q_INVOKABLE void remove(Graphic *graphic);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void refresh();
    int count() const { return int(m_graphics.size()); }
    Q_INVOKABLE Graphic *graphicAt(int index) const { return m_graphics.value(index); }
    QList<Graphic *> graphics() const;

    QSGNode *updateNode(QSGNode *old, const MapNodeContext &context) override;

signals:
    void countChanged();
    // A graphic of this layer was tapped.
    void graphicClick(Graphic *graphic);

protected:
    bool handleTap(const QPointF &screenPoint) override;

private:
    QQmlListProperty<Graphic> graphicList();
    void release(Graphic *graphic);
    void changedGraphic(Graphic *graphic);
    void dropNode(Graphic *graphic);

    QList<QPointer<Graphic>> m_graphics;
    // What the next sync must redo: only these graphics' nodes are touched.
    QSet<Graphic *> m_changed;
    QList<Graphic *> m_dropped;
};
