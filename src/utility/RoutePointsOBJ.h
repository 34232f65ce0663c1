#pragma once

#include <QObject>
#include <QString>

#include "module/RouteList.h"
#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

// The user's routes: one observable list in memory, kept as the document
// "RouteXML.xml". Names need not be unique; searches take the first.
class RoutePointsOBJ : public QObject, public Singleton<RoutePointsOBJ>, public XMLSaveAbstract
{
    Q_OBJECT
    Q_PROPERTY(RouteList *route READ routeList CONSTANT)

public:
    static inline const QString documentName = QStringLiteral("RouteXML.xml");

    RoutePointsOBJ();

    RouteList route;

    // Appends the stored routes; does not empty the list.
    void load();
    // Appends without a search and without saving.
    void addRoutePoint(RoutePointPtr r);
    void save();
    // Moves the edited route to the end and saves. The entry replaced is the
    // route itself when it is listed, else the first named oldName; false
    // when there is none.
    bool updateRoutePoint(const RoutePointPtr &r, const QString &oldName);
    void updateWayPoint(const RoutePointPtr &r, const QString &oldName);
    // Removes the route itself when it is listed, else the first with its
    // name, and saves.
    void removRoutePointObject(const RoutePoint &r);
    // Empties the list without saving.
    void removeRoutePointAll();
    RoutePointPtr findItemByName(const QString &name) const;
    int findItem(const RoutePoint &r) const;
    int findItemUpdate(const QString &name) const;
    // Stores the document and returns it with an XML declaration, for upload.
    QString getXMLSYNC();
    // Replaces the whole set by the current document (given with setXml).
    void saveSync();

private:
    RouteList *routeList() { return &route; }
    void removeRoutePoint(int index);
    void createXML();
    void saveSyncXML();
    void appendFromDocument();
};
