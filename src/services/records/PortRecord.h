#pragma once

#include "services/records/ServerRecord.h"

// Answer row: one harbour, the harbour record that its screens and the
// navigation screen hand on; the position is a number or a number text.
// Fields keep the type they arrived with; the client adds distanza and,
// before navigation, view, latitude and longitude.
class PortRecord : public ServerRecord
{
public:
    using ServerRecord::ServerRecord;

    AmfValue LATITUDE() const { return value(QStringLiteral("LATITUDE")); }
    AmfValue LONGITUDE() const { return value(QStringLiteral("LONGITUDE")); }

    // Statute miles from the current position.
    AmfValue distanza() const { return value(QStringLiteral("distanza")); }
    void setDistanza(double miles) { setValue(QStringLiteral("distanza"), AmfValue::number(miles)); }
    AmfValue latitude() const { return value(QStringLiteral("latitude")); }
    void setLatitude(const AmfValue &v) { setValue(QStringLiteral("latitude"), v); }
    AmfValue longitude() const { return value(QStringLiteral("longitude")); }
    void setLongitude(const AmfValue &v) { setValue(QStringLiteral("longitude"), v); }
};

using PortRecordPtr = std::shared_ptr<PortRecord>;
