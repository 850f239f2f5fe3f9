/*
 * Builds the program's Google sign-in with a keychain credential store, the system browser for the
 * sign-in page and a waiting dialog as prompt.
 */
#include "platform/google_account_session.h"

#include "services/cloud/google_credential_store.h"
#include "services/cloud/google_sign_in.h"
#include "platform/google_sign_in_wait_dialog.h"

#include <QDesktopServices>

GoogleAccountSession::GoogleAccountSession(ProviderScope&)
    : store_(std::make_unique<KeychainCredentialStore>())
{
    GoogleSignIn::Environment env;
    // store_ is declared before signIn_, so it is destroyed after the sign-in that was given its
    // pointer.
    env.store = store_.get();
    env.openBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    env.waitPrompt = [] { return std::make_unique<DialogWaitPrompt>(); };
    signIn_ = std::make_unique<GoogleSignIn>(env);
}

GoogleAccountSession::~GoogleAccountSession() = default;
