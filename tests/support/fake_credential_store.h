#pragma once

#include "services/cloud/google_credential_store.h"

#include <QTimer>

// A keychain for tests: one entry in memory, answers on the next turn of the event loop like the
// real one. `available = false` behaves like a desktop without a keychain.
class FakeCredentialStore : public GoogleCredentialStore {
public:
    std::optional<GoogleCredential> entry;
    bool available = true;
    int writes = 0;
    int removals = 0;

    void read(ReadDone done) override
    {
        QTimer::singleShot(0, [this, done = std::move(done)] {
            if (!available)
                return done(Outcome::unavailable, std::nullopt);
            done(entry ? Outcome::done : Outcome::notFound, entry);
        });
    }
    void write(const GoogleCredential& credential, Done done) override
    {
        QTimer::singleShot(0, [this, credential, done = std::move(done)] {
            if (!available)
                return done(Outcome::unavailable);
            ++writes;
            entry = credential;
            done(Outcome::done);
        });
    }
    void remove(Done done) override
    {
        QTimer::singleShot(0, [this, done = std::move(done)] {
            if (!available)
                return done(Outcome::unavailable);
            ++removals;
            const bool had = entry.has_value();
            entry.reset();
            done(had ? Outcome::done : Outcome::notFound);
        });
    }
};
