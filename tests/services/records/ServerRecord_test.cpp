/*
 * Checks the records built from server answers: fields keep their wire type and order, signal when
 * they really change, and can be bound from QML. Objects such as a waypoint can hang on a record
 * beside its wire values, and the record then keeps them alive. A list model turns chosen field
 * names into roles and passes on changes to those fields alone. The last test follows one record
 * through two screens with real layouts, from the first push to going back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/remoting/AmfObject.h"
#include "services/AnswerReader.h"
#include "services/records/GroupContext.h"
#include "services/records/PortRecord.h"
#include "services/records/ServerRecordList.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {
// A group row as the groups home gets it: ids as numbers, types as texts.
std::shared_ptr<GroupContext> groupRow()
{
    // Runs the row through the same reader that turns an answer list into records, so its wire
    // types and key order come from the answer.
    const AmfValue answer = AmfValue::list(
        {AmfObject::dynamic({{"IDGROUP", 12}, {"CNOME", "Harbour club"}, {"NTYPE", "2"}, {"CAVATAR", ""}})});
    return AnswerReader::records<GroupContext>(answer).at(0);
}
}

TEST(ServerRecord, FieldsKeepTheirWireTypesAndNotifyOnARealChange)
{
    auto row = groupRow();
    EXPECT_EQ(row->IDGROUP().type(), AmfValue::Type::Integer);
    EXPECT_EQ(row->NTYPE(), AmfValue("2"));
    EXPECT_TRUE(row->contains("CAVATAR"));
    EXPECT_FALSE(row->contains("RUOLO"));
    EXPECT_TRUE(row->RUOLO().isUndefined()) << "a key no screen set reads as missing";
    // Keys are listed in the order the server sent them; one added later goes to the end, as RUOLO
    // does below.
    EXPECT_EQ(row->fields(), (QStringList{"IDGROUP", "CNOME", "NTYPE", "CAVATAR"}));

    // The counts below add up over the whole test: 0 after an equal value, 1 after the type
    // changes from text to number, 2 after the new key.
    QSignalSpy changed(row.get(), &ServerRecord::fieldChanged);
    row->setValue("NTYPE", "2"); // the same value
    EXPECT_EQ(changed.count(), 0);
    row->setValue("NTYPE", 2); // the same number, another wire type
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row->NTYPE().type(), AmfValue::Type::Integer);
    row->setRUOLO("ADMIN");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(row->fields().last(), "RUOLO");

    // Objects hung on the row: kept alive by it, replaced by a wire value.
    auto target = std::make_shared<WayPoint>("Buoy", "43.5", "10.25");
    // A QPointer turns null when its object is destroyed, so it can watch the waypoint without
    // keeping it alive.
    QPointer<WayPoint> alive = target.get();
    row->setWp(target);
    // Drops the test's own reference. If the waypoint can still be read afterwards, the row must
    // be holding it.
    target.reset();
    ASSERT_TRUE(row->wp());
    EXPECT_EQ(row->wp()->name(), "Buoy");
    // value() gives wire values only, so a hung object reads as undefined there although
    // contains() sees the key.
    EXPECT_TRUE(row->value("wp").isUndefined());
    EXPECT_TRUE(row->contains("wp"));
    // Writing null over the key releases the last reference to the waypoint. The key then holds a
    // null, which is not the same as undefined.
    row->setValue("wp", nullptr);
    EXPECT_FALSE(row->wp());
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(row->value("wp").isNull());
}

TEST(ServerRecord, QmlBindsToFieldsAndWritesKeepATypeTheServerKnows)
{
    QQmlEngine engine;
    auto row = groupRow();
    // The QML context stores a bare pointer and takes no ownership, so the shared pointer has to
    // outlive the bindings.
    engine.rootContext()->setContextProperty("row", row.get());
    QQmlComponent component(&engine);
    // The role binding tests for undefined because RUOLO is absent when it first runs, and the
    // target binding tests wp for the same reason.
    component.setData("import QtQml\nQtObject {\n"
                      "  property var id: row.IDGROUP\n"
                      "  property string role: row.RUOLO === undefined ? 'none' : row.RUOLO\n"
                      "  property string target: row.wp ? row.wp.name : ''\n"
                      "  function write() { row.view = 'GROUP'; row.distanza = 2.5 }\n}",
                      QUrl());
    std::unique_ptr<QObject> obj(component.create());
    ASSERT_TRUE(obj) << component.errorString().toStdString();
    EXPECT_EQ(obj->property("id").toInt(), 12);
    EXPECT_EQ(obj->property("role").toString(), "none");

    row->setRUOLO("USER"); // a key added by a screen
    // The binding was first evaluated without the key and must still run again once the key
    // appears.
    EXPECT_EQ(obj->property("role").toString(), "USER");
    row->setValue("IDGROUP", 13);
    EXPECT_EQ(obj->property("id").toInt(), 13);
    auto target = std::make_shared<WayPoint>("Buoy");
    row->setWp(target);
    EXPECT_EQ(obj->property("target").toString(), "Buoy");
    target->setName("Buoy 2"); // the record itself notifies
    EXPECT_EQ(obj->property("target").toString(), "Buoy 2");

    // Created after the writes above, so it counts just the two assignments made inside write().
    QSignalSpy changed(row.get(), &ServerRecord::fieldChanged);
    QMetaObject::invokeMethod(obj.get(), "write");
    EXPECT_EQ(row->view(), "GROUP");
    EXPECT_EQ(row->value("distanza"), AmfValue::number(2.5));
    EXPECT_EQ(changed.count(), 2);
}

TEST(ServerRecordList, RowsFollowTheFieldsTheyShow)
{
    // The two names become the roles of the model, next to the RecordRole that gives the record
    // itself.
    ServerRecordList list({"CNOME", "distanza"});
    auto a = std::make_shared<PortRecord>(AmfValue(AmfObject::dynamic({{"CNOME", "Porto"}, {"LATITUDE", "43.1"}})));
    list.append(a);
    list.append(std::make_shared<PortRecord>());
    const QHash<int, QByteArray> roles = list.roleNames();
    // Role numbers are looked up by name, so the test does not depend on how the model numbers
    // them.
    const int name = roles.key("CNOME"), distance = roles.key("distanza");
    EXPECT_EQ(list.data(list.index(0), name).toString(), "Porto");
    EXPECT_EQ(list.data(list.index(0), ServerRecordList::RecordRole).value<QObject *>(), a.get());
    // The second record is empty; a field it lacks gives an invalid variant, not an empty text.
    EXPECT_FALSE(list.data(list.index(1), name).isValid());

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    a->setDistanza(1.25);
    // The key latitude is not among the list's two names, so writing it must add no dataChanged to
    // the one from distanza.
    a->setLatitude(a->LATITUDE()); // a field no row shows
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    // The third signal argument lists the changed roles; naming only distanza spares views a
    // refresh of the other column.
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{distance});
    EXPECT_EQ(list.data(list.index(0), distance).toDouble(), 1.25);
    EXPECT_EQ(a->latitude(), AmfValue("43.1")) << "the copy keeps the wire type";
}

// A screen hands a row to the next one, which adds fields of its own; its
// layout binds to them, and the first screen, shown again with the same
// object, sees them.
TEST(ServerRecord, ScreenDataWithFieldsAddedByTheReceiver)
{
    // A receiving screen that adds two keys to whatever group context it is handed, one a wire
    // value and one a list object.
    class Board : public Screen
    {
    protected:
        void shown() override
        {
            auto context = std::dynamic_pointer_cast<GroupContext>(data());
            // In this void function a failed ASSERT leaves only shown(); the test body carries on
            // after it.
            ASSERT_TRUE(context);
            context->setIDCATEGORY(AmfValue(7));
            context->setLISTCATEGORY(std::make_shared<ServerRecordList>(QStringList{"CNOME"}));
        }
    };
    QTemporaryDir dir;
    const QString plain = dir.filePath("Detail.qml"), layout = dir.filePath("Board.qml");
    {
        // Both files close at the end of this block, so their text is on disk before the stack
        // loads the layouts.
        QFile detail(plain);
        ASSERT_TRUE(detail.open(QIODevice::WriteOnly));
        detail.write("import QtQuick\nItem {}\n");
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The screen property is required, so the item can only be created if the stack supplies
        // it. All three bindings then read the shared record through screen.data.
        f.write("import QtQuick\nimport Corvale 1.0\nItem {\n  objectName: 'board'\n"
                "  required property Screen screen\n"
                "  property string title: screen.data.CNOME\n"
                "  property var category: screen.data.IDCATEGORY\n"
                "  property string role: screen.data.RUOLO === undefined ? '' : screen.data.RUOLO\n}\n");
    }
    // The registry is static and outlives the test, which is why both names are removed again at
    // the end.
    ScreenRegistry::add<Screen>("GroupDetail", QUrl::fromLocalFile(plain));
    ScreenRegistry::add<Board>("GroupBoard", QUrl::fromLocalFile(layout));

    QQmlEngine engine;
    QQuickItem host;
    ScreenStack stack;
    stack.setQmlHost(&engine, &host);

    auto context = groupRow();
    // Watches the context's lifetime without extending it.
    std::weak_ptr<GroupContext> watched = context;
    stack.push("GroupDetail", context);
    context->setRUOLO("ADMIN");
    stack.current()->push("GroupBoard", stack.current()->data());
    ASSERT_EQ(stack.current()->data(), context);
    ASSERT_TRUE(stack.currentItem());
    QQuickItem *item = stack.currentItem();
    EXPECT_EQ(item->property("title").toString(), "Harbour club");
    // The value set in shown() has reached the layout, so the receiver's keys are visible to its
    // own bindings.
    EXPECT_EQ(item->property("category").toInt(), 7);
    EXPECT_EQ(item->property("role").toString(), "ADMIN");
    context->setRUOLO("USER");
    EXPECT_EQ(item->property("role").toString(), "USER");

    ASSERT_TRUE(stack.back());
    auto seen = std::dynamic_pointer_cast<GroupContext>(stack.current()->data());
    ASSERT_EQ(seen, context);
    EXPECT_EQ(seen->IDCATEGORY(), AmfValue(7));
    ASSERT_TRUE(seen->LISTCATEGORY());
    // Lets go of both references held by the test, then runs deferred deletes and garbage
    // collection so that any late release happens before the check. What still holds the context
    // is the stack's remaining entry.
    context.reset();
    seen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.collectGarbage();
    EXPECT_FALSE(watched.expired()) << "the stack holds its entries' data";
    ScreenRegistry::remove("GroupDetail");
    ScreenRegistry::remove("GroupBoard");
}
