#pragma once

#include <QString>

// Usage-reporting hooks; they report nothing. A second construction is
// allowed, unlike other singletons.
class Monitoring
{
public:
    static Monitoring &getInstance();
    void setUserID(const QString &) {}
    void logUserRegistered() {}
    void openAppLink() {}
};
