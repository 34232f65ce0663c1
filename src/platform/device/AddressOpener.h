#pragma once

#include <QUrl>

// Opens an address in the system browser, mail client or store.
class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    virtual void open(const QUrl &address) = 0;
};
