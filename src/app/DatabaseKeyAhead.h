#pragma once

#include <QObject>
#include <QPointer>

class QThread;

// Derives the database key on a worker thread while the launch picture
// shows, so the first file opens without waiting for it. Only the pure
// derivation runs there; the key reaches the main thread through the
// once-only initialisation inside DatabaseKey::rawKeyHex(), which a
// connection opened before the worker ends simply waits on.
class DatabaseKeyAhead : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseKeyAhead(QObject *parent = nullptr);
    // Waits for a worker still deriving: it must not outlive the process's statics.
    ~DatabaseKeyAhead() override;

    void start();
    // The worker has ended (or was never started): rawKeyHex() no longer waits for it.
    bool isReady() const { return m_ready; }

signals:
    void ready();

private:
    QPointer<QThread> m_worker;
    bool m_ready = true;
};
