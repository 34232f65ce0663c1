// The public gallery, its detail and the uploader's delete against the stand-in, through the screens.
#include <gtest/gtest.h>

#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "services/AnswerReader.h"
#include "services/ImageSync/ImageSync.h"
#include "services/UserService/UserService.h"
#include "utility/ImageUtility.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ImageDetailView.h"
#include "views/ImageView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

namespace {

// Builds a square of one colour in the text form that the save call takes. The fill is needed
// because a new QImage starts with undefined pixels.
QString canvas(int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return ImageUtility::getInstance().convertImageToString(image);
}

// True once the screen has no call pending, false after 20 seconds. The event loop runs meanwhile,
// so the answers can arrive.
bool settled(RemoteCalls *calls)
{
    return QTest::qWaitFor([&] { return !calls->busy(); }, 20000);
}

// Keeps the order of the shown rows, so a comparison with its result checks the order as well as
// the content.
QStringList descriptions(const ImageView &view)
{
    QStringList out;
    for (const auto &row : view.imageL())
        out << row->text(QStringLiteral("CDESC"));
    return out;
}

} // namespace

// Three pictures from two accounts are uploaded through the proxy, then browsed, searched and
// opened through the screens. The right to delete is tested on both sides: the detail screen hides
// the button from the other user, and the server refuses that user's direct call.
TEST(ImageViewFlowTest, UploadedPicturesAreListedSearchedOpenedAndDeletedOnlyByTheirUploader)
{
    // A plain TEST without the shared fixture, so server, fakes and parent object are made here.
    // The server comes first and is therefore destroyed last, after the screens that call it.
    StandInServer server;
    ASSERT_TRUE(server.start());
    FakeServices fakes;
    registerScreens();
    // Sets the shared flag explicitly, so that browsing is checked with the app logged out.
    SettingObj::getInstance().setLogin(false);
    QObject owner;

    // Two accounts, each uploading through the proxy as the upload screen does.
    UserService users(&owner);
    ImageSync pictures(&owner);
    const QString anna = QStringLiteral("anna@sea.org");
    const QString ben = QStringLiteral("ben@sea.org");
    // The password is derived from the address, and each later call has to build it in the same
    // way.
    for (const QString &email : {anna, ben}) {
        CALL(users, createAccount, email, QStringLiteral("pw-") + email);
        ASSERT_TRUE(AnswerReader::flag(CALL(users, login, email, QStringLiteral("pw-") + email)));
    }
    // The nickname is the part of the address before the @, so the first account appears as "anna"
    // in the detail. Thumbnail and picture share one colour at 35 and 420 pixels a side.
    const auto upload = [&](const QString &email, const char *description, QColor colour) {
        return AnswerReader::flag(CALL(pictures, save, email, QStringLiteral("pw-") + email, canvas(35, colour),
                                       canvas(420, colour), "Italia", "Giglio", email.section('@', 0, 0), description,
                                       420, 420));
    };
    // The tags in this description are there to come back as plain characters; the search result
    // and the detail both compare them unchanged.
    ASSERT_TRUE(upload(anna, "Sunset <b>over</b> the harbour", QColor(200, 60, 30)));
    ASSERT_TRUE(upload(ben, "Dolphins off the cape", QColor(20, 90, 200)));
    ASSERT_TRUE(upload(anna, "Anchored in the bay", QColor(30, 160, 90)));

    // Anybody browses: the whole gallery, then a search.
    ProfileOBJ::getInstance().setAccount(ben, QStringLiteral("pw-") + ben);
    ScreenStack stack;
    stack.push(QStringLiteral("ImageView"));
    auto *gallery = qobject_cast<ImageView *>(stack.current());
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(settled(gallery->calls()));
    // No warning appears although the login flag is off.
    EXPECT_FALSE(gallery->alert()->isVisible());
    // Unlike a group's point list, this one has no extra row for adding: three uploads, three
    // rows.
    ASSERT_EQ(gallery->imageL().size(), 3);
    for (const auto &row : gallery->imageL())
        EXPECT_EQ(ImageUtility::getInstance().convertStringtoAvatar(row->text(QStringLiteral("CAVATAR"))).size(),
                  QSize(35, 35));
    gallery->setSrcTxt(QStringLiteral("harbour"));
    gallery->search();
    ASSERT_TRUE(settled(gallery->calls()));
    // Of the three descriptions just one contains "harbour".
    ASSERT_EQ(descriptions(*gallery), QStringList{"Sunset <b>over</b> the harbour"});
    // The record is kept beyond the search list: it is compared with the detail's data, supplies
    // the picture's id and opens the detail a second time.
    const ServerRecordPtr sunset = gallery->imageL().at(0);

    // Another user sees the detail without its delete, and the server refuses that user's delete.
    gallery->itemClick(sunset.get());
    auto *detail = qobject_cast<ImageDetailView *>(stack.current());
    ASSERT_NE(detail, nullptr);
    // Compares the pointers: the detail works on the same record that was clicked, not on a copy.
    EXPECT_EQ(detail->data(), sunset);
    ASSERT_TRUE(settled(detail->calls()));
    EXPECT_EQ(detail->descriptionData(), QStringLiteral("Sunset <b>over</b> the harbour"));
    EXPECT_EQ(detail->nicknameData(), QStringLiteral("anna"));
    EXPECT_EQ(detail->cityData(), QStringLiteral("Giglio"));
    EXPECT_EQ(detail->stateData(), QStringLiteral("Italia"));
    ASSERT_NE(detail->imageLoaded(), nullptr);
    EXPECT_EQ(detail->imageLoaded()->image().size(), QSize(420, 420));
    // The square has one colour, so a single pixel tells this picture from the other two.
    EXPECT_EQ(detail->imageLoaded()->image().pixelColor(10, 10), QColor(200, 60, 30));
    EXPECT_FALSE(detail->botDelete());
    const AmfValue id = sunset->value(QStringLiteral("IDIMAGE"));
    // This call bypasses the screen, so the refusal is the server's own. The picture has to
    // survive it for the uploader's turn below.
    EXPECT_FALSE(AnswerReader::flag(CALL(pictures, deleteFileSync, ben, QStringLiteral("pw-") + ben, id)));

    // Its uploader deletes it from the detail; the gallery no longer lists it.
    ProfileOBJ::getInstance().setAccount(anna, QStringLiteral("pw-") + anna);
    // The detail is opened anew because the one shown so far was opened under the other user's
    // profile.
    stack.push(QStringLiteral("ImageDetailView"), sunset);
    detail = qobject_cast<ImageDetailView *>(stack.current());
    ASSERT_TRUE(settled(detail->calls()));
    ASSERT_TRUE(detail->botDelete());
    detail->deleteClick();
    // Waits for the gallery by name. A mere change of screen would not be enough, since another
    // detail was opened before this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack.names().last() == QStringLiteral("ImageView"); }, 20000));
    gallery = qobject_cast<ImageView *>(stack.current());
    ASSERT_TRUE(settled(gallery->calls()));
    // The inner parentheses are needed: without them the preprocessor would take the comma between
    // the two texts as a separator of macro arguments.
    EXPECT_EQ(descriptions(*gallery), (QStringList{"Anchored in the bay", "Dolphins off the cape"}));
}
