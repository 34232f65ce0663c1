#!/usr/bin/env python3
"""Writes resources/nmea/track.nmea: a boat's loop off the coast near the
app's default position, replayed by the desktop build (NMEA_SOURCE=bundled).
One RMC and one GGA sentence every 2 s, 5 knots, four legs of 5 minutes."""
import math
import os

START_LAT, START_LON = 42.0265, 11.8350
KNOTS = 5.0
STEP_S = 2
LEGS = [250, 160, 70, 340]   # courses in degrees; each leg 5 minutes
LEG_S = 300


def checksum(body):
    c = 0
    for ch in body:
        c ^= ord(ch)
    return '%02X' % c


def sentence(body):
    return '$%s*%s\r\n' % (body, checksum(body))


def dm(value, lat):
    hemi = ('N' if value >= 0 else 'S') if lat else ('E' if value >= 0 else 'W')
    value = abs(value)
    deg = int(value)
    minutes = (value - deg) * 60
    return ('%02d%07.4f' if lat else '%03d%07.4f') % (deg, minutes), hemi


def main():
    out = []
    lat, lon = START_LAT, START_LON
    t = 10 * 3600  # 10:00:00 UTC
    metres_per_step = KNOTS * 1852 / 3600 * STEP_S
    for course in LEGS:
        for _ in range(LEG_S // STEP_S):
            hh, mm, ss = t // 3600, (t // 60) % 60, t % 60
            stamp = '%02d%02d%02d.00' % (hh, mm, ss)
            la, ns = dm(lat, True)
            lo, ew = dm(lon, False)
            out.append(sentence('GPRMC,%s,A,%s,%s,%s,%s,%.1f,%.1f,010724,,,A' % (stamp, la, ns, lo, ew, KNOTS, course)))
            out.append(sentence('GPGGA,%s,%s,%s,%s,%s,1,08,0.9,2.0,M,47.0,M,,' % (stamp, la, ns, lo, ew)))
            rad = math.radians(course)
            lat += metres_per_step * math.cos(rad) / 111320.0
            lon += metres_per_step * math.sin(rad) / (111320.0 * math.cos(math.radians(lat)))
            t += STEP_S
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'nmea', 'track.nmea')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', newline='') as f:
        f.writelines(out)


if __name__ == '__main__':
    main()
