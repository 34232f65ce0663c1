#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include "platform/webmap/MapGeometry.h"
#include "platform/webmap/MapNodeContext.h"

class QSGNode;

// How a graphic looks. One symbol may serve many graphics; a change of it
// redraws them all.
class Symbol : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Symbol is abstract")
public:
    explicit Symbol(QObject *parent = nullptr);
    // Unique to this symbol's present look among all symbols: moves on with
    // every change, so drawings made from it know when they are stale.
    quint64 revision() const { return m_revision; }

    // Adds the drawing of the geometry to parent, laid out around context.anchor.
    virtual void appendNodes(QSGNode *parent, const MapGeometry &geometry, const MapNodeContext &context) const = 0;
    // Screen area a marker covers around its point, for hit-testing; empty for non-markers.
    virtual QRectF markerBounds() const { return {}; }
    // Half the stroke a line or outline draws, for hit-testing.
    virtual double halfStroke() const { return 0; }

signals:
    void changed();

protected:
    // Sets a look value and redraws the graphics that use the symbol.
    template <typename T>
    void assign(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        emit changed();
    }

private:
    quint64 m_revision;
};
