#pragma once

#include <QObject>
#include <QString>
#include <memory>

// One waypoint. An identity object: screens and stores hand the same record
// on, never a copy, so edits made by one are seen by the next.
class WayPoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString view MEMBER view)
    Q_PROPERTY(QString sync MEMBER sync)
    Q_PROPERTY(double distanza MEMBER distanza)
    Q_PROPERTY(QString distanzaIntermedieRoute READ distanzaIntermedieRoute WRITE setDistanzaIntermedieRoute
                   NOTIFY distanzaIntermedieRouteChanged)

public:
    WayPoint(const QString &name = {}, const QString &latitude = {}, const QString &longitude = {},
             const QString &note = {}, const QString &sync = QStringLiteral("false"));

    QString latitude;
    QString longitude;
    QString name;
    QString note;
    QString view;
    QString sync;
    double distanza = 0; // statute miles from the current position, set by list screens

    // Leg length inside a route: distance text directly followed by the unit.
    QString distanzaIntermedieRoute() const { return m_distanzaIntermedieRoute; }
    void setDistanzaIntermedieRoute(const QString &v);

signals:
    void distanzaIntermedieRouteChanged();

private:
    QString m_distanzaIntermedieRoute;
};

using WayPointPtr = std::shared_ptr<WayPoint>;
