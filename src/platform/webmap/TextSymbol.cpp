#include "platform/webmap/TextSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

TextSymbol::TextSymbol(QObject *parent) : MarkerSymbol(parent) {}

TextSymbol::TextSymbol(const QString &text, const QColor &color, double fontSize, QObject *parent)
    : MarkerSymbol(parent), m_text(text), m_color(color), m_fontSize(fontSize)
{
}

#define CORVALE_TEXT_SETTER(name, member, type)                                                    \
    void TextSymbol::name(type value)                                                              \
    {                                                                                              \
        if (member == value)                                                                       \
            return;                                                                                \
        member = value;                                                                            \
        emit changed();                                                                            \
    }
CORVALE_TEXT_SETTER(setText, m_text, const QString &)
CORVALE_TEXT_SETTER(setColor, m_color, const QColor &)
CORVALE_TEXT_SETTER(setFontSize, m_fontSize, double)
CORVALE_TEXT_SETTER(setBold, m_bold, bool)
CORVALE_TEXT_SETTER(setXoffset, m_xoffset, double)
CORVALE_TEXT_SETTER(setYoffset, m_yoffset, double)
#undef CORVALE_TEXT_SETTER

QFont TextSymbol::font() const
{
    QFont f;
    f.setPixelSize(std::max(1, int(m_fontSize)));
    f.setBold(m_bold);
    return f;
}

QRectF TextSymbol::markerBounds() const
{
    const QRectF box = QFontMetricsF(font()).boundingRect(m_text);
    return {m_xoffset - box.width() / 2, -m_yoffset - box.height() / 2, box.width(), box.height()};
}

void TextSymbol::drawAt(QPainter *painter, const QPointF &screenPoint) const
{
    if (m_text.isEmpty())
        return;
    painter->setFont(font());
    painter->setPen(m_color);
    painter->drawText(markerBounds().translated(screenPoint), Qt::AlignCenter | Qt::TextDontClip, m_text);
}
