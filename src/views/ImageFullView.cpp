/*
 * Shows the bitmap and description that the detail screen left in the shared row, and passes the
 * same row back on return so that the detail can load again.
 */
#include "views/ImageFullView.h"

#include "services/records/ServerRecord.h"
#include "utility/LocaleManager.h"

ImageFullView::ImageFullView(QObject *parent)
    : Screen(parent)
    , m_title(LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGEFULLVIEW_TITLE))
{
}

void ImageFullView::shown()
{
    const auto data = dataAs<ServerRecord>();
    if (!data)
        return;
    m_fullImage = data->objectAs<PictureBitmap>(QStringLiteral("image"));
    // Replaces the fixed title set in the constructor, hence the titleChanged below.
    m_title = data->text(QStringLiteral("descriptionData"));
    emit pictureChanged();
    emit titleChanged();
}

void ImageFullView::backButton()
{
    push(QStringLiteral("ImageDetailView"), data());
}
