/*
 * Keeps the rose and its label in step with the shared heading text. Every change reaches
 * follow(), which turns the rose first and then signals the label if its text differs.
 */
#include "components/BussolaNorth.h"

#include <cmath>

#include "components/TurnRule.h"
#include "utility/ConstVar.h"
#include "utility/NumberText.h"

BussolaNorth::BussolaNorth(QObject *parent)
    : TurningImage(parent)
    , m_roseScale(largeScreenScale())
{
    connect(&ConstVar::getInstance(), &ConstVar::myDirectionChanged, this, &BussolaNorth::follow);
    // The heading may have been set before this object existed, so it is read once by hand.
    follow();
}

double BussolaNorth::largeScreenScale()
{
    return ConstVar::getInstance().isIPAD ? LargeScreenScale : 1.0;
}

void BussolaNorth::follow()
{
    const QString text = updateValueDirection(ConstVar::getInstance().myDirection());
    if (text != m_direction) {
        m_direction = text;
        emit myDirectionChanged();
    }
}

QString BussolaNorth::updateValueDirection(const QString &heading)
{
    generateAgoImage();
    return heading;
}

void BussolaNorth::generateAgoImage()
{
    // Reads the shared heading, not the text given to updateValueDirection().
    const double heading = NumberText::fromText(ConstVar::getInstance().myDirection());
    turnToAngle(std::isnan(heading) ? heading : TurnRule::roseAngle(heading));
}
