/*
 * Runs the form for the user's profile inside the groups, from loading it to saving it. Opening
 * connects the place lookup and the picture errors, then asks for the stored profile. A returned
 * row fills the fields and the picture; no row leads to a proposed nickname and a position lookup
 * that fills city and state later. Saving checks the form one condition at a time, takes a copy of
 * its values and reports the server's yes or no in the shared alert.
 */
#include "views/GroupProfileView.h"

#include "components/SvgRasterCache.h"
#include "services/AnswerReader.h"
#include "services/records/GroupProfileRecord.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/NewRecordName.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

namespace {
// Drawn larger than the canvas so the picture area shows it sharp.
constexpr int kBuiltInPixels = 150;

// Shared by the three text setters. The notify signal is sent only for a real change, so a field
// bound both ways does not keep writing the same text back and forth.
void assign(GroupProfileView *view, QString &field, const QString &text, void (GroupProfileView::*notify)())
{
    if (field == text)
        return;
    field = text;
    emit(view->*notify)();
}
}

GroupProfileView::GroupProfileView(QObject *parent)
    : Screen(parent)
{
    m_picture.showImage(builtInPicture());
}

QImage GroupProfileView::builtInPicture()
{
    return SvgRasterCache::instance().picture(defaultPicture, QSize(kBuiltInPixels, kBuiltInPixels),
                                              SvgRasterCache::Fill::Stretch);
}

void GroupProfileView::setNome(const QString &text)
{
    assign(this, m_nome, text, &GroupProfileView::nomeChanged);
}

void GroupProfileView::setCity(const QString &text)
{
    assign(this, m_city, text, &GroupProfileView::cityChanged);
}

void GroupProfileView::setState(const QString &text)
{
    assign(this, m_state, text, &GroupProfileView::stateChanged);
}

void GroupProfileView::showAlert(const char *messageKey)
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPCHATVIEW_GROUP), texts.getString(messageKey));
}

void GroupProfileView::shown()
{
    // Both listeners are set before the load starts, because its answer may start the lookup whose
    // result the first one receives.
    guard("shown", [this] {
        // The reply overwrites whatever the user has typed meanwhile.
        listen(&m_lookup, &PlaceLookup::found, [this](const QString &city, const QString &state) {
            setCity(city);
            setState(state);
        });
        listen(&m_picture, &PictureBlock::loadFailed, [this](const QString &message) {
            m_alert.show(LocaleManager::getInstance().getString(LocaleManager::GROUPCHATVIEW_GROUP), message);
        });
        const Profile &account = ProfileOBJ::getInstance().profile();
        // The call captures these copies, so a later change of the stored account does not alter
        // this request.
        const QString email = account.email(), password = account.password();
        m_calls.start(
            loadKey, [this, email, password] { return m_service.loadProfile(email, password); },
            [this](const AmfValue &answer) { profileLoaded(answer); },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
    });
}

void GroupProfileView::profileLoaded(const AmfValue &answer)
{
    // Only the first row is used; further rows are ignored.
    const QList<AmfValue> rows = AnswerReader::rows(answer);
    // Not a list counts as no profile, like an empty one.
    if (rows.isEmpty()) {
        proposeProfile();
        return;
    }
    // The first row fills the form whatever the login setting says.
    const GroupProfileRecord profile(rows.first());
    // The setters are used rather than the fields so that the bound inputs are notified. This
    // replaces text typed while the load was running.
    setNome(AnswerReader::text(profile.CNICK()));
    setCity(AnswerReader::text(profile.CCITY()));
    setState(AnswerReader::text(profile.CSTATE()));
    const ImageUtility::Decoded avatar
        = ImageUtility::getInstance().decodeStringWH(AnswerReader::text(profile.CAVATAR()), AvatarSide, AvatarSide);
    // The three outcomes differ in what a later save can send: the decoded avatar, nothing, or the
    // picture already in the area.
    switch (avatar.outcome) {
    case ImageUtility::Decoding::Picture:
        m_picture.showImage(avatar.image);
        break;
    case ImageUtility::Decoding::Empty:
        // A null image empties the area, and refusal() then stops a save until the user chooses a
        // picture.
        m_picture.showImage(QImage());
        break;
    case ImageUtility::Decoding::Undecodable:
        // The picture area keeps its own picture, which a save then sends
        // in place of the damaged one.
        break;
    }
}

void GroupProfileView::proposeProfile()
{
    // Without a login nothing is proposed: the alert is shown and the fields keep their content.
    if (!SettingObj::getInstance().login()) {
        showAlert(LocaleManager::GROUPPROFILEVIEW_NEED);
        return;
    }
    // The position arrives later through the listener set in shown(), while the nickname below is
    // set at once.
    m_lookup.getLocalita();
    // The caption and a number from 1.00 to 1000.00, without a blank between.
    setNome(LocaleManager::getInstance().getString(LocaleManager::GROUPPROFILEVIEW_USER)
            + NewRecordName::routePointNumber(NewRecordName::drawValue()));
}

// Checks run in a fixed order and the first failure wins. With both nickname and city empty, the
// user is asked for the nickname, and for the city only at the next save.
const char *GroupProfileView::refusal() const
{
    // Only "" counts as empty: a text of blanks passes.
    if (!SettingObj::getInstance().login())
        return LocaleManager::GROUPCREATEVIEW_CREATE;
    if (m_nome.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT;
    if (m_city.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_CITY;
    if (m_state.isEmpty())
        return LocaleManager::GROUPCREATEVIEW_INSERT_STATE;
    // A stored avatar that was empty or short leaves nothing to send.
    if (m_picture.image().isNull())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE;
    return nullptr;
}

void GroupProfileView::save()
{
    guard("save", [this] {
        if (const char *key = refusal()) {
            showAlert(key);
            return;
        }
        const Profile &account = ProfileOBJ::getInstance().profile();
        // The order must match the indexes used in the call: account in 0 and 1, nickname 2, city
        // 3, state 4, picture 5. The values are taken at the press, so edits made while the call
        // runs are not part of it. The picture is drawn onto the 50-pixel canvas before it is
        // turned into text.
        const QList<AmfValue> args{account.email(), account.password(),
                                   m_nome,          m_city,
                                   m_state,         PictureBlock::imageString(m_picture.canvas(AvatarSide))};
        m_calls.start(
            saveKey,
            [this, args] {
                return m_service.createUpdateGroupProfile(args[0], args[1], args[2], args[3], args[4], args[5]);
            },
            [this](const AmfValue &answer) { saved(answer); },
            [this](const AmfFault &) { showAlert(LocaleManager::GROUPCHATVIEW_CONNECTION); });
    });
}

// The form stays as it is after either answer, so a refused save can be corrected and sent again.
void GroupProfileView::saved(const AmfValue &answer)
{
    showAlert(AnswerReader::flag(answer) ? LocaleManager::GROUPPROFILEVIEW_CREATE
                                         : LocaleManager::GROUPPROFILEVIEW_NOTCREATE);
}

void GroupProfileView::back()
{
    push(QStringLiteral("GroupMenuView"));
}
