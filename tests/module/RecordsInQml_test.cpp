/*
 * Runs small QML components against the real records, lists and shared settings, to check bindings
 * and object lifetime. The test builds a component from source text with its C++ objects as
 * context properties, edits those objects in C++, and reads the results back as properties of the
 * root item. The last test passes records through QML functions and forces garbage collection, to
 * prove that shared pointers remain their only owners.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include "module/RouteList.h"
#include "services/records/ServerRecord.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"

namespace {
// Hands records to QML through methods, the one way by which the engine
// would take an object for its own.
class Handover : public QObject
{
    Q_OBJECT

public:
    // Holds a share of each record, so a record dies only after this list and the test's own
    // pointers have let go.
    QList<std::shared_ptr<QObject>> records;
    QObject *back = nullptr;

    // The engine takes ownership of a parentless object returned by an invokable method unless its
    // ownership was set explicitly. It could then delete a record that a shared pointer still
    // owns.
    Q_INVOKABLE QObject *record(int i) const { return records.at(i).get(); }
    Q_INVOKABLE void give(QObject *record) { back = record; }
};

// Wraps the body in an Item and creates it with the given names in scope. A component that fails
// to build records a failure with its error text and gives null, so callers assert on the result
// before using it.
std::unique_ptr<QObject> make(QQmlEngine &engine, const QByteArray &body, const QVariantMap &context = {})
{
    auto *ctx = new QQmlContext(&engine);
    for (auto it = context.cbegin(); it != context.cend(); ++it)
        ctx->setContextProperty(it.key(), it.value());
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport QtQuick\nimport Corvale 1.0\nItem {\n" + body + "\n}", QUrl());
    std::unique_ptr<QObject> obj(component.create(ctx));
    EXPECT_TRUE(obj) << component.errorString().toStdString();
    // Bindings look names up in the context for as long as the item lives, so the item becomes its
    // parent and the two are destroyed together.
    if (obj)
        ctx->setParent(obj.get());
    return obj;
}

// Collected objects may be destroyed through deleteLater(), which takes effect only when the event
// is delivered. No event loop runs in these tests, so the deferred deletions are sent by hand.
void collect(QQmlEngine &engine)
{
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

TEST(RecordsInQml, BindingsAndListRowsFollowRecordEdits)
{
    QQmlEngine engine;
    auto route = std::make_shared<RoutePoint>("Coast", "", "false");
    auto wp = std::make_shared<WayPoint>("Cape", "43.5", "10.25", "rocks", "false");
    route->addWaypoint(wp);
    RouteList routes;
    routes.append(route);
    auto obj = make(engine,
                    "  property string label: wp.name + ' ' + wp.latitude + ' ' + wp.note\n"
                    "  property real away: wp.distanza\n"
                    "  property string tag: route.view\n"
                    "  Repeater { id: rows; model: route.waypoints; Item { property string shown: model.name + '/' "
                    "+ model.distanzaIntermedieRoute } }\n"
                    "  Repeater { id: routeRows; model: routes; Item { property string shown: model.name + ':' + "
                    "model.pointCount } }\n"
                    "  property string row: rows.count ? rows.itemAt(0).shown : ''\n"
                    "  property string routeRow: routeRows.count ? routeRows.itemAt(0).shown : ''",
                    {{"wp", QVariant::fromValue<QObject *>(wp.get())},
                     {"route", QVariant::fromValue<QObject *>(route.get())},
                     {"routes", QVariant::fromValue<QObject *>(&routes)}});
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->property("label").toString(), "Cape 43.5 rocks");
    // The intermediate distance starts out empty, so nothing follows the slash.
    EXPECT_EQ(obj->property("row").toString(), "Cape/");
    EXPECT_EQ(obj->property("routeRow").toString(), "Coast:1");

    // The edits reach QML by two ways: plain bindings through the record's own signals, and
    // Repeater rows through the list's dataChanged. Both show the name, so both must change.
    wp->setName("Cape North");
    wp->setLatitude("43.75");
    wp->setNote("");
    wp->setDistanza(2.5);
    wp->setDistanzaIntermedieRoute("1.250Nmi");
    route->setView("ROUTEVIEW");
    route->setName("Coast road");
    route->addWaypoint(std::make_shared<WayPoint>("Bay"));
    // The note is now empty, which leaves the space before it at the end of the label.
    EXPECT_EQ(obj->property("label").toString(), "Cape North 43.75 ");
    EXPECT_EQ(obj->property("away").toDouble(), 2.5);
    EXPECT_EQ(obj->property("tag").toString(), "ROUTEVIEW");
    EXPECT_EQ(obj->property("row").toString(), "Cape North/1.250Nmi");
    // The added point raises the count from 1 to 2 in a row that already exists.
    EXPECT_EQ(obj->property("routeRow").toString(), "Coast road:2");
}

TEST(RecordsInQml, BindingsFollowSettingsAndTheAccount)
{
    QQmlEngine engine;
    SettingObj &s = SettingObj::getInstance();
    ProfileOBJ &account = ProfileOBJ::getInstance();
    // These objects are shared by the whole process, so known values are set before the bindings
    // are first evaluated.
    s.setScaleView(1);
    s.setLogin(false);
    account.setProfile("me@example.org", "secret");
    auto obj = make(engine,
                    "  property real scale: SettingObj.scaleView\n"
                    "  property bool login: SettingObj.login\n"
                    "  property string unit: SettingObj.KM ? 'Km' : 'other'\n"
                    "  property string email: ProfileOBJ.profile.email\n"
                    "  property bool passwordSeen: ProfileOBJ.profile.password !== undefined");
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->property("scale").toDouble(), 1);
    EXPECT_EQ(obj->property("email").toString(), "me@example.org");
    // Reading a missing property in JavaScript gives undefined, while an empty password would
    // still be a string. The check therefore fails if the profile exposes the field at all, even
    // blank.
    EXPECT_FALSE(obj->property("passwordSeen").toBool()) << "the password is never visible to QML";

    s.setScaleView(1.7);
    s.setLogin(true);
    s.setKM(false);
    account.setProfile("you@example.org", "other");
    EXPECT_EQ(obj->property("scale").toDouble(), 1.7);
    EXPECT_TRUE(obj->property("login").toBool());
    EXPECT_EQ(obj->property("unit").toString(), "other");
    EXPECT_EQ(obj->property("email").toString(), "you@example.org");
    // The settings stay in the shared object after this test, so the unit, login and scale are put
    // back for whatever runs next.
    s.setKM(true);
    s.setLogin(false);
    s.setScaleView(1);
}

// Records owned by shared pointers go through QML, come back as the same
// objects, and survive the engine's collection of everything it held.
TEST(RecordsInQml, RecordsHandedToQmlAndBackSurviveACollection)
{
    QQmlEngine engine;
    Handover handover;
    auto wp = std::make_shared<WayPoint>("Cape");
    auto route = std::make_shared<RoutePoint>("Coast");
    auto row = std::make_shared<ServerRecord>();
    handover.records = {wp, route, row};
    // A QPointer turns null when its object is destroyed, so it shows a deletion without keeping
    // anything alive. The fourth entry is a member of the route rather than a separate allocation,
    // so it may only go together with the route.
    QList<QPointer<QObject>> watched = {wp.get(), route.get(), row.get(), &route->waypoints};
    {
        // The inner block destroys the item and its context before the collection, so the QML side
        // no longer holds on to the records and the engine is free to collect its wrappers.
        auto obj = make(engine,
                        "  function roundTrip(i) { var r = handover.record(i); handover.give(r); return r }\n"
                        "  function points() { return handover.record(1).waypoints }",
                        {{"handover", QVariant::fromValue<QObject *>(&handover)}});
        ASSERT_TRUE(obj);
        for (int i = 0; i < 3; ++i) {
            QVariant seen;
            // Untyped QML functions take and return QVariant, so both the argument and the result
            // are passed as that type.
            QMetaObject::invokeMethod(obj.get(), "roundTrip", Q_RETURN_ARG(QVariant, seen), Q_ARG(QVariant, i));
            EXPECT_EQ(handover.back, handover.records[i].get()) << i;
        }
        QVariant points;
        QMetaObject::invokeMethod(obj.get(), "points", Q_RETURN_ARG(QVariant, points));
        EXPECT_EQ(points.value<QObject *>(), &route->waypoints);
    }
    collect(engine);
    collect(engine);
    for (const auto &w : watched)
        EXPECT_FALSE(w.isNull()) << "collected by the engine";
    wp->setName("still here");
    EXPECT_EQ(wp->name(), "still here");

    // The shared pointers still own them.
    handover.records.clear();
    // The handed-over list has already dropped its shares, so these are the last ones. Every
    // watched pointer must now be null, the route's point list included, which shows that neither
    // QML nor the engine kept a share.
    wp.reset();
    route.reset();
    row.reset();
    for (const auto &w : watched)
        EXPECT_TRUE(w.isNull());
}

#include "RecordsInQml_test.moc"
