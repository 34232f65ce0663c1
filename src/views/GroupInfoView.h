#pragma once

#include <QString>
#include <memory>

#include "components/Alert.h"
#include "services/Group/Group.h"
#include "services/records/GroupContext.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// One group and the gate into it: its detail record, loaded on every
// activation for a logged-in user, the join controls its type asks for, and
// the favourite switch. A join writes the user's role on the group context and
// opens the board with that same context.
class GroupInfoView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(bool detailVisible READ detailVisible NOTIFY detailChanged)
    Q_PROPERTY(QString titolo READ titolo NOTIFY detailChanged)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY detailChanged)
    Q_PROPERTY(QString city READ city NOTIFY detailChanged)
    Q_PROPERTY(QString state READ state NOTIFY detailChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY detailChanged)
    Q_PROPERTY(bool joinVisible READ joinVisible NOTIFY detailChanged)
    Q_PROPERTY(bool passwordVisible READ passwordVisible NOTIFY detailChanged)
    Q_PROPERTY(bool removeVisible READ removeVisible NOTIFY detailChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
    Q_PROPERTY(int pictureSide READ pictureSide CONSTANT)

public:
    // The side of the group's picture text.
    static constexpr int avatarSide = 150;
    static inline const QString publicType = QStringLiteral("1");
    static inline const QString passwordType = QStringLiteral("2");
    static inline const QString inviteType = QStringLiteral("3");

    explicit GroupInfoView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Group"); }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    // The first row of the last detail answer; null until one came.
    const std::shared_ptr<GroupRecord> &obj() const { return m_obj; }
    bool detailVisible() const { return m_obj != nullptr; }
    QString titolo() const { return detailText(QStringLiteral("CNOME")); }
    QString descrizione() const { return detailText(QStringLiteral("CDESCRIZIONE")); }
    QString city() const { return detailText(QStringLiteral("CCITY")); }
    QString state() const { return detailText(QStringLiteral("CSTATE")); }
    QString avatar() const { return detailText(QStringLiteral("CAVATAR")); }
    bool joinVisible() const { return isType(publicType) || isType(inviteType); }
    bool passwordVisible() const { return isType(passwordType); }
    bool removeVisible() const { return isType(inviteType); }
    bool favorite() const { return m_favorite; }
    int pictureSide() const { return avatarSide; }

    Q_INVOKABLE void backButton();
    Q_INVOKABLE void btnJoinClick();
    // The password join button, with the text the password field holds.
    Q_INVOKABLE void btnPassLoginClick(const QString &typed);
    Q_INVOKABLE void btnRemoveClick();
    // A tap on the favourite switch: it turns to the other position.
    Q_INVOKABLE void favoriteClick();

signals:
    void detailChanged();
    void favoriteChanged();

protected:
    void shown() override;

private:
    QString detailText(const QString &field) const;
    bool isType(const QString &type) const;
    GroupContextPtr context() const { return dataAs<GroupContext>(); }
    void loadDetail();
    void onDetail(const AmfValue &answer);
    void join(const QString &control);
    void onJoinAnswer(const AmfValue &answer);
    void show(const char *key);
    void showConnectionFault();

    RemoteCalls m_calls{this};
    Group m_group{this};
    Alert m_alert;
    std::shared_ptr<GroupRecord> m_obj;
    bool m_favorite = false;
};
