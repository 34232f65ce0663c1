/*
 * Converts between doubles and text by fixed rules that do not depend on the locale. toText lays
 * out the shortest digits itself, fromText checks the form of a text before converting it, and
 * toFixed rounds the printed digits instead of the binary value. The integer functions build on
 * these: textToInt reads with fromText and cuts with toInt, so a text that is no number ends as 0.
 */
#include "utility/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

QString NumberText::toText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Minus zero compares equal to 0 and so loses its sign here.
    if (value == 0)
        return QStringLiteral("0");

    // Shortest round-trip digits and the decimal exponent, from to_chars.
    char buf[64];
    // The sign is left out here and put back below, so the digit string holds digits only.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    const int exp10 = std::stoi(sci.substr(ePos + 1));
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits.push_back(c);
    const int k = int(digits.size());
    const int n = exp10 + 1; // position of the decimal point after the first n digits

    std::string out = value < 0 ? "-" : "";
    // Whole numbers: 1500 has the digits "15", k = 2 and n = 4, so two zeros are appended.
    if (k <= n && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        // 12.5 has the digits "125" and n = 2, so the point follows the second digit.
        out += digits.substr(0, size_t(n));
        out += '.';
        out += digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has the digits "15" and n = -3, so three zeros come between the point and the
        // digits.
        out += "0.";
        out.append(size_t(-n), '0');
        out += digits;
    } else {
        // Very large and very small values: 1e21 has n = 22 and becomes "1e+21", 1.5e-7 has n = -6
        // and becomes "1.5e-7".
        out += digits.substr(0, 1);
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += (n - 1) >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.c_str());
}

double NumberText::fromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const QByteArray s = t.toLatin1();
    if (t.size() != s.size())
        return std::nan("");
    const char *p = s.constData();
    const char *end = p + s.size();
    const char *q = p;
    if (q < end && (*q == '+' || *q == '-'))
        ++q;
    if (std::string_view(q, size_t(end - q)) == "Infinity")
        return *p == '-' ? -INFINITY : INFINITY;
    // The form is settled by hand because from_chars would also take words such as "inf" and
    // "nan", and would stop quietly at trailing characters.
    int intDigits = 0;
    while (q < end && *q >= '0' && *q <= '9') {
        ++q;
        ++intDigits;
    }
    int fracDigits = 0;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && *q >= '0' && *q <= '9') {
            ++q;
            ++fracDigits;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (intDigits + fracDigits == 0)
        return std::nan("");
    if (q < end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        int expDigits = 0;
        while (q < end && *q >= '0' && *q <= '9') {
            ++q;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nan("");
    }
    if (q != end)
        return std::nan("");
    // from_chars rejects a leading '+'.
    const char *start = (*p == '+') ? p + 1 : p;
    double v = 0;
    auto r = std::from_chars(start, end, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0 and overflow as infinity, as a parser of
        // decimal text would.
        return std::strtod(std::string(start, end).c_str(), nullptr);
    }
    if (r.ec != std::errc() || r.ptr != end)
        return std::nan("");
    return v;
}

double NumberText::roundHalfUp(double value)
{
    if (!std::isfinite(value))
        return value;
    const double f = std::floor(value);
    // Comparing the fraction avoids adding 0.5 before the floor, which would round
    // 0.49999999999999994 up to 1.
    const double r = f + ((value - f) >= 0.5 ? 1.0 : 0.0);
    return r == 0 ? 0.0 : r; // no minus zero
}

QString NumberText::toFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The limit keeps the digit that decides the rounding well inside the 1100 printed decimals.
    if (decimals > 100)
        decimals = 100;
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return toText(value);
    const bool negative = value < 0;
    // glibc prints the exact binary value; round its expansion by hand so a
    // true tie goes up on the magnitude.
    std::vector<char> buf(1600);
    // A double has at most 1074 decimals, so 1100 show it exactly. Values here are below 1e21, so
    // the text fits the buffer.
    std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(value));
    std::string exact(buf.data());
    const auto dot = exact.find('.');
    std::string intPart = exact.substr(0, dot);
    std::string frac = exact.substr(dot + 1);
    std::string kept = intPart + frac.substr(0, size_t(decimals));
    // The first dropped digit decides. 1.005 is held as 1.00499..., so two decimals give "1.00",
    // while 2.5 without decimals gives "3".
    const bool up = frac[size_t(decimals)] >= '5';
    if (up) {
        // The carry runs left through the nines. 9.996 with two decimals keeps "999", which turns
        // to "000" and gains a leading 1: "1000", split below into "10.00".
        int i = int(kept.size()) - 1;
        while (i >= 0) {
            if (kept[size_t(i)] == '9') {
                kept[size_t(i)] = '0';
                --i;
            } else {
                ++kept[size_t(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // The point is placed by counting from the end, because a carry may have added a digit in
    // front.
    std::string out = kept.substr(0, kept.size() - size_t(decimals));
    if (decimals > 0)
        out += "." + kept.substr(kept.size() - size_t(decimals));
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

int NumberText::toInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    // Wraps modulo 2^32: 4294967297 gives 1 and 2147483648 gives -2147483648. A negative remainder
    // is lifted first, since casting a negative double to unsigned is undefined.
    const double m = std::fmod(t, 4294967296.0);
    const double u = m < 0 ? m + 4294967296.0 : m;
    const auto bits = static_cast<unsigned int>(u);
    return static_cast<int>(bits);
}

int NumberText::textToInt(const QString &text)
{
    return toInt(fromText(text));
}
