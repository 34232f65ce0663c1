/*
 * Each setter emits its signal only when assignIfChanged reports that the stored coordinate
 * changed.
 */
#include "utility/AnchorOBJ.h"

#include "utility/Observable.h"

void AnchorOBJ::setLatitude(double v)
{
    if (assignIfChanged(m_latitude, v))
        emit latitudeChanged();
}

void AnchorOBJ::setLongitude(double v)
{
    if (assignIfChanged(m_longitude, v))
        emit longitudeChanged();
}
