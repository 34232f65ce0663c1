/*
 * Checks the two document stores and the XML layer that saves through them, from text round trips
 * to the file on disk. The stores are singletons whose files outlive a test, so documents written
 * earlier are still there unless dropped. The offline store follows a changed folder setting at
 * reset(), and a document is found again by going back to its folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseKey.h"
#include "database/DbConnection.h"
#include "database/SQLParams.h"
#include "database/SQLParamsMapOffline.h"
#include "platform/device/StoragePaths.h"
#include "utility/SettingObj.h"
#include "utility/XMLSaveAbstract.h"

namespace {
// The using declarations make these members public here, so the tests can call them directly.
struct Doc : XMLSaveAbstract {
    using XMLSaveAbstract::loadXML;
    using XMLSaveAbstract::loadXMLOff;
    using XMLSaveAbstract::saveXML;
    using XMLSaveAbstract::saveXMLOff;
};

QByteArray fileHeader(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.read(16);
}
}

TEST(SQLParams, AddLoadReplaceAndDrop)
{
    SQLParams &p = SQLParams::getInstance();
    EXPECT_FALSE(p.loadParams("never.xml").has_value());
    p.addParams("<a/>", "doc.xml");
    p.addParams("<b>é</b>", "doc.xml");
    EXPECT_EQ(p.loadParams("doc.xml"), QString("<b>é</b>"));

    // A name with SQL in it is only a name.
    p.addParams("x", "a'); DROP TABLE PARAMS; --");
    EXPECT_EQ(p.loadParams("a'); DROP TABLE PARAMS; --"), QString("x"));

    SettingObj::getInstance().saveSetting();
    ASSERT_TRUE(p.loadParams("setting.xml").has_value());
    // Reading after the drop gives no value instead of an error, and the next save works, so the
    // table can be used again without a restart.
    p.dropTable();
    EXPECT_FALSE(p.loadParams("setting.xml").has_value());
    EXPECT_FALSE(p.loadParams("doc.xml").has_value());
    SettingObj::getInstance().saveSetting();
    EXPECT_TRUE(p.loadParams("setting.xml").has_value());
}

TEST(SQLParams, FileIsEncryptedWithTheRulesSettings)
{
    SQLParams::getInstance();
    const QString path = StoragePaths::appStorageFile("repos.txt");
    // The length 16 keeps the closing zero byte. Without it the array would stop at 15 bytes and
    // could never equal the 16 that were read, so the check would prove nothing.
    EXPECT_NE(fileHeader(path), QByteArray("SQLite format 3\0", 16));

    DbConnection probe(DatabaseKey::rawKeyHex());
    probe.open(path, [] {});
    EXPECT_EQ(probe.readFirst("PRAGMA journal_mode")->toString(), "delete");
    EXPECT_EQ(probe.readFirst("PRAGMA auto_vacuum")->toInt(), 2); // incremental
    EXPECT_EQ(probe.readFirst("PRAGMA page_size")->toInt(), 1024);
    EXPECT_EQ(probe.readFirst("SELECT name FROM sqlite_master WHERE name = 'INDEXPARAMS1'")->toString(),
              "INDEXPARAMS1");
}

TEST(XMLSaveAbstract, LoadMissingMalformedAndRoundTrip)
{
    Doc d;
    EXPECT_EQ(XMLSaveAbstract::documentText(d.myXML), "<root />\n");
    // A missing document empties the one in memory, whereas the malformed one further down throws
    // and changes nothing.
    d.loadXML("missing.xml");
    EXPECT_FALSE(d.myXML.document_element());
    EXPECT_EQ(XMLSaveAbstract::documentText(d.myXML), "");

    pugi::xml_document src;
    pugi::xml_node root = src.append_child("root");
    // XML parsers turn carriage returns into plain line feeds, and pugixml by default drops text
    // made of blanks alone, so both values come back unchanged only if saving and loading take
    // care of them.
    root.append_child("note").text().set("line1\r\nline2\r & <x>");
    root.append_child("blank").text().set("  ");
    d.setXml(src);
    d.saveXML("doc.xml");
    Doc other;
    other.loadXML("doc.xml");
    EXPECT_STREQ(other.myXML.child("root").child("note").text().get(), "line1\r\nline2\r & <x>");
    EXPECT_STREQ(other.myXML.child("root").child("blank").text().get(), "  ");

    SQLParams::getInstance().addParams("<root><open></root>", "bad.xml");
    EXPECT_THROW(other.loadXML("bad.xml"), std::runtime_error);
    EXPECT_TRUE(other.myXML.child("root").child("note")); // unchanged
}

TEST(SQLParamsMapOffline, LocationRulesAndReset)
{
    SettingObj &s = SettingObj::getInstance();
    Doc d;
    s.setPathOfflineMap({});
    SQLParamsMapOffline &off = SQLParamsMapOffline::getInstance();
    // d is still new, so this stores the bare root element that the last check finds again after
    // two other folders were used.
    d.saveXMLOff("MapDownloadResumeOBJ.xml");
    EXPECT_TRUE(QFile::exists(StoragePaths::appStorageFile("repos2.txt")));

    QTemporaryDir absolute;
    s.setPathOfflineMap(absolute.path());
    off.reset();
    EXPECT_FALSE(off.loadParams("MapDownloadResumeOBJ.xml").has_value()); // not copied
    off.addParams("<abs/>", "MapDownloadResumeOBJ.xml");
    EXPECT_TRUE(QFile::exists(absolute.filePath("repos2.txt")));

    // A relative path is placed under the documents folder, while the absolute one above is used
    // as it stands.
    s.setPathOfflineMap("charts/sd");
    off.reset();
    off.addParams("<rel/>", "MapDownloadResumeOBJ.xml");
    EXPECT_TRUE(QFile::exists(QDir(StoragePaths::documentsDir()).filePath("charts/sd/repos2.txt")));

    s.setPathOfflineMap(absolute.path());
    off.reset();
    d.loadXMLOff("MapDownloadResumeOBJ.xml");
    EXPECT_TRUE(d.myXML.child("abs"));

    s.setPathOfflineMap({});
    off.reset();
    d.loadXMLOff("MapDownloadResumeOBJ.xml");
    EXPECT_TRUE(d.myXML.child("root"));
}
