#pragma once

#include <QColor>
#include <QImage>

#include "platform/remoting/AmfObject.h"
#include "utility/ImageUtility.h"

// Gallery rows and picture texts for the picture screens' tests.
namespace PictureRows {

// The picture text of a side x side canvas filled with one colour.
inline QString pictureText(int width, int height, QColor colour = QColor(20, 120, 200))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return ImageUtility::getInstance().convertImageToString(image);
}

inline AmfValue listRow(const AmfValue &id, const QString &nick, const AmfValue &avatar = pictureText(35, 35))
{
    return AmfValue(AmfObject::dynamic({{"IDIMAGE", id}, {"CAVATAR", avatar}, {"CNICK", nick}, {"CDESC", "desc"}}));
}

} // namespace PictureRows
