#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "components/Alert.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/records/GroupProfileRecord.h"
#include "services/records/ServerRecordList.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The live chat of one group: the user's group profile loaded at opening,
// the chat entered with its nickname and avatar, then the users present and
// the whole conversation polled every 30 s and right after each line sent.
// There is no push channel: a notice sound marks a new newest line.
class GroupChatView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(QAbstractListModel *userList READ userListModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *chatList READ chatListModel CONSTANT)
    Q_PROPERTY(bool chatOpen READ chatOpen NOTIFY chatOpenChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    // The send button's call runs: the button is disabled meanwhile.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

public:
    static constexpr int pollIntervalMs = 30000;
    static constexpr int profileAvatarSide = 50;
    // The key of the send button's call, which the layout disables meanwhile.
    static inline const QString sendKey = QStringLiteral("btnSend");

    // Unix time in milliseconds; tests set it, an empty clock is the system's.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock);

    explicit GroupChatView(QObject *parent = nullptr);

    // The action bar carries the message input in place of a title.
    QString title() const override { return {}; }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    const ServerRecordList &userList() const { return m_userList; }
    const ServerRecordList &chatList() const { return m_chatList; }
    // The heading, the input and the send button show from the first users list on.
    bool chatOpen() const { return m_chatOpen; }
    QString inputText() const { return m_inputText; }
    void setInputText(const QString &text);
    bool sending() const { return m_calls.pending(sendKey); }
    const GroupProfileRecord *profile() const { return m_profile.get(); }
    bool isFirstLoad() const { return m_isFirstLoad; }
    const QTimer &myInterval() const { return m_myInterval; }

    // The poll: the users present, then the conversation. The timer's handler.
    Q_INVOKABLE void loadingChat();
    // The send button and Enter in the input.
    Q_INVOKABLE void send();
    Q_INVOKABLE void backButton();

    // The group id as a number, as the chat operations other than loginChat take it.
    static AmfValue groupNumber(const AmfValue &id);

signals:
    void chatOpenChanged();
    void inputTextChanged();
    void sendingChanged();
    // The lines list has new rows: the layout scrolls to its end.
    void scrollToBottom();
    // The line went out: the input loses the focus, closing the on-screen keyboard.
    void inputDone();

protected:
    void shown() override;
    void left() override;

private:
    QAbstractListModel *userListModel() { return &m_userList; }
    QAbstractListModel *chatListModel() { return &m_chatList; }
    AmfValue email() const;
    AmfValue password() const;
    AmfValue groupId() const;
    void profileLoaded(const AmfValue &answer);
    void enterChat();
    void usersLoaded(const AmfValue &answer);
    void firstLoad();
    void linesLoaded(const AmfValue &answer);
    void showAlert(const QString &message);
    static qint64 now();
    static Clock &clock();

    GroupProfile m_profileService{this};
    GroupChat m_chatService{this};
    RemoteCalls m_calls{this};
    Alert m_alert;
    ServerRecordList m_userList;
    ServerRecordList m_chatList;
    std::shared_ptr<GroupProfileRecord> m_profile;
    QTimer m_myInterval;
    bool m_isFirstLoad = false;
    bool m_chatOpen = false;
    QString m_inputText;
    // Polls do not wait for each other: each runs under keys of its own.
    int m_polls = 0;
};
