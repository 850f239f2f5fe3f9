#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the program remembers of a Google sign-in between runs.
struct GoogleCredential {
    QString refreshToken;
    QString email;
};

// The one remembered Google sign-in, kept by the desktop's keychain. Every call answers later,
// on the calling thread's event loop.
class GoogleCredentialStore {
public:
    enum class Outcome {
        done,
        notFound,
        unavailable, // no keychain answered, or it refused
    };
    using ReadDone = std::function<void(Outcome, std::optional<GoogleCredential>)>;
    using Done = std::function<void(Outcome)>;

    virtual ~GoogleCredentialStore() = default;
    virtual void read(ReadDone done) = 0;
    virtual void write(const GoogleCredential& credential, Done done) = 0;
    virtual void remove(Done done) = 0;

    // Reads and waits in a local event loop: for the background task, which has no window.
    std::optional<GoogleCredential> readAndWait();

    // The entry's text and back; a text that is not an entry gives none.
    static QString encode(const GoogleCredential& credential);
    static std::optional<GoogleCredential> decode(const QString& text);
};

// The desktop keychain (the Secret Service, or KWallet) through qtkeychain.
class KeychainCredentialStore : public GoogleCredentialStore {
public:
    static constexpr const char* serviceName = "Kestova";
    static constexpr const char* entryKey = "google-account";

    void read(ReadDone done) override;
    void write(const GoogleCredential& credential, Done done) override;
    void remove(Done done) override;
};
