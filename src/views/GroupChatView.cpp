/*
 * Runs the chat as a chain of calls, each started by the answer before it: profile, loginChat,
 * then the users. The first good users list opens the chat and starts the timer; from then on the
 * timer and send() both go through loadingChat(), whose answers come back to usersLoaded() and
 * linesLoaded(). m_isFirstLoad tells the opening's users list from a poll's. The handlers of the
 * chain and the polls drop their answer when the screen has no stack. left() stops the timer and
 * says goodbye through a separate proxy.
 */
#include "views/GroupChatView.h"

#include <QDateTime>

#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/records/ChatLineRecord.h"
#include "services/records/ChatUserRecord.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SoundUtils.h"
#include "views/AppServices.h"

namespace {
// The answer's rows as records of their kind, in the list's row type.
template <class Record>
QList<ServerRecordPtr> rowsOf(const AmfValue &answer)
{
    QList<ServerRecordPtr> out;
    for (const std::shared_ptr<Record> &row : AnswerReader::records<Record>(answer))
        out.append(row);
    return out;
}

const QString kLoadProfile = QStringLiteral("loadProfile");
const QString kLoginChat = QStringLiteral("loginChat");
const QString kOpeningUsers = QStringLiteral("loginChat.loadALL");
}

// One clock serves all instances, so a clock set by a test stays in force until setClock() is
// called again. The local static is built at first use and so does not depend on the order of
// static initialisation.
GroupChatView::Clock &GroupChatView::clock()
{
    static Clock c;
    return c;
}

void GroupChatView::setClock(Clock c)
{
    clock() = std::move(c);
}

qint64 GroupChatView::now()
{
    return clock() ? clock()() : QDateTime::currentMSecsSinceEpoch();
}

GroupChatView::GroupChatView(QObject *parent)
    : Screen(parent)
    , m_userList({QStringLiteral("CNICK")})
    , m_chatList({QStringLiteral("CNICK"), QStringLiteral("CTEXT")})
{
    m_myInterval.setInterval(pollIntervalMs);
    // The timer is a member and also a child: it is destroyed before the QObject base and takes
    // itself off the child list, so it is not deleted twice.
    m_myInterval.setParent(this);
    connect(&m_myInterval, &QTimer::timeout, this, &GroupChatView::loadingChat);
    // No key is filtered here, so sendingChanged may also come from a poll's call while sending
    // keeps its value.
    connect(&m_calls, &RemoteCalls::changed, this, &GroupChatView::sendingChanged);
}

AmfValue GroupChatView::groupNumber(const AmfValue &id)
{
    return AnswerReader::asNumber(id);
}

AmfValue GroupChatView::email() const
{
    // Read from the profile at each call rather than kept, so a changed account counts from the
    // next request on.
    return ProfileOBJ::getInstance().profile().email();
}

AmfValue GroupChatView::password() const
{
    return ProfileOBJ::getInstance().profile().password();
}

AmfValue GroupChatView::groupId() const
{
    const auto context = dataAs<ServerRecord>();
    // Left in the type the server sent, because loginChat needs it so; the other operations pass
    // it through groupNumber(). Without a context the value is a default AmfValue.
    return context ? context->value(QStringLiteral("IDGROUP")) : AmfValue();
}

void GroupChatView::setInputText(const QString &text)
{
    // The equality test ends the round trip of a two-way binding: writing back the same text emits
    // nothing.
    if (text == m_inputText)
        return;
    m_inputText = text;
    emit inputTextChanged();
}

void GroupChatView::showAlert(const QString &message)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), message);
}

void GroupChatView::shown()
{
    // Set before the chain starts, because usersLoaded() reads it to decide whether to open the
    // chat. Each showing runs the whole chain again.
    m_isFirstLoad = true;
    // A fault is shown, never taken as an empty answer; the opening then stops there.
    const auto fault = [this](const AmfFault &) {
        showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    };
    m_calls.start(
        kLoadProfile, [this] { return m_profileService.loadProfile(email(), password()); },
        [this](const AmfValue &answer) { profileLoaded(answer); }, fault);
}

void GroupChatView::profileLoaded(const AmfValue &answer)
{
    if (!stack())
        return;
    const QList<std::shared_ptr<GroupProfileRecord>> rows = AnswerReader::records<GroupProfileRecord>(answer);
    // An account without a group profile stops here: the chat needs its nickname and avatar, so
    // neither loginChat nor the timer is started.
    if (rows.isEmpty()) {
        showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_NEED));
        return;
    }
    // Must be set before enterChat(), which dereferences it for the nickname and avatar. send()
    // refuses to run while it is null.
    m_profile = rows.first();
    enterChat();
}

void GroupChatView::enterChat()
{
    const auto connectionFault = [this](const AmfFault &) {
        showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
    };
    // loginChat takes the id as the server sent it; whatever it answers, the users come next.
    m_calls.start(
        kLoginChat,
        [this] {
            return m_chatService.loginChat(email(), password(), groupId(), m_profile->CNICK(), m_profile->CAVATAR());
        },
        [this, connectionFault](const AmfValue &) {
            if (!stack())
                return;
            // Started from inside the login's answer, so the users are not asked for before the
            // server has dealt with the login.
            m_calls.start(
                kOpeningUsers, [this] { return m_chatService.loadALL(groupNumber(groupId())); },
                [this](const AmfValue &users) { usersLoaded(users); }, connectionFault);
        },
        connectionFault);
}

void GroupChatView::usersLoaded(const AmfValue &answer)
{
    if (!stack())
        return;
    // An answer that is not rows leaves the old list in place. During the opening it also leaves
    // m_isFirstLoad true, so the chat stays closed and no timer runs.
    if (!AnswerReader::isRows(answer)) {
        showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        return;
    }
    m_userList.setItems(rowsOf<ChatUserRecord>(answer));
    // Polls end here too; the flag keeps them from opening the chat and restarting the timer each
    // time.
    if (m_isFirstLoad)
        firstLoad();
}

void GroupChatView::firstLoad()
{
    m_chatOpen = true;
    emit chatOpenChanged();
    // Polls at once, since the timer's first tick comes only after a full interval and the
    // conversation would stay empty for 30 s. This asks for the users a second time, together with
    // the first lines.
    loadingChat();
    m_myInterval.start();
    m_isFirstLoad = false;
}

void GroupChatView::loadingChat()
{
    guard("loadingChat", [this] {
        if (!stack())
            return;
        // The first poll uses the keys "poll1.loadALL" and "poll1.loadChat", the next one
        // "poll2.loadALL" and "poll2.loadChat", so a slow answer does not share a key with the
        // next tick's call.
        const QString poll = QStringLiteral("poll%1.").arg(++m_polls);
        const auto connectionFault = [this](const AmfFault &) {
            showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        };
        m_calls.start(
            poll + QStringLiteral("loadALL"), [this] { return m_chatService.loadALL(groupNumber(groupId())); },
            [this](const AmfValue &users) { usersLoaded(users); }, connectionFault);
        // Started without waiting for the users: the two answers may arrive in either order, and a
        // fault in one does not hold back the other.
        m_calls.start(
            poll + QStringLiteral("loadChat"),
            [this] { return m_chatService.loadChat(email(), password(), groupNumber(groupId())); },
            [this](const AmfValue &lines) { linesLoaded(lines); }, connectionFault);
    });
}

void GroupChatView::linesLoaded(const AmfValue &answer)
{
    if (!stack())
        return;
    if (!AnswerReader::isRows(answer)) {
        showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
        return;
    }
    // Taken before setItems() replaces the rows; the shared pointer keeps the old last line alive
    // for the comparison below.
    const std::shared_ptr<ServerRecord> before = m_chatList.isEmpty() ? nullptr : m_chatList.items().last();
    m_chatList.setItems(rowsOf<ChatLineRecord>(answer));
    emit scrollToBottom();
    // With a last DLOCAL of 1000 before and 1000 now there is no sound; 1000 before and 2000 now
    // gives one. With no line before, the sound plays without a comparison, so entering a chat
    // that has lines is heard too.
    const std::shared_ptr<ServerRecord> newest = m_chatList.isEmpty() ? nullptr : m_chatList.items().last();
    // Lines carry no id the app reads: a new newest line shows as a new time.
    const bool notice = !before
        || (newest
            && !AnswerReader::looselyEqual(newest->value(QStringLiteral("DLOCAL")),
                                           before->value(QStringLiteral("DLOCAL"))));
    if (notice)
        services().player(SoundUtils::chatNotice).playSound();
}

void GroupChatView::send()
{
    guard("send", [this] {
        // Trimming serves only this test: a line of blanks is refused, while " hi " goes out with
        // its blanks.
        if (!stack() || !m_profile || m_inputText.trimmed().isEmpty())
            return;
        const QString text = m_inputText;
        const qint64 time = now();
        const auto failed
            = [this] { showAlert(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_CONNECTION)); };
        // The request captures the local text and time by reference, so it relies on start()
        // running it before returning. The answer handlers may run much later and therefore hold a
        // copy of failed.
        const bool started = m_calls.start(
            sendKey,
            [&] {
                return m_chatService.chat(email(), password(), m_profile->CNICK(), m_profile->CAVATAR(), text,
                                          groupNumber(groupId()), AmfValue(time));
            },
            // A refused line was not posted: told as a failure, never taken for sent.
            [failed](const AmfValue &answer) {
                if (!AnswerReader::flag(answer))
                    failed();
            },
            [failed](const AmfFault &) { failed(); });
        // When the call did not start, the typed text stays in the input for another try.
        if (!started)
            return;
        // Neither the poll nor the clearing waits for the server's answer; a failure is told later
        // by the alert alone.
        loadingChat();
        setInputText({});
        emit inputDone();
    });
}

void GroupChatView::backButton()
{
    guard("backButton", [this] { pushWithData(QStringLiteral("GroupBordView")); });
}

void GroupChatView::left()
{
    // Stopped first, so no further tick starts a poll for a screen that has been left.
    m_myInterval.stop();
    // Leaving the chat must reach the server after this screen and its
    // proxies are gone: a proxy of its own sends it and goes with its answer.
    auto *leaving = new GroupChat(&services());
    // The credentials and the group id are read now, while the screen still has its data.
    const std::shared_ptr<AsyncToken> token = leaving->logout(email(), password(), groupNumber(groupId()));
    const auto done = [leaving] { leaving->deleteLater(); };
    // Answer and fault both free the proxy. deleteLater() puts the deletion off until control is
    // back in the event loop, as the proxy may still be in use while its own handler runs.
    token->addResponder(
        leaving, [done](const AmfValue &) { done(); }, [done](const AmfFault &) { done(); });
}
