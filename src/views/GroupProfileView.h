#pragma once

#include <QImage>
#include <QString>

#include "components/Alert.h"
#include "components/PictureBlock.h"
#include "components/PlaceLookup.h"
#include "services/GroupProfile/GroupProfile.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The account's profile inside the groups: nickname, city, state and a
// 50 x 50 avatar, which the live chat shows with the user's lines. Opening
// loads it into the form; an account without one gets a proposed nickname
// and, when logged in, city and state of the current position. Save sends
// the whole form, which creates the profile or replaces it.
class GroupProfileView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY nomeChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(PictureBlock *picture READ picture CONSTANT)

public:
    // The side of the avatar's canvas.
    static constexpr int AvatarSide = 50;
    // The calls `calls` tracks, by the control or step that started them.
    static inline const QString saveKey = QStringLiteral("save");
    static inline const QString loadKey = QStringLiteral("loadProfile");
    static inline const QString defaultPicture = QStringLiteral(":/Corvale/resources/images/profile.svg");

    explicit GroupProfileView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("User Group"); }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString city() const { return m_city; }
    void setCity(const QString &text);
    QString state() const { return m_state; }
    void setState(const QString &text);
    Alert *alert() { return &m_alert; }
    RemoteCalls *calls() { return &m_calls; }
    // The save's call runs: its button is disabled meanwhile.
    bool saving() const { return m_calls.pending(saveKey); }

    // The avatar: what its picture area shows at a save is what is sent.
    PictureBlock *picture() { return &m_picture; }
    PlaceLookup *lookup() { return &m_lookup; }
    // The picture area's own picture until a profile or a choice replaces it.
    static QImage builtInPicture();

    Q_INVOKABLE void save();
    Q_INVOKABLE void back();

signals:
    void nomeChanged();
    void cityChanged();
    void stateChanged();

protected:
    // The profile is loaded once per opening.
    void shown() override;

private:
    void profileLoaded(const AmfValue &answer);
    void proposeProfile();
    void saved(const AmfValue &answer);
    void showAlert(const char *messageKey);
    // The first check the form fails, as a text key; null when it passes.
    const char *refusal() const;

    QString m_nome;
    QString m_city;
    QString m_state;
    Alert m_alert;
    RemoteCalls m_calls{this};
    GroupProfile m_service{this};
    PictureBlock m_picture{this};
    PlaceLookup m_lookup{this};
};
