/*
 * Stamps a symbol with a fresh number from one atomic, process-wide counter when it is made or
 * changed.
 */
#include "platform/webmap/Symbol.h"

#include <atomic>

namespace {
quint64 nextRevision()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}
}

Symbol::Symbol(QObject *parent)
    : QObject(parent)
    , m_revision(nextRevision())
{
    connect(this, &Symbol::changed, this, [this]() { m_revision = nextRevision(); });
}
