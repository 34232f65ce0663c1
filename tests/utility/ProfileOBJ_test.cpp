/*
 * Checks that the account and the resume data of a map download survive a save and a load as small
 * XML documents. The account is kept through SQLParams, the resume data through
 * SQLParamsMapOffline. Within each test the steps run on the same shared object and stored row, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "database/SQLParams.h"
#include "database/SQLParamsMapOffline.h"
#include "utility/MapDownloadResumeOBJ.h"
#include "utility/ProfileOBJ.h"

TEST(ProfileOBJ, LoadSaveAndTheLastProfileElement)
{
    ProfileOBJ &p = ProfileOBJ::getInstance();
    p.load();
    EXPECT_EQ(p.profile().email(), "");
    EXPECT_EQ(p.profile().password(), "");

    QSignalSpy changed(&p, &ProfileOBJ::profileChanged);
    // This both signals the change and stores the account. The < in the password also checks that
    // the text is escaped in the XML.
    p.setAccount("me@example.org", "pa<ss");
    EXPECT_EQ(changed.count(), 1);
    // Clears the account in memory without saving, so the values found after load must come from
    // the stored document.
    p.setProfile({}, {});
    p.load();
    EXPECT_TRUE(p.profile().isSameAccount("me@example.org", "pa<ss"));

    p.setAccount("", "");
    EXPECT_EQ(*SQLParams::getInstance().loadParams("ProfileXML.xml"),
              "<root>\n  <profile>\n    <email></email>\n    <password></password>\n  </profile>\n</root>\n");

    // With two profile elements in the document, the last one wins.
    SQLParams::getInstance().addParams("<root><profile><email>a</email><password>1</password></profile>"
                                       "<profile><email>b</email><password>2</password></profile></root>",
                                       "ProfileXML.xml");
    p.load();
    EXPECT_TRUE(p.profile().isSameAccount("b", "2"));

    SQLParams::getInstance().dropTable();
    p.load(); // no row: the account stays
    EXPECT_TRUE(p.profile().isSameAccount("b", "2"));
}

TEST(MapDownloadResumeOBJ, RoundTripInTheOfflineFile)
{
    MapDownloadResumeOBJ &r = MapDownloadResumeOBJ::getInstance();
    r.load();
    EXPECT_EQ(r.count, 0);
    r.count = 120;
    r.xmin = -1234567.5;
    r.xmax = 987654.25;
    r.ymin = -4000000;
    r.ymax = 0.125;
    r.save();
    EXPECT_TRUE(
        SQLParamsMapOffline::getInstance().loadParams("MapDownloadResumeOBJ.xml")->contains("<xmin>-1234567.5</xmin>"));
    // The document must not turn up in the main store as well.
    EXPECT_FALSE(SQLParams::getInstance().loadParams("MapDownloadResumeOBJ.xml").has_value());
    // Overwrites all five fields, so a value that load failed to restore would stay at 7 and be
    // noticed.
    r.count = r.xmin = r.xmax = r.ymin = r.ymax = 7;
    r.load();
    EXPECT_EQ(r.count, 120);
    EXPECT_EQ(r.xmin, -1234567.5);
    EXPECT_EQ(r.xmax, 987654.25);
    EXPECT_EQ(r.ymin, -4000000);
    EXPECT_EQ(r.ymax, 0.125);

    SQLParamsMapOffline::getInstance().addParams("<root><xmin> 5 </xmin><ymin>x</ymin></root>",
                                                 "MapDownloadResumeOBJ.xml");
    r.load();
    // A missing element reads as 0, spaces around a number are ignored, and text that is no number
    // gives NaN.
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.xmin, 5);
    EXPECT_TRUE(std::isnan(r.ymin));

    // Not a resume document: kept aside, nothing to resume.
    SQLParamsMapOffline::getInstance().addParams("<root>", "MapDownloadResumeOBJ.xml");
    r.load();
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(SQLParamsMapOffline::getInstance().loadParams("MapDownloadResumeOBJ.xml.unreadable"), QString("<root>"));
}
