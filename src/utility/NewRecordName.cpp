/*
 * Builds names from a caption and a number, each number coming from one draw of a replaceable
 * source. The waypoint and route functions hand draw() a test against their own store; it tries
 * random numbers first and then walks the whole range once. Nothing is reserved, so a new record
 * has to be stored before the next name is asked for.
 */
#include "utility/NewRecordName.h"

#include <QRandomGenerator>
#include <stdexcept>

#include "utility/LocaleManager.h"
#include "utility/NumberText.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/WayPointsOBJ.h"

namespace {
// The numbers' range in hundredths: 1.00 to 100.00.
constexpr int firstCents = 100;
constexpr int lastCents = 10000;
}

NewRecordName::Source &NewRecordName::source()
{
    static Source s;
    return s;
}

void NewRecordName::setSource(Source s)
{
    source() = std::move(s);
}

double NewRecordName::drawValue()
{
    return source() ? source()() : QRandomGenerator::global()->generateDouble();
}

QString NewRecordName::number(double draw)
{
    // A draw of 0.5 gives "50.50". Draws stay below 1, yet rounding can still reach the upper end:
    // 0.99999 gives 99.99901, written "100.00".
    return NumberText::toFixed(1 + draw * 99, 2);
}

QString NewRecordName::routePointNumber(double draw)
{
    return NumberText::toFixed(1 + draw * 999, 2);
}

WayPointPtr NewRecordName::routePointAt(const QPointF &lonLat)
{
    const QString name = LocaleManager::getInstance().getString(LocaleManager::MAPVIEW_POINT_MAP) + QStringLiteral(": ")
        + routePointNumber(drawValue());
    // The point carries longitude in x and latitude in y, so y is passed first.
    return std::make_shared<WayPoint>(name, NumberText::toFixed(lonLat.y(), 8), NumberText::toFixed(lonLat.x(), 8),
                                      QStringLiteral("test"), QStringLiteral("false"));
}

QString NewRecordName::draw(const QString &caption, const std::function<bool(const QString &)> &taken)
{
    QString name;
    for (int i = 0; i < maxDraws; ++i) {
        name = caption + number(drawValue());
        if (!taken(name))
            return name;
    }
    // Every number in turn from the last one drawn, so the search ends.
    const int count = lastCents - firstCents + 1;
    // The walk starts from the number as it was written: "50.50" gives 5050 hundredths and a start
    // of 4950.
    const double last = NumberText::fromText(name.mid(caption.size()));
    // The second remainder brings a negative difference back into 0 to 9900, so a number below
    // 1.00 still gives a valid start.
    const int start = ((NumberText::toInt(NumberText::roundHalfUp(last * 100)) - firstCents) % count + count) % count;
    for (int k = 0; k < count; ++k) {
        // After 100.00 the walk wraps to 1.00, and its 9901 steps try each hundredth once.
        const int cents = firstCents + (start + k) % count;
        name = caption + NumberText::toFixed(cents / 100.0, 2);
        if (!taken(name))
            return name;
    }
    throw std::runtime_error("no free name is left for a new record");
}

QString NewRecordName::freeWayPointName(const QString &caption)
{
    const WayPointsOBJ &store = WayPointsOBJ::getInstance();
    return draw(caption, [&store](const QString &name) {
        return name == WayPointsOBJ::placeholderName || store.findItemUpdate(name) >= 0;
    });
}

QString NewRecordName::forWayPoint()
{
    return freeWayPointName(LocaleManager::getInstance().getString(LocaleManager::ADDPOINTVIEW_CONVERTER_POINT_ID));
}

QString NewRecordName::forMapPoint()
{
    return freeWayPointName(LocaleManager::getInstance().getString(LocaleManager::MAPVIEW_POINT_MAP)
                            + QStringLiteral(": "));
}

QString NewRecordName::forRoute()
{
    const RoutePointsOBJ &store = RoutePointsOBJ::getInstance();
    return draw(QStringLiteral("ROUTE: "), [&store](const QString &name) { return store.findItemUpdate(name) >= 0; });
}
