#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "views/Screen.h"

class QEvent;
class QKeyEvent;
class QQmlEngine;

// The stack of full-screen screens. Only the top screen lives: pushing
// destroys the shown one with its timers, listeners and layout, and keeps
// just its name and data object so that "back" can make it anew.
class ScreenStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app makes the one stack")
    Q_PROPERTY(Screen *current READ current NOTIFY currentChanged)
    Q_PROPERTY(QQuickItem *currentItem READ currentItem NOTIFY currentChanged)
    Q_PROPERTY(bool portrait READ portrait NOTIFY portraitChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentChanged)

public:
    // Older entries beyond this depth are forgotten.
    static constexpr int MaxDepth = 8;

    explicit ScreenStack(QObject *parent = nullptr);
    ~ScreenStack() override;

    // Without a host the stack runs screens with no layout (tests).
    void setQmlHost(QQmlEngine *engine, QQuickItem *host);
    // Takes the back key (and Escape off Android) from this object's events.
    void watchBackKey(QObject *target, bool isAndroid);

    Q_INVOKABLE void push(const QString &name) { push(name, nullptr); }
    void push(const QString &name, ScreenData data);
    // Back to the previous entry, made anew; false when there is none.
    Q_INVOKABLE bool back();
    // The back key's action; true when the key was used.
    bool handleKey(const QKeyEvent &event);

    Screen *current() const { return m_current.get(); }
    QQuickItem *currentItem() const { return m_item; }
    int depth() const { return int(m_entries.size()); }
    QStringList names() const;
    bool portrait() const { return m_portrait; }
    void setPortrait(bool portrait);
    // The interface scale the layouts are drawn at: `scaleView` of the
    // settings, 1 when that is no number or not above 0.
    static double layoutScale();

signals:
    void currentChanged();
    void portraitChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString name;
        ScreenData data;
    };
    void leaveCurrent();
    void show(const Entry &entry);
    void makeItem();
    void followHostSize();

    QList<Entry> m_entries;
    std::unique_ptr<Screen, void (*)(Screen *)> m_current;
    QPointer<QQuickItem> m_item;
    QQmlEngine *m_engine = nullptr;
    QPointer<QQuickItem> m_host;
    bool m_portrait = true;
    bool m_isAndroid = false;
    bool m_switching = false;
};
