#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

// Decodes picture bytes on the thread pool and hands the picture back on the
// GUI thread. Results that arrive after the decoder is gone are dropped.
class TileDecoder : public QObject
{
    Q_OBJECT
public:
    // Pictures larger than asked for, and never beyond this, are refused
    // before any pixel memory is taken.
    static constexpr int MaxSide = 4096;

    using Done = std::function<void(const QImage &)>;

    explicit TileDecoder(QObject *parent = nullptr);
    ~TileDecoder() override;

    // done receives a null image when the bytes are no picture.
    void decode(const QByteArray &bytes, int maxSide, Done done);
    // The decoding itself, on the calling thread.
    static QImage decodeNow(const QByteArray &bytes, int maxSide = MaxSide);

private:
    struct Guard;
    std::shared_ptr<Guard> m_guard;
};
