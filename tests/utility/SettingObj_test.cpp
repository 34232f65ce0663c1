/*
 * Checks how the settings store reads, corrects, announces and writes its values. Most tests plant
 * raw XML in the "setting.xml" row through SQLParams, have SettingObj load it and compare the
 * getters; others go through the setters and a save. Both objects are singletons, so values and
 * rows outlive a test: the first two tests have to run first and in this order, and several tests
 * put changed values back at their end.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "database/SQLParams.h"
#include "database/StorageSettings.h"
#include "utility/SettingObj.h"

namespace {
// Replaces the stored settings document with one holding only these elements.
void storeSettings(const QString &children)
{
    // The children go in as raw XML, so a caller escapes special characters itself. An empty
    // string still stores "<root></root>", a document without elements, which reads differently
    // from an empty text: typeMap gives 0 for the first and 5 for the second.
    SQLParams::getInstance().addParams("<root>" + children + "</root>", "setting.xml");
    SettingObj::getInstance().loadSetting();
}
}

// First in this file: it needs a process where no settings store was made yet.
TEST(SettingObj, TheDatabaseReadsTheStoresSettingsAndTheSameDefaultsBefore)
{
    // Stops the test if a store already exists, because the next two checks would then read that
    // store's values and not the built-in ones.
    ASSERT_FALSE(SettingObj::hasInstance());
    EXPECT_EQ(StorageSettings::mbCache(), 32);
    EXPECT_EQ(StorageSettings::pathOfflineMap(), QString());
    SettingObj &s = SettingObj::getInstance();
    EXPECT_EQ(s.mbCache(), StorageSettings::defaultCacheMb);
    s.setMbCache(7);
    s.setPathOfflineMap(QStringLiteral("charts"));
    EXPECT_EQ(StorageSettings::mbCache(), 7);
    EXPECT_EQ(StorageSettings::pathOfflineMap(), "charts");
    s.setMbCache(32);
    s.setPathOfflineMap(QString());
}

TEST(SettingObj, FirstStartWithoutDocumentGivesDefaults)
{
    // The test before made this store without loading it. A loadSetting ahead of this line would
    // already have turned Voice to false.
    SettingObj &s = SettingObj::getInstance();
    EXPECT_TRUE(s.Voice()); // until the first load
    s.setFacebookLogin(true);
    s.loadSetting();
    EXPECT_TRUE(s.KM());
    EXPECT_EQ(s.Lingua(), "EN");
    EXPECT_EQ(s.typeMap(), 5);
    EXPECT_EQ(s.mbCache(), 32);
    EXPECT_EQ(s.trackItemN(), 6);
    EXPECT_EQ(s.trackActive(), 1);
    EXPECT_EQ(s.zoomDownload(), 16);
    EXPECT_EQ(s.OfflineMapLoaded(), -1);
    EXPECT_FALSE(s.Voice());
    EXPECT_EQ(s.getSettingUnit(), "Km");
    EXPECT_TRUE(s.facebookLogin()); // kept on an empty document

    SQLParams::getInstance().addParams("", "setting.xml"); // empty text is an empty document too
    s.setTypeMap(20);
    s.loadSetting();
    EXPECT_EQ(s.typeMap(), 5);
    EXPECT_TRUE(s.facebookLogin());
    s.setFacebookLogin(false);
}

TEST(SettingObj, SettingUnit)
{
    SettingObj &s = SettingObj::getInstance();
    // The flags are not exclusive, so the table fixes their rank: KM beats Nmi, Nmi beats Mi, and
    // with none set the unit is Km. For example false, true, true gives "Nmi" although Mi is set
    // too.
    struct Case {
        bool km, nmi, mi;
        const char *unit;
    } cases[] = {
        {true, true, true, "Km"},
        {false, false, false, "Km"},
        {false, true, true, "Nmi"},
        {false, false, true, "Mi"},
    };
    for (const Case &c : cases) {
        s.setKM(c.km);
        s.setNmi(c.nmi);
        s.setMi(c.mi);
        EXPECT_EQ(s.getSettingUnit(), c.unit);
    }
    s.setKM(true);
    s.setNmi(false);
    s.setMi(false);
}

TEST(SettingObj, ReadRulesPerElement)
{
    SettingObj &s = SettingObj::getInstance();
    // The rows tell three states of a setting apart: usable text, an empty or unusable element,
    // and no element at all. For typeMap these give 20, 5 and 0; trackItemN is 150 when absent but
    // 6 when its text is bad. The flags differ as well: "yes" counts as true for offLineMap and as
    // false for KM.
    struct Case {
        const char *xml;
        std::function<double()> got;
        double want;
    } cases[] = {
        {"<typeMap></typeMap>", [&] { return s.typeMap(); }, 5},
        {"<typeMap>20</typeMap>", [&] { return s.typeMap(); }, 20},
        {"", [&] { return s.typeMap(); }, 0},
        {"<mbCache>   </mbCache>", [&] { return s.mbCache(); }, 32},
        {"<mbCache>64</mbCache>", [&] { return s.mbCache(); }, 64},
        {"<zoomDownload>0</zoomDownload>", [&] { return s.zoomDownload(); }, 16},
        {"<zoomDownload>18</zoomDownload>", [&] { return s.zoomDownload(); }, 18},
        {"", [&] { return s.zoomDownload(); }, 16},
        {"<offlineCopyRight/>", [&] { return s.offlineCopyRight(); }, 1},
        {"<offMapID/>", [&] { return s.offMapID(); }, 1},
        {"", [&] { return s.offMapID(); }, 0},
        {"<offLineMap>yes</offLineMap>", [&] { return s.offLineMap(); }, 1},
        {"<offLineMap>false</offLineMap>", [&] { return s.offLineMap(); }, 0},
        {"", [&] { return s.mapRotate(); }, 1},
        {"<KM>yes</KM>", [&] { return s.KM(); }, 0},
        {"<KM>true</KM>", [&] { return s.KM(); }, 1},
        {"<trackItemN>12.9</trackItemN>", [&] { return s.trackItemN(); }, 12},
        {"", [&] { return s.trackItemN(); }, 150},
        {"<OfflineMapLoaded/>", [&] { return s.OfflineMapLoaded(); }, -1},
        {"<scaleView/>", [&] { return s.scaleView(); }, 1},
        {"", [&] { return s.scaleView(); }, 1},
        {"<noaaDirect/>", [&] { return s.noaaDirect(); }, 0},
        {"<coordinatePrefrence> 2 </coordinatePrefrence>", [&] { return s.coordinatePrefrence(); }, 2},
    };
    for (const Case &c : cases) {
        storeSettings(c.xml);
        EXPECT_EQ(c.got(), c.want) << c.xml;
    }

    // One bad element leaves the others their own values.
    storeSettings("<mbCache>64</mbCache><trackItemN>&amp;bad</trackItemN><Lingua>it_IT</Lingua>");
    EXPECT_EQ(s.mbCache(), 64);
    // The stored text decodes to "&bad", which is no number, so the setting takes 6; 150 would
    // mean that the element had been treated as absent.
    EXPECT_EQ(s.trackItemN(), 6);
    EXPECT_EQ(s.Lingua(), "it_IT");
}

// A number that is no number, infinite or outside its setting's range takes
// the setting's no-data value, on a load and through a setter alike.
TEST(SettingObj, OddNumbersTakeTheNoDataValue)
{
    SettingObj &s = SettingObj::getInstance();
    using Get = std::function<double()>;
    using Set = std::function<void(double)>;
    // Binds a getter and a setter into one pair, so that a table row can test the load and the
    // setter with the same number.
    auto number = [&s](double (SettingObj::*get)() const, void (SettingObj::*set)(const double &)) {
        return std::pair<Get, Set>([&s, get] { return (s.*get)(); }, [&s, set](double v) { (s.*set)(v); });
    };
    auto whole = [&s](int (SettingObj::*get)() const, void (SettingObj::*set)(const int &)) {
        return std::pair<Get, Set>([&s, get] { return (s.*get)(); },
                                   [&s, set](double v) {
                                       // Converting a double beyond int's range is undefined, so
                                       // such a number never reaches the setter. For 1e10, NaN and
                                       // Infinity the call does nothing, and the second check in
                                       // the loop sees the value from the load again.
                                       if (std::abs(v) < 1e9) // what an int holds
                                           (s.*set)(int(v));
                                   });
    };
    const auto scale = number(&SettingObj::scaleView, &SettingObj::setScaleView);
    const auto cache = number(&SettingObj::mbCache, &SettingObj::setMbCache);
    const auto type = number(&SettingObj::typeMap, &SettingObj::setTypeMap);
    const auto zoom = whole(&SettingObj::zoomDownload, &SettingObj::setZoomDownload);
    const auto track = whole(&SettingObj::trackItemN, &SettingObj::setTrackItemN);
    struct Case {
        const char *element, *text;
        std::pair<Get, Set> field;
        double want;
    } cases[] = {
        {"scaleView", "Infinity", scale, 1},
        {"scaleView", "abc", scale, 1},
        {"scaleView", "0.5", scale, 1},
        {"scaleView", "1e300", scale, 1},
        {"mbCache", "-5", cache, 32},
        {"mbCache", "NaN", cache, 32},
        {"mbCache", "-Infinity", cache, 32},
        {"typeMap", "x", type, 5},
        {"typeMap", "-1", type, 5},
        {"OfflineMapLoaded", "Infinity", number(&SettingObj::OfflineMapLoaded, &SettingObj::setOfflineMapLoaded), -1},
        {"scaleZoomBtn", "NaN", number(&SettingObj::scaleZoomBtn, &SettingObj::setScaleZoomBtn), 1},
        {"noaaDirect", "Infinity", number(&SettingObj::noaaDirect, &SettingObj::setNoaaDirect), 0},
        {"zoomDownload", "00", zoom, 16},
        {"zoomDownload", "25", zoom, 16},
        {"zoomDownload", "-3", zoom, 16},
        {"trackItemN", "-3", track, 6},
        {"trackItemN", "1e10", track, 6},
        {"nDownloadMap", "-1", whole(&SettingObj::nDownloadMap, &SettingObj::setNDownloadMap), 0},
        {"trackActive", "abc", whole(&SettingObj::trackActive, &SettingObj::setTrackActive), 1},
        {"offMapID", "Infinity", whole(&SettingObj::offMapID, &SettingObj::setOffMapID), 1},
    };
    for (const Case &c : cases) {
        const QString element = QString::fromLatin1(c.element);
        storeSettings("<" + element + ">" + c.text + "</" + element + ">");
        EXPECT_EQ(c.field.first(), c.want) << c.element << " " << c.text;
        // "NaN" and "Infinity" are parsed to the real special values, and NaN != 0 is true, so
        // they go on to the setter. "abc", "x" and "00" give 0 and are tested by the load alone.
        const double v = std::strtod(c.text, nullptr);
        if (v != 0) { // a text that is no number is no value a screen could set
            c.field.second(v);
            EXPECT_EQ(c.field.first(), c.want) << "set " << c.element << " " << c.text;
        }
    }
    s.setMbCache(std::nan(""));
    EXPECT_EQ(s.mbCache(), 32);
    s.setScaleView(std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.scaleView(), 1);

    // Values in range stay as they are.
    storeSettings("<scaleView>1.7</scaleView><mbCache>0</mbCache><zoomDownload>1</zoomDownload>"
                  "<trackItemN>0</trackItemN><typeMap>99</typeMap>");
    // Zero is a real cache size and a real item count, while a zoom starts at 1, since "00" above
    // turned into 16.
    EXPECT_EQ(s.scaleView(), 1.7);
    EXPECT_EQ(s.mbCache(), 0);
    EXPECT_EQ(s.zoomDownload(), 1);
    EXPECT_EQ(s.trackItemN(), 0);
    EXPECT_EQ(s.typeMap(), 99);
}

TEST(SettingObj, EverySettingNotifiesOnARealChangeOnly)
{
    SettingObj &s = SettingObj::getInstance();
    s.loadSetting();
    const QMetaObject *meta = s.metaObject();
    int settings = 0;
    // Starting at propertyOffset leaves out what the base classes declare, such as QObject's
    // objectName, which would upset the count.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        ASSERT_TRUE(p.hasNotifySignal()) << p.name();
        ++settings;
    }
    // The same number is checked for the saved elements in SaveThenLoadGivesBackTheValues, so a
    // new setting changes both.
    EXPECT_EQ(settings, 33);

    QSignalSpy scale(&s, &SettingObj::scaleViewChanged), login(&s, &SettingObj::loginChanged),
        path(&s, &SettingObj::pathOfflineMapChanged);
    s.setScaleView(s.scaleView());
    s.setLogin(s.login());
    s.setPathOfflineMap(s.pathOfflineMap());
    EXPECT_EQ(scale.count() + login.count() + path.count(), 0);
    s.setScaleView(1.5);
    s.setLogin(!s.login());
    s.setPathOfflineMap("/media/card");
    EXPECT_EQ(scale.count(), 1);
    EXPECT_EQ(login.count(), 1);
    EXPECT_EQ(path.count(), 1);
    s.saveSetting();
    s.loadSetting(); // the same values again: no change, no signal
    EXPECT_EQ(scale.count() + login.count() + path.count(), 3);
    // Resets the store in memory only: the saved document still holds 1.5 and "/media/card" until
    // the row is written again.
    s.setLogin(false);
    s.setPathOfflineMap({});
    s.setScaleView(1);
}

TEST(SettingObj, SaveThenLoadGivesBackTheValues)
{
    SettingObj &s = SettingObj::getInstance();
    s.loadSetting();
    s.setKM(false);
    s.setNmi(true);
    s.setLingua("de_DE");
    s.setScaleView(1.7);
    s.setTypeMap(24);
    s.setMbCache(0.5);
    s.setPathOfflineMap("/media/a & b <c>");
    s.setZoomDownload(12);
    s.setTrackItemN(3);
    s.setOffLineMap(false);
    s.setCoordinatePrefrence(2);
    s.setFacebookLogin(true);
    s.saveSetting();

    s.setKM(true);
    s.setScaleView(1);
    s.setPathOfflineMap({});
    // Made after scaleView went back to 1, so that the one counted signal is the load's change
    // from 1 to 1.7.
    QSignalSpy scale(&s, &SettingObj::scaleViewChanged);
    s.loadSetting();
    EXPECT_EQ(scale.count(), 1);
    EXPECT_FALSE(s.KM());
    EXPECT_TRUE(s.Nmi());
    EXPECT_EQ(s.Lingua(), "de_DE");
    EXPECT_EQ(s.scaleView(), 1.7);
    EXPECT_EQ(s.typeMap(), 24);
    EXPECT_EQ(s.mbCache(), 0.5);
    EXPECT_EQ(s.pathOfflineMap(), "/media/a & b <c>");
    EXPECT_EQ(s.zoomDownload(), 12);
    EXPECT_EQ(s.trackItemN(), 3);
    EXPECT_FALSE(s.offLineMap());
    EXPECT_EQ(s.coordinatePrefrence(), 2);
    EXPECT_TRUE(s.facebookLogin());

    const QString stored = *SQLParams::getInstance().loadParams("setting.xml");
    EXPECT_TRUE(stored.startsWith("<root>\n  <KM>false</KM>\n  <Nmi>true</Nmi>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("<scaleView>1.7</scaleView>"));
    EXPECT_TRUE(stored.contains("<pathOfflineMap>/media/a &amp; b &lt;c&gt;</pathOfflineMap>"));
    EXPECT_TRUE(stored.endsWith("<zoomDownload>12</zoomDownload>\n</root>\n")) << stored.toStdString();
    // Children of the root start on a line of their own after exactly two blanks, so this pattern
    // counts one opening tag per setting; "</root>" has no indent and is left out.
    EXPECT_EQ(stored.count("\n  <"), 33);
    EXPECT_FALSE(stored.contains("<?xml"));
}

TEST(SettingObj, MalformedDocumentIsKeptAsideAndTheDefaultsTaken)
{
    SettingObj &s = SettingObj::getInstance();
    s.setLingua("fr_FR");
    // KM is never closed, so the text is not well-formed XML. It must turn up unchanged in the row
    // with the ".unreadable" suffix.
    SQLParams::getInstance().addParams("<root><KM>true</root>", "setting.xml");
    s.loadSetting();
    EXPECT_EQ(s.Lingua(), "EN");
    EXPECT_EQ(SQLParams::getInstance().loadParams("setting.xml.unreadable"), QString("<root><KM>true</root>"));
}
