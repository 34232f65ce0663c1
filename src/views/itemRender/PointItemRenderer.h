#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one row of the waypoint and route list shows of its record (a
// WayPoint or a RoutePoint): which parts are drawn, the reference position
// of its distance label, and the label a tap on each part sends up to the
// list. It follows the record's edits and the current position.
class PointItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PointItemLogic)
    Q_PROPERTY(QObject *record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY drawn)
    Q_PROPERTY(bool route READ route NOTIFY drawn)
    Q_PROPERTY(bool synced READ synced NOTIFY drawn)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY drawn)
    Q_PROPERTY(double latPoint READ latPoint NOTIFY drawn)
    Q_PROPERTY(double lonPoint READ lonPoint NOTIFY drawn)
    Q_PROPERTY(QString distanza READ distanza NOTIFY drawn)

public:
    static inline const QString MODIFICA = QStringLiteral("MODIFICA");
    static inline const QString DELETE = QStringLiteral("DELETE");
    static inline const QString SELEZIONE = QStringLiteral("SELEZIONE");

    using QObject::QObject;

    QObject *record() const { return m_record; }
    void setRecord(QObject *record);
    bool placeholder() const { return m_placeholder; }
    bool route() const { return m_route; }
    // Drawn with the synced mark, else with the not-yet-synced one.
    bool synced() const { return m_synced; }
    QString descrizione() const { return m_descrizione; }
    double latPoint() const { return m_latPoint; }
    double lonPoint() const { return m_lonPoint; }
    // Distance from the current position to (latPoint, lonPoint) in the
    // user's unit, three decimals and the unit's name.
    QString distanza() const;
    // The same for any point: what the lists by distance show.
    static QString distanceFromHere(double lat, double lon);

    // The label of the item-click event a tap on the named part sends.
    Q_INVOKABLE static QString labelOf(const QString &part);

signals:
    void recordChanged();
    void drawn();

private:
    void draw();
    void follow(QObject *record);

    QPointer<QObject> m_record;
    QList<QMetaObject::Connection> m_followed;
    bool m_positionFollowed = false;
    bool m_placeholder = false;
    bool m_route = false;
    bool m_synced = false;
    QString m_descrizione;
    double m_latPoint = 0;
    double m_lonPoint = 0;
};
