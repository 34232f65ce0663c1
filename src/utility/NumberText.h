#pragma once

#include <QString>

// The app's number conventions, used for every number written into a
// document, a key, a label or a coordinate text, and for every text read as
// a number. QString::number and std::round do not follow them.
class NumberText
{
public:
    // Shortest text that reads back as the same double, laid out as
    // ECMAScript's Number to String: no exponent from 1e-6 up to 1e21, whole
    // numbers without a point, "NaN", "Infinity", and never "-0".
    static QString toText(double value);

    // Blanks trimmed; "" reads as 0; anything that is no decimal number is NaN.
    static double fromText(const QString &text);

    // Nearest whole number, halves toward +infinity (2.5 -> 3, -2.5 -> -2).
    static double roundHalfUp(double value);

    // Fixed decimals from the exact value of the double, halves away from
    // zero on the magnitude (as ECMAScript's toFixed); never "-0.00".
    static QString toFixed(double value, int decimals);

    // Cut toward zero to a 32-bit signed integer (wrapping as ECMAScript's
    // ToInt32); NaN and infinities give 0.
    static int toInt(double value);

    // toInt(fromText(text)).
    static int textToInt(const QString &text);
};
