#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AppServices;
class Alert;
class ScreenStack;

// The object handed from one screen to the next: the same object, never a
// copy, so the receiver sees what the sender wrote into it.
using ScreenData = std::shared_ptr<QObject>;
Q_DECLARE_METATYPE(ScreenData)

// Base of every screen: holds the screen's state and handlers and exposes
// them to the QML layout of the same name. A screen lives only while it is
// on top of the stack; it is made anew each time it is shown.
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
    Q_PROPERTY(QObject *data READ dataObject CONSTANT)
    Q_PROPERTY(bool portrait READ portrait NOTIFY portraitChanged)
    Q_PROPERTY(bool actionBarVisible READ actionBarVisible CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(Alert *errorAlert READ errorAlert CONSTANT)

public:
    explicit Screen(QObject *parent = nullptr);
    ~Screen() override;

    QString screenName() const { return m_name; }
    const ScreenData &data() const { return m_data; }
    QObject *dataObject() const { return m_data.get(); }
    // The data object as the type this screen expects; null when it is none or another.
    template <class T>
    std::shared_ptr<T> dataAs() const
    {
        return std::dynamic_pointer_cast<T>(m_data);
    }
    // The return tag (`view`) of a data object: a record's property, a server
    // row's field, or a plain object's dynamic property; "" for none.
    static QString returnTag(const QObject *data);
    static void setReturnTag(QObject *data, const QString &tag);
    // The app's services: stores, platform layers, network, sound.
    AppServices &services() const;
    // The panel that tells a handler's failure.
    Alert *errorAlert() const { return m_errorAlert; }
    bool portrait() const { return m_portrait; }
    virtual bool actionBarVisible() const { return true; }
    virtual QString title() const { return m_name; }
    ScreenStack *stack() const { return m_stack; }
    // The stack has left this screen; it may still wait for its deletion.
    bool hasLeft() const { return m_left; }

    // Leaves this screen for a new one; does nothing once the screen has left.
    Q_INVOKABLE void push(const QString &name);
    void push(const QString &name, ScreenData data);
    // Hands this screen's own data object on.
    Q_INVOKABLE void pushWithData(const QString &name);

    // Runs a handler that QML calls: an error in it is logged (secrets
    // blanked) and shown on the error panel, never let out into the event
    // loop. Public for the parts a screen is built of (the map frame).
    void guard(const char *handler, const std::function<void()> &work);

    // A listener that lives while the screen is shown: closed when it leaves,
    // so a left screen waiting for deletion reacts to nothing.
    template <class Sender, class Signal, class Slot>
    void listen(const Sender *sender, Signal signal, Slot slot)
    {
        listen(sender, signal, this, slot);
    }
    // The same for a part of the screen that may go before it: the listener
    // also closes when that part goes.
    template <class Sender, class Signal, class Slot>
    void listen(const Sender *sender, Signal signal, const QObject *part, Slot slot)
    {
        m_listeners.append(QObject::connect(sender, signal, part, slot));
    }

signals:
    void portraitChanged();
    void titleChanged();

protected:
    // Runs once the screen is on top (and its layout made, when there is one).
    virtual void shown() {}
    // Runs before the next screen is made; timers and tracked listeners are
    // stopped right after it.
    virtual void left() {}
    virtual void orientationChanged() {}

private:
    friend class ScreenStack;
    void attach(ScreenStack *stack, const QString &name, ScreenData data, bool portrait);
    void enter();
    void leave();
    void applyPortrait(bool portrait);

    ScreenStack *m_stack = nullptr;
    bool m_left = false;
    QString m_name;
    ScreenData m_data;
    bool m_portrait = true;
    QList<QMetaObject::Connection> m_listeners;
    Alert *m_errorAlert;
};
