// The run command hands the app the stand-in's address in the environment.
#include <gtest/gtest.h>

#include "services/ServiceEndpoint.h"
#include "utility/BuildConfig.h"

TEST(RunCommandTest, TheEnvironmentNamesTheServerInPlaceOfTheConfiguredOne)
{
    // Read before any value is: the table is made at first use.
    qputenv("CORVALE_SERVER_BASE", "http://127.0.0.1:8642");
    EXPECT_EQ(BuildConfig::value(QStringLiteral("SERVER_BASE")), QStringLiteral("http://127.0.0.1:8642"));
    EXPECT_EQ(ServiceEndpoint::gateway(),
              QStringLiteral("http://127.0.0.1:8642/TidewiseCorvalePHP/public/gateway.php"));
}
