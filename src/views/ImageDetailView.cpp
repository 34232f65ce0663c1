/*
 * Fetches one picture, keeps what the screen shows of it and lets the user enlarge or delete it.
 * load starts the fetch, and answer fills the texts, the delete flag and the bitmap before
 * announcing them with one signal. Service calls and screen pushes go through virtual methods, so
 * a subclass can change the service while the sequence and the fault handling stay here. Tapping
 * and deleting test state that answer sets, so both do nothing until a usable answer has arrived.
 */
#include "views/ImageDetailView.h"

#include "services/AnswerReader.h"
#include "services/ImageSync/ImageSync.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

ImageDetailView::ImageDetailView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEFULLVIEW_TITLE))
{
}

ImageSync &ImageDetailView::imageSync()
{
    if (!m_imageSync)
        m_imageSync = new ImageSync(this);
    return *m_imageSync;
}

std::shared_ptr<AsyncToken> ImageDetailView::fetchDetail(const AmfValue &id, const QString &email,
                                                         const QString &password)
{
    return imageSync().loadImage(id, email, password);
}

std::shared_ptr<AsyncToken> ImageDetailView::deletePicture(const QString &email, const QString &password,
                                                           const AmfValue &id)
{
    return imageSync().deleteFileSync(email, password, id);
}

// A missing row gives an undefined value, which load takes as nothing to fetch.
AmfValue ImageDetailView::pictureId() const
{
    const auto row = dataAs<ServerRecord>();
    return row ? row->value(QStringLiteral("IDIMAGE")) : AmfValue();
}

void ImageDetailView::load()
{
    guard("load", [this] {
        const Profile &account = ProfileOBJ::getInstance().profile();
        // Without an account the server cannot tell the uploader; the login
        // setting alone does not make one.
        if (needsAccount() && account.email().isEmpty()) {
            showLoginPanel();
            return;
        }
        const AmfValue id = pictureId();
        if (id.isUndefined())
            return;
        const QString email = account.email();
        const QString password = account.password();
        m_calls.start(
            loadCall, [this, id, email, password] { return fetchDetail(id, email, password); },
            [this](const AmfValue &value) { answer(value); }, [this](const AmfFault &) { fault(); });
    });
}

void ImageDetailView::answer(const AmfValue &value)
{
    const QList<AmfValue> rows = AnswerReader::rows(value);
    // Only the first row is used. An empty answer, or a first row that is no object, is handled
    // like a failed call and leaves the earlier state untouched.
    if (rows.isEmpty() || !rows.first().isObject()) {
        fault();
        return;
    }
    m_detail = std::make_shared<ImageRecord>(rows.first());
    m_nickname = m_detail->text(QStringLiteral("CNICK"));
    m_description = m_detail->text(QStringLiteral("CDESC"));
    m_city = m_detail->text(QStringLiteral("CCITY"));
    m_state = m_detail->text(QStringLiteral("CSTATE"));
    if (mayDelete(*m_detail))
        m_botDelete = true;
    // A text that does not decode to its width and height leaves the picture empty.
    m_imageLoaded = std::make_shared<PictureBitmap>(ImageUtility::getInstance().convertStringtoAvatarWH(
        m_detail->text(QStringLiteral("CIMAGE")), m_detail->text(QStringLiteral("CWIDTH")),
        m_detail->text(QStringLiteral("CHEIGHT"))));
    // Set even when the picture did not decode, since the bitmap object exists by now. The signal
    // comes last because the bound properties share it and are read again when it fires.
    m_clickable = true;
    emit detailChanged();
}

// Shared by failed loads, unusable answers and failed deletions. It changes no state, so after a
// failed deletion the picture and its delete button remain.
void ImageDetailView::fault()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                 texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}

void ImageDetailView::showLoginPanel()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT),
                 texts.getString(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
}

void ImageDetailView::imageClick()
{
    guard("imageClick", [this] {
        const auto row = dataAs<ServerRecord>();
        if (!m_clickable || !row)
            return;
        // The row carries the picture to the full view, which reads these two names from it, so
        // both must be set before openFull pushes it.
        row->setObject(QStringLiteral("image"), m_imageLoaded);
        row->setValue(QStringLiteral("descriptionData"), m_description);
        openFull();
    });
}

// The whole row goes along, so the full view's back button can hand it back and load finds IDIMAGE
// in it again.
void ImageDetailView::openFull()
{
    push(QStringLiteral("ImageFullView"), data());
}

// The gallery opens once the server has answered, so it no longer lists a
// picture it deleted and a deletion is never lost with the screen; a fault
// keeps the user here.
void ImageDetailView::deleteClick()
{
    guard("deleteClick", [this] {
        if (!m_botDelete || !m_detail)
            return;
        const Profile &account = ProfileOBJ::getInstance().profile();
        const QString email = account.email();
        const QString password = account.password();
        // Taken from the fetched detail and not from pictureId, so the picture deleted is the one
        // mayDelete was asked about.
        const AmfValue id = m_detail->IDIMAGE();
        m_calls.start(
            deleteCall, [this, email, password, id] { return deletePicture(email, password, id); },
            [this](const AmfValue &) { openList(); }, [this](const AmfFault &) { fault(); });
    });
}

void ImageDetailView::uploadButton()
{
    guard("uploadButton", [this] {
        // Tests the login setting, while load tests for a stored email; ImageLoadView checks the
        // same setting again before it sends.
        if (!SettingObj::getInstance().login()) {
            showLoginPanel();
            return;
        }
        openUpload();
    });
}

void ImageDetailView::openUpload()
{
    push(QStringLiteral("ImageLoadView"));
}

void ImageDetailView::openList()
{
    push(QStringLiteral("ImageView"));
}

// Goes through the virtual openList, so a subclass that overrides it also returns to its own list.
void ImageDetailView::backButton()
{
    openList();
}
