/*
 * Keeps the waypoint list and its XML document in step. Loading parses the stored row into myXML
 * and appends one record per element; saving goes the other way, rebuilding myXML from the list
 * before it is written. Between those steps myXML is only a snapshot, so changes are made to the
 * list and then saved. The placeholder lives in the list alone, since createXML filters it out by
 * name.
 */
#include "utility/WayPointsOBJ.h"

WayPointsOBJ::WayPointsOBJ() = default;

WayPointPtr WayPointsOBJ::readWayPoint(const pugi::xml_node &node)
{
    return std::make_shared<WayPoint>(childText(node, "name"), childText(node, "latitude"),
                                      childText(node, "longitude"), childText(node, "note"), childText(node, "sync"));
}

void WayPointsOBJ::appendPlaceholder()
{
    // Its sync is "true" so that needSync does not count the placeholder as waiting for upload.
    waypoints.append(std::make_shared<WayPoint>(placeholderName, QStringLiteral("-1"), QStringLiteral("-1"), QString(),
                                                QStringLiteral("true")));
}

void WayPointsOBJ::appendFromDocument()
{
    for (const pugi::xml_node &node : myXML.document_element().children("waypoint"))
        waypoints.append(readWayPoint(node));
}

void WayPointsOBJ::load()
{
    // The list screens' add row is there whatever the reading does.
    appendPlaceholder();
    // An error thrown here skips the next step, so no points from an earlier document are
    // appended.
    loadStored(documentName, {"waypoint"});
    appendFromDocument();
}

void WayPointsOBJ::createXML(bool allSynced)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    for (const WayPointPtr &wp : waypoints) {
        if (wp->name() == placeholderName)
            continue;
        pugi::xml_node node = root.append_child("waypoint");
        appendText(node, "name", wp->name());
        appendText(node, "latitude", wp->latitude());
        appendText(node, "longitude", wp->longitude());
        appendText(node, "note", wp->note());
        appendText(node, "sync", allSynced ? QStringLiteral("true") : wp->sync());
    }
    setXml(doc);
}

void WayPointsOBJ::save()
{
    createXML(false);
    saveXML(documentName);
}

void WayPointsOBJ::addWayPoint(WayPointPtr wp)
{
    if (!wp || findItem(*wp) >= 0)
        return;
    waypoints.append(std::move(wp));
    save();
}

void WayPointsOBJ::updateWayPoint(const WayPointPtr &wp, const QString &oldName)
{
    if (!wp)
        return;
    const int index = waypoints.indexOfRecordOrName(wp.get(), oldName);
    if (index < 0)
        return;
    // Removing first keeps the record from being listed twice when the entry found is the record
    // itself.
    removeWayPoint(index);
    waypoints.append(wp);
    save();
}

void WayPointsOBJ::removeWayPointObject(const WayPoint &wp)
{
    const int index = waypoints.indexOfRecordOrName(&wp, wp.name());
    if (index < 0)
        return;
    removeWayPoint(index);
    save();
}

void WayPointsOBJ::removeWayPoint(int index)
{
    waypoints.removeAt(index);
}

void WayPointsOBJ::removeWayPointAll()
{
    waypoints.clear();
}

int WayPointsOBJ::findItem(const WayPoint &wp) const
{
    return findItemUpdate(wp.name());
}

int WayPointsOBJ::findItemUpdate(const QString &name) const
{
    return waypoints.indexOfName(name);
}

QString WayPointsOBJ::getXMLSYNC()
{
    // Only the document gets "true" here. The text returned below comes from myXML, so the caller
    // receives it even when saveXML could not store it.
    createXML(true);
    saveXML(documentName);
    return withDeclaration(documentText(myXML));
}

void WayPointsOBJ::saveSync()
{
    // myXML is saved as it stands: createXML would rebuild it from the list just emptied and lose
    // the new set.
    waypoints.clear();
    saveXML(documentName);
    appendPlaceholder();
    appendFromDocument();
}

bool WayPointsOBJ::needSync() const
{
    return std::any_of(waypoints.begin(), waypoints.end(),
                       [](const WayPointPtr &wp) { return wp->sync() == QLatin1String("false"); });
}
