#pragma once

#include <QString>
#include <stdexcept>

// A call the server refuses to carry out (an unknown operation, an argument
// of the wrong kind or beyond its bound); it travels back as an ErrorMessage.
// Wrong credentials are no CallError: they get the operation's failure value.
class CallError : public std::runtime_error
{
public:
    static inline const QString kBadArgument = QStringLiteral("Server.Call.BadArgument");
    static inline const QString kUnknown = QStringLiteral("Server.ResourceUnavailable");
    static inline const QString kProcessing = QStringLiteral("Server.Processing");

    CallError(QString code, const QString &text)
        : std::runtime_error(text.toStdString())
        , m_code(std::move(code))
    {
    }
    QString code() const { return m_code; }

private:
    QString m_code;
};
