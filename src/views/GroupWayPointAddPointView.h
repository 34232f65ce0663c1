#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QString>

#include "components/Alert.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/records/GroupContext.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// Adds a shared point to the group's current category: a name, a position
// typed in any notation, taken from the boat or copied from one of the own
// waypoints, and a note. In portrait a converter turns degrees, minutes and
// seconds into decimal degrees. The screen data is the group's context.
class GroupWayPointAddPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY formChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY formChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY formChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY formChanged)
    Q_PROPERTY(bool latitudeRed READ latitudeRed NOTIFY formChanged)
    Q_PROPERTY(bool longitudeRed READ longitudeRed NOTIFY formChanged)
    Q_PROPERTY(QString dlat MEMBER m_dlat NOTIFY converterChanged)
    Q_PROPERTY(QString mlat MEMBER m_mlat NOTIFY converterChanged)
    Q_PROPERTY(QString slat MEMBER m_slat NOTIFY converterChanged)
    Q_PROPERTY(QString dlon MEMBER m_dlon NOTIFY converterChanged)
    Q_PROPERTY(QString mlon MEMBER m_mlon NOTIFY converterChanged)
    Q_PROPERTY(QString slon MEMBER m_slon NOTIFY converterChanged)
    Q_PROPERTY(QAbstractListModel *waypointList READ waypointList CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *panel READ panel CONSTANT)

public:
    // The key under which the save runs: its button is disabled meanwhile.
    static inline const QString saveCall = QStringLiteral("save");

    explicit GroupWayPointAddPointView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("AddPoint"); }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString latitude() const { return m_latitude; }
    // A refused coordinate turns normal again with any change of its text.
    void setLatitude(const QString &text);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    bool latitudeRed() const { return m_latitudeRed; }
    bool longitudeRed() const { return m_longitudeRed; }
    // The converter's six fields: degrees, minutes, seconds of each coordinate.
    void setConverter(const QString &dlat, const QString &mlat, const QString &slat, const QString &dlon,
                      const QString &mlon, const QString &slon);
    QAbstractListModel *waypointList();
    RemoteCalls *calls() { return &m_calls; }
    Alert *panel() { return &m_panel; }

    // The boat's position into both coordinate fields, in the user's notation.
    Q_INVOKABLE void currentPosition();
    // A tap on one of the own waypoints copies it into the form.
    Q_INVOKABLE void itemClick(QObject *record);
    Q_INVOKABLE void convert();
    Q_INVOKABLE void save();
    Q_INVOKABLE void backButton();

signals:
    void formChanged();
    void converterChanged();

protected:
    void shown() override;

private:
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    void fillPosition(double lat, double lon);
    void showPanel(const char *titleKey, const char *messageKey);

    GroupWayPoints m_proxy{this};
    RemoteCalls m_calls{this};
    Alert m_panel;
    QString m_nome;
    QString m_latitude;
    QString m_longitude;
    QString m_note;
    bool m_latitudeRed = false;
    bool m_longitudeRed = false;
    QString m_dlat, m_mlat, m_slat, m_dlon, m_mlon, m_slon;
};
