#pragma once

#include <QString>
#include <pugixml.hpp>

#include "components/Alert.h"
#include "services/WayPointSync/WayPointSync.h"
#include "services/records/ServerRecord.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

class AmfValue;

// One stored set, the sync list's row itself: loaded, it replaces the whole
// waypoint list or the whole route list, as its document is one or the
// other; or it is deleted on the server.
class SyncWpView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(QString descrizione READ descrizione CONSTANT)
    Q_PROPERTY(QString dins READ dins CONSTANT)
    Q_PROPERTY(QString count READ count CONSTANT)

public:
    static inline const QString loadKey = QStringLiteral("load");
    static inline const QString deleteKey = QStringLiteral("delete");

    enum class SetKind { Waypoints, Routes, Unreadable };

    explicit SyncWpView(QObject *parent = nullptr);

    QString title() const override { return QStringLiteral("Sync"); }
    RemoteCalls *calls() { return &m_calls; }
    Alert *alert() { return &m_alert; }
    QString descrizione() const;
    QString dins() const;
    // The points of a waypoint set, from its label and count as this app
    // uploads them (the count includes the list's add row); "" for a route
    // set or a count that is no number.
    QString count() const;

    Q_INVOKABLE void backButton();
    Q_INVOKABLE void loadButton();
    Q_INVOKABLE void deleteButton();

    // What a downloaded text holds: a waypoint set (every element under the
    // root a `waypoint`, or none at all, as an upload of no points is), a
    // route set (the route document's `source`), or neither.
    static SetKind kindOf(const QString &text, pugi::xml_document &parsed);

private:
    ServerRecordPtr set() const { return dataAs<ServerRecord>(); }
    AmfValue idSync() const;
    using Operation
        = std::shared_ptr<AsyncToken> (WayPointSync::*)(const AmfValue &, const AmfValue &, const AmfValue &);
    // The operation on this set with the stored account; a fault says so on the panel.
    void callWithSet(const QString &key, Operation operation, RemoteCalls::ResultHandler onResult);
    void loaded(const AmfValue &answer);
    void showFault(const char *messageKey);

    WayPointSync m_sync;
    RemoteCalls m_calls;
    Alert m_alert;
};
