/*
 * Checks the application's single-instance state objects: a second construction throws, setters
 * signal only when a value really changes, and addresses come from the build values. The instances
 * live as long as the process, so what one test sets is still there for the next. The start values
 * are therefore checked ahead of the test that changes them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "fixtures/FakeServices.h"
#include "utility/AnchorOBJ.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/SettingObj.h"

TEST(Singletons, SecondConstructionFailsAndInstanceStaysTheSame)
{
    // The instances are fetched first, so the constructions below are sure to be second ones.
    ConstVar &c = ConstVar::getInstance();
    SettingObj &s = SettingObj::getInstance();
    AnchorOBJ &a = AnchorOBJ::getInstance();
    EXPECT_EQ(&c, &ConstVar::getInstance());
    EXPECT_EQ(&s, &SettingObj::getInstance());
    EXPECT_EQ(&a, &AnchorOBJ::getInstance());
    // Written out instead of EXPECT_THROW because the message is checked as well as the type.
    try {
        ConstVar second;
        FAIL() << "second construction succeeded";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Singleton error");
    }
    EXPECT_THROW(SettingObj(), std::runtime_error);
    EXPECT_THROW(AnchorOBJ(), std::runtime_error);
    EXPECT_EQ(&c, &ConstVar::getInstance());
}

TEST(ConstVar, StartValues)
{
    ConstVar &c = ConstVar::getInstance();
    EXPECT_DOUBLE_EQ(c.myLatitudine(), 42.026599);
    EXPECT_DOUBLE_EQ(c.myLongitudine(), 11.835787);
    EXPECT_EQ(c.myDirection(), "ND");
    // NaN stands for no speed yet; it never equals itself, so it needs isnan().
    EXPECT_TRUE(std::isnan(c.mySpeed()));
    EXPECT_FALSE(c.isOffline());
    EXPECT_TRUE(c.dataElevation().isEmpty());
    EXPECT_EQ(ConstVar::dbname, "repos.txt");
    EXPECT_EQ(ConstVar::dbnameOffline, "repos2.txt");
    EXPECT_GT(ConstVar::termsUse.size(), 1000);
}

TEST(ConstVar, NotifiesOnlyOnRealChange)
{
    ConstVar &c = ConstVar::getInstance();
    QSignalSpy lat(&c, &ConstVar::myLatitudineChanged);
    QSignalSpy speed(&c, &ConstVar::mySpeedChanged);
    QSignalSpy dir(&c, &ConstVar::myDirectionChanged);
    QSignalSpy elev(&c, &ConstVar::dataElevationChanged);

    c.setMyLatitudine(c.myLatitudine());
    // NaN differs from NaN in a plain comparison, so the setter has to treat two NaNs as equal or
    // it would signal here.
    c.setMySpeed(std::nan("")); // still no value
    c.setMyDirection("ND");
    c.setDataElevation({});
    EXPECT_EQ(lat.count() + speed.count() + dir.count() + elev.count(), 0);

    c.setMyLatitudine(10.5);
    EXPECT_EQ(lat.count(), 1); // synchronous
    c.setMySpeed(3);
    c.setMyDirection("12");
    c.setDataElevation({Elevation{12.0}});
    // An equal list in a new object is no change, so the count below stays at 1.
    c.setDataElevation({Elevation{12.0}});
    EXPECT_EQ(speed.count(), 1);
    EXPECT_EQ(dir.count(), 1);
    EXPECT_EQ(elev.count(), 1);

    AnchorOBJ &a = AnchorOBJ::getInstance();
    QSignalSpy anchor(&a, &AnchorOBJ::latitudeChanged);
    EXPECT_EQ(a.latitude(), 0);
    // Equal to the start value, so silent; only the 43 that follows counts.
    a.setLatitude(0);
    a.setLatitude(43);
    EXPECT_EQ(anchor.count(), 1);
}

TEST(ConstVar, AddressesComeFromTheBuildValues)
{
    ConstVar &c = ConstVar::getInstance();
    // Set after the instance exists, so the address cannot have been fixed at construction.
    BuildConfig::setValue("SERVER_BASE", "http://127.0.0.1:1234/tidewise");
    EXPECT_EQ(c.getUrlRequest(), "http://127.0.0.1:1234/tidewise");

    // Each value has its own port, so an address taken from the wrong key shows up.
    BuildConfig::setValue("WEB_SITE", "http://127.0.0.1:1");
    BuildConfig::setValue("HELP_VIDEO_ACCOUNT", "http://127.0.0.1:2/a");
    BuildConfig::setValue("HELP_VIDEO_DOWNLOAD", "http://127.0.0.1:3/d");
    // Has to exist before the calls below, because its opener records the addresses they open.
    FakeServices fakes;
    c.goToEULA();
    c.goToManual();
    c.goToHowCreateAccount();
    c.goToDownloadMap();
    // Comparing the whole list checks order and number too. The first two pages add a path to
    // WEB_SITE; the other two values are opened as they stand.
    EXPECT_EQ(fakes.opener->opened,
              (QList<QUrl>{QUrl("http://127.0.0.1:1/eula/?app"), QUrl("http://127.0.0.1:1/usermanual/?app"),
                           QUrl("http://127.0.0.1:2/a"), QUrl("http://127.0.0.1:3/d")}));
}
