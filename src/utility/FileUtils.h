#pragma once

#include <QString>

// Short texts for sizes in bytes, as the download screens show them.
class FileUtils
{
public:
    static FileUtils *getInstance();
    // Throws std::runtime_error("Singleton error") once an instance exists.
    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils &) = delete;
    FileUtils &operator=(const FileUtils &) = delete;

    // Two decimals and the largest unit not above the size: "1.50Kb", "11.44MB".
    QString bytesToString(double bytes) const;
};
