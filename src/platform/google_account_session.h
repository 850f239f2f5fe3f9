#pragma once

#include <memory>

class GoogleCredentialStore;
class GoogleSignIn;
class ProviderScope;

// The program's one Google account for as long as it runs (the backup screens come and go): the
// desktop keychain, the browser and the waiting dialog. Kept by the provider scope.
class GoogleAccountSession {
public:
    explicit GoogleAccountSession(ProviderScope& scope);
    ~GoogleAccountSession();

    GoogleSignIn& signIn() { return *signIn_; }

private:
    std::unique_ptr<GoogleCredentialStore> store_;
    std::unique_ptr<GoogleSignIn> signIn_;
};
