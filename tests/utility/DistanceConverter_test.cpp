/*
 * Checks the conversions between decimal degrees and the comma-separated notations, in both
 * directions, and then the distance, course, zoom and tile calculations. Coordinates travel as
 * text, so much of the work is in signs, rounding and malformed fields. Texts are read back with
 * fewer decimals than a double holds, and the expected values include that rounding. NaN marks
 * unreadable input and is carried through to the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "utility/DistanceConverter.h"
#include "utility/NumberText.h"

namespace {

const DistanceConverter &dc()
{
    return DistanceConverter::getInstance();
}

TEST(DistanceConverterTest, IsASingleton)
{
    EXPECT_EQ(&DistanceConverter::getInstance(), &DistanceConverter::getInstance());
    EXPECT_THROW(DistanceConverter(), std::runtime_error);
}

// One angle and its two written forms. For 12.51 the remainder 0.51 × 60 gives 30.600 minutes, and
// 0.6 × 60 gives 36 seconds.
struct WriteCase {
    double degrees;
    const char *degMin;
    const char *dms;
};

TEST(DistanceConverterTest, WritesSexagesimalNotations)
{
    // For negative angles each part that is not zero carries its own minus, even the thousandths:
    // -12.51 becomes "-12,-30.-600". Zero degrees show no sign, so in "0,-30.000" only the minutes
    // tell that the angle is negative.
    const WriteCase cases[] = {
        {12.51, "12,30.600", "12,30,36"},
        {-12.51, "-12,-30.-600", "-12,-30,-36"},
        {45, "45,0.000", "45,0,0"},
        {-0.5, "0,-30.000", "0,-30,0"},
        {12.5, "12,30.000", "12,30,0"},
        {12.0001, "12,0.006", "12,0,0.36"},
        {42.026599, "42,1.596", "42,1,35.7564"},
        {-0.001, "0,0.-060", "0,0,-3.6"},
        // Rounding up to a whole minute carries instead of writing ".1000".
        {12.99999999, "13,0.000", "13,0,0"},
        {-12.99999999, "-13,0.000", "-13,0,0"},
        {std::nan(""), "NaN,NaN.NaN", "NaN,NaN,NaN"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dc().DegToDegMin(c.degrees).toStdString(), c.degMin) << c.degrees;
        EXPECT_EQ(dc().DegToDMS(c.degrees).toStdString(), c.dms) << c.degrees;
        // The plain decimal text must give the same result as the number, NaN included.
        EXPECT_EQ(dc().coordinateToDegMin(NumberText::toText(c.degrees)).toStdString(), c.degMin) << c.degrees;
    }
}

struct ReadCase {
    const char *text;
    double degrees;
};

TEST(DistanceConverterTest, ReadsEveryNotation)
{
    // Two fields are rounded to 5 decimals and three to 6: "12,5" is 12 + 5/60 = 12.08333, and
    // "12,30,36.5" is 12.510139. One minus makes the whole angle negative, even in "-0,30.000".
    // Minutes with two points are dropped, leaving 12, while empty text and four fields read as 0.
    const ReadCase cases[] = {
        {"12.5", 12.5},
        {"", 0},
        {"12,30.600", 12.51},
        // The minutes are decimal minutes: what is shown is what it means.
        {"12,30.6", 12.51},
        {"12,30.005", 12.50008},
        {"12,30.5", 12.50833},
        {"12,30", 12.5},
        {"12,5", 12.08333},
        {" 12 , 30.600 ", 12.51},
        {"12,30.6784", 12.51131},
        {"-12,-30.-600", -12.51},
        {"-12,-30.600", -12.51},
        {"-12,30.600", -12.51},
        {"0,-30.000", -0.5},
        {"-0,30.000", -0.5},
        {"0,0.-060", -0.001},
        {"12,30,36", 12.51},
        {"-12,-30,-36", -12.51},
        {"-12,30,36", -12.51},
        {"12,30,36.5", 12.510139},
        {"12,30.5.6", 12},
        {"1,2,3,4", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(dc().coordinateToDeg(QString::fromUtf8(c.text)), c.degrees) << c.text;

    // Letters make the whole text NaN, not 0, so bad input cannot pass for a point on the equator.
    // An exponent counts as a letter too.
    for (const char *bad : {"N12", "12,x", "12,30.ab", "12,30.6e3", "12,30,x"})
        EXPECT_TRUE(std::isnan(dc().coordinateToDeg(QString::fromUtf8(bad)))) << bad;
}

TEST(DistanceConverterTest, WrittenTextsReadBack)
{
    struct Case {
        double degrees;
        double viaDegMin; // nearest thousandth of a minute, 5 decimals
        double viaDms; // nearest ten-thousandth of a second, 6 decimals
    };
    // 11.835787 is written as 50.147 minutes, which reads back as 11.83578, so the sixth decimal
    // is lost. For -179.999999 the minutes round up to 60 and carry to -180, while the seconds
    // form still keeps it apart.
    const Case cases[] = {
        {42.026599, 42.0266, 42.026599}, {-42.026599, -42.0266, -42.026599}, {-0.5, -0.5, -0.5},
        {-0.001, -0.001, -0.001},        {11.835787, 11.83578, 11.835787},   {-179.999999, -180, -179.999999},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(dc().coordinateToDeg(dc().DegToDegMin(c.degrees)), c.viaDegMin) << c.degrees;
        EXPECT_DOUBLE_EQ(dc().coordinateToDeg(dc().DegToDMS(c.degrees)), c.viaDms) << c.degrees;
    }
}

TEST(DistanceConverterTest, ConvertsBetweenSexagesimalNotations)
{
    // The input may be in any of the notations. A single minus on the degrees is spread over the
    // fields, and four fields read as 0.
    const std::pair<const char *, const char *> toDms[] = {
        {"12,30.600", "12,30,36"},       {"12,30.5", "12,30,30"},  {"12,30", "12,30,0"},  {"-12,30.600", "-12,-30,-36"},
        {"-12,-30.-600", "-12,-30,-36"}, {"12,30,36", "12,30,36"}, {"12.51", "12,30,36"}, {"1,2,3,4", "0,0,0"},
    };
    for (const auto &[text, expected] : toDms)
        EXPECT_EQ(dc().coordinateToDMS(QString::fromUtf8(text)).toStdString(), expected) << text;

    // Seconds become thousandths of a minute: 36.5 / 60 rounds to .608, and 59.99 / 60 rounds to a
    // whole minute that carries. Text already in degrees and minutes comes back as it was, so
    // "12,30.6" gains no zeros.
    const std::pair<const char *, const char *> toDegMin[] = {
        {"12,30,36.5", "12,30.608"},   {"12,30,36", "12,30.600"},  {"+012,030,36", "12,30.600"},
        {"-12,30,36", "-12,-30.-600"}, {"12,30,0.3", "12,30.005"}, {"12,30,59.99", "12,31.000"},
        {"12,59,59.99", "13,0.000"},   {"12,30,90", "12,31.500"},  {"12,30.6", "12,30.6"},
        {"1,2,3,4", "0,0.000"},
    };
    for (const auto &[text, expected] : toDegMin)
        EXPECT_EQ(dc().coordinateToDegMin(QString::fromUtf8(text)).toStdString(), expected) << text;
}

TEST(DistanceConverterTest, ThreeFieldsTakeTheSignFromTheDegrees)
{
    // Only the degrees decide the sign, so the minus on 30 minutes in the next case is ignored.
    // Degrees of -0.0 count as positive and give 0.5, unlike the text "-0,30.000", which reads as
    // -0.5.
    EXPECT_DOUBLE_EQ(dc().DegToNumberGPSLAT(12, 30, 36), 12.51);
    EXPECT_DOUBLE_EQ(dc().DegToNumberGPSLAT(12, -30, 36), 12.51);
    EXPECT_DOUBLE_EQ(dc().DegToNumberGPSLON(-12, 30, 36), -12.51);
    EXPECT_DOUBLE_EQ(dc().DegToNumberGPSLAT(-0.0, 30, 0), 0.5);
    EXPECT_DOUBLE_EQ(dc().DegToNumberGPSLON(42, 1, 35.7564), 42.026599);
}

TEST(DistanceConverterTest, Distances)
{
    // One degree of latitude, 69.09 miles, is the base for the unit checks below. An unknown unit
    // falls back to miles.
    EXPECT_NEAR(dc().distanceFromPointMiles(0, 0, 1, 0), 69.09, 1e-6);
    EXPECT_EQ(dc().distanceFromPoint(0, 0, 1, 0, "Nmi"), "59.998");
    EXPECT_EQ(dc().distanceFromPoint(0, 0, 1, 0, "Mi"), "69.090");
    EXPECT_EQ(dc().distanceFromPoint(0, 0, 1, 0, "Km"), "111.190");
    EXPECT_EQ(dc().distanceFromPoint(0, 0, 1, 0, "furlongs"), "69.090");

    // Rounding can carry the cosine of equal points past 1; that is no NaN.
    const double points[][2] = {{42.026599, 11.835787}, {45.4408, 12.3155}, {-33.8688, 151.2093}, {1.6606, 7.0},
                                {2.5346, -3.5},         {0.1, 0.1},         {89.9, -179.9}};
    for (const auto &p : points) {
        EXPECT_EQ(dc().distanceFromPointMiles(p[0], p[1], p[0], p[1]), 0) << p[0];
        EXPECT_EQ(dc().distanceFromPoint(p[0], p[1], p[0], p[1], "Km"), "0.000") << p[0];
    }
    // Guarding the cosine against values past 1 must not hide a real NaN, so a missing coordinate
    // still gives NaN and not a distance of 0.
    EXPECT_TRUE(std::isnan(dc().distanceFromPointMiles(std::nan(""), 0, 1, 0)));
    EXPECT_EQ(dc().distanceFromPoint(std::nan(""), 0, 1, 0, "Km"), "NaN");

    EXPECT_DOUBLE_EQ(dc().KmToMiles(10), 6.21371192);
    EXPECT_DOUBLE_EQ(dc().KmToMilesNautic(10), 5.4);
}

TEST(DistanceConverterTest, CourseIsClockwiseFromNorthTheShortWay)
{
    struct Case {
        double lat1, lon1, lat2, lon2, course;
    };
    // The pairs at 179 and -179 cross the date line: the plain difference is 358 degrees, but the
    // short way is 2, so the course is 90 or 270. Equal points give 0.
    const Case cases[] = {
        {0, 0, 0, 1, 90},      {0, 0, 1, 0, 0},        {0, 0, 0, -1, 270},  {0, 0, -1, 0, 180},
        {0, 179, 0, -179, 90}, {0, -179, 0, 179, 270}, {42, 11, 42, 11, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(dc().direzioneInGradiNew(c.lat1, c.lon1, c.lat2, c.lon2), c.course, 1e-9)
            << c.lat2 << "," << c.lon2;
}

TEST(DistanceConverterTest, MapLevelForADistance)
{
    constexpr int worldImagery = 5;
    struct Case {
        double miles;
        double other;
        double ocean;
    };
    // Longer distances give lower levels, and the ocean and NOAA types are capped at 10: 3 miles
    // gives 13 for imagery but 10 for them. From 60 miles on, and for NaN, the result is 16 for
    // all three types, without the cap.
    const Case cases[] = {
        {0.5, 14, 10}, {1, 14, 10}, {3, 13, 10},  {5, 12, 10},  {12, 11, 10},  {15, 10, 10},
        {45, 9, 9},    {50, 8, 8},  {59.9, 8, 8}, {60, 16, 16}, {100, 16, 16}, {std::nan(""), 16, 16},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(dc().googleZoom(c.miles, worldImagery), c.other) << c.miles;
        EXPECT_EQ(dc().googleZoom(c.miles, DistanceConverter::OceanMapType), c.ocean) << c.miles;
        EXPECT_EQ(dc().googleZoom(c.miles, DistanceConverter::NoaaMapType), c.ocean) << c.miles;
    }
}

TEST(DistanceConverterTest, TileIndices)
{
    // At zoom 1 there are two tiles each way, and 0 degrees lies on their border, which belongs to
    // index 1. Rows count from the north, so at zoom 5 latitude 85 is in row 0 and -85 in row 31.
    // For longitude 12.4964 at zoom 10, 192.4964 / 360 × 1024 is about 547.5, cut to 547.
    EXPECT_EQ(dc().xtile(0, 1), 1);
    EXPECT_EQ(dc().ytile(0, 1), 1);
    EXPECT_EQ(dc().xtile(-180, 5), 0);
    EXPECT_EQ(dc().ytile(85, 5), 0);
    EXPECT_EQ(dc().ytile(-85, 5), 31);
    // Rome at zoom 10.
    EXPECT_EQ(dc().xtile(12.4964, 10), 547);
    EXPECT_EQ(dc().ytile(41.9028, 10), 380);
}

} // namespace
