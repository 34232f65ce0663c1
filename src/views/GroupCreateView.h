#pragma once

#include <QImage>
#include <QString>

#include "components/Alert.h"
#include "components/PictureBlock.h"
#include "components/PlaceLookup.h"
#include "services/Group/Group.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The form on which a logged-in user creates a group: name, description,
// city and state, one of three types, a password typed twice for a password
// group, and an avatar. One save checks the form and sends it all in one
// call; the answer shows in the panel and the form stays as it is.
class GroupCreateView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY nomeChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    // Held for the masked inputs only: no layout shows them in clear.
    Q_PROPERTY(QString password1 READ password1 WRITE setPassword1 NOTIFY password1Changed)
    Q_PROPERTY(QString password2 READ password2 WRITE setPassword2 NOTIFY password2Changed)
    Q_PROPERTY(bool passwordRed READ passwordRed NOTIFY passwordRedChanged)
    Q_PROPERTY(int typeGroupN READ typeGroupN NOTIFY typeGroupChanged)
    Q_PROPERTY(QString typeGroupL READ typeGroupL NOTIFY typeGroupChanged)
    Q_PROPERTY(bool passwordRows READ passwordRows NOTIFY typeGroupChanged)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(PictureBlock *picture READ picture CONSTANT)
    // The save's call runs: its button is disabled meanwhile.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    static constexpr int Public = 1;
    static constexpr int Password = 2;
    static constexpr int Invite = 3;
    // The side of the avatar's canvas.
    static constexpr int AvatarSide = 150;
    // The control whose call `calls` tracks.
    static inline const QString saveKey = QStringLiteral("save");
    static inline const QString defaultPicture = QStringLiteral(":/Corvale/resources/images/group.svg");

    explicit GroupCreateView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Create Group"); }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString description() const { return m_description; }
    void setDescription(const QString &text);
    QString city() const { return m_city; }
    void setCity(const QString &text);
    QString state() const { return m_state; }
    void setState(const QString &text);
    QString password1() const { return m_password1; }
    void setPassword1(const QString &text);
    QString password2() const { return m_password2; }
    void setPassword2(const QString &text);
    bool passwordRed() const { return m_passwordRed; }
    int typeGroupN() const { return m_typeGroupN; }
    QString typeGroupL() const;
    bool passwordRows() const { return m_typeGroupN == Password; }
    Alert *alert() { return &m_alert; }
    RemoteCalls *calls() { return &m_calls; }
    bool saving() const { return m_calls.pending(saveKey); }

    // The avatar: what its picture area shows at a save is what is sent.
    PictureBlock *picture() { return &m_picture; }
    // The place lookup that fills city and state.
    PlaceLookup *lookup() { return &m_lookup; }
    // The picture area's own picture, sent when the user picks none.
    static QImage builtInPicture();

    // 1, 2 or 3 as the type buttons give it; any other value is public.
    Q_INVOKABLE void setTypeGroup(int type);
    Q_INVOKABLE void save();
    Q_INVOKABLE void back();

signals:
    void nomeChanged();
    void descriptionChanged();
    void cityChanged();
    void stateChanged();
    void password1Changed();
    void password2Changed();
    void passwordRedChanged();
    void typeGroupChanged();
    void savingChanged();

protected:
    // Every activation looks the place up again.
    void shown() override;

private:
    // The first check the form fails, as a text key; null when it passes.
    const char *refusal();
    void setPasswordRed(bool red);
    void showAlert(const char *messageKey);
    void answer(const AmfValue &value);

    QString m_nome;
    QString m_description;
    QString m_city;
    QString m_state;
    QString m_password1;
    QString m_password2;
    bool m_passwordRed = false;
    int m_typeGroupN = Public;
    Alert m_alert;
    RemoteCalls m_calls{this};
    Group m_group{this};
    PictureBlock m_picture{this};
    PlaceLookup m_lookup{this};
};
