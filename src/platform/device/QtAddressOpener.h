/*
 * Opens addresses by handing them to the desktop's default handler.
 */
#pragma once

#include <QDesktopServices>

#include "platform/device/AddressOpener.h"

class QtAddressOpener : public AddressOpener
{
public:
    void open(const QUrl &address) override { QDesktopServices::openUrl(address); }
};
