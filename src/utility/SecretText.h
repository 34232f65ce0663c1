#pragma once

#include <QString>

// Error texts on their way to a log: the database password and the
// account password are blanked wherever they appear.
class SecretText
{
public:
    static QString blanked(QString text);
};
