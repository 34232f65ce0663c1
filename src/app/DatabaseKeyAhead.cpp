#include "app/DatabaseKeyAhead.h"

#include <QThread>
#include <exception>

#include "database/DatabaseKey.h"

DatabaseKeyAhead::DatabaseKeyAhead(QObject *parent)
    : QObject(parent)
{
}

DatabaseKeyAhead::~DatabaseKeyAhead()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker.data();
    }
}

void DatabaseKeyAhead::start()
{
    if (m_worker)
        return;
    m_ready = false;
    m_worker = QThread::create([] {
        try {
            DatabaseKey::rawKeyHex();
        } catch (const std::exception &) {
            // Nothing is kept: the first connection derives again on the main
            // thread, where the error reaches the start-up step that opened it.
        }
    });
    connect(m_worker.data(), &QThread::finished, this, [this] {
        m_ready = true;
        m_worker->deleteLater();
        emit ready();
    });
    m_worker->start(QThread::NormalPriority);
}
