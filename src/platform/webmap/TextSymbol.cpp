#include "platform/webmap/TextSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

TextSymbol::TextSymbol(QObject *parent) : MarkerSymbol(parent) {}

TextSymbol::TextSymbol(const QString &text, const QColor &color, double fontSize, QObject *parent)
    : MarkerSymbol(parent), m_text(text), m_color(color), m_fontSize(fontSize)
{
}

void TextSymbol::setText(const QString &text) { assign(m_text, text); }
void TextSymbol::setColor(const QColor &color) { assign(m_color, color); }
void TextSymbol::setFontSize(double size) { assign(m_fontSize, size); }
void TextSymbol::setBold(bool bold) { assign(m_bold, bold); }
void TextSymbol::setXoffset(double offset) { assign(m_xoffset, offset); }
void TextSymbol::setYoffset(double offset) { assign(m_yoffset, offset); }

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
