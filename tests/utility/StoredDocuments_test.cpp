/*
 * Checks what the XML stores do when a stored row or a save goes wrong. A text that a store cannot
 * read is kept in a side row and the store goes on empty; a failed write leaves the old row and
 * the list in memory, and a later save writes the whole list. The user hears of such trouble
 * through StorageProblems, counted here with signal spies. Stores and rows are shared by the tests
 * of a process, so a side row may already be filled by an earlier test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "database/SQLParams.h"
#include "database/SQLParamsMapOffline.h"
#include "database/StorageProblems.h"
#include "platform/device/StoragePaths.h"
#include "utility/FileSizeLimit.h"
#include "utility/MapDownloadResumeOBJ.h"
#include "utility/ProfileOBJ.h"
#include "utility/RoutePointsOBJ.h"
#include "utility/SettingObj.h"
#include "utility/WayPointsOBJ.h"

namespace {
// Each text is well-formed and right for one store, which makes it a document of another shape for
// the rest.
const QString waypointDoc = "<root>\n  <waypoint>\n    <name>Reef</name>\n  </waypoint>\n</root>\n";
const QString routeDoc = "<root>\n  <source>\n    <item>\n      <name>Out</name>\n    </item>\n  </source>\n</root>\n";
const QString settingDoc = "<root>\n  <Lingua>it_IT</Lingua>\n</root>\n";
const QString profileDoc = "<root>\n  <profile>\n    <email>a@b.c</email>\n  </profile>\n</root>\n";

std::optional<QString> row(const QString &name)
{
    return SQLParams::getInstance().loadParams(name);
}

// Without the right to pass over file modes even root meets a read-only
// folder; the right comes back with the folder's modes.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        // Version 3 splits the capabilities over two 32-bit words, hence the arrays of two. The
        // three taken away below are all in the first.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Only the effective set is lowered. The permitted set stays, which is what lets the
        // destructor raise the rights again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        syscall(SYS_capset, &m_header, lowered);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        // An owner may change the modes of its own folder, so this works before the rights are
        // back.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        syscall(SYS_capset, &m_header, m_saved);
    }

private:
    QString m_folder;
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
};
}

// A document that is not the store's own, for each store: kept in a row of
// its own, the store goes on empty, and a later save never replaces it.
TEST(StoredDocuments, EachStoreKeepsADocumentOfAnotherShapeAside)
{
    struct Case {
        const char *document;
        QString stored;
        // Puts the store in a known state before it loads, so that nothing from an earlier row is
        // taken for the result.
        std::function<void()> load;
        // A waypoint list counts as empty with one entry left, ADDPOINT, which is there without a
        // test adding it.
        std::function<bool()> empty;
        std::function<void()> save;
    };
    WayPointsOBJ &waypoints = WayPointsOBJ::getInstance();
    RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
    ProfileOBJ &profile = ProfileOBJ::getInstance();
    SettingObj &settings = SettingObj::getInstance();
    MapDownloadResumeOBJ &resume = MapDownloadResumeOBJ::getInstance();
    const Case cases[] = {
        {"waypointsXML.xml", routeDoc,
         [&] {
             waypoints.removeWayPointAll();
             waypoints.load();
         },
         [&] { return waypoints.waypoints.size() == 1; },
         [&] { waypoints.addWayPoint(std::make_shared<WayPoint>("New", "1", "2", "", "false")); }},
        {"waypointsXML.xml", "not xml at all",
         [&] {
             waypoints.removeWayPointAll();
             waypoints.load();
         },
         [&] { return waypoints.waypoints.size() == 1; },
         [&] { waypoints.addWayPoint(std::make_shared<WayPoint>("New2", "1", "2", "", "false")); }},
        {"RouteXML.xml", waypointDoc,
         [&] {
             routes.removeRoutePointAll();
             routes.load();
         },
         [&] { return routes.route.size() == 0; }, [&] { routes.save(); }},
        {"ProfileXML.xml", settingDoc,
         [&] {
             profile.setProfile({}, {});
             profile.load();
         },
         [&] { return profile.profile().email().isEmpty(); }, [&] { profile.save(); }},
        {"setting.xml", waypointDoc,
         [&] {
             settings.setLingua("fr_FR");
             settings.loadSetting();
         },
         [&] { return settings.Lingua() == "EN"; }, [&] { settings.saveSetting(); }},
        {"setting.xml", profileDoc,
         [&] {
             settings.setLingua("fr_FR");
             settings.loadSetting();
         },
         [&] { return settings.Lingua() == "EN"; }, [&] { settings.saveSetting(); }},
    };
    QSignalSpy told(&StorageProblems::getInstance(), &StorageProblems::problem);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.document) + ": " + c.stored.toStdString());
        SQLParams::getInstance().addParams(c.stored, c.document);
        c.load();
        EXPECT_TRUE(c.empty());
        c.save();
        c.load(); // the saved document is the store's own again: nothing more kept
        // Looks through the first three side names for the planted text. One hit means that it was
        // kept and that the second load added no further copy.
        int kept = 0;
        for (int attempt = 1; attempt < 4; ++attempt)
            kept += row(XMLSaveAbstract::asideName(c.document, attempt)) == c.stored;
        EXPECT_EQ(kept, 1);
        EXPECT_NE(row(c.document), c.stored);
    }
    // Two texts for one document: the second has a row of its own.
    EXPECT_EQ(row("setting.xml.unreadable"), waypointDoc);
    // The first text already holds the plain side name, so the next number is taken and neither
    // replaces the other.
    EXPECT_EQ(row("setting.xml.unreadable-2"), profileDoc);
    EXPECT_EQ(told.count(), 1); // told once per run

    // This store keeps its row in SQLParamsMapOffline and not in SQLParams, so it does not fit the
    // table above.
    SQLParamsMapOffline::getInstance().addParams(waypointDoc, MapDownloadResumeOBJ::documentName);
    resume.load();
    EXPECT_EQ(resume.count, 0);
    EXPECT_EQ(SQLParamsMapOffline::getInstance().loadParams("MapDownloadResumeOBJ.xml.unreadable"), waypointDoc);
}

TEST(StoredDocuments, BlanksAloneReadAsAnEmptyDocument)
{
    for (const QString &blank : {QString(" \n\t\r\n  "), QString()}) {
        SQLParams::getInstance().addParams(blank, "RouteXML.xml");
        RoutePointsOBJ &routes = RoutePointsOBJ::getInstance();
        routes.removeRoutePointAll();
        routes.load();
        EXPECT_EQ(routes.route.size(), 0);
        EXPECT_FALSE(routes.myXML.document_element());
        // Compares the text only, as the row may hold a document kept aside by the test before.
        EXPECT_NE(row("RouteXML.xml.unreadable"), blank);
    }
    // Other white space is no XML blank: such a text is kept aside.
    pugi::xml_document doc;
    EXPECT_ANY_THROW(XMLSaveAbstract::parseDocument(QString(QChar(0x00a0)), doc));
}

// A full disk, then a read-only folder: each save fails, the user is told
// once, the list stays; the next save that works stores it for the next start.
TEST(StoredDocuments, FailedSavesAreToldOnceAndTheNextGoodSaveStoresTheList)
{
    WayPointsOBJ &store = WayPointsOBJ::getInstance();
    SQLParams::getInstance().addParams("<root />", WayPointsOBJ::documentName);
    store.removeWayPointAll();
    store.load();
    store.addWayPoint(std::make_shared<WayPoint>("Before", "1", "2", "", "false"));
    const QString before = *row(WayPointsOBJ::documentName);
    StorageProblems &problems = StorageProblems::getInstance();
    QSignalSpy told(&problems, &StorageProblems::problem);
    {
        // The limit lasts to the end of this block; both saves inside it fail while the two points
        // stay in memory.
        FileSizeLimit full(0);
        store.addWayPoint(std::make_shared<WayPoint>("Full1", "1", "2", "", "false"));
        store.addWayPoint(std::make_shared<WayPoint>("Full2", "1", "2", "", "false"));
    }
    EXPECT_EQ(row(WayPointsOBJ::documentName), before);
    {
        ReadOnlyFolder readOnly(StoragePaths::appStorageDir());
        store.addWayPoint(std::make_shared<WayPoint>("ReadOnly", "1", "2", "", "false"));
        SettingObj::getInstance().saveSetting();
        EXPECT_EQ(row(WayPointsOBJ::documentName), before);
    }
    // Four saves failed, those of Full1, Full2, ReadOnly and the settings, yet one signal came.
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString(), "STORAGE_SAVE_FAILED");
    // ADDPOINT, Before and the three points whose saves failed.
    EXPECT_EQ(store.waypoints.size(), 5);

    // Saving writes the whole list, so this one good save also stores Full1, Full2 and ReadOnly.
    store.addWayPoint(std::make_shared<WayPoint>("After", "1", "2", "", "false"));
    // The next start reads every point.
    store.removeWayPointAll();
    store.load();
    QStringList names;
    for (const WayPointPtr &wp : store.waypoints)
        names << wp->name();
    EXPECT_EQ(names, (QStringList{"ADDPOINT", "Before", "Full1", "Full2", "ReadOnly", "After"}));
    EXPECT_EQ(told.count(), 1);
}
