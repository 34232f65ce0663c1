/*
 * Checks the static Facebook helper against a fake social kit: taking over a restored session,
 * posting to a user's feed and logging out. The helper keeps its session in static state, so each
 * test clears it before starting. The last test uses the desktop kit instead, which answers later
 * on the event loop and reports no session.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "fixtures/FakeServices.h"
#include "platform/social/DesktopSocialKit.h"
#include "utility/BuildConfig.h"
#include "utility/FacebookUtils.h"

namespace {
// Gives each test new fake services and an empty session. The kit pointer is borrowed from the
// fakes and is valid only as long as they are.
class FacebookUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, because the kit is read from it and should be in place before the helper is
        // used.
        fakes = std::make_unique<FakeServices>();
        kit = fakes->social;
        FacebookUtils::setFbSession({});
    }
    std::unique_ptr<FakeServices> fakes;
    FakeSocialKit *kit = nullptr;
    const QVariantMap session{{"user", QVariantMap{{"id", "42"}, {"first_name", "Ada"}}}};
};
}

TEST_F(FacebookUtilsTest, InitialisationTakesARestoredSessionAndKeepsTheOldOneWithoutIt)
{
    BuildConfig::setValue(QStringLiteral("FB_APP_ID"), QStringLiteral("1234"));
    // Created after SetUp has cleared the session, so it sees only the change made by logging in.
    QSignalSpy changed(&FacebookUtils::staticEventDispatcher(), &FacebookUtils::fbSessionChanged);
    kit->session = session;
    FacebookUtils::loginFacebook();
    EXPECT_EQ(kit->initializedWith, "1234");
    EXPECT_EQ(FacebookUtils::fbSession(), session);
    EXPECT_EQ(changed.size(), 1);

    // Initialising again without a session to restore keeps the one already held.
    kit->session.clear();
    FacebookUtils::loginFacebook();
    EXPECT_EQ(FacebookUtils::fbSession(), session);

    kit->failInitialize = true;
    // A failure in the kit reaches the caller as an exception, so callers of loginFacebook() have
    // to expect one.
    EXPECT_THROW(FacebookUtils::loginFacebook(), std::runtime_error);
}

TEST_F(FacebookUtilsTest, WallPostGoesToTheUsersFeedWithTheFixedPicture)
{
    BuildConfig::setValue(QStringLiteral("ICON_URL"), QStringLiteral("https://example.test/icon72.png"));
    // The user id becomes part of the request path, and the last argument becomes the link. The
    // picture is not an argument; it comes from ICON_URL.
    FacebookUtils::PostToUserWall("42", "Ada downloaded a chart", "Seavane Corvale", "", "", "https://site.test");
    ASSERT_EQ(kit->posts.size(), 1);
    const auto &post = kit->posts.first();
    EXPECT_EQ(post.path, "/42/feed");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.fields.value("message"), "Ada downloaded a chart");
    EXPECT_EQ(post.fields.value("name"), "Seavane Corvale");
    EXPECT_EQ(post.fields.value("link"), "https://site.test");
    EXPECT_EQ(post.fields.value("picture"), "https://example.test/icon72.png");
}

TEST_F(FacebookUtilsTest, LogoutEndsTheKitsLoginAndForgetsTheSession)
{
    // Without a session set first, the check that logging out forgets it would prove nothing.
    FacebookUtils::setFbSession(session);
    FacebookUtils::logout();
    EXPECT_EQ(kit->logouts, 1);
    EXPECT_FALSE(FacebookUtils::hasSession());
}

TEST(DesktopSocialKit, ReportsNoSession)
{
    AppServices::install({}); // back to the build's own kit
    // This test has no fixture, so it clears by hand what an earlier test may have left.
    FacebookUtils::setFbSession({});
    FacebookUtils::loginFacebook();
    // The kit answers on the event loop, in order: once this later answer is in, so is the login's.
    bool answered = false;
    // The kit object is a temporary, gone at the end of this statement, yet its answer must still
    // arrive. The flag is captured by reference, so the test has to wait here while it is in
    // scope.
    DesktopSocialKit().initialize({}, [&answered](const QVariantMap &session, const QString &) {
        answered = true;
        EXPECT_TRUE(session.isEmpty());
    });
    // Runs the event loop until the flag is set, and gives false if the time runs out.
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }));
    EXPECT_FALSE(FacebookUtils::hasSession());
    EXPECT_FALSE(FacebookUtils::kit().isLoggedIn());
}
