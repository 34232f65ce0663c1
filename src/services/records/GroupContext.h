#pragma once

#include "module/WayPoint.h"
#include "services/records/GroupPointRecord.h"
#include "services/records/GroupRecord.h"
#include "services/records/ImageRecord.h"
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

    static inline const QString ADMIN = QStringLiteral("ADMIN");
    static inline const QString USER = QStringLiteral("USER");

    // The fixed word of a group type ("1", "2", "3" read as text); "" for any other.
    static QString typeWord(const AmfValue &ntype);

    // The user's role in the group, "ADMIN" or "USER".
    AmfValue RUOLO() const { return value(QStringLiteral("RUOLO")); }
    void setRUOLO(const QString &role) { setValue(QStringLiteral("RUOLO"), role); }
    // The role a join gives, from the group's detail record (the first row of
    // loadByKey) and the answer of requestInvite: public and password groups
    // by owner (a password group only once the typed password matched, which
    // the caller checks), invite groups by the answer itself. "" when the
    // join opens no board.
    static QString roleAfterJoin(const GroupRecord &detail, const AmfValue &inviteAnswer);
    // Writes the role of a successful join over any earlier one; false, and
    // nothing written, when the join gives none.
    bool join(const GroupRecord &detail, const AmfValue &inviteAnswer);

    // The rights the role gives; a missing role or any text but "ADMIN" is an
    // ordinary member's.
    bool isAdmin() const;
    // Updating and deleting a shared point: administrators and its creator.
    bool mayEditPoint(const GroupPointRecord &point) const;
    // Deleting a group picture: its uploader and administrators.
    bool mayDeletePicture(const ImageRecord &picture) const;

    // IDGROUP as the chat operations (but loginChat) and the category, point
    // and picture services take it: read as a number.
    AmfValue IDGROUPNumber() const;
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
    // The decoded picture the full view shows hangs on the context as the
    // object "image" (a PictureBitmap), as the public gallery hangs it on its row.
};

using GroupContextPtr = std::shared_ptr<GroupContext>;
