/*
 * Renews Google sign-in from the stored credential and uploads a freshly built backup archive to
 * Drive, returning true only when the upload succeeds. Every step that cannot go on ends in false
 * rather than an exception: no client id, addresses refused by requireSafeAddresses, no stored
 * credential, a failed refresh, or a failure while building or uploading the archive.
 */
#include "core/utils/cloud/drive_auto_upload.h"

#include "core/state/operation_error.h"
#include "core/utils/backup/backup_service.h"
#include "core/utils/cloud/google_credential_store.h"
#include "core/utils/cloud/google_tokens.h"

#include <QDebug>

bool DriveAutoUpload::run(BackupService& service, GoogleCredentialStore& store)
{
    const GoogleConfig config = service.googleConfig();
    if (config.clientId.isEmpty())
        return false;
    try {
        config.requireSafeAddresses();
    } catch (const OperationError&) {
        return false;
    }
    const std::optional<GoogleCredential> credential = store.readAndWait();
    if (!credential)
        return false;
    const GoogleTokenRequests::Refreshed refreshed =
        GoogleTokenRequests(config, service.environment().networkIdleTimeout).refresh(credential->refreshToken);
    // Any error text from the refresh means there is no access token to upload with.
    if (!refreshed.error.isEmpty()) {
        qInfo() << "Automatic upload: Google sign-in was not renewed:" << refreshed.error;
        return false;
    }
    try {
        // The archive is built before the upload starts, since it is an argument; an exception
        // from either step is logged and becomes false.
        return service.uploadFileToDrive(service.buildLockedTempZip(), refreshed.tokens.accessToken);
    } catch (const std::exception& error) {
        qInfo() << "Automatic upload: no archive:" << error.what();
        return false;
    }
}
