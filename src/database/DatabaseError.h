#pragma once

#include <QString>
#include <stdexcept>

// A failing statement or an unusable connection, carrying the engine's message.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};
