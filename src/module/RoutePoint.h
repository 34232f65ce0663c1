#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "module/WayPointList.h"

// One route: a named, ordered list of points that belong to it alone. An
// identity object, handed on by reference as waypoints are; every field
// notifies on a real change.
class RoutePoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString sync READ sync WRITE setSync NOTIFY syncChanged)
    Q_PROPERTY(double distanza READ distanza WRITE setDistanza NOTIFY distanzaChanged)
    Q_PROPERTY(WayPointList *waypoints READ waypointList CONSTANT)

public:
    enum class Field { Name, Note, View, Sync, Distanza };
    Q_ENUM(Field)

    RoutePoint(const QString &name = {}, const QString &note = {}, const QString &sync = QStringLiteral("false"));

    QString name() const { return m_name; }
    void setName(const QString &v);
    QString note() const { return m_note; }
    void setNote(const QString &v);
    QString view() const { return m_view; }
    void setView(const QString &v);
    QString sync() const { return m_sync; }
    void setSync(const QString &v);
    // Statute miles to the first point, set by list screens.
    double distanza() const { return m_distanza; }
    void setDistanza(double v);

    // The route's points in travel order.
    WayPointList waypoints;

    void addWaypoint(WayPointPtr wp);

signals:
    void nameChanged();
    void noteChanged();
    void viewChanged();
    void syncChanged();
    void distanzaChanged();
    // After each field's own signal, for the lists that show the route.
    void fieldChanged(RoutePoint::Field field);

private:
    WayPointList *waypointList() { return &waypoints; }
    template <class T>
    void store(T &member, const T &value, void (RoutePoint::*notify)(), Field field);

    QString m_name;
    QString m_note;
    QString m_view;
    QString m_sync;
    double m_distanza = 0;
};

using RoutePointPtr = std::shared_ptr<RoutePoint>;
