/*
 * Runs GoogleSignIn and GoogleAuthorization against GoogleFixture, which serves the authorization,
 * token and user-info endpoints and stands in for the browser and the keychain. Each test starts a
 * sign-in with start() and waits for the fixture to see the browser opened. It then drives the
 * redirect with approve or redirect and waits with ended() for the result callback. Only then does
 * it check the account, the error text, the token request and the stored credential. Later tests
 * cover silent sign-in from a remembered refresh token, sign-out, and what a refused Drive token
 * renewal does to the sign-in.
 */
#include "services/cloud/drive_client.h"
#include "services/cloud/google_authorization.h"
#include "services/cloud/google_sign_in.h"
#include "support/google_fixture.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

class GoogleSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoogleSignIn::Environment env = fx.environment();
        // Each prompt the sign-in creates reports into the one shared record, so the test can see
        // it open and close, or cancel it.
        env.waitPrompt = [this] { return std::make_unique<RecordingWaitPrompt>(prompt); };
        signIn = std::make_unique<GoogleSignIn>(env);
    }

    // Starts an interactive sign-in; `result` is set when it ends.
    void start()
    {
        // Tests reset result before calling start again, so ended() waits for this run's callback
        // and not an earlier one.
        signIn->signIn(&context, [this](GoogleSignIn::Result r) { result = std::move(r); });
    }
    // True once the callback has run, false if waitUntil gives up first.
    bool ended() { return waitUntil([this] { return result.has_value(); }); }

    GoogleFixture fx;
    // Shared, so the record outlives each prompt object the sign-in creates and drops.
    std::shared_ptr<RecordingWaitPrompt::Record> prompt = std::make_shared<RecordingWaitPrompt::Record>();
    std::unique_ptr<GoogleSignIn> signIn;
    QObject context;
    std::optional<GoogleSignIn::Result> result;
};

TEST_F(GoogleSignInTest, BrowserSignInWithPkceReachesTheKeychain)
{
    start();
    // The browser query carries the redirect address, the state and the S256 challenge checked
    // below.
    ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
    EXPECT_TRUE(prompt->opened);
    const QUrlQuery query = fx.browserQuery();
    EXPECT_EQ(fx.browserUrl.path(), "/auth");
    EXPECT_EQ(query.queryItemValue("client_id", QUrl::FullyDecoded), "client-123.apps.example");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "email https://www.googleapis.com/auth/drive.file");
    EXPECT_EQ(query.queryItemValue("access_type"), "offline");
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    EXPECT_FALSE(query.queryItemValue("state").isEmpty());

    // The listener takes 127.0.0.1 only.
    const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    EXPECT_EQ(redirect.toString(), QStringLiteral("http://127.0.0.1:%1/").arg(redirect.port()));
    QTcpSocket elsewhere;
    elsewhere.connectToHost(QHostAddress("127.0.0.2"), quint16(redirect.port()));
    EXPECT_FALSE(elsewhere.waitForConnected(2000));

    // approve returns the listener's HTTP status for the redirect it sends.
    EXPECT_EQ(fx.approve("4/0Ab-c_d"), 200);
    ASSERT_TRUE(ended());
    ASSERT_TRUE(result->account) << qPrintable(result->error);
    EXPECT_EQ(result->account->email, "shop@example.com");
    EXPECT_TRUE(result->error.isEmpty());
    EXPECT_TRUE(prompt->closed);

    ASSERT_EQ(fx.server.requestsTo("/token").size(), 1);
    // The code exchange repeats the browser's redirect address and sends the client secret and a
    // verifier of at least 43 characters, whose challenge must equal the one sent to the browser.
    const QUrlQuery token = GoogleFixture::form(fx.server.requestsTo("/token").first().body);
    EXPECT_EQ(token.queryItemValue("grant_type"), "authorization_code");
    EXPECT_EQ(token.queryItemValue("code", QUrl::FullyDecoded), "4/0Ab-c_d");
    EXPECT_EQ(token.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect.toString());
    EXPECT_EQ(token.queryItemValue("client_secret", QUrl::FullyDecoded), "client-secret-x");
    const QByteArray verifier = token.queryItemValue("code_verifier", QUrl::FullyDecoded).toLatin1();
    EXPECT_GE(verifier.size(), 43);
    EXPECT_EQ(GoogleAuthorization::challengeOf(verifier), query.queryItemValue("code_challenge").toLatin1());
    EXPECT_EQ(fx.server.requestsTo("/userinfo").first().header("Authorization"), "Bearer acc-token-7f3a");

    ASSERT_TRUE(fx.store.entry);
    EXPECT_EQ(fx.store.entry->refreshToken, "ref-token-91c2");
    EXPECT_EQ(fx.store.entry->email, "shop@example.com");
    EXPECT_TRUE(signIn->remembered());
    QString token2;
    signIn->accessToken(&context, [&](QString t) { token2 = t; });
    EXPECT_EQ(token2, "acc-token-7f3a");
}

TEST_F(GoogleSignInTest, TheFirstRedirectDecides)
{
    start();
    ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
    // A redirect with a forged state ends the sign-in at once; the genuine approval that follows
    // gets status 0, so no code is exchanged and nothing is stored.
    EXPECT_EQ(fx.redirect("code=stolen&state=forged"), 200);
    ASSERT_TRUE(ended());
    EXPECT_FALSE(result->account);
    EXPECT_EQ(result->error, "Sign-in failed: state_mismatch");
    // The real redirect comes too late: the listener is closed.
    EXPECT_EQ(fx.approve(), 0);
    EXPECT_TRUE(fx.server.requestsTo("/token").isEmpty());
    EXPECT_FALSE(fx.store.entry);
}

TEST_F(GoogleSignInTest, FailedRedirectsAndTokenAnswers)
{
    struct Case {
        QString redirect;   // empty: approve
        QByteArray tokenAnswer;
        int tokenStatus;
        QString error;
        bool needsSetup;
    };
    const QString state = "&state=%1";
    // Denying consent is a cancel: no error.
    for (const Case& c : {Case{"error=access_denied", {}, 0, "", false},
                          Case{"error=redirect_uri_mismatch", {}, 0, "Sign-in failed: redirect_uri_mismatch", true},
                          Case{"state=%1", {}, 0, "Sign-in failed: no_code", false},
                          Case{{}, R"({"error":"invalid_client"})", 401, "Sign-in failed: invalid_client", true},
                          Case{{}, R"({"error":"invalid_grant"})", 400, "Sign-in failed: invalid_grant", false},
                          Case{{}, R"({"token_type":"Bearer"})", 200, "Sign-in failed: no_access_token", false}}) {
        // Each case starts without an old result or browser address, so browserOpened and ended
        // wait for this case's run.
        result.reset();
        fx.browserUrl = QUrl();
        // Only the cases that reach the code exchange set a token answer; an empty redirect means
        // approve.
        if (!c.tokenAnswer.isEmpty())
            fx.server.answer("POST", "/token", {c.tokenStatus, c.tokenAnswer});
        start();
        ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
        // Redirect cases get the real state substituted for %1, so each fails for its own reason
        // and not the state check.
        if (c.redirect.isEmpty())
            fx.approve();
        else
            fx.redirect(QString(c.redirect).replace("%1", fx.browserQuery().queryItemValue("state")));
        ASSERT_TRUE(ended()) << qPrintable(c.error);
        EXPECT_FALSE(result->account) << qPrintable(c.error);
        EXPECT_EQ(result->error, c.error);
        // Of these cases, needsSetup is set only for redirect_uri_mismatch and invalid_client.
        EXPECT_EQ(result->needsSetup, c.needsSetup) << qPrintable(c.error);
    }
    EXPECT_FALSE(fx.store.entry);
}

TEST_F(GoogleSignInTest, CancelNoClientAndNoKeychain)
{
    start();
    ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
    // Cancelling from the prompt ends with no account, no error text and no setup hint.
    prompt->cancel();
    ASSERT_TRUE(ended());
    EXPECT_FALSE(result->account);
    EXPECT_TRUE(result->error.isEmpty());
    EXPECT_FALSE(result->needsSetup);

    // Without a keychain the sign-in works but is not remembered.
    fx.store.available = false;
    result.reset();
    fx.browserUrl = QUrl();
    start();
    ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
    fx.approve();
    ASSERT_TRUE(ended());
    ASSERT_TRUE(result->account);
    EXPECT_FALSE(signIn->remembered());

    // An empty client id ends the sign-in at once with needsSetup and never opens the browser.
    fx.setPreference(GoogleConfig::clientIdKey, "");
    result.reset();
    fx.browserUrl = QUrl();
    start();
    ASSERT_TRUE(ended());
    EXPECT_TRUE(result->needsSetup);
    EXPECT_FALSE(fx.browserOpened());
}

TEST_F(GoogleSignInTest, SilentSignInUsesTheRememberedRefreshToken)
{
    // Runs a silent sign-in and returns its account, or nullopt if the callback never came.
    auto silently = [this](GoogleSignIn& who) {
        std::optional<std::optional<GoogleAccount>> got;
        who.signInSilently(&context, [&](std::optional<GoogleAccount> account) { got = account; });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
        return got.value_or(std::nullopt);
    };
    // With nothing stored, no token request is sent.
    EXPECT_FALSE(silently(*signIn)) << "nothing remembered";
    EXPECT_TRUE(fx.server.requestsTo("/token").isEmpty());

    fx.store.entry = GoogleCredential{"remembered-ref", "owner@example.com"};
    const auto account = silently(*signIn);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->email, "owner@example.com");
    // The silent path renews with grant_type refresh_token, using the stored token.
    const QUrlQuery refresh = GoogleFixture::form(fx.server.requestsTo("/token").first().body);
    EXPECT_EQ(refresh.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(refresh.queryItemValue("refresh_token"), "remembered-ref");

    bool signedOut = false;
    // Signing out clears both the account and the stored credential.
    signIn->signOut(&context, [&] { signedOut = true; });
    ASSERT_TRUE(waitUntil([&] { return signedOut; }));
    EXPECT_FALSE(signIn->account());
    EXPECT_FALSE(fx.store.entry);

    // An unreachable renewal is no account and no error; the remembered sign-in stays.
    fx.store.entry = GoogleCredential{"revoked", "owner@example.com"};
    const QString tokenUrl = fx.settingsFactory()()->value(GoogleConfig::tokenUrlKey).toString();
    // Nothing answers on port 1 at loopback, so the renewal cannot connect: no account, not
    // expired, and the credential stays.
    fx.setPreference(GoogleConfig::tokenUrlKey, "http://127.0.0.1:1/token");
    GoogleSignIn offline(fx.environment());
    EXPECT_FALSE(silently(offline));
    EXPECT_FALSE(offline.expired());
    EXPECT_TRUE(fx.store.entry);

    // A revoked one (invalid_grant) is expired and forgotten.
    fx.setPreference(GoogleConfig::tokenUrlKey, tokenUrl);
    // invalid_grant instead marks the sign-in expired and removes the credential, which is checked
    // with a wait rather than at once.
    fx.server.answer("POST", "/token", {400, R"({"error":"invalid_grant"})"});
    GoogleSignIn refused(fx.environment());
    EXPECT_FALSE(silently(refused));
    EXPECT_TRUE(refused.expired());
    EXPECT_TRUE(waitUntil([&] { return !fx.store.entry.has_value(); }));
}

TEST_F(GoogleSignInTest, ARevokedSignInExpiresWhenItsTokenIsRenewed)
{
    fx.store.entry = GoogleCredential{GoogleFixture::refreshToken, GoogleFixture::email};
    std::optional<std::optional<GoogleAccount>> got;
    signIn->signInSilently(&context, [&](std::optional<GoogleAccount> account) { got = account; });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(signIn->account());

    // Drive refuses the token and Google refuses to renew it: signed out, expired.
    fx.server.answer("POST", "/token", {400, R"({"error":"invalid_grant"})"});
    // The token carries the fixture's access token; its renewal meets the invalid_grant answer,
    // and keepRenewal applies that outcome to the sign-in.
    DriveToken token = signIn->driveToken(GoogleFixture::accessToken);
    EXPECT_FALSE(token.renew());
    EXPECT_TRUE(signIn->keepRenewal(token));
    EXPECT_FALSE(signIn->account());
    EXPECT_TRUE(signIn->expired());
    EXPECT_TRUE(waitUntil([&] { return !fx.store.entry.has_value(); }));

    // Signing in again ends it.
    fx.server.answer("POST", "/token", {200, QByteArray(R"({"access_token":"new-acc","expires_in":3600,"refresh_token":"new-ref"})")});
    start();
    ASSERT_TRUE(waitUntil([this] { return fx.browserOpened(); }));
    fx.approve();
    ASSERT_TRUE(ended());
    ASSERT_TRUE(result->account);
    EXPECT_FALSE(signIn->expired());
}

TEST(GoogleAuthorizationTest, ABrowserThatNeverComesBackCountsAsCancelled)
{
    GoogleFixture fx;
    GoogleAuthorization authorization(GoogleConfig::load(*fx.settingsFactory()()), std::chrono::milliseconds(3000));
    // With 100 ms of patience, a browser that opened but never redirects ends as cancelled with no
    // tokens.
    authorization.setPatience(std::chrono::milliseconds(100));
    std::optional<GoogleAuthorization::Outcome> outcome;
    QObject::connect(&authorization, &GoogleAuthorization::finished,
                     [&](const GoogleAuthorization::Outcome& o) { outcome = o; });
    authorization.start([](const QUrl&) { return true; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->cancelled);
    EXPECT_FALSE(outcome->tokens);

    GoogleAuthorization noBrowser(GoogleConfig::load(*fx.settingsFactory()()), std::chrono::milliseconds(3000));
    outcome.reset();
    QObject::connect(&noBrowser, &GoogleAuthorization::finished, [&](const GoogleAuthorization::Outcome& o) { outcome = o; });
    // When the browser cannot be opened, the outcome carries the error code no_browser.
    noBrowser.start([](const QUrl&) { return false; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->errorCode, "no_browser");
}

} // namespace
