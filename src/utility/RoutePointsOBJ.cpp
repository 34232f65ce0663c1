/*
 * Keeps the routes as a list in memory and stores that list whole as one document. Updating or
 * removing a route by record saves at once, whereas adding, removing by index and clearing change
 * memory only and leave saving to the caller. For a sync the direction can turn round: saveSync
 * stores the document held in myXML and refills the list from it.
 */
#include "utility/RoutePointsOBJ.h"

#include "utility/NumberText.h"
#include "utility/WayPointsOBJ.h"

RoutePointsOBJ::RoutePointsOBJ() = default;

void RoutePointsOBJ::appendFromDocument()
{
    // pugixml gives an empty node for a missing child, so a document without "source" simply adds
    // no routes. The list is not emptied here: routes go behind those already held, and a caller
    // that wants a replacement clears first.
    for (const pugi::xml_node &item : myXML.document_element().child("source").children("item")) {
        auto r
            = std::make_shared<RoutePoint>(childText(item, "name"), childText(item, "note"), childText(item, "sync"));
        for (const pugi::xml_node &point : item.child("waypoints").child("source").children("item"))
            r->addWaypoint(WayPointsOBJ::readWayPoint(point));
        route.append(std::move(r));
    }
}

void RoutePointsOBJ::load()
{
    loadStored(documentName, {"source"});
    appendFromDocument();
}

// Every field of every record, by name; the reader takes only a few back.
void RoutePointsOBJ::createXML()
{
    // The document is built anew from the list each time, so a route taken out of the list is gone
    // from the next save.
    pugi::xml_document doc;
    pugi::xml_node routes = doc.append_child("root").append_child("source");
    for (const RoutePointPtr &r : route) {
        pugi::xml_node item = routes.append_child("item");
        appendText(item, "name", r->name());
        appendText(item, "note", r->note());
        appendText(item, "view", r->view());
        appendText(item, "sync", r->sync());
        appendText(item, "distanza", NumberText::toText(r->distanza()));
        pugi::xml_node points = item.append_child("waypoints").append_child("source");
        for (const WayPointPtr &wp : r->waypoints) {
            pugi::xml_node p = points.append_child("item");
            appendText(p, "latitude", wp->latitude());
            appendText(p, "longitude", wp->longitude());
            appendText(p, "name", wp->name());
            appendText(p, "note", wp->note());
            appendText(p, "view", wp->view());
            appendText(p, "sync", wp->sync());
            appendText(p, "distanza", NumberText::toText(wp->distanza()));
            appendText(p, "distanzaIntermedieRoute", wp->distanzaIntermedieRoute());
        }
    }
    setXml(doc);
}

void RoutePointsOBJ::saveSyncXML()
{
    createXML();
    saveXML(documentName);
}

void RoutePointsOBJ::save()
{
    saveSyncXML();
}

void RoutePointsOBJ::addRoutePoint(RoutePointPtr r)
{
    // A null pointer is dropped, because createXML dereferences each entry without a check.
    if (r)
        route.append(std::move(r));
}

bool RoutePointsOBJ::updateRoutePoint(const RoutePointPtr &r, const QString &oldName)
{
    if (!r)
        return false;
    // The record may already carry its new name, so the entry is looked up with the old one.
    // Without a match nothing is changed or saved.
    const int index = route.indexOfRecordOrName(r.get(), oldName);
    if (index < 0)
        return false;
    removeRoutePoint(index);
    // The updated route goes to the end of the list, not back to its former place.
    route.append(r);
    save();
    return true;
}

void RoutePointsOBJ::updateWayPoint(const RoutePointPtr &r, const QString &oldName)
{
    // Replaces and saves the whole route with its waypoints; the result is dropped, so a route
    // that is not found passes without notice.
    updateRoutePoint(r, oldName);
}

void RoutePointsOBJ::removRoutePointObject(const RoutePoint &r)
{
    const int index = route.indexOfRecordOrName(&r, r.name());
    if (index < 0)
        return;
    removeRoutePoint(index);
    save();
}

void RoutePointsOBJ::removeRoutePoint(int index)
{
    // The index is not checked here; callers look it up immediately before and save afterwards.
    route.removeAt(index);
}

void RoutePointsOBJ::removeRoutePointAll()
{
    // The stored document keeps its routes until the next save.
    route.clear();
}

RoutePointPtr RoutePointsOBJ::findItemByName(const QString &name) const
{
    const int index = findItemUpdate(name);
    // The pointer shares the stored record, so changes made through it show in the list at once.
    return index < 0 ? nullptr : route.at(index);
}

int RoutePointsOBJ::findItem(const RoutePoint &r) const
{
    return findItemUpdate(r.name());
}

int RoutePointsOBJ::findItemUpdate(const QString &name) const
{
    return route.indexOfName(name);
}

QString RoutePointsOBJ::getXMLSYNC()
{
    // Rebuilding and saving first makes the returned text match the current list and the stored
    // document.
    saveSyncXML();
    return withDeclaration(documentText(myXML));
}

void RoutePointsOBJ::saveSync()
{
    // myXML must already hold the new document when this is called. It is stored as it stands:
    // save() in its place would rebuild it from the list just cleared and store no routes.
    route.clear();
    saveXML(documentName);
    appendFromDocument();
}
