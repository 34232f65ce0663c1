#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class WebMap;

// The map's pop-up: a titled callout whose tip sits on a map point and
// follows it as the map moves, holding content of the screen's own.
class InfoWindow : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The map owns its info window")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QPointF anchorPoint READ anchorPoint NOTIFY anchorPointChanged)
public:
    static constexpr double Padding = 8;
    static constexpr double TitleHeight = 24;
    static constexpr double TipHeight = 10;
    static constexpr double CloseSide = 20;

    explicit InfoWindow(WebMap *map);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    QQuickItem *content() const { return m_content; }
    void setContent(QQuickItem *content);
    QPointF anchorPoint() const { return m_anchor; }

    // Opens the window with its tip on the map point.
    Q_INVOKABLE void show(const QPointF &mapPoint);
    Q_INVOKABLE void hide();
    // Where the close control lies, in the window's own coordinates.
    QRectF closeRect() const;

    void paint(QPainter *painter) override;

signals:
    void titleChanged();
    void backgroundColorChanged();
    void contentChanged();
    void anchorPointChanged();
    // The window was hidden, by hide() or by its close control.
    void close();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;

private:
    void place();

    WebMap *m_map;
    QString m_title;
    QColor m_background = QColor(0x3b, 0x60, 0x93);
    QPointer<QQuickItem> m_content;
    QPointF m_anchor;
};
