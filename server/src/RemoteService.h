#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "CallArguments.h"
#include "platform/remoting/AmfValue.h"

class ServiceContext;

// One destination of the gateway and its table of operations.
class RemoteService
{
public:
    using Operation = std::function<AmfValue(const CallArguments &)>;

    virtual ~RemoteService() = default;
    QString name() const { return m_name; }
    int operationCount() const { return int(m_operations.size()); }
    // Raises CallError for an operation the service does not have.
    AmfValue call(const QString &operation, const CallArguments &arguments) const;

protected:
    RemoteService(QString name, ServiceContext &context)
        : m_name(std::move(name))
        , m_ctx(context)
    {
    }
    void add(const QString &operation, Operation handler) { m_operations.insert(operation, std::move(handler)); }

    // The account whose e-mail and password stand at these positions, or 0.
    qint64 caller(const CallArguments &a, int emailIndex = 0, int passwordIndex = 1) const;
    // A search text as a LIKE pattern (wildcards of its own escaped with '\').
    static QString containsPattern(const QString &text);

    QString m_name;
    ServiceContext &m_ctx;

private:
    QHash<QString, Operation> m_operations;
};
