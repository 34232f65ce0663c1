#pragma once

#include "module/WayPoint.h"
#include "services/records/GroupPointRecord.h"
#include "services/records/GroupRecord.h"
#include "services/records/ServerRecordList.h"

// The screen data of every screen inside one group: the group row that the
// user tapped in the groups home itself (so that row is made as a
// GroupContext), shared by every group screen, each adding its own keys. No
// key is ever removed; a key set again is overwritten; a key no screen set
// reads as missing.
class GroupContext : public GroupRecord
{
public:
    using GroupRecord::GroupRecord;

    // The user's role in the group, "ADMIN" or "USER".
    AmfValue RUOLO() const { return value(QStringLiteral("RUOLO")); }
    void setRUOLO(const QString &role) { setValue(QStringLiteral("RUOLO"), role); }
    // The chosen waypoint category, as the server sent its id.
    AmfValue IDCATEGORY() const { return value(QStringLiteral("IDCATEGORY")); }
    void setIDCATEGORY(const AmfValue &id) { setValue(QStringLiteral("IDCATEGORY"), id); }
    // The category rows the categories screen showed, the same list object.
    std::shared_ptr<ServerRecordList> LISTCATEGORY() const
    {
        return objectAs<ServerRecordList>(QStringLiteral("LISTCATEGORY"));
    }
    void setLISTCATEGORY(std::shared_ptr<ServerRecordList> rows) { setObject(QStringLiteral("LISTCATEGORY"), rows); }
    // The tapped shared point.
    std::shared_ptr<GroupPointRecord> waypointsSelect() const
    {
        return objectAs<GroupPointRecord>(QStringLiteral("waypointsSelect"));
    }
    void setWaypointsSelect(std::shared_ptr<GroupPointRecord> point)
    {
        setObject(QStringLiteral("waypointsSelect"), point);
    }
    // The navigation target made from the chosen point.
    WayPointPtr wp() const { return objectAs<WayPoint>(QStringLiteral("wp")); }
    void setWp(WayPointPtr target) { setObject(QStringLiteral("wp"), target); }
    AmfValue latitude() const { return value(QStringLiteral("latitude")); }
    void setLatitude(const AmfValue &v) { setValue(QStringLiteral("latitude"), v); }
    AmfValue longitude() const { return value(QStringLiteral("longitude")); }
    void setLongitude(const AmfValue &v) { setValue(QStringLiteral("longitude"), v); }
    // The tapped picture's id and the description its detail shows.
    AmfValue SELECTIMAGE() const { return value(QStringLiteral("SELECTIMAGE")); }
    void setSELECTIMAGE(const AmfValue &id) { setValue(QStringLiteral("SELECTIMAGE"), id); }
    QString descriptionData() const { return text(QStringLiteral("descriptionData")); }
    void setDescriptionData(const QString &v) { setValue(QStringLiteral("descriptionData"), v); }
};

using GroupContextPtr = std::shared_ptr<GroupContext>;
