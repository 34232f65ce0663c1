#pragma once

#include <QObject>
#include <QString>

#include "module/WayPointList.h"
#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

// The user's waypoints: one observable list in memory, kept as the
// document "waypointsXML.xml". Entry 0 after a load is the placeholder
// "ADDPOINT", the list screens' row for adding a point; it is never stored.
class WayPointsOBJ : public QObject, public Singleton<WayPointsOBJ>, public XMLSaveAbstract
{
    Q_OBJECT
    Q_PROPERTY(WayPointList *waypoints READ waypointList CONSTANT)

public:
    static inline const QString documentName = QStringLiteral("waypointsXML.xml");
    static inline const QString placeholderName = QStringLiteral("ADDPOINT");

    WayPointsOBJ();

    WayPointList waypoints;

    // Appends the placeholder, then the stored points; does not empty the
    // list. An error of the database goes on with the placeholder in place.
    void load();
    // Appends and saves, unless an entry (the placeholder too) has its name.
    void addWayPoint(WayPointPtr wp);
    // Moves the edited record to the end and saves. The entry replaced is the
    // record itself when it is listed, else the first named oldName.
    void updateWayPoint(const WayPointPtr &wp, const QString &oldName);
    // Removes the record itself when it is listed, else the first entry with
    // its name, and saves.
    void removeWayPointObject(const WayPoint &wp);
    // Empties the list, placeholder included, without saving.
    void removeWayPointAll();
    // Index of the first entry with the record's name, or -1.
    int findItem(const WayPoint &wp) const;
    int findItemUpdate(const QString &name) const;
    // Stores the document with every point marked synced and returns it with
    // an XML declaration, for upload. The records keep their own sync.
    QString getXMLSYNC();
    // Replaces the whole set by the current document (given with setXml).
    void saveSync();
    // True when some entry was never synced.
    bool needSync() const;

    // A waypoint from an element holding name, latitude, longitude, note, sync.
    static WayPointPtr readWayPoint(const pugi::xml_node &node);

private:
    WayPointList *waypointList() { return &waypoints; }
    void removeWayPoint(int index);
    void createXML(bool allSynced);
    void save();
    void appendPlaceholder();
    void appendFromDocument();
};
