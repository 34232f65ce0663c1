#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "utility/Singleton.h"

// The picture text form exchanged with the server (an ImageString): the
// pixels row by row from the top, four bytes each in the order alpha, red,
// green, blue, not premultiplied, without a header; compressed as one zlib
// stream; Base64 encoded. The reader must know the width and height.
//
// "None" is a null QImage or a null QString. Decoding never throws: server
// data that does not make a picture of the asked size gives none.
class ImageUtility : public Singleton<ImageUtility>
{
public:
    // Side of the readers that take no sizes (thumbnails).
    static constexpr int IMG_SIZE = 35;
    // Largest side a decoder accepts, so server data cannot make us allocate
    // more than a bounded picture.
    static constexpr int MAX_DECODED_SIDE = 2048;

    ImageUtility() = default;

    // A side x side picture, transparent where the source does not cover it:
    // the source is scaled down (never up) to fit and drawn at the top left.
    QImage generateAvatar(const QImage &source, int side) const;
    QString convertImageToString(const QImage &image) const;
    QByteArray encodeBitmapData(const QImage &image) const;

    QImage convertStringtoAvatar(const QString &imageString) const;
    QImage convertStringtoAvatarWH(const QString &imageString, const QString &width, const QString &height) const;
    // What a decoding met, for the screens that treat "nothing to show" apart
    // from "cannot be decoded": a picture; an empty text or too little pixel
    // data; a text that is no Base64 or does not inflate.
    enum class Decoding { Picture, Empty, Undecodable };
    QImage convertStringtoAvatarWH(const QString &imageString, const QString &width, const QString &height,
                                   Decoding &outcome) const;
    QImage decodeBitmapData(const QByteArray &pixels) const;
    QImage decodeBitmapDataWH(const QByteArray &pixels, const QString &width, const QString &height) const;
};
