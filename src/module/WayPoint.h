#pragma once

#include <QObject>
#include <QString>
#include <memory>

// One waypoint. An identity object: screens and stores hand the same record
// on, never a copy, so edits made by one are seen by the next. Every field
// notifies on a real change, so bindings and list rows follow edits.
class WayPoint : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QString sync READ sync WRITE setSync NOTIFY syncChanged)
    Q_PROPERTY(double distanza READ distanza WRITE setDistanza NOTIFY distanzaChanged)
    Q_PROPERTY(QString distanzaIntermedieRoute READ distanzaIntermedieRoute WRITE setDistanzaIntermedieRoute NOTIFY
                   distanzaIntermedieRouteChanged)

public:
    enum class Field { Latitude, Longitude, Name, Note, View, Sync, Distanza, DistanzaIntermedieRoute };
    Q_ENUM(Field)

    WayPoint(const QString &name = {}, const QString &latitude = {}, const QString &longitude = {},
             const QString &note = {}, const QString &sync = QStringLiteral("false"));

    QString latitude() const { return m_latitude; }
    void setLatitude(const QString &v);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &v);
    QString name() const { return m_name; }
    void setName(const QString &v);
    QString note() const { return m_note; }
    void setNote(const QString &v);
    QString view() const { return m_view; }
    void setView(const QString &v);
    QString sync() const { return m_sync; }
    void setSync(const QString &v);
    // Statute miles from the current position, set by list screens.
    double distanza() const { return m_distanza; }
    void setDistanza(double v);
    // Leg length inside a route: distance text directly followed by the unit.
    QString distanzaIntermedieRoute() const { return m_distanzaIntermedieRoute; }
    void setDistanzaIntermedieRoute(const QString &v);

signals:
    void latitudeChanged();
    void longitudeChanged();
    void nameChanged();
    void noteChanged();
    void viewChanged();
    void syncChanged();
    void distanzaChanged();
    void distanzaIntermedieRouteChanged();
    // After each field's own signal: one connection lets a list follow
    // every field of a record.
    void fieldChanged(WayPoint::Field field);

private:
    template <class T>
    void store(T &member, const T &value, void (WayPoint::*notify)(), Field field);

    QString m_latitude;
    QString m_longitude;
    QString m_name;
    QString m_note;
    QString m_view;
    QString m_sync;
    double m_distanza = 0;
    QString m_distanzaIntermedieRoute;
};

using WayPointPtr = std::shared_ptr<WayPoint>;
