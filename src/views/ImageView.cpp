/*
 * Fetches picture records from a remote service and keeps them in a list model, from which a tap
 * opens a detail screen. loadAll(), which shown() runs, and search() both send through m_calls;
 * both answers go to answer(), which replaces the whole list, and both failures to fault(). The
 * service calls and most pushes go through virtual methods, so a subclass changes those while the
 * flow stays here.
 */
#include "views/ImageView.h"

#include "services/AnswerReader.h"
#include "services/ImageSync/ImageSync.h"
#include "services/records/ImageRecord.h"
#include "utility/LocaleManager.h"
#include "utility/SettingObj.h"

ImageView::ImageView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::MENUVIEW_PICTURE))
{
}

void ImageView::setSrcTxt(const QString &text)
{
    // An unchanged text emits nothing, so a two-way binding with the input cannot echo back and
    // forth.
    if (text == m_srcTxt)
        return;
    m_srcTxt = text;
    emit srcTxtChanged();
}

ImageSync &ImageView::imageSync()
{
    if (!m_imageSync)
        m_imageSync = new ImageSync(this);
    return *m_imageSync;
}

std::shared_ptr<AsyncToken> ImageView::fetchAll()
{
    return imageSync().loadALL();
}

std::shared_ptr<AsyncToken> ImageView::fetchSearch(const QString &text)
{
    return imageSync().loadSearchImage(text);
}

void ImageView::loadAll()
{
    guard("loadAll", [this] {
        m_calls.start(
            listCall, [this] { return fetchAll(); }, [this](const AmfValue &value) { answer(value); },
            [this](const AmfFault &) { fault(); });
    });
}

void ImageView::search()
{
    guard("search", [this] {
        // An empty search keeps the present rows; it does not fall back to the full list.
        if (m_srcTxt.isEmpty())
            return;
        const QString text = m_srcTxt;
        m_calls.start(
            searchCall, [this, text] { return fetchSearch(text); }, [this](const AmfValue &value) { answer(value); },
            [this](const AmfFault &) { fault(); });
    });
}

// Answers replace the rows in the order they arrive.
void ImageView::answer(const AmfValue &value)
{
    // An answer of another shape empties the list, while a failed call goes straight to fault()
    // and leaves the old rows.
    if (!AnswerReader::isRows(value)) {
        m_list.setItems({});
        fault();
        return;
    }
    const QList<std::shared_ptr<ImageRecord>> rows = AnswerReader::records<ImageRecord>(value);
    m_list.setItems(QList<ServerRecordPtr>(rows.cbegin(), rows.cend()));
}

void ImageView::fault()
{
    const LocaleManager &texts = LocaleManager::getInstance();
    m_alert.show(texts.getString(LocaleManager::MAPVIEW_WARNING),
                 texts.getString(LocaleManager::GROUPCHATVIEW_CONNECTION));
}

void ImageView::itemClick(QObject *record)
{
    guard("itemClick", [this, record] {
        const auto *row = qobject_cast<const ServerRecord *>(record);
        // A null record, one of another type or one no longer listed gives -1 and opens nothing.
        const int at = row ? m_list.indexOf(row) : -1;
        if (at >= 0)
            openDetail(m_list.at(at));
    });
}

void ImageView::openDetail(const ServerRecordPtr &row)
{
    push(QStringLiteral("ImageDetailView"), row);
}

void ImageView::uploadButton()
{
    guard("uploadButton", [this] {
        if (!SettingObj::getInstance().login()) {
            const LocaleManager &texts = LocaleManager::getInstance();
            m_alert.show(texts.getString(LocaleManager::GROUPIMAGEDETAILVIEW_ACCOUNT),
                         texts.getString(LocaleManager::GROUPIMAGEDETAILVIEW_LOGIN));
            return;
        }
        openUpload();
    });
}

void ImageView::openUpload()
{
    push(QStringLiteral("ImageLoadView"));
}

void ImageView::backButton()
{
    push(QStringLiteral("MenuView"));
}
