/*
 * Turns an element's text into a setting's value and holds numbers to their range. The when
 * functions and within each return a changed copy, so a rule is built as a chain. For numbers,
 * numberOf picks a special value or parses the text, and accepted then swaps what the range
 * refuses for noData.
 */
#include "utility/SettingRule.h"

#include <cmath>

#include "utility/NumberText.h"

SettingRule SettingRule::whenEmpty(double v) const
{
    SettingRule r = *this;
    r.m_empty = v;
    return r;
}

SettingRule SettingRule::whenBlank(double v) const
{
    SettingRule r = whenEmpty(v);
    r.m_blankIsEmpty = true;
    return r;
}

SettingRule SettingRule::whenZeroText(double v) const
{
    SettingRule r = *this;
    r.m_zeroText = v;
    return r;
}

SettingRule SettingRule::whenAbsent(double v) const
{
    SettingRule r = *this;
    r.m_absent = v;
    return r;
}

SettingRule SettingRule::within(double min, double max) const
{
    SettingRule r = *this;
    r.m_min = min;
    r.m_max = max;
    return r;
}

bool SettingRule::read(const Text &t, bool) const
{
    // A missing element reads as true as well, so offLineMap becomes true there although its
    // default is false.
    if (m_kind == Kind::FalseOnlyForFalse)
        return !t || *t != QLatin1String("false");
    return t && *t == QLatin1String("true");
}

QString SettingRule::read(const Text &t, const QString &) const
{
    return t.value_or(QString());
}

double SettingRule::numberOf(const Text &t) const
{
    if (!t)
        return m_absent.value_or(0);
    // Compares the exact text: for zoomDownload "0" gives 16, while "0.0" goes on to the parser.
    if (m_zeroText && *t == QLatin1String("0"))
        return *m_zeroText;
    if (m_empty && (m_blankIsEmpty ? t->trimmed().isEmpty() : t->isEmpty()))
        return *m_empty;
    return NumberText::fromText(*t);
}

double SettingRule::read(const Text &t, double noData) const
{
    return accepted(numberOf(t), noData);
}

int SettingRule::read(const Text &t, int noData) const
{
    const double v = numberOf(t);
    // Tested on the cut value before the conversion to int: 2147483647.5 still passes, 2147483648
    // gives noData.
    if (!std::isfinite(v) || std::trunc(v) < std::numeric_limits<int>::min()
        || std::trunc(v) > std::numeric_limits<int>::max())
        return noData;
    return accepted(NumberText::toInt(v), noData);
}

double SettingRule::accepted(double v, double noData) const
{
    // Infinity would pass a range left open, whose own bound is infinite, so it is refused
    // separately.
    return std::isfinite(v) && v >= m_min && v <= m_max ? v : noData;
}

int SettingRule::accepted(int v, int noData) const
{
    return v >= m_min && v <= m_max ? v : noData;
}
