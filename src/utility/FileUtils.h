#pragma once

#include <QString>

#include "utility/Singleton.h"

// Short texts for sizes in bytes, as the download screens show them.
class FileUtils : public Singleton<FileUtils>
{
public:
    FileUtils() = default;

    // Two decimals and the largest unit not above the size: "1.50Kb", "11.44MB".
    QString bytesToString(double bytes) const;
};
