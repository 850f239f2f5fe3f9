#include "services/cloud/google_credential_store.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace {

TEST(KeychainStore, EntryTextRoundTrips)
{
    const GoogleCredential credential{"1//refresh\"token", "a@example.com"};
    const auto decoded = GoogleCredentialStore::decode(GoogleCredentialStore::encode(credential));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->refreshToken, credential.refreshToken);
    EXPECT_EQ(decoded->email, credential.email);
    EXPECT_FALSE(GoogleCredentialStore::decode("plain text"));
    EXPECT_FALSE(GoogleCredentialStore::decode(R"({"email":"a@example.com"})"));
}

// The desktop keychain with no Secret Service to talk to (as on CI): every call answers, soon,
// that the keychain is unavailable. The session bus is pointed nowhere first, so the test never
// reaches a real keychain.
TEST(KeychainStore, WithoutASecretServiceEveryCallAnswersUnavailable)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kestova-test-bus");
    KeychainCredentialStore store;
    using Outcome = GoogleCredentialStore::Outcome;
    std::optional<Outcome> read, written, removed;
    store.read([&](Outcome outcome, std::optional<GoogleCredential> found) {
        read = outcome;
        EXPECT_FALSE(found);
    });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }, 30000));
    EXPECT_EQ(*read, Outcome::unavailable);
    store.write({"refresh", "a@example.com"}, [&](Outcome outcome) { written = outcome; });
    ASSERT_TRUE(waitUntil([&] { return written.has_value(); }, 30000));
    EXPECT_EQ(*written, Outcome::unavailable);
    store.remove([&](Outcome outcome) { removed = outcome; });
    ASSERT_TRUE(waitUntil([&] { return removed.has_value(); }, 30000));
    EXPECT_NE(*removed, Outcome::done);
    EXPECT_FALSE(store.readAndWait());
}

} // namespace
