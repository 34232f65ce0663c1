/*
 * Holds the background state and signals only when it flips, so repeating the same flag is
 * harmless.
 */
#include "components/NewBussolaNorth.h"

NewBussolaNorth::NewBussolaNorth(QObject *parent)
    : BussolaNorth(parent)
    , m_backgroundScale(largeScreenScale())
{
}

void NewBussolaNorth::changeBackground(bool flag)
{
    if (m_blue == flag)
        return;
    m_blue = flag;
    emit backgroundChanged();
}
