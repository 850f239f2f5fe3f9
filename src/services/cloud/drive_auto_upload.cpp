/*
 * Runs the unattended Drive upload. It checks the Google settings, reads the stored credential and
 * renews the access token from the refresh token without any browser. It then builds a locked
 * temporary archive and sends it. A step that cannot go on logs at info level and returns false
 * instead of throwing.
 */
#include "services/cloud/drive_auto_upload.h"

#include "core/state/operation_error.h"
#include "services/backup/backup_service.h"
#include "services/cloud/drive_client.h"
#include "services/cloud/google_credential_store.h"
#include "services/cloud/google_tokens.h"

#include <QDebug>

bool DriveAutoUpload::run(BackupService& service, GoogleCredentialStore& store)
{
    const GoogleConfig config = service.googleConfig();
    if (config.clientId.isEmpty())
        return false;
    try {
        // A rejected address ends the run quietly, so its OperationError never leaves this method.
        config.requireSafeAddresses();
    } catch (const OperationError&) {
        return false;
    }
    const std::optional<GoogleCredential> credential = store.readAndWait();
    if (!credential)
        return false;
    const GoogleTokenRequests::Refreshed refreshed =
        GoogleTokenRequests(config, service.environment().networkIdleTimeout).refresh(credential->refreshToken);
    if (!refreshed.error.isEmpty()) {
        qInfo() << "Automatic upload: Google sign-in was not renewed:" << refreshed.error;
        return false;
    }
    // Drive may still refuse a token just issued (a revocation on its way): one renewal more.
    const auto idle = service.environment().networkIdleTimeout;
    // The lambda captures copies of the config, the timeout and the refresh token, so DriveToken
    // can renew later without pointing at locals here.
    DriveToken token(refreshed.tokens.accessToken, [config, idle, refreshToken = refreshed.tokens.refreshToken] {
        return GoogleTokenRequests(config, idle).refresh(refreshToken);
    });
    try {
        const DriveUpload upload = service.uploadFileToDrive(service.buildLockedTempZip(), token);
        if (!upload)
            qInfo().noquote() << "Automatic upload failed:" << upload.failure;
        // A refused upload is logged but not thrown; only Drive taking the file gives true.
        return upload.taken;
    } catch (const std::exception& error) {
        qInfo() << "Automatic upload: no archive:" << error.what();
        return false;
    }
}
