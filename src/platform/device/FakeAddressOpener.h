#pragma once

#include <QList>

#include "platform/device/AddressOpener.h"

// Records the addresses it was asked to open.
class FakeAddressOpener : public AddressOpener
{
public:
    void open(const QUrl &address) override { opened.append(address); }
    QList<QUrl> opened;
};
