/*
 * Turns the shared own speed into the text of the speed box. The constructor subscribes first and
 * then calls follow itself, so the box has a number before any change arrives; later changes take
 * the same path. The unit settings are read again at each conversion, while the label is fixed at
 * construction.
 */
#include "components/NavigationSpeed.h"

#include <cmath>

#include "utility/ConstVar.h"
#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"
#include "utility/SettingObj.h"

NavigationSpeed::NavigationSpeed(QObject *parent)
    : QObject(parent)
    , m_unit(unitSpeed())
{
    connect(&ConstVar::getInstance(), &ConstVar::mySpeedChanged, this, &NavigationSpeed::follow);
    follow();
}

void NavigationSpeed::follow()
{
    const QString text = speedString(ConstVar::getInstance().mySpeed());
    // The rounded texts are compared, so a change too small to alter the shown number signals
    // nothing.
    if (text != m_speed) {
        m_speed = text;
        emit speedChanged();
    }
}

QString NavigationSpeed::speedString(double metresPerSecond)
{
    const double v = std::isnan(metresPerSecond) || metresPerSecond < 0 ? 0.0 : metresPerSecond;
    const double kmh = v * KmhPerMps;
    const SettingObj &settings = SettingObj::getInstance();
    const DistanceConverter &convert = DistanceConverter::getInstance();
    // With no unit set the number stays in km/h, in step with the label unitSpeed falls back to.
    // In km/h, 5.2 m/s gives 18.72 and shows as 19.
    double shown = kmh;
    if (settings.KM())
        shown = kmh;
    else if (settings.Nmi())
        shown = convert.KmToMilesNautic(kmh);
    else if (settings.Mi())
        shown = convert.KmToMiles(kmh);
    return NumberText::toText(NumberText::roundHalfUp(shown));
}

QString NavigationSpeed::unitSpeed()
{
    const SettingObj &settings = SettingObj::getInstance();
    if (settings.KM())
        return QStringLiteral("Km/h");
    if (settings.Nmi())
        return QStringLiteral("Nmi/h");
    if (settings.Mi())
        return QStringLiteral("Mi/h");
    return QStringLiteral("Km/h");
}
