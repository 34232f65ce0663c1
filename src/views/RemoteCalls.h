#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

class AsyncToken;
class Screen;

// The remote calls a screen has running, each under the name of the control
// that started it. The busy indicator shows while any is pending and goes
// however each ends (result, fault, time-out); when the screen goes, its calls
// go with it and their answers run nothing. A control whose call is pending
// starts nothing, so repeated taps make no duplicates; its layout disables it
// meanwhile (`keys`).
class RemoteCalls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen owns its calls")
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // A list of texts to QML (`keys.includes("save")`): typed as a string
    // list, Qt 6.4's lint knows no array method on it.
    Q_PROPERTY(QVariant keys READ qmlKeys NOTIFY changed)

public:
    using Call = std::function<std::shared_ptr<AsyncToken>()>;
    using ResultHandler = std::function<void(const AmfValue &)>;
    using FaultHandler = std::function<void(const AmfFault &)>;

    // The screen guards the handlers: an error in one is shown on its error
    // panel. Owned by the screen.
    explicit RemoteCalls(Screen *screen);

    // Starts `call` under `key` unless a call runs there; false when nothing
    // started. The call is no longer pending when its handler runs, so a
    // handler may start the next call under the same key.
    bool start(const QString &key, const Call &call, ResultHandler onResult, FaultHandler onFault);

    bool busy() const { return !m_pending.isEmpty(); }
    QStringList keys() const { return m_pending.keys(); }
    Q_INVOKABLE bool pending(const QString &key) const { return m_pending.contains(key); }

signals:
    void changed();

private:
    QVariant qmlKeys() const { return keys(); }
    // Drops the call under `key` if `token` is still the one there.
    bool finish(const QString &key, const AsyncToken *token);

    Screen *m_screen;
    QHash<QString, std::shared_ptr<AsyncToken>> m_pending;
};
