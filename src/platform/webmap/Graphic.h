#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/MapViewport.h"
#include "platform/webmap/Symbol.h"

// One drawing on a graphics layer: a geometry in map units, a symbol (shared,
// not owned), attributes and a name.
class Graphic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MapGeometry geometry READ geometry WRITE setGeometry NOTIFY changed)
    Q_PROPERTY(Symbol *symbol READ symbol WRITE setSymbol NOTIFY changed)
    Q_PROPERTY(QVariantMap attributes READ attributes WRITE setAttributes NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY changed)
public:
    explicit Graphic(const MapGeometry &geometry = {}, Symbol *symbol = nullptr, const QVariantMap &attributes = {},
                     QObject *parent = nullptr);

    MapGeometry geometry() const { return m_geometry; }
    void setGeometry(const MapGeometry &geometry);
    Symbol *symbol() const { return m_symbol; }
    void setSymbol(Symbol *symbol);
    QVariantMap attributes() const { return m_attributes; }
    void setAttributes(const QVariantMap &attributes);
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Redraw after the geometry or symbol was changed in place.
    Q_INVOKABLE void refresh();

    // Whether a tap at the screen point, within tolerance pixels, touches the graphic.
    bool hitTest(const MapViewport &viewport, const QPointF &screenPoint, double tolerance) const;
    // Whether anything listens for this graphic's taps.
    bool isTappable() const;

signals:
    void click(Graphic *graphic);
    void changed();

private:
    MapGeometry m_geometry;
    QPointer<Symbol> m_symbol;
    QVariantMap m_attributes;
    QString m_name;
    bool m_visible = true;
};
