#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/remoting/AmfValue.h"

// The AMF0 envelope of one HTTP exchange: headers and message bodies, each
// body addressed by a target and a response URI.
class AmfPacket
{
public:
    struct Header {
        QString name;
        bool mustUnderstand = false;
        AmfValue value;
    };
    struct Body {
        QString target;
        QString response;
        // A list of values goes out as an AMF0 strict array of AMF3 values
        // (a request's argument list); anything else as one AMF3 value.
        AmfValue value;
    };

    quint16 version = 3;
    QList<Header> headers;
    QList<Body> bodies;

    QByteArray encode() const;
    // Raises AmfFormatError on malformed input.
    static AmfPacket decode(const QByteArray &bytes);
};
