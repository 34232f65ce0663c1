#include "components/BussolaNorth.h"

#include <cmath>

#include "components/TurnRule.h"
#include "utility/ConstVar.h"
#include "utility/NumberText.h"

BussolaNorth::BussolaNorth(QObject *parent)
    : QObject(parent)
    , m_roseScale(largeScreenScale())
{
    connect(&ConstVar::getInstance(), &ConstVar::myDirectionChanged, this, &BussolaNorth::follow);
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
    const double heading = NumberText::fromText(ConstVar::getInstance().myDirection());
    if (std::isnan(heading)) {
        m_last = 0;
        return;
    }
    const TurnRule::Turn t = TurnRule::turn(TurnRule::roseAngle(heading), m_last);
    m_turnFrom = t.from;
    m_turnTo = t.to;
    m_last = t.last;
    emit turned();
}
