/*
 * Checks that a byte count becomes a text with two decimals and a unit in steps of 1024, and that
 * the class is used through one shared instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "utility/FileUtils.h"

namespace {

TEST(FileUtilsTest, SizeTexts)
{
    // The unit changes at exactly 1024; past YB there is no larger unit, so 1024^9 gives
    // 1024.00YB.
    const std::pair<double, const char *> cases[] = {
        {0, "0.00bytes"},
        {512, "512.00bytes"},
        {1023, "1023.00bytes"},
        {1024, "1.00Kb"},
        {1536, "1.50Kb"},
        {1048576, "1.00MB"},
        {3000.0 * 4000.0, "11.44MB"},
        {std::pow(1024.0, 3), "1.00GB"},
        {2.5 * std::pow(1024.0, 3), "2.50GB"},
        {std::pow(1024.0, 5), "1.00PB"},
        {std::pow(1024.0, 8), "1.00YB"},
        {std::pow(1024.0, 9), "1024.00YB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(FileUtils::getInstance().bytesToString(bytes).toStdString(), text) << bytes;
}

TEST(FileUtilsTest, IsASingleton)
{
    EXPECT_EQ(&FileUtils::getInstance(), &FileUtils::getInstance());
    EXPECT_THROW(FileUtils(), std::runtime_error);
}

} // namespace
