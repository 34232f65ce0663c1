#pragma once

#include <QByteArray>

// Whether stored tile bytes still make a picture. It reads the header and,
// for PNG and JPEG, looks for the end of the stream, so an error page, an
// empty body or a cut-off tile counts as none without decoding the pixels
// on the lookup path.
class TilePicture
{
public:
    static bool decodes(const QByteArray &bytes);

    // A tile larger than this on either side is no tile of ours.
    static constexpr int maxSide = 4096;
};
