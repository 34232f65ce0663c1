// A photo uploaded through the upload screen reaches the stand-in's gallery.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "StandInServerTest.h"
#include "fixtures/FakeServices.h"
#include "platform/device/PictureFile.h"
#include "platform/remoting/AsyncToken.h"
#include "services/AnswerReader.h"
#include "services/ImageSync/ImageSync.h"
#include "services/UserService/UserService.h"
#include "utility/ImageUtility.h"
#include "utility/LocaleManager.h"
#include "utility/ProfileOBJ.h"
#include "utility/SettingObj.h"
#include "views/ImageLoadView.h"
#include "views/ScreenRegistry.h"
#include "views/ScreenStack.h"

// The fakes are a member, so they exist before the test body runs and outlive the screen stack
// created inside it.
class ImageLoadViewFlowTest : public StandInServerTest
{
protected:
    FakeServices fakes;
};

// The photo goes from a file through the fake device gallery and the upload screen to the server,
// then comes back by way of the ImageSync proxy. The expected pictures are computed with the app's
// own image helper, so the comparison covers the pixels as well as the text fields.
TEST_F(ImageLoadViewFlowTest, APhotoUploadedThroughTheScreenIsInTheGallery)
{
    registerScreens();
    LocaleManager::getInstance().setInglese();
    const QString email = QStringLiteral("photographer@example.org");
    // The ó takes two bytes in UTF-8: nine characters become ten bytes, so the login also checks a
    // password whose two lengths differ.
    const QString password = QStringLiteral("fotó-pass");
    UserService users(&owner);
    CALL(users, createAccount, email, password);
    ASSERT_TRUE(AnswerReader::flag(CALL(users, login, email, password)));
    // The login above went through the proxy. The app's shared profile and login flag are set
    // separately, and the test hands the upload screen no credentials.
    ProfileOBJ::getInstance().setAccount(email, password);
    SettingObj::getInstance().setLogin(true);

    // The directory and its files go when this object does, so it has to live until the picture
    // has been read.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage photo(640, 480, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled. PNG loses nothing, so the file gives
    // back these exact colours.
    photo.fill(QColor(200, 90, 20));
    const QString path = dir.filePath(QStringLiteral("harbour.png"));
    ASSERT_TRUE(photo.save(path));

    ScreenStack stack;
    stack.push(QStringLiteral("ImageLoadView"));
    auto *view = qobject_cast<ImageLoadView *>(stack.current());
    ASSERT_NE(view, nullptr);
    // Browsing comes first: it opens the request that choose() then answers in place of the user.
    view->picture()->btnBrowse_clickHandler();
    fakes.gallery->choose(std::make_shared<PictureFile>(path));
    // The picture is loaded asynchronously, and the upload below needs it ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->picture()->isImageLoad(); }, 5000));
    view->setNick(QStringLiteral("Ondina"));
    view->setDesc(QStringLiteral("Porto Santo Stefano at dawn"));
    view->setCity(QStringLiteral("Monte Argentario"));
    view->setState(QStringLiteral("Italia"));
    view->btnLoad_clickHandler();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->alert()->isVisible(); }, 10000));
    // The visible alert ends the wait; its text tells the outcome. The expected text comes from
    // the same manager and is not tied to a wording.
    EXPECT_EQ(view->alert()->Message(),
              LocaleManager::getInstance().getString(LocaleManager::GROUPIMAGELOADVIEW_LOAD_DESC));

    ImageSync gallery(&owner);
    const QList<AmfValue> rows = AnswerReader::rows(CALL(gallery, loadALL));
    ASSERT_EQ(rows.size(), 1);
    const ImageUtility &images = ImageUtility::getInstance();
    // The thumbnail is expected from the square canvas, not from the 640 x 480 photo. Scaling the
    // photo directly could give other pixels, so the two steps keep this order.
    const QImage canvas = images.generateAvatar(photo, ImageLoadView::pictureSide);
    EXPECT_EQ(images.convertStringtoAvatar(rows[0][QStringLiteral("CAVATAR")].toString()),
              images.generateAvatar(canvas, ImageLoadView::thumbnailSide));

    // The gallery list supplied the thumbnail and the id; the full picture takes this second call.
    // It carries the credentials because the row also names the requesting user.
    const QList<AmfValue> detail
        = AnswerReader::rows(CALL(gallery, loadImage, rows[0][QStringLiteral("IDIMAGE")], email, password));
    ASSERT_EQ(detail.size(), 1);
    const AmfValue &row = detail[0];
    EXPECT_EQ(row[QStringLiteral("CNICK")].toString(), QStringLiteral("Ondina"));
    EXPECT_EQ(row[QStringLiteral("CDESC")].toString(), QStringLiteral("Porto Santo Stefano at dawn"));
    EXPECT_EQ(row[QStringLiteral("CCITY")].toString(), QStringLiteral("Monte Argentario"));
    EXPECT_EQ(row[QStringLiteral("CSTATE")].toString(), QStringLiteral("Italia"));
    // Equal ids mean that the user who asks is the one who uploaded.
    EXPECT_TRUE(AnswerReader::looselyEqual(row[QStringLiteral("IDUSER")], row[QStringLiteral("IDUSERREQ")]));
    const QString width = AnswerReader::text(row[QStringLiteral("CWIDTH")]);
    const QString height = AnswerReader::text(row[QStringLiteral("CHEIGHT")]);
    EXPECT_EQ(width, QStringLiteral("420"));
    EXPECT_EQ(height, QStringLiteral("420"));
    // The sizes from the row are needed to turn the text back into an image. Equality with the
    // canvas shows that no pixel changed on the way.
    EXPECT_EQ(images.convertStringtoAvatarWH(row[QStringLiteral("CIMAGE")].toString(), width, height), canvas);
}
