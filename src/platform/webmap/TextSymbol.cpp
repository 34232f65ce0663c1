/*
 * Measures a text, paints it into a held image and passes that to the inherited appendPicture(),
 * shifted by the offset. Measuring and painting both use font(), so they agree on the size. A
 * change through a setter empties the image, and picture() paints it again when next asked.
 */
#include "platform/webmap/TextSymbol.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

TextSymbol::TextSymbol(QObject *parent)
    : MarkerSymbol(parent)
{
    connect(this, &Symbol::changed, this, [this]() { m_picture = QImage(); });
}

TextSymbol::TextSymbol(const QString &text, const QColor &color, double fontSize, QObject *parent)
    : TextSymbol(parent)
{
    m_text = text;
    m_color = color;
    m_fontSize = fontSize;
}

void TextSymbol::setText(const QString &text)
{
    assign(m_text, text);
}
void TextSymbol::setColor(const QColor &color)
{
    assign(m_color, color);
}
void TextSymbol::setFontSize(double size)
{
    assign(m_fontSize, size);
}
void TextSymbol::setBold(bool bold)
{
    assign(m_bold, bold);
}
void TextSymbol::setXoffset(double offset)
{
    assign(m_xoffset, offset);
}
void TextSymbol::setYoffset(double offset)
{
    assign(m_yoffset, offset);
}

QFont TextSymbol::font() const
{
    QFont f;
    // Qt refuses pixel sizes of 0 or less, so 1 is the floor; the fraction is cut, 12.9 giving 12.
    f.setPixelSize(std::max(1, int(m_fontSize)));
    f.setBold(m_bold);
    return f;
}

QRectF TextSymbol::markerBounds() const
{
    const QRectF box = QFontMetricsF(font()).boundingRect(m_text);
    // Screen y grows downward while yoffset counts upward, hence the minus: yoffset 10 and a box
    // 20 high put the top at -20.
    return {m_xoffset - box.width() / 2, -m_yoffset - box.height() / 2, box.width(), box.height()};
}

const QImage &TextSymbol::picture(double devicePixelRatio) const
{
    if ((!m_picture.isNull() && m_picture.devicePixelRatio() == devicePixelRatio) || m_text.isEmpty())
        return m_picture;
    const QRectF box = QFontMetricsF(font()).boundingRect(m_text);
    // Rounded up with 2 pixels to spare: a box 40.3 wide gives 43.
    const QSize size(int(std::ceil(box.width())) + 2, int(std::ceil(box.height())) + 2);
    const QSize deviceSize = (QSizeF(size) * devicePixelRatio).toSize();
    if (deviceSize.width() > 4096 || deviceSize.height() > 4096)
        return m_picture;
    m_picture = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(devicePixelRatio);
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setFont(font());
    painter.setPen(m_color);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter | Qt::TextDontClip, m_text);
    return m_picture;
}

void TextSymbol::appendMarker(QSGNode *parent, const QPointF &localPoint, const MapNodeContext &context) const
{
    // The centre of the bounds is the offset itself, (xoffset, -yoffset), whatever the size of the
    // text.
    appendPicture(parent, picture(context.devicePixelRatio), localPoint, context, markerBounds().center());
}
