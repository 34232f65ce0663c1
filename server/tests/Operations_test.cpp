// Every operation of the eleven services, through the app's own proxies,
// against the stand-in running as its own process on loopback.
#include <gtest/gtest.h>

#include <QDateTime>

#include "StandInServerTest.h"
#include "platform/remoting/AmfArray.h"
#include "platform/remoting/AmfObject.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/Group/Group.h"
#include "services/GroupChat/GroupChat.h"
#include "services/GroupImage/GroupImage.h"
#include "services/GroupProfile/GroupProfile.h"
#include "services/GroupWayPoints/GroupWayPoints.h"
#include "services/GroupWayPointsCategory/GroupWayPointsCategory.h"
#include "services/ImageSync/ImageSync.h"
#include "services/LocationFind/LocationFind.h"
#include "services/PortsWayPoints/PortsWayPoints.h"
#include "services/UserService/UserService.h"
#include "services/WayPointSync/WayPointSync.h"

namespace {
using Rows = QList<AmfValue>;

// Fails with the answer's text if the server sent something other than an array, such as false or
// a status word. The rows are still returned, so the size check at the call reports as well.
Rows rows(const AmfValue &answer)
{
    EXPECT_TRUE(answer.isArray()) << answer.debugText().toStdString();
    return AnswerReader::rows(answer);
}

const AmfValue kTrue(true);
const AmfValue kFalse(false);
const QString kAlice = QStringLiteral("alice@example.org");
const QString kBob = QStringLiteral("bob@example.org");
const QString kCarol = QStringLiteral("carol@example.org");
// The password after the change: the account starts with "first-pw", and the calls from the sync
// sets on use this one.
const QString kAlicePw = QStringLiteral("Sup3r-Secret-Alice");
const QString kBobPw = QStringLiteral("bob-pass");
// Doubles as the third user's password, because an account made by a social log-in starts with the
// birthday as its password.
const QString kBirthday = QStringLiteral("01/02/1980");
// An opaque text to the server, which has to hand it back unchanged.
const QString kThumb = QStringLiteral("eJzt-thumbnail");
// 90,000 characters are more than a 16-bit length can count (65,535), so a picture of this size
// has to pass through the call, the storage and the answer whole.
const QString kPicture = QString(90000, QLatin1Char('P'));
// Quotes, angle brackets and a line break have to come back exactly as sent.
const QString kDocument = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><waypoint><name>A</name>"
                                         "</waypoint></root>");

using OperationsTest = StandInServerTest;

// One long test, because later sections live on what earlier ones leave behind: the accounts, the
// group ids, the membership and the pending invitation. Successful calls are paired with refused
// ones, made with a wrong password or by a user without the right. Moving a block changes the
// counts that follow it.
TEST_F(OperationsTest, EveryOperationGivesTheAnswerTheAppReads)
{
    UserService users(&owner);
    // --- accounts
    EXPECT_EQ(CALL(users, createAccount, kAlice, QStringLiteral("first-pw")), AmfValue("INSERT"));
    // EXIST leaves the account as it was: the first password still logs in below.
    EXPECT_EQ(CALL(users, createAccount, kAlice, QStringLiteral("other")), AmfValue("EXIST"));
    EXPECT_EQ(CALL(users, createAccount, QStringLiteral("not-an-address"), QStringLiteral("x")), AmfValue("ERROR"));
    EXPECT_EQ(CALL(users, createAccount, kBob, kBobPw), AmfValue("INSERT"));
    EXPECT_EQ(CALL(users, login, kAlice, QStringLiteral("first-pw")), kTrue);
    EXPECT_EQ(CALL(users, login, kAlice, QStringLiteral("wrong")), kFalse);
    EXPECT_EQ(CALL(users, login, QStringLiteral(""), QStringLiteral("")), kFalse);
    // The address is found in a different letter case. The old password is still required, so the
    // first attempt changes nothing and the second one succeeds.
    EXPECT_EQ(CALL(users, changePassword, QStringLiteral("Alice@Example.org"), QStringLiteral("wrong"), kAlicePw),
              kFalse);
    EXPECT_EQ(CALL(users, changePassword, QStringLiteral("Alice@Example.org"), QStringLiteral("first-pw"), kAlicePw),
              kTrue);
    // After the change the old password must stop working, not merely the new one start.
    EXPECT_EQ(CALL(users, login, kAlice, QStringLiteral("first-pw")), kFalse);
    EXPECT_EQ(CALL(users, login, kAlice, kAlicePw), kTrue);
    // False even for an existing account.
    EXPECT_EQ(CALL(users, lostPassword, kAlice), kFalse);
    const AmfValue socialUser(AmfObject::dynamic({{"id", "100"}, {"email", kCarol}}));
    EXPECT_EQ(CALL(users, createAccountFacebook, kCarol, kBirthday, socialUser), AmfValue("INSERT"));
    // The second call finds the account and answers UPDATE instead of making another.
    EXPECT_EQ(CALL(users, createAccountFacebook, kCarol, kBirthday, socialUser), AmfValue("UPDATE"));
    EXPECT_EQ(CALL(users, login, kCarol, kBirthday), kTrue);
    // A social log-in takes over no account: another birthday does not become its password.
    EXPECT_EQ(CALL(users, createAccountFacebook, kCarol, QStringLiteral("01/01/1990"), socialUser), AmfValue("UPDATE"));
    EXPECT_EQ(CALL(users, login, kCarol, QStringLiteral("01/01/1990")), kFalse);
    EXPECT_EQ(CALL(users, login, kCarol, kBirthday), kTrue);
    // The same rule for an account that was made with a password: UPDATE, yet the birthday does
    // not log in. The address argument picks the account here, not the one inside socialUser.
    EXPECT_EQ(CALL(users, createAccountFacebook, kAlice, kBirthday, socialUser), AmfValue("UPDATE"));
    EXPECT_EQ(CALL(users, login, kAlice, kBirthday), kFalse);

    LocationFind location(&owner);
    const AmfValue where = CALL(location, getLocation);
    // Only the type is checked, since the test expects no particular place.
    EXPECT_TRUE(where[QStringLiteral("LAT")].isNumber());
    EXPECT_TRUE(where[QStringLiteral("LNG")].isNumber());

    // --- sync sets
    WayPointSync sync(&owner);
    EXPECT_EQ(CALL(sync, save, kAlice, kAlicePw, kDocument, QStringLiteral("SYNC 42.17"), 4), kTrue);
    // The refused set must not be stored: the list below still has one row.
    EXPECT_EQ(CALL(sync, save, kAlice, QStringLiteral("wrong"), kDocument, QStringLiteral("SYNC 1.00"), 2), kFalse);
    Rows sets = rows(CALL(sync, loadALL, kAlice, kAlicePw));
    ASSERT_EQ(sets.size(), 1);
    // Ids arrive as text. This one is passed back as it came.
    const AmfValue setId = sets[0][QStringLiteral("IDSYNC")];
    EXPECT_TRUE(setId.isString());
    EXPECT_EQ(sets[0][QStringLiteral("CDESCRIZIONE")], AmfValue("SYNC 42.17"));
    // Sets are private to their account: the other user gets an empty array, not an error.
    EXPECT_EQ(rows(CALL(sync, loadALL, kBob, kBobPw)).size(), 0);
    EXPECT_EQ(rows(CALL(sync, loadSearch, kAlice, kAlicePw, QStringLiteral("42.1"))).size(), 1);
    // In an SQL LIKE pattern a percent sign would match everything. Here it counts as a plain
    // character, and no description contains one.
    EXPECT_EQ(rows(CALL(sync, loadSearch, kAlice, kAlicePw, QStringLiteral("%"))).size(), 0);
    EXPECT_EQ(CALL(sync, FileSync, kAlice, kAlicePw, setId), AmfValue(kDocument));
    // For a set of another account the document is null, and the delete below answers false.
    EXPECT_TRUE(CALL(sync, FileSync, kBob, kBobPw, setId).isNull());
    EXPECT_EQ(CALL(sync, deleteFileSync, kBob, kBobPw, setId), kFalse);
    EXPECT_EQ(CALL(sync, deleteFileSync, kAlice, kAlicePw, setId), kTrue);
    EXPECT_EQ(rows(CALL(sync, loadALL, kAlice, kAlicePw)).size(), 0);

    // --- public gallery
    ImageSync gallery(&owner);
    EXPECT_EQ(
        CALL(gallery, save, kAlice, kAlicePw, kThumb, kPicture, "Italia", "Roma", "ally", "Sunset at sea", 420, 420),
        kTrue);
    EXPECT_EQ(CALL(gallery, save, kAlice, "wrong", kThumb, kPicture, "Italia", "Roma", "ally", "x", 420, 420), kFalse);
    // Listing takes no credentials. The single row shows that the save with the wrong password
    // stored nothing.
    Rows pictures = rows(CALL(gallery, loadALL));
    ASSERT_EQ(pictures.size(), 1);
    const AmfValue pictureId = pictures[0][QStringLiteral("IDIMAGE")];
    EXPECT_EQ(pictures[0][QStringLiteral("CAVATAR")], AmfValue(kThumb));
    // Matches "Sunset at sea" in spite of the capital letter.
    EXPECT_EQ(rows(CALL(gallery, loadSearchImage, "sunset")).size(), 1);
    EXPECT_EQ(rows(CALL(gallery, loadSearchImage, "harbour")).size(), 0);
    Rows detail = rows(CALL(gallery, loadImage, pictureId, kAlice, kAlicePw));
    ASSERT_EQ(detail.size(), 1);
    EXPECT_EQ(detail[0][QStringLiteral("CIMAGE")], AmfValue(kPicture));
    // Sent as the number 420, returned as text.
    EXPECT_EQ(detail[0][QStringLiteral("CWIDTH")], AmfValue("420"));
    EXPECT_EQ(detail[0][QStringLiteral("CNICK")], AmfValue("ally"));
    // IDUSER is the uploader and IDUSERREQ the user who asks. They are equal here and differ in
    // the second user's request below, which is how the app can tell whose picture it is.
    EXPECT_EQ(detail[0][QStringLiteral("IDUSER")], detail[0][QStringLiteral("IDUSERREQ")]);
    detail = rows(CALL(gallery, loadImage, pictureId, kBob, kBobPw));
    ASSERT_EQ(detail.size(), 1);
    EXPECT_NE(detail[0][QStringLiteral("IDUSER")], detail[0][QStringLiteral("IDUSERREQ")]);
    EXPECT_EQ(CALL(gallery, deleteFileSync, kBob, kBobPw, pictureId), kFalse);
    EXPECT_EQ(CALL(gallery, deleteFileSync, kAlice, kAlicePw, pictureId), kTrue);
    EXPECT_EQ(rows(CALL(gallery, loadALL)).size(), 0);

    // --- harbours, seeded around the app's default position
    PortsWayPoints ports(&owner);
    Rows near = rows(CALL(ports, loadDistance, 42.026599, 11.835787));
    // An assertion because row 0 is read next. The first row is the nearest harbour to the given
    // position.
    ASSERT_GE(near.size(), 5);
    EXPECT_EQ(near[0][QStringLiteral("CNOME")], AmfValue("Santa Marinella"));
    // A number here, whereas a shared point's LAT comes as text.
    EXPECT_TRUE(near[0][QStringLiteral("LATITUDE")].isNumber());
    // Part of the name is enough.
    EXPECT_EQ(rows(CALL(ports, loadSearch, "civita")).size(), 1);
    EXPECT_EQ(rows(CALL(ports, loadStateList)).size(), 1);
    // The harbours are reached in three steps: one state, two regions in it, then six harbours in
    // the chosen region.
    EXPECT_EQ(rows(CALL(ports, loadRegionList, "Italia")).size(), 2);
    EXPECT_EQ(rows(CALL(ports, loadALL, "Italia", "Lazio")).size(), 6);

    // --- groups
    Group groups(&owner);
    // One group of each kind, told apart by the last argument: 1 is open, 2 has a password and 3
    // takes members by invitation. The sections below use all three.
    EXPECT_EQ(CALL(groups, createGroup, kAlice, kAlicePw, "Sailors", "Open to all", "", "Roma", "Italia", kThumb, 1),
              kTrue);
    EXPECT_EQ(CALL(groups, createGroup, kAlice, kAlicePw, "Secret", "With a password", "harbour", "Roma", "Italia",
                   kThumb, 2),
              kTrue);
    EXPECT_EQ(CALL(groups, createGroup, kAlice, kAlicePw, "Club", "By invitation", "", "Roma", "Italia", kThumb, 3),
              kTrue);
    EXPECT_EQ(CALL(groups, createGroup, kAlice, "wrong", "Nope", "", "", "", "", kThumb, 1), kFalse);
    Rows all = rows(CALL(groups, loadALL));
    ASSERT_EQ(all.size(), 3);
    // Ids are looked up by name, so the test does not depend on the order of the list.
    QHash<QString, AmfValue> idOf;
    for (const AmfValue &g : all) {
        idOf.insert(g[QStringLiteral("CNOME")].toString(), g[QStringLiteral("IDGROUP")]);
        EXPECT_TRUE(g[QStringLiteral("NTYPE")].isString());
        // The key has to be absent from the public list; an empty value would fail as well.
        EXPECT_FALSE(g.object()->contains(QStringLiteral("CPASSWORD")));
    }
    const AmfValue open = idOf.value("Sailors"), secret = idOf.value("Secret"), club = idOf.value("Club");
    EXPECT_EQ(rows(CALL(groups, loadSearchGroup, "secr")).size(), 1);
    EXPECT_EQ(rows(CALL(groups, loadRand)).size(), 3);
    EXPECT_EQ(rows(CALL(groups, loadFull)).size(), 3);
    Rows mine = rows(CALL(groups, loadMyGroup, kAlice, kAlicePw));
    ASSERT_EQ(mine.size(), 3);
    // The owner's own list does carry the password field.
    EXPECT_TRUE(mine[0].object()->contains(QStringLiteral("CPASSWORD")));
    Rows key = rows(CALL(groups, loadByKey, kBob, kBobPw, secret));
    ASSERT_EQ(key.size(), 1);
    EXPECT_EQ(key[0][QStringLiteral("CPASSWORD")], AmfValue("harbour"));
    EXPECT_EQ(key[0][QStringLiteral("NTYPE")], AmfValue("2"));
    // IDUSER is the group's owner and REQUSER the user who asks; they match when the owner asks
    // below.
    EXPECT_NE(key[0][QStringLiteral("IDUSER")], key[0][QStringLiteral("REQUSER")]);
    key = rows(CALL(groups, loadByKey, kAlice, kAlicePw, secret));
    EXPECT_EQ(key[0][QStringLiteral("IDUSER")], key[0][QStringLiteral("REQUSER")]);

    // Joining the open group takes effect at once, and the chat, point and picture sections depend
    // on this membership.
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, open), AmfValue("USER"));
    EXPECT_EQ(CALL(groups, requestInvite, kAlice, kAlicePw, open), AmfValue("ADMIN"));
    EXPECT_EQ(CALL(groups, requestInvite, kBob, "wrong", open), AmfValue("LOGIN"));
    // The invitation group only notes the request: NEW the first time, RENEW while one is pending.
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("NEW"));
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("RENEW"));
    // Removing the request succeeds once. With nothing left to remove the answer is NOTINVITE, and
    // the next request counts as NEW again, leaving one pending for the owner.
    EXPECT_EQ(CALL(groups, removeInvite, kBob, kBobPw, club), AmfValue("REMOVEINVITE"));
    EXPECT_EQ(CALL(groups, removeInvite, kBob, kBobPw, club), AmfValue("NOTINVITE"));
    EXPECT_EQ(CALL(groups, removeInvite, kAlice, kAlicePw, club), AmfValue("ADMIN"));
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("NEW"));
    // A user who does not own the group sees an empty list, even with a request of their own
    // pending.
    EXPECT_EQ(rows(CALL(groups, loadInvite, kBob, kBobPw, club)).size(), 0);
    Rows invites = rows(CALL(groups, loadInvite, kAlice, kAlicePw, club));
    ASSERT_EQ(invites.size(), 1);
    const AmfValue invite = invites[0][QStringLiteral("IDINVITE")];
    // A fresh request is neither accepted nor blocked.
    EXPECT_TRUE(AnswerReader::looselyEqual(invites[0][QStringLiteral("BINVITE")], 0));
    EXPECT_TRUE(AnswerReader::looselyEqual(invites[0][QStringLiteral("BLOCKED")], 0));
    // Users cannot accept their own request; that is up to the group's owner.
    EXPECT_EQ(CALL(groups, acceptInvite, kBob, kBobPw, club, invite), kFalse);
    EXPECT_EQ(CALL(groups, acceptInvite, kAlice, kAlicePw, club, invite), kTrue);
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("USER"));
    // Takes the membership back while the request stays on record, so the same invite id serves
    // for blocking and unblocking below.
    EXPECT_EQ(CALL(groups, disacceptInvite, kAlice, kAlicePw, club, invite), kTrue);
    EXPECT_EQ(CALL(groups, blockUser, kAlice, kAlicePw, club, invite), kTrue);
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("BLOCK"));
    // A blocked user cannot clear the block by withdrawing the request, hence NOTINVITE.
    EXPECT_EQ(CALL(groups, removeInvite, kBob, kBobPw, club), AmfValue("NOTINVITE"));
    EXPECT_EQ(CALL(groups, deBlockUser, kAlice, kAlicePw, club, invite), kTrue);
    // RENEW, not USER: lifting the block brings back the request but not the membership. The
    // refusals for this group further down rest on that.
    EXPECT_EQ(CALL(groups, requestInvite, kBob, kBobPw, club), AmfValue("RENEW"));

    EXPECT_EQ(CALL(groups, addFavoriteGroup, kBob, kBobPw, open), kTrue);
    EXPECT_EQ(rows(CALL(groups, loadGroupFavorite, kBob, kBobPw)).size(), 1);
    EXPECT_EQ(CALL(groups, removeFavoriteGroup, kBob, kBobPw, open), kTrue);
    EXPECT_EQ(rows(CALL(groups, loadGroupFavorite, kBob, kBobPw)).size(), 0);
    // Membership alone does not give the right to change a group; the last argument names the
    // group to change.
    EXPECT_EQ(CALL(groups, updateGroup, kBob, kBobPw, "Mine", "", "", "", "", kThumb, 1, open), kFalse);
    EXPECT_EQ(CALL(groups, updateGroup, kAlice, kAlicePw, "Sailors all", "Open", "", "Roma", "Italia", kThumb, 1, open),
              kTrue);
    EXPECT_EQ(rows(CALL(groups, loadByKey, kBob, kBobPw, open))[0][QStringLiteral("CNOME")], AmfValue("Sailors all"));

    // --- group profile and chat
    GroupProfile profile(&owner);
    // Without a profile the answer is an empty array.
    EXPECT_EQ(rows(CALL(profile, loadProfile, kBob, kBobPw)).size(), 0);
    EXPECT_EQ(CALL(profile, createUpdateGroupProfile, kBob, kBobPw, "Bobby", "Napoli", "Italia", kThumb), kTrue);
    Rows me = rows(CALL(profile, loadProfile, kBob, kBobPw));
    ASSERT_EQ(me.size(), 1);
    EXPECT_EQ(me[0][QStringLiteral("CNICK")], AmfValue("Bobby"));

    // The chat, category, point and picture calls below take the group as an int, while the id
    // came as text.
    const int openNumber = AnswerReader::text(open).toInt();
    GroupChat chat(&owner);
    EXPECT_EQ(CALL(chat, loginChat, kBob, kBobPw, open, "Bobby", kThumb), kTrue);
    // Too large for 32 bits, hence the qint64. A double holds whole numbers exactly up to 2^53, so
    // the value read back can be compared without a tolerance.
    const AmfValue sent(qint64(1718000000123));
    EXPECT_EQ(CALL(chat, chat, kBob, kBobPw, "Bobby", kThumb, "hello", openNumber, sent), kTrue);
    Rows lines = rows(CALL(chat, loadChat, kBob, kBobPw, openNumber));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][QStringLiteral("CTEXT")], AmfValue("hello"));
    EXPECT_EQ(lines[0][QStringLiteral("DLOCAL")].toDouble(), 1718000000123.0);
    // Lists the users present in the chat, not its lines: one after the login, none after the
    // logout.
    EXPECT_EQ(rows(CALL(chat, loadALL, openNumber)).size(), 1);
    EXPECT_EQ(CALL(chat, logout, kBob, kBobPw, openNumber), kTrue);
    EXPECT_EQ(rows(CALL(chat, loadALL, openNumber)).size(), 0);
    // Bob was not let back into the invitation group.
    const int clubNumber = AnswerReader::text(club).toInt();
    EXPECT_EQ(CALL(chat, chat, kBob, kBobPw, "Bobby", kThumb, "let me in", clubNumber, sent), kFalse);
    // Reading is refused with an empty array, writing with false.
    EXPECT_EQ(rows(CALL(chat, loadChat, kBob, kBobPw, clubNumber)).size(), 0);

    // --- categories and shared points
    GroupWayPointsCategory categories(&owner);
    // A plain member of the group gets ERROR; filing categories is left to its administrator.
    EXPECT_EQ(CALL(categories, save, kBob, kBobPw, "Wrecks", kThumb, openNumber, -1), AmfValue("ERROR"));
    EXPECT_EQ(CALL(categories, save, kAlice, kAlicePw, "Wrecks", kThumb, openNumber, -1), AmfValue("INSERT"));
    Rows cats = rows(CALL(categories, loadALL, openNumber));
    ASSERT_EQ(cats.size(), 1);
    const int category = int(AnswerReader::text(cats[0][QStringLiteral("IDCATEGORY")]).toInt());
    // With an existing id in the last place the call renames that category instead of adding one.
    EXPECT_EQ(CALL(categories, save, kAlice, kAlicePw, "Reefs", kThumb, openNumber, category), AmfValue("UPDATE"));
    EXPECT_EQ(CALL(categories, updateElement, 1, 2, 3), kFalse);

    GroupWayPoints points(&owner);
    // A member may add points, in contrast to categories.
    EXPECT_EQ(CALL(points, save, kBob, kBobPw, "Reef", "42.1", "11.8", "shallow", openNumber, category, -1), kTrue);
    // Coordinates travel as text, so the server has to check them: "abc" is not a number, and 95
    // lies beyond the 90 degrees that a latitude can reach.
    EXPECT_EQ(CALL(points, save, kBob, kBobPw, "Bad", "abc", "11.8", "", openNumber, category, -1), kFalse);
    EXPECT_EQ(CALL(points, save, kBob, kBobPw, "Bad", "95", "11.8", "", openNumber, category, -1), kFalse);
    Rows shared = rows(CALL(points, loadALL, kBob, kBobPw, category));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared[0][QStringLiteral("LAT")], AmfValue("42.1"));
    // IDUSER is the point's creator and REQUSER the user who asks; in the administrator's request
    // below the two differ.
    EXPECT_EQ(shared[0][QStringLiteral("IDUSER")], shared[0][QStringLiteral("REQUSER")]);
    const int point = int(AnswerReader::text(shared[0][QStringLiteral("IDWAYPOINTS")]).toInt());
    EXPECT_NE(rows(CALL(points, loadALL, kAlice, kAlicePw, category))[0][QStringLiteral("REQUSER")],
              shared[0][QStringLiteral("IDUSER")]);
    EXPECT_EQ(rows(CALL(points, loadSearch, kBob, kBobPw, category, "ree")).size(), 1);
    // The third user neither created the point nor joined the group, so the change is refused.
    EXPECT_EQ(CALL(points, save, kCarol, kBirthday, "Mine", "42", "11", "", openNumber, category, point), kFalse);
    // The group's administrator may change a point that a member created.
    EXPECT_EQ(CALL(points, save, kAlice, kAlicePw, "Reef!", "42.1", "11.8", "", openNumber, category, point), kTrue);
    EXPECT_EQ(CALL(points, deleteFileSync, point), kTrue);
    EXPECT_EQ(rows(CALL(points, loadALL, kBob, kBobPw, category)).size(), 0);

    // --- group pictures
    GroupImage groupPictures(&owner);
    EXPECT_EQ(CALL(groupPictures, save, kBob, kBobPw, kThumb, kPicture, "Italia", "Roma", "Bobby", "Our boat", 420, 420,
                   openNumber),
              kTrue);
    // The same call with the other group's number: this user is not a member there, so nothing is
    // stored.
    EXPECT_EQ(CALL(groupPictures, save, kBob, kBobPw, kThumb, kPicture, "Italia", "Roma", "Bobby", "No", 420, 420,
                   clubNumber),
              kFalse);
    Rows inGroup = rows(CALL(groupPictures, loadALL, openNumber));
    ASSERT_EQ(inGroup.size(), 1);
    // Group pictures stay out of the public gallery, which was emptied above.
    EXPECT_EQ(rows(CALL(gallery, loadALL)).size(), 0);
    EXPECT_EQ(rows(CALL(groupPictures, loadSearchImage, "boat", openNumber)).size(), 1);
    const AmfValue groupPicture = inGroup[0][QStringLiteral("IDIMAGE")];
    EXPECT_EQ(rows(CALL(groupPictures, loadImage, groupPicture, kBob, kBobPw))[0][QStringLiteral("CIMAGE")],
              AmfValue(kPicture));
    // Refused for an outsider, allowed below for the group's administrator, who did not upload the
    // picture.
    EXPECT_EQ(CALL(groupPictures, deleteFileSync, kCarol, kBirthday, groupPicture), kFalse);
    EXPECT_EQ(CALL(groupPictures, deleteFileSync, kAlice, kAlicePw, groupPicture), kTrue);

    // --- removals
    EXPECT_EQ(CALL(categories, deleteFileSync, kBob, kBobPw, category), kFalse);
    EXPECT_EQ(CALL(categories, deleteFileSync, kAlice, kAlicePw, category), kTrue);
    EXPECT_EQ(CALL(groups, deleteGroup, kBob, kBobPw, open), kFalse);
    EXPECT_EQ(CALL(groups, deleteGroup, kAlice, kAlicePw, open), kTrue);
    // One of the three groups is gone, the other two are untouched.
    EXPECT_EQ(rows(CALL(groups, loadALL)).size(), 2);
    // Deleting an account needs its password; the wrong one leaves it in place for the next call.
    EXPECT_EQ(CALL(users, deleteAccount, kCarol, "wrong"), kFalse);
    EXPECT_EQ(CALL(users, deleteAccount, kCarol, kBirthday), kTrue);
    // The credentials that worked before no longer log in once the account is deleted.
    EXPECT_EQ(CALL(users, login, kCarol, kBirthday), kFalse);

    // The server keeps the set of operations that were called, so repeated calls count once. A
    // block dropped from this test lowers the number and a newly exercised operation raises it; on
    // a mismatch the names are printed.
    EXPECT_EQ(server.covered().size(), 61) << QStringList(server.covered().values()).join(' ').toStdString();
}
}
