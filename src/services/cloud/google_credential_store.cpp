/*
 * Keeps one sign-in in the desktop keychain as a compact JSON entry under a fixed service name and
 * key. It works through asynchronous qtkeychain jobs, whose finished signal maps the job's error
 * to an Outcome before calling the caller's callback. readAndWait wraps read in a local event loop
 * for callers that cannot wait for a callback.
 */
#include "services/cloud/google_credential_store.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <qt6keychain/keychain.h>

std::optional<GoogleCredential> GoogleCredentialStore::readAndWait()
{
    QEventLoop loop;
    bool finished = false;
    std::optional<GoogleCredential> found;
    read([&](Outcome, std::optional<GoogleCredential> credential) {
        found = std::move(credential);
        finished = true;
        loop.quit();
    });
    // The loop is entered only if read has not already answered; a store that calls back
    // synchronously would otherwise leave exec waiting for a quit that already happened.
    if (!finished)
        loop.exec();
    return found;
}

QString GoogleCredentialStore::encode(const GoogleCredential& credential)
{
    const QJsonObject entry{{"refresh_token", credential.refreshToken}, {"email", credential.email}};
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

std::optional<GoogleCredential> GoogleCredentialStore::decode(const QString& text)
{
    const QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
    GoogleCredential credential{entry.value("refresh_token").toString(), entry.value("email").toString()};
    // An entry with no refresh token gives none, and so does text that is not a JSON object; a
    // missing email is allowed and stays empty.
    if (credential.refreshToken.isEmpty())
        return std::nullopt;
    return credential;
}

void KeychainCredentialStore::read(ReadDone done)
{
    auto* job = new QKeychain::ReadPasswordJob(QLatin1String(serviceName));
    job->setKey(QLatin1String(entryKey));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        auto* reader = static_cast<QKeychain::ReadPasswordJob*>(finished);
        if (reader->error() == QKeychain::EntryNotFound)
            return done(Outcome::notFound, std::nullopt);
        if (reader->error() != QKeychain::NoError)
            return done(Outcome::unavailable, std::nullopt);
        const std::optional<GoogleCredential> credential = decode(reader->textData());
        // An entry that does not decode is reported as notFound rather than unavailable, so
        // callers treat it as no remembered sign-in.
        done(credential ? Outcome::done : Outcome::notFound, credential);
    });
    job->start();
}

void KeychainCredentialStore::write(const GoogleCredential& credential, Done done)
{
    auto* job = new QKeychain::WritePasswordJob(QLatin1String(serviceName));
    job->setKey(QLatin1String(entryKey));
    job->setTextData(encode(credential));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        done(finished->error() == QKeychain::NoError ? Outcome::done : Outcome::unavailable);
    });
    job->start();
}

void KeychainCredentialStore::remove(Done done)
{
    auto* job = new QKeychain::DeletePasswordJob(QLatin1String(serviceName));
    job->setKey(QLatin1String(entryKey));
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* finished) {
        // Deleting an entry that is not there reports notFound; any other failure is unavailable.
        if (finished->error() == QKeychain::EntryNotFound)
            return done(Outcome::notFound);
        done(finished->error() == QKeychain::NoError ? Outcome::done : Outcome::unavailable);
    });
    job->start();
}
