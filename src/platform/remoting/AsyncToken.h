#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/remoting/AmfFault.h"
#include "platform/remoting/AmfValue.h"

// The token of one call, returned at once; its responders receive the
// result or the fault later, on the event loop, exactly once.
class AsyncToken : public QObject
{
    Q_OBJECT
public:
    using ResultHandler = std::function<void(const AmfValue &)>;
    using FaultHandler = std::function<void(const AmfFault &)>;

    explicit AsyncToken(const QString &operation, QObject *parent = nullptr)
        : QObject(parent)
        , m_operation(operation)
    {
    }

    QString operation() const { return m_operation; }
    bool isAnswered() const { return m_answered; }

    void addResponder(ResultHandler onResult, FaultHandler onFault = {});
    // A responder that belongs to the context object: it never runs once that is gone.
    void addResponder(QObject *context, ResultHandler onResult, FaultHandler onFault = {});

    // Called by the remoting client.
    void deliverResult(const AmfValue &value);
    void deliverFault(const AmfFault &fault);

signals:
    void result(const AmfValue &value);
    void fault(const AmfFault &fault);

private:
    struct Responder {
        ResultHandler onResult;
        FaultHandler onFault;
        bool hasContext = false;
        QPointer<QObject> context;
    };
    // Calls each responder's handler once; false when already answered or
    // when a responder destroyed this token.
    template <typename Handler, typename Answer>
    bool answerResponders(Handler Responder::*handler, const Answer &answer);

    QString m_operation;
    QList<Responder> m_responders;
    bool m_answered = false;
};
