#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>

#include "database/SQLParams.h"
#include "utility/SettingObj.h"

namespace {
// Replaces the stored settings document with one holding only these elements.
void storeSettings(const QString &children)
{
    SQLParams::getInstance().addParams("<root>" + children + "</root>", "setting.xml");
    SettingObj::getInstance().loadSetting();
}
}

TEST(SettingObj, FirstStartWithoutDocumentGivesDefaults)
{
    SettingObj &s = SettingObj::getInstance();
    EXPECT_TRUE(s.Voice); // until the first load
    s.facebookLogin = true;
    s.loadSetting();
    EXPECT_TRUE(s.KM);
    EXPECT_EQ(s.Lingua, "EN");
    EXPECT_EQ(s.typeMap(), 5);
    EXPECT_EQ(s.mbCache(), 32);
    EXPECT_EQ(s.trackItemN(), 6);
    EXPECT_EQ(s.trackActive(), 1);
    EXPECT_EQ(s.zoomDownload, 16);
    EXPECT_EQ(s.OfflineMapLoaded(), -1);
    EXPECT_FALSE(s.Voice);
    EXPECT_EQ(s.getSettingUnit(), "Km");
    EXPECT_TRUE(s.facebookLogin); // kept on an empty document

    SQLParams::getInstance().addParams("", "setting.xml"); // empty text is an empty document too
    s.setTypeMap(20);
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 5);
    EXPECT_TRUE(s.facebookLogin);
    s.facebookLogin = false;
}

TEST(SettingObj, SettingUnit)
{
    SettingObj &s = SettingObj::getInstance();
    struct Case { bool km, nmi, mi; const char *unit; } cases[] = {
        {true, true, true, "Km"}, {false, false, false, "Km"}, {false, true, true, "Nmi"}, {false, false, true, "Mi"},
    };
    for (const Case &c : cases) {
        s.KM = c.km;
        s.Nmi = c.nmi;
        s.Mi = c.mi;
        EXPECT_EQ(s.getSettingUnit(), c.unit);
    }
    s.KM = true;
    s.Nmi = s.Mi = false;
}

TEST(SettingObj, ReadRulesPerElement)
{
    SettingObj &s = SettingObj::getInstance();
    struct Case { const char *xml; std::function<double()> got; double want; } cases[] = {
        {"<typeMap></typeMap>", [&] { return s.typeMap(); }, 5},
        {"<typeMap>20</typeMap>", [&] { return s.typeMap(); }, 20},
        {"", [&] { return s.typeMap(); }, 0},
        {"<mbCache>   </mbCache>", [&] { return s.mbCache(); }, 32},
        {"<mbCache>64</mbCache>", [&] { return s.mbCache(); }, 64},
        {"<zoomDownload>0</zoomDownload>", [&] { return s.zoomDownload; }, 16},
        {"<zoomDownload>00</zoomDownload>", [&] { return s.zoomDownload; }, 0},
        {"<zoomDownload>18</zoomDownload>", [&] { return s.zoomDownload; }, 18},
        {"", [&] { return s.zoomDownload; }, 16},
        {"<offlineCopyRight/>", [&] { return s.offlineCopyRight; }, 1},
        {"<offMapID/>", [&] { return s.offMapID; }, 1},
        {"", [&] { return s.offMapID; }, 0},
        {"<offLineMap>yes</offLineMap>", [&] { return s.offLineMap; }, 1},
        {"<offLineMap>false</offLineMap>", [&] { return s.offLineMap; }, 0},
        {"", [&] { return s.mapRotate; }, 1},
        {"<KM>yes</KM>", [&] { return s.KM; }, 0},
        {"<KM>true</KM>", [&] { return s.KM; }, 1},
        {"<trackItemN>12.9</trackItemN>", [&] { return s.trackItemN(); }, 12},
        {"<trackItemN>abc</trackItemN>", [&] { return s.trackItemN(); }, 0},
        {"", [&] { return s.trackItemN(); }, 150},
        {"<OfflineMapLoaded/>", [&] { return s.OfflineMapLoaded(); }, -1},
        {"<scaleView/>", [&] { return s.scaleView(); }, 1},
        {"", [&] { return s.scaleView(); }, 1},
        {"<noaaDirect/>", [&] { return s.noaaDirect; }, 0},
        {"<coordinatePrefrence> 2 </coordinatePrefrence>", [&] { return s.coordinatePrefrence; }, 2},
    };
    for (const Case &c : cases) {
        storeSettings(c.xml);
        EXPECT_EQ(c.got(), c.want) << c.xml;
    }

    storeSettings("<scaleView>abc</scaleView><typeMap>x</typeMap>");
    EXPECT_TRUE(std::isnan(s.scaleView()));
    EXPECT_TRUE(std::isnan(s.typeMap()));

    // One bad element leaves the others their own values.
    storeSettings("<mbCache>64</mbCache><trackItemN>&amp;bad</trackItemN><Lingua>it_IT</Lingua>");
    EXPECT_EQ(s.mbCache(), 64);
    EXPECT_EQ(s.trackItemN(), 0);
    EXPECT_EQ(s.Lingua, "it_IT");
}

TEST(SettingObj, SaveThenLoadGivesBackTheValues)
{
    SettingObj &s = SettingObj::getInstance();
    s.loadSetting();
    s.KM = false;
    s.Nmi = true;
    s.Lingua = "de_DE";
    s.setScaleView(1.7);
    s.setTypeMap(24);
    s.setMbCache(0.5);
    s.pathOfflineMap = "/media/a & b <c>";
    s.zoomDownload = 0;
    s.setTrackItemN(-3);
    s.offLineMap = false;
    s.coordinatePrefrence = 2;
    s.facebookLogin = true;
    s.saveSetting();

    s.KM = true;
    s.setScaleView(1);
    s.pathOfflineMap.clear();
    QSignalSpy scale(&s, &SettingObj::scaleViewChanged);
    s.loadSetting();
    EXPECT_EQ(scale.count(), 1);
    EXPECT_FALSE(s.KM);
    EXPECT_TRUE(s.Nmi);
    EXPECT_EQ(s.Lingua, "de_DE");
    EXPECT_EQ(s.scaleView(), 1.7);
    EXPECT_EQ(s.typeMap(), 24);
    EXPECT_EQ(s.mbCache(), 0.5);
    EXPECT_EQ(s.pathOfflineMap, "/media/a & b <c>");
    EXPECT_EQ(s.zoomDownload, 16);
    EXPECT_EQ(s.trackItemN(), -3);
    EXPECT_FALSE(s.offLineMap);
    EXPECT_EQ(s.coordinatePrefrence, 2);
    EXPECT_TRUE(s.facebookLogin);

    const QString stored = *SQLParams::getInstance().loadParams("setting.xml");
    EXPECT_TRUE(stored.startsWith("<root>\n  <KM>false</KM>\n  <Nmi>true</Nmi>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<scaleView>1.7</scaleView>"));
    EXPECT_TRUE(stored.contains("<pathOfflineMap>/media/a &amp; b &lt;c&gt;</pathOfflineMap>"));
    EXPECT_FALSE(stored.contains("<?xml"));
}

TEST(SettingObj, MalformedDocumentIsKeptAsideAndTheDefaultsTaken)
{
    SettingObj &s = SettingObj::getInstance();
    s.Lingua = "fr_FR";
    SQLParams::getInstance().addParams("<root><KM>true</root>", "setting.xml");
    s.loadSetting();
    EXPECT_EQ(s.Lingua, "EN");
    EXPECT_EQ(SQLParams::getInstance().loadParams("setting.xml.unreadable"), QString("<root><KM>true</root>"));
}
