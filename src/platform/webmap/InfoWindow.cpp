/*
 * Draws a callout and keeps its tip on a map point. place is the one spot where size and position
 * are worked out: it runs when the window is shown, when the content is replaced or resized, and
 * when the map's extent changes. paint and closeRect then derive their shapes from the resulting
 * size, and mouse and touch releases on the close control both end in hide.
 */
#include "platform/webmap/InfoWindow.h"

#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include "platform/webmap/WebMap.h"

namespace {
constexpr double MinimumWidth = 120;
}

InfoWindow::InfoWindow(WebMap *map)
    : QQuickPaintedItem(map)
    , m_map(map)
{
    setVisible(false);
    setZ(1000);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true); // else a finger on the window would reach the map below
    connect(map, &WebMap::extentChanged, this, &InfoWindow::place);
}

void InfoWindow::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
    // The title has no part in the window's size, so a repaint is enough and place is not needed.
    update();
}

void InfoWindow::setBackgroundColor(const QColor &color)
{
    if (m_background == color)
        return;
    m_background = color;
    emit backgroundColorChanged();
    update();
}

void InfoWindow::setContent(QQuickItem *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        // The content given before goes back to its owner, out of sight.
        disconnect(m_content, nullptr, this, nullptr);
        m_content->setVisible(false);
        m_content->setParentItem(nullptr);
    }
    m_content = content;
    if (content) {
        content->setParentItem(this);
        content->setVisible(true);
        // place reads the content's size and sets only its position, so these connections do not
        // feed back into themselves.
        connect(content, &QQuickItem::widthChanged, this, &InfoWindow::place);
        connect(content, &QQuickItem::heightChanged, this, &InfoWindow::place);
    }
    emit contentChanged();
    place();
}

void InfoWindow::show(const QPointF &mapPoint)
{
    m_anchor = mapPoint;
    emit anchorPointChanged();
    // Placed before it becomes visible, so the window does not flash at its former anchor.
    place();
    setVisible(true);
    update();
}

void InfoWindow::hide()
{
    // A second call while hidden does nothing, so close is not emitted twice for one opening.
    if (!isVisible())
        return;
    setVisible(false);
    emit close();
}

QRectF InfoWindow::closeRect() const
{
    return {width() - Padding - CloseSide, Padding / 2, CloseSide, CloseSide};
}

void InfoWindow::place()
{
    const double contentWidth = m_content ? m_content->width() : 0;
    const double contentHeight = m_content ? m_content->height() : 0;
    // Content of 200 by 80 gives w = 216 and h = 24 + 80 + 16 + 10 = 130; a tip at (300, 200) then
    // puts the top left corner at (192, 70). Without content the window is 120 by 50.
    const double w = std::max(MinimumWidth, contentWidth + 2 * Padding);
    const double h = TitleHeight + contentHeight + 2 * Padding + TipHeight;
    setSize(QSizeF(w, h));
    if (m_content)
        m_content->setPosition(QPointF(Padding, TitleHeight + Padding));
    const QPointF tip = m_map->toScreen(m_anchor);
    setPosition(QPointF(tip.x() - w / 2, tip.y() - h));
    update();
}

void InfoWindow::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const double bodyHeight = height() - TipHeight;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width(), bodyHeight), 6, 6);
    QPainterPath tip;
    // The tip starts one pixel inside the body so that the two shapes overlap and unite without a
    // seam.
    tip.moveTo(width() / 2 - TipHeight, bodyHeight - 1);
    tip.lineTo(width() / 2, height());
    tip.lineTo(width() / 2 + TipHeight, bodyHeight - 1);
    tip.closeSubpath();
    painter->fillPath(shape.united(tip), m_background);

    QFont font = painter->font();
    font.setPixelSize(14);
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::white);
    // At width 120 the title spans 8 to 84, leaving a gap of 8 before the close control at 92. The
    // extra half padding in height centres the text at 14, level with the control's middle.
    painter->drawText(QRectF(Padding, 0, width() - 3 * Padding - CloseSide, TitleHeight + Padding / 2),
                      Qt::AlignVCenter | Qt::AlignLeft, m_title);
    const QRectF x = closeRect().adjusted(5, 5, -5, -5);
    painter->setPen(QPen(Qt::white, 2));
    painter->drawLine(x.topLeft(), x.bottomRight());
    painter->drawLine(x.bottomLeft(), x.topRight());
}

void InfoWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // taps on the window never reach the map
}

void InfoWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Only the place of release counts; a press that slides off the control leaves the window
    // open.
    if (closeRect().contains(event->position()))
        hide();
}

void InfoWindow::touchEvent(QTouchEvent *event)
{
    event->accept();
    if (event->type() == QEvent::TouchEnd && event->points().size() == 1
        && closeRect().contains(event->points().first().position()))
        hide();
}
