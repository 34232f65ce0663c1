#include "module/WayPoint.h"

#include "utility/Observable.h"

WayPoint::WayPoint(const QString &name, const QString &latitude, const QString &longitude, const QString &note,
                   const QString &sync)
    : latitude(latitude)
    , longitude(longitude)
    , name(name)
    , note(note)
    , sync(sync)
{
}

void WayPoint::setDistanzaIntermedieRoute(const QString &v)
{
    if (assignIfChanged(m_distanzaIntermedieRoute, v))
        emit distanzaIntermedieRouteChanged();
}
