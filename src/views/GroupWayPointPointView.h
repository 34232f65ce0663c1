#pragma once

#include <QObject>
#include <QString>

#include "components/Alert.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/records/GroupContext.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// One shared point of a group: any member navigates to it or imports it
// into the own waypoints; its creator and the group's administrator also
// update or delete it on the server. The screen data is the group's
// context holding the chosen point.
class GroupWayPointPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY formChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY formChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY formChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY formChanged)
    Q_PROPERTY(bool nomeRed READ nomeRed NOTIFY formChanged)
    Q_PROPERTY(bool latitudeRed READ latitudeRed NOTIFY formChanged)
    Q_PROPERTY(bool longitudeRed READ longitudeRed NOTIFY formChanged)
    Q_PROPERTY(bool adminMenu READ adminMenu NOTIFY adminMenuChanged)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *panel READ panel CONSTANT)

public:
    // The key under which an update or a delete runs: the menu is disabled meanwhile.
    static inline const QString changeCall = QStringLiteral("change");

    explicit GroupWayPointPointView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString latitude() const { return m_latitude; }
    // A refused coordinate turns normal again with any change of its text.
    void setLatitude(const QString &text);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    bool nomeRed() const { return m_nomeRed; }
    bool latitudeRed() const { return m_latitudeRed; }
    bool longitudeRed() const { return m_longitudeRed; }
    // The update and delete menu: the group's administrator and the point's creator.
    bool adminMenu() const { return m_adminMenu; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *panel() { return &m_panel; }

    Q_INVOKABLE void navigate();
    Q_INVOKABLE void importPoint();
    Q_INVOKABLE void update();
    Q_INVOKABLE void deletePoint();
    Q_INVOKABLE void backButton();

signals:
    void formChanged();
    void adminMenuChanged();

protected:
    void shown() override;

private:
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    std::shared_ptr<GroupPointRecord> point() const;
    // The typed coordinates as decimal-degree texts; false (fields marked) when unreadable.
    bool readPosition(QString &lat, QString &lon);
    // Runs a change on the server and returns to the list once it is answered.
    void change(const RemoteCalls::Call &call);
    void showPanel(const char *titleKey, const char *messageKey);

    QString m_title;
    GroupWayPoints m_proxy{this};
    RemoteCalls m_calls{this};
    Alert m_panel;
    QString m_nome;
    QString m_latitude;
    QString m_longitude;
    QString m_note;
    bool m_nomeRed = false;
    bool m_latitudeRed = false;
    bool m_longitudeRed = false;
    bool m_adminMenu = false;
};
