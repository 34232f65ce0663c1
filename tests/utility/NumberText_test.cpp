/*
 * Pins the conversions between doubles, texts and ints. Writing follows ECMAScript's shortest
 * form, and reading accepts plain decimal numbers and turns anything else into NaN. Two kinds of
 * rounding are kept apart: to a whole number with halves going up, and to fixed decimals with
 * halves going away from zero. The conversion to int is defined for every input tried here, NaN
 * and infinity included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "utility/NumberText.h"

namespace {

struct TextCase {
    double value;
    const char *text;
};

// Expected texts are what ECMAScript's String(number) gives.
TEST(NumberTextTest, ShortestTextMatchesEcmaScript)
{
    // Plain digits are used from 1e-6 up to, but not including, 1e21; outside that range the
    // exponent form takes over. Negative zero loses its sign.
    const TextCase cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {1e-7, "1e-7"},
        {1e-6, "0.000001"},
        {123456789012345680000.0, "123456789012345680000"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-0.0, "0"},
        {0.0, "0"},
        {42, "42"},
        {-42.5, "-42.5"},
        {1.7, "1.7"},
        {42.026599, "42.026599"},
        {1.5e-7, "1.5e-7"},
        {2.5e21, "2.5e+21"},
        {std::nan(""), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText::toText(c.value).toStdString(), c.text) << c.text;
}

TEST(NumberTextTest, ShortestTextReadsBack)
{
    // The comparison is exact, so the text must carry enough digits to identify the double. The
    // last value has no double of its own and is already rounded to 9007199254740992 in the
    // source.
    const double values[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-5, 123.456, 11.835787, 9007199254740993.0};
    for (double v : values)
        EXPECT_EQ(NumberText::fromText(NumberText::toText(v)), v);
}

TEST(NumberTextTest, ReadsTexts)
{
    // Blank text reads as 0, not as NaN.
    EXPECT_EQ(NumberText::fromText(""), 0);
    EXPECT_EQ(NumberText::fromText("   "), 0);
    EXPECT_EQ(NumberText::fromText(" 12.5 "), 12.5);
    EXPECT_EQ(NumberText::fromText("-3"), -3);
    EXPECT_EQ(NumberText::fromText("+3"), 3);
    EXPECT_EQ(NumberText::fromText(".5"), 0.5);
    EXPECT_EQ(NumberText::fromText("5."), 5);
    EXPECT_EQ(NumberText::fromText("1e3"), 1000);
    EXPECT_EQ(NumberText::fromText("00"), 0);
    // Too small a number becomes 0 and too large a one infinity; neither is treated as bad text.
    EXPECT_EQ(NumberText::fromText("1e-400"), 0);
    EXPECT_TRUE(std::isinf(NumberText::fromText("1e400")));
    // The whole text has to be a number: 12abc does not give 12, and a decimal comma, hexadecimal
    // or an inner space is refused.
    for (const char *bad : {"abc", "12abc", "1,5", "0x10", ".", "-", "1e", "e5", "1 2", "NaN"})
        EXPECT_TRUE(std::isnan(NumberText::fromText(QString::fromLatin1(bad)))) << bad;
}

TEST(NumberTextTest, RoundsHalvesTowardPlusInfinity)
{
    EXPECT_EQ(NumberText::roundHalfUp(2.5), 3);
    // A half goes up, not away from zero: -2.5 gives -2, while -2.51 is past the half and gives
    // -3.
    EXPECT_EQ(NumberText::roundHalfUp(-2.5), -2);
    EXPECT_EQ(NumberText::roundHalfUp(2.4999), 2);
    EXPECT_EQ(NumberText::roundHalfUp(-2.51), -3);
    EXPECT_FALSE(std::signbit(NumberText::roundHalfUp(-0.4)));
    EXPECT_EQ(NumberText::toText(NumberText::roundHalfUp(-0.4)), "0");
}

TEST(NumberTextTest, FixedDecimals)
{
    EXPECT_EQ(NumberText::toFixed(2.5, 0), "3");
    EXPECT_EQ(NumberText::toFixed(1.005, 2), "1.00"); // 1.005 is below the tie in binary
    EXPECT_EQ(NumberText::toFixed(0.125, 2), "0.13");
    EXPECT_EQ(NumberText::toFixed(12.3, 3), "12.300");
    EXPECT_EQ(NumberText::toFixed(9.9999, 2), "10.00");
    // Here the half goes away from zero, unlike in roundHalfUp. -1.25 is exact in binary, so it is
    // a true tie.
    EXPECT_EQ(NumberText::toFixed(-1.25, 1), "-1.3");
    // A negative value that rounds to zero is written without its minus sign.
    EXPECT_EQ(NumberText::toFixed(-0.0001, 2), "0.00");
    EXPECT_EQ(NumberText::toFixed(std::nan(""), 2), "NaN");
}

TEST(NumberTextTest, IntegerConversionMakesNaNZero)
{
    EXPECT_EQ(NumberText::toInt(std::nan("")), 0);
    EXPECT_EQ(NumberText::toInt(12.9), 12);
    EXPECT_EQ(NumberText::toInt(-12.9), -12);
    EXPECT_EQ(NumberText::toInt(INFINITY), 0);
    // The fraction is dropped, then the value wraps modulo 2^32: 2^32 + 5 gives 5, and 2^31
    // becomes the smallest int.
    EXPECT_EQ(NumberText::toInt(4294967296.0 + 5), 5);
    EXPECT_EQ(NumberText::toInt(2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(NumberText::textToInt("12.9"), 12);
    EXPECT_EQ(NumberText::textToInt("x"), 0);
}

} // namespace
