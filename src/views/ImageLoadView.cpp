/*
 * Collects a picture, a nickname, a description, a city and a state and sends them to the gallery.
 * Showing the screen starts a place lookup, whose result fills city and state through the ordinary
 * setters. The send button checks the login and then the form, derives a thumbnail and two picture
 * texts, and sends them as a remote call whose answer or fault ends in a panel. sendPicture takes
 * the account and pictures as arguments but reads the four typed fields from the members.
 */
#include "views/ImageLoadView.h"

#include "services/AnswerReader.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/AppServices.h"

namespace {
QString text(const char *key)
{
    return LocaleManager::getInstance().getString(key);
}
}

ImageLoadView::ImageLoadView(QObject *parent)
    : Screen(parent)
{
    // Connected here, before shown can start a lookup, so no result is missed.
    connect(&m_lookup, &PlaceLookup::found, this,
            [this](const QString &city, const QString &state) { loadLocalitaGoogle(city, state); });
    connect(&m_picture, &PictureBlock::loadFailed, this,
            [this](const QString &message) { m_alert2.show(text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD), message); });
}

QString ImageLoadView::title() const
{
    return text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD);
}

// Notifies only on a real change: setting the same city twice emits cityChanged once, which keeps
// a two-way binding from looping. The argument hides the text helper above, so that helper cannot
// be called by its plain name in here.
bool ImageLoadView::assign(QString &field, const QString &text, void (ImageLoadView::*notify)())
{
    if (text == field)
        return false;
    field = text;
    emit(this->*notify)();
    return true;
}

void ImageLoadView::setNick(const QString &text)
{
    assign(m_nick, text, &ImageLoadView::nickChanged);
}

void ImageLoadView::setDesc(const QString &text)
{
    assign(m_desc, text, &ImageLoadView::descChanged);
}

void ImageLoadView::setCity(const QString &text)
{
    assign(m_city, text, &ImageLoadView::cityChanged);
}

void ImageLoadView::setState(const QString &text)
{
    assign(m_state, text, &ImageLoadView::stateChanged);
}

void ImageLoadView::shown()
{
    guard("shown", [this] {
        getLocalitaAnnuncio();
        m_picture.setPlaceholder();
    });
}

void ImageLoadView::getLocalitaAnnuncio()
{
    m_lookup.getLocalita();
}

void ImageLoadView::loadLocalitaGoogle(const QString &city, const QString &state)
{
    guard("loadLocalitaGoogle", [&] {
        setCity(city);
        setState(state);
    });
}

void ImageLoadView::back()
{
    push(QStringLiteral("ImageView"));
}

// Gives the locale key of the first missing item, or null when the form is complete. With a
// picture and a nickname but neither description nor city, the result is the description's key, so
// the user is told one thing at a time.
const char *ImageLoadView::ValidateImage() const
{
    // Empty is "" exactly: blanks pass, nothing is trimmed.
    if (!m_picture.isImageLoad())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_IMAGE;
    if (m_nick.isEmpty())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_NICK;
    if (m_desc.isEmpty())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_DESC;
    if (m_city.isEmpty())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_CITY;
    if (m_state.isEmpty())
        return LocaleManager::GROUPIMAGELOADVIEW_UPLOAD_STATE;
    return nullptr;
}

void ImageLoadView::btnLoad_clickHandler()
{
    guard("btnLoad_clickHandler", [this] {
        // Checked before the form, so a user who is not logged in learns that first instead of
        // filling in fields for nothing.
        if (!services().store<SettingObj>().login()) {
            m_alert2.show(text(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT),
                          text(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
            return;
        }
        if (const char *failed = ValidateImage()) {
            m_alert2.show(text(LocaleManager::GROUPIMAGELOADVIEW_UPLOAD), text(failed));
            return;
        }
        const QImage canvas = m_picture.canvas(pictureSide);
        // Made from the canvas and not from the source picture, so the thumbnail shows the same
        // framing as the picture sent.
        const QImage thumbnail = ImageUtility::getInstance().generateAvatar(canvas, thumbnailSide);
        const QString pictureText = PictureBlock::imageString(canvas);
        const QString thumbnailText = PictureBlock::imageString(thumbnail);
        // The call captures the locals by reference, so it may run only before this handler
        // returns; the answer and fault handlers capture just this and may run later.
        const bool started = m_calls.start(
            QStringLiteral("btnLoad"),
            [&] {
                const Profile &account = services().store<ProfileOBJ>().profile();
                return sendPicture(account.email(), account.password(), thumbnailText, pictureText, canvas.height(),
                                   canvas.width());
            },
            [this](const AmfValue &answer) { saveResult_resultHandler(answer); },
            [this](const AmfFault &) {
                answerPanel().show(text(LocaleManager::GROUPIMAGELOADVIEW_LOAD),
                                   text(LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO));
            });
        // Clears the mark that ValidateImage tests, so a second tap asks for a picture instead of
        // sending the same one again. If the call did not start, the mark stays and the user can
        // simply retry.
        if (started)
            m_picture.clearImageLoad();
    });
}

// Thumbnail comes before picture and height before width. Each pair shares a type, so swapped
// arguments would still compile.
std::shared_ptr<AsyncToken> ImageLoadView::sendPicture(const QString &email, const QString &password,
                                                       const QString &thumbnail, const QString &picture, int height,
                                                       int width)
{
    if (!m_imageSync)
        m_imageSync = new ImageSync(this);
    return m_imageSync->save(email, password, thumbnail, picture, m_state, m_city, m_nick, m_desc, height, width);
}

void ImageLoadView::saveResult_resultHandler(const AmfValue &answer)
{
    // An answer can arrive and still report failure; a false flag shows the same text as a fault.
    answerPanel().show(text(LocaleManager::GROUPIMAGELOADVIEW_LOAD),
                       text(AnswerReader::flag(answer) ? LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC
                                                       : LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC_NO));
}
