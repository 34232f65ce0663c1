#pragma once

#include <QString>

#include "components/Alert.h"
#include "components/GroupForm.h"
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
    Q_PROPERTY(GroupForm *form READ form CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(PictureBlock *picture READ picture CONSTANT)
    // The save's call runs: its button is disabled meanwhile.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    static constexpr int AvatarSide = GroupForm::AvatarSide;
    // The control whose call `calls` tracks.
    static inline const QString saveKey = QStringLiteral("save");

    explicit GroupCreateView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Create Group"); }

    GroupForm *form() { return &m_form; }
    Alert *alert() { return &m_alert; }
    RemoteCalls *calls() { return &m_calls; }
    bool saving() const { return m_calls.pending(saveKey); }

    // The avatar: what its picture area shows at a save is what is sent.
    PictureBlock *picture() { return &m_picture; }
    // The place lookup that fills city and state.
    PlaceLookup *lookup() { return &m_lookup; }

    Q_INVOKABLE void save();
    Q_INVOKABLE void back();

signals:
    void savingChanged();

protected:
    // Every activation looks the place up again.
    void shown() override;

private:
    void showAlert(const char *messageKey);
    void answer(const AmfValue &value);

    GroupForm m_form;
    Alert m_alert;
    RemoteCalls m_calls{this};
    Group m_group{this};
    PictureBlock m_picture{this};
    PlaceLookup m_lookup{this};
};
