#pragma once

#include "platform/remoting/AmfValue.h"

class PortRecord;

// A harbour's position as the server sent it (LATITUDE and LONGITUDE, each a
// number or a number text), read as decimal degrees. A field that is missing,
// blank, no number or out of range (±90, ±180) makes the position unusable:
// it sorts as distance 0 and is neither navigated to nor saved.
struct HarbourPosition {
    double latitude = 0;
    double longitude = 0;
    bool valid = false;

    static HarbourPosition of(const PortRecord &harbour);
    // Any position the server sent as two such fields (a shared point's LAT and LON).
    static HarbourPosition read(const AmfValue &latitude, const AmfValue &longitude);
    // Statute miles from (lat, lon); 0 when either position is unusable or
    // the distance is no number (identical points).
    double milesFrom(double lat, double lon) const;
};
